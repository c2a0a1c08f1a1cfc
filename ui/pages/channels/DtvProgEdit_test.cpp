// DtvProgEdit_test.cpp: the digital channel-number rule, ATSC and plain.
#include "ui/pages/channels/DtvProgEdit.h"

#include <gtest/gtest.h>

namespace {

// Pins the number rule with a table of accepted and refused texts for both kinds of source, then
// applies one edit to a record that already holds tuning values and reads the record back. The
// table sits on the limits: seven characters against eight for ATSC, four against five otherwise.
TEST(DtvChannelNumber, AtscMajorMinorAndPlainNumbers) {
  struct Case {
    const wchar_t* text;
    bool atsc, valid;
  } const cases[] = {
      {L"7.1", true, true},      {L"12.34", true, true},    {L"123.4", true, true},  {L"999", true, true},
      {L"1234567", true, true},  {L".5", true, false},      {L"1234.5", true, false}, {L"1.2.3", true, false},
      {L"0.5", true, false},     {L"12345678", true, false}, {L"", true, false},     {L"7-1", true, false},
      {L"1", false, true},       {L"9999", false, true},    {L"0", false, false},    {L"12345", false, false},
      {L"1.5", false, false},    {L"007", false, true},    {L"42a", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.atsc ? "ATSC " : "") << std::wstring(c.text).size() << " chars");
    EXPECT_EQ(zanti::channels::IsValidDtvChannelNumber(c.text, c.atsc), c.valid) << c.atsc;
  }
}

TEST(DtvChannelEdit, WritesNumberNameOverscanPictureAndAudioButNotTuning) {
  ZANTITV::PROGRAM::BaseProgramInfo record;
  // Tuning values set before the edit, so that the frequency and format checks below can show the
  // edit left them alone.
  record.SetFrequency(474000);
  record.SetFrequencyOffset(0);
  record.SetTVFormat(16);
  zanti::channels::AtvChannelEdit edit;
  edit.number = L"7.3";
  edit.name = L"Home";
  edit.overscan = 12;
  edit.audioMode = 2;
  edit.fineTune = 4;        // an analog field: never reaches a digital record
  edit.videoStandard = 1;
  edit.video.devicename = L"Card";
  edit.video.brightness = 140;
  zanti::channels::ApplyDtvChannelEdit(record, edit, 0);
  EXPECT_EQ(record.GetChNo(), CString(L"7.3"));
  EXPECT_EQ(record.GetDisplayName(), CString(L"Home"));
  EXPECT_EQ(record.GetOverScanSize(), 12);
  EXPECT_EQ(record.GetAudioMode(), 2);
  EXPECT_EQ(record.GetFrequency(0), 474000);
  EXPECT_EQ(record.GetTVFormat(), 16);
  ZANTITV::PROGRAM::DeviceVideoSettings stored;
  // The picture values are found again by overlay 0 and the device name "Card", the pair they were
  // stored under. A failed lookup ends the test here, before stored is read.
  ASSERT_EQ(record.FindVideoSettings(0, L"Card", &stored), 1);
  EXPECT_EQ(stored.brightness, 140);
}

}  // namespace
