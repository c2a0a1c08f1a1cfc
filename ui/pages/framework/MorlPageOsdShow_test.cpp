// MorlPageOsdShow_test.cpp: the page's displays shown in their windows on the headless screen:
// each Show operation's item, window and place (against goldens), a second Show replacing or
// keeping the items, the hide, slide-out and scroll-step timers on the test clock, the windows
// following the page's moves and sizes, the video window moved on a resize, and the windows
// freed with the page.
#include "ui/pages/framework/MorlPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/program/ProgramInfos.h"
#include "platform/base/testing/TempDir.h"
#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/ScreenCapture.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/OsdItems.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::DefaultSkinFolder;
using zanti::pages::testing::PageHarness;
using zplatform::win::testing::CaptureScreenRect;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;

// The path is joined from string literals at compile time, so ZANTI_SOURCE_DIR has to be a
// literal. The goldens are read from the source tree, whatever the working directory.
std::string Golden(const char* name) { return std::string(ZANTI_SOURCE_DIR "/ui/pages/framework/testdata/") + name; }

// The using declarations make the page's timer ids, item list and window list public, so the tests
// can read the state behind a display as well as its pixels. A timer id of 0 means that the timer
// is not running.
class ShowPage : public CMorlPage {
 public:
  using CMorlPage::CMorlPage;
  using CMorlPage::DrawOsdItems;
  using CMorlPage::m_b3DMode;
  using CMorlPage::m_nOsdAnimationTimer;
  using CMorlPage::m_nOsdFadeTimer;
  using CMorlPage::m_nOsdHideTimer;
  using CMorlPage::m_OsdInfos;
  using CMorlPage::m_OsdWnds;
  using CMorlPage::m_rcVideo;
  // The pointer is borrowed from the page's list and can die at the next Show, hide or ClearOsd,
  // so the tests fetch it again after such a call or compare its address only.
  COsdInfo* Item(size_t n) const { return n < m_OsdInfos.size() ? m_OsdInfos[n].get() : nullptr; }
  // Null stands for three cases: an index past the end, an empty slot, and a window object without
  // a handle. A caller that needs a real window therefore asserts on the result first.
  HWND Window(size_t n) const {
    return n < m_OsdWnds.size() && m_OsdWnds[n] != nullptr ? m_OsdWnds[n]->GetSafeHwnd() : nullptr;
  }
};

// A 16:9 frame at the design size (scale 1) with one previewing view whose channel 12 is
// "Arte"; the page laid out for it.
class PageOsdShowTest : public zplatform::win::testing::WinTest {
 protected:
  // The source kind, the programme list and the programme uid are what the channel displays are
  // looked up from; tests change one of them to reach another case. The scale is set from 1280 x
  // 720, so design units and pixels are equal until a test resizes.
  PageOsdShowTest() : harness_(2), page_(1, &harness_.Linker()) {
    view_ = harness_.AddView(2);
    view_->m_nSourceKind = 5;
    list_ = std::make_unique<ProgramInfos>(folder_.Wide("list.xml"));
    // The list takes the raw pointer over, so nothing here deletes it. Uid 1 is what the view's
    // m_nProgramUid refers to, while 12 is the number shown on screen.
    auto* program = new BaseProgramInfo;
    program->SetUid(1);
    program->SetChNo(12);
    program->SetEnable(1);
    program->SetProgramName(L"Arte");
    list_->AddProgram(program);
    view_->m_pProgramList = list_.get();
    view_->m_nProgramUid = 1;
    page_.InitLayout();
    page_.UpdateScale(1280, 720);
  }
  // Members are destroyed in reverse order, so list_ goes before page_ and harness_. The displays
  // are cleared while everything still exists, and the view, which outlives the list, must not
  // keep a pointer to it.
  ~PageOsdShowTest() override {
    page_.ClearOsd();
    view_->m_pProgramList = nullptr;
  }

  // Moves the test clock on by ms and returns the ids of the page's timers that fired. An empty
  // result means that none was due, which is how the tests pin a delay to the millisecond: 4999
  // gives nothing, 1 more gives the hide timer.
  std::vector<UINT_PTR> RunTimers(DWORD ms) { return harness_.RunTimers(page_, ms); }

  static CRect WindowRect(HWND wnd) {
    CRect rect;
    ::GetWindowRect(wnd, &rect);
    return rect;
  }

  // The declaration order matters: page_ is built from harness_'s linker and so must come after
  // it, and folder_ comes first so that it is removed last, after the list whose path lies in it.
  zplatform::base::testing::TempDir folder_{"osdshow"};
  PageHarness harness_;
  ShowPage page_;
  CVideoWnd* view_ = nullptr;
  std::unique_ptr<ProgramInfos> list_;
};

// The two design places: 224 x 141 at the top right and 736 x 50 near the bottom. With the frame
// at the screen origin and scale 1 they are screen rectangles too, so one constant serves for both
// m_rcDesign and the window's rectangle.
const CRect kTitleBand(1051, 55, 1275, 196);
const CRect kBottomText(433, 565, 1169, 615);

