// ConfigHost.h: what the configuration store asks of the system besides the registry: the
// program's path, the account name, the user's folders, the processor count, the interface
// language, file-system names and the error box.
#pragma once

#include <memory>
#include <optional>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/win/WinUser.h"

namespace zanti::config {

enum class UserFolder { LocalAppData, Documents, Videos, Pictures };

// ConfigHost: one per CMorlConfigure, called on whatever thread calls the store. The system
// host answers from the running process (module path, login name, XDG folders); tests install
// their own to steer folders and failures.
class ConfigHost {
 public:
  virtual ~ConfigHost() = default;
  // Full path of the running program file; nothing on failure.
  virtual std::optional<CString> ModulePath() = 0;
  virtual std::optional<CString> UserName() = 0;
  // The folder, created when `create` is set and it is missing; nothing when it cannot be had.
  virtual std::optional<CString> Folder(UserFolder which, bool create) = 0;
  // Number of processors, 0 when the probe fails.
  virtual int ProcessorCount() = 0;
  virtual LANGID UserDefaultUILanguage() = 0;
  // Creates one folder level; false when it fails (an existing folder also gives false).
  virtual bool CreateFolder(LPCWSTR path) = 0;
  // A message box without owner: text, caption and MB_ type; returns once it is answered.
  virtual void ShowBox(LPCWSTR text, LPCWSTR caption, UINT type) = 0;
  // The store's error box: an OK button and the error icon.
  void ShowError(LPCWSTR text, LPCWSTR caption) { ShowBox(text, caption, MB_OK | MB_ICONERROR); }
};

// The host of the running process: the system's module path, user name and shell folders, the
// device core's processor probe, the window layer's message box; the UI language comes from the
// locale variables until the system offers GetUserDefaultUILanguage.
std::unique_ptr<ConfigHost> MakeSystemConfigHost();

}  // namespace zanti::config
