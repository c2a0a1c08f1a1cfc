// SatellitePages_test.cpp: the satellite list, satellite data and transponder pages on mocked
// roles over a real configuration and a satellite folder of their own: rows by position,
// delete after asking (the inputs that named the file cleared), opening a satellite, longitude
// east and west, refused input, name clashes, renames and the transponder checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/config/MorlConfigure.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/satellite/SatelliteDataPage.h"
#include "ui/pages/satellite/SatelliteFrequencyPage.h"
#include "ui/pages/satellite/SatelliteListPage.h"
#include "ui/pages/satellite/SatellitePages.h"
#include "ui/pages/satellite/testing/MockedHostTest.h"

namespace {

namespace fs = std::filesystem;
using ::testing::_;
using ::testing::Return;

class SatellitePagesTest : public zanti::satellite::testing::MockedHostTest {
 protected:
  void SetUp() override {
    MockedHostTest::SetUp();
    linker_ = std::make_unique<CPageLinker>(host_.Host(), zanti::pages::MakeSatellitePage);
    folder_ = fs::temp_directory_path() / ("sat-pages-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    harness_.Config().SetSatelliteNativePath(CString((folder_.wstring() + L"/").c_str()));
  }
  void TearDown() override {
    linker_.reset();
    fs::remove_all(folder_);
    MockedHostTest::TearDown();
  }
  CString Path(const wchar_t* name) { return CString((folder_ / name).wstring().c_str()); }
  void Satellite(const wchar_t* name, int position, std::vector<std::pair<int, int>> transponders = {}) {
    CSatelliteInfo sat;
    sat.m_strName = name;
    sat.m_nPosition = position;
    for (auto [f, pol] : transponders) {
      auto tp = std::make_unique<CSatelliteProgram>();
      tp->m_nFrequency = f;
      tp->m_nPolarization = pol;
      tp->m_nSymbolRate = 27500;
      tp->m_nFEC = 6;
      sat.m_Programs.push_back(std::move(tp));
    }
    ASSERT_TRUE(SUCCEEDED(SaveSatelliteFile(Path((std::wstring(name) + L".xml").c_str()), sat)));
  }
  template <class Page>
  Page* Open(int id) {
    EXPECT_TRUE(linker_->ActivatePage(id, 0));
    return dynamic_cast<Page*>(linker_->GetActivePage());
  }
  // The data page of name, opened as the list page opens it.
  CSettingDvbsSatelliteDataPage* OpenData(const wchar_t* name) {
    auto* page = Open<CSettingDvbsSatelliteDataPage>(72);
    if (page == nullptr) return nullptr;
    page->SetSatelliteName(name);
    page->LoadSatellite();
    return page;
  }
  CString Text(CMorlPage* page, UINT id) {
    CString text;
    page->GetCtrl(id)->GetWindowText(text);
    return text;
  }
  void Set(CMorlPage* page, UINT id, const wchar_t* text) { page->GetCtrl(id)->SetWindowText(text); }
  bool Checked(CMorlPage* page, UINT id) { return dynamic_cast<CCheckBox*>(page->GetCtrl(id))->GetCheck() == BST_CHECKED; }
  void Check(CMorlPage* page, UINT id, bool on) {
    dynamic_cast<CCheckBox*>(page->GetCtrl(id))->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
  }
  void ExpectBoxes(int count, int answer = IDOK) {
    EXPECT_CALL(host_.boxes, ShowMessageBox(_, _, _, _, _)).Times(count).WillRepeatedly(Return(answer));
  }

  fs::path folder_;
};

// --- satellite list (71) ---

TEST_F(SatellitePagesTest, ListShowsSatellitesByPositionAndTheRowLabel) {
  Satellite(L"West", 3300);
  Satellite(L"Nord", 192);
  auto* page = Open<CSettingDvbsSatelliteListPage>(71);
  ASSERT_NE(page, nullptr);
  CFadeList* list = page->GetList();
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(list->GetItemText(0, 0), CString(L"[19.2E]"));
  EXPECT_EQ(list->GetItemText(0, 1), CString(L"Nord"));
  EXPECT_EQ(list->GetItemText(1, 0), CString(L"[330.0E]"));
  EXPECT_EQ(list->GetItem(1), 3300u);
  EXPECT_EQ(Text(page, 3539), CString(L"0 / 2"));
  list->SetCurSel(1);
  page->UpdateRowLabel();
  EXPECT_EQ(Text(page, 3539), CString(L"2 / 2"));
  page->GetFrameWnd()->UpdateWindow();
  SaveScreenshotToDirW(L"dvbs_satellite_list_page");
}

TEST_F(SatellitePagesTest, EmptyFolderAndUnreadableFolderPath) {
  auto* page = Open<CSettingDvbsSatelliteListPage>(71);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetList()->GetItemCount(), 0);
  EXPECT_EQ(Text(page, 3539), CString(L"0 / 0"));
  linker_->ActivatePage(73, 0);
  harness_.Config().SetSatelliteNativePath(L"");
  EXPECT_FALSE(linker_->ActivatePage(71, 0));
}

TEST_F(SatellitePagesTest, DeleteAsksThenRemovesTheFileAndClearsTheInputsNamingIt) {
  Satellite(L"Nord", 192);
  Satellite(L"West", 3300);
  harness_.Config().SetSatName(key_, 1, Path(L"Nord.xml"), 0);
  harness_.Config().SetSatName(key_, 4, Path(L"Nord.xml"), 1);
  harness_.Config().SetSatName(key_, 2, Path(L"West.xml"), 0);
  auto* page = Open<CSettingDvbsSatelliteListPage>(71);
  ASSERT_NE(page, nullptr);
  page->OnBtnClicked(CSettingDvbsSatelliteListPage::kDelete);  // nothing selected: nothing asked
  page->GetList()->SetCurSel(0);
  ExpectBoxes(1, IDNO);
  page->OnBtnClicked(CSettingDvbsSatelliteListPage::kDelete);
  EXPECT_TRUE(fs::exists(folder_ / "Nord.xml"));
  ::testing::Mock::VerifyAndClearExpectations(&host_.boxes);
  ExpectBoxes(1, IDYES);
  page->OnBtnClicked(CSettingDvbsSatelliteListPage::kDelete);
  EXPECT_FALSE(fs::exists(folder_ / "Nord.xml"));
  EXPECT_TRUE(fs::exists(folder_ / "West.xml"));
  ASSERT_EQ(page->GetList()->GetItemCount(), 1);
  EXPECT_EQ(Text(page, 3539), CString(L"1 / 1"));
  CString name;
  harness_.Config().GetSatName(key_, 1, name, 0);
  EXPECT_TRUE(name.IsEmpty());
  harness_.Config().GetSatName(key_, 4, name, 1);
  EXPECT_TRUE(name.IsEmpty());
  harness_.Config().GetSatName(key_, 2, name, 0);
  EXPECT_EQ(name, Path(L"West.xml"));
}

TEST_F(SatellitePagesTest, ClickOnARowOpensTheSatellite) {
  Satellite(L"Nord", 192, {{11836000, 1}, {12109000, 2}});
  Satellite(L"West", 3300);
  auto* page = Open<CSettingDvbsSatelliteListPage>(71);
  ASSERT_NE(page, nullptr);
  page->GetList()->SetCurSel(0);
  NMHDR hdr{page->GetList()->GetSafeHwnd(), zanti::satellite::CSatelliteListFrame::kListId, static_cast<UINT>(NM_CLICK)};
  LRESULT result = 1;
  EXPECT_TRUE(page->PreWindowProc(WM_NOTIFY, zanti::satellite::CSatelliteListFrame::kListId, reinterpret_cast<LPARAM>(&hdr), &result));
  auto* data = dynamic_cast<CSettingDvbsSatelliteDataPage*>(linker_->GetActivePage());
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->IsExistingSatellite());
  EXPECT_EQ(Text(data, CSettingDvbsSatelliteDataPage::kName), CString(L"Nord"));
  EXPECT_EQ(Text(data, CSettingDvbsSatelliteDataPage::kLongitude), CString(L"19.2"));
  ASSERT_EQ(data->GetList()->GetItemCount(), 2);
  EXPECT_EQ(data->GetList()->GetItemText(0, 0), CString(L"11836000"));
  EXPECT_EQ(data->GetList()->GetItemText(0, 2), CString(L"Horizontal"));
  EXPECT_EQ(data->GetList()->GetItemText(1, 3), CString(L"6/7"));
  data->GetFrameWnd()->UpdateWindow();
  SaveScreenshotToDirW(L"dvbs_satellite_data_page");
}

