// Registry.cpp: the Win32 registry calls over the two SQLite hives, with a key handle table.
#include "platform/registry/Registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/registry/Hive.h"
#include "platform/registry/RegistryHives.h"
#include "platform/registry/RegistryTrace_private.h"
#include "platform/registry/Utf.h"
#include "platform/sys/Module.h"

namespace zplatform::registry {
namespace {

using detail::Hive;
using detail::KeyId;
using detail::kRootKey;
using detail::StoredValue;

// Implements the Win32 registry functions on two hives that are opened on first use, one for the
// machine and one for the user. A call takes the one lock, Lookup turns the handle into a key id,
// access rights and a hive, the hive does the storage work, and results are copied out under the
// Win32 size rules. The A functions convert names and text and go through the W functions. S()
// holds the lock, hives and handle table for the whole process. HiveId values 0 and 1 index its
// arrays; kNoHive lies outside them and must be caught before indexing.
enum HiveId { kMachine = 0, kUser = 1, kNoHive = 2 };

// A name for the trace: UTF-8, "(null)" for none.
std::string T(LPCWSTR s) { return s ? detail::ToUtf8(s) : "(null)"; }
unsigned H(HKEY h) { return static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(h)); }

// A handle refers to its key by id, so it can outlive the key. RegEnumKeyExW and RegQueryInfoKeyW
// check for that and report ERROR_KEY_DELETED.
struct OpenKey {
  HiveId hive;
  KeyId key;
  REGSAM access;
};

// The predefined roots map straight to a hive's root; every other handle is in the table.
bool IsPredefined(HKEY h) {
  const auto v = reinterpret_cast<ULONG_PTR>(h);
  return v >= 0x80000000u && v <= 0x80000006u;
}

struct State {
  // Recursive because functions that hold it call others that take it: ResetHives calls
  // CloseHives, and RegQueryValueExA calls RegQueryValueExW.
  std::recursive_mutex lock;
  std::unique_ptr<Hive> hives[2];
  // Set at the first attempt whether it worked or not, so a hive that failed to open is not tried
  // again until CloseHives clears this.
  bool tried[2] = {false, false};
  LONG openError[2] = {ERROR_SUCCESS, ERROR_SUCCESS};  // why a hive could not be opened
  std::optional<std::string> installPath;  // the machine hive opened writable by the installer
  zplatform::base::HandleTable<OpenKey> handles;
};

State& S() {
  static State* s = new State;  // never destroyed: handles may be closed from static destructors
  return *s;
}

// An unset variable and an empty one both give "", so callers need only test for empty text.
std::string EnvOr(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : "";
}

std::string ProgramFolder() {
  WCHAR buf[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  // A length of MAX_PATH or more means the path did not fit; the current folder then stands in for
  // the program's.
  if (n == 0 || n >= MAX_PATH) return ".";
  std::string p = detail::ToUtf8(std::wstring_view(buf, n));
  // "/opt/app/tool" gives "/opt/app". A program directly under the root gives "", which still
  // yields "/machine.db" once the file name is appended.
  auto slash = p.rfind('/');
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

void MakeFolders(const std::string& path) {
  // Creates each prefix from the top down: "/a/b" makes "/a" at i = 2 and "/a/b" at i = 4.
  // Starting at 1 skips the leading slash. The result of mkdir is ignored because a folder that
  // already exists also counts as an error there.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0700);
  }
}

Hive* GetHive(HiveId id) {
  State& s = S();
  if (id == kNoHive) return nullptr;
  if (!s.tried[id]) {
    s.tried[id] = true;
    LONG err = 0;
    if (id == kUser) {
      MakeFolders(RegistryFolder());
      // Settings are the user's own: the user hive is readable by its owner only.
      s.hives[id] = Hive::Open(UserHivePath(), true, &err, 0600);
    } else if (s.installPath) {
      s.hives[id] = Hive::Open(*s.installPath, true, &err, 0644);  // read by every user
    } else {
      // Without an install path the machine hive is opened read-only, and WriteCheck then refuses
      // every change to it with ERROR_ACCESS_DENIED.
      s.hives[id] = Hive::Open(MachineHivePath(), false, &err);
    }
    // Kept because later calls do not open again; Lookup returns this code each time the hive is
    // needed.
    s.openError[id] = err;
    REGISTRY_TRACE("hive %s: %s (%ld)", id == kUser ? "user" : "machine", s.hives[id] ? "open" : "not open",
                   static_cast<long>(err));
  }
  return s.hives[id].get();
}

std::optional<OpenKey> Resolve(HKEY h) {
  if (IsPredefined(h)) {
    auto v = reinterpret_cast<ULONG_PTR>(h);
    // HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE have a hive; the other predefined roots are valid
    // handles that hold nothing.
    HiveId id = v == 0x80000001u ? kUser : v == 0x80000002u ? kMachine : kNoHive;
    return OpenKey{id, kRootKey, KEY_ALL_ACCESS};
  }
  auto k = S().handles.Find(zplatform::base::HandleValue(h));
  if (!k) return std::nullopt;
  return *k;
}

// A new handle in *result, which stays untouched when the table is full.
LONG NewHandle(const OpenKey& k, PHKEY result) {
  // A value of 0 from the table means that no handle could be given out, so 0 never reaches the
  // caller as a key.
  const uint32_t v = S().handles.Insert(std::make_shared<OpenKey>(k));
  if (!v) return ERROR_NOT_ENOUGH_MEMORY;
  *result = zplatform::base::HandleOfValue<HKEY>(v);
  return ERROR_SUCCESS;
}

// Splits a key path at backslashes. A leading backslash is refused as Windows does; empty
// elements (doubled or trailing backslashes) are skipped.
LONG SplitPath(LPCWSTR path, std::vector<std::wstring>* parts) {
  // A null path leaves `parts` empty, which means the key itself, just as an empty string does.
  if (!path) return ERROR_SUCCESS;
  if (path[0] == L'\\') return ERROR_BAD_PATHNAME;
  std::wstring cur;
  for (const wchar_t* p = path;; ++p) {
    if (*p == L'\\' || *p == 0) {
      if (!cur.empty()) {
        if (cur.size() > REG_MAX_KEY_NAME) return ERROR_INVALID_PARAMETER;
        parts->push_back(std::move(cur));
        cur.clear();
      }
      if (*p == 0) break;
    } else {
      cur += *p;
    }
  }
  return ERROR_SUCCESS;
}

// These types are converted between the stored UTF-16 and the caller's characters; data of other
// types passes through byte for byte.
bool IsStringType(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The value's bytes as the W caller sees them.
std::vector<uint8_t> CallerBytes(DWORD type, std::vector<uint8_t> stored) {
  // Conversion can change the byte count, so sizes reported to a caller must be taken from this
  // result and not from the stored data.
  if (!IsStringType(type)) return stored;
  return detail::Utf16ToWideBytes(stored.data(), stored.size());
}

// A null name and an empty one both mean the key's default value.
std::wstring ValueName(LPCWSTR name) { return name ? std::wstring(name) : std::wstring(); }

// Copies `bytes` out under Windows' size rules; the buffer stays untouched on ERROR_MORE_DATA.
LONG CopyOut(const std::vector<uint8_t>& bytes, LPBYTE data, LPDWORD cbData) {
  if (data && !cbData) return ERROR_INVALID_PARAMETER;
  // With neither buffer nor size the call only tells whether the value exists. With a size but no
  // buffer it falls through to the end and reports the size needed.
  if (!cbData) return ERROR_SUCCESS;
  auto size = static_cast<DWORD>(bytes.size());
  if (data && *cbData < size) {
    *cbData = size;
    return ERROR_MORE_DATA;
  }
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (data && size) std::memcpy(data, bytes.data(), size);
  *cbData = size;
  return ERROR_SUCCESS;
}

LONG CopyName(const std::wstring& name, LPWSTR out, LPDWORD cch) {
  if (!out || !cch) return ERROR_INVALID_PARAMETER;
  // *cch counts the terminator on the way in but not on the way out: "abc" needs at least 4 and
  // leaves 3. On ERROR_MORE_DATA *cch keeps the caller's value, unlike the data size in CopyOut.
  if (*cch <= name.size()) return ERROR_MORE_DATA;
  std::wmemcpy(out, name.c_str(), name.size() + 1);
  *cch = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

void PutFileTime(int64_t t, PFILETIME ft) {
  if (!ft) return;
  // Splits the 64-bit time into halves: 0x100000002 becomes low 2 and high 1. The shift is done
  // unsigned so that no sign bits come in.
  ft->dwLowDateTime = static_cast<DWORD>(t & 0xFFFFFFFFu);
  ft->dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(t) >> 32);
}

// Filled by Lookup. `hive` may be null even after success, so each caller must decide what a root
// without a hive means for it.
struct Target {
  OpenKey key;
  Hive* hive;
};

// Looks up a handle and its hive; `need` is the access right the call requires.
LONG Lookup(HKEY h, REGSAM need, Target* t) {
  auto k = Resolve(h);
  if (!k) return ERROR_INVALID_HANDLE;
  // Every bit of `need` must be granted; a `need` of 0 accepts any valid handle.
  if ((k->access & need) != need) return ERROR_ACCESS_DENIED;
  t->key = *k;
  t->hive = GetHive(k->hive);
  // A damaged or unreadable hive is reported as such and never replaced; a machine hive that
  // was never installed just holds nothing.
  if (!t->hive && k->hive != kNoHive) {
    LONG why = S().openError[k->hive];
    if (!(k->hive == kMachine && why == ERROR_CANTOPEN)) return why;
  }
  return ERROR_SUCCESS;
}

LONG OpenOrCreate(HKEY hKey, LPCWSTR subKey, REGSAM sam, PHKEY result, LPDWORD disposition, bool create) {
  if (!result) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Target t;
  // Opening asks for no particular right on the parent; KEY_CREATE_SUB_KEY is checked further
  // down, only when something must really be created.
  LONG rc = Lookup(hKey, 0, &t);
  if (rc != ERROR_SUCCESS) return rc;
  std::vector<std::wstring> parts;
  rc = SplitPath(subKey, &parts);
  if (rc != ERROR_SUCCESS) return rc;
  // Drops request bits outside these rights, so the handle stores only rights that Lookup can
  // test.
  REGSAM access = sam & (KEY_ALL_ACCESS | KEY_READ | KEY_WRITE);
  KeyId id = 0;
  if (!t.hive) {
    // A root without a hive (or a machine hive that is not installed) holds nothing.
    if (create) return ERROR_ACCESS_DENIED;
    if (!parts.empty()) return ERROR_FILE_NOT_FOUND;
    // The root itself can be opened even with no hive behind it; reads through the new handle then
    // find nothing.
    return NewHandle({t.key.hive, kRootKey, access}, result);
  }
  rc = t.hive->OpenPath(t.key.key, parts, &id);
  // Create tries a plain open first, so an existing key opens without KEY_CREATE_SUB_KEY and
  // without a write transaction.
  if (create && rc == ERROR_FILE_NOT_FOUND) {
    if (!t.hive->writable() || (t.key.access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
    bool created = false;
    // Another process may create the key between the open above and this call, so the disposition
    // follows `created` and not the earlier failure.
    rc = t.hive->CreatePath(t.key.key, parts, &id, &created);
    if (rc != ERROR_SUCCESS) return rc;
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  } else if (rc != ERROR_SUCCESS) {
    return rc;
  } else if (create && disposition) {
    *disposition = REG_OPENED_EXISTING_KEY;
  }
  // Write access is not granted on a read-only hive.
  if (!t.hive->writable() && (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY))) return ERROR_ACCESS_DENIED;
  return NewHandle({t.key.hive, id, access}, result);
}

// A missing hive counts as read-only here.
LONG WriteCheck(const Target& t) {
  if (!t.hive || !t.hive->writable()) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

// The key that subKey names under hKey, for a delete: found first, then the hive must be
// writable. *named: subKey named a key below hKey. needName: a null subKey is refused.
LONG FindKeyToDelete(HKEY hKey, LPCWSTR subKey, bool needName, Target* t, KeyId* id, bool* named) {
  // The order of the checks decides the error: a key that does not exist gives
  // ERROR_FILE_NOT_FOUND even on a read-only hive, and only an existing one gives
  // ERROR_ACCESS_DENIED.
  LONG rc = Lookup(hKey, 0, t);
  if (rc != ERROR_SUCCESS) return rc;
  if (needName && !subKey) return ERROR_INVALID_PARAMETER;
  std::vector<std::wstring> parts;
  if ((rc = SplitPath(subKey, &parts)) != ERROR_SUCCESS) return rc;
  if (!t->hive) return ERROR_FILE_NOT_FOUND;
  if ((rc = t->hive->OpenPath(t->key.key, parts, id)) != ERROR_SUCCESS) return rc;
  *named = !parts.empty();
  return WriteCheck(*t);
}

// Deletes the key with its subtree or, with keepKey, only empties it: first the subkeys, then the
// values. After the first failure the loops do nothing more and rc keeps that code.
LONG DeleteTreeOf(Hive* hive, KeyId key, bool keepKey) {
  if (!keepKey) return hive->DeleteKey(key);
  std::vector<std::wstring> children;
  // The names are collected before anything is deleted, because deleting during an enumeration by
  // index would shift the later entries.
  LONG rc = hive->ChildNames(key, &children);
  for (const auto& c : children) {
    KeyId child;
    if (rc == ERROR_SUCCESS) rc = hive->OpenPath(key, {c}, &child);
    if (rc == ERROR_SUCCESS) rc = hive->DeleteKey(child);
  }
  std::vector<StoredValue> values;
  if (rc == ERROR_SUCCESS) rc = hive->AllValues(key, &values);
  for (const auto& v : values) {
    if (rc == ERROR_SUCCESS) rc = hive->DeleteValue(key, v.name);
  }
  return rc;
}

}  // namespace

// --- RegistryHives.h ---

std::string RegistryFolder() {
  // The registry's own variable wins, then the XDG configuration folder, then .config under the
  // home folder. The variables are read on each call, but an open hive stays where it is until it
  // is closed.
  std::string dir = EnvOr("ZANTI_REGISTRY_DIR");
  if (!dir.empty()) return dir;
  std::string xdg = EnvOr("XDG_CONFIG_HOME");
  if (!xdg.empty()) return xdg + "/zantiquorvane";
  return EnvOr("HOME") + "/.config/zantiquorvane";
}

std::string UserHivePath() { return RegistryFolder() + "/user.db"; }

std::string MachineHivePath() {
  std::string dir = EnvOr("ZANTI_REGISTRY_DIR");
  // With the override set, both hives lie in the same folder; otherwise the machine hive lies
  // beside the program.
  return (dir.empty() ? ProgramFolder() : dir) + "/machine.db";
}

void OpenMachineHiveForInstall(const std::string& path) {
  // Closing first clears `tried`, without which a machine hive already opened read-only would stay
  // in use and the new path would be ignored.
  CloseHives();
  std::lock_guard<std::recursive_mutex> g(S().lock);
  // Only records the path; GetHive opens the file when a call first needs it.
  S().installPath = path;
}

void CloseHives() {
  State& s = S();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  for (int i = 0; i < 2; ++i) {
    s.hives[i].reset();
    // Lets the next call open the hive again, also after a failure. The install path is kept; only
    // ResetHives forgets it.
    s.tried[i] = false;
  }
  s.handles.RemoveAll();  // handles from before never reach keys opened afterwards
}

void ResetHives() {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  CloseHives();
  S().installPath.reset();
}

std::string CheckHiveIntegrity(const std::string& path) { return Hive::CheckIntegrity(path); }

void SetMaxKeyDepth(int levels) { Hive::SetMaxDepth(levels); }

}  // namespace zplatform::registry

using namespace zplatform::registry;

// --- keys ---

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM sam,
                        const SECURITY_ATTRIBUTES*, PHKEY result, LPDWORD disposition) {
  REGISTRY_TRACE("RegCreateKeyExW(%#x, \"%s\", %#x)", H(hKey), T(subKey).c_str(), static_cast<unsigned>(sam));
  return OpenOrCreate(hKey, subKey, sam, result, disposition, true);
}

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR subKey, DWORD, REGSAM sam, PHKEY result) {
  REGISTRY_TRACE("RegOpenKeyExW(%#x, \"%s\", %#x)", H(hKey), T(subKey).c_str(), static_cast<unsigned>(sam));
  return OpenOrCreate(hKey, subKey, sam, result, nullptr, false);
}

LSTATUS RegCloseKey(HKEY hKey) {
  REGISTRY_TRACE("RegCloseKey(%#x)", H(hKey));
  std::lock_guard<std::recursive_mutex> g(S().lock);
  // Predefined roots are not in the table, so closing one succeeds and changes nothing. For other
  // handles a second close gives ERROR_INVALID_HANDLE.
  if (IsPredefined(hKey)) return ERROR_SUCCESS;
  return S().handles.Remove(zplatform::base::HandleValue(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR subKey) {
  REGISTRY_TRACE("RegDeleteKeyW(%#x, \"%s\")", H(hKey), T(subKey).c_str());
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Target t;
  KeyId id;
  bool named = false;
  LONG rc = FindKeyToDelete(hKey, subKey, true, &t, &id, &named);
  if (rc != ERROR_SUCCESS) return rc;
  // An empty subKey names the key of hKey itself, so a call on a predefined root could otherwise
  // remove the hive's root.
  if (id == kRootKey) return ERROR_ACCESS_DENIED;
  DWORD children = 0;
  if ((rc = t.hive->CountChildren(id, &children)) != ERROR_SUCCESS) return rc;
  // Hive::DeleteKey would take the whole subtree, so the rule that only a key without subkeys may
  // go has to be kept here. Values do not prevent the deletion.
  if (children) return ERROR_ACCESS_DENIED;
  return t.hive->DeleteKey(id);
}

LSTATUS RegDeleteTreeW(HKEY hKey, LPCWSTR subKey) {
  REGISTRY_TRACE("RegDeleteTreeW(%#x, \"%s\")", H(hKey), T(subKey).c_str());
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Target t;
  KeyId id;
  bool named = false;
  LONG rc = FindKeyToDelete(hKey, subKey, false, &t, &id, &named);
  if (rc != ERROR_SUCCESS) return rc;
  // With a null or empty subKey the key behind hKey is emptied but stays, so the caller's handle
  // remains usable.
  bool keepKey = !named || id == kRootKey;
  return DeleteTreeOf(t.hive, id, keepKey);
}

LSTATUS RegFlushKey(HKEY hKey) {
  REGISTRY_TRACE("RegFlushKey(%#x)", H(hKey));
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Target t;
  LONG rc = Lookup(hKey, 0, &t);
  if (rc != ERROR_SUCCESS) return rc;
  // Flushes the whole hive that holds the key, not just that key; with no hive there is nothing to
  // write.
  return t.hive ? t.hive->Flush() : ERROR_SUCCESS;
}

// --- values ---

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD cbData) {
  REGISTRY_TRACE("RegQueryValueExW(%#x, \"%s\")", H(hKey), T(valueName).c_str());
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Target t;
  LONG rc = Lookup(hKey, KEY_QUERY_VALUE, &t);
  if (rc != ERROR_SUCCESS) return rc;
  if (data && !cbData) return ERROR_INVALID_PARAMETER;
  if (!t.hive) return ERROR_FILE_NOT_FOUND;
  DWORD storedType = 0;
  std::vector<uint8_t> stored;
  rc = t.hive->GetValue(t.key.key, ValueName(valueName), &storedType, &stored);
  if (rc != ERROR_SUCCESS) return rc;
  // Set before the copy so that the type is known on ERROR_MORE_DATA too; CRegKey relies on this
  // to tell a wrong type from a short buffer.
  if (type) *type = storedType;
  return CopyOut(CallerBytes(storedType, std::move(stored)), data, cbData);
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD cbData) {
  REGISTRY_TRACE("RegSetValueExW(%#x, \"%s\", %u, %u bytes)", H(hKey), T(valueName).c_str(), static_cast<unsigned>(type), static_cast<unsigned>(cbData));
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Target t;
  LONG rc = Lookup(hKey, KEY_SET_VALUE, &t);
  if (rc != ERROR_SUCCESS) return rc;
  if ((rc = WriteCheck(t)) != ERROR_SUCCESS) return rc;
  // Null data with a count of 0 is allowed and stores an empty value.
  if (!data && cbData) return ERROR_NOACCESS;
  std::wstring name = ValueName(valueName);
  if (name.size() > REG_MAX_VALUE_NAME) return ERROR_INVALID_PARAMETER;
  // The caller's count is in bytes of its own wide characters, and text is stored as UTF-16, so
  // the stored size can differ from cbData.
  std::vector<uint8_t> bytes = IsStringType(type) ? detail::WideBytesToUtf16(data, cbData)
                                                  : std::vector<uint8_t>(data, data + cbData);
  return t.hive->SetValue(t.key.key, name, type, bytes);
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR valueName) {
  REGISTRY_TRACE("RegDeleteValueW(%#x, \"%s\")", H(hKey), T(valueName).c_str());
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Target t;
  LONG rc = Lookup(hKey, KEY_SET_VALUE, &t);
  if (rc != ERROR_SUCCESS) return rc;
  if (!t.hive) return ERROR_FILE_NOT_FOUND;
  DWORD type;
  std::vector<uint8_t> data;
  std::wstring name = ValueName(valueName);
  // Reading the value first makes a missing name give ERROR_FILE_NOT_FOUND even on a read-only
  // hive.
  if ((rc = t.hive->GetValue(t.key.key, name, &type, &data)) != ERROR_SUCCESS) return rc;
  if ((rc = WriteCheck(t)) != ERROR_SUCCESS) return rc;
  return t.hive->DeleteValue(t.key.key, name);
}

// --- enumeration ---

LSTATUS RegEnumKeyExW(HKEY hKey, DWORD index, LPWSTR name, LPDWORD cchName, LPDWORD, LPWSTR cls,
                      LPDWORD cchClass, PFILETIME lastWriteTime) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Target t;
  LONG rc = Lookup(hKey, KEY_ENUMERATE_SUB_KEYS, &t);
  if (rc != ERROR_SUCCESS) return rc;
  if (!t.hive) return ERROR_NO_MORE_ITEMS;
  std::wstring child;
  KeyId childId = 0;
  rc = t.hive->EnumChild(t.key.key, index, &child, &childId);
  // A deleted key has no children either, so its enumeration would look finished; this tells the
  // two cases apart.
  if (rc == ERROR_NO_MORE_ITEMS && !t.hive->KeyExists(t.key.key)) return ERROR_KEY_DELETED;
  if (rc != ERROR_SUCCESS) return rc;
  // If the name does not fit, the call ends before the class and time are written, and the caller
  // can repeat the same index with a larger buffer.
  if ((rc = CopyName(child, name, cchName)) != ERROR_SUCCESS) return rc;
  if (cls && cchClass && *cchClass) cls[0] = 0;
  // Keys have no stored class, so an empty one is reported. cls is cleared first, while *cchClass
  // still tells whether it has room.
  if (cchClass) *cchClass = 0;
  PutFileTime(t.hive->WriteTime(childId), lastWriteTime);
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValueW(HKEY hKey, DWORD index, LPWSTR valueName, LPDWORD cchValueName, LPDWORD,
                      LPDWORD type, LPBYTE data, LPDWORD cbData) {
  REGISTRY_TRACE("RegEnumValueW(%#x, %u)", H(hKey), static_cast<unsigned>(index));
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Target t;
  LONG rc = Lookup(hKey, KEY_QUERY_VALUE, &t);
  if (rc != ERROR_SUCCESS) return rc;
  if (!t.hive) return ERROR_NO_MORE_ITEMS;
  StoredValue v;
  if ((rc = t.hive->EnumValue(t.key.key, index, &v)) != ERROR_SUCCESS) return rc;
  // Converted before the size check, so that the size compared and reported is the one the caller
  // will receive.
  std::vector<uint8_t> bytes = CallerBytes(v.type, std::move(v.data));
  // Windows checks the data buffer before the name and reports both sizes.
  if (data && cbData && *cbData < bytes.size()) {
    *cbData = static_cast<DWORD>(bytes.size());
    return ERROR_MORE_DATA;
  }
  if ((rc = CopyName(v.name, valueName, cchValueName)) != ERROR_SUCCESS) return rc;
  if (type) *type = v.type;
  return CopyOut(bytes, data, cbData);
}

LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR cls, LPDWORD cchClass, LPDWORD, LPDWORD subKeys,
                         LPDWORD maxSubKeyLen, LPDWORD maxClassLen, LPDWORD values,
                         LPDWORD maxValueNameLen, LPDWORD maxValueLen, LPDWORD securityDescriptor,
                         PFILETIME lastWriteTime) {
  REGISTRY_TRACE("RegQueryInfoKeyW(%#x)", H(hKey));
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Target t;
  LONG rc = Lookup(hKey, KEY_QUERY_VALUE, &t);
  if (rc != ERROR_SUCCESS) return rc;
  std::vector<std::wstring> children;
  std::vector<StoredValue> vals;
  // A root without a hive skips this block and is reported as an empty key, with zero counts and a
  // zero time.
  if (t.hive) {
    if (!t.hive->KeyExists(t.key.key)) return ERROR_KEY_DELETED;
    if ((rc = t.hive->ChildNames(t.key.key, &children)) != ERROR_SUCCESS) return rc;
    if ((rc = t.hive->AllValues(t.key.key, &vals)) != ERROR_SUCCESS) return rc;
  }
  DWORD maxChild = 0, maxName = 0, maxData = 0;
  // Name lengths are in characters without the terminator, so a caller must add one for its
  // buffer.
  for (const auto& c : children) maxChild = std::max<DWORD>(maxChild, static_cast<DWORD>(c.size()));
  for (auto& v : vals) {
    maxName = std::max<DWORD>(maxName, static_cast<DWORD>(v.name.size()));
    // Measured after conversion, in bytes, to match what RegQueryValueExW hands out. v.data is
    // copied, not moved.
    maxData = std::max<DWORD>(maxData, static_cast<DWORD>(CallerBytes(v.type, v.data).size()));
  }
  if (cls && cchClass && *cchClass) cls[0] = 0;
  if (cchClass) *cchClass = 0;
  if (subKeys) *subKeys = static_cast<DWORD>(children.size());
  if (maxSubKeyLen) *maxSubKeyLen = maxChild;
  if (maxClassLen) *maxClassLen = 0;
  if (values) *values = static_cast<DWORD>(vals.size());
  if (maxValueNameLen) *maxValueNameLen = maxName;
  if (maxValueLen) *maxValueLen = maxData;
  if (securityDescriptor) *securityDescriptor = 0;
  PutFileTime(t.hive ? t.hive->WriteTime(t.key.key) : 0, lastWriteTime);
  return ERROR_SUCCESS;
}

// --- A forms: convert, then call the W form ---

namespace {

std::optional<std::wstring> Wide(LPCSTR s) {
  // Null stays distinct from "": RegDeleteKeyW refuses a null name but accepts an empty one.
  if (!s) return std::nullopt;
  return detail::FromUtf8(s);
}
// The pointer lives only as long as the optional, so callers keep that in a local variable until
// the W call returns.
const wchar_t* Ptr(const std::optional<std::wstring>& s) { return s ? s->c_str() : nullptr; }

// Narrow string data: UTF-8 with the zero terminators kept in place.
std::vector<uint8_t> NarrowData(const std::vector<uint8_t>& wideBytes) {
  // Rounds down to whole characters; leftover bytes of a partial one are dropped. Copying avoids
  // reading the byte buffer as wchar_t in place.
  std::wstring w(wideBytes.size() / sizeof(wchar_t), L'\0');
  std::memcpy(w.data(), wideBytes.data(), w.size() * sizeof(wchar_t));
  std::string n = detail::ToUtf8(w);
  return std::vector<uint8_t>(n.begin(), n.end());
}

LONG NameToNarrow(const std::wstring& name, LPSTR out, LPDWORD cch) {
  std::string n = detail::ToUtf8(name);
  if (!out || !cch) return ERROR_INVALID_PARAMETER;
  // Lengths count UTF-8 bytes, not characters: a name of one two-byte character needs *cch of at
  // least 3 and leaves 2.
  if (*cch <= n.size()) return ERROR_MORE_DATA;
  std::memcpy(out, n.c_str(), n.size() + 1);
  *cch = static_cast<DWORD>(n.size());
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR subKey, DWORD reserved, LPSTR, DWORD options, REGSAM sam,
                        const SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition) {
  auto w = Wide(subKey);
  return RegCreateKeyExW(hKey, Ptr(w), reserved, nullptr, options, sam, security, result, disposition);
}

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR subKey, DWORD options, REGSAM sam, PHKEY result) {
  auto w = Wide(subKey);
  return RegOpenKeyExW(hKey, Ptr(w), options, sam, result);
}

LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR subKey) {
  auto w = Wide(subKey);
  return RegDeleteKeyW(hKey, Ptr(w));
}

