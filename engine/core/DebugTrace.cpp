// DebugTrace.cpp: the 256-character trace.
#include "engine/core/DebugTrace.h"

#include <cstdarg>

#include "engine/core/DebuggerOutput.h"
#include "platform/base/CString.h"

namespace {
constexpr int kTraceBufferChars = 256;  // text plus its terminating zero
}

void DebugTrace(LPCWSTR format, ...) {
  if (!format) return;
  CString text;
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  // The cut comes after formatting, so it counts the expanded text: a 300-character result keeps
  // its first 255, a 255-character one stays whole.
  text.Truncate(kTraceBufferChars - 1);
  ZANTITV::BASE::WriteDebuggerOutput(text);
}
