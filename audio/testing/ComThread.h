// ComThread.h: COM initialised on the test's thread for its lifetime, as the library's
// callers do (where the COM core is built).
#pragma once

#if __has_include("platform/com/CoInit.h")
#include "platform/com/CoInit.h"
#endif

namespace mixorel::testing {

class ComThread {
 public:
#if __has_include("platform/com/CoInit.h")
  ComThread() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComThread() { CoUninitialize(); }
#endif
};

}  // namespace mixorel::testing
