// MorlPageKeys.cpp: the base page's navigation keys, focus moves between its controls, and the
// shared buttons of the function bar and the wizard.
#include "ui/pages/framework/MorlPage.h"

#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/VideoWnd.h"
#include "engine/control/MorlControl.h"
#include "platform/media/DvdInterfaces.h"
#include "ui/pages/framework/PageLinker.h"

namespace {

constexpr int kActionStop = 0;
constexpr int kActionPause = 1;
constexpr int kActionRun = 2;
constexpr int kMarkPlayback = 2441;
constexpr int kMarkTimeShift = 2440;
constexpr int kMarkPaused = 2442;
constexpr int kMarkStopped = 2473;

}  // namespace

// --- CMorlPage keys ---

BOOL CMorlPage::OnKeyDown(UINT key, UINT, UINT) {
  // Without scroll rows Up and Down step the focus like Shift+Tab and Tab.
  switch (key) {
    case VK_TAB:
    case VK_RIGHT:
    case VK_DOWN: FocusNextControl(FALSE); return TRUE;
    case VK_LEFT:
    case VK_UP: FocusNextControl(TRUE); return TRUE;
    default: return FALSE;
  }
}

CWnd* CMorlPage::FocusNextControl(BOOL previous) {
  CWnd* frame = GetFrameWnd();
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return nullptr;
  CWnd* focus = CWnd::GetFocus();
  CWnd* next = nullptr;
  if (focus != nullptr && focus->GetSafeHwnd() == frame->GetSafeHwnd()) {
    CWnd* child = frame->GetWindow(GW_CHILD);
    if (child == nullptr) return nullptr;
    if (child->GetStyle() & WS_TABSTOP) {
      next = child;
    } else {
      next = frame->GetNextDlgTabItem(child, FALSE);
      if (next != nullptr && next->GetSafeHwnd() == child->GetSafeHwnd()) return nullptr;
    }
  } else if (focus != nullptr) {
    next = frame->GetNextDlgTabItem(focus, previous);
  }
  if (next == nullptr || next->GetSafeHwnd() == nullptr) return nullptr;
  next->SetFocus();
  return next;
}

// --- CMorlPage shared buttons ---

BOOL CMorlPage::OnBtnClicked(UINT id) {
  CMainFrame* frame = GetFrame();
  switch (id) {
    case 3005:
      ConfirmSaveSettings();
      m_pLinker->ActivatePage(1, 0);
      return TRUE;
    case 3006: m_pLinker->ActivatePreviousPage(); return TRUE;
    case 3009: return OnPlayButton();
    case 3010: return OnPauseButton();
    case 3011: return OnRecordButton();
    case 3014: return OnMuteButton(TRUE);
    case 3015: return OnVolumeButton(FALSE);
    case 3016: return OnVolumeButton(TRUE);
    case 3017: return OnStopButton();
    case 3018: return OnTimeShiftButton();
    case 3019:
      if (frame != nullptr) frame->FastForward();
      return TRUE;
    case 3020:
      if (frame != nullptr) frame->FastRewind();
      return TRUE;
    case 3026: return OnMuteButton(FALSE);
    case 3029:
      if (frame != nullptr) frame->SetAspectRatioMode(-1);
      ShowAspectOsd();
      return TRUE;
    case 3034:
      if (frame != nullptr) {
        CString caption;
        if (CResHolder* res = GetResHolder()) res->LoadStrById(635, &caption);
        frame->Show3DConfigBox(caption, TRUE);
      }
      return TRUE;
    case kWizardBackButton: m_pLinker->ActivatePreviousWizardPage(); return TRUE;
    case kWizardNextButton: m_pLinker->ActivateNextWizardPage(nullptr); return TRUE;
    case kWizardSkipButton: m_pLinker->ActivateNextWizardList(nullptr); return TRUE;
    case 3814:
    case 3839: m_pLinker->LeaveWizard(); return TRUE;
    default: return FALSE;
  }
}

CVideoWnd* CMorlPage::CurrentView(int* device) const {
  CMainFrame* frame = GetFrame();
  CVideoWnd* video = frame != nullptr ? frame->GetCurrentVideoWindow() : nullptr;
  if (device != nullptr) *device = video != nullptr ? frame->GetCurrentDeviceId() : -1;
  return video;
}

void CMorlPage::ShowStatusMark(CVideoWnd* video, int imageId, BOOL flash) {
  if (video == nullptr) return;
  std::unique_ptr<CBitmap> image = LoadBitmapById(nullptr, imageId);
  HBITMAP handle = image ? static_cast<HBITMAP>(image->Detach()) : nullptr;
  HBITMAP old = video->ShowMark(handle != nullptr ? TRUE : FALSE, handle, flash);
  if (old != nullptr) ::DeleteObject(old);
}

bool CMorlPage::StatusOsdOn() const {
  DWORD on = 1;
  if (CMorlConfigure* config = GetConfigure()) config->GetShowStatusOsd(&on);
  return on == 1;
}

