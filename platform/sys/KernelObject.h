// KernelObject.h: the one handle table of kernel objects and CloseHandle.
// Stands in for the handle calls of kernel32 (handleapi.h). Backed by a process-wide table.
// Differs from Windows: handles are multiples of 4 from the handle table of platform/base (at
// most 262144 open at once), never valid in another process; a closed handle stays invalid for
// millions of later ones. DuplicateHandle and handle inheritance are not offered.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

// Closes a handle to an event, mutex, semaphore, waitable timer, thread, file, find or
// change notification. An unknown or already closed handle gives FALSE, ERROR_INVALID_HANDLE.
// The object lives on while another handle (or, for a thread, the running thread) holds it.
BOOL CloseHandle(HANDLE hObject);
