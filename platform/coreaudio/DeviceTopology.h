// DeviceTopology.h: an endpoint's path through the sound adapter (IDeviceTopology, IConnector,
// IPart, IPartsList) and the controls on it (IAudioVolumeLevel, IAudioMute,
// IAudioInputSelector), with change notices (IControlChangeNotify).
// Stands in for devicetopology.h. Backed by the audio back-end of AudioBackend.h.
// Differs from Windows: one topology holds the endpoint and the adapter parts together, so a
// connector's GetConnectedTo answers a connector of the same topology; notices carry process
// id 0 and a null event context; no loudness, peak meter or jack interfaces.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/coreaudio/CoreAudioTypes.h"

// {2A07407E-6497-4A18-9787-32F79BD0D98F}
inline constexpr IID IID_IDeviceTopology = {0x2A07407E, 0x6497, 0x4A18, {0x97, 0x87, 0x32, 0xF7, 0x9B, 0xD0, 0xD9, 0x8F}};
// {9C2C4058-23F5-41DE-877A-DF3AF236A09E}
inline constexpr IID IID_IConnector = {0x9C2C4058, 0x23F5, 0x41DE, {0x87, 0x7A, 0xDF, 0x3A, 0xF2, 0x36, 0xA0, 0x9E}};
// {AE2DE0E4-5BCA-4F2D-AA46-5D13F8FDB3A9}
inline constexpr IID IID_IPart = {0xAE2DE0E4, 0x5BCA, 0x4F2D, {0xAA, 0x46, 0x5D, 0x13, 0xF8, 0xFD, 0xB3, 0xA9}};
// {6DAA848C-5EB0-45CC-AEA5-998A2CDA1FFB}
inline constexpr IID IID_IPartsList = {0x6DAA848C, 0x5EB0, 0x45CC, {0xAE, 0xA5, 0x99, 0x8A, 0x2C, 0xDA, 0x1F, 0xFB}};
// {7FB7B48F-531D-44A2-BCB3-5AD5A134B3DC}
inline constexpr IID IID_IAudioVolumeLevel = {0x7FB7B48F, 0x531D, 0x44A2, {0xBC, 0xB3, 0x5A, 0xD5, 0xA1, 0x34, 0xB3, 0xDC}};
// {DF45AEEA-B74A-4B6B-AFAD-2366B6AA012E}
inline constexpr IID IID_IAudioMute = {0xDF45AEEA, 0xB74A, 0x4B6B, {0xAF, 0xAD, 0x23, 0x66, 0xB6, 0xAA, 0x01, 0x2E}};
// {4F03DC02-5E6E-4653-8F72-A030C123D598}
inline constexpr IID IID_IAudioInputSelector = {0x4F03DC02, 0x5E6E, 0x4653, {0x8F, 0x72, 0xA0, 0x30, 0xC1, 0x23, 0xD5, 0x98}};
// {A09513ED-C709-4D21-BD7B-5F34C47F3947}
inline constexpr IID IID_IControlChangeNotify = {0xA09513ED, 0xC709, 0x4D21, {0xBD, 0x7B, 0x5F, 0x34, 0xC4, 0x7F, 0x39, 0x47}};

typedef const GUID* LPCGUID;

enum DataFlow { In = 0, Out = 1 };
enum PartType { Connector = 0, Subunit = 1 };
enum ConnectorType { Unknown_Connector = 0, Physical_Internal, Physical_External, Software_IO, Software_Fixed, Network };

struct IPart;
struct IPartsList;
struct IConnector;
struct IDeviceTopology;

struct IControlChangeNotify : IUnknown {
  // Called on the audio system's thread after the watched control changed.
  STDMETHOD(OnNotify)(DWORD dwSenderProcessId, LPCGUID pguidEventContext) = 0;
};

struct IPartsList : IUnknown {
  STDMETHOD(GetCount)(UINT* pCount) = 0;
  // E_INVALIDARG for an index not below the count.
  STDMETHOD(GetPart)(UINT nIndex, IPart** ppPart) = 0;
};

