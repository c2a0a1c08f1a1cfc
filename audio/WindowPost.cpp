// WindowPost.cpp: the notice path.
#include "audio/WindowPost.h"

#include <mutex>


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
  return FALSE;  // the window system's PostMessage takes this place once it is built
}

void SetPostSink(PostSink sink) {
  std::lock_guard lock(g_sinkMutex);
  g_sink = std::move(sink);
}

}  // namespace mixorel
