// MorlPage_test.cpp: the page base: design space, layout metrics per aspect class, activation
// and deactivation on the headless screen with the generated skin, and control text colours.
#include "ui/pages/framework/MorlPage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/BarWnd.h"
#include "app/skin/UiCtrlList.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/win/testing/MessageJournal.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

using zanti::pages::testing::PageHarness;

// --- design space (no window needed) ---

struct ScaleCase {
  int clientWidth, clientHeight;
  // Client size divided by the 1280x1024 design size, per axis: 640 / 1280 and 512 / 1024 both
  // give 0.5. A client size of 0 yields 1.0 for its axis, which avoids a later division by zero.
  float scaleX, scaleY;
  POINT window;  // a window point
  POINT design;  // what it gives in design units
};

// The 1920x1536 row shows the rounding: 100 / 1.5 is 66.67 and becomes 67, while 150 / 1.5 is
// exactly 100. The two rows with a zero size check that the axes are handled independently.
const ScaleCase kScaleCases[] = {
    {640, 512, 0.5f, 0.5f, {11, 10}, {22, 20}},
    {640, 512, 0.5f, 0.5f, {10, 11}, {20, 22}},
    {0, 512, 1.0f, 0.5f, {7, 7}, {7, 14}},
    {1280, 0, 1.0f, 1.0f, {7, 7}, {7, 7}},
    {1920, 1536, 1.5f, 1.5f, {100, 150}, {67, 100}},
    {1280, 1024, 1.0f, 1.0f, {0, 1023}, {0, 1023}},
};

TEST(MorlPageScale, WindowPointsBecomeDesignUnitsRoundedUp) {
  // A linker without a frame is enough here, because the scale comes from the sizes passed to
  // UpdateScale.
  CPageLinker linker(nullptr);
  CMorlPage page(1, &linker);
  for (const ScaleCase& c : kScaleCases) {
    SCOPED_TRACE(std::to_string(c.clientWidth) + "x" + std::to_string(c.clientHeight));
    page.UpdateScale(c.clientWidth, c.clientHeight);
    EXPECT_FLOAT_EQ(page.GetScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(page.GetScaleY(), c.scaleY);
    // UnscalePoint converts in place, so the window point is copied out of the constant table
    // first.
    CPoint point(c.window.x, c.window.y);
    page.UnscalePoint(point);
    EXPECT_EQ(point.x, c.design.x);
    EXPECT_EQ(point.y, c.design.y);
  }
}

TEST(MorlPageScale, DesignRectanglesAreTruncatedTowardZero) {
  CPageLinker linker(nullptr);
  CMorlPage page(1, &linker);
  page.UpdateScale(999, 700);  // 0.78046875 and 0.68359375
  CRect window;
  // The four edges are scaled separately: 65 * 0.78046875 = 50.7 gives 50, and 268 * 0.78046875 =
  // 209.2 gives 209.
  page.ScaleRect(CRect(65, 773, 268, 926), window);
  EXPECT_EQ(window, CRect(50, 528, 209, 633));
  int x, y, w, h;
  // Here width and height are scaled as lengths, so they can differ by one from the rectangle
  // above: 203 * 0.78046875 = 158.4 gives 158, whereas the edges 50 and 209 lie 159 apart.
  page.ScaleCoords(65, 773, 203, 153, x, y, w, h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{50, 528, 158, 104}));
  // Rounding up on the way back undoes the truncation: 50 / 0.78046875 = 64.06 gives 65, and 528 /
  // 0.68359375 = 772.4 gives 773.
  CRect back = window;
  page.UnscaleRect(back);
  EXPECT_EQ(back, CRect(65, 773, 268, 926));
}

// --- on the headless screen ---

class PageTest : public zplatform::win::testing::WinTest {};

struct LayoutCase {
  // Selects the design height: classes 0 to 3 give 1024, 960, 720 and 800.
  int aspect;
  DWORD language;
  int designHeight, bandHeight;
  CRect video, bottomText, titleBand;
  BYTE rows[3];
};