struct IPart : IUnknown {
  // The part's name; the caller frees it with CoTaskMemFree.
  STDMETHOD(GetName)(LPWSTR* ppwstrName) = 0;
  STDMETHOD(GetLocalId)(UINT* pnId) = 0;
  STDMETHOD(GetPartType)(PartType* pPartType) = 0;
  // E_NOTFOUND when no part lies downstream (or upstream).
  STDMETHOD(EnumPartsIncoming)(IPartsList** ppParts) = 0;
  STDMETHOD(EnumPartsOutgoing)(IPartsList** ppParts) = 0;
  STDMETHOD(GetTopologyObject)(IDeviceTopology** ppTopology) = 0;
  // IAudioVolumeLevel, IAudioMute or IAudioInputSelector where the part has that control;
  // E_NOINTERFACE otherwise.
  STDMETHOD(Activate)(DWORD dwClsContext, REFIID refiid, void** ppvObject) = 0;
  // Registers the callback for changes of the control of that iid on this part (the part
  // holds a reference until it is unregistered); E_INVALIDARG when the part lacks it.
  STDMETHOD(RegisterControlChangeCallback)(REFGUID riid, IControlChangeNotify* pNotify) = 0;
  // E_NOTFOUND for a callback that is not registered here.
  STDMETHOD(UnregisterControlChangeCallback)(IControlChangeNotify* pNotify) = 0;
};

struct IConnector : IUnknown {
  STDMETHOD(GetType)(ConnectorType* pType) = 0;
  STDMETHOD(GetDataFlow)(DataFlow* pFlow) = 0;
  STDMETHOD(IsConnected)(BOOL* pbConnected) = 0;
  // E_NOTFOUND when the connector is not connected.
  STDMETHOD(GetConnectedTo)(IConnector** ppConTo) = 0;
};

struct IDeviceTopology : IUnknown {
  STDMETHOD(GetConnectorCount)(UINT* pCount) = 0;
  // E_INVALIDARG for an index not below the count.
  STDMETHOD(GetConnector)(UINT nIndex, IConnector** ppConnector) = 0;
  STDMETHOD(GetPartById)(UINT nId, IPart** ppPart) = 0;
};

// Per-channel levels in decibels.
struct IAudioVolumeLevel : IUnknown {
  STDMETHOD(GetChannelCount)(UINT* pcChannels) = 0;
  // E_INVALIDARG for a channel not below the count.
  STDMETHOD(GetLevelRange)(UINT nChannel, float* pfMinLevelDB, float* pfMaxLevelDB, float* pfStepping) = 0;
  STDMETHOD(GetLevel)(UINT nChannel, float* pfLevelDB) = 0;
  // E_INVALIDARG for a level outside the channel's range.
  STDMETHOD(SetLevel)(UINT nChannel, float fLevelDB, LPCGUID pguidEventContext) = 0;
  STDMETHOD(SetLevelUniform)(float fLevelDB, LPCGUID pguidEventContext) = 0;
  // aLevelsDB holds cChannels levels; E_INVALIDARG when the count differs.
  STDMETHOD(SetLevelAllChannels)(float aLevelsDB[], ULONG cChannels, LPCGUID pguidEventContext) = 0;
};

struct IAudioMute : IUnknown {
  STDMETHOD(SetMute)(BOOL bMuted, LPCGUID pguidEventContext) = 0;
  STDMETHOD(GetMute)(BOOL* pbMuted) = 0;
};

struct IAudioInputSelector : IUnknown {
  STDMETHOD(GetSelection)(UINT* pnIdSelected) = 0;
  STDMETHOD(SetSelection)(UINT nIdSelect, LPCGUID pguidEventContext) = 0;
};

DECLARE_INTERFACE_IID(IControlChangeNotify, IID_IControlChangeNotify);
DECLARE_INTERFACE_IID(IPartsList, IID_IPartsList);
DECLARE_INTERFACE_IID(IPart, IID_IPart);
DECLARE_INTERFACE_IID(IConnector, IID_IConnector);
DECLARE_INTERFACE_IID(IDeviceTopology, IID_IDeviceTopology);
DECLARE_INTERFACE_IID(IAudioVolumeLevel, IID_IAudioVolumeLevel);
DECLARE_INTERFACE_IID(IAudioMute, IID_IAudioMute);
DECLARE_INTERFACE_IID(IAudioInputSelector, IID_IAudioInputSelector);
