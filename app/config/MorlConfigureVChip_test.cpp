// MorlConfigureVChip_test.cpp: parental-control records, the protected password, caption values.
#include <gtest/gtest.h>

#include "app/config/MorlConfigure.h"
#include "app/config/testing/ConfigFixture.h"

namespace zanti::config::testing {
namespace {

// The numbers go in as one binary record of seven DWORDs, so its size doubles as a format check: a
// longer record is refused, while a shorter one is accepted.
TEST_F(ConfigTest, RatingRecordsKeepTheirLayout) {
  auto cfg = Started();
  EXPECT_EQ(cfg->SetMPAA(0, 0, 0, 0, 1, 0, 0), ERROR_SUCCESS);
  DWORD type;
  std::vector<BYTE> raw;
  RawGet(L"VChip", L"MPAA", &type, &raw);
  // Seven DWORDs of four bytes make 28. The fifth argument starts at 4 * 4 = 16, and its 1 lands
  // in that byte because the low byte comes first.
  std::vector<BYTE> expected(28, 0);
  expected[16] = 1;
  EXPECT_EQ(raw, expected);
  DWORD v[7] = {9, 9, 9, 9, 9, 9, 9};
  // One byte more than 28 gives ERROR_MORE_DATA and must leave the outputs alone, which the 9 in
  // v[0] shows.
  RawSet(L"VChip", L"MPAA", REG_BINARY, std::vector<BYTE>(29, 0));
  EXPECT_EQ(cfg->GetMPAA(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), ERROR_MORE_DATA);
  EXPECT_EQ(v[0], 9u);
  RawSet(L"VChip", L"CanadaEnglang", REG_BINARY, {1, 0, 0, 0});  // shorter: the rest reads 0
  DWORD a = 9, b = 9, c = 9;
  EXPECT_EQ(cfg->GetCanadaEnglang(&a, &b, &c), ERROR_SUCCESS);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(c, 0u);
  // The French-language record has its own value, so writing the English one does not make it
  // appear.
  EXPECT_EQ(cfg->GetCanadaFralang(&a, &b, &c), ERROR_FILE_NOT_FOUND);
}

// Number 19 is accepted while 20 and -1 are refused. The byte at offset 8 is a marker that must
// survive the round trip.
TEST_F(ConfigTest, DownloadedDimensionsByNumber) {
  auto cfg = Started();
  BYTE rec[52] = {};
  rec[8] = 3;
  EXPECT_EQ(cfg->GetDownloadDim(20, rec), E_FAIL);
  EXPECT_EQ(cfg->SetDownloadDim(-1, rec), E_FAIL);
  EXPECT_EQ(cfg->SetDownloadDim(19, rec), ERROR_SUCCESS);
  BYTE back[52] = {};
  EXPECT_EQ(cfg->GetDownloadDim(19, back), ERROR_SUCCESS);
  EXPECT_EQ(back[8], 3);
  // Deleting answers an out-of-range number with 1, unlike reading and writing, which answer
  // E_FAIL.
  EXPECT_EQ(cfg->DeleteDownloadDim(20), 1);
  EXPECT_EQ(cfg->DeleteDownloadDim(19), ERROR_SUCCESS);
  EXPECT_EQ(cfg->DeleteDownloadDim(19), ERROR_FILE_NOT_FOUND);
}

TEST_F(ConfigTest, CaptionValues) {
  auto cfg = Started();
  RawSet(L"Ui", L"SaveClosedCaption", REG_BINARY, {1});
  DWORD v = 9;
  // The stored byte is 1, yet the getter must succeed with 0, so it cannot be replaced by a plain
  // flag getter like those in MorlConfigureValues.cpp.
  EXPECT_EQ(cfg->GetSaveClosedCaption(&v), ERROR_SUCCESS);
  EXPECT_EQ(v, 0u);
  // Four different bytes make a mistake in byte order or width visible.
  EXPECT_EQ(cfg->SetCCMode(0x01020304), ERROR_SUCCESS);
  DWORD type;
  std::vector<BYTE> raw;
  RawGet(L"DtvCC", L"CCMode", &type, &raw);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(raw, Bytes(0x01020304));
  EXPECT_EQ(cfg->GetCCMode(&v), ERROR_SUCCESS);
  EXPECT_EQ(v, 0x01020304u);
  // Without the whole subkey the answer is 1, not ERROR_FILE_NOT_FOUND. This is the code At gives
  // for Ui, VChip and DtvCC.
  RegDeleteTreeW(HKEY_CURRENT_USER, CString(keys::kProduct) + L"\\DtvCC");
  EXPECT_EQ(cfg->GetCCMode(&v), 1);
}

TEST_F(ConfigTest, PasswordIsStoredOnlyAsASaltedHash) {
  auto cfg = Started();
  EXPECT_FALSE(cfg->HasVChipPW());
  EXPECT_FALSE(cfg->CheckVChipPW(L""));
  ASSERT_EQ(cfg->SetVChipPW(L"s\u00e9cret"), ERROR_SUCCESS);
  DWORD type;
  std::vector<BYTE> first, second;
  RawGet(L"Ui", L"VChipPW", &type, &first);
  EXPECT_EQ(type, REG_BINARY);
  std::string stored(first.begin(), first.end());
  // The search uses the plain ASCII tail of the password, so it does not depend on how the
  // accented letter is encoded.
  EXPECT_EQ(stored.find("cret"), std::string::npos);
  // An encoded Argon2 hash starts with its algorithm name, so rfind from position 0 works as a
  // prefix test.
  EXPECT_EQ(stored.rfind("$argon2", 0), 0u);
  EXPECT_TRUE(cfg->HasVChipPW());
  EXPECT_TRUE(cfg->CheckVChipPW(L"s\u00e9cret"));
  EXPECT_FALSE(cfg->CheckVChipPW(L"S\u00e9cret"));
  cfg->SetVChipPW(L"s\u00e9cret");
  RawGet(L"Ui", L"VChipPW", &type, &second);
  EXPECT_NE(first, second);  // a new salt each time
  EXPECT_EQ(cfg->DeleteVChipPW(), ERROR_SUCCESS);
  EXPECT_FALSE(cfg->HasVChipPW());
  EXPECT_EQ(cfg->DeleteVChipPW(), ERROR_FILE_NOT_FOUND);
}

TEST_F(ConfigTest, PlainPasswordOfAnEarlierInstallationIsReplacedByItsHash) {
  RawSet(L"Ui", L"VChipPW", REG_SZ, TextBytes(L"1234"));
  auto cfg = Started();
  EXPECT_TRUE(cfg->CheckVChipPW(L"1234"));
  DWORD type;
  std::vector<BYTE> raw;
  RawGet(L"Ui", L"VChipPW", &type, &raw);
  EXPECT_EQ(type, REG_BINARY);
  // This second check runs against the converted binary value, whereas the first one started from
  // plain text.
  EXPECT_TRUE(cfg->CheckVChipPW(L"1234"));
  EXPECT_FALSE(cfg->CheckVChipPW(L"12345"));
}

TEST_F(ConfigTest, UnreadablePasswordBlobCountsAsNone) {
  RawSet(L"Ui", L"VChipPW", REG_BINARY, {1, 0, 0, 0, 0xD0, 0x8C});
  auto cfg = Started();
  EXPECT_FALSE(cfg->HasVChipPW());
  EXPECT_FALSE(cfg->CheckVChipPW(L""));
  RawSet(L"Ui", L"VChipPW", REG_SZ, TextBytes(L""));
  EXPECT_FALSE(cfg->HasVChipPW());
  EXPECT_EQ(cfg->SetVChipPW(L""), ERROR_SUCCESS);  // empty: no password
  DWORD type;
  std::vector<BYTE> raw;
  // No value may remain after this call, so a missing value is the one stored form of having no
  // password.
  EXPECT_EQ(RawGet(L"Ui", L"VChipPW", &type, &raw), ERROR_FILE_NOT_FOUND);
}

TEST_F(ConfigTest, SatelliteAndPositionerValues) {
  auto cfg = Started();
  auto key = cfg->CreateDeviceKey(L"dvbs");
  CString name = L"same";
  EXPECT_EQ(cfg->GetInputSatName(key, 3, name), ERROR_FILE_NOT_FOUND);  // creates Input3 on the way
  DWORD type;
  std::vector<BYTE> raw;
  // This code alone could mean a missing key or a missing value. Opening Input3 below settles it:
  // the key exists and just the value is absent.
  EXPECT_EQ(RawGet(L"Device\\dvbs\\Input3", L"SatName", &type, &raw), ERROR_FILE_NOT_FOUND);
  HKEY input3;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, CString(keys::kProduct) + L"\\Device\\dvbs\\Input3", 0, KEY_READ, &input3),
            ERROR_SUCCESS);
  RegCloseKey(input3);
  EXPECT_EQ(cfg->GetSatName(key, 4, name, 1), ERROR_FILE_NOT_FOUND);  // getters only open
  EXPECT_EQ(cfg->SetSatName(key, 4, L"Astra", 1), ERROR_SUCCESS);
  EXPECT_EQ(RawGet(L"Device\\dvbs\\Motor\\Pos4", L"SatName", &type, &raw), ERROR_SUCCESS);
  EXPECT_EQ(cfg->SetMotorPos(key, 5, L""), ERROR_FILE_NOT_FOUND);  // deleting what is not there
  EXPECT_EQ(cfg->SetMotorPos(key, 5, L"list"), ERROR_SUCCESS);
  EXPECT_EQ(cfg->GetMotorPos(key, 5, name), ERROR_SUCCESS);
  EXPECT_EQ(name, L"list");
  // The same call now succeeds because "list" is there to be removed; before it was stored, the
  // answer was ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(cfg->SetMotorPos(key, 5, L""), ERROR_SUCCESS);
  EXPECT_EQ(cfg->GetMotorPos(key, 5, name), ERROR_FILE_NOT_FOUND);
  DWORD cam[3] = {1, 1, 4};
  EXPECT_EQ(cfg->SetCAM(key, 1, cam), ERROR_SUCCESS);
  // The slot number is part of the value name, after a space, and the three DWORDs take 12 bytes.
  EXPECT_EQ(RawGet(L"Device\\dvbs", L"CAM 1", &type, &raw), ERROR_SUCCESS);
  EXPECT_EQ(raw.size(), 12u);
  BYTE sw = 0;
  EXPECT_EQ(cfg->SetSwitchType(key, 48), ERROR_SUCCESS);
  EXPECT_EQ(cfg->GetSwitchType(key, &sw), ERROR_SUCCESS);
  EXPECT_EQ(sw, 48);
  EXPECT_EQ(cfg->SetTransponder(key, 2, 12345), ERROR_SUCCESS);
  DWORD t = 0;
  EXPECT_EQ(cfg->GetTransponder(key, 2, &t), ERROR_SUCCESS);
  EXPECT_EQ(t, 12345u);
  cfg->SetWaveInHDRecordDevice(key, L"mic");
  EXPECT_EQ(cfg->DeleteWaveInHDRecordDevice(key), ERROR_SUCCESS);
  EXPECT_EQ(cfg->DeleteWaveInHDRecordDevice(key), ERROR_FILE_NOT_FOUND);
}

