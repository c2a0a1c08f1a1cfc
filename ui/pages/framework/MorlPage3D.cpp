// MorlPage3D.cpp: the page base's way into 3D full screen: the 3D and 2D-to-3D buttons, the
// start over a played file, and the 3D menu's view and record commands. The way back out is the
// message hook's.
#include <vector>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/program/RecProgInfo.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/ConfigBox.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

namespace {

// Title shown on the message boxes raised from the 3D buttons.
constexpr LPCWSTR kCaption = L"ZantiQuorvane";
constexpr int kKeepSourceAspect = 3;

// The device's five stereoscopic values in the order the control object takes them; the
// control object's own when the frame keeps none for the device.
void StereoValues(const PageHost& host, int (&values)[5]) {
  // Output, input and display mode come first, then the two depth levels. Set3DVideoMode gets the
  // array by position with no labels, so swapping two entries here would silently apply one
  // setting as another.
  const Stereo3DSettings* settings = host.tuning.Get3DSettings();
  if (settings == nullptr) {
    for (int i = 0; i < 5; ++i) values[i] = host.config.GetMorlControl()->m_n3DVideoMode[i];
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
  // Answers whether the 3D button may go on. Without a host, configuration or device key the
  // answer is no and nothing is asked, so a true result also tells On3DButton that a host exists.
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return false;
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key == nullptr) return false;
  // Starts at 1 so that a read which leaves the value alone counts as a first run and the question
  // is asked.
  DWORD first = 1;
  config->GetIsQuil3DFirstRun(key, &first);
  // The key is let go before the modal box opens, and before the loop below opens keys for the
  // devices, this one possibly among them.
  key.reset();
  if (first == 0) return true;
  int check = 1;
  const int answer =
      host->boxes.ShowMessageBox(SkinText(GetResHolder(), 1066), kCaption, MB_YESNO | MB_ICONQUESTION, &check, FALSE);
  // The box reports through check, which goes in as 1. A 0 coming back stores the flag whichever
  // button was pressed, and later calls then return true without asking.
  if (check == 0) {
    // The question is for the first run of every device the user has.
    for (int i = 0; i < host->views.GetVideoWindowCount(); ++i) {
      auto deviceKey =
          config->OpenDeviceKey(host->config.GetMorlControl()->GetDeviceDisplayName(host->views.GetDeviceIdAt(i)));
      // A device whose key cannot be opened is skipped, and the others are still marked.
      if (deviceKey == nullptr) continue;
      config->SetIsQuil3DFirstRun(deviceKey, 0);
    }
  }
  return answer == IDYES;
}

// Opens a button's menu through the page's ordinary context menu handler. The position -1, -1 is
// what Windows passes when a context menu is asked for without a mouse point. A missing bar or
// button means no menu.
void CMorlPage::Open3DButtonMenu(UINT button) {
  const PageHost* host = Host();
  CWnd* bar = host != nullptr ? host->bars.GetFunctionBar() : nullptr;
  CWnd* buttonWnd = bar != nullptr && bar->GetSafeHwnd() != nullptr ? bar->GetDlgItem(static_cast<int>(button)) : nullptr;
  if (buttonWnd != nullptr) OnContextMenu(buttonWnd, -1, -1);
}

// Preview only opens the menu, and the chosen command does the switch in On3DMenuCommand; playback
// has no menu and switches at once. Other view states do nothing.
void CMorlPage::On3DButton() {
  if (!AskFirst3DRun()) return;
  const PageHost* host = Host();
  CVideoWnd* view = host->views.GetCurrentVideoWindow();
  if (view == nullptr || view->GetSafeHwnd() == nullptr) return;
  if (view->m_nState == video_state::kPreview) {
    Open3DButtonMenu(ids::kBtn3D);
  } else if (view->m_nState == video_state::kPlayback) {
    Start3DPlayback(false);
  }
}

void CMorlPage::On2DTo3DButton() {
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (view == nullptr || view->GetSafeHwnd() == nullptr) return;
  CMorlControl* control = host->config.GetMorlControl();
  const int device = host->views.GetCurrentDeviceId();
  // Conversion support belongs to the device, so it is tested before the state, and an unsupported
  // device gets the message in any state.
  if (!control->Is2dTo3dSupport(device)) {
    host->boxes.ShowMessageBox(SkinText(GetResHolder(), 1063), kCaption, MB_OK, nullptr, FALSE);
    return;
  }
  const int state = host->views.GetCurrentDeviceState();
  if (state == video_state::kPreview) {
    Open3DButtonMenu(ids::kBtn2DTo3D);
  } else if (state == video_state::kPlayback) {
    Start3DPlayback(true);
  }
}

// --- the start sequences ---

void CMorlPage::EnterStereoFullScreen(int device, bool twoDTo3D) {
  // Shared by playback and the menu commands, and called before either starts its stream. The
  // page's flag, the control's mode and the bars' flag are raised together, so code that leaves 3D
  // has to lower all three.
  const PageHost* host = Host();
  CMorlControl* control = host->config.GetMorlControl();
  int values[5] = {};
  StereoValues(*host, values);
  // Posted rather than sent, so it waits in the queue while the steps below run.
  host->window.PostMessage(zanti::msg::kStereoStarts, 0, 0);
  m_b3DMode = 1;
  control->Set3DMode(1);
  control->Set3DVideoMode(values);
  if (twoDTo3D) control->Enable2dTo3d(device, TRUE);
  host->bars.Set3DFullScreen(1);
}

// Called only after the stream has been started, which lets a failed 2D-to-3D preview return with
// the frame still on screen.
void CMorlPage::HideForStereo() {
  const PageHost* host = Host();
  if (host->bars.GetFunctionBar() != nullptr) host->bars.GetFunctionBar()->ShowWindow(SW_HIDE);
  if (host->bars.GetTitleBar() != nullptr) host->bars.GetTitleBar()->ShowWindow(SW_HIDE);
  host->window.ShowWindow(SW_HIDE);
}

void CMorlPage::Start3DPlayback(bool twoDTo3D) {
  const PageHost* host = Host();
  CVideoWnd* view = host->views.GetCurrentVideoWindow();
  const int device = host->views.GetCurrentDeviceId();
  // Leaving 3D restarts the played file from there.
  host->tuning.Remember3DPlayback(m_n3DPlayPosition);
  // The maximised state is noted before SW_RESTORE ends it, because it could not be read from the
  // window afterwards.
  if (host->bars.IsMaximized()) {
    host->bars.SetMaximizedBefore3D(TRUE);
    host->window.ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    host->window.ShowWindow(SW_RESTORE);
  }
  EnterStereoFullScreen(device, false);
  if (twoDTo3D) host->config.GetMorlControl()->Set2dTo3d(device, TRUE);
  if (view->m_pRecProgInfo == nullptr) {
    const std::vector<CString> list = host->tuning.GetPlaybackList();
    const int index = host->tuning.GetPlaybackIndex();
    // The range check comes before the cast, as an index of -1 would turn into a huge size_t. With
    // three entries, index 1 plays only the second, and -1 or 3 starts nothing.
    if (index >= 0 && index < static_cast<int>(list.size())) {
      const std::vector<CString> single{list[static_cast<size_t>(index)]};
      host->tuning.StartPlayback(&m_rcVideo, single, nullptr, 0, nullptr, CString(), host->tuning.GetShuffle(),
                                 host->tuning.GetRepeat(), nullptr);
    }
  } else {
    std::vector<CString> files;
    for (const CRecFileState& file : view->m_pRecProgInfo->m_Files) files.push_back(file.m_strPath);
    if (m_n3DPlayPosition >= 0 && m_n3DPlayPosition < static_cast<int>(files.size())) {
      // Recorded programmes are played one file at a time. The call gets the current file alone,
      // plus the whole list and the position in it: with four files and position 2, current holds
      // files[2] while files still holds all four.
      const std::vector<CString> current{files[static_cast<size_t>(m_n3DPlayPosition)]};
      CString store;
      if (CMorlConfigure* config = GetConfigure()) config->GetUserPath(store);
      store += L"/RecVideo.dat";
      // The record is copied by the frame before the view's own is replaced.
      const CRecProgInfo record(*view->m_pRecProgInfo);
      host->tuning.StartPlayback(&m_rcVideo, current, &files, m_n3DPlayPosition, &record, store,
                                 host->tuning.GetShuffle(), host->tuning.GetRepeat(), nullptr);
    }
  }
  host->views.SetAspectRatioMode(kKeepSourceAspect);
  HideForStereo();
  host->window.SetFocus();
}

void CMorlPage::On3DMenuCommand(UINT id) {
  const PageHost* host = Host();
  CVideoWnd* view = host->views.GetCurrentVideoWindow();
  if (view == nullptr) return;
  CMorlControl* control = host->config.GetMorlControl();
  const int device = host->views.GetCurrentDeviceId();
  // The four menu commands reduce to two independent flags. The 2D-to-3D record command, for
  // example, sets both, while plain 3D record sets only the second.
  const bool twoDTo3D = id == ids::kMenu2DTo3DPreview || id == ids::kMenu2DTo3DRecord;
  const bool record = id == ids::kMenu3DRecord || id == ids::kMenu2DTo3DRecord;
  if (host->bars.IsMaximized() && host->session.IsLivePageShown()) {
    host->bars.SetMaximizedBefore3D(TRUE);
    host->window.ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED);
    host->window.ShowWindow(SW_RESTORE);
  }
  EnterStereoFullScreen(device, twoDTo3D);
  const int started =
      record ? host->tuning.StartRecord(&m_rcVideo, nullptr, nullptr, -1) : host->tuning.StartPreview(&m_rcVideo);
  // Undoes what EnterStereoFullScreen set, conversion included, and returns ahead of
  // HideForStereo, so the bars and the window need no showing again.
  if (id == ids::kMenu2DTo3DPreview && started == 0) {
    m_b3DMode = 0;
    host->bars.Set3DFullScreen(0);
    control->Set3DMode(0);
    control->Enable2dTo3d(device, FALSE);
    host->window.PostMessage(zanti::msg::kBackTo2D, 0, 0);
    return;
  }
  // Only the 2D-to-3D preview keeps the aspect mode the view already had.
  if (id != ids::kMenu2DTo3DPreview) host->views.SetAspectRatioMode(kKeepSourceAspect);
  control->EvrSetFullScreen(device, 1);
  HideForStereo();
  HWND renderer = nullptr;
  // A child window is visible only while its parents are, so the renderer is detached and made a
  // window of its own to fill the screen once the frame is hidden.
  if (control->GetVideoWindow(device, &renderer) && renderer != nullptr) {
    LONG_PTR style = ::GetWindowLongPtrW(renderer, GWL_STYLE);
    // Clears the two child-related bits and adds the popup bit, leaving the rest alone: 0x56000000
    // becomes 0x14000000, then 0x94000000.
    style = (style & ~static_cast<LONG_PTR>(WS_CHILD | WS_CLIPCHILDREN)) | WS_POPUP;
    ::SetWindowLongPtrW(renderer, GWL_STYLE, style);
    ::SetParent(renderer, nullptr);
    // These metrics give the primary monitor's size, and the origin 0, 0 is that monitor's corner.
    // The window and the video inside it must get the same size.
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    ::SetWindowPos(renderer, HWND_TOPMOST, 0, 0, width, height, 0);
    control->ResizeVideoWindow(device, 0, 0, width, height);
    control->EvrRepaintVideo(device);
  }
  host->window.SetFocus();
}
