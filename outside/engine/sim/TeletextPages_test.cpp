// TeletextPages_test.cpp: the teletext decoder pages of the capture graphs: page settings and
// the page event under the registration rule.
#include <gtest/gtest.h>

#include <vector>

#include "outside/engine/boundary/TextInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

using testing::Get;
using testing::Harness;

// Builds an analog graph from this air description and checks its teletext settings, page events,
// subpage rotation and text search through the interfaces. One fixture uses the first entry, whose
// three pages have no text; the other uses the third, whose pages carry text. Callbacks append
// each event to a record passed as the context, and the tests compare those records after RunFor
// has moved the engine clock.
constexpr const char* kAir = R"({"cards": [{"id": "h", "entries": [
    {"names": ["H", "H1", "H2"], "caps": ["analog"], "text_services": ["teletext"], "teletext_pages": [300, 100, 888]},
    {"names": ["D", "D1", "D2"], "caps": ["dvbt"], "text_services": ["teletext"]},
    {"names": ["X", "X1", "X2"], "caps": ["analog"], "text_services": ["teletext"], "teletext_pages": [100],
     "teletext": [{"page": 100, "subpages": ["INDEX  News 101"]},
                  {"page": 101, "subpages": ["Weather: sunny", "Weather: rain later", "Traffic: clear"]},
                  {"page": 200, "subpages": ["Sport results"]}]}]}]})";

struct Arrivals {
  std::vector<LONG> pages;
  // When set, OnPage ends the registration during its first call; when null, OnPage only records.
  ITeletextSetting* unregisterFromInside = nullptr;
};

// Expects subpage 0, so it suits entries whose pages have no subpages; OnShown records the subpage
// instead.
void OnPage(LONG a, LONG b, LONG c, void* context) {
  auto* arrivals = static_cast<Arrivals*>(context);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 0);
  arrivals->pages.push_back(b);
  if (ITeletextSetting* t = arrivals->unregisterFromInside) {
    // As the teletext page does: jump, then leave from inside the callback.
    EXPECT_EQ(t->JumpPage(2), S_OK);
    EXPECT_EQ(t->SetPageEventCallback(nullptr, nullptr), S_OK);
  }
}

class TeletextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graph_ = entries_.Built<IAnalogGraph>(1);
    control_ = Get<ITeletextControl>(graph_.p);
    pages_ = Get<ITeletextSetting>(graph_.p);
  }
  // The members' own destructors run only after TearDown, too late for the leak check, so the
  // references are released here first.
  void TearDown() override {
    pages_.Release();
    control_.Release();
    graph_.Release();
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  // Declared first, so it is constructed before the members below and destroyed after them.
  Harness h_{kAir};
  testing::Entries entries_;
  CComPtr<IAnalogGraph> graph_;
  CComPtr<ITeletextControl> control_;
  CComPtr<ITeletextSetting> pages_;
};

TEST_F(TeletextTest, PagesArriveOnceTeletextIsOnPageHundredFirst) {
  Arrivals arrivals;
  ASSERT_EQ(pages_->SetPageEventCallback(&OnPage, &arrivals), S_OK);
  h_.RunFor(2000);
  EXPECT_TRUE(arrivals.pages.empty()) << "teletext is off";
  ASSERT_EQ(control_->Enable(1), S_OK);
  // Arrivals fall at 200, 400 and 600 ms after the switch, so 300 ms shows just the first page.
  h_.RunFor(300);
  EXPECT_EQ(arrivals.pages, (std::vector<LONG>{100})) << "one page per 200 ms";
  h_.RunFor(2000);
  EXPECT_EQ(arrivals.pages, (std::vector<LONG>{100, 300, 888}));
  // Switching off and on starts a new round from the first page: three pages before and three
  // after make 6.
  ASSERT_EQ(control_->Enable(0), S_OK);
  ASSERT_EQ(control_->Enable(1), S_OK);
  h_.RunFor(2000);
  EXPECT_EQ(arrivals.pages.size(), 6u) << "switched on again, the pages arrive afresh";
}

TEST_F(TeletextTest, UnregisteringEndsThePageEventFromInsideAndFromOutside) {
  // Here teletext is on before any callback exists, so it is the registration that starts the
  // arrivals.
  ASSERT_EQ(control_->Enable(1), S_OK);
  Arrivals inside;
  inside.unregisterFromInside = pages_;
  ASSERT_EQ(pages_->SetPageEventCallback(&OnPage, &inside), S_OK);
  h_.RunFor(2000);
  // The callback cleared its own registration during the first arrival, so 300 and 888 do not
  // follow.
  EXPECT_EQ(inside.pages, (std::vector<LONG>{100}));
  LONG page = 0, subpage = -1;
  ASSERT_EQ(pages_->GetCurrentPage(&page, &subpage), S_OK);
  EXPECT_EQ(page, 100);

  Arrivals outside;
  ASSERT_EQ(pages_->SetPageEventCallback(&OnPage, &outside), S_OK);
  // 250 ms lies between the first arrival at 200 ms and the second at 400 ms, so the null
  // registration below comes while the next arrival is still pending.
  h_.RunFor(250);
  ASSERT_EQ(outside.pages.size(), 1u);
  ASSERT_EQ(pages_->SetPageEventCallback(nullptr, nullptr), S_OK);
  h_.RunFor(2000);
  EXPECT_EQ(outside.pages.size(), 1u) << "nothing after the null registration returned";
}

struct Shown {
  std::vector<std::pair<LONG, LONG>> pages;  // (page, subpage)
};
void OnShown(LONG, LONG page, LONG subpage, void* context) {
  static_cast<Shown*>(context)->pages.emplace_back(page, subpage);
}

