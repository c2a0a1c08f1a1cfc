// MorlConfigureRecord.cpp: recording format profiles and the names of record files.
#include "app/config/MorlConfigure.h"

#include <sys/stat.h>

#include <ctime>
#include <cwchar>

#include "app/config/RegistryPaths.h"

using zanti::config::RecordFormatProfile;

namespace keys = zanti::config::keys;

LONG CMorlConfigure::GetRecordFormat(LPCWSTR format, RecordFormatProfile& profile) {
  if (!m_pUserKey || !m_pUserKey->IsOpen()) return ERROR_INVALID_HANDLE;
  CRegKey key;
  LONG rc = key.Open(*m_pUserKey, keys::kRecordFormat, KEY_READ);
  if (rc != ERROR_SUCCESS) return rc;
  RecordFormatProfile read;
  rc = zanti::config::ReadRecord(key, format, read.data(), RecordFormatProfile::kSize);
  if (rc == ERROR_SUCCESS) profile = read;
  return rc;
}

LONG CMorlConfigure::SetRecordFormat(LPCWSTR format, const RecordFormatProfile& profile) {
  if (!m_pUserKey || !m_pUserKey->IsOpen()) return ERROR_INVALID_HANDLE;
  CRegKey key;
  LONG rc = key.Open(*m_pUserKey, keys::kRecordFormat, KEY_WRITE);
  if (rc != ERROR_SUCCESS) return rc;
  return zanti::config::WriteRecord(key, format, profile.data(), RecordFormatProfile::kSize);
}

CString& CMorlConfigure::GetTimeStampName(CString& name) {
  name.Empty();
  std::time_t now = std::time(nullptr);
  std::tm local;
  if (!localtime_r(&now, &local)) return name;
  wchar_t buf[32];
  if (std::wcsftime(buf, 32, L"%Y%m%d%H%M%S", &local) == 0) return name;
  name = buf;
  return name;
}

namespace {

const wchar_t* ExtensionOf(DWORD formatId, BOOL audioOnly) {
  switch (formatId) {
    case 5: return L".avi";
    case 7: return L".wav";
    case 8:
    case 10: return audioOnly ? L".wma" : L".wmv";
    case 9: return audioOnly ? L".m4a" : L".mp4";
    case 0: case 1: case 2: case 3: case 4: case 6: return audioOnly ? L".mpa" : L".mpg";
    default: return L".ts";  // ids above 10, negative ones included (they are unsigned)
  }
}

bool Exists(const CString& path) {
  struct stat st;
  return ::stat(CStringA(path).GetString(), &st) == 0;
}

}  // namespace

CString& CMorlConfigure::GetRecordFileName(CString& name, DWORD formatId, BOOL audioOnly, LPCWSTR folder) {
  CString stamp;
  if (GetTimeStampName(stamp).IsEmpty()) {
    name.Empty();
    return name;
  }
  const wchar_t* ext = ExtensionOf(formatId, audioOnly);
  name = stamp + ext;
  if (folder && *folder) {
    // Two devices that start in the same second must not write into one file.
    CString base = CString(folder) + L"/";
    for (int n = 1; Exists(base + name); ++n) name.Format(L"%s-%d%s", stamp.GetString(), n, ext);
  }
  return name;
}
