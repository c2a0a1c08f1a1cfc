// DebugTrace_test.cpp: the trace reaches the debugger output whole up to 255 characters.
#include "engine/core/DebugTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DebuggerOutput.h"

namespace {

std::vector<std::wstring> g_seen;
// The capture is a bare function pointer that can carry no state, hence the global list. The text
// is copied because DebugTrace's own string ends with the call.
void Capture(LPCWSTR text) { g_seen.emplace_back(text); }

class DebugTraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen.clear();
    ZANTITV::BASE::SetDebuggerOutputCapture(&Capture);
  }
  // Null sends later texts to the debugger output again.
  void TearDown() override { ZANTITV::BASE::SetDebuggerOutputCapture(nullptr); }
};

TEST_F(DebugTraceTest, FormatsWideArguments) {
  DebugTrace(L"[Debug][%s] %s %d\n", L"CCicaModel::InitSlot1", L"Entry", 3);
  ASSERT_EQ(1u, g_seen.size());
  EXPECT_EQ(L"[Debug][CCicaModel::InitSlot1] Entry 3\n", g_seen[0]);
}

TEST_F(DebugTraceTest, CutsAt255Characters) {
  // 254 and 255 must pass whole; 256 and 300 must both end at 255.
  for (size_t length : {254u, 255u, 256u, 300u}) {
    g_seen.clear();
    DebugTrace(L"%s", std::wstring(length, L'x').c_str());
    ASSERT_EQ(1u, g_seen.size());
    EXPECT_EQ(std::min<size_t>(length, 255), g_seen[0].size()) << length;
  }
}

}  // namespace
