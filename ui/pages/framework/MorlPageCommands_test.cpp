// MorlPageCommands_test.cpp: the page commands on the headless frame: every button replay with
// its button enabled, disabled and with its fallback; the 3D filter; page openings; the CI box
// close; the play/pause toggle's choice; and on the set-top box's input, the digits, the
// separator and the channel keys reaching the engine's virtual box through the IR blaster.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/BarWnd.h"
#include "app/shell/Informer.h"
#include "engine/program/ProgramInfos.h"
#include "outside/engine/core/Engine.h"
#include "outside/engine/sim/SetTopBox.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/OsdItems.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/ProgramLists.h"

namespace {

using zanti::pages::testing::PageHarness;

constexpr int kShown = 1;
// The shown bit 1 plus the enabled bit 2. ReplayButton looks at the second one.
constexpr int kShownEnabled = 3;

// Records clicks instead of carrying them out, so a test can see which button a command chose
// without any device acting on it.
class CommandPage : public CMorlPage {
 public:
  using CMorlPage::CMorlPage;
  BOOL OnBtnClicked(UINT id) override {
    buttons.push_back(id);
    return TRUE;
  }
  void Set3D(int on) { m_b3DMode = on; }
  // Sets directly the input kind that a real page reads when it is activated, so that a test can
  // do without stored blaster settings.
  void SetIrSource(int kind) { m_nIrInputSource = kind; }
  // The sleep minutes' display as the page's first item, as the sleep command shows it.
  void ShowSleepDisplay() { m_OsdInfos.emplace_back(new CTextNumOsd(Host())); }
  // The clicks in the order they came. Tests clear it between commands to see the effect of one
  // command alone.
  std::vector<UINT> buttons;
};

class CommandTest : public zplatform::win::testing::WinTest {
 protected:
  // Declared before the page because the page keeps a pointer to its linker. Members are destroyed
  // in reverse, so the page goes first.
  PageHarness harness{2};
  CommandPage page{3, &harness.Linker()};

  // Changes the existing entry or adds one, so each id has a single entry and a later call
  // replaces the earlier state.
  void SetButton(int id, int flags) {
    auto& states = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()).m_ToolBtnStates;
    for (auto& s : states) {
      if (s->id == id) {
        s->flags = flags;
        return;
      }
    }
    states.push_back(std::make_unique<ButtonState>(id, flags));
  }
  void TearDown() override {
    static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()).m_ToolBtnStates.clear();
    WinTest::TearDown();
  }
};

struct ReplayCase {
  UINT command;
  UINT button;
};

// Every command that replays one button and nothing else.
const ReplayCase kReplays[] = {
    {32780, 3009}, {32782, 3017}, {32783, 3011}, {32784, 3019}, {32785, 3020}, {32787, 3012},
    {32788, 3013}, {32789, 3021}, {32790, 3018}, {32792, 3029}, {32793, 3025}, {32797, 3027},
    {32811, 3008}, {32821, 3008}, {32833, 3008}, {32812, 3007}, {32822, 3007}, {32834, 3007},
    {32813, 3016}, {32814, 3015},
};

TEST_F(CommandTest, ReplaysOnlyAnEnabledButton) {
  for (const ReplayCase& c : kReplays) {
    SCOPED_TRACE(std::to_string(c.command));
    page.buttons.clear();
    // Each row runs twice. A button that is shown but disabled must swallow the command without a
    // click, and the enabled one must be clicked exactly once.
    SetButton(static_cast<int>(c.button), kShown);
    EXPECT_TRUE(page.OnCommand(c.command));
    EXPECT_TRUE(page.buttons.empty()) << "shown but disabled";
    SetButton(static_cast<int>(c.button), kShownEnabled);
    EXPECT_TRUE(page.OnCommand(c.command));
    EXPECT_EQ(page.buttons, (std::vector<UINT>{c.button}));
    // Switches the button off again, so that a later row cannot pass by means of a button left
    // enabled.
    SetButton(static_cast<int>(c.button), 0);
  }
}

