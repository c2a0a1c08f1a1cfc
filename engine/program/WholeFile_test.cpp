// WholeFile_test.cpp: replacing a programme file keeps its mode and leaves nothing beside it.
#include "engine/program/WholeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>

#include "engine/program/testing/TempFolder.h"

namespace ZANTITV::PROGRAM {
namespace {

// Replaces a file in a temporary folder, then checks its content, its mode and the number of
// entries left in the folder.
TEST(ReplaceFileAtomically, KeepsThePrivateModeAndLeavesNoTemporary) {
  zanti::program::testing::TempFolder folder("wholefile");
  folder.Write("list.xml", "old");
  // The mode is set explicitly so the later check does not depend on the umask.
  ASSERT_EQ(0, ::chmod((folder.path() / "list.xml").c_str(), 0600));
  ASSERT_TRUE(ReplaceFileAtomically(folder.File("list.xml"), "new content"));
  EXPECT_EQ("new content", folder.Read("list.xml"));
  struct stat st {};
  ASSERT_EQ(0, ::stat((folder.path() / "list.xml").c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777);
  // The one entry is list.xml itself; a leftover temporary file would make it two.
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.path()), {}));
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