// The first four rows vary the aspect class under one language; the last two vary the language.
// Language 1025 moves the video from left 62 to 1030 and the text from 433 to 113, keeping their
// widths of 141 and 736. Language 1049 widens the title band from 224 to 295 units and raises its
// top from 55 to 5, with its height still 205.
const LayoutCase kLayoutCases[] = {
    {0, 1033, 1024, 215, {65, 773, 268, 926}, {433, 854, 1169, 914}, {1051, 55, 1275, 260}, {93, 186, 125}},
    {1, 1033, 960, 202, {64, 722, 254, 866}, {433, 790, 1169, 850}, {1051, 55, 1275, 247}, {87, 174, 117}},
    {2, 1033, 720, 151, {62, 552, 203, 658}, {433, 565, 1169, 615}, {1051, 55, 1275, 196}, {65, 131, 88}},
    {3, 1033, 800, 168, {62, 596, 220, 715}, {433, 635, 1169, 695}, {1051, 55, 1275, 213}, {73, 145, 98}},
    {2, 1025, 720, 151, {1030, 552, 1171, 658}, {113, 565, 849, 615}, {1051, 55, 1275, 196}, {65, 131, 88}},
    {0, 1049, 1024, 215, {65, 773, 268, 926}, {433, 854, 1169, 914}, {980, 5, 1275, 210}, {93, 186, 125}},
};

TEST_F(PageTest, LayoutMetricsFollowTheAspectClassAndLanguage) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE("aspect " + std::to_string(c.aspect) + ", language " + std::to_string(c.language));
    // Aspect class and language are fixed when the harness is built, so each case needs its own.
    PageHarness harness(c.aspect, c.language);
    CMorlPage page(1, &harness.Linker());
    // InitLayout comes before the checks because it works out both the metrics read from the
    // linker and the rectangles read from the page.
    page.InitLayout();
    const PageLayoutMetrics& m = harness.Linker().GetLayoutMetrics();
    EXPECT_EQ(m.nDesignHeight, c.designHeight);
    EXPECT_EQ(m.nBandHeight, c.bandHeight);
    EXPECT_EQ(page.GetDesignVideoRect(), c.video);
    EXPECT_EQ(page.GetBottomTextRect(), c.bottomText);
    EXPECT_EQ(page.GetTitleBandRect(), c.titleBand);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(page.GetTitleBandRows()[i], c.rows[i]);
  }
}

TEST_F(PageTest, ActivationScalesTheControlsToTheFrame) {
  PageHarness harness(2);
  auto page = harness.MakePage(1);
  ASSERT_TRUE(page->Activated());
  // Aspect class 2 has a design height of 720, so a scale of 1.0 on both axes means that the frame
  // starts at 1280x720.
  EXPECT_FLOAT_EQ(page->GetScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(page->GetScaleY(), 1.0f);
  // Stops the test here if no control was built, since the loop below would otherwise pass without
  // checking anything.
  ASSERT_FALSE(page->GetCtrlTable().empty());
  // Half the size: every control follows its description's rectangle.
  page->OnSize(SIZE_RESTORED, 640, 360);
  for (const PageCtrlEntry& entry : page->GetCtrlTable()) {
    const UiCtrlDesc* desc = page->GetCtrlList()->GetAt(page->GetCtrlList()->FindCtrlIndex(entry.pWnd->GetDlgCtrlID()));
    CRect rect;
    entry.pWnd->GetWindowRect(&rect);
    harness.Frame().ScreenToClient(&rect);
    // The right and bottom edges are scaled as sums, not as a scaled origin plus a scaled size.
    // With x = 5 and width = 5 the right edge is 10 / 2 = 5, while halving each first would give
    // 4.
    EXPECT_EQ(rect, CRect(desc->x / 2, desc->y / 2, (desc->x + desc->width) / 2, (desc->y + desc->height) / 2));
  }
  page->Deactivated();
}

TEST_F(PageTest, DeactivationDestroysTheControlsAndTheirList) {
  PageHarness harness(0);
  auto page = harness.MakePage(2);
  ASSERT_TRUE(page->Activated());
  ASSERT_NE(harness.Frame().GetDlgItem(3149), nullptr);
  page->Deactivated();
  EXPECT_TRUE(page->GetCtrlTable().empty());
  EXPECT_EQ(page->GetCtrlList(), nullptr);
  // Goes further than the empty table: the frame must have no child window left, including one
  // that the table did not list.
  EXPECT_EQ(harness.Frame().GetWindow(GW_CHILD), nullptr);
  // Activated again, the page builds everything anew.
  ASSERT_TRUE(page->Activated());
  EXPECT_NE(harness.Frame().GetDlgItem(3149), nullptr);
  page->Deactivated();
}

TEST_F(PageTest, PageWithoutASkinLayoutFailsToActivate) {
  PageHarness harness(0);
  // Replaces the host before the page is made, leaving it the configuration but no source for a
  // skin layout. Activation must then report failure and leave no controls behind.
  CPageLinkerTestPeer::SetHost(harness.Linker(), nullptr, nullptr, &harness.Config(), nullptr);
  auto page = harness.MakePage(2);
  EXPECT_FALSE(page->Activated());
  EXPECT_TRUE(page->GetCtrlTable().empty());
}

TEST_F(PageTest, WizardStepOnTheFirstStepDisablesBack) {
  PageHarness harness(0);
  // Layout 40 holds the wizard buttons in its wizard form.
  auto page = harness.MakePage(40);
  // The step is set before activation, because that is when the controls are created and their
  // enabled state is decided.
  page->SetWizardStep();
  ASSERT_TRUE(page->Activated());
  CWnd* back = harness.Frame().GetDlgItem(3811);
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->IsWindowEnabled());
  page->Deactivated();
}

