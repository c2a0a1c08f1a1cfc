// MixerLineSelector_test.cpp: the selector over a scripted mixer.
#include "engine/program/MixerLineSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace ZANTITV::PROGRAM {
namespace {

// A mixer with devices and lines, one journal of the calls made, and calls that fail on demand.
class FakeMixer final : public IMixerLines {
 public:
  std::vector<std::string> devices = {"Card A", "Card B"};
  std::vector<std::pair<std::string, int>> lines = {{"Line In", 10}, {"TV Tuner Audio", 11}, {"CD", 12}};
  std::set<std::string> failing;  // method names that answer -1
  std::set<int> badLineIds;       // line indexes whose id read fails
  int on = 1;
  int volume = 40;
  std::vector<std::string> journal;

  int GetDeviceCount(int* c) override { return Count("GetDeviceCount", c); }
  int GetDeviceName(int i, char* n, int s) override { return Name("GetDeviceName", devices, i, n, s); }
  int SelectDevice(const char* n) override { return Note("SelectDevice", n); }
  int GetLineName(int i, char* n, int s) override { return LineName("GetLineName", i, n, s); }
  int GetLineId(int i, int* id) override { return LineId("GetLineId", i, id); }
  int SelectLine(const char* n) override { return Note("SelectLine", n); }
  int GetValue(int* v) override { return Out("GetValue", v, 7); }
  int GetLineOn(int* o) override { return Out("GetLineOn", o, on); }
  int ActivateLine(int a) override { return Note("ActivateLine", std::to_string(a)); }
  int GetDeviceCountEx(int* c) override { return Count("GetDeviceCountEx", c); }
  int GetDeviceNameEx(int i, char* n, int s) override { return Name("GetDeviceNameEx", devices, i, n, s); }
  int SelectDeviceEx(const char* n) override { return Note("SelectDeviceEx", n); }
  int GetLineNameEx(int i, char* n, int s) override { return LineName("GetLineNameEx", i, n, s); }
  int GetLineIdEx(int i, int* id) override { return LineId("GetLineIdEx", i, id); }
  int SelectLineEx(const char* n) override { return Note("SelectLineEx", n); }
  int GetValueEx(int* v) override { return Out("GetValueEx", v, 8); }
  int GetLineOnEx(int* o) override { return Out("GetLineOnEx", o, on); }
  int SetLineOnEx(int o) override {
    if (Note("SetLineOnEx", std::to_string(o)) < 0) return -1;
    on = o;
    return 0;
  }
  int SetProperty(int id, int v) override {
    if (Note("SetProperty", std::to_string(id) + "=" + std::to_string(v)) < 0) return -1;
    if (id == 4) volume = v;
    return 0;
  }
  int GetProperty(int id, int* v) override {
    if (Note("GetProperty", std::to_string(id)) < 0) return -1;
    *v = id == 4 ? volume : 99;
    return 0;
  }

