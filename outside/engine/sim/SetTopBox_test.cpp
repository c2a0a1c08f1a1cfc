// SetTopBox_test.cpp: the air's set-top box: its keys (power, digits with OK or a pause, channel
// steps), the input it sits on (signal only while it is on), the notice a change sends, and the
// IR blaster's virtual-box emitter reaching it through the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/core/Engine.h"
#include "outside/engine/sim/SetTopBox.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"
#include "outside/services/irblaster/IrBlasterInterfaces.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/registry/testing/TempRegistry.h"

namespace zoutside::engine {
namespace {

using testing::BuiltOver;
using testing::Enumerate;
using testing::Get;
using testing::Harness;
using testing::Make;

// The blaster reads the user's registry: this program gets a folder of its own.
const auto* const kRegistry =
    ::testing::AddGlobalTestEnvironment(new zplatform::registry::testing::TempRegistryEnvironment);

constexpr const char* kAir = R"({"cards": [{"id": "c", "entries": [
    {"names": ["A", "A1", "A2"], "caps": ["analog", "composite"], "inputs": {"2": 1}},
    {"names": ["B", "B1", "B2"], "caps": ["analog", "composite"], "inputs": {"2": 1}}]}],
  "set_top_boxes": [{"id": "box", "card": "c", "entry": 0, "input": 2, "channel": 1, "channels": [
    {"number": 1, "name": "One"}, {"number": 2, "name": "Two"}, {"number": 12, "name": "Twelve"},
    {"number": 101, "name": "Hundred and one"}]}]})";

std::optional<SetTopBoxPicture> PictureOn(int entry, LONG code, LONG number) {
  const auto air = Engine::Get().CurrentAir();
  return SetTopBoxOn(air, air->Entries().at(entry).entry, code, number);
}

TEST(SetTopBox, KeysChangePowerAndChannel) {
  struct Row {
    std::vector<std::string> keys;  // "wait N" moves the test clock N ms
    bool on;
    int channel;
  };
  const Row rows[] = {
      {{}, true, 1},
      {{"POWER"}, false, 1},
      {{"POWER", "2", "OK", "CHUP"}, false, 1},  // an unpowered box hears only its power key
      {{"POWER", "POWER"}, true, 1},
      {{"1", "2", "OK"}, true, 12},
      {{"1", "2", "SEP"}, true, 12},
      {{"9", "OK"}, true, 1},             // a number the box has not: nothing changes
      {{"0", "1", "0", "1"}, true, 101},  // the fourth digit is taken at once
      {{"1", "2", "wait 1999"}, true, 1},
      {{"1", "2", "wait 2000"}, true, 12},
      {{"1", "wait 1500", "2", "wait 1500"}, true, 1},  // each digit restarts the pause
      {{"1", "wait 1500", "2", "wait 2000"}, true, 12},
      {{"1", "2", "POWER", "POWER", "wait 2000"}, true, 1},  // power drops the typed digits
      {{"1", "2", "CHUP", "wait 2000"}, true, 2},
      {{"CHDOWN"}, true, 101},  // steps wrap round the list
      {{"CHDOWN", "CHUP", "CHUP"}, true, 2},
      {{"STBRec", "MENU"}, true, 1},  // keys a box does not know are ignored
  };
  for (const Row& row : rows) {
    Harness h{kAir};
    std::string trace;
    for (const std::string& key : row.keys) {
      trace += key + ",";
      if (key.rfind("wait ", 0) == 0) h.RunFor(static_cast<DWORD>(std::stoul(key.substr(5))));
      else ASSERT_TRUE(PressSetTopBoxKey("box", key)) << trace;
    }
    const auto picture = PictureOn(0, 2, 1);
    ASSERT_TRUE(picture) << trace;
    EXPECT_EQ(picture->on, row.on) << trace;
    EXPECT_EQ(picture->channel, row.channel) << trace;
  }
}

TEST(SetTopBox, SitsOnlyOnItsOwnInputAndAnUnknownBoxHearsNothing) {
  Harness h{kAir};
  const auto picture = PictureOn(0, 2, 1);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->name, "One");
  EXPECT_EQ(picture->index, 0);
  EXPECT_FALSE(PictureOn(0, 3, 1)) << "S-Video";
  EXPECT_FALSE(PictureOn(0, 2, 2)) << "a second composite input";
  EXPECT_FALSE(PictureOn(1, 2, 1)) << "the other entry";
  EXPECT_FALSE(PressSetTopBoxKey("other", "POWER"));
}

