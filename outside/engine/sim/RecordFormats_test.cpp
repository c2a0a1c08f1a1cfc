// RecordFormats_test.cpp: the analog graph's recording capabilities: Get reports the profile,
// Is accepts what Get offers (the values the control object passes) and refuses the rest.
#include <gtest/gtest.h>

#include "outside/engine/boundary/EncoderInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

constexpr const char* kAir = R"({"cards": [{"id": "h", "entries": [
    {"names": ["A", "A1", "A2"], "caps": ["analog"]}, {"names": ["H", "H1", "H2"], "caps": ["analog", "hdmi"]}]}]})";

TEST(RecordFormatSetting, IsAcceptsWhatGetOffersForEachStandard) {
  testing::Harness h(kAir);
  {
    testing::Entries entries;
    auto graph = entries.Built<IAnalogGraph>(1);
    auto formats = testing::Get<IRecordFormatSettingEx>(graph.p);
    LONG mask = 0;
    ASSERT_EQ(formats->GetCardSupportFormat(&mask), S_OK);
    EXPECT_EQ(mask & 0x73, 0x73) << "MPEG-1, MPEG-2, VCD, SVCD and DVD";
    EXPECT_EQ(mask & 512, 0) << "no H.264 on this profile";
    struct Row {
      LONG standard, word2, word3;
    };
    for (const Row& row : {Row{1, 8, 16384}, Row{2, 4, 2048}}) {
      LONG v[12] = {};
      ASSERT_EQ(formats->GetMPEG2SupportFormat(row.standard, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                                               &v[8], &v[9], &v[10], &v[11]),
                S_OK);
      EXPECT_EQ(v[4], row.word2);
      EXPECT_EQ(v[5], row.word3);
      EXPECT_EQ(formats->IsMPEG2SupportFormat(row.standard, 1 << 6, 6000, 2, row.word2, row.word3, 4, 2, 1 << 10, 4, 1, 4),
                S_OK)
          << row.standard;
      EXPECT_EQ(formats->IsMPEG2SupportFormat(row.standard, 1 << 6, 60000, 2, row.word2, row.word3, 4, 2, 1 << 10, 4, 1, 4),
                E_INVALIDARG)
          << "a rate beyond the range";
      EXPECT_EQ(formats->IsMPEG2SupportFormat(row.standard, 1 << 9, 6000, 2, row.word2, row.word3, 4, 2, 1 << 10, 4, 1, 4),
                E_INVALIDARG)
          << "no HD size from the tuner";
      EXPECT_EQ(formats->IsVCDSupportFormat(row.standard, row.word2, 1 << 11, 2, 1, 4), S_OK);
      EXPECT_EQ(formats->IsSVCDSupportFormat(row.standard, 2000, 1 << 8, 1, 4), S_OK);
      EXPECT_EQ(formats->IsCapturePinSupportFormat(row.standard, 1 << 3, row.word2), S_OK);
    }
    LONG resolutions = 0, word2 = 0;
    EXPECT_EQ(formats->GetCapturePinSupportFormatEx(11, 1, &resolutions, &word2), E_INVALIDARG) << "no HDMI input";
    auto hd = testing::Get<IRecordFormatSettingEx>(entries.Built<IAnalogGraph>(2).p);
    ASSERT_EQ(hd->GetCapturePinSupportFormatEx(11, 1, &resolutions, &word2), S_OK);
    EXPECT_EQ(resolutions, 1 << 7 | 1 << 9);
    EXPECT_EQ(hd->IsTimeShiftSupportFormatEx(11, 1, 1 << 9, 20000, 2, 8, 16384, 4, 2, 1 << 10, 4, 1, 4), S_OK);
    formats.Release();
    hd.Release();
    graph.Release();
    entries.Release();
  }
  h.ExpectNoLeaks();
}

