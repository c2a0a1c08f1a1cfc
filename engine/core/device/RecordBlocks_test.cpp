// RecordBlocks_test.cpp: the default record block and the narrow form, byte for byte.
#include "engine/core/device/RecordBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace ZANTITV::DEVICE {
namespace {

namespace le = zoutside::engine::le;

// Builds the expected blocks by hand and compares them with what the block functions return, so a
// stray byte counts as much as a missing one. Wide makes source blocks whose parameter bytes count
// up from 1, which lets the narrow-form tests read from a byte's value where in the source it came
// from. The other tests cover the name's UTF-8 form and its cut, and the limits of the WAV split
// size.
struct Field {
  size_t offset;
  std::vector<int32_t> words;
  const char* text;  // an 8-bit text instead
};

// Exactly these fields, every other byte 0.
template <size_t N>
void ExpectBytes(const zoutside::engine::RecordBytes<N>& got, const std::vector<Field>& fields) {
  zoutside::engine::RecordBytes<N> want;
  for (const Field& f : fields) {
    for (size_t i = 0; i < f.words.size(); ++i) le::PutI32(want.bytes + f.offset + 4 * i, f.words[i]);
    if (f.text) std::memcpy(want.bytes + f.offset, f.text, std::strlen(f.text));
  }
  for (size_t i = 0; i < N; ++i) ASSERT_EQ(got.bytes[i], want.bytes[i]) << "at offset " << i;
}

TEST(RecordBlocks, DefaultBlockIsMpeg2At720x480) {
  const RecordParamsBytes block = DefaultRecordParams(L"C:\\REC_TEST.MPG");
  RecordParamsBytes want;
  le::PutI32(want.bytes, 1);
  le::PutText16(want.bytes + 4, 260, u"C:\\REC_TEST.MPG");
  // Thirteen words fill 524 to 575: the width is at 524, the video rate at 540, the audio sampling
  // rate at 564 and the audio bit rate at 568.
  const int32_t words[] = {720, 480, 3, 0, 5000, 0, 0, 1, 15, 3, 48000, 224, 0};
  for (size_t i = 0; i < 13; ++i) le::PutI32(want.bytes + 524 + 4 * i, words[i]);
  EXPECT_TRUE(block == want);
  EXPECT_EQ(RecordParamsFileName(block), CString(L"C:\\REC_TEST.MPG"));
}

// A wide block whose parameter bytes count up from 1 at 524, with texts at the name places.
RecordParamsBytes Wide(int32_t format) {
  RecordParamsBytes b;
  le::PutI32(b.bytes, format);
  // 260 UTF-16 units take 520 bytes, so the name field runs from 4 to 523 and the parameters start
  // right behind it.
  le::PutText16(b.bytes + 4, 260, u"/rec/\u00e9.avi");
  // The count wraps in a BYTE: offset 778 holds 255 and offset 779 holds 0.
  for (size_t i = 524; i < 1080; ++i) b.bytes[i] = static_cast<BYTE>(i - 523);
  return b;
}

TEST(RecordBlocks, NarrowFormMovesEachFormatsParameters) {
  struct Case {
    int32_t format;
    // Parameter bytes expected to move from 524 in the wide block to 264 in the narrow one (4 for
    // the format plus 260 for the name). Formats 10 and -1 carry none over; 5 and 7 also hold
    // texts and have their own test.
    size_t copied;
  } cases[] = {{0, 52}, {1, 52}, {4, 52}, {6, 12}, {8, 16}, {9, 84}, {10, 0}, {-1, 0}};
  for (const Case& c : cases) {
    const NarrowRecordParamsBytes n = ToNarrowRecordParams(Wide(c.format));
    NarrowRecordParamsBytes want;
    le::PutI32(want.bytes, c.format);
    // The accented letter is one UTF-16 unit but two UTF-8 bytes, so 10 units become 11 bytes.
    std::memcpy(want.bytes + 4, "/rec/\xc3\xa9.avi", 11);
    for (size_t i = 0; i < c.copied; ++i) want.bytes[264 + i] = static_cast<BYTE>(i + 1);
    EXPECT_TRUE(n == want) << c.format;
  }
}

TEST(RecordBlocks, NarrowAviAndWavCarryTheirCompressorNames) {
  RecordParamsBytes avi = Wide(5);
  // AVI has 44 parameter bytes before its first name (568 - 524), which puts the narrow names at
  // 264 + 44 = 308 and, 128 bytes later, at 436.
  le::PutText16(avi.bytes + 568, 128, u"x264");
  le::PutText16(avi.bytes + 824, 128, u"MPEG Layer-3");
  NarrowRecordParamsBytes n = ToNarrowRecordParams(avi);
  EXPECT_EQ(le::GetText8(n.bytes + 308, 128), "x264");
  EXPECT_EQ(le::GetText8(n.bytes + 436, 128), "MPEG Layer-3");
  EXPECT_EQ(n.bytes[264 + 43], 44);
  EXPECT_EQ(n.bytes[264 + 44], 'x');  // the name follows at once

  RecordParamsBytes wav = Wide(7);
  // WAV has 28 parameter bytes before its one name (552 - 524), so the narrow name fills 292 to
  // 419.
  le::PutText16(wav.bytes + 552, 128, u"PCM");
  n = ToNarrowRecordParams(wav);
  EXPECT_EQ(le::GetText8(n.bytes + 292, 128), "PCM");
  EXPECT_EQ(n.bytes[264 + 27], 28);
  EXPECT_EQ(n.bytes[264 + 28], 'P');
  // The wide source still has counting bytes behind its name field, so zeros here show that none
  // of them leaked into the narrow form.
  for (size_t i = 420; i < 564; ++i) ASSERT_EQ(n.bytes[i], 0) << i;
}

TEST(RecordBlocks, LongNamesAreCutOnACharacterBoundary) {
  RecordParamsBytes b;
  std::u16string name(129, u'\u00e9');  // 258 bytes in UTF-8
  name += u"x\u00e9";                   // 259 and 261
  le::PutText16(b.bytes + 4, 260, name);
  const NarrowRecordParamsBytes n = ToNarrowRecordParams(b);
  // The last letter would need bytes 259 and 260 of the text, but 259 is the limit, so it is
  // dropped whole and the closing zero keeps its place.
  EXPECT_EQ(le::GetText8(n.bytes + 4, 260).size(), 259u);
  EXPECT_EQ(n.bytes[4 + 258], 'x');
  EXPECT_EQ(n.bytes[4 + 259], 0);
}

TEST(RecordBlocks, WavSplitSizeStaysWithin1900) {
  // -1 read as unsigned is 4294967295, which is above the limit and so gives 1900.
  const int rows[][2] = {{0, 1900}, {2500, 1900}, {1900, 1900}, {1899, 1899}, {700, 700}, {1, 1}, {-1, 1900}};
  for (const auto& r : rows) EXPECT_EQ(WavSplitSize(r[0]), r[1]) << r[0];
}

}  // namespace
}  // namespace ZANTITV::DEVICE
