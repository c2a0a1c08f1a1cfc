// ZantiMorlApp_test.cpp: the application installs logging at start and releases it at the end.
#include "app/config/RegistryPaths.h"
#include "app/shell/ZantiMorlApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/InfoTracker.h"
#include "platform/base/testing/TempDir.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHives.h"

namespace {

namespace fs = std::filesystem;
using ZANTITV::LOG::InfoTracker;

// Settings answering only "LogMode".
class ModeOnly : public ZANTITV::LOG::LogSettingsSource {
 public:
  explicit ModeOnly(DWORD mode) : mode_(mode) {}
  bool ReadUserPath(CString&) override { return false; }
  bool ReadLogDword(LPCWSTR name, DWORD& value) override {
    // Any other name is answered false, as a missing value, and leaves value untouched.
    if (std::wstring(name) != L"LogMode") return false;
    value = mode_;
    return true;
  }
  bool ReadLogString(LPCWSTR, CString&) override { return false; }

 private:
  DWORD mode_;
};

// A private home with its data and documents folders for each test.
class ZantiMorlAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, apart from an empty one, so TearDown can unset it
      // again instead of setting it empty.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    tmp_ = std::make_unique<zplatform::base::testing::TempDir>("shell-home");
    home_ = tmp_->path();
    fs::create_directories(home_ / "Documents");
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
    // With this unset, the documents folder is expected at Documents below HOME, where the tests
    // look for MORL_ERROR_LOG.log.
    unsetenv("XDG_DOCUMENTS_DIR");
    // Drops a registry left by an earlier test, so InitLogTracker starts without one in the new
    // home.
    InfoTracker::ReleaseInstance();
  }
  void TearDown() override {
    // The log registry goes before the folder that holds its files; tmp_ is reset last, once the
    // environment is restored.
    InfoTracker::ReleaseInstance();
    // Later tests of the program must not write into the removed home (and make it again).
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    tmp_.reset();
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  std::unique_ptr<zplatform::base::testing::TempDir> tmp_;
  fs::path home_;
};

TEST_F(ZantiMorlAppTest, DefaultsGiveTheErrorFileAndReleaseAtExit) {
  // Without a source the constructor takes the registry's settings. InitInstance is not run, so
  // ExitInstance finds no frame, COM, GDI+ token or mutex to take down, only the log registry.
  CZantiMorlApp app;
  app.InitLogTracker();
  ASSERT_NE(nullptr, app.GetRootLogger());
  EXPECT_TRUE(InfoTracker::GetInstance()->IsReady());
  app.GetRootLogger()->Error(L"Main Frame Initializes fail !!");
  // The file is read while the logger still exists, so the line must have reached it by the time
  // Error returns.
  std::ifstream in(home_ / "Documents" / "MORL_ERROR_LOG.log");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(std::string::npos, text.str().find("[ROOT][ERROR]: Main Frame Initializes fail !!\r\n"));
  // InitLogTracker makes the mapped default folder before logging is configured, so it exists even
  // though the log went to Documents.
  EXPECT_TRUE(fs::is_directory(home_ / "data" / "zantiquorvane"));
  EXPECT_EQ(0, app.ExitInstance());
  EXPECT_EQ(nullptr, InfoTracker::PeekInstance());
}

TEST_F(ZantiMorlAppTest, RotatingFilesGoBelowLocalData) {
  CZantiMorlApp app(std::make_unique<ModeOnly>(1));
  app.InitLogTracker();
  app.GetRootLogger()->Info(L"started");
  EXPECT_TRUE(fs::exists(home_ / "data" / "zantiquorvane" / "MORLLog_1.log"));
  app.ExitInstance();
}

TEST_F(ZantiMorlAppTest, ReadsTheLogModeFromTheMachineRegistry) {
  auto setMode = [&](const DWORD* mode) {
    zplatform::registry::OpenMachineHiveForInstall(zplatform::registry::MachineHivePath());
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, zanti::config::keys::kProductLog, 0, nullptr, 0,
                                             KEY_WRITE, nullptr, &key, nullptr));
    // A null pointer removes the value. The last call uses this so that the test of the defaults,
    // which reads the same registry, does not meet mode 1.
    if (mode) {
      RegSetValueExW(key, L"LogMode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(mode), sizeof(DWORD));
    } else {
      RegDeleteValueW(key, L"LogMode");
    }
    RegCloseKey(key);
    // Ends the opening made for writing before the application reads the value.
    zplatform::registry::ResetHives();
  };
  const DWORD rotating = 1;
  setMode(&rotating);
  CZantiMorlApp app;
  app.InitLogTracker();
  ASSERT_NE(nullptr, app.GetRootLogger());
  app.GetRootLogger()->Info(L"from the registry's mode");
  EXPECT_TRUE(fs::exists(home_ / "data" / "zantiquorvane" / "MORLLog_1.log"));
  // Shows that the mode was really read: the default would have written this file instead.
  EXPECT_FALSE(fs::exists(home_ / "Documents" / "MORL_ERROR_LOG.log"));
  app.ExitInstance();
  setMode(nullptr);
}

TEST_F(ZantiMorlAppTest, ModeThreeLeavesNoRootAndExitStillReleasesTheRegistry) {
  CZantiMorlApp app(std::make_unique<ModeOnly>(3));
  app.InitLogTracker();
  EXPECT_EQ(nullptr, app.GetRootLogger());
  // A null root logger does not mean a missing registry, which is why ExitInstance goes by
  // m_bLogConfigured.
  EXPECT_NE(nullptr, InfoTracker::PeekInstance());
  EXPECT_EQ(0, app.ExitInstance());
  EXPECT_EQ(nullptr, InfoTracker::PeekInstance());
}

}  // namespace
