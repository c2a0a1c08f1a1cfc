// MainFrameStartup.cpp: the main frame's module start-up and release.
#include "app/shell/MainFrame.h"

#include <cstdlib>
#include <ctime>

#include "app/shell/PageFactory.h"
#include "app/shell/SkinPreload.h"
#include "app/shell/SplashWnd.h"
#include "app/shell/ZantiMorlApp.h"
#include "engine/core/Logger.h"
#include "platform/sys/Module.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Thread.h"
#include "ui/controls/StyleInfo.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"

namespace {

constexpr UINT kSplashId = 2999;
constexpr int kHomePageId = 1;

// Appends a "/" unless the path already ends with a separator.
CString WithSlash(const CString& path) {
  if (path.IsEmpty() || path[path.GetLength() - 1] == L'/' || path[path.GetLength() - 1] == L'\\') return path;
  return path + L"/";
}

// The program's own file, empty when it cannot be read.
CString ModulePath() {
  WCHAR module[MAX_PATH + 1] = {};
  DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? CString() : CString(module);
}

// The running application's instance state; 0 (a first instance) where there is none.
int InstanceState() {
  auto* app = dynamic_cast<CZantiMorlApp*>(AfxGetApp());
  return app ? app->GetInstanceState() : CZantiMorlApp::kFirstInstance;
}

// Whether this build has a class for the home page at all (the page families join it one by one).
bool HomePageIsBuilt(CPageLinker* linker) { return linker->IsPageBuilt(kHomePageId); }

}  // namespace

FrameStartupParts::FrameStartupParts()
    : makeConfigure([] { return std::make_unique<CMorlConfigure>(); }),
      makePageLinker([](CMainFrame* frame) { return new CPageLinker(frame->GetPageHost(), &MakeBuiltPage); }),
      skinFolder([](CMorlConfigure& configure) {
        CString resRoot, resType, folder;
        configure.GetResPath(resRoot);
        configure.GetResType(resType);
        folder.Format(L"%s/%s", resRoot.GetString(), resType.GetString());
        return folder;
      }) {}

