// Mixorel.cpp: the library's exports over the endpoint interfaces.
#include "audio/Mixorel.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <new>

#include "audio/AudioCtrlContext.h"
#include "platform/coreaudio/DeviceTopology.h"


namespace {

// Session levels read back may differ from those set by the audio system's own rounding.
constexpr float kSameSessionLevel = 0.002f;

// Ids and names of the active endpoints of one flow; unreadable ones are left out.
void BuildList(IMMDeviceEnumerator* enumerator, EDataFlow flow, std::vector<std::unique_ptr<AudioEndpoint>>* list) {
  CComPtr<IMMDeviceCollection> collection;
  if (FAILED(enumerator->EnumAudioEndpoints(flow, DEVICE_STATE_ACTIVE, &collection)) || !collection) return;
  UINT count = 0;
  if (FAILED(collection->GetCount(&count))) return;
  for (UINT i = 0; i < count; ++i) {
    CComPtr<IMMDevice> device;
    if (FAILED(collection->Item(i, &device)) || !device) continue;
    LPWSTR id = nullptr;
    if (FAILED(device->GetId(&id)) || !id) continue;
    auto record = std::make_unique<AudioEndpoint>();
    record->render = flow == eRender;
    record->id = id;
    CoTaskMemFree(id);
    CComPtr<IPropertyStore> store;
    if (FAILED(device->OpenPropertyStore(STGM_READ, &store)) || !store) continue;
    PROPVARIANT name;
    PropVariantInit(&name);
    if (SUCCEEDED(store->GetValue(PKEY_Device_FriendlyName, &name)) && name.vt == VT_LPWSTR && name.pwszVal) {
      record->name = name.pwszVal;
      list->push_back(std::move(record));
    }
    PropVariantClear(&name);
  }
}

bool InList(const std::vector<std::unique_ptr<AudioEndpoint>>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Steps 1 and 2 of opening: the endpoint by id; false when it cannot be had.
bool GetEndpoint(AudioCtrlContext* context, AudioEndpoint* record) {
  return SUCCEEDED(context->enumerator->GetDevice(record->id.c_str(), &record->device)) && record->device;
}

bool WalkTopology(AudioEndpoint* record) {
  CComPtr<IDeviceTopology> topology;
  if (FAILED(record->device->Activate(IID_IDeviceTopology, CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&topology))) || !topology) return false;
  mixorel::WalkEndpoint(topology.p, record->render, &record->control);
  return true;
}

void OpenSession(AudioEndpoint* record, LPCWSTR displayName, LPCWSTR iconPath) {
  CComPtr<IAudioSessionManager> manager;
  if (FAILED(record->device->Activate(IID_IAudioSessionManager, CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&manager))) || !manager) return;
  if (FAILED(manager->GetSimpleAudioVolume(nullptr, 0, &record->sessionVolume))) record->sessionVolume.Release();
  CComPtr<IAudioSessionControl> session;
  if (FAILED(manager->GetAudioSessionControl(nullptr, 0, &session)) || !session) return;
  if (displayName) session->SetDisplayName(displayName, nullptr);
  if (iconPath) session->SetIconPath(iconPath, nullptr);
  if (record->sessionVolume) record->notifier = new (std::nothrow) CAudioSessionNotify(session.p);
}

AudioLineControl* ControlAt(AudioEndpoint* device, int index) {
  if (!device || index < 0 || static_cast<size_t>(index) > device->control.nested.size()) return nullptr;
  return index == 0 ? &device->control : device->control.nested[static_cast<size_t>(index) - 1].get();
}

}  // namespace

void AudioEndpoint::Silence() {
  if (notifier) notifier->Shutdown();
  control.Silence();
}

AudioEndpoint::~AudioEndpoint() {
  if (notifier) {
    notifier->Shutdown();
    notifier->Release();
    notifier = nullptr;
  }
  if (sessionVolume) {
    float level = 0;
    if (levelBefore && SUCCEEDED(sessionVolume->GetMasterVolume(&level)) && std::fabs(level - levelSet) <= kSameSessionLevel) {
      sessionVolume->SetMasterVolume(*levelBefore, nullptr);
    }
    BOOL muted = FALSE;
    if (muteBefore && SUCCEEDED(sessionVolume->GetMute(&muted)) && (muted != FALSE) == (muteSet != FALSE)) {
      sessionVolume->SetMute(*muteBefore, nullptr);
    }
  }
  sessionVolume.Release();
  // The control (a member) is freed after this body, with the endpoint still held here.
}

