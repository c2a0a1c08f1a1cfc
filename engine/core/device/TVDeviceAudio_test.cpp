// TVDeviceAudio_test.cpp: the device base's audio side, the input list and the services in the
// signal, with their state limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/device/PreviewState.h"
#include "engine/core/device/RecordState.h"
#include "engine/core/device/TVDevice.h"
#include "engine/core/device/TimeShiftState.h"
#include "engine/core/device/testing/DeviceGraphs.h"
#include "engine/core/device/testing/TestDevice.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/TextInterfaces.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zanti::device::testing::TestDevice;

// Checks the source names and the input list directly, then runs the forwarded calls against
// states built on the test graphs. Use() builds a state, hands it to the device and replaces the
// one before. A test then looks at the call's result, at the caller's variable and, through
// Calls(), at what reached an interface. An empty list from Calls() shows that the device refused
// the call by itself.
CardInfo Card() { return CardInfo(0, L"Zantivo Hybrid Analog", L"Zantivo Hybrid", L"Zantivo Hybrid TV", 49, 0); }

// Each test gets a fresh device with the plain card and no state until it calls Use().
class TVDeviceAudioTest : public zanti::device::testing::DeviceGraphsTest {
 protected:
  // The device is shut down first, while everything the base fixture set up is still there; the
  // base's own clean-up follows.
  void TearDown() override {
    device.DeviceUninitial();
    DeviceGraphsTest::TearDown();
  }
  // Takes ownership of a state whose own parameters are already set, since the state is built in
  // here.
  template <typename S>
  void Use(std::unique_ptr<S> state) {
    // Lets go of the old state before the new one is built, so the two do not overlap.
    device.UseState(nullptr);
    CommParams p;
    // With 1, the state's mute calls go to the renderer; 0 would let an open card line take them.
    p.m_DeviceAudio = 1;
    // Set before CreateStateMode, so the parameters are in place during the build.
    state->SetCommParams(p);
    // An EXPECT, so a failed build is reported but the test carries on with that state.
    EXPECT_EQ(state->CreateStateMode(nullptr, 0, 0), 1);
    device.UseState(std::move(state));
  }
  TestDevice device{Card()};
};

// The rows sit on the edges: 8 is the last kind both functions name, 9 the first that only the Ex
// one knows, 13 its last, and 14 and -1 lie outside.
TEST(SourceTypeName, TwoTablesOfNames) {
  const struct {
    int kind;
    const wchar_t* plain;
    const wchar_t* ex;
  } rows[] = {{0, L"Unknow", L"Unknow"},       {1, L"Analog TV", L"Analog TV"}, {4, L"FM Radio", L"FM Radio"},
              {8, L"ATSC", L"ATSC"},           {9, L"Unknow", L"ATSC QAM"},     {10, L"Unknow", L"DMBTH"},
              {11, L"Unknow", L"Component"},   {12, L"Unknow", L"HDMI"},        {13, L"Unknow", L"D-Sub"},
              {14, L"Unknow", L"Unknow"},      {-1, L"Unknow", L"Unknow"}};
  for (const auto& r : rows) {
    EXPECT_EQ(GetSourceTypeName(r.kind), CString(r.plain)) << r.kind;
    EXPECT_EQ(GetSourceTypeNameEx(r.kind), CString(r.ex)) << r.kind;
  }
}

TEST(GetInSources, FixedOrderByCapabilityAndCount) {
  CardInfo card = Card();
  // Seven capabilities in one word; with two composite inputs they make eight entries.
  card.SetCapabilityWordA(0x1F | (1u << 6) | (1u << 24));  // analog, FM, S-Video, composite, DVB-T, DVB-C, DMB-TH
  card.SetInputCount(0, 1);  // S-Video
  card.SetInputCount(1, 2);  // composite
  TestDevice device(card);
  std::vector<std::wstring> names;
  // Joins name, kind and number, so "Composite 2.2" is the second input of kind 2.
  for (const InSourceEntry& e : device.GetInSources())
    names.push_back(std::wstring(e.m_Name) + L" " + std::to_wstring(e.m_SourceKind) + L"." + std::to_wstring(e.m_Number));
  EXPECT_THAT(names, ElementsAre(L"Analog TV 1.1", L"DVB-T 5.1", L"DVB-C 7.1", L"DMB-TH 10.1", L"Composite 2.1",
                                 L"Composite 2.2", L"S-Video 3.1", L"FM Radio 4.1"));
  // The counts for S-Video and composite remain on the card, so the empty list also shows that a
  // count without its capability adds nothing.
  card.SetCapabilityWordA((1u << 15) | (1u << 29));  // ATSC QAM is never listed; a count of 0 lists nothing
  EXPECT_TRUE(TestDevice(card).GetInSources().empty());
}

