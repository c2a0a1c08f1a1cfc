// FormatChoicePage_test.cpp: the analog format choice over simulated cards: entries per card
// profile, the stored choice on this and the related devices, details routing, Home.
#include "ui/pages/record/FormatChoicePage.h"

#include "ui/pages/record/testing/RecordSettingsTest.h"

namespace {

using P = CSettingAtvCfgRecordPageI;

// Two devices of one card and one of another; the card records with H.264.
constexpr const char* kThreeDevices =
    R"({"cards": [{"id": "a", "boardtag": {"card_id": 7, "model": 3}, "entries": [)"
    R"({"names": ["Cap A", "Dual #1#0", "Cap TV"], "caps": ["analog"], "encoder": "hd-hardware"},)"
    R"({"names": ["Cap B", "Dual #1#1", "Cap TV"], "caps": ["analog"], "encoder": "hd-hardware"}]},)"
    R"({"id": "b", "boardtag": {"card_id": 7, "model": 3}, "entries": [)"
    R"({"names": ["Solo", "Solo #2#0", "Solo TV"], "caps": ["analog"]}]}]})";

// Covers the analog format page over two devices of one card and a third on another. SetUp stores
// "MPEG2" for all three, so each test can tell a device that was written from one left alone.
// Tests open the page, choose by name through IndexOf, act through the buttons or Home, and then
// look at the store, the active page or the combo box. Store and Stored go straight to the
// configuration, past the page.
class FormatChoiceTest : public zanti::record::testing::RecordSettingsTest<P> {
 protected:
  FormatChoiceTest() : RecordSettingsTest(kThreeDevices) {}
  void SetUp() override {
    RecordSettingsTest::SetUp();
    // A fatal failure in the base SetUp does not stop this function by itself, and the seeding
    // needs a working harness.
    if (HasFatalFailure()) return;
    CMorlControl* control = harness.Frame().GetMorlControl();
    for (int i = 0; i < control->GetDeviceCount(); ++i) Store(control->GetDeviceDisplayName(i), L"MPEG2");
  }
  void Store(const CString& device, const wchar_t* name) {
    zanti::config::DeviceKey key = harness.Config().CreateDeviceKey(device);
    harness.Config().SetSourceRecord(key, P::kSourceKind, name, FALSE);
  }
  CString Stored(const CString& device) {
    CString name;
    zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(device);
    if (key.get() != nullptr) harness.Config().GetSourceRecord(key, P::kSourceKind, name, FALSE);
    return name;
  }
  int IndexOf(const wchar_t* name) {
    const auto& entries = page_->GetEntries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].item.name == name) return static_cast<int>(i);
    return -1;
  }
  // Empty when nothing is selected, because GetSelectedFormat then leaves the name alone.
  CString Selected() {
    CString name;
    page_->GetSelectedFormat(name);
    return name;
  }
};

TEST_F(FormatChoiceTest, ListsTheCardsFormatsAndSelectsTheStoredOne) {
  // The tests count on three devices; a misread card description should fail here and not as a
  // puzzling store result.
  ASSERT_EQ(harness.Frame().GetMorlControl()->GetDeviceCount(), 3);
  ASSERT_TRUE(Open());
  const auto& entries = page_->GetEntries();
  // Nine entries from "MPEG1" to "WMV" and five that share the H.264 bit make 14.
  ASSERT_EQ(entries.size(), 14u);
  auto* combo = page_->Ctrl<CBitmapComboBox>(P::kFormatCombo);
  ASSERT_EQ(combo->GetCount(), 14);
  // The item data holds the format bit, not the row: 256 is the bit "WMA" shares with "WMV".
  EXPECT_EQ(combo->GetItemData(IndexOf(L"WMA")), 256u);
  EXPECT_EQ(Selected(), L"MPEG2");
  EXPECT_TRUE(page_->GetCtrl(P::kDetails)->IsWindowEnabled());
  Store(DeviceName(), L"MPEG4");  // a format the card does not offer here
  // The second opening must read the new record. "MPEG4" has no entry, so the selection falls to
  // the first one, "MPEG1".
  ASSERT_TRUE(Open());
  EXPECT_EQ(Selected(), L"MPEG1");
}

