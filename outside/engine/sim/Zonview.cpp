// Zonview.cpp: the sim's multi-programme view.
#include "outside/engine/sim/Zonview.h"

#include <cstring>
#include <utility>

#include "outside/engine/media/Snapshot.h"
#include "platform/com/TaskMem.h"

namespace zoutside::engine {

namespace {
// Keeps a set of windows, each with its own renderer, live preview, service and sound settings,
// and shows services of the tuned multiplex in them. StartZonview creates the windows and needs a
// tuned frontend; a window index is refused before that and again after EndZonview. ShowService
// takes a record made by GetServices and checks it against the current carrier before starting a
// preview. Window state is guarded by mutex_, while renderers and previews are used and released
// outside it, through shared pointers that stay valid if the view ends meanwhile.
constexpr size_t kTsidAt = 4;
// Both offsets are places in a service record's raw bytes: GetServices writes the carrier's tsid
// at the first and the service's index in the carrier at the second, and ShowService reads them
// back.
constexpr size_t kPlaceAt = 12;
// The live preview's volume of a muted window (hundredths of a dB).
constexpr LONG kSilent = -10000;
}  // namespace

// Declares lock, hr and w in the caller's scope and returns from the caller when the index is
// refused. The lock lasts to the end of that scope, so methods that go on to a renderer or preview
// put the macro in a block of its own.
#define WINDOW_OR_RETURN(index)           \
  zplatform::sys::MutexLock lock(mutex_); \
  HRESULT hr = S_OK;                      \
  Window* w = WindowAt(index, &hr);       \
  if (!w) return hr

// Call with mutex_ held, and use the pointer only while it stays held, since starting or ending
// the view swaps windows_. On failure it sets hr and returns null; on success hr is left alone.
Zonview::Window* Zonview::WindowAt(LONG index, HRESULT* hr) {
  if (!started_) return *hr = E_UNEXPECTED, nullptr;
  if (index < 0 || index >= static_cast<LONG>(windows_.size())) return *hr = E_INVALIDARG, nullptr;
  return &windows_[index];
}

Zonview::~Zonview() {
  // Declared before the lock, so it is destroyed after the unlock and the windows are torn down
  // without mutex_. StartZonview and EndZonview rely on the same order.
  std::vector<Window> gone;
  zplatform::sys::MutexLock lock(mutex_);
  gone.swap(windows_);
}

// Hands out a shared pointer, so the renderer lives on for the caller even if its window is
// replaced after the unlock.
std::shared_ptr<RendererWindow> Zonview::RendererOf(LONG index, HRESULT* hr) {
  zplatform::sys::MutexLock lock(mutex_);
  Window* w = WindowAt(index, hr);
  return w ? w->renderer : nullptr;
}

int Zonview::ServiceOfWindow(LONG index) const {
  zplatform::sys::MutexLock lock(mutex_);
  if (!started_ || index < 0 || index >= static_cast<LONG>(windows_.size())) return -1;
  return windows_[index].service;
}

HRESULT Zonview::IZonviewSetting_StartZonview(LONG count) {
  // Must come before the vector is sized, where a negative count would turn into a huge one.
  if (count < 1 || count > kMaxWindows) return E_INVALIDARG;
  std::shared_ptr<const Air> air;
  const AirCarrier* carrier = nullptr;
  int service = 0;
  if (!frontend_->TunedServices(&air, &carrier, &service)) return E_FAIL;
  std::vector<Window> gone(count);  // each with a window of its own; the old ones go unlocked
  zplatform::sys::MutexLock lock(mutex_);
  started_ = true;
  // Starting again while started replaces every window, so services, rectangles and mutes from
  // before are gone.
  windows_.swap(gone);
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_EndZonview() {
  std::vector<Window> gone;
  zplatform::sys::MutexLock lock(mutex_);
  if (!started_) return E_UNEXPECTED;
  started_ = false;
  windows_.swap(gone);
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_GetZonviewNumber(LONG* number) {
  if (!number) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (!started_) return E_UNEXPECTED;
  *number = static_cast<LONG>(windows_.size());
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_GetServices(LONG* count, BYTE** services) {
  if (!count || !services) return E_POINTER;
  std::shared_ptr<const Air> air;
  const AirCarrier* carrier = nullptr;
  int tuned = 0;
  // Nothing tuned counts as an empty list with S_OK, while StartZonview and ShowService fail in
  // that case.
  if (!frontend_->TunedServices(&air, &carrier, &tuned)) {
    *count = 0;
    *services = nullptr;
    return S_OK;
  }
  const size_t n = carrier->services.size();
  // The caller owns the array and frees it with CoTaskMemFree. Records lie back to back, so record
  // 2 starts at 2 * kSize.
  auto* out = static_cast<BYTE*>(CoTaskMemAlloc(n * ZonviewServiceInfo::kSize));
  if (!out) return E_OUTOFMEMORY;
  for (size_t i = 0; i < n; ++i) {
    ZonviewServiceInfo info;
    info.videoPid = carrier->services[i].vpid;
    info.serviceId = carrier->services[i].sid;
    le::PutI32(info.raw.data() + kTsidAt, carrier->tsid);
    le::PutI32(info.raw.data() + kPlaceAt, static_cast<int32_t>(i));
    const auto bytes = info.Serialize();
    std::memcpy(out + i * ZonviewServiceInfo::kSize, bytes.bytes, ZonviewServiceInfo::kSize);
  }
  *count = static_cast<LONG>(n);
  *services = out;
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_ShowService(LONG index, ZonviewServiceInfoBytes service) {
  std::shared_ptr<const Air> air;
  const AirCarrier* carrier = nullptr;
  int tuned = 0;
  if (!frontend_->TunedServices(&air, &carrier, &tuned)) return E_FAIL;
  const ZonviewServiceInfo info = ZonviewServiceInfo::Parse(service);
  const int place = le::GetI32(info.raw.data() + kPlaceAt);
  // A record kept from before a tune fails here on its tsid, place or service id. The range tests
  // come before the list is indexed, because place is read from bytes the caller supplies.
  const bool fromThisMultiplex = le::GetI32(info.raw.data() + kTsidAt) == carrier->tsid && place >= 0 &&
                                 place < static_cast<int>(carrier->services.size()) &&
                                 carrier->services[place].sid == info.serviceId;
  std::shared_ptr<RendererWindow> renderer;
  std::shared_ptr<LivePreview> old;
  LONG mute = 0;
  {
    WINDOW_OR_RETURN(index);
    // Tested after the window index but before any field changes, so a refused record leaves the
    // window as it was.
    if (!fromThisMultiplex) return E_INVALIDARG;
    w->service = place;
    // The track index belonged to the previous service, which may have had more tracks than this
    // one.
    w->audio = 0;
    renderer = w->renderer;
    old = std::move(w->live);
    mute = w->mute;
  }
  // The old preview ends before a new one starts on the same renderer slot, and outside the lock.
  old.reset();
  const ChannelLook look = LookOfCarrier(carrier->services[place].name, carrier->services[place].sid);
  std::shared_ptr<LivePreview> live = CurrentMediaBackend().StartPreview(look, renderer->Slot());
  if (live) live->SetAudio(mute ? kSilent : 0, 0, 0);
  {
    zplatform::sys::MutexLock lock(mutex_);
    // Looks for the renderer and not the index: if the view was restarted meanwhile, the same
    // index is another window with another renderer. Without a match, live still holds the new
    // preview.
    for (Window& w : windows_)
      if (w.renderer == renderer) std::swap(w.live, live);  // unless the view ended meanwhile
  }
  live.reset();  // what it replaced, or the preview of a view that ended, goes unlocked
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_SetParentWindow(LONG index, HWND parent, LONG visible, LONG style) {
  RECT rect{};
  {
    WINDOW_OR_RETURN(index);
    w->parent = parent;
    rect = w->rect;
  }
  HRESULT hr = S_OK;
  const auto renderer = RendererOf(index, &hr);
  if (!renderer) return hr;
  hr = renderer->SetOwner(parent, visible, style);
  if (FAILED(hr)) return hr;
  // Applies the stored rectangle once the new owner is set, so one given before the parent still
  // takes effect.
  return renderer->SetRect(rect.left, rect.top, rect.right, rect.bottom);
}

HRESULT Zonview::IZonviewSetting_GetChildWindow(LONG index, HWND* wnd) {
  if (!wnd) return E_POINTER;
  HRESULT hr = S_OK;
  const auto renderer = RendererOf(index, &hr);
  return renderer ? renderer->Window(wnd) : hr;
}

HRESULT Zonview::IZonviewSetting_SetVideoRect(LONG index, RECT rect) {
  std::shared_ptr<RendererWindow> renderer;
  {
    WINDOW_OR_RETURN(index);
    // Equal edges pass, so an empty rectangle is accepted; only reversed edges are refused.
    if (rect.right < rect.left || rect.bottom < rect.top) return E_INVALIDARG;
    w->rect = rect;
    renderer = w->renderer;
  }
  return renderer->SetRect(rect.left, rect.top, rect.right, rect.bottom);
}

HRESULT Zonview::IZonviewSetting_GetVideoRect(LONG index, RECT* rect) {
  if (!rect) return E_POINTER;
  WINDOW_OR_RETURN(index);
  *rect = w->rect;
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_CanCaptureImage(LONG index, LONG* supported) {
  if (!supported) return E_POINTER;
  HRESULT hr = S_OK;
  const auto renderer = RendererOf(index, &hr);
  if (!renderer) return hr;
  // The answer depends on a frame having reached the slot: before the first one this gives 0 with
  // S_OK, while CaptureImage returns E_UNEXPECTED.
  FrameSlot::Frame frame;
  *supported = renderer->Slot()->Newest(&frame) ? 1 : 0;
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_CaptureImage(LONG index, BYTE** image) {
  if (!image) return E_POINTER;
  HRESULT hr = S_OK;
  const auto renderer = RendererOf(index, &hr);
  if (!renderer) return hr;
  FrameSlot::Frame frame;
  if (!renderer->Slot()->Newest(&frame)) return E_UNEXPECTED;
  const std::vector<BYTE> bytes = PackedDibOf(frame);
  // The caller frees the image with CoTaskMemFree; image is written only on success.
  auto* out = static_cast<BYTE*>(CoTaskMemAlloc(bytes.size()));
  if (!out) return E_OUTOFMEMORY;
  std::memcpy(out, bytes.data(), bytes.size());
  *image = out;
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_SetMute(LONG index, LONG mute) {
  std::shared_ptr<LivePreview> live;
  {
    WINDOW_OR_RETURN(index);
    // Stored even when the window has no preview yet, so ShowService can apply it to the next one
    // it starts.
    w->mute = mute ? 1 : 0;
    live = w->live;
  }
  if (live) live->SetAudio(mute ? kSilent : 0, 0, 0);  // each window's sound is its own
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_GetMute(LONG index, LONG* mute) {
  if (!mute) return E_POINTER;
  WINDOW_OR_RETURN(index);
  *mute = w->mute;
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_SetAudioMix(LONG index, LONG mix) {
  WINDOW_OR_RETURN(index);
  w->mix = mix;
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_GetAudioMix(LONG index, LONG* mix) {
  if (!mix) return E_POINTER;
  WINDOW_OR_RETURN(index);
  *mix = w->mix;
  return S_OK;
}

const std::vector<AirTrack>* Zonview::TracksOf(const Window& w, std::shared_ptr<const Air>* keep) const {
  const AirCarrier* carrier = nullptr;
  int tuned = 0;
  // The returned list belongs to the air data, so the caller must hold keep for as long as it
  // reads the tracks. A window with no service chosen gives null, as does an untuned frontend.
  if (w.service < 0 || !frontend_->TunedServices(keep, &carrier, &tuned)) return nullptr;
  // The window keeps its place across a tune, and the new carrier may have fewer services than
  // that.
  if (w.service >= static_cast<int>(carrier->services.size())) return nullptr;
  return &carrier->services[w.service].audio;
}

HRESULT Zonview::IZonviewSetting_SetNextAudio(LONG index) {
  WINDOW_OR_RETURN(index);
  std::shared_ptr<const Air> keep;
  const auto* tracks = TracksOf(*w, &keep);
  if (!tracks || tracks->empty()) return E_FAIL;
  // Wraps after the last track: with three tracks the index goes 0, 1, 2, 0.
  w->audio = (w->audio + 1) % static_cast<int>(tracks->size());
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_GetCurrentAudio(LONG index, LONG* track) {
  if (!track) return E_POINTER;
  WINDOW_OR_RETURN(index);
  std::shared_ptr<const Air> keep;
  // Unlike SetNextAudio, an empty track list is no failure here; the stored index is returned.
  if (!TracksOf(*w, &keep)) return E_FAIL;
  *track = w->audio;
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_GetAudioCount(LONG index, LONG* count) {
  if (!count) return E_POINTER;
  WINDOW_OR_RETURN(index);
  std::shared_ptr<const Air> keep;
  const auto* tracks = TracksOf(*w, &keep);
  if (!tracks) return E_FAIL;
  *count = static_cast<LONG>(tracks->size());
  return S_OK;
}

HRESULT Zonview::IZonviewSetting_GetAudioTrack(LONG index, LONG track, LONG* pid, LONG* second, char* language) {
  if (!pid || !second || !language) return E_POINTER;
  WINDOW_OR_RETURN(index);
  std::shared_ptr<const Air> keep;
  const auto* tracks = TracksOf(*w, &keep);
  if (!tracks) return E_FAIL;
  if (track < 0 || track >= static_cast<LONG>(tracks->size())) return E_INVALIDARG;
  const AirTrack& t = (*tracks)[track];
  *pid = t.pid;
  *second = t.second;
  // The caller's buffer must hold 10 bytes. A code such as "eng" ends up as three letters and
  // seven zeros, and a longer one is cut to 9.
  std::memset(language, 0, 10);
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the memset above leaves the terminator
  std::memcpy(language, t.lang.data(), std::min<size_t>(t.lang.size(), 9));
  return S_OK;
}

HRESULT Zonview::IZonviewSettingEx_SetVideoDestination(LONG index, RECT rect) {
  WINDOW_OR_RETURN(index);
  if (rect.right < rect.left || rect.bottom < rect.top) return E_INVALIDARG;
  // Kept apart from the rectangle of SetVideoRect; the renderer is not called here.
  w->destination = rect;
  return S_OK;
}

}  // namespace zoutside::engine