struct FallbackCase {
  UINT command;
  UINT preferred;
  bool preferredOn;
  bool timeShiftOn;
  // The clicks wanted, with empty meaning that the command is handled but clicks nothing.
  std::vector<UINT> expected;
};

TEST_F(CommandTest, PauseAndTheSpeedsFallBackToTimeShift) {
  const FallbackCase cases[] = {
      {32781, 3010, true, true, {3010}},  {32781, 3010, false, true, {3018}}, {32781, 3010, false, false, {}},
      {32831, 3020, true, true, {3020}},  {32831, 3020, false, true, {3018}}, {32832, 3019, true, false, {3019}},
      {32832, 3019, false, true, {3018}},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + (c.preferredOn ? " preferred on" : " preferred off"));
    page.buttons.clear();
    // Both buttons are set for every case, including the ones that are off, so the result does not
    // depend on the case before.
    SetButton(static_cast<int>(c.preferred), c.preferredOn ? kShownEnabled : 0);
    SetButton(3018, c.timeShiftOn ? kShownEnabled : 0);
    EXPECT_TRUE(page.OnCommand(c.command));
    EXPECT_EQ(page.buttons, c.expected);
  }
}

TEST_F(CommandTest, In3DOnlyTheVolumeKeysAct) {
  // All buttons are enabled on purpose: a FALSE below can then come only from the 3D filter, not
  // from a disabled button.
  for (int id : {3016, 3015, 3009, 3008}) SetButton(id, kShownEnabled);
  page.Set3D(1);
  EXPECT_FALSE(page.OnCommand(32780));
  EXPECT_FALSE(page.OnCommand(32811));
  EXPECT_FALSE(page.OnCommand(32777));
  EXPECT_TRUE(page.OnCommand(32813));
  EXPECT_TRUE(page.OnCommand(32814));
  EXPECT_EQ(page.buttons, (std::vector<UINT>{3016, 3015}));
}

TEST_F(CommandTest, TheMuteKeyReplaysMuteOrUnmuteByTheSoundsState) {
  auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
  // With both buttons enabled, the mute state alone decides which one is clicked.
  SetButton(3014, kShownEnabled);
  SetButton(3026, kShownEnabled);
  const struct {
    BOOL muted;
    UINT replayed;
  } cases[] = {{FALSE, 3014}, {TRUE, 3026}};
  for (const auto& c : cases) {
    page.buttons.clear();
    frame.m_bMainMute = c.muted;
    EXPECT_TRUE(page.OnCommand(32820));
    EXPECT_EQ(page.buttons, (std::vector<UINT>{c.replayed})) << c.muted;
  }
  page.buttons.clear();
  // The last case has left the sound muted, so the command chooses unmute again and now finds it
  // disabled.
  SetButton(3026, kShown);
  EXPECT_TRUE(page.OnCommand(32820));
  EXPECT_TRUE(page.buttons.empty()) << "a disabled unmute button is not replayed";
  frame.m_bMainMute = FALSE;
}

TEST_F(CommandTest, UnknownAndPageOwnedIdsAreLeftToThePages) {
  // These ids match no table row, digit or case in OnCommand. The base must answer FALSE, or
  // derived pages would never get to see them.
  for (UINT id : {32795u, 32796u, 32816u, 32817u, 32818u, 32819u, 32824u, 32826u, 32835u, 40000u}) {
    EXPECT_FALSE(page.OnCommand(id)) << id;
  }
  EXPECT_TRUE(page.buttons.empty());
}