TEST_F(FormatChoiceTest, OkStoresOnTheDeviceAndItsCardOnly) {
  ASSERT_TRUE(Open());
  CMorlControl* control = harness.Frame().GetMorlControl();
  // A preset has the H.264 bit like "H.264_ATV", so this also checks that details are decided by
  // name and not by bit.
  Choose(P::kFormatCombo, IndexOf(L"iPad"));
  EXPECT_FALSE(page_->GetCtrl(P::kDetails)->IsWindowEnabled()) << "a preset has no details";
  page_->OnBtnClicked(P::kOk);
  int changed = 0;
  for (int i = 0; i < control->GetDeviceCount(); ++i) {
    const CString name = control->GetDeviceDisplayName(i);
    // "Dual #1" is the part before the second '#' in both names of the card; "Solo #2#0" does not
    // begin with it and has to keep its seed.
    const bool sameCard = name.Find(L"Dual #1") == 0;
    EXPECT_EQ(Stored(name), sameCard ? L"iPad" : L"MPEG2") << CStringA(name).GetString();
    changed += sameCard;
  }
  // Guards the loop itself: if no display name matched, every device would be expected to hold
  // "MPEG2" and a save that wrote nothing would pass.
  EXPECT_EQ(changed, 2);
}

TEST_F(FormatChoiceTest, DetailsOpenThePageOfTheFormat) {
  struct Case {
    const wchar_t* name;
    int page;
  } const cases[] = {{L"DVD", 43}, {L"WAV", 44}, {L"WMV", 107}, {L"H.264_ATV", 86}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Open());
    Choose(P::kFormatCombo, IndexOf(c.name));
    page_->OnBtnClicked(P::kDetails);
    EXPECT_EQ(harness.Linker().GetActivePageId(), c.page) << CStringA(c.name).GetString();
    // Goes back the way a user would, without a new Open, so the selection checked next comes from
    // the name the page kept and not from the stored "MPEG2".
    harness.Linker().ActivatePreviousPage();
    EXPECT_EQ(Selected(), c.name) << "the return keeps the choice";
  }
}

TEST_F(FormatChoiceTest, HomeAsksOnlyAboutAChangeAndAQuestionNotShownStoresNothing) {
  ASSERT_TRUE(Open());
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 0);
  Choose(P::kFormatCombo, IndexOf(L"AVI"));
  HomeWithoutQuestion();
  EXPECT_EQ(Stored(DeviceName()), L"MPEG2");
  // Cancel must store nothing and still leave "AVI" chosen, since the same question is asked again
  // below and OK then stores it.
  Answer(IDCANCEL);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(Stored(DeviceName()), L"MPEG2");
  Answer(IDOK);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(Stored(DeviceName()), L"AVI");
  // Two boxes in all, one per answer: the unchanged page and the Home without a question add none.
  EXPECT_EQ(boxes_, 2);
}

TEST_F(FormatChoiceTest, Screen) {
  ASSERT_TRUE(Open());
  // A fixed focus keeps the picture independent of where opening left it.
  page_->GetCtrl(P::kOk)->SetFocus();
  Shoot(L"format-choice");
  EXPECT_TRUE(page_->GetCtrl(P::kOk)->IsWindowVisible());
}

// A card without an encoder: nothing to choose, nothing stored, no page opened.
class FormatChoiceNoEncoderTest : public zanti::record::testing::RecordSettingsTest<P> {
 protected:
  FormatChoiceNoEncoderTest() : RecordSettingsTest(zanti::record::testing::AnalogAir("none")) {}
};

TEST_F(FormatChoiceNoEncoderTest, EmptyListStoresAndOpensNothing) {
  { zanti::config::DeviceKey key = harness.Config().CreateDeviceKey(DeviceName()); }
  // Opening needs the device key but no record in it, which is why only an empty key is created
  // above.
  ASSERT_TRUE(Open());
  EXPECT_TRUE(page_->GetEntries().empty());
  EXPECT_FALSE(page_->GetCtrl(P::kDetails)->IsWindowEnabled());
  // Called directly because the disabled button would not show whether the function itself stops;
  // with no selection the bit is 0, which leads to no page.
  page_->OpenFormatDetails();
  EXPECT_EQ(harness.Journal().Take(), "");
  page_->OnBtnClicked(P::kOk);
  zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(DeviceName());
  CString name;
  // The read has to fail: a success would mean OK had written a record without any format chosen.
  EXPECT_NE(harness.Config().GetSourceRecord(key, P::kSourceKind, name, FALSE), ERROR_SUCCESS);
}

}  // namespace
