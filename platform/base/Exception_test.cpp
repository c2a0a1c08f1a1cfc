// Exception_test.cpp: exception messages, causes, Delete and the error report.
#include "platform/base/Exception.h"

#include <gtest/gtest.h>

#include "platform/base/WinError.h"

// Covers the exception classes from mapping to reporting, without touching a real file. Message
// tests build exceptions on the stack and read them directly, while the throwing tests catch
// pointers and finish them with Delete. The installed report handler is global state, so the test
// that sets it also removes it.
TEST(CFileExceptionOsErrorToException, MapsWin32Errors) {
  struct Row {
    LONG os;
    int cause;
  } rows[] = {
      {ERROR_SUCCESS, CFileException::none},
      {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
      {ERROR_PATH_NOT_FOUND, CFileException::badPath},
      {ERROR_ACCESS_DENIED, CFileException::accessDenied},
      {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
      {ERROR_INVALID_HANDLE, CFileException::invalidFile},
      {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
      {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
      {ERROR_DISK_FULL, CFileException::diskFull},
      {ERROR_HANDLE_EOF, CFileException::endOfFile},
      {ERROR_BUSY, CFileException::genericException},
  };
  // ERROR_BUSY has no case in the mapping and so exercises the default; the streamed error number
  // tells which row failed.
  for (const Row& row : rows) EXPECT_EQ(CFileException::OsErrorToException(row.os), row.cause) << row.os;
}

TEST(CFileExceptionGetErrorMessage, NamesTheFileAndCutsToTheBuffer) {
  // This object lives on the stack with automatic deletion on, so the test must not call Delete on
  // it.
  CFileException e(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"/tmp/x.dat");
  TCHAR buf[64];
  // Starts at a value other than 0, so the later check shows that the call really cleared it.
  UINT help = 99;
  EXPECT_TRUE(e.GetErrorMessage(buf, 64, &help));
  EXPECT_STREQ(buf, L"/tmp/x.dat was not found.");
  EXPECT_EQ(help, 0u);
  // Room for five characters means four of text and the terminator, which leaves just /tmp of the
  // full message.
  TCHAR small[5] = L"????";
  EXPECT_TRUE(e.GetErrorMessage(small, 5));
  EXPECT_STREQ(small, L"/tmp");
  EXPECT_FALSE(e.GetErrorMessage(nullptr, 10));
}

TEST(CArchiveExceptionGetErrorMessage, HasATextForEveryCause) {
  // Walks the causes as consecutive integers, 0 to 8, so the enum must stay without gaps.
  for (int cause = CArchiveException::none; cause <= CArchiveException::bufferFull; ++cause) {
    CArchiveException e(cause, L"epg.dat");
    TCHAR buf[128] = {};
    EXPECT_TRUE(e.GetErrorMessage(buf, 128));
    EXPECT_NE(buf[0], 0) << cause;
  }
}

TEST(CExceptionReportError, ShowsTheMessageThroughTheInstalledHandler) {
  CString shown;
  UINT type = 77;
  // The lambda holds references to shown and type, so it must not stay installed once this test
  // returns.
  SetErrorReportHandlerForPlatform([&](LPCTSTR text, UINT nType) {
    shown = text;
    type = nType;
    return 2;
  });
  // The 2 is the handler's own answer passed back unchanged, not the 1 that the standard-error
  // fallback gives; the box type 0x10 also arrives as it was sent.
  EXPECT_EQ(CArchiveException(CArchiveException::badClass, L"RecVideo.dat").ReportError(0x10), 2);
  EXPECT_EQ(shown, L"RecVideo.dat holds an unexpected object.");
  EXPECT_EQ(type, 0x10u);
  EXPECT_EQ(CException().ReportError(), 2);  // no message of its own: a generic one
  EXPECT_FALSE(shown.IsEmpty());
  SetErrorReportHandlerForPlatform(nullptr);
}

TEST(AfxThrow, ThrowsPointersOfTheRightClass) {
  try {
    AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, L"a");
  } catch (CException* e) {
    // A fatal assertion, since the static casts below are valid only if the object really is a
    // CFileException.
    ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
    EXPECT_EQ(static_cast<CFileException*>(e)->m_cause, CFileException::diskFull);
    EXPECT_EQ(static_cast<CFileException*>(e)->m_lOsError, ERROR_DISK_FULL);
    e->Delete();
  }
  try {
    AfxThrowArchiveException(CArchiveException::badSchema);
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::badSchema);
    e->Delete();
  }
  try {
    AfxThrowInvalidArgException();
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
}

TEST(AfxThrowMemoryException, ThrowsOneSharedObjectThatDeleteKeeps) {
  CMemoryException* first = nullptr;
  try {
    AfxThrowMemoryException();
  } catch (CMemoryException* e) {
    first = e;
    e->Delete();
  }
  try {
    AfxThrowMemoryException();
  } catch (CMemoryException* e) {
    // The same address after a Delete, together with a message that can still be read, shows that
    // the object outlived the first catch.
    EXPECT_EQ(e, first);
    TCHAR buf[32];
    EXPECT_TRUE(e->GetErrorMessage(buf, 32));
    EXPECT_STREQ(buf, L"Out of memory.");
    e->Delete();
  }
}
