// ScheduleEndpoint.h: where the schedule service and its clients meet: the socket, the database
// and the service program. ZANTI_SCHEDULE_SOCKET and ZANTI_SCHEDULE_DB name others (tests).
#pragma once

#include <string>

namespace zoutside::schedule {

// "schedule.sock" in the per-user runtime folder; empty when there is no safe folder.
std::string ScheduleSocketPath();
// "zantiquorvane/schedule.db" in $XDG_DATA_HOME (else ~/.local/share).
std::string ScheduleDatabasePath();
// The service program "zanti-schedule" beside the running program.
std::string ScheduleDaemonPath();
// Starts the program file with no arguments, through an argument list (never a shell). On
// success *process (when given) is its handle, which the caller closes.
bool StartProgramFile(const std::string& path, void** process);

// The program the service may start: "ZantiQuorvane" beside the service program.
std::string InstalledProgramPath();

}  // namespace zoutside::schedule
