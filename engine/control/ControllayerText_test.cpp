// ControllayerText_test.cpp: the layer's teletext operations over a real analog card on the
// simulated engine: the index test, the entry lines, the method reached with the arguments in
// order, the result passed back, no interface without a state, and the pages, subpages, search
// and country of the simulated teletext.
#include "engine/control/ControllayerText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/control/Controllayer.h"
#include "engine/core/device/BlankState.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/LogCapture.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/Exception.h"
#include "platform/base/testing/TempDir.h"

namespace ZANTITV::CONTROL {
namespace {

using zanti::device::testing::LogCapture;
using zanti::device::testing::Make;
using zanti::device::testing::OneEntryAir;
using zanti::device::testing::Ready;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;

// One analog card whose teletext has an index page, a page of three subpages and a sport page.
const std::string kAir = OneEntryAir(R"("analog")", R"("text_services": ["teletext"], "teletext_pages": [100],
    "teletext": [{"page": 100, "subpages": ["INDEX  News 101"]},
                 {"page": 101, "subpages": ["Weather: sunny", "Weather: rain later", "Traffic: clear"]},
                 {"page": 200, "subpages": ["Sport results"]}])");

// The layer whose narrow copy of the search text can be refused.
class Layer : public Controllayer {
 public:
  using Controllayer::Controllayer;
  // While this is true, the next searches meet std::bad_alloc; it can be switched back to try the
  // same layer again.
  bool refuseMemory = false;

 protected:
  std::unique_ptr<char[]> AllocateSearchText(size_t bytes) override {
    if (refuseMemory) throw std::bad_alloc();
    return Controllayer::AllocateSearchText(bytes);
  }
};

// Gives each test a layer that holds one analog device, at index 0, already in the preview state.
// The tests drive the layer by index and then read two records of what happened: the harness
// journal for calls that reached the interface, and the captured log for the lines written on the
// way. TearDown adds a leak check to every test.
class TextLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = Ready(Make<DEVICE::AnalogTV>());
    // The raw pointer is taken before the device is moved into the layer, and lets a test change
    // the state behind the layer's back.
    device_ = device.get();
    // The operations need a current state that gives the teletext interfaces, so the device has to
    // be in preview before a test begins.
    ASSERT_EQ(device_->ChangeState2(DEVICE::STATE_PREVIEW, 0), 1);
    layer_.AddDevice(std::move(device));
  }
  // Every interface the operations asked for was given back.
  void TearDown() override {
    // The devices go first, since what they still hold would otherwise count as leaked.
    layer_.UnloadDevices();
    h_.ExpectNoLeaks();
  }
  // The calls of ITeletextSetting's method at position since the journal entry from.
  std::vector<std::string> Calls(int position, size_t from) const {
    // The result also depends on iface_, so a test that goes through several interfaces sets it
    // before asking. The journal grows through the whole test; from is its size noted just before
    // the call of interest, which leaves earlier calls out.
    std::vector<std::string> out;
    const auto journal = h_.Journal();
    for (size_t i = from; i < journal.size(); ++i)
      if (journal[i].type == zoutside::engine::JournalEntry::kCall && journal[i].position == position &&
          journal[i].iface == iface_)
        out.push_back(journal[i].method + "(" + journal[i].args + ")");
    return out;
  }
  // The layer's lines that begin with prefix, from there to the line's end.
  std::vector<std::wstring> Lines(const std::wstring& prefix) const {
    // Returns one element for each line found, so the size tells how often a line was written and
    // the order is that of the log.
    std::vector<std::wstring> out;
    for (std::wstring line : log_.Containing(prefix)) {
      // Drops whatever stands before the prefix and, below, the line ending, so that a whole line
      // can be compared for equality.
      line = line.substr(line.find(prefix));
      while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
      out.push_back(line);
    }
    return out;
  }

  // Members are destroyed in reverse order: the layer goes before its folder, the log and the
  // harness, so all three are still there while it shuts down.
  Harness h_{kAir};
  LogCapture log_;  // before the layer and the device, which take their loggers when made
  zplatform::base::testing::TempDir folder_{"text"};
  Layer layer_{CString(folder_.path().wstring().c_str())};
  // Not owned: the layer has the device, and the pointer is of no use once UnloadDevices has run.
  DEVICE::TVDevice* device_ = nullptr;
  // The interface whose calls Calls() reports; the table tests change it for each row.
  std::string iface_ = "ITeletextSetting";
};