 private:
  int Note(const std::string& what, const std::string& arg = "") {
    journal.push_back(arg.empty() ? what : what + "(" + arg + ")");
    return failing.count(what) ? -1 : 0;
  }
  int Count(const std::string& what, int* c) {
    if (Note(what) < 0) return -1;
    *c = static_cast<int>(devices.size());
    return 0;
  }
  int Out(const std::string& what, int* out, int value) {
    if (Note(what) < 0) return -1;
    *out = value;
    return 0;
  }
  int Name(const std::string& what, const std::vector<std::string>& names, int i, char* n, int s) {
    if (failing.count(what + std::to_string(i)) || Note(what) < 0) return -1;
    std::strncpy(n, names[static_cast<size_t>(i)].c_str(), static_cast<size_t>(s));
    return 0;
  }
  int LineName(const std::string& what, int i, char* n, int s) {
    if (Note(what) < 0) return -1;
    if (static_cast<size_t>(i) >= lines.size()) return 1;  // no such line
    std::strncpy(n, lines[static_cast<size_t>(i)].first.c_str(), static_cast<size_t>(s));
    return 0;
  }
  int LineId(const std::string& what, int i, int* id) {
    if (badLineIds.count(i) || Note(what) < 0) return -1;
    *id = lines[static_cast<size_t>(i)].second;
    return 0;
  }
};

using Lines = std::vector<std::pair<std::string, int>>;

TEST(MixerLineSelector, ConstructionListsDevicesAndSelectsTheFirstWithItsFirstLine) {
  for (int mode : {0, 1}) {
    FakeMixer mixer;
    mixer.failing = {mode == 1 ? "GetDeviceNameEx1" : "GetDeviceName1"};
    mixer.devices.push_back("Card C");
    mixer.badLineIds = {1};
    MixerLineSelector s(mode, &mixer);
    EXPECT_EQ(s.DeviceNames(), (std::vector<std::string>{"Card A", "Card C"})) << mode;
    EXPECT_EQ(s.Lines(), (Lines{{"Line In", 10}, {"CD", 12}})) << mode;
    EXPECT_EQ(s.LineValue(), mode == 1 ? 8 : 7);
    EXPECT_EQ(s.LineOn(), 1);
    if (mode == 1) {
      EXPECT_EQ(s.GetVolume(), 40);
      EXPECT_EQ(s.VolumeCompanion(), 99);
    }
    const std::string suffix = mode == 1 ? "Ex" : "";
    EXPECT_NE(std::find(mixer.journal.begin(), mixer.journal.end(), "SelectDevice" + suffix + "(Card A)"), mixer.journal.end());
    EXPECT_NE(std::find(mixer.journal.begin(), mixer.journal.end(), "SelectLine" + suffix + "(Line In)"), mixer.journal.end());
  }
}

TEST(MixerLineSelector, FailingCallsEndTheOperationWithZero) {
  struct Case {
    int mode;
    const char* failing;
    int (*op)(MixerLineSelector&);
  };
  const Case cases[] = {
      {0, "SelectDevice", [](MixerLineSelector& s) { return s.SelectDevice(1); }},
      {1, "GetProperty", [](MixerLineSelector& s) { return s.SelectDevice(1); }},
      {0, "SelectLine", [](MixerLineSelector& s) { return s.SelectLine(1); }},
      {1, "GetValueEx", [](MixerLineSelector& s) { return s.SelectLine(1); }},
      {1, "SetProperty", [](MixerLineSelector& s) { return s.AddVolume(5); }},
      {0, "GetLineOnEx", [](MixerLineSelector& s) { return s.SetMute(0, 1); }},
      {1, "SetLineOnEx", [](MixerLineSelector& s) { return s.SetMute(1, 0); }},
      {0, "ActivateLine", [](MixerLineSelector& s) { return s.SelectLineIn(); }},
  };
  for (const Case& c : cases) {
    FakeMixer mixer;
    MixerLineSelector s(c.mode, &mixer);
    mixer.failing = {c.failing};
    EXPECT_EQ(c.op(s), 0) << c.failing;
  }
}

TEST(MixerLineSelector, IndexesOutsideTheListsAnswerZero) {
  FakeMixer mixer;
  MixerLineSelector s(0, &mixer);
  for (int bad : {-1, 2}) EXPECT_EQ(s.SelectDevice(bad), 0) << bad;
  for (int bad : {-1, 3}) EXPECT_EQ(s.SelectLine(bad), 0) << bad;
  EXPECT_EQ(s.SelectDevice(1), 1);
  EXPECT_EQ(s.SelectLine(2), 1);
}

TEST(MixerLineSelector, VolumeStepsAreKeptWithinTheRange) {
  struct Case {
    int start, delta, expected;
  };
  for (const Case& c : {Case{40, 5, 45}, Case{98, 5, 100}, Case{3, -10, 0}}) {
    FakeMixer mixer;
    mixer.volume = c.start;
    MixerLineSelector s(1, &mixer);
    ASSERT_EQ(s.AddVolume(c.delta), 1);
    EXPECT_EQ(mixer.volume, c.expected);
    EXPECT_EQ(s.GetVolume(), c.expected);
  }
  FakeMixer mixer;
  MixerLineSelector other(0, &mixer);
  EXPECT_EQ(other.AddVolume(5), 0);
  EXPECT_EQ(mixer.volume, 40);
}

TEST(MixerLineSelector, MuteSetsTheOnStateInModeOneOnly) {
  struct Case {
    int mode, onBefore, mute, toggle, result, onAfter;
  };
  const Case cases[] = {
      {1, 1, 1, 0, 1, 0},  // mute: the line goes off
      {1, 0, 0, 0, 1, 1},  // unmute: on
      {1, 1, 0, 1, 1, 0},  // toggle a sounding line: off
      {1, 0, 1, 1, 1, 1},  // toggle a silent line: on
      {0, 1, 1, 0, 0, 1},  // the other mode changes nothing
  };
  for (const Case& c : cases) {
    FakeMixer mixer;
    mixer.on = c.onBefore;
    MixerLineSelector s(c.mode, &mixer);
    EXPECT_EQ(s.IsMuted(), c.onBefore == 0 ? 1 : 0);
    EXPECT_EQ(s.SetMute(c.mute, c.toggle), c.result);
    EXPECT_EQ(mixer.on, c.onAfter);
  }
}

TEST(MixerLineSelector, NamedLinesAreSelectedAndActivatedOutsideModeOne) {
  FakeMixer mixer;
  MixerLineSelector s(0, &mixer);
  mixer.journal.clear();
  EXPECT_EQ(s.SelectTvTunerAudio(), 1);
  EXPECT_EQ(mixer.journal, (std::vector<std::string>{"SelectLine(TV Tuner Audio)", "ActivateLine(1)"}));
  EXPECT_EQ(s.SelectLineIn(), 1);

  FakeMixer noLineIn;
  noLineIn.lines = {{"Line In 2", 1}, {"line in", 2}};
  EXPECT_EQ(MixerLineSelector(0, &noLineIn).SelectLineIn(), 0);
  FakeMixer modeOne;
  EXPECT_EQ(MixerLineSelector(1, &modeOne).SelectTvTunerAudio(), 0);
}

TEST(MixerLineSelector, NoMixerOrNoDevices) {
  FakeMixer empty;
  empty.devices.clear();
  MixerLineSelector s(0, &empty);
  EXPECT_TRUE(s.DeviceNames().empty());
  EXPECT_EQ(s.SelectDevice(0), 0);
  MixerLineSelector none(1, nullptr);
  EXPECT_EQ(none.GetVolume(), 0);
  EXPECT_EQ(none.IsMuted(), 0);
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
