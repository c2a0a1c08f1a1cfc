// RequestFolder.h: the folder where the handler leaves request files for the main program, and
// the exclusive claim of a request number in it.
// The folder is the user's own (0700, owned by the user, no link), so no other local user can
// read a request, plant one or point a request name at a file of theirs. Handler thread only.
#pragma once

#include <string>

#include "platform/base/CString.h"

namespace zanti::iepg {

// The native form of a "Data Path" value: placeholders expanded, "\" as "/". Used as a
// prefix: the request file is this text, the number and ".iepg".
std::string ExpandDataPath(const CString& value);

// Makes the folder part of prefix (up to its last "/") with every missing parent, mode 0700,
// and checks that it is a private folder of this user. False with the reason in *why.
bool PrepareRequestFolder(const std::string& prefix, std::string* why);

// Claims the first free request file prefix + n + ".iepg" from *n upwards by creating it
// exclusively (mode 0600, no link followed), so two handlers never share a number. *n and
// *path name the claimed file; false with the reason in *why when none could be made.
bool ClaimRequestFile(const std::string& prefix, int* n, std::string* path, std::string* why);

std::string RequestFilePath(const std::string& prefix, int n);

}  // namespace zanti::iepg
