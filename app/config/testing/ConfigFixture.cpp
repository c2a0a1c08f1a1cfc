// ConfigFixture.cpp: hives and host for the configuration tests.
#include "app/config/testing/ConfigFixture.h"

#include <filesystem>

#include "platform/registry/RegistryHives.h"

namespace zanti::config::testing {

void ConfigTest::SetUp() {
  zplatform::registry::ResetHives();
  std::filesystem::path dir = zplatform::registry::RegistryFolder();
  root_ = (dir / "host").string();
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
  std::filesystem::remove(dir / "machine.db");
  RegDeleteTreeW(HKEY_CURRENT_USER, nullptr);
  InstallMachine([](HKEY) {});
}

void ConfigTest::TearDown() { zplatform::registry::ResetHives(); }

void ConfigTest::InstallMachine(const std::function<void(HKEY product)>& write) {
  zplatform::registry::OpenMachineHiveForInstall(zplatform::registry::MachineHivePath());
  HKEY product = nullptr;
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_LOCAL_MACHINE, keys::kProduct, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &product, nullptr),
      ERROR_SUCCESS);
  write(product);
  RegCloseKey(product);
  zplatform::registry::ResetHives();
}

std::unique_ptr<CMorlConfigure> ConfigTest::Make() {
  auto host = std::make_unique<FakeConfigHost>(root_);
  host_ = host.get();
  return std::make_unique<CMorlConfigure>(std::move(host));
}

std::unique_ptr<CMorlConfigure> ConfigTest::Started() {
  auto c = Make();
  EXPECT_TRUE(c->Init());
  return c;
}

LONG ConfigTest::RawGet(LPCWSTR subkey, LPCWSTR name, DWORD* type, std::vector<BYTE>* data) {
  CString path = keys::kProduct;
  if (subkey && *subkey) path += CString(L"\\") + subkey;
  HKEY k;
  LONG rc = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &k);
  if (rc != ERROR_SUCCESS) return rc;
  DWORD size = 0;
  rc = RegQueryValueExW(k, name, nullptr, type, nullptr, &size);
  if (rc == ERROR_SUCCESS) {
    data->resize(size);
    rc = RegQueryValueExW(k, name, nullptr, type, data->data(), &size);
  }
  RegCloseKey(k);
  return rc;
}

LONG ConfigTest::RawSet(LPCWSTR subkey, LPCWSTR name, DWORD type, const std::vector<BYTE>& data) {
  CString path = keys::kProduct;
  if (subkey && *subkey) path += CString(L"\\") + subkey;
  HKEY k;
  LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  rc = RegSetValueExW(k, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
  RegCloseKey(k);
  return rc;
}

std::vector<BYTE> Bytes(DWORD v) {
  return {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24)};
}

std::vector<BYTE> TextBytes(LPCWSTR text) {
  const auto* b = reinterpret_cast<const BYTE*>(text);
  return std::vector<BYTE>(b, b + (std::wcslen(text) + 1) * sizeof(WCHAR));
}

}  // namespace zanti::config::testing