// One table row per Show operation. A muted volume of 40 is expected to read "0", and both channel
// rows need two windows, number above and text below.
TEST_F(PageOsdShowTest, EachShowOperationShowsItsItemInALayeredWindowAtItsPlace) {
  const struct Case {
    const char* name;
    std::function<void(CMorlPage&)> show;
    // kinds and places run in parallel, one entry per item expected. texts may be shorter: items
    // past its end have no text check, as in the two counter rows, where the golden image alone
    // covers the wording.
    std::vector<const std::type_info*> kinds;
    std::vector<CRect> places;
    std::vector<std::wstring> texts;
    const char* golden;
  } cases[] = {
      {"channel with name", [](CMorlPage& p) { p.ShowChannelOsd(); }, {&typeid(CChOsd), &typeid(CTextInfoOsd)},
       {kTitleBand, kBottomText}, {L"12", L"Arte"}, "osd_channel.png"},
      {"channel text", [](CMorlPage& p) { p.ShowChannelTextOsd(L"Insert card"); },
       {&typeid(CTextInfoOsd), &typeid(CTextInfoOsd)}, {kTitleBand, kBottomText}, {L"12", L"Insert card"},
       "osd_channel_text.png"},
      {"volume", [](CMorlPage& p) { p.ShowVolumeOsd(40, FALSE); }, {&typeid(CVolumeOsd)}, {kTitleBand}, {L"40"},
       "osd_volume.png"},
      {"volume muted", [](CMorlPage& p) { p.ShowVolumeOsd(40, TRUE); }, {&typeid(CVolumeOsd)}, {kTitleBand}, {L"0"},
       "osd_volume_muted.png"},
      {"sleep number", [](CMorlPage& p) { p.ShowNumberOsd(0); }, {&typeid(CTextNumOsd)}, {kTitleBand}, {},
       "osd_number.png"},
      {"snapshot count", [](CMorlPage& p) { p.ShowSnapshotCountOsd(3); }, {&typeid(CSnapshotNumOsd)}, {kTitleBand},
       {}, "osd_snapshots.png"},
      {"text", [](CMorlPage& p) { p.ShowTextInfoOsd(L"2x"); }, {&typeid(CTextInfoOsd)}, {kBottomText}, {L"2x"},
       "osd_text.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show(page_);
    // Fatal on purpose: the loop below dereferences Item(i) for each expected kind, and a missing
    // item would be a null pointer.
    ASSERT_EQ(page_.m_OsdInfos.size(), c.kinds.size());
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      SCOPED_TRACE(i);
      COsdInfo* item = page_.Item(i);
      // typeid on the dereferenced pointer gives the dynamic type, so a class derived from the
      // expected one would fail here, which a dynamic_cast would let through.
      EXPECT_TRUE(typeid(*item) == *c.kinds[i]);
      EXPECT_EQ(item->m_rcDesign, c.places[i]);
      if (i < c.texts.size()) {
        EXPECT_EQ(item->GetText(), CString(c.texts[i].c_str()));
      }
      // The harness's device has no OSD of its own: a layered popup at the screen place.
      HWND wnd = page_.Window(i);
      ASSERT_NE(wnd, nullptr);
      EXPECT_TRUE(::GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
      EXPECT_TRUE(::GetWindowLongW(wnd, GWL_STYLE) & WS_POPUP);
      EXPECT_EQ(WindowRect(wnd), c.places[i]);
      wchar_t title[32] = {};
      ::GetWindowTextW(wnd, title, 32);
      EXPECT_STREQ(title, L"Zanti OSD");
      EXPECT_TRUE(item->m_bBox);
    }
    EXPECT_EQ(page_.m_nOsdHideTimer, static_cast<UINT>(PAGE_TIMER_OSD_HIDE));
    // The picture covers every window of the case and the gap between them. For the channel the
    // union of the two places is (433, 55, 1275, 615), that is 842 x 560 pixels.
    CRect all = c.places[0];
    for (const CRect& place : c.places) all.UnionRect(&all, &place);
    // Taken from the screen while the windows are still up, so it has to come before ClearOsd. The
    // bitmap belongs to the test, which deletes it after the comparison.
    HBITMAP shot = CaptureScreenRect(all);
    // The comparison returns a text, empty on a match, so a failure prints its reason.
    EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden(c.golden), 2), "");
    ::DeleteObject(shot);
    page_.ClearOsd();
  }
}

