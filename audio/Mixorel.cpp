// Mixorel.cpp: the library's exports over the endpoint interfaces.
#include "audio/Mixorel.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "audio/AudioCtrlContext.h"
#include "audio/NoThrow.h"
#include "platform/coreaudio/DeviceTopology.h"

namespace {

// Ids and names of the active endpoints of one flow; unreadable ones are left out.
void BuildList(IMMDeviceEnumerator* enumerator, EDataFlow flow, std::vector<std::unique_ptr<AudioEndpoint>>* list) {
  CComPtr<IMMDeviceCollection> collection;
  // A failed enumeration leaves the list empty and is not reported; InitAudioCtrl still gives a
  // context, with no devices of this flow.
  if (FAILED(enumerator->EnumAudioEndpoints(flow, DEVICE_STATE_ACTIVE, &collection)) || !collection) return;
  UINT count = 0;
  if (FAILED(collection->GetCount(&count))) return;
  for (UINT i = 0; i < count; ++i) {
    CComPtr<IMMDevice> device;
    // Skipped endpoints leave no gap: the index used by the exports counts the records kept, not
    // the positions in this collection.
    if (FAILED(collection->Item(i, &device)) || !device) continue;
    LPWSTR rawId = nullptr;
    if (FAILED(device->GetId(&rawId)) || !rawId) continue;
    // Freed on every path, also when running out of memory below throws.
    const std::unique_ptr<WCHAR, void (*)(void*)> id(rawId, CoTaskMemFree);
    auto record = std::make_unique<AudioEndpoint>();
    record->m_bRender = flow == eRender;
    record->m_id = id.get();
    CComPtr<IPropertyStore> store;
    if (FAILED(device->OpenPropertyStore(STGM_READ, &store)) || !store) continue;
    PROPVARIANT name;
    PropVariantInit(&name);
    // PropVariantInit has made the variant valid to clear even if GetValue fails. The clearing
    // runs at the end of each pass, after the name was copied into the record.
    const std::unique_ptr<PROPVARIANT, HRESULT (*)(PROPVARIANT*)> clearName(&name, PropVariantClear);
    // Only an endpoint with a string name enters the list; otherwise the record is freed at the
    // end of this pass.
    if (SUCCEEDED(store->GetValue(PKEY_Device_FriendlyName, &name)) && name.vt == VT_LPWSTR && name.pwszVal) {
      record->m_name = name.pwszVal;
      list->push_back(std::move(record));
    }
  }
}

// Index check shared by the name and open exports. With two devices 0 and 1 pass, while -1 and 2
// fail.
bool InList(const std::vector<std::unique_ptr<AudioEndpoint>>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Steps 1 and 2 of opening: the endpoint by id; false when it cannot be had.
bool GetEndpoint(AudioCtrlContext* context, AudioEndpoint* record) {
  return SUCCEEDED(context->m_pEnumerator->GetDevice(record->m_id.c_str(), &record->m_pDevice)) && record->m_pDevice;
}

// False only when the topology cannot be activated. A walk that finds no volume or mute part still
// counts as success, so such a device opens with an empty control.
bool WalkTopology(AudioEndpoint* record) {
  CComPtr<IDeviceTopology> topology;
  if (FAILED(
          record->m_pDevice->Activate(IID_IDeviceTopology, CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&topology))) ||
      !topology)
    return false;
  zanti::audio::WalkEndpoint(topology.p, record->m_bRender, &record->m_control);
  return true;
}

// Best effort: a failure here does not fail the opening. The device then has no session volume or
// no notifier, and the exports that need them test for null.
void OpenSession(AudioEndpoint* record, LPCWSTR displayName, LPCWSTR iconPath) {
  CComPtr<IAudioSessionManager> manager;
  if (FAILED(record->m_pDevice->Activate(IID_IAudioSessionManager, CLSCTX_ALL, nullptr,
                                         reinterpret_cast<void**>(&manager))) ||
      !manager)
    return;
  // The slot is emptied on failure because the session exports tell by this pointer alone whether
  // the device has a session.
  if (FAILED(manager->GetSimpleAudioVolume(nullptr, 0, &record->m_pSessionVolume))) record->m_pSessionVolume.Release();
  CComPtr<IAudioSessionControl> session;
  // A null GUID with no flags names the process's default session, the same one as in the volume
  // call above, so volume and events belong together.
  if (FAILED(manager->GetAudioSessionControl(nullptr, 0, &session)) || !session) return;
  if (displayName) session->SetDisplayName(displayName, nullptr);
  if (iconPath) session->SetIconPath(iconPath, nullptr);
  // Attach takes over the count of 1 the sink starts with, so no reference is added. If memory
  // runs out the pointer is null and the device opens without session notices.
  if (record->m_pSessionVolume) record->m_pNotifier.Attach(new (std::nothrow) CAudioSessionNotify(session.p));
}

using zanti::audio::NoThrow;

// A device whose opening failed part way goes back to not open, with nothing half-walked or
// half-registered left for the next try.
void CloseHalfOpened(AudioEndpoint* record) {
  // Releasing alone would not end the sink, since the session holds its own reference to it;
  // Shutdown unregisters it first.
  if (record->m_pNotifier) {
    record->m_pNotifier->Shutdown();
    record->m_pNotifier.Release();
  }
  record->m_pSessionVolume.Release();
  record->m_control.Clear();
  // A null m_pDevice is what marks the device as not open, so the next open call runs all the
  // steps again.
  record->m_pDevice.Release();
}

// The open steps after the index check; false leaves the device not open.
bool OpenRecord(AudioCtrlContext* context, AudioEndpoint* record, LPCWSTR displayName, LPCWSTR iconPath) {
  const bool opened = NoThrow(false, [&] {
    if (!GetEndpoint(context, record)) return false;
    // The result is kept while the session of a render device is opened; if the walk failed,
    // CloseHalfOpened drops that session's volume and notifier again.
    const bool walked = WalkTopology(record);
    if (record->m_bRender) OpenSession(record, displayName, iconPath);
    return walked;
  });
  if (!opened) CloseHalfOpened(record);
  return opened;
}

// Maps the public index to a control: 0 is the device's own, and n is m_nested[n - 1]. With two
// nested controls, 2 gives m_nested[1] and 3 gives null, hence the test against the size with >
// and not >=.
AudioLineControl* ControlAt(AudioEndpoint* device, int index) {
  if (!device || index < 0 || static_cast<size_t>(index) > device->m_control.m_nested.size()) return nullptr;
  return index == 0 ? &device->m_control : device->m_control.m_nested[static_cast<size_t>(index) - 1].get();
}

}  // namespace

