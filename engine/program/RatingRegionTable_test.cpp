// RatingRegionTable_test.cpp: the stored form of a rating-region table, byte for byte, and the
// table of a control-layer record whose fields run to their ends.
#include "engine/program/RatingRegionTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/program/ArchiveBytes.h"
#include "platform/base/File.h"

namespace {

// Pins the archive bytes of a small table, loads them back, and reads a control-layer record whose
// texts fill their fields without a terminator. Hex makes stored bytes readable in a failed
// comparison, and the storage tests start from the table that Small builds.
std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// The counts are set by hand to match the lists. A smaller count would make Store drop entries and
// break the round trip.
RatingRegionTable Small() {
  RatingRegionTable t;
  t.m_nRegion = 1;
  t.m_nVersion = 2;
  t.m_strName = L"US";
  t.m_nDimensionCount = 1;
  RatingDimension d;
  d.m_nGraduated = 1;
  d.m_strName = L"A";
  d.m_nValueCount = 1;
  d.m_Values = {{L"G", L"Gen"}};
  t.m_Dimensions = {d};
  return t;
}

TEST(RatingRegionTable, StoredFormIsPinned) {
  const std::string bytes = ZANTITV::PROGRAM::StoreToBytes([](CArchive& ar) { Small().Store(ar); });
  // Integers are four bytes, low byte first. A text is FFFEFF, its length in characters in one
  // byte, then its UTF-16 units: "US" gives 02, 5500, 5300.
  EXPECT_EQ(Hex(bytes),
            "01000000"              // region
            "02000000"              // version
            "FFFEFF0255005300"      // "US"
            "01000000"              // dimension count
            "01000000"              // graduated
            "FFFEFF014100"          // "A"
            "01000000"              // value count
            "FFFEFF014700"          // "G"
            "FFFEFF03470065006E00"  // "Gen"
  );
  CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  EXPECT_EQ(RatingRegionTable::Load(ar), Small());
}

TEST(RatingRegionTable, AResetTableStoresNoDimensions) {
  RatingRegionTable t = Small();
  // Only the numbers are reset. The name is still stored, but the kept dimension is not, because
  // the count of 0 wins over the list.
  t.m_nRegion = t.m_nVersion = t.m_nDimensionCount = 0;
  const std::string bytes = ZANTITV::PROGRAM::StoreToBytes([&t](CArchive& ar) { t.Store(ar); });
  EXPECT_EQ(Hex(bytes), "0000000000000000FFFEFF025500530000000000");
}

TEST(RatingRegionTable, RecordTextsWithoutTerminatorEndAtTheirFields) {
  std::vector<BYTE> record(RatingRegionTable::kRecordSize, 0);
  record[0] = 5;
  record[1] = 9;
  // The name takes bytes 2 to 67, and the dimension count follows at 68. Reading one place too far
  // would add a character with the value 1 to the name.
  for (size_t i = 2; i < 68; i += 2) record[i] = 'N';  // the name fills its 33 places
  record[68] = 1;
  BYTE* dim = record.data() + 72;
  // Likewise the dimension's name ends right before its value count at 44, so an overrun would
  // show as a 22nd character.
  for (size_t i = 2; i < 44; i += 2) dim[i] = 'D';  // 21 places
  dim[44] = 1;
  for (size_t i = 48; i < 48 + 18; i += 2) dim[i] = 'a';  // 9 places
  const RatingRegionTable t = RatingRegionTable::FromRecord(record.data());
  EXPECT_EQ(t.m_nRegion, 5);
  EXPECT_EQ(t.m_nVersion, 9);
  EXPECT_EQ(t.m_strName, CString(std::wstring(33, L'N').c_str()));
  ASSERT_EQ(t.m_nDimensionCount, 1);
  EXPECT_EQ(t.m_Dimensions[0].m_strName, CString(std::wstring(21, L'D').c_str()));
  ASSERT_EQ(t.m_Dimensions[0].m_nValueCount, 1);
  EXPECT_EQ(t.m_Dimensions[0].m_Values[0].m_strFirst, CString(std::wstring(9, L'a').c_str()));
}

}  // namespace
