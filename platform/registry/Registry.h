// Registry.h: the registry calls of the Win32 API (RegCreateKeyEx ... RegFlushKey).
// Stands in for winreg.h. Backed by SQLite, one database per hive; no SQLite type here.
// Differs from Windows:
// - two hives only: HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER. The other predefined roots exist
//   as names; opening below them gives ERROR_FILE_NOT_FOUND, creating ERROR_ACCESS_DENIED.
// - the machine hive is opened read-only (as for a user without administrator rights):
//   every write below HKEY_LOCAL_MACHINE gives ERROR_ACCESS_DENIED. Only the installer (and tests
//   acting as one) open it writable, through RegistryHives.h.
// - key security descriptors, classes and the volatile option are accepted and ignored.
// - WCHAR is 32-bit: W calls count string data in bytes of the caller's WCHAR (4 per character);
//   the hive keeps strings as UTF-16LE, so registry text and stored files see Windows' bytes.
//   A calls use UTF-8 (this system's ANSI code page) and convert, then call the W form.
// - key and value names compare without regard to case (Unicode upper-case folding); subkeys
//   enumerate in upper-cased name order, values in the order they were created.
// - handles are 32-bit values from the handle table of platform/base: a closed handle stays
//   invalid (ERROR_INVALID_HANDLE) for millions of later opens instead of naming a newer key;
//   the predefined roots keep Windows' values.
// - a new key may lie up to 512 levels below its root (Windows counts the levels above the roots
//   too); creating deeper gives ERROR_INVALID_PARAMETER and creates nothing of the path.
// - RegFlushKey makes every committed write of the hive durable against power loss; a write
//   returned by RegSetValueEx already survives a crash of the process. While other processes
//   keep the hive busy it waits up to two seconds, then syncs the write-ahead log instead of
//   copying it: ERROR_BUSY only when even that could not be done.
// - a damaged hive file gives ERROR_REGISTRY_CORRUPT on every call below its root and is never
//   replaced. ZANTI_REGISTRY_TRACE=1 traces every call on standard error.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

typedef DWORD REGSAM;
typedef DWORD ACCESS_MASK;
typedef LONG LSTATUS;

struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// --- predefined keys (Windows' values) ---
#define ZANTI_PREDEFINED_HKEY(v) (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(v)))
#define HKEY_CLASSES_ROOT ZANTI_PREDEFINED_HKEY(0x80000000u)
#define HKEY_CURRENT_USER ZANTI_PREDEFINED_HKEY(0x80000001u)
#define HKEY_LOCAL_MACHINE ZANTI_PREDEFINED_HKEY(0x80000002u)
#define HKEY_USERS ZANTI_PREDEFINED_HKEY(0x80000003u)
#define HKEY_PERFORMANCE_DATA ZANTI_PREDEFINED_HKEY(0x80000004u)
#define HKEY_CURRENT_CONFIG ZANTI_PREDEFINED_HKEY(0x80000005u)
#define HKEY_DYN_DATA ZANTI_PREDEFINED_HKEY(0x80000006u)

// --- value types ---
#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_DWORD_LITTLE_ENDIAN 4u
#define REG_DWORD_BIG_ENDIAN 5u
#define REG_LINK 6u
#define REG_MULTI_SZ 7u
#define REG_RESOURCE_LIST 8u
#define REG_FULL_RESOURCE_DESCRIPTOR 9u
#define REG_RESOURCE_REQUIREMENTS_LIST 10u
#define REG_QWORD 11u
#define REG_QWORD_LITTLE_ENDIAN 11u

// --- access rights ---
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_EXECUTE 0x20019u
#define KEY_ALL_ACCESS 0xF003Fu

// --- create options and dispositions ---
#define REG_OPTION_RESERVED 0x0u
#define REG_OPTION_NON_VOLATILE 0x0u
#define REG_OPTION_VOLATILE 0x1u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

// Key and value names, as Windows limits them (characters, without the terminating zero).
#define REG_MAX_KEY_NAME 255u
#define REG_MAX_VALUE_NAME 16383u

