// RadioFormatPage_test.cpp: the FM and digital radio format choice: the stored value per radio
// kind, the details button, a device without a stored radio format, Home.
#include "ui/pages/record/RadioFormatPage.h"

#include "ui/pages/record/testing/RecordSettingsTest.h"

namespace {

using P = CSettingRadioCfgRecordPage;

class RadioFormatTest : public zanti::record::testing::RecordSettingsTest<P> {
 protected:
  // Creates the device key if needed, while Stored only opens it and gives an empty name when
  // there is none.
  void Store(int kind, BOOL radio, const wchar_t* name) {
    zanti::config::DeviceKey key = harness.Config().CreateDeviceKey(DeviceName());
    harness.Config().SetSourceRecord(key, kind, name, radio);
  }
  CString Stored(int kind, BOOL radio) {
    CString name;
    zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(DeviceName());
    if (key.get() != nullptr) harness.Config().GetSourceRecord(key, kind, name, radio);
    return name;
  }
};

TEST_F(RadioFormatTest, EachRadioKindStoresItsOwnValue) {
  struct Case {
    int page, kind;
    BOOL radio;
    const wchar_t* first;
  } const cases[] = {{P::kFmPageId, 4, FALSE, L"WAV"}, {P::kDigitalPageId, 5, TRUE, L"AUDIOONLY"}};
  for (const Case& c : cases) {
    // Has to come before Open, because the page refuses to open without a stored format.
    Store(c.kind, c.radio, c.first);
    ASSERT_TRUE(Open(c.page));
    EXPECT_EQ(page_->SelectedName(), c.first);
    EXPECT_EQ(page_->GetSourceKind(), c.kind);
    EXPECT_FALSE(page_->GetCtrl(P::kDetails)->IsWindowEnabled());
    Choose(P::kFormatCombo, 1);
    EXPECT_TRUE(page_->GetCtrl(P::kDetails)->IsWindowEnabled());
    page_->OnBtnClicked(P::kOk);
    // Only OK writes: the choice alone enabled Details, and the value is read back under the same
    // kind and radio flag.
    EXPECT_EQ(Stored(c.kind, c.radio), L"WMA") << c.page;
  }
}

TEST_F(RadioFormatTest, WithoutAStoredRadioFormatThePageDoesNotOpen) {
  { zanti::config::DeviceKey key = harness.Config().CreateDeviceKey(DeviceName()); }
  // The device key exists here but holds no radio format, so it is the missing value that keeps
  // both pages closed.
  EXPECT_FALSE(Open(P::kDigitalPageId));
  EXPECT_FALSE(Open(P::kFmPageId));
}

TEST_F(RadioFormatTest, ReturningFromDetailsKeepsTheChoiceAndHomeAsksAboutIt) {
  Store(4, FALSE, L"WAV");
  ASSERT_TRUE(Open(P::kFmPageId));
  Choose(P::kFormatCombo, 1);
  page_->OnBtnClicked(P::kDetails);
  EXPECT_EQ(harness.Linker().GetActivePageId(), 107);
  harness.Linker().ActivatePreviousPage();
  // The page was activated again while "WAV" was still stored, so WMA can only come from the
  // remembered position.
  EXPECT_EQ(page_->SelectedName(), L"WMA");
  HomeWithoutQuestion();
  EXPECT_EQ(Stored(4, FALSE), L"WAV");
  // The first call finds WMA chosen against WAV stored, asks once and saves. The second finds them
  // equal, so the box count stays at 1.
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 1);
  EXPECT_EQ(Stored(4, FALSE), L"WMA");
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 1) << "stored: nothing to ask";
}

TEST_F(RadioFormatTest, Screen) {
  Store(4, FALSE, L"WAV");
  ASSERT_TRUE(Open(P::kFmPageId));
  page_->GetCtrl(P::kOk)->SetFocus();
  Shoot(L"radio-format");
  EXPECT_TRUE(page_->GetCtrl(P::kFormatCombo)->IsWindowVisible());
}

}  // namespace
