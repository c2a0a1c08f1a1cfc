// LogStartup_test.cpp: the start-up settings, their defaults and the sink of each mode.
#include "engine/core/LogStartup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/DebuggerOutput.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/testing/TempFolder.h"

namespace {

using namespace ZANTITV::LOG;
using zanti::core::testing::ReadFileBytes;
using zanti::core::testing::TempFolder;
using zanti::core::testing::WriteFileBytes;
namespace fs = std::filesystem;

// Settings from two maps; a name that is absent reads as missing.
class FakeSettings : public LogSettingsSource {
 public:
  bool ReadUserPath(CString& path) override {
    if (!userPath) return false;
    path = *userPath;
    return true;
  }
  bool ReadLogDword(LPCWSTR name, DWORD& value) override {
    auto it = dwords.find(name);
    if (it == dwords.end()) return false;
    value = it->second;
    return true;
  }
  bool ReadLogString(LPCWSTR name, CString& value) override {
    auto it = strings.find(name);
    if (it == strings.end()) return false;
    value = it->second.c_str();
    return true;
  }
  std::optional<CString> userPath;
  std::map<std::wstring, DWORD> dwords;
  std::map<std::wstring, std::wstring> strings;
};

const char kHeader[] =
    "This is automaticly generated Error log file for Zanti Quorvane.\r\n"
    "Please dont delete it.\r\n"
    "When you will contact Zantivo Technologies Inc, please provide this log file.\r\n\r\n";

int g_lines = 0;
void CountLine(LPCWSTR) { ++g_lines; }

class LogStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InfoTracker::ReleaseInstance();
    g_lines = 0;
    ZANTITV::BASE::SetDebuggerOutputCapture(&CountLine);
    fs::create_directories(folder_.path() / "docs");
    folders_.documents = folder_.Wide("docs");
    folders_.defaultBasePath = folder_.Wide("MORLLog");
  }
  void TearDown() override {
    InfoTracker::ReleaseInstance();
    ZANTITV::BASE::SetDebuggerOutputCapture(nullptr);
  }
  fs::path ErrorFile() const { return folder_.path() / "docs" / "MORL_ERROR_LOG.log"; }
  TempFolder folder_;
  LogStartupFolders folders_;
  FakeSettings settings_;
};

TEST_F(LogStartupTest, MissingValuesGiveTheDefaults) {
  MissingLogSettings none;
  const LogSettings s = ReadLogSettings(none, folders_);
  EXPECT_EQ(2, s.level);
  EXPECT_EQ(0, s.mode);
  EXPECT_EQ(folders_.defaultBasePath, s.basePath);
  EXPECT_EQ(2048000, s.maxFileSize);
  EXPECT_EQ(1, s.cycleCount);
  EXPECT_EQ(folders_.documents, s.userDataFolder);
}

TEST_F(LogStartupTest, FileValuesAreReadOnlyInModeOne) {
  settings_.userPath = CString(L"/data/user");
  settings_.dwords = {{L"Level", 4}, {L"MaxFileSize", 5000}, {L"LogFileCycleCount", 3}};
  settings_.strings = {{L"LogPath", L"%USERPATH%\\Logs"}};
  LogSettings s = ReadLogSettings(settings_, folders_);
  EXPECT_EQ(4, s.level);
  EXPECT_EQ(folders_.defaultBasePath, s.basePath);
  EXPECT_EQ(2048000, s.maxFileSize);
  EXPECT_EQ(1, s.cycleCount);

  settings_.dwords[L"LogMode"] = 1;
  s = ReadLogSettings(settings_, folders_);
  EXPECT_EQ(CString(L"/data/user/ZantiQuorvane"), s.basePath);
  EXPECT_EQ(5000, s.maxFileSize);
  EXPECT_EQ(3, s.cycleCount);

  settings_.strings.clear();
  EXPECT_EQ(folders_.defaultBasePath, ReadLogSettings(settings_, folders_).basePath);
}

TEST_F(LogStartupTest, ModeZeroMakesTheErrorFileWithItsHeader) {
  Logger* root = ConfigureLogging(settings_, folders_, nullptr);
  ASSERT_NE(nullptr, root);
  EXPECT_STREQ(L"ROOT", root->GetName());
  EXPECT_EQ(kHeader, ReadFileBytes(ErrorFile()));
  InfoTracker::GetInstance()->GetLogger(L"Shell")->Error(L"boom");
  EXPECT_EQ(std::string(kHeader) + "[Shell][ERROR]: boom\r\n", ReadFileBytes(ErrorFile()));
  EXPECT_EQ(1, g_lines);
}

TEST_F(LogStartupTest, ErrorFileStartsAfreshOnlyAboveOneMegabyte) {
  for (size_t size : {1048576u, 1048577u}) {
    WriteFileBytes(ErrorFile(), std::string(size, 'x'));
    ConfigureLogging(settings_, folders_, nullptr);
    const std::string text = ReadFileBytes(ErrorFile());
    if (size == 1048576u) {
      EXPECT_EQ(size, text.size());
    } else {
      EXPECT_EQ(kHeader, text);
    }
  }
}

TEST_F(LogStartupTest, ModeOneWritesRotatingFilesWithoutErrorFile) {
  settings_.dwords = {{L"LogMode", 1}, {L"Level", 2}};
  Logger* root = ConfigureLogging(settings_, folders_, nullptr);
  ASSERT_NE(nullptr, root);
  root->Error(L"to the file");
  EXPECT_NE(std::string::npos, ReadFileBytes(folder_.path() / "MORLLog_1.log").find("[ERROR] :to the file\r\n"));
  EXPECT_FALSE(fs::exists(ErrorFile()));
  EXPECT_EQ(0, g_lines);
}

TEST_F(LogStartupTest, ModeTwoAppendsErrorsToTheBasePathOnlyIfItExists) {
  settings_.dwords = {{L"LogMode", 2}};
  ConfigureLogging(settings_, folders_, nullptr)->Error(L"one");
  EXPECT_FALSE(fs::exists(folder_.path() / "MORLLog"));
  WriteFileBytes(folder_.path() / "MORLLog", "");
  InfoTracker::GetInstance()->GetRootLogger()->Error(L"two");
  EXPECT_EQ("[ROOT][ERROR]: two\r\n", ReadFileBytes(folder_.path() / "MORLLog"));
  EXPECT_EQ(2, g_lines);
}

TEST_F(LogStartupTest, UnknownModeLogsNothingAndTheSystemRuns) {
  settings_.dwords = {{L"LogMode", 3}};
  EXPECT_EQ(nullptr, ConfigureLogging(settings_, folders_, nullptr));
  EXPECT_EQ(nullptr, GetLogger(L"Controllayer"));
  ReleaseLogger(nullptr);
  EXPECT_EQ(0, g_lines);
}

}  // namespace
