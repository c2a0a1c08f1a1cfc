// Shell_test.cpp: shell folders, modules, environment and ShellExecute, with a scratch HOME.
#include "platform/sys/Shell.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/base/testing/TempDir.h"
#include "platform/sys/Environment.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/Module.h"
#include "platform/sys/ShellFolders.h"

namespace {

using zplatform::base::testing::TempDir;

// Checks the shell, folder, environment, module and file operation calls against real files and
// processes. Cases that depend on the environment use ScratchHome, which clears the listed
// variables and points HOME at a temporary folder; the module cases run without it. Programs
// started by ShellExecuteW report through a log file that WaitForFile polls, because the call
// returns before they finish. Wide and Narrow convert one character at a time, so they suit ASCII
// text only.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
std::string Narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// A scratch HOME with its own XDG variables, restored afterwards.
class ScratchHome : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_ = std::make_unique<TempDir>("home");
    home_ = tmp_->Narrow();
    // Clearing the variables keeps the settings of the machine running the tests out of the
    // results.
    for (const char* v : kVars) {
      const char* old = getenv(v);
      // nullopt records that the variable was unset, which differs from set but empty when it is
      // put back.
      saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(v);
    }
    setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    // The environment is put back before the folder is removed, so HOME stops naming it first.
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    tmp_.reset();
  }
  // A variable that a case changes must be listed here, or be restored by the case itself, or it
  // leaks into later tests.
  static constexpr const char* kVars[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_VIDEOS_DIR",
                                          "XDG_DOCUMENTS_DIR", "XDG_PICTURES_DIR", "XDG_MUSIC_DIR", "PATH",
                                          "ZANTI_DEBUG_OUTPUT"};
  std::unique_ptr<TempDir> tmp_;
  std::string home_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ScratchHome, FoldersMapToXdgAndAreMadeOnRequest) {
  mkdir((home_ + "/.config").c_str(), 0700);
  // The leading comment line must be passed over, "$HOME" expanded and the quotes removed.
  std::ofstream(home_ + "/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                    << "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n"
                                                    << "XDG_PICTURES_DIR=\"/nowhere/Bilder\"\n";
  setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);
  struct Row { int csidl; std::string path; };
  const Row rows[] = {
      {CSIDL_MYVIDEO, home_ + "/Filme"},
      {CSIDL_PERSONAL, home_ + "/Documents"},
      {CSIDL_MYMUSIC, home_ + "/Music"},
      {CSIDL_LOCAL_APPDATA, home_ + "/data"},
      {CSIDL_APPDATA, home_ + "/.config"},
  };
  for (const Row& r : rows) {
    // The filler shows that the path is written even when the result is S_FALSE.
    WCHAR path[MAX_PATH] = L"poison";
    const HRESULT hr = SHGetFolderPathW(nullptr, r.csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    EXPECT_EQ(Narrow(path), r.path) << r.csidl;
    EXPECT_EQ(hr, r.csidl == CSIDL_APPDATA ? S_OK : S_FALSE) << r.csidl;  // only .config exists
  }
  WCHAR path[MAX_PATH];
  // The earlier row got S_FALSE for this same folder; the create flag makes it and turns the
  // answer into S_OK.
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_MYVIDEO | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
  EXPECT_EQ(GetFileAttributesW(path) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  // A folder that doesn't exist is still reported as configured, even outside the home folder.
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_MYPICTURES, nullptr, 0, path), S_FALSE);
  EXPECT_EQ(Narrow(path), "/nowhere/Bilder");
  setenv("XDG_PICTURES_DIR", (home_ + "/Pics").c_str(), 1);  // the variable wins over the file
  EXPECT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_MYPICTURES, TRUE));
  EXPECT_EQ(Narrow(path), home_ + "/Pics");
  wcscpy(path, L"poison");
  // FolderFor has no case for 0x7F, and a failed call must leave the buffer as it was.
  EXPECT_EQ(SHGetFolderPathW(nullptr, 0x7F, nullptr, 0, path), E_INVALIDARG);
  EXPECT_EQ(std::wstring(path), L"poison");
}