// The pixel sizes of an item's layered-path fonts: the base font's, then a second one's.
std::vector<float> GdiplusSizes(COsdInfo* item) {
  std::vector<float> sizes;
  // A missing font adds nothing, so an item without layered fonts yields an empty list instead of
  // a zero. The expectations below depend on that to tell "no font" from "wrong size".
  auto add = [&](const std::unique_ptr<Gdiplus::Font>& font) {
    if (font == nullptr) return;
    // GetSize answers in the font's own unit, so the sizes can be compared as pixels only once the
    // unit is known to be the pixel.
    EXPECT_EQ(font->GetUnit(), Gdiplus::UnitPixel);
    EXPECT_EQ(font->GetStyle(), Gdiplus::FontStyleRegular);
    EXPECT_EQ(font->GetFamilyName(), std::wstring(L"MS Shell Dlg"));
    sizes.push_back(font->GetSize());
  };
  add(item->m_pGdiplusFont);
  // Just these two kinds carry a second font. The cast is null for the other kinds, and the order
  // of the calls fixes the order of the sizes: base font first.
  if (auto* audio = dynamic_cast<CAudioModeOsd*>(item)) add(audio->m_pSmallGdiplusFont);
  if (auto* signal = dynamic_cast<CSignalQualityOsd*>(item)) add(signal->m_pPercentGdiplusFont);
  return sizes;
}

// The GDI+ fonts belong to the layered drawing path. The same Show calls run over both kinds of
// device, and the one with OSD of its own must leave the fonts unset.
TEST_F(PageOsdShowTest, LayeredDisplaysGetPixelFontsAndTheOthersNone) {
  const struct Case {
    const char* name;
    std::function<void(CMorlPage&)> show;
    // An empty inner list means an item that exists but has no GDI+ font. The channel text row
    // expects two such items even when layered, while the plain channel row expects 100 for the
    // number and 50 for the name.
    std::vector<std::vector<float>> sizes;  // per item
  } cases[] = {
      {"channel with name", [](CMorlPage& p) { p.ShowChannelOsd(); }, {{100}, {50}}},
      {"channel text has none", [](CMorlPage& p) { p.ShowChannelTextOsd(L"Insert card"); }, {{}, {}}},
      {"volume", [](CMorlPage& p) { p.ShowVolumeOsd(40, FALSE); }, {{100}}},
      {"sleep number", [](CMorlPage& p) { p.ShowNumberOsd(30); }, {{62.5f}}},
      {"snapshot count", [](CMorlPage& p) { p.ShowSnapshotCountOsd(3); }, {{62.5f}}},
      {"text", [](CMorlPage& p) { p.ShowTextInfoOsd(L"2x"); }, {{50}}},
  };
  for (bool layered : {true, false}) {
    // Code 1: a device that mixes OSD of its own.
    harness_.Frame().SetVideoRender(layered ? 3 : 1);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (layered ? ", layered" : ", own OSD"));
      c.show(page_);
      ASSERT_EQ(page_.m_OsdInfos.size(), c.sizes.size());
      for (size_t i = 0; i < c.sizes.size(); ++i) {
        // The table holds the layered sizes only; on the other pass each item is compared with an
        // empty list.
        EXPECT_EQ(GdiplusSizes(page_.Item(i)), layered ? c.sizes[i] : std::vector<float>{}) << i;
      }
      page_.ClearOsd();
    }
  }
  // An ATSC channel number is smaller.
  harness_.Frame().SetVideoRender(3);
  // The loop ends on render code 1, under which no font is made, so code 3 has to be set again
  // before this check. The number's font then drops from 100 to 60 pixels for source kind 8.
  view_->m_nSourceKind = 8;
  page_.ShowChannelOsd();
  EXPECT_EQ(GdiplusSizes(page_.Item(0)), std::vector<float>{60});
}

// No ClearOsd stands between the calls, so dashes must also come back over an item that is already
// shown. Only a part of the text is looked for, and Find returns -1 when it is missing, so
// position 0 counts as found.
TEST_F(PageOsdShowTest, TheSleepNumberAndTheSnapshotCountShowDashesForZero) {
  page_.ShowNumberOsd(0);
  EXPECT_TRUE(page_.Item(0)->GetText().Find(L"--") >= 0);
  page_.ShowNumberOsd(30);
  EXPECT_TRUE(page_.Item(0)->GetText().Find(L"30") >= 0);
  page_.ShowSnapshotCountOsd(0);
  EXPECT_TRUE(page_.Item(0)->GetText().Find(L"--") >= 0);
}

