// H264FormatPage_test.cpp: the H.264 details over a simulated analog card with H.264: the
// profile bytes OK writes (the PAL half on a PAL device), the digital page's size mode, the HD
// page's copied profile, rates outside the device's range, Home.
#include "ui/pages/record/H264FormatPage.h"

#include "ui/pages/record/testing/FormatDetailTest.h"

namespace {

using P = CSettingAtvCfgH264RecordPage;
using zanti::config::RecordFormatProfile;

// Runs the page over a simulated card and starts each test as a PAL device with the analog and
// digital formats seeded. "H.264_HD" is left unseeded, which the HD page's copy test depends on.
class H264FormatTest : public zanti::record::testing::FormatDetailTest<P> {
 protected:
  H264FormatTest() : FormatDetailTest(zanti::record::testing::AnalogAir("hd-hardware", R"("analog", "dvbt", "hdmi")")) {}
  void SetUp() override {
    FormatDetailTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so it has to be checked
    // before going on.
    if (HasFatalFailure()) return;
    SetNtsc(0);
    for (const wchar_t* name : {L"H.264_ATV", L"H.264_DTV"}) SeedFormat(name);
  }
  void OpenFor(const wchar_t* name, int pageId = P::kPageId) { OpenFormat(512, name, pageId); }
};

TEST_F(H264FormatTest, OkWritesTheChosenFieldsWithThePalHalfOnAPalDevice) {
  struct Case {
    DWORD ntsc;
    int width, height;
  } const cases[] = {{0, 384, 288}, {1, 320, 240}};
  for (const Case& c : cases) {
    SetNtsc(c.ntsc);
    // Taken before the page opens, so the whole-profile comparison at the end also proves that
    // fields the page does not edit stay unchanged.
    RecordFormatProfile expected = Stored(L"H.264_ATV");
    OpenFor(L"H.264_ATV");
    Choose(P::kProfileCombo, Row(P::kProfileCombo, L"Main"));
    Choose(P::kLevelCombo, Row(P::kLevelCombo, L"Level 3.1"));
    Choose(P::kSizeCombo, Row(P::kSizeCombo, L"320x240 / 384x288"));
    EXPECT_EQ(Text(P::kBitrateEdit), L"1000") << "the size's proposal";
    Choose(P::kChannelCombo, 1);
    Type(P::kBitrateEdit, L"3000");
    Choose(P::kSampleRateCombo, Row(P::kSampleRateCombo, L"44100"));
    Choose(P::kAudioBitrateCombo, Row(P::kAudioBitrateCombo, L"128 kbps"));
    page_->OnBtnClicked(P::kOk);
    expected.SetInt(524, c.width);
    expected.SetInt(528, c.height);
    // The stored codes are item values, not the texts: Main is 1, Level 3.1 is 8, 44100 is 8 and
    // 128 kbps is 7.
    expected.SetInt(532, 1);
    expected.SetInt(536, 8);
    expected.SetInt(548, 3000);
    // A peak below the new rate is raised to twice the rate, 2 * 3000; a higher one must survive.
    if (expected.Int(552) < 3000) expected.SetInt(552, 6000);
    expected.SetInt(556, 1);
    expected.SetInt(572, 8);
    expected.SetInt(584, 7);
    EXPECT_TRUE(Stored(L"H.264_ATV") == expected) << "IsNTSC " << c.ntsc;
  }
}

TEST_F(H264FormatTest, OnlyTheDigitalPageSetsTheDigitalSizeMode) {
  struct Case {
    int page;
    const wchar_t* name;
    const wchar_t* row;
    int mode;
  } const cases[] = {{P::kDigitalPageId, L"H.264_DTV", L"720x480 / 720x576", 0},
                     {P::kPageId, L"H.264_ATV", L"720x480 / 720x576", 77}};
  for (const Case& c : cases) {
    RecordFormatProfile p = Stored(c.name);
    // 77 is a marker: the digital page must overwrite it with 0 for this row, the analog page must
    // leave it.
    p.SetInt(604, 77);
    harness.Config().SetRecordFormat(c.name, p);
    OpenFor(c.name, c.page);
    ASSERT_NE(Row(P::kSizeCombo, c.row), -1) << "the digital profile's level is not offered: the first is shown";
    Choose(P::kSizeCombo, Row(P::kSizeCombo, c.row));
    page_->OnBtnClicked(P::kOk);
    EXPECT_EQ(Stored(c.name).Int(604), c.mode) << CStringA(c.row).GetString();
  }
}

TEST_F(H264FormatTest, HdPageCopiesTheAnalogProfileWhenItsOwnIsMissing) {
  OpenFor(L"H.264_HD", P::kHdPageId);
  EXPECT_EQ(page_->GetFormatName(), L"H.264_HD");
  // Checked before any OK: opening the page has already stored the copy.
  EXPECT_TRUE(Stored(L"H.264_HD") == Stored(L"H.264_ATV"));
  Choose(P::kSizeCombo, Row(P::kSizeCombo, L"1920x1080"));
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(Stored(L"H.264_HD").Int(524), 1920);
  // The two formats are separate once copied, so saving the HD size must not reach the analog
  // profile.
  EXPECT_NE(Stored(L"H.264_ATV").Int(524), 1920);
}

TEST_F(H264FormatTest, ValuesOutsideTheDevicesRange) {
  RecordFormatProfile p = Stored(L"H.264_ATV");
  // Above the maximum of 20000, so opening the page must show the middle of the range.
  p.SetInt(548, 25000);
  p.SetInt(584, 14);  // 240 kbit/s has no entry
  harness.Config().SetRecordFormat(L"H.264_ATV", p);
  OpenFor(L"H.264_ATV");
  EXPECT_EQ(Text(P::kBitrateEdit), L"10250");
  EXPECT_EQ(page_->GetProfile().Int(552), 20000) << "the peak becomes the maximum";
  EXPECT_EQ(page_->Ctrl<CBitmapComboBox>(P::kAudioBitrateCombo)->GetCurSel(), 0);
  // One above the maximum, the smallest value that must bring the message; the field then falls
  // back to the middle.
  Type(P::kBitrateEdit, L"20001");
  EXPECT_EQ(boxes_, 1);
  EXPECT_EQ(Text(P::kBitrateEdit), L"10250");
}

TEST_F(H264FormatTest, HomeAsksOnlyAboutAChange) {
  OpenFor(L"H.264_ATV");
  // Saving once brings the stored format in line with anything the page adjusted while showing it;
  // otherwise such an adjustment could count as a change below.
  page_->OnBtnClicked(P::kOk);  // the shown values, within the range, stored once
  OpenFor(L"H.264_ATV");
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 0);
  Type(P::kBitrateEdit, L"4321");
  HomeWithoutQuestion();
  // The typed rate must not be stored until the question is answered with OK.
  EXPECT_NE(Stored(L"H.264_ATV").Int(548), 4321);
  Answer(IDOK);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(Stored(L"H.264_ATV").Int(548), 4321);
}

TEST_F(H264FormatTest, Screen) {
  OpenFor(L"H.264_ATV");
  page_->GetCtrl(P::kOk)->SetFocus();
  Shoot(L"h264-details");
  EXPECT_TRUE(page_->GetCtrl(P::kSizeCombo)->IsWindowVisible());
}

}  // namespace
