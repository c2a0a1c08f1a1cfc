// ConfigHost.cpp: the system host of the configuration store.
#include "app/config/ConfigHost.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/CpuTopology.h"
#include "engine/core/SystemFolders.h"

namespace zanti::config {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : "";
}

std::string Home() {
  std::string h = Env("HOME");
  if (!h.empty()) return h;
  const passwd* pw = ::getpwuid(::getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

// The XDG user folder named in user-dirs.dirs (XDG_VIDEOS_DIR="$HOME/Videos"), else the default.
std::string XdgUserDir(const char* key, const char* fallback) {
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty()) config = Home() + "/.config";
  if (FILE* f = std::fopen((config + "/user-dirs.dirs").c_str(), "r")) {
    char line[1024];
    std::string prefix = std::string(key) + "=\"";
    while (std::fgets(line, sizeof line, f)) {
      std::string l(line);
      if (l.compare(0, prefix.size(), prefix) != 0) continue;
      std::string v = l.substr(prefix.size());
      auto q = v.find('"');
      if (q != std::string::npos) v.resize(q);
      if (v.compare(0, 5, "$HOME") == 0) v = Home() + v.substr(5);
      std::fclose(f);
      return v;
    }
    std::fclose(f);
  }
  return Home() + "/" + fallback;
}

bool MakeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0700);
  }
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct LangName {
  const char* prefix;
  LANGID id;
};
constexpr LangName kLanguages[] = {
    {"ar", 1025}, {"zh_TW", 1028}, {"zh_HK", 3076}, {"cs", 1029}, {"de", 1031}, {"el", 1032},
    {"en_GB", 2057}, {"en", 1033}, {"es", 3082}, {"fr", 1036}, {"it", 1040}, {"ko", 1042},
    {"nl", 1043}, {"pl", 1045}, {"pt_BR", 1046}, {"pt", 2070}, {"ro", 1048}, {"ru", 1049},
    {"tr", 1055}, {"zh", 2052}, {"ja", 1041},
};

class SystemHost : public ConfigHost {
 public:
  std::optional<CString> ModulePath() override {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::nullopt;
    buf[n] = 0;
    return CString(buf);
  }
  std::optional<CString> UserName() override { return GetCurrentUserName(); }
  std::optional<CString> Folder(UserFolder which, bool create) override {
    std::string home = Home();
    if (home.empty()) return std::nullopt;
    std::string path;
    switch (which) {
      case UserFolder::LocalAppData: path = CStringA(GetLocalAppDataFolder()).GetString(); break;
      case UserFolder::Documents: path = CStringA(GetMyDocumentsFolder()).GetString(); break;
      case UserFolder::Videos: path = XdgUserDir("XDG_VIDEOS_DIR", "Videos"); break;
      case UserFolder::Pictures: path = XdgUserDir("XDG_PICTURES_DIR", "Pictures"); break;
    }
    struct stat st;
    bool exists = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (!exists && !(create && MakeFolders(path))) return std::nullopt;
    return CString(path.c_str());
  }
  // The processor probe answers 1 when it cannot tell, which gives the single-processor choice.
  int ProcessorCount() override {
    int count = 1;
    ProbeCpuTopology(nullptr, &count);
    return count;
  }
  LANGID UserDefaultUILanguage() override {
    std::string lang = Env("LC_ALL");
    if (lang.empty()) lang = Env("LC_MESSAGES");
    if (lang.empty()) lang = Env("LANG");
    for (const auto& l : kLanguages) {
      if (lang.compare(0, std::strlen(l.prefix), l.prefix) == 0) return l.id;
    }
    return 1033;
  }
  bool CreateFolder(LPCWSTR path) override {
    return ::mkdir(CStringA(path).GetString(), 0700) == 0;
  }
  void ShowError(LPCWSTR text, LPCWSTR caption) override {
    std::fprintf(stderr, "%s: %s\n", CStringA(caption).GetString(), CStringA(text).GetString());
  }
};

}  // namespace

std::unique_ptr<ConfigHost> MakeSystemConfigHost() { return std::make_unique<SystemHost>(); }

}  // namespace zanti::config
