// MorlPageHook.cpp: the page's share of the frame's messages (the message hook), leaving 3D
// full-screen mode, and the dispatch of the timers the page runs on the frame window.
#include "app/config/CommandIds.h"
#include "ui/pages/framework/MorlPage.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/program/RecProgInfo.h"
#include "platform/sys/Environment.h"
#include "ui/controls/MessageBox.h"
#include "ui/controls/MorlPopupMenu.h"
#include "ui/pages/framework/OsdWnd.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

namespace {



}  // namespace

// --- CMorlPage message hook ---

BOOL CMorlPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_DRAWITEM:
      // wParam 0 marks an owner-drawn menu item; a control sends its own id here.
      if (wParam == 0 && lParam != 0) {
        auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        // For a menu item the window field carries the menu handle.
        if (auto* menu = CMorlPopupMenu::FromMenuHandle(reinterpret_cast<HMENU>(dis->hwndItem))) menu->DrawItem(dis);
      }
      return FALSE;
    case WM_MEASUREITEM:
      if (wParam == 0 && lParam != 0) {
        auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        // The measure structure carries no menu handle, so the popup menu is found through
        // itemData, which has to hold its CMorlPopupMenu pointer.
        if (auto* menu = reinterpret_cast<CMorlPopupMenu*>(mis->itemData)) menu->MeasureItem(mis);
      }
      return FALSE;
    case WM_KEYDOWN:
      if (wParam != VK_ESCAPE || !m_b3DMode) return FALSE;
      Leave3DMode();
      break;
    case WM_COMMAND:
      // A menu choice has a zero high word and no window in lParam. A button click also has
      // notification code 0 (BN_CLICKED), so the lParam test is what keeps control commands out.
      if (HIWORD(wParam) == 0 && lParam == 0) OnPopupMenuCommand(LOWORD(wParam));
      return FALSE;
    case WM_LBUTTONDBLCLK:
      if (!m_b3DMode) return FALSE;
      Leave3DMode();
      break;
    case WM_COMBO_CHOSEN: {
      // OnCtrlChanged takes the id by reference, hence the local copy.
      UINT id = LOWORD(wParam);
      OnCtrlChanged(id);
      return FALSE;
    }
    case zanti::msg::kRemoteKeyUp:
      if (wParam != VK_RETURN || !m_b3DMode) return FALSE;
      Leave3DMode();
      break;
    case zanti::msg::kViewRefresh: UpdateButtonStates(); break;
    case zanti::msg::kScheduleActive: m_pLinker->ActivateMainPage(); return FALSE;
    case zanti::msg::kSnapshotsLeft: ShowSnapshotCountOsd(static_cast<int>(wParam)); return FALSE;
    case zanti::msg::kRecordedFileOpened:
      // lParam packs the file index in its low word and the started flag in its high word:
      // MAKELPARAM(1, 0) reports that file 1 failed.
      OnRecordedFileMessage(reinterpret_cast<CVideoWnd*>(wParam), LOWORD(lParam), HIWORD(lParam) != 0);
      break;
    case zanti::msg::kPlainFileFailed: OnPlainFileFailed(reinterpret_cast<CVideoWnd*>(wParam)); break;
    case zanti::msg::kDeviceChanged: OnDeviceChangeMessage(wParam, lParam); break;
    case zanti::msg::kRelayoutViews:
      LayoutVideoWindows();
      UpdateButtonStates();
      return FALSE;
    case zanti::msg::kBarsShowing: ShowViewLogos(); return FALSE;
    case zanti::msg::kCountdown:
      // lParam is the number of seconds to count. The stored timer id is what OnTimer compares
      // with, and it goes back to 0 when the countdown ends.
      m_nCountdownSeconds = static_cast<int>(lParam);
      m_nCountdownTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_COUNTDOWN, 1000));
      break;
    case zanti::msg::kStereoStarts: HideOverlays(); return FALSE;
    case zanti::msg::kBackTo2D: RestoreOverlays(); return FALSE;
    default: return FALSE;
  }
  // Cases that break out of the switch are consumed, with a result of 0. Those that return FALSE
  // let the message go on, even when the page has already acted on it, and leave *result
  // untouched.
  if (result != nullptr) *result = 0;
  return TRUE;
}

// Compares addresses only and never reads through video, so it can be asked about a pointer that
// came with a message and may no longer point to a view.
bool CMorlPage::IsFrameVideoWindow(const CVideoWnd* video) const {
  const PageHost* host = Host();
  if (host == nullptr || video == nullptr) return false;
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i) {
    if (host->views.GetVideoWindowAt(i) == video) return true;
  }
  return false;
}

