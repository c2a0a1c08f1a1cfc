// MorlConfigureSettings.cpp: machine, user and device accessors with rules of their own.
#include "app/config/MorlConfigure.h"

#include <cstdlib>
#include <cstring>

#include "app/config/RegistryPaths.h"

using zanti::config::ReadDword;
using zanti::config::ReadRecord;
using zanti::config::ReadText;
using zanti::config::WriteDword;
using zanti::config::WriteRecord;
using zanti::config::WriteText;

namespace keys = zanti::config::keys;

namespace {

LONG ReadTextOf(HKEY root, LPCWSTR path, LPCWSTR name, CString& value) {
  CRegKey key;
  LONG rc = key.Open(root, path, KEY_READ);
  if (rc != ERROR_SUCCESS) return rc;
  return ReadText(key, name, value);
}

}  // namespace

// --- machine-wide ---

LONG CMorlConfigure::GetResType(CString& value) {
  if (!m_pMachineKey || !m_pMachineKey->IsOpen()) return 1;
  CRegKey res;
  if (res.Open(*m_pMachineKey, L"res", KEY_READ) != ERROR_SUCCESS) return 1;
  return ReadText(res, L"ResType", value);
}

LONG CMorlConfigure::GetResFileName(CString& value) {
  if (!m_pMachineKey || !m_pMachineKey->IsOpen()) return 1;
  CRegKey res;
  if (res.Open(*m_pMachineKey, L"res", KEY_READ) != ERROR_SUCCESS) return 1;
  return ReadText(res, L"ResFileName", value);
}

LONG CMorlConfigure::GetNativePath(CString& value) {
  return ReadTextOf(HKEY_LOCAL_MACHINE, keys::kMaker, L"NativePath", value);
}
LONG CMorlConfigure::GetProductLink(CString& value) {
  return ReadTextOf(HKEY_LOCAL_MACHINE, keys::kMaker, L"ProductLink", value);
}
LONG CMorlConfigure::GetSupportLink(CString& value) {
  return ReadTextOf(HKEY_LOCAL_MACHINE, keys::kMaker, L"SupportLink", value);
}
LONG CMorlConfigure::GetWebLink(CString& value) {
  return ReadTextOf(HKEY_LOCAL_MACHINE, keys::kMaker, L"WebLink", value);
}
LONG CMorlConfigure::GetIEPGDataPath(CString& value) {
  return ReadTextOf(HKEY_LOCAL_MACHINE, keys::kIepg, L"Data Path", value);
}
LONG CMorlConfigure::GetIExplorePath(CString& value) {
  return ReadTextOf(HKEY_LOCAL_MACHINE, keys::kBrowserAppPath, nullptr, value);
}

LONG CMorlConfigure::GetDefOverscan(DWORD* value) {
  if (m_pDefOverscan) {
    *value = *m_pDefOverscan;
    return ERROR_SUCCESS;
  }
  m_pDefOverscan = std::make_unique<DWORD>(10);
  LONG rc = m_pMachineKey && m_pMachineKey->IsOpen() ? ReadDword(*m_pMachineKey, L"DefOverscan", m_pDefOverscan.get())
                                                     : ERROR_INVALID_HANDLE;
  *value = *m_pDefOverscan;
  return rc;
}

// --- user ---

LONG CMorlConfigure::GetZoomSize(std::vector<UINT>& steps) {
  CString text;
  LONG rc = GetTextAt(Place::User, L"ZoomSize", text);
  if (rc != ERROR_SUCCESS) return rc;
  int pos = 0;
  for (CString piece = text.Tokenize(L"%, #", pos); pos >= 0; piece = text.Tokenize(L"%, #", pos)) {
    steps.push_back(static_cast<UINT>(std::wcstoul(piece, nullptr, 10)));
  }
  return ERROR_SUCCESS;
}

LONG CMorlConfigure::GetDisplayWizardMsgBox(DWORD* value) {
  BYTE bytes[4] = {};
  LONG rc = At(Place::User, false, [&](CRegKey& k) { return ReadRecord(k, L"DisplayWizardMsgBox", bytes, 4); });
  *value = rc == ERROR_SUCCESS ? static_cast<DWORD>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                                    (static_cast<DWORD>(bytes[3]) << 24))
                               : 1;
  return rc;
}

LONG CMorlConfigure::SetDisplayWizardMsgBox(DWORD value) {
  const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                         static_cast<BYTE>(value >> 24)};
  return At(Place::User, true, [&](CRegKey& k) { return WriteRecord(k, L"DisplayWizardMsgBox", bytes, 4); });
}

