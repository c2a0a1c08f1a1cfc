// LouvredEffect.h: CLouvredEffect, ten strips in which the new picture grows from each strip's
// left edge. The growth speeds up (offsets 0, 1, 4, 9, ...); the speed is kept after a run,
// so a second run on the same object is faster.
#pragma once

#include "plugins/transitions/TransEffect.h"

class CLouvredEffect : public CTransEffect {
 public:
  int Step(IEffectCanvas& canvas, const RECT& area, const Picture& oldPic, const Picture& newPic,
           bool whole) override;

 private:
  int32_t m_v = 1;  // growth of the offset at the next step
  int32_t m_d = 0;  // width of the new picture in each strip
};