// A view that is not the current one is to be muted. For the current view the answer follows the
// mute button's state: with bit 2 set (state 2 or 3) the result is false, with it clear (0 or 1)
// it is true.
bool CMorlPage::MuteArgumentForCurrent(CVideoWnd* video) const {
  const PageHost* host = Host();
  if (host == nullptr || video != host->views.GetCurrentVideoWindow()) return true;
  return (host->bars.GetToolButtonState(ids::kBtnMute) & 2) == 0;
}

// Only the current view's record is looked at; another view just goes on to its next file, muted.
// Marking a file as good, or losing the view during the question, ends the handling without moving
// on.
void CMorlPage::OnRecordedFileMessage(CVideoWnd* video, int index, bool started) {
  const PageHost* host = Host();
  if (host == nullptr || video == nullptr || !IsFrameVideoWindow(video)) return;
  bool mute = true;
  if (video == host->views.GetCurrentVideoWindow()) {
    CRecProgInfo* record = video->m_pRecProgInfo;
    if (record != nullptr && index >= 0 && index < static_cast<int>(record->m_Files.size())) {
      CRecFileState& entry = record->m_Files[static_cast<size_t>(index)];
      if (started) {
        // A start report for an entry whose state is FALSE only sets the state. If it is already
        // TRUE, control falls through to PlayNextFile below.
        if (!entry.m_bState) {
          entry.m_bState = TRUE;
          return;
        }
      } else if (entry.m_bState && !AskAboutFaultyFile(video, *record, index)) {
        // False means that the view or its record did not survive the question, so video must not
        // be used any more.
        return;
      }
    }
    mute = MuteArgumentForCurrent(video);
  }
  video->PlayNextFile();
  video->SetMute(mute ? TRUE : FALSE);
}

// Returns true when the caller may go on to the next file. The caller has already checked the
// host, the view and the index, so they are used here without a test.
bool CMorlPage::AskAboutFaultyFile(CVideoWnd* video, CRecProgInfo& record, int index) {
  const PageHost* host = Host();
  CResHolder* res = GetResHolder();
  CString format;
  CString caption;
  if (res != nullptr) {
    res->LoadStrById(1033, &format);
    res->LoadStrById(111, &caption);
  }
  // A copy, because the record can change or vanish while the box is open.
  const CString path = record.m_Files[static_cast<size_t>(index)].m_strPath;
  // The skin text is data, not a format: only its %s takes the path.
  CString text = format;
  text.Replace(L"%s", path.GetString());
  const int answer = host->boxes.ShowMessageBox(text, caption, 20, nullptr, FALSE);
  // The box runs a modal loop: the view or its record may be gone when it returns.
  if (!IsFrameVideoWindow(video) || video->m_pRecProgInfo != &record ||
      index >= static_cast<int>(record.m_Files.size())) {
    // The tests above run in a fixed order: the view must still be listed before its record
    // pointer is read, and the record must still be the same before its size is read.
    return false;
  }
  // No box (another one is open, or it could not be made) is no answer: the record stays.
  if (answer <= 0) return true;
  // Yes keeps the file in the record but marks it FALSE, so its next failure is not asked about.
  // Another positive answer removes it.
  if (answer == IDYES) {
    record.m_Files[static_cast<size_t>(index)].m_bState = FALSE;
  } else {
    record.m_Files.erase(record.m_Files.begin() + index);
    // The play list runs parallel to the record, so the same index leaves both; it may be shorter,
    // hence its own bound.
    if (index < static_cast<int>(video->m_PlayList.size())) video->m_PlayList.erase(video->m_PlayList.begin() + index);
  }
  video->StoreRecProgInfo();
  if (CDC* dc = GetFrameDC()) {
    // Blacks out the video area on the frame, which would otherwise keep its old picture.
    dc->FillSolidRect(&m_rcVideo, RGB(0, 0, 0));
    ReleaseFrameDC(dc);
  }
  return true;
}

void CMorlPage::OnPlainFileFailed(CVideoWnd* video) {
  const PageHost* host = Host();
  if (host == nullptr || video == nullptr || !IsFrameVideoWindow(video)) return;
  const bool mute = MuteArgumentForCurrent(video);
  video->PlayNextFile();
  video->SetMute(mute ? TRUE : FALSE);
}

