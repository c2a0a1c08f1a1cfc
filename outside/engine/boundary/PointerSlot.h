// PointerSlot.h: 32-bit slots for object pointers that byte layouts carry in 32-bit fields
// (the capture block's filters, a scan's context). 0 is null; a slot dropped once names
// nothing again: its value comes back only after a great many later drops (a HandleTable with
// a reuse delay).
// Any thread; the table holds no references.
#pragma once

#include "outside/engine/boundary/Export.h"
#include "platform/base/WinTypes.h"

// The slot of p (the same slot while p stays put), or 0 for null.
ZOUTSIDE_API DWORD PutPointerSlot32(void* p);
// The pointer of a live slot, else null.
ZOUTSIDE_API void* GetPointerSlot32(DWORD slot);
ZOUTSIDE_API void DropPointerSlot32(DWORD slot);
