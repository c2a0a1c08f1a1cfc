// MorlConfigureDevice.cpp: satellite, positioner and CAM values of a device, custom recording
// profiles, and the file-system and video-standard helpers.
#include "app/config/MorlConfigure.h"

#include "app/config/RegistryPaths.h"
#include "platform/sys/FileApi.h"

using zanti::config::MakeSafeName;
using zanti::config::ReadDword;
using zanti::config::ReadRecord;
using zanti::config::ReadText;
using zanti::config::WriteDword;
using zanti::config::WriteRecord;
using zanti::config::WriteText;

namespace {

CString Numbered(LPCWSTR format, int n) {
  CString s;
  s.Format(format, n);
  return s;
}

// Runs `body` on a subkey of the device key, created (read and write) or only opened for reading.
template <class F>
LONG OnSubkey(CRegKey* key, const CString& path, bool create, F&& body) {
  if (!key) return ERROR_INVALID_HANDLE;
  CRegKey sub;
  LONG rc = create ? sub.Create(*key, path, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) : sub.Open(*key, path, KEY_READ);
  if (rc != ERROR_SUCCESS) return rc;
  return body(sub);
}

CString PositionOrInput(int n, int motor) { return motor ? Numbered(L"Motor\\Pos%d", n) : Numbered(L"Input%d", n); }

CString ProfileKey(LPCWSTR id) { return CString(zanti::config::keys::kCustomProfiles) + L"\\" + MakeSafeName(id); }

// Deletes every subkey below `key`, first subkey first, then stops at the first failure.
LONG DeleteChildren(CRegKey& key) {
  for (;;) {
    wchar_t name[256];
    DWORD cch = 256;
    LONG rc = key.EnumKey(0, name, &cch);
    if (rc == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (rc != ERROR_SUCCESS) return rc;
    CRegKey child;
    if ((rc = child.Open(key, name, KEY_READ | KEY_WRITE)) != ERROR_SUCCESS) return rc;
    if ((rc = DeleteChildren(child)) != ERROR_SUCCESS) return rc;
    child.Close();
    if ((rc = key.DeleteSubKey(name)) != ERROR_SUCCESS) return rc;
  }
}

}  // namespace

LONG CMorlConfigure::GetSwitchType(CRegKey* key, BYTE* value) {
  if (!key) return ERROR_INVALID_HANDLE;
  return ReadRecord(*key, L"SwitchType", value, 1);
}

LONG CMorlConfigure::SetSwitchType(CRegKey* key, BYTE value) {
  if (!key) return ERROR_INVALID_HANDLE;
  return WriteRecord(*key, L"SwitchType", &value, 1);
}

LONG CMorlConfigure::GetInputSatName(CRegKey* key, int input, CString& name) {
  return OnSubkey(key, Numbered(L"Input%d", input), true, [&](CRegKey& k) { return ReadText(k, L"SatName", name); });
}

LONG CMorlConfigure::SetInputSatName(CRegKey* key, int input, LPCWSTR name) {
  return OnSubkey(key, Numbered(L"Input%d", input), true, [&](CRegKey& k) { return WriteText(k, L"SatName", name); });
}

LONG CMorlConfigure::GetInputLnbInfo(CRegKey* key, int input, BYTE record[32]) {
  return OnSubkey(key, Numbered(L"Input%d", input), true, [&](CRegKey& k) { return ReadRecord(k, L"LnbInfo", record, 32); });
}

LONG CMorlConfigure::SetInputLnbInfo(CRegKey* key, int input, const BYTE record[32]) {
  return OnSubkey(key, Numbered(L"Input%d", input), true, [&](CRegKey& k) { return WriteRecord(k, L"LnbInfo", record, 32); });
}

LONG CMorlConfigure::GetSatName(CRegKey* key, int n, CString& name, int motor) {
  return OnSubkey(key, PositionOrInput(n, motor), false, [&](CRegKey& k) { return ReadText(k, L"SatName", name); });
}

LONG CMorlConfigure::SetSatName(CRegKey* key, int n, LPCWSTR name, int motor) {
  return OnSubkey(key, PositionOrInput(n, motor), true, [&](CRegKey& k) { return WriteText(k, L"SatName", name); });
}

LONG CMorlConfigure::GetLnbInfo(CRegKey* key, int n, BYTE record[32], int motor) {
  return OnSubkey(key, PositionOrInput(n, motor), false, [&](CRegKey& k) { return ReadRecord(k, L"LnbInfo", record, 32); });
}

LONG CMorlConfigure::SetLnbInfo(CRegKey* key, int n, const BYTE record[32], int motor) {
  return OnSubkey(key, PositionOrInput(n, motor), true, [&](CRegKey& k) { return WriteRecord(k, L"LnbInfo", record, 32); });
}

LONG CMorlConfigure::GetMotorLnbInfo(CRegKey* key, BYTE record[32]) {
  return OnSubkey(key, L"Motor", false, [&](CRegKey& k) { return ReadRecord(k, L"LnbInfo", record, 32); });
}

LONG CMorlConfigure::SetMotorLnbInfo(CRegKey* key, const BYTE record[32]) {
  return OnSubkey(key, L"Motor", true, [&](CRegKey& k) { return WriteRecord(k, L"LnbInfo", record, 32); });
}

LONG CMorlConfigure::GetTransponder(CRegKey* key, int position, DWORD* value) {
  return OnSubkey(key, Numbered(L"Motor\\Pos%d", position), false,
                  [&](CRegKey& k) { return ReadDword(k, L"Transponder", value); });
}

LONG CMorlConfigure::SetTransponder(CRegKey* key, int position, DWORD value) {
  return OnSubkey(key, Numbered(L"Motor\\Pos%d", position), true,
                  [&](CRegKey& k) { return WriteDword(k, L"Transponder", value); });
}

LONG CMorlConfigure::GetMotorPos(CRegKey* key, int position, CString& name) {
  return OnSubkey(key, L"Motor", false, [&](CRegKey& k) { return ReadText(k, Numbered(L"Pos%d", position), name); });
}

LONG CMorlConfigure::SetMotorPos(CRegKey* key, int position, LPCWSTR name) {
  return OnSubkey(key, L"Motor", true, [&](CRegKey& k) {
    CString value = Numbered(L"Pos%d", position);
    return (!name || !*name) ? k.DeleteValue(value) : WriteText(k, value, name);
  });
}

LONG CMorlConfigure::GetCAM(CRegKey* key, int slot, DWORD record[3]) {
  if (!key) return ERROR_INVALID_HANDLE;
  BYTE b[12];
  LONG rc = ReadRecord(*key, Numbered(L"CAM %d", slot), b, 12);
  if (rc != ERROR_SUCCESS) return rc;
  for (int i = 0; i < 3; ++i) {
    const BYTE* p = b + 4 * i;
    record[i] = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
  }
  return ERROR_SUCCESS;
}

LONG CMorlConfigure::SetCAM(CRegKey* key, int slot, const DWORD record[3]) {
  if (!key) return ERROR_INVALID_HANDLE;
  BYTE b[12];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) b[4 * i + j] = static_cast<BYTE>(record[i] >> (8 * j));
  }
  return WriteRecord(*key, Numbered(L"CAM %d", slot), b, 12);
}

