// ComThread.h: COM initialised on the test's thread for its lifetime, as the library's
// callers do before they call it.
#pragma once

#include "platform/com/CoInit.h"

namespace zanti::audio::testing {

class ComThread {
 public:
  ComThread() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComThread() { CoUninitialize(); }
  ComThread(const ComThread&) = delete;
  ComThread& operator=(const ComThread&) = delete;
};

}  // namespace zanti::audio::testing
