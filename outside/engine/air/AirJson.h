// AirJson.h: the virtual air read from JSON, with a schema check that names the JSON path of
// every error (an unknown key is an error, so a fixture's typo cannot silently test nothing).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "outside/engine/air/Air.h"

namespace zoutside::engine {

// The most guide events one air may make, its rotas' seven days counted: a few bytes of rota
// must not become a guide the size of the memory.
inline constexpr size_t kMaxAirGuideEvents = 100000;

// The air, or false with one line per error ("cards[0].entries[1].capz: unknown key").
ZOUTSIDE_API bool ParseAir(const std::string& text, Air* air, std::vector<std::string>* errors);
// The air of a file: a missing, unreadable or invalid file gives an air without cards and one
// log line naming the file and the first error.
ZOUTSIDE_API Air LoadAirFile(const std::string& path);

}  // namespace zoutside::engine
