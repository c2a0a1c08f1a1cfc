// LeftRightEffect.h: CLeftRightEffect, a push from the left: the old picture moves right and
// the new one enters at the left edge, a tenth of the area width per step.
#pragma once

#include "plugins/transitions/TransEffect.h"

class CLeftRightEffect : public CTransEffect {
 public:
  int Step(IEffectCanvas& canvas, const RECT& area, const Picture& oldPic, const Picture& newPic,
           bool whole) override;
  int Offset() const { return m_d; }

 private:
  int32_t m_d = 0;  // pixels pushed so far
};
