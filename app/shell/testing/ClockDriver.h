// ClockDriver.h: runs a modal piece of the shell (the splash, module start-up, a wait for the
// device thread) under the test clock, moving virtual time on whenever the test's threads wait.
#pragma once

#include <functional>

namespace zanti::shell::testing {

// Runs `body` on this thread while a helper thread, each time at least one thread of the test
// waits, first offers the wait to `onWait` (which returns true when it acted, for example by
// posting a message) and otherwise moves the test clock 10 ms on.
void DriveTestClockWhile(const std::function<void()>& body, const std::function<bool()>& onWait = nullptr);

}  // namespace zanti::shell::testing
