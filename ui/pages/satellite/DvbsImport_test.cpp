// DvbsImport_test.cpp: imported programmes tuned as a scan tunes the input, the four merge modes
// over existing and new programmes, safe satellite names, transponder merges, and the import
// pages on mocked roles with the real library: a damaged file changes nothing.
#include "ui/pages/satellite/DvbsImport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/program/ProgramCollector.h"
#include "engine/program/SatelliteInfo.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/satellite/DvbsImportPage.h"
#include "ui/pages/satellite/SatellitePages.h"
#include "ui/pages/satellite/testing/MockedHostTest.h"

namespace {

namespace fs = std::filesystem;
using namespace zanti::satellite;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
using ::testing::_;
using ::testing::Return;

// Checks the import in three layers: the functions that turn channel data into programmes, the
// transponder import into satellite files in a temporary folder, and the TV import page on a
// mocked host. Channel and File build the library's result in memory, so the first two layers take
// their input without reading a channel file. The page test copies the real library beside the
// program and writes small text files for it to read. Both fixtures name their folder after the
// process id and clear it before and after a test.
OrbitabChannel Channel(int frequency, int pol, int sid, const wchar_t* name, int kind = 1, int kind2 = 10) {
  OrbitabChannel ch;
  ch.entry.kind = kind;
  ch.entry.kind2 = kind2;
  ch.entry.frequency = frequency;
  ch.entry.polarisation = pol;
  ch.entry.symbolRate = 27500;
  ch.entry.serviceId = sid;
  ch.name = name;
  return ch;
}

// Wraps the channels in a single satellite, the shape in which the import functions receive a
// file. The position is in tenths of a degree, so the default 192 is 19.2 degrees east.
std::vector<OrbitabSatellite> File(std::vector<OrbitabChannel> channels, const wchar_t* name = L"Nord", int position = 192) {
  OrbitabSatellite sat;
  sat.name = name;
  sat.position = position;
  sat.channels = std::move(channels);
  return {sat};
}

TEST(DvbsImport, ProgrammesTuneAsTheScanTunesTheInput) {
  ZANTITV::PROGRAM::DiseqcCommandRecord command{};
  // The four message bytes, read as one big-endian number, are the expected Input: E0 10 38 F8
  // gives 0xE01038F8. The 12000000 kHz channel lies above the 11700000 switch frequency, which
  // adds 1 and makes it 0xE01038F9.
  command.length = 4;
  command.message = {0xE0, 0x10, 0x38, 0xF8};
  ImportInput input{7, 3, LnbInfo(), &command};
  // Two of the five channels should remain, in file order. The others differ from them in one
  // respect each: kind 2, kind2 11, and a frequency of 13000000.
  auto programmes = ProgrammesOfFile(File({Channel(12000000, 2, 1, L"High"), Channel(11000000, 2, 2, L"Low"),
                                           Channel(11000000, 1, 3, L"Kind", 2), Channel(11000000, 1, 4, L"Kind2", 1, 11),
                                           Channel(13000000, 2, 5, L"Above the band")}),
                                     input);
  ASSERT_EQ(programmes.size(), 2u);
  EXPECT_EQ(static_cast<unsigned>(programmes[0]->Input), 0xE01038F9u);  // band bit above 11700 MHz
  EXPECT_EQ(static_cast<unsigned>(programmes[1]->Input), 0xE01038F8u);
  for (const auto& p : programmes) {
    EXPECT_EQ(p->GetSwitchInput(), 2);  // the scan's port - 1
    EXPECT_EQ(p->GetServiceType(), 2);
    EXPECT_EQ(p->overscan, 10);
    // The raw command keeps its last byte F8 for both programmes. The band bit shows up in Input
    // alone, so the high-band programme has F9 there and F8 here.
    EXPECT_EQ(p->SwitchCmdLen, 4);
    EXPECT_EQ(p->SwitchCmd[3], 0xF8);
    EXPECT_EQ(p->LnbSwitch, 11700000);
  }
  LnbInfo vertical;
  vertical.polarisation = 1;  // the filter keeps vertical only
  EXPECT_EQ(ProgrammesOfFile(File({Channel(11000000, 1, 1, L"H"), Channel(11000000, 2, 2, L"V")}), {1, 0, vertical, nullptr})
                .size(),
            1u);
}

// The list starts with services 1 "A" and 2 "B" under uids 1 and 2, and the file brings service 1
// as "A new" and service 3 as "C". Replace leaves the file's two, so C gets uid 2. Update renames
// service 1 in place and appends C as uid 3. All appends both, leaving "A" first and giving C uid
// 4. New-only skips service 1 and appends C as uid 3.
TEST(DvbsImport, MergeModesOverExistingAndNewProgrammes) {
  struct Row {
    int mode;
    int count;          // programmes afterwards
    const wchar_t* a;   // name of the programme with service id 1
    int uidOfNew;       // uid of service 3, 0 when absent
  } rows[] = {{kImportReplace, 2, L"A new", 2}, {kImportUpdate, 3, L"A new", 3}, {kImportAll, 4, L"A", 4},
              {kImportNewOnly, 3, L"A", 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    ProgramInfos list;
    // Two separate merges in the appending mode fix the uids at 1 and 2, which the expected uids
    // of service 3 build on.
    for (int sid : {1, 2}) {
      auto p = ProgrammesOfFile(File({Channel(11000000, 1, sid, sid == 1 ? L"A" : L"B")}), {1, 0, LnbInfo(), nullptr});
      MergeProgrammes(list, std::move(p), kImportAll);
    }
    MergeProgrammes(list, ProgrammesOfFile(File({Channel(11000000, 1, 1, L"A new"), Channel(11000000, 1, 3, L"C")}), {1, 0, LnbInfo(), nullptr}),
                    r.mode);
    ASSERT_EQ(list.GetCount(), r.count);
    int uidOfNew = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
      const BaseProgramInfo* p = list.GetAt(i);
      if (p->GetServiceId() == 3) uidOfNew = p->GetUid();
      // The channel text must equal the uid in decimal in every mode, so a merge that renumbers
      // one has to renumber the other.
      EXPECT_EQ(p->ch, [&] { CString n; n.Format(L"%d", p->GetUid()); return n; }());
    }
    EXPECT_EQ(list.GetAt(0)->username, CString(r.a));
    EXPECT_EQ(uidOfNew, r.uidOfNew);
  }
}

// A slash, backslash or asterisk becomes a space, a colon a hyphen and a bar an underscore. Quotes
// and angle brackets vanish, and nothing is left of a question mark or spaces at the end.
TEST(DvbsImport, SatelliteNamesMadeSafe) {
  struct Row {
    const wchar_t* in;
    const wchar_t* out;
  } rows[] = {{L"A/B: C", L"A B- C"}, {L"x\\y*z?", L"x y z"}, {L"a|b", L"a_b"}, {L"\"q\" <r>", L"q r"}, {L"Sat  ", L"Sat"}};
  for (const Row& r : rows) EXPECT_EQ(SafeImportedSatelliteName(r.in), CString(r.out)) << r.in;
}

class DvbsImportFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("sat-import-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The trailing slash is part of the value, because file names are appended to it directly.
    dir_ = CString((folder_.wstring() + L"/").c_str());
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::unique_ptr<CSatelliteInfo> Stored(const wchar_t* name) {
    return LoadSatelliteFile(dir_ + name + L".xml");
  }
  fs::path folder_;
  CString dir_;
};

TEST_F(DvbsImportFolderTest, TransponderModes) {
  // The stored file has 11000000 and 12000000, both at symbol rate 22000, and the import brings
  // 11000000 at 27500. Update still finds the old entry despite the different symbol rate, so that
  // rate does not tell transponders apart. Unlike the programme merge, kImportAll adds no second
  // entry here: the count stays 2 and the old 22000 is kept.
  struct Row {
    int mode;
    size_t count;
    int symbolRateOfFirst;
  } rows[] = {{kImportReplace, 1, 27500}, {kImportUpdate, 2, 27500}, {kImportAll, 2, 22000}, {kImportNewOnly, 2, 22000}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    CSatelliteInfo old;
    old.m_strName = L"A B- C";
    auto a = std::make_unique<CSatelliteProgram>();
    a->m_nFrequency = 11000000;
    a->m_nPolarization = 1;
    a->m_nSymbolRate = 22000;
    old.m_Programs.push_back(std::move(a));
    // The copy is taken from the list, since the move above has left the first pointer null.
    auto b = std::make_unique<CSatelliteProgram>(*old.m_Programs[0]);
    b->m_nFrequency = 12000000;
    old.m_Programs.push_back(std::move(b));
    // Written anew for each mode, as the import of the previous row has changed the file.
    ASSERT_TRUE(SUCCEEDED(SaveSatelliteFile(dir_ + L"A B- C.xml", old)));
    std::vector<CString> failed;
    // The satellite arrives as "A/B: C" and must land in "A B- C.xml", so the safe name also
    // decides which file is merged.
    ASSERT_TRUE(ImportTransponders(dir_, File({Channel(11000000, 1, 1, L"x")}, L"A/B: C"), r.mode, kPolRight, &failed));
    auto stored = Stored(L"A B- C");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->m_Programs.size(), r.count);
    EXPECT_EQ(stored->m_Programs[0]->m_nSymbolRate, r.symbolRateOfFirst);
    EXPECT_TRUE(failed.empty());
  }
}

