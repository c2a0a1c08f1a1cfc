// TimerRules_test.cpp: the timer editor's rules by tables: format lists per card mask and
// support, rates and time left, set-top-box channels, item codes, field bounds, texts.
#include "ui/pages/record/TimerRules.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "engine/core/SourceKind.h"
#include "platform/base/testing/TempDir.h"

namespace {

using namespace zanti::record;

// Checks the timer rules without a window, mostly by tables whose rows name an input and the
// expected answer. This helper reduces a format list to its names, so one comparison covers which
// items are offered and in what order; text ids are checked separately. Only the free-space test
// touches the file system, through a temporary folder.
std::vector<std::wstring> Names(const std::vector<FormatItem>& items) {
  std::vector<std::wstring> names;
  for (const FormatItem& item : items) names.emplace_back(item.name.GetString());
  return names;
}

TEST(TimerRulesTest, FormatListsFollowTheSourceAndTheCard) {
  struct Case {
    const char* name;
    int kind;
    bool radio;
    LONG mask;
    bool atsc;
    ProfileSupport support;
    std::vector<std::wstring> names;
  };
  // Masks are read by bit: 0x42 is bits 1 and 6, 0x100 is bit 8 with two items, and 0x200 is bit 9
  // with five. The FM and QAM rows pass 0xFFFF to show that the mask has no effect outside the
  // analog class.
  const Case cases[] = {
      {"analog, no mask", SOURCE_ANALOG_TV, false, 0, false, {}, {}},
      {"analog MPEG-2 and DVD", SOURCE_COMPOSITE, false, 0x42, false, {}, {L"MPEG2", L"DVD"}},
      {"analog Windows Media", SOURCE_SVIDEO, false, 0x100, false, {}, {L"WMA", L"WMV"}},
      {"analog H.264 family", SOURCE_ANALOG_TV, false, 0x200, false, {}, {L"H.264_ATV", L"iPod", L"iPhone", L"iPad", L"AppleTV"}},
      {"FM", SOURCE_FM_RADIO, true, 0xFFFF, false, {}, {L"WAV", L"WMA"}},
      {"digital TV", SOURCE_DVBT, false, 0, false, {}, {L"MPEG2", L"AUDIOONLY", L"WMV", L"WMA"}},
      {"digital TV with H.264 and iPad", SOURCE_DVBC, false, 0, false, {true, false, false, true, false},
       {L"MPEG2", L"AUDIOONLY", L"WMV", L"WMA", L"H.264_DTV", L"iPad"}},
      {"digital radio", SOURCE_DVBT, true, 0, false, {true, true, true, true, true}, {L"AUDIOONLY", L"WMA"}},
      {"HDMI bare", SOURCE_HDMI, false, 0, false, {}, {L"WMA", L"WMV"}},
      {"HDMI with HD profiles", SOURCE_COMPONENT, false, 0, false, {true, false, false, false, false, true, true},
       {L"MPEG2_HD", L"AVI_HD", L"WMA", L"WMV", L"H.264_HD"}},
      {"ATSC QAM lists nothing", SOURCE_ATSC_QAM, false, 0xFFFF, false, {true}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Names(FormatsOf(c.kind, c.radio, c.mask, c.atsc, c.support)), c.names);
  }
  // The names are the same on both kinds of device, so the table above cannot see this difference;
  // only the text id shows it.
  EXPECT_EQ(DigitalFormats(false, true, {})[0].textId, 576);
  EXPECT_EQ(DigitalFormats(false, false, {})[0].textId, 569);
}

TEST(TimerRulesTest, TheConfiguredFormatSelectsItsItemElseTheFirst) {
  // H.264 and iPod support add items 4 and 5 after the four fixed ones, which puts WMA at 3 and
  // iPod at 5.
  const std::vector<FormatItem> items = DigitalFormats(false, false, {true, true, false, false, false});
  EXPECT_EQ(DefaultFormatIndex(items, L"WMA"), 3);
  EXPECT_EQ(DefaultFormatIndex(items, L"iPod"), 5);
  EXPECT_EQ(DefaultFormatIndex(items, L"AppleTV"), 0);  // not offered on this device
  // Mask 0x4 sets bit 2 alone, so the list holds just the nameless item. The 0 is the fallback,
  // not a match.
  EXPECT_EQ(DefaultFormatIndex(AnalogFormats(0x4), L""), 0);  // an item without a name is never the configured one
}

TEST(TimerRulesTest, BytesPerSecondAndTheTimeLeft) {
  zanti::config::RecordFormatProfile p;
  p.SetInt(548, 176400);  // WAV bytes per second, also the H.264 video rate's place
  p.SetInt(540, 6000);    // MPEG video kbit/s
  p.SetInt(568, 384);     // MPEG audio kbit/s
  struct Case {
    const wchar_t* format;
    uint32_t bytes;
  };
  // One profile serves all rows. The value at 548 is 176400 bytes for WAV, but as kbit/s for H.264
  // it gives 176400 * 1000 / 8 = 22050000. AUDIOONLY is 384 * 125 = 48000, and MPEG2 adds both
  // MPEG rates: 6384 * 125 = 798000. WMV, WMA and TS have fixed rates.
  const Case cases[] = {
      {L"WAV", 176400},        {L"AUDIOONLY", 48000},  {L"H.264_DTV", 22050000}, {L"iPod", 22050000},
      {L"WMV", 125000},        {L"WMA", 12500},        {L"TS", 1000000},         {L"MPEG2", 798000},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatBytesPerSecond(c.format, p), c.bytes) << CStringA(c.format).GetString();
  EXPECT_EQ(FormatBytesPerSecond(L"DVD", zanti::config::RecordFormatProfile{}), 0u);
  // The bytes for exactly 90 minutes plus 5 more: the rest is dropped by the rounding down.
  EXPECT_EQ(RemainMinutes(125000ull * 60 * 90 + 5, 125000), 90u);
  EXPECT_FALSE(RemainMinutes(1ull << 40, 0).has_value());  // a profile without a rate promises nothing
}

TEST(TimerRulesTest, FreeBytesComeFromTheFolderFileSystem) {
  zplatform::base::testing::TempDir dir("timer-rules");
  EXPECT_TRUE(FreeBytesOf(CString(dir.path().wstring().c_str())).has_value());
  // statvfs fails on a path that does not exist, even though its parent could be queried.
  EXPECT_FALSE(FreeBytesOf(CString((dir.path() / "missing").wstring().c_str())).has_value());
  EXPECT_FALSE(FreeBytesOf(L"").has_value());
}

TEST(TimerRulesTest, SetTopBoxChannels) {
  struct Case {
    const wchar_t* text;
    bool point;
    bool ok;
    const wchar_t* major;
    const wchar_t* minor;
  };
  // The last two rows stand on either side of kMaxStbChannelLength, with 15 and 16 digits. "12.3"
  // appears twice to show that only the flag decides whether a point is accepted.
  const Case cases[] = {
      {L"12", false, true, L"12", L""},
      {L"12.3", true, true, L"12", L"3"},
      {L"12.3", false, false, L"", L""},
      {L"12.", true, false, L"", L""},
      {L".3", true, false, L"", L""},
      {L"1.2.3", true, false, L"", L""},
      {L"1a", true, false, L"", L""},
      {L"", true, false, L"", L""},
      {L"123456789012345", false, true, L"123456789012345", L""},
      {L"1234567890123456", false, false, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.text).GetString());
    const std::optional<StbChannel> channel = ParseStbChannel(c.text, c.point);
    // Has to be fatal: reading a channel that is not there would be undefined. A row refused as
    // expected passes it and is skipped below.
    ASSERT_EQ(channel.has_value(), c.ok);
    if (!channel) continue;
    EXPECT_EQ(channel->major, CString(c.major));
    EXPECT_EQ(channel->minor, CString(c.minor));
  }
}

