// InfoReader_test.cpp: the key-file form, lookups with defaults and write-back.
#include "engine/core/InfoReader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <iterator>

#include "engine/core/testing/CStringPrinter.h"
#include "engine/core/testing/TempFolder.h"
#include "platform/registry/Registry.h"
#include "platform/sys/testing/FileSizeLimit.h"

namespace {

using ZANTITV::UTIL::InfoReader;
using zanti::core::testing::ReadFileBytes;
using zanti::core::testing::TempFolder;
using zanti::core::testing::WriteFileBytes;

// The expected value of $APPPATH$ is worked out from the running test binary, so the tests hold
// wherever the build puts it. The trailing slash lets the tests append a file name directly.
CString ProgramFolder() {
  return CString(std::filesystem::read_symlink("/proc/self/exe").parent_path().string().c_str()) + L"/";
}

// Readers are locals of the test bodies, so they are destroyed before folder_. A destructor that
// writes back therefore still finds its folder.
class InfoReaderTest : public ::testing::Test {
 protected:
  // The file name is fixed: a second call in the same test targets the same keys.ini.
  CString Write(const std::string& bytes) {
    WriteFileBytes(folder_.path() / "keys.ini", bytes);
    return folder_.Wide("keys.ini");
  }
  TempFolder folder_;
};

TEST_F(InfoReaderTest, ReadsSectionsKeysAndIgnoresTheRest) {
  InfoReader r;
  // The input mixes good lines with ones that must leave no trace: a key before the first section,
  // comments, a line without '=', a line with an empty key and an empty section name. One line
  // ends in \r\n, and the \r must not become part of the section name.
  ASSERT_EQ(1, r.Open(InfoReader::SOURCE_FILE,
                      Write("Orphan=1\n# comment\n[Main]\r\nPath=$APPPATH$data\nCount=5\nName\n=skip\n"
                            "A=B=C\n key = v \n#Hidden=1\n[]\n[Other]\nText=abc\n")));
  EXPECT_EQ((std::vector<CString>{L"Main", L"Other"}), r.GetSections());
  // Keys come back in character order, not file order, so " key " with its leading space is first.
  // Spaces around a key or a value are kept.
  EXPECT_EQ((std::vector<CString>{L" key ", L"A", L"Count", L"Path"}), r.GetKeys(L"Main"));
  // A line is split at its first '=': "A=B=C" is key A with value "B=C".
  EXPECT_EQ(CString(L"B=C"), r.GetString(L"Main", L"A", L"", false));
  EXPECT_EQ(CString(L" v "), r.GetString(L"Main", L" key ", L"", false));
  // The last argument chooses whether $APPPATH$ in a stored value is expanded; with false the
  // stored text comes back unchanged.
  EXPECT_EQ(ProgramFolder() + L"data", r.GetString(L"Main", L"Path", L"", true));
  EXPECT_EQ(CString(L"$APPPATH$data"), r.GetString(L"Main", L"Path", L"", false));
  EXPECT_EQ(5, r.GetInt(L"Main", L"Count", 9));
  EXPECT_EQ(9, r.GetInt(L"Main", L"Missing", 9));
  // The default stands in for a missing key, not for bad text: "abc" reads as 0, although 9 was
  // offered.
  EXPECT_EQ(0, r.GetInt(L"Other", L"Text", 9));
  // A default that is used has its $APPPATH$ expanded even though the last argument is false.
  EXPECT_EQ(ProgramFolder() + L"x", r.GetString(L"Nope", L"Path", L"$APPPATH$x", false));
  // Section names are case-sensitive, and an unknown section gives an empty list.
  EXPECT_TRUE(r.GetKeys(L"main").empty());
}

TEST_F(InfoReaderTest, LaterSectionOfTheSameNameReplacesTheEarlier) {
  InfoReader r;
  // The second [S] starts from nothing, so A and B are gone. Within a section the last value of a
  // repeated key wins, here C=4.
  r.Open(InfoReader::SOURCE_FILE, Write("[S]\nA=1\nB=2\n[T]\nX=1\n[S]\nC=3\nC=4\n"));
  EXPECT_EQ((std::vector<CString>{L"C"}), r.GetKeys(L"S"));
  EXPECT_EQ(4, r.GetInt(L"S", L"C", 0));
}

TEST_F(InfoReaderTest, OverlongLineEndsTheReading) {
  InfoReader r;
  // "Long=" is 5 characters and 1019 more make 1024. Reading stops at this line, so B is lost as
  // well, yet Open still returns 1 and A is kept.
  const std::string longLine = "Long=" + std::string(1019, 'x');  // 1024 characters
  EXPECT_EQ(1, r.Open(InfoReader::SOURCE_FILE, Write("[S]\nA=1\n" + longLine + "\nB=2\n")));
  EXPECT_EQ((std::vector<CString>{L"A"}), r.GetKeys(L"S"));
  InfoReader fits;
  // Dropping the first letter leaves 1023 characters, which still fit, so this line and the B
  // after it both load.
  fits.Open(InfoReader::SOURCE_FILE, Write("[S]\n" + longLine.substr(1) + "\nB=2\n"));
  EXPECT_EQ(2u, fits.GetKeys(L"S").size());
}

TEST_F(InfoReaderTest, OpenTwiceOfOneKindKeepsTheFirstFile) {
  InfoReader r;
  r.Open(InfoReader::SOURCE_FILE, Write("[First]\nA=1\n"));
  WriteFileBytes(folder_.path() / "second.ini", "[Second]\nB=1\n");
  // The result 1 does not mean that the second file was read; GetSource still names the first one.
  EXPECT_EQ(1, r.Open(InfoReader::SOURCE_FILE, folder_.Wide("second.ini")));
  EXPECT_EQ((std::vector<CString>{L"First"}), r.GetSections());
  EXPECT_EQ(folder_.Wide("keys.ini"), r.GetSource());
}

TEST_F(InfoReaderTest, FailedOpens) {
  InfoReader missing;
  EXPECT_EQ(0, missing.Open(InfoReader::SOURCE_FILE, folder_.Wide("none.ini")));
  InfoReader reserved;
  EXPECT_EQ(0, reserved.Open(InfoReader::SOURCE_RESERVED, L"x"));
  // A kind outside the known values is refused with 0, just like the reserved one.
  EXPECT_EQ(0, reserved.Open(7, L"x"));
}

TEST_F(InfoReaderTest, DestructionWritesBackSorted) {
  const CString path = Write("# kept?\n[b]\nz=1\ny=2\n[a]\nk=v\n");
  {
    // The inner scope destroys the reader before the file is compared, as the destructor does the
    // writing here.
    InfoReader r;
    r.Open(InfoReader::SOURCE_FILE, path);
    EXPECT_EQ(1, r.SetString(L"a", L"new", L"$APPPATH$x"));
    EXPECT_EQ(1, r.SetInt(L"c", L"n", -3));
    EXPECT_TRUE(r.IsModified());
  }
  // Sections and keys are written in sorted order and the comment line is not kept. The new value
  // keeps its $APPPATH$ unexpanded, and SetInt has created section c.
  EXPECT_EQ("[a]\nk=v\nnew=$APPPATH$x\n[b]\ny=2\nz=1\n[c]\nn=-3\n", ReadFileBytes(folder_.path() / "keys.ini"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "keys.iniback"));
}

TEST_F(InfoReaderTest, CloseReportsChangesOnceAndDeleteSection) {
  const CString path = Write("[a]\nk=v\n[b]\nk=w\n");
  InfoReader r;
  r.Open(InfoReader::SOURCE_FILE, path);
  // Close returns whether there were changes. The reader keeps its contents afterwards, so the
  // deletions below still work on the loaded sections.
  EXPECT_EQ(0, r.Close());
  // Deleting an unknown section returns 0 and does not mark the reader as modified.
  EXPECT_EQ(0, r.DeleteSection(L"zz"));
  EXPECT_FALSE(r.IsModified());
  EXPECT_EQ(1, r.DeleteSection(L"a"));
  EXPECT_EQ(1, r.Close());
  // The first Close cleared the modified state, so a second one has nothing to report.
  EXPECT_EQ(0, r.Close());
  EXPECT_EQ("[b]\nk=w\n", ReadFileBytes(folder_.path() / "keys.ini"));
}

TEST_F(InfoReaderTest, BytesRoundTripAsCharacters) {
  // Each byte stands for the character of the same number: 0xE9 becomes U+00E9 on reading, and
  // U+00FF becomes the single byte 0xFF on writing.
  const CString path = Write("[S]\nName=caf\xe9\n");
  {
    InfoReader r;
    r.Open(InfoReader::SOURCE_FILE, path);
    EXPECT_EQ(CString(L"caf\u00e9"), r.GetString(L"S", L"Name", L"", false));
    r.SetString(L"S", L"Other", L"\u00ff");
  }
  EXPECT_EQ("[S]\nName=caf\xe9\nOther=\xff\n", ReadFileBytes(folder_.path() / "keys.ini"));
}

TEST_F(InfoReaderTest, FailedWriteBackLeavesTheSourceAlone) {
  const std::string old = "[S]\nA=1\n";
  const CString path = Write(old);
  {
    InfoReader r;
    r.Open(InfoReader::SOURCE_FILE, path);
    // A value of 5000 characters cannot fit under the 1024-byte limit set next, so the write must
    // fail partway.
    r.SetString(L"S", L"A", std::wstring(5000, L'x').c_str());
    zplatform::sys::testing::ScopedFileSizeLimit full(1024);  // as a disk that fills up
    // The 1 reports that there were changes, not that they reached the disk.
    EXPECT_EQ(1, r.Close());
  }
  EXPECT_EQ(old, ReadFileBytes(folder_.path() / "keys.ini"));
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder_.path()), {}));  // no temporary left
}