// The entry whose pages carry text, one of them with three subpages.
class TeletextTextTest : public TeletextTest {
 protected:
  // Replaces the base set-up instead of extending it, so only the graph of the third entry is
  // built; the inherited TearDown releases it.
  void SetUp() override {
    graph_ = entries_.Built<IAnalogGraph>(3);
    control_ = Get<ITeletextControl>(graph_.p);
    pages_ = Get<ITeletextSetting>(graph_.p);
  }
};

TEST_F(TeletextTextTest, SubpagesRotateOnTheClock) {
  Shown shown;
  ASSERT_EQ(pages_->SetPageEventCallback(&OnShown, &shown), S_OK);
  ASSERT_EQ(control_->Enable(1), S_OK);
  using Seen = std::vector<std::pair<LONG, LONG>>;
  // The arrivals end at 600 ms, and rotation runs at 5000, 10000 and 15000 ms, 500 ms before each
  // later checkpoint. Page 101 goes 1, 2, 3 and back to 1. Pages 101 and 200 arrive although
  // teletext_pages names only 100, so the pages listed with text count as carried.
  const struct {
    DWORD untilMs;
    Seen seen;
  } steps[] = {
      {1000, {{100, 0}, {101, 1}, {200, 0}}},
      {5500, {{100, 0}, {101, 1}, {200, 0}, {101, 2}}},
      {10500, {{100, 0}, {101, 1}, {200, 0}, {101, 2}, {101, 3}}},
      {15500, {{100, 0}, {101, 1}, {200, 0}, {101, 2}, {101, 3}, {101, 1}}},
  };
  DWORD at = 0;
  for (const auto& s : steps) {
    // The steps give times from the start, so only the difference is run: 5500 - 1000 is 4500 ms.
    h_.RunFor(s.untilMs - at);
    at = s.untilMs;
    EXPECT_EQ(shown.pages, s.seen) << s.untilMs;
  }
  ASSERT_EQ(control_->Enable(0), S_OK);
  // Long enough for two more rotations, had the chain gone on.
  h_.RunFor(10000);
  EXPECT_EQ(shown.pages.size(), 6u) << "nothing rotates while teletext is off";
  ASSERT_EQ(pages_->SetPageEventCallback(nullptr, nullptr), S_OK);
}

TEST_F(TeletextTextTest, SearchFindsTheNextPageHoldingTheText) {
  // The rows depend on their order, since each search starts from the page the row before left.
  // "News" goes forward from 101 through 200 and wraps to 100; "Traffic" then goes backward from
  // 100, wraps to 200 and stops at 101, subpage 3. Failed rows repeat the previous position.
  const struct {
    const char* text;
    LONG backward, matchCase;
    HRESULT hr;
    LONG page, subpage;
  } rows[] = {
      {"rain", 0, 0, S_OK, 101, 2},        {"SPORT", 0, 0, S_OK, 200, 0},
      {"sport", 0, 1, S_FALSE, 200, 0},    {"weather", 1, 0, S_OK, 101, 1},
      {"News", 0, 0, S_OK, 100, 0},        {"Traffic", 1, 0, S_OK, 101, 3},
      {"nowhere", 1, 0, S_FALSE, 101, 3},  {"", 0, 0, E_INVALIDARG, 101, 3},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(pages_->SearchText(r.text, r.backward, r.matchCase), r.hr) << r.text;
    // Values no search here leaves behind, so a getter that wrote nothing would show.
    LONG page = 0, subpage = -1;
    ASSERT_EQ(pages_->GetCurrentPage(&page, &subpage), S_OK);
    EXPECT_EQ(page, r.page) << r.text;
    EXPECT_EQ(subpage, r.subpage) << r.text;
  }
  EXPECT_EQ(pages_->SearchText(nullptr, 0, 0), E_POINTER);
}

TEST_F(TeletextTest, PageSettingsKeepToTheirRanges) {
  EXPECT_EQ(pages_->SetCurrentPage(99, 0), E_INVALIDARG);
  EXPECT_EQ(pages_->SetCurrentPage(900, 0), E_INVALIDARG);
  // Only the ranges are checked, so subpage 2 is accepted for a page without subpages; the jump
  // that follows sets it back to 0.
  ASSERT_EQ(pages_->SetCurrentPage(300, 2), S_OK);
  ASSERT_EQ(pages_->JumpPage(0), S_OK);
  LONG page = 0, subpage = -1;
  ASSERT_EQ(pages_->GetCurrentPage(&page, &subpage), S_OK);
  EXPECT_EQ(page, 888);
  EXPECT_EQ(subpage, 0);
  ASSERT_EQ(pages_->JumpPage(0), S_OK);
  ASSERT_EQ(pages_->GetCurrentPage(&page, &subpage), S_OK);
  EXPECT_EQ(page, 100) << "the next page wraps";
  EXPECT_EQ(pages_->JumpPage(7), E_INVALIDARG);
  EXPECT_EQ(pages_->SetAlpha(1.5f), E_INVALIDARG);
  ASSERT_EQ(pages_->SetAlpha(0.5f), S_OK);
  float alpha = 0;
  ASSERT_EQ(pages_->GetAlpha(&alpha), S_OK);
  EXPECT_EQ(alpha, 0.5f);
  ASSERT_EQ(pages_->SetReveal(1), S_OK);
  LONG reveal = 0;
  ASSERT_EQ(pages_->GetReveal(&reveal), S_OK);
  EXPECT_EQ(reveal, 1);
  auto country = Get<ITeletextCountrySetting>(graph_.p);
  EXPECT_EQ(country->SetCountry(u"Norway"), S_OK);
  EXPECT_EQ(country->SetCountry(nullptr), E_POINTER);
}

}  // namespace
}  // namespace zoutside::engine
