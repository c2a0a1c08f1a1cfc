// ZantiMorlApp.cpp: the application's start-up and orderly end.
#include "app/shell/ZantiMorlApp.h"

#include <clocale>

#include "app/config/LogSettings.h"
#include "app/shell/MainFrame.h"
#include "engine/core/FileUtil.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/SystemFolders.h"
#include "platform/com/CoInit.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/TerminationSignal.h"

namespace {
// WS_POPUP | WS_CLIPCHILDREN | WS_DLGFRAME | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
// WS_MAXIMIZEBOX.
constexpr DWORD kFrameStyle = 0x824F0000;
}  // namespace

CZantiMorlApp::CZantiMorlApp(std::unique_ptr<ZANTITV::LOG::LogSettingsSource> logSettings)
    : CWinApp(L"ZantiQuorvane"), m_pLogSettings(std::move(logSettings)) {
  if (!m_pLogSettings) m_pLogSettings = std::make_unique<zanti::config::RegistryLogSettings>();
}

CZantiMorlApp::~CZantiMorlApp() = default;

BOOL CZantiMorlApp::InitInstance() {
  if (FAILED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return FALSE;
  m_bComStarted = true;
  if (!ClaimSingleInstance()) return FALSE;
  // SIGTERM and SIGINT end the program through its frame; those before it exists wait for it.
  zplatform::win::PostMessageOnTerminationSignal(nullptr, zanti::msg::kTerminateRequest);
  std::setlocale(LC_ALL, "");
  InitLogTracker();
  Gdiplus::GdiplusStartupInput gdiplusInput;
  Gdiplus::GdiplusStartup(&m_GdiplusToken, &gdiplusInput, nullptr);
  SetCompanionObjectState(true);

  m_pMainFrame = std::make_unique<CMainFrame>();
  m_pMainWnd = m_pMainFrame.get();
  int cmdShow = m_nCmdShow;
  if (m_pMainFrame->CreateFrame(&cmdShow, 0, kFrameStyle, nullptr, 0) != 1) {
    ReleaseInstanceMutex();
    m_pMainWnd = nullptr;
    m_pMainFrame.reset();
    return FALSE;
  }
  if (cmdShow == SW_SHOWMAXIMIZED) m_pMainFrame->ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
  m_pMainFrame->SetStartingUp(TRUE);
  zplatform::win::PostMessageOnTerminationSignal(m_pMainFrame->GetSafeHwnd(), zanti::msg::kTerminateRequest);
  const BOOL initialized = m_pMainFrame->InitializeModules();
  m_pMainFrame->SetStartingUp(FALSE);
  if (!initialized) {
    if (m_pRootLogger) m_pRootLogger->Warn(L"Main Frame Initializes fail !!");
    return FALSE;  // the frame stays for ExitInstance
  }
  m_pMainFrame->ShowWindow(cmdShow);
  m_pMainFrame->UpdateWindow();
  ForceForegroundWindow(m_pMainFrame->GetSafeHwnd());
  return TRUE;
}

int CZantiMorlApp::ExitInstance() {
  bool restart = false;
  zplatform::win::PostMessageOnTerminationSignal(nullptr, 0);
  if (m_pMainFrame) {
    restart = m_pMainFrame->GetRestartFlag() != 0;
    m_pMainWnd = nullptr;
    m_pMainFrame.reset();
  }
  if (m_bComStarted) SetCompanionObjectState(false);
  ReleaseInstanceMutex();
  if (m_GdiplusToken) {
    Gdiplus::GdiplusShutdown(m_GdiplusToken);
    m_GdiplusToken = 0;
  }
  if (m_bComStarted) {
    ::CoUninitialize();
    m_bComStarted = false;
  }
  // The registry exists once logging was set up, whatever the mode: "LogMode" 3 leaves no root
  // logger but still made it.
  if (m_bLogConfigured) {
    ZANTITV::LOG::InfoTracker::ReleaseInstance();
    m_pRootLogger = nullptr;
    m_bLogConfigured = false;
  }
  if (restart) RestartProgram();
  return CWinApp::ExitInstance();
}

void CZantiMorlApp::InitLogTracker() {
  ZANTITV::LOG::LogStartupFolders folders;
  folders.documents = GetMyDocumentsFolder();
  folders.defaultBasePath = MapWindowsDefaultPath(L"C:\\MORLLog");
  // The default's folder stands for a drive root, which always exists there.
  CreateFolderPath(folders.defaultBasePath);
  m_pRootLogger = ZANTITV::LOG::ConfigureLogging(*m_pLogSettings, folders, m_pRootLogger);
  m_bLogConfigured = true;
}
