// OsdItems_test.cpp: the text and status kinds of on-screen-display item drawn in a painted OSD
// window on the headless screen (goldens and the pixels that carry meaning), their texts, and
// the scrolling of the information text.
#include "ui/pages/framework/OsdItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/shell/testing/ViewHarness.h"
#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/WinFixture.h"

namespace {

using zanti::shell::testing::CaptureWindow;
using zanti::shell::testing::Golden;
using zanti::shell::testing::PixelOf;
using zplatform::win::testing::Pump;

constexpr COLORREF kBackdrop = RGB(32, 48, 96);
const CRect kMain(1051, 55, 1275, 260);

void Fonts(COsdInfo* item, int tenths) { item->m_Font.CreatePointFont(tenths, L"MS Shell Dlg"); }

// An item of kind T with its font of tenths of a point at rect.
template <typename T, typename... Args>
std::unique_ptr<T> Made(int tenths, const CRect& rect, Args... args) {
  auto item = std::make_unique<T>(nullptr, args...);
  Fonts(item.get(), tenths);
  item->m_rcDesign = rect;
  return item;
}

class OsdItemTest : public zplatform::win::testing::WinTest {
 protected:
  // The item shown 1:1 in a painted popup over a coloured background; the caller deletes it.
  HBITMAP Shown(COsdInfo* item) {
    COsdWnd wnd(kBackdrop);
    wnd.SetOsdInfo(item);
    const CRect at(100, 100, 100 + item->m_rcDesign.Width(), 100 + item->m_rcDesign.Height());
    EXPECT_TRUE(wnd.CreateEx(0, nullptr, L"Zanti OSD", WS_POPUP | WS_VISIBLE, at, nullptr, 0));
    wnd.Invalidate(TRUE);
    Pump();
    return CaptureWindow(wnd.m_hWnd);
  }
};

std::unique_ptr<COsdInfo> Channel(LPCWSTR text) {
  return Made<CChOsd>(800, kMain, text);
}

std::unique_ptr<COsdInfo> Volume(int volume, BOOL muted) {
  return Made<CVolumeOsd>(800, kMain, volume, muted);
}

std::unique_ptr<COsdInfo> Signal(int quality) {
  auto item = Made<CSignalQualityOsd>(250, kMain);
  item->m_PercentFont.CreatePointFont(400, L"MS Shell Dlg");
  item->m_strLabel = L"Signal";
  item->m_nQuality = quality;
  item->m_rcDesign = kMain;
  return item;
}

std::unique_ptr<COsdInfo> Snapshot(int count) {
  auto item = Made<CSnapshotNumOsd>(500, kMain);
  item->m_strLabel = L"Snapshot";
  item->m_nCount = count;
  return item;
}

std::unique_ptr<COsdInfo> Number(int number) {
  auto item = Made<CTextNumOsd>(500, kMain);
  item->m_strLabel = L"Sleep";
  item->m_nNumber = number;
  return item;
}

std::unique_ptr<COsdInfo> AudioMode() {
  auto item = Made<CAudioModeOsd>(400, CRect(kMain.left - 50, kMain.top, kMain.right, kMain.bottom));
  item->m_SmallFont.CreatePointFont(200, L"MS Shell Dlg");
  item->m_strCurrent = L"Stereo";
  item->m_strNext = L"Mono";
  return item;
}

std::unique_ptr<COsdInfo> VideoFormat() {
  auto item = Made<CVideoInfoOsd>(500, kMain);
  item->m_SmallFont.CreatePointFont(300, L"MS Shell Dlg");
  item->m_strFormat = L"HDTV";
  item->m_strScan = L"1080i";
  return item;
}

std::unique_ptr<CTextInfoOsd> Information(LPCWSTR text) {
  return Made<CTextInfoOsd>(400, CRect(433, 854, 1169, 914), text);
}

TEST_F(OsdItemTest, EachKindDrawsAsItsGolden) {
  const struct {
    const char* golden;
    std::function<std::unique_ptr<COsdInfo>()> make;
  } rows[] = {
      {"osd_channel.png", [] { return Channel(L"12"); }},
      {"osd_information.png", [] { return Information(L"News at six"); }},
      {"osd_number_empty.png", [] { return Number(0); }},
      {"osd_number_12.png", [] { return Number(12); }},
      {"osd_volume_40.png", [] { return Volume(40, FALSE); }},
      {"osd_volume_muted.png", [] { return Volume(40, TRUE); }},
      {"osd_audio_mode.png", [] { return AudioMode(); }},
      {"osd_video_format.png", [] { return VideoFormat(); }},
      {"osd_signal_0.png", [] { return Signal(0); }},
      {"osd_signal_57.png", [] { return Signal(57); }},
      {"osd_snapshot_0.png", [] { return Snapshot(0); }},
      {"osd_snapshot_3.png", [] { return Snapshot(3); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.golden);
    auto item = row.make();
    HBITMAP shown = Shown(item.get());
    EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shown, Golden(row.golden), 48), "");
    DeleteObject(shown);
  }
}

