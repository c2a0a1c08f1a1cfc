// TopDownEffect.h: CTopDownEffect, the left-right push turned on the vertical axis: the old
// picture moves down and the new one enters at the top, a tenth of the area height per step.
#pragma once

#include "plugins/transitions/PushEffect.h"

class CTopDownEffect : public CPushEffect {
 public:
  CTopDownEffect() : CPushEffect(Axis::kVertical) {}
};
