// ProgramLookup.h: the frame's programme searches that answer null instead of throwing.
#pragma once

#include <stdexcept>

#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"

namespace zanti::shell {

// The list's search, null where it throws for a programme that is not there.
template <typename... Args>
ZANTITV::PROGRAM::BaseProgramInfo* FindOrNull(ZANTITV::PROGRAM::ProgramInfos* list, Args... args) {
  if (!list) return nullptr;
  try {
    return list->Find(args...);
  } catch (const std::invalid_argument&) {
    return nullptr;
  }
}

// The collector's list filed under `path`, null where it throws for a list that is not there.
inline ZANTITV::PROGRAM::ProgramInfos* FindListOrNull(ZANTITV::PROGRAM::ProgramCollector* collector,
                                                      const CString& path) {
  if (!collector) return nullptr;
  try {
    return collector->FindProgramInfos(path);
  } catch (const std::invalid_argument&) {
    return nullptr;
  }
}

}  // namespace zanti::shell