TEST(TimerRulesTest, AfterRecordingItemsAndActions) {
  EXPECT_EQ(AfterActionTextIds(true), (std::vector<int>{231, 201, 414, 199, 200, 202}));
  EXPECT_EQ(AfterActionTextIds(false), (std::vector<int>{231, 201, 414, 202}));
  for (bool sleep : {true, false}) {
    const int items = static_cast<int>(AfterActionTextIds(sleep).size());
    // Each listed item must survive the way to its action and back, which catches a change made in
    // only one of the two switches.
    for (int item = 0; item < items; ++item) EXPECT_EQ(ItemOfAfterAction(AfterActionOfItem(item, sleep), sleep), item);
  }
  // The round trip alone would pass if both switches agreed on a wrong code, so the moved item is
  // also pinned to its action.
  EXPECT_EQ(AfterActionOfItem(3, false), 5);
  // Standby and hibernate without sleep support are shown, and then kept, as none.
  EXPECT_EQ(ItemOfAfterAction(2, false), 0);
  EXPECT_EQ(ItemOfAfterAction(4, false), 0);
  EXPECT_EQ(KindOfItem(0), 2);
  EXPECT_EQ(ItemOfKind(0), 2);
  EXPECT_EQ(RepeatModeOfChoice(1), 2);
  EXPECT_EQ(RepeatChoiceOfMode(1), 2);
}

