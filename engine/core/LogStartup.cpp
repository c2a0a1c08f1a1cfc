// LogStartup.cpp: defaults, the three modes and the error file's header.
#include "engine/core/LogStartup.h"

#include <cstdio>

#include "engine/core/InfoTracker.h"
#include "engine/core/Tracker.h"
#include "platform/sys/FileApi.h"

namespace ZANTITV::LOG {
namespace {

const char kErrorFileHeader[] =
    "This is automaticly generated Error log file for Zanti Quorvane.\n"
    "Please dont delete it.\n"
    "When you will contact Zantivo Technologies Inc, please provide this log file.\n\n";

void ReadInt(LogSettingsSource& source, LPCWSTR name, int& value) {
  DWORD raw = 0;
  if (source.ReadLogDword(name, raw)) value = static_cast<int>(raw);
}

}  // namespace

LogSettings ReadLogSettings(LogSettingsSource& source, const LogStartupFolders& folders) {
  LogSettings settings;
  settings.basePath = folders.defaultBasePath;
  if (!source.ReadUserPath(settings.userDataFolder)) settings.userDataFolder = folders.documents;
  ReadInt(source, L"Level", settings.level);
  ReadInt(source, L"LogMode", settings.mode);
  if (settings.mode == LOG_MODE_ROTATING_FILES) {
    CString logPath;
    if (source.ReadLogString(L"LogPath", logPath)) settings.basePath = settings.userDataFolder + L"/ZantiQuorvane";
    ReadInt(source, L"MaxFileSize", settings.maxFileSize);
    ReadInt(source, L"LogFileCycleCount", settings.cycleCount);
  }
  return settings;
}

bool PrepareErrorFile(const CString& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExW(path, GetFileExInfoStandard, &data)) {
    const ULONGLONG size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size <= static_cast<ULONGLONG>(kErrorFileMaxBytes)) return true;
  }
  std::FILE* out = std::fopen(CStringA(path).GetString(), "wb");
  if (!out) return false;
  const bool written = WriteTextModeBytes(out, CStringA(kErrorFileHeader));
  return std::fclose(out) == 0 && written;
}

Logger* ConfigureLogging(LogSettingsSource& source, const LogStartupFolders& folders, Logger* previousRoot) {
  const LogSettings settings = ReadLogSettings(source, folders);
  InfoTracker* tracker = InfoTracker::GetInstance();
  tracker->ReleaseLogger(previousRoot);
  switch (settings.mode) {
    case LOG_MODE_ERROR_FILE_AND_DEBUGGER: {
      const CString errorFile = folders.documents + L"/" + kErrorFileName;
      PrepareErrorFile(errorFile);
      return tracker->InstallConsoleTracker(settings.level, errorFile);
    }
    case LOG_MODE_ROTATING_FILES:
      return tracker->InstallFileTracker(settings.level, settings.basePath, settings.maxFileSize,
                                         settings.cycleCount);
    case LOG_MODE_DEBUGGER:
      return tracker->InstallConsoleTracker(settings.level, settings.basePath);
    default:
      return nullptr;
  }
}

}  // namespace ZANTITV::LOG
