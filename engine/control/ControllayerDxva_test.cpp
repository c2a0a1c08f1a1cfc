// ControllayerDxva_test.cpp: the decoder-acceleration probe over a scripted test graph (a
// machine that accelerates and one that does not) and over the platform's own graph: the bits
// each machine earns, what the probe creates, the media type it offers, and the cache.
#include "engine/control/ControllayerDxva.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/InfoTracker.h"
#include "engine/device/testing/LogCapture.h"
#include "platform/base/testing/TempDir.h"

namespace ZANTITV::CONTROL {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using zplatform::media::DxvaRenderer;
using zplatform::media::DxvaTestGraph;

const char* Name(DxvaRenderer r) {
  switch (r) {
    case DxvaRenderer::kOverlayMixer: return "Overlay";
    case DxvaRenderer::kVmr7: return "VMR7";
    case DxvaRenderer::kVmr9: return "VMR9";
  }
  return "?";
}

// What the scripted machine has.
struct Machine {
  // A default Machine has no renderers, modes or connections, so it earns nothing until a test
  // fills these in; Accelerating gives the usual starting point.
  bool graph = true;                                  // the graph and its builder can be made
  std::set<DxvaRenderer> renderers;                   // those that can be created
  bool input = true;                                  // renderers have their input pin
  bool accelerator = true;                            // the input has an accelerator
  std::vector<GUID> modes;                            // offered, in order
  std::set<GUID> accepts;                             // accepted by QueryAccept
  int maxHeight = 1080;                               // the largest picture accepted
  bool decoder = true;
  std::set<DxvaRenderer> connects;                    // the decoder connects to these
};

// Every step the probe takes, as text, across all graphs made.
using Steps = std::vector<std::string>;

// The probe destroys its graph at the end of each size it tests, so steps and formats are written
// to vectors the test owns and can read afterwards. The machine is held by reference and must
// outlive the graph.
class ScriptedGraph : public DxvaTestGraph {
 public:
  ScriptedGraph(const Machine& m, Steps* steps, std::vector<VIDEOINFOHEADER2>* formats)
      : m_(m), steps_(steps), formats_(formats) {}
  bool AddRenderer(DxvaRenderer r) override {
    // Recorded before the answer is known, so an attempt to add a renderer the machine lacks shows
    // up as a step too.
    steps_->push_back(std::string("add ") + Name(r));
    return m_.renderers.count(r) != 0;
  }
  void RemoveRenderer(DxvaRenderer r) override { steps_->push_back(std::string("remove ") + Name(r)); }
  bool AddDecoder() override {
    steps_->push_back("add decoder");
    return m_.decoder;
  }
  void RemoveDecoder() override { steps_->push_back("remove decoder"); }
  // The pin checks and the mode listing leave no step, so the exact step lists in the tests hold
  // only additions, removals, queries and connections.
  bool HasFreeInput(DxvaRenderer) override { return m_.input; }
  bool HasFreeOutput() override { return true; }
  bool GetVideoAcceleratorGUIDs(DxvaRenderer, std::vector<GUID>* modes) override {
    if (!m_.accelerator) return false;
    *modes = m_.modes;
    return true;
  }
  HRESULT QueryAccept(DxvaRenderer r, const AM_MEDIA_TYPE& type) override {
    const auto* format = reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat);
    // Copied by value, because the format belongs to a media type that lives only as long as one
    // TestDxvaGraph call.
    formats_->push_back(*format);
    steps_->push_back(std::string("accept? ") + Name(r) + " " + std::to_string(format->bmiHeader.biHeight));
    // Both the mode and the height must pass. Refusal is S_FALSE rather than a failure code, which
    // makes the tests catch a probe that accepts any success code.
    return m_.accepts.count(type.subtype) && format->bmiHeader.biHeight <= m_.maxHeight ? S_OK : S_FALSE;
  }
  HRESULT ConnectDirect(DxvaRenderer r, const AM_MEDIA_TYPE& type) override {
    // Checking the subtype again proves that the mode accepted in the query stage was carried over
    // to the connection.
    const bool ok = m_.connects.count(r) && m_.accepts.count(type.subtype);
    steps_->push_back(std::string("connect ") + Name(r) + (ok ? " ok" : " refused"));
    return ok ? S_OK : E_FAIL;
  }
  void Disconnect(DxvaRenderer r) override { steps_->push_back(std::string("disconnect ") + Name(r)); }