LONG CMorlConfigure::GetRemoteSatelliteNativePath(CString& value) {
  CRegKey remote;
  LONG rc = m_pUserKey ? remote.Open(*m_pUserKey, keys::kRemote, KEY_READ) : ERROR_INVALID_HANDLE;
  if (rc != ERROR_SUCCESS)
    rc = m_pMachineKey ? remote.Open(*m_pMachineKey, keys::kRemote, KEY_READ) : ERROR_INVALID_HANDLE;
  if (rc != ERROR_SUCCESS) return rc;
  return ReadText(remote, L"SatelliteNativePath", value);
}

LONG CMorlConfigure::SetDefpath(LPCWSTR value) {
  if (!m_pUserKey) return ERROR_INVALID_HANDLE;
  CRegKey remote;
  LONG rc = remote.Open(*m_pUserKey, keys::kRemote, KEY_WRITE);
  if (rc != ERROR_SUCCESS) return rc;
  return WriteText(remote, L"Defpath", value);
}

LONG CMorlConfigure::SetScheduleFile(LPCWSTR path) {
  CRegKey plume;
  LONG rc = plume.Create(HKEY_CURRENT_USER, keys::kPlume, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE);
  if (rc != ERROR_SUCCESS) return rc;
  return WriteText(plume, L"ScheduleFile", path);
}

LONG CMorlConfigure::GetUserIEPGDataPath(CString& value) {
  CRegKey iepg;
  LONG rc = iepg.Create(HKEY_CURRENT_USER, keys::kIepg, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE);
  if (rc != ERROR_SUCCESS) return rc;
  return ReadText(iepg, L"Data Path", value);
}

LANGID CMorlConfigure::MapUILanguage(LANGID language) {
  int primary = language & 0x3FF;
  if (primary == 0x01) return 1025;                       // every Arabic sublanguage
  if (primary == 0x0A) return 1034;                       // every Spanish sublanguage
  switch (language) {
    case 1028: case 3076: case 5124: return 1028;
    case 1031: case 2055: case 3079: case 4103: case 5127: return 1031;
    case 1036: case 2060: case 3084: case 4108: case 5132: case 6156: return 1036;
    case 1040: case 2064: return 1040;
    case 1043: case 2067: return 1043;
    case 2052: case 4100: return 2052;
    case 1029: case 1032: case 1042: case 1045: case 1046: case 1048: case 1049: case 1055: case 2057: case 2070:
      return language;
    default: return 1033;
  }
}

void CMorlConfigure::InitUILanguage() {
  LANGID system = m_pHost->UserDefaultUILanguage();
  DWORD seen = 0;
  if (GetSysDefUILanguage(&seen) != ERROR_SUCCESS || seen != system) {
    SetSysDefUILanguage(system);
    SetCurrentLanguage(MapUILanguage(system));
  }
  DWORD current = 0;
  if (GetCurrentLanguage(&current) != ERROR_SUCCESS) SetCurrentLanguage(MapUILanguage(system));
}

// --- device values with rules of their own ---

LONG CMorlConfigure::GetRemoveDigitalRadio(CRegKey* key, DWORD* value) {
  if (!key) return ERROR_INVALID_HANDLE;
  LONG rc = zanti::config::ReadFlag(*key, L"RemoveDigitalRadio", value);
  if (rc != ERROR_SUCCESS) *value = 0;
  return rc;
}

LONG CMorlConfigure::GetColor(CRegKey* key, LPCWSTR name, int* v[5]) {
  if (!key) return ERROR_INVALID_HANDLE;
  BYTE bytes[20];
  LONG rc = ReadRecord(*key, name, bytes, sizeof bytes);
  if (rc != ERROR_SUCCESS) return rc;
  for (int i = 0; i < 5; ++i) {
    const BYTE* p = bytes + 4 * i;
    *v[i] = static_cast<int>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
  }
  return ERROR_SUCCESS;
}

LONG CMorlConfigure::SetColor(CRegKey* key, LPCWSTR name, const int v[5]) {
  if (!key) return ERROR_INVALID_HANDLE;
  BYTE bytes[20];
  for (int i = 0; i < 5; ++i) {
    auto u = static_cast<uint32_t>(v[i]);
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<BYTE>(u >> (8 * b));
  }
  return WriteRecord(*key, name, bytes, sizeof bytes);
}

#define ZC_COLOR(Name)                                                                           \
  LONG CMorlConfigure::Get##Name(CRegKey* key, int* v1, int* v2, int* v3, int* v4, int* v5) {    \
    int* v[5] = {v1, v2, v3, v4, v5};                                                            \
    return GetColor(key, L"" #Name, v);                                                          \
  }                                                                                              \
  LONG CMorlConfigure::Set##Name(CRegKey* key, int v1, int v2, int v3, int v4, int v5) {         \
    const int v[5] = {v1, v2, v3, v4, v5};                                                       \
    return SetColor(key, L"" #Name, v);                                                          \
  }
