// TextServices_test.cpp: the DVB subtitle pages of the tuned service through the digital graph:
// counts, the chosen page and the 10-byte page texts, and what a tune does to the choice.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/TextInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

using testing::DvbtAt;
using testing::Get;
using testing::Harness;

// Tunes a digital graph between two services on one frequency and checks the subtitle pages it
// then reports. Service 101 has three pages and 102 has none, which covers a count that changes
// with a tune, choices at both ends of the range and a name too long for its 10 bytes. Tuning goes
// through the DVB-T interface and the checks through the subtitle interface of the same graph.
constexpr const char* kAir = R"({"cards": [{"id": "t", "reception": "r", "entries": [
    {"names": ["T", "T1", "T2"], "caps": ["dvbt"], "text_services": ["dvb_subtitles"]}]}],
  "receptions": {"r": {"dvbt": [{"freq": 474000, "services": [
    {"sid": 101, "name": "News", "subtitles": ["eng", "Hard of hearing", "fra"]},
    {"sid": 102, "name": "Film"}]}]}}})";

class SubtitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graph_ = entries_.Built<IDigitalGraph>(1);
    dvbt_ = Get<IDvbtSetting>(graph_.p);
    subtitles_ = Get<IDvbSubtitleSetting>(graph_.p);
  }
  // Every reference must be gone before the leak check, and the members would release theirs only
  // after it.
  void TearDown() override {
    subtitles_.Release();
    dvbt_.Release();
    graph_.Release();
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  Harness h_{kAir};
  testing::Entries entries_;
  CComPtr<IDigitalGraph> graph_;
  CComPtr<IDvbtSetting> dvbt_;
  CComPtr<IDvbSubtitleSetting> subtitles_;
};

TEST_F(SubtitleTest, PagesAreTheTunedServicesWithTenByteTexts) {
  LONG count = -1, page = 7;
  ASSERT_EQ(subtitles_->GetPageCount(&count), S_OK);
  EXPECT_EQ(count, 0) << "nothing tuned";
  ASSERT_EQ(dvbt_->SetProgram(DvbtAt(474000, 101)), S_OK);
  ASSERT_EQ(subtitles_->GetPageCount(&count), S_OK);
  EXPECT_EQ(count, 3);
  ASSERT_EQ(subtitles_->GetPage(&page), S_OK);
  EXPECT_EQ(page, -1) << "no page chosen at first";

  // All 10 bytes are given: short names are filled with zeros, the 15 characters of "Hard of
  // hearing" are cut to 9 and a zero, and a bad index leaves the '#' fill as it was.
  const struct {
    LONG index;
    HRESULT hr;
    const char bytes[10];
  } texts[] = {
      {0, S_OK, {'e', 'n', 'g', 0, 0, 0, 0, 0, 0, 0}},
      {1, S_OK, {'H', 'a', 'r', 'd', ' ', 'o', 'f', ' ', 'h', 0}},
      {2, S_OK, {'f', 'r', 'a', 0, 0, 0, 0, 0, 0, 0}},
      {3, E_INVALIDARG, {'#', '#', '#', '#', '#', '#', '#', '#', '#', '#'}},
      {-1, E_INVALIDARG, {'#', '#', '#', '#', '#', '#', '#', '#', '#', '#'}},
  };
  for (const auto& t : texts) {
    SubtitlePageTextBytes buffer;
    std::memset(buffer.bytes, '#', sizeof buffer.bytes);
    EXPECT_EQ(subtitles_->GetPageText(t.index, &buffer), t.hr) << t.index;
    // Explicit lengths make the zeros part of the comparison, which would otherwise end at the
    // first one.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.bytes), 10), std::string(t.bytes, 10)) << t.index;
  }
  EXPECT_EQ(subtitles_->GetPageText(0, nullptr), E_POINTER);
  EXPECT_EQ(subtitles_->GetPageCount(nullptr), E_POINTER);
}

TEST_F(SubtitleTest, ChoosingAPageKeepsToTheCountAndATuneClearsIt) {
  ASSERT_EQ(dvbt_->SetProgram(DvbtAt(474000, 101)), S_OK);
  // The rows run in order on one graph: 3 and -2 are refused and leave the 2 chosen by the first
  // row, then -1 clears it.
  const struct {
    LONG page;
    HRESULT hr;
    LONG after;
  } rows[] = {{2, S_OK, 2}, {3, E_INVALIDARG, 2}, {-2, E_INVALIDARG, 2}, {-1, S_OK, -1}, {0, S_OK, 0}};
  for (const auto& r : rows) {
    EXPECT_EQ(subtitles_->SetPage(r.page), r.hr) << r.page;
    LONG page = 99;
    ASSERT_EQ(subtitles_->GetPage(&page), S_OK);
    EXPECT_EQ(page, r.after) << r.page;
  }
  // The last row left page 0 chosen, so the -1 read below must come from this tune.
  ASSERT_EQ(dvbt_->SetProgram(DvbtAt(474000, 102)), S_OK);
  LONG page = 99, count = -1;
  ASSERT_EQ(subtitles_->GetPage(&page), S_OK);
  EXPECT_EQ(page, -1) << "the new service's pages are others";
  ASSERT_EQ(subtitles_->GetPageCount(&count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(subtitles_->SetPage(0), E_INVALIDARG) << "a service without pages";
}

}  // namespace
}  // namespace zoutside::engine