TEST_F(InfoReaderTest, WriteBackKeepsTheModeAndLeavesOtherFilesAlone) {
  const CString path = Write("[S]\nA=1\n");
  // Mode 0600 is narrower than the usual default for new files, so a replacement file that did not
  // take over the old mode would show up below.
  ASSERT_EQ(0, ::chmod((folder_.path() / "keys.ini").c_str(), 0600));
  // This name must not be used as a scratch file by the write-back, or the user's own contents
  // would be lost.
  WriteFileBytes(folder_.path() / "keys.iniback", "someone's own file");
  {
    InfoReader r;
    r.Open(InfoReader::SOURCE_FILE, path);
    r.SetString(L"S", L"A", L"2");
  }
  EXPECT_EQ("[S]\nA=2\n", ReadFileBytes(folder_.path() / "keys.ini"));
  struct stat st {};
  ASSERT_EQ(0, ::stat((folder_.path() / "keys.ini").c_str(), &st));
  // The mask removes the file type bits that st_mode also carries.
  EXPECT_EQ(0600u, st.st_mode & 0777);
  EXPECT_EQ("someone's own file", ReadFileBytes(folder_.path() / "keys.iniback"));
  EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(folder_.path()), {}));
}

}  // namespace

namespace {

// Writes a string value below HKEY_CURRENT_USER, creating the key.
void SetUserString(const wchar_t* path, const wchar_t* name, const std::wstring& value) {
  // A failing ASSERT_EQ returns from this helper alone; the calling test records the failure and
  // goes on.
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
  // The length is in bytes and includes the terminating zero, hence size() + 1.
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))));
  RegCloseKey(key);
}

