// DefaultAirDevices.h: the devices of the default air as the control object loads them: the
// two halves of its combo card and the first card that is no combo.
#pragma once

#include <gtest/gtest.h>

#include "engine/control/MorlControl.h"

namespace zanti::control::testing {

struct DefaultAirDevices {
  int analog = -1, digital = -1, plain = -1;  // the analog TV half, the other half, a plain card

  // Finds them among control's records; a test without one of them fails.
  void Find(CMorlControl& control) {
    for (int i = 0; i < control.RecordCount(); ++i) {
      CardInfo info;
      control.Layer()->GetCardInfo(i, &info);
      if (!control.IsComboDevice(i)) plain = plain < 0 ? i : plain;
      else (info.HasAnalogTV() ? analog : digital) = i;
    }
    EXPECT_GE(analog, 0);
    EXPECT_GE(digital, 0);
    EXPECT_GE(plain, 0);
  }
};

}  // namespace zanti::control::testing
