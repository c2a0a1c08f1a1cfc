// AviFormatPage_test.cpp: the AVI and WAV details over a simulated analog card: the profile
// bytes OK writes on NTSC and PAL devices, WAV's fixed lists, the HD page's rows and profile,
// audio formats per codec, a page without a format, Home.
#include "ui/pages/record/AviFormatPage.h"

#include "ui/pages/record/testing/FormatDetailTest.h"

namespace {

using P = CSettingAtvCfgRecordPageIIm;
using zanti::config::RecordFormatProfile;

// Drives the details page through its controls, with a simulated analog card, and judges it by the
// profile bytes it leaves in the configuration. SetUp marks the device NTSC and seeds the profiles
// AVI, AVI_HD and WAV; a test then opens the page with code 8 or 128, picks rows by their shown
// text and presses OK or goes Home. Where a test compares a whole profile, it takes the old one
// before acting and patches just the expected offsets, so a stray write fails as well.
class AviFormatTest : public zanti::record::testing::FormatDetailTest<P> {
 protected:
  AviFormatTest() : FormatDetailTest(zanti::record::testing::AnalogAir("hd-hardware", R"("analog", "hdmi")")) {}
  void SetUp() override {
    FormatDetailTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be checked
    // here before the seeding uses the harness.
    if (HasFatalFailure()) return;
    SetNtsc(1);
    SeedFormat(L"AVI");
    SeedFormat(L"AVI_HD", L"AVI");
    SeedFormat(L"WAV");
  }
  // Opens the page as the format choice does.
  void OpenFor(int code, int pageId = P::kPageId) { OpenFormat(code, L"", pageId); }
};

TEST_F(AviFormatTest, OkWritesTheChosenFieldsAndKeepsEveryOtherByte) {
  // One row, "352x240 / 352x288", serves both standards: NTSC stores its 240 lines, PAL its 288.
  struct Case {
    DWORD ntsc;
    int width, height;
  } const cases[] = {{1, 352, 240}, {0, 352, 288}};
  for (const Case& c : cases) {
    SetNtsc(c.ntsc);
    RecordFormatProfile expected = Stored(L"AVI");
    OpenFor(8);
    // The codec shown later becomes the expected text, so an empty list would leave nothing real
    // to compare.
    ASSERT_GT(page_->Ctrl<CBitmapComboBox>(P::kVideoCodecCombo)->GetCount(), 0);
    Choose(P::kSizeCombo, Row(P::kSizeCombo, L"352x240 / 352x288"));
    // The codec goes first, because choosing it refills the format list in which the next line
    // looks up its row.
    Choose(P::kAudioCodecCombo, Row(P::kAudioCodecCombo, L"PCM"));
    Choose(P::kAudioFormatCombo, Row(P::kAudioFormatCombo, L"32000 Hz  16 bit   1 Ch  64000 bps"));
    const CString codec = Shown(P::kVideoCodecCombo);
    page_->OnBtnClicked(P::kOk);
    expected.SetInt(524, c.width);
    expected.SetInt(528, c.height);
    expected.SetInt(552, 32000);
    expected.SetInt(556, 16);
    expected.SetInt(560, 1);
    // 32000 samples times 2 bytes times 1 channel is 64000, so the figure shown as bps counts
    // bytes.
    expected.SetInt(564, 64000);
    // Each text field holds 128 two-byte characters, 256 bytes, which is why the next one starts
    // at 568 + 256 = 824.
    expected.SetText(568, 128, codec);
    expected.SetText(824, 128, L"PCM");
    EXPECT_TRUE(Stored(L"AVI") == expected) << "IsNTSC " << c.ntsc;
  }
}

TEST_F(AviFormatTest, WavShowsNoVideoAndStoresOnlyAudio) {
  RecordFormatProfile expected = Stored(L"WAV");
  OpenFor(128);
  for (UINT id : {P::kVideoCodecCombo, P::kSizeCombo}) {
    EXPECT_EQ(Shown(id), L"None");
    EXPECT_FALSE(page_->GetCtrl(id)->IsWindowEnabled());
  }
  Choose(P::kAudioCodecCombo, Row(P::kAudioCodecCombo, L"MPEG Layer-3"));
  Choose(P::kAudioFormatCombo, Row(P::kAudioFormatCombo, L"48000 Hz   0 bit   2 Ch  24000 bps"));
  page_->OnBtnClicked(P::kOk);
  // WAV has its own layout: offset 552 holds the codec text here but the sample rate in the AVI
  // profile.
  expected.SetText(552, 128, L"MPEG Layer-3");
  expected.SetInt(536, 48000);
  expected.SetInt(540, 0);
  expected.SetInt(544, 2);
  expected.SetInt(548, 24000);
  EXPECT_TRUE(Stored(L"WAV") == expected);
}

TEST_F(AviFormatTest, ACodecChoiceRefillsTheFormatsKeepingTheShownOneWhenOffered) {
  OpenFor(8);
  Choose(P::kAudioCodecCombo, Row(P::kAudioCodecCombo, L"PCM"));
  Choose(P::kAudioFormatCombo, Row(P::kAudioFormatCombo, L"32000 Hz  16 bit   1 Ch  64000 bps"));
  // Choosing the same codec again still refills the list; the shown format survives because it is
  // offered again.
  Choose(P::kAudioCodecCombo, Row(P::kAudioCodecCombo, L"PCM"));
  EXPECT_EQ(Shown(P::kAudioFormatCombo), L"32000 Hz  16 bit   1 Ch  64000 bps");
  Choose(P::kAudioCodecCombo, Row(P::kAudioCodecCombo, L"MPEG Layer-3"));
  EXPECT_EQ(page_->Ctrl<CBitmapComboBox>(P::kAudioFormatCombo)->GetCount(), 2);
  EXPECT_EQ(Shown(P::kAudioFormatCombo), L"44100 Hz   0 bit   2 Ch  16000 bps") << "not offered: the first";
}

TEST_F(AviFormatTest, HdPageOffersHdRowsAndWritesItsOwnProfile) {
  OpenFor(8);
  EXPECT_EQ(Row(P::kSizeCombo, L"1280x720"), -1) << "page 44 never lists HD rows";
  const RecordFormatProfile plain = Stored(L"AVI");
  // The format code is 8 again, so the page id alone selects the HD rows and the AVI_HD profile.
  OpenFor(8, P::kHdPageId);
  ASSERT_NE(Row(P::kSizeCombo, L"1280x720"), -1);
  Choose(P::kSizeCombo, Row(P::kSizeCombo, L"1280x720"));
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(Stored(L"AVI_HD").Int(524), 1280);
  EXPECT_EQ(Stored(L"AVI_HD").Int(528), 720);
  EXPECT_TRUE(Stored(L"AVI") == plain);
}

TEST_F(AviFormatTest, WithoutAFormatNothingIsWritten) {
  // Opened without OpenFormat, the page keeps format code 0, which is neither AVI nor WAV.
  ASSERT_TRUE(Open());
  page_->OnBtnClicked(P::kOk);
  RecordFormatProfile unknown;
  EXPECT_NE(harness.Config().GetRecordFormat(L"Unknow", unknown), ERROR_SUCCESS);
}

TEST_F(AviFormatTest, HomeAsksOnlyAboutAChange) {
  OpenFor(8);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 0) << "the shown choices are the stored ones";
  const RecordFormatProfile before = Stored(L"AVI");
  // This one choice stays pending through the three ways of leaving below; the last one stores it.
  Choose(P::kSizeCombo, Row(P::kSizeCombo, L"720x480 / 720x576"));
  HomeWithoutQuestion();
  EXPECT_TRUE(Stored(L"AVI") == before);
  Answer(IDCANCEL);
  page_->ConfirmSaveSettings();
  EXPECT_TRUE(Stored(L"AVI") == before);
  Answer(IDOK);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(Stored(L"AVI").Int(524), 720);
  // The row names 480 and 576; SetUp made the device NTSC, so 480 is stored.
  EXPECT_EQ(Stored(L"AVI").Int(528), 480);
}

TEST_F(AviFormatTest, Screen) {
  OpenFor(8);
  page_->GetCtrl(P::kOk)->SetFocus();
  Shoot(L"avi-details");
  EXPECT_TRUE(page_->GetCtrl(P::kAudioFormatCombo)->IsWindowVisible());
}

}  // namespace
