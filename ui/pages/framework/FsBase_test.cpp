// FsBase_test.cpp: the browsing pages' file-system functions over fixture folders under TMPDIR:
// masks, hidden and unreadable entries, links, names with control characters, drives.
#include "ui/pages/framework/FsBase.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/testing/TempDir.h"
#include "ui/pages/framework/testing/FakeDrives.h"

namespace {

namespace fs = std::filesystem;
using zplatform::base::testing::TempDir;

const wchar_t kMusicMasks[] = L"*.mp3#*.wma#*.wav#*.mpa#*.m4a";
// The second spelling: no star, a leading "#" and upper case. With it p.jpg must match ".JPG",
// while p.jp must not, although ".JP" occurs inside the text.
const wchar_t kPictureMasks[] = L"#.BMP#.TIF#.JPG#.GIF#.PNG";

// Keeps the order of the list, so each comparison with an expected vector checks the sorting as
// well as the content.
std::vector<std::wstring> Names(const FsEntryList& entries) {
  std::vector<std::wstring> names;
  for (const auto& e : entries) names.emplace_back(e->m_strName.GetString());
  return names;
}

struct MaskCase {
  const wchar_t* masks;
  const char* file;
  bool listed;
};

const MaskCase kMaskCases[] = {
    {kMusicMasks, "a.MP3", true},       // extensions compare without case
    {kMusicMasks, "a.mp", false},       // ".mp" first occurs followed by "3"
    {kMusicMasks, "b.m4a", true},       // the last mask needs no trailing "#"
    {kMusicMasks, "noext", false},      // no "." at all
    {kMusicMasks, "x.tar.wav", true},   // the extension starts at the last "."
    {kPictureMasks, "p.jpg", true},
    {kPictureMasks, "p.jp", false},
    {kPictureMasks, "p.png", true},
};

TEST(FindFilesByExtension, MatchesExtensionsAgainstTheMasks) {
  for (const MaskCase& c : kMaskCases) {
    SCOPED_TRACE(c.file);
    // A new folder per case holds just the one file, so the list has either one entry or none.
    TempDir dir("fsmask");
    ASSERT_TRUE(dir.Write(c.file, "x"));
    FsEntryList entries;
    FindFilesByExtension(dir.Wide(), c.masks, entries, FALSE, FALSE);
    EXPECT_EQ(entries.size(), c.listed ? 1u : 0u);
    if (c.listed) {
      EXPECT_EQ(entries[0]->m_strPath, dir.Wide(c.file));
      EXPECT_EQ(entries[0]->m_bFolder, 0);
    }
  }
}

// Hidden names start with a dot, unreadable ones have mode 0, and the dangling link has a matching
// extension but no target. The call asks for folders too, and the expected order mixes folders and
// files by name.
TEST(FindFilesByExtension, LeavesOutHiddenUnreadableAndDanglingEntries) {
  TempDir dir("fshide");
  ASSERT_TRUE(dir.Write("song.mp3", "x"));
  ASSERT_TRUE(dir.Write(".secret.mp3", "x"));
  ASSERT_TRUE(dir.Write("locked.mp3", "x"));
  fs::create_directory(dir.path() / ".hidden");
  fs::create_directory(dir.path() / "closed");
  fs::create_directory(dir.path() / "open");
  chmod(dir.Narrow("locked.mp3").c_str(), 0);
  chmod(dir.Narrow("closed").c_str(), 0);
  // missing.mp3 is never created. The link itself can be read as a directory entry, so only a
  // check that follows it finds out that nothing is there.
  fs::create_symlink(dir.path() / "missing.mp3", dir.path() / "dangling.mp3");
  FsEntryList entries;
  FindFilesByExtension(dir.Wide(), kMusicMasks, entries, FALSE, TRUE);
  // The folder gets its rights back before the checks so that the tree can be walked and removed
  // afterwards. locked.mp3 can stay at mode 0, because deleting a file depends on the rights of
  // the folder holding it.
  chmod(dir.Narrow("closed").c_str(), 0700);
  // Root may read the locked entries, so only they depend on who runs the test.
  const std::vector<std::wstring> expected =
      geteuid() == 0 ? std::vector<std::wstring>{L"closed", L"locked.mp3", L"open", L"song.mp3"}
                     : std::vector<std::wstring>{L"open", L"song.mp3"};
  EXPECT_EQ(Names(entries), expected);
}

TEST(FindFilesByExtension, RecursionNeverFollowsALinkSoCyclesEnd) {
  TempDir dir("fsloop");
  fs::create_directories(dir.path() / "a" / "b");
  ASSERT_TRUE(dir.Write("a/b/deep.wav", "x"));
  ASSERT_TRUE(dir.Write("top.wav", "x"));
  // The link leads from a/b back to the top. Following it would list top.wav again as
  // a/b/loop/top.wav, and then again one round deeper.
  fs::create_directory_symlink(dir.path(), dir.path() / "a" / "b" / "loop");
  FsEntryList entries;
  // With recursion on, the folders "a" and "b" are not expected in the result although the last
  // argument is TRUE; only the files found below them are.
  FindFilesByExtension(dir.Wide(), kMusicMasks, entries, TRUE, TRUE);
  EXPECT_EQ(Names(entries), (std::vector<std::wstring>{L"deep.wav", L"top.wav"}));
}

TEST(FindFilesByExtension, AnUnreadableOrMissingFolderGivesNothing) {
  TempDir dir("fsnone");
  FsEntryList entries;
  FindFilesByExtension(dir.Wide("missing"), kMusicMasks, entries, FALSE, TRUE);
  fs::create_directory(dir.path() / "closed");
  // The closed folder holds a matching file, so an empty result comes from its rights and not from
  // its being empty.
  ASSERT_TRUE(dir.Write("closed/in.mp3", "x"));
  chmod(dir.Narrow("closed").c_str(), 0);
  FindFilesByExtension(dir.Wide("closed"), kMusicMasks, entries, FALSE, TRUE);
  chmod(dir.Narrow("closed").c_str(), 0700);
  // GTEST_SKIP returns from the test at once, which is why the rights are restored above it and
  // not at the end.
  if (geteuid() == 0) GTEST_SKIP() << "root reads everything";
  EXPECT_TRUE(entries.empty());
}

TEST(FsBase, NamesWithControlCharactersAreShownSafelyAndOpenedExactly) {
  TempDir dir("fsname");
  // The literal is split after \xae because a hex escape takes every hex digit that follows;
  // unsplit, the "3" of "3pm" would become part of the escape.
  const std::string hostile = "a\x1b[31m\nb\xe2\x80\xae" "3pm.mp3";  // escape, newline, right-to-left override
  ASSERT_TRUE(dir.Write(hostile, "x"));
  FsEntryList entries;
  FindFilesByExtension(dir.Wide(), kMusicMasks, entries, FALSE, FALSE);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->m_strPath, dir.Wide(hostile));
  EXPECT_TRUE(fs::exists(fs::path(dir.Narrow(hostile))));
  // One U+FFFD stands for each of the three characters: the escape, the newline and the three-byte
  // override. The printable rest, such as "[31m", stays, and m_strPath above keeps the exact name
  // for opening.
  EXPECT_EQ(std::wstring(entries[0]->GetDisplayName().GetString()), L"a\uFFFD[31m\uFFFDb\uFFFD3pm.mp3");
}

