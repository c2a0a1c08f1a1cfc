// IepgRequest.cpp: reading the iEPG handler's record request: private folder, bounded file,
// typed and range-checked values.
#include "app/shell/IepgRequest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <cwctype>
#include <optional>

#include "app/shell/MainFrame.h"
#include "platform/base/FdIo.h"
#include "platform/com/ComPtr.h"
#include "platform/sys/Environment.h"
#include "platform/xml/MsXml.h"

namespace zanti::shell {
namespace {

// A whole decimal number within [lo, hi]; spaces around it are allowed, nothing else.
std::optional<long long> NumberIn(const CString& text, long long lo, long long hi) {
  // Works on a copy that is trimmed at the end here and stepped over at the front by index. Text
  // of nothing but spaces becomes empty and is refused at the end-of-text check below.
  std::wstring s(text.GetString());
  while (!s.empty() && std::iswspace(s.back())) s.pop_back();
  size_t at = 0;
  while (at < s.size() && std::iswspace(s[at])) ++at;
  bool negative = false;
  if (at < s.size() && (s[at] == L'-' || s[at] == L'+')) negative = s[at++] == L'-';
  // Reached for empty text and for a lone sign: "-" has consumed its only character by now, so it
  // is refused instead of reading as 0.
  if (at == s.size()) return std::nullopt;
  long long value = 0;
  for (; at < s.size(); ++at) {
    if (s[at] < L'0' || s[at] > L'9') return std::nullopt;
    value = value * 10 + (s[at] - L'0');
    // The cap is tested after each digit, so value is at most 2^40 before the next multiplication
    // by ten and a long run of digits cannot overflow. The caller's range is applied only once the
    // sign is known.
    if (value > (1LL << 40)) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

// Reads values by path from a document it only borrows: the pointer is not released here, so the
// document must outlive the reader.
class RequestReader {
 public:
  explicit RequestReader(IXMLDOMDocument* doc) : doc_(doc) {}
  bool Text(const wchar_t* path, CString* out) {
    CComPtr<IXMLDOMNode> node;
    // selectSingleNode answers S_FALSE, which is a success code, when nothing matches; comparing
    // with S_OK is what catches a missing node.
    if (doc_->selectSingleNode(path, &node) != S_OK || !node) return false;
    return SUCCEEDED(node->get_text(out));
  }
  template <typename T>
  bool Number(const wchar_t* path, long long lo, long long hi, T* out) {
    CString text;
    if (!Text(path, &text)) return false;
    // The range is checked on the wide value before the cast to T. A month of 257 would become 1
    // in a BYTE if the cast came first. *out keeps its old value on failure.
    const std::optional<long long> value = NumberIn(text, lo, hi);
    if (!value) return false;
    *out = static_cast<T>(*value);
    return true;
  }

 private:
  IXMLDOMDocument* doc_;
};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must already be within 1 to 12, since it indexes the table unchecked. For 2026-02-29 last
// is 28 and the day is refused; in 2028 last is 29.
bool DayExists(int year, int month, int day) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int last = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
  return day >= 1 && day <= last;
}

}  // namespace

HRESULT ParseIepgRequestText(const std::string& text, IepgRecordRequest* request) {
  if (!request) return E_INVALIDARG;
  // Tested before the parser is created, so oversized text costs no parsing.
  if (text.size() > kMaxIepgRequestBytes) return E_FAIL;
  CComPtr<IXMLDOMDocument> doc;
  if (FAILED(CreateXMLDOMDocument(&doc)) || !doc) return E_FAIL;
  VARIANT_BOOL loaded = VARIANT_FALSE;
  if (doc->loadBytes(text.data(), text.size(), &loaded) != S_OK || loaded != VARIANT_TRUE) return E_FAIL;

  RequestReader r(doc);
  // Values are collected in this local record and copied out at the end, so a failure halfway
  // leaves the caller's record as it was.
  IepgRecordRequest q;
  CString mode;
  bool ok = r.Number(L"ZantiIEPG/Record/RFChannel", 0, SHRT_MAX, &q.rfChannel) &&
            r.Text(L"ZantiIEPG/Record/Mode", &mode);
  // The comparison is case-sensitive. Any other word gives 0 and parsing still goes on, so a
  // caller has to look at mode itself.
  if (ok) q.mode = mode == L"analog" ? 1 : mode == L"digital" ? 2 : 0;
  // Only digital requests need the two extra numbers; for the other modes they stay 0 even when
  // the text contains them.
  if (ok && q.mode == 2)
    ok = r.Number(L"ZantiIEPG/Record/MajorChannel", 0, SHRT_MAX, &q.majorChannel) &&
         r.Number(L"ZantiIEPG/Record/MinorChannel", 0, SHRT_MAX, &q.minorChannel);
  // A week of minutes is more than any broadcast; the service refuses more than a day itself.
  ok = ok && r.Number(L"ZantiIEPG/Record/Duration", 1, 7 * 24 * 60, &q.duration) &&
       r.Number(L"ZantiIEPG/Record/StartTime/Year", 1970, 9999, &q.year) &&
       r.Number(L"ZantiIEPG/Record/StartTime/Month", 1, 12, &q.month) &&
       r.Number(L"ZantiIEPG/Record/StartTime/Day", 1, 31, &q.day) &&
       r.Number(L"ZantiIEPG/Record/StartTime/Hour", 0, 23, &q.hour) &&
       r.Number(L"ZantiIEPG/Record/StartTime/Minutes", 0, 59, &q.minute) &&
       DayExists(q.year, q.month, q.day) && r.Text(L"ZantiIEPG/Record/Title", &q.title);
  // The chain above stops at the first failure, and its order matters: DayExists runs only after
  // year, month and day have passed their ranges.
  if (!ok) return E_FAIL;
  *request = q;
  return S_OK;
}

// timegm reads the fields as UTC whatever the process's time zone is; mktime would shift the
// result by the local offset. struct tm counts years from 1900 and months from 0, so December 2026
// is stored as 126 and 11.
int64_t IepgStartSeconds(const IepgRecordRequest& request) {
  std::tm utc{};
  utc.tm_year = request.year - 1900;
  utc.tm_mon = request.month - 1;
  utc.tm_mday = request.day;
  utc.tm_hour = request.hour;
  utc.tm_min = request.minute;
  return static_cast<int64_t>(timegm(&utc));
}

bool LocateIepgRequest(const CString& dataPath, const CString& fileName, IepgRequestPlace* place) {
  // With no buffer the call returns the length needed including the terminator, which the resize
  // below drops again. A result of 0 leaves the string empty, and that is refused.
  const DWORD needed = ExpandEnvironmentStringsW(dataPath.GetString(), nullptr, 0);
  std::wstring expanded(needed, L'\0');
  ExpandEnvironmentStringsW(dataPath.GetString(), expanded.data(), needed);
  expanded.resize(needed ? needed - 1 : 0);
  // Only the configured prefix is converted. A backslash in fileName stays as it is and is left to
  // the plain-name check.
  for (wchar_t& c : expanded)
    if (c == L'\\') c = L'/';
  const size_t slash = expanded.rfind(L'/');
  if (expanded.empty() || expanded[0] != L'/' || slash == std::wstring::npos) return false;
  // With the prefix "/home/u/req/ab" and the file name "3.iepg", the folder is "/home/u/req" and
  // the leaf "ab3.iepg". The check covers the joined name, because that is what gets opened.
  const std::wstring leaf = expanded.substr(slash + 1) + fileName.GetString();
  if (!zanti::shell::frame::IsPlainName(CString(leaf.c_str()))) return false;
  place->folder = zplatform::base::WideToUtf8(slash == 0 ? L"/" : expanded.substr(0, slash));
  place->leaf = zplatform::base::WideToUtf8(leaf);
  return true;
}

namespace {

// The folder as a descriptor when it is a private folder of this user; -1 otherwise.
int OpenPrivateFolder(const std::string& folder, std::string* why) {
  // O_NOFOLLOW refuses a link only as the last part of the path; links in earlier parts are still
  // followed. The caller owns the returned descriptor and closes it.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    *why = folder + ": " + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  // Checked on the open descriptor, so the folder examined is the one later used. Any group or
  // other permission bit fails: 0700 passes, 0750 does not.
  if (fstat(fd, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    *why = folder + " is not a private folder of this user";
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool ReadIepgRequestFile(const IepgRequestPlace& place, std::string* text, std::string* why) {
  const int dir = OpenPrivateFolder(place.folder, why);
  if (dir < 0) return false;
  // Opening relative to the checked folder keeps a later rename of its path from redirecting the
  // read. O_NONBLOCK keeps a FIFO with that name from blocking the open until a writer appears.
  const int fd = openat(dir, place.leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  close(dir);
  if (fd < 0) {
    *why = place.leaf + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= kMaxIepgRequestBytes;
  if (!ok) *why = place.leaf + " is not a request file";
  std::string bytes;
  char buffer[4096];
  // A full buffer means there may be more, a shorter count ends the loop. A file of exactly 4096
  // bytes takes a second pass that reads nothing.
  for (size_t got = sizeof buffer; ok && got == sizeof buffer;) {
    if (!zplatform::base::ReadAll(fd, buffer, sizeof buffer, &got)) {
      *why = place.leaf + ": " + std::strerror(errno);
      ok = false;
      break;
    }
    bytes.append(buffer, got);
    // The size is tested again while reading, because the file can grow after fstat.
    if (bytes.size() > kMaxIepgRequestBytes) {
      *why = place.leaf + " is too long for a request";
      ok = false;
    }
  }
  close(fd);
  if (ok) *text = std::move(bytes);
  return ok;
}

bool DeleteIepgRequestFile(const IepgRequestPlace& place) {
  std::string why;
  const int dir = OpenPrivateFolder(place.folder, &why);
  if (dir < 0) return false;
  // With flags 0 unlinkat removes a file or the link itself and fails on a directory. The folder
  // passes the same privacy check as for reading, but the reason for a refusal is dropped.
  const bool ok = unlinkat(dir, place.leaf.c_str(), 0) == 0;
  close(dir);
  return ok;
}

}  // namespace zanti::shell
