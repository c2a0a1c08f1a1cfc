// MorlPageButtons_test.cpp: the shared function-bar button states per device state, as one
// table over device views of the frame (the engine not started: every capability query fails).
#include "ui/pages/framework/MorlPage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

// The cast is unchecked, so it holds only while the harness builds its frame as a TestFrame. The
// test needs the derived type to set m_bParentalUnlocked directly.
zanti::shell::testing::TestFrame& TestFrameOf(PageHarness& harness) {
  return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
}

class PageButtonsTest : public zplatform::win::testing::WinTest {};

struct ButtonCase {
  const char* name;
  int state;  // 0: no view
  int kind;
  int hasPrograms;
  int radio;
  // Written to the view's m_bStatusText, while unlocked goes to the frame. The two parental rows
  // differ only in unlocked, and 3011 moves from 1 to 3 between them.
  int blocked;
  int unlocked;
  double dvdRate;
  // Button id to the exact state value. Bit 1 is shown and bit 2 is enabled, so 3 is both and 2 is
  // a hidden button that still takes commands. A button left out of the map is not checked.
  std::map<int, int> expected;
};

const ButtonCase kButtonCases[] = {
    {"preview: stop hidden but enabled", 2, 5, 1, 0, 0, 0, 1.0,
     {{3017, 2}, {3015, 3}, {3016, 3}, {3009, 0}, {3010, 0}, {3011, 3}, {3018, 3}, {3025, 3}, {3029, 3},
      {3021, 1}, {3027, 1}, {3028, 1}, {3014, 3}, {3026, 0}, {3007, 1}, {3008, 1}, {3012, 1}, {3019, 1}}},
    {"preview on an empty list: everything off, even volume", 2, 5, 0, 0, 0, 0, 1.0,
     {{3017, 0}, {3015, 1}, {3016, 1}, {3014, 1}, {3026, 0}, {3011, 1}, {3018, 1}, {3025, 1}, {3029, 1},
      {3027, 1}, {3009, 0}, {3010, 0}}},
    {"preview of an external input without programmes", 2, 2, 0, 0, 0, 0, 1.0,
     {{3015, 3}, {3025, 1}, {3011, 3}, {3017, 2}}},
    {"preview with a parental block", 2, 5, 1, 0, 1, 0, 1.0, {{3011, 1}, {3018, 1}, {3021, 1}}},
    {"preview with a parental block, password entered", 2, 5, 1, 0, 1, 1, 1.0, {{3011, 3}, {3018, 3}}},
    {"preview in radio mode", 2, 5, 1, 1, 0, 0, 1.0, {{3021, 1}, {3029, 1}, {3032, 1}, {3033, 1}, {3034, 1}}},
    {"record", 3, 5, 1, 0, 0, 0, 1.0,
     {{3011, 0}, {3018, 1}, {3017, 3}, {3027, 1}, {3032, 1}, {3009, 0}, {3015, 3}, {3029, 3}}},
    {"time-shift, not running", 4, 5, 1, 0, 0, 0, 1.0,
     {{3011, 0}, {3018, 0}, {3019, 3}, {3020, 3}, {3009, 3}, {3010, 0}, {3017, 3}, {3007, 1}}},
    {"playback, stopped", 5, 0, 1, 0, 0, 0, 1.0,
     {{3009, 3}, {3010, 0}, {3019, 1}, {3020, 1}, {3012, 1}, {3025, 1}, {3027, 3}, {3017, 3}, {3011, 0}}},
    {"picture in picture", 6, 5, 1, 0, 0, 0, 1.0,
     {{3017, 0}, {3027, 3}, {3011, 1}, {3029, 3}, {3025, 3}, {3009, 0}}},
    {"multi-programme sub-view with no table", 7, 5, 1, 0, 0, 0, 1.0,
     {{3007, 1}, {3008, 1}, {3028, 3}, {3027, 1}, {3025, 3}, {3021, 1}}},
    {"DVD at 2x: play shows, unmute keeps its state", 8, 0, 1, 0, 0, 0, 2.0,
     {{3009, 3}, {3010, 0}, {3012, 3}, {3014, 3}, {3026, 3}, {3011, 0}, {3027, 1}, {3032, 1}}},
    {"no view: the default column", 0, 0, 0, 0, 0, 0, 1.0,
     {{3017, 0}, {3015, 3}, {3011, 1}, {3025, 1}, {3009, 0}, {3014, 3}, {3026, 0}, {3028, 1}}},
};

TEST_F(PageButtonsTest, StatesFollowTheCurrentDeviceState) {
  for (const ButtonCase& c : kButtonCases) {
    SCOPED_TRACE(c.name);
    // A new harness for each row keeps the views and button states of one row from reaching the
    // next.
    PageHarness harness(2);
    // State 0 tests the frame without a view, so the row's kind, programme and rate values go
    // unused there.
    if (c.state != 0) {
      CVideoWnd* view = harness.AddView(c.state);
      view->m_nSourceKind = c.kind;
      view->m_bHasPrograms = c.hasPrograms;
      view->m_bNoVideo = static_cast<BYTE>(c.radio);
      view->m_bStatusText = c.blocked;
      view->m_dDvdRate = c.dvdRate;
    }
    TestFrameOf(harness).m_bParentalUnlocked = c.unlocked;
    // The other rows that list 3026 expect 0, so the same starting value also proves that the
    // update clears it for them.
    harness.Frame().SetToolButtonState(3026, 3);  // to see the DVD column keep it
    // The page is never activated. UpdateButtonStates is called directly once view, lock and
    // starting button state are in place, so the result comes from those inputs alone.
    CMorlPage page(1, &harness.Linker());
    page.UpdateButtonStates();
    for (const auto& [id, value] : c.expected) EXPECT_EQ(harness.Frame().GetToolButtonState(id), value) << id;
  }
}

}  // namespace
