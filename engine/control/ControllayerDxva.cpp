// ControllayerDxva.cpp: the decoder-acceleration probe and its cache.
#include "engine/control/ControllayerDxva.h"

#include <algorithm>
#include <vector>

namespace ZANTITV::CONTROL {

namespace {

using zplatform::media::DxvaRenderer;
using zplatform::media::DxvaTestGraph;

// These flags select renderers and are not the answer's bits: flag 4 asks for VMR-9, while bit 4
// in an answer means the Overlay Mixer. kRenderers maps one to the other.
constexpr int kOverlayFlag = 1;
constexpr int kVmr7Flag = 2;
constexpr int kVmr9Flag = 4;
constexpr LONG kStandardBit = 1;
constexpr LONG kHighBit = 2;

struct RendererRow {
  int flag;
  DxvaRenderer renderer;
  LONG bit;
};
constexpr RendererRow kRenderers[] = {
    {kOverlayFlag, DxvaRenderer::kOverlayMixer, 4},
    {kVmr7Flag, DxvaRenderer::kVmr7, 8},
    {kVmr9Flag, DxvaRenderer::kVmr9, 16},
};

// The MPEG-2 modes the test accepts from a renderer.
bool IsMpeg2Mode(const GUID& mode) {
  return mode == DXVA_ModeMPEG2_B || mode == DXVA_ModeMPEG2_D || mode == DXVA_ModeMPEG2_C;
}

// The test's media type: interlaced YUY2 at 25 frames a second, 4:3, no subtype yet.
struct TestMediaType {
  // The type's pbFormat points into this same object, so a copy would carry a pointer to the
  // original's format. That is why copying is deleted below.
  VIDEOINFOHEADER2 format{};
  AM_MEDIA_TYPE type{};

