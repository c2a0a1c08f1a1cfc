// WindowPost.cpp: the notice path: the test sink when set, else the window system.
#include "audio/WindowPost.h"

#include <mutex>

#if __has_include("platform/win/WinUser.h")
#include "platform/win/WinUser.h"
#define MIXOREL_HAVE_WINDOWS 1
#endif

namespace mixorel {

namespace {
std::mutex g_sinkMutex;
PostSink g_sink;  // guarded by g_sinkMutex
}  // namespace

BOOL PostToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  {
    std::lock_guard lock(g_sinkMutex);
    if (g_sink) return g_sink(window, message, wParam, lParam);
  }
#if defined(MIXOREL_HAVE_WINDOWS)
  return PostMessageW(window, message, wParam, lParam);
#else
  return FALSE;
#endif
}

void SetPostSink(PostSink sink) {
  std::lock_guard lock(g_sinkMutex);
  g_sink = std::move(sink);
}

}  // namespace mixorel
