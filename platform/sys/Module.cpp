// Module.cpp: modules as small integers over dlopen handles, and system pseudo modules.
#include "platform/sys/Module.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cwctype>
#include <string>
#include <map>
#include <mutex>
#include <vector>

#include "platform/sys/CodePage_private.h"
#include "platform/sys/Module_private.h"
#include "platform/sys/Path_private.h"
#include "platform/sys/Trace_private.h"

namespace zplatform::sys::detail {

// Hands out module handles as small integers that index one process-wide table of the program,
// dlopen libraries and pseudo modules for system DLL names. Loading turns a Windows name into
// candidate file names, opens the first that works and compares its resolved path with the table,
// so repeated loads share a slot. Symbol lookup then goes to dlsym, or for a pseudo module to the
// functions registered for it. The table's mutex guards the slots, which are appended but not
// removed, so a handle keeps its index.
std::string ProgramPath() {
  char buf[4096];
  // readlink writes no NUL, so the string is built from the returned length. A failure gives an
  // empty path.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::string ProgramFolder() {
  const std::string p = ProgramPath();
  const size_t slash = p.find_last_of('/');
  // "/opt/app/run" gives "/opt/app". A program directly under the root, or an unknown path, gives
  // "/".
  return slash == std::string::npos || slash == 0 ? std::string("/") : p.substr(0, slash);
}

}  // namespace zplatform::sys::detail

using namespace zplatform::sys::detail;

