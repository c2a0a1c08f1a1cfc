// MorlPageOsd_test.cpp: the on-screen displays' hide and fade timers on the test clock, the
// slide-out and the clearing.
#include "ui/pages/framework/MorlPage.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/OsdItems.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

class OsdPage : public CMorlPage {
 public:
  using CMorlPage::CMorlPage;
  using CMorlPage::m_bShowVideoFrame;
  using CMorlPage::m_DeviceVideoRects;
  using CMorlPage::m_nOsdFadeTimer;
  using CMorlPage::m_nOsdHideTimer;
  using CMorlPage::m_OsdInfos;
  using CMorlPage::m_rcVideo;
  // An item shown as the display operations do: its hide timer armed for 5 s.
  template <class Item>
  Item* Show(int left, int width) {
    Item* item = nullptr;
    if constexpr (std::is_constructible_v<Item, const PageHost*, LPCWSTR>) {
      item = new Item(Host(), L"12");
    } else {
      item = new Item(Host());
    }
    item->m_rcDesign.SetRect(left, 55, left + width, 260);
    m_OsdInfos.emplace_back(item);
    m_nOsdHideTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_OSD_HIDE, 5000));
    return item;
  }
};

class PageOsdTest : public zplatform::win::testing::WinTest {};

TEST_F(PageOsdTest, ADisplayStaysFiveSecondsThenSlidesAwayAndIsCleared) {
  PageHarness harness(2);
  CVideoWnd* view = harness.AddView(2);
  view->m_nSourceKind = 1;  // analog TV: no video-information display follows the channel
  OsdPage page(1, &harness.Linker());
  COsdInfo* item = page.Show<CChOsd>(1000, 300);
  EXPECT_TRUE(harness.RunTimers(page, 4999).empty());
  EXPECT_EQ(harness.RunTimers(page, 1), std::vector<UINT_PTR>{PAGE_TIMER_OSD_HIDE});
  EXPECT_EQ(page.m_nOsdHideTimer, 0u);
  ASSERT_NE(page.m_nOsdFadeTimer, 0u);
  // 300 wide: after the third step the left edge equals the right edge, which is not yet past it.
  for (int tick = 1; tick <= 3; ++tick) {
    SCOPED_TRACE(tick);
    EXPECT_EQ(harness.RunTimers(page, 30), std::vector<UINT_PTR>{PAGE_TIMER_OSD_FADE});
    ASSERT_EQ(page.m_OsdInfos.size(), 1u);
    EXPECT_EQ(item->m_rcDesign.left, 1000 + 100 * tick);
  }
  harness.RunTimers(page, 30);
  EXPECT_TRUE(page.m_OsdInfos.empty());
  EXPECT_EQ(page.m_nOsdFadeTimer, 0u);
  EXPECT_TRUE(harness.RunTimers(page, 1000).empty());
}

TEST_F(PageOsdTest, AnAudioModeDisplayOnADigitalSourceWaitsForTheSignal) {
  PageHarness harness(2);
  CVideoWnd* view = harness.AddView(2);
  view->m_nSourceKind = 5;
  OsdPage page(1, &harness.Linker());
  COsdInfo* item = page.Show<CAudioModeOsd>(1000, 100);
  harness.RunTimers(page, 5000);
  // Without a signal the signal display shows nothing and the fade keeps asking.
  for (int tick = 0; tick < 5; ++tick) harness.RunTimers(page, 30);
  ASSERT_EQ(page.m_OsdInfos.size(), 1u);
  EXPECT_EQ(item->m_rcDesign.left, 1000);
  EXPECT_NE(page.m_nOsdFadeTimer, 0u);
  page.ClearOsd();
  EXPECT_EQ(page.m_nOsdFadeTimer, 0u);
  EXPECT_TRUE(harness.RunTimers(page, 1000).empty());
}

TEST_F(PageOsdTest, DeactivationClearsTheDisplaysAndTheirTimers) {
  PageHarness harness(2);
  OsdPage page(1, &harness.Linker());
  page.Show<CTextInfoOsd>(433, 736);
  page.Deactivated();
  EXPECT_TRUE(page.m_OsdInfos.empty());
  EXPECT_EQ(page.m_nOsdHideTimer, 0u);
  EXPECT_TRUE(harness.RunTimers(page, 6000).empty());
}

TEST_F(PageOsdTest, VideoAreaKeepsOneDesignRectanglePerViewAndNoFrameWithoutVideo) {
  struct Case {
    const char* name;
    int views;
    int state;
  } cases[] = {{"no view", 0, 0}, {"one blank view", 1, 1}, {"two previews the engine cannot place", 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageHarness harness(2);
    for (int i = 0; i < c.views; ++i) harness.AddView(c.state);
    OsdPage page(1, &harness.Linker());
    page.InitLayout();
    page.m_DeviceVideoRects.assign(5, CRect(1, 2, 3, 4));
    page.m_rcVideo.SetRect(10, 10, 20, 20);
    page.UpdateVideoArea();
    ASSERT_EQ(page.m_DeviceVideoRects.size(), static_cast<size_t>(c.views));
    for (const CRect& rect : page.m_DeviceVideoRects) EXPECT_EQ(rect, page.GetDesignVideoRect());
    // Without a device picture the area is emptied and has no frame; a preview the engine
    // cannot place keeps the area it had, framed.
    EXPECT_EQ(page.m_bShowVideoFrame, c.state >= 2 ? 1 : 0);
    EXPECT_EQ(page.m_rcVideo, c.state >= 2 ? CRect(10, 10, 20, 20) : CRect());
  }
}

}  // namespace
