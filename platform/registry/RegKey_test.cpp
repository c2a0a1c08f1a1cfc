// RegKey_test.cpp: the key wrapper's typed reads: types, sizes, long texts, untouched outputs.
#include "platform/registry/RegKey.h"

#include <gtest/gtest.h>

#include "platform/registry/RegistryHives.h"

namespace {

// Runs CRegKey against the user hive: the tests store values raw or typed, read them back through
// the typed methods, and delete subkeys. SetUp drops the open hives and handles, deletes what an
// earlier run left in the stored hive, then creates the test key afresh. Raw bypasses the typed
// setters, so a value can have a type and size that do not match.
class RegKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zplatform::registry::ResetHives();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\RegKeyTest");
    ASSERT_EQ(key_.Create(HKEY_CURRENT_USER, L"Software\\RegKeyTest"), ERROR_SUCCESS);
  }
  void Raw(LPCWSTR name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  }
  CRegKey key_;
};

TEST_F(RegKeyTest, TypedReadsCheckTypeAndSize) {
  const BYTE four[4] = {1, 2, 3, 4};
  Raw(L"bin4", REG_BINARY, four, 4);
  Raw(L"dword", REG_DWORD, four, 4);
  Raw(L"odd", REG_SZ, "abcde", 5);  // no whole number of characters
  // Expected results per value: as a number, as binary into 2 and into 8 bytes, and as text.
  struct Case {
    const wchar_t* name;
    LONG dword, binary2, binary8, text;
  } cases[] = {
      {L"bin4", ERROR_INVALID_DATA, ERROR_MORE_DATA, ERROR_SUCCESS, ERROR_INVALID_DATA},
      {L"dword", ERROR_SUCCESS, ERROR_INVALID_DATA, ERROR_INVALID_DATA, ERROR_INVALID_DATA},
      {L"odd", ERROR_INVALID_DATA, ERROR_INVALID_DATA, ERROR_INVALID_DATA, ERROR_INVALID_DATA},
      {L"missing", ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    DWORD d = 0xDEAD;
    EXPECT_EQ(key_.QueryDWORDValue(c.name, d), c.dword) << c.name;
    if (c.dword != ERROR_SUCCESS) {
      EXPECT_EQ(d, 0xDEADu);
    }
    BYTE b[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    ULONG n = 2;
    EXPECT_EQ(key_.QueryBinaryValue(c.name, b, &n), c.binary2) << c.name;
    // No case succeeds with 2 bytes, so the buffer must still hold its filler.
    EXPECT_EQ(b[0], 9);
    // The call above may have changed n to the stored size, 4 for bin4.
    n = 8;
    EXPECT_EQ(key_.QueryBinaryValue(c.name, b, &n), c.binary8) << c.name;
    CString t = L"keep";
    EXPECT_EQ(key_.QueryStringValue(c.name, t), c.text) << c.name;
    if (c.text != ERROR_SUCCESS) {
      EXPECT_EQ(t, L"keep");
    }
  }
}

TEST_F(RegKeyTest, TextsHaveNoLengthLimitAndStopAtTheirFirstZero) {
  // Far beyond the 255 characters of the first read, so the second read is exercised.
  CString longText(L'x', 5000);
  EXPECT_EQ(key_.SetStringValue(L"long", longText), ERROR_SUCCESS);
  CString t;
  EXPECT_EQ(key_.QueryStringValue(L"long", t), ERROR_SUCCESS);
  EXPECT_EQ(t, longText);
  const wchar_t twoParts[] = L"one\0two";
  Raw(L"nul", REG_EXPAND_SZ, twoParts, sizeof twoParts);
  EXPECT_EQ(key_.QueryStringValue(L"nul", t), ERROR_SUCCESS);
  EXPECT_EQ(t, L"one");
}

TEST_F(RegKeyTest, SubkeyDeletion) {
  CRegKey child;
  ASSERT_EQ(child.Create(key_, L"a\\b\\c"), ERROR_SUCCESS);
  // Needed for the IsOpen check below, since a failed Open keeps the earlier handle.
  child.Close();
  EXPECT_EQ(key_.DeleteSubKey(L"a"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(key_.RecurseDeleteKey(L"a"), ERROR_SUCCESS);
  EXPECT_EQ(child.Open(key_, L"a"), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(child.IsOpen());
  EXPECT_EQ(key_.RecurseDeleteKey(L""), ERROR_INVALID_PARAMETER);  // never the key itself
}

}  // namespace
