// MorlPage3D.cpp: the page base's way into 3D full screen: the 3D and 2D-to-3D buttons, the
// start over a played file, and the 3D menu's view and record commands. The way back out is the
// message hook's.
#include <vector>

#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/VideoWnd.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/program/RecProgInfo.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/ConfigBox.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"

namespace {

constexpr LPCWSTR kCaption = L"ZantiQuorvane";
constexpr int kKeepSourceAspect = 3;

// The device's five stereoscopic values in the order the control object takes them; the
// control object's own when the frame keeps none for the device.
void StereoValues(CMainFrame& frame, int (&values)[5]) {
  const Stereo3DSettings* settings = frame.Get3DSettings();
  if (settings == nullptr) {
    for (int i = 0; i < 5; ++i) values[i] = frame.GetMorlControl()->m_n3DVideoMode[i];
    return;
  }
  values[0] = settings->nOutputMode;
  values[1] = settings->nInputMode;
  values[2] = settings->nDisplayMode;
  values[3] = settings->nDepthFieldLevel;
  values[4] = settings->nDepthPosLevel;
}

}  // namespace

using zanti::pages::SkinText;

// --- the buttons ---

bool CMorlPage::AskFirst3DRun() {
  CMainFrame* frame = GetFrame();
  CMorlConfigure* config = GetConfigure();
  if (frame == nullptr || config == nullptr) return false;
  CRegKey* key = config->OpenDeviceKey(frame->GetCurrentDeviceName());
  if (key == nullptr) return false;
  DWORD first = 1;
  config->GetIsQuil3DFirstRun(key, &first);
  config->CloseDeviceKey(key);
  if (first == 0) return true;
  int check = 1;
  const int answer =
      frame->ShowMessageBox(SkinText(GetResHolder(), 1066), kCaption, MB_YESNO | MB_ICONQUESTION, &check, FALSE);
  if (check == 0) {
    // The question is for the first run of every device the user has.
    for (int i = 0; i < frame->GetVideoWindowCount(); ++i) {
      CRegKey* deviceKey = config->OpenDeviceKey(frame->GetMorlControl()->GetDeviceDisplayName(frame->GetDeviceIdAt(i)));
      if (deviceKey == nullptr) continue;
      config->SetIsQuil3DFirstRun(deviceKey, 0);
      config->CloseDeviceKey(deviceKey);
    }
  }
  return answer == IDYES;
}

void CMorlPage::Open3DButtonMenu(UINT button) {
  CMainFrame* frame = GetFrame();
  CWnd* bar = frame != nullptr ? frame->GetFunctionBar() : nullptr;
  CWnd* buttonWnd = bar != nullptr && bar->GetSafeHwnd() != nullptr ? bar->GetDlgItem(static_cast<int>(button)) : nullptr;
  if (buttonWnd != nullptr) OnContextMenu(buttonWnd, -1, -1);
}

void CMorlPage::On3DButton() {
  if (!AskFirst3DRun()) return;
  CMainFrame* frame = GetFrame();
  CVideoWnd* view = frame->GetCurrentVideoWindow();
  if (view == nullptr || view->GetSafeHwnd() == nullptr) return;
  if (view->m_nState == video_state::kPreview) {
    Open3DButtonMenu(3032);
  } else if (view->m_nState == video_state::kPlayback) {
    Start3DPlayback(false);
  }
}

void CMorlPage::On2DTo3DButton() {
  CMainFrame* frame = GetFrame();
  CVideoWnd* view = frame != nullptr ? frame->GetCurrentVideoWindow() : nullptr;
  if (view == nullptr || view->GetSafeHwnd() == nullptr) return;
  CMorlControl* control = frame->GetMorlControl();
  const int device = frame->GetCurrentDeviceId();
  if (!control->Is2dTo3dSupport(device)) {
    frame->ShowMessageBox(SkinText(GetResHolder(), 1063), kCaption, MB_OK, nullptr, FALSE);
    return;
  }
  const int state = frame->GetCurrentDeviceState();
  if (state == video_state::kPreview) {
    Open3DButtonMenu(3033);
  } else if (state == video_state::kPlayback) {
    Start3DPlayback(true);
  }
}

// --- the start sequences ---

void CMorlPage::EnterStereoFullScreen(int device, bool twoDTo3D) {
  CMainFrame* frame = GetFrame();
  CMorlControl* control = frame->GetMorlControl();
  int values[5] = {};
  StereoValues(*frame, values);
  frame->PostMessage(zanti::msg::kStereoStarts, 0, 0);
  m_b3DMode = 1;
  control->Set3DMode(1);
  control->Set3DVideoMode(values);
  if (twoDTo3D) control->Enable2dTo3d(device, TRUE);
  frame->m_b3DFullScreen = 1;
}

