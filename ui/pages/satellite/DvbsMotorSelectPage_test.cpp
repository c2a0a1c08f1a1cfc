// DvbsMotorSelectPage_test.cpp: the positioner satellite selection on mocked roles: only stored
// positions whose satellite loads are listed, ticks come back in list order, and the list's
// place by aspect class and language.
#include "ui/pages/satellite/DvbsMotorSelectPage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ui/controls/CheckList.h"
#include "ui/pages/satellite/SatellitePages.h"
#include "ui/pages/satellite/testing/MockedHostTest.h"

namespace {

namespace fs = std::filesystem;
using Page = CSettingDvbsMotorSelectSatellitePage;

// Checks which stored positions the selection page lists, how ticks map back to positions, and
// where the list is placed. Store writes a satellite file and registers its path under a position,
// and Open activates the page, which reads that configuration as it builds its list. Anything to
// be listed must therefore be stored before Open is called.
class DvbsMotorSelectPageTest : public zanti::satellite::testing::MockedHostTest {
 protected:
  void SetUp() override {
    MockedHostTest::SetUp();
    linker_ = std::make_unique<CPageLinker>(host_.Host(), zanti::pages::MakeSatellitePage);
    folder_ = fs::temp_directory_path() / ("sat-select-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    linker_.reset();
    fs::remove_all(folder_);
    MockedHostTest::TearDown();
  }
  void Store(int position, const wchar_t* name, int orbit) {
    CSatelliteInfo sat;
    sat.m_strName = name;
    sat.m_nPosition = orbit;
    const CString path((folder_ / (std::wstring(name) + L".xml")).wstring().c_str());
    // A failed save returns from this helper before the path is registered; the calling test
    // itself carries on.
    ASSERT_TRUE(SUCCEEDED(SaveSatelliteFile(path, sat)));
    harness_.Config().SetSatName(key_, position, path, 1);
  }
  Page* Open(int id) {
    if (!linker_->ActivatePage(id, 0)) return nullptr;
    return dynamic_cast<Page*>(linker_->GetActivePage());
  }
  CString Counter(Page* p) {
    CString t;
    p->GetCtrl(Page::kCounter)->GetWindowText(t);
    return t;
  }
  fs::path folder_;
};

TEST_F(DvbsMotorSelectPageTest, ListsLoadablePositionsAndHandsTheTickedOnes) {
  Store(2, L"Nord", 192);
  Store(5, L"Gone", 130);
  // Position 5 keeps its configuration entry but loses its file. Position 60 below has a readable
  // file but lies above the last position, 59. Both drop out, which leaves three rows.
  fs::remove(folder_ / "Gone.xml");
  Store(7, L"West", 3300);
  Store(9, L"Sud", 50);
  harness_.Config().SetSatName(key_, 60, (folder_ / "Nord.xml").wstring().c_str(), 1);  // never driven to
  Page* p = Open(Page::kRadioPageId);
  ASSERT_NE(p, nullptr);
  CCheckList* list = p->GetList();
  ASSERT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(list->GetItemText(0, 0), CString(L"Pos 2-[19.2E] Nord"));
  EXPECT_EQ(list->GetItemText(1, 0), CString(L"Pos 7-[330.0E] West"));
  EXPECT_EQ(Counter(p), CString(L"1 / 3"));
  EXPECT_TRUE(p->TickedPositions().empty());
  // Ticked in reverse to show that the result follows the rows. Row 2 is position 9 because
  // position 5 has no row, so rows 0 and 2 give 2 and 9.
  list->SetCheck(2, 1);
  list->SetCheck(0, 1);
  EXPECT_EQ(p->TickedPositions(), (std::vector<int>{2, 9}));
}

TEST_F(DvbsMotorSelectPageTest, ListPlaceByAspectAndLanguage) {
  ON_CALL(host_.views, GetAspectRatioType()).WillByDefault(::testing::Return(2));
  harness_.Config().SetCurrentLanguage(1025);
  Page* p = Open(Page::kTvPageId);
  ASSERT_NE(p, nullptr);
  // The right-to-left language sets left and right, and aspect type 2 sets top and bottom, so one
  // rectangle checks both choices.
  EXPECT_EQ(p->GetListRect(), CRect(235, 300, 890, 565));
  harness_.Config().SetCurrentLanguage(1033);
  ON_CALL(host_.views, GetAspectRatioType()).WillByDefault(::testing::Return(1));
  // The rectangle is computed only when the list is created, so the page must be left and opened
  // again for the new language and aspect to count.
  linker_->ActivatePage(74, 0);
  p = Open(Page::kTvPageId);
  EXPECT_EQ(p->GetListRect(), CRect(435, 360, 1000, 780));
  // Nothing was stored in this test, so the counter shows its starting row over an empty list.
  EXPECT_EQ(Counter(p), CString(L"1 / 0"));
}

}  // namespace
