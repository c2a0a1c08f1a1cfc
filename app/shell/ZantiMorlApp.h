// ZantiMorlApp.h: the application object: start-up logging and the orderly end.
#pragma once

#include <memory>

#include "engine/core/LogStartup.h"
#include "engine/core/Logger.h"

// CZantiMorlApp: one per process, on the user-interface thread. Installs the log sink before any
// window exists and releases the log registry last, after everything holding a logger is gone.
class CZantiMorlApp {
 public:
  // Reads the log settings from the given source; without one, from the registry.
  explicit CZantiMorlApp(std::unique_ptr<ZANTITV::LOG::LogSettingsSource> logSettings = nullptr);
  CZantiMorlApp(const CZantiMorlApp&) = delete;
  CZantiMorlApp& operator=(const CZantiMorlApp&) = delete;

  // Reads the "LOG" settings and the user data folder and installs the sink of the mode; keeps
  // the root logger (null when the mode installs nothing). Again later to reconfigure.
  void InitLogTracker();
  // Releases the log registry once logging was set up, also when the mode installed nothing;
  // the process's exit code.
  int ExitInstance();

  ZANTITV::LOG::Logger* GetRootLogger() const { return m_pRootLogger; }

 private:
  std::unique_ptr<ZANTITV::LOG::LogSettingsSource> m_pLogSettings;
  ZANTITV::LOG::Logger* m_pRootLogger = nullptr;  // owned by the log registry
  bool m_bLogConfigured = false;                  // InitLogTracker made the log registry
};
