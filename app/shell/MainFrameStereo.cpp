// MainFrameStereo.cpp: the way back from 3D full-screen to the windowed 2D view: the engine's
// fallback event, and the parts every leave of the 3D mode shares (2D-to-3D off, the bars, the
// renderer window back under its view).
#include "app/shell/MainFrame.h"

#include "app/config/MorlConfigure.h"
#include "engine/core/DebuggerOutput.h"
#include "engine/core/SourceKind.h"
#include "ui/pages/framework/MorlPage.h"

namespace {

constexpr int kRecordingText = 1062;
constexpr int kFullBars = 100;

bool BarsShowInDisplayMode(int mode) { return mode == 1 || mode == 2 || mode == 4 || mode == 8 || mode == 256; }

}  // namespace

int CMainFrame::StereoDevice() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return -1;
  int device = view->m_nDeviceId;
  // A combo card's component and HDMI inputs belong to the half before this one; the first
  // device has none before it.
  const int kind = view->m_nSourceKind;
  if (device > 0 && m_MorlControl.IsComboDevice(device) && (kind == SOURCE_COMPONENT || kind == SOURCE_HDMI))
    --device;
  return device;
}

void CMainFrame::Turn2dTo3dOff() {
  CVideoWnd* view = GetCurrentVideoWindow();
  const int nDevice = view ? view->m_nDeviceId : -1;
  if (!view || !m_MorlControl.Is2dTo3dEnabled(nDevice)) return;
  m_MorlControl.Enable2dTo3d(nDevice, FALSE);
  m_MorlControl.Set2dTo3d(nDevice, 0);
}

void CMainFrame::ShowBarsAfter3D() {
  const Stereo3DSettings* settings = Get3DSettings();
  if (!settings || !BarsShowInDisplayMode(settings->nDisplayMode)) return;
  if (GetTitleBar() || GetFunctionBar()) {
    if (CWnd* bar = GetTitleBar()) bar->ShowWindow(SW_SHOW);
    if (CWnd* bar = GetFunctionBar()) bar->ShowWindow(SW_SHOW);
  } else {
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    m_nBarAlpha = kFullBars;
    CWnd* focus = CWnd::GetFocus();
    CreateTitleBar(window, client);
    CreateFunctionBar(window, client);
    if (focus && focus->GetSafeHwnd())
      focus->SetFocus();
    else
      SetFocus();
    while (::ShowCursor(TRUE) < 0) {
    }
  }
  ShowWindow(SW_SHOW);
}

void CMainFrame::ReturnRendererFrom3D(int nDevice) {
  m_MorlControl.EvrSetFullScreen(nDevice, 0);
  CVideoWnd* view = GetCurrentVideoWindow();
  HWND video = nullptr;
  if (view && view->GetSafeHwnd() && m_MorlControl.GetVideoWindow(nDevice, &video) && video) {
    // The full-screen popup becomes a clipped child of the view again.
    const LONG style = ::GetWindowLongW(video, GWL_STYLE);
    ::SetWindowLongW(video, GWL_STYLE, (style & ~static_cast<LONG>(WS_POPUP)) | WS_CHILD | WS_CLIPSIBLINGS);
    ::SetParent(video, view->m_hWnd);
    m_MorlControl.ResizeVideoWindow(nDevice, view->m_rcVideo);
  }
  m_MorlControl.EvrRepaintVideo(nDevice);
}

void CMainFrame::FallBackTo2D() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view || !m_b3DFullScreen || m_bRestartPreview) return;
  ZANTITV::BASE::WriteDebuggerOutput(L"3D back to 2D");
  PostMessage(zanti::msg::kBackTo2D, 0, 0);
  m_MorlControl.Set3DMode(0);
  if (CMorlPage* page = GetActivePage()) page->Clear3DMode();
  const int device = StereoDevice();
  Turn2dTo3dOff();
  ShowBarsAfter3D();
  ReturnRendererFrom3D(device);
  if (m_bMaximizedBefore3D) {
    ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    ShowWindow(SW_SHOWMAXIMIZED);
    m_bMaximizedBefore3D = 0;
  }
  CRect rect = view->m_rcVideo;
  if (CMorlPage* page = GetActivePage()) page->GetVideoRect(m_nCurrentIndex, rect);
  if (GetDeviceStateAt(m_nCurrentIndex) == video_state::kRecord) {
    m_bBarsOverride = 1;
    ShowMessageBox(SkinText(kRecordingText, nullptr), L"ZantiQuorvane", MB_ICONINFORMATION, nullptr, FALSE);
    m_bBarsOverride = 0;
  }
  RestartAfter3D(view, rect, FALSE, FALSE);
  m_b3DFullScreen = 0;
}

void CMainFrame::Remember3DPlayback(int nFilePosition) {
  m_str3DSingleFile.Empty();
  m_n3DPlayPosition = nFilePosition;
  const CVideoWnd* view = GetCurrentVideoWindow();
  if (!view || view->m_pRecProgInfo) return;
  const int index = view->m_nPlayIndex;
  if (index >= 0 && index < static_cast<int>(view->m_PlayList.size()))
    m_str3DSingleFile = view->m_PlayList[static_cast<size_t>(index)];
}

void CMainFrame::RestartAfter3D(CVideoWnd* pView, const CRect& rect, BOOL bShuffle, BOOL bRepeat) {
  if (pView->m_nState != video_state::kPlayback) {
    StartPreview(&rect);
    return;
  }
  if (!m_str3DSingleFile.IsEmpty()) {
    // The file alone, kept as a list of one so that the next 3D start finds it again.
    const std::vector<CString> single{m_str3DSingleFile};
    StartPlayback(&rect, single, &single, 0, nullptr, CString(), bShuffle, bRepeat, nullptr);
    return;
  }
  if (pView->m_pRecProgInfo) {
    // The recorded programme goes on from the file the 3D playback started with.
    std::vector<CString> files;
    for (const CRecFileState& file : pView->m_pRecProgInfo->m_Files) files.push_back(file.m_strPath);
    if (files.empty()) return;
    const int position =
        m_n3DPlayPosition >= 0 && m_n3DPlayPosition < static_cast<int>(files.size()) ? m_n3DPlayPosition : 0;
    const std::vector<CString> from{files[static_cast<size_t>(position)]};
    const CRecProgInfo record(*pView->m_pRecProgInfo);
    CString store;
    if (m_pConfigure) m_pConfigure->GetUserPath(store);
    store += L"/RecVideo.dat";
    StartPlayback(&rect, from, &files, position, &record, store, bShuffle, bRepeat, nullptr);
    return;
  }
  const std::vector<CString> list = pView->m_PlayList;
  if (!list.empty()) StartPlayback(&rect, list, &list, pView->m_nPlayIndex, nullptr, CString(), bShuffle, bRepeat, nullptr);
}

// --- what the 3D settings box asks ---

BOOL CMainFrame::Is2dTo3dSupport(int nDevice) { return m_MorlControl.Is2dTo3dSupport(nDevice); }

int CMainFrame::GetSupport3DMode(int nDevice) {
  LONG mask = 0;
  return m_MorlControl.GetSupport3DMode(nDevice, &mask) ? static_cast<int>(mask) : 0;
}
