// PulseDaemon.h: a private PulseAudio server for tests: its own runtime folder and unix
// socket in a temporary folder, anonymous access, two null sinks and a null source; stopped
// and removed when the object goes. Tests skip when it cannot start.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "platform/base/testing/TempDir.h"

namespace zanti::audio::testing {

class PulseDaemon {
 public:
  PulseDaemon() = default;
  PulseDaemon(const PulseDaemon&) = delete;
  PulseDaemon& operator=(const PulseDaemon&) = delete;
  ~PulseDaemon();

  // False, with the reason in error(), when no server could be started and reached.
  bool Start();
  const std::string& error() const { return error_; }
  // The address for libpulse ("unix:<folder>/native").
  std::string Server() const { return "unix:" + folder_ + "/native"; }
  // Runs pactl against this server with fixed arguments; its standard output.
  std::string Pactl(const std::string& arguments) const;

 private:
  std::unique_ptr<zplatform::base::testing::TempDir> tmp_;  // removed after the server has stopped
  std::string folder_;
  std::string error_;
  pid_t pid_ = -1;
};

}  // namespace zanti::audio::testing
