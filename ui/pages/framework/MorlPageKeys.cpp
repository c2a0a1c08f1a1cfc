// MorlPageKeys.cpp: the base page's navigation keys, focus moves between its controls, and the
// shared buttons of the function bar and the wizard.
#include "app/config/CommandIds.h"
#include "ui/pages/framework/MorlPage.h"

#include <algorithm>
#include <vector>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "platform/media/DvdInterfaces.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageScroll.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

namespace {

constexpr int kActionStop = 0;
constexpr int kActionPause = 1;
constexpr int kActionRun = 2;
constexpr int kMarkPlayback = 2441;
constexpr int kMarkTimeShift = 2440;
constexpr int kMarkPaused = 2442;
constexpr int kMarkStopped = 2473;
constexpr LPCWSTR kApplicationName = L"ZantiQuorvane";
constexpr int kSharedTunerModels[] = {149, 600};
constexpr DWORD kDefaultZonviewCount = 2;
constexpr DWORD kMaxZonviewCount = 16;  // the most programmes one multi-programme view shows

}  // namespace

// --- CMorlPage keys ---

BOOL CMorlPage::OnKeyDown(UINT key, UINT, UINT) {
  switch (key) {
    case VK_TAB:
    case VK_RIGHT: FocusNextControl(FALSE); return TRUE;
    case VK_LEFT: FocusNextControl(TRUE); return TRUE;
    case VK_UP: StepRow(TRUE); return TRUE;
    case VK_DOWN: StepRow(FALSE); return TRUE;
    default: return FALSE;
  }
}

void CMorlPage::StepRow(BOOL up) {
  // Without scroll rows Up and Down step the focus like Shift+Tab and Tab.
  if (m_MainScrollRows.empty()) {
    FocusNextControl(up);
    return;
  }
  CWnd* focus = CWnd::GetFocus();
  if (focus == nullptr) return;
  const int focusId = focus->GetDlgCtrlID();
  const int count = static_cast<int>(m_MainScrollRows.size());
  const int step = up ? -1 : 1;
  int found = -1;
  for (int n = 0; n < count && found < 0; ++n) {
    const int i = up ? count - 1 - n : n;
    const PageScrollRow* row = m_MainScrollRows[static_cast<size_t>(i)];
    if (row->pCtrl != nullptr && row->pCtrl->GetDlgCtrlID() == focusId) found = i;
  }
  if (found >= 0) {
    const PageScrollRow* target = nullptr;
    for (int i = found + step; i >= 0 && i < count && target == nullptr; i += step) {
      const PageScrollRow* row = m_MainScrollRows[static_cast<size_t>(i)];
      if (row->pCtrl != nullptr && row->pCtrl->IsWindowEnabled() && dynamic_cast<CLabel*>(row->pCtrl) == nullptr)
        target = row;
    }
    // The focused row is the last one that can take the focus that way.
    if (target == nullptr) return;
    const bool outside =
        up ? target->rcCurrent.top < m_rcScrollArea.top : target->rcCurrent.bottom > m_rcScrollArea.bottom;
    if (outside) {
      SetScrollFocusRow(static_cast<UINT>(target->pCtrl->GetDlgCtrlID()));
      if (up) {
        ScrollUp(FALSE);
      } else {
        ScrollDown(FALSE);
      }
      return;
    }
  }
  FocusNextControl(up);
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
  const PageHost* host = Host();
  switch (id) {
    case ids::kBtnHome:
      ConfirmSaveSettings();
      m_pLinker->ActivatePage(1, 0);
      return TRUE;
    case ids::kBtnBack: m_pLinker->ActivatePreviousPage(); return TRUE;
    case ids::kBtnChannelDown: OnChannelButton(FALSE); return TRUE;
    case ids::kBtnChannelUp: OnChannelButton(TRUE); return TRUE;
    case ids::kBtnPlay: return OnPlayButton();
    case ids::kBtnPause: return OnPauseButton();
    case ids::kBtnRecord: return OnRecordButton();
    case ids::kBtnPrevTitle:
    case ids::kBtnNextTitle:
      if (host == nullptr) return TRUE;
      if (id == ids::kBtnPrevTitle) {
        host->tuning.PlayPrevious();
      } else {
        host->tuning.PlayNext();
      }
      UpdateButtonStates();
      return TRUE;
    case ids::kBtnMute: return OnMuteButton(TRUE);
    case ids::kBtnVolumeDown: return OnVolumeButton(FALSE);
    case ids::kBtnVolumeUp: return OnVolumeButton(TRUE);
    case ids::kBtnStop: return OnStopButton();
    case ids::kBtnTimeShift: return OnTimeShiftButton();
    case ids::kBtnForward:
      if (host != nullptr) host->tuning.FastForward();
      return TRUE;
    case ids::kBtnRewind:
      if (host != nullptr) host->tuning.FastRewind();
      return TRUE;
    case ids::kBtnSnapshot:
      if (host != nullptr) host->tuning.StartSnapshot();
      return TRUE;
    case ids::kBtnAudioTrack:
      if (host != nullptr) host->tuning.NextAudioTrack();
      ShowAudioModeOsd();
      return TRUE;
    case ids::kBtnUnmute: return OnMuteButton(FALSE);
    case ids::kBtnMultiDevice: return OnMultiViewButton();
    case ids::kBtnMultiProgramme: return OnZonviewButton();
    case ids::kBtnAspect:
      if (host != nullptr) host->views.SetAspectRatioMode(-1);
      ShowAspectOsd();
      return TRUE;
    case ids::kBtn3D: On3DButton(); return TRUE;
    case ids::kBtn2DTo3D: On2DTo3DButton(); return TRUE;
    case ids::kBtn3DSettings:
      if (host != nullptr) {
        CString caption;
        if (CResHolder* res = GetResHolder()) res->LoadStrById(635, &caption);
        host->boxes.Show3DConfigBox(caption, TRUE);
      }
      return TRUE;
    case ids::kWizardBack: m_pLinker->ActivatePreviousWizardPage(); return TRUE;
    case ids::kWizardNext: m_pLinker->ActivateNextWizardPage(nullptr); return TRUE;
    case ids::kWizardSkip: m_pLinker->ActivateNextWizardList(nullptr); return TRUE;
    case ids::kWizardLeave:
    case ids::kWizardSlot: m_pLinker->LeaveWizard(); return TRUE;
    default: return FALSE;
  }
}

