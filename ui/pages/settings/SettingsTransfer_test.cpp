// SettingsTransfer_test.cpp: a settings export read back into a fresh user folder gives the same
// channel lists and device values; the list objects views hold are refilled, not replaced; a
// device record that reaches outside the device's key writes nothing.
#include "ui/pages/settings/SettingsTransfer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/config/MorlConfigure.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/base/testing/TempDir.h"
#include "platform/registry/RegKey.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

namespace fs = std::filesystem;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramCollector;
using ZANTITV::PROGRAM::ProgramInfos;

// Runs export and import end to end on temporary folders and a device key made by the page
// harness. The fixture sets the device's country code to 44, and that value serves as the marker:
// what it reads after an import tells whether the registry was written. Tests fill a collector
// with AddList, write file_ with WriteSettingsFile or by hand, and read it through Import, which
// plays the importing user. The first and second folders stand for the exporting and the importing
// side.
constexpr wchar_t kDevice[] = L"Tuner One #1";

CString Text(const fs::path& path) { return CString(path.wstring().c_str()); }

class SettingsTransferTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<zanti::pages::testing::PageHarness>(2);
    fs::create_directories(first_);
    fs::create_directories(second_);
    harness_->Config().CreateDeviceKey(kDevice);
    SetCountry(44);
  }
  // The harness is released before the base class tears down, so it never outlives what the base
  // fixture set up.
  void TearDown() override {
    harness_.reset();
    WinTest::TearDown();
  }
  CMorlConfigure& Config() { return harness_->Config(); }
  void SetCountry(DWORD country) {
    const zanti::config::DeviceKey key = Config().OpenDeviceKey(kDevice);
    ASSERT_NE(key.get(), nullptr);
    Config().SetCountryCode(key, country);
  }
  // The value starts at 0, so a read that stores nothing shows as 0 and cannot pass for the
  // expected 44.
  DWORD Country() {
    const zanti::config::DeviceKey key = Config().OpenDeviceKey(kDevice);
    DWORD value = 0;
    Config().GetCountryCode(key, &value);
    return value;
  }
  std::unique_ptr<ProgramCollector> Collector(const fs::path& folder) {
    // The path's text has no separator at its end, so one is added to make it a folder prefix.
    return std::make_unique<ProgramCollector>(CString(ZANTI_BIN_DIR "/Native/"), Text(folder) + L"/");
  }
  // A list of n stations named by number, filed in collector.
  ProgramInfos* AddList(ProgramCollector& collector, const fs::path& folder, const wchar_t* name, int n) {
    auto* list = new ProgramInfos(Text(folder / name));
    list->SetType(L"analog");
    for (int i = 1; i <= n; ++i) {
      auto* station = new BaseProgramInfo();
      station->SetUid(i);
      // The frequency follows from the number, so a reread list can be checked by position:
      // station 3 has 88000 + 3 * 100 = 88300.
      station->SetFrequency(88000 + i * 100);
      list->AddProgram(station);
    }
    collector.AddProgramInfos(list);
    list->Save();
    return list;
  }
  bool Import(ProgramCollector& collector, const fs::path& folder, const fs::path& file, CString* refusal = nullptr) {
    // The version callback may be null, because VersionMismatch tests it before calling.
    zanti::settings::SettingsImporter importer(collector, Text(folder), L"someone", kDevice, nullptr);
    const bool ok = zanti::settings::ReadSettingsFile(file, folder, importer);
    // Copied out here because the importer, and the text it holds, ends with this function.
    if (refusal != nullptr) *refusal = importer.GetRefusal();
    return ok;
  }

  std::unique_ptr<zanti::pages::testing::PageHarness> harness_;
  zplatform::base::testing::TempDir dir_{"settings-transfer"};
  // These paths are built from dir_, so dir_ has to stay declared above them: members are
  // initialised in order of declaration.
  fs::path first_ = dir_.path() / "first", second_ = dir_.path() / "second";
  fs::path file_ = dir_.path() / "out" / "261228091000.zncfg";
};

