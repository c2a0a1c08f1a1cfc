// MainFrameDevices_test.cpp: device start-up on the default air: every device's first-run
// defaults, written once and never over stored values, and the frame's minimum width; the
// recording, loop-back, external-input and satellite defaults on a small air of their own.
#include "app/shell/MainFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/shell/testing/ActionFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "engine/core/CardInfo.h"
#include "outside/engine/air/AirJson.h"
#include "platform/registry/Registry.h"

namespace {

using zanti::shell::testing::ShellHarness;

// One device value, or -1 when it is missing.
using Getter = LONG (CMorlConfigure::*)(CRegKey*, DWORD*);
// The key is opened afresh for each value and released on return. A key that cannot be opened
// gives -2, which keeps it apart from a missing value, and both are below the 0 that the "any
// stored value" rows ask for.
long Value(CMorlConfigure* configure, const CString& device, Getter get) {
  auto key = configure->OpenDeviceKey(device);
  if (!key) return -2;
  DWORD value = 0;
  const long result = (configure->*get)(key, &value) == ERROR_SUCCESS ? static_cast<long>(value) : -1;
  return result;
}

// Starts a whole frame with its device thread, so these tests see what start-up itself wrote. The
// frame is touched only after the wait for the devices.
class DeviceStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    frame_ = harness_.Frame();
    ASSERT_GT(frame_->GetMorlControl()->GetDeviceCount(), 0);
  }
  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
};

// Goes through the keys after a normal start. Values that depend on the machine or the air, such
// as the country, need only exist; the others must have their exact default, or be missing where
// the card lacks the hardware.
TEST_F(DeviceStartup, EveryDeviceGetsItsFirstRunDefaults) {
  CMorlConfigure* cfg = frame_->GetConfigure();
  for (int i = 0; i < frame_->GetMorlControl()->GetDeviceCount(); ++i) {
    // Both halves of a combo card share one key: what either half has counts.
    CardInfo card;
    // TRUE asks for the merged card. With one half's abilities alone, a value written by the other
    // half would look like an unexpected one.
    ASSERT_TRUE(frame_->GetMorlControl()->GetCardInfo(i, &card, TRUE));
    const CString name = frame_->GetMorlControl()->GetDeviceDisplayName(i);
    SCOPED_TRACE(name.GetString());
    struct Row {
      const char* value;
      Getter get;
      long expected;  // -3: any stored value
    };
    const Row rows[] = {
        {"IsPipDevice", &CMorlConfigure::GetIsPipDevice, 1},
        {"CountryCode", &CMorlConfigure::GetCountryCode, -3},
        {"IsNTSC", &CMorlConfigure::GetIsNTSC, -3},
        {"IsFmRadio", &CMorlConfigure::GetIsFmRadio, -3},
        {"InputSourceIdx", &CMorlConfigure::GetInputSourceIdx, 1},
        {"GlobalAnalogColor", &CMorlConfigure::GetGlobalAnalogColor, card.HasAnalogVideoSource() ? 1 : -1},
        {"GlobalDigitalColor", &CMorlConfigure::GetGlobalDigitalColor,
         (card.HasDVBT() || card.HasDVBS() || card.HasDVBC() || card.HasATSC() || card.HasDMBTH()) ? 1 : -1},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.value);
      const long got = Value(cfg, name, row.get);
      if (row.expected == -3)
        EXPECT_GE(got, 0);
      else
        EXPECT_EQ(row.expected, got);
    }
  }
}

// Start-up has already filled the key, so the second run of the defaults meets stored values in
// each step. The 3 differs from the default 1, which would show if it were written again.
TEST_F(DeviceStartup, StoredValuesAreNeverRewritten) {
  CMorlConfigure* cfg = frame_->GetConfigure();
  CardInfo card;
  ASSERT_TRUE(frame_->GetMorlControl()->GetCardInfo(0, &card, FALSE));
  auto key = cfg->OpenDeviceKey(card.GetDisplayName());
  ASSERT_NE(nullptr, key);
  cfg->SetInputSourceIdx(key, 3);
  cfg->SetCountryCode(key, 49);
  key.reset();
  int pos = 0;
  // The caller offers 0, which would mean the locale's country if nothing were stored.
  int country = 0;
  EXPECT_TRUE(frame_->InitDeviceDefaults(0, &pos, &country, FALSE));
  EXPECT_EQ(49, country);  // the stored country comes back to the caller
  EXPECT_EQ(3, Value(cfg, card.GetDisplayName(), &CMorlConfigure::GetInputSourceIdx));
  EXPECT_EQ(49, Value(cfg, card.GetDisplayName(), &CMorlConfigure::GetCountryCode));
}

