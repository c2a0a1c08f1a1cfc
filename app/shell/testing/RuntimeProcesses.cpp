// RuntimeProcesses.cpp: found through /proc, by their environment.
#include "app/shell/testing/RuntimeProcesses.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace zanti::shell::testing {

namespace {

namespace fs = std::filesystem;

// Picks processes by the runtime folder in their /proc environment, signals them all in a first
// pass and waits for each in a second, so that they shut down side by side. A zombie counts as
// ended, since it lingers until its parent reaps it.
bool Gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  // The name in parentheses may itself hold ')', so the last one counts: in "7 (a) b) Z 1" the
  // state is two characters after it.
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

}  // namespace

void EndProcessesOf(const fs::path& runtime) {
  // The closing NUL ends the entry, so /tmp/run does not match /tmp/run2.
  const std::string mark = "XDG_RUNTIME_DIR=" + runtime.string() + '\0';
  std::vector<pid_t> ended;
  std::error_code listing;
  for (auto it = fs::directory_iterator("/proc", listing); !listing && it != fs::directory_iterator();
       it.increment(listing)) {
    const std::string name = it->path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream file(it->path() / "environ");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // An environment that can't be read gives empty text and is skipped here.
    if (text.find(mark) == std::string::npos) continue;
    const pid_t pid = std::atoi(name.c_str());
    if (kill(pid, SIGTERM) == 0) ended.push_back(pid);
  }
  for (pid_t pid : ended) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until && !Gone(pid))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace zanti::shell::testing
