// MpegFormatPage_test.cpp: the MPEG family details over simulated analog cards: the profile
// bytes OK writes per format and device standard, the fixed VCD and SVCD choices, bit rates
// kept within the device's range, the HD page's profile, Home.
#include "ui/pages/record/MpegFormatPage.h"

#include "ui/pages/record/testing/FormatDetailTest.h"

namespace {

using P = CSettingAtvCfgRecordPageIIs;
using zanti::config::RecordFormatProfile;

// Fixture over one simulated analog card. SetUp files a profile for each format name the tests
// open, and the tests then compare what the page writes with those stored profiles.
class MpegFormatTest : public zanti::record::testing::FormatDetailTest<P> {
 protected:
  MpegFormatTest() : FormatDetailTest(zanti::record::testing::AnalogAir("hd-hardware", R"("analog", "hdmi")")) {}
  void SetUp() override {
    FormatDetailTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so this check keeps
    // the seeding from running on a half-built harness.
    if (HasFatalFailure()) return;
    SetNtsc(1);
    for (const wchar_t* name : {L"MPEG1", L"MPEG2", L"VCD", L"SVCD", L"DVD"}) SeedFormat(name);
    SeedFormat(L"MPEG2_HD", L"MPEG2");
  }
  // The device's standard, its analog input recording MPEG2.
  void SetNtsc(DWORD ntsc) {
    // The source record is filed under the key the base call returns, so a test may switch the
    // standard midway and still open the page on MPEG2.
    zanti::config::DeviceKey key = FormatDetailTest::SetNtsc(ntsc);
    harness.Config().SetSourceRecord(key, 1, L"MPEG2", FALSE);
  }
  void OpenFor(int code, int pageId = P::kPageId) { OpenFormat(code, L"", pageId); }
};

// The whole stored profile is copied before the page opens, five fields are patched in the copy,
// and the two are compared as a whole. A stray write at any other offset therefore fails the test.
TEST_F(MpegFormatTest, OkWritesTheChosenFieldsAndKeepsEveryOtherByte) {
  struct Case {
    int code;
    const wchar_t* name;
    DWORD ntsc;
    const wchar_t* row;
    int width, height;
  } const cases[] = {
      {2, L"MPEG2", 0, L"720x480 / 720x576", 720, 576},
      {2, L"MPEG2", 1, L"720x480 / 720x576", 720, 480},
      {1, L"MPEG1", 0, L"352x240 / 352x288", 352, 288},
      {64, L"DVD", 1, L"352x480 / 352x576", 352, 480},
  };
  for (const Case& c : cases) {
    SetNtsc(c.ntsc);
    RecordFormatProfile expected = Stored(c.name);
    OpenFor(c.code);
    Choose(P::kSizeCombo, Row(P::kSizeCombo, c.row));
    Type(P::kBitrateEdit, L"6000");
    Choose(P::kAudioRateCombo, Row(P::kAudioRateCombo, L"48000"));
    Choose(P::kAudioBitrateCombo, Row(P::kAudioBitrateCombo, L"192"));
    page_->OnBtnClicked(P::kOk);
    // Width is at 524 and height at 528. The row "720x480 / 720x576" stands for two sizes, and
    // IsNTSC decides: 0 stores 576 lines, 1 stores 480.
    expected.SetInt(524, c.width);
    expected.SetInt(528, c.height);
    expected.SetInt(540, 6000);
    expected.SetInt(564, 48000);
    expected.SetInt(568, 192);
    EXPECT_TRUE(Stored(c.name) == expected) << CStringA(c.name).GetString() << " IsNTSC " << c.ntsc;
  }
}

TEST_F(MpegFormatTest, VcdAndSvcdOfferTheirFixedChoicesOnly) {
  OpenFor(16);
  EXPECT_EQ(Rows(P::kSizeCombo), "352x240 / 352x288");
  EXPECT_EQ(Text(P::kBitrateEdit), L"1152");
  for (UINT id : {P::kSizeCombo, P::kBitrateEdit, P::kUp, P::kDown, P::kAudioRateCombo, P::kAudioBitrateCombo})
    EXPECT_FALSE(page_->GetCtrl(id)->IsWindowEnabled()) << id;
  // The bit rate field is disabled here, yet OK still has to store the 1152 it shows.
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(Stored(L"VCD").Int(540), 1152);
  OpenFor(32);
  EXPECT_EQ(Rows(P::kSizeCombo), "480x480 / 480x576");
  EXPECT_EQ(Rows(P::kAudioRateCombo), "44100");
  EXPECT_FALSE(page_->GetCtrl(P::kAudioBitrateCombo)->IsWindowEnabled());
  OpenFor(64);
  EXPECT_FALSE(page_->GetCtrl(P::kAudioRateCombo)->IsWindowEnabled());
  EXPECT_TRUE(page_->GetCtrl(P::kSizeCombo)->IsWindowEnabled()) << "a page reused for DVD enables again";
}

TEST_F(MpegFormatTest, BitRatesStayWithinTheDevicesRange) {
  OpenFor(2);
  ASSERT_EQ(page_->GetMinBitrate(), 1000);
  ASSERT_EQ(page_->GetMaxBitrate(), 15000);
  struct Case {
    const wchar_t* typed;
    // Both ends of the range are accepted: 15000 and 1000 are kept, while 15001 and 999 each raise
    // one box and put back the 6000 typed before the loop.
    int kept;
    bool refused;
  } const typed[] = {{L"15001", 6000, true}, {L"999", 6000, true}, {L"15000", 15000, false}, {L"1000", 1000, false}};
  Type(P::kBitrateEdit, L"6000");
  for (const Case& c : typed) {
    const int before = boxes_;
    Type(P::kBitrateEdit, c.typed);
    EXPECT_EQ(page_->GetCurrentBitrate(), c.kept) << CStringA(c.typed).GetString();
    EXPECT_EQ(Text(P::kBitrateEdit), CString(std::to_wstring(c.kept).c_str()));
    EXPECT_EQ(boxes_ - before, c.refused ? 1 : 0);
  }
  // The loop ended on 1000 after two refusals, so the refused step down is box number three.
  page_->OnBtnClicked(P::kDown);
  EXPECT_EQ(boxes_, 3) << "at the minimum: refused";
  // From 14980 one step up lands on 15000 without a box; the next step is refused as the fourth
  // box and leaves the rate alone.
  Type(P::kBitrateEdit, L"14980");
  page_->OnBtnClicked(P::kUp);
  EXPECT_EQ(page_->GetCurrentBitrate(), 15000);
  page_->OnBtnClicked(P::kUp);
  EXPECT_EQ(boxes_, 4);
  EXPECT_EQ(page_->GetCurrentBitrate(), 15000);
  // A size's proposal above the HD device's maximum is shown and stored at the maximum.
  OpenFor(2, P::kHdPageId);
  ASSERT_EQ(page_->GetMaxBitrate(), 25000);
  Choose(P::kSizeCombo, Row(P::kSizeCombo, L"1920x1080"));
  EXPECT_EQ(Text(P::kBitrateEdit), L"25000");
  page_->GetCtrl(P::kBitrateEdit)->SetWindowText(L"40000");  // not checked yet
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(Stored(L"MPEG2_HD").Int(540), 25000);
  EXPECT_EQ(Stored(L"MPEG2_HD").Int(524), 1920);
}

// 90000 lies above both ranges. The plain page falls back to the middle, (1000 + 15000) / 2 =
// 8000, and the HD page to its maximum of 25000.
TEST_F(MpegFormatTest, StoredRateOutsideTheRangeShowsTheMiddleOrTheHdMaximum) {
  for (const wchar_t* name : {L"MPEG2", L"MPEG2_HD"}) {
    RecordFormatProfile p = Stored(name);
    p.SetInt(540, 90000);
    harness.Config().SetRecordFormat(name, p);
  }
  OpenFor(2);
  EXPECT_EQ(Text(P::kBitrateEdit), L"8000");
  OpenFor(2, P::kHdPageId);
  EXPECT_EQ(Text(P::kBitrateEdit), L"25000");
}

// No format code is passed here; code 2 has to come from the MPEG2 source record that the fixture
// filed for the analog input.
TEST_F(MpegFormatTest, OpenedFromTheDeviceShowsTheStoredRowsOnly) {
  RecordFormatProfile p = Stored(L"MPEG2");
  p.SetInt(524, 720);
  p.SetInt(528, 576);
  harness.Config().SetRecordFormat(L"MPEG2", p);
  ASSERT_TRUE(Open());
  EXPECT_EQ(page_->m_nFormatCode, 2u);
  EXPECT_EQ(Rows(P::kSizeCombo), "720x480 / 720x576");
}

// The first call asks once and saves, and the second finds nothing changed. The 7000 typed
// afterwards is not stored, so the profile still holds 5000.
TEST_F(MpegFormatTest, HomeAsksOnlyAboutAChange) {
  SetNtsc(0);
  OpenFor(2);
  Choose(P::kSizeCombo, Row(P::kSizeCombo, L"720x480 / 720x576"));
  Type(P::kBitrateEdit, L"5000");
  Answer(IDOK);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 1);
  EXPECT_EQ(Stored(L"MPEG2").Int(528), 576);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 1) << "nothing changed since";
  Type(P::kBitrateEdit, L"7000");
  HomeWithoutQuestion();
  EXPECT_EQ(Stored(L"MPEG2").Int(540), 5000);
}

TEST_F(MpegFormatTest, Screen) {
  OpenFor(2);
  page_->GetCtrl(P::kOk)->SetFocus();
  Shoot(L"mpeg-details");
  EXPECT_TRUE(page_->GetCtrl(P::kUp)->IsWindowVisible());
}

}  // namespace
