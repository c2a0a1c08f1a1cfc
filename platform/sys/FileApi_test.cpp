// FileApi_test.cpp: conformance of file, folder, attribute and search calls in a scratch folder.
#include "platform/sys/FileApi.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/testing/TempDir.h"

namespace {

// Gives each test its own scratch folder. Put and Get go through the calls under test rather than
// plain POSIX, so a break in CreateFileW, WriteFile or ReadFile also fails tests about other
// things.
class FileApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_ = std::make_unique<zplatform::base::testing::TempDir>("fileapi");
    dir_ = tmp_->Narrow();
  }
  void TearDown() override { tmp_.reset(); }
  // Widens one byte to one character, so test names must stay ASCII. P("") yields the folder with
  // a trailing "/", a form that several tests pass on purpose.
  std::wstring P(const std::string& rel) const { return std::wstring(dir_.begin(), dir_.end()) + L"/" + Wide(rel); }
  static std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
  // Opens with share mode 0, so it fails while another handle to the same file is open. The ASSERT
  // only leaves Put; the calling test runs on after a failure.
  void Put(const std::string& rel, const std::string& content) {
    HANDLE h = CreateFileW(P(rel).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << rel;
    DWORD n = 0;
    WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &n, nullptr);
    CloseHandle(h);
  }
  // Does a single read of at most 256 bytes, so longer content comes back cut. Any failed open
  // gives "<missing>", a share conflict included: handles with write access or without
  // FILE_SHARE_READ must be closed first.
  std::string Get(const std::string& rel) {
    HANDLE h = CreateFileW(P(rel).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    char buf[256];
    DWORD n = 0;
    ReadFile(h, buf, sizeof buf, &n, nullptr);
    CloseHandle(h);
    return std::string(buf, n);
  }
  std::unique_ptr<zplatform::base::testing::TempDir> tmp_;
  std::string dir_;
};

