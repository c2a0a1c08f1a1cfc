// SimulatedAudioLayer.h: a layer made over the simulated audio system of a machine the test
// describes, for the tests of the layer's audio endpoint operations.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/control/Controllayer.h"
#include "platform/base/testing/TempDir.h"
#include "platform/com/CoInit.h"
#include "platform/coreaudio/SimulatedBackend.h"

namespace zanti::control::testing {

// Only a capture device: no default wave-out device for the program's volume and mute.
inline constexpr const char* kNoSpeakers = R"(
endpoint capture mic default Line In
part 1 Line In Jack
connector 1 in
)";

class SimulatedAudioLayer : public ::testing::Test {
 protected:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override {
    layer_.reset();
    zplatform::coreaudio::UseBackend(nullptr);
    CoUninitialize();
  }
  // Makes the layer over the machine's simulated audio system.
  void Use(const std::string& machine) {
    std::string error;
    sim_ = zplatform::coreaudio::SimulatedBackend::FromText(machine, &error);
    ASSERT_TRUE(sim_) << error;
    zplatform::coreaudio::UseBackend(sim_);
    layer_ = std::make_unique<ZANTITV::CONTROL::Controllayer>(CString(folder_.path().wstring().c_str()));
  }

  zplatform::base::testing::TempDir folder_{"layer"};
  std::shared_ptr<zplatform::coreaudio::SimulatedBackend> sim_;
  std::unique_ptr<ZANTITV::CONTROL::Controllayer> layer_;
};

}  // namespace zanti::control::testing