TEST_F(SettingsTransferTest, ExportThenImportIntoAFreshUserFolder) {
  auto collector = Collector(first_);
  AddList(*collector, first_, L"PI_1_4_0.xml", 3);
  AddList(*collector, first_, L"PI_1_1_0.xml", 2);
  fs::create_directories(file_.parent_path());
  ASSERT_TRUE(zanti::settings::WriteSettingsFile(file_, collector->GetAllProgramInfos(), kDevice, file_.parent_path()));
  // The target's folder is also the temporary folder, so a count of 1 covers both the ".part" file
  // and the device's registry text.
  EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), {}), 1) << "no temporary is left";

  // Changed after the export, so a 44 read later can only have come from the file.
  SetCountry(1);
  auto fresh = Collector(second_);
  EXPECT_TRUE(Import(*fresh, second_, file_));
  EXPECT_EQ(Country(), 44u) << "the device's values came back";
  const std::vector<ProgramInfos*> lists = fresh->GetAllProgramInfos();
  ASSERT_EQ(lists.size(), 2u);
  for (const auto& [name, count] : {std::pair{L"PI_1_4_0.xml", 3}, std::pair{L"PI_1_1_0.xml", 2}}) {
    SCOPED_TRACE(CStringA(name).GetString());
    ProgramInfos reread(Text(second_ / name));
    ASSERT_TRUE(reread.Load()) << "written in the second folder in the stored form";
    ASSERT_EQ(reread.GetCount(), count);
    // The last station shows that order and values survived: for a count of 3, index 2 must hold
    // 88300.
    EXPECT_EQ(reread.GetAt(count - 1)->GetFrequency(0), 88000 + count * 100);
  }
}

TEST_F(SettingsTransferTest, AnImportRefillsTheListObjectAViewHolds) {
  auto collector = Collector(first_);
  AddList(*collector, first_, L"PI_1_4_0.xml", 4);
  fs::create_directories(file_.parent_path());
  ASSERT_TRUE(zanti::settings::WriteSettingsFile(file_, collector->GetAllProgramInfos(), kDevice, file_.parent_path()));
  auto target = Collector(second_);
  // The target starts with one station under the same file name, so the import takes the refill
  // branch; the count of 4 below then has to come from the file.
  ProgramInfos* held = AddList(*target, second_, L"PI_1_4_0.xml", 1);
  EXPECT_TRUE(Import(*target, second_, file_));
  ASSERT_EQ(target->GetAllProgramInfos().size(), 1u);
  EXPECT_EQ(target->GetAllProgramInfos()[0], held) << "the same object";
  EXPECT_EQ(held->GetCount(), 4);
  // The path pointed at the temporary during the load, so this checks that it was set back.
  EXPECT_EQ(held->GetFilePath(), Text(second_ / L"PI_1_4_0.xml"));
}

TEST_F(SettingsTransferTest, ADeviceRecordReachingOutsideTheKeyWritesNothing) {
  // The first section is one the device may have and the second lies outside its key. Since the
  // whole text is checked before any of it is imported, the 7 in the first section must not arrive
  // either.
  const std::string text =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Zantivo TECHNOLOGIES, Inc.\\ZantiQuorvane\\Device\\Tuner One #1]\r\n"
      "\"CountryCode\"=dword:00000007\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n\"Evil\"=\"run-me\"\r\n";
  zanti::settings::ExportRecordHeader header{};
  header.version = 1;
  header.recordType = zanti::settings::kDeviceRecord;
  header.dataLength = static_cast<uint32_t>(text.size());
  // The name matches the current device, so the record passes the name check and it is the check
  // of the key lines that refuses it. The header was zero-initialised, which leaves the copied
  // name terminated.
  const std::u16string name = u"tuner one #1.reg";
  std::copy(name.begin(), name.end(), header.name);
  fs::create_directories(file_.parent_path());
  std::ofstream(file_, std::ios::binary) << std::string(reinterpret_cast<const char*>(&header), sizeof header) << text;
  auto collector = Collector(second_);
  CString refusal;
  EXPECT_FALSE(Import(*collector, second_, file_, &refusal));
  EXPECT_NE(refusal.Find(L"outside"), -1) << CStringA(refusal).GetString();
  EXPECT_EQ(Country(), 44u) << "not even the device's own values";
  // Opening the key must fail, which shows that the import did not create it.
  CRegKey run;
  EXPECT_NE(run.Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", KEY_READ), ERROR_SUCCESS);
}

TEST_F(SettingsTransferTest, AnotherDevicesRecordIsNotApplied) {
  auto collector = Collector(first_);
  fs::create_directories(file_.parent_path());
  // The other device needs a key of its own for the export to succeed. With no lists given, the
  // file holds just that device's record, while Import still works for kDevice.
  harness_->Config().CreateDeviceKey(L"Other Tuner");
  ASSERT_TRUE(zanti::settings::WriteSettingsFile(file_, {}, L"Other Tuner", file_.parent_path()));
  CString refusal;
  EXPECT_FALSE(Import(*collector, second_, file_, &refusal));
  EXPECT_FALSE(refusal.IsEmpty());
  EXPECT_EQ(Country(), 44u);
}

}  // namespace