void CMorlPage::HideForStereo() {
  CMainFrame* frame = GetFrame();
  if (frame->GetFunctionBar() != nullptr) frame->GetFunctionBar()->ShowWindow(SW_HIDE);
  if (frame->GetTitleBar() != nullptr) frame->GetTitleBar()->ShowWindow(SW_HIDE);
  frame->ShowWindow(SW_HIDE);
}

void CMorlPage::Start3DPlayback(bool twoDTo3D) {
  CMainFrame* frame = GetFrame();
  CVideoWnd* view = frame->GetCurrentVideoWindow();
  const int device = frame->GetCurrentDeviceId();
  // Leaving 3D restarts the played file from there.
  frame->Remember3DPlayback(m_n3DPlayPosition);
  if (frame->IsMaximized()) {
    frame->SetMaximizedBefore3D(TRUE);
    frame->ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    frame->ShowWindow(SW_RESTORE);
  }
  EnterStereoFullScreen(device, false);
  if (twoDTo3D) frame->GetMorlControl()->Set2dTo3d(device, TRUE);
  if (view->m_pRecProgInfo == nullptr) {
    const std::vector<CString> list = frame->GetPlaybackList();
    const int index = frame->GetPlaybackIndex();
    if (index >= 0 && index < static_cast<int>(list.size())) {
      const std::vector<CString> single{list[static_cast<size_t>(index)]};
      frame->StartPlayback(&m_rcVideo, single, nullptr, 0, nullptr, CString(), frame->GetShuffle(), frame->GetRepeat(),
                           nullptr);
    }
  } else {
    std::vector<CString> files;
    for (const CRecFileState& file : view->m_pRecProgInfo->m_Files) files.push_back(file.m_strPath);
    if (m_n3DPlayPosition >= 0 && m_n3DPlayPosition < static_cast<int>(files.size())) {
      const std::vector<CString> current{files[static_cast<size_t>(m_n3DPlayPosition)]};
      CString store;
      if (CMorlConfigure* config = GetConfigure()) config->GetUserPath(store);
      store += L"/RecVideo.dat";
      // The record is copied by the frame before the view's own is replaced.
      const CRecProgInfo record(*view->m_pRecProgInfo);
      frame->StartPlayback(&m_rcVideo, current, &files, m_n3DPlayPosition, &record, store, frame->GetShuffle(),
                           frame->GetRepeat(), nullptr);
    }
  }
  frame->SetAspectRatioMode(kKeepSourceAspect);
  HideForStereo();
  frame->SetFocus();
}

void CMorlPage::On3DMenuCommand(UINT id) {
  CMainFrame* frame = GetFrame();
  CVideoWnd* view = frame->GetCurrentVideoWindow();
  if (view == nullptr) return;
  CMorlControl* control = frame->GetMorlControl();
  const int device = frame->GetCurrentDeviceId();
  const bool twoDTo3D = id == 6274 || id == 6275;
  const bool record = id == 6273 || id == 6275;
  if (frame->IsMaximized() && m_pLinker != nullptr && m_pLinker->GetActivePageId() == kLivePage) {
    frame->SetMaximizedBefore3D(TRUE);
    frame->ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED);
    frame->ShowWindow(SW_RESTORE);
  }
  EnterStereoFullScreen(device, twoDTo3D);
  const int started = record ? frame->StartRecord(&m_rcVideo, nullptr, nullptr, -1) : frame->StartPreview(&m_rcVideo);
  if (id == 6274 && started == 0) {
    m_b3DMode = 0;
    frame->m_b3DFullScreen = 0;
    control->Set3DMode(0);
    control->Enable2dTo3d(device, FALSE);
    frame->PostMessage(zanti::msg::kBackTo2D, 0, 0);
    return;
  }
  if (id != 6274) frame->SetAspectRatioMode(kKeepSourceAspect);
  control->EvrSetFullScreen(device, 1);
  HideForStereo();
  HWND renderer = nullptr;
  if (control->GetVideoWindow(device, &renderer) && renderer != nullptr) {
    LONG_PTR style = ::GetWindowLongPtrW(renderer, GWL_STYLE);
    style = (style & ~static_cast<LONG_PTR>(WS_CHILD | WS_CLIPCHILDREN)) | WS_POPUP;
    ::SetWindowLongPtrW(renderer, GWL_STYLE, style);
    ::SetParent(renderer, nullptr);
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    ::SetWindowPos(renderer, HWND_TOPMOST, 0, 0, width, height, 0);
    control->ResizeVideoWindow(device, 0, 0, width, height);
    control->EvrRepaintVideo(device);
  }
  frame->SetFocus();
}