TEST_F(PageOsdShowTest, TheAspectTextFollowsTheFramesPictureMode) {
  const struct {
    int mode;
    const wchar_t* text;
  } cases[] = {{1, L"4:3"}, {2, L"16:9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // The mode is set before the Show that reads it. The first case's display is still up when the
    // second runs, so the text must change from 4:3 to 16:9 without a second item appearing.
    harness_.Frame().SetAspectRatioMode(c.mode);
    page_.ShowAspectOsd();
    ASSERT_EQ(page_.m_OsdInfos.size(), 1u);
    EXPECT_EQ(page_.Item(0)->GetText(), CString(c.text));
    EXPECT_EQ(page_.Item(0)->m_rcDesign, kBottomText);
  }
}

// Items and windows are kept by different rules. Items stay when the kinds match one by one;
// windows stay when the count matches. Channel text after channel has two items both times but
// another first kind, so it gets new items in the old windows; channel after text goes from one to
// two and gets new windows as well.
TEST_F(PageOsdShowTest, ASecondShowUpdatesTheSameKindsInPlaceAndReplacesOthers) {
  const struct Case {
    const char* name;
    std::function<void(CMorlPage&)> first;
    std::function<void(CMorlPage&)> second;
    bool sameItems;    // the very item objects stay
    bool sameWindows;  // the windows stay (same number of items)
    std::wstring text;
  } cases[] = {
      {"volume again", [](CMorlPage& p) { p.ShowVolumeOsd(40, FALSE); }, [](CMorlPage& p) { p.ShowVolumeOsd(55, FALSE); },
       true, true, L"55"},
      {"unmuted after muted", [](CMorlPage& p) { p.ShowVolumeOsd(40, TRUE); },
       [](CMorlPage& p) { p.ShowVolumeOsd(40, FALSE); }, true, true, L"40"},
      {"text after volume", [](CMorlPage& p) { p.ShowVolumeOsd(40, FALSE); }, [](CMorlPage& p) { p.ShowTextInfoOsd(L"Pause"); },
       false, true, L"Pause"},
      {"channel after text", [](CMorlPage& p) { p.ShowTextInfoOsd(L"Pause"); }, [](CMorlPage& p) { p.ShowChannelOsd(); },
       false, false, L"12"},
      {"channel text after channel", [](CMorlPage& p) { p.ShowChannelOsd(); },
       [](CMorlPage& p) { p.ShowChannelTextOsd(L"Insert card"); }, false, true, L"12"},
      {"channel again", [](CMorlPage& p) { p.ShowChannelOsd(); }, [](CMorlPage& p) { p.ShowChannelOsd(); }, true, true,
       L"12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.first(page_);
    // Kept for its address only. After the second Show the object may be gone, so it is compared
    // and not dereferenced.
    const COsdInfo* item = page_.Item(0);
    const HWND wnd = page_.Window(0);
    ASSERT_NE(wnd, nullptr);
    c.second(page_);
    EXPECT_EQ(page_.Item(0) == item, c.sameItems);
    EXPECT_EQ(page_.Window(0) == wnd, c.sameWindows);
    // Asks the system about the old handle itself: a replaced window has to be destroyed, not
    // merely dropped from the page's list.
    EXPECT_EQ(::IsWindow(wnd) != FALSE, c.sameWindows);
    EXPECT_EQ(page_.Item(0)->GetText(), CString(c.text.c_str()));
    // Every item is bound to the window of its index.
    for (size_t i = 0; i < page_.m_OsdInfos.size(); ++i) {
      ASSERT_NE(page_.Window(i), nullptr);
      // With new items in kept windows, a window still bound to its former item would hold a
      // dangling pointer, so the binding is checked for both old and new windows.
      EXPECT_EQ(page_.m_OsdWnds[i]->GetItem(), page_.Item(i));
    }
    page_.ClearOsd();
  }
}

// An empty programme name leaves out the second item altogether instead of showing an empty band.
// Naming the programme while the number is up changes the count from one to two, so the second
// window has to be made then.
TEST_F(PageOsdShowTest, AChannelWithoutNameShowsTheNumberAloneAndANamedOneRebuildsToTwo) {
  list_->GetAt(0)->SetProgramName(L"");
  page_.ShowChannelOsd();
  ASSERT_EQ(page_.m_OsdInfos.size(), 1u);
  const COsdInfo* item = page_.Item(0);
  EXPECT_TRUE(typeid(*item) == typeid(CChOsd));
  list_->GetAt(0)->SetProgramName(L"Arte");
  page_.ShowChannelOsd();
  ASSERT_EQ(page_.m_OsdInfos.size(), 2u);
  EXPECT_EQ(page_.Item(1)->GetText(), CString(L"Arte"));
  EXPECT_NE(page_.Window(1), nullptr);
}

TEST_F(PageOsdShowTest, NothingIsShownWhenTheFrameCannotNameTheProgramme) {
  // No programme in the list has uid 99, so the lookup fails. Both calls must then leave the page
  // untouched, with no item and no hide timer started.
  view_->m_nProgramUid = 99;
  page_.ShowChannelOsd();
  page_.ShowChannelTextOsd(L"Insert card");
  EXPECT_TRUE(page_.m_OsdInfos.empty());
  EXPECT_EQ(page_.m_nOsdHideTimer, 0u);
}

// Follows one display through its whole life: 5000 ms at rest, then a slide of 100 units per 30 ms
// step, then removal of item and window together.
TEST_F(PageOsdShowTest, ADisplayHidesAfterFiveSecondsSlidesAwayAndFreesItsWindow) {
  page_.ShowVolumeOsd(40, FALSE);
  const HWND wnd = page_.Window(0);
  EXPECT_TRUE(RunTimers(4999).empty());
  EXPECT_EQ(RunTimers(1), std::vector<UINT_PTR>{PAGE_TIMER_OSD_HIDE});
  ASSERT_NE(page_.m_nOsdFadeTimer, 0u);
  // 224 units wide: two steps keep it, the third passes the right edge.
  for (int tick = 1; tick <= 2; ++tick) {
    SCOPED_TRACE(tick);
    EXPECT_EQ(RunTimers(30), std::vector<UINT_PTR>{PAGE_TIMER_OSD_FADE});
    ASSERT_EQ(page_.m_OsdInfos.size(), 1u);
    // The left edge runs 1051, 1151, 1251 and would reach 1351 on the third step, beyond the
    // band's right edge at 1275, which is when the display is dropped.
    EXPECT_EQ(page_.Item(0)->m_rcDesign.left, kTitleBand.left + 100 * tick);
    EXPECT_TRUE(::IsWindow(wnd));
  }
  RunTimers(30);
  EXPECT_TRUE(page_.m_OsdInfos.empty());
  EXPECT_TRUE(page_.m_OsdWnds.empty());
  EXPECT_FALSE(::IsWindow(wnd));
  // Longer than the five seconds of a display, so a hide or fade timer left running would show up
  // in the result.
  EXPECT_TRUE(RunTimers(6000).empty());
}

TEST_F(PageOsdShowTest, ALayeredWindowSlidesAwayWithItsItem) {
  page_.ShowChannelOsd();
  const HWND number = page_.Window(0);
  const HWND name = page_.Window(1);
  RunTimers(5000);
  // The channel chains on only over a device that answers; this one does not.
  for (int tick = 1; tick <= 2; ++tick) {
    SCOPED_TRACE(tick);
    RunTimers(30);
    ASSERT_EQ(page_.m_OsdInfos.size(), 2u);
    // Only the left edge moves: the window narrows against a fixed right edge and is not pushed
    // off the screen. The number's window is 224 wide, then 124, then 24.
    EXPECT_EQ(WindowRect(number), CRect(kTitleBand.left + 100 * tick, kTitleBand.top, kTitleBand.right, kTitleBand.bottom));
    EXPECT_EQ(WindowRect(name), CRect(kBottomText.left + 100 * tick, kBottomText.top, kBottomText.right, kBottomText.bottom));
  }
}

// Typed digits wait in the frame while their display is up. The hide of the sleep number consumes
// them; the hide of another display must not, although it starts the same slide.
TEST_F(PageOsdShowTest, TypedSleepMinutesTakeEffectWhenTheirDisplayHides) {
  const struct {
    const char* name;
    std::function<void(CMorlPage&)> show;
    bool applied;
  } cases[] = {
      {"the sleep number", [](CMorlPage& p) { p.ShowNumberOsd(45); }, true},
      {"another display keeps them", [](CMorlPage& p) { p.ShowVolumeOsd(40, FALSE); }, false},
  };
  CMainFrame& frame = harness_.Frame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame.AppendSleepDigit(L'4');
    frame.AppendSleepDigit(L'5');
    c.show(page_);
    RunTimers(4999);
    // One millisecond before the hide the digits have to be there still, which ties their use to
    // the hide and not to the Show.
    EXPECT_EQ(frame.GetSleepDigits(), CString(L"45"));
    RunTimers(1);
    EXPECT_EQ(frame.GetSleepDigits().IsEmpty(), c.applied);
    EXPECT_NE(page_.m_nOsdFadeTimer, 0u);
    page_.ClearOsd();
    frame.ApplySleepTime();
  }
}

TEST_F(PageOsdShowTest, InTheMultiDeviceViewADisplayIsAPaintedPopupOverTheFrame) {
  CVideoWnd* second = harness_.AddView(2);
  second->m_nSourceKind = 5;
  second->m_pProgramList = list_.get();
  second->m_nProgramUid = 1;
  // Off the screen's origin, so that a popup placed in client coordinates instead of screen
  // coordinates would be caught.
  harness_.Frame().MoveWindow(100, 50, 1280, 720, FALSE);
  const std::vector<CRect> devices = {CRect(0, 0, 640, 360), CRect(640, 0, 1280, 360)};
  // The first call with the device rectangles turns the multi-device view on; the same call at the
  // end of the test turns it off again.
  harness_.Frame().ToggleMultiView(&devices, nullptr, FALSE);
  ASSERT_TRUE(harness_.Frame().IsMultiView());
  // A device that mixes OSD of its own, so the windows are not layered.
  harness_.Frame().SetVideoRender(1);
  page_.ShowChannelOsd();
  ASSERT_EQ(page_.m_OsdInfos.size(), 2u);
  const CRect places[] = {kTitleBand, kBottomText};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const HWND wnd = page_.Window(i);
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(::GetWindowLongW(wnd, GWL_STYLE) & WS_POPUP);
    EXPECT_FALSE(::GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_TRUE(::IsWindowVisible(wnd));
    // A popup that paints itself has m_bBox cleared, unlike the layered ones and the items without
    // a window, where it is set.
    EXPECT_FALSE(page_.Item(i)->m_bBox);
    EXPECT_EQ(page_.m_OsdWnds[i]->m_crBackground, 0u) << "no colour key over several views";
    CRect screen = places[i];
    // The frame's place is added to the design place: the number's window goes from (1051, 55) to
    // (1151, 105).
    screen.OffsetRect(100, 50);
    EXPECT_EQ(WindowRect(wnd), screen);
  }
  // Shown again, the same popups move with the frame.
  const HWND number = page_.Window(0);
  harness_.Frame().MoveWindow(0, 0, 1280, 720, FALSE);
  page_.ShowChannelOsd();
  // The handle stays the same while the place changes, so a repeated Show has to reposition the
  // windows it keeps.
  EXPECT_EQ(page_.Window(0), number);
  EXPECT_EQ(WindowRect(number), kTitleBand);
  page_.ClearOsd();
  harness_.Frame().ToggleMultiView(&devices, nullptr, FALSE);
  // The fixture's destructor detaches the list from its first view only, so the view added here
  // has to be detached by the test before the list is freed.
  second->m_pProgramList = nullptr;
}

TEST_F(PageOsdShowTest, AShowDuringTheSlideOutStopsItAndStartsTheFiveSecondsAgain) {
  page_.ShowVolumeOsd(40, FALSE);
  RunTimers(5000);
  // One slide step, which leaves the item at left 1151. The Show that follows refills this same
  // kind of item, so it has to put the place back to 1051 as well as stop the fade timer.
  RunTimers(30);
  ASSERT_NE(page_.m_nOsdFadeTimer, 0u);
  page_.ShowVolumeOsd(50, FALSE);
  EXPECT_EQ(page_.m_nOsdFadeTimer, 0u);
  EXPECT_EQ(page_.Item(0)->m_rcDesign, kTitleBand);
  EXPECT_TRUE(RunTimers(4999).empty());
  EXPECT_EQ(RunTimers(1), std::vector<UINT_PTR>{PAGE_TIMER_OSD_HIDE});
}

TEST_F(PageOsdShowTest, AScrollingTextStepsEveryNinetyMillisecondsUntilItHides) {
  // The text has to be wider than the 736 unit band: a short one stops stepping as soon as it is
  // drawn, as the test of an item without window shows.
  page_.ShowTextInfoOsd(L"A text far too long to fit the bottom band of the page in one line at forty points");
  auto* item = static_cast<CTextInfoOsd*>(page_.Item(0));
  EXPECT_EQ(page_.m_nOsdAnimationTimer, static_cast<UINT>(PAGE_TIMER_OSD_ANIMATION));
  EXPECT_TRUE(item->m_bAnimating);
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(RunTimers(90), std::vector<UINT_PTR>{PAGE_TIMER_OSD_ANIMATION});
    // Five units per step: offsets 5, 10 and 15 after 90, 180 and 270 ms.
    EXPECT_EQ(item->m_nScrollOffset, 5 * step);
  }
  // The three steps already used 270 ms, so this lands exactly on the 5000 ms of the hide, which
  // must end the scrolling too.
  RunTimers(5000 - 270);
  EXPECT_EQ(page_.m_nOsdAnimationTimer, 0u);
  const int offset = item->m_nScrollOffset;
  // One slide step moves the 736 wide band by 100 only, so the item still exists and its offset
  // can be read. The offset is compared with the value read at the hide, so the test does not
  // depend on how many steps ran before.
  RunTimers(30);
  EXPECT_EQ(item->m_nScrollOffset, offset);
}