TEST_F(PageTest, ControlTextColourFollowsItsStateAndDescription) {
  PageHarness harness(0);
  auto page = harness.MakePage(1);
  ASSERT_TRUE(page->Activated());
  CUiCtrlList* list = page->GetCtrlList();
  const UiCtrlDesc* desc = list->GetAt(0);
  ASSERT_EQ(desc->type, UICTRL_BUTTON);
  // Indexed by the state code of the description, which is why the loop below accepts codes 0 to 3
  // and skips the rest. A state that the description lacks stays 0.
  COLORREF colours[4] = {};  // normal, disabled, pressed, focused
  for (const UiCtrlState& s : desc->states)
    if (s.state >= 0 && s.state <= 3) colours[s.state] = s.textColor;
  CWnd* button = harness.Frame().GetDlgItem(desc->id);
  ASSERT_NE(button, nullptr);
  CDC* dc = harness.Frame().GetDC();
  // Sets a marker colour and opaque mode before the call, so a handler that leaves the DC alone
  // cannot pass on values from an earlier check. The handler answers with no brush and works
  // through the DC's text colour and background mode.
  auto colourNow = [&] {
    dc->SetTextColor(0x123456);
    dc->SetBkMode(OPAQUE);
    EXPECT_EQ(page->OnCtlColor(dc, button, WM_CTLCOLORBTN), nullptr);
    EXPECT_EQ(dc->GetBkMode(), TRANSPARENT);
    return dc->GetTextColor();
  };
  button->EnableWindow(TRUE);
  // Moves the focus off the button, since a focused button would show colour 3 instead of the
  // normal one.
  harness.Frame().SetFocus();
  EXPECT_EQ(colourNow(), colours[0]);
  button->SetFocus();
  EXPECT_EQ(colourNow(), colours[3]);
  zplatform::win::testing::Key(VK_RETURN, true);
  // The key message has to be dispatched before the button counts as pressed. The button still has
  // the focus, so this also shows that pressed wins over focused.
  harness.Pump();
  EXPECT_EQ(colourNow(), colours[2]);
  // The key is released first, so that the last check sees a disabled button and not one that is
  // still held down.
  zplatform::win::testing::Key(VK_RETURN, false);
  harness.Pump();
  button->EnableWindow(FALSE);
  EXPECT_EQ(colourNow(), colours[1]);
  harness.Frame().ReleaseDC(dc);
  page->Deactivated();
}

TEST_F(PageTest, TheActiveDevicesCountryChoosesTheLayoutVariant) {
  PageHarness harness(0);
  CMorlConfigure& config = harness.Config();
  // The country is stored under the active device's key, so both the device name and the key must
  // be in place before the page is activated.
  config.SetActiveDevicePnpID(L"usb#card#1");
  auto key = config.CreateDeviceKey(L"usb#card#1");
  ASSERT_NE(key, nullptr);
  config.SetCountryCode(key, 61);
  key.reset();
  auto page = harness.MakePage(130);
  ASSERT_TRUE(page->Activated());
  EXPECT_EQ(page->GetCountryCode(), 61);
  // Country 61 keeps the first control and the last, moved up to the second's place.
  ASSERT_EQ(page->GetCtrlList()->GetCount(), 2);
  page->Deactivated();
}

struct IrSourceCase {
  const wchar_t* activeDevice;  // "ActiveDevicePnpID"
  const wchar_t* blasterName;   // the display name the blaster's settings were written for
  int expected;                 // the page's IR-blaster input source after activation
};