 private:
  const Machine& m_;
  Steps* steps_;
  std::vector<VIDEOINFOHEADER2>* formats_;
};

// The probe needs nothing from the layer but its logger, so no device is ever offered here.
class NoDevices : public LayerDevices {
 public:
  DEVICE::TVDevice* CheckedDevice(int) const override { return nullptr; }
  int DeviceCount() const override { return 0; }
  LOG::Logger* LayerLogger() const override { return logger; }
  LOG::Logger* logger = nullptr;
};

class Probe : public ControllayerDxva {
 public:
  explicit Probe(zplatform::media::DxvaGraphMaker make) : ControllayerDxva(std::move(make)) {}

 protected:
  const LayerDevices& Devices() const override { return devices; }

 public:
  NoDevices devices;
};

// The graph maker captures this, so the object has to stay where it was built. The atomic inside
// the probe already rules out copying and moving it.
class ScriptedProbe {
 public:
  explicit ScriptedProbe(Machine m)
      : machine(std::move(m)), probe([this]() -> std::unique_ptr<DxvaTestGraph> {
          // Counted before the machine is asked whether it has a graph, so failed attempts count
          // as well.
          ++graphs;
          if (!machine.graph) return nullptr;
          return std::make_unique<ScriptedGraph>(machine, &steps, &formats);
        }) {}
  Machine machine;
  Steps steps;
  std::vector<VIDEOINFOHEADER2> formats;
  int graphs = 0;
  Probe probe;
};

const std::set<DxvaRenderer> kAllRenderers = {DxvaRenderer::kOverlayMixer, DxvaRenderer::kVmr7, DxvaRenderer::kVmr9};

Machine Accelerating() {
  Machine m;
  m.renderers = kAllRenderers;
  // Mode A is not one the probe looks for and is skipped without a query. Mode C is queried and
  // refused, then D is accepted, so an accepting renderer sees two queries at each size.
  m.modes = {DXVA_ModeMPEG2_A, DXVA_ModeMPEG2_C, DXVA_ModeMPEG2_D};
  m.accepts = {DXVA_ModeMPEG2_D};
  m.connects = kAllRenderers;
  return m;
}

TEST(ControllayerDxva, TheBitsEachMachineEarns) {
  struct Row {
    const char* name;
    std::function<void(Machine&)> change;
    LONG all;  // GetSupportDXVAMode
    LONG vmr;  // GetSupportDXVAModeVMR
  };
  // Two rows show where acceptance alone counts. With no decoder, the Overlay Mixer's acceptance
  // earns no bit and the answer is 0, while VMR-9's acceptance earns 16, plus size bits 1 and 2.
  // With no VMR-9, the VMR form asks VMR-7 instead and earns 8 plus the same size bits.
  const Row rows[] = {
      {"accelerates everywhere", [](Machine&) {}, 1 | 2 | 4 | 8 | 16, 1 | 2 | 8 | 16},
      {"standard definition only", [](Machine& m) { m.maxHeight = 576; }, 1 | 4 | 8 | 16, 1 | 8 | 16},
      {"the decoder reaches VMR-9 only", [](Machine& m) { m.connects = {DxvaRenderer::kVmr9}; }, 1 | 2 | 16,
       1 | 2 | 16},
      {"no decoder: the first VMR's acceptance", [](Machine& m) { m.decoder = false; }, 0, 1 | 2 | 16},
      {"no VMR-9: VMR-7 is asked", [](Machine& m) { m.renderers.erase(DxvaRenderer::kVmr9); }, 1 | 2 | 4 | 8,
       1 | 2 | 8},
      {"no MPEG-2 mode offered", [](Machine& m) { m.modes = {DXVA_ModeMPEG2_A}; }, 0, 0},
      {"no mode accepted", [](Machine& m) { m.accepts.clear(); }, 0, 0},
      {"no accelerator", [](Machine& m) { m.accelerator = false; }, 0, 0},
      {"no input pin", [](Machine& m) { m.input = false; }, 0, 0},
      {"no renderer", [](Machine& m) { m.renderers.clear(); }, 0, 0},
      {"no graph", [](Machine& m) { m.graph = false; }, 0, 0},
  };
  for (const Row& row : rows) {
    Machine m = Accelerating();
    row.change(m);
    // Each operation gets its own probe, since a shared one would answer the second call from the
    // first call's cache.
    ScriptedProbe all(m), vmr(m);
    EXPECT_EQ(all.probe.GetSupportDXVAMode(), row.all) << row.name;
    EXPECT_EQ(vmr.probe.GetSupportDXVAModeVMR(), row.vmr) << row.name;
    EXPECT_THAT(vmr.steps, Not(Contains("add Overlay"))) << row.name;
  }
}

