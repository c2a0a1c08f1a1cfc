// DriverList.cpp: one installed source behind a lock.
#include "platform/sys/DriverList.h"

#include <mutex>
#include <utility>

namespace {

// Made on first use, so it is ready even for calls during static initialisation.
std::mutex& SourceLock() {
  static std::mutex lock;
  return lock;
}

MediaDriverSource& Source() {
  static MediaDriverSource source;
  return source;
}

}  // namespace

std::vector<MediaDriverInfo> EnumeratePresentMediaDrivers() {
  MediaDriverSource source;
  {
    std::lock_guard<std::mutex> guard(SourceLock());
    // Copied under the lock and called after it is released, so a source may itself call
    // SetMediaDriverSource without deadlock.
    source = Source();
  }
  return source ? source() : std::vector<MediaDriverInfo>{};
}

MediaDriverSource SetMediaDriverSource(MediaDriverSource source) {
  std::lock_guard<std::mutex> guard(SourceLock());
  return std::exchange(Source(), std::move(source));
}
