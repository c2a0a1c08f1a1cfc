// FakeConfigHost.cpp: folders below the test's root.
#include "app/config/testing/FakeConfigHost.h"

#include <filesystem>

namespace zanti::config::testing {

FakeConfigHost::FakeConfigHost(const std::string& root) : root_(root) {}

std::optional<CString> FakeConfigHost::ModulePath() {
  if (failModulePath) return std::nullopt;
  return CString((root_ + "/bin/ZantiQuorvane").c_str());
}

std::optional<CString> FakeConfigHost::UserName() {
  if (failUserName) return std::nullopt;
  return CString(L"tester");
}

CString FakeConfigHost::FolderPath(UserFolder which) const {
  const char* leaf = which == UserFolder::LocalAppData ? "/local" : which == UserFolder::Documents ? "/Documents"
                     : which == UserFolder::Videos     ? "/Videos"
                                                       : "/Pictures";
  return CString((root_ + leaf).c_str());
}

std::optional<CString> FakeConfigHost::Folder(UserFolder which, bool create) {
  if (failFolder[which]) return std::nullopt;
  std::string path = CStringA(FolderPath(which)).GetString();
  if (create) std::filesystem::create_directories(path);
  return FolderPath(which);
}

bool FakeConfigHost::CreateFolder(LPCWSTR path) {
  std::error_code ec;
  return std::filesystem::create_directory(CStringA(path).GetString(), ec);
}

void FakeConfigHost::ShowBox(LPCWSTR text, LPCWSTR caption, UINT type) {
  boxes.push_back(std::wstring(caption) + L": " + text);
  boxTypes.push_back(type);
}

}  // namespace zanti::config::testing