TEST(InfoReaderRegistry, LoadsTheKeyTreeAsSections) {
  SetUserString(L"Software\\InfoTest\\Root", L"Path", L"$APPPATH$skin");
  SetUserString(L"Software\\InfoTest\\Root\\Child", L"Name", L"first");
  // Windows counts 2 bytes per character: 8191 characters and the zero are 16384 bytes.
  SetUserString(L"Software\\InfoTest\\Root\\Child\\Deep", L"Big", std::wstring(8191, L'x'));
  // 8190 characters and the zero are 8191 * 2 = 16382 bytes, just inside the limit, so this value
  // is loaded while Big is not.
  SetUserString(L"Software\\InfoTest\\Root\\Child\\Deep", L"Fits", std::wstring(8190, L'x'));
  SetUserString(L"Software\\InfoTest\\Root\\Child\\Deep", L"Small", L"kept");
  InfoReader r;
  // The source is a root name, a backslash and the key path. Each section is named by the full
  // path of its key, root included.
  ASSERT_EQ(1, r.Open(InfoReader::SOURCE_REGISTRY, L"HKEY_CURRENT_USER\\Software\\InfoTest\\Root"));
  EXPECT_EQ((std::vector<CString>{L"HKEY_CURRENT_USER\\Software\\InfoTest\\Root",
                                  L"HKEY_CURRENT_USER\\Software\\InfoTest\\Root\\Child",
                                  L"HKEY_CURRENT_USER\\Software\\InfoTest\\Root\\Child\\Deep"}),
            r.GetSections());
  EXPECT_EQ(ProgramFolder() + L"skin",
            r.GetString(L"HKEY_CURRENT_USER\\Software\\InfoTest\\Root", L"Path", L"", true));
  // A value over 16383 bytes is left out.
  EXPECT_EQ((std::vector<CString>{L"Fits", L"Small"}),
            r.GetKeys(L"HKEY_CURRENT_USER\\Software\\InfoTest\\Root\\Child\\Deep"));
  // Changes of a registry source stay in memory.
  r.SetString(L"X", L"y", L"z");
  EXPECT_EQ(1, r.Close());
}