// Holds for both ways through SelectStartView: the stored active device had a view, or the first
// view's device was stored in its place.
TEST_F(DeviceStartup, TheActiveDeviceIsStoredAndItsViewIsCurrent) {
  ASSERT_GE(frame_->GetCurrentIndex(), 0);
  CString active;
  frame_->GetConfigure()->GetActiveDevicePnpID(active);
  const int device = frame_->GetCurrentVideoWindow()->m_nDeviceId;
  EXPECT_EQ(frame_->GetMorlControl()->GetDeviceDisplayName(device), active);
  EXPECT_EQ(1, Value(frame_->GetConfigure(), active, &CMorlConfigure::GetIsPipDevice));
}

TEST_F(DeviceStartup, AFrameNarrowerThanAThirdOfTheScreenIsWidened) {
  // A width of 100 is below the minimum on usual screen sizes: at 1920 by 1080 the frame must end
  // up 672 wide, 378 high and at x 624.
  frame_->MoveWindow(0, 0, 100, 100, TRUE);
  frame_->EnsureMinimumWidth();
  const int w = ::GetSystemMetrics(SM_CXSCREEN);
  const int h = ::GetSystemMetrics(SM_CYSCREEN);
  const int minimum = static_cast<int>(w * 0.35);
  EXPECT_EQ(minimum, frame_->m_nMinFrameWidth);
  CRect rect;
  frame_->GetWindowRect(&rect);
  EXPECT_EQ((w - minimum) / 2, rect.left);
  EXPECT_EQ(0, rect.top);
  EXPECT_EQ(minimum, rect.Width());
  EXPECT_EQ(minimum * h / w, rect.Height());
}

// A parse error is reported as a test failure but does not stop the caller, which then goes on
// with whatever was read.
zoutside::engine::Air ParsedAir(const std::string& json) {
  zoutside::engine::Air air;
  std::vector<std::string> errors;
  EXPECT_TRUE(zoutside::engine::ParseAir(json, &air, &errors));
  return air;
}

