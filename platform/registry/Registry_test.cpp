// Registry_test.cpp: conformance of the registry calls: results, sizes, order, case, rights.
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry/RegistryHives.h"

namespace {

// Drives the Win32 registry calls against the hive store and checks their result codes, sizes,
// order and access rights. The fixture reopens the hives, deletes the tree under kBase and creates
// it again, so a fixture test starts from an empty key held open in key_. The helper methods turn
// names, strings and enumeration into short calls on whatever handle a test passes. ResetHives
// invalidates the handles opened before it, key_ included, so a test that calls it must open its
// keys again. The damage test stays outside the fixture because it swaps the hive file itself.
constexpr const wchar_t* kBase = L"Software\\ZantiTest";

class RegistryTest : public ::testing::Test {
 protected:
  // The delete result is ignored because the tree does not exist on a first run. The create is
  // asserted: a fatal failure in SetUp makes gtest skip the test body, which would otherwise run
  // with a null key_.
  void SetUp() override {
    zplatform::registry::ResetHives();
    RegDeleteTreeW(HKEY_CURRENT_USER, kBase);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kBase, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
              ERROR_SUCCESS);
  }
  // The result is not checked, since a test that reset the hives leaves key_ null or stale.
  void TearDown() override { RegCloseKey(key_); }

  LONG SetDword(HKEY k, const wchar_t* name, DWORD v) {
    return RegSetValueExW(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
  }
  // The size is in bytes and counts the terminator, so L"abc" is stored as 4 * sizeof(wchar_t)
  // bytes.
  LONG SetString(HKEY k, const wchar_t* name, const std::wstring& v, DWORD type = REG_SZ) {
    return RegSetValueExW(k, name, 0, type, reinterpret_cast<const BYTE*>(v.c_str()),
                          static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t)));
  }
  // Asks for index 0, 1, 2 and so on until the call fails. An end other than ERROR_NO_MORE_ITEMS
  // fails the test, so a broken enumeration cannot pass for a short list.
  std::vector<std::wstring> SubkeyNames(HKEY k) {
    std::vector<std::wstring> names;
    wchar_t buf[256];
    for (DWORD i = 0;; ++i) {
      // In and out parameter: it goes in as the room in buf and comes back as the name length
      // without the terminator, so it must be set again for the next index.
      DWORD cch = 256;
      LONG rc = RegEnumKeyExW(k, i, buf, &cch, nullptr, nullptr, nullptr, nullptr);
      if (rc != ERROR_SUCCESS) {
        EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
        break;
      }
      names.emplace_back(buf, cch);
    }
    return names;
  }
  // Unlike SubkeyNames, this ends quietly at whatever error comes, so callers should pass a handle
  // that is known to be open and readable.
  std::vector<std::wstring> ValueNames(HKEY k) {
    std::vector<std::wstring> names;
    wchar_t buf[256];
    for (DWORD i = 0;; ++i) {
      DWORD cch = 256;
      if (RegEnumValueW(k, i, buf, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      names.emplace_back(buf, cch);
    }
    return names;
  }

  HKEY key_ = nullptr;
};

TEST_F(RegistryTest, CreateReportsNewThenExisting) {
  HKEY a = nullptr, b = nullptr;
  DWORD disp = 0;
  ASSERT_EQ(RegCreateKeyExW(key_, L"One\\Two", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &a, &disp), ERROR_SUCCESS);
  EXPECT_EQ(disp, REG_CREATED_NEW_KEY);
  // The path differs from the first one in case alone, so it must lead to the same key. The write
  // through a and the read through b then prove that both handles share one key.
  ASSERT_EQ(RegCreateKeyExW(key_, L"ONE\\two", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &b, &disp), ERROR_SUCCESS);
  EXPECT_EQ(disp, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(SetDword(a, L"v", 7), ERROR_SUCCESS);
  DWORD v = 0, cb = sizeof v;
  EXPECT_EQ(RegQueryValueExW(b, L"V", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb), ERROR_SUCCESS);
  EXPECT_EQ(v, 7u);
  RegCloseKey(a);
  RegCloseKey(b);
}

TEST_F(RegistryTest, OpenErrorsLeaveResultUntouched) {
  // The cases are an absent key, a path with a leading backslash, a handle value no call returned,
  // and a root that holds no such key.
  struct Case {
    HKEY root;
    const wchar_t* path;
    LONG expected;
  } cases[] = {
      {key_, L"Missing", ERROR_FILE_NOT_FOUND},
      {key_, L"\\Leading", ERROR_BAD_PATHNAME},
      {reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x4242)), L"x", ERROR_INVALID_HANDLE},
      {HKEY_CLASSES_ROOT, L"Anything", ERROR_FILE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    // A recognisable value instead of null, so that a call which clears the output on failure is
    // caught as well.
    HKEY out = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0xBAD));
    EXPECT_EQ(RegOpenKeyExW(c.root, c.path, 0, KEY_READ, &out), c.expected) << c.path;
    EXPECT_EQ(out, reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0xBAD)));
  }
}

