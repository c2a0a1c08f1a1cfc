// IepgFixture.cpp: the handler tests' scratch world.
#include "iepg/testing/IepgFixture.h"

#include <dirent.h>
#include <stdlib.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "iepg/IepgSettings.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHives.h"
#include "platform/win/MessageFilter.h"

namespace zanti::iepg::testing {

// Builds a throwaway world for a handler test and runs the handler inside the test process. SetUp
// makes a scratch folder, points the XDG folders into it and fills the machine and user registry
// values; a test then adjusts values, writes an input file and calls RunWith. The key below joins
// two paths: WriteFakeLibraryKey stores it scrambled in the registry and WriteInput seals files
// with it, so both must use the same bytes. TearDown puts the environment back and deletes the
// folder.
const uint8_t kTestKey[32] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0x01, 0x23, 0x45,
                              0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5,
                              0x96, 0x87, 0x78, 0x69, 0x5A, 0x4B, 0x3C, 0x2D, 0x1E, 0x0F};

void WriteFakeLibraryKey(HKEY serviceKey) {
  const DWORD id = kTestTargetId;
  RegSetValueExW(serviceKey, L"T_ID", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&id), sizeof id);
  uint8_t scrambled[33] = {0x5A};  // the padding byte is zeroed by the handler
  // Subtracts 0x3D at even positions and 0x6B at odd ones, wrapping modulo 256: 0x10 is stored as
  // 0xD3 and 0x32 as 0xC7. Adding the same amounts back gives the key.
  for (int i = 0; i < 32; ++i) scrambled[i] = static_cast<uint8_t>(kTestKey[i] - (i % 2 == 0 ? 0x3D : 0x6B));
  scrambled[32] = 0x5A;
  RegSetValueExW(serviceKey, L"T_Data", 0, REG_BINARY, scrambled, sizeof scrambled);
}

int TestIepgApp::RunWith(const std::wstring& tail) {
  // m_lpszCmdLine only points at the text, so a member holds the copy for as long as the
  // application object lives.
  tail_ = tail;
  m_lpszCmdLine = tail_.c_str();
  InitInstance();
  return ExitInstance();
}

int TestIepgApp::ShowBox(LPCWSTR text) {
  boxes.emplace_back(text);
  return IDOK;
}

DWORD TestIepgApp::ProgramFileName(LPWSTR buffer, DWORD size) {
  // The terminator needs room too: a path of 5 characters fits a buffer of 6, but with a size of 5
  // the result is 0 and nothing is written.
  if (programPath_.size() >= size) return 0;
  std::wmemcpy(buffer, programPath_.c_str(), programPath_.size() + 1);
  return static_cast<DWORD>(programPath_.size());
}

TestMainWindow::TestMainWindow() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpszClassName = L"ZantiQuorvane";
  wc.lpfnWndProc = DefWindowProcW;
  RegisterClassExW(&wc);
  hwnd = CreateWindowExW(0, L"ZantiQuorvane", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(hwnd);
  // Lets other processes post the two hand-off messages; the numbers and the class name must match
  // the values SetUp stores for the user.
  for (UINT m : {1573u, 1574u}) ChangeWindowMessageFilterEx(hwnd, m, MSGFLT_ALLOW, nullptr);
}

TestMainWindow::~TestMainWindow() { DestroyWindow(hwnd); }

std::vector<MSG> TestMainWindow::Taken() {
  std::vector<MSG> out;
  MSG m{};
  // Empties the window's queue, dropping other messages, so the next call sees only what arrived
  // later.
  while (PeekMessageW(&m, hwnd, 0, 0, PM_REMOVE))
    if (m.message == 1573 || m.message == 1574) out.push_back(m);
  return out;
}

