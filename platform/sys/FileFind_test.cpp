// FileFind_test.cpp: CFileFind walks a folder the way the class library's does.
#include "platform/sys/FileFind.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/testing/TempDir.h"

namespace {

TEST(CFileFind, LastEntryIsReadableAfterFindNextFileReturnsFalse) {
  const zplatform::base::testing::TempDir tmp("ff");
  const std::string dir = tmp.Narrow();
  std::ofstream(dir + "/a.xml") << "12345";
  std::ofstream(dir + "/b.xml") << "1";
  const std::wstring wdir(dir.begin(), dir.end());
  CFileFind finder;
  EXPECT_EQ(finder.GetFileName(), CString(L""));  // nothing found yet
  ASSERT_TRUE(finder.FindFile((wdir + L"\\*.xml").c_str()));
  std::vector<std::wstring> names;
  BOOL more = TRUE;
  while (more) {
    more = finder.FindNextFile();
    names.emplace_back(finder.GetFileName().GetString());
    EXPECT_FALSE(finder.IsDirectory());
    EXPECT_FALSE(finder.IsDots());
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a.xml", L"b.xml"}));
  EXPECT_EQ(finder.GetFilePath(), CString((wdir + L"/b.xml").c_str()));
  EXPECT_EQ(finder.GetFileTitle(), CString(L"b"));
  EXPECT_EQ(finder.GetLength(), 1u);
  CTime written;
  EXPECT_TRUE(finder.GetLastWriteTime(written));
  EXPECT_GT(written.GetYear(), 2000);
  EXPECT_FALSE(finder.FindNextFile());

  ASSERT_TRUE(finder.FindFile((wdir + L"/*").c_str()));
  finder.FindNextFile();
  EXPECT_TRUE(finder.IsDots());
  EXPECT_TRUE(finder.IsDirectory());
  finder.Close();
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_FALSE(finder.FindFile((wdir + L"/*.none").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
