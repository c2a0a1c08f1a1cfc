// TaskMem.cpp: the task allocator over malloc, counting the blocks alive.
#include "platform/com/TaskMem.h"

#include <atomic>
#include <cstdlib>

#include "platform/com/TaskMem_private.h"

namespace {
std::atomic<long> g_liveBlocks{0};
}  // namespace

LPVOID CoTaskMemAlloc(SIZE_T cb) {
  void* p = std::malloc(cb ? cb : 1);
  if (p) ++g_liveBlocks;
  return p;
}

LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb) {
  if (pv && cb == 0) {
    std::free(pv);
    --g_liveBlocks;
    return nullptr;
  }
  void* p = std::realloc(pv, cb ? cb : 1);
  if (p && !pv) ++g_liveBlocks;
  return p;
}

void CoTaskMemFree(LPVOID pv) {
  if (!pv) return;
  std::free(pv);
  --g_liveBlocks;
}

long zplatform::com::LiveTaskMemBlocks() { return g_liveBlocks.load(); }