TEST(H264FormatSetting, GetReportsTheChoicesOfAProfileAndLevelThatIsAccepts) {
  testing::Harness h(R"({"cards": [{"id": "h", "entries": [
      {"names": ["H", "H1", "H2"], "caps": ["analog", "hdmi"], "encoder": "hd-hardware"}]}]})");
  {
    testing::Entries entries;
    auto graph = entries.Built<IAnalogGraph>(1);
    auto h264 = testing::Get<IH264FormatSettingEx>(graph.p);
    LONG profiles = 0, levels = 0, further = 0;
    ASSERT_EQ(h264->GetH264SupportProfile(1, &profiles, &levels, &further), S_OK);
    EXPECT_EQ(profiles, 0x7);
    EXPECT_EQ(levels & (1 << 15), 1 << 15) << "the further level choice";
    LONG modes = 0, res = 0, w2 = 0, lo = 0, hi = 0, w8 = 0, sr = 0, aac = 0, w9 = 0;
    EXPECT_EQ(h264->GetH264SupportFormat(1, 1 << 5, 1, &modes, &res, &w2, &lo, &hi, &w8, &sr, &aac, &w9), E_INVALIDARG)
        << "no such profile";
    ASSERT_EQ(h264->GetH264SupportFormat(2, 1, 1 << 7, &modes, &res, &w2, &lo, &hi, &w8, &sr, &aac, &w9), S_OK);
    EXPECT_EQ(w2, 4) << "625 lines";
    EXPECT_EQ(aac & (1 << 14), 0) << "bit 14 carries no rate";
    EXPECT_EQ(h264->IsH264SupportFormat(2, 1, 1 << 7, 1, 1 << 3, 4, lo, hi, 2, 4, 1 << 7, 2048), S_OK);
    EXPECT_EQ(h264->IsH264SupportFormat(2, 1, 1 << 7, 1, 1 << 3, 4, hi, lo, 2, 4, 1 << 7, 2048), E_INVALIDARG)
        << "a mean above the peak";
    EXPECT_EQ(h264->IsH264SupportFormatEx(11, 1, 1, 1, 1, 1 << 9, 8, lo, hi, 2, 4, 1, 2048), S_OK);
    EXPECT_EQ(h264->IsH264SupportFormatEx(9, 1, 1, 1, 1, 1 << 9, 8, lo, hi, 2, 4, 1, 2048), E_INVALIDARG)
        << "no component input";
    h264.Release();
    graph.Release();
    entries.Release();
  }
  h.ExpectNoLeaks();
}

TEST(RecordFormatSetting, TheDigitalGraphAnswersItsOwnFormats) {
  testing::Harness h(R"({"cards": [{"id": "h", "entries": [{"names": ["D", "D1", "D2"], "caps": ["atsc"]}]}]})");
  {
    testing::Entries entries;
    auto graph = entries.Built<IDigitalGraph>(1);
    auto formats = testing::Get<IRecordFormatSetting>(graph.p);
    LONG mask = 0;
    ASSERT_EQ(formats->GetCardSupportFormat(&mask), S_OK);
    EXPECT_EQ(mask, 2 | 256 | 512);
    LONG v[12] = {};
    EXPECT_EQ(formats->GetMPEG1SupportFormat(1, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                                             &v[10], &v[11]),
              E_NOTIMPL)
        << "not a format of the digital side";
    ASSERT_EQ(formats->GetMPEG2SupportFormat(1, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                                             &v[10], &v[11]),
              S_OK);
    EXPECT_EQ(v[0] & (1 << 9), 1 << 9) << "broadcast HD";
    formats.Release();
    graph.Release();
    entries.Release();
  }
  h.ExpectNoLeaks();
}

TEST(RecordFormatSetting, HdTimeShiftOffersItsThreeQualitySteps) {
  testing::Harness h(kAir);
  {
    testing::Entries entries;
    auto hd = testing::Get<IRecordFormatSettingEx>(entries.Built<IAnalogGraph>(2).p);
    LONG v[12] = {};
    ASSERT_EQ(hd->GetTimeShiftSupportFormatEx(11, 1, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                              &v[9], &v[10], &v[11]),
              S_OK);
    for (int bit : {1, 2, 6, 9}) EXPECT_TRUE(v[0] & (1 << bit)) << bit;
    hd.Release();
    entries.Release();
  }
  h.ExpectNoLeaks();
}

}  // namespace
}  // namespace zoutside::engine