TEST_F(ConfigTest, CustomProfilesAndTheirDeletion) {
  auto cfg = Started();
  const wchar_t* id = L"{01234567-89AB-CDEF-0123-456789ABCDEF}";
  BYTE video[72] = {7};
  EXPECT_EQ(cfg->SetCustomProfileValue(id, L"video", 72, video), ERROR_SUCCESS);
  EXPECT_EQ(cfg->SetCustomProfileName(id, L"Mine"), ERROR_SUCCESS);
  CString name;
  EXPECT_EQ(cfg->GetCustomProfileName(id, name), ERROR_SUCCESS);
  EXPECT_EQ(name, L"Mine");
  BYTE back[72] = {};
  EXPECT_EQ(cfg->GetCustomProfileValue(id, L"video", 72, back), ERROR_SUCCESS);
  EXPECT_EQ(back[0], 7);
  HKEY deep;
  // Nested keys below the profile make the test fail if deletion handles just an empty key or a
  // single level.
  RegCreateKeyExW(HKEY_CURRENT_USER, CString(keys::kProduct) + L"\\Record\\Format\\CustomProfiles\\" + id + L"\\a\\b",
                  0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deep, nullptr);
  RegCloseKey(deep);
  EXPECT_EQ(cfg->DeleteCustomProfile(id), ERROR_SUCCESS);
  EXPECT_EQ(cfg->GetCustomProfileName(id, name), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(cfg->DeleteCustomProfile(id), ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace zanti::config::testing
