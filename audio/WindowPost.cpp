// WindowPost.cpp: the notice sink.
#include "audio/WindowPost.h"

#include <mutex>

namespace mixorel {

namespace {
std::mutex g_sinkMutex;
PostSink g_sink;  // guarded by g_sinkMutex
}  // namespace

BOOL PostToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard lock(g_sinkMutex);
  return g_sink ? g_sink(window, message, wParam, lParam) : FALSE;
}

void SetPostSink(PostSink sink) {
  std::lock_guard lock(g_sinkMutex);
  g_sink = std::move(sink);
}

}  // namespace mixorel
