// Log.h: the engine's own log lines (a card maker's component logs to standard error, not
// through the program's loggers), or to a sink that takes them instead.
#pragma once

#include <functional>
#include <string>

#include "outside/engine/boundary/Export.h"

namespace zoutside::engine {

void LogLine(const std::string& line);
// Where the lines go instead of standard error; null restores standard error.
ZOUTSIDE_API void SetLogSink(std::function<void(const std::string&)> sink);

}  // namespace zoutside::engine