TEST_F(ScratchHome, RuntimeFolderPlaceholderIsOnlyThePrivateFolder) {
  const char* old = getenv("XDG_RUNTIME_DIR");
  // XDG_RUNTIME_DIR is not among kVars, so this case saves and restores it itself.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_RUNTIME_DIR", home_.c_str(), 1);
  // The runtime folder is placed here only if no one else may enter the parent.
  chmod(home_.c_str(), 0700);
  WCHAR out[MAX_PATH];
  ExpandEnvironmentStringsW(L"%ZANTI_RUNTIME_DIR%/iepg/", out, MAX_PATH);
  const std::string expanded = Narrow(out);
  ASSERT_EQ(expanded.rfind(home_ + "/", 0), 0u) << expanded;
  // "/" and "/iepg/" take 7 characters, so a greater length proves that the folder between them
  // has a name of its own.
  ASSERT_GT(expanded.size(), home_.size() + 7);
  EXPECT_EQ(expanded.substr(expanded.size() - 6), "/iepg/");
  // Cutting the 6 characters of "/iepg/" leaves the runtime folder.
  const std::string folder = expanded.substr(0, expanded.size() - 6);
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A folder others may enter is not the runtime folder: the text stays as written.
  chmod(folder.c_str(), 0755);
  ExpandEnvironmentStringsW(L"%ZANTI_RUNTIME_DIR%/iepg/", out, MAX_PATH);
  EXPECT_EQ(Narrow(out), "%ZANTI_RUNTIME_DIR%/iepg/");
  if (saved) setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(ScratchHome, EnvironmentCalls) {
  EXPECT_TRUE(SetEnvironmentVariableW(L"ZANTI_T", L"v\u00e9"));
  WCHAR buf[8] = L"zzzzzzz";
  // Two characters and the NUL need 3 places; with 2 offered the call returns the 3 and leaves the
  // buffer alone, as the next check shows.
  EXPECT_EQ(GetEnvironmentVariableW(L"ZANTI_T", buf, 2), 3u);  // short: size with NUL
  EXPECT_EQ(buf[0], L'z');
  EXPECT_EQ(GetEnvironmentVariableW(L"ZANTI_T", buf, 8), 2u);
  EXPECT_EQ(std::wstring(buf), L"v\u00e9");
  // A null value removes the variable, so the next read reports it as not found.
  EXPECT_TRUE(SetEnvironmentVariableW(L"ZANTI_T", nullptr));
  EXPECT_EQ(GetEnvironmentVariableW(L"ZANTI_T", buf, 8), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
  WCHAR out[MAX_PATH];
  // A known name is replaced, an unknown one keeps its percent signs, and a lone "%" is plain
  // text. The returned count includes the NUL.
  const DWORD n = ExpandEnvironmentStringsW(L"%USERPROFILE%/x %NOPE% 100%", out, MAX_PATH);
  EXPECT_EQ(Narrow(out), home_ + "/x %NOPE% 100%");
  EXPECT_EQ(n, wcslen(out) + 1);
  // With too small a buffer the result is the size needed, NUL included.
  EXPECT_EQ(ExpandEnvironmentStringsW(L"%USERPROFILE%", out, 2), home_.size() + 1);
  DWORD size = 0;
  // The failed call stores the needed size, which then sizes the string for the second call.
  EXPECT_FALSE(GetUserNameW(nullptr, &size));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  std::wstring user(size, L'\0');
  EXPECT_TRUE(GetUserNameW(user.data(), &size));
  EXPECT_EQ(size, wcslen(user.c_str()) + 1);
  DWORD csize = 1;
  WCHAR host[256];
  // One place is too few for any name. The failure stores the needed size in csize, and the next
  // call relies on it.
  EXPECT_FALSE(GetComputerNameW(host, &csize));
  EXPECT_EQ(GetLastError(), ERROR_BUFFER_OVERFLOW);
  EXPECT_TRUE(GetComputerNameW(host, &csize));
  // This count leaves out the NUL, unlike the one from GetUserNameW above.
  EXPECT_EQ(csize, wcslen(host));
}

TEST_F(ScratchHome, DebugOutputOnlyWhenAsked) {
  testing::internal::CaptureStderr();
  // SetUp has cleared ZANTI_DEBUG_OUTPUT, so this text must be missing from the exact comparison
  // below.
  OutputDebugStringW(L"hidden\n");
  setenv("ZANTI_DEBUG_OUTPUT", "1", 1);
  OutputDebugStringW(L"[Debug][CMainFrame::Entry] shown\n");
  OutputDebugStringA("narrow\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Debug][CMainFrame::Entry] shown\nnarrow\n");
}

std::string WaitForFile(const std::string& path) {
  // Tries 500 times with 10 ms between, about 5 seconds in all, before giving up.
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    // The stand-ins write a line at a time and "end" last.
    std::string text = ss.str();
    // Waiting for the closing "end" line avoids reading a log that is half written. The size test
    // comes first because size() - 4 would wrap around for a shorter text.
    if (text.size() >= 4 && text.compare(text.size() - 4, 4, "end\n") == 0) return text;
    usleep(10000);
  }
  // This can't equal any expected log, so a program that never reported makes the comparison fail.
  return "<none>";
}

TEST_F(ScratchHome, ShellExecuteRunsProgramsWithArgumentsAndOpensTheRest) {
  const TempDir programs("shell-bin", TempDir::Kind::kExecutable);
  const std::string bin = programs.Narrow(), log = home_ + "/log.txt";
  // A stand-in xdg-open and a program, both recording their arguments one per line.
  for (const std::string name : {"xdg-open", "prog"}) {
    std::ofstream s(bin + "/" + name);
    // The script names its shell by full path and uses only shell built-ins, so it works with the
    // narrowed PATH set below.
    s << "#!/bin/sh\nfor a in \"$@\"; do echo \"" << name << ":$a\" >> '" << log << "'; done\necho end >> '" << log
      << "'\n";
    s.close();
    chmod((bin + "/" + name).c_str(), 0700);
  }
  setenv("PATH", bin.c_str(), 1);
  HINSTANCE r = ShellExecuteW(nullptr, L"open", Wide(bin + "/prog").c_str(), L"//restart \"a b\" ;rm", nullptr, SW_SHOW);
  EXPECT_GT(reinterpret_cast<INT_PTR>(r), 32);
  // The quotes group "a b" into one argument, and ";rm" arrives as plain text because no shell
  // reads the parameters.
  EXPECT_EQ(WaitForFile(log), "prog://restart\nprog:a b\nprog:;rm\nend\n");
  // The scripts append to the log, so it is removed before the next start.
  unlink(log.c_str());
  // The file has no execute permission, which sends it to xdg-open instead of being run.
  std::ofstream(home_ + "/movie.mpg") << "x";
  r = ShellExecuteW(nullptr, nullptr, Wide(home_ + "/movie.mpg").c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  EXPECT_GT(reinterpret_cast<INT_PTR>(r), 32);
  EXPECT_EQ(WaitForFile(log), "xdg-open:" + home_ + "/movie.mpg\nend\n");
  unlink(log.c_str());
  r = ShellExecuteW(nullptr, L"open", L"https://example.invalid/a?b=1&c", nullptr, nullptr, SW_SHOW);
  EXPECT_GT(reinterpret_cast<INT_PTR>(r), 32);
  // The "?" and "&" must arrive unchanged in a single argument.
  EXPECT_EQ(WaitForFile(log), "xdg-open:https://example.invalid/a?b=1&c\nend\n");
  struct Row { LPCWSTR verb; std::string file; INT_PTR expected; };
  // A missing file in an existing folder and a missing folder give different codes. The "print"
  // row names an existing file, so the verb alone causes its failure.
  const Row rows[] = {{L"open", home_ + "/none.mpg", SE_ERR_FNF},
                      {L"open", home_ + "/nodir/none.mpg", SE_ERR_PNF},
                      {L"print", home_ + "/movie.mpg", SE_ERR_NOASSOC}};
  for (const Row& row : rows)
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, row.verb, Wide(row.file).c_str(), nullptr, nullptr, 1)),
              row.expected)
        << row.file;
  // xdg-open can't be found now; the spawn fails with ENOENT, which is reported as no association
  // for an existing file.
  setenv("PATH", "/nonexistent", 1);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", Wide(home_ + "/movie.mpg").c_str(), nullptr,
                                                    nullptr, SW_SHOW)),
            SE_ERR_NOASSOC);
}

