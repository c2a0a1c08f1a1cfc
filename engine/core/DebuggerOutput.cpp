// DebuggerOutput.cpp: the debugger output, or the capture of the running test.
#include "engine/core/DebuggerOutput.h"

#include <atomic>

#include "platform/sys/Environment.h"

namespace ZANTITV::BASE {
namespace {
std::atomic<DebuggerOutputCapture> g_capture{nullptr};
}  // namespace

void WriteDebuggerOutput(LPCWSTR text) {
  if (!text) return;
  if (DebuggerOutputCapture capture = g_capture.load(std::memory_order_acquire)) {
    capture(text);
    return;
  }
  OutputDebugStringW(text);
}

void SetDebuggerOutputCapture(DebuggerOutputCapture capture) {
  g_capture.store(capture, std::memory_order_release);
}

}  // namespace ZANTITV::BASE
