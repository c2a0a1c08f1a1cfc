// Log.cpp: engine log lines to standard error or a sink.
#include "outside/engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

namespace {
zplatform::sys::Mutex g_mutex;
std::function<void(const std::string&)> g_sink GUARDED_BY(g_mutex);
}  // namespace

void LogLine(const std::string& line) {
  zplatform::sys::MutexLock lock(g_mutex);
  if (g_sink)
    g_sink(line);
  else
    std::fprintf(stderr, "zoutside: %s\n", line.c_str());
}

void SetLogSink(std::function<void(const std::string&)> sink) {
  zplatform::sys::MutexLock lock(g_mutex);
  g_sink = std::move(sink);
}

}  // namespace zoutside::engine