CVideoWnd* CMorlPage::CurrentView(int* device) const {
  const PageHost* host = Host();
  CVideoWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (device != nullptr) *device = video != nullptr ? host->views.GetCurrentDeviceId() : -1;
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
  const PageHost* host = Host();
  int device = -1;
  CVideoWnd* video = CurrentView(&device);
  CMorlControl* control = GetControl();
  if (host == nullptr || video == nullptr || control == nullptr) return TRUE;
  const int state = host->views.GetCurrentDeviceState();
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
  const PageHost* host = Host();
  int device = -1;
  CVideoWnd* video = CurrentView(&device);
  CMorlControl* control = GetControl();
  if (host == nullptr || video == nullptr || control == nullptr) return TRUE;
  if (!control->ChangeAction(device, kActionPause)) return TRUE;
  host->bars.SetToolButtonState(ids::kBtnPlay, 3);
  host->bars.SetToolButtonState(ids::kBtnPause, 0);
  host->bars.SetToolButtonState(ids::kBtnSnapshot, 1);
  if (StatusOsdOn()) ShowStatusMark(video, kMarkPaused, TRUE);
  return TRUE;
}

BOOL CMorlPage::OnMuteButton(BOOL mute) {
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return TRUE;
  host->tuning.SetMainMute(host->views.GetCurrentIndex(), mute);
  const int volume = GetControl() != nullptr ? GetControl()->GetAudioVolume() : 0;
  ShowVolumeOsd(volume, mute);
  host->bars.SetToolButtonState(ids::kBtnMute, mute ? 0 : 3);
  host->bars.SetToolButtonState(ids::kBtnUnmute, mute ? 3 : 0);
  return TRUE;
}

BOOL CMorlPage::OnVolumeButton(BOOL up) {
  const PageHost* host = Host();
  if (host == nullptr) return TRUE;
  const int volume = up ? host->tuning.VolumeUp() : host->tuning.VolumeDown();
  if (!up) {
    if (volume == 0) {
      host->bars.SetToolButtonState(ids::kBtnVolumeDown, 1);
    } else if (volume < 100) {
      host->bars.SetToolButtonState(ids::kBtnVolumeUp, 3);
    }
  } else if (volume == 100) {
    host->bars.SetToolButtonState(ids::kBtnVolumeUp, 1);
  } else if (volume != 0) {
    host->bars.SetToolButtonState(ids::kBtnVolumeDown, 3);
  }
  host->bars.SetToolButtonState(ids::kBtnMute, 3);
  host->bars.SetToolButtonState(ids::kBtnUnmute, 0);
  if (!m_b3DMode) ShowVolumeOsd(volume, FALSE);
  return TRUE;
}

// --- record, time-shift and stop ---

CRect CMorlPage::DeviceTargetRect() {
  const PageHost* host = Host();
  if (host != nullptr && host->views.IsMultiView()) {
    CRect rect;
    GetVideoRect(host->views.GetCurrentIndex(), rect);
    return rect;
  }
  return m_rcVideo;
}

bool CMorlPage::IsSharedTunerModel() const {
  const PageHost* host = Host();
  return host != nullptr && (host->views.IsCurrentDeviceModel(kSharedTunerModels[0]) ||
                             host->views.IsCurrentDeviceModel(kSharedTunerModels[1]));
}

void CMorlPage::LeaveMultiViewAtOnce() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  host->tuning.ToggleMultiView(nullptr, nullptr);
  UpdateVideoArea();
  UpdateButtonStates();
}

