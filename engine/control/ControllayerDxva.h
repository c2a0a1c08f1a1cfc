// ControllayerDxva.h: whether the machine decodes MPEG-2 video with hardware acceleration, as a
// set of bits the control layer works out once and then answers from its cache.
#pragma once

#include <atomic>

#include "engine/control/LayerDevices.h"
#include "platform/base/WinTypes.h"
#include "platform/media/DxvaGraph.h"

namespace ZANTITV::CONTROL {

// ControllayerDxva: a base of Controllayer. The first call of either operation builds test
// graphs with the media back-end (the graph maker given at construction) and caches the bits;
// every later call of either answers the cached bits without building anything, also when they
// are 0 (nothing accelerated). Bits: 1 standard definition (768 x 576) works, 2 high definition
// (1920 x 1080) works (1 is then set too), 4 the decoder connects to the Overlay Mixer with the
// accepted mode, 8 VMR-7, 16 VMR-9 accepted the mode or connected with it. Runs on the caller's
// thread; logs on the layer's logger.
class ControllayerDxva {
 public:
  explicit ControllayerDxva(zplatform::media::DxvaGraphMaker makeGraph = DefaultGraphMaker());

  // Tests the Overlay Mixer, VMR-7 and VMR-9.
  virtual LONG GetSupportDXVAMode();
  // Tests VMR-7 and VMR-9 only.
  virtual LONG GetSupportDXVAModeVMR();

  // The bits the renderers of the flags (1 Overlay Mixer, 2 VMR-7, 4 VMR-9) earn at one size.
  LONG TestDxvaGraph(int width, int height, int renderers);

  static zplatform::media::DxvaGraphMaker DefaultGraphMaker();

 protected:
  ~ControllayerDxva() = default;
  // The layer's devices; Controllayer answers itself.
  virtual const LayerDevices& Devices() const = 0;

 private:
  LONG Answer(LPCWSTR name, int renderers);
  // The bits at high definition, else at standard definition, with the size bits added.
  LONG ProbeDxvaSupport(int renderers);

  zplatform::media::DxvaGraphMaker m_MakeGraph;
  std::atomic<LONG> m_DxvaSupport{-1};  // -1 until probed
};

}  // namespace ZANTITV::CONTROL
