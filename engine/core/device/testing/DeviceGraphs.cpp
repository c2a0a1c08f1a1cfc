// DeviceGraphs.cpp: the harness fixture with two built capture graphs.
#include "engine/core/device/testing/DeviceGraphs.h"

#include <fstream>
#include <sstream>

#include "outside/engine/boundary/PointerSlot.h"
#include "platform/com/ClassTable.h"

namespace zanti::device::testing {

namespace {
// Starts the harness from the shipped air text and builds each graph on first request over filters
// enumerated once per entry. The fixture owns graphs and filters until TearDown, which gives them
// back before the harness counts leaks.
std::string ShippedAir() {
  std::ifstream in(ZOUTSIDE_DEFAULT_AIR);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

template <typename I>
CComPtr<I> Make() {
  CComPtr<I> p;
  // A failure is reported but not fatal, so the caller then receives a null pointer.
  EXPECT_EQ(CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&p)), S_OK);
  return p;
}
}  // namespace

DeviceGraphsTest::DeviceGraphsTest() : h(ShippedAir()) {}

DeviceGraphsTest::~DeviceGraphsTest() = default;

void DeviceGraphsTest::TearDown() {
  // Graphs go before the filters they were built over, and both before the leak check.
  analog_.Release();
  digital_.Release();
  for (auto& entry : filters_)
    for (IUnknown*& f : entry)
      if (f) f->Release(), f = nullptr;
  h.ExpectNoLeaks();
}

void DeviceGraphsTest::Enumerate(int entry) {
  // A filled first slot marks the entry as enumerated; asking again would overwrite references
  // still to be released.
  if (filters_[entry][0]) return;
  CComPtr<IVideoDeviceEnum> e = Make<IVideoDeviceEnum>();
  char nameA[128] = {};
  char nameB[128] = {};
  // Entries count from 0 here and from 1 in the enumerator.
  ASSERT_EQ(e->GetVideoDeviceFilters(entry + 1, filters_[entry], nameA, 128, nameB, 128, 0, 0), S_OK);
}

// A graph built over the entry's filters, as the device builds its own.
template <typename G>
CComPtr<G> DeviceGraphsTest::BuildOver(int entry) {
  Enumerate(entry);
  CComPtr<G> graph = Make<G>();
  zoutside::engine::CaptureBlock block;
  // The block carries its pointers in 32-bit slots, hence the conversion.
  for (int i = 0; i < 5; ++i) block.filterSlots[i] = PutPointerSlot32(filters_[entry][i]);
  const CaptureBlockBytes bytes = block.Serialize();
  EXPECT_EQ(graph->BuildGraph(&bytes), S_OK);
  return graph;
}

IAnalogGraph* DeviceGraphsTest::Analog() {
  if (!analog_) analog_ = BuildOver<IAnalogGraph>(0);
  // The pointer is borrowed and valid until TearDown.
  return analog_;
}

IDigitalGraph* DeviceGraphsTest::Digital() {
  if (!digital_) digital_ = BuildOver<IDigitalGraph>(1);
  return digital_;
}

std::vector<std::string> DeviceGraphsTest::Sequence(const std::vector<std::string>& prefixes) const {
  std::vector<std::string> out;
  for (const std::string& line : h.Texts())
    for (const std::string& prefix : prefixes)
      if (line.rfind(prefix, 0) == 0) {
        out.push_back(line);
        // A line that matches several prefixes is listed once.
        break;
      }
  return out;
}

}  // namespace zanti::device::testing
