// DxvaGraph.cpp: the decoder-acceleration test graph over VA-API. libva is loaded at run time
// so that a machine without it still runs and simply offers no acceleration.
#include "platform/media/DxvaGraph.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <va/va.h>
#include <va/va_drm.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include "platform/base/WinError.h"

namespace zplatform::media {

namespace {

// MPEG-2 at main profile, high level: the largest picture a driver that does not say is asked for.
constexpr int kDefaultMaxWidth = 1920;
constexpr int kDefaultMaxHeight = 1152;

// The libva calls the graph needs, resolved once.
struct VaCalls {
  decltype(&vaGetDisplayDRM) getDisplayDrm = nullptr;
  decltype(&vaSetErrorCallback) setErrorCallback = nullptr;
  decltype(&vaSetInfoCallback) setInfoCallback = nullptr;
  decltype(&vaInitialize) initialize = nullptr;
  decltype(&vaTerminate) terminate = nullptr;
  decltype(&vaMaxNumProfiles) maxNumProfiles = nullptr;
  decltype(&vaQueryConfigProfiles) queryProfiles = nullptr;
  decltype(&vaMaxNumEntrypoints) maxNumEntrypoints = nullptr;
  decltype(&vaQueryConfigEntrypoints) queryEntrypoints = nullptr;
  decltype(&vaGetConfigAttributes) getAttributes = nullptr;
  // True only when every pointer above was resolved. The lookup stops at the first missing symbol,
  // so while this is false some pointers are null and none may be called.
  bool ok = false;
};

// F is deduced from the field, whose type comes from libva's own declaration. A library that
// failed to load counts as a missing symbol, so callers need no separate check of the handle.
template <typename F>
bool Resolve(void* library, const char* name, F* out) {
  *out = library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
  return *out != nullptr;
}

// Loaded once and kept: drivers do not expect libva to go away under them.
const VaCalls& Va() {
  static VaCalls calls;
  static std::once_flag once;
  // Concurrent first callers wait here until the table is complete. A failed load is remembered as
  // well and is not tried again.
  std::call_once(once, [] {
    void* va = dlopen("libva.so.2", RTLD_NOW | RTLD_LOCAL);
    void* drm = dlopen("libva-drm.so.2", RTLD_NOW | RTLD_LOCAL);
    calls.ok = Resolve(drm, "vaGetDisplayDRM", &calls.getDisplayDrm) &&
               Resolve(va, "vaSetErrorCallback", &calls.setErrorCallback) &&
               Resolve(va, "vaSetInfoCallback", &calls.setInfoCallback) &&
               Resolve(va, "vaInitialize", &calls.initialize) && Resolve(va, "vaTerminate", &calls.terminate) &&
               Resolve(va, "vaMaxNumProfiles", &calls.maxNumProfiles) &&
               Resolve(va, "vaQueryConfigProfiles", &calls.queryProfiles) &&
               Resolve(va, "vaMaxNumEntrypoints", &calls.maxNumEntrypoints) &&
               Resolve(va, "vaQueryConfigEntrypoints", &calls.queryEntrypoints) &&
               Resolve(va, "vaGetConfigAttributes", &calls.getAttributes);
  });
  return calls;
}

// What the driver decodes of MPEG-2: the modes in the order full bitstream, IDCT, motion
// compensation, and the largest picture.
struct Mpeg2Decoding {
  std::vector<GUID> modes;
  // Both sides stay 0 until a bitstream entry point is seen or the defaults are filled in at the
  // end of QueryDisplay.
  int maxWidth = 0;
  int maxHeight = 0;
};

// Appends only a mode not yet listed, so the order of the calls is the order callers see.
void AddMode(std::vector<GUID>* modes, const GUID& mode) {
  if (std::find(modes->begin(), modes->end(), mode) == modes->end()) modes->push_back(mode);
}

// Needs an initialized display. Collects the entry points of the MPEG-2 profiles first and turns
// them into modes afterwards, so the result does not depend on the driver's listing order. A
// failed profile query gives an empty result, which the caller takes as no acceleration.
Mpeg2Decoding QueryDisplay(const VaCalls& va, VADisplay display) {
  Mpeg2Decoding out;
  const int maxProfiles = va.maxNumProfiles(display);
  if (maxProfiles <= 0) return out;
  // libva is not told the size of the array, so it must have room for the maximum the driver
  // announced.
  std::vector<VAProfile> profiles(static_cast<size_t>(maxProfiles));
  int profileCount = 0;
  if (va.queryProfiles(display, profiles.data(), &profileCount) != VA_STATUS_SUCCESS) return out;
  // The returned count is held to the array's size before it is used as a loop bound.
  profileCount = std::clamp(profileCount, 0, maxProfiles);
  const int maxEntrypoints = std::max(va.maxNumEntrypoints(display), 0);
  // The union over Simple and Main profile: an entry point found under either one is enough to
  // offer its mode.
  std::set<VAEntrypoint> entrypoints;
  for (int i = 0; i < profileCount; ++i) {
    const VAProfile profile = profiles[static_cast<size_t>(i)];
    if (profile != VAProfileMPEG2Simple && profile != VAProfileMPEG2Main) continue;
    std::vector<VAEntrypoint> list(static_cast<size_t>(maxEntrypoints));
    int count = 0;
    // A profile whose entry points cannot be listed is skipped, and the other may still supply
    // modes.
    if (list.empty() || va.queryEntrypoints(display, profile, list.data(), &count) != VA_STATUS_SUCCESS) continue;
    count = std::clamp(count, 0, maxEntrypoints);
    for (int e = 0; e < count; ++e) {
      const VAEntrypoint entry = list[static_cast<size_t>(e)];
      entrypoints.insert(entry);
      // Only the full bitstream entry point is asked for picture limits; the others just count as
      // present.
      if (entry != VAEntrypointVLD) continue;
      VAConfigAttrib size[2] = {{VAConfigAttribMaxPictureWidth, 0}, {VAConfigAttribMaxPictureHeight, 0}};
      int width = kDefaultMaxWidth, height = kDefaultMaxHeight;
      // Each side is replaced on its own, so a driver that reports a width but no height keeps the
      // default height of 1152.
      if (va.getAttributes(display, profile, entry, size, 2) == VA_STATUS_SUCCESS) {
        if (size[0].value != VA_ATTRIB_NOT_SUPPORTED && size[0].value > 0) width = static_cast<int>(size[0].value);
        if (size[1].value != VA_ATTRIB_NOT_SUPPORTED && size[1].value > 0) height = static_cast<int>(size[1].value);
      }
      // The larger value wins per side: 720x576 from one profile and 1920x1088 from the other give
      // 1920x1088.
      out.maxWidth = std::max(out.maxWidth, width);
      out.maxHeight = std::max(out.maxHeight, height);
    }
  }
  if (entrypoints.count(VAEntrypointVLD)) AddMode(&out.modes, DXVA_ModeMPEG2_D);
  if (entrypoints.count(VAEntrypointIDCT)) AddMode(&out.modes, DXVA_ModeMPEG2_C);
  if (entrypoints.count(VAEntrypointMoComp)) AddMode(&out.modes, DXVA_ModeMPEG2_B);
  // Reached with IDCT or motion compensation but no bitstream entry point: without the defaults
  // the limit would be 0x0 and QueryAccept would refuse every real picture.
  if (!out.modes.empty() && out.maxWidth == 0) out.maxWidth = kDefaultMaxWidth, out.maxHeight = kDefaultMaxHeight;
  return out;
}

// The first render node of the folder whose driver decodes MPEG-2; empty when none does.
Mpeg2Decoding QueryRenderNodes(const std::filesystem::path& folder) {
  const VaCalls& va = Va();
  if (!va.ok) return {};
  std::vector<std::filesystem::path> nodes;
  std::error_code ec;
  // The error code keeps an absent or unreadable folder from throwing here; the loop then has no
  // entries. The device test follows symbolic links.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0 && entry.is_character_file(ec))
      nodes.push_back(entry.path());
  // Directory order is unspecified; sorting makes the choice repeatable, with renderD128 tried
  // before renderD129.
  std::sort(nodes.begin(), nodes.end());
  for (const auto& node : nodes) {
    const int fd = open(node.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    Mpeg2Decoding found;
    if (VADisplay display = va.getDisplayDrm(fd)) {
      // libva reports to standard error unless told otherwise.
      va.setErrorCallback(display, nullptr, nullptr);
      va.setInfoCallback(display, nullptr, nullptr);
      int major = 0, minor = 0;
      if (va.initialize(display, &major, &minor) == VA_STATUS_SUCCESS) found = QueryDisplay(va, display);
      // Also needed after a failed initialize, because it releases the display itself. It must
      // come before close, as the display works through fd.
      va.terminate(display);
    }
    close(fd);
    // A node that opens but offers no MPEG-2 mode does not end the search.
    if (!found.modes.empty()) return found;
  }
  return {};
}

// Checks the format tag, pointer and block size before reading the block as a VIDEOINFOHEADER2. A
// negative biHeight marks a top-down picture, so -576 is reported as 576. The outputs are written
// only on success.
bool IsTestVideoType(const AM_MEDIA_TYPE& type, int* width, int* height) {
  if (type.majortype != MEDIATYPE_Video || type.formattype != FORMAT_VideoInfo2 || !type.pbFormat ||
      type.cbFormat < sizeof(VIDEOINFOHEADER2))
    return false;
  const auto* format = reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat);
  *width = format->bmiHeader.biWidth;
  *height = format->bmiHeader.biHeight < 0 ? -format->bmiHeader.biHeight : format->bmiHeader.biHeight;
  return true;
}

// Models the graph with three flags over the modes found at creation. There is one possible
// connection, so connected_ occupies the decoder's output and the renderer's input together, and
// removing either filter must clear it.
class VaGraph : public DxvaTestGraph {
 public:
  explicit VaGraph(Mpeg2Decoding decoding) : decoding_(std::move(decoding)) {}

