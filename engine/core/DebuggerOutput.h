// DebuggerOutput.h: the engine's one way to the debugger output, or to a capture instead.
#pragma once

#include "platform/base/WinTypes.h"

namespace ZANTITV::BASE {

// Sends a finished text to the debugger output (OutputDebugStringW), or to the capture when
// one is set. Any thread.
void WriteDebuggerOutput(LPCWSTR text);

// While set, every text goes to the capture instead of the debugger output; null restores it.
using DebuggerOutputCapture = void (*)(LPCWSTR text);
void SetDebuggerOutputCapture(DebuggerOutputCapture capture);

}  // namespace ZANTITV::BASE