// --- satellite data (72) ---

TEST_F(SatellitePagesTest, NewSatelliteIsWrittenAndThePageStaysForTransponders) {
  auto* page = OpenData(L"");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->GetCtrl(CSettingDvbsSatelliteDataPage::kAddTransponder)->IsWindowEnabled());
  EXPECT_EQ(Text(page, CSettingDvbsSatelliteDataPage::kName), CString(L"New satellite"));
  Set(page, CSettingDvbsSatelliteDataPage::kName, L"  Test Sat ");
  Set(page, CSettingDvbsSatelliteDataPage::kLongitude, L"19.2");
  page->OnBtnClicked(CSettingDvbsSatelliteDataPage::kStore);
  auto stored = LoadSatelliteFile(Path(L"Test Sat.xml"));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->m_nPosition, 192);
  EXPECT_TRUE(stored->m_Programs.empty());
  EXPECT_EQ(linker_->GetActivePage(), page);
  EXPECT_TRUE(page->GetCtrl(CSettingDvbsSatelliteDataPage::kAddTransponder)->IsWindowEnabled());
  EXPECT_TRUE(page->IsExistingSatellite());
}

TEST_F(SatellitePagesTest, LongitudeEastAndWestRoundTrip) {
  struct Row {
    const wchar_t* text;
    bool west;
    int position;
    const wchar_t* shown;
  } rows[] = {{L"30", true, 3300, L"30.0"}, {L"19.2", false, 192, L"19.2"}, {L"0.05", false, 1, L"0.1"},
              {L"179.9", true, 1801, L"179.9"}, {L"0", true, 0, L"0.0"}};
  Satellite(L"Sat", 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    auto* page = OpenData(L"Sat");
    ASSERT_NE(page, nullptr);
    Set(page, CSettingDvbsSatelliteDataPage::kLongitude, r.text);
    Check(page, CSettingDvbsSatelliteDataPage::kWest, r.west);
    Check(page, CSettingDvbsSatelliteDataPage::kEast, !r.west);
    page->OnBtnClicked(CSettingDvbsSatelliteDataPage::kStore);
    EXPECT_EQ(LoadSatelliteFile(Path(L"Sat.xml"))->m_nPosition, r.position);
    page = OpenData(L"Sat");
    EXPECT_EQ(Text(page, CSettingDvbsSatelliteDataPage::kLongitude), CString(r.shown));
    EXPECT_EQ(Checked(page, CSettingDvbsSatelliteDataPage::kWest), r.position > 1799);
  }
}