ZC_COLOR(AnalogColor)
ZC_COLOR(DigitalColor)
ZC_COLOR(AnalogColorVMR)
ZC_COLOR(DigitalColorVMR)
ZC_COLOR(AnalogColorEVR)
ZC_COLOR(DigitalColorEVR)

namespace {

struct KindNames {
  int kind;
  const wchar_t* record;
  const wchar_t* channel;
  bool radioVariant;
};
constexpr KindNames kKindNames[] = {
    {1, L"AnalogTvRecord", L"AnalogTvCh", false}, {2, L"AnalogTvRecord", L"", false},
    {3, L"AnalogTvRecord", L"", false},           {4, L"FMRecord", L"FMCh", false},
    {5, L"DVBTRecord", L"DVBTCh", true},          {6, L"DVBSRecord", L"DVBSCh", true},
    {7, L"DVBCRecord", L"DVBCCh", true},          {8, L"ATSCRecord", L"ATSCCh", true},
    {10, L"DMBTHRecord", L"DMBTHCh", true},       {11, L"HDMIRecord", L"", false},
    {12, L"HDMIRecord", L"", false},              {13, L"HDMIRecord", L"", false},
};

const KindNames* NamesOf(int kind) {
  for (const auto& k : kKindNames) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

}  // namespace

CString& CMorlConfigure::GetSourceChValueName(int sourceKind, CString& name, BOOL radio) {
  const KindNames* k = NamesOf(sourceKind);
  name = !k ? L"" : (radio && k->radioVariant) ? L"DigitalRadioCh" : k->channel;
  return name;
}

CString& CMorlConfigure::GetSourceRecordValueName(int sourceKind, CString& name, BOOL radio) {
  const KindNames* k = NamesOf(sourceKind);
  name = !k ? L"" : (radio && k->radioVariant) ? L"DigitalRadioRecord" : k->record;
  return name;
}

LONG CMorlConfigure::GetSourceCh(CRegKey* key, int sourceKind, DWORD* value, BOOL radio) {
  CString name;
  if (GetSourceChValueName(sourceKind, name, radio).IsEmpty()) return E_INVALIDARG;
  return key ? ReadDword(*key, name, value) : ERROR_INVALID_HANDLE;
}

LONG CMorlConfigure::SetSourceCh(CRegKey* key, int sourceKind, DWORD value, BOOL radio) {
  CString name;
  if (GetSourceChValueName(sourceKind, name, radio).IsEmpty()) return E_INVALIDARG;
  return key ? WriteDword(*key, name, value) : ERROR_INVALID_HANDLE;
}

LONG CMorlConfigure::GetSourceRecord(CRegKey* key, int sourceKind, CString& format, BOOL radio) {
  CString name;
  if (GetSourceRecordValueName(sourceKind, name, radio).IsEmpty()) return E_INVALIDARG;
  return key ? ReadText(*key, name, format) : ERROR_INVALID_HANDLE;
}

LONG CMorlConfigure::SetSourceRecord(CRegKey* key, int sourceKind, LPCWSTR format, BOOL radio) {
  CString name;
  if (GetSourceRecordValueName(sourceKind, name, radio).IsEmpty()) return E_INVALIDARG;
  return key ? WriteText(*key, name, format) : ERROR_INVALID_HANDLE;
}

LONG CMorlConfigure::GetProgramInfoFileName(CRegKey* key, int sourceKind, CString& path, int subNumber) {
  if (!key) return ERROR_INVALID_HANDLE;
  DWORD country = 0;
  LONG rc = ReadDword(*key, L"CountryCode", &country);
  if (rc != ERROR_SUCCESS) return rc;
  CString userPath;
  GetUserPath(userPath);
  if (sourceKind >= 5 && sourceKind <= 10) {
    path.Format(L"%s/PI_%d_%d_%d.xml", userPath.GetString(), static_cast<int>(country), sourceKind, subNumber);
  } else if (sourceKind == 1) {
    // The device set-up and the analog scan write the type; a device without one uses list 0.
    DWORD analogType = 0;
    ReadDword(*key, L"AnalogSourceType", &analogType);
    path.Format(L"%s/PI_%d_%d_%d.xml", userPath.GetString(), static_cast<int>(country), sourceKind,
                static_cast<int>(analogType));
  } else {
    path.Format(L"%s/PI_%d_%d.xml", userPath.GetString(), static_cast<int>(country), sourceKind);
  }
  return ERROR_SUCCESS;
}
