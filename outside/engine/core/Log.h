// Log.h: the engine's own log lines (a card maker's component logs to standard error, not
// through the program's loggers). Tests capture the lines instead.
#pragma once

#include <functional>
#include <string>

#include "outside/engine/boundary/Export.h"

namespace zoutside::engine {

void LogLine(const std::string& line);
// Null restores standard error.
ZOUTSIDE_API void SetLogSinkForTesting(std::function<void(const std::string&)> sink);

}  // namespace zoutside::engine
