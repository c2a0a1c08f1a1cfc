// RrtFile.h: the engine's file of rating-region tables ("RRT.dat"): a 32-bit count, then per
// table its region and version bytes and the table's record (RrtRecord::kSize bytes), in the
// class library's archive form. The engine writes it at the storage path it is given; the
// install ships one made from the built-in air. Any thread; no shared state.
#pragma once

#include <vector>

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/GuideRecords.h"
#include "platform/base/CString.h"

namespace zoutside::engine {

// A table of the air as the engine hands it out.
ZOUTSIDE_API RrtRecord RrtOf(const AirRrt& table);

// Replaces the file at path with the tables; false when it cannot be written.
ZOUTSIDE_API bool WriteRrtFile(const std::vector<AirRrt>& tables, const CString& path);

// The tables of the file; false (tables untouched) when it cannot be read or is damaged.
ZOUTSIDE_API bool ReadRrtFile(const CString& path, std::vector<RrtRecord>* tables);

}  // namespace zoutside::engine
