// HdCapturePages_test.cpp: the HD capture settings: the quality a processor probe suggests, the
// HD recording format (a missing value selects the first entry, details per format), the
// time-shift quality within what the device shifts.
#include "ui/pages/record/HdCapturePages.h"

#include "ui/pages/record/testing/RecordSettingsTest.h"
#include "ui/pages/record/WmfRecordPage.h"

namespace {

// Tests the HD settings pages, from the plain probe rule to pages opened on a simulated device
// with analog and HDMI inputs. The fixtures prepare the configuration first, then open the page,
// click its buttons and read the configuration back. What the page holds and what is stored are
// checked separately, since a click alone must not store anything.
TEST(HdQuality, FromTheProcessorProbe) {
  struct Case {
    int status, processors, quality;
  } const cases[] = {{0, 8, 0}, {1, 1, 1}, {1, 3, 1}, {2, 4, 2}, {1, 8, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(zanti::record::HdQualityFromProbe(c.status, c.processors), c.quality) << c.status << "/" << c.processors;
}

using P = CSettingHDCfgRecordPage;

class HdFormatTest : public zanti::record::testing::RecordSettingsTest<P> {
 protected:
  HdFormatTest() : RecordSettingsTest(zanti::record::testing::AnalogAir("hd-hardware", R"("analog", "hdmi")")) {}
  void SetUp() override {
    RecordSettingsTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // before going on.
    if (HasFatalFailure()) return;
    // The device key created after this is needed for Open: without a key the page's Activated
    // returns FALSE. Its block closes it again before the page runs.
    SeedProfiles();
    { zanti::config::DeviceKey key = harness.Config().CreateDeviceKey(DeviceName()); }
  }
  CString Stored() {
    CString name;
    zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(DeviceName());
    harness.Config().GetSourceRecord(key, P::kHdInput, name, FALSE);
    return name;
  }
};

TEST_F(HdFormatTest, AMissingValueSelectsTheFirstEntry) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(page_->SelectedName(), L"MPEG2");
  // OK stores the selection even though the user changed nothing, so the missing value becomes
  // "MPEG2".
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(Stored(), L"MPEG2");
}

TEST_F(HdFormatTest, DetailsOpenTheHdPageOfTheFormat) {
  struct Case {
    const wchar_t* name;
    int page;
  } const cases[] = {{L"MPEG2", 43}, {L"AVI", 157}, {L"WMV", 107}};  // page 128 answers 43, its build id
  for (const Case& c : cases) {
    {
      zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(DeviceName());
      harness.Config().SetSourceRecord(key, P::kHdInput, c.name, FALSE);
    }
    // Each round opens the page afresh and must follow the newly stored name. An index kept from
    // the round before would win over it: after AVI, index 1 would hide WMV at index 3.
    ASSERT_TRUE(Open());
    EXPECT_EQ(page_->SelectedName(), c.name);
    page_->OnBtnClicked(P::kDetails);
    EXPECT_EQ(harness.Linker().GetActivePageId(), c.page) << CStringA(c.name).GetString();
  }
  // WMV was the last case, so its details page is still the active one.
  auto* wm = dynamic_cast<CSettingRecordWmfPage*>(harness.Linker().GetActivePage());
  ASSERT_NE(wm, nullptr);
  EXPECT_EQ(wm->m_bAudioOnly, 0);
  harness.Linker().ActivatePreviousPage();
  // Going back activates the format page again, which selects the index it kept on leaving.
  EXPECT_EQ(page_->SelectedName(), L"WMV") << "the return keeps the choice";
}

TEST_F(HdFormatTest, Screen) {
  ASSERT_TRUE(Open());
  page_->GetCtrl(P::kOk)->SetFocus();
  Shoot(L"hd-format");
  EXPECT_TRUE(page_->GetCtrl(P::kDetails)->IsWindowEnabled());
}

using T = CSettingHdCfgTimeshiftPage;

class HdTimeshiftTest : public zanti::record::testing::RecordSettingsTest<T> {
 protected:
  HdTimeshiftTest() : RecordSettingsTest(zanti::record::testing::AnalogAir("hd-hardware", R"("analog", "hdmi")")) {}
};

TEST_F(HdTimeshiftTest, StoredQualityAndHome) {
  harness.Config().SetHdmiTimeshiftQuality(1);
  { zanti::config::DeviceKey key = harness.Config().CreateDeviceKey(DeviceName()); }
  ASSERT_TRUE(Open());
  EXPECT_EQ(page_->GetQuality(), 1);
  EXPECT_EQ(page_->Ctrl<CCheckBox>(T::kMiddle)->GetCheck(), 1);
  // Stored and shown quality are both 1, so no question may appear.
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 0);
  // This changes only the page's own value; the stored one must still be 1 after Home.
  page_->OnBtnClicked(T::kLow);
  HomeWithoutQuestion();
  // 9 is not a valid quality, so a read that fills nothing can't pass for a stored value.
  DWORD stored = 9;
  harness.Config().GetHdmiTimeshiftQuality(&stored);
  EXPECT_EQ(stored, 1u);
  // Now the page holds 0 against the stored 1, and confirming writes the 0.
  page_->ConfirmSaveSettings();
  harness.Config().GetHdmiTimeshiftQuality(&stored);
  EXPECT_EQ(stored, 0u);
}

TEST_F(HdTimeshiftTest, Screen) {
  harness.Config().SetHdmiTimeshiftQuality(2);
  ASSERT_TRUE(Open());
  page_->GetCtrl(T::kOk)->SetFocus();
  Shoot(L"hd-timeshift");
  EXPECT_TRUE(page_->GetCtrl(T::kHigh)->IsWindowVisible());
}

}  // namespace