// Does nothing; the row for the page event only needs an address, which the journal shows as
// "ptr".
void OnPage(LONG, LONG, LONG, void*) {}
int g_context = 0;
// Targets for the out parameters of the Get operations. They are globals so that the capture-free
// lambdas in the rows can point at them; the rows do not check the values.
LONG g_out[3];
float g_alpha;

// One operation: what it is called with, the method it must reach (its position and journal
// text with the arguments) and its whole entry line.
struct Row {
  // Only labels failure messages.
  const char* name;
  // Takes the index as a parameter, so one row serves both the refused indexes and the valid index
  // 0.
  std::function<BOOL(Controllayer&, int)> call;
  std::string iface;
  int position;
  std::string reached;  // the journal's call, up to the out values
  std::wstring entry;
};

const std::vector<Row>& Rows() {
  // Built once, on the first call, and shared by the tests that go through all operations. It has
  // 24 rows: the 22 of ZANTI_TELETEXT_OPERATIONS plus the two methods written by hand. Nothing
  // ties the two lists together at compile time, so an operation added to the macro is tested here
  // only after it gets a row. Where a method has out values, reached stops at "(->", because what
  // follows depends on the simulated state.
  static const std::vector<Row> rows = {
      {"SetTeletextDisplayMode", [](Controllayer& l, int i) { return l.SetTeletextDisplayMode(i, 1); },
       "ITeletextSetting", 3, "SetDisplayToVideo(1)", L"[ENTRY]SetTeletextDisplayMode bIsDisplayToVideo=1"},
      {"GetTeletextDisplayMode", [](Controllayer& l, int i) { return l.GetTeletextDisplayMode(i, &g_out[0]); },
       "ITeletextSetting", 4, "GetDisplayToVideo(->", L"[ENTRY]GetTeletextDisplayMode"},
      {"SetTeletextCurrentPage", [](Controllayer& l, int i) { return l.SetTeletextCurrentPage(i, 101, 2); },
       "ITeletextSetting", 5, "SetCurrentPage(101, 2)", L"[ENTRY]SetTeletextCurrentPage lPageNum=101, lSubPageNum=2"},
      {"GetTeletextCurrentPage",
       [](Controllayer& l, int i) { return l.GetTeletextCurrentPage(i, &g_out[0], &g_out[1]); }, "ITeletextSetting", 6,
       "GetCurrentPage(->", L"[ENTRY]GetTeletextCurrentPage"},
      {"SetTeletextAnswerMode", [](Controllayer& l, int i) { return l.SetTeletextAnswerMode(i, 1); },
       "ITeletextSetting", 7, "SetReveal(1)", L"[ENTRY]SetTeletextAnswerMode bAnswer=1"},
      {"GetTeletextAnswerMode", [](Controllayer& l, int i) { return l.GetTeletextAnswerMode(i, &g_out[0]); },
       "ITeletextSetting", 8, "GetReveal(->", L"[ENTRY]GetTeletextAnswerMode"},
      {"SetTeletextHoldPage", [](Controllayer& l, int i) { return l.SetTeletextHoldPage(i, 1); }, "ITeletextSetting", 9,
       "SetHold(1)", L"[ENTRY]SetTeletextHoldPage bHoldPage"},
      {"GetTeletextHoldPage", [](Controllayer& l, int i) { return l.GetTeletextHoldPage(i, &g_out[0]); },
       "ITeletextSetting", 10, "GetHold(->", L"[ENTRY]GetTeletextHoldPage"},
      {"SetTeletextCurrentLanguage", [](Controllayer& l, int i) { return l.SetTeletextCurrentLanguage(i, 5); },
       "ITeletextSetting", 11, "SetLanguage(5)", L"[ENTRY]SetTeletextCurrentLanguage lLanguage=5"},
      {"GetTeletextCurrentLanguage", [](Controllayer& l, int i) { return l.GetTeletextCurrentLanguage(i, &g_out[0]); },
       "ITeletextSetting", 12, "GetLanguage(->", L"[ENTRY]GetTeletextCurrentLanguage"},
      {"SetTeletextActionButton", [](Controllayer& l, int i) { return l.SetTeletextActionButton(i, 2); },
       "ITeletextSetting", 13, "SetActionButton(2)", L"[ENTRY]SetTeletextActionButton lButton=2"},
      {"SetTeletextDrawBackgroundMode", [](Controllayer& l, int i) { return l.SetTeletextDrawBackgroundMode(i, 1); },
       "ITeletextSetting", 14, "SetTransparentBackground(1)", L"[ENTRY]SetTeletextDrawBackgroundMode bTransparent=1"},
      {"GetTeletextDrawBackgroundMode",
       [](Controllayer& l, int i) { return l.GetTeletextDrawBackgroundMode(i, &g_out[0]); }, "ITeletextSetting", 15,
       "GetTransparentBackground(->", L"[ENTRY]GetTeletextDrawBackgroundMode"},
      {"SetTeletextAlphaMode", [](Controllayer& l, int i) { return l.SetTeletextAlphaMode(i, 0.5f); },
       "ITeletextSetting", 16, "SetAlpha(0.5)", L"[ENTRY]SetTeletextAlphaMode fAlpha=0.500000"},
      {"GetTeletextAlphaMode", [](Controllayer& l, int i) { return l.GetTeletextAlphaMode(i, &g_alpha); },
       "ITeletextSetting", 17, "GetAlpha(->", L"[ENTRY]GetTeletextAlphaMode"},
      {"JumpTeletextPage", [](Controllayer& l, int i) { return l.JumpTeletextPage(i, 2); }, "ITeletextSetting", 18,
       "JumpPage(2)", L"[ENTRY]JumpTeletextPage lType=2"},
      {"SetNotifyTeletextPageEvent",
       [](Controllayer& l, int i) { return l.SetNotifyTeletextPageEvent(i, &OnPage, &g_context); }, "ITeletextSetting",
       19, "SetPageEventCallback(ptr, ptr)", L"[ENTRY]SetNotifyTeletextPageEvent"},
      {"SearchTeletextText", [](Controllayer& l, int i) { return l.SearchTeletextText(i, L"rain", 1, 0); },
       "ITeletextSetting", 20, "SearchText(\"rain\", 1, 0)", L"[ENTRY]SearchTeletextText"},
      {"ActivateTeletextAtPosition", [](Controllayer& l, int i) { return l.ActivateTeletextAtPosition(i, 12, 34); },
       "ITeletextSetting", 21, "ActivateAt(12, 34)", L"[ENTRY]ActivateTeletextAtPosition , point.x=12, point.y=34"},
      {"SelectTeletextAtPosition", [](Controllayer& l, int i) { return l.SelectTeletextAtPosition(i, 12, 34); },
       "ITeletextSetting", 22, "SelectAt(12, 34)", L"[ENTRY]SelectTeletextAtPosition"},
      {"SetTeletextSubtitlePage", [](Controllayer& l, int i) { return l.SetTeletextSubtitlePage(i, 1, 888, 3); },
       "ITeletextSetting", 25, "SetSubtitlePage(1, 888, 3)",
       L"[ENTRY]SetTeletextSubtitlePage bEnable=1, lPageNum888, lSubPageNum=3"},
      {"GetTeletextSubtitlePage",
       [](Controllayer& l, int i) { return l.GetTeletextSubtitlePage(i, &g_out[0], &g_out[1], &g_out[2]); },
       "ITeletextSetting", 26, "GetSubtitlePage(->", L"[ENTRY]GetTeletextSubtitlePage"},
      {"GetTeletextPageType",
       [](Controllayer& l, int i) { return l.GetTeletextPageType(i, &g_out[0], &g_out[1], &g_out[2]); },
       "ITeletextSetting", 27, "GetPageType(->", L"[ENTRY]GetTeletextPageType"},
      {"SetTeletextCurrentCountry", [](Controllayer& l, int i) { return l.SetTeletextCurrentCountry(i, L"Norway"); },
       "ITeletextCountrySetting", 30, "SetCountry(\"Norway\")", L"[ENTRY]SetTeletextCurrentCountry"},
  };
  return rows;
}