LSTATUS RegDeleteTreeA(HKEY hKey, LPCSTR subKey) {
  auto w = Wide(subKey);
  return RegDeleteTreeW(hKey, Ptr(w));
}

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR valueName) {
  auto w = Wide(valueName);
  return RegDeleteValueW(hKey, Ptr(w));
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD cbData) {
  auto name = Wide(valueName);
  // Null data also goes straight on, so that the W form decides between an empty value and
  // ERROR_NOACCESS.
  if (!IsStringType(type) || !data) return RegSetValueExW(hKey, Ptr(name), reserved, type, data, cbData);
  // The explicit length keeps inner and final zeros, which REG_MULTI_SZ needs to separate its
  // strings.
  std::wstring w = detail::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), cbData));
  return RegSetValueExW(hKey, Ptr(name), reserved, type, reinterpret_cast<const BYTE*>(w.data()),
                        static_cast<DWORD>(w.size() * sizeof(wchar_t)));
}

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD cbData) {
  auto name = Wide(valueName);
  // Sizing and reading are one step for this process's writers: a value another thread changes
  // between them must not look like a short buffer.
  std::lock_guard<std::recursive_mutex> g(S().lock);
  DWORD t = 0, size = 0;
  // The first call only asks for the wide size. The caller's own buffer is not passed on, since
  // its size counts narrow bytes.
  LONG rc = RegQueryValueExW(hKey, Ptr(name), reserved, &t, nullptr, &size);
  if (rc != ERROR_SUCCESS) return rc;
  std::vector<uint8_t> bytes(size);
  rc = RegQueryValueExW(hKey, Ptr(name), reserved, &t, bytes.data(), &size);
  if (rc != ERROR_SUCCESS) return rc;
  bytes.resize(size);
  if (type) *type = t;
  // The size check is made on the narrow text, so the caller sees UTF-8 byte counts both on
  // success and on ERROR_MORE_DATA.
  return CopyOut(IsStringType(t) ? NarrowData(bytes) : bytes, data, cbData);
}

