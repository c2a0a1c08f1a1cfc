// TaskMem.h: the COM task allocator, shared by the objects that hand out memory and the
// callers that free it.
// Stands in for CoTaskMemAlloc, CoTaskMemRealloc and CoTaskMemFree. Backed by malloc.
// Differs from Windows: nothing; a zero-byte request still gives a distinct block.
#pragma once

#include "platform/base/WinTypes.h"

// Null when out of memory.
LPVOID CoTaskMemAlloc(SIZE_T cb);
// Null (and pv untouched) when out of memory; a null pv allocates; cb 0 frees and answers null.
LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb);
// Null is allowed.
void CoTaskMemFree(LPVOID pv);