// --- keys ---
// Creates or opens subKey (backslash-separated path, NULL or "" for hKey itself) below hKey.
// *phkResult is set only on success; the caller closes it with RegCloseKey.
LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR subKey, DWORD reserved, LPWSTR cls, DWORD options,
                        REGSAM samDesired, const SECURITY_ATTRIBUTES* security, PHKEY phkResult,
                        LPDWORD disposition);
LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR subKey, DWORD reserved, LPSTR cls, DWORD options,
                        REGSAM samDesired, const SECURITY_ATTRIBUTES* security, PHKEY phkResult,
                        LPDWORD disposition);
// Opens an existing key: ERROR_FILE_NOT_FOUND when a path element is missing.
LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR subKey, DWORD options, REGSAM samDesired, PHKEY phkResult);
LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR subKey, DWORD options, REGSAM samDesired, PHKEY phkResult);
// Closes a handle; closing a predefined root succeeds and does nothing.
LSTATUS RegCloseKey(HKEY hKey);
// Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some), with its values.
LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR subKey);
LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR subKey);
// Deletes subKey with everything below it; with NULL, the subkeys and values of hKey itself.
LSTATUS RegDeleteTreeW(HKEY hKey, LPCWSTR subKey);
LSTATUS RegDeleteTreeA(HKEY hKey, LPCSTR subKey);
// Makes every committed write of the key's hive durable.
LSTATUS RegFlushKey(HKEY hKey);

// --- values ---
// NULL or "" names the default value. With data NULL, *cbData receives the size. A buffer too
// small gives ERROR_MORE_DATA with the size in *cbData and the buffer untouched.
LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD cbData);
LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD cbData);
LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD cbData);
LSTATUS RegSetValueExA(HKEY hKey, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD cbData);
LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR valueName);
LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR valueName);

// --- enumeration ---
// *cchName is the buffer size in characters with the terminating zero; on success it receives
// the length without it. Past the last entry: ERROR_NO_MORE_ITEMS.
LSTATUS RegEnumKeyExW(HKEY hKey, DWORD index, LPWSTR name, LPDWORD cchName, LPDWORD reserved,
                      LPWSTR cls, LPDWORD cchClass, PFILETIME lastWriteTime);
LSTATUS RegEnumKeyExA(HKEY hKey, DWORD index, LPSTR name, LPDWORD cchName, LPDWORD reserved,
                      LPSTR cls, LPDWORD cchClass, PFILETIME lastWriteTime);
LSTATUS RegEnumValueW(HKEY hKey, DWORD index, LPWSTR valueName, LPDWORD cchValueName,
                      LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD cbData);
LSTATUS RegEnumValueA(HKEY hKey, DWORD index, LPSTR valueName, LPDWORD cchValueName,
                      LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD cbData);
// Counts and longest lengths (names in characters, data in bytes as RegQueryValueExW reports it).
LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR cls, LPDWORD cchClass, LPDWORD reserved,
                         LPDWORD subKeys, LPDWORD maxSubKeyLen, LPDWORD maxClassLen,
                         LPDWORD values, LPDWORD maxValueNameLen, LPDWORD maxValueLen,
                         LPDWORD securityDescriptor, PFILETIME lastWriteTime);
LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR cls, LPDWORD cchClass, LPDWORD reserved,
                         LPDWORD subKeys, LPDWORD maxSubKeyLen, LPDWORD maxClassLen,
                         LPDWORD values, LPDWORD maxValueNameLen, LPDWORD maxValueLen,
                         LPDWORD securityDescriptor, PFILETIME lastWriteTime);

#define RegCreateKeyEx RegCreateKeyExW
#define RegOpenKeyEx RegOpenKeyExW
#define RegDeleteKey RegDeleteKeyW
#define RegDeleteTree RegDeleteTreeW
#define RegQueryValueEx RegQueryValueExW
#define RegSetValueEx RegSetValueExW
#define RegDeleteValue RegDeleteValueW
#define RegEnumKeyEx RegEnumKeyExW
#define RegEnumValue RegEnumValueW
#define RegQueryInfoKey RegQueryInfoKeyW
