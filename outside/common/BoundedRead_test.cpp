// BoundedRead_test.cpp: what each kind of file under a downloaded name gives, and that the
// output stays untouched unless the whole file was read.
#include "outside/common/BoundedRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "outside/testing/TempFolder.h"

using zoutside::common::ReadBoundedFile;
using zoutside::common::ReadStatus;

// Runs ReadBoundedFile against real files in a temporary folder, checking both the status and the
// output text, and pins the size cap from both sides.
TEST(ReadBoundedFile, EachKindOfNameGivesItsStatus) {
  zoutside::testing::TempFolder dir;
  dir.Write("small", "abc");
  dir.Write("big", std::string(11, 'x'));
  // Nothing ever writes to this fifo, so a blocking open would hang the test.
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  struct Row {
    const char* name;
    ReadStatus want;
  } rows[] = {
      {"small", ReadStatus::kRead},        {"big", ReadStatus::kTooLarge},    {"missing", ReadStatus::kMissing},
      {"small/below", ReadStatus::kMissing}, {"fifo", ReadStatus::kNotRegular}, {"", ReadStatus::kNotRegular},
  };
  for (const Row& r : rows) {
    // A known starting text shows whether a refused read touched the output.
    std::string out = "poison";
    EXPECT_EQ(ReadBoundedFile(dir.File(r.name), 10, &out), r.want) << r.name;
    EXPECT_EQ(out, r.want == ReadStatus::kRead ? "abc" : "poison") << r.name;
  }
}

TEST(ReadBoundedFile, AFileOfExactlyTheCapIsRead) {
  zoutside::testing::TempFolder dir;
  // The cap is inclusive: 10 bytes pass a cap of 10, while the 11 bytes of "big" do not.
  dir.Write("ten", std::string(10, 'y'));
  std::string out;
  EXPECT_EQ(ReadBoundedFile(dir.File("ten"), 10, &out), ReadStatus::kRead);
  EXPECT_EQ(out.size(), 10u);
}
