// WindowPost.cpp: the notice path: a test's sink when set, else the window system.
#include "audio/WindowPost.h"

#include <mutex>

#include "platform/win/WinUser.h"

namespace zanti::audio {

namespace {
std::mutex g_sinkMutex;
PostSink g_sink;  // guarded by g_sinkMutex
}  // namespace

BOOL PostToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  {
    std::lock_guard lock(g_sinkMutex);
    if (g_sink) return g_sink(window, message, wParam, lParam);
  }
  return PostMessageW(window, message, wParam, lParam);
}

void SetPostSink(PostSink sink) {
  std::lock_guard lock(g_sinkMutex);
  g_sink = std::move(sink);
}

}  // namespace zanti::audio