TEST_F(CommandTest, PageOpeningsSkipTheActivePage) {
  struct Case {
    UINT command;
    int page;
  };
  // The order matters for the end of the test: page 21 is opened just before page 1, so going back
  // from page 1 has to lead to 21.
  const Case cases[] = {{32775, 2}, {32776, 25}, {32777, 5}, {32778, 28}, {32779, 21}, {32771, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command));
    EXPECT_TRUE(page.OnCommand(c.command));
    EXPECT_EQ(harness.Linker().GetActivePageId(), c.page);
    // Empties the journal after the first opening, so whatever it holds after the second command
    // was caused by that command.
    harness.Journal().Take();
    EXPECT_TRUE(page.OnCommand(c.command));
    EXPECT_EQ(harness.Journal().Take(), "") << "already active: nothing happens";
  }
  EXPECT_TRUE(page.OnCommand(32800));
  EXPECT_EQ(harness.Linker().GetActivePageId(), 21) << "back to the previous page";
}

TEST_F(CommandTest, PlayPauseFallsBackToPreviewWhenTimeShiftFails) {
  harness.AddView(2);
  // The bare frame cannot start time-shift: the view is previewed, and no pause follows.
  SetButton(3018, kShownEnabled);
  // Pause is enabled too, so the empty click list shows that the failed start held the pause back,
  // not a disabled button.
  SetButton(3010, kShownEnabled);
  // The frame tells why the time shift could not start; the box is answered as soon as it runs.
  PostMessageW(harness.Frame().GetSafeHwnd(), 2024, 3024, IDOK);
  EXPECT_TRUE(page.OnCommand(32830));
  EXPECT_TRUE(page.buttons.empty());
}


