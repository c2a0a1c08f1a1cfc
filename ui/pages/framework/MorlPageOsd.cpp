// MorlPageOsd.cpp: the page's on-screen displays: clearing them, and the hide and fade timers
// that hand a display on to the next one of its chain or slide it away.
#include "ui/pages/framework/MorlPage.h"

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "ui/pages/framework/OsdItems.h"
#include "ui/pages/framework/OsdWnd.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

constexpr UINT kOsdFadePeriod = 30;
// In design units a tick: an item 600 wide has left equal to right after six ticks, which isn't
// yet past it, so the seventh tick clears it.
constexpr int kOsdSlideStep = 100;

bool IsHdInput(int kind) { return kind == 11 || kind == 12 || kind == 13; }
bool IsDigital(int kind) { return kind >= 5 && kind <= 10; }

}  // namespace

// --- CMorlPage on-screen displays ---

void CMorlPage::ClearOsd() {
  // The ids go back to 0 because 0 means "not running" elsewhere: ShowOsdItem starts the step
  // timer only when it finds 0 there.
  for (UINT* timer : {&m_nOsdHideTimer, &m_nOsdFadeTimer, &m_nOsdAnimationTimer}) {
    if (*timer != 0) KillTimer(*timer);
    *timer = 0;
  }
  // Windows first: each borrows its item.
  for (std::unique_ptr<COsdWnd>& wnd : m_OsdWnds) {
    if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) wnd->DestroyWindow();
  }
  m_OsdWnds.clear();
  m_OsdInfos.clear();
  // With the remembered area forgotten there is nothing to limit the repaint by, so the whole
  // frame is invalidated.
  m_rcOsdPageDrawn.SetRectEmpty();
  if (CWnd* frame = GetFrameWnd(); frame != nullptr && frame->GetSafeHwnd() != nullptr) frame->Invalidate(FALSE);
}

void CMorlPage::OnOsdHideTimer() {
  const PageHost* host = Host();
  // A typed channel number that is now tuned shows its channel for another 5 s.
  if (host != nullptr && host->tuning.ApplyChannelNumber() != 0) {
    // The hide timer isn't killed on this path. Showing an item sets the same timer id again,
    // which restarts its period.
    ShowChannelOsd();
    return;
  }
  // Sleep minutes typed while their display showed take effect as it goes.
  if (host != nullptr && !m_OsdInfos.empty() && dynamic_cast<CTextNumOsd*>(m_OsdInfos.front().get()) != nullptr)
    host->session.ApplySleepTime();
  KillTimer(m_nOsdHideTimer);
  m_nOsdHideTimer = 0;
  if (m_nOsdAnimationTimer != 0) KillTimer(m_nOsdAnimationTimer);
  m_nOsdAnimationTimer = 0;
  // The items stay up for now. The first fade tick decides whether another display replaces them
  // or they begin to slide.
  m_nOsdFadeTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_OSD_FADE, kOsdFadePeriod));
}

// The type of the first item tells which link of the chain is showing. For kind 8 the order is
// channel, video info, audio mode, signal quality. True means the caller must not slide the items
// on this tick.
bool CMorlPage::ContinueOsdChain() {
  if (m_OsdInfos.empty()) return false;
  const PageHost* host = Host();
  const int kind =
      host != nullptr && host->views.GetCurrentVideoWindow() != nullptr ? host->views.GetCurrentSourceKind() : 0;
  // A Show call may delete this item, so the pointer must not be read after one.
  COsdInfo* first = m_OsdInfos.front().get();
  if (dynamic_cast<CChOsd*>(first) != nullptr) {
    // Kinds 1 and 4 go straight to the audio mode, as does any other kind whose video info can't
    // be shown.
    if (kind != 1 && kind != 4 && ShowVideoInfoOsd()) return true;
    return ShowAudioModeOsd() != FALSE;
  }
  if (dynamic_cast<CVideoInfoOsd*>(first) != nullptr) return ShowAudioModeOsd() != FALSE;
  if (dynamic_cast<CAudioModeOsd*>(first) != nullptr) {
    if (host != nullptr && !host->views.IsRadioMode() && IsDigital(kind)) {
      // Without a signal nothing shows and the fade keeps asking on the next tick.
      ShowSignalQualityOsd();
      return true;
    }
    return false;
  }
  // The size test keeps out the pair made by ShowChannelTextOsd, which also starts with a
  // CTextInfoOsd but should just fade.
  if (m_OsdInfos.size() == 1 && dynamic_cast<CTextInfoOsd*>(first) != nullptr && IsHdInput(kind)) {
    ShowVideoInfoOsd();
    return true;
  }
  return false;
}