// Without a window the item stays in the page's list and is drawn by the page itself. Drawing
// finds out whether the text needs to scroll, and the step timer learns of it on its next tick
// through m_bStepping.
TEST_F(PageOsdShowTest, AnItemWhoseWindowCannotBeMadeIsPaintedByThePageAndStopsStepping) {
  // A device that mixes OSD of its own: a child of the video, which has no window here.
  harness_.Frame().SetVideoRender(1);
  page_.ShowTextInfoOsd(L"2x");
  ASSERT_EQ(page_.m_OsdInfos.size(), 1u);
  EXPECT_EQ(page_.Window(0), nullptr);
  EXPECT_TRUE(page_.Item(0)->m_bBox);
  // The page draws it (a short text clears its stepping flag) ...
  HBITMAP bitmap = CaptureScreenRect(CRect(0, 0, 1280, 720));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  // A new memory DC holds a 1 x 1 monochrome bitmap, so a screen-sized one is selected to draw on.
  // The former object is put back before the delete, as GDI does not delete a bitmap that is
  // selected into a DC.
  HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), bitmap);
  page_.DrawOsdItems(&dc, CRect(0, 0, 1280, 720));
  ::SelectObject(dc.GetSafeHdc(), old);
  ::DeleteObject(bitmap);
  EXPECT_FALSE(page_.Item(0)->m_bStepping);
  // ... and the next step ends the step timer.
  RunTimers(90);
  EXPECT_EQ(page_.m_nOsdAnimationTimer, 0u);
  EXPECT_FALSE(page_.Item(0)->m_bAnimating);
}

