// DebugChannel.h: the debug channel that each platform module traces on.
// Lines go to standard error with the module's name and the thread; tracing is on when the
// module's environment variable is set (and not "0"), read once. Warnings about partial
// behaviour are written once per text, whether tracing is on or not.
#pragma once

#include <atomic>

namespace zplatform::base {

class DebugChannel {
 public:
  constexpr DebugChannel(const char* name, const char* envVar) : name_(name), envVar_(envVar) {}
  DebugChannel(const DebugChannel&) = delete;
  DebugChannel& operator=(const DebugChannel&) = delete;

  bool On() const {
    int s = state_.load(std::memory_order_relaxed);
    return s < 0 ? ReadSwitch() : s != 0;
  }
  // One line "name:thread: text"; callers test On() first (the macro does) so that arguments
  // cost nothing while the channel is off.
  void Trace(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));
  void WarnOnce(const char* what) const;

 private:
  bool ReadSwitch() const;

  const char* name_;
  const char* envVar_;
  mutable std::atomic<int> state_{-1};  // -1 not read yet, 0 off, 1 on
};

}  // namespace zplatform::base

// Traces on a channel only when it is on; the arguments are evaluated only then.
#define ZPLATFORM_TRACE(channel, ...)              \
  do {                                             \
    if ((channel).On()) (channel).Trace(__VA_ARGS__); \
  } while (0)