  bool AddRenderer(DxvaRenderer renderer) override {
    if (renderer != DxvaRenderer::kVmr9) return false;
    rendererAdded_ = true;
    return true;
  }
  void RemoveRenderer(DxvaRenderer renderer) override {
    if (renderer == DxvaRenderer::kVmr9) rendererAdded_ = connected_ = false;
  }
  // Assigns and returns the same value: the decoder exists only if the driver offered a mode.
  bool AddDecoder() override { return decoderAdded_ = !decoding_.modes.empty(); }
  void RemoveDecoder() override { decoderAdded_ = connected_ = false; }

  bool HasFreeInput(DxvaRenderer renderer) override { return Added(renderer) && !connected_; }
  bool HasFreeOutput() override { return decoderAdded_ && !connected_; }
  // On false the caller's list is left as it was.
  bool GetVideoAcceleratorGUIDs(DxvaRenderer renderer, std::vector<GUID>* modes) override {
    if (!Added(renderer) || decoding_.modes.empty() || !modes) return false;
    *modes = decoding_.modes;
    return true;
  }
  // The subtype must be one of the driver's modes and the picture must fit both sides, limits
  // included. With the default limits 1920x1152 is accepted and 1920x1200 is not.
  HRESULT QueryAccept(DxvaRenderer renderer, const AM_MEDIA_TYPE& type) override {
    int width = 0, height = 0;
    if (!Added(renderer) || !IsTestVideoType(type, &width, &height)) return S_FALSE;
    const bool mode = std::find(decoding_.modes.begin(), decoding_.modes.end(), type.subtype) != decoding_.modes.end();
    return mode && width <= decoding_.maxWidth && height <= decoding_.maxHeight ? S_OK : S_FALSE;
  }
  // Both ends must be free before the type is considered, so a second connect without a Disconnect
  // fails even with an acceptable type.
  HRESULT ConnectDirect(DxvaRenderer renderer, const AM_MEDIA_TYPE& type) override {
    if (!HasFreeOutput() || !HasFreeInput(renderer)) return E_FAIL;
    if (QueryAccept(renderer, type) != S_OK) return E_FAIL;
    connected_ = true;
    return S_OK;
  }
  // Both filters stay added, so another type can be tried straight away.
  void Disconnect(DxvaRenderer renderer) override {
    if (renderer == DxvaRenderer::kVmr9) connected_ = false;
  }

 private:
  bool Added(DxvaRenderer renderer) const { return renderer == DxvaRenderer::kVmr9 && rendererAdded_; }

  Mpeg2Decoding decoding_;
  bool rendererAdded_ = false;
  bool decoderAdded_ = false;
  bool connected_ = false;
};

}  // namespace

// The driver is queried here, once per graph. When nothing usable is found the graph is still
// made, with an empty mode list.
std::unique_ptr<DxvaTestGraph> CreateDxvaTestGraph(const std::filesystem::path& driFolder) {
  return std::make_unique<VaGraph>(QueryRenderNodes(driFolder));
}

std::unique_ptr<DxvaTestGraph> CreateDxvaTestGraph() { return CreateDxvaTestGraph("/dev/dri"); }

}  // namespace zplatform::media
