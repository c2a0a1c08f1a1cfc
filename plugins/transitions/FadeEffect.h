// FadeEffect.h: CFadeEffect, the new picture blended over the old one in steps of 25 alpha.
// At completion the alpha stays at 255, so every later call answers 0 at once.
#pragma once

#include "plugins/transitions/TransEffect.h"

class CFadeEffect : public CTransEffect {
 public:
  int Step(IEffectCanvas& canvas, const RECT& area, const Picture& oldPic, const Picture& newPic,
           bool whole) override;

 private:
  uint8_t m_a = 0;
};
