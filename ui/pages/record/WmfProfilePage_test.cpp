// WmfProfilePage_test.cpp: the custom Windows Media profile editor reached from the Windows Media
// page: a new profile's file, settings and list entry, an audio-only profile, editing keeps the
// stored values, settings that cannot be read are refused, deleting removes the file.
#include "ui/pages/record/WmfProfilePage.h"

#include <filesystem>

#include "engine/core/TextUtil.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/record/testing/RecordSettingsTest.h"
#include "ui/pages/record/WmfRecordPage.h"

namespace {

using P = CCfgWMVRecordPage;
using W = CSettingRecordWmfPage;
using ZANTITV::PROGRAM::WmvVideoSettings;

// Drives the profile editor the way a user does: each test opens it through the Windows Media
// page, sets controls, presses buttons and then looks at the results. Edit does the navigation and
// leaves the list page in wm_ and the editor in page_, so it has to run before the other helpers.
// The checks read what was left behind, namely the .prx file, the stored settings, the manager's
// entry and the list selection. File and settings share one temporary folder per test.
class WmfProfileTest : public zanti::record::testing::RecordSettingsTest<P> {
 protected:
  WmfProfileTest() : RecordSettingsTest(zanti::record::testing::AnalogAir("sd-hardware")) {}
  void SetUp() override {
    RecordSettingsTest::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so it has to be checked
    // before the harness is used.
    if (HasFatalFailure()) return;
    // The editor writes below the user path and the manager works in its own folder. Both must be
    // the same place, or deleting through the manager would not remove the file the editor wrote.
    harness.Config().SetUserPath(CString(folder.path().wstring().c_str()));
    // As the frame's start-up does: the manager keeps its files in the user data folder.
    harness.Frame().GetWmfProfileManager()->SetFolder(CString(folder.path().wstring().c_str()));
    // ShowProfiles reads the stored record format by name, so both formats get a default entry
    // first.
    for (const wchar_t* name : {L"WMA", L"WMV"}) {
      zanti::config::RecordFormatProfile profile;
      ASSERT_TRUE(zanti::config::MakeDefaultRecordFormatProfile(name, &profile));
      harness.Config().SetRecordFormat(name, profile);
    }
  }
  // The Windows Media page for the format, then its new or edit button.
  void Edit(const wchar_t* format, const wchar_t* profile = nullptr) {
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness.Linker().ActivatePage(W::kPageId, 0));
    wm_ = dynamic_cast<W*>(harness.Linker().GetActivePage());
    ASSERT_NE(wm_, nullptr);
    wm_->OpenFormat({256, format, 1, FALSE});
    if (profile != nullptr) wm_->SelectProfileByName(profile);
    wm_->OnBtnClicked(W::kNewOrEdit);
    page_ = dynamic_cast<P*>(harness.Linker().GetActivePage());
    ASSERT_NE(page_, nullptr);
  }
  void Name(const wchar_t* name) {
    page_->GetCtrl(P::kName)->SetWindowText(name);
    page_->GetCtrl(P::kDescription)->SetWindowText(L"typed");
  }
  CString Selected() {
    const auto* info = wm_->GetSelectedProfile();
    return info != nullptr ? CString(info->name) : CString();
  }
  // Needs a selected profile, as the pointer is used without a check.
  GUID SelectedId() { return wm_->GetSelectedProfile()->id; }
  // The tests pass the size of the settings block, 72 bytes for "video" and 24 for "audio"; a new
  // field in either struct means changing these numbers.
  bool HasValue(const GUID& id, const wchar_t* value, ULONG bytes) {
    std::vector<BYTE> data(bytes);
    return harness.Config().GetCustomProfileValue(GuidToString(id), value, bytes, data.data()) == ERROR_SUCCESS;
  }
  // Mirrors ProfileFilePath: the record folder, the id as text and ".prx".
  std::filesystem::path FileOf(const GUID& id) {
    return folder.path() / "record" / (std::wstring(GuidToString(id).GetString()) + L".prx");
  }

  W* wm_ = nullptr;
};

TEST_F(WmfProfileTest, ANewProfileIsWrittenListedAndSelected) {
  Edit(L"WMV");
  EXPECT_EQ(page_->GetPageId(), P::kVideoPageId);
  ASSERT_TRUE(page_->GetVideoSettings().has_value());
  // The default 640 x 480 is bit 0x20, which this device does not report. FindItem gives -1 and
  // OnChoice(kSize) falls back to the first entry, 320 x 240.
  EXPECT_EQ(page_->GetVideoSettings()->width, 320) << "640 x 480 is not offered: the first size listed";
  EXPECT_EQ(page_->GetVideoSettings()->frameRate, 30);
  Name(L"Evening news");
  page_->GetCtrl(P::kBitrate)->SetWindowText(L"1500");
  page_->OnBtnClicked(P::kOk);
  ASSERT_EQ(harness.Linker().GetActivePage(), wm_) << "back on the profile list";
  EXPECT_EQ(Selected(), L"Evening news");
  const GUID id = SelectedId();
  EXPECT_TRUE(std::filesystem::is_regular_file(FileOf(id)));
  WmvVideoSettings video{};
  ASSERT_EQ(harness.Config().GetCustomProfileValue(GuidToString(id), L"video", sizeof video, reinterpret_cast<BYTE*>(&video)),
            ERROR_SUCCESS);
  EXPECT_EQ(video.bitRate, 1500000) << "typed in kbit/s, stored in bit/s";
  EXPECT_TRUE(HasValue(id, L"audio", 24));
  CString name;
  harness.Config().GetCustomProfileName(GuidToString(id), name);
  EXPECT_EQ(name, L"Evening news");
}

