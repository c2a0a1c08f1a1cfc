// Profile_test.cpp: INI values by section and key, in UTF-8 and UTF-16 files.
#include "platform/sys/Profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/base/testing/TempDir.h"

namespace {

// Writes a small INI file, reads it back through the public functions, then reuses the same path
// for a UTF-16LE file. Between them the cases cover matching, defaults, truncation and decoding.
TEST(GetPrivateProfileString, FindsValuesAndFallsBackToTheDefault) {
  const zplatform::base::testing::TempDir tmp("profile");
  const std::string path = tmp.Narrow("languages.map");
  // "eng" also stands in an earlier section, so a reader that ignored sections would return
  // "Wrong". The blanks, the upper-case key and the quotes each exercise one step of the clean-up.
  std::ofstream(path) << "; language names\n[Other]\neng=Wrong\n[ISO 639-3]\n eng = English \nDEU=\"Deutsch\"\nfra=français\nn=42x\n";
  const std::wstring file(path.begin(), path.end());
  struct Row { const wchar_t* section; const wchar_t* key; const wchar_t* expected; };
  const Row rows[] = {{L"ISO 639-3", L"eng", L"English"}, {L"iso 639-3", L"deu", L"Deutsch"},
                      {L"ISO 639-3", L"fra", L"français"}, {L"ISO 639-3", L"xxx", L"dflt"},
                      {L"Missing", L"eng", L"dflt"}};
  for (const Row& r : rows) {
    // The old content makes a call that writes nothing show up as a mismatch.
    WCHAR buf[260] = L"poison";
    const DWORD n = GetPrivateProfileStringW(r.section, r.key, L"dflt", buf, 260, file.c_str());
    EXPECT_EQ(std::wstring(buf), r.expected) << r.key;
    EXPECT_EQ(n, wcslen(r.expected));
  }
  WCHAR small[4];
  // Four places hold three characters and the NUL.
  EXPECT_EQ(GetPrivateProfileStringW(L"ISO 639-3", L"eng", L"", small, 4, file.c_str()), 3u);
  EXPECT_EQ(std::wstring(small), L"Eng");
  EXPECT_EQ(GetPrivateProfileIntW(L"ISO 639-3", L"n", 7, file.c_str()), 42u);
  EXPECT_EQ(GetPrivateProfileIntW(L"ISO 639-3", L"none", 7, file.c_str()), 7u);
  WCHAR buf[16];
  EXPECT_EQ(GetPrivateProfileStringW(L"ISO 639-3", L"eng", L"d", buf, 16, L"/nonexistent.ini"), 1u);
  unlink(path.c_str());

  // UTF-16LE with its byte order mark, as Windows tools write it.
  std::ofstream out(path, std::ios::binary);
  const char16_t text[] = u"\uFEFF[S]\r\nk=v\u00e9\U0001F600\r\n";  // a pair joins into one character
  // The bound stops short of the literal's own NUL, which would otherwise end up in the file.
  for (size_t i = 0; i + 1 < sizeof text / sizeof text[0]; ++i) {
    // Low byte first: the mark U+FEFF goes out as FF FE, the pair the reader looks for.
    out.put(static_cast<char>(text[i] & 0xFF));
    out.put(static_cast<char>(text[i] >> 8));
  }
  out.close();
  // The value takes four UTF-16 units, but the surrogate pair becomes one wide character, which
  // leaves three.
  EXPECT_EQ(GetPrivateProfileStringW(L"S", L"k", L"", buf, 16, file.c_str()), 3u);
  EXPECT_EQ(std::wstring(buf), L"v\u00e9\U0001F600");
  unlink(path.c_str());
}

}  // namespace
