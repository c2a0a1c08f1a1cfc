// ScheduleEndpoint.cpp: the default paths, and the test overrides.
#include "outside/services/schedule/ScheduleEndpoint.h"

#include <stdlib.h>

#include "outside/common/ProgramFolder.h"
#include "outside/common/RuntimeFolder.h"
#include "platform/base/Utf.h"
#include "platform/sys/KernelObject.h"
#include "platform/sys/Process.h"

namespace zoutside::schedule {
namespace {
// An unset variable reads as an empty string, so an override set to nothing counts as absent and
// the default path is used.
std::string Env(const char* name) {
  const char* v = ::getenv(name);
  return v ? v : "";
}
}  // namespace

std::string ScheduleSocketPath() {
  if (std::string p = Env("ZANTI_SCHEDULE_SOCKET"); !p.empty()) return p;
  const std::string folder = zoutside::common::RuntimeFolder();
  // An empty folder is handed on as the failure; adding the name to it would give "/schedule.sock"
  // in the root directory.
  return folder.empty() ? folder : folder + "/schedule.sock";
}

std::string ScheduleDatabasePath() {
  if (std::string p = Env("ZANTI_SCHEDULE_DB"); !p.empty()) return p;
  std::string data = Env("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME such as "data" is ignored, since the database would then move with
  // the working directory.
  if (data.empty() || data[0] != '/') data = Env("HOME") + "/.local/share";
  return data + "/zantiquorvane/schedule.db";
}

std::string ScheduleDaemonPath() { return zoutside::common::ProgramFolder() + "/zanti-schedule"; }

bool StartProgramFile(const std::string& path, void** process) {
  const std::wstring app = zplatform::base::detail::Utf8ToWide(path);
  // The quotes keep a path with spaces as one argument, and CreateProcessW takes the command line
  // as a writable buffer.
  std::wstring cmd = L"\"" + app + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(app.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  CloseHandle(pi.hThread);
  if (process) *process = pi.hProcess;
  else CloseHandle(pi.hProcess);
  return true;
}

std::string InstalledProgramPath() { return zoutside::common::ProgramFolder() + "/ZantiQuorvane"; }

}  // namespace zoutside::schedule
