// IepgFixture.h: a scratch world for one handler test: its own request folder, XDG folders and
// registry values, and an application object whose program folder is the tests' one (a fake
// decryption library and the style sheet beside it) and whose boxes and reports are recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "iepg/ZantiIEPGApp.h"
#include "platform/registry/Registry.h"
#include "platform/win/WinUser.h"

namespace zanti::iepg::testing {

// The key the fake library is given when the machine hive holds kScrambledKey.
extern const uint8_t kTestKey[32];
inline constexpr uint32_t kTestTargetId = 0x12345;
// Writes "T_ID" and "T_Data" into the open machine key of the service, so that the handler gives
// the fake library kTestKey.
void WriteFakeLibraryKey(HKEY serviceKey);

// An application object that shows no box: it records the texts, and the reports.
class TestIepgApp : public CZantiIEPGApp {
 public:
  explicit TestIepgApp(std::wstring programPath) : programPath_(std::move(programPath)) {}
  std::vector<std::wstring> boxes;
  std::vector<std::string> reports;
  // Runs the whole handler for this command-line tail; the exit code.
  int RunWith(const std::wstring& tail);

 protected:
  int ShowBox(LPCWSTR text) override;
  DWORD ProgramFileName(LPWSTR buffer, DWORD size) override;
  void Report(const std::string& why) override { reports.push_back(why); }

 private:
  std::wstring programPath_;
  std::wstring tail_;
};

// The main program's window, here in the test process: its class name and its allow list.
class TestMainWindow {
 public:
  TestMainWindow();
  ~TestMainWindow();
  TestMainWindow(const TestMainWindow&) = delete;
  TestMainWindow& operator=(const TestMainWindow&) = delete;
  // The hand-off messages (1573, 1574) that reached the window since the last call.
  std::vector<MSG> Taken();
  HWND hwnd = nullptr;
};

class IepgTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The machine hive as the installer writes it, with the fake library's key.
  void InstallMachineValues();
  void SetMachineNumber(const wchar_t* name, uint32_t value);
  void DeleteMachineValue(const wchar_t* name);
  void SetUserText(const wchar_t* name, const std::wstring& value);
  void SetUserNumber(const wchar_t* name, uint32_t value);
  // A programme file in the scratch folder; sealed for the fake library when asked.
  std::string WriteInput(const std::string& name, const std::string& xml, bool sealed = false);
  std::vector<std::string> RequestFiles() const;
  static std::string ReadAll(const std::string& path);

  std::string scratch_;
  std::string requests_;  // the user's "Data Path", ending in "/"
  std::wstring program_ = L"" IEPG_TEST_DIR L"/ZantiIEPG";

 private:
  std::vector<std::pair<std::string, std::string>> savedEnv_;
};

}  // namespace zanti::iepg::testing
