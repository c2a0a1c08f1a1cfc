// RegistryText_test.cpp: registry text byte for byte, the reader's rules and round trips.
#include "app/config/RegistryText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/config/testing/BoxAnswer.h"
#include "app/config/testing/ConfigFixture.h"
#include "platform/sys/testing/FileSizeLimit.h"

namespace zanti::config::testing {
namespace {

constexpr const wchar_t* kSource = L"Software\\TextTest\\Device\\dev1";
constexpr const wchar_t* kTarget = L"Software\\TextTest\\Device\\dev2";

class RegistryTextTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    file_ = root_ + "/dev.reg";
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSource, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &src_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    RegCloseKey(src_);
    ConfigTest::TearDown();
  }
  void Set(HKEY k, LPCWSTR name, DWORD type, const std::vector<BYTE>& data) {
    ASSERT_EQ(RegSetValueExW(k, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
  }
  std::string Export(LPCWSTR path = kSource) {
    EXPECT_TRUE(RegistryExport(L"HKEY_CURRENT_USER", path, CString(file_.c_str())));
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  BOOL Import(CString* problems = nullptr) {
    CRegKey key;
    return RegistryImport(key, HKEY_CURRENT_USER, kTarget, CString(file_.c_str()), problems);
  }
  LONG Read(LPCWSTR path, LPCWSTR name, DWORD* type, std::vector<BYTE>* data) {
    HKEY k;
    LONG rc = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &k);
    if (rc != ERROR_SUCCESS) return rc;
    DWORD size = 0;
    rc = RegQueryValueExW(k, name, nullptr, type, nullptr, &size);
    data->resize(size);
    if (rc == ERROR_SUCCESS) rc = RegQueryValueExW(k, name, nullptr, type, data->data(), &size);
    RegCloseKey(k);
    return rc;
  }

  std::string file_;
  HKEY src_ = nullptr;
};

constexpr const char* kHead = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\TextTest\\Device\\dev1]\r\n";

TEST_F(RegistryTextTest, FlagNumberAndTextExportAndImportWithTheirTypes) {
  Set(src_, L"IsNTSC", REG_BINARY, {1});
  Set(src_, L"CountryCode", REG_DWORD, Bytes(5));
  Set(src_, L"SatName", REG_SZ, TextBytes(L"Astra \"19\" C:\\x"));
  EXPECT_EQ(Export(), std::string(kHead) +
                          "\"IsNTSC\"=hex:01\r\n"
                          "\"CountryCode\"=dword:00000005\r\n"
                          "\"SatName\"=\"Astra \"19\" C:\\x\"\r\n");
  EXPECT_TRUE(Import());
  const struct {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> data;
  } expected[] = {{L"IsNTSC", REG_BINARY, {1}},
                  {L"CountryCode", REG_DWORD, Bytes(5)},
                  {L"SatName", REG_SZ, TextBytes(L"Astra \"19\" C:\\x")}};
  for (const auto& e : expected) {
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_EQ(Read(kTarget, e.name, &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, e.type);
    EXPECT_EQ(data, e.data);
  }
}

std::vector<BYTE> Seq(int n) {
  std::vector<BYTE> v;
  for (int i = 0; i < n; ++i) v.push_back(static_cast<BYTE>(i));
  return v;
}

std::string HexOf(int from, int to) {
  std::string s;
  char b[4];
  for (int i = from; i < to; ++i) {
    std::snprintf(b, sizeof b, "%02x", i);
    s += b;
    if (i + 1 < to) s += ",";
  }
  return s;
}

TEST_F(RegistryTextTest, BinaryLinesWrapAfterEveryTwentyFirstByte) {
  const struct {
    int size;
    std::string text;
  } cases[] = {
      {0, "\"v\"=hex:\r\n"},
      {20, "\"v\"=hex:" + HexOf(0, 20) + "\r\n"},
      {22, "\"v\"=hex:" + HexOf(0, 22) + "\\\r\n\r\n"},
      {32, "\"v\"=hex:" + HexOf(0, 22) + ",\\\r\n" + HexOf(22, 32) + "\r\n"},
      {44, "\"v\"=hex:" + HexOf(0, 22) + ",\\\r\n" + HexOf(22, 43) + ",\\\r\n" + HexOf(43, 44) + "\r\n"},
  };
  for (const auto& c : cases) {
    Set(src_, L"v", REG_BINARY, Seq(c.size));
    EXPECT_EQ(Export(), kHead + c.text) << c.size;
    EXPECT_TRUE(Import());
    DWORD type;
    std::vector<BYTE> data;
    ASSERT_EQ(Read(kTarget, L"v", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, Seq(c.size)) << c.size;
  }
}

TEST_F(RegistryTextTest, OtherTypesAreWrittenAsNumberedHexOrLeftOut) {
  Set(src_, L"q", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8});
  Set(src_, L"e", REG_EXPAND_SZ, TextBytes(L"%A%"));
  Set(src_, L"n", REG_NONE, {1});
  EXPECT_EQ(Export(), std::string(kHead) + "\"e\"=hex(2):25,00,41,00,25,00,00,00\r\n");
  EXPECT_TRUE(Import());
  DWORD type;
  std::vector<BYTE> data;
  EXPECT_EQ(Read(kTarget, L"e", &type, &data), ERROR_FILE_NOT_FOUND);  // numbered kinds are not read back
}

TEST_F(RegistryTextTest, MissingKeyExportsAnErrorLine) {
  EXPECT_EQ(Export(L"Software\\TextTest\\Nothing"), "Windows Registry Editor Version 5.00\r\n\r\nError\r\n");
}

TEST_F(RegistryTextTest, SubkeysFollowTheirParentAndLandInTheMatchingSubkeys) {
  HKEY input;
  RegCreateKeyExW(src_, L"Input0", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &input, nullptr);
  Set(input, L"SatName", REG_SZ, TextBytes(L"S"));
  HKEY deep;
  RegCreateKeyExW(input, L"Deep", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deep, nullptr);
  Set(deep, L"d", REG_DWORD, Bytes(1));
  RegCloseKey(deep);
  RegCloseKey(input);
  HKEY motor;
  RegCreateKeyExW(src_, L"Motor", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &motor, nullptr);
  RegCloseKey(motor);
  Set(src_, L"top", REG_DWORD, Bytes(2));
  EXPECT_EQ(Export(), std::string(kHead) + "\"top\"=dword:00000002\r\n"
                          "\r\n[HKEY_CURRENT_USER\\Software\\TextTest\\Device\\dev1\\Input0]\r\n\"SatName\"=\"S\"\r\n"
                          "\r\n[HKEY_CURRENT_USER\\Software\\TextTest\\Device\\dev1\\Input0\\Deep]\r\n\"d\"=dword:00000001\r\n"
                          "\r\n[HKEY_CURRENT_USER\\Software\\TextTest\\Device\\dev1\\Motor]\r\n");
  EXPECT_TRUE(Import());
  DWORD type;
  std::vector<BYTE> data;
  EXPECT_EQ(Read(kTarget, L"top", &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(Read(CString(kTarget) + L"\\Input0", L"SatName", &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(Read(CString(kTarget) + L"\\Input0\\Deep", L"d", &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(Read(kTarget, L"SatName", &type, &data), ERROR_FILE_NOT_FOUND);  // not mixed into the device key
}

TEST_F(RegistryTextTest, KeyLinesOutsideTheExportedKeyAreRejectedAndReported) {
  Write("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A\\dev]\r\n\"ok\"=dword:00000001\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software\\Evil]\r\n\"bad\"=dword:00000001\r\n"
        "\r\n[HKEY_CURRENT_USER\\A\\dev\\Sub]\r\n\"fine\"=dword:00000001\r\n");
  CString problems;
  EXPECT_FALSE(Import(&problems));
  EXPECT_NE(problems.Find(L"Software\\Evil"), -1);
  DWORD type;
  std::vector<BYTE> data;
  EXPECT_EQ(Read(kTarget, L"ok", &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(Read(kTarget, L"bad", &type, &data), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Read(L"Software\\Evil", L"bad", &type, &data), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Read(CString(kTarget) + L"\\Sub", L"fine", &type, &data), ERROR_SUCCESS);
}

TEST_F(RegistryTextTest, ReaderRules) {
  std::string longText(600, 'x');
  Write("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n"
        "\"upper\"=dword:0000000A\r\n\"lower\"=dword:0000000a\r\n"
        "  \"spaced\"=hex:01,02,  \r\n"
        "\"long\"=\"" + longText + "\"\r\n"
        "@=\"default\"\r\n"
        "; a comment\r\n"
        "\"last\"=dword:00000003");
  EXPECT_TRUE(Import());
  const struct {
    const wchar_t* name;
    std::vector<BYTE> data;
  } cases[] = {{L"upper", Bytes(0)},       {L"lower", Bytes(10)}, {L"spaced", {1, 2}},
               {L"long", TextBytes(CString(longText.c_str()))}, {L"", TextBytes(L"default")},
               {L"last", Bytes(3)}};
  for (const auto& c : cases) {
    DWORD type;
    std::vector<BYTE> data;
    ASSERT_EQ(Read(kTarget, c.name, &type, &data), ERROR_SUCCESS) << CStringA(c.name).GetString();
    EXPECT_EQ(data, c.data) << CStringA(c.name).GetString();
  }
}

// Values already in the target key, to show that a refused file loses none of them.
class RegistryTextImportTest : public RegistryTextTest {
 protected:
  void SetUp() override {
    RegistryTextTest::SetUp();
    HKEY target;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTarget, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target, nullptr),
              ERROR_SUCCESS);
    Set(target, L"kept", REG_DWORD, Bytes(9));
    RegCloseKey(target);
  }
  DWORD ValueCount() {
    HKEY k;
    DWORD values = 0;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kTarget, 0, KEY_READ, &k), ERROR_SUCCESS);
    RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(k);
    return values;
  }
};

std::string Utf16Le(const std::string& ascii, bool bom) {
  std::string out = bom ? "\xff\xfe" : "";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

std::string RandomBytes(size_t n) {
  std::string out(n, '\0');
  uint32_t x = 2463534242u;  // xorshift: the same bytes every run
  for (auto& c : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return out;
}

TEST_F(RegistryTextImportTest, WhatIsNoRegistryTextIsRefusedAndWritesNothing) {
  const std::string valid = std::string(kHead) + "\"v\"=dword:00000001\r\n";
  const struct {
    const char* what;
    std::string bytes;
    const wchar_t* problem;
  } cases[] = {
      {"random bytes", RandomBytes(1 << 20), L"not registry text"},
      {"UTF-16 with a byte order mark", Utf16Le(valid, true), L"UTF-16"},
      {"UTF-16 without one", Utf16Le(valid, false), L"not registry text"},
      {"no header", valid.substr(valid.find('[')), L"not registry text"},
      {"empty", "", L"empty"},
      {"a header and nothing else", "Windows Registry Editor Version 5.00\r\n", L"no key section"},
      {"values without a key line", "Windows Registry Editor Version 5.00\r\n\"v\"=dword:00000001\r\n",
       L"outside a key section"},
  };
  for (const auto& c : cases) {
    Write(c.bytes);
    CString problems;
    EXPECT_FALSE(Import(&problems)) << c.what;
    EXPECT_NE(problems.Find(c.problem), -1) << c.what << ": " << CStringA(problems).GetString();
    EXPECT_EQ(ValueCount(), 1u) << c.what;
  }
  DWORD type;
  std::vector<BYTE> data;
  ASSERT_EQ(Read(kTarget, L"kept", &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(data, Bytes(9));
}

TEST_F(RegistryTextImportTest, EveryBadLineIsReportedAndTheGoodOnesAreImported) {
  Write(std::string(kHead) +
        "\"good\"=dword:00000001\r\n"
        "\"letters\"=dword:xyz\r\n"
        "\"noDigits\"=dword:\r\n"
        "\"nineDigits\"=dword:123456789\r\n"
        "\"notHex\"=hex:zz\r\n"
        "\"longItem\"=hex:012\r\n"
        "\"gap\"=hex:01,,02\r\n"
        "\"quad\"=qword:01\r\n"
        "garbage line\r\n"
        "\"expand\"=hex(2):41,00,00,00\r\n"
        "\"alsoGood\"=hex:01,02,\r\n");
  CString problems;
  EXPECT_FALSE(Import(&problems));
  for (const wchar_t* bad : {L"letters", L"noDigits", L"nineDigits", L"notHex", L"longItem", L"gap", L"quad",
                             L"garbage line"}) {
    EXPECT_NE(problems.Find(bad), -1) << CStringA(bad).GetString();
    DWORD type;
    std::vector<BYTE> data;
    EXPECT_EQ(Read(kTarget, bad, &type, &data), ERROR_FILE_NOT_FOUND) << CStringA(bad).GetString();
  }
  EXPECT_EQ(problems.Find(L"expand"), -1);  // numbered kinds are skipped, as always
  int lines = 0;
  for (int i = 0; i < problems.GetLength(); ++i) lines += problems[i] == L'\n';
  EXPECT_EQ(lines, 8);
  DWORD type;
  std::vector<BYTE> data;
  ASSERT_EQ(Read(kTarget, L"good", &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(data, Bytes(1));
  ASSERT_EQ(Read(kTarget, L"alsoGood", &type, &data), ERROR_SUCCESS);
  EXPECT_EQ(data, (std::vector<BYTE>{1, 2}));
}

TEST_F(RegistryTextTest, AFailedExportKeepsTheOldFile) {
  Set(src_, L"big", REG_BINARY, std::vector<BYTE>(4000, 0xAB));
  const std::string old = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\old]\r\n";
  Write(old);
  {
    zplatform::sys::testing::ScopedFileSizeLimit full(1024);  // as a disk that fills up
    testing::BoxAnswer box;
    EXPECT_FALSE(RegistryExport(L"HKEY_CURRENT_USER", kSource, CString(file_.c_str())));
    EXPECT_EQ(box.Captions(), std::vector<std::wstring>{L"Registry export"});
  }
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), old);
  size_t entries = 0;  // and no temporary is left beside it
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(file_).parent_path())) {
    entries += e.path().filename().string().find("dev.reg") != std::string::npos;
  }
  EXPECT_EQ(entries, 1u);
}

TEST(RegistryTextParse, HexDigitsAndLineKinds) {
  EXPECT_EQ(ParseHexDword(L"0000000A"), 0u);
  EXPECT_EQ(ParseHexDword(L"deadbeef"), 0xdeadbeefu);
  EXPECT_EQ(ParseHexDword(L"123456789"), 0x23456789u);
  EXPECT_EQ(ParseHexByte(L"ff"), 0xFF);
  EXPECT_EQ(HexDigitValue(L'F'), 0);
  struct Case {
    const wchar_t* line;
    BOOL ok;
    const wchar_t* name;
    const wchar_t* kind;
    const wchar_t* data;
  } cases[] = {{L"[HKEY_CURRENT_USER\\A]", TRUE, L"", L"reg_key", L"HKEY_CURRENT_USER\\A"},
               {L"\"a\"=\"b\"", TRUE, L"a", L"reg_value_string", L"b"},
               {L"\"a\"=hex(7):00", TRUE, L"a", L"hex(7)", L"00"},
               {L"\"a\"=dword:1", TRUE, L"a", L"dword", L"1"},
               {L"\"a\"nothing", FALSE, L"a", L"", L""},
               {L"plain", FALSE, L"", L"reg_unknown", L""},
               {L"x", FALSE, L"", L"", L""}};
  for (const auto& c : cases) {
    CString name, kind, data;
    EXPECT_EQ(RegistryParseLine(c.line, name, kind, data), c.ok) << CStringA(c.line).GetString();
    if (c.ok) {
      EXPECT_EQ(name, c.name);
      EXPECT_EQ(kind, c.kind);
      EXPECT_EQ(data, c.data);
    } else if (*c.kind) {
      EXPECT_EQ(kind, c.kind);
    }
  }
}

TEST_F(RegistryTextTest, OpeningFailures) {
  {
    BoxAnswer answer;
    EXPECT_FALSE(RegistryExport(L"HKEY_CURRENT_USER", kSource, L"/no/such/folder/x.reg"));
    EXPECT_EQ(answer.Captions(), std::vector<std::wstring>{L"Registry export"});
  }
  CRegKey key;
  EXPECT_FALSE(RegistryImport(key, HKEY_CURRENT_USER, kTarget, L"/no/such/file.reg"));
  EXPECT_FALSE(RegistryImport(key, HKEY_LOCAL_MACHINE, L"Software\\X", CString(file_.c_str())));
}

}  // namespace
}  // namespace zanti::config::testing
