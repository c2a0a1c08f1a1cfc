// PushEffect.h: CPushEffect, the base of the push transitions: the old picture moves along one
// axis and the new one enters behind it from the area's start edge, a tenth of the area's length
// per step (at least one pixel, so an area shorter than ten pixels still ends).
#pragma once

#include "plugins/transitions/TransEffect.h"

class CPushEffect : public CTransEffect {
 public:
  enum class Axis { kHorizontal, kVertical };

  int Step(IEffectCanvas& canvas, const RECT& area, const Picture& oldPic, const Picture& newPic, bool whole) override;
  int Offset() const { return m_d; }

 protected:
  explicit CPushEffect(Axis axis) : m_Axis(axis) {}

 private:
  Axis m_Axis;
  int32_t m_d = 0;  // pixels pushed so far
};
