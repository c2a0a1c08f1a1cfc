// DebuggerOutput.h: the engine's one way to the debugger output, with a capture for tests.
#pragma once

#include "platform/base/WinTypes.h"

namespace ZANTITV::BASE {

// Sends a finished text to the debugger output (OutputDebugStringW), or to the test capture
// when one is set. Any thread.
void WriteDebuggerOutput(LPCWSTR text);

// While set, every text goes to the capture instead of the debugger output; null restores it.
using DebuggerOutputCapture = void (*)(LPCWSTR text);
void SetDebuggerOutputCaptureForTesting(DebuggerOutputCapture capture);

}  // namespace ZANTITV::BASE
