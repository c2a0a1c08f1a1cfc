// TaskMem_private.h: the task allocator's count of blocks alive, which leak checks read.
#pragma once

namespace zplatform::com {

// Blocks allocated and not yet freed, process-wide.
long LiveTaskMemBlocks();

}  // namespace zplatform::com