TEST(ControllayerDxva, ARendererOfferingNoAcceptedModeEarnsNothingAndNoDecoderIsMade) {
  Machine m = Accelerating();
  m.accepts.clear();
  ScriptedProbe p(m);
  EXPECT_EQ(p.probe.GetSupportDXVAModeVMR(), 0);
  EXPECT_THAT(p.steps, Not(Contains("add decoder")));
  // VMR-7 is absent although it exists on this machine: the probe falls back to it only when VMR-9
  // cannot be created. The renderer is removed at both sizes even though it accepted nothing.
  EXPECT_THAT(p.steps, ElementsAre("add VMR9", "accept? VMR9 1080", "accept? VMR9 1080", "remove VMR9", "add VMR9",
                                   "accept? VMR9 576", "accept? VMR9 576", "remove VMR9"));
}

TEST(ControllayerDxva, HighDefinitionThatWorksSkipsStandardDefinition) {
  ScriptedProbe p(Accelerating());
  EXPECT_EQ(p.probe.GetSupportDXVAMode(), 31);
  EXPECT_EQ(p.graphs, 1);
  // The Overlay Mixer appears twice, first to be asked for a mode and then to be connected. Each
  // disconnection comes before the removal, so the decoder's output is free for the next renderer.
  EXPECT_THAT(p.steps, ElementsAre("add Overlay", "accept? Overlay 1080", "accept? Overlay 1080", "remove Overlay",
                                   "add decoder", "add Overlay", "connect Overlay ok", "disconnect Overlay",
                                   "remove Overlay", "add VMR7", "connect VMR7 ok", "disconnect VMR7", "remove VMR7",
                                   "add VMR9", "connect VMR9 ok", "disconnect VMR9", "remove VMR9", "remove decoder"));
}

TEST(ControllayerDxva, OffersInterlacedYuy2AtEachSize) {
  Machine m = Accelerating();
  // Refusing 1080 lines forces the probe on to 768 x 576, so that formats of both sizes are
  // recorded.
  m.maxHeight = 576;
  ScriptedProbe p(m);
  p.probe.GetSupportDXVAModeVMR();
  struct Row {
    LONG width, height;
    DWORD imageSize;
  };
  // At 16 bits a pixel the image takes two bytes for each: 1920 x 2 x 1080 is 4147200 and 768 x 2
  // x 576 is 884736.
  const Row rows[] = {{1920, 1080, 4147200}, {768, 576, 884736}};
  std::vector<Row> seen;
  for (const VIDEOINFOHEADER2& f : p.formats) {
    const BITMAPINFOHEADER& b = f.bmiHeader;
    seen.push_back({b.biWidth, b.biHeight, b.biSizeImage});
    EXPECT_EQ(f.rcSource.right, b.biWidth);
    EXPECT_EQ(f.rcTarget.bottom, b.biHeight);
    EXPECT_EQ(f.dwBitRate, 15000000u);
    EXPECT_EQ(f.AvgTimePerFrame, 400000);
    EXPECT_EQ(f.dwInterlaceFlags, 1u);
    EXPECT_EQ(f.dwPictAspectRatioX, 4u);
    EXPECT_EQ(f.dwPictAspectRatioY, 3u);
    EXPECT_EQ(b.biSize, 40u);
    EXPECT_EQ(b.biPlanes, 1);
    EXPECT_EQ(b.biBitCount, 16);
    // The first letter sits in the lowest byte, so the code reads 2, Y, U, Y from the high end
    // down.
    EXPECT_EQ(b.biCompression, 0x32595559u) << "YUY2";
  }
  // Must stop the test on failure: the loop below indexes rows by i / 2, which stays within its
  // two entries only for four formats or fewer.
  ASSERT_EQ(seen.size(), 4u) << "two modes tried at each size";
  for (size_t i = 0; i < seen.size(); ++i) {
    // Formats 0 and 1 belong to the first size, 2 and 3 to the second.
    const Row& want = rows[i / 2];
    EXPECT_EQ(seen[i].width, want.width);
    EXPECT_EQ(seen[i].height, want.height);
    EXPECT_EQ(seen[i].imageSize, want.imageSize);
  }
}