TEST_F(CommandTest, GuideAndTvOpenThePageOfTheSource) {
  struct Case {
    const char* name;
    UINT command;
    int kind, state;
    bool wizardStep;
    int page;  // the active page after; 0 none
  };
  const Case cases[] = {
      {"guide of a digital source", 32773, 5, 2, false, 10},
      {"guide of analog TV outside the guide country", 32773, 1, 2, false, 0},
      {"TV while previewing", 32774, 1, 2, false, 3},
      {"TV while time-shifting", 32774, 5, 4, false, 4},
      {"TV on a wizard step", 32774, 1, 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageHarness local(2);
    // None of the cases opens page 70, and the page is not activated, so the linker has no active
    // page until a command opens one.
    CommandPage p(70, &local.Linker());
    if (c.wizardStep) p.SetWizardStep();
    CVideoWnd* view = local.AddView(c.state);
    view->m_nSourceKind = c.kind;
    EXPECT_TRUE(p.OnCommand(c.command));
    EXPECT_EQ(local.Linker().GetActivePageId(), c.page);
  }
}

// --- commands that reach the frame's typed channel, the sleep minutes and the captions ---

// A view of the kind and state over a list of channels 1 to 12 (uids 1 to 12), showing
// channel 7 after channel 3.
class EntryTest : public CommandTest {
 protected:
  ZANTITV::PROGRAM::ProgramInfos list{CString(L"unused.xml")};
  // Stays null in tests that never call MakeView, which TearDown allows for.
  CVideoWnd* view = nullptr;

  void SetUp() override {
    CommandTest::SetUp();
    zanti::pages::testing::AddPrograms(list, 1, 12);
  }
  void MakeView(int kind, int state) {
    view = harness.AddView(state);
    view->m_nSourceKind = kind;
    view->m_pProgramList = &list;
    view->m_nProgramUid = 7;
    view->m_nPrevProgramUid = 3;
  }
  void TearDown() override {
    page.ClearOsd();
    // The list belongs to this class and is destroyed before the harness in the base class. The
    // view must let go of it first or it would keep a pointer to a dead list.
    if (view != nullptr) view->m_pProgramList = nullptr;
    CommandTest::TearDown();
  }
};

// The view starts on programme 7, so a channel of "7" afterwards means that nothing was typed. Any
// other value is the typed entry itself.
TEST_F(EntryTest, DigitsAndSeparatorsGoWhereTheDeviceListens) {
  struct Case {
    const char* name;
    int kind, state, irSource;
    bool sleepDisplay;
    UINT command;
    std::wstring channel;  // what the frame shows as the channel after
    std::wstring sleepDigits;
  };
  const Case cases[] = {
      {"a digit in preview types the channel", 5, 2, 0, false, 32802, L"1", L""},
      {"digit 9 on analog TV", 1, 2, 0, false, 32810, L"9", L""},
      {"a digit while the sleep display shows goes to the minutes", 5, 2, 0, true, 32803, L"7", L"2"},
      {"a digit on the set-top-box input reaches neither", 2, 2, 2, false, 32802, L"7", L""},
      {"a digit while recording types nothing", 5, 3, 0, false, 32802, L"7", L""},
      {"the separator on DVB-T types nothing", 5, 2, 0, false, 32827, L"7", L""},
      {"the separator on the set-top-box input types nothing", 2, 2, 2, false, 32823, L"7", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case, since typed digits stay in the frame and would be joined to the
    // next case's.
    PageHarness local(2);
    CommandPage p(3, &local.Linker());
    CVideoWnd* v = local.AddView(c.state);
    v->m_nSourceKind = c.kind;
    v->m_pProgramList = &list;
    v->m_nProgramUid = 7;
    p.SetIrSource(c.irSource);
    if (c.sleepDisplay) p.ShowSleepDisplay();
    EXPECT_TRUE(p.OnCommand(c.command));
    CString channel, name;
    local.Frame().GetCurrentProgramName(&channel, &name);
    EXPECT_EQ(std::wstring(static_cast<LPCWSTR>(channel)), c.channel);
    EXPECT_EQ(std::wstring(static_cast<LPCWSTR>(local.Frame().GetSleepDigits())), c.sleepDigits);
    p.ClearOsd();
    v->m_pProgramList = nullptr;
  }
}

TEST_F(EntryTest, RecallTakesThePreviousProgramme) {
  // The view is on 7 and came from 3. Recall swaps the two, so a second recall would lead back to
  // 7.
  MakeView(5, 2);
  EXPECT_TRUE(page.OnCommand(32791));
  EXPECT_EQ(view->m_nProgramUid, 3);
  EXPECT_EQ(view->m_nPrevProgramUid, 7);
}

TEST_F(EntryTest, SubtitleCommandSwitchesCaptionsOrLeavesThemToTeletext) {
  struct Case {
    const char* name;
    int kind;
    // Becomes the view's m_bNoVideo. It makes the difference between the two DVB-T rows: with a
    // picture, the command ends before the switch flips.
    BYTE audioOnly;
    int caption;  // the view's caption switch after
  };
  const Case cases[] = {
      {"analog TV flips the caption switch", 1, 0, 1},
      {"DVB-T without teletext shows a text and keeps the switch", 5, 0, 0},
      {"DVB-T radio flips the switch", 5, 1, 1},
      {"ATSC flips the switch", 8, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageHarness local(2);
    CommandPage p(3, &local.Linker());
    // A new view starts with its caption switch off, so 1 means flipped once and 0 means left
    // alone.
    CVideoWnd* v = local.AddView(2);
    v->m_nSourceKind = c.kind;
    v->m_bNoVideo = c.audioOnly;
    EXPECT_TRUE(p.OnCommand(32798));
    EXPECT_EQ(v->m_bCaption, c.caption);
  }
}

// --- the set-top box, through the remote input and the IR blaster ---

// A card whose composite input 1 is fed by a box on channel 1.
constexpr const char* kBoxAir = R"({"cards": [{"id": "c", "boardtag": {"card_id": 7, "model": 3}, "entries": [
    {"names": ["Box card A", "Box card", "Box card TV"], "caps": ["analog", "composite"], "inputs": {"2": 1}}]}],
  "set_top_boxes": [{"id": "box", "card": "c", "entry": 0, "input": 2, "channel": 1, "channels": [
    {"number": 1, "name": "One"}, {"number": 2, "name": "Two"}, {"number": 12, "name": "Twelve"},
    {"number": 101, "name": "Hundred and one"}]}]})";
