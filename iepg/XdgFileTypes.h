// XdgFileTypes.h: a file type registered with the desktop, the way the XDG specifications have
// it: a shared-mime-info package names the type and its glob, a desktop entry opens files of
// the type with the handler, and mimeapps.list makes that entry the default. The user's own
// folders ($XDG_DATA_HOME, $XDG_CONFIG_HOME) receive them; handler thread only.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace zanti::iepg {

struct FileType {
  LPCWSTR extension;    // ".tvpi"
  LPCWSTR progId;       // "tvpi_auto_file": names the package and the desktop entry
  LPCWSTR mimeKey;      // "MIME\DataBase\Content Type\application/x-tv-program-info"
  LPCWSTR description;  // the type's comment and the entry's name
};

// The MIME type at the end of a MIME key, or "" when the key names none.
std::string MimeTypeOf(LPCWSTR mimeKey);

// Writes the package, the entry (Exec: the quoted program and "%f") and the default lines,
// each file replaced whole, then runs update-mime-database and update-desktop-database with
// argument lists (a missing helper is no error). False with the reason at the first failure.
bool RegisterXdgFileType(const FileType& type, LPCWSTR programPath, std::string* why);

// The desktop entry's file name for a ProgID: "zantiiepg-<progId>.desktop".
std::string DesktopEntryName(LPCWSTR progId);

}  // namespace zanti::iepg