TEST_F(SatellitePagesTest, RefusedInputWritesNothing) {
  struct Row {
    const wchar_t* name;
    const wchar_t* longitude;
  } rows[] = {{L"A", L"361"}, {L"A", L"-1"}, {L"A", L"360"}, {L"A", L"abc"}, {L"A", L""}, {L"   ", L"10"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.longitude);
    auto* page = OpenData(L"");
    ASSERT_NE(page, nullptr);
    Set(page, CSettingDvbsSatelliteDataPage::kName, r.name);
    Set(page, CSettingDvbsSatelliteDataPage::kLongitude, r.longitude);
    ExpectBoxes(1);
    page->OnBtnClicked(CSettingDvbsSatelliteDataPage::kStore);
    ::testing::Mock::VerifyAndClearExpectations(&host_.boxes);
    EXPECT_TRUE(fs::is_empty(folder_));
  }
}

TEST_F(SatellitePagesTest, ANewSatelliteNeverReplacesAnother) {
  Satellite(L"Nord", 192, {{11836000, 1}});
  auto* page = OpenData(L"");
  ASSERT_NE(page, nullptr);
  Set(page, CSettingDvbsSatelliteDataPage::kName, L"Nord");
  Set(page, CSettingDvbsSatelliteDataPage::kLongitude, L"5");
  ExpectBoxes(1);
  page->OnBtnClicked(CSettingDvbsSatelliteDataPage::kStore);
  auto kept = LoadSatelliteFile(Path(L"Nord.xml"));
  EXPECT_EQ(kept->m_nPosition, 192);
  EXPECT_EQ(kept->m_Programs.size(), 1u);
}

TEST_F(SatellitePagesTest, RenameRenamesTheFileAndTheInputsNamingIt) {
  Satellite(L"Nord", 192, {{11836000, 1}});
  Satellite(L"Taken", 100);
  harness_.Config().SetSatName(key_, 3, Path(L"Nord.xml"), 0);
  auto* page = OpenData(L"Nord");
  ASSERT_NE(page, nullptr);
  Set(page, CSettingDvbsSatelliteDataPage::kName, L"Taken");
  ExpectBoxes(1);
  page->OnBtnClicked(CSettingDvbsSatelliteDataPage::kStore);
  EXPECT_EQ(LoadSatelliteFile(Path(L"Taken.xml"))->m_nPosition, 100);
  ::testing::Mock::VerifyAndClearExpectations(&host_.boxes);
  Set(page, CSettingDvbsSatelliteDataPage::kName, L"Nord 2");
  page->OnBtnClicked(CSettingDvbsSatelliteDataPage::kStore);
  EXPECT_FALSE(fs::exists(folder_ / "Nord.xml"));
  auto moved = LoadSatelliteFile(Path(L"Nord 2.xml"));
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->m_strName, CString(L"Nord 2"));
  EXPECT_EQ(moved->m_Programs.size(), 1u);
  CString name;
  harness_.Config().GetSatName(key_, 3, name, 0);
  EXPECT_EQ(name, Path(L"Nord 2.xml"));
}