// Checks both halves of the order in each operation: the entry line is written first, and the
// index is tested before anything is called. A refused index therefore leaves one log line and no
// journal entry.
TEST_F(TextLayer, EveryOperationRefusesAnIndexOutsideTheListAfterItsEntryLine) {
  for (const Row& row : Rows()) {
    iface_ = row.iface;
    // The layer holds one device, so 0 is the only valid index. These are the neighbours on both
    // sides and the two ends of the int range.
    for (int index : {-1, 1, INT_MIN, INT_MAX}) {
      // Clearing for each index makes the count of 1 below stand for this call alone.
      log_.Clear();
      const size_t from = h_.Journal().size();
      EXPECT_EQ(row.call(layer_, index), 0) << row.name << " " << index;
      EXPECT_TRUE(Calls(row.position, from).empty()) << row.name << " " << index;
      EXPECT_EQ(Lines(row.entry).size(), 1u) << row.name << " " << index;
    }
  }
}

// Each row runs four times, with two success codes and two failure codes forced on the method.
// This shows that only the sign of the HRESULT decides: S_OK and S_FALSE both give 1, E_FAIL and
// E_NOTIMPL both give 0.
TEST_F(TextLayer, EveryOperationReachesItsMethodWithItsArgumentsAndAnswersWhetherItFailed) {
  const IID* iids[] = {&IID_ITeletextSetting, &IID_ITeletextCountrySetting};
  for (const Row& row : Rows()) {
    iface_ = row.iface;
    // The script needs the interface's identifier while the journal is searched by its name, so
    // the row's name selects the matching IID.
    const IID& iid = *iids[row.iface == "ITeletextSetting" ? 0 : 1];
    const struct {
      HRESULT answer;
      BOOL result;
    } answers[] = {{S_OK, 1}, {S_FALSE, 1}, {E_FAIL, 0}, {E_NOTIMPL, 0}};
    for (const auto& a : answers) {
      const size_t from = h_.Journal().size();
      // Set before the operation and for one call only, so the answer of one round does not carry
      // over into the next.
      h_.Script(AnyObject(), iid, row.position).Override(a.answer).Once();
      EXPECT_EQ(row.call(layer_, 0), a.result) << row.name << " " << a.answer;
      const auto calls = Calls(row.position, from);
      // Exactly one call: an operation that retried, or asked twice, would fail here. The
      // assertion also guards calls[0] below.
      ASSERT_EQ(calls.size(), 1u) << row.name;
      // rfind with position 0 can match only at the start, so this tests that the call begins with
      // the row's text. "GetAlpha(->" matches whatever value follows the arrow.
      EXPECT_EQ(calls[0].rfind(row.reached, 0), 0u) << row.name << ": " << calls[0];
    }
  }
}

