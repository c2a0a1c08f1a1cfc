// ProgramLog.cpp: the log seam, writing to standard error on request.
#include "engine/program/ProgramLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace ZANTITV::PROGRAM {

// Formats a printf-style message and writes it as one line to standard error, after the padded
// logger name and level word.
void ProgramLog(const wchar_t* logger, LogLevel level, const wchar_t* format, ...) {
  static const bool enabled = std::getenv("ZANTI_DEBUG_OUTPUT") != nullptr;
  if (!enabled) return;
  // The order must match LogLevel, whose value is the index here.
  static const char* const kLevels[] = {"ERROR", "INFO", "WARN", "DEBUG"};
  CString text;
  va_list ap;
  va_start(ap, format);
  text.FormatV(format, ap);
  va_end(ap);
  std::fprintf(stderr, "%-20s %s %s\n", CStringA(logger).GetString(), kLevels[static_cast<int>(level)],
               CStringA(text).GetString());
}

}  // namespace ZANTITV::PROGRAM
