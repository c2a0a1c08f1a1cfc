// StoragePage_test.cpp: the storage settings page: the bounds of the time limit and the split
// size, OK, Back and Home (asked, answered, or not shown at all).
#include "ui/pages/record/StoragePage.h"

#include "ui/pages/record/testing/RecordSettingsTest.h"

namespace {

using P = CSettingStoragePage;

// Drives the real page through its controls and checks what it keeps and what reaches the stored
// configuration. SetUp stores a temporary folder and zeros for both limits before opening the
// page, so a nonzero stored value later can only come from the test. Check and Type act as the
// user, and boxes_ counts the message boxes that refusals and questions raise.
class StoragePageTest : public zanti::record::testing::RecordSettingsTest<P> {
 protected:
  void SetUp() override {
    RecordSettingsTest::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this test the
    // lines below would run on an unfinished harness.
    if (HasFatalFailure()) return;
    folder_ = CString(folder.path().wstring().c_str());
    harness.Config().SetSavedPath(folder_);
    harness.Config().SetRecordTime(0);
    harness.Config().SetSplitFileSize(0);
    ASSERT_TRUE(Open());
  }
  DWORD StoredTime() {
    DWORD v = 0;
    harness.Config().GetRecordTime(&v);
    return v;
  }

  CString folder_;
};

TEST_F(StoragePageTest, TimeLimitAndSplitSizeBounds) {
  Check(P::kTimeCheck);
  struct Case {
    const wchar_t* text;
    int kept;
    bool refused;
  };
  // The rows share one open page and depend on their order: "525601", "0" and the empty text are
  // refused and leave the 525600 of the first row, until "1" replaces it.
  const Case times[] = {{L"525600", 525600, false}, {L"525601", 525600, true}, {L"0", 525600, true},
                        {L"", 525600, true},        {L"1", 1, false}};
  for (const Case& c : times) {
    const int before = boxes_;
    Type(P::kTimeEdit, c.text);
    EXPECT_EQ(page_->GetRecordTime(), c.kept) << CStringA(c.text).GetString();
    EXPECT_EQ(boxes_ - before, c.refused ? 1 : 0) << CStringA(c.text).GetString();
  }
  Check(P::kSplitCheck);
  EXPECT_EQ(page_->GetSplitSize(), 650);
  // The 650 set by ticking the box survives "9", which is below kMinSplitMb; "abc" then leaves the
  // 10 accepted before it.
  const Case splits[] = {{L"9", 650, true}, {L"10", 10, false}, {L"abc", 10, true}};
  for (const Case& c : splits) {
    const int before = boxes_;
    Type(P::kSplitEdit, c.text);
    EXPECT_EQ(page_->GetSplitSize(), c.kept) << CStringA(c.text).GetString();
    EXPECT_EQ(boxes_ - before, c.refused ? 1 : 0) << CStringA(c.text).GetString();
  }
}

TEST_F(StoragePageTest, OkStoresAndBackDrops) {
  Check(P::kTimeCheck);
  Type(P::kTimeEdit, L"90");
  page_->OnBtnClicked(P::kCancel);
  EXPECT_EQ(StoredTime(), 0u);
  ASSERT_TRUE(Open());
  EXPECT_EQ(page_->GetRecordTime(), 0) << "opened anew, the page shows what is stored";
  Check(P::kTimeCheck);
  Type(P::kTimeEdit, L"90");
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(StoredTime(), 90u);
}

TEST_F(StoragePageTest, HomeAsksOnlyAboutAChangeAndAQuestionNotShownStoresNothing) {
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 0) << "nothing changed: no question";
  Check(P::kTimeCheck);
  Type(P::kTimeEdit, L"45");
  HomeWithoutQuestion();
  EXPECT_EQ(StoredTime(), 0u);
  // The page is not reopened here, so the 45 typed above is still pending and can be asked about
  // again.
  Answer(IDCANCEL);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(StoredTime(), 0u);
  Answer(IDOK);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(StoredTime(), 45u);
}

}  // namespace

namespace {

TEST_F(StoragePageTest, Screen) {
  Check(P::kSplitCheck);
  Shoot(L"storage");
  EXPECT_TRUE(page_->GetCtrl(P::kSplitCombo)->IsWindowEnabled());
}

}  // namespace