// The first check changes only the name and still expects equality; the others change one compared
// value each: the letter case of the path, the kind, and the time from 100 to 101.
TEST(FsBase, IsSameComparesPathKindAndCreationTime) {
  const CFsBase a(L"x", L"/m/x", FALSE, 100);
  EXPECT_TRUE(a.IsSame(CFsBase(L"other", L"/m/x", FALSE, 100)));
  EXPECT_FALSE(a.IsSame(CFsBase(L"x", L"/m/X", FALSE, 100)));
  EXPECT_FALSE(a.IsSame(CFsBase(L"x", L"/m/x", TRUE, 100)));
  EXPECT_FALSE(a.IsSame(CFsBase(L"x", L"/m/x", FALSE, 101)));
}

TEST(SortFsList, ByNameCaseSensitiveOrByCreationTime) {
  FsEntryList entries;
  entries.push_back(std::make_unique<CFsBase>(L"b", L"/b", FALSE, 3));
  entries.push_back(std::make_unique<CFsBase>(L"B", L"/B", FALSE, 1));
  entries.push_back(std::make_unique<CFsBase>(L"a", L"/a", FALSE, 2));
  // Mode 0 sorts by name and mode 1 by creation time. Upper case precedes lower case by character
  // code, so "B" comes before "a".
  SortFsList(entries, 0);
  EXPECT_EQ(Names(entries), (std::vector<std::wstring>{L"B", L"a", L"b"}));
  SortFsList(entries, 1);
  EXPECT_EQ(Names(entries), (std::vector<std::wstring>{L"B", L"a", L"b"}));
  // The times 1, 2 and 3 gave the same order as the names, which proves little. Moving "B" to 9
  // makes the two orders differ: a (2), b (3), B (9).
  entries[0]->m_tCreate = 9;
  SortFsList(entries, 1);
  EXPECT_EQ(Names(entries), (std::vector<std::wstring>{L"a", L"b", L"B"}));
  ClearFsList(entries);
  EXPECT_TRUE(entries.empty());
}