  TestMediaType(int width, int height) {
    format.rcSource = {0, 0, width, height};
    format.rcTarget = {0, 0, width, height};
    format.dwBitRate = 15000000;
    // Counted in units of 100 ns: 400000 of them make 40 ms, which is 25 frames a second.
    format.AvgTimePerFrame = 400000;
    format.dwInterlaceFlags = AMINTERLACE_IsInterlaced;
    format.dwPictAspectRatioX = 4;
    format.dwPictAspectRatioY = 3;
    BITMAPINFOHEADER& bmi = format.bmiHeader;
    bmi.biSize = sizeof(BITMAPINFOHEADER);
    bmi.biWidth = width;
    bmi.biHeight = height;
    bmi.biPlanes = 1;
    bmi.biBitCount = 16;
    bmi.biCompression = MakeFourCC('Y', 'U', 'Y', '2');
    // Each row is rounded up to whole 32-bit words. For 1920 x 1080, 30720 bits are already a
    // multiple of 32, giving 3840 bytes a row and 4147200 in all.
    bmi.biSizeImage = static_cast<DWORD>(((width * 16 + 31) & ~31) / 8 * height);
    type.majortype = MEDIATYPE_Video;
    type.subtype = GUID_NULL;
    type.bFixedSizeSamples = TRUE;
    type.bTemporalCompression = FALSE;
    type.lSampleSize = 4;
    type.formattype = FORMAT_VideoInfo2;
    type.cbFormat = sizeof(format);
    type.pbFormat = reinterpret_cast<BYTE*>(&format);
  }
  TestMediaType(const TestMediaType&) = delete;
  TestMediaType& operator=(const TestMediaType&) = delete;
};

// Puts the first MPEG-2 mode the renderer's input accepts into the type; false when none.
bool AcceptMode(DxvaTestGraph& graph, DxvaRenderer renderer, AM_MEDIA_TYPE* type) {
  std::vector<GUID> modes;
  if (!graph.GetVideoAcceleratorGUIDs(renderer, &modes)) return false;
  for (const GUID& mode : modes) {
    if (!IsMpeg2Mode(mode)) continue;
    // The mode is left in the type on success, because ConnectDirect later offers the decoder this
    // same type.
    type->subtype = mode;
    // Only S_OK is a yes. S_FALSE is also a success code but means refusal, so SUCCEEDED would be
    // the wrong test.
    if (graph.QueryAccept(renderer, *type) == S_OK) return true;
  }
  type->subtype = GUID_NULL;
  return false;
}

}  // namespace

ControllayerDxva::ControllayerDxva(zplatform::media::DxvaGraphMaker makeGraph) : m_MakeGraph(std::move(makeGraph)) {}

zplatform::media::DxvaGraphMaker ControllayerDxva::DefaultGraphMaker() {
  return [] { return zplatform::media::CreateDxvaTestGraph(); };
}

LONG ControllayerDxva::GetSupportDXVAMode() { return Answer(L"GetSupportDXVAMode", kOverlayFlag | kVmr7Flag | kVmr9Flag); }

LONG ControllayerDxva::GetSupportDXVAModeVMR() { return Answer(L"GetSupportDXVAModeVMR", kVmr7Flag | kVmr9Flag); }

LONG ControllayerDxva::Answer(LPCWSTR name, int renderers) {
  LOG::Logger* logger = Devices().LayerLogger();
  LOG::Logger::Debug(logger, L"[ENTRY]%s", name);
  // Whichever operation comes first decides the renderers tested for both: if the VMR form runs
  // first and earns 27, the other form answers 27 too, without the Overlay bit.
  if (m_DxvaSupport.load() < 0) m_DxvaSupport.store(ProbeDxvaSupport(renderers));
  const LONG bits = m_DxvaSupport.load();
  LOG::Logger::Debug(logger, L"%s %d", name, bits);
  return bits;
}

LONG ControllayerDxva::ProbeDxvaSupport(int renderers) {
  // Renderer bits 4, 8 and 16 with both size bits make 31, and the smaller size is then not
  // tested.
  if (const LONG high = TestDxvaGraph(1920, 1080, renderers)) return high | kStandardBit | kHighBit;
  const LONG standard = TestDxvaGraph(768, 576, renderers);
  return standard ? standard | kStandardBit : 0;
}

LONG ControllayerDxva::TestDxvaGraph(int width, int height, int renderers) {
  TestMediaType media(width, height);
  std::unique_ptr<DxvaTestGraph> graph = m_MakeGraph ? m_MakeGraph() : nullptr;
  if (!graph) return 0;
  LONG result = 0;
  bool accepted = false;

  // Which modes the display offers, asked of one renderer's input.
  DxvaRenderer first = DxvaRenderer::kOverlayMixer;
  bool made = false;
  if (renderers & kOverlayFlag) {
    made = graph->AddRenderer(first);
  } else {
    first = DxvaRenderer::kVmr9;
    made = graph->AddRenderer(first);
    if (!made) {
      first = DxvaRenderer::kVmr7;
      made = graph->AddRenderer(first);
    }
  }
  if (made) {
    if (graph->HasFreeInput(first)) {
      accepted = AcceptMode(*graph, first, &media.type);
      // Only a renderer that accepted a mode earns its bit here.
      if (accepted && first != DxvaRenderer::kOverlayMixer) {
        for (const RendererRow& row : kRenderers)
          if (row.renderer == first && (renderers & row.flag)) result |= row.bit;
      }
    }
    // Taken out again before the decoder stage, which adds each requested renderer afresh.
    graph->RemoveRenderer(first);
  }
  // Without an accepted mode there is no subtype to connect with, so no decoder is created and the
  // result is still 0.
  if (!accepted) return result;

  // Whether the decoder connects to each renderer with that mode.
  if (graph->AddDecoder()) {
    if (graph->HasFreeOutput()) {
      for (const RendererRow& row : kRenderers) {
        if (!(renderers & row.flag) || !graph->AddRenderer(row.renderer)) continue;
        if (graph->HasFreeInput(row.renderer) && graph->ConnectDirect(row.renderer, media.type) == S_OK) {
          // A VMR that earned its bit by accepting the mode keeps it even if this connection is
          // refused.
          result |= row.bit;
          // Frees the decoder's output for the next renderer in the table; HasFreeOutput is asked
          // just once, before the loop.
          graph->Disconnect(row.renderer);
        }
        graph->RemoveRenderer(row.renderer);
      }
    }
    graph->RemoveDecoder();
  }
  return result;
}

}  // namespace ZANTITV::CONTROL
