// IepgRequest.h: the record request the iEPG handler leaves for the frame, read as outside input.
// IepgRecordRequest is a plain value; ReadIepgRequestFile and ParseIepgRequestText run on the
// caller's thread and keep no state. The request comes from a web download through the handler,
// so every field is range-checked and the file is read only from the private request folder.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CString.h"
#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

namespace zanti::shell {

struct IepgRecordRequest {
  BYTE mode = 0;  // 1 analog, 2 digital, 0 neither
  CString title;
  uint16_t year = 0;
  BYTE month = 0, day = 0, hour = 0, minute = 0;  // UTC
  int32_t duration = 0;                           // minutes
  int16_t rfChannel = 0, majorChannel = 0, minorChannel = 0;
};

// A request file is a few hundred bytes; anything past this is not one.
inline constexpr size_t kMaxIepgRequestBytes = 64 * 1024;

// 0 (S_OK) when every value was read and is in range; E_INVALIDARG without a record; E_FAIL when
// the text is not a request, a value is missing, does not convert, or is out of its range (a
// date that does not exist, a duration of no minutes). *request is written only on success.
HRESULT ParseIepgRequestText(const std::string& text, IepgRecordRequest* request);

// The request's start as seconds since 1970 (the file's time is UTC); seconds 0.
int64_t IepgStartSeconds(const IepgRecordRequest& request);

// The private request folder of a "Data Path" value (placeholders expanded, "\" as "/"): the
// value is a prefix, the folder is its part up to the last "/", the prefix's rest leads every
// file name. The file of a request is that rest followed by fileName.
struct IepgRequestPlace {
  std::string folder;
  std::string leaf;
};
// false when the value names no absolute folder or fileName is not a plain name.
bool LocateIepgRequest(const CString& dataPath, const CString& fileName, IepgRequestPlace* place);

// Reads the request at most kMaxIepgRequestBytes long. False, with the reason in *why, when the
// folder is not a private folder of this user, or the file is a link, not a regular file, or
// too long; nothing is read from anywhere else.
bool ReadIepgRequestFile(const IepgRequestPlace& place, std::string* text, std::string* why);

// Deletes the request inside its folder (a link is removed, never followed); false on failure.
bool DeleteIepgRequestFile(const IepgRequestPlace& place);

}  // namespace zanti::shell