// The frame is moved first and the page then told by a direct call, since the windows' new places
// depend on where the frame stands at that moment.
TEST_F(PageOsdShowTest, TheWindowsFollowThePagesMoveAndSize) {
  page_.ShowChannelOsd();
  const HWND number = page_.Window(0);
  const HWND name = page_.Window(1);
  harness_.Frame().MoveWindow(100, 50, 1280, 720, FALSE);
  page_.OnMove(100, 50);
  EXPECT_EQ(WindowRect(number), CRect(1151, 105, 1375, 246));
  EXPECT_EQ(WindowRect(name), CRect(533, 615, 1269, 665));
  harness_.Frame().MoveWindow(100, 50, 640, 360, FALSE);
  page_.OnSize(SIZE_RESTORED, 640, 360);
  // Design units are halved and cut to whole pixels before the frame's place is added: 1051 / 2
  // gives 525, plus 100 is 625, and 55 / 2 gives 27, plus 50 is 77.
  EXPECT_EQ(WindowRect(number), CRect(625, 77, 737, 148));
  EXPECT_EQ(WindowRect(name), CRect(316, 332, 684, 357));
}

TEST_F(PageOsdShowTest, AResizeMovesTheVideoWindowToTheScaledVideoArea) {
  const struct {
    const char* name;
    bool wizard;
    int shift;  // window units: 30 design units at half scale
  } cases[] = {{"page", false, 0}, {"wizard step", true, 15}};
  // The fixture's view has no window by default; without this call there would be nothing for the
  // page to move.
  harness_.Frame().CreateVideoWindow(nullptr);
  ASSERT_NE(view_->GetSafeHwnd(), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh page per case, because the wizard step is set before InitLayout and the fixture's
    // page is already laid out.
    ShowPage page(1, &harness_.Linker());
    if (c.wizard) page.SetWizardStep();
    page.InitLayout();
    // A rectangle that cannot be the right answer, so the check proves that OnSize worked the area
    // out anew.
    page.m_rcVideo.SetRect(0, 0, 10, 10);
    harness_.Frame().MoveWindow(0, 0, 640, 360, FALSE);
    page.OnSize(SIZE_RESTORED, 640, 360);
    const CRect& design = page.GetDesignVideoRect();
    const CRect expected(design.left / 2, design.top / 2 + c.shift, design.right / 2, design.bottom / 2 + c.shift);
    EXPECT_EQ(page.m_rcVideo, expected);
    CRect placed;
    view_->GetWindowRect(&placed);
    // GetWindowRect answers in screen coordinates, while the expected area is in the frame's
    // client coordinates.
    harness_.Frame().ScreenToClient(&placed);
    EXPECT_EQ(placed, expected);
  }
}

