// LeftRightEffect.h: CLeftRightEffect, a push from the left: the old picture moves right and
// the new one enters at the left edge, a tenth of the area width per step.
#pragma once

#include "plugins/transitions/PushEffect.h"

class CLeftRightEffect : public CPushEffect {
 public:
  CLeftRightEffect() : CPushEffect(Axis::kHorizontal) {}
};
