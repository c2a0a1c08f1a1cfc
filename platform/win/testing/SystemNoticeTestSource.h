// SystemNoticeTestSource.h: the desktop notice source of tests: no D-Bus; it records the
// screen-saver inhibitions and lets a test raise the desktop's notices. Every test program that
// links the window layer's test helpers starts with it installed.
#pragma once

#include <mutex>

#include "platform/win/SystemNotify.h"

namespace zplatform::win::testing {

class TestNoticeSource : public SystemNoticeSource {
 public:
  void Watch(SystemNoticeSink* sink) override;
  bool InhibitScreenSaver(uint32_t* cookie) override;
  void ReleaseScreenSaver(uint32_t cookie) override;

  bool refuseInhibit = false;
  int inhibits = 0;
  int releases = 0;
  int watches = 0;
  uint32_t heldCookie = 0;  // 0 when none is held
};

// Installs a fresh test source and answers it (owned by the window layer).
TestNoticeSource* InstallTestNoticeSource();

// The desktop's notices, as a source would report them.
void RaiseSleep(bool sleeping);
void RaiseSessionLock(bool locked);
void RaiseDisplayChange(int width, int height);

}  // namespace zplatform::win::testing