TEST(GetSubFolders, ListsReadableVisibleFoldersOnly) {
  TempDir dir("fssub");
  fs::create_directory(dir.path() / "one");
  fs::create_directory(dir.path() / ".two");
  ASSERT_TRUE(dir.Write("file.mp3", "x"));
  FsEntryList entries;
  // The hidden folder and the plain file are both present to be left out, even though file.mp3
  // would match a music mask.
  GetSubFolders(dir.Wide(), entries);
  EXPECT_EQ(Names(entries), (std::vector<std::wstring>{L"one"}));
}

struct PathCase {
  const wchar_t* path;
  const wchar_t* parent;
};

const PathCase kParentCases[] = {
    {L"/home/u/Music", L"/home/u"}, {L"/home", L"/"}, {L"/", L""}, {L"name", L""},
};

TEST(ParentFsPath, GivesTheHoldingFolder) {
  for (const PathCase& c : kParentCases) EXPECT_EQ(ParentFsPath(c.path), CString(c.parent)) << c.path;
  // The root already ends in a separator, so joining must not give "//a".
  EXPECT_EQ(JoinFsPath(L"/", L"a"), CString(L"/a"));
  EXPECT_EQ(JoinFsPath(L"/m", L"a"), CString(L"/m/a"));
}

// A mount table of the fixture: a removable stick, a disc and a network share.
class DriveTest : public ::testing::Test {
 protected:
  // The mount points are created as real folders, since the drive functions are given paths that
  // must exist, and the table then names them by their full fixture paths.
  void SetUp() override {
    fs::create_directories(dir_.path() / "home");
    for (const char* m : {"media/u/STICK", "media/u/DISC", "media/u/SHARE"})
      fs::create_directories(dir_.path() / m);
    const std::string root = dir_.Narrow();
    // Each line reads device, mount point, file system type, options and two numbers. The types
    // vfat, iso9660 and nfs4 are what tell the stick, the disc and the share apart.
    const std::string table = "/dev/sda1 / ext4 rw 0 0\n"
                              "/dev/sdb1 " + root + "/media/u/STICK vfat rw 0 0\n"
                              "/dev/sr0 " + root + "/media/u/DISC iso9660 ro 0 0\n"
                              "srv:/x " + root + "/media/u/SHARE nfs4 rw 0 0\n";
    ASSERT_TRUE(dir_.Write("mounts", table));
    zanti::pages::testing::UseFakeDrives(dir_.Wide("mounts"), dir_.Wide("home"), dir_.Wide("media"));
  }
  // The fake table is set outside the fixture object, so it must be put back here or later tests
  // would read a table from a deleted folder.
  void TearDown() override { zanti::pages::testing::UseSystemDrives(); }
  TempDir dir_{"fsdrive"};
};

