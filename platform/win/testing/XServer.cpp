// XServer.cpp: starting and ending the private X server and its peer process.
#include "platform/win/testing/XServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

// Runs window tests against a real X server with two kinds of child process. The constructor forks
// Xvfb and reads the display number it picked from a pipe; RunPeer then executes the running test
// binary again with that display in its environment. A marker variable there lets the copy
// recognise itself as the peer. Both children are reaped by the same polling wait, with SIGKILL
// when time runs out.
extern char** environ;

namespace zplatform::win::testing {
namespace {

constexpr const char* kPeerMarker = "ZANTI_X_PEER";

// Waits up to `ms` for the child to end; true when it did (its status in *status).
bool WaitFor(pid_t pid, int ms, int* status) {
  // Polls once even for ms = 0, and 501 times for ms = 5000; the bound counts the sleeps only, so
  // real time runs slightly longer.
  for (int waited = 0; waited <= ms; waited += 10) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    usleep(10000);
  }
  return false;
}

}  // namespace

XServer::XServer(bool sharedMemory) {
  int fds[2];
  if (pipe(fds) != 0) return;
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the test program
    // If the parent died between fork and prctl, the death signal would never come; a changed
    // parent pid reveals that.
    if (getppid() != parent) _exit(127);
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    if (sharedMemory)
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
    else
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
             "-extension", "MIT-SHM", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With this write end left open, the read below would never see end of file when Xvfb fails to
  // start.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    return;
  }
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) display_ = ":" + number;
}

XServer::~XServer() {
  // After a failed start pid_ is -1, and kill(-1) would signal every process this user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  if (!WaitFor(pid_, 5000, &status)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
}

int XServer::RunPeer(const std::string& test) const {
  if (display_.empty()) return -1;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "ZANTI_SCREEN=", 13) != 0) env.push_back(*e);
  env.push_back("DISPLAY=" + display_);
  env.push_back("ZANTI_SCREEN=window");
  env.push_back("ZANTI_SCREEN_SIZE=1280x720");
  env.push_back(std::string(kPeerMarker) + "=1");
  // envp points into the strings of env, so env must stay unchanged until execve.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string filter = "--gtest_filter=" + test;
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, filter.data(), nullptr};
    execve("/proc/self/exe", argv, envp.data());
    _exit(127);
  }
  if (pid < 0) return -1;
  int status = 0;
  if (!WaitFor(pid, 60000, &status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsXPeer() { return std::getenv(kPeerMarker) != nullptr; }

}  // namespace zplatform::win::testing