BOOL CMorlPage::OnPlayButton() {
  CMainFrame* frame = GetFrame();
  int device = -1;
  CVideoWnd* video = CurrentView(&device);
  CMorlControl* control = GetControl();
  if (frame == nullptr || video == nullptr || control == nullptr) return TRUE;
  const int state = frame->GetCurrentDeviceState();
  if (state == video_state::kDvd && (!video->m_bDvdForward || video->m_dDvdRate != 1.0)) {
    if (video->m_pDvdControl != nullptr) video->m_pDvdControl->PlayForwards(1.0, 0, nullptr);
    video->m_bDvdForward = 1;
    video->m_dDvdRate = 1.0;
  }
  if (!control->ChangeAction(device, kActionRun)) return TRUE;
  if (StatusOsdOn() && (state == video_state::kTimeShift || state == video_state::kPlayback)) {
    ShowStatusMark(video, state == video_state::kPlayback ? kMarkPlayback : kMarkTimeShift, TRUE);
  }
  UpdateButtonStates();
  return TRUE;
}

BOOL CMorlPage::OnPauseButton() {
  CMainFrame* frame = GetFrame();
  int device = -1;
  CVideoWnd* video = CurrentView(&device);
  CMorlControl* control = GetControl();
  if (frame == nullptr || video == nullptr || control == nullptr) return TRUE;
  if (!control->ChangeAction(device, kActionPause)) return TRUE;
  frame->SetToolButtonState(3009, 3);
  frame->SetToolButtonState(3010, 0);
  frame->SetToolButtonState(3021, 1);
  if (StatusOsdOn()) ShowStatusMark(video, kMarkPaused, TRUE);
  return TRUE;
}

BOOL CMorlPage::OnMuteButton(BOOL mute) {
  CMainFrame* frame = GetFrame();
  if (frame == nullptr || frame->GetCurrentVideoWindow() == nullptr) return TRUE;
  frame->SetMainMute(frame->GetCurrentIndex(), mute);
  const int volume = GetControl() != nullptr ? GetControl()->GetAudioVolume() : 0;
  ShowVolumeOsd(volume, mute);
  frame->SetToolButtonState(3014, mute ? 0 : 3);
  frame->SetToolButtonState(3026, mute ? 3 : 0);
  return TRUE;
}

BOOL CMorlPage::OnVolumeButton(BOOL up) {
  CMainFrame* frame = GetFrame();
  if (frame == nullptr) return TRUE;
  const int volume = up ? frame->VolumeUp() : frame->VolumeDown();
  if (!up) {
    if (volume == 0) {
      frame->SetToolButtonState(3015, 1);
    } else if (volume < 100) {
      frame->SetToolButtonState(3016, 3);
    }
  } else if (volume == 100) {
    frame->SetToolButtonState(3016, 1);
  } else if (volume != 0) {
    frame->SetToolButtonState(3015, 3);
  }
  frame->SetToolButtonState(3014, 3);
  frame->SetToolButtonState(3026, 0);
  if (!m_b3DMode) ShowVolumeOsd(volume, FALSE);
  return TRUE;
}

// --- record, time-shift and stop ---

CRect CMorlPage::DeviceTargetRect() {
  CMainFrame* frame = GetFrame();
  if (frame != nullptr && frame->IsMultiView()) {
    CRect rect;
    GetVideoRect(frame->GetCurrentIndex(), rect);
    return rect;
  }
  return m_rcVideo;
}

BOOL CMorlPage::OnRecordButton() {
  CMainFrame* frame = GetFrame();
  if (frame == nullptr || frame->GetCurrentVideoWindow() == nullptr) return FALSE;
  const CRect rect = DeviceTargetRect();
  if (frame->StartRecord(&rect, nullptr, nullptr, -1)) {
    UpdateButtonStates();
    return TRUE;
  }
  if (frame->GetCurrentDeviceState() != video_state::kPreview) frame->StartPreview(&rect);
  return FALSE;
}

BOOL CMorlPage::OnTimeShiftButton() {
  CMainFrame* frame = GetFrame();
  if (frame == nullptr || frame->GetCurrentVideoWindow() == nullptr) return FALSE;
  const CRect rect = DeviceTargetRect();
  if (frame->StartTimeShift(&rect) == 1) {
    UpdateButtonStates();
    return TRUE;
  }
  frame->StartPreview(&rect);
  return FALSE;
}

BOOL CMorlPage::OnStopButton() {
  CMainFrame* frame = GetFrame();
  int device = -1;
  CVideoWnd* video = CurrentView(&device);
  if (frame == nullptr || video == nullptr) return FALSE;
  const int state = frame->GetCurrentDeviceState();
  BOOL ok = TRUE;
  if (state == video_state::kPlayback || state == video_state::kDvd) {
    CMorlControl* control = GetControl();
    ok = control != nullptr && control->ChangeAction(device, kActionStop);
    ShowStatusMark(video, kMarkStopped, FALSE);
  } else {
    video->SetStateFlag(video_state::kRecord, FALSE);
    video->SetStateFlag(video_state::kTimeShift, FALSE);
    const CRect rect = DeviceTargetRect();
    ok = frame->StartPreview(&rect) != 0;
  }
  UpdateButtonStates();
  return ok;
}
