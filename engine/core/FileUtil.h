// FileUtil.h: folder creation, path tests, file copy and listing, and path pieces.
// Paths use "/"; the POSIX root "/" plays the drive root's part. Stateless and reentrant;
// nothing throws: each result says what failed.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// Creates from left to right every folder named by a prefix of the path that ends in "/"
// (after a leading root "/"); existing folders are skipped, and the text after the last "/" is a
// file name that is not created. False as soon as one folder cannot be made.
bool CreateFolderPath(const CString& path);

// Makes the file's folder (CreateFolderPath), then creates the file empty (truncating one that
// exists). False when a folder or the file cannot be made.
bool CreateFileWithFolders(const CString& filePath);

enum PathTestFlags : DWORD {
  IsFolder = 0x4,
  Exists = 0x10,
  NonEmptyFile = 0x20,
};
// False for a path that does not exist. Then, in order: IsFolder and a folder, true; Exists,
// true; NonEmptyFile, true when the size is not zero (a folder counts as size zero); else false.
// A trailing "/" is ignored, except for the root "/" itself.
bool PathTest(const CString& path, DWORD flags);

// Bytes available to the calling user on the folder's volume; false when it cannot be queried.
bool GetFreeDiskSpace(const CString& folder, ULONGLONG& bytes);

// Copies the source to the destination byte for byte; the destination is replaced whole once
// the copy is complete and synced, and left as it was on failure. False when the source cannot
// be read or the destination cannot be written.
bool CopyFileContents(const CString& source, const CString& destination);

// Appends "<folder>/<name>" for every file of the folder whose name contains the extension
// (a "." is put in front when missing) anywhere, compared exactly: ".prx" matches "a.prx" and
// "a.prx.bak", not "A.PRX". Folders are skipped; names come in byte order. The list may be null.
// Always true, also for a folder that does not exist. An empty folder means the root "/".
bool ListFilesByExtension(const CString& folder, const CString& extension, std::vector<CString>* files);

// The text after the last "/"; empty when there is no "/" or nothing after it.
CString GetFileNameOfPath(const CString& path);
