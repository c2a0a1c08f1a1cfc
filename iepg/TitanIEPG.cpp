// TitanIEPG.cpp: the TitanTV converter: file types, and decryption before the conversion.
#include "iepg/TitanIEPG.h"

#include <strings.h>

#include <cstdint>
#include <cstring>

#include "iepg/IepgSettings.h"
#include "platform/registry/Registry.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/Module.h"

namespace {

constexpr size_t kKeyBuffer = 68;
constexpr int kKeyLength = 32;
// The installer stores the key with these amounts taken off the bytes at even and odd places.
constexpr uint8_t kEvenAmount = 0x3D;
constexpr uint8_t kOddAmount = 0x6B;

typedef int (*ReadTvpiEncrypted)(const char* path, uint32_t targetId, const unsigned char* key, int keyLength);

struct TitanType {
  LPCWSTR extension;
  LPCWSTR progId;
  LPCWSTR mimeKey;
  LPCWSTR description;
};

constexpr TitanType kTypes[] = {
    {L".tvpi", L"tvpi_auto_file", L"MIME\\DataBase\\Content Type\\application/x-tv-program-info", L"TVPI FileType"},
    {L".tvvi", L"tvvi_auto_file", L"MIME\\DataBase\\Content Type\\application/x-tv-program-watch-info",
     L"TVVI FileType"},
};
constexpr DWORD kProgIdEditFlags = 0x00010000;
constexpr DWORD kOpenVerbEditFlags = 0x00000001;

// The key and service number of the machine hive; false when either is missing or unusable.
// The key never leaves the buffers the caller wipes.
bool ReadServiceKey(uint8_t (&key)[kKeyBuffer], DWORD* targetId) {
  HKEY hive = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, zanti::iepg::kIepgKey, 0, KEY_READ, &hive) != ERROR_SUCCESS) return false;
  uint8_t scrambled[kKeyBuffer] = {};
  DWORD type = 0;
  DWORD size = sizeof scrambled;
  bool ok = RegQueryValueExW(hive, L"T_Data", nullptr, &type, scrambled, &size) == ERROR_SUCCESS &&
            type == REG_BINARY && size >= 1 && size <= kKeyBuffer;
  if (ok) {
    for (size_t i = 0; i < kKeyBuffer; ++i)
      key[i] = static_cast<uint8_t>(scrambled[i] + (i % 2 == 0 ? kEvenAmount : kOddAmount));
    key[size - 1] = 0;
    DWORD number = 0;
    size = sizeof number;
    ok = RegQueryValueExW(hive, L"T_ID", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) == ERROR_SUCCESS &&
         type == REG_DWORD && size == sizeof number;
    *targetId = number;
  }
  explicit_bzero(scrambled, sizeof scrambled);
  RegCloseKey(hive);
  return ok;
}

}  // namespace

CTitanIEPG::CTitanIEPG(LPCWSTR programPath) : CIEPG(programPath) { SetXslFile(L"Razir.izi"); }

HRESULT CTitanIEPG::RegisterFileTypes() {
  HRESULT hr = E_FAIL;
  for (const TitanType& t : kTypes) {
    hr = RegisterFileType(t.extension, t.progId, t.mimeKey, t.description, kProgIdEditFlags, kOpenVerbEditFlags);
    if (FAILED(hr)) break;
  }
  return hr;
}

HRESULT CTitanIEPG::ConvertFile(LPCWSTR inputPath, LPCWSTR outputPath) {
  SetWhy({});
  if (!inputPath || !outputPath) return E_INVALIDARG;
  if (!IsProgrammeFileSized(inputPath)) return E_FAIL;
  const CString folder = ProgramFolder();
  if (folder.IsEmpty()) {
    SetWhy("the program's own folder is not known");
    return E_UNEXPECTED;
  }
  // By full path from the program's folder only, never from the loader's search path.
  CString libraryPath = folder;
  libraryPath += L"dmcrypto.dll";
  HMODULE library = LoadLibraryW(libraryPath);
  if (!library) {
    SetWhy("the decryption library is missing beside the program");
    return E_ABORT;
  }
  auto open = reinterpret_cast<ReadTvpiEncrypted>(reinterpret_cast<void*>(GetProcAddress(library, "read_tvpi_encrypted")));
  if (!open) {
    FreeLibrary(library);
    SetWhy("the decryption library has no read_tvpi_encrypted");
    return E_ABORT;
  }
  uint8_t key[kKeyBuffer] = {};
  DWORD targetId = 0;
  if (!ReadServiceKey(key, &targetId)) {
    explicit_bzero(key, sizeof key);
    FreeLibrary(library);
    SetWhy("the service key of the machine hive is missing or unusable");
    return E_UNEXPECTED;
  }
  char path[MAX_PATH] = {};
  if (WideCharToMultiByte(CP_ACP, 0, inputPath, -1, path, MAX_PATH, nullptr, nullptr) == 0) {
    explicit_bzero(key, sizeof key);
    FreeLibrary(library);
    SetWhy("the programme file's path is too long");
    return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
  }
  // The library's answer is not needed: a file it could not open does not load below.
  open(path, targetId, key, kKeyLength);
  explicit_bzero(key, sizeof key);
  FreeLibrary(library);
  return CIEPG::ConvertFile(inputPath, outputPath);
}