BOOL CMainFrame::InitializeModules() {
  using ZANTITV::LOG::Logger;
  // 1. Configuration.
  m_pConfigure.reset();
  m_pConfigure = m_StartupParts.makeConfigure();
  if (!m_pConfigure || !m_pConfigure->Init()) {
    m_pConfigure.reset();
    Logger::Error(m_pLogger, L"ERROR: Initialize CMorlConfigure module fail.");
    return FALSE;
  }

  // 2. Settings taken into the frame.
  DWORD value = 0;
  if (m_pConfigure->GetAspectRatioMode(&value) == ERROR_SUCCESS) m_nAspectRatioMode = static_cast<int>(value);
  value = 0;
  if (m_pConfigure->GetTimeshiftEngine(&value) == ERROR_SUCCESS && value == 1) m_nTimeshiftMode = 2;
  value = 0;
  m_pConfigure->GetVideoRender(&value);
  SetVideoRender(static_cast<int>(value));
  if (m_pConfigure->GetIsOnlyCaptureDevice(&value) == ERROR_SUCCESS) m_bOnlyCaptureDevice = value ? TRUE : FALSE;

  // 3. Folders.
  CString userPath;
  m_pConfigure->GetUserPath(userPath);
  CString nativePath;
  if (m_pConfigure->GetNativePath(nativePath) == ERROR_SUCCESS)
    nativePath = WithSlash(nativePath);
  else
    nativePath = WithSlash(m_pConfigure->GetAppPath()) + L"Native/";
  const CString scheduleFile = WithSlash(userPath) + L"Schedule.xml";
  m_pConfigure->SetScheduleFile(scheduleFile);
  userPath = WithSlash(userPath);

  // 4. Programme collection, the schedule-service client and the remote-control input.
  try {
    m_pProgramCollector = std::make_unique<ZANTITV::PROGRAM::ProgramCollector>(nativePath, userPath);
    m_pScheduleMonitor = std::make_unique<ZANTITV::PROGRAM::ScheduleMonitor>(m_hWnd);
    delete m_pInformer;
    m_pInformer = new CInformer(this, &m_MorlControl);
  } catch (const std::bad_alloc&) {
    ::MessageBoxW(nullptr, L"Out of memory.", L"ZantiQuorvane", MB_OK | MB_ICONERROR);
    m_pProgramCollector.reset();
    return FALSE;
  }

  // 5. The device-initialisation thread, for a first instance only.
  if (InstanceState() == CZantiMorlApp::kFirstInstance) {
    HANDLE thread = ::CreateThread(nullptr, 0, &CMainFrame::DeviceInitThreadProc, this, CREATE_SUSPENDED, nullptr);
    if (!thread) return FALSE;
    m_hInitThread = thread;
    m_hDeviceThread = thread;
    ::ResumeThread(thread);
  }

  // 6. Skin folder.
  m_pResHolder.reset();
  CString resFile;
  m_pConfigure->GetResFileName(resFile);
  const CString skinFolder = m_StartupParts.skinFolder(*m_pConfigure);
  // The skin is read while the splash plays; step 10 takes it when nothing it was read for has
  // changed meanwhile.
  DWORD splashLanguage = 0;
  m_pConfigure->GetCurrentLanguage(&splashLanguage);
  std::unique_ptr<zanti::shell::SkinPreload> skinPreload;
  try {
    skinPreload = std::make_unique<zanti::shell::SkinPreload>(skinFolder, resFile, static_cast<int>(splashLanguage),
                                                              m_nAspectType, kHomePageId);
  } catch (const std::bad_alloc&) {
    // Read at step 10 instead.
  }

  // 7. Splash, played modally; ended early by a key, a click or a remote key.
  auto splash = std::make_unique<CSplashWnd>();
  m_pSplash = splash.get();
  CString splashFolder;
  splashFolder.Format(L"%s/Startup", skinFolder.GetString());
  splash->Play(splashFolder, kSplashId, this);

  // 8. Closed meanwhile.
  if (!::IsWindow(m_hWnd)) {
    m_pSplash = nullptr;
    m_pConfigure.reset();
    return FALSE;
  }

  // 9. Language.
  DWORD language = 0;
  m_pConfigure->GetCurrentLanguage(&language);
  ApplyInterfaceLanguage(static_cast<int>(language));  // no bars exist yet

  // 10. Resource holder.
  if (skinPreload) m_pResHolder = skinPreload->Take(skinFolder, resFile, static_cast<int>(language), m_nAspectType);
  skinPreload.reset();
  if (!m_pResHolder) {
    try {
      m_pResHolder = std::make_unique<CResHolder>(skinFolder, resFile, static_cast<int>(language), m_nAspectType);
    } catch (const std::bad_alloc&) {
      m_pSplash = nullptr;
      Logger::Error(m_pLogger, L"ERROR: Initialize CResHolder module fail.");
      return FALSE;
    }
    if (!m_pResHolder->Init()) {
      m_pSplash = nullptr;
      Logger::Error(m_pLogger, L"ERROR: CResHolder::Init() fail.");
      return FALSE;
    }
  }

  // 11. Function-bar layout.
  m_strSkinPath = skinFolder;
  ApplyFunctionBarLayout();
  // 12.
  EnsureMinimumWidth();

  // 13. Page linker.
  delete m_pPageLinker;
  m_pPageLinker = nullptr;
  try {
    m_pPageLinker = m_StartupParts.makePageLinker(this);
  } catch (const std::bad_alloc&) {
    m_pPageLinker = nullptr;
  }
  if (!m_pPageLinker) {
    m_pSplash = nullptr;
    Logger::Error(m_pLogger, L"ERROR: Initialize CPageLinker module fail.");
    return FALSE;
  }

  // 14. Device-change notices.
  m_pDeviceChange = std::make_unique<CUSBDeviceChange>(m_hWnd);

  // 15. Home page.
  if (!m_pPageLinker->ActivatePage(kHomePageId, 0)) {
    if (HomePageIsBuilt(m_pPageLinker)) {
      m_pSplash = nullptr;
      Logger::Error(m_pLogger, L"ERROR: Activate CMainPage module fail.");
      ::MessageBoxW(nullptr, L"Active main page fail", L"ZantiQuorvane", MB_OK);
      return FALSE;
    }
    // A build whose page families have not joined yet runs with an empty page area.
    Logger::Warn(m_pLogger, L"No home page in this build; the page area stays empty.");
  }

  // 16. Shared video-window pictures.
  LoadSharedPictures();

  // 17.
  InitTrayIcon();
  // 18.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // 19.
  RegisterSessionNotification(TRUE);

  // 20. The splash has done its part.
  m_pSplash = nullptr;
  splash.reset();

  // 21. To the front, and topmost when the user asked for it.
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  DWORD onTop = 0;
  if (m_pConfigure->GetAlwaysOnTop(&onTop) == ERROR_SUCCESS && onTop == 1)
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  // 22. Windows Media profiles of the user.
  if (ZANTITV::PROGRAM::CWmfProfileManager* profiles = GetWmfProfileManager()) {
    profiles->SetFolder(userPath);
    profiles->LoadCustomProfiles();
  }

  // 23. iEPG requests that arrived during start-up are handled now; later ones at once.
  if (m_bWatchRequestReady)
    PostMessage(WM_IEPG_WATCH, m_nWatchRequestW, m_nWatchRequestL);
  else
    m_bWatchRequestReady = TRUE;
  if (m_bRecordRequestReady)
    PostMessage(WM_IEPG_RECORD, m_nRecordRequestW, m_nRecordRequestL);
  else
    m_bRecordRequestReady = TRUE;
  return TRUE;
}