// --- transponders (73) ---

TEST_F(SatellitePagesTest, TransponderChecksAndDuplicates) {
  Satellite(L"Nord", 192, {{11836000, 1}});
  auto* data = OpenData(L"Nord");
  ASSERT_NE(data, nullptr);
  data->OnBtnClicked(CSettingDvbsSatelliteDataPage::kAddTransponder);
  auto* page = dynamic_cast<CSettingDvbsSatelliteFrequencyPage*>(linker_->GetActivePage());
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->IsEditing());
  EXPECT_EQ(Text(page, CSettingDvbsSatelliteFrequencyPage::kStore), CString(L"New"));
  auto* pol = dynamic_cast<CBitmapComboBox*>(page->GetCtrl(CSettingDvbsSatelliteFrequencyPage::kPolarisation));
  struct Row {
    const wchar_t* frequency;
    const wchar_t* symbolRate;
    int polRow;
    bool stored;
  } rows[] = {{L"0", L"27500", 0, false},        {L"12000000", L"0", 0, false}, {L"11836000", L"22000", 0, false},
              {L"11836000", L"22000", 1, true}, {L"x", L"1", 0, false}};
  size_t count = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.frequency);
    Set(page, CSettingDvbsSatelliteFrequencyPage::kFrequency, r.frequency);
    Set(page, CSettingDvbsSatelliteFrequencyPage::kSymbolRate, r.symbolRate);
    pol->SetCurSel(r.polRow);
    EXPECT_CALL(host_.boxes, ShowMessageBox(_, _, _, _, _)).Times(r.stored ? 0 : 1).WillRepeatedly(Return(IDOK));
    page->OnBtnClicked(CSettingDvbsSatelliteFrequencyPage::kStore);
    ::testing::Mock::VerifyAndClearExpectations(&host_.boxes);
    if (r.stored) {
      ++count;
      EXPECT_EQ(Text(page, CSettingDvbsSatelliteFrequencyPage::kFrequency), CString(L"0"));  // cleared for the next
    }
    EXPECT_EQ(LoadSatelliteFile(Path(L"Nord.xml"))->m_Programs.size(), count);
  }
  EXPECT_EQ(linker_->GetActivePage(), page);
}

TEST_F(SatellitePagesTest, EditingStoresInPlaceAndGoesBack) {
  Satellite(L"Nord", 192, {{11836000, 1}, {12109000, 2}});
  auto* data = OpenData(L"Nord");
  ASSERT_NE(data, nullptr);
  data->GetList()->SetCurSel(1);
  data->EditSelectedTransponder();
  auto* page = dynamic_cast<CSettingDvbsSatelliteFrequencyPage*>(linker_->GetActivePage());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsEditing());
  EXPECT_EQ(Text(page, CSettingDvbsSatelliteFrequencyPage::kFrequency), CString(L"12109000"));
  EXPECT_EQ(dynamic_cast<CBitmapComboBox*>(page->GetCtrl(CSettingDvbsSatelliteFrequencyPage::kFec))->GetCurSel(), 6);
  EXPECT_EQ(Text(page, CSettingDvbsSatelliteFrequencyPage::kStore), CString(L"Modify"));
  page->OnBtnClicked(CSettingDvbsSatelliteFrequencyPage::kStore);  // unchanged: accepted
  auto* back = dynamic_cast<CSettingDvbsSatelliteDataPage*>(linker_->GetActivePage());
  ASSERT_NE(back, nullptr);
  data->GetList()->SetCurSel(1);
  data->EditSelectedTransponder();
  page = dynamic_cast<CSettingDvbsSatelliteFrequencyPage*>(linker_->GetActivePage());
  Set(page, CSettingDvbsSatelliteFrequencyPage::kSymbolRate, L"30000");
  page->OnBtnClicked(CSettingDvbsSatelliteFrequencyPage::kStore);
  auto stored = LoadSatelliteFile(Path(L"Nord.xml"));
  ASSERT_EQ(stored->m_Programs.size(), 2u);
  EXPECT_EQ(stored->m_Programs[1]->m_nSymbolRate, 30000);
  EXPECT_EQ(stored->m_Programs[1]->m_nFrequency, 12109000);
  ASSERT_NE(dynamic_cast<CSettingDvbsSatelliteDataPage*>(linker_->GetActivePage()), nullptr);
  EXPECT_EQ(data->GetList()->GetItemText(1, 1), CString(L"30000"));
}

}  // namespace