TEST_F(OsdItemTest, AnAudioModeWithNoOtherToGoToLeavesTheLowerLineEmpty) {
  auto only = AudioMode();
  static_cast<CAudioModeOsd*>(only.get())->m_strCurrent = L"Mono";
  static_cast<CAudioModeOsd*>(only.get())->m_strNext.Empty();
  auto blank = AudioMode();
  static_cast<CAudioModeOsd*>(blank.get())->m_strCurrent.Empty();
  static_cast<CAudioModeOsd*>(blank.get())->m_strNext.Empty();
  HBITMAP a = Shown(only.get());
  HBITMAP b = Shown(blank.get());
  BITMAP bm{};
  ::GetObject(a, sizeof bm, &bm);
  bool upperDiffers = false;
  for (int y = 0; y < bm.bmHeight; y += 2) {
    for (int x = 0; x < bm.bmWidth; x += 2) {
      if (y >= 2 * bm.bmHeight / 3) {
        ASSERT_EQ(PixelOf(a, x, y), PixelOf(b, x, y)) << "the lower line at " << x << "," << y;
      } else {
        upperDiffers = upperDiffers || PixelOf(a, x, y) != PixelOf(b, x, y);
      }
    }
  }
  EXPECT_TRUE(upperDiffers) << "the mode itself shows above";
  DeleteObject(a);
  DeleteObject(b);
}

// The bar of a volume item in window coordinates: (10, H - H/3) to (W - 10, H - 10).
TEST_F(OsdItemTest, TheVolumeBarFillsItsShareAndNoMore) {
  const int w = kMain.Width(), h = kMain.Height();
  const int barLeft = 10, barRight = w - 10, barY = h - 10 - (h / 3 - 10) / 2;
  const struct {
    int volume;
    BOOL muted;
    int filledUpTo;  // window x the fill reaches
  } rows[] = {{0, FALSE, barLeft}, {40, FALSE, barLeft + (barRight - barLeft) * 40 / 100},
              {40, TRUE, barLeft + (barRight - barLeft) * 40 / 100}, {100, FALSE, barRight}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.volume << (row.muted ? " muted" : ""));
    auto item = Volume(row.volume, row.muted);
    HBITMAP shown = Shown(item.get());
    const auto isBar = [&](int x) {
      const COLORREF c = PixelOf(shown, x, barY);
      return GetRValue(c) > 240 && GetGValue(c) > 150 && GetBValue(c) < 40;
    };
    if (row.filledUpTo > barLeft + 12) {
      EXPECT_TRUE(isBar(barLeft + 12));
      EXPECT_TRUE(isBar(row.filledUpTo - 12));
    }
    if (row.filledUpTo < barRight) {
      EXPECT_FALSE(isBar(row.filledUpTo + 2)) << "the empty part is not drawn";
    }
    DeleteObject(shown);
  }
}

TEST_F(OsdItemTest, TheSignalStaircaseFillsOneBarPerTenPerCent) {
  const int w = kMain.Width(), h = kMain.Height();
  const int b = (w - 20) / 20, yb = h - 10;
  const COLORREF colours[10] = {RGB(255, 240, 0),  RGB(254, 232, 2),  RGB(253, 225, 4),  RGB(253, 216, 7),
                                RGB(252, 207, 9),  RGB(251, 198, 12), RGB(250, 188, 14), RGB(249, 180, 17),
                                RGB(249, 174, 18), RGB(248, 168, 20)};
  for (const int quality : {0, 57, 95, 100}) {
    SCOPED_TRACE(quality);
    auto item = Signal(quality);
    HBITMAP shown = Shown(item.get());
    for (int i = 0; i < 10; ++i) {
      // Inside the bar, just above its foot.
      const COLORREF c = PixelOf(shown, 15 + 2 * i * b + b / 2, yb - 3);
      if (i < quality / 10)
        EXPECT_EQ(c, colours[i]) << "bar " << i;
      else
        EXPECT_NE(c, colours[i]) << "bar " << i << " is only outlined";
    }
    DeleteObject(shown);
  }
}

TEST_F(OsdItemTest, TheCameraLensIsAHoleThatShowsTheBoxBehind) {
  auto item = Snapshot(3);
  HBITMAP shown = Shown(item.get());
  const int w = kMain.Width(), h = kMain.Height();
  const CRect body(w / 4, 30, w / 4 + w / 2, h / 2);
  const CPoint c = body.CenterPoint();
  EXPECT_EQ(PixelOf(shown, body.left + 4, c.y), RGB(255, 255, 255)) << "the body";
  EXPECT_EQ(PixelOf(shown, c.x, c.y), RGB(255, 255, 255)) << "the inner lens";
  const COLORREF ring = PixelOf(shown, c.x + 17, c.y);
  EXPECT_LT(GetRValue(ring), 100) << "between the inner lens and the body the box shows";
  EXPECT_LT(GetRValue(PixelOf(shown, body.right - 17, body.top + 12)), 100) << "the viewfinder";
  DeleteObject(shown);
}