namespace {

struct Module {
  void* dl = nullptr;       // null for the program and for system pseudo modules
  std::string path;         // native path; the lower-case DLL name for pseudo modules
  // At 0 the library has been released, but the slot stays in place so that the handles after it
  // keep their meaning.
  int refs = 0;
  bool system = false;
  std::map<std::string, FARPROC> exports;  // pseudo modules only
};

// Slot 0 is the program itself; module handles are (slot + 1) * 16.
struct ModuleTable {
  // Not recursive: code that holds it must not call GetModuleHandleW or another function that
  // locks it again.
  std::mutex mutex;
  std::vector<Module> slots;
  ModuleTable() {
    Module program;
    program.path = ProgramPath();
    program.refs = 1;
    slots.push_back(program);
  }
};

ModuleTable& Modules() {
  // Not deleted, so the table still exists for calls made while static objects are being destroyed
  // at exit.
  static auto* t = new ModuleTable;
  return *t;
}

// Slot 0 becomes 16 and slot 2 becomes 48, so no slot yields the null handle.
HMODULE HandleOf(size_t slot) { return reinterpret_cast<HMODULE>((slot + 1) * 16); }

// The caller must hold the mutex. The pointer goes into the vector, so it is valid only until the
// next push_back.
Module* SlotOf(ModuleTable& t, HMODULE h) {
  const uintptr_t v = reinterpret_cast<uintptr_t>(h);
  // Refuses null, values that are not a multiple of 16 and slots past the end. 48 passes only if
  // slot 2 exists.
  if (v == 0 || v % 16 != 0 || v / 16 - 1 >= t.slots.size()) return nullptr;
  Module* m = &t.slots[v / 16 - 1];
  return m->refs > 0 || v == 16 ? m : nullptr;
}

std::wstring Lower(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

// Compares whole names, so the caller must lower the case and strip any folder first.
bool IsSystemDll(const std::wstring& lowerName) {
  static const wchar_t* kNames[] = {L"kernel32.dll", L"user32.dll", L"gdi32.dll", L"advapi32.dll", L"shell32.dll",
                                    L"ole32.dll",    L"wtsapi32.dll", L"shlwapi.dll", L"ntdll.dll"};
  for (const wchar_t* n : kNames)
    if (lowerName == n) return true;
  return false;
}

bool IsFile(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Where a Windows library name may be on disk, best first.
std::vector<std::string> Candidates(const std::string& native) {
  const size_t slash = native.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "" : native.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? native : native.substr(slash + 1);
  std::vector<std::string> out;
  // The size must exceed 4, so a file called just ".dll" has no stem and is treated as an ordinary
  // name.
  const bool dll = file.size() > 4 && Lower(FromUtf8(file.substr(file.size() - 4))) == L".dll";
  if (!dll) {
    out.push_back(native);
    return out;
  }
  const std::string stem = file.substr(0, file.size() - 4);
  const std::string lowerStem = ToUtf8(Lower(FromUtf8(stem)));
  std::vector<std::string> folders;
  if (!dir.empty()) folders.push_back(dir);
  folders.push_back(ProgramFolder() + "/");
  // For "Foo.dll" each folder is tried with libFoo.so, libfoo.so, Foo.so and Foo.dll, in that
  // order.
  for (const auto& f : folders)
    for (const std::string& n : {"lib" + stem + ".so", "lib" + lowerStem + ".so", stem + ".so", file})
      out.push_back(f + n);
  if (dir.empty()) out.push_back("lib" + stem + ".so");  // the loader's own search path
  return out;
}

}  // namespace

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  std::wstring path;
  {
    ModuleTable& t = Modules();
    std::lock_guard<std::mutex> lock(t.mutex);
    Module* m = hModule ? SlotOf(t, hModule) : &t.slots[0];
    if (!m || m->system) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    // The path is copied under the lock, so the caller's buffer is filled after the lock is
    // released.
    path = FromUtf8(m->path);
  }
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The NUL needs room too: a path of 10 characters fits in 11. With nSize 10 it is cut to 9
  // characters and the NUL, and 10 is returned.
  if (path.size() >= nSize) {
    wmemcpy(lpFilename, path.c_str(), nSize - 1);
    lpFilename[nSize - 1] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  wmemcpy(lpFilename, path.c_str(), path.size() + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}

HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
  ModuleTable& t = Modules();
  if (!lpModuleName) return HandleOf(0);
  const std::wstring lower = Lower(lpModuleName);
  std::lock_guard<std::mutex> lock(t.mutex);
  for (size_t i = 1; i < t.slots.size(); ++i) {
    const Module& m = t.slots[i];
    if (m.refs <= 0) continue;
    std::wstring name = Lower(FromUtf8(m.path.substr(m.path.find_last_of('/') + 1)));
    if (name == lower) return HandleOf(i);
    // The name on disk can differ from the one asked for, so the possible paths are compared too:
    // this is how "Foo.dll" finds a loaded libfoo.so beside the program.
    for (const auto& c : Candidates(NativePath(lpModuleName)))
      if (c == m.path) return HandleOf(i);
  }
  // Reached only when the loop found no slot, so each system DLL gets one pseudo module; later
  // calls find it by its name.
  if (IsSystemDll(lower)) {
    // System DLLs are always "loaded".
    Module m;
    m.system = true;
    m.refs = 1;
    m.path = ToUtf8(lower);
    t.slots.push_back(m);
    return HandleOf(t.slots.size() - 1);
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

BOOL GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule) {
  if (!phModule) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *phModule = nullptr;
  if (!(dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)) {
    *phModule = GetModuleHandleW(lpModuleName);
    return *phModule != nullptr;
  }
  Dl_info info;
  // With this flag lpModuleName is an address inside a module, not text, and must not be read as a
  // string.
  if (!dladdr(reinterpret_cast<const void*>(lpModuleName), &info) || !info.dli_fname) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  std::string path = info.dli_fname;
  char real[4096];
  // The loader may report a relative or linked path. Slots hold resolved paths, so it is resolved
  // before comparing.
  if (realpath(path.c_str(), real)) path = real;
  ModuleTable& t = Modules();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (path == t.slots[0].path) {
    *phModule = HandleOf(0);
    return TRUE;
  }
  for (size_t i = 1; i < t.slots.size(); ++i)
    if (t.slots[i].refs > 0 && t.slots[i].path == path) {
      *phModule = HandleOf(i);
      return TRUE;
    }
  Module m;
  m.path = path;
  m.refs = 1;
  m.dl = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);  // it is mapped: this only takes a reference
  t.slots.push_back(m);
  *phModule = HandleOf(t.slots.size() - 1);
  return TRUE;
}

HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
  ZSYS_TRACE("LoadLibrary(%ls)", lpLibFileName ? lpLibFileName : L"(null)");
  if (!lpLibFileName || !*lpLibFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::wstring lower = Lower(lpLibFileName);
  // Only the part after the last slash or backslash counts. Without one, find_last_of gives npos,
  // and npos + 1 wraps to 0, which keeps the whole name.
  if (IsSystemDll(lower.substr(lower.find_last_of(L"/\\") + 1))) return GetModuleHandleW(lower.substr(lower.find_last_of(L"/\\") + 1).c_str());
  bool sawFile = false;
  for (const std::string& candidate : Candidates(NativePath(lpLibFileName))) {
    const bool onSearchPath = candidate.find('/') == std::string::npos;
    // A bare name skips the file check, because only the loader knows which folders it will
    // search.
    if (!onSearchPath && !IsFile(candidate)) continue;
    sawFile = sawFile || !onSearchPath;
    void* dl = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) continue;
    std::string path = candidate;
    // A bare name does not say where the library was found, so its real path is taken from the
    // loader's link map.
    if (link_map* map = nullptr; onSearchPath && dlinfo(dl, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name)
      path = map->l_name;
    char real[4096];
    if (realpath(path.c_str(), real)) path = real;
    ModuleTable& t = Modules();
    // Locked only after dlopen, which runs the library's constructors; these may call functions
    // here that need the same mutex.
    std::lock_guard<std::mutex> lock(t.mutex);
    for (size_t i = 1; i < t.slots.size(); ++i)
      if (t.slots[i].refs > 0 && t.slots[i].path == path) {
        ++t.slots[i].refs;
        // dlopen has added a reference of its own. After two loads refs is 2 but one loader
        // reference remains, which the last FreeLibrary gives back.
        dlclose(dl);  // keep one loader reference per module
        return HandleOf(i);
      }
    Module m;
    m.dl = dl;
    m.path = path;
    m.refs = 1;
    t.slots.push_back(m);
    return HandleOf(t.slots.size() - 1);
  }
  // A file that was found but could not be opened gives ERROR_BAD_EXE_FORMAT; finding none at all
  // gives ERROR_MOD_NOT_FOUND.
  SetLastError(sawFile ? ERROR_BAD_EXE_FORMAT : ERROR_MOD_NOT_FOUND);
  return nullptr;
}

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
  if (!lpLibFileName) return LoadLibraryW(nullptr);
  const std::wstring w = FromUtf8(lpLibFileName);
  return LoadLibraryW(w.c_str());
}

BOOL FreeLibrary(HMODULE hLibModule) {
  void* dl = nullptr;
  {
    ModuleTable& t = Modules();
    std::lock_guard<std::mutex> lock(t.mutex);
    Module* m = SlotOf(t, hLibModule);
    if (!m) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (m == &t.slots[0] || m->system) return TRUE;  // never unloaded
    if (--m->refs == 0) {
      // Taken out of the slot and closed after the lock is released, because the library's
      // destructors run inside dlclose and may call back into these functions.
      dl = m->dl;
      m->dl = nullptr;
    }
  }
  if (dl) dlclose(dl);
  return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  ZSYS_TRACE("GetProcAddress(%p, %s)", static_cast<void*>(hModule),
             reinterpret_cast<uintptr_t>(lpProcName) < 0x10000 ? "(ordinal)" : lpProcName);
  ModuleTable& t = Modules();
  std::lock_guard<std::mutex> lock(t.mutex);
  Module* m = SlotOf(t, hModule);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Values below 0x10000 are ordinals, not pointers, so this test must come before the name is
  // read.
  if (!lpProcName || reinterpret_cast<uintptr_t>(lpProcName) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* sym = nullptr;
  if (m->system) {
    auto it = m->exports.find(lpProcName);
    if (it != m->exports.end()) return it->second;
  } else {
    // The program has no dl handle, so its symbols are looked up in the global scope. Libraries
    // loaded here use RTLD_LOCAL and do not add theirs to it.
    sym = dlsym(m->dl ? m->dl : RTLD_DEFAULT, lpProcName);
  }
  if (!sym) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(sym);
}

namespace zplatform::sys {

void RegisterSystemProcAddress(LPCWSTR moduleName, LPCSTR procName, FARPROC proc) {
  // Must come before the lock, since GetModuleHandleW takes the same mutex. It also creates the
  // pseudo module on first use.
  HMODULE h = GetModuleHandleW(moduleName);
  ModuleTable& t = Modules();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Registering a name again replaces the earlier function. A module that is not a pseudo module
  // is passed over silently.
  if (Module* m = SlotOf(t, h); m && m->system) m->exports[procName] = proc;
}

}  // namespace zplatform::sys

namespace zplatform::sys {

namespace {

bool OwnedAndClosed(const struct stat& st) {
  // Mode 0755 passes and 0775 fails because of the group write bit. The owner must be root or the
  // effective user.
  return (st.st_uid == 0 || st.st_uid == geteuid()) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

BOOL IsTrustedModuleFile(LPCWSTR path) {
  if (path == nullptr || *path == 0) return FALSE;
  char real[PATH_MAX];
  // Links are resolved first, so the checks below apply to the real file and the folder that holds
  // it, not to the link.
  if (realpath(NativePath(path).c_str(), real) == nullptr) return FALSE;
  struct stat file {};
  if (stat(real, &file) != 0 || !S_ISREG(file.st_mode) || !OwnedAndClosed(file)) return FALSE;
  std::string folder(real);
  // "/opt/p/x.so" is cut to "/opt/p". For "/x.so" the slash is at 0, and the minimum of 1 keeps
  // "/" instead of an empty path.
  folder.resize(std::max<size_t>(folder.find_last_of('/'), 1));
  struct stat dir {};
  return stat(folder.c_str(), &dir) == 0 && S_ISDIR(dir.st_mode) && OwnedAndClosed(dir) ? TRUE : FALSE;
}

}  // namespace zplatform::sys
