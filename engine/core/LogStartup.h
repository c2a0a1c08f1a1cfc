// LogStartup.h: the log settings read at start-up and the sink they install.
#pragma once

#include "engine/core/Logger.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::LOG {

// LogSettingsSource: where the start-up finds the per-user "UserPath" and the machine-wide "LOG"
// values. The configuration module supplies the registry-backed one; each read answers false when
// the key or the value is missing, and then the default applies.
class LogSettingsSource {
 public:
  virtual ~LogSettingsSource() = default;
  // The string "UserPath" of the per-user product key.
  virtual bool ReadUserPath(CString& path) = 0;
  // A DWORD value of the machine-wide "LOG" key ("Level", "LogMode", "MaxFileSize",
  // "LogFileCycleCount").
  virtual bool ReadLogDword(LPCWSTR name, DWORD& value) = 0;
  // A string value of the machine-wide "LOG" key ("LogPath").
  virtual bool ReadLogString(LPCWSTR name, CString& value) = 0;
};

// Answers every value missing, so every default applies.
class MissingLogSettings : public LogSettingsSource {
 public:
  bool ReadUserPath(CString&) override { return false; }
  bool ReadLogDword(LPCWSTR, DWORD&) override { return false; }
  bool ReadLogString(LPCWSTR, CString&) override { return false; }
};

// The modes of "LogMode".
enum LogMode : int {
  LOG_MODE_ERROR_FILE_AND_DEBUGGER = 0,  // debugger output, errors also to the error file
  LOG_MODE_ROTATING_FILES = 1,
  LOG_MODE_DEBUGGER = 2,                 // errors also to the base path, only if it exists
};

// The folders the start-up needs from the system.
struct LogStartupFolders {
  CString documents;        // the user's documents folder: error file, and "UserPath"'s default
  CString defaultBasePath;  // the log files' base path when none is configured
};

// The settings after defaults: level 2, mode 0, the default base path, 2048000 bytes, 1 file.
struct LogSettings {
  int level = 2;
  int mode = LOG_MODE_ERROR_FILE_AND_DEBUGGER;
  CString basePath;
  int maxFileSize = 2048000;
  int cycleCount = 1;
  CString userDataFolder;
};

// Reads the settings. With "LogMode" 1, a present "LogPath" makes the base path the user data
// folder followed by "/ZantiQuorvane"; its text shapes nothing else.
LogSettings ReadLogSettings(LogSettingsSource& source, const LogStartupFolders& folders);

// Name of the error file in the documents folder, and the size above which it starts afresh.
inline constexpr const wchar_t* kErrorFileName = L"MORL_ERROR_LOG.log";
inline constexpr long long kErrorFileMaxBytes = 1048576;

// Makes the error file anew with its header when it is missing or larger than the limit.
// Whether the file exists afterwards.
bool PrepareErrorFile(const CString& path);

// Reads the settings, releases the previous root logger and installs the sink of the mode.
// Returns the root logger, or null when the mode installs nothing (nothing is logged then).
// User-interface thread, before other threads log.
Logger* ConfigureLogging(LogSettingsSource& source, const LogStartupFolders& folders, Logger* previousRoot);

}  // namespace ZANTITV::LOG
