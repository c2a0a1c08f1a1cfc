// Shell.cpp: ShellExecute over posix_spawn and xdg-open.
#include "platform/sys/Shell.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cwctype>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/sys/CodePage_private.h"
#include "platform/sys/CommandLine_private.h"
#include "platform/sys/Path_private.h"
#include "platform/sys/Trace_private.h"

// Opens files, folders and web addresses and starts programs, answering with ShellExecute's result
// codes. ShellExecuteW filters the verb, sends whatever IsUrl accepts to xdg-open, and otherwise
// checks the path on disk before running it or handing it to xdg-open. Both routes end in Spawn,
// whose -1 for a missing command the caller turns into the code that fits its route.
extern char** environ;

using namespace zplatform::sys::detail;

namespace {

HINSTANCE Result(INT_PTR v) { return reinterpret_cast<HINSTANCE>(v); }

bool IsUrl(const std::wstring& s) {
  const size_t colon = s.find(L':');
  if (colon == std::wstring::npos || colon < 2) return false;  // "C:" is no scheme
  for (size_t i = 0; i < colon; ++i)
    if (!std::iswalnum(s[i]) && s[i] != L'+' && s[i] != L'-' && s[i] != L'.') return false;
  return true;
}

// Starts argv[0] (searched on PATH when it has no "/") in dir; reaps it in the background.
INT_PTR Spawn(const std::vector<std::string>& argv, const std::string& dir) {
  std::vector<char*> args;
  // The pointers borrow argv's strings, which outlive the spawn call; the list must end in a null
  // pointer.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return rc == ENOENT ? -1 : (rc == EACCES ? SE_ERR_ACCESSDENIED : SE_ERR_OOM);
  // An ended child stays a zombie until someone waits for it; the detached thread does so without
  // holding up the caller.
  std::thread([pid] {
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  }).detach();
  // Callers test for a value above 32, which means success.
  return 42;
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory, INT) {
  ZSYS_TRACE("ShellExecute(%ls, %ls, %ls)", lpOperation ? lpOperation : L"(null)", lpFile ? lpFile : L"(null)",
             lpParameters ? lpParameters : L"(null)");
  if (!lpFile || !*lpFile) return Result(SE_ERR_FNF);
  if (lpOperation && *lpOperation) {
    std::wstring verb = lpOperation;
    for (wchar_t& c : verb) c = static_cast<wchar_t>(std::towlower(c));
    if (verb != L"open" && verb != L"explore") return Result(SE_ERR_NOASSOC);
  }
  const std::string dir = lpDirectory && *lpDirectory ? NativePath(lpDirectory) : std::string();
  const std::wstring file = lpFile;
  if (IsUrl(file)) {
    const INT_PTR r = Spawn({"xdg-open", ToUtf8(file)}, dir);
    return Result(r < 0 ? SE_ERR_NOASSOC : r);
  }
  std::string path = NativePath(lpFile);
  if (path[0] != '/' && !dir.empty()) path = dir + "/" + path;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    const DWORD e = PathError(errno, path);
    return Result(e == ERROR_PATH_NOT_FOUND ? SE_ERR_PNF : SE_ERR_FNF);
  }
  // Folders carry execute bits too, so the file type is checked as well.
  if (S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0) {
    // posix_spawnp searches PATH for a name without a slash; "prog" becomes "./prog" so that the
    // file just checked is the one run.
    std::vector<std::string> argv{path[0] == '/' ? path : "./" + path};
    if (lpParameters)
      for (auto& a : SplitArguments(lpParameters)) argv.push_back(std::move(a));
    const INT_PTR r = Spawn(argv, dir);
    return Result(r < 0 ? SE_ERR_FNF : r);
  }
  const INT_PTR r = Spawn({"xdg-open", path}, dir);
  return Result(r < 0 ? SE_ERR_NOASSOC : r);
}