// While a digit is pending the number stands alone, without the programme's name. The hide then
// applies the entry and shows the channel in full instead of sliding it away.
TEST_F(PageOsdShowTest, ATypedChannelNumberStillPendingAtTheHideShowsTheChannelAgain) {
  harness_.Frame().AddChannelDigit(L'1');
  page_.ShowChannelOsd();
  ASSERT_EQ(page_.m_OsdInfos.size(), 1u);
  EXPECT_EQ(page_.Item(0)->GetText().Left(1), CString(L"1"));
  RunTimers(5000);
  // The entry is applied (no channel 1: the programme stays) and the channel shows for 5 s more.
  EXPECT_EQ(page_.m_nOsdFadeTimer, 0u);
  ASSERT_EQ(page_.m_OsdInfos.size(), 2u);
  EXPECT_EQ(page_.Item(0)->GetText(), CString(L"12"));
  EXPECT_EQ(page_.Item(1)->GetText(), CString(L"Arte"));
  // The second display gets five full seconds of its own, counted from the hide of the first; only
  // then does the slide start.
  RunTimers(4999);
  EXPECT_EQ(page_.m_nOsdFadeTimer, 0u);
  RunTimers(1);
  EXPECT_NE(page_.m_nOsdFadeTimer, 0u);
}