#define ZC_DELETE(Name) \
  LONG CMorlConfigure::Delete##Name(CRegKey* key) { return key ? key->DeleteValue(L"" #Name) : ERROR_INVALID_HANDLE; }
ZC_DELETE(WaveInHDRecordDevice)
ZC_DELETE(WaveInHDRecordInput)
ZC_DELETE(WaveInSDRecordDevice)
ZC_DELETE(WaveInSDRecordInput)

// --- custom recording profiles ---

LONG CMorlConfigure::SetCustomProfileValue(LPCWSTR id, LPCWSTR valueName, ULONG bytes, const BYTE* data) {
  return OnSubkey(m_pUserKey.get(), ProfileKey(id), true, [&](CRegKey& k) { return WriteRecord(k, valueName, data, bytes); });
}

LONG CMorlConfigure::GetCustomProfileValue(LPCWSTR id, LPCWSTR valueName, ULONG bytes, BYTE* data) {
  return OnSubkey(m_pUserKey.get(), ProfileKey(id), false, [&](CRegKey& k) { return ReadRecord(k, valueName, data, bytes); });
}

LONG CMorlConfigure::SetCustomProfileName(LPCWSTR id, LPCWSTR name) {
  return OnSubkey(m_pUserKey.get(), ProfileKey(id), true, [&](CRegKey& k) { return WriteText(k, L"name", name); });
}

