// MainFrameLayout_test.cpp: the frame's shape while a border is dragged, the file names a
// recording goes on in after a display change, the bars' tooltips, and the display change.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/testing/FrameFixture.h"
#include "platform/base/testing/TempDir.h"

using zanti::shell::testing::FrameTest;
using zplatform::base::testing::TempDir;
using zplatform::base::testing::WriteFileBytes;
namespace fr = zanti::shell::frame;
namespace fs = std::filesystem;

namespace {

std::string Str(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(ApplySizingEdge, KeepsTheScreensShapeCappedAt16To9AndTheMinimumWidth) {
  struct Case {
    UINT edge;
    int sw, sh;
    RECT in;
    RECT out;
  } cases[] = {
      {WMSZ_LEFT, 1280, 1024, {500, 0, 800, 100}, {200, 0, 800, 480}},       // below 600: left stops
      {WMSZ_RIGHT, 1280, 1024, {0, 0, 1000, 10}, {0, 0, 1000, 800}},          // 5:4 height follows
      {WMSZ_BOTTOMRIGHT, 2560, 1080, {0, 0, 1600, 10}, {0, 0, 1600, 900}},    // wider screen: 16:9
      {WMSZ_TOP, 1280, 720, {0, 300, 100, 400}, {0, 63, 600, 400}},           // too low: minimum size
      {WMSZ_BOTTOM, 1280, 720, {0, 0, 100, 450}, {0, 0, 800, 450}},           // width follows height
      {WMSZ_TOPLEFT, 1280, 720, {0, 0, 1000, 1000}, {0, 438, 1000, 1000}},
      {WMSZ_TOPRIGHT, 1280, 720, {0, 0, 100, 1000}, {0, 663, 600, 1000}},
      {9, 1280, 720, {1, 2, 3, 4}, {1, 2, 3, 4}},                              // no such edge
  };
  for (const Case& c : cases) {
    RECT r = c.in;
    fr::ApplySizingEdge(c.edge, c.sw, c.sh, 600, &r);
    EXPECT_EQ(Str(r), Str(c.out)) << "edge " << c.edge;
  }
}

TEST(NextFreeFileName, CountsOnFromTheNamesNumberPastFilesThatExist) {
  // The folder's own dot and dash must not count as the extension or a number.
  TempDir outer{"restart"};
  fs::create_directories(outer.path() / "rec.d-7");
  struct InFolder {
    fs::path root;
    CString Wide(const char* name) const { return CString((root / name).wstring().c_str()); }
    const fs::path& path() const { return root; }
  } dir{outer.path() / "rec.d-7"};
  for (const char* name : {"show-3.ts", "tv-5.ts", "news-1.ts"}) WriteFileBytes(dir.path() / name, "x");
  struct Case {
    const char* name;
    bool recording;
    const char* expected;
  } cases[] = {
      {"show-2.ts", true, "show-4.ts"},   // starts after 2, 3 exists
      {"show.ts", true, "show-1.ts"},
      {"tv-5.ts", false, "tv-6.ts"},      // starts at 5, which exists
      {"tv.ts", false, "tv-1.ts"},
      {"news.ts", true, "news-2.ts"},
      {"my-show.ts", true, "my-show-1.ts"},  // a word after the dash is part of the name
      {"plain", false, "plain-1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fr::NextFreeFileName(dir.Wide(c.name), c.recording), dir.Wide(c.expected)) << c.name;
}

TEST(TooltipTextId, FollowsTheButtonTableAndLeavesOtherIdsWithout) {
  struct Case {
    UINT button;
    int text;
  } cases[] = {{3000, 341}, {3006, 241}, {3011, 150}, {3018, 110}, {3029, 357}, {3034, 635},
               {3022, 0},   {3024, 0},   {3030, 0},   {3031, 0},   {2999, 0},   {3035, 0}};
  for (const Case& c : cases) EXPECT_EQ(fr::TooltipTextId(c.button), c.text) << c.button;
}

TEST_F(FrameTest, AButtonWithoutTooltipKeepsItsText) {
  Create();
  CString text = L"kept";
  frame->GetButtonText(3024, &text);
  EXPECT_EQ(text, CString(L"kept"));
}

TEST_F(FrameTest, SizingFollowsMaximiseAndReCentresTheOpenBox) {
  Create();
  frame->SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(1000, 600));
  EXPECT_TRUE(frame->m_bMaximized);
  EXPECT_GE(page->sizes, 1);
  frame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(1000, 600));
  EXPECT_FALSE(frame->m_bMaximized);

  CWnd box;
  ASSERT_TRUE(box.CreateEx(0, nullptr, L"Box", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), frame.get(), 3024));
  frame->m_pMessageBox = static_cast<CMessageBox*>(&box);  // only its window is used here
  frame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 400));
  frame->m_pMessageBox = nullptr;
  CRect rc;
  box.GetWindowRect(&rc);
  EXPECT_EQ(Str(rc), Str(CRect(200, 100, 600, 300)));
  box.DestroyWindow();
}

TEST_F(FrameTest, ADisplayChangeSetsTheAspectClassAndReactivatesThePage) {
  Create(1000, 600);
  frame->m_pResHolder = std::make_unique<CResHolder>(L"/nonexistent", L"index.xml", 1033, 2);
  frame->SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 1024));
  EXPECT_EQ(frame->m_nAspectType, 0);  // 5:4
  EXPECT_EQ(page->deactivations, 1);
  EXPECT_EQ(page->activations, 2);
  CRect rc;
  frame->GetWindowRect(&rc);
  EXPECT_EQ(rc.Height(), 1000 * 1024 / 1280);
  EXPECT_TRUE(page->Saw(WM_DISPLAYCHANGE));

  frame->m_b3DFullScreen = 1;  // nothing changes while the 3D view runs
  frame->SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  EXPECT_EQ(frame->m_nAspectType, 0);
}

}  // namespace

namespace {

TEST_F(FrameTest, ADisplayChangeLeavesPlayingAndAnalogViewsAlone) {
  Create(1000, 600);
  frame->m_pResHolder = std::make_unique<CResHolder>(L"/nonexistent", L"index.xml", 1033, 2);
  CVideoWnd* playing = AddView(video_state::kPlayback);
  playing->m_nSourceKind = 6;
  CVideoWnd* analog = AddView(video_state::kPreview);
  analog->m_nSourceKind = 1;
  frame->SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  EXPECT_EQ(playing->m_nState, video_state::kPlayback);
  EXPECT_EQ(analog->m_nState, video_state::kPreview);
  EXPECT_EQ(frame->m_nCurrentIndex, 1);
  EXPECT_EQ(playing->GetSafeHwnd(), nullptr);  // no window was made for it
}

}  // namespace