TEST_F(DvbsImportFolderTest, DamagedSatelliteFilesAreNeverReplaced) {
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // import reads it.
  std::ofstream(folder_ / "Nord.xml") << "<not a satellite";
  std::vector<CString> failed;
  EXPECT_FALSE(ImportTransponders(dir_, File({Channel(11000000, 1, 1, L"x")}), kImportReplace, kPolRight, &failed));
  EXPECT_TRUE(ImportTransponders(dir_, File({Channel(11000000, 1, 1, L"x")}), kImportNewOnly, kPolRight, &failed));
  // The vector is passed to both calls and holds a single entry after the second.
  EXPECT_EQ(failed.size(), 1u);
  std::ifstream in(folder_ / "Nord.xml");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<not a satellite");
}

// --- the pages ---

class DvbsImportPageTest : public zanti::satellite::testing::MockedHostTest {
 protected:
  void SetUp() override {
    MockedHostTest::SetUp();
    linker_ = std::make_unique<CPageLinker>(host_.Host(), zanti::pages::MakeSatellitePage);
    folder_ = fs::temp_directory_path() / ("sat-import-page-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The library beside the program, as installed.
    const fs::path program(std::wstring(harness_.Config().GetProgramFolder()));
    fs::create_directories(program);
    fs::copy_file(fs::path(ZANTI_BIN_DIR) / "libOrbitab.so", program / "libOrbitab.so", fs::copy_options::overwrite_existing);
    // A set-up device: its country code names its lists.
    harness_.Config().SetCountryCode(key_, 1);
    harness_.Config().SetConnectType(key_, 1);
    WriteLnbInfo(harness_.Config(), key_, 0, false, LnbInfo());
    CString path;
    // Asked for only after the country code is set, because that code goes into the name. The page
    // has to arrive at this same list through the collector.
    harness_.Config().GetProgramInfoFileName(key_, 6, path, 0);
    list_ = new ProgramInfos(path);
    collector_.AddProgramInfos(list_);
    ON_CALL(host_.tuning, GetProgramCollector()).WillByDefault(Return(&collector_));
  }
  void TearDown() override {
    // The linker goes first, so its pages are destroyed while the mocked host they use still
    // exists.
    linker_.reset();
    fs::remove_all(folder_);
    MockedHostTest::TearDown();
  }
  CString Write(const char* name, const std::string& text) {
    std::ofstream(folder_ / name) << text;
    return CString((folder_ / name).wstring().c_str());
  }
  fs::path folder_;
  ZANTITV::PROGRAM::ProgramCollector collector_{L"", L""};
  ProgramInfos* list_ = nullptr;
};

TEST_F(DvbsImportPageTest, ImportsTheFileAndADamagedOneChangesNothing) {
  ASSERT_TRUE(linker_->ActivatePage(75, 0));
  auto* page = dynamic_cast<CSettingDvbsImportTvPage*>(linker_->GetActivePage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetMode(), kImportAll);
  page->SetImportPath(Write("good.SDX", "ORBITAB 1\nSAT 192 Nord\n"
                                        "CH freq=11836000 pol=H sr=27500 sid=1 name=A/B: C\n"
                                        "CH freq=11836000 pol=H sr=27500 sid=2 name=Two\n"));
  // A successful import is silent. The expectation is cleared after the click so that the later
  // ones on the same mock start afresh.
  EXPECT_CALL(host_.boxes, ShowMessageBox(_, _, _, _, _)).Times(0);
  page->OnBtnClicked(CSettingDvbsImportPage::kImport);
  ::testing::Mock::VerifyAndClearExpectations(&host_.boxes);
  ASSERT_EQ(list_->GetCount(), 2);
  // Programme names keep their slash and colon; the replacement of such characters applies to
  // satellite names.
  EXPECT_EQ(list_->GetAt(0)->username, CString(L"A/B: C"));
  // The successful import has left the page, so it is opened again and the pointer fetched anew.
  ASSERT_TRUE(linker_->ActivatePage(75, 0));
  page = dynamic_cast<CSettingDvbsImportTvPage*>(linker_->GetActivePage());
  page->OnBtnClicked(CSettingDvbsImportPage::kFirstMode);  // mode 0 would empty the list
  page->SetImportPath(Write("bad.SDX", "garbage\n"));
  EXPECT_CALL(host_.boxes, ShowMessageBox(_, _, _, _, _)).WillOnce(Return(IDOK));
  page->OnBtnClicked(CSettingDvbsImportPage::kImport);
  EXPECT_EQ(list_->GetCount(), 2);
  // A failed import stays on the page, which lets the next step reuse the same pointer.
  EXPECT_EQ(linker_->GetActivePage(), page);
  ::testing::Mock::VerifyAndClearExpectations(&host_.boxes);
  // A missing file names itself in the message.
  page->SetImportPath(CString((folder_ / "missing.SDX").wstring().c_str()));
  EXPECT_CALL(host_.boxes, ShowMessageBox(::testing::HasSubstr(L"missing.SDX"), _, _, _, _)).WillOnce(Return(IDOK));
  page->OnBtnClicked(CSettingDvbsImportPage::kImport);
  EXPECT_EQ(list_->GetCount(), 2);
}

}  // namespace
