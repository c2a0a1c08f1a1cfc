// Process.cpp: child processes as waitable kernel objects, reaped by a thread each.
#include "platform/sys/Process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cwctype>
#include <thread>

#include "platform/sys/CodePage_private.h"
#include "platform/sys/CommandLine_private.h"
#include "platform/sys/KernelObject_private.h"
#include "platform/sys/Path_private.h"
#include "platform/sys/Thread.h"
#include "platform/sys/Trace_private.h"

// Starts a child with posix_spawn and represents it by a ProcessObject that both returned handles
// share. A detached thread per child blocks in waitpid, stores the exit code, marks the object
// finished and wakes the waiters. GetExitCodeProcess and TerminateProcess find the same object
// through its handle. The mutable fields are read and written under WaitMutex(), which is what
// keeps the reaper thread and the callers consistent.
extern char** environ;

using namespace zplatform::sys::detail;

namespace {

class ProcessObject : public KernelObject {
 public:
  explicit ProcessObject(pid_t pid) : pid(pid) {}
  bool IsWaitable() const override { return true; }
  bool IsSignalled(DWORD) override { return finished; }
  const pid_t pid;
  // Guarded by WaitMutex().
  bool finished = false;
  // Set by TerminateProcess so that the reaper keeps the caller's exit code instead of deriving
  // one from the signal.
  bool terminated = false;
  DWORD exitCode = STILL_ACTIVE;
};

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EndsWithExe(const std::string& name) {
  // A name that is just ".exe" does not count, so cutting off the suffix never leaves an empty
  // program name.
  if (name.size() <= 4) return false;
  std::wstring ext = FromUtf8(name.substr(name.size() - 4));
  for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(c));
  return ext == L".exe";
}

// "x.exe" stands for "x" here: always on the search path, and for a path when only "x" exists.
std::string ProgramFor(const std::string& name) {
  if (!EndsWithExe(name)) return name;
  std::string bare = name.substr(0, name.size() - 4);
  if (name.find('/') == std::string::npos) return bare;
  // "bin/x.exe" becomes "bin/x" only if the first is no regular file and the second is. When
  // neither exists the name stays as given and the spawn reports the failure.
  return Exists(name) || !Exists(bare) ? name : bare;
}

}  // namespace

BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                    DWORD dwCreationFlags, LPVOID lpEnvironment, LPCWSTR lpCurrentDirectory, LPSTARTUPINFOW,
                    LPPROCESS_INFORMATION lpProcessInformation) {
  ZSYS_TRACE("CreateProcess(%ls, %ls, flags %#x)", lpApplicationName ? lpApplicationName : L"(null)",
             lpCommandLine ? lpCommandLine : L"(null)", dwCreationFlags);
  if (!lpProcessInformation || (!lpApplicationName && !lpCommandLine)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if ((dwCreationFlags & CREATE_SUSPENDED) || lpEnvironment) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  std::vector<std::string> args = SplitArguments(lpCommandLine ? lpCommandLine : L"");
  std::string program;
  if (lpApplicationName) {
    program = NativePath(lpApplicationName);
    // The child expects an argv[0], so the program path fills in when the command line is empty.
    if (args.empty()) args.push_back(program);
  } else {
    if (args.empty()) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return FALSE;
    }
    // Only the program name gets its slashes turned; backslashes in the other arguments may be
    // data and reach the child as they are.
    for (char& c : args[0])
      if (c == '\\') c = '/';
    program = args[0];
  }
  // args[0] is not changed here, so the child still sees "x.exe" as its argv[0] even when "x" is
  // what runs.
  program = ProgramFor(program);
  std::vector<char*> argv;
  // The pointers refer to the strings inside args, so args must not be changed or destroyed before
  // the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (lpCurrentDirectory && *lpCurrentDirectory)
    posix_spawn_file_actions_addchdir_np(&actions, NativePath(lpCurrentDirectory).c_str());
  pid_t pid;
  // Only a name without "/" is searched on PATH. Both calls return the error number itself, which
  // is why rc is examined below and not errno.
  const int rc = program.find('/') == std::string::npos
                     ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                     : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    SetLastError(rc == ENOENT ? ERROR_FILE_NOT_FOUND : Win32ErrorFromErrno(rc));
    return FALSE;
  }
  auto obj = std::make_shared<ProcessObject>(pid);
  // The thread's copy of obj keeps the object alive until the child is reaped, even if the caller
  // closes both handles at once. Without the waitpid an ended child would remain a zombie.
  std::thread([obj] {
    int status = 0;
    while (waitpid(obj->pid, &status, 0) < 0 && errno == EINTR) {}
    {
      std::lock_guard<std::mutex> lock(WaitMutex());
      // An exit status of 7 is stored as 7; a child ended by SIGKILL (9) gets 128 + 9 = 137,
      // unless TerminateProcess has already set the code.
      if (!obj->terminated)
        obj->exitCode = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                          : 128u + static_cast<DWORD>(WTERMSIG(status));
      obj->finished = true;
    }
    WakeWaiters();
  }).detach();
  HANDLE hProcess = InsertHandle(obj);
  HANDLE hThread = hProcess ? InsertHandle(obj) : nullptr;
  if (!hThread) {
    if (hProcess) CloseHandle(hProcess);
    return FALSE;
  }
  lpProcessInformation->hProcess = hProcess;
  lpProcessInformation->hThread = hThread;
  lpProcessInformation->dwProcessId = static_cast<DWORD>(pid);
  lpProcessInformation->dwThreadId = static_cast<DWORD>(pid);  // a child's main thread has its pid as id
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  // The value -1 is the Windows pseudo-handle for the current process. It has no entry to look up,
  // and the caller is by definition still running.
  const bool self = hProcess == reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
  auto p = self ? nullptr : LookupHandleAs<ProcessObject>(hProcess);
  if (!self && !p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!lpExitCode) {
    SetLastError(ERROR_NOACCESS);
    return FALSE;
  }
  if (self) {
    *lpExitCode = STILL_ACTIVE;
    return TRUE;
  }
  std::lock_guard<std::mutex> lock(WaitMutex());
  *lpExitCode = p->finished ? p->exitCode : STILL_ACTIVE;
  return TRUE;
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
  auto p = LookupHandleAs<ProcessObject>(hProcess);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    if (p->finished) {
      SetLastError(ERROR_ACCESS_DENIED);  // as Windows answers for a process that has ended
      return FALSE;
    }
    p->terminated = true;
    p->exitCode = uExitCode;
    // Ending is asynchronous: finished stays false here, so GetExitCodeProcess goes on giving
    // STILL_ACTIVE until the reaper has run.
    kill(p->pid, SIGKILL);  // the reaper thread signals the handle once it is gone
  }
  return TRUE;
}
