// PageEngine.cpp: the page test over one simulated card.
#include "ui/pages/framework/testing/PageEngine.h"
#include "engine/core/AppMessages.h"

#include <gtest/gtest.h>

namespace zanti::pages::testing {

namespace {

constexpr char kOneCard[] = R"({"cards": [{"id": "d", "boardtag": {"card_id": 7, "model": 3}, "entries": [)"
                            R"({"names": ["Tuner A", "Tuner One #1", "Tuner TV"], "caps": ["dvbt"]}]}]})";

}  // namespace

PageEngineTest::PageEngineTest() : PageEngineTest(kOneCard) {}

PageEngineTest::PageEngineTest(const std::string& airJson) : engine(airJson) {}

PageEngineTest::PageEngineTest(int aspect, DWORD language) : engine(kOneCard), harness(aspect, language) {}

void PageEngineTest::SetUp() {
  ASSERT_EQ(harness.Frame().GetMorlControl()->Init(harness.Frame().GetSafeHwnd(), folder.path().wstring().c_str(),
                                                   zanti::msg::kVolume, L"ZantiQuorvane", nullptr, L""),
            1);
}

void PageEngineTest::TearDown() {
  harness.Frame().GetMorlControl()->Uninit();
  WinTest::TearDown();
}

}  // namespace zanti::pages::testing
