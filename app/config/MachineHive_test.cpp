// MachineHive_test.cpp: the installed machine hive holds every machine value the program reads.
#include <gtest/gtest.h>

#include "app/config/MorlConfigure.h"
#include "app/config/RegistryText.h"
#include "app/config/testing/ConfigFixture.h"
#include "platform/registry/RegistryHives.h"

namespace zanti::config::testing {
namespace {

TEST_F(ConfigTest, InstalledMachineHiveAnswersEveryMachineValue) {
  // The hive is filled from the shipped data/machine.reg rather than from test values, so a value
  // missing there fails this test.
  zplatform::registry::OpenMachineHiveForInstall(zplatform::registry::MachineHivePath());
  CRegKey root;
  CString problems;
  // Without a complete import the later checks would mean nothing, so the test stops here and
  // prints the importer's problems.
  ASSERT_TRUE(RegistryImport(root, HKEY_LOCAL_MACHINE, L"", CString(ZANTI_SOURCE_DIR "/data/machine.reg"), &problems))
      << CStringA(problems).GetString();
  // Closed before the reset, so that this handle does not outlive it; the configuration is started
  // only afterwards.
  root.Close();
  zplatform::registry::ResetHives();

  auto cfg = Started();
  using TextGetter = LONG (CMorlConfigure::*)(CString&);
  // Each entry pairs a label for the failure message with a pointer to the getter, so a new
  // machine value needs just one more entry.
  const std::pair<const char*, TextGetter> texts[] = {
      {"KorvexVersion", &CMorlConfigure::GetKorvexVersion}, {"KorvexBuild", &CMorlConfigure::GetKorvexBuild},
      {"ApplicationVersion", &CMorlConfigure::GetApplicationVersion},
      {"ApplicationBuild", &CMorlConfigure::GetApplicationBuild}, {"TitanWeb", &CMorlConfigure::GetTitanWeb},
      {"MaskPath", &CMorlConfigure::GetMaskPath}, {"ResType", &CMorlConfigure::GetResType},
      {"ResFileName", &CMorlConfigure::GetResFileName}, {"NativePath", &CMorlConfigure::GetNativePath},
      {"ProductLink", &CMorlConfigure::GetProductLink}, {"SupportLink", &CMorlConfigure::GetSupportLink},
      {"WebLink", &CMorlConfigure::GetWebLink}, {"IEPGDataPath", &CMorlConfigure::GetIEPGDataPath},
      {"IExplorePath", &CMorlConfigure::GetIExplorePath},
      {"RemoteSatelliteNativePath", &CMorlConfigure::GetRemoteSatelliteNativePath}};
  for (const auto& [name, get] : texts) {
    // Declared inside the loop, so text left by one getter cannot satisfy the check of the next.
    CString v;
    EXPECT_EQ(((*cfg).*get)(v), ERROR_SUCCESS) << name;
    EXPECT_FALSE(v.IsEmpty()) << name;
  }
  using NumberGetter = LONG (CMorlConfigure::*)(DWORD*);
  const std::pair<const char*, NumberGetter> numbers[] = {
      {"TimeshiftEngine", &CMorlConfigure::GetTimeshiftEngine},
      {"SystemExeSleepAfetrClose", &CMorlConfigure::GetSystemExeSleepAfetrClose},
      {"SystemCurrentLanguage", &CMorlConfigure::GetSystemCurrentLanguage},
      {"SystemVideoRender", &CMorlConfigure::GetSystemVideoRender}, {"DefOverscan", &CMorlConfigure::GetDefOverscan}};
  for (const auto& [name, get] : numbers) {
    DWORD v = 0;
    // Only success is checked, since 0 is a valid number, whereas the texts above must also be
    // non-empty.
    EXPECT_EQ(((*cfg).*get)(&v), ERROR_SUCCESS) << name;
  }
  HKEY log;
  // An assert, because `log` is unset if the open fails and the queries below need it.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, CString(keys::kProduct) + L"\\LOG", 0, KEY_READ, &log), ERROR_SUCCESS);
  for (LPCWSTR name : {L"Level", L"LogMode", L"MaxFileSize", L"LogFileCycleCount"}) {
    // On input, size is the room in `v`: longer data fails with an error, and the type check
    // catches other kinds of value that fit in four bytes.
    DWORD type = 0, v = 0, size = 4;
    EXPECT_EQ(RegQueryValueExW(log, name, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
  }
  RegCloseKey(log);
}

}  // namespace
}  // namespace zanti::config::testing
