// Hive.h: one registry hive, a SQLite database in WAL mode; private to platform/registry.
// Owned by the registry's hive table (Registry.cpp); every call runs under the registry lock,
// so a Hive is used by one thread at a time. Several processes share one hive file: writes are
// single transactions, and a busy hive is waited for (busy timeout) rather than failed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zplatform::registry::detail {

using KeyId = int64_t;
constexpr KeyId kRootKey = 1;
// Windows' limit: a key lies at most this many levels below its hive's root.
constexpr int kMaxKeyDepth = 512;

struct StoredValue {
  std::wstring name;
  DWORD type = 0;
  std::vector<uint8_t> data;  // as stored: string types are UTF-16LE
};

class Hive {
 public:
  // Opens (writable: creates, with `mode`) the database at `path`; *error receives a Win32 code
  // on failure.
  static std::unique_ptr<Hive> Open(const std::string& path, bool writable, LONG* error, int mode = 0600);
  ~Hive();
  Hive(const Hive&) = delete;
  Hive& operator=(const Hive&) = delete;

  bool writable() const { return writable_; }

  // Walks `parts` from `base`: ERROR_FILE_NOT_FOUND at the first missing element.
  LONG OpenPath(KeyId base, const std::vector<std::wstring>& parts, KeyId* out);
  // Walks `parts` from `base`, creating what is missing, in one transaction;
  // ERROR_INVALID_PARAMETER, with nothing created, when a new key would lie too deep.
  LONG CreatePath(KeyId base, const std::vector<std::wstring>& parts, KeyId* out, bool* created);
  bool KeyExists(KeyId key);
  // Deletes the key with its values and subtree.
  LONG DeleteKey(KeyId key);
  LONG CountChildren(KeyId key, DWORD* count);
  // The index-th child in enumeration order; ERROR_NO_MORE_ITEMS past the end.
  LONG EnumChild(KeyId key, DWORD index, std::wstring* name, KeyId* child);
  LONG ChildNames(KeyId key, std::vector<std::wstring>* names);
  int64_t WriteTime(KeyId key);

  LONG GetValue(KeyId key, const std::wstring& name, DWORD* type, std::vector<uint8_t>* data);
  LONG SetValue(KeyId key, const std::wstring& name, DWORD type, const std::vector<uint8_t>& data);
  LONG DeleteValue(KeyId key, const std::wstring& name);
  LONG EnumValue(KeyId key, DWORD index, StoredValue* out);
  LONG AllValues(KeyId key, std::vector<StoredValue>* out);

  // Makes every commit so far durable against power loss.
  LONG Flush();

  // SQLite's integrity check of the file at `path`, read-only: "ok" when sound.
  static std::string CheckIntegrity(const std::string& path);
  // How deep a new key may lie (512 by default); hives written before the limit may hold deeper trees.
  static void SetMaxDepth(int levels);

 private:
  struct Impl;
  Hive(std::unique_ptr<Impl> impl, bool writable);
  std::unique_ptr<Impl> impl_;
  bool writable_;
};

}  // namespace zplatform::registry::detail
