// TopDownEffect.h: CTopDownEffect, the left-right push turned on the vertical axis: the old
// picture moves down and the new one enters at the top, a tenth of the area height per step.
#pragma once

#include "plugins/transitions/TransEffect.h"

class CTopDownEffect : public CTransEffect {
 public:
  int Step(IEffectCanvas& canvas, const RECT& area, const Picture& oldPic, const Picture& newPic,
           bool whole) override;

 private:
  int32_t m_d = 0;
};