// Stricter than the index test, which accepts any line beginning with the entry text. Here the
// whole line has to be equal, so arguments that an operation leaves out of its line are covered
// too: SelectTeletextAtPosition is called with 12 and 34 but its line ends after the name.
TEST_F(TextLayer, EntryLinesShowTheArgumentsTheirOperationsName) {
  for (const Row& row : Rows()) {
    log_.Clear();
    // The result does not matter here; the line is written before the call is tried.
    row.call(layer_, 0);
    EXPECT_EQ(Lines(row.entry), std::vector<std::wstring>{row.entry}) << row.name;
  }
  log_.Clear();
  layer_.SetTeletextHoldPage(0, 0);
  EXPECT_EQ(Lines(L"[ENTRY]SetTeletextHoldPage"), std::vector<std::wstring>{L"[ENTRY]SetTeletextHoldPage bHoldPage"})
      << "the same line for both values";
}

// A valid index alone is not enough. CallState answers 0 before it runs its callable, so each row
// must give 0 and leave the journal without a call of its method.
TEST_F(TextLayer, WithoutAStateOrItsInterfaceNothingIsCalled) {
  const std::function<void()> setups[] = {
      [&] { ASSERT_EQ(device_->ChangeState2(DEVICE::STATE_BLANK, 0), 1); },
      [&] {
        h_.NotOffered(AnyObject(), IID_ITeletextSetting);
        h_.NotOffered(AnyObject(), IID_ITeletextCountrySetting);
      },
  };
  for (size_t s = 0; s < std::size(setups); ++s) {
    setups[s]();
    for (const Row& row : Rows()) {
      iface_ = row.iface;
      // The journal is not emptied between rows, so the starting point is noted again for each.
      const size_t from = h_.Journal().size();
      EXPECT_EQ(row.call(layer_, 0), 0) << row.name << " " << s;
      EXPECT_TRUE(Calls(row.position, from).empty()) << row.name << " " << s;
    }
  }
}

