// ScheduleEndpoint.cpp: the default paths, and the test overrides.
#include "outside/services/schedule/ScheduleEndpoint.h"

#include <stdlib.h>

#include "outside/common/ProgramFolder.h"
#include "outside/common/RuntimeFolder.h"

namespace zoutside::schedule {
namespace {
std::string Env(const char* name) {
  const char* v = ::getenv(name);
  return v ? v : "";
}
}  // namespace

std::string ScheduleSocketPath() {
  if (std::string p = Env("ZANTI_SCHEDULE_SOCKET"); !p.empty()) return p;
  const std::string folder = zoutside::common::RuntimeFolder();
  return folder.empty() ? folder : folder + "/schedule.sock";
}

std::string ScheduleDatabasePath() {
  if (std::string p = Env("ZANTI_SCHEDULE_DB"); !p.empty()) return p;
  std::string data = Env("XDG_DATA_HOME");
  if (data.empty() || data[0] != '/') data = Env("HOME") + "/.local/share";
  return data + "/zantiquorvane/schedule.db";
}

std::string ScheduleDaemonPath() { return zoutside::common::ProgramFolder() + "/zanti-schedule"; }

std::string InstalledProgramPath() { return zoutside::common::ProgramFolder() + "/ZantiQuorvane"; }

}  // namespace zoutside::schedule