extern "C" {

AudioCtrlContext* InitAudioCtrl(void) {
  auto* context = new (std::nothrow) AudioCtrlContext();
  if (!context) return nullptr;
  const HRESULT created = CoCreateInstance(CLSID_MMDeviceEnumerator, nullptr, CLSCTX_INPROC_SERVER, IID_IMMDeviceEnumerator,
                                           reinterpret_cast<void**>(&context->enumerator));
  if (FAILED(created) || !context->enumerator) {
    delete context;
    return nullptr;
  }
  try {
    BuildList(context->enumerator.p, eRender, &context->waveOut);
    BuildList(context->enumerator.p, eCapture, &context->waveIn);
  } catch (const std::bad_alloc&) {
    delete context;
    return nullptr;
  }
  return context;
}

void FreeAudioCtrl(AudioCtrlContext* context) { delete context; }

int GetAudioWaveOutDeviceNum(AudioCtrlContext* context) { return context ? static_cast<int>(context->waveOut.size()) : 0; }
int GetAudioWaveInDeviceNum(AudioCtrlContext* context) { return context ? static_cast<int>(context->waveIn.size()) : 0; }

LPCWSTR GetAudioWaveOutDeviceName(AudioCtrlContext* context, int index) {
  if (!context || !InList(context->waveOut, index)) return nullptr;
  return context->waveOut[static_cast<size_t>(index)]->name.c_str();
}

LPCWSTR GetAudioWaveInDeviceName(AudioCtrlContext* context, int index) {
  if (!context || !InList(context->waveIn, index)) return nullptr;
  return context->waveIn[static_cast<size_t>(index)]->name.c_str();
}

AudioEndpoint* OpenAudioWaveOutDevice(AudioCtrlContext* context, int index, LPCWSTR displayName, LPCWSTR iconPath) {
  if (!context || !InList(context->waveOut, index)) return nullptr;
  AudioEndpoint* record = context->waveOut[static_cast<size_t>(index)].get();
  if (record->device) return record;
  if (!GetEndpoint(context, record)) return nullptr;
  const bool walked = WalkTopology(record);
  OpenSession(record, displayName, iconPath);
  if (!walked) {
    // Nothing of a device that did not open stays behind to leak on the next try.
    if (record->notifier) {
      record->notifier->Shutdown();
      record->notifier->Release();
      record->notifier = nullptr;
    }
    record->sessionVolume.Release();
    record->device.Release();
    return nullptr;
  }
  return record;
}

AudioEndpoint* OpenAudioWaveInDevice(AudioCtrlContext* context, int index) {
  if (!context || !InList(context->waveIn, index)) return nullptr;
  AudioEndpoint* record = context->waveIn[static_cast<size_t>(index)].get();
  if (record->device) return record;
  if (!GetEndpoint(context, record)) return nullptr;
  if (!WalkTopology(record)) {
    record->device.Release();
    return nullptr;
  }
  return record;
}

AudioEndpoint* OpenAudioWaveOutDefaultDevice(AudioCtrlContext* context, LPCWSTR displayName, LPCWSTR iconPath) {
  if (!context) return nullptr;
  CComPtr<IMMDevice> endpoint;
  if (FAILED(context->enumerator->GetDefaultAudioEndpoint(eRender, eMultimedia, &endpoint)) || !endpoint) return nullptr;
  LPWSTR id = nullptr;
  if (FAILED(endpoint->GetId(&id)) || !id) return nullptr;
  const std::wstring wanted = id;
  CoTaskMemFree(id);
  endpoint.Release();
  for (size_t i = 0; i < context->waveOut.size(); ++i) {
    if (context->waveOut[i]->id == wanted) return OpenAudioWaveOutDevice(context, static_cast<int>(i), displayName, iconPath);
  }
  return nullptr;
}

void SetAudioWaveOutNotifyHandle(AudioEndpoint* device, HWND window, UINT message) {
  if (device && device->notifier) device->notifier->SetTarget(window, message);
}

BOOL GetAudioCtrlDefaultDeviceName(AudioCtrlContext* context, BOOL render, LPWSTR* buffer, int capacity) {
  if (!context || !buffer || !*buffer || capacity <= 0) return FALSE;
  CComPtr<IMMDevice> endpoint;
  if (FAILED(context->enumerator->GetDefaultAudioEndpoint(render ? eRender : eCapture, eMultimedia, &endpoint)) || !endpoint) return FALSE;
  CComPtr<IPropertyStore> store;
  if (FAILED(endpoint->OpenPropertyStore(STGM_READ, &store)) || !store) return FALSE;
  PROPVARIANT name;
  PropVariantInit(&name);
  BOOL ok = FALSE;
  if (SUCCEEDED(store->GetValue(PKEY_Device_FriendlyName, &name)) && name.vt == VT_LPWSTR && name.pwszVal) {
    const size_t length = std::wcslen(name.pwszVal);
    if (length + 1 <= static_cast<size_t>(capacity)) {
      std::wmemcpy(*buffer, name.pwszVal, length + 1);
      ok = TRUE;
    }
  }
  PropVariantClear(&name);
  return ok;
}

BOOL GetAudioVolume(AudioEndpoint* device, int* percent) {
  float level = 0;
  if (!device || !device->sessionVolume || !percent || FAILED(device->sessionVolume->GetMasterVolume(&level))) return FALSE;
  *percent = static_cast<int>(std::trunc((static_cast<double>(level) + 0.001) * 100.0));
  return TRUE;
}

BOOL SetAudioVolume(AudioEndpoint* device, UINT percent) {
  if (!device || !device->sessionVolume) return FALSE;
  const float level = static_cast<float>(std::min(static_cast<double>(percent) + 0.1, 100.0)) / 100.0f;
  float before = 0;
  const bool hadBefore = device->levelBefore.has_value() || SUCCEEDED(device->sessionVolume->GetMasterVolume(&before));
  if (FAILED(device->sessionVolume->SetMasterVolume(level, nullptr))) return FALSE;
  if (!device->levelBefore && hadBefore) device->levelBefore = before;
  device->levelSet = level;
  return TRUE;
}

BOOL GetAudioMute(AudioEndpoint* device, BOOL* mute) {
  if (!device || !device->sessionVolume || !mute) return FALSE;
  return SUCCEEDED(device->sessionVolume->GetMute(mute)) ? TRUE : FALSE;
}

BOOL SetAudioMute(AudioEndpoint* device, BOOL mute) {
  if (!device || !device->sessionVolume) return FALSE;
  BOOL before = FALSE;
  const bool hadBefore = device->muteBefore.has_value() || SUCCEEDED(device->sessionVolume->GetMute(&before));
  if (FAILED(device->sessionVolume->SetMute(mute, nullptr))) return FALSE;
  if (!device->muteBefore && hadBefore) device->muteBefore = before;
  device->muteSet = mute ? TRUE : FALSE;
  return TRUE;
}

int GetMixorelNum(AudioEndpoint* device) { return device ? 1 + static_cast<int>(device->control.nested.size()) : 0; }

LPCWSTR GetMixorelName(AudioEndpoint* device, int index) {
  AudioLineControl* control = ControlAt(device, index);
  return control ? control->name.c_str() : nullptr;
}

AudioLineControl* OpenMixorel(AudioEndpoint* device, int index, HWND window, UINT message) {
  AudioLineControl* control = ControlAt(device, index);
  if (control && window) control->Arm(window, message);
  return control;
}

BOOL GetAudioCtrlVolume(AudioLineControl* control, int* percent) { return control && control->GetPercent(percent) ? TRUE : FALSE; }
BOOL SetAudioCtrlVolume(AudioLineControl* control, UINT percent) { return control && control->SetPercent(percent) ? TRUE : FALSE; }
BOOL GetAudioCtrlMute(AudioLineControl* control, BOOL* mute) { return control && control->GetMuted(mute) ? TRUE : FALSE; }
BOOL SetAudioCtrlMute(AudioLineControl* control, BOOL mute) { return control && control->SetMuted(mute) ? TRUE : FALSE; }

}  // extern "C"
