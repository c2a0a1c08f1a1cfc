// MorlConfigureVChip.cpp: parental-control records, the protected password and caption values.
#include "app/config/MorlConfigure.h"

#include <sodium.h>

#include <cstring>
#include <vector>

#include "app/config/RegistryPaths.h"

using zanti::config::ReadRecord;
using zanti::config::WriteRecord;

namespace {

constexpr char kHashPrefix[] = "$argon2";

bool IsHash(const std::vector<BYTE>& bytes) {
  return bytes.size() > sizeof kHashPrefix - 1 && std::memcmp(bytes.data(), kHashPrefix, sizeof kHashPrefix - 1) == 0;
}

// A salted slow hash of the password's UTF-8 bytes; empty when hashing fails.
CStringA HashPassword(LPCWSTR password) {
  if (sodium_init() < 0) return CStringA();
  CStringA utf8(password);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, utf8.GetString(), static_cast<unsigned long long>(utf8.GetLength()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return CStringA();
  }
  CStringA hash(out);
  sodium_memzero(out, sizeof out);
  return hash;
}

LONG WriteHash(CRegKey& ui, const CStringA& hash) {
  return ui.SetBinaryValue(L"VChipPW", hash.GetString(), static_cast<ULONG>(hash.GetLength()));
}

void PackInts(BYTE* out, const DWORD* values, int count) {
  for (int i = 0; i < count; ++i) {
    for (int b = 0; b < 4; ++b) out[4 * i + b] = static_cast<BYTE>(values[i] >> (8 * b));
  }
}

DWORD IntAt(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }

}  // namespace

