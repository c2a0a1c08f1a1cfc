// SystemFolders.h: the well-known folders, the program's folder and the user's name.
// Folders come without a trailing "/" unless said otherwise. Stateless and reentrant.
#pragma once

#include "platform/base/CString.h"

// The Windows folder as the system reports it (its stand-in here), without a trailing "/".
CString GetWindowsFolder();
// The folder of the running program's file, with a trailing "/".
CString GetModuleFolder();
// The user's documents folder; not created when missing.
CString GetMyDocumentsFolder();
// The all-users application-data folder.
CString GetCommonAppDataFolder();
// The user's local application-data folder.
CString GetLocalAppDataFolder();
// The logged-on user's name; "default" when the system cannot tell.
CString GetCurrentUserName();

// Where a default path of a Windows drive ("C:\MORLLog") lives here: a folder of the same last
// name below the local application-data folder's "zantiquorvane" folder.
CString MapWindowsDefaultPath(const CString& windowsPath);
