// LogSettings_test.cpp: the log start-up reads its values from the two hives.
#include "app/config/LogSettings.h"

#include <gtest/gtest.h>

#include "app/config/testing/ConfigFixture.h"

namespace zanti::config::testing {
namespace {

TEST_F(ConfigTest, LogSettingsComeFromTheMachineLogKeyAndTheUserPath) {
  InstallMachine([](HKEY product) {
    HKEY log;
    RegCreateKeyExW(product, L"LOG", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &log, nullptr);
    DWORD level = 4, mode = 1;
    RegSetValueExW(log, L"Level", 0, REG_DWORD, reinterpret_cast<BYTE*>(&level), 4);
    RegSetValueExW(log, L"LogMode", 0, REG_DWORD, reinterpret_cast<BYTE*>(&mode), 4);
    // The size is in bytes and counts the terminating null: two characters for "p".
    RegSetValueExW(log, L"LogPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"p"), 2 * sizeof(WCHAR));
    RegCloseKey(log);
  });
  RegistryLogSettings source;
  CString path;
  // Nothing has written the user value yet. The same object finds it after RawSet because it opens
  // the key anew on each read.
  EXPECT_FALSE(source.ReadUserPath(path));
  RawSet(L"", L"UserPath", REG_SZ, TextBytes(L"/data/u"));
  ZANTITV::LOG::LogStartupFolders folders{L"/docs", L"/base"};
  ZANTITV::LOG::LogSettings s = ZANTITV::LOG::ReadLogSettings(source, folders);
  EXPECT_EQ(s.level, 4);
  EXPECT_EQ(s.mode, 1);
  // The registry path wins over both folders passed in.
  EXPECT_EQ(s.userDataFolder, L"/data/u");
  // A marker value: a failed read must leave the caller's variable untouched, so that defaults set
  // beforehand survive.
  DWORD v = 7;
  EXPECT_FALSE(source.ReadLogDword(L"MaxFileSize", v));
  EXPECT_EQ(v, 7u);
}

}  // namespace
}  // namespace zanti::config::testing
