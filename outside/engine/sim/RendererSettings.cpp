// RendererSettings.cpp: the sim's renderer state and snapshot.
#include "outside/engine/sim/RendererSettings.h"

#include <cstring>

#include "outside/engine/media/Snapshot.h"
#include "platform/com/TaskMem.h"

namespace zoutside::engine {

namespace {
constexpr LONG kWidth = 720;
constexpr LONG kHeight = 576;
constexpr LONG kShotWidth = 160;
constexpr LONG kShotHeight = 90;
constexpr LONG kHue = 2;
}  // namespace

void RendererSettings::SetRunning(bool running) {
  std::lock_guard lock(mutex_);
  running_ = running;
}

RendererSettings::Range RendererSettings::RangeOf(LONG control) {
  return control == kHue ? Range{-180, 180, 0} : Range{0, 255, 128};
}

HRESULT RendererSettings::IVideoRenderSetting_GetCaptureCapability(LONG* capable) {
  if (!capable) return E_POINTER;
  std::lock_guard lock(mutex_);
  *capable = running_ ? 1 : 0;
  return S_OK;
}

void RendererSettings::SetSnapshotSource(std::shared_ptr<FrameSlot> slot) {
  {
    std::lock_guard lock(mutex_);
    snapshotSource_ = std::move(slot);
  }
  ApplyView();
}

// The newest frame before any overlay when pictures flow, else the sim's black picture.
std::vector<BYTE> RendererSettings::SnapshotBytes() const {
  std::shared_ptr<FrameSlot> slot;
  {
    std::lock_guard lock(mutex_);
    slot = snapshotSource_;
  }
  FrameSlot::Frame frame;
  if (slot && slot->Newest(&frame)) return PackedDibOf(frame);
  return BlackDib(kShotWidth, kShotHeight);
}

HRESULT RendererSettings::IVideoRenderSetting_CaptureImage(BYTE** dib) {
  if (!dib) return E_POINTER;
  {
    std::lock_guard lock(mutex_);
    if (!running_) return E_UNEXPECTED;
  }
  const std::vector<BYTE> bytes = SnapshotBytes();
  BYTE* p = static_cast<BYTE*>(CoTaskMemAlloc(bytes.size()));
  if (!p) return E_OUTOFMEMORY;
  std::memcpy(p, bytes.data(), bytes.size());
  *dib = p;
  return S_OK;
}

HRESULT RendererSettings::IVideoRenderSetting_CaptureImageToFile(const char* path, LONG size) {
  if (!path || size <= 0) return E_POINTER;
  {
    std::lock_guard lock(mutex_);
    if (!running_) return E_UNEXPECTED;
  }
  const std::string name(path, strnlen(path, static_cast<size_t>(size)));
  if (name.empty()) return E_INVALIDARG;
  return WriteSnapshotFile(name, SnapshotBytes()) ? S_OK : E_FAIL;
}

HRESULT RendererSettings::IVideoRenderSetting_SetOverscan(LONG overscan) {
  if (overscan < 1 || overscan > 20) return E_INVALIDARG;
  {
    std::lock_guard lock(mutex_);
    overscan_ = overscan;
  }
  ApplyView();
  return S_OK;
}

HRESULT RendererSettings::IVideoRenderSetting_GetOverscan(LONG* overscan) { return Read(overscan_, overscan); }

HRESULT RendererSettings::IVideoRenderSetting_GetColorRange(LONG control, LONG* minimum, LONG* maximum, LONG* step,
                                                            LONG* byDefault, LONG* flags) {
  if (!minimum || !maximum || !step || !byDefault || !flags) return E_POINTER;
  if (control < 0 || control >= kColorControls) return E_INVALIDARG;
  const Range r = RangeOf(control);
  *minimum = r.minimum;
  *maximum = r.maximum;
  *step = 1;
  *byDefault = r.byDefault;
  *flags = 0;
  return S_OK;
}

HRESULT RendererSettings::IVideoRenderSetting_GetColor(LONG control, LONG* value, LONG* flags) {
  if (!value || !flags) return E_POINTER;
  if (control < 0 || control >= kColorControls) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  *value = colors_[control];
  *flags = 0;
  return S_OK;
}

HRESULT RendererSettings::IVideoRenderSetting_SetColor(LONG control, LONG value, LONG) {
  if (control < 0 || control >= kColorControls) return E_INVALIDARG;
  const Range r = RangeOf(control);
  if (value < r.minimum || value > r.maximum) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  colors_[control] = value;
  return S_OK;
}

void RendererSettings::SetOverlay(bool on) {
  std::lock_guard lock(mutex_);
  overlay_ = on;
}

HRESULT RendererSettings::IVideoRenderSetting_IsOverlay(LONG* overlay) {
  if (!overlay) return E_POINTER;
  std::lock_guard lock(mutex_);
  *overlay = overlay_ ? 1 : 0;
  return S_OK;
}

HRESULT RendererSettings::IVideoRenderSetting_GetColorKey(DWORD* key) {
  if (!key) return E_POINTER;
  *key = kColorKey;
  return S_OK;
}

HRESULT RendererSettings::IVideoRenderSetting_CanKeepAspect(LONG* can) { return Put<LONG>(can, 1); }

HRESULT RendererSettings::IVideoRenderSetting_SetAspectMode(LONG mode) {
  const HRESULT hr = Write(aspect_, mode);
  ApplyView();
  return hr;
}

void RendererSettings::ApplyView() {
  std::shared_ptr<FrameSlot> slot;
  LONG overscan, aspect;
  {
    std::lock_guard lock(mutex_);
    slot = snapshotSource_;
    overscan = overscan_;
    aspect = aspect_;
  }
  if (slot) slot->SetView(overscan, aspect != 0);
}

HRESULT RendererSettings::IVideoRenderSetting_GetKeepAspect(LONG* keep) { return Read(aspect_, keep); }

HRESULT RendererSettings::IVideoRenderSetting_GetVideoInfo(VideoInfoBlockBytes* info) {
  if (!info) return E_POINTER;
  *info = VideoInfoBlock{kWidth, kHeight, 25, 0}.Serialize();
  return S_OK;
}

HRESULT RendererSettings::IVideoRenderSetting_SetMute(LONG mute) { return Write<LONG>(mute_, mute ? 1 : 0); }

HRESULT RendererSettings::IVideoRenderSetting_GetMute(LONG* mute) { return Read(mute_, mute); }

HRESULT RendererSettings::IVideoRenderSetting_SetAudioChannel(LONG channel) {
  if (channel < -1 || channel > 1) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  channel_ = channel;
  return S_OK;
}

HRESULT RendererSettings::IVideoRenderSetting_GetAudioChannel(LONG* channel) { return Read(channel_, channel); }

HRESULT RendererSettings::IVideoPosition_ResetDestination() {
  std::lock_guard lock(mutex_);
  destination_ = {};
  return S_OK;
}

HRESULT RendererSettings::IVideoPosition_GetSourceRect(LONG* left, LONG* top, LONG* right, LONG* bottom) {
  if (!left || !top || !right || !bottom) return E_POINTER;
  *left = 0;
  *top = 0;
  *right = kWidth;
  *bottom = kHeight;
  return S_OK;
}

HRESULT RendererSettings::IVideoPosition_SetDestination(LONG left, LONG top, LONG right, LONG bottom) {
  if (right < left || bottom < top) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  destination_ = {left, top, right, bottom};
  return S_OK;
}

HRESULT RendererSettings::IVideoDecoderSetting_GetAccelerationMode(LONG* mode) { return Put<LONG>(mode, 0); }

}  // namespace zoutside::engine