TEST_F(PageOsdShowTest, DisplaysThatAskTheDeviceShowNothingWhenItCannotAnswer) {
  // The harness's device is not loaded: every question fails.
  const struct {
    const char* name;
    int kind;
    bool radio;
    std::function<BOOL(CMorlPage&)> show;
    // A failed question normally leaves the former display alone. HDMI is the exception: the call
    // still returns FALSE, but the earlier text is gone.
    bool keepsShown;  // the text shown before stays
  } cases[] = {
      {"format on a tuner", 5, false, [](CMorlPage& p) { return p.ShowVideoInfoOsd(); }, true},
      {"format on HDMI clears", 12, false, [](CMorlPage& p) { return p.ShowVideoInfoOsd(); }, false},
      {"format in radio mode", 5, true, [](CMorlPage& p) { return p.ShowVideoInfoOsd(); }, true},
      {"audio mode", 1, false, [](CMorlPage& p) { return p.ShowAudioModeOsd(); }, true},
      {"signal", 5, false, [](CMorlPage& p) { p.ShowSignalQualityOsd(); return FALSE; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view_->m_nSourceKind = c.kind;
    view_->m_bNoVideo = c.radio ? 1 : 0;
    page_.ShowTextInfoOsd(L"before");
    // The signal row wraps a function without a result and returns FALSE itself, so for that row
    // the evidence is the text still shown below.
    EXPECT_EQ(c.show(page_), FALSE);
    ASSERT_EQ(page_.m_OsdInfos.size(), c.keepsShown ? 1u : 0u);
    if (c.keepsShown) {
      EXPECT_EQ(page_.Item(0)->GetText(), CString(L"before"));
    }
    page_.ClearOsd();
  }
  view_->m_bNoVideo = 0;
}

// Raising a popup by hand breaks its place in the stacking order; a button press on the page has
// to restore it. The volume belongs behind the title bar and the sleep number behind the function
// bar.
TEST_F(PageOsdShowTest, AClickPutsThePopupsBackBehindTheirBar) {
  auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness_.Frame());
  // Set before the two bars are created, so that the path is in place when they are made.
  frame.m_strSkinPath = DefaultSkinFolder();
  const CRect window(0, 0, 1280, 720);
  ASSERT_TRUE(frame.CreateTitleBar(window, window));
  ASSERT_TRUE(frame.CreateFunctionBar(window, window));
  const HWND title = frame.GetTitleBar()->GetSafeHwnd();
  const HWND function = frame.GetFunctionBar()->GetSafeHwnd();
  const struct {
    const char* name;
    std::function<void(CMorlPage&)> show;
    HWND bar;
    bool right;
    bool in3D;
  } cases[] = {
      {"volume, left click", [](CMorlPage& p) { p.ShowVolumeOsd(40, FALSE); }, title, false, false},
      {"sleep number, right click", [](CMorlPage& p) { p.ShowNumberOsd(30); }, function, true, false},
      {"in 3D mode clicks leave it", [](CMorlPage& p) { p.ShowVolumeOsd(40, FALSE); }, title, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.show(page_);
    const HWND shown = page_.Window(0);
    ASSERT_NE(shown, nullptr);
    // Made just behind its bar.
    EXPECT_EQ(::GetWindow(c.bar, GW_HWNDNEXT), shown);
    ::SetWindowPos(shown, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Makes sure that raising the popup really disturbed the order; otherwise the check after the
    // click would pass without the click doing anything.
    ASSERT_NE(::GetWindow(c.bar, GW_HWNDNEXT), shown);
    page_.m_b3DMode = c.in3D ? 1 : 0;
    if (c.right) {
      page_.OnRButtonDown(0, 10, 10);
    } else {
      page_.OnLButtonDown(0, 10, 10);
    }
    // GW_HWNDNEXT is the window directly below the bar. It has to be the popup again after a
    // click, except in 3D mode, where the click must leave the popup on top.
    EXPECT_EQ(::GetWindow(c.bar, GW_HWNDNEXT) == shown, !c.in3D);
    page_.m_b3DMode = 0;
    page_.ClearOsd();
  }
}

TEST_F(PageOsdShowTest, OnADeviceWithOsdOfItsOwnTheWindowIsAPaintedChildOfTheVideo) {
  harness_.Frame().SetVideoRender(1);
  // The video's window has to exist before the Show, as it becomes the parent. Without it no
  // display window is made and the page paints the item.
  harness_.Frame().CreateVideoWindow(nullptr);
  ASSERT_NE(view_->GetSafeHwnd(), nullptr);
  page_.ShowVolumeOsd(40, FALSE);
  const HWND wnd = page_.Window(0);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(::GetParent(wnd), view_->GetSafeHwnd());
  EXPECT_TRUE(::GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD);
  EXPECT_FALSE(::GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_TRUE(::IsWindowVisible(wnd));
  EXPECT_FALSE(page_.Item(0)->m_bBox);
  // The page's client coordinates, kept in the parent's; a second Show leaves it there.
  CRect rect;
  ::GetClientRect(wnd, &rect);
  ::MapWindowPoints(wnd, view_->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
  // The client rectangle is mapped into the parent's coordinates, because GetWindowRect would
  // answer in screen coordinates for a child too.
  EXPECT_EQ(rect, kTitleBand);
  page_.ShowVolumeOsd(50, FALSE);
  EXPECT_EQ(page_.Window(0), wnd);
}

// Two ways for a page to end its displays: Deactivated on a page that lives on, whose timers must
// then stay silent, and plain destruction without any call before it.
TEST_F(PageOsdShowTest, ADeactivatedOrDestroyedPageFreesItsDisplayWindows) {
  page_.ShowChannelOsd();
  const HWND number = page_.Window(0);
  const HWND name = page_.Window(1);
  page_.Deactivated();
  EXPECT_TRUE(page_.m_OsdInfos.empty());
  EXPECT_TRUE(page_.m_OsdWnds.empty());
  EXPECT_FALSE(::IsWindow(number));
  EXPECT_FALSE(::IsWindow(name));
  EXPECT_TRUE(RunTimers(6000).empty());

  // Declared outside the block so that the handle can still be asked about after the page is
  // destroyed.
  HWND kept = nullptr;
  {
    ShowPage other(1, &harness_.Linker());
    other.InitLayout();
    other.UpdateScale(1280, 720);
    other.ShowVolumeOsd(10, FALSE);
    kept = other.Window(0);
    ASSERT_TRUE(::IsWindow(kept));
  }
  EXPECT_FALSE(::IsWindow(kept));
}

}  // namespace