// SetTeletextCurrentCountry writes a second line after its attempt, whatever came of it. Four
// calls, of which only the first can succeed, must give four such lines in the same order, each
// with its own result.
TEST_F(TextLayer, CountryWritesItsResultLineAlsoWithoutAState) {
  EXPECT_EQ(layer_.SetTeletextCurrentCountry(0, L"Norway"), 1);
  EXPECT_EQ(layer_.SetTeletextCurrentCountry(0, nullptr), 0) << "no name, nothing to call";
  // From here on index 0 is still valid, but its blank state gives no country interface.
  ASSERT_EQ(device_->ChangeState2(DEVICE::STATE_BLANK, 0), 1);
  EXPECT_EQ(layer_.SetTeletextCurrentCountry(0, L"Sverige"), 0);
  // Index 5 lies outside the list of one device, so this call stops one step earlier than the one
  // before it and still writes its line.
  EXPECT_EQ(layer_.SetTeletextCurrentCountry(5, L"Suomi"), 0);
  // The opening parenthesis in the prefix selects the result lines; the entry line has the same
  // name without one. The null name of the second call appears as an empty text.
  EXPECT_EQ(Lines(L"SetTeletextCurrentCountry("),
            (std::vector<std::wstring>{L"SetTeletextCurrentCountry(Country=Norway, bResult=1)",
                                       L"SetTeletextCurrentCountry(Country=, bResult=0)",
                                       L"SetTeletextCurrentCountry(Country=Sverige, bResult=0)",
                                       L"SetTeletextCurrentCountry(Country=Suomi, bResult=0)"}));
}

// Follows the text through its two passes, length check and conversion. "Café" has 4 characters
// but is expected as 5 bytes, since é becomes C3 A9: the copy is then 6 bytes with its terminator,
// which only works if the size is measured rather than taken from the character count.
TEST_F(TextLayer, SearchTextArrivesInTheAnsiCodePageBoundedAndTerminated) {
  // 960 characters is the longest text accepted, as the bound itself is allowed.
  const std::wstring longest(ControllayerText::kMaxSearchText, L'a');
  // Exactly one character over the bound and no terminating zero: the test reads no further.
  static wchar_t unterminated[ControllayerText::kMaxSearchText + 1];
  // With 961 characters and no zero, wcsnlen stops at its limit of 961, which is over 960, and the
  // text is refused.
  std::fill(std::begin(unterminated), std::end(unterminated), L'a');
  // Half of a surrogate pair has no counterpart in the narrow text. The row expects a question
  // mark in its place and the characters around it unchanged.
  const wchar_t lone[] = {L'x', static_cast<wchar_t>(0xD800), L'y', 0};
  const struct {
    const wchar_t* text;
    BOOL result;
    std::string reached;  // "" when nothing may be called
  } rows[] = {
      {L"rain", 1, "SearchText(\"rain\", 0, 0)"},
      {L"Caf\u00e9", 1, "SearchText(\"Caf\xc3\xa9\", 0, 0)"},
      {lone, 1, "SearchText(\"x?y\", 0, 0)"},
      {L"", 1, "SearchText(\"\", 0, 0)"},
      {longest.c_str(), 1, "SearchText(\"aaaa"},
      {unterminated, 0, ""},
      {nullptr, 0, ""},
  };
  for (const auto& r : rows) {
    const size_t from = h_.Journal().size();
    // Forces success so that the rows look only at the text that arrives. Without it the simulated
    // teletext would judge the search itself, and it answers an empty text with a failure.
    h_.Script(AnyObject(), IID_ITeletextSetting, 20).Override(S_OK).Once();
    EXPECT_EQ(layer_.SearchTeletextText(0, r.text, 0, 0), r.result) << r.reached;
    const auto calls = Calls(20, from);
    // A refused text must not reach the interface at all, even though a successful answer is
    // waiting there.
    if (r.reached.empty()) {
      EXPECT_TRUE(calls.empty());
    } else {
      ASSERT_EQ(calls.size(), 1u) << r.reached;
      EXPECT_EQ(calls[0].rfind(r.reached, 0), 0u) << calls[0];
    }
  }
}

// The allocation happens after the interface has been obtained, so this failure also has to
// release it on the way out. The result is 0, one message is reported and SearchText is not
// called.
TEST_F(TextLayer, SearchOutOfMemoryShowsTheErrorBoxAndCallsNothing) {
  std::vector<std::wstring> shown;
  // Collects the message instead of letting a box wait for a user.
  SetErrorReportHandlerForPlatform([&](LPCTSTR text, UINT) {
    shown.emplace_back(text);
    return 1;
  });
  layer_.refuseMemory = true;
  const size_t from = h_.Journal().size();
  EXPECT_EQ(layer_.SearchTeletextText(0, L"rain", 0, 0), 0);
  // The handler refers to the local vector, so it is removed before the test ends.
  SetErrorReportHandlerForPlatform(nullptr);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(Calls(20, from).empty());
  layer_.refuseMemory = false;
  EXPECT_EQ(layer_.SearchTeletextText(0, L"rain", 0, 0), 1) << "the interface was given back";
}

