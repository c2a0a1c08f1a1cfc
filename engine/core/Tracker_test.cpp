// Tracker_test.cpp: which log file the file sink chooses, its rotation and its line ends.
#include "engine/core/Tracker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/core/testing/TempFolder.h"

namespace {

using ZANTITV::LOG::FileTracker;
using zanti::core::testing::ReadFileBytes;
using zanti::core::testing::TempFolder;
using zanti::core::testing::WriteFileBytes;
namespace fs = std::filesystem;

class FileTrackerTest : public ::testing::Test {
 protected:
  fs::path Log(int k) const { return folder_.path() / ("run_" + std::to_string(k) + ".log"); }
  // Makes cycle file k with its last-write time `age` hours in the past.
  void Make(int k, int ageHours) {
    WriteFileBytes(Log(k), "old " + std::to_string(k) + "\r\n");
    fs::last_write_time(Log(k), fs::file_time_type::clock::now() - std::chrono::hours(ageHours));
  }
  CString Base() const { return folder_.Wide("run"); }
  TempFolder folder_;
};

TEST_F(FileTrackerTest, ChoosesFirstMissingElseOldest) {
  struct Row {
    int cycles;
    int present[3];  // age in hours of files 1..3, 0 = missing
    int chosen;
  };
  const Row rows[] = {
      {3, {5, 6, 0}, 3},  // the first missing one, though 1 and 2 exist
      {3, {0, 6, 7}, 1},
      {3, {5, 9, 7}, 2},  // all present: the oldest
      {3, {9, 9, 9}, 1},  // equal times: the first, as only strictly older replaces it
      {1, {5, 0, 0}, 1},
      {0, {5, 0, 0}, 1},  // no loop: file 1
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.chosen);
    for (int k = 1; k <= 3; ++k) {
      fs::remove(Log(k));
      if (r.present[k - 1]) Make(k, r.present[k - 1]);
    }
    {
      FileTracker tracker(Base(), 2048000, r.cycles);
      EXPECT_EQ(1, tracker.Write(L"new\n"));
    }
    for (int k = 1; k <= 3; ++k) {
      if (k == r.chosen) {
        EXPECT_EQ("new\r\n", ReadFileBytes(Log(k))) << k;
      } else if (r.present[k - 1]) {
        EXPECT_EQ("old " + std::to_string(k) + "\r\n", ReadFileBytes(Log(k))) << k;
      }
    }
  }
}

TEST_F(FileTrackerTest, SwitchesBeforeTheFirstLineAfterPassingTheMaximum) {
  FileTracker tracker(Base(), 20, 2);
  const wchar_t* line = L"0123456789\n";  // 12 bytes with CR LF
  tracker.Prepare();
  tracker.Write(line);
  tracker.Prepare();
  tracker.Write(line);  // 24 bytes: the maximum is passed by this line, not refused
  EXPECT_EQ(24u, fs::file_size(Log(1)));
  EXPECT_FALSE(fs::exists(Log(2)));
  tracker.Prepare();    // 24 > 20: moves on to the missing file 2
  tracker.Write(line);
  EXPECT_EQ(24u, fs::file_size(Log(1)));
  EXPECT_EQ(12u, fs::file_size(Log(2)));
}

TEST_F(FileTrackerTest, SingleCycleTruncatesItsOneFile) {
  FileTracker tracker(Base(), 10, 1);
  tracker.Write(L"first line\n");
  tracker.Prepare();
  tracker.Write(L"second\n");
  EXPECT_EQ("second\r\n", ReadFileBytes(Log(1)));
}

TEST_F(FileTrackerTest, NoFileMeansLinesAreDropped) {
  FileTracker empty(L"", 100, 1);
  EXPECT_FALSE(empty.OpenNextFile());
  EXPECT_EQ(0, empty.Write(L"x\n"));
  FileTracker missingFolder(folder_.Wide("no/such/folder/run"), 100, 1);
  EXPECT_EQ(0, missingFolder.Write(L"x\n"));
  EXPECT_EQ(1, missingFolder.Prepare());
}

TEST_F(FileTrackerTest, WritesUtf8WithCrLfLineEnds) {
  {
    FileTracker tracker(Base(), 2048000, 1);
    tracker.Write(L"caf\u00e9 a\nb\r\n");
  }
  EXPECT_EQ("caf\xc3\xa9 a\r\nb\r\n", ReadFileBytes(Log(1)));
}

}  // namespace