TEST(TimerRulesTest, FieldBounds) {
  EXPECT_EQ(AcceptHour(L"23"), 23);
  EXPECT_FALSE(AcceptHour(L"24"));
  EXPECT_FALSE(AcceptHour(L"-1"));
  EXPECT_EQ(AcceptMinute(L"59"), 59);
  EXPECT_FALSE(AcceptMinute(L"60"));
  EXPECT_FALSE(AcceptMinute(L"5x"));
  struct Case {
    const wchar_t* hours;
    const wchar_t* minutes;
    std::optional<int64_t> total;
  };
  // 8759 * 60 + 59 = 525599 is the largest duration accepted; one minute more is refused. The last
  // row shows that 90 minutes are carried over, not refused.
  const Case cases[] = {{L"0", L"0", std::nullopt},   {L"0", L"1", 1},        {L"8759", L"59", 525599},
                        {L"8760", L"0", std::nullopt}, {L"", L"30", std::nullopt}, {L"1", L"90", 150}};
  for (const Case& c : cases) EXPECT_EQ(AcceptDuration(c.hours, c.minutes), c.total) << CStringA(c.hours).GetString();
  // No minimum is passed, so the default kMinSplitMb of 2 applies; the maximum itself is accepted.
  EXPECT_FALSE(AcceptSplitSize(L"1", 4096));
  EXPECT_EQ(AcceptSplitSize(L"2", 4096), 2);
  EXPECT_EQ(AcceptSplitSize(L"4096", 4096), 4096);
  EXPECT_FALSE(AcceptSplitSize(L"4097", 4096));
}

TEST(TimerRulesTest, ResultTexts) {
  EXPECT_EQ(ResultTextId(0), 0);
  EXPECT_EQ(ResultTextId(3), 1015);
  // With 3 and 9 as the ends of the range, 8 shows that the ids between run on one by one: 1015 +
  // 5.
  EXPECT_EQ(ResultTextId(8), 1020);
  EXPECT_EQ(ResultTextId(9), 1021);
  EXPECT_EQ(ResultTextId(1), -1);
  EXPECT_EQ(ResultTextId(10), -1);
}

TEST(TimerRulesTest, DaysAndSkinFormats) {
  // DaysText takes its names from the LC_TIME locale, so the English names expected below need the
  // "C" locale.
  std::setlocale(LC_TIME, "C");
  // Monday is index 0, so indexes 2 and 6 are Wednesday and Sunday.
  const int wednesdayAndSunday[7] = {0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(DaysText(wednesdayAndSunday), CString(L"Wed, Sun"));
  const int none[7] = {};
  EXPECT_EQ(DaysText(none), CString());
  EXPECT_EQ(SundayFirstIndex(6), 0);
  EXPECT_EQ(SundayFirstIndex(0), 1);
  EXPECT_EQ(FormatSkinInts(L"%d h %d min left", {2, 30}), CString(L"2 h 30 min left"));
  // Conversions other than %d stay text: a skin cannot make the page read what it did not pass.
  EXPECT_EQ(FormatSkinInts(L"%s %n %d%% %d %d", {7, 8}), CString(L"%s %n 7% 8 0"));
}

TEST(TimerRulesTest, SourceNamesPerVariant) {
  EXPECT_EQ(SourceTextIds(SOURCE_DVBT, false), (std::vector<int>{309, 119}));
  EXPECT_EQ(SourceTextIds(SOURCE_DVBT, true), (std::vector<int>{152, 119}));
  EXPECT_TRUE(SourceTextIds(SOURCE_FM_RADIO, false).empty());
  EXPECT_TRUE(SourceTextIds(SOURCE_ANALOG_TV, true).empty());
  EXPECT_TRUE(SourceTextIds(SOURCE_ATSC_QAM, false).empty());
  // 0x23 is 0x01, 0x02 and 0x20, the three bits standard 0 knows.
  EXPECT_EQ(AnalogAudioItems(0, 0x23).size(), 3u);
  // Bit 0x40 is listed under standard 3 only, so it is the first and sole item here.
  EXPECT_EQ(AnalogAudioItems(3, 0x40)[0].data, 64);
  // 4 is one past the last standard and must give an empty list before the table is indexed.
  EXPECT_TRUE(AnalogAudioItems(4, 0xFF).empty());
}

}  // namespace
