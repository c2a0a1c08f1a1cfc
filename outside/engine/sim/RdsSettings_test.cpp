// RdsSettings_test.cpp: the analog graph's RDS: offered only with an FM tuner, available only on
// a station that sends it, about 11.4 posts a second while active with a window, restarted by
// tuning, ended by a null window or deactivation; the groups' layout.
#include <gtest/gtest.h>

#include "outside/engine/air/AirJson.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/TextInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/sim/RdsGenerator.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

using testing::Get;
using testing::Harness;

// One reception holds three stations: 88000 has no RDS, 98500 has fields from which the cycle is
// generated, and 104000 has only recorded groups. The recorded lines mix a double blank and
// lower-case digits, which the replay test expects to read like the rest. The second entry lacks
// "fm".
constexpr const char* kAir = R"({"cards": [{"id": "a", "reception": "r", "entries": [
    {"names": ["F", "F1", "F2"], "caps": ["analog", "fm"]},
    {"names": ["T", "T1", "T2"], "caps": ["analog"]}]}],
  "receptions": {"r": {"fm": [
    {"freq": 88000, "name": "Plain"},
    {"freq": 98500, "name": "Mid", "rds": {"pi": "0xD123", "ps": "MID FM", "rt": "Hello", "pty": 10, "tp": true}},
    {"freq": 104000, "name": "Recorded",
     "rds_groups": ["D123 0408 E0CD 5241", "D123 0409 E0CD  5720", "d123 2410 4869 0d20"]}]}}})";

// An arbitrary handle; the tests only compare it with the one in the collected posts.
const HWND kWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4242));
constexpr LONG kMessage = 3031;

