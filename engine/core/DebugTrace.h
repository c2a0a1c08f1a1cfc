// DebugTrace.h: the interface side's printf-style trace to the debugger output.
#pragma once

#include "platform/base/WinTypes.h"

// Formats printf-style (wide; %s takes a wide string) and writes at most 255 characters of the
// result to the debugger output; longer text is cut. Independent of the loggers and their
// level: it always writes. Any thread.
void DebugTrace(LPCWSTR format, ...);
