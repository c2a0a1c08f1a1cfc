// ScheduleMain.cpp: zanti-schedule, the per-user schedule service. Usage:
//   zanti-schedule [--socket PATH] [--db PATH]
// Serves until SIGTERM or SIGINT; exits 1 when it cannot start (another service runs).
#include <signal.h>
#include <stdio.h>
#include <string.h>

#include <atomic>
#include <string>

#include "outside/services/schedule/ScheduleEndpoint.h"
#include "outside/services/schedule/ScheduleServer.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }
}  // namespace

int main(int argc, char** argv) {
  zoutside::schedule::ScheduleServer::Options options{zoutside::schedule::ScheduleSocketPath(),
                                                      zoutside::schedule::ScheduleDatabasePath(),
                                                      zoutside::schedule::InstalledProgramPath()};
  for (int i = 1; i + 1 < argc; i += 2) {
    if (strcmp(argv[i], "--socket") == 0) options.socketPath = argv[i + 1];
    else if (strcmp(argv[i], "--db") == 0) options.dbPath = argv[i + 1];
    else {
      fprintf(stderr, "zanti-schedule: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (options.socketPath.empty()) {
    fprintf(stderr, "zanti-schedule: no private runtime folder for the socket\n");
    return 1;
  }
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
  std::string error;
  auto server = zoutside::schedule::ScheduleServer::Create(options, &error);
  if (!server) {
    fprintf(stderr, "zanti-schedule: %s\n", error.c_str());
    return 1;
  }
  server->Run(g_stop);
  return 0;
}