LSTATUS RegEnumKeyExA(HKEY hKey, DWORD index, LPSTR name, LPDWORD cchName, LPDWORD reserved, LPSTR cls,
                      LPDWORD cchClass, PFILETIME lastWriteTime) {
  wchar_t buf[REG_MAX_KEY_NAME + 1];
  // Room for the longest name that SplitPath lets through, plus its terminator.
  DWORD cch = REG_MAX_KEY_NAME + 1;
  FILETIME written{};
  LONG rc = RegEnumKeyExW(hKey, index, buf, &cch, reserved, nullptr, nullptr, &written);
  if (rc != ERROR_SUCCESS) return rc;
  if ((rc = NameToNarrow(std::wstring(buf, cch), name, cchName)) != ERROR_SUCCESS) return rc;
  if (cls && cchClass && *cchClass) cls[0] = 0;
  if (cchClass) *cchClass = 0;
  if (lastWriteTime) *lastWriteTime = written;
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValueA(HKEY hKey, DWORD index, LPSTR valueName, LPDWORD cchValueName, LPDWORD reserved,
                      LPDWORD type, LPBYTE data, LPDWORD cbData) {
  std::vector<wchar_t> nameBuf(REG_MAX_VALUE_NAME + 1);
  std::lock_guard<std::recursive_mutex> g(S().lock);  // one step, as in RegQueryValueExA
  DWORD cch = REG_MAX_VALUE_NAME + 1, t = 0, size = 0;
  LONG rc = RegEnumValueW(hKey, index, nameBuf.data(), &cch, reserved, &t, nullptr, &size);
  if (rc != ERROR_SUCCESS) return rc;
  std::vector<uint8_t> bytes(size);
  // The first call replaced cch with the name's length, which leaves no room for the terminator,
  // so the full capacity is set again.
  cch = REG_MAX_VALUE_NAME + 1;
  rc = RegEnumValueW(hKey, index, nameBuf.data(), &cch, reserved, &t, bytes.data(), &size);
  if (rc != ERROR_SUCCESS) return rc;
  std::vector<uint8_t> out = IsStringType(t) ? NarrowData(bytes) : bytes;
  // Checked before the name, in the same order as the W form, so a short data buffer is reported
  // with its size and the name is left alone.
  if (data && cbData && *cbData < out.size()) {
    *cbData = static_cast<DWORD>(out.size());
    return ERROR_MORE_DATA;
  }
  if ((rc = NameToNarrow(std::wstring(nameBuf.data(), cch), valueName, cchValueName)) != ERROR_SUCCESS) return rc;
  if (type) *type = t;
  return CopyOut(out, data, cbData);
}

LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR cls, LPDWORD cchClass, LPDWORD reserved, LPDWORD subKeys,
                         LPDWORD maxSubKeyLen, LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen,
                         LPDWORD maxValueLen, LPDWORD securityDescriptor, PFILETIME lastWriteTime) {
  // Must run before the W call, which sets *cchClass to 0. The narrow class buffer is cleared
  // here, and null is passed on because the W form would write a wide character into it.
  if (cls && cchClass && *cchClass) cls[0] = 0;
  return RegQueryInfoKeyW(hKey, nullptr, cchClass, reserved, subKeys, maxSubKeyLen, maxClassLen, values,
                          maxValueNameLen, maxValueLen, securityDescriptor, lastWriteTime);
}