void CMorlPage::OnOsdFadeTimer() {
  if (ContinueOsdChain()) return;
  for (std::unique_ptr<COsdInfo>& item : m_OsdInfos) {
    if (item == nullptr) continue;
    item->m_rcDesign.left += kOsdSlideStep;
    if (item->m_rcDesign.left > item->m_rcDesign.right) {
      // ClearOsd empties the vector this loop walks, so the handler has to return at once.
      ClearOsd();
      return;
    }
  }
  // A window shows its item at the window's place: it goes with the item's narrower place.
  FollowOsdWindows(true);
  if (CWnd* frame = GetFrameWnd(); frame != nullptr && frame->GetSafeHwnd() != nullptr) InvalidateOsdPageArea(frame);
}

// --- CMorlPage video area ---

bool CMorlPage::IsVideoMovedDown() const {
  return m_bWizardStep || (m_nPageId == kMusicPage && m_pLinker->GetAspectClass() == 2);
}

void CMorlPage::UpdateVideoArea() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  // Every video window starts with the page's own design area. LayoutVideoWindows takes its window
  // count from this vector.
  m_DeviceVideoRects.assign(static_cast<size_t>(host->views.GetVideoWindowCount()), m_rcDesignVideo);
  CVideoWnd* video = host->views.GetCurrentVideoWindow();
  if (host->views.GetCurrentDeviceState() < 2) {
    ShowVideoFrame(FALSE);
    m_rcVideo.SetRectEmpty();
  }
  if (video != nullptr && !host->views.IsMultiView()) {
    CMorlControl* control = GetControl();
    CRect engineRect;
    const bool placed = control != nullptr && control->GetVideoWindowPos(host->views.GetCurrentDeviceId(), &engineRect);
    ShowVideoFrame(TRUE);
    if (!placed || host->views.IsRadioMode()) {
      // A null m_rcVideo, as the branch for states below 2 leaves it, gives the frame nothing to
      // surround, so it is hidden again.
      if (m_rcVideo.IsRectNull()) ShowVideoFrame(FALSE);
      CRect rect = m_rcVideo;
      if (m_nPageId == kVideoLivePage) GetVideoRect(host->views.GetCurrentIndex(), rect);
      host->views.MoveVideoWindow(rect);
    } else {
      ScaleRect(m_rcDesignVideo, m_rcVideo);
      // The shift is 30 design units, scaled: at m_fScaleY 0.5 the video moves down 15 pixels.
      // LayoutVideoWindows must use the same shift.
      if (IsVideoMovedDown()) m_rcVideo.OffsetRect(0, static_cast<int>(m_fScaleY * 30.0f));
      host->views.MoveVideoWindow(m_rcVideo);
    }
  } else if (host->views.IsMultiView() && !m_rcDesignVideo.IsRectEmpty()) {
    ShowVideoFrame(TRUE);
    ScaleRect(m_rcDesignVideo, m_rcVideo);
    LayoutVideoWindows();
  }
  UpdateButtonStates();
}

void CMorlPage::LayoutVideoWindows() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  for (size_t i = 0; i < m_DeviceVideoRects.size(); ++i) {
    const int index = static_cast<int>(i);
    if (host->views.GetDeviceStateAt(index) < 2) continue;
    CRect rect;
    ScaleRect(m_DeviceVideoRects[i], rect);
    if (IsVideoMovedDown()) {
      ShowVideoFrame(TRUE);
      rect.OffsetRect(0, static_cast<int>(m_fScaleY * 30.0f));
    }
    host->views.MoveVideoWindowAt(index, rect);
  }
  // The current window is raised after all the others are placed, so it ends on top where they
  // overlap.
  CVideoWnd* video = host->views.GetCurrentVideoWindow();
  if (video != nullptr && video->GetSafeHwnd() != nullptr) {
    ::SetWindowPos(video->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}
