// CoreAudioTypes.h: the plain types the audio endpoint interfaces share (PROPERTYKEY,
// PROPVARIANT, data flows, roles, device states, activation contexts, result codes).
// Stands in for the common parts of mmdeviceapi.h, propidl.h and audioclient.h.
// Backed by plain structs and the COM core (VARTYPE, class contexts, task memory).
// Differs from Windows: PROPVARIANT holds only the kinds the property store gives (VT_EMPTY,
// VT_LPWSTR, VT_UI4); its strings come from CoTaskMemAlloc.
#pragma once

#include "platform/base/Guid.h"
#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/com/ClassTable.h"
#include "platform/com/TaskMem.h"
#include "platform/com/Variant.h"

// --- property keys and values ---
struct PROPERTYKEY {
  GUID fmtid;
  DWORD pid;
};
typedef const PROPERTYKEY& REFPROPERTYKEY;

struct PROPVARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    ULONG ulVal;
    LPWSTR pwszVal;
  };
};

// Sets vt to VT_EMPTY.
void PropVariantInit(PROPVARIANT* pvar);
// Frees what the value owns (a VT_LPWSTR string, with CoTaskMemFree) and empties it; S_OK, or E_POINTER for null.
HRESULT PropVariantClear(PROPVARIANT* pvar);

// {A45C254E-DF1C-4EFD-8020-67D146A850E0}, 14
inline constexpr PROPERTYKEY PKEY_Device_FriendlyName = {
    {0xA45C254E, 0xDF1C, 0x4EFD, {0x80, 0x20, 0x67, 0xD1, 0x46, 0xA8, 0x50, 0xE0}}, 14};

#define STGM_READ 0x00000000L
#define STGM_WRITE 0x00000001L
#define STGM_READWRITE 0x00000002L

// --- endpoints ---
enum EDataFlow { eRender = 0, eCapture = 1, eAll = 2, EDataFlow_enum_count = 3 };
enum ERole { eConsole = 0, eMultimedia = 1, eCommunications = 2, ERole_enum_count = 3 };

#define DEVICE_STATE_ACTIVE 0x00000001
#define DEVICE_STATE_DISABLED 0x00000002
#define DEVICE_STATE_NOTPRESENT 0x00000004
#define DEVICE_STATE_UNPLUGGED 0x00000008
#define DEVICE_STATEMASK_ALL 0x0000000F
