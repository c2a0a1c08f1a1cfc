// WmfRecordPage_test.cpp: the Windows Media profile choice over a simulated card and the
// frame's profile manager: the profiles per stream kind, what OK stores for system and custom
// profiles, the description, deleting a custom profile only after a question, Home.
#include "ui/pages/record/WmfRecordPage.h"

#include "engine/program/MsProfileLib.h"
#include "ui/pages/record/FormatChoicePage.h"
#include "ui/pages/record/testing/FormatDetailTest.h"

namespace {

using P = CSettingRecordWmfPage;
using zanti::config::RecordFormatProfile;

// Drives the Windows Media profile page through its controls and checks the outcome in the combo
// rows, the configuration and the profile manager. SetUp seeds the formats WMA and WMV and
// registers one custom audio profile before a test opens the page, since the tests expect it
// listed right after OpenFor. A typical test opens a format, picks a row by its text, clicks a
// button and reads back what was kept.
class WmfRecordTest : public zanti::record::testing::FormatDetailTest<P> {
 protected:
  WmfRecordTest() : FormatDetailTest(zanti::record::testing::AnalogAir("sd-hardware")) {}
  void SetUp() override {
    FormatDetailTest::SetUp();
    if (HasFatalFailure()) return;
    for (const wchar_t* name : {L"WMA", L"WMV"}) SeedFormat(name);
    manager_ = harness.Frame().GetWmfProfileManager();
    ASSERT_NE(manager_, nullptr);
    ASSERT_EQ(lib_.Initialize(), S_OK);
    ZANTITV::PROGRAM::WmvAudioSettings audio{};
    IWMProfile* profile = nullptr;
    ASSERT_EQ(lib_.CreateAudioProfile(audio, L"My voice", L"Mine", &profile), S_OK);
    ASSERT_EQ(CoCreateGuid(&custom_), S_OK);
    manager_->AddCustomProfile(custom_, profile);
  }
  void OpenFor(const wchar_t* name) { OpenFormat(256, name); }
  std::vector<CString> Items() { return FormatDetailTest::Items(P::kProfileCombo); }
  int Row(const wchar_t* text) { return FormatDetailTest::Row(P::kProfileCombo, text); }