void IepgTest::SetUp() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zanti-iepg-XXXXXX").string();
  // mkdtemp replaces the X's in place, so tmpl holds the real folder name afterwards.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  scratch_ = tmpl;
  requests_ = scratch_ + "/requests/";
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
    const char* old = getenv(name);
    savedEnv_.emplace_back(name, old ? old : "");
  }
  setenv("XDG_DATA_HOME", (scratch_ + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (scratch_ + "/config").c_str(), 1);
  zplatform::registry::ResetHives();
  // Hive files left at these paths would leak values into this test; remove() just returns false
  // when there is none.
  std::filesystem::remove(zplatform::registry::UserHivePath());
  std::filesystem::remove(zplatform::registry::MachineHivePath());
  InstallMachineValues();
  SetUserText(L"Data Path", std::wstring(requests_.begin(), requests_.end()));
  SetUserText(L"Class Name", L"ZantiQuorvane");
  SetUserNumber(L"MessageID Record", 1574);
  SetUserNumber(L"MessageID Watch", 1573);
}

void IepgTest::TearDown() {
  zplatform::registry::ResetHives();
  for (auto& [name, value] : savedEnv_) {
    if (value.empty()) unsetenv(name.c_str());
    else setenv(name.c_str(), value.c_str(), 1);
  }
  std::error_code ec;
  // The error_code overload keeps a failed clean-up from throwing out of TearDown.
  std::filesystem::remove_all(scratch_, ec);
}

void IepgTest::InstallMachineValues() {
  zplatform::registry::OpenMachineHiveForInstall(zplatform::registry::MachineHivePath());
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kIepgKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::wstring dataPath = L"%ZANTI_RUNTIME_DIR%/iepg/";
  // The size of a REG_SZ value is in bytes and counts the terminator: 25 characters are stored as
  // 26 wide characters.
  RegSetValueExW(key, L"Data Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(dataPath.c_str()),
                 static_cast<DWORD>((dataPath.size() + 1) * sizeof(wchar_t)));
  WriteFakeLibraryKey(key);
  RegCloseKey(key);
  zplatform::registry::ResetHives();
}

void IepgTest::SetMachineNumber(const wchar_t* name, uint32_t value) {
  zplatform::registry::OpenMachineHiveForInstall(zplatform::registry::MachineHivePath());
  HKEY key = nullptr;
  // Opens without creating, so InstallMachineValues must have made the key first; the user setters
  // create theirs on demand.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kIepgKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  const DWORD v = value;
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
  RegCloseKey(key);
  zplatform::registry::ResetHives();
}

void IepgTest::DeleteMachineValue(const wchar_t* name) {
  zplatform::registry::OpenMachineHiveForInstall(zplatform::registry::MachineHivePath());
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kIepgKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  RegDeleteValueW(key, name);
  RegCloseKey(key);
  zplatform::registry::ResetHives();
}

void IepgTest::SetUserText(const wchar_t* name, const std::wstring& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kIepgKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

void IepgTest::SetUserNumber(const wchar_t* name, uint32_t value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kIepgKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD v = value;
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
  RegCloseKey(key);
}

std::string IepgTest::WriteInput(const std::string& name, const std::string& xml, bool sealed) {
  std::string path = scratch_ + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::string bytes = xml;
  if (sealed) {
    // The key repeats every 32 bytes. A leading "<" (0x3C) is stored as 0x2C, since the first key
    // byte is 0x10.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ kTestKey[i % 32]);
    std::string header = "ZFAKESEAL";
    // Low byte first: 0x12345 becomes 45 23 01 00. With the 9-byte mark before it, the sealed text
    // starts at offset 13, where the fake library looks for it.
    for (int i = 0; i < 4; ++i) header += static_cast<char>((kTestTargetId >> (8 * i)) & 0xFF);
    bytes = header + bytes;
  }
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::vector<std::string> IepgTest::RequestFiles() const {
  std::vector<std::string> names;
  // A request folder that was never created counts as empty.
  if (DIR* d = opendir(requests_.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    closedir(d);
  }
  // readdir gives no fixed order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::string IepgTest::ReadAll(const std::string& path) {
  // A missing file reads as empty text, which lets a test poll until another process has written
  // it.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace zanti::iepg::testing
