// CardDeviceZonview.cpp: the multi-programme view of the tuner device classes: every operation
// goes to the view of the digital graph, whatever input is current. The engine keeps the view.
#include "engine/device/CardDevice.h"

#include <algorithm>
#include <cstring>

#include "engine/core/device/EngineLookup.h"
#include "outside/engine/boundary/ZonviewInterfaces.h"
#include "platform/com/TaskMem.h"
#include "platform/sys/CodePage.h"

namespace ZANTITV::DEVICE {

namespace {

// A multiplex carries at most one service per video PID (13 bits); a longer list is damaged.
constexpr LONG kMostViewServices = 8192;
// The engine's language buffer, and the caller's: three characters and a terminator.
constexpr int kLanguageBytes = 10;
constexpr int kLanguageChars = 4;

}  // namespace

template <typename I, typename Call>
BOOL CardDevice::OnZonview(Call call) {
  if (m_Traits.graph == GraphChoice::kAnalog || !m_pDigitalGraph) return 0;
  CComPtr<I> view = Lookup<I>(*m_pDigitalGraph.p);
  return view && call(view.p) == S_OK ? 1 : 0;
}

BOOL CardDevice::IsSupportZonview() {
  return OnZonview<IZonviewSetting>([](IZonviewSetting*) { return S_OK; });
}

BOOL CardDevice::InitZonview(LONG count) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->StartZonview(count); });
}

BOOL CardDevice::FreeZonview() {
  return OnZonview<IZonviewSetting>([](IZonviewSetting* v) { return v->EndZonview(); });
}

BOOL CardDevice::GetZonviewNumber(LONG* number) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->GetZonviewNumber(number); });
}

// The list is checked before the caller sees it: callers index count records of the array. A
// list the engine made for a call it then failed is freed, not lost.
BOOL CardDevice::GetZonviewServiceInfo(LONG* count, BYTE** list) {
  if (!count || !list) return 0;
  LONG n = 0;
  BYTE* services = nullptr;
  const BOOL ok = OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->GetServices(&n, &services); });
  if (!ok || n < 0 || n > kMostViewServices || (n > 0 && !services)) {
    CoTaskMemFree(services);
    return 0;
  }
  *count = n;
  *list = services;
  return 1;
}

BOOL CardDevice::SetZonviewService(LONG index, zoutside::engine::ZonviewServiceInfoBytes service) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->ShowService(index, service); });
}

BOOL CardDevice::SetZonviewParentWindow(LONG index, HWND parent, LONG value, LONG style) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->SetParentWindow(index, parent, value, style); });
}

BOOL CardDevice::GetZonviewChildWindow(LONG index, HWND* wnd) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->GetChildWindow(index, wnd); });
}

BOOL CardDevice::SetZonviewVideoRect(LONG index, RECT rect) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->SetVideoRect(index, rect); });
}

BOOL CardDevice::GetZonviewVideoRect(LONG index, RECT* rect) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->GetVideoRect(index, rect); });
}

BOOL CardDevice::IsZonviewCaptureImageSupported(LONG index, LONG* supported) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->CanCaptureImage(index, supported); });
}

// The caller frees the image it gets; one the engine made for a call it then failed is freed here.
BOOL CardDevice::CaptureZonviewImage(LONG index, BYTE** image) {
  if (!image) return 0;
  BYTE* bmp = nullptr;
  if (!OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->CaptureImage(index, &bmp); })) {
    CoTaskMemFree(bmp);
    return 0;
  }
  *image = bmp;
  return 1;
}

BOOL CardDevice::SetZonviewMute(LONG index, LONG mute) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->SetMute(index, mute); });
}

BOOL CardDevice::GetZonviewMute(LONG index, LONG* mute) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->GetMute(index, mute); });
}

BOOL CardDevice::SetZonviewAudioMix(LONG index, LONG mix) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->SetAudioMix(index, mix); });
}

BOOL CardDevice::GetZonviewAudioMix(LONG index, LONG* mix) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->GetAudioMix(index, mix); });
}

BOOL CardDevice::SetZonviewNextAudio(LONG index) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->SetNextAudio(index); });
}

BOOL CardDevice::GetZonviewAudioCurrentIndex(LONG index, LONG* track) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->GetCurrentAudio(index, track); });
}

BOOL CardDevice::GetZonviewAudioCount(LONG index, LONG* count) {
  return OnZonview<IZonviewSetting>([&](IZonviewSetting* v) { return v->GetAudioCount(index, count); });
}

// The engine's text need not end inside its buffer; the caller's always ends after three characters.
BOOL CardDevice::GetZonviewAudioPID(LONG index, LONG track, LONG* pid, LONG* second, LPWSTR language4) {
  char narrow[kLanguageBytes] = {};
  if (!OnZonview<IZonviewSetting>(
          [&](IZonviewSetting* v) { return v->GetAudioTrack(index, track, pid, second, narrow); }))
    return 0;
  if (!language4) return 1;
  WCHAR wide[kLanguageBytes + 1] = {};
  const int bytes = static_cast<int>(strnlen(narrow, sizeof narrow));
  const int chars = bytes ? MultiByteToWideChar(CP_ACP, 0, narrow, bytes, wide, kLanguageBytes) : 0;
  const int kept = std::clamp(chars, 0, kLanguageChars - 1);
  std::copy(wide, wide + kept, language4);
  language4[kept] = 0;
  return 1;
}

BOOL CardDevice::SetZonviewVideoDestPos(LONG index, const RECT* rect) {
  if (!rect) return 0;
  return OnZonview<IZonviewSettingEx>([&](IZonviewSettingEx* v) { return v->SetVideoDestination(index, *rect); });
}

}  // namespace ZANTITV::DEVICE