  ZANTITV::PROGRAM::CWmfProfileManager* manager_ = nullptr;
  ZANTITV::PROGRAM::CMsProfileLib lib_;
  GUID custom_{};
};

TEST_F(WmfRecordTest, ListsTheProfilesOfTheFormatsStreams) {
  OpenFor(L"WMA");
  EXPECT_EQ(Items(), (std::vector<CString>{L"Voice, 32 kbps", L"Music, 64 kbps", L"Music, 128 kbps", L"My voice"}));
  OpenFor(L"WMV");
  EXPECT_EQ(Items().size(), 3u);
  EXPECT_EQ(Row(L"My voice"), -1);
}

// Stores a custom choice and then a system one over it, so the second half also shows that both
// kind and id are replaced: 10 with the custom GUID becomes 8 with the system GUID.
TEST_F(WmfRecordTest, OkStoresTheKindAndIdOfTheChoice) {
  OpenFor(L"WMA");
  Choose(P::kProfileCombo, Row(L"My voice"));
  EXPECT_TRUE(page_->IsCustomProfileSelected());
  EXPECT_TRUE(page_->GetCtrl(P::kDelete)->IsWindowEnabled());
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(Stored(L"WMA").FormatId(), 10u);
  EXPECT_TRUE(IsEqualGUID(Stored(L"WMA").ProfileGuid(), custom_));
  OpenFor(L"WMA");
  EXPECT_EQ(page_->Ctrl<CBitmapComboBox>(P::kProfileCombo)->GetCurSel(), Row(L"My voice")) << "the stored id selects";
  Choose(P::kProfileCombo, Row(L"Music, 64 kbps"));
  EXPECT_FALSE(page_->GetCtrl(P::kDelete)->IsWindowEnabled());
  // The id is copied before OK, because GetSelectedProfile hands out a pointer that need not
  // outlast the click.
  const GUID system = page_->GetSelectedProfile()->id;
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(Stored(L"WMA").FormatId(), 8u);
  EXPECT_TRUE(IsEqualGUID(Stored(L"WMA").ProfileGuid(), system));
}

TEST_F(WmfRecordTest, DescriptionsOfAudioAndVideoProfiles) {
  OpenFor(L"WMA");
  Choose(P::kProfileCombo, Row(L"Music, 64 kbps"));
  EXPECT_EQ(page_->GetDescription(),
            L"Description:\nStereo audio at 64 kbps\n\nSample rate: 44100 Hz\nAudio bit rate: 64 kbps\n"
            L"Bits per sample: 16 Stereo");
  OpenFor(L"WMV");
  Choose(P::kProfileCombo, Row(L"Video for the web, 340 kbps"));
  // Only this part is compared, wherever it stands in the description; the 340 kbps in the name is
  // the 300 of video plus the 40 of audio.
  EXPECT_NE(page_->GetDescription().Find(L"Video size: 320 x 240\nVideo bit rate: 300 kbps\nSample rate: 44100 Hz\nAudio bit rate: 40 kbps"),
            -1)
      << CStringA(page_->GetDescription()).GetString();
}

TEST_F(WmfRecordTest, DeletingACustomProfileAsksFirst) {
  OpenFor(L"WMA");
  const int mine = Row(L"My voice");
  // Order matters: the first two cases keep the profile, and the deleting one comes last because
  // every round selects the same row again. In the second case the prepared answer is IDOK, yet no
  // box appears, so the profile must stay.
  struct Case {
    UINT answer;
    bool shown, deleted;
  } const cases[] = {{IDCANCEL, true, false}, {IDOK, false, false}, {IDOK, true, true}};
  for (const Case& c : cases) {
    Choose(P::kProfileCombo, mine);
    Answer(c.answer);
    CMessageBox other(&harness.Res());
    if (!c.shown) frame().m_pMessageBox = &other;  // no question can be shown: the frame answers 0
    page_->OnBtnClicked(P::kDelete);
    // Cleared before other goes out of scope at the end of the round, or the frame would keep a
    // dangling pointer.
    frame().m_pMessageBox = nullptr;
    EXPECT_EQ(manager_->HasCustomProfile(custom_), !c.deleted);
    EXPECT_EQ(Row(L"My voice") == -1, c.deleted);
  }
  EXPECT_EQ(page_->Ctrl<CBitmapComboBox>(P::kProfileCombo)->GetCurSel(), 0) << "the last item went: the first";
}

TEST_F(WmfRecordTest, HomeAsksOnlyAboutAChange) {
  OpenFor(L"WMA");
  // OK first stores what the page shows, so the reopened page equals the configuration and Home
  // has nothing to ask.
  page_->OnBtnClicked(P::kOk);
  OpenFor(L"WMA");
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 0);
  Choose(P::kProfileCombo, Row(L"My voice"));
  // The question that can't be shown leaves the 8 stored by OK; the page still holds the choice,
  // so the next call, answered IDOK by the fixture, stores 10.
  HomeWithoutQuestion();
  EXPECT_EQ(Stored(L"WMA").FormatId(), 8u);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(Stored(L"WMA").FormatId(), 10u);
}

TEST_F(WmfRecordTest, TheFormatChoiceOpensItForTheChosenStreams) {
  { zanti::config::DeviceKey key = harness.Config().CreateDeviceKey(DeviceName()); }
  ASSERT_TRUE(harness.Linker().ActivatePage(CSettingAtvCfgRecordPageI::kPageId, 0));
  auto* choice = dynamic_cast<CSettingAtvCfgRecordPageI*>(harness.Linker().GetActivePage());
  ASSERT_NE(choice, nullptr);
  int wma = -1;
  // The entry's index serves as the combo row below, so the entries and the rows have to run in
  // the same order.
  for (size_t i = 0; i < choice->GetEntries().size(); ++i)
    if (choice->GetEntries()[i].item.name == L"WMA") wma = static_cast<int>(i);
  choice->Ctrl<CBitmapComboBox>(CSettingAtvCfgRecordPageI::kFormatCombo)->SetCurSel(wma);
  choice->OnBtnClicked(CSettingAtvCfgRecordPageI::kDetails);
  page_ = dynamic_cast<P*>(harness.Linker().GetActivePage());
  ASSERT_NE(page_, nullptr);
  EXPECT_EQ(page_->m_bAudioOnly, 1);
  EXPECT_EQ(Items().back(), L"My voice");
}

TEST_F(WmfRecordTest, Screen) {
  OpenFor(L"WMV");
  page_->GetCtrl(P::kOk)->SetFocus();
  Shoot(L"wm-profiles");
  EXPECT_TRUE(page_->GetCtrl(P::kDescription)->IsWindowVisible());
}

}  // namespace
