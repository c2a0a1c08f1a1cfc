// EffectTable.h: the effects this library offers, by index. Adding an effect: its own file
// pair and one line in EffectTable.cpp.
#pragma once

#include <memory>

#include "plugins/transitions/TransEffect.h"

namespace zanti::transitions {

struct EffectEntry {
  const char* name;  // as the library reports it
  int transitionTime;  // milliseconds between two steps
  std::unique_ptr<CTransEffect> (*make)();
};

int EffectCount();
const EffectEntry* FindEffect(int index);  // null for an index not offered

}  // namespace zanti::transitions
