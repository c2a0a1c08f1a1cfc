// MMDeviceApi.h: the endpoint enumerator, endpoint collections, endpoints and their property
// stores (IMMDeviceEnumerator, IMMDeviceCollection, IMMDevice, IPropertyStore).
// Stands in for mmdeviceapi.h and propsys.h. Backed by the audio back-end of AudioBackend.h
// (a simulated endpoint set or the PulseAudio server). Differs from Windows: no endpoint
// notification client; the property store knows only PKEY_Device_FriendlyName; Activate
// offers IDeviceTopology, IAudioEndpointVolume and IAudioSessionManager and ignores the
// activation parameters.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/coreaudio/CoreAudioTypes.h"

// {BCDE0395-E52F-467C-8E3D-C4579291692E}
inline constexpr CLSID CLSID_MMDeviceEnumerator = {0xBCDE0395, 0xE52F, 0x467C, {0x8E, 0x3D, 0xC4, 0x57, 0x92, 0x91, 0x69, 0x2E}};
// {A95664D2-9614-4F35-A746-DE8DB63617E6}
inline constexpr IID IID_IMMDeviceEnumerator = {0xA95664D2, 0x9614, 0x4F35, {0xA7, 0x46, 0xDE, 0x8D, 0xB6, 0x36, 0x17, 0xE6}};
// {0BD7A1BE-7A1A-44DB-8397-CC5392387B5E}
inline constexpr IID IID_IMMDeviceCollection = {0x0BD7A1BE, 0x7A1A, 0x44DB, {0x83, 0x97, 0xCC, 0x53, 0x92, 0x38, 0x7B, 0x5E}};
// {D666063F-1587-4E43-81F1-B948E807363F}
inline constexpr IID IID_IMMDevice = {0xD666063F, 0x1587, 0x4E43, {0x81, 0xF1, 0xB9, 0x48, 0xE8, 0x07, 0x36, 0x3F}};
// {886D8EEB-8CF2-4446-8D02-CDBA1DBDCF99}
inline constexpr IID IID_IPropertyStore = {0x886D8EEB, 0x8CF2, 0x4446, {0x8D, 0x02, 0xCD, 0xBA, 0x1D, 0xBD, 0xCF, 0x99}};

struct IPropertyStore : IUnknown {
  STDMETHOD(GetCount)(DWORD* cProps) = 0;
  STDMETHOD(GetAt)(DWORD iProp, PROPERTYKEY* pkey) = 0;
  // S_OK and the value; an unknown key gives S_OK with VT_EMPTY, as the system does.
  STDMETHOD(GetValue)(REFPROPERTYKEY key, PROPVARIANT* pv) = 0;
  // The store is opened for reading only: STG_E_ACCESSDENIED.
  STDMETHOD(SetValue)(REFPROPERTYKEY key, const PROPVARIANT* propvar) = 0;
  STDMETHOD(Commit)() = 0;
};

struct IMMDevice : IUnknown {
  // Activates IDeviceTopology, IAudioEndpointVolume or IAudioSessionManager; E_NOINTERFACE
  // for any other, AUDCLNT_E_DEVICE_INVALIDATED once the endpoint has gone.
  STDMETHOD(Activate)(REFIID iid, DWORD dwClsCtx, PROPVARIANT* pActivationParams, void** ppInterface) = 0;
  // Only STGM_READ is offered.
  STDMETHOD(OpenPropertyStore)(DWORD stgmAccess, IPropertyStore** ppProperties) = 0;
  // The endpoint id; the caller frees it with CoTaskMemFree.
  STDMETHOD(GetId)(LPWSTR* ppstrId) = 0;
  STDMETHOD(GetState)(DWORD* pdwState) = 0;
};

struct IMMDeviceCollection : IUnknown {
  STDMETHOD(GetCount)(UINT* pcDevices) = 0;
  // E_INVALIDARG for an index not below the count.
  STDMETHOD(Item)(UINT nDevice, IMMDevice** ppDevice) = 0;
};

struct IMMDeviceEnumerator : IUnknown {
  // The endpoints of a flow (eRender, eCapture or eAll) whose state is in the mask, in the
  // back-end's order.
  STDMETHOD(EnumAudioEndpoints)(EDataFlow dataFlow, DWORD dwStateMask, IMMDeviceCollection** ppDevices) = 0;
  // E_NOTFOUND when there is no default endpoint of that flow; every role has the same one.
  STDMETHOD(GetDefaultAudioEndpoint)(EDataFlow dataFlow, ERole role, IMMDevice** ppEndpoint) = 0;
  // E_NOTFOUND for an id that names no endpoint.
  STDMETHOD(GetDevice)(LPCWSTR pwstrId, IMMDevice** ppDevice) = 0;
};

// Makes an enumerator: what CoCreateInstance(CLSID_MMDeviceEnumerator, ...) calls, the class
// being entered in the COM core's class table when the platform library loads. S_OK,
// E_NOINTERFACE for an iid the enumerator does not answer, or E_POINTER. The enumerator works on the back-end chosen by zplatform::coreaudio::CurrentBackend.
HRESULT CreateMMDeviceEnumerator(REFIID iid, void** ppv);

DECLARE_INTERFACE_IID(IPropertyStore, IID_IPropertyStore);
DECLARE_INTERFACE_IID(IMMDevice, IID_IMMDevice);
DECLARE_INTERFACE_IID(IMMDeviceCollection, IID_IMMDeviceCollection);
DECLARE_INTERFACE_IID(IMMDeviceEnumerator, IID_IMMDeviceEnumerator);
