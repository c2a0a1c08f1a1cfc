// IepgSettings.h: the values of the shared iEPG key that the handler reads, user hive first.
// The main program writes the hand-off values into the user hive at every start; the installer
// writes the machine hive. Called on the handler's one thread.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace zanti::iepg {

inline constexpr wchar_t kIepgKey[] = L"SOFTWARE\\Zantivo TECHNOLOGIES, Inc.\\Common\\IEPG";

// A string value read into a cleared buffer of MAX_PATH characters: the user hive's, else
// (missing, empty, not text or too long there) the machine hive's, else "".
CString ReadIepgText(LPCWSTR name);
// A DWORD value: the user hive's when present and not 0, else the machine hive's, else 0.
DWORD ReadIepgNumber(LPCWSTR name);

}  // namespace zanti::iepg
