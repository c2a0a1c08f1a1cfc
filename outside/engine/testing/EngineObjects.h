// EngineObjects.h: the engine's objects as a test makes them through COM: a class by id, an
// enumerated entry with its five filters and capture block, a capture graph built over it and
// what a graph hands out, and a multi-programme view over one service. Failures are test
// failures (gtest), not results.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/PointerSlot.h"
#include "outside/engine/boundary/ProgramRecords.h"
#include "outside/engine/boundary/ZonviewInterfaces.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ClassTable.h"
#include "platform/com/TaskMem.h"

namespace zoutside::engine::testing {

template <typename I>
CComPtr<I> Make(const CLSID& clsid) {
  CComPtr<I> p;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&p)), S_OK);
  return p;
}

// One enumerated entry: its five filters (held), names and the capture block over them.
struct Device {
  IUnknown* filters[5] = {};
  char nameA[128] = {};
  char nameB[128] = {};
  ~Device() { Release(); }
  void Release() {
    for (IUnknown*& f : filters)
      if (f) f->Release(), f = nullptr;
  }
  CaptureBlockBytes Block() const {
    CaptureBlock b;
    for (int i = 0; i < 5; ++i) b.filterSlots[i] = PutPointerSlot32(filters[i]);
    b.nameA = nameA;
    b.nameB = nameB;
    return b.Serialize();
  }
  std::array<DWORD, 5> Slots() const { return CaptureBlock::Parse(Block()).filterSlots; }
};

inline void Enumerate(IVideoDeviceEnum* e, LONG number, Device* d) {
  ASSERT_EQ(e->GetVideoDeviceFilters(number, d->filters, d->nameA, 128, d->nameB, 128, 0, 0), S_OK);
}

// A new capture graph (IAnalogGraph or IDigitalGraph) built over an enumerated entry.
template <typename G>
CComPtr<G> BuiltOver(const Device& d) {
  auto graph = Make<G>(CLSID_ZantivoGraphMaster);
  const CaptureBlockBytes block = d.Block();
  EXPECT_EQ(graph->BuildGraph(&block), S_OK);
  return graph;
}

// The DVB-T programme record that tunes service sid of the multiplex at khz.
inline DvbtProgramRecordBytes DvbtAt(LONG khz, LONG sid, LONG vpid = 0) {
  DvbtProgram p;
  p.frequency = khz;
  p.serviceId = sid;
  p.videoPid = vpid;
  DvbtProgramRecordBytes b;
  p.Write(&b);
  return b;
}

// What a graph hands out through its lookup, or null.
template <typename I, typename G>
CComPtr<I> Get(G* graph) {
  CComPtr<I> p;
  EXPECT_EQ(graph->GetGraphInterface(zplatform::com::IidOf<I>(), reinterpret_cast<void**>(&p)), S_OK);
  return p;
}

// The entries of the air now received, each enumerated once, with graphs built over them.
// Make it after the test's Harness; Release() before the leak check.
class Entries {
 public:
  // A new graph (IAnalogGraph or IDigitalGraph) over entry n (from 1).
  template <typename G>
  CComPtr<G> Built(LONG n) {
    Device& d = devices_.at(n - 1);
    if (!d.filters[0]) Enumerate(enumerator_, n, &d);
    return BuiltOver<G>(d);
  }
  void Release() {
    for (Device& d : devices_) d.Release();
    enumerator_.Release();
  }

 private:
  CComPtr<IVideoDeviceEnum> enumerator_ = Make<IVideoDeviceEnum>(CLSID_ZantivoGraphMaster);
  std::array<Device, 8> devices_;
};

// A one-window multi-programme view of the tuned multiplex's first service.
inline void ShowFirstServiceInAView(IDigitalGraph* graph) {
  auto view = Get<IZonviewSetting>(graph);
  ASSERT_TRUE(view);
  ASSERT_EQ(view->StartZonview(1), S_OK);
  LONG count = 0;
  BYTE* services = nullptr;
  ASSERT_EQ(view->GetServices(&count, &services), S_OK);
  ASSERT_GE(count, 1);
  ZonviewServiceInfoBytes first;
  std::memcpy(first.bytes, services, first.kSize);
  CoTaskMemFree(services);
  ASSERT_EQ(view->ShowService(0, first), S_OK);
}

}  // namespace zoutside::engine::testing