TEST_F(WmfProfileTest, AnAudioOnlyProfileStoresNoVideo) {
  Edit(L"WMA");
  EXPECT_EQ(page_->GetPageId(), P::kAudioPageId);
  // No video settings are created on the audio-only page, so SaveSettings has no "video" block to
  // write.
  EXPECT_FALSE(page_->GetVideoSettings().has_value());
  Name(L"Talk");
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(Selected(), L"Talk");
  EXPECT_TRUE(HasValue(SelectedId(), L"audio", 24));
  EXPECT_FALSE(HasValue(SelectedId(), L"video", 72));
}

TEST_F(WmfProfileTest, EditingKeepsTheStoredVariableBitRateValue) {
  Edit(L"WMV");
  Name(L"Sport");
  // OnRadio reads the two boxes but does not change them, so the test puts both into the new state
  // before sending the click.
  page_->Ctrl<CCheckBox>(P::kVariable)->SetCheck(1);
  page_->Ctrl<CCheckBox>(P::kConstant)->SetCheck(0);
  page_->OnBtnClicked(P::kVariable);
  // Typed after the click, because switching to variable rate resets this box to 100.
  page_->GetCtrl(P::kVbrValue)->SetWindowText(L"77");
  page_->OnBtnClicked(P::kOk);
  const GUID id = SelectedId();
  Edit(L"WMV", L"Sport");
  // While loading, the mode handler writes 100 once more, so seeing 77 proves that UpdateControls
  // put the stored value back.
  EXPECT_EQ(Text(P::kVbrValue), L"77");
  EXPECT_EQ(page_->GetVideoSettings()->vbrQuality, 77);
  page_->OnBtnClicked(P::kOk);
  WmvVideoSettings video{};
  harness.Config().GetCustomProfileValue(GuidToString(id), L"video", sizeof video, reinterpret_cast<BYTE*>(&video));
  EXPECT_EQ(video.vbrQuality, 77);
  EXPECT_EQ(video.vbr, 1);
}

TEST_F(WmfProfileTest, SettingsThatCannotBeReadAreNotBuiltOn) {
  Edit(L"WMV");
  Name(L"Broken");
  page_->OnBtnClicked(P::kOk);
  const GUID id = SelectedId();
  // The test relies on the manager's entry and the file outliving this call: the profile is
  // selected by name again and its file time is read below.
  harness.Config().DeleteCustomProfile(GuidToString(id));  // the settings went missing
  // With name and description back in place, loading gets past them and stops at the missing
  // "video" block.
  harness.Config().SetCustomProfileName(GuidToString(id), L"Broken");
  harness.Config().SetCustomProfileDescription(GuidToString(id), L"typed");
  Edit(L"WMV", L"Broken");
  // Comparing write times shows that the refused save did not touch the file.
  const auto before = std::filesystem::last_write_time(FileOf(id));
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(boxes_, 1) << "refused with a message";
  EXPECT_EQ(harness.Linker().GetActivePage(), page_);
  EXPECT_FALSE(HasValue(id, L"video", 72));
  EXPECT_EQ(std::filesystem::last_write_time(FileOf(id)), before);
}

TEST_F(WmfProfileTest, FrameRatesWriteTheirWholeRate) {
  Edit(L"WMV");
  struct Case {
    // 29.97 and 30 share the rate 30, so the index is checked as well to prove that the two
    // choices stay distinct.
    const wchar_t* text;
    int rate, index;
  } const cases[] = {{L"29.97", 30, 4}, {L"30", 30, 5}, {L"25", 25, 3}};
  auto* rates = page_->Ctrl<CBitmapComboBox>(P::kFrameRate);
  for (const Case& c : cases) {
    Choose(P::kFrameRate, rates->FindStringExact(-1, c.text));
    EXPECT_EQ(page_->GetVideoSettings()->frameRate, c.rate) << CStringA(c.text).GetString();
    EXPECT_EQ(page_->GetVideoSettings()->pageValue68, c.index);
  }
}

TEST_F(WmfProfileTest, DeletingRemovesTheFileAndTheSettings) {
  Edit(L"WMA");
  Name(L"Gone soon");
  page_->OnBtnClicked(P::kOk);
  const GUID id = SelectedId();
  ASSERT_TRUE(std::filesystem::exists(FileOf(id)));
  // The answer is set up before the click, because DeleteSelected asks its question while handling
  // the button.
  Answer(IDOK);
  wm_->OnBtnClicked(W::kDelete);
  EXPECT_FALSE(std::filesystem::exists(FileOf(id)));
  EXPECT_FALSE(harness.Frame().GetWmfProfileManager()->HasCustomProfile(id));
}

TEST_F(WmfProfileTest, Screen) {
  Edit(L"WMV");
  page_->GetCtrl(P::kOk)->SetFocus();
  Shoot(L"wm-profile-editor");
  EXPECT_TRUE(page_->GetCtrl(P::kVideoCodec)->IsWindowVisible());
}

}  // namespace
