// RecordFormatProfile_test.cpp: the seventeen default profiles byte for byte, the start-up rule
// for stored profiles, and record file names.
#include "app/config/RecordFormatProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/config/testing/ConfigFixture.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"

namespace zanti::config::testing {
namespace {

// Non-zero 32-bit fields of each default; every other byte is zero except the texts and GUIDs.
struct Golden {
  const wchar_t* name;
  // Keyed by byte offset. A field left out counts as zero, since Expected starts from a zeroed
  // block.
  std::map<int, int32_t> ints;
};

const std::map<int, int32_t> kMpegCommon = {{532, 3}, {552, 1}, {556, 15}, {560, 3}};
const std::map<int, int32_t> kH264Common = {{544, 1}, {560, 3}, {568, 1}, {572, 9}, {576, 1}, {584, 9}, {600, 1}};

// insert does not replace existing keys, so `a` would win on a shared offset. The maps merged here
// have no offset in common.
std::map<int, int32_t> Merge(std::map<int, int32_t> a, const std::map<int, int32_t>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// MPEG1 passes id 0, which stays in the map as a zero entry and merely writes zero over zero in
// Expected.
std::map<int, int32_t> Mpeg(int id, int w, int h, int video, int rate, int audio) {
  return Merge({{0, id}, {524, w}, {528, h}, {540, video}, {564, rate}, {568, audio}}, kMpegCommon);
}

std::map<int, int32_t> H264(int w, int h, int prof, int level, int mean, int peak, int f588, int f592, int preset) {
  std::map<int, int32_t> m = {{0, 9},       {524, w},    {528, h},    {532, prof}, {536, level},
                              {548, mean},  {552, peak}, {588, f588}, {592, f592}, {604, preset}};
  // Drops zero entries to keep the map to non-zero fields; for iPod that removes 532 and 588.
  // erase returns the next iterator, so the loop header itself does not advance.
  for (auto it = m.begin(); it != m.end();) it = it->second == 0 ? m.erase(it) : std::next(it);
  return Merge(m, kH264Common);
}

// The order matters: a later test picks DVD, MPEG2 and H.264_ATV by their indexes 1, 3 and 8.
const Golden kGolden[] = {
    {L"AVI", {{0, 5}, {524, 720}, {528, 480}, {532, 3}, {536, 44100}, {540, 128}, {544, 2}, {548, 80}, {552, 44100},
              {556, 16}, {560, 2}, {564, 176400}}},
    {L"DVD", Mpeg(4, 720, 480, 8000, 48000, 224)},
    {L"MPEG1", Mpeg(0, 320, 240, 1152, 44100, 224)},
    {L"MPEG2", Mpeg(1, 720, 480, 8000, 48000, 224)},
    {L"SVCD", Mpeg(3, 480, 480, 2200, 44100, 224)},
    {L"VCD", Mpeg(2, 352, 240, 1152, 44100, 224)},
    {L"WAV", {{0, 7}, {524, 44100}, {528, 16}, {532, 2}, {536, 44100}, {540, 16}, {544, 2}, {548, 176400}}},
    {L"AUDIOONLY", Mpeg(6, 720, 480, 8000, 48000, 224)},
    {L"H.264_ATV", H264(320, 240, 2, 15, 1000, 5000, 1, 22, 2)},
    {L"H.264_DTV", H264(320, 240, 2, 15, 1000, 5000, 1, 22, 2)},
    {L"H.264_HD", H264(320, 240, 2, 15, 1000, 5000, 1, 22, 2)},
    {L"iPod", H264(320, 240, 0, 3, 768, 768, 0, 20, 2)},
    {L"iPhone", H264(640, 480, 0, 7, 2500, 2500, 0, 20, 3)},
    {L"iPad", H264(720, 480, 2, 8, 5000, 5000, 0, 20, 4)},
    {L"AppleTV", H264(720, 480, 2, 15, 5000, 5000, 0, 20, 4)},
    {L"WMV", {{0, 8}}},
    {L"WMA", {{0, 8}}},
};

// Writes only the low byte of each unit, so it suits ASCII text and relies on `b` being zeroed for
// the high bytes and the terminator.
void PutText(std::vector<BYTE>& b, size_t offset, const char* text) {
  for (size_t i = 0; text[i]; ++i) b[offset + 2 * i] = static_cast<BYTE>(text[i]);
}

// Builds the expected block without calling RecordFormatProfile, so a wrong offset or byte order
// in that class shows up as a difference instead of cancelling out.
std::vector<BYTE> Expected(const Golden& g) {
  std::vector<BYTE> b(1080, 0);
  for (const auto& [offset, v] : g.ints) {
    for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<BYTE>(static_cast<uint32_t>(v) >> (8 * i));
  }
  std::wstring n = g.name;
  if (n == L"AVI") {
    PutText(b, 568, "NONE");
    PutText(b, 824, "PCM");
  } else if (n == L"WAV") {
    PutText(b, 552, "PCM");
  } else if (n == L"WMV") {
    // The first three GUID groups are stored little-endian and the last eight bytes in reading
    // order: AA980124-BF10-4E4F becomes 24 01 98 AA, 10 BF, 4F 4E.
    const BYTE guid[] = {0x24, 0x01, 0x98, 0xAA, 0x10, 0xBF, 0x4F, 0x4E, 0x9A, 0xFD, 0x43, 0x29, 0xA7, 0x39, 0x5C, 0xFF};
    std::copy(std::begin(guid), std::end(guid), b.begin() + 524);
  } else if (n == L"WMA") {
    const BYTE guid[] = {0x50, 0x94, 0x7B, 0x40, 0xDC, 0x8B, 0xE5, 0x4E, 0x88, 0xB8, 0x6F, 0x52, 0x7B, 0xD9, 0x41, 0xF2};
    std::copy(std::begin(guid), std::end(guid), b.begin() + 524);
  }
  return b;
}

TEST_F(ConfigTest, EmptyFormatKeyGetsAllSeventeenProfilesByteForByte) {
  auto cfg = Started();
  // The loop walks only kGolden, so a name added to the other list alone would go unnoticed
  // without this size check.
  ASSERT_EQ(std::size(kGolden), std::size(kDefaultRecordFormatNames));
  for (const auto& g : kGolden) {
    DWORD type = 0;
    std::vector<BYTE> raw;
    ASSERT_EQ(RawGet(L"Record\\Format", g.name, &type, &raw), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(raw, Expected(g)) << CStringA(g.name).GetString();
    RecordFormatProfile p;
    EXPECT_EQ(cfg->GetRecordFormat(g.name, p), ERROR_SUCCESS);
    EXPECT_EQ(std::vector<BYTE>(p.data(), p.data() + 1080), raw);
  }
}

// The values are stored before the start-up runs. Those of 500 and 1081 bytes and the one of
// another type are replaced by defaults; the 1080-byte one survives although its format id reads
// 0x22222222, so the content is not judged.
TEST_F(ConfigTest, StoredProfilesOfTheRightSizeAreKept) {
  std::vector<BYTE> shortDvd(500, 0x11), custom(1080, 0x22);
  RawSet(L"Record\\Format", L"DVD", REG_BINARY, shortDvd);
  RawSet(L"Record\\Format", L"H.264_ATV", REG_BINARY, std::vector<BYTE>(1081, 0x33));
  RawSet(L"Record\\Format", L"H.264_DTV", REG_BINARY, custom);
  RawSet(L"Record\\Format", L"MPEG2", REG_DWORD, Bytes(1));
  auto cfg = Started();
  DWORD type;
  std::vector<BYTE> raw;
  const std::pair<const wchar_t*, std::vector<BYTE>> cases[] = {
      {L"DVD", Expected(kGolden[1])}, {L"H.264_ATV", Expected(kGolden[8])}, {L"H.264_DTV", custom},
      {L"MPEG2", Expected(kGolden[3])}};
  for (const auto& [name, bytes] : cases) {
    RawGet(L"Record\\Format", name, &type, &raw);
    EXPECT_EQ(raw, bytes) << CStringA(name).GetString();
  }
}

TEST_F(ConfigTest, ProfileAccessorsKeepTheBlockOnError) {
  auto cfg = Started();
  RecordFormatProfile p;
  // A marker value: finding 99 again after the failed read proves that the caller's block was not
  // cleared or overwritten.
  p.SetInt(524, 99);
  EXPECT_EQ(cfg->GetRecordFormat(L"MPEG2_HD", p), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(p.Int(524), 99);
  p.SetOutputFileName(L"/rec/a.mpg");
  EXPECT_EQ(cfg->SetRecordFormat(L"MPEG2_HD", p), ERROR_SUCCESS);
  RecordFormatProfile q;
  // The profile was stored under an upper-case name; registry value names ignore case, so the
  // lower-case one finds it.
  EXPECT_EQ(cfg->GetRecordFormat(L"mpeg2_hd", q), ERROR_SUCCESS);
  EXPECT_EQ(q.OutputFileName(), L"/rec/a.mpg");
  // Four bytes hold just the format id. `q` still has 99 at offset 524 from the previous read, so
  // the zero expected there shows that the part beyond a short value is cleared, not left over.
  RawSet(L"Record\\Format", L"Short", REG_BINARY, {5, 0, 0, 0});
  EXPECT_EQ(cfg->GetRecordFormat(L"Short", q), ERROR_SUCCESS);
  EXPECT_EQ(q.FormatId(), 5u);
  EXPECT_EQ(q.Int(524), 0);
  // With the parent key gone, writing fails just as reading does, so SetRecordFormat does not
  // create the key again.
  RegDeleteTreeW(HKEY_CURRENT_USER, CString(keys::kProduct) + L"\\Record");
  EXPECT_EQ(cfg->GetRecordFormat(L"DVD", q), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(cfg->SetRecordFormat(L"DVD", q), ERROR_FILE_NOT_FOUND);
}

// The audio flag changes the extension for id 9, from .mp4 to .m4a. Ids outside the enum, 11 and
// -1, fall back to .ts.
TEST_F(ConfigTest, RecordFileNamesCarryTheFormatsExtension) {
  auto cfg = Started();
  struct Case {
    DWORD id;
    BOOL audio;
    const wchar_t* ext;
  } cases[] = {{5, 1, L".avi"}, {7, 0, L".wav"},  {8, 0, L".wmv"}, {10, 1, L".wma"}, {9, 0, L".mp4"},
               {9, 1, L".m4a"}, {6, 0, L".mpg"},  {0, 1, L".mpa"}, {11, 0, L".ts"},  {static_cast<DWORD>(-1), 1, L".ts"}};
  for (const auto& c : cases) {
    CString name;
    cfg->GetRecordFileName(name, c.id, c.audio);
    // A name is 14 digits plus the extension, 18 characters for .avi and 17 for .ts. Without a
    // folder argument there is no path in front.
    ASSERT_EQ(name.GetLength(), 14 + static_cast<int>(std::wcslen(c.ext)));
    EXPECT_EQ(name.Mid(14), c.ext);
    // Counts the leading digits only; the span ends at the dot, so the 4 in .mp4 does not add to
    // it.
    EXPECT_EQ(name.SpanIncluding(L"0123456789").GetLength(), 14);
  }
}

TEST_F(ConfigTest, RecordFileNameOfABusySecondGetsASuffix) {
  auto cfg = Started();
  std::string folder = root_ + "/rec";
  std::filesystem::create_directories(folder);
  // Names are stamped to the second: hold the clock still so all three fall in one.
  UseTestClockForTesting(FILETIME{0xD53E8000u, 0x01D9A000u});
  CString a, b, c;
  cfg->GetRecordFileName(a, 1, FALSE, CString(folder.c_str()));
  // The file has to exist before the next call, because a name counts as taken only once it is
  // found in the folder. The returned name has no folder, so the test joins the two.
  std::ofstream(folder + "/" + CStringA(a).GetString()).put('x');
  cfg->GetRecordFileName(b, 1, FALSE, CString(folder.c_str()));
  std::ofstream(folder + "/" + CStringA(b).GetString()).put('x');
  cfg->GetRecordFileName(c, 1, FALSE, CString(folder.c_str()));
  // Ends the hold on the clock, which would otherwise carry over into tests that run later in the
  // same process.
  UseRealClockForTesting();
  // Left(14) keeps the shared time stamp; the suffix goes between it and the extension and counts
  // up from 1.
  EXPECT_EQ(b, a.Left(14) + L"-1.mpg");
  EXPECT_EQ(c, a.Left(14) + L"-2.mpg");
}

}  // namespace
}  // namespace zanti::config::testing