class RdsTest : public ::testing::Test {
 protected:
  // Leaves every test tuned to 98500 with neither window nor activity set. The last TakePosts
  // empties the queue, because Posts checks each message it finds as an RDS group.
  void SetUp() override {
    graph_ = entries_.Built<IAnalogGraph>(1);
    tuner_ = Get<IAnalogTVSetting>(graph_.p);
    rds_ = Get<IRdsSetting>(graph_.p);
    ASSERT_TRUE(tuner_ && rds_);
    ASSERT_EQ(tuner_->SetTunerMode(2), S_OK);
    ASSERT_EQ(tuner_->TuneFrequency(98500), S_OK);
    h_.TakePosts();
  }
  // The members would be destroyed only after TearDown, so they are released here by hand;
  // references still held would otherwise count in the leak check.
  void TearDown() override {
    rds_.Release();
    tuner_.Release();
    graph_.Release();
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  // Runs the clock for ms and counts the posts of that span alone, since TakePosts also takes what
  // is left from before. Both RDS stations of kAir have the code D123, so the check of block A
  // holds for either.
  size_t Posts(DWORD ms) {
    h_.RunFor(ms);
    size_t n = 0;
    for (const PostedMessage& m : h_.TakePosts()) {
      EXPECT_EQ(m.wnd, kWindow);
      EXPECT_EQ(m.msg, static_cast<UINT>(kMessage));
      EXPECT_EQ(m.wParam >> 16, 0xD123u) << "block A is the station's code";
      ++n;
    }
    return n;
  }

  // Declared first, so it is built before the objects that run on it and destroyed after them.
  Harness h_{kAir};
  testing::Entries entries_;
  CComPtr<IAnalogGraph> graph_;
  CComPtr<IAnalogTVSetting> tuner_;
  CComPtr<IRdsSetting> rds_;
};

TEST_F(RdsTest, PostsAboutElevenGroupsASecondWhileActiveWithAWindow) {
  LONG v = -1;
  EXPECT_EQ(rds_->IsSupported(&v), S_OK);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(rds_->IsAvailable(&v), S_OK);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(rds_->SetNotify(kWindow, kMessage), S_OK);
  EXPECT_EQ(Posts(1000), 0u) << "not active yet";
  EXPECT_EQ(rds_->Activate(1), S_OK);
  EXPECT_EQ(rds_->IsActive(&v), S_OK);
  EXPECT_EQ(v, 1);
  // At 1187.5 / 104 groups a second, group n is due about n * 87.6 ms after the start. Groups 0 to
  // 114 fall within ten seconds, which makes 115 posts; the bounds leave a little room around
  // that.
  const size_t tenSeconds = Posts(10000);
  EXPECT_GE(tenSeconds, 113u);
  EXPECT_LE(tenSeconds, 116u);
  EXPECT_EQ(rds_->SetNotify(nullptr, kMessage), S_OK);
  EXPECT_EQ(Posts(1000), 0u) << "a null window ends it";
  // Activity outlives the null window, so giving the window back is enough to start a new round
  // without another Activate.
  EXPECT_EQ(rds_->SetNotify(kWindow, kMessage), S_OK);
  EXPECT_GT(Posts(1000), 10u);
  EXPECT_EQ(rds_->Activate(0), S_OK);
  EXPECT_EQ(Posts(1000), 0u);
}

TEST_F(RdsTest, NoGroupsWhileTheDeviceSleeps) {
  ASSERT_EQ(rds_->SetNotify(kWindow, kMessage), S_OK);
  ASSERT_EQ(rds_->Activate(1), S_OK);
  EXPECT_GT(Posts(1000), 10u);
  auto power = Get<IDevicePowerSetting>(graph_.p);
  ASSERT_EQ(power->Suspend(), S_OK);
  EXPECT_EQ(Posts(3000), 0u);
  // Sleep is kept apart from activity: IsActive goes on reporting what was last set, and waking
  // needs no new Activate.
  LONG active = 0;
  EXPECT_EQ(rds_->IsActive(&active), S_OK);
  EXPECT_EQ(active, 1) << "still switched on";
  ASSERT_EQ(power->Resume(), S_OK);
  EXPECT_GT(Posts(1000), 10u);
}

TEST_F(RdsTest, OnlyAStationThatSendsItPosts) {
  EXPECT_EQ(rds_->SetNotify(kWindow, kMessage), S_OK);
  EXPECT_EQ(rds_->Activate(1), S_OK);
  // A send that finds no RDS ends its chain without scheduling another, so posting resumes only if
  // tuning back starts a new round.
  ASSERT_EQ(tuner_->TuneFrequency(88000), S_OK);
  LONG v = -1;
  EXPECT_EQ(rds_->IsAvailable(&v), S_OK);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(Posts(1000), 0u);
  ASSERT_EQ(tuner_->TuneFrequency(98500), S_OK);
  EXPECT_GT(Posts(1000), 10u) << "tuning back restarts it";
  ASSERT_EQ(tuner_->SetTunerMode(1), S_OK);
  EXPECT_EQ(Posts(1000), 0u) << "not in TV mode";
}

TEST_F(RdsTest, RecordedGroupLinesAreReplayedInOrderAndLoop) {
  ASSERT_EQ(tuner_->TuneFrequency(104000), S_OK);
  LONG v = -1;
  EXPECT_EQ(rds_->IsAvailable(&v), S_OK);
  EXPECT_EQ(v, 1) << "a station with only recorded groups sends RDS";
  ASSERT_EQ(rds_->SetNotify(kWindow, kMessage), S_OK);
  ASSERT_EQ(rds_->Activate(1), S_OK);
  // Groups 0 to 6 are due by 526 ms, so 600 ms covers the three lines twice and shows the loop. No
  // clock-time group is mixed into recorded ones, so the strict i % 3 order holds across a minute
  // change too.
  h_.RunFor(600);
  const std::vector<PostedMessage> posts = h_.TakePosts();
  ASSERT_GE(posts.size(), 6u);
  const struct {
    WPARAM ab;
    LPARAM cd;
  } lines[] = {{0xD1230408, 0xE0CD5241}, {0xD1230409, 0xE0CD5720}, {0xD1232410, 0x48690D20}};
  for (size_t i = 0; i < posts.size(); ++i) {
    EXPECT_EQ(posts[i].wParam, lines[i % 3].ab) << i;
    // Compared as 32 bits, so the upper half of a wider LPARAM does not matter for values with the
    // top bit set, such as 0xE0CD5241.
    EXPECT_EQ(static_cast<DWORD>(posts[i].lParam), static_cast<DWORD>(lines[i % 3].cd)) << i;
  }
}

TEST(ParseRdsGroups, EachLineIsFourHexadecimalWords) {
  // In turn: three words, five words, a word of five digits, a digit that is not hexadecimal, and
  // a number in place of a string.
  const char* const bad[] = {R"(["D123 0408 E0CD"])", R"(["D123 0408 E0CD 5241 0000"])", R"(["D123 0408 E0CD 52411"])",
                             R"(["D123 0408 E0CD 52G1"])", R"([4660])"};
  for (const char* lines : bad) {
    const std::string text = std::string(R"({"receptions": {"r": {"fm": [{"freq": 1, "rds_groups": )") + lines + "}]}}}";
    Air air;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseAir(text, &air, &errors)) << lines;
    ASSERT_FALSE(errors.empty()) << lines;
    EXPECT_EQ(errors.front(), "receptions.r.fm[0].rds_groups[0]: expected four hexadecimal words") << lines;
  }
}

