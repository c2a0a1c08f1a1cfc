// InformerSetTopBox_test.cpp: remote keys in set-top-box mode reach the virtual set-top box of
// the engine's air through the IR blaster, each after the device's pause on the test clock.
#include <gtest/gtest.h>

#include "app/config/RegistryPaths.h"
#include "app/shell/Informer.h"
#include "outside/engine/core/Engine.h"
#include "outside/engine/sim/SetTopBox.h"
#include "outside/engine/testing/Harness.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/win/Wnd.h"

namespace keys = zanti::config::keys;

namespace {

using zoutside::engine::testing::Harness;

// The channel numbers make each step visible: after digits 1 and 2 the box moves to 12 only on OK,
// and a channel up from 12 lands on 101, the next listed number, not on 13.
constexpr const char* kAir = R"({"cards": [{"id": "c", "entries": [
    {"names": ["Box card A", "Box card", "Box card TV"], "caps": ["analog", "composite"], "inputs": {"2": 1}}]}],
  "set_top_boxes": [{"id": "box", "card": "c", "entry": 0, "input": 2, "channel": 1, "channels": [
    {"number": 1, "name": "One"}, {"number": 2, "name": "Two"}, {"number": 12, "name": "Twelve"},
    {"number": 101, "name": "Hundred and one"}]}]})";
constexpr const wchar_t* kDevice = L"Box card #1";

// A frame without pages: set-top-box keys must not reach one.
class NoPages : public CInformerOwner {
 public:
  CWnd* GetFrameWnd() override { return &wnd; }
  void OnPageCommand(UINT) override { ++calls; }
  void OnPageButton(UINT) override { ++calls; }
  int GetToolButtonState(UINT) override { return 0; }
  int calls = 0;
  CWnd wnd;  // no window
};

// Answers -1 when there is no picture or the box is off, so neither case can pass for a channel
// number.
int BoxChannel() {
  const auto air = zoutside::engine::Engine::Get().CurrentAir();
  const auto picture = zoutside::engine::SetTopBoxOn(air, air->Entries().at(0).entry, 2, 1);
  return picture && picture->on ? picture->channel : -1;
}

TEST(InformerSetTopBox, DigitsOkAndChannelStepsChangeTheBoxsChannelAfterEachPause) {
  Harness h{kAir};
  RegDeleteTreeW(HKEY_CURRENT_USER, keys::kProduct);
  RegDeleteTreeW(HKEY_CURRENT_USER, zoutside::irblaster::kBlasterKey);
  zoutside::irblaster::BlasterDeviceSettings box{L"generic-stb.irp", L"stb", L"", L"box"};
  zoutside::irblaster::ProgramDeviceSettings program;
  // Must equal the "InputSource" written to the product's own device key below; with both at 2 the
  // digits, OK and channel keys go to the box instead of the frame.
  program.inputSource = 2;
  program.intervalSpeed = 400;
  ASSERT_EQ(zoutside::irblaster::WriteDeviceSettings(kDevice, &box, program), ERROR_SUCCESS);
  CRegKey product, device;
  ASSERT_EQ(product.Create(HKEY_CURRENT_USER, keys::kProduct), ERROR_SUCCESS);
  ASSERT_EQ(product.SetStringValue(L"ActiveDevicePnpID", kDevice), ERROR_SUCCESS);
  ASSERT_EQ(device.Create(product, L"Device\\Box card #1"), ERROR_SUCCESS);
  ASSERT_EQ(device.SetDWORDValue(L"InputSource", 2), ERROR_SUCCESS);

  NoPages frame;
  CInformer informer(&frame, nullptr);
  // Without a live page key 42 would be a simulated Return, and the digits would never be
  // confirmed.
  informer.m_bLivePageActive = 1;
  ASSERT_EQ(BoxChannel(), 1);
  const ULONGLONG start = GetTickCount64();
  struct Step {
    int key;
    DWORD flags;
    int channel;  // on the box afterwards
  } steps[] = {
      {32, 0, 1}, {32, KEYEVENTF_KEYUP, 1},  // digit 1 goes on key up
      {33, KEYEVENTF_KEYUP, 1}, {42, KEYEVENTF_KEYUP, 12},  // 2, then OK
      {29, 0, 101}, {29, KEYEVENTF_KEYUP, 101},  // channel up on key down only
      {30, 0, 12},
  };
  for (const Step& s : steps) {
    informer.TranslateRemoteMessage(static_cast<WPARAM>(s.key), 0, s.flags);
    EXPECT_EQ(BoxChannel(), s.channel) << s.key << " " << s.flags;
  }
  // The five are 1, 2, OK, channel up and channel down, 2000 ms in all. Key down of 32 and key up
  // of 29 send nothing, so they must add no wait.
  EXPECT_EQ(GetTickCount64() - start, 5u * 400) << "one pause before each of the five keys sent";
  // Outside set-top-box mode keys 29 and 30 would be counted here as page commands.
  EXPECT_EQ(frame.calls, 0);
  // The test never calls InitIrBlaster, so the object was created while a key was being handled.
  EXPECT_TRUE(informer.HasIrBlaster());
}

}  // namespace