TEST(GetModuleFileName, IsTheRunningProgramAndTruncatesLikeWindows) {
  WCHAR path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  ASSERT_GT(n, 0u);
  EXPECT_NE(std::wstring(path).find(L"zplatform_sys_test"), std::wstring::npos);
  WCHAR small[5];
  // Room for 5 holds 4 characters and the NUL; a cut-off path returns the buffer size, not the
  // length written.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(wcslen(small), 4u);
  EXPECT_EQ(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr));
  HMODULE self = nullptr;
  // With the from-address flag the second argument is an address inside the wanted module, not a
  // name.
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(&GetProcAddress), &self));
  GetModuleFileNameW(self, path, MAX_PATH);
  EXPECT_NE(std::wstring(path).find(L"libzplatform.so"), std::wstring::npos);
}

TEST(LoadLibrary, DllNamesMapToSharedObjects) {
  const TempDir libraries("lib", TempDir::Kind::kExecutable);
  const std::string dir = libraries.Narrow();
  Dl_info info;
  // The cast picks the double overload of cos. dladdr then names the library file holding it, a
  // real shared object that can be copied as a probe.
  ASSERT_TRUE(dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&cos)), &info));
  ASSERT_TRUE(std::filesystem::copy_file(info.dli_fname, dir + "/libZantiProbe.so"));
  // An existing file that is no library must give a different error from a missing one.
  std::ofstream(dir + "/Broken.dll") << "not a library";
  // Both the backslash and the name are mapped: "ZantiProbe.dll" has to find "libZantiProbe.so".
  HMODULE h = LoadLibraryW(Wide(dir + "\\ZantiProbe.dll").c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(LoadLibraryW(Wide(dir + "/ZantiProbe.dll").c_str()), h);  // same module, one more reference
  EXPECT_NE(GetProcAddress(h, "cos"), nullptr);
  EXPECT_EQ(GetProcAddress(h, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetModuleHandleW(L"libZantiProbe.so"), h);
  // Two loads need two frees; the third finds no reference left and reports an invalid handle.
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_FALSE(FreeLibrary(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // A handle that has been fully freed must yield null.
  EXPECT_EQ(GetProcAddress(h, "cos"), nullptr);
  EXPECT_EQ(LoadLibraryW(Wide(dir + "/Missing.dll").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibraryW(Wide(dir + "/Broken.dll").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
}

TEST(LoadLibrary, SystemFolderDllsAreFoundBesideTheProgram) {
  // The card library is named in the system folder; here it lives beside the program.
  WCHAR exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::string folder = Narrow(exe);
  folder = folder.substr(0, folder.find_last_of('/'));
  Dl_info info;
  ASSERT_TRUE(dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&cos)), &info));
  // Named by process, so that copies of this program running side by side keep apart.
  const std::string probe = "ZantiSysProbe" + std::to_string(getpid());
  const std::string copy = folder + "/lib" + probe + ".so";
  ASSERT_EQ(system(("cp " + std::string(info.dli_fname) + " " + copy).c_str()), 0);
  WCHAR windows[MAX_PATH];
  ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  // The probe is not in a SYSTEM32 folder but beside the program, so loading succeeds only if the
  // loader looks there by base name.
  const std::wstring name = std::wstring(windows) + L"\\SYSTEM32\\" + Wide(probe) + L".dll";
  HMODULE h = LoadLibraryW(name.c_str());
  EXPECT_NE(h, nullptr);
  EXPECT_NE(GetProcAddress(h, "sin"), nullptr);
  FreeLibrary(h);
  // The copy sits in the program's own folder, which no fixture cleans up.
  unlink(copy.c_str());
}

// The value 7 lets the test see that the registered function is the one called.
LONG_PTR WINAPI FakeExport() { return 7; }

TEST(GetProcAddress, SystemDllsOfferOnlyWhatWasRegistered) {
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  ASSERT_NE(kernel, nullptr);
  EXPECT_EQ(GetProcAddress(kernel, "GetSystemWow64DirectoryW"), nullptr);  // no 32-bit layer here
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  // Registered as "User32.dll" and loaded as "user32.dll", which shows that case doesn't matter in
  // module names.
  zplatform::sys::RegisterSystemProcAddress(L"User32.dll", "RegisterDeviceNotificationW", &FakeExport);
  HMODULE user = LoadLibraryW(L"user32.dll");
  ASSERT_NE(user, nullptr);
  FARPROC p = GetProcAddress(user, "RegisterDeviceNotificationW");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p(), 7);
  EXPECT_TRUE(FreeLibrary(user));
  EXPECT_EQ(GetModuleHandleW(L"WTSAPI32.DLL") != nullptr, true);
}

}  // namespace

namespace {

TEST_F(ScratchHome, SHFileOperationCopiesFolderTreesAndDeletes) {
  const std::string src = home_ + "/Native/Satellite";
  std::filesystem::create_directories(src + "/sub");
  std::ofstream(src + "/Astra.xml") << "a";
  std::ofstream(src + "/sub/Hotbird.xml") << "h";
  mkdir((home_ + "/User").c_str(), 0700);
  // The added NUL and the one c_str() supplies make the double NUL that ends a path list.
  const std::wstring from = Wide(src) + L'\0';
  // The backslash checks that Windows separators are accepted in the destination.
  const std::wstring to = Wide(home_ + "\\User") + L'\0';
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_COPY;
  op.pFrom = from.c_str();
  op.pTo = to.c_str();
  op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_NOCOPYSECURITYATTRIBS;
  EXPECT_EQ(SHFileOperationW(&op), 0);
  // The destination folder exists, so the tree lands inside it under its own name, "Satellite".
  EXPECT_TRUE(PathFileExistsW(Wide(home_ + "/User/Satellite/Astra.xml").c_str()));
  EXPECT_TRUE(PathFileExistsW(Wide(home_ + "/User/Satellite/sub/Hotbird.xml").c_str()));
  // The pattern matches Astra.xml but not "sub", so the subfolder must survive the delete.
  const std::wstring pattern = Wide(home_ + "/User/Satellite/*.xml") + L'\0';
  op.wFunc = FO_DELETE;
  op.pFrom = pattern.c_str();
  EXPECT_EQ(SHFileOperationW(&op), 0);
  EXPECT_FALSE(PathFileExistsW(Wide(home_ + "/User/Satellite/Astra.xml").c_str()));
  EXPECT_TRUE(PathFileExistsW(Wide(home_ + "/User/Satellite/sub").c_str()));
  const std::wstring missing = Wide(home_ + "/none") + L'\0';
  op.wFunc = FO_COPY;
  op.pFrom = missing.c_str();
  // A source that doesn't exist is reported as an error, not treated as an empty list.
  EXPECT_EQ(SHFileOperationW(&op), static_cast<int>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