TEST_F(RdsTest, AnEntryWithoutFmOffersNoRds) {
  auto tv = entries_.Built<IAnalogGraph>(2);
  CComPtr<IRdsSetting> none;
  EXPECT_EQ(tv->GetGraphInterface(IID_IRdsSetting, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
}

TEST(RdsGenerator, GroupsCarryTheirFieldsWhereTheStandardPutsThem) {
  AirCarrier::Rds rds;
  rds.pi = 0xD123;
  rds.ps = "AB";
  rds.rt = "Hi";
  rds.pty = 10;
  rds.tp = true;
  rds.ta = true;
  // The order is name 0, text, name 1, name 2, name 3, which is why the text is looked for at
  // index 1 and the second name pair at index 2. "Hi" and its carriage return fill one segment of
  // four characters, the last a space.
  const std::vector<RdsGroup> cycle = RdsCycle(rds);
  ASSERT_EQ(cycle.size(), 5u) << "four name groups and one text group";
  EXPECT_EQ(cycle[0].b, 0x0400 | 10 << 5 | 0x10 | 0x08 | 0);
  EXPECT_EQ(cycle[0].d, 0x4142) << "\"AB\"";
  EXPECT_EQ(cycle[2].d, 0x2020) << "spaces after the name";
  EXPECT_EQ(cycle[1].b >> 12, 2);
  EXPECT_EQ(cycle[1].c, 0x4869) << "\"Hi\"";
  EXPECT_EQ(cycle[1].d, 0x0D20) << "a short text ends with a carriage return";
  // 2026-12-27 12:34 UTC, one hour east: MJD 61401.
  const RdsGroup clock = RdsClockGroup(rds, 1798374840, 60);
  // The day number is split: its top two bits end block B and the low 15 sit above the lowest bit
  // of block C. 61401 is 1 * 32768 + 28633, so B carries 1 and C carries 28633.
  const long mjd = static_cast<long>(clock.b & 3) << 15 | clock.c >> 1;
  EXPECT_EQ(mjd, 61401);
  // The hour is split as well, with its top bit in C and the other four in D; 12 leaves the bit in
  // C at 0.
  EXPECT_EQ((clock.c & 1) << 4 | clock.d >> 12, 12);
  EXPECT_EQ(clock.d >> 6 & 63, 34);
  EXPECT_EQ(clock.d & 0x3F, 2) << "two half hours, east";
}

}  // namespace
}  // namespace zoutside::engine