TEST_F(TVDeviceAudioTest, WithoutAStateAllZeroAndNullGetters) {
  // A value no call here would write; the last check proves the failed getters left it alone.
  LONG v = 5;
  EXPECT_EQ(device.GetAudioVolume(&v), 0);
  EXPECT_EQ(device.SetAudioChannel(1), 0);
  EXPECT_EQ(device.GetAudioChannel(&v), 0);
  EXPECT_EQ(device.GetTeletextCtrl(), nullptr);
  EXPECT_EQ(device.GetMHEG5Ctrl(), nullptr);
  EXPECT_EQ(device.GetClosedCaptionCtrl(), nullptr);
  // The null pointer is harmless because the missing state ends the call first.
  EXPECT_EQ(device.GetMute(nullptr), 0);
  EXPECT_EQ(device.EnableAC3Support(1), 0);
  EXPECT_EQ(v, 5);
}

TEST_F(TVDeviceAudioTest, VolumeBalanceAndChannelReachTheGraph) {
  Use(std::make_unique<PreviewState>(Digital()));
  // A negative volume and, below, channel -1 show that signed values arrive unchanged.
  EXPECT_EQ(device.SetAudioVolume(-2000), 1);
  LONG volume = 0;
  EXPECT_EQ(device.GetAudioVolume(&volume), 1);
  EXPECT_EQ(volume, -2000);
  EXPECT_EQ(device.SetAudioBalance(300), 1);
  EXPECT_EQ(device.SetAudioChannel(-1), 1);
  LONG channel = 0;
  EXPECT_EQ(device.GetAudioChannel(&channel), 1);
  EXPECT_EQ(channel, -1);
  // Answered by the renderer, as Use() sets m_DeviceAudio to 1.
  EXPECT_EQ(device.SetMute(1), 1);
}

TEST_F(TVDeviceAudioTest, ServicesKeepToTheirStates) {
  // Time shift is neither preview nor recording, so the limited services must all refuse.
  auto shift = std::make_unique<TimeShiftState>(Digital());
  RecordParamsBytes block = DefaultRecordParams(L"");
  const std::string path = (h.Folder() / "ts.mpg").string();
  // The file path goes in as 16-bit text from byte 4 of the block.
  zoutside::engine::le::PutText16(block.bytes + 4, 260, std::u16string(path.begin(), path.end()));
  // Must come before Use(), which builds the state from these parameters.
  shift->SetTimeShiftParams(block, TimeShiftBlockBytes{});
  Use(std::move(shift));
  // Stands in for a caller's old text, which a refused page query may not overwrite.
  CString text = L"kept";
  EXPECT_EQ(device.GetDVBSubtitlePage(0, &text), 0);
  EXPECT_EQ(text, CString(L"kept"));
  EXPECT_EQ(device.EnableMHEG5(1), 0);
  EXPECT_EQ(device.ActiveRds(1), 0);
  EXPECT_EQ(device.GetMHEG5Ctrl(), nullptr);
  // The zeros above could also come from a refusing graph; the empty lists rule that out.
  EXPECT_THAT(Calls(IID_IDvbSubtitleSetting, 9), IsEmpty());
  EXPECT_THAT(Calls(IID_IMheg5Setting, 5), IsEmpty());
}

