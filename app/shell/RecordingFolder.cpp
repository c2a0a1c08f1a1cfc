// RecordingFolder.cpp: time-shift leftovers and free space of the recording folder.
#include "app/shell/RecordingFolder.h"

#include <cwctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/sys/FileApi.h"

namespace zanti::shell {

namespace {

// Deletes the time-shift files left in a recording folder, and tells how much space is free on the
// file system under a path and where that file system is mounted. Both queries climb to the
// nearest existing folder first, so they can be asked about a folder that is yet to be made. The
// function-local static returned here is the only state the functions share: SetFreeSpaceProbe
// assigns it through the reference, and QueryFreeBytes hands its whole answer over to it while it
// holds a function.
std::function<bool(const CString&, ULONGLONG*)>& Probe() {
  static std::function<bool(const CString&, ULONGLONG*)> probe;
  return probe;
}

std::filesystem::path NativePath(const CString& path) {
  return std::filesystem::path(std::string(static_cast<LPCSTR>(CW2A(path.GetString()))));
}

std::wstring Lower(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return s;
}

// The path itself, or the nearest folder above it that exists; "." for nothing.
std::filesystem::path NearestExisting(const CString& path) {
  std::filesystem::path at = NativePath(path);
  std::error_code error;
  // The error_code overload does not throw: a path that cannot be examined counts as missing and
  // the climb goes on. For "a/b/c" with none of it there, the steps are "a/b", "a" and then the
  // empty path, which ends the loop.
  while (!at.empty() && !std::filesystem::exists(at, error)) {
    // A root is its own parent, so without this test a root reported as missing would keep the
    // loop running forever.
    if (at == at.parent_path()) break;
    at = at.parent_path();
  }
  return at.empty() ? std::filesystem::path(".") : at;
}

// A mount table's field with its "\\ooo" escapes undone.
std::string Unescaped(const std::string& field) {
  const auto octal = [&](size_t at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // All three digits must be present, or the backslash is copied as it stands. "\040" gives 0 *
    // 64 + 4 * 8 + 0 = 32, a space.
    if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

}  // namespace

bool IsTimeShiftLeftoverName(const CString& name) {
  const std::wstring lower = Lower(std::wstring(name.GetString()));
  // The prefix has 7 characters and the ending 4, so the shortest match is "ZantiTS.tmp" itself
  // with 11.
  return lower.size() >= 11 && lower.starts_with(L"zantits") && lower.ends_with(L".tmp") &&
         lower.find(L'/') == std::wstring::npos;
}

std::vector<CString> DeleteTimeShiftLeftovers(const CString& folder) {
  std::vector<CString> deleted;
  if (folder.IsEmpty()) return deleted;
  std::error_code error;
  std::filesystem::directory_iterator it(NativePath(folder), error), end;
  // A folder that cannot be opened sets error in the constructor, so the body never runs; a
  // failure while stepping ends the loop and keeps the names gathered so far.
  for (; !error && it != end; it.increment(error)) {
    const CString name(static_cast<LPCWSTR>(CA2W(it->path().filename().string().c_str())));
    if (!IsTimeShiftLeftoverName(name)) continue;
    // symlink_status: a link of that name could point anywhere.
    std::error_code typeError;
    // A failed status query gives a type other than regular, so an entry in doubt is kept.
    if (std::filesystem::symlink_status(it->path(), typeError).type() != std::filesystem::file_type::regular) continue;
    std::error_code removeError;
    // remove returns false both on failure and when the file is already gone, so the list holds
    // just the names this call deleted.
    if (std::filesystem::remove(it->path(), removeError)) deleted.push_back(name);
  }
  return deleted;
}

bool QueryFreeBytes(const CString& path, ULONGLONG* freeBytes) {
  // The probe gets the path as the caller gave it, without the climb to an existing folder.
  if (Probe()) return Probe()(path, freeBytes);
  const std::filesystem::path at = NearestExisting(path);
  ULARGE_INTEGER available{};
  const CString existing(static_cast<LPCWSTR>(CA2W(at.string().c_str())));
  if (!GetDiskFreeSpaceExW(existing.GetString(), &available, nullptr, nullptr)) return false;
  *freeBytes = available.QuadPart;
  return true;
}

CString MountPointOf(const CString& path) {
  std::error_code error;
  // The kernel's table lists real locations, so links must be resolved before the paths are
  // compared as text.
  const std::string at = std::filesystem::canonical(NearestExisting(path), error).string();
  if (error) return L"/";
  // The longest mount point of the kernel's table that holds the folder; a point's spaces and
  // backslashes come escaped as octal.
  std::ifstream table("/proc/self/mountinfo");
  std::string line, best = "/";
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string skip, point;
    // The mount point is the fifth field of a line, after four that are skipped.
    fields >> skip >> skip >> skip >> skip >> point;
    const std::string plain = Unescaped(point);
    // The added "/" stops "/mnt/a" from claiming "/mnt/ab". The root needs its own case, because
    // "//" would match nothing.
    const bool holds = plain == "/" || at == plain || at.rfind(plain + "/", 0) == 0;
    if (holds && plain.size() > best.size()) best = plain;
  }
  return CString(static_cast<LPCWSTR>(CA2W(best.c_str())));
}

void SetFreeSpaceProbe(std::function<bool(const CString&, ULONGLONG*)> probe) { Probe() = std::move(probe); }

}  // namespace zanti::shell