TEST_F(OsdItemTest, APlainTextDrawsLikeAChannelNumberButIsNotOne) {
  auto channel = Channel(L"7");
  CTextOsd text(nullptr, L"7");
  Fonts(&text, 800);
  text.m_rcDesign = kMain;
  HBITMAP a = Shown(channel.get());
  HBITMAP b = Shown(&text);
  for (int y = 0; y < kMain.Height(); y += 3)
    for (int x = 0; x < kMain.Width(); x += 3) ASSERT_EQ(PixelOf(a, x, y), PixelOf(b, x, y)) << x << "," << y;
  DeleteObject(a);
  DeleteObject(b);
  EXPECT_TRUE(channel->IsKindOf(RUNTIME_CLASS(CChOsd)));
  EXPECT_FALSE(text.IsKindOf(RUNTIME_CLASS(CChOsd))) << "pages chain displays after channel items only";
  EXPECT_TRUE(text.IsKindOf(RUNTIME_CLASS(COsdInfo)));
}

TEST(OsdItemText, EachKindReportsItsLine) {
  CAudioModeOsd audio(nullptr);
  audio.m_strCurrent = L"Stereo";
  audio.m_strNext = L"Stereo";
  CVideoInfoOsd video(nullptr);
  video.m_strFormat = L"HDTV";
  video.m_strScan = L"1080i";
  CTextInfoOsd info(nullptr, L"News");
  const struct {
    std::function<CString()> text;
    const wchar_t* want;
  } rows[] = {
      {[] { return Volume(40, FALSE)->GetText(); }, L"40"},
      {[] { return Volume(40, TRUE)->GetText(); }, L"0"},
      {[&] { return audio.GetText(); }, L"Stereo"},
      {[&] { return video.GetText(); }, L"HDTV 1080i"},
      {[] { return Signal(57)->GetText(); }, L"Signal: 57%"},
      {[] { return Snapshot(0)->GetText(); }, L"Snapshot --"},
      {[] { return Snapshot(3)->GetText(); }, L"Snapshot 3"},
      {[] { return Number(0)->GetText(); }, L"Sleep --"},
      {[] { return Number(12)->GetText(); }, L"Sleep 12"},
      {[&] { return info.GetText(); }, L"News"},
  };
  for (const auto& row : rows) EXPECT_STREQ(static_cast<LPCWSTR>(row.text()), row.want);
}

class InformationScroll : public zplatform::win::testing::WinTest {
 protected:
  // Draws the item on a memory DC of its design space.
  static void Draw(COsdInfo* item) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(1280, 960, 1, 32, nullptr);
    HGDIOBJ old = dc.SelectObject(canvas);
    item->Draw(&dc);
    dc.SelectObject(old);
    DeleteObject(canvas);
  }
};

TEST_F(InformationScroll, ATextThatIsNotAnimatedOrFitsIsCentredAndStopsStepping) {
  const struct {
    const wchar_t* text;
    bool animating;
  } rows[] = {{L"A long line of guide text that is wider than the information box", false}, {L"Short", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.animating);
    auto item = Information(row.text);
    item->m_bAnimating = row.animating;
    item->m_nScrollOffset = 30;
    EXPECT_TRUE(item->m_bStepping);
    Draw(item.get());
    EXPECT_FALSE(item->m_bStepping);
    EXPECT_EQ(item->m_nScrollOffset, 0);
  }
}

TEST_F(InformationScroll, AWideTextMovesFiveUnitsAStepAndStartsOverOnceItHasPassed) {
  auto item = Information(L"A long line of guide text that is wider than the information box");
  item->m_bAnimating = true;
  Draw(item.get());
  EXPECT_TRUE(item->m_bStepping);
  item->Step();
  item->Step();
  EXPECT_EQ(item->m_nScrollOffset, 10);
  Draw(item.get());
  EXPECT_EQ(item->m_nScrollOffset, 10) << "still on screen";
  int steps = 0;
  while (item->m_nScrollOffset != 0 && steps < 2000) {
    item->Step();
    Draw(item.get());
    ++steps;
  }
  EXPECT_EQ(item->m_nScrollOffset, 0);
  EXPECT_GT(steps * 5, item->m_rcDesign.Width()) << "it restarts only after the whole text has passed";
  EXPECT_TRUE(item->m_bStepping);
}

}  // namespace