// The caption service choices reach the graph in any state, each refused value answering 0;
// the dump file and the dump only while recording.
TEST_F(TVDeviceAudioTest, CaptionCallsReachTheGraphAndTheDumpOnlyWhileRecording) {
  Use(std::make_unique<PreviewState>(Analog()));
  const struct {
    const char* what;
    std::function<BOOL()> call;
    BOOL result;
  } services[] = {
      {"CC2", [&] { return device.SetCCServiceType(7, 2); }, 1},
      {"no ninth analog service", [&] { return device.SetCCServiceType(7, 9); }, 0},
      {"DTVCC 63", [&] { return device.SetDTVCCServiceType(7, 63); }, 1},
      {"no DTVCC 64", [&] { return device.SetDTVCCServiceType(7, 64); }, 0},
      {"an attribute", [&] { return device.SetDTVCCAttribute(7, 3, 1); }, 1},
      {"digital mode", [&] { return device.SetCCUsedMode(7, 1); }, 1},
      {"no mode 5", [&] { return device.SetCCUsedMode(7, 5); }, 0},
  };
  // The description is printed with a failure, which names the row at fault.
  for (const auto& s : services) EXPECT_EQ(s.call(), s.result) << s.what;
  // The 7 appears in neither call. The second entry shows that the 9 was refused by the interface,
  // not by the device.
  EXPECT_THAT(Calls(IID_ICaptionServiceSetting, 13), ElementsAre("ICaptionServiceSetting.13 SetAnalogServiceType(2) = S_OK",
                          "ICaptionServiceSetting.13 SetAnalogServiceType(9) = E_INVALIDARG"))
      << "the first value is the device's own";

  const std::filesystem::path dump = h.Folder() / "cc.txt";
  const CString path(dump.wstring().c_str());
  EXPECT_EQ(device.SetCCFileNameW(path, 1, 0), 0) << "not while previewing";
  EXPECT_EQ(device.SetCCDumpState(1), 0);
  // Neither preview call got through, and so no file was created.
  EXPECT_THAT(Calls(IID_ICaptionFileSetting, 11), IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(dump));

  auto record = std::make_unique<RecordState>(Analog());
  RecordParamsBytes block = DefaultRecordParams(L"");
  const std::string file = (h.Folder() / "rec.mpg").string();
  zoutside::engine::le::PutText16(block.bytes + 4, 260, std::u16string(file.begin(), file.end()));
  // As with time shift, the record parameters must be in place before the state is built.
  record->SetRecordParams(block);
  Use(std::move(record));
  // The order matters from here: the dump is refused, then naming the file creates it, then the
  // same dump succeeds.
  EXPECT_EQ(device.SetCCDumpState(1), 0) << "no dump file named yet";
  EXPECT_EQ(device.SetCCFileNameW(path, 1, 0), 1);
  EXPECT_TRUE(std::filesystem::exists(dump));
  EXPECT_EQ(device.SetCCDumpState(1), 1);
  // Creating the file fails, and the failure reaches the caller as 0.
  EXPECT_EQ(device.SetCCFileNameW(CString((h.Folder() / "missing" / "cc.txt").wstring().c_str()), 1, 0), 0)
      << "a folder that is not there";
}

// The leak check at the end proves each getter handed out exactly the reference it took.
TEST_F(TVDeviceAudioTest, GettersHandOutOneReference) {
  Use(std::make_unique<PreviewState>(Digital()));
  ITeletextControl* teletext = device.GetTeletextCtrl();
  ASSERT_NE(teletext, nullptr);
  // Gives back the single reference the getter detached; the other two getters are treated alike.
  teletext->Release();
  ICaptionSetting* captions = device.GetClosedCaptionCtrl();
  ASSERT_NE(captions, nullptr);
  captions->Release();
  IMheg5Setting* mheg = device.GetMHEG5Ctrl();
  ASSERT_NE(mheg, nullptr);
  mheg->Release();
  LONG supported = -1;
  // The graph still answers after the releases, so the callers' references were separate from its
  // own.
  EXPECT_EQ(device.IsSupportTeletext(&supported), 1);
}

}  // namespace
}  // namespace ZANTITV::DEVICE
