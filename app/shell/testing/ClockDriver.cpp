// ClockDriver.cpp: the test clock's helper thread for the shell's modal loops.
#include "app/shell/testing/ClockDriver.h"

#include <atomic>
#include <thread>

#include "platform/sys/Clock.h"
#include "platform/sys/Sync.h"
#include "platform/sys/testing/TestClock.h"

namespace zanti::shell::testing {

void DriveTestClockWhile(const std::function<void()>& body, const std::function<bool()>& onWait) {
  std::atomic<bool> done{false};
  HANDLE ended = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread driver([&] {
    while (!done) {
      if (!WaitForBlockedThreadsForTesting(1) || done) break;
      if (onWait && onWait()) continue;
      AdvanceTestClockForTesting(10);
    }
    ::SetEvent(ended);
  });
  body();
  done = true;
  // A wait the helper sees as blocked, so that it looks at `done` again.
  ::WaitForSingleObject(ended, INFINITE);
  driver.join();
  ::CloseHandle(ended);
}

}  // namespace zanti::shell::testing
