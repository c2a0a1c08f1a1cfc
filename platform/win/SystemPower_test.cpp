// SystemPower_test.cpp: SetSystemPowerState and ExitWindowsEx against the test power source.
#include "platform/win/SystemPower.h"

#include <gtest/gtest.h>

#include "platform/base/WinError.h"
#include "platform/win/testing/SystemPowerTestSource.h"

namespace {

using zplatform::win::PowerRequest;
using zplatform::win::testing::InstallTestPowerSource;

// Every case installs a new test source, sets a marker as the last error and makes one call, then
// checks the result, the last error and what the source recorded. The marker shows that success
// leaves the last error alone and that a failure sets it.
TEST(SetSystemPowerState, AsksForStandbyOrHibernationAndFailsWithPrivilegeNotHeldWhenRefused) {
  struct Case {
    BOOL suspend;
    bool refuse;
    BOOL result;
    DWORD error;
    std::vector<PowerRequest> requests;
  } cases[] = {
      {TRUE, false, TRUE, 0xDEAD, {PowerRequest::kSuspend}},
      {FALSE, false, TRUE, 0xDEAD, {PowerRequest::kHibernate}},
      {TRUE, true, FALSE, ERROR_PRIVILEGE_NOT_HELD, {}},
  };
  for (const Case& c : cases) {
    auto* source = InstallTestPowerSource();
    source->refuse = c.refuse;
    SetLastError(0xDEAD);
    EXPECT_EQ(SetSystemPowerState(c.suspend, FALSE), c.result);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(source->Requests(), c.requests);
  }
}

// The rejected flag combinations never reach the source, so they fail with ERROR_INVALID_PARAMETER
// and record nothing. A refusal by the source gives ERROR_PRIVILEGE_NOT_HELD instead, which tells
// the two failures apart.
TEST(ExitWindowsEx, PowerOffGoesToThePowerSourceAndAnotherFormChangesNothing) {
  struct Case {
    UINT flags;
    bool refuse;
    BOOL result;
    DWORD error;
    size_t requests;
  } cases[] = {
      {EWX_POWEROFF, false, TRUE, 0xDEAD, 1},
      {EWX_POWEROFF | EWX_FORCE, false, TRUE, 0xDEAD, 1},
      {EWX_POWEROFF, true, FALSE, ERROR_PRIVILEGE_NOT_HELD, 0},
      {EWX_REBOOT, false, FALSE, ERROR_INVALID_PARAMETER, 0},
      {EWX_SHUTDOWN | EWX_POWEROFF, false, FALSE, ERROR_INVALID_PARAMETER, 0},
  };
  for (const Case& c : cases) {
    auto* source = InstallTestPowerSource();
    source->refuse = c.refuse;
    SetLastError(0xDEAD);
    EXPECT_EQ(ExitWindowsEx(c.flags, 0), c.result) << c.flags;
    EXPECT_EQ(GetLastError(), c.error) << c.flags;
    // Asserted rather than expected, because the check below reads the first element.
    ASSERT_EQ(source->Requests().size(), c.requests) << c.flags;
    if (c.requests) {
      EXPECT_EQ(source->Requests()[0], PowerRequest::kPowerOff);
    }
  }
}

}  // namespace
