// RecordFile_test.cpp: the sim's recording keeps every file it did not make.
#include "outside/engine/sim/RecordFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "outside/testing/TempFolder.h"

namespace zoutside::engine {
namespace {

std::string Text(const std::string& path) {
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  return text;
}

// The first tick reaches 600 bytes; the second would reach 1200, so the part is cut at 1000 and
// the other 200 go to the next. Parts are named after the name actually taken, hence show_2_2.mpg.
TEST(RecordFile, TakenNamesAreSkippedAtStartAndAtSplits) {
  testing::TempFolder tmp;
  const std::string path = tmp.File("show.mpg");
  for (const char* name : {"show.mpg", "show_3.mpg"}) std::ofstream(tmp.File(name)) << "older " << name;
  RecordFile file;
  ASSERT_TRUE(file.Start(path, 600, 1000));
  EXPECT_EQ(file.Name(), tmp.File("show_2.mpg"));
  EXPECT_FALSE(file.Tick());
  EXPECT_TRUE(file.Tick());
  EXPECT_EQ(file.Name(), tmp.File("show_2_2.mpg"));
  file.Close();
  EXPECT_EQ(Text(path), "older show.mpg");
  EXPECT_EQ(Text(tmp.File("show_3.mpg")), "older show_3.mpg");
  // A finished part has exactly the split size, whatever the rate.
  EXPECT_EQ(std::filesystem::file_size(tmp.File("show_2.mpg")), 1000u);
}

}  // namespace
}  // namespace zoutside::engine