// Has to be an interval that ClampIrIntervalMs lets through unchanged, because the test compares
// the elapsed time with exact multiples of it.
constexpr DWORD kPauseMs = 300;

// Reads the channel from the simulated box itself, not from the page or the frame, so it shows
// what really arrived. Without a picture, or with the box off, it gives -1, which no step expects.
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
    // A fatal failure in the base SetUp only returns from that method, so it has to be checked
    // before the engine is used here.
    if (HasFatalFailure()) return;
    auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
    // The settings are stored under the same display name that StbDeviceName uses later. With
    // another name the page would find no box.
    device_ = frame.GetMorlControl()->GetDeviceDisplayName(0);
    ASSERT_FALSE(device_.IsEmpty());
    zoutside::irblaster::BlasterDeviceSettings box{L"generic-stb.irp", L"stb", L"", L"box"};
    zoutside::irblaster::ProgramDeviceSettings program;
    // Equals the view's source kind set below, which is what makes the page treat the current
    // input as the box's.
    program.inputSource = 2;
    program.intervalSpeed = kPauseMs;
    program.displayMode = 1;
    // The settings have to be stored before the page is activated further down, because it takes
    // the box's input from them at that point.
    ASSERT_EQ(zoutside::irblaster::WriteDeviceSettings(static_cast<LPCWSTR>(device_), &box, program), ERROR_SUCCESS);
    ASSERT_EQ(harness.Config().SetActiveDevicePnpID(device_), ERROR_SUCCESS);
    view_ = harness.AddView(2);
    view_->m_nSourceKind = 2;
    informer_ = std::make_unique<CInformer>(&frame, frame.GetMorlControl());
    ASSERT_EQ(informer_->InitIrBlaster(), 1);
    ASSERT_TRUE(informer_->HasIrBlaster());
    // The frame gets a plain pointer while the fixture keeps the ownership, so TearDown must clear
    // it before the informer is destroyed.
    frame.m_pInformer = informer_.get();
    // The channel commands replay the bar's channel buttons, which must be enabled.
    frame.m_ToolBtnStates.push_back(std::make_unique<ButtonState>(3007, 3));
    frame.m_ToolBtnStates.push_back(std::make_unique<ButtonState>(3008, 3));
    page_ = harness.MakePage(3);
    ASSERT_TRUE(page_->Activated()) << "the page reads the box's input when it opens";
  }
  void TearDown() override {
    auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
    // The page goes first, while the informer it may use still exists. The null check covers a
    // SetUp that stopped before the page was made.
    if (page_) page_->Deactivated();
    page_.reset();
    frame.m_pInformer = nullptr;
    informer_.reset();
    frame.m_ToolBtnStates.clear();
    PageEngineTest::TearDown();
  }
  // Writes program settings with only the display mode filled in and passes no box settings. The
  // steps rely on the input source and the pause from SetUp staying in force afterwards.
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
  // The steps form one sequence, each starting from the box as the last one left it. Digits 1 and
  // 2 leave it on channel 1 until the separator makes 12. Channel up then goes to 101, the next
  // entry in the list, and down returns to 12. The digit 2 waits through the dot that sends
  // nothing, and the next dot ends it as channel 2.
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
    // The last step sets kind 3, which differs from the box's input 2. The digit is then typed in
    // the program, and the box stays on channel 2.
    view_->m_nSourceKind = s.sourceKind;
    SetDisplayMode(s.displayMode);
    const ULONGLONG before = GetTickCount64();
    page_->OnCommand(s.command);
    EXPECT_EQ(BoxChannel(), s.channel);
    // The comparison is exact, so it needs a clock that moves only through the pauses. One key
    // must take 300 ms, and a command that sends nothing must take 0.
    EXPECT_EQ(GetTickCount64() - before, static_cast<ULONGLONG>(s.keysSent) * kPauseMs) << "one pause before each key";
  }
}

}  // namespace