// The simulated teletext through the layer: pages, the subpage shown, search and country.
TEST_F(TextLayer, PagesSubpagesAndSearchOfTheSimulatedTeletext) {
  // The pages have to be running before one can be selected or searched.
  ASSERT_EQ(layer_.EnableTeletext(0, 1), 1);
  // Neither start value appears in the table, so a getter that wrote nothing would be noticed in
  // the first round.
  LONG page = 0, subpage = -1;
  const struct {
    std::function<BOOL()> step;
    BOOL result;
    LONG page, subpage;
  } steps[] = {
      {[&] { return layer_.SetTeletextCurrentPage(0, 101, 2); }, 1, 101, 2},
      {[&] { return layer_.SetTeletextCurrentPage(0, 99, 0); }, 0, 101, 2},  // below the first page
      {[&] { return layer_.SearchTeletextText(0, L"SPORT", 0, 0); }, 1, 200, 0},
      {[&] { return layer_.SearchTeletextText(0, L"sport", 0, 1); }, 1, 200, 0},  // not found: S_FALSE
      {[&] { return layer_.SearchTeletextText(0, L"Traffic", 1, 0); }, 1, 101, 3},
      {[&] { return layer_.SearchTeletextText(0, L"", 0, 0); }, 0, 101, 3},
      {[&] { return layer_.JumpTeletextPage(0, 2); }, 1, 100, 0},
      {[&] { return layer_.JumpTeletextPage(0, 0); }, 1, 101, 0},
      {[&] { return layer_.JumpTeletextPage(0, 7); }, 0, 101, 0},
  };
  // The steps build on each other, so their order matters: a search or jump starts at the page the
  // step before left. The backward search for "Traffic" starts at 200 and finds the third subpage
  // of 101, and the jump of type 0 goes from 100 on to 101.
  for (size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(steps[i].step(), steps[i].result) << i;
    // Read after failing steps too: the refused page 99 must leave 101 and subpage 2 in place.
    ASSERT_EQ(layer_.GetTeletextCurrentPage(0, &page, &subpage), 1);
    EXPECT_EQ(page, steps[i].page) << i;
    EXPECT_EQ(subpage, steps[i].subpage) << i;
  }
  EXPECT_EQ(layer_.SetTeletextCurrentCountry(0, L"Norway"), 1);
  const auto countries = h_.Calls(IID_ITeletextCountrySetting, 30);
  // One entry only, as nothing else in this test sets a country.
  ASSERT_EQ(countries.size(), 1u);
  EXPECT_NE(countries[0].find("SetCountry(\"Norway\") = S_OK"), std::string::npos) << countries[0];
}

// Collects what the page event reports, as pairs of page and subpage in the order of arrival.
struct Shown {
  std::vector<std::pair<LONG, LONG>> pages;
};
// The context must be the Shown given at registration, since it is cast back without a check.
void OnShown(LONG, LONG page, LONG subpage, void* context) {
  static_cast<Shown*>(context)->pages.emplace_back(page, subpage);
}

// Registration comes before EnableTeletext so that the first pages are not missed. The harness
// moves time on with RunFor, and the reports are compared after each stretch.
TEST_F(TextLayer, ThePageEventReportsEachPageAndThenTheRotatingSubpages) {
  Shown shown;
  ASSERT_EQ(layer_.SetNotifyTeletextPageEvent(0, &OnShown, &shown), 1);
  ASSERT_EQ(layer_.EnableTeletext(0, 1), 1);
  h_.RunFor(1000);
  // Pages with a single subpage are reported with 0; page 101, which has three, starts with 1.
  EXPECT_EQ(shown.pages, (std::vector<std::pair<LONG, LONG>>{{100, 0}, {101, 1}, {200, 0}}));
  h_.RunFor(4500);
  // Only the newest report is looked at: page 101 has moved on from subpage 1 to 2.
  EXPECT_EQ(shown.pages.back(), (std::pair<LONG, LONG>{101, 2}));
  // Null for both ends the reports, and has to happen while shown still exists.
  ASSERT_EQ(layer_.SetNotifyTeletextPageEvent(0, nullptr, nullptr), 1);
  const size_t seen = shown.pages.size();
  // More than twice the 4500 that was enough for a new subpage above, so a callback still
  // registered would have added a report.
  h_.RunFor(10000);
  EXPECT_EQ(shown.pages.size(), seen) << "nothing after unregistering";
}

}  // namespace
}  // namespace ZANTITV::CONTROL
