// DeviceKey_test.cpp: a device key handle closes its key whichever way it lets go, and only then.
#include "app/config/DeviceKey.h"

#include <gtest/gtest.h>

#include <utility>

#include "app/config/MorlConfigure.h"
#include "app/config/testing/ConfigFixture.h"

namespace zanti::config::testing {
namespace {

using DeviceKeyTest = ConfigTest;

// ERROR_SUCCESS while the key behind raw is open, ERROR_INVALID_HANDLE once it was closed.
LONG ReadThrough(HKEY raw) {
  DWORD value = 0, size = sizeof value;
  // Goes through the bare handle because the DeviceKey that owned it may be gone. CountryCode has
  // to be stored beforehand, or an open key would not answer ERROR_SUCCESS either.
  return RegQueryValueExW(raw, L"CountryCode", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
}

TEST_F(DeviceKeyTest, EveryWayOfLettingGoClosesTheKey) {
  auto cfg = Started();
  {
    // The creating handle lives in its own scope, so it is closed before the rows start and each
    // row works with a key it opened itself.
    DeviceKey made = cfg->CreateDeviceKey(L"dev");
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(cfg->SetCountryCode(made, 1), ERROR_SUCCESS);
  }
  const struct {
    const char* way;
    void (*letGo)(DeviceKey& key);
  } rows[] = {
      {"reset", [](DeviceKey& key) { key.reset(); }},
      {"an empty handle assigned over it", [](DeviceKey& key) { key = nullptr; }},
      {"moved into a handle whose scope ends", [](DeviceKey& key) { DeviceKey other = std::move(key); }},
      {"its own scope ends", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.way);
    // Declared outside the handle's scope so that the bare value can still be tried once the
    // handle has been destroyed.
    HKEY raw = nullptr;
    {
      DeviceKey key = cfg->OpenDeviceKey(L"dev");
      ASSERT_NE(key, nullptr);
      raw = key->m_hKey;
      ASSERT_EQ(ReadThrough(raw), ERROR_SUCCESS);
      // The last row has no function: its key stays open until the scope ends, and the check after
      // the scope covers it.
      if (row.letGo) {
        row.letGo(key);
        EXPECT_EQ(key, nullptr);
        // Read straight after the release, before another open could be given the same handle
        // value.
        EXPECT_EQ(ReadThrough(raw), ERROR_INVALID_HANDLE);
      }
    }
    EXPECT_EQ(ReadThrough(raw), ERROR_INVALID_HANDLE);
  }
}

TEST_F(DeviceKeyTest, AMoveHandsTheOpenKeyOn) {
  auto cfg = Started();
  DeviceKey first = cfg->CreateDeviceKey(L"dev");
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(cfg->SetCountryCode(first, 1), ERROR_SUCCESS);
  HKEY raw = first->m_hKey;
  DeviceKey second = std::move(first);
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move): the moved-from state is the point
  const bool emptied = first == nullptr;
  EXPECT_TRUE(emptied);
  // The key must outlive the move, with the new handle as its single owner; a copy of the pointer
  // left behind would close it twice.
  EXPECT_EQ(ReadThrough(raw), ERROR_SUCCESS) << "the moved-from handle did not close it";
  DWORD country = 0;
  EXPECT_EQ(cfg->GetCountryCode(second, &country), ERROR_SUCCESS);
  EXPECT_EQ(country, 1u);
}

TEST_F(DeviceKeyTest, TheNamedHandleIsEmptyWithoutAConfigurationANameOrAKey) {
  auto cfg = Started();
  // Calls get() because a temporary handle does not convert to a key pointer. The handle closes at
  // the end of the statement, but the registry key remains for the first row to open.
  ASSERT_NE(cfg->CreateDeviceKey(L"dev").get(), nullptr);
  const struct {
    const char* why;
    CMorlConfigure* configure;
    const wchar_t* name;
    bool opened;
  } rows[] = {
      {"the key exists", cfg.get(), L"dev", true},
      {"no configuration", nullptr, L"dev", false},
      {"no name", cfg.get(), L"", false},
      {"no key of that name", cfg.get(), L"other", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    const DeviceKey key(row.configure, row.name);
    // The first row proves that opening can work at all, without which the empty results would
    // mean little. The last one shows that the constructor opens a key but does not create it.
    EXPECT_EQ(key.get() != nullptr, row.opened);
  }
}

}  // namespace
}  // namespace zanti::config::testing
