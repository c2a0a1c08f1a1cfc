// FileUtil_test.cpp: folder creation, path tests, copying and listing by extension.
#include "engine/core/FileUtil.h"

#include <gtest/gtest.h>

#include "engine/core/testing/CStringPrinter.h"
#include "engine/core/testing/TempFolder.h"

namespace {

using zanti::core::testing::ReadFileBytes;
using zanti::core::testing::TempFolder;
using zanti::core::testing::WriteFileBytes;
namespace fs = std::filesystem;

TEST(CreateFolderPath, CreatesEveryFolderButNotTheFileName) {
  // The temporary folder starts without "a", so two levels have to be made in one call.
  TempFolder t;
  EXPECT_TRUE(CreateFolderPath(t.Wide("a/b/c.txt")));
  EXPECT_TRUE(fs::is_directory(t.path() / "a/b"));
  EXPECT_FALSE(fs::exists(t.path() / "a/b/c.txt"));
  EXPECT_TRUE(CreateFolderPath(t.Wide("a/x/y/")));  // existing "a" is no error
  EXPECT_TRUE(fs::is_directory(t.path() / "a/x/y"));
  // Neither path names a folder to make: the root slash is stepped over, and a name without a
  // slash is only a file name.
  EXPECT_TRUE(CreateFolderPath(L"/"));
  EXPECT_TRUE(CreateFolderPath(L"plainname"));
}

TEST(CreateFolderPath, FailsWhenAFileBlocksTheWay) {
  TempFolder t;
  WriteFileBytes(t.path() / "f", "x");
  // "f" is a file, so the walk fails at its first missing folder and never gets to "f/sub".
  EXPECT_FALSE(CreateFolderPath(t.Wide("f/sub/")));
  EXPECT_FALSE(CreateFileWithFolders(t.Wide("f/sub/new.txt")));
}

TEST(CreateFileWithFolders, MakesFoldersAndTruncates) {
  TempFolder t;
  ASSERT_TRUE(CreateFileWithFolders(t.Wide("d/e/new.txt")));
  EXPECT_EQ(0u, fs::file_size(t.path() / "d/e/new.txt"));
  // Puts four bytes in the file, so the second call has something to truncate.
  WriteFileBytes(t.path() / "d/e/new.txt", "data");
  ASSERT_TRUE(CreateFileWithFolders(t.Wide("d/e/new.txt")));
  EXPECT_EQ(0u, fs::file_size(t.path() / "d/e/new.txt"));
}

TEST(PathTest, FlagsInOrder) {
  TempFolder t;
  fs::create_directory(t.path() / "dir");
  WriteFileBytes(t.path() / "empty", "");
  WriteFileBytes(t.path() / "full", "1");
  // The flags are tried in order: "empty" with IsFolder | Exists is no folder but exists, so the
  // answer is true. With flags 0 even an existing file gives false.
  const struct {
    std::string path;
    DWORD flags;
    bool result;
  } rows[] = {
      {"dir/", IsFolder, true},      {"dir", Exists, true},        {"dir", NonEmptyFile, false},
      {"empty", NonEmptyFile, false}, {"full", NonEmptyFile, true}, {"empty", IsFolder, false},
      {"empty", IsFolder | Exists, true}, {"missing", Exists, false}, {"full", 0, false},
  };
  for (const auto& r : rows) EXPECT_EQ(r.result, PathTest(t.Wide(r.path), r.flags)) << r.path << " " << r.flags;
  // The root is a single character, so its slash is not trimmed away.
  EXPECT_TRUE(PathTest(L"/", Exists));
  EXPECT_TRUE(PathTest(L"/", IsFolder));
}

TEST(CopyFileContents, CopiesBytesAndReportsMissingFiles) {
  TempFolder t;
  std::string bytes;
  // The 1000 bytes run through all 256 values, so a copy that stopped at a zero byte would come
  // out short.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i % 256);
  WriteFileBytes(t.path() / "src", bytes);
  WriteFileBytes(t.path() / "dst", "longer old content that must go away entirely............");
  ASSERT_TRUE(CopyFileContents(t.Wide("src"), t.Wide("dst")));
  EXPECT_EQ(bytes, ReadFileBytes(t.path() / "dst"));
  // The source is opened before the destination is touched, so no "dst2" appears.
  EXPECT_FALSE(CopyFileContents(t.Wide("missing"), t.Wide("dst2")));
  EXPECT_FALSE(fs::exists(t.path() / "dst2"));
  // Copying makes no folders, so a missing parent is a failure.
  EXPECT_FALSE(CopyFileContents(t.Wide("src"), t.Wide("no/such/dst")));
}

TEST(CopyFileContents, AFailedCopyLeavesTheDestinationAndACopyOntoItselfKeepsIt) {
  TempFolder t;
  fs::create_directory(t.path() / "folder");
  WriteFileBytes(t.path() / "dst", "kept");
  EXPECT_FALSE(CopyFileContents(t.Wide("folder"), t.Wide("dst")));  // opens, but cannot be read
  EXPECT_EQ("kept", ReadFileBytes(t.path() / "dst"));
  // This works because the destination is replaced only after the source has been read to its end;
  // truncating it first would leave nothing to copy.
  ASSERT_TRUE(CopyFileContents(t.Wide("dst"), t.Wide("dst")));
  EXPECT_EQ("kept", ReadFileBytes(t.path() / "dst"));
}

TEST(ListFilesByExtension, MatchesAnywhereAndExactly) {
  TempFolder t;
  // The names cover the extension at the end, in the middle, in another case and absent. The
  // folder "dir.prx" below matches by name but must be skipped.
  for (const char* name : {"b.prx", "a.prx.bak", "A.PRX", "c.txt"}) WriteFileBytes(t.path() / name, "");
  fs::create_directory(t.path() / "dir.prx");
  // The entry already in the list must survive, since results are appended.
  std::vector<CString> files{L"kept"};
  EXPECT_TRUE(ListFilesByExtension(t.Wide(), L"prx", &files));
  EXPECT_EQ((std::vector<CString>{L"kept", t.Wide("a.prx.bak"), t.Wide("b.prx")}), files);
  std::vector<CString> again;
  // The folder's own trailing slash must not be doubled in the result.
  EXPECT_TRUE(ListFilesByExtension(t.Wide() + L"/", L".txt", &again));
  EXPECT_EQ((std::vector<CString>{t.Wide("c.txt")}), again);
  EXPECT_TRUE(ListFilesByExtension(t.Wide("missing"), L".prx", &again));
  // Still the one entry from the call before: a missing folder adds nothing.
  EXPECT_EQ(1u, again.size());
  EXPECT_TRUE(ListFilesByExtension(t.Wide(), L".prx", nullptr));
}

TEST(GetFileNameOfPath, TextAfterTheLastSlash) {
  EXPECT_EQ(CString(L"c.txt"), GetFileNameOfPath(L"/a/b/c.txt"));
  EXPECT_EQ(CString(), GetFileNameOfPath(L"/a/b/"));
  // No slash and nothing after the slash both give an empty text, so a caller cannot tell them
  // apart.
  EXPECT_EQ(CString(), GetFileNameOfPath(L"c.txt"));
}

TEST(GetFreeDiskSpace, AnswersForAFolderAndFailsForNone) {
  TempFolder t;
  ULONGLONG bytes = 0;
  EXPECT_TRUE(GetFreeDiskSpace(t.Wide(), bytes));
  EXPECT_GT(bytes, 0u);
  // 7 is a marker: a failed query must leave the caller's variable unchanged.
  bytes = 7;
  EXPECT_FALSE(GetFreeDiskSpace(t.Wide("missing/deeper"), bytes));
  EXPECT_EQ(7u, bytes);
}

}  // namespace
