// ZantiMorlApp.cpp: start-up logging and the orderly end of the application.
#include "app/shell/ZantiMorlApp.h"

#include "app/config/LogSettings.h"
#include "engine/core/FileUtil.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/SystemFolders.h"

CZantiMorlApp::CZantiMorlApp(std::unique_ptr<ZANTITV::LOG::LogSettingsSource> logSettings)
    : m_pLogSettings(std::move(logSettings)) {
  if (!m_pLogSettings) m_pLogSettings = std::make_unique<zanti::config::RegistryLogSettings>();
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

int CZantiMorlApp::ExitInstance() {
  // The registry exists once logging was set up, whatever the mode: "LogMode" 3 leaves no root
  // logger but still made it.
  if (m_bLogConfigured) {
    ZANTITV::LOG::InfoTracker::ReleaseInstance();
    m_pRootLogger = nullptr;
    m_bLogConfigured = false;
  }
  return 0;
}
