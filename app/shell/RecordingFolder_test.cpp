// RecordingFolder_test.cpp: the time-shift clean-up deletes only its own leftovers; the free
// space query answers for folders not made yet; a path names the mount point that holds it.
#include "app/shell/RecordingFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/base/testing/TempDir.h"

namespace {

using zplatform::base::testing::TempDir;
using zplatform::base::testing::WriteFileBytes;
namespace fs = std::filesystem;

// Runs the folder helpers against real temporary folders and the machine's own mount table. No
// free-space probe is set here, so the free-space test goes through to the system query. The
// clean-up tests check what survives as well as what is deleted, and the mount test compares
// device numbers, because a matching path prefix alone would not prove the answer.
TEST(TimeShiftLeftovers, NamesAreTheEnginesOnly) {
  const struct {
    const wchar_t* name;
    bool leftover;
  } rows[] = {
      {L"ZantiTS.tmp", true},   {L"zantits0001.TMP", true}, {L"ZantiTS-2.tmp", true},
      {L"other.tmp", false},    {L"ZantiTS.tmp.mpg", false}, {L"ZantiTS", false},
      {L"20261227.mpg", false}, {L"x/ZantiTS.tmp", false},
  };
  // The rows cover the shortest name, mixed letter case, a foreign prefix, a further extension
  // after ".tmp", a missing extension and a name with a folder in front.
  for (const auto& row : rows) EXPECT_EQ(zanti::shell::IsTimeShiftLeftoverName(row.name), row.leftover) << row.name;
}

TEST(TimeShiftLeftovers, DeletesOwnFilesKeepsOthersLinksAndFolders) {
  TempDir dir("tsclean");
  TempDir outside("tsoutside");
  ASSERT_TRUE(WriteFileBytes(dir.path() / "ZantiTS.tmp", "a"));
  ASSERT_TRUE(WriteFileBytes(dir.path() / "ZantiTS7.tmp", "b"));
  ASSERT_TRUE(WriteFileBytes(dir.path() / "notes.tmp", "user's"));
  ASSERT_TRUE(WriteFileBytes(dir.path() / "show.mpg", "video"));
  // The folder's own name matches the pattern, so only the file type check keeps it.
  fs::create_directory(dir.path() / "ZantiTSdir.tmp");
  // A matching regular file one level down shows that the clean-up does not descend.
  ASSERT_TRUE(WriteFileBytes(dir.path() / "ZantiTSdir.tmp" / "ZantiTS.tmp", "below"));
  ASSERT_TRUE(WriteFileBytes(outside.path() / "target.tmp", "elsewhere"));
  // The link's name matches too. Following it would report a regular file, so this entry fails the
  // test if the type check ever resolves links.
  fs::create_symlink(outside.path() / "target.tmp", dir.path() / "ZantiTSlink.tmp");

  const std::vector<CString> deleted = zanti::shell::DeleteTimeShiftLeftovers(dir.Wide());

  // Only the count is checked, since a directory iterator gives its entries in no specified order.
  ASSERT_EQ(deleted.size(), 2u);
  EXPECT_FALSE(fs::exists(dir.path() / "ZantiTS.tmp"));
  EXPECT_FALSE(fs::exists(dir.path() / "ZantiTS7.tmp"));
  EXPECT_TRUE(fs::exists(dir.path() / "notes.tmp"));
  EXPECT_TRUE(fs::exists(dir.path() / "show.mpg"));
  EXPECT_TRUE(fs::exists(dir.path() / "ZantiTSdir.tmp" / "ZantiTS.tmp"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "ZantiTSlink.tmp"));
  EXPECT_TRUE(fs::exists(outside.path() / "target.tmp"));
}

TEST(TimeShiftLeftovers, MissingOrEmptyFolderDeletesNothing) {
  TempDir dir("tsmissing");
  // The missing folder fails when the iterator is opened, while the empty name below returns
  // before the file system is touched.
  EXPECT_TRUE(zanti::shell::DeleteTimeShiftLeftovers(dir.Wide("none")).empty());
  EXPECT_TRUE(zanti::shell::DeleteTimeShiftLeftovers(CString()).empty());
}

TEST(QueryFreeBytes, FolderNotMadeYetCountsOnItsParent) {
  TempDir dir("freespace");
  ULONGLONG existing = 0, missing = 0;
  ASSERT_TRUE(zanti::shell::QueryFreeBytes(dir.Wide(), &existing));
  // None of "a", "b" and "c" exists, so the query climbs three levels back to the temporary
  // folder.
  ASSERT_TRUE(zanti::shell::QueryFreeBytes(dir.Wide("a/b/c"), &missing));
  EXPECT_GT(existing, 0u);
  // The two figures are not compared with each other, because other programs can change the free
  // space between the calls.
  EXPECT_GT(missing, 0u);
}

// The disk-full message names the file system's mount point, not the path's first character:
// a folder above the path (or the path) on the path's own file system, the one the kernel lists.
TEST(MountPointOf, IsTheMountThatHoldsThePath) {
  TempDir dir("mountpoint");
  EXPECT_EQ(zanti::shell::MountPointOf(L"/"), L"/");
  // "/proc/self" is a link to the process's own folder; its resolved path still lies under
  // "/proc".
  EXPECT_EQ(zanti::shell::MountPointOf(L"/proc/self/status"), L"/proc");
  // MountPointOf compares resolved paths, so the expected prefix must be resolved as well in case
  // the temporary folder is reached through a link.
  const std::string real = std::filesystem::canonical(dir.path()).string();
  for (const CString& path : {dir.Wide(), dir.Wide("not/made/yet")}) {
    const std::string mount(CW2A(zanti::shell::MountPointOf(path).GetString()));
    EXPECT_TRUE(mount == "/" || real == mount || real.rfind(mount + "/", 0) == 0) << mount;
    struct stat a {}, b {};
    ASSERT_EQ(::stat(mount.c_str(), &a), 0) << mount;
    ASSERT_EQ(::stat(real.c_str(), &b), 0);
    // "/" is a prefix of every absolute path, so it would pass the check above even when a deeper
    // mount holds the folder; the device numbers must agree too.
    EXPECT_EQ(a.st_dev, b.st_dev) << mount;
  }
}

}  // namespace
