// ServiceRecord_test.cpp: the record fields at their pinned offsets, and the two forms.
#include "outside/services/schedule/ServiceRecord.h"

#include <gtest/gtest.h>

#include "platform/base/testing/HexBytes.h"

namespace zoutside::schedule {
namespace {

using zplatform::base::testing::ToHex;

std::string Hex(const std::string& r, size_t offset, size_t n) {
  return ToHex(reinterpret_cast<const BYTE*>(r.data()) + offset, n);
}

TEST(ServiceRecord, FieldsLandLittleEndianAtTheirOffsets) {
  std::string r(kExtendedRecordSize, '\xAA');
  WriteText(&r, ext::kRecordId, u"SI_1");
  WriteI32(&r, ext::kDuration, 90);
  WriteI32(&r, ext::kRepeatMode, 2);
  WriteI32(&r, ext::kDayFlags + 4 * 6, -1);
  WriteOccurrence(&r, {2026, 4, 3, 9, 7, 5}, {2026, 4, 3, 10, 37, 5});
  struct Row {
    size_t offset, n;
    const char* hex;
  } rows[] = {
      {0, 10, "53 00 49 00 5F 00 31 00 00 00"},         // "SI_1" and its terminator
      {510, 4, "00 00 AA AA"},                          // the text's last unit, then the next field
      {3752, 4, "5A 00 00 00"},                         // duration 90
      {3648, 4, "02 00 00 00"},                         // weekly
      {3676, 4, "FF FF FF FF"},                         // Sunday's flag
      {3704, 8, "EA 07 00 00 04 00 00 00"},             // occurrence 2026-04
      {3728, 24, "EA 07 00 00 04 00 00 00 03 00 00 00 0A 00 00 00 25 00 00 00 05 00 00 00"},
  };
  for (const Row& row : rows) EXPECT_EQ(Hex(r, row.offset, row.n), row.hex) << row.offset;
}

TEST(ServiceRecord, LongTextIsCutTo255UnitsAndTerminated) {
  std::string r(kExtendedRecordSize, '\xAA');
  WriteText(&r, ext::kDeviceName, std::u16string(300, u'x'));
  EXPECT_EQ(ReadText(r, ext::kDeviceName), std::u16string(255, u'x'));
  EXPECT_EQ(Hex(r, ext::kDeviceName + 510, 2), "00 00");
}

TEST(ServiceRecord, BasicAndExtendedFormsConvertWithoutLoss) {
  std::string ext(kExtendedRecordSize, '\0');
  for (size_t i = 0; i < ext.size(); ++i) ext[i] = static_cast<char>(i * 7);
  WriteText(&ext, ext::kChannelText, u"");
  WriteText(&ext, ext::kSubChannelText, u"");
  const std::string basic = ToBasic(ext);
  ASSERT_EQ(basic.size(), kBasicRecordSize);
  // The basic record's application name sits at 4788, its trailing value at 5300.
  EXPECT_EQ(basic.substr(4788, 516), ext.substr(5812, 516));
  EXPECT_EQ(basic.substr(0, 2092), ext.substr(0, 2092));
  EXPECT_EQ(*ToExtended(basic), ext);
  EXPECT_FALSE(ToExtended(std::string(kBasicRecordSize + 1, '\0')).has_value());
  EXPECT_FALSE(ReadFacts(ext).hasChannelTexts);
}

}  // namespace
}  // namespace zoutside::schedule
