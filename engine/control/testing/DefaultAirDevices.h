// DefaultAirDevices.h: the devices of the default air as the control object loads them: the
// two halves of its combo card and the first card that is no combo; and a fixture whose
// control object (of the test's class) was initialised over that air.
#pragma once

#include <gtest/gtest.h>

#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "engine/device/testing/LogCapture.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"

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

template <typename Control>
class DefaultAirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(
        control_.Init(nullptr, folder_.path().wstring().c_str(), zanti::msg::kVolume, L"ZantiQuorvane", nullptr, L""),
        1);
    DefaultAirDevices devices;
    devices.Find(control_);
    ASSERT_FALSE(HasFailure());
    analog_ = devices.analog, digital_ = devices.digital, plain_ = devices.plain;
  }

  zoutside::engine::testing::Harness h_{zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR)};
  zanti::device::testing::LogCapture log_;  // before the layer, which takes its logger when made
  zplatform::base::testing::TempDir folder_{"air"};
  Control control_;
  int analog_ = -1, digital_ = -1, plain_ = -1;
};

}  // namespace zanti::control::testing