TEST_F(FileApiTest, DispositionsGiveWindowsResults) {
  Put("old.txt", "abc");
  struct Row { const char* name; DWORD disposition; bool ok; DWORD error; const char* after; };
  // The rows share one folder and run in order. CREATE_ALWAYS empties old.txt, so the rows
  // expecting "abc" must come before it, and new1.txt must still be absent after both of its
  // failed opens.
  const Row rows[] = {
      {"old.txt", CREATE_NEW, false, ERROR_FILE_EXISTS, "abc"},
      {"old.txt", OPEN_EXISTING, true, ERROR_SUCCESS, "abc"},
      {"old.txt", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "abc"},
      {"old.txt", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
      {"new1.txt", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, "<missing>"},
      {"new1.txt", TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, "<missing>"},
      {"new2.txt", OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
      {"new3.txt", CREATE_NEW, true, ERROR_SUCCESS, ""},
      {"nodir/x.txt", CREATE_ALWAYS, false, ERROR_PATH_NOT_FOUND, "<missing>"},
  };
  for (const Row& r : rows) {
    // A stale value that no row expects: rows with ERROR_SUCCESS pass only if CreateFileW itself
    // clears the last error on success.
    SetLastError(0xDEAD);
    HANDLE h = CreateFileW(P(r.name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, r.disposition, 0, nullptr);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, r.ok) << r.name << " " << r.disposition;
    EXPECT_EQ(GetLastError(), r.error) << r.name << " " << r.disposition;
    // Must come before Get, whose open would be refused while this share-mode-0 handle lives.
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    EXPECT_EQ(Get(r.name), r.after) << r.name << " " << r.disposition;
  }
}

TEST_F(FileApiTest, ReadWriteSeekSizeAndEnd) {
  HANDLE h = CreateFileW(P("f.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  EXPECT_EQ(n, 10u);
  // Prefilled so that the check proves the high part is written even when it is zero.
  DWORD high = 0xAAAA;
  EXPECT_EQ(GetFileSize(h, &high), 10u);
  EXPECT_EQ(high, 0u);
  // 10 - 4 = 6, which leaves four bytes; the read of 8 below therefore returns a short count and
  // "6789".
  EXPECT_EQ(SetFilePointer(h, -4, nullptr, FILE_END), 6u);
  char buf[8] = {};
  ASSERT_TRUE(ReadFile(h, buf, 8, &n, nullptr));
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::string(buf, n), "6789");
  ASSERT_TRUE(ReadFile(h, buf, 8, &n, nullptr));  // end of file is not an error
  EXPECT_EQ(n, 0u);
  // The position is 10 after the reads, so this would land on -10.
  EXPECT_EQ(SetFilePointer(h, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  LARGE_INTEGER pos;
  SetFilePointerEx(h, LARGE_INTEGER{}, &pos, FILE_CURRENT);
  EXPECT_EQ(pos.QuadPart, 10);  // a failed seek moves nothing
  LARGE_INTEGER far, out;
  // The end offset 10 plus the largest 64-bit value overflows, so the sum has to be refused rather
  // than wrapped to a negative position. The -7 in out shows that a failed seek leaves the result
  // parameter alone.
  far.QuadPart = std::numeric_limits<LONGLONG>::max();
  out.QuadPart = -7;
  EXPECT_FALSE(SetFilePointerEx(h, far, &out, FILE_END));  // past any offset the file can have
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(out.QuadPart, -7);
  SetFilePointerEx(h, LARGE_INTEGER{}, &pos, FILE_CURRENT);
  EXPECT_EQ(pos.QuadPart, 10);
  // SetEndOfFile cuts at the current position, so this seek decides the new size of 3.
  SetFilePointer(h, 3, nullptr, FILE_BEGIN);
  EXPECT_TRUE(SetEndOfFile(h));
  LARGE_INTEGER size;
  EXPECT_TRUE(GetFileSizeEx(h, &size));
  EXPECT_EQ(size.QuadPart, 3);
  EXPECT_TRUE(FlushFileBuffers(h));
  FILETIME c{}, a{}, w{};
  EXPECT_TRUE(GetFileTime(h, &c, &a, &w));
  // FILETIME counts 100 ns steps from 1601 and its high part grows by one about every seven
  // minutes, so zero means that no real time was filled in.
  EXPECT_NE(w.dwHighDateTime, 0u);
  EXPECT_TRUE(CloseHandle(h));
  // A marker: with a closed handle ReadFile must fail before it resets the count. No handle may be
  // opened between CloseHandle and these calls, as its value might be the same.
  n = 0xBEEF;
  EXPECT_FALSE(ReadFile(h, buf, 8, &n, nullptr));  // after close
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(n, 0xBEEFu);
  EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
  EXPECT_EQ(GetFileSize(h, nullptr), INVALID_FILE_SIZE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FileApiTest, ShareModesBetweenHandles) {
  Put("s.txt", "keep");
  HANDLE excl = CreateFileW(P("s.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(excl, INVALID_HANDLE_VALUE);
  // CREATE_ALWAYS is chosen to test the order of steps: the share check has to come before
  // truncation, or the refused open would already have destroyed "keep".
  HANDLE second = CreateFileW(P("s.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
  EXPECT_EQ(second, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(DeleteFileW(P("s.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  // Get opens the file itself and would report "<missing>" while the exclusive handle is open.
  CloseHandle(excl);
  EXPECT_EQ(Get("s.txt"), "keep");  // the refused CREATE_ALWAYS truncated nothing

  HANDLE r1 = CreateFileW(P("s.txt").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE w1 = CreateFileW(P("s.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(r1, INVALID_HANDLE_VALUE);
  EXPECT_NE(w1, INVALID_HANDLE_VALUE);
  // The conflict runs from the new opener to the old one: r1 and w1 share everything, but this
  // call does not share writing and w1 already has write access.
  HANDLE r2 = CreateFileW(P("s.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(r2, INVALID_HANDLE_VALUE);  // would deny the writer already open
  // Deleting works with two handles open because both were opened with FILE_SHARE_DELETE; above,
  // the handle with share mode 0 blocked it.
  EXPECT_TRUE(DeleteFileW(P("s.txt").c_str()));
  CloseHandle(r1);
  CloseHandle(w1);
}

TEST_F(FileApiTest, FolderOpensOnlyWithBackupSemantics) {
  ASSERT_TRUE(CreateDirectoryW(P("d").c_str(), nullptr));
  EXPECT_EQ(CreateFileW(P("d").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  HANDLE h = CreateFileW(P("d").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
}

// The steps build on each other: b.txt starts as a copy, is then replaced by a.txt, and must stay
// one byte long for the size check near the end.
TEST_F(FileApiTest, NamesFoldersAndAttributes) {
  Put("a.txt", "A");
  EXPECT_TRUE(CopyFileW(P("a.txt").c_str(), P("b.txt").c_str(), TRUE));
  EXPECT_FALSE(CopyFileW(P("a.txt").c_str(), P("b.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  // bFailIfExists is FALSE, so the refusal must come from noticing that both names are the same
  // file. Opening the target for truncation first would empty the source.
  EXPECT_FALSE(CopyFileW(P("a.txt").c_str(), P("a.txt").c_str(), FALSE));  // onto itself: refused, kept
  EXPECT_EQ(Get("a.txt"), "A");
  EXPECT_FALSE(MoveFileW(P("a.txt").c_str(), P("b.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileExW(P("a.txt").c_str(), P("b.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(PathFileExistsW(P("a.txt").c_str()));
  EXPECT_EQ(GetFileAttributesW(P("a.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // Here the parent folder is missing, not just the last name, which selects ERROR_PATH_NOT_FOUND
  // over ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(GetFileAttributesW(P("x/a.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  EXPECT_TRUE(CreateDirectoryW(P("d").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(P("d").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryW(P("x/y").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesW(P("d").c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(DeleteFileW(P("d").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  Put("d/in.txt", "x");
  EXPECT_FALSE(RemoveDirectoryW(P("d").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);

  Put(".hidden", "h");
  EXPECT_EQ(GetFileAttributesW(P(".hidden").c_str()) & FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(SetFileAttributesW(P("b.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesW(P("b.txt").c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
  // POSIX unlink looks at the folder's permissions, not the file's, so this refusal needs a check
  // of its own before the unlink.
  EXPECT_FALSE(DeleteFileW(P("b.txt").c_str()));  // Windows keeps read-only files
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // Clears the read-only state; without it the DeleteFileW expected to succeed below would be
  // refused.
  EXPECT_TRUE(SetFileAttributesW(P("b.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
  WIN32_FILE_ATTRIBUTE_DATA data{};
  EXPECT_TRUE(GetFileAttributesExW(P("b.txt").c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, 1u);
  EXPECT_TRUE(DeleteFileW(P("b.txt").c_str()));
  EXPECT_FALSE(DeleteFileW(P("b.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileApiTest, BackslashesAreSeparators) {
  ASSERT_TRUE(CreateDirectoryW(P("sub").c_str(), nullptr));
  Put("sub/f.txt", "z");
  // The file was created with "/", so it is found only if the backslash is converted.
  std::wstring back = P("sub\\f.txt");
  EXPECT_NE(GetFileAttributesW(back.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Collects names in the order returned. The last error is saved right after FindFirstFileW, before
// later calls can change it, and likewise checked after the loop ahead of FindClose.
std::vector<std::string> FindAll(const std::wstring& pattern, DWORD* firstError) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW d;
  SetLastError(0);
  HANDLE h = FindFirstFileW(pattern.c_str(), &d);
  *firstError = GetLastError();
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring w = d.cFileName;
    names.emplace_back(w.begin(), w.end());
  } while (FindNextFileW(h, &d));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(h));
  return names;
}

TEST_F(FileApiTest, FindFirstFileWildcards) {
  // The mixed case tests both matching and sorting: B.PRX is expected after a.prx, whereas plain
  // byte order would put it first.
  for (const char* n : {"a.prx", "a.prx.bak", "B.PRX", "readme", "x1.dll", "x22.dll", "#.SDX"}) Put(n, "1");
  ASSERT_TRUE(CreateDirectoryW(P("sub").c_str(), nullptr));
  struct Row { const char* mask; std::vector<std::string> names; };
  // Masks follow DOS rules: "*.*" and "readme.*" also match names without a dot, and "*." matches
  // names without an extension as well as "." and "..". A "?" before the dot takes one character,
  // so "x?.dll" leaves out x22.dll.
  const Row rows[] = {
      {"*", {".", "..", "#.SDX", "a.prx", "a.prx.bak", "B.PRX", "readme", "sub", "x1.dll", "x22.dll"}},
      {"*.*", {".", "..", "#.SDX", "a.prx", "a.prx.bak", "B.PRX", "readme", "sub", "x1.dll", "x22.dll"}},
      {"*.prx", {"a.prx", "B.PRX"}},
      {"x?.dll", {"x1.dll"}},
      {"x*.DLL", {"x1.dll", "x22.dll"}},
      {"readme.*", {"readme"}},
      {"*.", {".", "..", "readme", "sub"}},
      {"#.sdx", {"#.SDX"}},
      {"a.prx", {"a.prx"}},
  };
  for (const Row& r : rows) {
    DWORD err;
    EXPECT_EQ(FindAll(P(r.mask), &err), r.names) << r.mask;
  }
  DWORD err;
  EXPECT_TRUE(FindAll(P("*.none"), &err).empty());
  EXPECT_EQ(err, ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(FindAll(P("missing/*"), &err).empty());
  EXPECT_EQ(err, ERROR_PATH_NOT_FOUND);
  WIN32_FIND_DATAW d;
  // Without a wildcard or trailing separator the search finds the folder's own entry, not its
  // contents.
  HANDLE h = FindFirstFileW(P("sub").c_str(), &d);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
  EXPECT_FALSE(FindClose(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // A marker showing that FindNextFileW on a closed search handle leaves the caller's data as it
  // was.
  d.nFileSizeLow = 0x5A5A;
  EXPECT_FALSE(FindNextFileW(h, &d));
  EXPECT_EQ(d.nFileSizeLow, 0x5A5Au);
}

TEST_F(FileApiTest, TempNamesFullPathsAndSearchPath) {
  WCHAR buf[MAX_PATH];
  // Only the first three letters of the prefix are used, so "ZANTI" becomes "ZAN".
  UINT n = GetTempFileNameW(P("").c_str(), L"ZANTI", 0, buf);
  EXPECT_NE(n, 0u);
  std::wstring name = buf;
  EXPECT_NE(name.find(L"/ZAN"), std::wstring::npos);
  EXPECT_EQ(name.substr(name.size() - 4), L".tmp");
  EXPECT_NE(GetFileAttributesW(buf), INVALID_FILE_ATTRIBUTES);  // created
  // A nonzero number is used as given and returned. Its hex digits are not padded: "ab" and 0x1F
  // end in "ab1F.tmp".
  EXPECT_EQ(GetTempFileNameW(P("").c_str(), L"ab", 0x1F, buf), 0x1Fu);
  EXPECT_EQ(std::wstring(buf).substr(std::wstring(buf).size() - 8), L"ab1F.tmp");

  WCHAR small[4] = {L'z', L'z', L'z', L'z'};
  // "/a/c" fills all four characters and leaves no room for the NUL, so the call returns 5 and
  // must not touch the buffer. With enough room it returns 4, the length without the NUL.
  const DWORD need = GetFullPathNameW(L"/a/./b/../c", 4, small, nullptr);
  EXPECT_EQ(need, 5u);  // "/a/c" plus NUL
  EXPECT_EQ(small[0], L'z');
  LPWSTR part = nullptr;
  EXPECT_EQ(GetFullPathNameW(L"/a/./b/../c", MAX_PATH, buf, &part), 4u);
  EXPECT_EQ(std::wstring(buf), L"/a/c");
  // The file part points into buf itself, at the character after the last "/".
  EXPECT_EQ(std::wstring(part), L"c");

  Put("Orbitab.dll", "x");
  const std::wstring folder = P("");
  EXPECT_GT(SearchPathW(folder.c_str(), L"Orbitab.dll", nullptr, MAX_PATH, buf, nullptr), 0u);
  EXPECT_EQ(SearchPathW(folder.c_str(), L"Other.dll", nullptr, MAX_PATH, buf, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The extension is appended because "Orbitab" has none.
  EXPECT_GT(SearchPathW(folder.c_str(), L"Orbitab", L".dll", MAX_PATH, buf, nullptr), 0u);

  const DWORD len = GetTempPathW(MAX_PATH, buf);
  EXPECT_GT(len, 0u);
  EXPECT_EQ(buf[len - 1], L'/');
}

TEST_F(FileApiTest, DiskAndVolume) {
  ULARGE_INTEGER avail{}, total{}, free{};
  EXPECT_TRUE(GetDiskFreeSpaceExW(P("").c_str(), &avail, &total, &free));
  EXPECT_GT(total.QuadPart, 0u);
  // Compared with the total, not with the free space, since the amount open to the caller may be
  // smaller than what is free.
  EXPECT_LE(avail.QuadPart, total.QuadPart);
  WCHAR fs[32], label[MAX_PATH];
  DWORD serial = 0, maxLen = 0, flags = 0;
  EXPECT_TRUE(GetVolumeInformationW(P("").c_str(), label, MAX_PATH, &serial, &maxLen, &flags, fs, 32));
  EXPECT_GT(wcslen(fs), 0u);
  EXPECT_EQ(maxLen, 255u);
  // The folder does not exist, so the call must fail; the unused results are passed as null.
  EXPECT_FALSE(GetDiskFreeSpaceExW(P("missing/").c_str(), &avail, nullptr, nullptr));
}

}  // namespace