// Kind 0 reports a device that went, kind 1 one that came; another kind changes nothing. The
// rectangles are matched to the views by index, so an erase or insert must hit the same position.
void CMorlPage::OnDeviceChangeMessage(WPARAM kind, LPARAM index) {
  const PageHost* host = Host();
  if (kind == 0) {
    if (index >= 0 && static_cast<size_t>(index) < m_DeviceVideoRects.size()) {
      m_DeviceVideoRects.erase(m_DeviceVideoRects.begin() + index);
    }
    if (host != nullptr && host->views.GetVideoWindowCount() > 0) {
      UpdateButtonStates();
    } else {
      if (CWnd* wnd = GetFrameWnd(); wnd != nullptr && wnd->GetSafeHwnd() != nullptr) wnd->Invalidate();
      // Without a view there is nothing left to control, so the main page takes over.
      m_pLinker->ActivateMainPage();
    }
  } else if (kind == 1) {
    if (!m_DeviceVideoRects.empty()) {
      // The index is clamped to the list: with one rectangle, 5 becomes 1 and appends, and -1
      // becomes 0. An empty list stays empty.
      const size_t at = std::min(static_cast<size_t>(std::max<LPARAM>(index, 0)), m_DeviceVideoRects.size());
      m_DeviceVideoRects.insert(m_DeviceVideoRects.begin() + static_cast<std::ptrdiff_t>(at), m_rcDesignVideo);
    }
    UpdateButtonStates();
  }
}

void CMorlPage::ShowViewLogos() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  // The rectangles set the bound, not the view count, so a missing view is skipped and an empty
  // list shows no logo.
  for (size_t i = 0; i < m_DeviceVideoRects.size(); ++i) {
    CVideoWnd* video = host->views.GetVideoWindowAt(static_cast<int>(i));
    if (video != nullptr && video->m_pLogoWnd != nullptr) video->ShowLogo(TRUE);
  }
}

// --- leaving 3D full-screen mode ---

void CMorlPage::Leave3DMode() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  OutputDebugStringW(L"3D back to 2D");
  if (CWnd* wnd = GetFrameWnd(); wnd != nullptr && wnd->GetSafeHwnd() != nullptr) {
    // Posted, not sent: RestoreOverlays runs only when the message comes back through the hook,
    // after this method has finished.
    wnd->PostMessage(zanti::msg::kBackTo2D, 0, 0);
  }
  // Cleared before the windows are changed, so an Esc or double click that reaches the hook from
  // here on does not leave 3D mode a second time.
  m_b3DMode = 0;
  const int device =
      host != nullptr && host->views.GetCurrentVideoWindow() != nullptr ? host->views.GetCurrentDeviceId() : -1;
  if (control != nullptr) {
    control->Set3DMode(0);
    if (control->Is2dTo3dEnabled(device)) {
      control->Enable2dTo3d(device, FALSE);
      control->Set2dTo3d(device, 0);
    }
  }
  if (host == nullptr) return;
  RestoreBarsAfter3D(*host);
  host->window.ShowWindow(SW_SHOW);
  if (control != nullptr) {
    control->EvrSetFullScreen(device, 0);
    HWND renderer = nullptr;
    CVideoWnd* video = host->views.GetCurrentVideoWindow();
    if (control->GetVideoWindow(device, &renderer) && renderer != nullptr && video != nullptr) {
      LONG_PTR style = ::GetWindowLongPtrW(renderer, GWL_STYLE);
      // SetParent does not change the style bits itself. A top-level popup has to lose WS_POPUP
      // and gain WS_CHILD before it is put under the view.
      style = (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD | WS_CLIPSIBLINGS;
      ::SetWindowLongPtrW(renderer, GWL_STYLE, style);
      ::SetParent(renderer, video->GetSafeHwnd());
      control->ResizeVideoWindow(device, m_rcVideo);
    }
    control->EvrRepaintVideo(device);
  }
  if (host->bars.IsMaximizedBefore3D()) {
    host->window.ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    host->window.ShowWindow(SW_MAXIMIZE);
    // Used up here, so the next return from 3D maximizes the frame only if the flag is set again.
    host->bars.SetMaximizedBefore3D(FALSE);
  }
  RestartAfter3D(*host);
  host->bars.Set3DFullScreen(m_b3DMode);
}

