// MorlPageSetTopBox_test.cpp: page commands on the set-top box's input reach the virtual box of
// the engine's air through the frame's remote input and the IR blaster: digits, the separator
// (only in the blaster's display mode) and the channel keys, each after the device's pause; a
// digit on any other input stays in the program.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/shell/BarWnd.h"
#include "app/shell/Informer.h"
#include "app/shell/VideoWnd.h"
#include "outside/engine/core/Engine.h"
#include "outside/engine/sim/SetTopBox.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "ui/pages/framework/testing/PageEngine.h"

namespace {

// A card whose composite input 1 is fed by a box on channel 1.
constexpr const char* kBoxAir = R"({"cards": [{"id": "c", "boardtag": {"card_id": 7, "model": 3}, "entries": [
    {"names": ["Box card A", "Box card", "Box card TV"], "caps": ["analog", "composite"], "inputs": {"2": 1}}]}],
  "set_top_boxes": [{"id": "box", "card": "c", "entry": 0, "input": 2, "channel": 1, "channels": [
    {"number": 1, "name": "One"}, {"number": 2, "name": "Two"}, {"number": 12, "name": "Twelve"},
    {"number": 101, "name": "Hundred and one"}]}]})";
// Serves both as the pause written to the blaster's settings and as the unit of the time check:
// one key must take 300 ms, a command that sends none 0 ms.
constexpr DWORD kPauseMs = 300;

// Asks the simulated air, not the program, which channel the box shows. The result is -1 when
// there is no picture or the box is off, a value no step expects.
int BoxChannel() {
  const auto air = zoutside::engine::Engine::Get().CurrentAir();
  const auto picture = zoutside::engine::SetTopBoxOn(air, air->Entries().at(0).entry, 2, 1);
  return picture && picture->on ? picture->channel : -1;
}

class SetTopBoxTest : public zanti::pages::testing::PageEngineTest {
 protected:
  SetTopBoxTest() : PageEngineTest(kBoxAir) {}

  void SetUp() override {
    PageEngineTest::SetUp();
    // A failed ASSERT in the base's SetUp returns from that function alone, so without this check
    // the lines below would run on a half-built frame.
    if (HasFatalFailure()) return;
    auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
    device_ = frame.GetMorlControl()->GetDeviceDisplayName(0);
    ASSERT_FALSE(device_.IsEmpty());
    zoutside::irblaster::BlasterDeviceSettings box{L"generic-stb.irp", L"stb", L"", L"box"};
    zoutside::irblaster::ProgramDeviceSettings program;
    // Matches input 2 of the card in kBoxAir and the source kind given to the view below. A step
    // that sets the view to kind 3 is therefore off the box's input.
    program.inputSource = 2;
    program.intervalSpeed = kPauseMs;
    program.displayMode = 1;
    ASSERT_EQ(zoutside::irblaster::WriteDeviceSettings(static_cast<LPCWSTR>(device_), &box, program), ERROR_SUCCESS);
    // The blaster settings are stored under this same name, so the active device leads the page to
    // them. Both writes come before the page is activated, since activation reads the input.
    ASSERT_EQ(harness.Config().SetActiveDevicePnpID(device_), ERROR_SUCCESS);
    view_ = harness.AddView(2);
    view_->m_nSourceKind = 2;
    informer_ = std::make_unique<CInformer>(&frame, frame.GetMorlControl());
    ASSERT_EQ(informer_->InitIrBlaster(), 1);
    ASSERT_TRUE(informer_->HasIrBlaster());
    // The frame gets a plain pointer while the fixture keeps ownership, so TearDown has to clear
    // it before the informer is destroyed.
    frame.m_pInformer = informer_.get();
    // The channel commands replay the bar's channel buttons, which must be enabled.
    frame.m_ToolBtnStates.push_back(std::make_unique<ButtonState>(3007, 3));
    frame.m_ToolBtnStates.push_back(std::make_unique<ButtonState>(3008, 3));
    page_ = harness.MakePage(3);
    ASSERT_TRUE(page_->Activated()) << "the page reads the box's input when it opens";
  }
  // Undoes SetUp in reverse: the page goes while the informer still exists, and the frame's
  // pointer is cleared before the informer is freed. The page may be null if SetUp stopped early.
  void TearDown() override {
    auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
    if (page_) page_->Deactivated();
    page_.reset();
    frame.m_pInformer = nullptr;
    informer_.reset();
    frame.m_ToolBtnStates.clear();
    PageEngineTest::TearDown();
  }
  // Passes no box settings and leaves the other program fields at their defaults. The steps still
  // expect the 300 ms pause and input 2 from SetUp afterwards.
  void SetDisplayMode(DWORD mode) {
    zoutside::irblaster::ProgramDeviceSettings program;
    program.displayMode = mode;
    ASSERT_EQ(zoutside::irblaster::WriteDeviceSettings(static_cast<LPCWSTR>(device_), nullptr, program), ERROR_SUCCESS);
  }

  CString device_;
  CVideoWnd* view_ = nullptr;
  std::unique_ptr<CInformer> informer_;
  std::unique_ptr<zanti::pages::testing::CTestPage> page_;
};

TEST_F(SetTopBoxTest, CommandsOnTheBoxInputDriveTheBoxAfterEachPause) {
  constexpr UINT kDigit0 = 32801, kSeparator = 32823, kDot = 32827, kChannelUp = 32811, kChannelDown = 32812;
  struct Step {
    const char* what;
    UINT command;
    int sourceKind;
    DWORD displayMode;
    int channel;  // on the box afterwards
    int keysSent;
  };
  // The rows build on each other, because the box and any pending digits carry over. Digits 1 and
  // 2 wait until the separator makes 12; channel up then goes to 101, the next in the box's list,
  // and down returns to 12. The later 2 stays pending through the dot that sends nothing and takes
  // effect at the second dot.
  const Step steps[] = {
      {"digit 1 waits for more", kDigit0 + 1, 2, 1, 1, 1},
      {"digit 2 waits for more", kDigit0 + 2, 2, 1, 1, 1},
      {"the separator ends the number", kSeparator, 2, 1, 12, 1},
      {"channel up steps the box's list", kChannelUp, 2, 1, 101, 1},
      {"channel down steps back", kChannelDown, 2, 1, 12, 1},
      {"digit 2", kDigit0 + 2, 2, 1, 12, 1},
      {"without the display mode the dot sends nothing", kDot, 2, 0, 12, 0},
      {"the dot in the display mode ends the number", kDot, 2, 1, 2, 1},
      {"a digit on another input stays in the program", kDigit0 + 1, 3, 1, 2, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    view_->m_nSourceKind = s.sourceKind;
    SetDisplayMode(s.displayMode);
    const ULONGLONG before = GetTickCount64();
    page_->OnCommand(s.command);
    EXPECT_EQ(BoxChannel(), s.channel);
    // The comparison is exact, so a missing pause, an extra one or a key sent by mistake fails the
    // step.
    EXPECT_EQ(GetTickCount64() - before, static_cast<ULONGLONG>(s.keysSent) * kPauseMs) << "one pause before each key";
  }
}

}  // namespace
