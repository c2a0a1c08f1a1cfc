// DebuggerOutput.cpp: the debugger output, or the capture of the running test.
#include "engine/core/DebuggerOutput.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/base/CString.h"

namespace ZANTITV::BASE {
namespace {
std::atomic<DebuggerOutputCapture> g_capture{nullptr};

// Stand-in until the platform's OutputDebugStringW lands: standard error when asked for.
void OutputToDebugger(LPCWSTR text) {
  static const bool enabled = std::getenv("ZANTI_DEBUG_OUTPUT") != nullptr;
  if (enabled) std::fputs(CStringA(text).GetString(), stderr);
}
}  // namespace

void WriteDebuggerOutput(LPCWSTR text) {
  if (!text) return;
  if (DebuggerOutputCapture capture = g_capture.load(std::memory_order_acquire)) {
    capture(text);
    return;
  }
  OutputToDebugger(text);
}

void SetDebuggerOutputCaptureForTesting(DebuggerOutputCapture capture) {
  g_capture.store(capture, std::memory_order_release);
}

}  // namespace ZANTITV::BASE
