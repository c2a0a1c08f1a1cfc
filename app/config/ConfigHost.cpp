// ConfigHost.cpp: the system host of the configuration store.
#include "app/config/ConfigHost.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/CpuTopology.h"
#include "platform/sys/Environment.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/Module.h"
#include "platform/sys/ShellFolders.h"

namespace zanti::config {
namespace {

struct LangName {
  const char* prefix;
  LANGID id;
};
// Locale names of the languages a system may run in, to their LANGIDs; longer prefixes first.
constexpr LangName kLanguages[] = {
    {"ar", 1025}, {"zh_TW", 1028}, {"zh_HK", 3076}, {"cs", 1029}, {"de", 1031}, {"el", 1032},
    {"en_GB", 2057}, {"en", 1033}, {"es", 3082}, {"fr", 1036}, {"it", 1040}, {"ko", 1042},
    {"nl", 1043}, {"pl", 1045}, {"pt_BR", 1046}, {"pt", 2070}, {"ro", 1048}, {"ru", 1049},
    {"tr", 1055}, {"zh", 2052}, {"ja", 1041},
};

int Csidl(UserFolder which) {
  switch (which) {
    case UserFolder::LocalAppData: return CSIDL_LOCAL_APPDATA;
    case UserFolder::Documents: return CSIDL_PERSONAL;
    case UserFolder::Videos: return CSIDL_MYVIDEO;
    case UserFolder::Pictures: return CSIDL_MYPICTURES;
  }
  return CSIDL_PERSONAL;
}

class SystemHost : public ConfigHost {
 public:
  std::optional<CString> ModulePath() override {
    WCHAR buf[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::nullopt;
    return CString(buf, static_cast<int>(n));
  }
  std::optional<CString> UserName() override {
    WCHAR buf[257];
    DWORD size = 257;
    if (!GetUserNameW(buf, &size)) return std::nullopt;
    return CString(buf);
  }
  std::optional<CString> Folder(UserFolder which, bool create) override {
    WCHAR buf[MAX_PATH];
    HRESULT hr = SHGetFolderPathW(nullptr, Csidl(which) | (create ? CSIDL_FLAG_CREATE : 0), nullptr, 0, buf);
    if (hr != S_OK) return std::nullopt;  // S_FALSE: the folder is missing
    return CString(buf);
  }
  // The processor probe answers 1 when it cannot tell, which gives the single-processor choice.
  int ProcessorCount() override {
    int count = 1;
    ProbeCpuTopology(nullptr, &count);
    return count;
  }
  // From the locale variables until the system offers GetUserDefaultUILanguage.
  LANGID UserDefaultUILanguage() override {
    std::string lang;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(name);
      if (v && *v) {
        lang = v;
        break;
      }
    }
    for (const auto& l : kLanguages) {
      if (lang.compare(0, std::strlen(l.prefix), l.prefix) == 0) return l.id;
    }
    return 1033;
  }
  bool CreateFolder(LPCWSTR path) override { return CreateDirectoryW(path, nullptr) != FALSE; }
  void ShowBox(LPCWSTR text, LPCWSTR caption, UINT type) override { MessageBoxW(nullptr, text, caption, type); }
};

}  // namespace

std::unique_ptr<ConfigHost> MakeSystemConfigHost() { return std::make_unique<SystemHost>(); }

}  // namespace zanti::config
