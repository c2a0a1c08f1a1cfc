// FmScan_test.cpp: what the FM band scan's reports become: progress steps and numbered stations.
#include "ui/pages/settings/FmScan.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AppMessages.h"
#include "engine/program/BaseProgramInfo.h"

namespace {

using ZANTITV::PROGRAM::BaseProgramInfo;
using zanti::settings::FmSweep;

// The tests feed FmSweep engine reports in sequence and check what reaches a port that merely
// records posts, stations and log lines in order. One sweep carries its progress and station count
// from report to report, so the order of the calls is part of each test. Both tests begin with the
// started report, which posts the range and sets the numbering back.
class RecordingPort : public zanti::settings::FmScanPort {
 public:
  void Post(UINT message, LPARAM lParam) override { posts.emplace_back(message, lParam); }
  void Append(std::unique_ptr<BaseProgramInfo> station) override { stations.push_back(std::move(station)); }
  void Log(const CString& line) override { lines.push_back(line); }
  void ReportOutOfMemory() override {}
  std::vector<std::pair<UINT, LPARAM>> posts;
  std::vector<std::unique_ptr<BaseProgramInfo>> stations;
  std::vector<CString> lines;
};

TEST(FmSweep, ProgressPostsOneStepPerPercent) {
  RecordingPort port;
  FmSweep sweep;
  sweep.OnEvent(port, FmSweep::kStarted, 0, 0);
  ASSERT_EQ(port.posts.size(), 1u);
  EXPECT_EQ(port.posts[0], std::make_pair(zanti::msg::kScanRange, LPARAM{100}));
  // The cases depend on each other, as steps count from the last reported percent, even a lower
  // one: 13 after 10 posts 3, falling to 12 posts none, and 100 then posts 100 - 12 = 88.
  const struct {
    LONG percent;
    size_t steps;
  } cases[] = {{10, 10}, {13, 3}, {13, 0}, {12, 0}, {100, 88}};
  for (const auto& c : cases) {
    port.posts.clear();
    sweep.OnEvent(port, FmSweep::kProgress, c.percent, 0);
    EXPECT_EQ(port.posts.size(), c.steps) << c.percent;
    for (const auto& post : port.posts) EXPECT_EQ(post.first, zanti::msg::kScanStep);
  }
  port.posts.clear();
  // An event code other than started, progress and found must post nothing.
  sweep.OnEvent(port, 1004, 5, 0);
  EXPECT_TRUE(port.posts.empty());
}

TEST(FmSweep, StationsAreNumberedByFrequencyAndMode) {
  RecordingPort port;
  FmSweep sweep;
  sweep.OnEvent(port, FmSweep::kStarted, 0, 0);
  sweep.OnEvent(port, FmSweep::kFound, 98500, 1);
  sweep.OnEvent(port, FmSweep::kFound, 101300, 0);
  sweep.OnEvent(port, FmSweep::kFound, 104000, 7);
  ASSERT_EQ(port.stations.size(), 3u);
  // Engine audio codes and stored modes differ: 1 is stored as 2 and 0 as 1, while 7 matches
  // neither and leaves mode 0.
  const struct {
    int number;
    const wchar_t* name;
    int khz, mode;
  } expected[] = {{1, L"98.50", 98500, 2}, {2, L"101.30", 101300, 1}, {3, L"104.00", 104000, 0}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const BaseProgramInfo& s = *port.stations[i];
    EXPECT_EQ(s.GetUid(), expected[i].number);
    EXPECT_EQ(s.ch, CString(std::to_wstring(expected[i].number).c_str()));
    EXPECT_EQ(s.username, CString(expected[i].name));
    EXPECT_EQ(s.GetFrequency(0), expected[i].khz);
    EXPECT_EQ(s.GetAudioMode(), expected[i].mode);
    EXPECT_EQ(s.GetEnable(), 1);
    EXPECT_EQ(s.GetServiceType(), 3);
  }
  // The log line shows the MHz with six decimals, unlike the two of the station name.
  EXPECT_EQ(port.lines[0], CString(L"Locked channel:1/98.500000"));
  // A new scan numbers from 1 again.
  sweep.OnEvent(port, FmSweep::kStarted, 0, 0);
  sweep.OnEvent(port, FmSweep::kFound, 88100, 1);
  // The port still holds the three stations of the first scan, so the new one is the last.
  EXPECT_EQ(port.stations.back()->GetUid(), 1);
}

}  // namespace