// Ends the notices but keeps the device and its controls. The notifier stays held, so the
// destructor calls Shutdown on it again, which then finds nothing left to unregister.
void AudioEndpoint::Silence() {
  if (m_pNotifier) m_pNotifier->Shutdown();
  m_control.Silence();
}

AudioEndpoint::~AudioEndpoint() {
  if (m_pNotifier) {
    m_pNotifier->Shutdown();
    m_pNotifier.Release();
  }
  // The session is the program's own streams, which go with it: nothing to put back.
  m_pSessionVolume.Release();
  // The control (a member) is freed after this body, with the endpoint still held here.
}

extern "C" {

AudioCtrlContext* InitAudioCtrl(void) {
  // The context stays owned here until release() below, so a failed build frees it with whatever
  // was already listed.
  std::unique_ptr<AudioCtrlContext> context(new (std::nothrow) AudioCtrlContext());
  if (!context) return nullptr;
  const bool built = NoThrow(false, [&] {
    const HRESULT created =
        CoCreateInstance(CLSID_MMDeviceEnumerator, nullptr, CLSCTX_INPROC_SERVER, IID_IMMDeviceEnumerator,
                         reinterpret_cast<void**>(&context->m_pEnumerator));
    if (FAILED(created) || !context->m_pEnumerator) return false;
    // The lists are a snapshot: the exports index into them and do not enumerate again, so an
    // endpoint that appears later needs a new context.
    BuildList(context->m_pEnumerator.p, eRender, &context->m_waveOut);
    BuildList(context->m_pEnumerator.p, eCapture, &context->m_waveIn);
    return true;
  });
  return built ? context.release() : nullptr;
}

void FreeAudioCtrl(AudioCtrlContext* context) { delete context; }

int GetAudioWaveOutDeviceNum(AudioCtrlContext* context) {
  return context ? static_cast<int>(context->m_waveOut.size()) : 0;
}
int GetAudioWaveInDeviceNum(AudioCtrlContext* context) {
  return context ? static_cast<int>(context->m_waveIn.size()) : 0;
}

LPCWSTR GetAudioWaveOutDeviceName(AudioCtrlContext* context, int index) {
  if (!context || !InList(context->m_waveOut, index)) return nullptr;
  return context->m_waveOut[static_cast<size_t>(index)]->m_name.c_str();
}

LPCWSTR GetAudioWaveInDeviceName(AudioCtrlContext* context, int index) {
  if (!context || !InList(context->m_waveIn, index)) return nullptr;
  return context->m_waveIn[static_cast<size_t>(index)]->m_name.c_str();
}

AudioEndpoint* OpenAudioWaveOutDevice(AudioCtrlContext* context, int index, LPCWSTR displayName, LPCWSTR iconPath) {
  if (!context || !InList(context->m_waveOut, index)) return nullptr;
  AudioEndpoint* record = context->m_waveOut[static_cast<size_t>(index)].get();
  // A held endpoint means the device is open. The same handle comes back, and neither the walk nor
  // the session registration runs twice.
  if (record->m_pDevice) return record;
  return OpenRecord(context, record, displayName, iconPath) ? record : nullptr;
}

AudioEndpoint* OpenAudioWaveInDevice(AudioCtrlContext* context, int index) {
  if (!context || !InList(context->m_waveIn, index)) return nullptr;
  AudioEndpoint* record = context->m_waveIn[static_cast<size_t>(index)].get();
  if (record->m_pDevice) return record;
  // A capture record gets no session in OpenRecord, so there are no texts to pass.
  return OpenRecord(context, record, nullptr, nullptr) ? record : nullptr;
}

AudioEndpoint* OpenAudioWaveOutDefaultDevice(AudioCtrlContext* context, LPCWSTR displayName, LPCWSTR iconPath) {
  if (!context) return nullptr;
  // Fetches the id of the current default endpoint; an empty optional stands for no default, a
  // failed call or no memory.
  const auto wanted = NoThrow(std::optional<std::wstring>(), [&]() -> std::optional<std::wstring> {
    CComPtr<IMMDevice> endpoint;
    if (FAILED(context->m_pEnumerator->GetDefaultAudioEndpoint(eRender, eMultimedia, &endpoint)) || !endpoint)
      return std::nullopt;
    LPWSTR id = nullptr;
    if (FAILED(endpoint->GetId(&id)) || !id) return std::nullopt;
    // Takes ownership before the copy below, which can throw, so the id is freed either way.
    std::unique_ptr<WCHAR, decltype(&CoTaskMemFree)> owned(id, &CoTaskMemFree);
    return std::wstring(id);
  });
  if (!wanted) return nullptr;
  // The default is matched by id against the snapshot, so a default endpoint that is not in the
  // list gives null. A match goes through the ordinary open, which also handles a device already
  // open.
  for (size_t i = 0; i < context->m_waveOut.size(); ++i) {
    if (context->m_waveOut[i]->m_id == *wanted)
      return OpenAudioWaveOutDevice(context, static_cast<int>(i), displayName, iconPath);
  }
  return nullptr;
}

void SetAudioWaveOutNotifyHandle(AudioEndpoint* device, HWND window, UINT message) {
  if (device && device->m_pNotifier) device->m_pNotifier->SetTarget(window, message);
}

BOOL GetAudioCtrlDefaultDeviceName(AudioCtrlContext* context, BOOL render, LPWSTR* buffer, int capacity) {
  return NoThrow(FALSE, [&]() -> BOOL {
    // The buffer is passed as a pointer to the caller's pointer; only the characters it points to
    // are written, the pointer itself is not changed.
    if (!context || !buffer || !*buffer || capacity <= 0) return FALSE;
    CComPtr<IMMDevice> endpoint;
    if (FAILED(context->m_pEnumerator->GetDefaultAudioEndpoint(render ? eRender : eCapture, eMultimedia, &endpoint)) ||
        !endpoint)
      return FALSE;
    CComPtr<IPropertyStore> store;
    if (FAILED(endpoint->OpenPropertyStore(STGM_READ, &store)) || !store) return FALSE;
    PROPVARIANT name;
    PropVariantInit(&name);
    BOOL ok = FALSE;
    if (SUCCEEDED(store->GetValue(PKEY_Device_FriendlyName, &name)) && name.vt == VT_LPWSTR && name.pwszVal) {
      const size_t length = std::wcslen(name.pwszVal);
      // The terminator counts: a name of 11 characters needs a capacity of 12. With 11 nothing is
      // copied and the answer is FALSE, never a shortened name.
      if (length + 1 <= static_cast<size_t>(capacity)) {
        std::wmemcpy(*buffer, name.pwszVal, length + 1);
        ok = TRUE;
      }
    }
    // Clearing frees the string, so it comes after the copy. It also runs when GetValue failed or
    // the name did not fit.
    PropVariantClear(&name);
    return ok;
  });
}

BOOL GetAudioVolume(AudioEndpoint* device, int* percent) {
  return NoThrow(FALSE, [&]() -> BOOL {
    // The 0.001 added below keeps truncation from losing a step to float rounding: 0.29f is
    // slightly under 0.29 and would read as 28, but with the offset it gives 29.
    float level = 0;
    if (!device || !device->m_pSessionVolume || !percent || FAILED(device->m_pSessionVolume->GetMasterVolume(&level)))
      return FALSE;
    *percent = static_cast<int>(std::trunc((static_cast<double>(level) + 0.001) * 100.0));
    return TRUE;
  });
}

BOOL SetAudioVolume(AudioEndpoint* device, UINT percent) {
  return NoThrow(FALSE, [&]() -> BOOL {
    if (!device || !device->m_pSessionVolume) return FALSE;
    // The extra 0.1 keeps the value above the whole percent when it is truncated later: 40 is
    // stored as 0.401, which both GetAudioVolume and the session notice turn back into 40. The cap
    // makes 100 and anything higher exactly 1.0.
    const float level = static_cast<float>(std::min(static_cast<double>(percent) + 0.1, 100.0)) / 100.0f;
    return SUCCEEDED(device->m_pSessionVolume->SetMasterVolume(level, nullptr)) ? TRUE : FALSE;
  });
}

BOOL GetAudioMute(AudioEndpoint* device, BOOL* mute) {
  return NoThrow(FALSE, [&]() -> BOOL {
    if (!device || !device->m_pSessionVolume || !mute) return FALSE;
    return SUCCEEDED(device->m_pSessionVolume->GetMute(mute)) ? TRUE : FALSE;
  });
}

BOOL SetAudioMute(AudioEndpoint* device, BOOL mute) {
  return NoThrow(FALSE, [&]() -> BOOL {
    if (!device || !device->m_pSessionVolume) return FALSE;
    return SUCCEEDED(device->m_pSessionVolume->SetMute(mute, nullptr)) ? TRUE : FALSE;
  });
}

// The device's own control counts even when the walk found nothing for it, so an existing device
// answers at least 1.
int GetMixorelNum(AudioEndpoint* device) {
  return device ? 1 + static_cast<int>(device->m_control.m_nested.size()) : 0;
}

LPCWSTR GetMixorelName(AudioEndpoint* device, int index) {
  AudioLineControl* control = ControlAt(device, index);
  // Null means no such control; a control without a name answers an empty string.
  return control ? control->m_name.c_str() : nullptr;
}

AudioLineControl* OpenMixorel(AudioEndpoint* device, int index, HWND window, UINT message) {
  AudioLineControl* control = ControlAt(device, index);
  // Without a window the control is returned as it is: one armed earlier keeps its old target.
  if (!control || !window) return control;
  // Out of memory while arming: the control comes back, silent as an unarmed one.
  NoThrow(0, [&] {
    control->Arm(window, message);
    return 0;
  });
  return control;
}

BOOL GetAudioCtrlVolume(AudioLineControl* control, int* percent) {
  // The null test comes first in the condition, so a null handle answers FALSE without reaching
  // the control.
  return NoThrow(FALSE, [&] { return control && control->GetPercent(percent) ? TRUE : FALSE; });
}
BOOL SetAudioCtrlVolume(AudioLineControl* control, UINT percent) {
  // The change goes through the control, not straight to its volume part, because the control
  // keeps the earlier levels that are put back when it is freed.
  return NoThrow(FALSE, [&] { return control && control->SetPercent(percent) ? TRUE : FALSE; });
}
BOOL GetAudioCtrlMute(AudioLineControl* control, BOOL* mute) {
  return NoThrow(FALSE, [&] { return control && control->GetMuted(mute) ? TRUE : FALSE; });
}
BOOL SetAudioCtrlMute(AudioLineControl* control, BOOL mute) {
  return NoThrow(FALSE, [&] { return control && control->SetMuted(mute) ? TRUE : FALSE; });
}

}  // extern "C"