// Reads "VChipPW" as a hash. A plain text left by an earlier installation is replaced by its
// hash here (a failing rewrite keeps it); a blob that is neither gives ERROR_INVALID_DATA.
LONG CMorlConfigure::ReadPassword(CString* plain, CStringA* hash) {
  if (!m_pUserKey || !m_pUserKey->IsOpen()) return ERROR_INVALID_HANDLE;
  CRegKey ui;
  if (ui.Open(*m_pUserKey, zanti::config::keys::kUi, KEY_READ | KEY_WRITE) != ERROR_SUCCESS) return 1;
  DWORD type = 0, size = 0;
  LONG rc = RegQueryValueExW(ui, L"VChipPW", nullptr, &type, nullptr, &size);
  if (rc != ERROR_SUCCESS) return rc;
  if (type == REG_SZ) {
    CString text;
    if ((rc = ui.QueryStringValue(L"VChipPW", text)) != ERROR_SUCCESS) return rc;
    *plain = text;
    if (text.IsEmpty()) return ERROR_SUCCESS;
    CStringA h = HashPassword(text);
    if (!h.IsEmpty() && WriteHash(ui, h) == ERROR_SUCCESS) *hash = h;
    return ERROR_SUCCESS;
  }
  if (type != REG_BINARY) return ERROR_INVALID_DATA;
  std::vector<BYTE> bytes(size);
  if ((rc = RegQueryValueExW(ui, L"VChipPW", nullptr, &type, bytes.data(), &size)) != ERROR_SUCCESS) return rc;
  bytes.resize(size);
  if (!IsHash(bytes)) return ERROR_INVALID_DATA;
  *hash = CStringA(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
  return ERROR_SUCCESS;
}

LONG CMorlConfigure::SetVChipPW(LPCWSTR password) {
  if (!password || !*password) return DeleteVChipPW();
  CStringA hash = HashPassword(password);
  if (hash.IsEmpty()) return ERROR_NOT_ENOUGH_MEMORY;
  return At(Place::Ui, true, [&](CRegKey& ui) { return WriteHash(ui, hash); });
}

BOOL CMorlConfigure::CheckVChipPW(LPCWSTR password) {
  if (!password) return FALSE;
  CString plain;
  CStringA hash;
  if (ReadPassword(&plain, &hash) != ERROR_SUCCESS) return FALSE;
  if (!hash.IsEmpty()) {
    CStringA typed(password);
    return crypto_pwhash_str_verify(hash.GetString(), typed.GetString(),
                                    static_cast<unsigned long long>(typed.GetLength())) == 0;
  }
  // The plain text could not be replaced: compare it as an earlier installation did.
  return !plain.IsEmpty() && plain == password;
}

BOOL CMorlConfigure::HasVChipPW() {
  CString plain;
  CStringA hash;
  if (ReadPassword(&plain, &hash) != ERROR_SUCCESS) return FALSE;
  return !hash.IsEmpty() || !plain.IsEmpty();
}

LONG CMorlConfigure::DeleteVChipPW() {
  return At(Place::Ui, true, [&](CRegKey& ui) { return ui.DeleteValue(L"VChipPW"); });
}

LONG CMorlConfigure::GetSaveClosedCaption(DWORD* value) {
  *value = 0;
  return ERROR_SUCCESS;
}

LONG CMorlConfigure::GetCCMode(DWORD* value) {
  BYTE b[4];
  LONG rc = At(Place::DtvCC, false, [&](CRegKey& k) { return ReadRecord(k, L"CCMode", b, 4); });
  if (rc == ERROR_SUCCESS) *value = IntAt(b);
  return rc;
}

LONG CMorlConfigure::SetCCMode(DWORD value) {
  BYTE b[4];
  PackInts(b, &value, 1);
  return At(Place::DtvCC, true, [&](CRegKey& k) { return WriteRecord(k, L"CCMode", b, 4); });
}

LONG CMorlConfigure::GetMPAA(DWORD* g, DWORD* pg, DWORD* pg13, DWORD* r, DWORD* nc17, DWORD* x, DWORD* nr) {
  BYTE b[28];
  LONG rc = At(Place::VChip, false, [&](CRegKey& k) { return ReadRecord(k, L"MPAA", b, 28); });
  if (rc != ERROR_SUCCESS) return rc;
  DWORD* out[7] = {g, pg, pg13, r, nc17, x, nr};
  for (int i = 0; i < 7; ++i) *out[i] = IntAt(b + 4 * i);
  return ERROR_SUCCESS;
}

LONG CMorlConfigure::SetMPAA(DWORD g, DWORD pg, DWORD pg13, DWORD r, DWORD nc17, DWORD x, DWORD nr) {
  const DWORD v[7] = {g, pg, pg13, r, nc17, x, nr};
  BYTE b[28];
  PackInts(b, v, 7);
  return At(Place::VChip, true, [&](CRegKey& k) { return WriteRecord(k, L"MPAA", b, 28); });
}

#define ZC_CANADA(Name)                                                                               \
  LONG CMorlConfigure::Get##Name(DWORD* reserved0, DWORD* reserved1, DWORD* rating) {                 \
    BYTE b[12];                                                                                       \
    LONG rc = At(Place::VChip, false, [&](CRegKey& k) { return ReadRecord(k, L"" #Name, b, 12); });   \
    if (rc != ERROR_SUCCESS) return rc;                                                               \
    *reserved0 = IntAt(b);                                                                            \
    *reserved1 = IntAt(b + 4);                                                                        \
    *rating = IntAt(b + 8);                                                                           \
    return ERROR_SUCCESS;                                                                             \
  }                                                                                                   \
  LONG CMorlConfigure::Set##Name(DWORD reserved0, DWORD reserved1, DWORD rating) {                    \
    const DWORD v[3] = {reserved0, reserved1, rating};                                                \
    BYTE b[12];                                                                                       \
    PackInts(b, v, 3);                                                                                \
    return At(Place::VChip, true, [&](CRegKey& k) { return WriteRecord(k, L"" #Name, b, 12); });      \
  }
ZC_CANADA(CanadaEnglang)
ZC_CANADA(CanadaFralang)

LONG CMorlConfigure::GetDownloadDim(int n, BYTE record[52]) {
  if (n < 0 || n > 19) return E_FAIL;
  CString name;
  name.Format(L"DownloadDim%d", n);
  return At(Place::VChip, false, [&](CRegKey& k) { return ReadRecord(k, name, record, 52); });
}

LONG CMorlConfigure::SetDownloadDim(int n, const BYTE record[52]) {
  if (n < 0 || n > 19) return E_FAIL;
  CString name;
  name.Format(L"DownloadDim%d", n);
  return At(Place::VChip, true, [&](CRegKey& k) { return WriteRecord(k, name, record, 52); });
}

LONG CMorlConfigure::DeleteDownloadDim(int n) {
  if (n < 0 || n > 19) return 1;
  CString name;
  name.Format(L"DownloadDim%d", n);
  return At(Place::VChip, true, [&](CRegKey& k) { return k.DeleteValue(name); });
}
