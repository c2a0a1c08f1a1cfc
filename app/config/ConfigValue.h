// ConfigValue.h: the typed value rules that every accessor of the configuration store shares.
// Flags are one-byte REG_BINARY values, numbers REG_DWORD, texts REG_SZ, fixed records
// REG_BINARY of their size. Every read leaves its out-value untouched on failure.
#pragma once

#include "platform/base/CString.h"
#include "platform/registry/RegKey.h"

namespace zanti::config {

// How a flag setter turns its argument into the stored byte.
enum class FlagRule {
  ExactlyOne,  // 1 only when the argument equals 1, else 0 (so 2 stores 0)
  NonZero,     // 1 for every nonzero argument
};

LONG ReadFlag(CRegKey& key, LPCWSTR name, DWORD* value);
LONG WriteFlag(CRegKey& key, LPCWSTR name, DWORD value, FlagRule rule);
LONG ReadDword(CRegKey& key, LPCWSTR name, DWORD* value);
LONG WriteDword(CRegKey& key, LPCWSTR name, DWORD value);
LONG ReadText(CRegKey& key, LPCWSTR name, CString& value);
LONG WriteText(CRegKey& key, LPCWSTR name, LPCWSTR value);
// A record of `size` bytes: a longer value gives ERROR_MORE_DATA; a shorter one is read, the
// rest of `data` set to zero, and its length given in *read. `data` is untouched on failure.
LONG ReadRecord(CRegKey& key, LPCWSTR name, void* data, ULONG size, ULONG* read = nullptr);
LONG WriteRecord(CRegKey& key, LPCWSTR name, const void* data, ULONG size);

// A device id made safe for a key name or a file name: backslash, slash, "%" and ".." are
// written as %5C, %2F, %25 and %2E%2E, so the id stays one element below its parent.
CString MakeSafeName(LPCWSTR id);

}  // namespace zanti::config