TEST(SetTopBox, AChangeIsAnnouncedOnceAndNoChangeNotAtAll) {
  Harness h{kAir};
  int changes = 0;
  {
    SetTopBoxWatch watch;
    watch.Start([&] { ++changes; });
    PressSetTopBoxKey("box", "OK");  // no digits: nothing to take
    PressSetTopBoxKey("box", "1");
    PressSetTopBoxKey("box", "OK");  // the channel already shown
    EXPECT_EQ(changes, 0);
    PressSetTopBoxKey("box", "2");
    h.RunFor(kSetTopBoxDigitTimeoutMs);
    EXPECT_EQ(changes, 1) << "taken after the pause";
    PressSetTopBoxKey("box", "POWER");
    EXPECT_EQ(changes, 2);
  }
  PressSetTopBoxKey("box", "POWER");
  EXPECT_EQ(changes, 2) << "a stopped watch hears nothing";
}

// The analog graph over the entry, switched to the composite input the box sits on.
class SetTopBoxInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Enumerate(enumerator_, 1, &device_);
    graph_ = BuiltOver<IAnalogGraph>(device_);
    tuner_ = Get<IAnalogTVSetting>(graph_.p);
    ASSERT_TRUE(tuner_);
    ASSERT_EQ(tuner_->SelectInput(2, 1), S_OK);
  }
  void TearDown() override {
    tuner_.Release();
    graph_.Release();
    device_.Release();
    enumerator_.Release();
    h_.ExpectNoLeaks();
  }
  LONG Present() {
    LONG present = -1, second = -1;
    EXPECT_EQ(tuner_->GetSignalPresent(&present, &second), S_OK);
    return present;
  }

  Harness h_{kAir};
  CComPtr<IVideoDeviceEnum> enumerator_ = Make<IVideoDeviceEnum>(CLSID_ZantivoGraphMaster);
  testing::Device device_;
  CComPtr<IAnalogGraph> graph_;
  CComPtr<IAnalogTVSetting> tuner_;
};

TEST_F(SetTopBoxInputTest, TheInputHasASignalOnlyWhileTheBoxIsOn) {
  EXPECT_EQ(Present(), 1);
  PressSetTopBoxKey("box", "POWER");
  EXPECT_EQ(Present(), 0);
  PressSetTopBoxKey("box", "POWER");
  EXPECT_EQ(Present(), 1);
}

TEST_F(SetTopBoxInputTest, TheBlastersVirtualBoxEmitterChangesTheBoxsChannel) {
  using namespace zoutside::irblaster;
  BlasterDeviceSettings stb{L"generic-stb.irp", L"stb", L"", L"box"};
  ASSERT_EQ(WriteDeviceSettings(L"Box card #1", &stb, {}), ERROR_SUCCESS);
  BlasterDeviceSettings missing{L"generic-stb.irp", L"stb", L"", L"nowhere"};
  ASSERT_EQ(WriteDeviceSettings(L"Lost card #1", &missing, {}), ERROR_SUCCESS);
  CComPtr<IZantiIrBlaster> blaster;
  ASSERT_EQ(CoCreateInstance(CLSID_ZantiIrBlaster, nullptr, CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(&blaster)), S_OK);
  ASSERT_EQ(blaster->Initialize(), S_OK);

  EXPECT_EQ(blaster->SendKey(L"ZantiQuorvane", L"Box card #1", L"12", L"OK"), S_OK);
  EXPECT_EQ(PictureOn(0, 2, 1)->channel, 12);
  EXPECT_EQ(blaster->ChannelStep(L"ZantiQuorvane", L"Box card #1", 0), S_OK);
  EXPECT_EQ(PictureOn(0, 2, 1)->channel, 101);
  EXPECT_EQ(blaster->SendPower(L"ZantiQuorvane", L"Box card #1"), S_OK);
  EXPECT_EQ(Present(), 0);
  EXPECT_EQ(blaster->SendKey(L"ZantiQuorvane", L"Lost card #1", L"1", L"OK"), E_FAIL) << "no such box";
}

}  // namespace
}  // namespace zoutside::engine
