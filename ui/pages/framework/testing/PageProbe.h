// PageProbe.h: small probes for page tests: focus by control id (with the video window as 0),
// and a pump that offers chosen messages to a page that is not the linker's active one.
#pragma once

#include <memory>

#include "platform/win/Wnd.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace zanti::pages::testing {

// Stands for the video window where tests name windows by control id.
constexpr UINT kVideoId = 0;

// The focused window's control id, kVideoId for video, 9999 when nothing has the focus.
UINT FocusedId(const CWnd* video);
// The page's control of the id, or video for kVideoId.
CWnd* WindowById(const CMorlPage& page, CWnd* video, UINT id);
// Takes every waiting message: those from first to last go to the page's hook as the frame
// offers them to its active page, the rest are dispatched.
void PumpToPage(CMorlPage& page, UINT first, UINT last);

// A fixture for focus tests: a page of type Page (made from page id and linker) activated on a
// 16:9 harness with one device view whose window is the last in the frame's tab order.
template <class Page>
class VideoPageTest : public zplatform::win::testing::WinTest {
 protected:
  void StartPage(int pageId, int state, BYTE noVideo = 0) {
    harness_ = std::make_unique<PageHarness>(2);
    view_ = harness_->AddView(state);
    view_->m_bNoVideo = noVideo;
    page_ = std::make_unique<Page>(pageId, &harness_->Linker());
    ASSERT_TRUE(page_->Activated());
    ASSERT_TRUE(view_->CreateEx(0, nullptr, L"VideoWindow", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 50, 50),
                                &harness_->Frame(), 5000));
  }
  void TearDown() override {
    if (page_) page_->Deactivated();
    page_.reset();
    harness_.reset();
    WinTest::TearDown();
  }
  CWnd* Window(UINT id) { return WindowById(*page_, view_, id); }
  UINT FocusId() { return FocusedId(view_); }
  std::unique_ptr<PageHarness> harness_;
  CVideoWnd* view_ = nullptr;
  std::unique_ptr<Page> page_;
};

}  // namespace zanti::pages::testing