// Every row writes input source 3, and 0 means that the page found no settings for its device. Row
// three finds them under another card's number because 01 and 02 are both cut off before the
// lookup; the last row differs in the part that is kept.
const IrSourceCase kIrSourceCases[] = {
    {L"Zantivo TV Card 01", L"Zantivo TV Card 01", 3},
    {L"Zantivo TV Card#", L"Zantivo TV Card#", 3},
    {L"Zantivo TV Card 02", L"Zantivo TV Card 01", 3},  // the instance tail is not part of the key
    {L"Other Card 01", L"Zantivo TV Card 01", 0},
};

TEST_F(PageTest, ActivationReadsTheBlastersInputSourceOfTheActiveDevice) {
  for (const IrSourceCase& c : kIrSourceCases) {
    PageHarness harness(0);
    zoutside::irblaster::ProgramDeviceSettings settings;
    settings.inputSource = 3;
    // The blaster settings are written under their own name, which may differ from the active
    // device's, and before activation, when the page reads them.
    ASSERT_EQ(zoutside::irblaster::WriteDeviceSettings(c.blasterName, nullptr, settings), ERROR_SUCCESS);
    harness.Config().SetActiveDevicePnpID(c.activeDevice);
    auto page = harness.MakePage(1);
    ASSERT_TRUE(page->Activated());
    EXPECT_EQ(page->GetIrInputSource(), c.expected) << std::wstring(c.activeDevice).size();
    page->Deactivated();
  }
}

// A backslash separates keys in a registry path. Joined unchanged and with its tail 01 removed,
// the name Box\Card01 would lead to Device\Box\Card, where this test plants a value of 3.
TEST_F(PageTest, ADeviceNameWithABackslashReachesNoOtherKey) {
  PageHarness harness(0);
  // A key one level deeper than any device's, which the name would reach if joined as it is.
  HKEY deep = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Zantivo IR Blaster\\Device\\Box\\Card\\ZantiQuorvane", 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, &deep, nullptr),
            ERROR_SUCCESS);
  const wchar_t text[] = L"3";
  // sizeof counts bytes and includes the terminating null, as the registry expects for a string
  // value.
  RegSetValueExW(deep, L"InputSource", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
  RegCloseKey(deep);
  harness.Config().SetActiveDevicePnpID(L"Box\\Card01");
  auto page = harness.MakePage(1);
  ASSERT_TRUE(page->Activated());
  // 0 shows that the planted 3 was not read, so the backslash was not taken as a step into a
  // deeper key.
  EXPECT_EQ(page->GetIrInputSource(), 0);
  page->Deactivated();
}

// The normal (unfocused, enabled) text colour of a state group: the later of two codes wins.
COLORREF NormalColour(const UiCtrlDesc& d, int first, int second) {
  // Stays 0 when the description has neither code.
  COLORREF colour = 0;
  for (const UiCtrlState& s : d.states)
    if (s.state == first || s.state == second) colour = s.textColor;
  return colour;
}

TEST_F(PageTest, RadioTextColourFollowsItsCheckAndASlidingSwitchKeepsTheUncheckedOne) {
  PageHarness harness(0);
  auto page = harness.MakePage(5);
  ASSERT_TRUE(page->Activated());
  CUiCtrlList* list = page->GetCtrlList();
  const UiCtrlDesc* radio = list->GetAt(list->FindCtrlIndex(3158));
  ASSERT_NE(radio, nullptr);
  ASSERT_EQ(radio->type, UICTRL_RADIO);
  CWnd* wrapper = CWnd::FromHandle(harness.Frame().GetDlgItem(3158)->GetSafeHwnd());
  // Keeps the focus away from the radio button, because NormalColour covers the unfocused codes.
  harness.Frame().SetFocus();
  CDC* dc = harness.Frame().GetDC();
  for (int check : {0, 1}) {
    wrapper->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    page->OnCtlColor(dc, wrapper, WM_CTLCOLORBTN);
    // A radio button with a nonzero mode is the sliding switch, which keeps the unchecked colour
    // even when checked. With mode 0 the colour changes from codes 8 and 68 to codes 4 and 56 once
    // the check is set.
    const bool unchecked = radio->mode != 0 || check == 0;
    EXPECT_EQ(dc->GetTextColor(), unchecked ? NormalColour(*radio, 8, 68) : NormalColour(*radio, 4, 56)) << check;
  }
  harness.Frame().ReleaseDC(dc);
  page->Deactivated();
}

