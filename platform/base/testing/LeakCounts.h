// LeakCounts.h: the platform's counts of what is alive, for tests that check nothing leaks.
#pragma once

#include <cstddef>

// Kernel object handles open in the process.
size_t GetOpenHandleCountForTesting();
// Task-allocator blocks allocated and not yet freed, process-wide.
long TaskMemLiveBlocksForTesting();
