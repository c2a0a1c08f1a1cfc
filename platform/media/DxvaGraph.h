// DxvaGraph.h: the throw-away test graph in which the control layer asks which video renderers
// accept a hardware MPEG-2 decoding mode and whether the video decoder connects to them with it.
// Stands in for the DirectShow objects of that test: the filter graph with its capture graph
// builder, the Overlay Mixer, VMR-7 and VMR-9 renderers, IAMVideoAccelerator on a renderer's
// input pin, IPin::QueryAccept, IFilterGraph::ConnectDirect and Disconnect, the outside video
// decoder filter, and the media type records they pass. Backed by VA-API (libva, loaded when a
// graph is made): a renderer's input offers the MPEG-2 modes of the VA driver's decoding
// entry points and accepts them up to the driver's largest picture.
// Differs from Windows: a graph is one object with a call per step instead of COM filters and
// pins. There is no Overlay Mixer or VMR-7 here, so they cannot be created; VMR-9 stands for the
// system's video renderer and always has its input. The decoder exists when VA-API decodes
// MPEG-2; it connects with a mode its renderer accepts. Without a usable VA driver (no render
// node, no libva, no MPEG-2 profile) the renderer offers no mode.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Guid.h"
#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/media/WmSdk.h"

// The video format block of the test media type (112 bytes).
struct VIDEOINFOHEADER2 {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  REFERENCE_TIME AvgTimePerFrame;
  DWORD dwInterlaceFlags;
  DWORD dwCopyProtectFlags;
  DWORD dwPictAspectRatioX;
  DWORD dwPictAspectRatioY;
  DWORD dwControlFlags;
  DWORD dwReserved2;
  BITMAPINFOHEADER bmiHeader;
};
static_assert(sizeof(VIDEOINFOHEADER2) == 112);

// DirectShow's media type is the Windows Media one.
typedef WM_MEDIA_TYPE AM_MEDIA_TYPE;

#define AMINTERLACE_IsInterlaced 0x00000001

inline constexpr GUID MEDIATYPE_Video = WMMEDIATYPE_Video;
inline constexpr GUID FORMAT_VideoInfo2 = zplatform::base::GuidFromText("{F72A76A0-EB0A-11D0-ACE4-0000C0CC16BA}");
inline constexpr GUID DXVA_ModeMPEG2_A = zplatform::base::GuidFromText("{1B81BE0A-A0C7-11D3-B984-00C04F2E73C5}");
inline constexpr GUID DXVA_ModeMPEG2_B = zplatform::base::GuidFromText("{1B81BE0B-A0C7-11D3-B984-00C04F2E73C5}");
inline constexpr GUID DXVA_ModeMPEG2_C = zplatform::base::GuidFromText("{1B81BE0C-A0C7-11D3-B984-00C04F2E73C5}");
inline constexpr GUID DXVA_ModeMPEG2_D = zplatform::base::GuidFromText("{1B81BE0D-A0C7-11D3-B984-00C04F2E73C5}");

namespace zplatform::media {

enum class DxvaRenderer { kOverlayMixer, kVmr7, kVmr9 };

// DxvaTestGraph: one test graph, made per probe and never run. Each call is one step of the
// test; a renderer or the decoder must have been added before its pins are asked. Not shared
// between threads.
class DxvaTestGraph {
 public:
  virtual ~DxvaTestGraph() = default;

  // --- filters ---
  // Creates the renderer and adds it to the graph; false when it cannot be created.
  virtual bool AddRenderer(DxvaRenderer renderer) = 0;
  virtual void RemoveRenderer(DxvaRenderer renderer) = 0;
  // Creates the video decoder and adds it; false when it is not installed.
  virtual bool AddDecoder() = 0;
  virtual void RemoveDecoder() = 0;

  // --- pins ---
  // Whether the added renderer has an unconnected input pin.
  virtual bool HasFreeInput(DxvaRenderer renderer) = 0;
  // Whether the added decoder has an unconnected output pin.
  virtual bool HasFreeOutput() = 0;
  // The acceleration modes the renderer's input offers, in the driver's order; false when the
  // input has no accelerator at all.
  virtual bool GetVideoAcceleratorGUIDs(DxvaRenderer renderer, std::vector<GUID>* modes) = 0;
  // S_OK when the renderer's input accepts the type, S_FALSE otherwise.
  virtual HRESULT QueryAccept(DxvaRenderer renderer, const AM_MEDIA_TYPE& type) = 0;
  // Connects the decoder's output straight to the renderer's input with the type: S_OK when
  // connected, a failure code otherwise.
  virtual HRESULT ConnectDirect(DxvaRenderer renderer, const AM_MEDIA_TYPE& type) = 0;
  // Disconnects both pins of that connection.
  virtual void Disconnect(DxvaRenderer renderer) = 0;
};

// Makes a test graph, or null when the graph or its builder cannot be made.
using DxvaGraphMaker = std::function<std::unique_ptr<DxvaTestGraph>()>;

// The VA-API graph over the render nodes (renderD*) of driFolder, the first that opens.
std::unique_ptr<DxvaTestGraph> CreateDxvaTestGraph(const std::filesystem::path& driFolder);
// The same over /dev/dri.
std::unique_ptr<DxvaTestGraph> CreateDxvaTestGraph();

}  // namespace zplatform::media
