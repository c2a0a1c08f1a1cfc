// RecordingFolder.cpp: time-shift leftovers and free space of the recording folder.
#include "app/shell/RecordingFolder.h"

#include <cwctype>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/sys/FileApi.h"

namespace zanti::shell {

namespace {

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

}  // namespace

bool IsTimeShiftLeftoverName(const CString& name) {
  const std::wstring lower = Lower(std::wstring(name.GetString()));
  return lower.size() >= 11 && lower.starts_with(L"zantits") && lower.ends_with(L".tmp") &&
         lower.find(L'/') == std::wstring::npos;
}

std::vector<CString> DeleteTimeShiftLeftovers(const CString& folder) {
  std::vector<CString> deleted;
  if (folder.IsEmpty()) return deleted;
  std::error_code error;
  std::filesystem::directory_iterator it(NativePath(folder), error), end;
  for (; !error && it != end; it.increment(error)) {
    const CString name(static_cast<LPCWSTR>(CA2W(it->path().filename().string().c_str())));
    if (!IsTimeShiftLeftoverName(name)) continue;
    // symlink_status: a link of that name could point anywhere.
    std::error_code typeError;
    if (std::filesystem::symlink_status(it->path(), typeError).type() != std::filesystem::file_type::regular) continue;
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError)) deleted.push_back(name);
  }
  return deleted;
}

bool QueryFreeBytes(const CString& path, ULONGLONG* freeBytes) {
  if (Probe()) return Probe()(path, freeBytes);
  std::filesystem::path at = NativePath(path);
  std::error_code error;
  while (!at.empty() && !std::filesystem::exists(at, error)) {
    if (at == at.parent_path()) break;
    at = at.parent_path();
  }
  if (at.empty()) at = ".";
  ULARGE_INTEGER available{};
  const CString existing(static_cast<LPCWSTR>(CA2W(at.string().c_str())));
  if (!GetDiskFreeSpaceExW(existing.GetString(), &available, nullptr, nullptr)) return false;
  *freeBytes = available.QuadPart;
  return true;
}

void SetFreeSpaceProbeForTesting(std::function<bool(const CString&, ULONGLONG*)> probe) { Probe() = std::move(probe); }

}  // namespace zanti::shell