TEST_F(PageTest, F1AsksTheFrameForHelp) {
  PageHarness harness(0);
  auto page = harness.MakePage(1);
  // Records messages to the frame's window from here on, so what the harness caused while it was
  // being built is not counted.
  StartMessageJournalForTesting({harness.Frame().GetSafeHwnd()});
  page->OnKeyUp(VK_F1, 1, 0);
  // A second key that must not ask for help, so the count of one below proves that the page looks
  // at the key code.
  page->OnKeyUp(VK_F2, 1, 0);
  const auto journal = StopMessageJournalForTesting();
  int helps = 0;
  for (const MessageJournalEntry& e : journal)
    if (e.message == WM_COMMAND && e.wParam == MAKEWPARAM(zanti::ids::kBtnHelp, 0)) ++helps;
  EXPECT_EQ(helps, 1);
}

TEST_F(PageTest, ControlHelpersActOnTheFramesChildOfTheIdOnly) {
  PageHarness harness(0);
  auto page = harness.MakePage(2);
  ASSERT_TRUE(page->Activated());
  CWnd* button = harness.Frame().GetDlgItem(3149);
  ASSERT_NE(button, nullptr);
  CString expected;
  // The expected text comes from the same resource string that the helper is given, so the test
  // does not depend on its wording.
  ASSERT_TRUE(harness.Res().LoadStrById(405, &expected));
  page->SetCtrlText(3149, 405);
  CString text;
  button->GetWindowText(text);
  EXPECT_EQ(text, expected);
  page->ShowCtrl(3149, SW_HIDE);
  EXPECT_FALSE(button->IsWindowVisible());
  page->EnableCtrl(3149, FALSE);
  EXPECT_FALSE(button->IsWindowEnabled());
  // No child of the id: nothing happens and the helpers answer 0.
  EXPECT_FALSE(page->ShowCtrl(9999, SW_SHOW));
  EXPECT_FALSE(page->EnableCtrl(9999, TRUE));
  page->SetCtrlText(9999, 405);
  page->Deactivated();
}

TEST_F(PageTest, AboutCommandsOpenTheAboutPage) {
  for (UINT id : {6000u, 6001u, 6002u}) {
    // Starts each id from page 2 on a new frame, so the page opened by one id cannot hide the
    // failure of the next.
    PageHarness harness(0);
    ASSERT_TRUE(harness.Linker().ActivatePage(2, 0));
    EXPECT_EQ(harness.Linker().GetActivePage()->OnAboutCommand(id), 0);
    // 6000 and 6001 lead to page 58. 6002 leaves page 2 active although the handler answers 0 for
    // it as well, so the return value does not tell whether a page was opened.
    EXPECT_EQ(harness.Linker().GetActivePageId(), id == 6002u ? 2 : 58) << id;
  }
}

TEST_F(PageTest, FirstPaintPlacesTheControlsAtTheCurrentScale) {
  PageHarness harness(0);
  auto page = harness.MakePage(2);
  ASSERT_TRUE(page->Activated());
  // Changes the scale alone and moves no control; the check before the first paint confirms that.
  page->UpdateScale(640, 512);
  CWnd* button = harness.Frame().GetDlgItem(3149);
  const UiCtrlDesc* desc = page->GetCtrlList()->GetAt(page->GetCtrlList()->FindCtrlIndex(3149));
  auto placed = [&] {
    CRect rect;
    button->GetWindowRect(&rect);
    harness.Frame().ScreenToClient(&rect);
    return rect;
  };
  const CRect half(desc->x / 2, desc->y / 2, (desc->x + desc->width) / 2, (desc->y + desc->height) / 2);
  EXPECT_NE(placed(), half);
  {
    // Invalidating gives the paint an area to cover, and the braces end the CPaintDC, and with it
    // the paint, before the position is read.
    harness.Frame().Invalidate(FALSE);
    CPaintDC dc(&harness.Frame());
    page->OnPaint(&dc);
  }
  EXPECT_EQ(placed(), half);
  // Later paints leave the controls where the page put them.
  button->MoveWindow(0, 0, 10, 10, FALSE);
  {
    harness.Frame().Invalidate(FALSE);
    CPaintDC dc(&harness.Frame());
    page->OnPaint(&dc);
  }
  // If a later paint placed the controls again, the button would be back at its scaled rectangle
  // instead of the one it was moved to.
  EXPECT_EQ(placed(), CRect(0, 0, 10, 10));
  page->Deactivated();
}

