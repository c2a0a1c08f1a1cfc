// PulseDaemon.cpp: starting and stopping the test server.
#include "audio/testing/PulseDaemon.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/coreaudio/PulseBackend.h"

namespace zanti::audio::testing {

namespace {

// Finds the server program on PATH, writes a configuration into a fresh temporary folder, forks a
// child that becomes the server, and waits until a client connection succeeds. Start sets folder_
// before anything uses it; Server and Pactl build the socket address from it, so they are of use
// only after Start. A pid_ above zero means a child that still has to be reaped, and the
// destructor relies on that.
std::string FindProgram(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string candidate = dir + "/" + name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

}  // namespace

bool PulseDaemon::Start() {
  const std::string program = FindProgram("pulseaudio");
  if (program.empty()) {
    error_ = "no pulseaudio program on PATH";
    return false;
  }
  if (FindProgram("pactl").empty()) {
    error_ = "no pactl program on PATH";
    return false;
  }
  tmp_ = std::make_unique<zplatform::base::testing::TempDir>("pulse");
  folder_ = tmp_->Narrow();
  mkdir((folder_ + "/run").c_str(), 0700);
  {
    // The inner block closes the stream before the fork, so the file is flushed and complete when
    // the server reads it.
    std::ofstream config(folder_ + "/test.pa");
    config << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << folder_ << "/native\n"
           << "load-module module-null-sink sink_name=nullsink sink_properties=device.description=Null_Output\n"
           << "load-module module-null-sink sink_name=hdmi_fake sink_properties=device.description=Fake_HDMI\n"
           << "load-module module-null-source source_name=nullmic description=Null_Mic\n"
           << "set-default-sink nullsink\n"
           << "set-default-source nullmic\n";
  }
  pid_ = fork();
  if (pid_ < 0) {
    error_ = "cannot fork";
    return false;
  }
  if (pid_ == 0) {
    // The server must not outlive a test program that dies on an assertion or a sanitizer
    // report, nor hold the test runner's output pipe open after it (the runner would wait).
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal covers only a parent that dies after prctl; a changed parent id here means
    // it went before, and no signal would come.
    if (getppid() != parent) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      // A descriptor of 2 or less is itself one of the standard streams and must stay open.
      if (null > STDERR_FILENO) close(null);
    }
    // As root the server refuses a system-wide instance unless told this is a per-user one.
    setenv("XDG_RUNTIME_DIR", (folder_ + "/run").c_str(), 1);
    setenv("HOME", folder_.c_str(), 1);
    const std::string script = folder_ + "/test.pa";
    const std::string log = "--log-target=file:" + folder_ + "/pulse.log";
    execl(program.c_str(), "pulseaudio", "-n", "-F", script.c_str(), "--daemonize=no", "--exit-idle-time=-1",
          "--disallow-exit", "--use-pid-file=no", "--system=no", log.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the exit handlers and the unflushed stream buffers
    // copied from the test program.
    _exit(127);
  }
  // Poll briefly until the server answers or has died.
  for (int attempt = 0; attempt < 200; ++attempt) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child is reaped and its number may be reused; -1 keeps the destructor from signalling
      // another process.
      pid_ = -1;
      error_ = "pulseaudio exited at start (see " + folder_ + "/pulse.log)";
      return false;
    }
    if (access((folder_ + "/native").c_str(), F_OK) == 0 && zplatform::coreaudio::PulseBackend::Connect(Server().c_str(), 500)) return true;
    // 200 turns of 50 ms give about 10 s of sleep, plus the time spent in connection attempts. On
    // giving up, pid_ stays set, so the destructor still stops the server.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  error_ = "pulseaudio did not answer on " + Server();
  return false;
}

PulseDaemon::~PulseDaemon() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

std::string PulseDaemon::Pactl(const std::string& arguments) const {
  // 2>&1 puts pactl's error text into the result too, and the shell splits the arguments into
  // words. An empty result can also mean that popen failed.
  const std::string command = "PULSE_SERVER='" + Server() + "' pactl " + arguments + " 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

}  // namespace zanti::audio::testing
