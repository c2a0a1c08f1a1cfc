// DebugChannel.cpp: trace lines and one-time warnings on standard error.
#include "platform/base/DebugChannel.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace zplatform::base {
namespace {
// One lock for every channel, so lines of different modules never interleave.
// Never destroyed: threads may still trace while the process exits.
std::mutex& OutputLock() {
  static auto* m = new std::mutex;
  return *m;
}
}  // namespace

bool DebugChannel::ReadSwitch() const {
  const char* v = std::getenv(envVar_);
  bool on = v && *v && std::strcmp(v, "0") != 0;
  state_.store(on ? 1 : 0, std::memory_order_relaxed);
  return on;
}

void DebugChannel::Trace(const char* fmt, ...) const {
  char line[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  std::lock_guard lock(OutputLock());
  std::fprintf(stderr, "%s:%ld: %s\n", name_, static_cast<long>(syscall(SYS_gettid)), line);
}

void DebugChannel::WarnOnce(const char* what) const {
  static auto* warned = new std::set<std::string>;
  std::lock_guard lock(OutputLock());
  if (warned->insert(std::string(name_) + '\n' + what).second)
    std::fprintf(stderr, "%s: partly done: %s\n", name_, what);
}

}  // namespace zplatform::base