std::vector<std::wstring> Texts(const CStringList& list) {
  std::vector<std::wstring> texts;
  // GetNext returns the text at p and moves p on, to null after the last one.
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) texts.emplace_back(list.GetNext(p).GetString());
  return texts;
}

TEST_F(DriveTest, TheRootAndHomeComeFirstThenTheMountedMedia) {
  const std::wstring root(dir_.Wide().GetString());
  CStringList drives;
  // The "stale" text must be gone afterwards: the drive functions replace the list's content,
  // which is also why one list can serve all three calls.
  drives.AddTail(L"stale");
  ListDrives(drives, FALSE);
  EXPECT_EQ(Texts(drives), (std::vector<std::wstring>{L"/", root + L"/home", root + L"/media/u/STICK",
                                                      root + L"/media/u/DISC", root + L"/media/u/SHARE"}));
  // TRUE leaves out the disc and nothing else; GetCdRomDrives below gives just that disc.
  ListDrives(drives, TRUE);
  EXPECT_EQ(Texts(drives), (std::vector<std::wstring>{L"/", root + L"/home", root + L"/media/u/STICK",
                                                      root + L"/media/u/SHARE"}));
  GetCdRomDrives(drives);
  EXPECT_EQ(Texts(drives), (std::vector<std::wstring>{root + L"/media/u/DISC"}));
}

TEST_F(DriveTest, DriveTypesFollowTheMountTable) {
  EXPECT_EQ(GetFsDriveType(dir_.Wide("media/u/STICK")), UINT(FS_DRIVE_REMOVABLE));
  EXPECT_EQ(GetFsDriveType(dir_.Wide("media/u/DISC")), UINT(FS_DRIVE_CDROM));
  EXPECT_EQ(GetFsDriveType(dir_.Wide("media/u/SHARE")), UINT(FS_DRIVE_REMOTE));
  // The home folder has no line of its own in the table; only the "/" line on ext4 covers it.
  // "nowhere" lies below "/" too but does not exist, so it must not be reported as fixed.
  EXPECT_EQ(GetFsDriveType(dir_.Wide("home")), UINT(FS_DRIVE_FIXED));
  EXPECT_EQ(GetFsDriveType(dir_.Wide("nowhere")), UINT(FS_DRIVE_NO_ROOT_DIR));
}

struct ValidCase {
  const char* relative;  // below the fixture; trailing "/" kept
  BOOL exclude;
  BOOL valid;
  const char* after;     // the path afterwards, below the fixture
};

const ValidCase kValidCases[] = {
    {"home/", FALSE, TRUE, "home"},             // a trailing separator is cut
    {"media/u/DISC", FALSE, TRUE, "media/u/DISC"},
    {"media/u/DISC", TRUE, FALSE, "media/u/DISC"},  // a disc drive refused with the flag
    {"nowhere", FALSE, FALSE, "nowhere"},
};

TEST_F(DriveTest, IsValidFolderChecksFoldersAndDrives) {
  for (const ValidCase& c : kValidCases) {
    SCOPED_TRACE(c.relative);
    // A modifiable CString is needed because IsValidFolder edits its argument: "home/" comes back
    // as "home". The path is compared even when the answer is FALSE.
    CString path = dir_.Wide(c.relative);
    EXPECT_EQ(IsValidFolder(path, c.exclude), c.valid);
    EXPECT_EQ(path, dir_.Wide(c.after));
  }
  // A single name of 300 characters is longer than common file systems accept, so the call must
  // answer FALSE for a path that cannot be looked up.
  CString tooLong = dir_.Wide(std::string(300, 'x'));
  EXPECT_FALSE(IsValidFolder(tooLong, FALSE));
}

}  // namespace