TEST(ControllayerDxva, TheFirstAnswerIsCachedForBothOperations) {
  struct Row {
    const char* name;
    Machine machine;
    bool vmrFirst;
    LONG bits;
  };
  Machine none = Accelerating();
  // With no modes the probe earns 0. That answer must be cached like any other, which works
  // because the unprobed state is -1 and not 0.
  none.modes.clear();
  const Row rows[] = {
      {"accelerating, all first", Accelerating(), false, 31},
      {"accelerating, VMR first", Accelerating(), true, 27},
      {"nothing, all first", none, false, 0},
      {"nothing, VMR first", none, true, 0},
  };
  for (const Row& row : rows) {
    ScriptedProbe p(row.machine);
    // Just one operation runs here, and the row says which. Started by the VMR form, the answer is
    // 1 + 2 + 8 + 16 = 27, and the full form must then repeat 27 instead of 31.
    EXPECT_EQ(row.vmrFirst ? p.probe.GetSupportDXVAModeVMR() : p.probe.GetSupportDXVAMode(), row.bits) << row.name;
    // Both counts are taken after the first answer, so any step or graph added by the next two
    // calls shows up as a difference.
    const size_t steps = p.steps.size();
    const int graphs = p.graphs;
    EXPECT_EQ(p.probe.GetSupportDXVAMode(), row.bits) << row.name;
    EXPECT_EQ(p.probe.GetSupportDXVAModeVMR(), row.bits) << row.name;
    EXPECT_EQ(p.steps.size(), steps) << row.name << ": nothing created again";
    EXPECT_EQ(p.graphs, graphs) << row.name;
  }
}

TEST(ControllayerDxva, LogsItsEntryAndItsAnswer) {
  zanti::device::testing::LogCapture log;
  ScriptedProbe p(Accelerating());
  p.probe.devices.logger = LOG::GetLogger(L"Controllayer");
  ASSERT_NE(p.probe.devices.logger, nullptr);
  p.probe.GetSupportDXVAModeVMR();
  // Answered from the cache, yet it still writes both its lines, and with the VMR form's 27.
  p.probe.GetSupportDXVAMode();
  EXPECT_THAT(log.Take(), ElementsAre(L"[ENTRY]GetSupportDXVAModeVMR", L"GetSupportDXVAModeVMR 27",
                                      L"[ENTRY]GetSupportDXVAMode", L"GetSupportDXVAMode 27"));
  // Comes last because any further call on the probe would log through this pointer.
  LOG::ReleaseLogger(p.probe.devices.logger);
}

TEST(ControllayerDxva, ThePlatformGraphWithoutARenderNodeAnswersNone) {
  zplatform::base::testing::TempDir dri("dri");
  const auto& folder = dri.path();
  // The path is captured by value although folder is a reference, so the maker keeps its own copy.
  Probe probe([folder] { return zplatform::media::CreateDxvaTestGraph(folder); });
  EXPECT_EQ(probe.GetSupportDXVAModeVMR(), 0);
  EXPECT_EQ(probe.GetSupportDXVAMode(), 0);
}

}  // namespace
}  // namespace ZANTITV::CONTROL
