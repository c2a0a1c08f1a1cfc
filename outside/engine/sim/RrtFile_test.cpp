// RrtFile_test.cpp: the rating-region table file: its layout, the tables read back, and damaged
// files refused without touching what the caller holds.
#include "outside/engine/sim/RrtFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/testing/HexBytes.h"
#include "platform/base/testing/TempDir.h"

namespace zoutside::engine {
namespace {

using zplatform::base::testing::TempDir;
using zplatform::base::testing::ToHex;

// Checks the table file byte by byte and through its reader. Tables supplies two regions with
// different names and value counts; one test writes them, inspects the raw layout, reads them back
// and overwrites the file with an empty list, and the other feeds the reader altered copies of a
// good file.
std::vector<AirRrt> Tables() {
  AirRrt us;
  us.region = 1;
  us.version = 3;
  us.name = "US";
  us.dimensions.push_back({"Entire Audience", true, {{"TV-G", "General"}, {"TV-PG", "Parental guidance"}}});
  AirRrt canada;
  canada.region = 2;
  canada.version = 1;
  canada.name = "Canada";
  canada.dimensions.push_back({"English", true, {{"C", "Children"}, {"G", "General"}, {"PG", "Parental guidance"}}});
  return {us, canada};
}

TEST(RrtFile, CountThenRegionVersionAndRecordPerTable) {
  TempDir dir("rrt");
  ASSERT_TRUE(WriteRrtFile(Tables(), dir.Wide("RRT.dat")));
  const std::string bytes = dir.Read("RRT.dat");
  ASSERT_EQ(bytes.size(), 4u + 2 * (2 + RrtRecord::kSize));
  const auto* b = reinterpret_cast<const BYTE*>(bytes.data());
  EXPECT_EQ(ToHex(b, 6), "02 00 00 00 01 03");
  // Names are UTF-16 with the low byte first: 55 00 is U and 53 00 is S, straight after region 1
  // and version 3.
  EXPECT_EQ(ToHex(b + 6, 6), "01 03 55 00 53 00") << "the record begins with region, version and name";
  // The second head starts after the count (4), the first head (2) and one record, hence 6 +
  // kSize.
  EXPECT_EQ(ToHex(b + 6 + RrtRecord::kSize, 2), "02 01");

  std::vector<RrtRecord> read;
  ASSERT_TRUE(ReadRrtFile(dir.Wide("RRT.dat"), &read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, u"US");
  EXPECT_EQ(read[1].name, u"Canada");
  ASSERT_EQ(read[1].dimensions.size(), 1u);
  EXPECT_EQ(read[1].dimensions[0].values[2].abbreviation, u"PG");
  EXPECT_EQ(read[1].dimensions[0].graduated, 1);

  ASSERT_TRUE(WriteRrtFile({}, dir.Wide("RRT.dat"))) << "rewritten, not appended";
  EXPECT_EQ(dir.Read("RRT.dat").size(), 4u);
}

TEST(RrtFile, DamagedOrMissingFilesAreRefusedAndNothingIsTouched) {
  TempDir dir("rrt");
  ASSERT_TRUE(WriteRrtFile(Tables(), dir.Wide("RRT.dat")));
  const std::string good = dir.Read("RRT.dat");
  std::string badCount = good;
  // The count's low byte comes first, so this claims nine tables where the bytes hold two.
  badCount[0] = 9;
  std::string badVersion = good;
  badVersion[5] = 7;  // the head's version differs from the record's
  // In turn: a last record one byte short, a file too short for its count, the two altered copies,
  // and the largest count with no tables after it.
  const std::string cases[] = {good.substr(0, good.size() - 1), good.substr(0, 3), badCount, badVersion,
                               std::string("\xff\xff\xff\xff", 4)};
  for (const std::string& bytes : cases) {
    ASSERT_TRUE(dir.Write("bad.dat", bytes));
    std::vector<RrtRecord> kept(1);
    kept[0].name = u"kept";
    EXPECT_FALSE(ReadRrtFile(dir.Wide("bad.dat"), &kept)) << bytes.size();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, u"kept");
  }
  std::vector<RrtRecord> none;
  EXPECT_FALSE(ReadRrtFile(dir.Wide("missing.dat"), &none));
  EXPECT_FALSE(WriteRrtFile(Tables(), dir.Wide("no/such/folder/RRT.dat")));
}

}  // namespace
}  // namespace zoutside::engine