LONG CMorlConfigure::SetCustomProfileDescription(LPCWSTR id, LPCWSTR description) {
  return OnSubkey(m_pUserKey.get(), ProfileKey(id), true,
                  [&](CRegKey& k) { return WriteText(k, L"description", description); });
}

LONG CMorlConfigure::GetCustomProfileName(LPCWSTR id, CString& name) {
  return OnSubkey(m_pUserKey.get(), ProfileKey(id), false, [&](CRegKey& k) { return ReadText(k, L"name", name); });
}

LONG CMorlConfigure::GetCustomProfileDescription(LPCWSTR id, CString& description) {
  return OnSubkey(m_pUserKey.get(), ProfileKey(id), false,
                  [&](CRegKey& k) { return ReadText(k, L"description", description); });
}

LONG CMorlConfigure::DeleteCustomProfile(LPCWSTR id) {
  if (!m_pUserKey || !m_pUserKey->IsOpen()) return ERROR_INVALID_HANDLE;
  CString path = ProfileKey(id);
  CRegKey profile;
  LONG rc = profile.Open(*m_pUserKey, path, KEY_READ | KEY_WRITE);
  if (rc != ERROR_SUCCESS) return rc;
  if ((rc = DeleteChildren(profile)) != ERROR_SUCCESS) return rc;
  profile.Close();
  return m_pUserKey->DeleteSubKey(path);
}

// --- free functions ---

BOOL GetFileSystemMaxFileSize(LPCWSTR folder, DWORD* megabytes) {
  if (!folder || !megabytes) return FALSE;
  WCHAR fs[20] = {};
  if (!GetVolumeInformationW(folder, nullptr, 0, nullptr, nullptr, nullptr, fs, 20)) return FALSE;
  // The FAT family keeps its limits; every other file system answers as NTFS does.
  CString name = fs;
  *megabytes = name == L"FAT" ? 2048u : name == L"FAT32" ? 4096u : 16777216u;
  return TRUE;
}

namespace {

struct StandardName {
  const wchar_t* name;
  DWORD flag;
};
constexpr StandardName kStandards[] = {
    {L"NTSC_M", 0x1},        {L"NTSC_M_J", 0x2},     {L"NTSC_433", 0x4},     {L"PAL_B", 0x10},
    {L"PAL_D", 0x20},        {L"PAL_H", 0x80},       {L"PAL_I", 0x100},      {L"PAL_M", 0x200},
    {L"PAL_N", 0x400},       {L"PAL_60", 0x800},     {L"SECAM_B", 0x1000},   {L"SECAM_D", 0x2000},
    {L"SECAM_G", 0x4000},    {L"SECAM_H", 0x8000},   {L"SECAM_K", 0x10000},  {L"SECAM_K1", 0x20000},
    {L"SECAM_L", 0x40000},   {L"SECAM_L1", 0x80000}, {L"PAL_N_COMBO", 0x100000},
};

}  // namespace

DWORD VideoStandardFromName(LPCWSTR name) {
  if (!name) return 0;
  for (const auto& s : kStandards) {
    if (CString(s.name).CompareNoCase(name) == 0) return s.flag;
  }
  return 0;
}

CString& VideoStandardToName(DWORD standard, CString& name) {
  name.Empty();
  for (const auto& s : kStandards) {
    if (s.flag == standard) name = s.name;
  }
  return name;
}