CRect CMorlPage::PrepareRecordTarget() {
  const PageHost* host = Host();
  const bool multiView = host->views.IsMultiView() != FALSE;
  if (multiView && IsSharedTunerModel()) {
    // Only when every device is of those models: another device can keep the view.
    bool other = false;
    for (int i = 0; i < host->views.GetDeviceCount() && !other; ++i) {
      CardInfo card;
      if (host->views.GetCardInfo(i, &card, FALSE) && card.GetModelCode() != kSharedTunerModels[0] &&
          card.GetModelCode() != kSharedTunerModels[1])
        other = true;
    }
    if (!other) LeaveMultiViewAtOnce();
  }
  if (multiView) {
    CRect rect;
    GetVideoRect(host->views.GetCurrentIndex(), rect);
    return rect;
  }
  return m_rcVideo;
}

BOOL CMorlPage::OnRecordButton() {
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return FALSE;
  const CRect rect = PrepareRecordTarget();
  if (host->tuning.StartRecord(&rect, nullptr, nullptr, -1)) {
    UpdateButtonStates();
    return TRUE;
  }
  if (host->views.GetCurrentDeviceState() != video_state::kPreview) host->tuning.StartPreview(&rect);
  return FALSE;
}

BOOL CMorlPage::OnTimeShiftButton() {
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return FALSE;
  const CRect rect = PrepareRecordTarget();
  if (host->tuning.StartTimeShift(&rect) == 1) {
    UpdateButtonStates();
    return TRUE;
  }
  host->tuning.StartPreview(&rect);
  return FALSE;
}

BOOL CMorlPage::OnStopButton() {
  const PageHost* host = Host();
  int device = -1;
  CVideoWnd* video = CurrentView(&device);
  if (host == nullptr || video == nullptr) return FALSE;
  const int state = host->views.GetCurrentDeviceState();
  BOOL ok = TRUE;
  if (state == video_state::kPlayback || state == video_state::kDvd) {
    CMorlControl* control = GetControl();
    ok = control != nullptr && control->ChangeAction(device, kActionStop);
    ShowStatusMark(video, kMarkStopped, FALSE);
  } else {
    if (state == video_state::kRecord && host->config.IsCCDumpEnabled()) {
      if (CMorlControl* control = GetControl()) control->SetCCDumpState(video->m_nDeviceId, FALSE);
    }
    video->SetStateFlag(video_state::kRecord, FALSE);
    video->SetStateFlag(video_state::kTimeShift, FALSE);
    const CRect rect = DeviceTargetRect();
    ok = host->tuning.StartPreview(&rect) != 0;
  }
  UpdateButtonStates();
  return ok;
}

// --- channel, multi-device and multi-programme buttons ---

void CMorlPage::OnChannelButton(BOOL up) {
  if (m_b3DMode) return;
  const PageHost* host = Host();
  if (host == nullptr) return;
  if (IsStbSource()) {
    const CString device = StbDeviceName();
    PauseBeforeStbKey(device);
    host->config.IrSendNumber(kApplicationName, device, up ? 0 : 1);
    return;
  }
  StepChannel(up);
}

BOOL CMorlPage::OnMultiViewButton() {
  const PageHost* host = Host();
  if (host == nullptr) return FALSE;
  if (host->views.IsMultiView()) {
    // The toggle clears the several-devices-running flag itself.
    host->tuning.ToggleMultiView(nullptr, nullptr);
    UpdateVideoArea();
  } else {
    const int state = host->views.GetCurrentDeviceState();
    const bool busy = state == video_state::kRecord || state == video_state::kTimeShift;
    if (!(busy && IsSharedTunerModel())) {
      std::vector<CRect> rects;
      for (const CRect& design : m_DeviceVideoRects) {
        CRect scaled;
        ScaleRect(design, scaled);
        rects.push_back(scaled);
      }
      if (rects.size() == 1) rects.push_back(m_rcVideo);
      host->tuning.ToggleMultiView(&rects, nullptr);
      RaiseCurrentView();
      UpdateVideoArea();
    }
  }
  UpdateButtonStates();
  return TRUE;
}

BOOL CMorlPage::OnZonviewButton() {
  const PageHost* host = Host();
  if (host == nullptr) return FALSE;
  DWORD count = kDefaultZonviewCount;
  // A stored count the view cannot show would grow the rectangle list without bound.
  if (CMorlConfigure* config = GetConfigure(); config == nullptr || config->GetZonviewNumber(&count) != ERROR_SUCCESS ||
                                                count < 1 || count > kMaxZonviewCount)
    count = kDefaultZonviewCount;
  if (host->views.IsZonviewMode()) {
    const size_t remove = std::min<size_t>(count, m_DeviceVideoRects.size());
    m_DeviceVideoRects.resize(m_DeviceVideoRects.size() - remove);
    host->tuning.ToggleZonview(0, nullptr);
  } else {
    CRect scaled;
    ScaleRect(m_rcDesignVideo, scaled);
    std::vector<CRect> rects;
    for (DWORD i = 0; i < count; ++i) {
      m_DeviceVideoRects.push_back(m_rcDesignVideo);
      rects.push_back(scaled);
    }
    host->tuning.ToggleZonview(static_cast<int>(count), &rects);
    RaiseCurrentView();
  }
  UpdateButtonStates();
  return TRUE;
}

void CMorlPage::RaiseCurrentView() {
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (view != nullptr && view->GetSafeHwnd() != nullptr)
    ::SetWindowPos(view->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