TEST(InfoReaderRegistry, ValuesOfOtherTypesReadAsUtf16TextOfTheirBytes) {
  // The bytes are read as little-endian 16-bit units: 0x42 0x00 is "B". Text ends at the first
  // zero unit, so "Hi" loses its "x", and a lone last byte is dropped. In "pair" the units 0xD83D
  // and 0xDE00 are a surrogate pair that joins into the one character U+1F600.
  const struct {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> data;
    std::wstring text;
  } cases[] = {
      {L"dword", REG_DWORD, {0x42, 0x00, 0x41, 0x00}, L"BA"},
      {L"binary", REG_BINARY, {'H', 0, 'i', 0, 0, 0, 'x', 0}, L"Hi"},
      {L"odd", REG_BINARY, {'A', 0, 'B'}, L"A"},
      {L"pair", REG_BINARY, {0x3D, 0xD8, 0x00, 0xDE}, L"\U0001F600"},
      {L"qword", REG_QWORD, {'1', 0, '2', 0, 0, 0, 0, 0}, L"12"},
      {L"empty", REG_NONE, {}, L""},
  };
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\InfoTest\\Types", 0, nullptr, 0, KEY_WRITE,
                                          nullptr, &key, nullptr));
  for (const auto& c : cases) {
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, c.name, 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size())));
  }
  // Built piece by piece, since a string made from one literal would stop at its first embedded
  // zero.
  const std::wstring multi = std::wstring(L"a") + L'\0' + L"b" + L'\0' + L'\0';
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi.data()),
                                          static_cast<DWORD>(multi.size() * sizeof(wchar_t))));
  RegCloseKey(key);
  InfoReader r;
  ASSERT_EQ(1, r.Open(InfoReader::SOURCE_REGISTRY, L"HKEY_CURRENT_USER\\Software\\InfoTest\\Types"));
  const CString section = L"HKEY_CURRENT_USER\\Software\\InfoTest\\Types";
  for (const auto& c : cases) {
    // The default "missing" tells a stored empty value from an absent one: the "empty" case must
    // give "" here.
    EXPECT_EQ(CString(c.text.c_str()), r.GetString(section, c.name, L"missing", false)) << CStringA(c.name).GetString();
  }
  EXPECT_EQ(CString(L"a"), r.GetString(section, L"multi", L"missing", false));
}

TEST(InfoReaderRegistry, RefusesOtherRootsAndMissingKeys) {
  // The three are refused for different reasons: a root that is not accepted, no backslash to
  // split at, and a key that does not exist.
  const wchar_t* sources[] = {L"HKEY_CLASSES_ROOT\\Software", L"NoBackslash",
                              L"HKEY_CURRENT_USER\\Software\\InfoTest\\Missing"};
  for (const wchar_t* source : sources) {
    // A fresh reader for each source keeps one attempt from affecting the next.
    InfoReader r;
    EXPECT_EQ(0, r.Open(InfoReader::SOURCE_REGISTRY, source)) << CStringA(source).GetString();
  }
}

}  // namespace
