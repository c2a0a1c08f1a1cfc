// MorlControlOver.h: a control object whose layer is of a test's own class (one that answers
// or notes what the test needs), reachable as `layer` once Init made it.
#pragma once

#include <memory>

#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"

namespace zanti::control::testing {

template <typename TestLayer>
class MorlControlOver : public CMorlControl {
 public:
  MorlControlOver() : CMorlControl(zanti::msg::kRecordFileChanged) {}
  TestLayer* layer = nullptr;

 protected:
  std::unique_ptr<ZANTITV::CONTROL::Controllayer> MakeLayer(const CString& folder) override {
    auto made = std::make_unique<TestLayer>(folder);
    layer = made.get();
    return made;
  }
};

}  // namespace zanti::control::testing
