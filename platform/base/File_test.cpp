// File_test.cpp: CFile open modes, errors with the Win32 codes, positions and lengths; CMemFile.
#include "platform/base/File.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

#include "platform/base/WinError.h"
#include "platform/base/testing/TempDir.h"

namespace {

// The test framework builds a new fixture object for each test, so tmp_ and dir_ are set up anew
// and Path always names something under that test's own TempDir.
class CFileTest : public ::testing::Test {
 protected:
  CString Path(const char* name) const { return CString(CA2W((dir_ + "/" + name).c_str())); }
  // tmp_ must stay declared above dir_: members are initialised in declaration order, and dir_
  // reads tmp_.
  const zplatform::base::testing::TempDir tmp_{"file"};
  const std::string dir_ = tmp_.Narrow();
};

}  // namespace

TEST_F(CFileTest, OpenMissingFileFailsWithFileNotFoundAndKeepsNoHandle) {
  CFile f;
  CFileException e;
  EXPECT_FALSE(f.Open(Path("missing"), CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(e.m_lOsError, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(e.m_strFileName, Path("missing"));
  // The failed open above left f closed; otherwise this call would report invalidFile. The same
  // record is passed again, so its old cause and code must be overwritten.
  EXPECT_FALSE(f.Open(Path("nodir/x"), CFile::modeCreate | CFile::modeWrite, &e));
  EXPECT_EQ(e.m_cause, CFileException::badPath);  // a missing folder, not a missing file
  EXPECT_EQ(e.m_lOsError, ERROR_PATH_NOT_FOUND);
  // With no record to fill, Open still answers FALSE instead of throwing.
  EXPECT_FALSE(f.Open(L"", CFile::modeRead, nullptr));
  try {
    // A constructor has no result to return, so the same failure arrives as an exception. FAIL()
    // is reached only if nothing was thrown.
    CFile thrown(Path("missing"), CFile::modeRead);
    FAIL();
  } catch (CFileException* ex) {
    EXPECT_EQ(ex->m_cause, CFileException::fileNotFound);
    // The exception is thrown as a pointer, so the handler that catches it must release it with
    // Delete.
    ex->Delete();
  }
}

TEST_F(CFileTest, OpenFolderFailsWithAccessDenied) {
  CFile f;
  CFileException e;
  // On Linux a plain read-only open() of a directory succeeds, so the system call alone would not
  // give this refusal.
  EXPECT_FALSE(f.Open(CString(CA2W(dir_.c_str())), CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::accessDenied);
  EXPECT_EQ(e.m_lOsError, ERROR_ACCESS_DENIED);
}

TEST_F(CFileTest, CreateTruncatesUnlessNoTruncate) {
  {
    // Each block ends by destroying its CFile, which closes the file before the next block opens
    // it again.
    CFile f(Path("a"), CFile::modeCreate | CFile::modeWrite);
    f.Write("hello", 5);
    EXPECT_EQ(f.GetLength(), 5u);
  }
  {
    CFile f(Path("a"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    EXPECT_EQ(f.GetLength(), 5u);
    // The move to offset 5 makes the next write append, giving 5 + 1 = 6 bytes.
    EXPECT_EQ(f.SeekToEnd(), 5u);
    f.Write("!", 1);
  }
  {
    CFile f(Path("a"), CFile::modeRead | CFile::shareDenyWrite);
    char buf[16] = {};
    // Asking for 16 bytes yields the 6 that exist. The zeroed buffer supplies the terminator that
    // EXPECT_STREQ needs.
    EXPECT_EQ(f.Read(buf, sizeof buf), 6u);
    EXPECT_STREQ(buf, "hello!");
    EXPECT_EQ(f.Read(buf, sizeof buf), 0u);  // at the end: 0, no exception
  }
  // Without modeNoTruncate the 6 bytes are dropped at open.
  CFile f(Path("a"), CFile::modeCreate | CFile::modeReadWrite);
  EXPECT_EQ(f.GetLength(), 0u);
}

TEST_F(CFileTest, SeekSetLengthAndPositions) {
  CFile f(Path("b"), CFile::modeCreate | CFile::modeReadWrite);
  f.Write("0123456789", 10);
  EXPECT_EQ(f.GetPosition(), 10u);
  // 10 - 4 = 6, counted from the position the write left behind.
  EXPECT_EQ(f.Seek(-4, CFile::current), 6u);
  EXPECT_EQ(f.Seek(2, CFile::begin), 2u);
  char c = 0;
  f.Read(&c, 1);
  EXPECT_EQ(c, '2');
  try {
    // The one-byte read moved the position from 2 to 3, so this asks for 3 - 100 = -97.
    f.Seek(-100, CFile::current);
    FAIL();
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::badSeek);
    e->Delete();
  }
  EXPECT_EQ(f.GetPosition(), 3u);  // kept
  f.SetLength(0);
  EXPECT_EQ(f.GetLength(), 0u);
  // Going back to 0 makes the final length 1 whatever position SetLength leaves; a write at offset
  // 3 would make it 4.
  f.SeekToBegin();
  f.Write("x", 1);
  f.Flush();
  EXPECT_EQ(f.GetLength(), 1u);
  EXPECT_EQ(f.GetFileName(), L"b");
  EXPECT_EQ(f.GetFilePath(), Path("b"));
}

TEST_F(CFileTest, CallsOnAClosedFileThrowInvalidFile) {
  CFile f(Path("c"), CFile::modeCreate | CFile::modeWrite);
  f.Close();
  EXPECT_TRUE(f.GetFilePath().IsEmpty());
  char buf[4];
  // Runs one call and requires both the MFC cause and the Win32 code. ADD_FAILURE records a call
  // that does not throw and lets the remaining calls be checked.
  auto expectInvalid = [&](auto call) {
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
      EXPECT_EQ(e->m_cause, CFileException::invalidFile);
      EXPECT_EQ(e->m_lOsError, ERROR_INVALID_HANDLE);
      e->Delete();
    }
  };
  expectInvalid([&] { f.Read(buf, 4); });
  expectInvalid([&] { f.Write(buf, 4); });
  expectInvalid([&] { f.GetLength(); });
  expectInvalid([&] { f.Seek(0, CFile::begin); });
  // An exception from either of these calls would escape the test body and fail the test.
  f.Close();  // closing twice is harmless
  f.Abort();
}

TEST_F(CFileTest, WritingAReadOnlyFileIsAccessDenied) {
  { CFile f(Path("ro"), CFile::modeCreate | CFile::modeWrite); }
  // Opening succeeds; the refusal comes with the write. POSIX write() reports EBADF for a
  // read-only descriptor just as for a closed one, yet accessDenied is expected here and not
  // invalidFile.
  CFile f(Path("ro"), CFile::modeRead);
  try {
    f.Write("x", 1);
    FAIL();
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::accessDenied);
    EXPECT_EQ(e->m_lOsError, ERROR_ACCESS_DENIED);
    EXPECT_EQ(e->m_strFileName, Path("ro"));
    e->Delete();
  }
}

TEST_F(CFileTest, OpenTwiceFailsWithInvalidFile) {
  CFile f(Path("d"), CFile::modeCreate | CFile::modeWrite);
  CFileException e;
  // f still holds "d", so the call fails because of the object's state, not because of the path
  // "e".
  EXPECT_FALSE(f.Open(Path("e"), CFile::modeCreate | CFile::modeWrite, &e));
  EXPECT_EQ(e.m_cause, CFileException::invalidFile);
}

TEST_F(CFileTest, RemoveAndRename) {
  { CFile f(Path("r"), CFile::modeCreate | CFile::modeWrite); }
  { CFile f(Path("s"), CFile::modeCreate | CFile::modeWrite); }
  try {
    // POSIX rename() replaces an existing target silently, so this refusal is not what the plain
    // call would do.
    CFile::Rename(Path("r"), Path("s"));  // Windows refuses to replace
    FAIL();
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_lOsError, ERROR_ALREADY_EXISTS);
    e->Delete();
  }
  // These two calls succeed only if the refused rename left both files in place.
  CFile::Remove(Path("s"));
  CFile::Rename(Path("r"), Path("s"));
  CFile::Remove(Path("s"));
  try {
    CFile::Remove(Path("s"));
    FAIL();
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
    e->Delete();
  }
}

TEST(CMemFile, GrowsReadsSeeksAndDetaches) {
  CMemFile f;
  f.Write("abcdef", 6);
  EXPECT_EQ(f.GetLength(), 6u);
  // 6 - 3 = 3, so a read of 8 bytes gets only the three from offset 3 to the end.
  f.Seek(-3, CFile::end);
  char buf[8] = {};
  EXPECT_EQ(f.Read(buf, 8), 3u);
  EXPECT_STREQ(buf, "def");
  // The position may lie beyond the contents. The write then ends at 10 + 1 = 11, and offsets 6 to
  // 9 become the gap.
  f.Seek(10, CFile::begin);
  f.Write("z", 1);  // writing past the end fills the gap with zeros
  EXPECT_EQ(f.GetLength(), 11u);
  // The block belongs to the test from here on and is released with free().
  BYTE* block = f.Detach();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[6], 0);
  EXPECT_EQ(block[10], 'z');
  free(block);
  EXPECT_EQ(f.GetLength(), 0u);
}

TEST(CMemFile, SeekPastTheLargestPositionIsRefusedAndKeepsThePosition) {
  CMemFile f;
  f.Write("abc", 3);
  const LONGLONG far = std::numeric_limits<LONGLONG>::max();
  // A far position alone is accepted although the file holds 3 bytes; nothing is written there.
  EXPECT_EQ(f.Seek(far - 1, CFile::begin), static_cast<ULONGLONG>(far - 1));
  // Both sums overflow a signed 64-bit offset: (far - 1) + far from the current position, and 3 +
  // far from the end.
  for (UINT from : {CFile::current, CFile::end}) {
    try {
      f.Seek(far, from);
      ADD_FAILURE() << from;
    } catch (CFileException* e) {
      EXPECT_EQ(e->m_cause, CFileException::badSeek);
      e->Delete();
    }
  }
  EXPECT_EQ(f.GetPosition(), static_cast<ULONGLONG>(far - 1));
  f.Seek(0, CFile::begin);
  char buf[4] = {};
  // The contents survive the refused seeks.
  EXPECT_EQ(f.Read(buf, 3), 3u);
  EXPECT_STREQ(buf, "abc");
}
