// DigitalFormatPage_test.cpp: the digital TV format choice over simulated digital cards: the
// entries and presets, the stored choice (on every ATSC device of an ATSC card), the note, the
// buttons in the default button's place, details routing, Home.
#include "ui/pages/record/DigitalFormatPage.h"

#include "app/skin/UiCtrlList.h"
#include "ui/pages/record/testing/RecordSettingsTest.h"

namespace {

using P = CSettingDtvCfgRecordPage;

// Two ATSC devices on one card and a DVB-T card.
constexpr const char* kAir =
    R"({"cards": [{"id": "a", "boardtag": {"card_id": 7, "model": 3}, "entries": [)"
    R"({"names": ["Air A", "Atsc #1#0", "Air TV"], "caps": ["atsc"]},)"
    R"({"names": ["Air B", "Atsc #1#1", "Air TV"], "caps": ["atsc"]}]},)"
    R"({"id": "b", "boardtag": {"card_id": 7, "model": 3}, "entries": [)"
    R"({"names": ["Terr", "Terr #2#0", "Terr TV"], "caps": ["dvbt"]}]}]})";

// Covers the digital format page from opening to storing. Before each test SetUp gives every
// simulated device the name "MPEG2" under source kind 5, so any other name found later must have
// been written by the test or by the page. The tests then open the page, pick an entry by its name
// through IndexOf, press a button or go Home, and read the result back with Stored. Opening,
// choosing, the page pointer and the box count come from the inherited fixture.
class DigitalFormatTest : public zanti::record::testing::RecordSettingsTest<P> {
 protected:
  DigitalFormatTest() : RecordSettingsTest(kAir) {}
  void SetUp() override {
    RecordSettingsTest::SetUp();
    // An ASSERT that fails in the base SetUp only returns from that function, so without this
    // check the seeding would go on over a half-built harness.
    if (HasFatalFailure()) return;
    SeedProfiles();
    CMorlControl* control = harness.Frame().GetMorlControl();
    // The DVB-T device is seeded too: it must be seen to keep "MPEG2", which an absent record
    // could not show.
    for (int i = 0; i < control->GetDeviceCount(); ++i) Store(control->GetDeviceDisplayName(i), L"MPEG2");
  }
  void Store(const CString& device, const wchar_t* name) {
    zanti::config::DeviceKey key = harness.Config().CreateDeviceKey(device);
    harness.Config().SetSourceRecord(key, 5, name, FALSE);
  }
  CString Stored(const CString& device) {
    // Stays empty when the device has no key, so a missing key fails a comparison with a format
    // name.
    CString name;
    zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(device);
    if (key.get() != nullptr) harness.Config().GetSourceRecord(key, 5, name, FALSE);
    return name;
  }
  int IndexOf(const wchar_t* name) {
    const auto& entries = page_->GetEntries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].name == name) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(DigitalFormatTest, ListsTheFixedFormatsFirstAndSelectsTheStoredOne) {
  Store(DeviceName(), L"WMA");
  ASSERT_TRUE(Open());
  const auto& entries = page_->GetEntries();
  // An ASSERT, because entries[0] is read next and a shorter list has to end the test first.
  ASSERT_GE(entries.size(), 4u);
  EXPECT_EQ(entries[0].textId, 576) << "an ATSC card's transport stream";
  EXPECT_EQ(page_->SelectedName(), L"WMA");
  EXPECT_EQ(page_->GetSourceKind(), 5);
  // The page is opened again because the name is changed behind it; a name that matches no entry
  // has to select "AUDIOONLY".
  Store(DeviceName(), L"SOMETHING");
  ASSERT_TRUE(Open());
  EXPECT_EQ(page_->SelectedName(), L"AUDIOONLY") << "any other name";
}

TEST_F(DigitalFormatTest, NoteAndDetailsFollowTheChoice) {
  ASSERT_TRUE(Open());
  struct Case {
    const wchar_t* name;
    bool note, details;
  } const cases[] = {{L"MPEG2", true, false}, {L"AUDIOONLY", false, false}, {L"WMV", false, true}, {L"WMA", false, true}};
  // The order of the cases matters: the loop ends on "WMA", which has details, and the click after
  // it acts on that last choice and must reach page 107.
  for (const Case& c : cases) {
    Choose(P::kFormatCombo, IndexOf(c.name));
    EXPECT_EQ(page_->GetCtrl(P::kNote)->IsWindowVisible() != FALSE, c.note) << CStringA(c.name).GetString();
    EXPECT_EQ(page_->GetCtrl(P::kDetails)->IsWindowEnabled() != FALSE, c.details) << CStringA(c.name).GetString();
  }
  page_->OnBtnClicked(P::kDetails);
  EXPECT_EQ(harness.Linker().GetActivePageId(), 107);
}

TEST_F(DigitalFormatTest, OkStoresOnEveryAtscDevice) {
  ASSERT_TRUE(Open());
  // "WMV" differs from the seeded "MPEG2", so finding it on both ATSC devices proves a write to
  // each.
  Choose(P::kFormatCombo, IndexOf(L"WMV"));
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(Stored(L"Atsc #1#0"), L"WMV");
  EXPECT_EQ(Stored(L"Atsc #1#1"), L"WMV");
  EXPECT_EQ(Stored(L"Terr #2#0"), L"MPEG2");
}

TEST_F(DigitalFormatTest, OkAndCancelTakeTheDefaultButtonsPlace) {
  // The second pass catches a layout that shifts the buttons from where they stand: it would be
  // right on the first opening and wrong on the next.
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_TRUE(Open());
    EXPECT_FALSE(page_->GetCtrl(P::kDefaults)->IsWindowVisible());
    CUiCtrlList* list = page_->GetCtrlList();
    EXPECT_EQ(list->GetAt(list->FindCtrlIndex(P::kOk))->x, 480) << "opening " << opening;
    EXPECT_EQ(list->GetAt(list->FindCtrlIndex(P::kCancel))->x, 700) << "opening " << opening;
  }
}

TEST_F(DigitalFormatTest, HomeAsksOnlyAboutAChange) {
  ASSERT_TRUE(Open());
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 0);
  Choose(P::kFormatCombo, IndexOf(L"AUDIOONLY"));
  // Home without the question must leave the store at "MPEG2" yet keep the choice pending, as the
  // next ConfirmSaveSettings still finds a change and stores it.
  HomeWithoutQuestion();
  EXPECT_EQ(Stored(DeviceName()), L"MPEG2");
  page_->ConfirmSaveSettings();
  // The count covers the whole test: the first call, made without a change, added nothing.
  EXPECT_EQ(boxes_, 1);
  EXPECT_EQ(Stored(DeviceName()), L"AUDIOONLY");
}

TEST_F(DigitalFormatTest, Screen) {
  ASSERT_TRUE(Open());
  // Puts the focus on a fixed button, so the picture does not depend on where opening left it.
  page_->GetCtrl(P::kCancel)->SetFocus();
  Shoot(L"digital-format");
  EXPECT_TRUE(page_->GetCtrl(P::kNote)->IsWindowVisible());
}

}  // namespace
