// DeviceGraphs.h: the engine harness on the shipped air with the first hybrid card's analog
// graph (entry 1) and digital graph (entry 2) built, as a device would hold them, so state
// tests drive real graphs and read the journal. Checks for leaks when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/testing/Harness.h"
#include "platform/com/ComPtr.h"

namespace zanti::device::testing {

class DeviceGraphsTest : public ::testing::Test {
 protected:
  DeviceGraphsTest();
  ~DeviceGraphsTest() override;
  void TearDown() override;

  // The graphs over entries 1 and 2, built on first use.
  IAnalogGraph* Analog();
  IDigitalGraph* Digital();
  // The calls of one method as the journal shows them, without the interface prefix.
  std::vector<std::string> Calls(const IID& iid, int position) const { return h.Calls(iid, position); }
  // Every journal line in order that names one of these method prefixes ("IGraphControl.3").
  std::vector<std::string> Sequence(const std::vector<std::string>& prefixes) const;

  zoutside::engine::testing::Harness h;

 private:
  IUnknown* filters_[2][5] = {};
  CComPtr<IAnalogGraph> analog_;
  CComPtr<IDigitalGraph> digital_;
  void Enumerate(int entry);
  template <typename G>
  CComPtr<G> BuildOver(int entry);
};

}  // namespace zanti::device::testing