void CMainFrame::ApplyFunctionBarLayout() {
  std::unique_ptr<CStyleInfo> style = CStyleInfo::Load(m_strSkinPath + L"/Tool.xml");
  if (!style) {
    ZANTITV::LOG::Logger::Error(m_pLogger, L"ERROR: ReadXML(Tool.xml) fail.");
    return;
  }
  ApplyToolLayout(style.get());
  const int minWidth = style->m_nMinWidth;
  m_nMinFrameWidth = minWidth + minWidth / 15;
  CRect rect;
  GetWindowRect(&rect);
  if (rect.Width() >= m_nMinFrameWidth) return;
  const int screenW = ::GetSystemMetrics(SM_CXSCREEN);
  const int screenH = ::GetSystemMetrics(SM_CYSCREEN);
  const float ratio = screenH > 0 ? static_cast<float>(screenW) / static_cast<float>(screenH) : 1.0F;
  const int left = (screenW - m_nMinFrameWidth) / 2;
  const int top = static_cast<int>(static_cast<float>(left) / ratio) + (left != 0 ? 1 : 0);
  const int bottom = top + static_cast<int>(static_cast<float>(m_nMinFrameWidth) / ratio) + 1;
  MoveWindow(left, top, m_nMinFrameWidth, bottom - top, TRUE);
}

void CMainFrame::LoadSharedPictures() {
  const int first = m_bChineseUi ? 2506 : 2329;
  for (int id = first; id <= first + 1; ++id)
    if (HBITMAP picture = m_pResHolder->LoadImageById(id)) m_SharedPictures.animation.push_back(picture);
  m_SharedPictures.scrambled = m_pResHolder->LoadImageById(2509);
  m_SharedPictures.noProgram = m_pResHolder->LoadImageById(2510);
  m_SharedPictures.hdHidden = m_pResHolder->LoadImageById(2529);
  CVideoWnd::SetSharedPictures(&m_SharedPictures);
}

void CMainFrame::FreeSharedPictures() {
  if (CVideoWnd::GetSharedPictures() == &m_SharedPictures) CVideoWnd::SetSharedPictures(nullptr);
  for (HBITMAP picture : m_SharedPictures.animation) ::DeleteObject(picture);
  m_SharedPictures.animation.clear();
  for (HBITMAP* single : {&m_SharedPictures.scrambled, &m_SharedPictures.noProgram, &m_SharedPictures.hdHidden}) {
    if (*single) ::DeleteObject(*single);
    *single = nullptr;
  }
}

void CMainFrame::ReleaseModules() {
  // The device thread and the tune worker work on the modules below: they end first.
  EndDeviceThread();
  m_TuneWorker.Stop();
  // 1 to 3.
  SetRecProgList(nullptr);
  FreeSharedPictures();
  ShowTrayIcon(FALSE);
  m_hRecordTrayIcon = nullptr;  // never loaded: there is no tray here

  // 4.
  DWORD sleepAfterClose = TRUE;
  if (m_pConfigure) {
    m_pConfigure->SetAspectRatioMode(static_cast<DWORD>(m_nAspectRatioMode));
    if (m_pConfigure->GetExeSleepAfetrClose(&sleepAfterClose) != ERROR_SUCCESS) sleepAfterClose = TRUE;
  }
  // 5. The schedule service learns which program to start for a recording.
  if (m_pScheduleMonitor) {
    const CString module = ModulePath();
    if (!module.IsEmpty()) m_pScheduleMonitor->SetBeginAP(module);
    m_ScheduledRecording.Clear();
    if (sleepAfterClose != 1) m_pScheduleMonitor->CancelSleepTime();
    m_pScheduleMonitor->UninitScheduleServ();
    m_pScheduleMonitor.reset();
  }
  // 6.
  if (m_pConfigure) m_pConfigure->SetIsOnlyCaptureDevice(static_cast<DWORD>(m_bOnlyCaptureDevice));
  // 7. The page linker deletes every page.
  delete m_pPageLinker;
  m_pPageLinker = nullptr;
  m_pResHolder.reset();
  m_pConfigure.reset();
  m_pDeviceChange.reset();
  m_pProgramCollector.reset();
  // 8.
  if (m_pInformer) {
    m_pInformer->UninitRemoteServ();
    m_pInformer->ReleaseIrBlaster();
    delete m_pInformer;
    m_pInformer = nullptr;
  }
  // 9.
  m_pWmfProfileManager.reset();
  // 10. Every device state and the control layer.
  for (int device = 0; device < m_MorlControl.GetDeviceCount(); ++device) FreeHeldRecord(device);
  m_MorlControl.Uninit();
}

ZANTITV::PROGRAM::CWmfProfileManager* CMainFrame::GetWmfProfileManager() {
  if (!m_pWmfProfileManager) {
    try {
      m_pWmfProfileManager = std::make_unique<ZANTITV::PROGRAM::CWmfProfileManager>(&m_WmfSettingsLink);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  return m_pWmfProfileManager.get();
}
