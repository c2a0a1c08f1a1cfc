// ProgramLog.h: the log seam of the programme data classes.
// The engine's named loggers are not in the tree yet; until they land each class writes its
// lines through this one function, which takes the logger name, the level and the text.
// Lines go to standard error when ZANTI_DEBUG_OUTPUT is set, and nowhere otherwise.
#pragma once

#include "platform/base/CString.h"

namespace ZANTITV::PROGRAM {

enum class LogLevel { Error, Info, Warn, Debug };

// printf-style (the class library's dialect: %s takes a wide string).
void ProgramLog(const wchar_t* logger, LogLevel level, const wchar_t* format, ...);

}  // namespace ZANTITV::PROGRAM
