// LeakCounts.cpp: the counters the handle table and the task allocator keep.
#include "platform/base/testing/LeakCounts.h"

#include "platform/com/TaskMem_private.h"
#include "platform/sys/KernelObject_private.h"

size_t GetOpenHandleCountForTesting() { return zplatform::sys::OpenHandleCount(); }

long TaskMemLiveBlocksForTesting() { return zplatform::com::LiveTaskMemBlocks(); }