TEST_F(RegistryTest, ClosedHandleIsInvalid) {
  HKEY k;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kBase, 0, KEY_READ, &k), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
  DWORD cb = 0;
  // The value does not exist either, so ERROR_FILE_NOT_FOUND here would mean that the closed
  // handle still led to the key.
  EXPECT_EQ(RegQueryValueExW(k, L"x", nullptr, nullptr, nullptr, &cb), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(k), ERROR_INVALID_HANDLE);
  // The buffer and its length are null too; the handle error has to win over complaints about
  // those arguments.
  EXPECT_EQ(RegEnumKeyExW(nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
}

// Every call through a closed handle fails, and the key opened after it keeps what it had.
TEST_F(RegistryTest, StaleHandleNeverReachesTheKeyOpenedAfterIt) {
  // Other is opened right after Closed is closed, which gives the handle table its best chance to
  // reuse the freed place. If a handle were nothing but that place, stale would now reach Other.
  HKEY stale = nullptr, other = nullptr;
  ASSERT_EQ(RegCreateKeyExW(key_, L"Closed", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &stale, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(stale), ERROR_SUCCESS);
  ASSERT_EQ(RegCreateKeyExW(key_, L"Other", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(other, L"v", 1), ERROR_SUCCESS);
  struct Case {
    const char* call;
    LONG rc;
  };
  DWORD v = 0xDEAD, cb = sizeof v;
  HKEY sub = reinterpret_cast<HKEY>(0x1234);
  wchar_t name[16];
  DWORD cch = 16, count = 0xDEAD;
  // The calls run here, in the order listed, while the array is being initialised. The loop below
  // merely compares results, so the later checks on other see the effect of all the calls
  // together.
  const Case cases[] = {
      {"RegSetValueExW", SetDword(stale, L"v", 2)},
      {"RegSetValueExW new", SetDword(stale, L"w", 3)},
      {"RegQueryValueExW", RegQueryValueExW(stale, L"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb)},
      {"RegDeleteValueW", RegDeleteValueW(stale, L"v")},
      {"RegCreateKeyExW", RegCreateKeyExW(stale, L"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr)},
      {"RegOpenKeyExW", RegOpenKeyExW(stale, nullptr, 0, KEY_READ, &sub)},
      {"RegEnumValueW", RegEnumValueW(stale, 0, name, &cch, nullptr, nullptr, nullptr, nullptr)},
      {"RegQueryInfoKeyW", RegQueryInfoKeyW(stale, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr)},
      {"RegDeleteTreeW", RegDeleteTreeW(stale, nullptr)},
      {"RegFlushKey", RegFlushKey(stale)},
      {"RegCloseKey", RegCloseKey(stale)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rc, ERROR_INVALID_HANDLE) << c.call;
  EXPECT_EQ(v, 0xDEADu);  // outputs untouched
  EXPECT_EQ(sub, reinterpret_cast<HKEY>(0x1234));
  EXPECT_EQ(count, 0xDEADu);
  // Exactly one name proves two things: the stale write of w did not land here, and the stale
  // delete did not remove v.
  EXPECT_EQ(ValueNames(other), std::vector<std::wstring>{L"v"});
  // The stale query was given the same cb, so the size is set again before a real read.
  cb = sizeof v;
  EXPECT_EQ(RegQueryValueExW(other, L"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb), ERROR_SUCCESS);
  // Still 1 and not the 2 that was written through the stale handle.
  EXPECT_EQ(v, 1u);
  EXPECT_TRUE(SubkeyNames(other).empty());
  RegCloseKey(other);
}

TEST_F(RegistryTest, HandlesFromBeforeTheHivesClosedStayInvalid) {
  HKEY before = nullptr;
  ASSERT_EQ(RegCreateKeyExW(key_, L"Before", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &before, nullptr), ERROR_SUCCESS);
  zplatform::registry::ResetHives();
  // The reset has invalidated this handle as well, so TearDown must not work with it.
  key_ = nullptr;
  // Two handles were open before the reset, key_ and before, so two new ones are opened to take up
  // whatever places those had.
  HKEY after[2] = {};
  for (HKEY& k : after)
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\ZantiTest\\After", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &k, nullptr),
              ERROR_SUCCESS);
  EXPECT_EQ(SetDword(before, L"v", 9), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(ValueNames(after[0]).empty());
  EXPECT_EQ(RegCloseKey(before), ERROR_INVALID_HANDLE);
  // Both must still close properly, which shows that closing before did not close one of them
  // instead.
  for (HKEY k : after) EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
}

TEST_F(RegistryTest, HandleValuesThatNoTableGaveAreInvalid) {
  // key_ with one more bit set above the low 32. A lookup that cut the handle down to 32 bits
  // would take it for key_ and write the value.
  HKEY wide = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x100000000ull) | reinterpret_cast<ULONG_PTR>(key_));
  for (HKEY bad : {wide, reinterpret_cast<HKEY>(1), reinterpret_cast<HKEY>(0x80000007u),
                   reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE)}) {
    EXPECT_EQ(SetDword(bad, L"v", 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(bad), ERROR_INVALID_HANDLE);
  }
  // None of the refused writes reached key_, not even the one through the widened copy of its own
  // value.
  EXPECT_TRUE(ValueNames(key_).empty());
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);  // the roots stay open
  EXPECT_EQ(SetDword(key_, L"v", 1), ERROR_SUCCESS);
}

TEST_F(RegistryTest, EveryTypeRoundTripsWithItsSize) {
  const BYTE bin[] = {1, 2, 0, 255};
  uint64_t q = 0x1122334455667788ull;
  // The literal adds its own terminator after the written one: a, 0, b, c, 0, 0 makes the 6
  // characters given as the size below, with the double zero that ends a REG_MULTI_SZ.
  const wchar_t multi[] = L"a\0bc\0";
  // Sizes are bytes with the terminator: the five letters of the sz case count as 6 characters.
  // The astral case counts 2, one character and the terminator, which holds where wchar_t has 32
  // bits.
  struct Case {
    const wchar_t* name;
    DWORD type;
    const BYTE* data;
    DWORD size;
  } cases[] = {
      {L"bin", REG_BINARY, bin, sizeof bin},
      {L"empty", REG_BINARY, bin, 0},
      {L"qword", REG_QWORD, reinterpret_cast<const BYTE*>(&q), 8},
      {L"sz", REG_SZ, reinterpret_cast<const BYTE*>(L"h\u00e9llo"), 6 * sizeof(wchar_t)},
      {L"expand", REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(L"%HOME%"), 7 * sizeof(wchar_t)},
      {L"multi", REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), 6 * sizeof(wchar_t)},
      {L"astral", REG_SZ, reinterpret_cast<const BYTE*>(L"\U0001F600"), 2 * sizeof(wchar_t)},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(RegSetValueExW(key_, c.name, 0, c.type, c.data, c.size), ERROR_SUCCESS) << c.name;
    // 99 is none of the types in the table, so a query that leaves the type alone is noticed.
    DWORD type = 99, size = 0;
    ASSERT_EQ(RegQueryValueExW(key_, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(size, c.size) << c.name;
    // Four bytes more than needed, so the returned size must be the stored one and not an echo of
    // the room offered. It also gives the empty value a real buffer to pass.
    std::vector<BYTE> buf(size + 4, 0xCC);
    size = static_cast<DWORD>(buf.size());
    ASSERT_EQ(RegQueryValueExW(key_, c.name, nullptr, &type, buf.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(0, std::memcmp(buf.data(), c.data, c.size)) << c.name;
  }
}

TEST_F(RegistryTest, ShortBufferReturnsMoreDataAndKeepsBuffer) {
  ASSERT_EQ(SetString(key_, L"text", L"abcdef"), ERROR_SUCCESS);
  // Too small on purpose: the text needs 7 characters with its terminator, which is 28 bytes where
  // wchar_t has four.
  BYTE buf[8];
  std::memset(buf, 0xCC, sizeof buf);
  DWORD type = 0, size = sizeof buf;
  EXPECT_EQ(RegQueryValueExW(key_, L"text", nullptr, &type, buf, &size), ERROR_MORE_DATA);
  // The failed call still reports the full size and the type, so a caller can allocate and ask
  // again, while the buffer keeps its 0xCC fill.
  EXPECT_EQ(size, 7 * sizeof(wchar_t));
  EXPECT_EQ(type, REG_SZ);
  for (BYTE b : buf) EXPECT_EQ(b, 0xCC);
  // A buffer without a size pointer is refused, since the call could not know how much room there
  // is.
  EXPECT_EQ(RegQueryValueExW(key_, L"text", nullptr, nullptr, buf, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, MissingValueIsFileNotFound) {
  DWORD v = 0xDEAD, cb = sizeof v, type = 0xDEAD;
  EXPECT_EQ(RegQueryValueExW(key_, L"nothing", nullptr, &type, reinterpret_cast<BYTE*>(&v), &cb), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(v, 0xDEADu);
  EXPECT_EQ(type, 0xDEADu);
  EXPECT_EQ(RegDeleteValueW(key_, L"nothing"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, NamesCompareWithoutCase) {
  // The two spellings differ in the case of every letter, the non-ASCII first one included, so
  // folding ASCII alone would create two values.
  ASSERT_EQ(SetDword(key_, L"\u00c4rger", 1), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(key_, L"\u00e4RGER", 2), ERROR_SUCCESS);
  EXPECT_EQ(ValueNames(key_), std::vector<std::wstring>{L"\u00c4rger"});  // first spelling kept
  DWORD v = 0, cb = sizeof v;
  EXPECT_EQ(RegQueryValueExW(key_, L"\u00c4RGER", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb), ERROR_SUCCESS);
  EXPECT_EQ(v, 2u);
  // A null name and an empty name both mean the key's unnamed value, so what is set with one is
  // read with the other.
  ASSERT_EQ(SetDword(key_, nullptr, 3), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(key_, L"", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb), ERROR_SUCCESS);
  EXPECT_EQ(v, 3u);
}

TEST_F(RegistryTest, SubkeysEnumerateSortedWithoutCaseValuesInCreationOrder) {
  for (const wchar_t* n : {L"gamma", L"_under", L"Alpha", L"beta"}) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyExW(key_, n, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
    RegCloseKey(k);
  }
  // The underscore shows which way case is folded. Its code 0x5F lies after Z (0x5A) but before a
  // (0x61), so comparing in upper case puts _under last, while comparing in lower case would put
  // it first.
  EXPECT_EQ(SubkeyNames(key_), (std::vector<std::wstring>{L"Alpha", L"beta", L"gamma", L"_under"}));
  for (const wchar_t* n : {L"z", L"a", L"m"}) ASSERT_EQ(SetDword(key_, n, 1), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(key_, L"A", 2), ERROR_SUCCESS);  // rewriting keeps the place
  EXPECT_EQ(ValueNames(key_), (std::vector<std::wstring>{L"z", L"a", L"m"}));
}

TEST_F(RegistryTest, EnumerationSizes) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExW(key_, L"LongName", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
  RegCloseKey(k);
  wchar_t buf[8];
  DWORD cch = 8;  // room for 7 characters only
  EXPECT_EQ(RegEnumKeyExW(key_, 0, buf, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  // LongName has 8 characters, so 9 is the smallest room that also takes the terminator. On
  // success cch comes back as 8, without it.
  cch = 9;
  wchar_t big[9];
  EXPECT_EQ(RegEnumKeyExW(key_, 0, big, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(cch, 8u);
  EXPECT_EQ(RegEnumKeyExW(key_, 1, big, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  for (bool narrow : {false, true}) {
    // A marker value, so that a call which fills in the time before it finds the name buffer too
    // small is caught, in the narrow and the wide form alike.
    FILETIME written = {0xAAAA, 0xBBBB};
    char small[8];
    cch = 8;
    const LONG rc = narrow ? RegEnumKeyExA(key_, 0, small, &cch, nullptr, nullptr, nullptr, &written)
                           : RegEnumKeyExW(key_, 0, buf, &cch, nullptr, nullptr, nullptr, &written);
    EXPECT_EQ(rc, ERROR_MORE_DATA) << narrow;
    EXPECT_EQ(written.dwLowDateTime, 0xAAAAu) << narrow;  // untouched on failure
    EXPECT_EQ(written.dwHighDateTime, 0xBBBBu) << narrow;
  }

  ASSERT_EQ(SetString(key_, L"s", L"abc"), ERROR_SUCCESS);
  DWORD type = 0, size = 4;
  BYTE data[4];
  cch = 8;
  // Here the name fits and the data does not: 4 bytes are offered and L"abc" needs 4 characters.
  // The data size alone is enough to give ERROR_MORE_DATA, and the needed size is still reported.
  EXPECT_EQ(RegEnumValueW(key_, 0, buf, &cch, nullptr, &type, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4 * sizeof(wchar_t));
  EXPECT_EQ(RegEnumValueW(key_, 1, buf, &cch, nullptr, &type, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, QueryInfoCountsAndLengths) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExW(key_, L"Child12", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
  RegCloseKey(k);
  ASSERT_EQ(SetString(key_, L"name5", L"12345678"), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(key_, L"n", 1), ERROR_SUCCESS);
  DWORD subKeys = 0, maxSub = 0, values = 0, maxName = 0, maxData = 0;
  ASSERT_EQ(RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &subKeys, &maxSub, nullptr, &values, &maxName,
                             &maxData, nullptr, nullptr),
            ERROR_SUCCESS);
  // Name lengths are in characters without the terminator, 7 for Child12 and 5 for name5. The data
  // length is in bytes with it, so the 8 digits count as 9 characters.
  EXPECT_EQ(subKeys, 1u);
  EXPECT_EQ(maxSub, 7u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(maxName, 5u);
  EXPECT_EQ(maxData, 9 * sizeof(wchar_t));
}

TEST_F(RegistryTest, DeleteKeyRefusesChildrenTreeDeletesAndHandlesSeeDeletion) {
  HKEY parent, child;
  // Creates P and C in one call but returns a handle to C alone, which is why P is opened
  // separately below.
  ASSERT_EQ(RegCreateKeyExW(key_, L"P\\C", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExW(key_, L"P", 0, KEY_ALL_ACCESS, &parent), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(key_, L"P"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(key_, L"Q"), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(SetDword(child, L"v", 1), ERROR_SUCCESS);
  // The open handles to P and C do not hold up the deletion.
  EXPECT_EQ(RegDeleteTreeW(key_, L"P"), ERROR_SUCCESS);
  DWORD cb = 4;
  // The handles themselves are still valid, so the answer is ERROR_KEY_DELETED and not
  // ERROR_INVALID_HANDLE, and both are still closed at the end.
  EXPECT_EQ(RegQueryValueExW(child, L"v", nullptr, nullptr, nullptr, &cb), ERROR_KEY_DELETED);
  EXPECT_EQ(SetDword(parent, L"v", 1), ERROR_KEY_DELETED);
  HKEY again;
  EXPECT_EQ(RegOpenKeyExW(key_, L"P", 0, KEY_READ, &again), ERROR_FILE_NOT_FOUND);
  RegCloseKey(parent);
  RegCloseKey(child);
}

TEST_F(RegistryTest, DeleteTreeWithoutSubkeyEmptiesTheKeyItself) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExW(key_, L"T\\U", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
  RegCloseKey(k);
  ASSERT_EQ(SetDword(key_, L"v", 1), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTreeW(key_, nullptr), ERROR_SUCCESS);
  EXPECT_TRUE(SubkeyNames(key_).empty());
  EXPECT_TRUE(ValueNames(key_).empty());
  // Without a subkey name the contents go but the key stays, so the same handle must go on taking
  // writes.
  EXPECT_EQ(SetDword(key_, L"still", 1), ERROR_SUCCESS);
}

// A chain of `levels` keys named "k" below `from`, created in steps of 100 levels.
LONG CreateChain(HKEY from, int levels, HKEY* deepest) {
  // The caller keeps ownership of from, so the comparisons with cur below keep it from being
  // closed here. On success *deepest is a handle that the caller has to close.
  HKEY cur = from;
  LONG rc = ERROR_SUCCESS;
  for (int done = 0; rc == ERROR_SUCCESS && done < levels;) {
    // For 510 levels this gives five steps of 100 and a last one of 10, which keeps a single path
    // at 199 characters or fewer.
    const int step = std::min(100, levels - done);
    std::wstring path = L"k";
    // Starts at 1 because path already holds the first k.
    for (int i = 1; i < step; ++i) path += L"\\k";
    HKEY next = nullptr;
    rc = RegCreateKeyExW(cur, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &next, nullptr);
    if (cur != from) RegCloseKey(cur);
    if (rc == ERROR_SUCCESS) {
      cur = next;
      done += step;
    }
  }
  if (rc == ERROR_SUCCESS) {
    *deepest = cur;
  } else if (cur != from) {
    RegCloseKey(cur);
  }
  return rc;
}

TEST_F(RegistryTest, KeysNestUpTo512LevelsBelowTheRoot) {
  // kBase is two levels deep: 510 more reach the limit.
  HKEY deepest = nullptr;
  // Software and ZantiTest are levels 1 and 2, so the chain ends exactly at level 512 and one more
  // key must be refused.
  ASSERT_EQ(CreateChain(key_, 510, &deepest), ERROR_SUCCESS);
  HKEY poison = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x1234));
  HKEY tooDeep = poison;
  EXPECT_EQ(RegCreateKeyExW(deepest, L"k", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &tooDeep, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(tooDeep, poison);
  HKEY parent = nullptr;  // a path that would pass the limit creates none of its keys
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_ALL_ACCESS, &parent), ERROR_SUCCESS);
  std::wstring path = L"Fresh";
  // Software is level 1 and Fresh level 2, so 511 more would end at level 513, one too deep.
  for (int i = 0; i < 511; ++i) path += L"\\k";
  EXPECT_EQ(RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &tooDeep, nullptr),
            ERROR_INVALID_PARAMETER);
  HKEY fresh = nullptr;
  // The depth must be judged for the whole path before the first key is made; otherwise Fresh and
  // the keys below it would be left behind.
  EXPECT_EQ(RegOpenKeyExW(parent, L"Fresh", 0, KEY_READ, &fresh), ERROR_FILE_NOT_FOUND);
  RegCloseKey(parent);
  HKEY existing = nullptr;  // the deepest key opens and takes values
  // A null path names the key itself and adds no level, so the limit does not stand in the way.
  EXPECT_EQ(RegCreateKeyExW(deepest, nullptr, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &existing, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(SetDword(existing, L"v", 1), ERROR_SUCCESS);
  RegCloseKey(existing);
  RegCloseKey(deepest);
  EXPECT_EQ(RegDeleteTreeW(key_, L"k"), ERROR_SUCCESS);
}

TEST_F(RegistryTest, SubtreesDeeperThanTheLimitAreDeletedWhole) {
  // As a hive written before the limit may hold them.
  zplatform::registry::SetMaxKeyDepth(1 << 20);
  HKEY deepest = nullptr;
  LONG created = CreateChain(key_, 1500, &deepest);
  // Put back before the result is asserted, since a failed assertion leaves the test at once and
  // later tests would run with the raised limit.
  zplatform::registry::SetMaxKeyDepth(512);
  ASSERT_EQ(created, ERROR_SUCCESS);
  ASSERT_EQ(SetDword(deepest, L"v", 1), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTreeW(key_, L"k"), ERROR_SUCCESS);
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyExW(key_, L"k", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  // The handle at the bottom reports the deletion, so the delete went down all 1500 levels and did
  // not merely detach the top key.
  EXPECT_EQ(SetDword(deepest, L"v", 2), ERROR_KEY_DELETED);
  RegCloseKey(deepest);
  // A key's own subtree goes the same way when the key is kept.
  zplatform::registry::SetMaxKeyDepth(1 << 20);
  created = CreateChain(key_, 1500, &deepest);
  zplatform::registry::SetMaxKeyDepth(512);
  ASSERT_EQ(created, ERROR_SUCCESS);
  RegCloseKey(deepest);
  EXPECT_EQ(RegDeleteTreeW(key_, nullptr), ERROR_SUCCESS);
  EXPECT_TRUE(SubkeyNames(key_).empty());
}

TEST_F(RegistryTest, AccessRightsAreChecked) {
  HKEY ro;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kBase, 0, KEY_READ, &ro), ERROR_SUCCESS);
  EXPECT_EQ(SetDword(ro, L"v", 1), ERROR_ACCESS_DENIED);
  // KEY_WRITE does not include the right to query, so this handle can set v but cannot even ask
  // for its size. The read-only handle then sees the value it wrote.
  HKEY wo;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kBase, 0, KEY_WRITE, &wo), ERROR_SUCCESS);
  EXPECT_EQ(SetDword(wo, L"v", 1), ERROR_SUCCESS);
  DWORD cb = 4;
  EXPECT_EQ(RegQueryValueExW(wo, L"v", nullptr, nullptr, nullptr, &cb), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegQueryValueExW(ro, L"v", nullptr, nullptr, nullptr, &cb), ERROR_SUCCESS);
  RegCloseKey(ro);
  RegCloseKey(wo);
}

TEST_F(RegistryTest, MachineHiveIsReadOnlyAndOtherRootsHoldNothing) {
  HKEY k;
  // Creating is refused under both roots with the same code, and the root handle itself takes no
  // value either.
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyExW(HKEY_USERS, L"X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(SetDword(HKEY_LOCAL_MACHINE, L"v", 1), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, InstalledMachineHiveOpensReadOnlyForThePrograms) {
  std::string path = zplatform::registry::MachineHivePath();
  // Makes the machine hive writable for this process until the next ResetHives, which is how the
  // test can put a key there at all.
  zplatform::registry::OpenMachineHiveForInstall(path);
  HKEY k;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\M", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(SetDword(k, L"v", 5), ERROR_SUCCESS);
  RegCloseKey(k);
  zplatform::registry::ResetHives();  // now as a program sees it
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"software\\m", 0, KEY_READ, &k), ERROR_SUCCESS);
  DWORD v = 0, cb = sizeof v;
  EXPECT_EQ(RegQueryValueExW(k, L"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb), ERROR_SUCCESS);
  EXPECT_EQ(v, 5u);
  // Two separate refusals: this write fails on a handle opened for reading, and the open below
  // fails already when it asks for write rights.
  EXPECT_EQ(SetDword(k, L"v", 6), ERROR_ACCESS_DENIED);
  HKEY w;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\M", 0, KEY_WRITE, &w), ERROR_ACCESS_DENIED);
  RegCloseKey(k);
}

TEST_F(RegistryTest, NarrowCallsConvertUtf8) {
  // The accented letter takes two bytes in UTF-8, so text is 6 bytes with its terminator, while
  // the wide form read below is 5 characters.
  const char text[] = "caf\xc3\xa9";
  ASSERT_EQ(RegSetValueExA(key_, "n\xc3\xa4me", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
            ERROR_SUCCESS);
  wchar_t wide[8];
  DWORD cb = sizeof wide;
  // Written under a narrow name and found under its upper-case wide spelling: names are converted
  // before they are compared.
  ASSERT_EQ(RegQueryValueExW(key_, L"N\u00c4ME", nullptr, nullptr, reinterpret_cast<BYTE*>(wide), &cb), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(wide), L"caf\u00e9");
  EXPECT_EQ(cb, 5 * sizeof(wchar_t));
  char narrow[16];
  DWORD ncb = sizeof narrow, type = 0;
  ASSERT_EQ(RegQueryValueExA(key_, "n\xc3\xa4me", nullptr, &type, reinterpret_cast<BYTE*>(narrow), &ncb), ERROR_SUCCESS);
  // The narrow size is counted in UTF-8 bytes, so it is 6 again and not the 5 of the stored wide
  // text.
  EXPECT_EQ(ncb, sizeof text);
  EXPECT_STREQ(narrow, text);
  char name[16];
  DWORD cch = sizeof name;
  ASSERT_EQ(RegEnumValueA(key_, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "n\xc3\xa4me");
}

TEST_F(RegistryTest, NarrowReadWithRoomNeverSeesAValueChangeAsMoreData) {
  // With terminators the texts take 2 and 61 bytes, so a 256-byte buffer has room for either at
  // any moment.
  const std::string shortText = "a", longText(60, 'b');
  ASSERT_EQ(RegSetValueExA(key_, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>(shortText.c_str()), 2), ERROR_SUCCESS);
  std::atomic<bool> done{false};
  // Switches the value between the two lengths while the loop below reads it, with done as the
  // signal that the last write is over.
  std::thread writer([&] {
    for (int i = 0; i < 4000; ++i) {
      const std::string& t = i % 2 ? shortText : longText;
      RegSetValueExA(key_, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>(t.c_str()), static_cast<DWORD>(t.size() + 1));
    }
    done = true;
  });
  int moreData = 0;
  while (!done) {
    char buf[256];
    DWORD cb = sizeof buf;
    // If the size were taken while the short text was stored and the data read after the long one
    // had replaced it, the call would report ERROR_MORE_DATA despite the room. Other results are
    // not counted.
    if (RegQueryValueExA(key_, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &cb) == ERROR_MORE_DATA) ++moreData;
    cb = sizeof buf;
    char name[16];
    DWORD cch = sizeof name;
    if (RegEnumValueA(key_, 0, name, &cch, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &cb) == ERROR_MORE_DATA) ++moreData;
  }
  // The thread uses locals of this test by reference, so it must have ended before they go out of
  // scope.
  writer.join();
  EXPECT_EQ(moreData, 0);  // the buffer always had room: the size and the read are one step
}

TEST_F(RegistryTest, WritesSurviveReopeningTheHive) {
  ASSERT_EQ(SetDword(key_, L"kept", 42), ERROR_SUCCESS);
  EXPECT_EQ(RegFlushKey(key_), ERROR_SUCCESS);
  // Closes the hive and invalidates key_, so the value read below comes from the reopened store
  // and not from the old handle.
  zplatform::registry::ResetHives();
  HKEY k;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kBase, 0, KEY_READ, &k), ERROR_SUCCESS);
  DWORD v = 0, cb = sizeof v;
  EXPECT_EQ(RegQueryValueExW(k, L"kept", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb), ERROR_SUCCESS);
  EXPECT_EQ(v, 42u);
  RegCloseKey(k);
  key_ = nullptr;
}

}  // namespace

namespace {

// A plain TEST, because the fixture's SetUp has to create a key and would fail on a damaged hive.
TEST(RegistryDamage, DamagedUserHiveIsReportedAndLeftAlone) {
  // Closes the hives before the file is renamed, so that no open connection goes on using the
  // moved file and the next call has to open the path afresh.
  zplatform::registry::ResetHives();
  std::string path = zplatform::registry::UserHivePath();
  std::string saved = path + ".saved";
  const bool hadHive = std::rename(path.c_str(), saved.c_str()) == 0;  // none when this test runs first
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("this is no hive, but somebody's bytes", f);
    std::fclose(f);
  }
  HKEY k = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
            ERROR_REGISTRY_CORRUPT);
  DWORD cb = 0;
  // Reading reports the damage too, and not ERROR_FILE_NOT_FOUND, which a program would take for a
  // setting that was never made.
  EXPECT_EQ(RegQueryValueExW(HKEY_CURRENT_USER, L"v", nullptr, nullptr, nullptr, &cb), ERROR_REGISTRY_CORRUPT);
  // Closes the hives again first, so that the bytes compared below include whatever closing might
  // have written.
  zplatform::registry::ResetHives();
  FILE* f = std::fopen(path.c_str(), "rb");
  char buf[64] = {};
  // Reads at most 63 bytes into a zeroed buffer, so the text stays terminated for the string
  // comparison.
  std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_STREQ(buf, "this is no hive, but somebody's bytes");
  // Puts the former hive back, or removes the damaged file when there was none, so that tests run
  // afterwards can open the user hive.
  if (hadHive) std::rename(saved.c_str(), path.c_str());
  else std::remove(path.c_str());
}

}  // namespace