// An analog card with S-Video and HDMI whose sound comes through the sound card, and a satellite
// card; the machine's country data holds a satellite folder.
class DeviceDefaults : public zanti::shell::testing::ActionFrameTest {
 protected:
  // The air and the satellite folder must be in place before the base class sets up the frame.
  void SetUp() override {
    h_.SetAir(ParsedAir(
        R"({"cards": [{"id": "a", "boardtag": {"card_id": 7, "model": 3}, "entries": [)"
        R"({"names": ["Capture A", "Capture", "Capture TV"], "caps": ["analog", "svideo", "hdmi", "loopback"]}]},)"
        R"({"id": "s", "boardtag": {"card_id": 8, "model": 4}, "entries": [)"
        R"({"names": ["Sat A", "Sat", "Sat S2"], "caps": ["dvbs"]}]}]})"));
    std::filesystem::create_directories(folder_.path() / "native" / "Satellite");
    std::ofstream(folder_.path() / "native" / "Satellite" / "Astra.ini") << "[SATTYPE]\n";
    ActionFrameTest::SetUp();
  }
  void AddMachineValues() override {
    HKEY maker = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Zantivo TECHNOLOGIES, Inc.", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &maker, nullptr),
              ERROR_SUCCESS);
    // The path has no trailing slash, so CopySatelliteData has to add the one before "Satellite".
    const std::wstring native = folder_.path().wstring() + L"/native";
    // The size is in bytes and includes the terminating NUL, as a REG_SZ value needs.
    RegSetValueExW(maker, L"NativePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(native.c_str()),
                   static_cast<DWORD>((native.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(maker);
  }
  // Gives the device's index, or -1 when no device has that display name; the tests check this
  // before using it.
  int DeviceNamed(const wchar_t* name) {
    for (int i = 0; i < frame_.m_MorlControl.GetDeviceCount(); ++i)
      if (frame_.m_MorlControl.GetDeviceDisplayName(i) == name) return i;
    return -1;
  }
};

TEST_F(DeviceDefaults, AnArrivingCaptureCardGetsItsRecordingLoopbackAndInputDefaults) {
  const int device = DeviceNamed(L"Capture");
  ASSERT_GE(device, 0);
  int pos = 0, country = 49;
  // TRUE makes the method treat the device as one that has just arrived, so it is brought up for
  // the record query and released again.
  ASSERT_TRUE(frame_.InitDeviceDefaults(device, &pos, &country, TRUE));
  CMorlConfigure* cfg = frame_.m_pConfigure.get();
  auto key = cfg->OpenDeviceKey(L"Capture");
  ASSERT_NE(key, nullptr);
  CString format;
  ASSERT_EQ(cfg->GetSourceRecord(key, 1, format, FALSE), ERROR_SUCCESS);
  // Which profile wins depends on what the device says it can record, so each of the six
  // candidates is accepted.
  EXPECT_TRUE(format == L"DVD" || format == L"MPEG2" || format == L"MPEG1" || format == L"SVCD" || format == L"VCD" ||
              format == L"AVI")
      << format.GetString();
  ASSERT_EQ(cfg->GetSourceRecord(key, 12, format, FALSE), ERROR_SUCCESS);
  EXPECT_EQ(format, CString(L"MPEG2"));
  DWORD value = 0;
  EXPECT_EQ(cfg->GetIsLoopbackDevice(key, &value), ERROR_SUCCESS);
  EXPECT_EQ(value, 1u);
  for (auto get : {&CMorlConfigure::GetLoopbackPlaybackVolume, &CMorlConfigure::GetLoopbackRecordVolume}) {
    // 1000 is outside the expected range, so a getter that reports success without filling the
    // value is caught.
    value = 1000;
    EXPECT_EQ((cfg->*get)(key, &value), ERROR_SUCCESS);
    EXPECT_LE(value, 100u);
  }
  CString text;
  EXPECT_EQ(cfg->GetLoopbackPlaybackDevice(key, text), ERROR_SUCCESS);
  EXPECT_EQ(cfg->GetLoopbackRecordInput(key, text), ERROR_SUCCESS);
  // Germany's first TV-out is PAL B.
  for (auto get : {&CMorlConfigure::GetSVideoFormat, &CMorlConfigure::GetHdmiFormat}) {
    // Starting from 0 makes sure that the number checked was really read from the key.
    value = 0;
    EXPECT_EQ((cfg->*get)(key, &value), ERROR_SUCCESS);
    EXPECT_NE(value, 0u);
  }
  EXPECT_NE(cfg->GetCompositeFormat(key, &value), ERROR_SUCCESS) << "the card has no composite input";
  key.reset();

  // The high-definition profiles come from their standard ones.
  zanti::config::RecordFormatProfile hd, sd;
  ASSERT_EQ(cfg->GetRecordFormat(L"MPEG2_HD", hd), ERROR_SUCCESS);
  ASSERT_EQ(cfg->GetRecordFormat(L"MPEG2", sd), ERROR_SUCCESS);
  EXPECT_EQ(hd.FormatId(), sd.FormatId());
  // The three positions are those that WriteHdRecordFormats raises; the format id must still be
  // that of the standard profile.
  EXPECT_EQ(hd.Int(524), 1920);
  EXPECT_EQ(hd.Int(528), 1080);
  EXPECT_EQ(hd.Int(540), 30000);
  // "H.264_HD" is a default profile of its own and stays as it is.
  for (const auto& [made, from] : {std::pair{L"AVI_HD", L"AVI"}, std::pair{L"WMV_HD", L"WMV"}, std::pair{L"WMA_HD", L"WMA"}}) {
    ASSERT_EQ(cfg->GetRecordFormat(from, sd), ERROR_SUCCESS) << from;
    ASSERT_EQ(cfg->GetRecordFormat(made, hd), ERROR_SUCCESS) << made;
    EXPECT_TRUE(hd == sd) << made;
  }
}

TEST_F(DeviceDefaults, ASatelliteCardCopiesTheSatelliteDataBesideTheUsersOnce) {
  const int device = DeviceNamed(L"Sat");
  ASSERT_GE(device, 0);
  int pos = 0, country = 49;
  ASSERT_TRUE(frame_.InitDeviceDefaults(device, &pos, &country, TRUE));
  CString stored;
  ASSERT_EQ(frame_.m_pConfigure->GetSatelliteNativePath(stored), ERROR_SUCCESS);
  EXPECT_EQ(stored, folder_.Wide("user") + L"/Satellite/");
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "user" / "Satellite" / "Astra.ini"));
  // A second device start keeps the user's copy as it is.
  std::filesystem::remove(folder_.path() / "user" / "Satellite" / "Astra.ini");
  ASSERT_TRUE(frame_.InitDeviceDefaults(device, &pos, &country, TRUE));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "user" / "Satellite" / "Astra.ini"));
}

