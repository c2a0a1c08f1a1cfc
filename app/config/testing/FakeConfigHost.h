// FakeConfigHost.h: a configuration host whose folders live in a test's temporary folder and
// whose failures the test chooses; it records the error boxes shown.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/config/ConfigHost.h"

namespace zanti::config::testing {

class FakeConfigHost : public ConfigHost {
 public:
  // `root`: a folder the test owns; the user folders are made below it on request.
  explicit FakeConfigHost(const std::string& root);

  std::optional<CString> ModulePath() override;
  std::optional<CString> UserName() override;
  std::optional<CString> Folder(UserFolder which, bool create) override;
  int ProcessorCount() override { return processors; }
  LANGID UserDefaultUILanguage() override { return uiLanguage; }
  bool CreateFolder(LPCWSTR path) override;
  void ShowBox(LPCWSTR text, LPCWSTR caption, UINT type) override;

  CString FolderPath(UserFolder which) const;

  bool failModulePath = false;
  bool failUserName = false;
  std::map<UserFolder, bool> failFolder;  // true: that folder cannot be had
  int processors = 4;
  LANGID uiLanguage = 1033;
  std::vector<std::wstring> boxes;  // "caption: text" of every box
  std::vector<UINT> boxTypes;       // the MB_ type of each

 private:
  std::string root_;
};

}  // namespace zanti::config::testing