TEST_F(PageTest, BackgroundTimersStartStopAndRestartWhileSizing) {
  PageHarness harness(0);
  auto page = harness.MakePage(1);
  page->EnableBackground(TRUE);
  EXPECT_TRUE(page->IsBackgroundTimerRunning());
  // The page restarts running timers while the frame is being sized, so they must still be running
  // after the call.
  EXPECT_EQ(page->OnSizing(WMSZ_RIGHT, nullptr), 0);
  EXPECT_TRUE(page->IsBackgroundTimerRunning());
  // The result tells that there were timers to stop.
  EXPECT_TRUE(page->StopBackgroundTimers());
  EXPECT_FALSE(page->IsBackgroundTimerRunning());
  // Sizing does not start timers that were off.
  page->OnSizing(WMSZ_RIGHT, nullptr);
  EXPECT_FALSE(page->IsBackgroundTimerRunning());
  // Stopped timers no longer reach the frame.
  EXPECT_FALSE(harness.Frame().KillTimer(PAGE_TIMER_BACKGROUND));
}

// --- the base's mouse and keys by device state ---

struct VideoClickCase {
  const char* name;
  // The device state given to the frame's view, which decides the page to open.
  int state;
  int active;     // the page current before
  bool wizard;    // the current page is a wizard step
  int expected;   // the page current after
};

// Double-clicking opens page 3 for a blank or preview view, 4 for time shift and 22 for playback.
// Preview leaves page 4 alone as well as page 3, so the click does not throw the user out of a
// full video page that is already open. A wizard step ignores the click whatever the state.
const VideoClickCase kDoubleClickCases[] = {
    {"BlankOpensLive", 1, 1, false, 3},
    {"PreviewOpensLive", 2, 1, false, 3},
    {"PreviewKeepsTimeShift", 2, 4, false, 4},
    {"PreviewKeepsLive", 2, 3, false, 3},
    {"TimeShiftOpensTimeShift", 4, 1, false, 4},
    {"TimeShiftKeepsTimeShift", 4, 4, false, 4},
    {"PlaybackOpensVideo", 5, 1, false, 22},
    {"PlaybackKeepsVideo", 5, 22, false, 22},
    {"WizardStepIgnoresIt", 2, 1, true, 1},
};

TEST_F(PageTest, DoubleClickOpensTheFullVideoPageOfTheDeviceState) {
  for (const VideoClickCase& c : kDoubleClickCases) {
    SCOPED_TRACE(c.name);
    PageHarness harness(2);
    harness.AddView(c.state);
    CPageLinker& linker = harness.Linker();
    ASSERT_TRUE(linker.ActivatePage(1, 0));
    // Page 1 is already active at this point, so a second activation is needed just for rows that
    // start elsewhere.
    if (c.active != 1) {
      ASSERT_TRUE(linker.ActivatePage(c.active, 0));
    }
    if (c.wizard) linker.GetActivePage()->SetWizardStep();
    // The active page is fetched from the linker again, because activating another page changes
    // which one must receive the click.
    linker.GetActivePage()->OnLButtonDblClk(0, 10, 10);
    EXPECT_EQ(linker.GetActivePageId(), c.expected);
  }
}

// Unlike the double-click, Enter on a blank view opens nothing. A recording view, state 3, opens
// page 3.
const VideoClickCase kEnterCases[] = {
    {"RecordOpensLive", 3, 1, false, 3},
    {"TimeShiftOpensTimeShift", 4, 1, false, 4},
    {"PlaybackOpensVideo", 5, 1, false, 22},
    {"BlankDoesNothing", 1, 1, false, 1},
    {"WizardStepIgnoresIt", 3, 1, true, 1},
};

TEST_F(PageTest, EnterOnTheFocusedVideoOpensTheFullVideoPage) {
  for (const VideoClickCase& c : kEnterCases) {
    SCOPED_TRACE(c.name);
    PageHarness harness(2);
    CVideoWnd* view = harness.AddView(c.state);
    CPageLinker& linker = harness.Linker();
    ASSERT_TRUE(linker.ActivatePage(1, 0));
    if (c.wizard) linker.GetActivePage()->SetWizardStep();
    // The first key press comes without the focus and must do nothing, for any state. The second
    // differs only in the focus flag, so that flag accounts for the page that opens.
    linker.GetActivePage()->OnKeyUp(VK_RETURN, 1, 0);
    EXPECT_EQ(linker.GetActivePageId(), 1) << "the video has no focus";
    view->m_bHasFocus = 1;
    linker.GetActivePage()->OnKeyUp(VK_RETURN, 1, 0);
    EXPECT_EQ(linker.GetActivePageId(), c.expected);
  }
}

}  // namespace