// The default air's hybrid card as the two-slot combo model, its devices seen before.
class FirstRunCheck : public zanti::shell::testing::ActionFrameTest {
 protected:
  // The model must be set before the base class builds the frame from the air. 162 is one of the
  // two models for which CheckFirstRunDevices looks at the first slot.
  void SetUp() override {
    zoutside::engine::Air air = zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR);
    air.cards.at(0).boardtag.model = 162;
    h_.SetAir(std::move(air));
    ActionFrameTest::SetUp();
    // A fatal failure in the base class ends only its own SetUp, so it has to be asked for here
    // before the frame is used.
    if (HasFatalFailure()) return;
    for (int i = 0; i < frame_.m_MorlControl.GetDeviceCount(); ++i) {
      auto key = frame_.m_pConfigure->CreateDeviceKey(frame_.m_MorlControl.GetDeviceDisplayName(i));
      ASSERT_NE(key, nullptr);
      // With 0 stored for each device no wizard becomes due. Otherwise CheckFirstRunDevices,
      // called directly on the test's thread, could stay in its poll.
      frame_.m_pConfigure->SetIsFirstRun(key, 0);  // no wizard to wait for
    }
  }
};

// Two of the five values are stored, with numbers that differ from the defaults 64 and 3. The
// other three must come back as their own defaults, which shows that each value falls back by
// itself.
TEST_F(FirstRunCheck, ReadsTheCurrentDevicesStereoSettingsWithTheirDefaults) {
  auto key = DeviceKey();
  ASSERT_NE(key, nullptr);
  key->SetDWORDValue(L"3DOutputMode", 128);
  key->SetDWORDValue(L"3DDepthPosLevel", 5);
  key.reset();
  frame_.CheckFirstRunDevices();
  const Stereo3DSettings* settings = frame_.Get3DSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->nOutputMode, 128);
  EXPECT_EQ(settings->nInputMode, 2);
  EXPECT_EQ(settings->nDisplayMode, 2);
  EXPECT_EQ(settings->nDepthFieldLevel, 3);
  EXPECT_EQ(settings->nDepthPosLevel, 5);
}

// Covers both standards that switch the mode on, one that does not, and 0, which is also what the
// method starts from when nothing can be read.
TEST_F(FirstRunCheck, AFirstSlotCamOfStandardOneOrFourSwitchesTheTwoSlotModeOn) {
  const struct {
    DWORD standard;
    BOOL dual;
  } rows[] = {{1, TRUE}, {4, TRUE}, {3, FALSE}, {0, FALSE}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.standard);
    // CheckFirstRunDevices only switches the mode on. Without this reset the rows for 3 and 0
    // would still see TRUE from the row for 4.
    frame_.SetDualCamMode(FALSE);
    auto key = DeviceKey();
    ASSERT_NE(key, nullptr);
    // The standard is the third number, the one CheckFirstRunDevices reads as cam[2].
    const DWORD cam[3] = {0, 0, row.standard};
    frame_.m_pConfigure->SetCAM(key, 0, cam);
    key.reset();
    frame_.CheckFirstRunDevices();
    EXPECT_EQ(frame_.GetDualCamMode(), row.dual);
  }
}

}  // namespace
