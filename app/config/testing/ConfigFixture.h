// ConfigFixture.h: a clean pair of hives for each configuration test: an installed machine key
// with the values a test sets, an empty user hive, and a fake host in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/config/MorlConfigure.h"
#include "app/config/RegistryPaths.h"
#include "app/config/testing/FakeConfigHost.h"

namespace zanti::config::testing {

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes machine values as an installer would, then reopens the machine hive read-only.
  void InstallMachine(const std::function<void(HKEY product)>& write);
  // A CMorlConfigure over a fake host; Init is not called.
  std::unique_ptr<CMorlConfigure> Make();
  // A CMorlConfigure after a successful Init.
  std::unique_ptr<CMorlConfigure> Started();

  // Raw access to a user value below the product key (subkey may be empty).
  LONG RawGet(LPCWSTR subkey, LPCWSTR name, DWORD* type, std::vector<BYTE>* data);
  LONG RawSet(LPCWSTR subkey, LPCWSTR name, DWORD type, const std::vector<BYTE>& data);

  std::string root_;
  FakeConfigHost* host_ = nullptr;  // owned by the last CMorlConfigure made
};

std::vector<BYTE> Bytes(DWORD v);
std::vector<BYTE> TextBytes(LPCWSTR text);

}  // namespace zanti::config::testing
