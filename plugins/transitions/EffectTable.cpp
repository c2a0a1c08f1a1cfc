// EffectTable.cpp: the list of effects.
#include "plugins/transitions/EffectTable.h"

#include "plugins/transitions/FadeEffect.h"
#include "plugins/transitions/LeftRightEffect.h"
#include "plugins/transitions/LouvredEffect.h"
#include "plugins/transitions/TopDownEffect.h"

namespace zanti::transitions {

namespace {

// Keeps the effects in a fixed table, indexed by position, where each entry carries a factory
// function stamped from one template, so callers can create an effect without knowing its class.
template <class T>
std::unique_ptr<CTransEffect> Make() {
  return std::make_unique<T>();
}

// Callers know effects by position, so moving an entry changes what its index means.
const EffectEntry kEffects[] = {
    {"Left-Right", 40, &Make<CLeftRightEffect>},
    {"Top-Down", 40, &Make<CTopDownEffect>},
    {"Fade", 40, &Make<CFadeEffect>},
    {"Louvred", 40, &Make<CLouvredEffect>},
};

}  // namespace

int EffectCount() { return static_cast<int>(sizeof(kEffects) / sizeof(kEffects[0])); }

const EffectEntry* FindEffect(int index) {
  if (index < 0 || index >= EffectCount()) return nullptr;
  return &kEffects[index];
}

}  // namespace zanti::transitions