void CMorlPage::RestoreBarsAfter3D(const PageHost& host) {
  // New bars are created only when both are missing; if one exists, it is shown and the other is
  // not made.
  if (host.bars.GetTitleBar() != nullptr || host.bars.GetFunctionBar() != nullptr) {
    if (host.bars.GetTitleBar() != nullptr) host.bars.GetTitleBar()->ShowWindow(SW_SHOW);
    if (host.bars.GetFunctionBar() != nullptr) host.bars.GetFunctionBar()->ShowWindow(SW_SHOW);
  } else {
    CWnd* focus = CWnd::GetFocus();
    CRect window;
    CRect client;
    host.window.GetWindowRect(&window);
    host.window.GetClientRect(&client);
    host.bars.CreateTitleBar(window, client);
    host.bars.CreateFunctionBar(window, client);
    // Creating the bars can move the focus, so it goes back to the window that had it, or to the
    // frame.
    if (focus != nullptr && focus->GetSafeHwnd() != nullptr) {
      focus->SetFocus();
    } else {
      host.window.SetFocus();
    }
    // ShowCursor raises a counter and returns the new value; the pointer shows from 0 up. From -2
    // the calls return -1 and then 0, which ends the loop.
    while (::ShowCursor(TRUE) < 0) {
    }
  }
}

void CMorlPage::RestartAfter3D(const PageHost& host) {
  CVideoWnd* video = host.views.GetCurrentVideoWindow();
  if (video == nullptr) return;  // nothing to restart without a device view
  host.tuning.RestartAfter3D(video, m_rcVideo, host.tuning.GetShuffle(), host.tuning.GetRepeat());
  video->UpdateVideoPosition();
}

// --- timer dispatch ---

void CMorlPage::OnTimer(UINT_PTR id) {
  // A stopped timer's member holds 0, so an id of 0 would match it.
  if (id == 0) return;
  if (id == m_nOsdHideTimer) {
    OnOsdHideTimer();
  } else if (id == m_nOsdFadeTimer) {
    OnOsdFadeTimer();
  } else if (id == m_nOsdAnimationTimer) {
    OnOsdAnimationTimer();
  } else if (id == m_nScrollTimer) {
    OnScrollTimer();
  } else if (id == m_nCountdownTimer) {
    OnCountdownTimer();
  } else if (id == PAGE_TIMER_BACKGROUND || id == PAGE_TIMER_CLOCK) {
    InvalidateBackgroundArea(id == PAGE_TIMER_BACKGROUND);
  }
}

void CMorlPage::OnCountdownTimer() {
  const PageHost* host = Host();
  CMessageBox* box = host != nullptr ? host->boxes.GetMessageBox() : nullptr;
  // Once the box is gone the countdown stops before the decrement, leaving the seconds as they
  // were.
  if (host == nullptr || !host->boxes.IsBoxShown()) {
    KillTimer(PAGE_TIMER_COUNTDOWN);
    m_nCountdownTimer = 0;
    return;
  }
  // Lowered before the text is written: a countdown from 3 shows 2, 1 and 0, and the tick that
  // shows 0 also closes the box.
  --m_nCountdownSeconds;
  if (box != nullptr && box->GetSafeHwnd() != nullptr) {
    CString text;
    text.Format(L"Remain Time...%d sec", m_nCountdownSeconds);
    box->SetText(text);
    box->Invalidate();
    box->UpdateWindow();
  }
  if (m_nCountdownSeconds < 1) {
    KillTimer(PAGE_TIMER_COUNTDOWN);
    m_nCountdownTimer = 0;
    // Command 1 is IDOK. It is posted, so the box handles it after this tick is done.
    if (box != nullptr && box->GetSafeHwnd() != nullptr) box->PostMessage(WM_COMMAND, 1, 0);
  }
}

// Works in design coordinates and scales to window pixels at the end. Until an area has been
// painted there is no look to compare with, and it is repainted in whole.
void CMorlPage::InvalidateBackgroundArea(bool band) {
  CWnd* wnd = GetFrameWnd();
  if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr) return;
  const PageLayoutMetrics& m = Metrics();
  CRect design =
      band ? CRect(0, 0, m.nDesignWidth, m.nBandHeight) : CRect(0, m.nBandHeight, m.nDesignWidth, m.nDesignHeight);
  // Only the clock changes by itself; what else the page shows is repainted when it changes.
  if (band && m_PaintedBand && *m_PaintedBand == CurrentBandLook()) return;
  if (!band && m_PaintedLower && *m_PaintedLower == CurrentLowerLook()) {
    // With date and time both off, the text to compare is empty.
    if ((m_bShowDate || m_bShowTime ? ClockText() : CString()) == m_strPaintedClock) return;
    design.bottom = m.nBandHeight + m.nStripHeight;  // the strip that holds the clock
  }
  CRect window;
  ScaleRect(design, window);
  wnd->InvalidateRect(&window, FALSE);
}
