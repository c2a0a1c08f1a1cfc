// SnapshotPage_test.cpp: the snapshot settings page: count and interval bounds, a stored format
// the list lacks, Home with and without a change, defaults dropped by back.
#include "ui/pages/record/SnapshotPage.h"

#include "ui/pages/record/testing/RecordSettingsTest.h"

namespace {

using P = CSettingSnapshotPage;

class SnapshotPageTest : public zanti::record::testing::RecordSettingsTest<P> {
 protected:
  void SetUp() override {
    RecordSettingsTest::SetUp();
    if (HasFatalFailure()) return;
    harness.Config().SetSnapshotFormat(2);
    harness.Config().SetSnapshotTimes(1);
    harness.Config().SetSnapshotIntervals(1500);
    harness.Config().SetSnapshotPath(CString(folder.path().wstring().c_str()));
    ASSERT_TRUE(Open());
  }
  DWORD Stored(LONG (CMorlConfigure::*get)(DWORD*)) {
    DWORD v = 0;
    (harness.Config().*get)(&v);
    return v;
  }
};

TEST_F(SnapshotPageTest, CountAndIntervalBounds) {
  struct Case {
    UINT id;
    const wchar_t* text;
    int kept;
    bool refused;
  } const cases[] = {{P::kCount, L"100", 100, false}, {P::kCount, L"101", 100, true}, {P::kCount, L"0", 100, true},
                     {P::kCount, L"", 100, true},     {P::kCount, L"1", 1, false},
                     {P::kInterval, L"60", 60000, false}, {P::kInterval, L"61", 60000, true},
                     {P::kInterval, L"x", 60000, true}, {P::kInterval, L"1", 1000, false}};
  for (const Case& c : cases) {
    const int before = boxes_;
    Type(c.id, c.text);
    EXPECT_EQ(c.id == P::kCount ? page_->GetSnapshotTimes() : page_->GetSnapshotIntervals(), c.kept)
        << CStringA(c.text).GetString();
    EXPECT_EQ(boxes_ - before, c.refused ? 1 : 0) << CStringA(c.text).GetString();
  }
}

TEST_F(SnapshotPageTest, AnIntervalNotEditedIsSavedAsStored) {
  EXPECT_EQ(Text(P::kInterval), L"1");
  page_->OnBtnClicked(P::kSave);
  EXPECT_EQ(Stored(&CMorlConfigure::GetSnapshotIntervals), 1500u);
}

TEST_F(SnapshotPageTest, AStoredFormatTheListLacksShowsAndSavesTheFirst) {
  harness.Config().SetSnapshotFormat(7);
  ASSERT_TRUE(Open());
  EXPECT_EQ(page_->Ctrl<CBitmapComboBox>(P::kFormat)->GetCurSel(), 0);
  page_->OnBtnClicked(P::kSave);
  EXPECT_EQ(Stored(&CMorlConfigure::GetSnapshotFormat), 0u);
}

TEST_F(SnapshotPageTest, HomeAsksAboutAChangedFormat) {
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 0);
  Choose(P::kFormat, 4);
  HomeWithoutQuestion();
  EXPECT_EQ(Stored(&CMorlConfigure::GetSnapshotFormat), 2u);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 1);
  EXPECT_EQ(Stored(&CMorlConfigure::GetSnapshotFormat), 4u);
}

TEST_F(SnapshotPageTest, DefaultsThenBackChangeNothing) {
  Type(P::kCount, L"7");
  page_->OnBtnClicked(P::kDefaults);
  EXPECT_EQ(page_->GetSnapshotTimes(), 1);
  EXPECT_EQ(page_->Ctrl<CBitmapComboBox>(P::kFormat)->GetCurSel(), 2);
  page_->OnBtnClicked(P::kBack);
  EXPECT_EQ(Stored(&CMorlConfigure::GetSnapshotIntervals), 1500u);
  EXPECT_EQ(Stored(&CMorlConfigure::GetSnapshotTimes), 1u);
}

TEST_F(SnapshotPageTest, Screen) {
  page_->GetCtrl(P::kSave)->SetFocus();
  Shoot(L"snapshot");
  EXPECT_TRUE(page_->GetCtrl(P::kBrowse)->IsWindowVisible());
}

}  // namespace
