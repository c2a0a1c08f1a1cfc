// MainFrame_test.cpp: the frame's first rectangle and stored placement, creation, the window
// procedure's dispatch order, keys while a box is open, command routing and closing.
#include "app/config/RegistryPaths.h"
#include "app/shell/MainFrame.h"

#include <gtest/gtest.h>

#include "app/shell/testing/FrameFixture.h"
#include "platform/registry/Registry.h"
#include "platform/sys/Clock.h"
#include "platform/win/MessageFilter.h"
#include "platform/win/testing/SystemNoticeTestSource.h"
#include "ui/controls/ControlMessages.h"

using zanti::shell::testing::FrameTest;
using zanti::shell::testing::TestFrame;
using zplatform::win::testing::Pump;
namespace keys = zanti::config::keys;
namespace fr = zanti::shell::frame;

namespace {


std::vector<BYTE> PlacementBytes(const std::vector<int32_t>& fields) {
  std::vector<BYTE> out;
  for (int32_t f : fields)
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<BYTE>(static_cast<uint32_t>(f) >> shift));
  return out;
}

void StorePlacement(const std::vector<BYTE>& bytes) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keys::kProductUi, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, L"MainFrame", 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
}

std::string Str(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

void ForgetPlacement() { RegDeleteKeyW(HKEY_CURRENT_USER, keys::kProductUi); }

TEST(ComputeFrameRect, FollowsTheScreenShapeAndTheStoredPosition) {
  WINDOWPLACEMENT narrow{};
  narrow.rcNormalPosition = RECT{100, 50, 400, 9999};  // 300 wide; the bottom is ignored
  WINDOWPLACEMENT wide{};
  wide.rcNormalPosition = RECT{10, 20, 810, 30};
  struct Case {
    int w, h;
    bool keyOpened;
    const WINDOWPLACEMENT* stored;
    CRect expected;
    float ratio;
  } cases[] = {
      {1280, 720, true, nullptr, CRect(320, 180, 960, 541), 1.7777778F},
      {2560, 1080, true, nullptr, CRect(640, 270, 1920, 991), 1.7777778F},  // wider than 16:9
      {1280, 1024, true, nullptr, CRect(320, 256, 960, 769), 1.25F},
      {1280, 720, false, nullptr, CRect(0, 0, 640, 361), 1.7777778F},       // no key: the first quarter
      {1280, 720, true, &narrow, CRect(100, 50, 500, 276), 1.7777778F},     // widened to 400
      {1280, 720, true, &wide, CRect(10, 20, 810, 471), 1.7777778F},
  };
  for (const Case& c : cases) {
    float ratio = 0;
    EXPECT_EQ(Str(fr::ComputeFrameRect(c.w, c.h, c.keyOpened, c.stored, &ratio)), Str(c.expected)) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(ratio, c.ratio);
  }
}

TEST(ParsePlacement, ReadsElevenLittleEndianFieldsOfAFullRecordOnly) {
  std::vector<BYTE> bytes = PlacementBytes({44, 0, 3, -1, -1, -8, -8, 100, 50, 900, 600});
  WINDOWPLACEMENT wp{};
  ASSERT_TRUE(fr::ParsePlacement(bytes.data(), static_cast<DWORD>(bytes.size()), &wp));
  EXPECT_EQ(wp.showCmd, 3u);
  EXPECT_EQ(wp.ptMaxPosition.x, -8);
  EXPECT_EQ(Str(wp.rcNormalPosition), Str(CRect(100, 50, 900, 600)));
  EXPECT_FALSE(fr::ParsePlacement(bytes.data(), 40, &wp));
}

TEST(AspectClassOf, SortsRatiosIntoFourClasses) {
  struct Case {
    float ratio;
    int cls;
  } cases[] = {{1.25F, 0}, {1.2899F, 0}, {1.29F, 1}, {1.3333F, 1}, {1.55F, 3}, {1.6F, 3},
               {1.685F, 2}, {1.7777778F, 2}, {2.37F, 2}};
  for (const Case& c : cases) EXPECT_EQ(fr::AspectClassOf(c.ratio), c.cls) << c.ratio;
}

struct MainFrameCreate : zplatform::win::testing::WinTest {
  ~MainFrameCreate() override { ForgetPlacement(); }
};

TEST_F(MainFrameCreate, AMaximisedPlacementTurnsANormalShowIntoMaximised) {
  StorePlacement(PlacementBytes({44, 0, SW_SHOWMAXIMIZED, -1, -1, -8, -8, 100, 50, 900, 600}));
  TestFrame frame;
  int show = SW_SHOWNORMAL;
  ASSERT_EQ(frame.CreateFrame(&show, 0, WS_OVERLAPPEDWINDOW, nullptr, 0), 1);
  EXPECT_EQ(show, SW_SHOWMAXIMIZED);
  EXPECT_FALSE(frame.IsWindowVisible());  // the application shows it
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  GetWindowPlacement(frame.GetSafeHwnd(), &wp);
  EXPECT_EQ(Str(wp.rcNormalPosition), Str(CRect(100, 50, 900, 501)));
  wchar_t cls[64] = {};
  GetClassNameW(frame.GetSafeHwnd(), cls, 64);
  EXPECT_STREQ(cls, L"ZantiQuorvane");
  frame.DestroyWindow();
}

TEST_F(MainFrameCreate, ADamagedPlacementIsIgnoredAndNothingIsApplied) {
  StorePlacement(std::vector<BYTE>(12, 0xFF));
  TestFrame frame;
  int show = SW_SHOWNORMAL;
  ASSERT_EQ(frame.CreateFrame(&show, 0, WS_OVERLAPPEDWINDOW, nullptr, 0), 1);
  EXPECT_EQ(show, SW_SHOWNORMAL);
  CRect rc;
  frame.GetWindowRect(&rc);
  EXPECT_EQ(Str(rc), Str(CRect(320, 180, 960, 541)));  // the middle of the 1280 x 720 test screen
  frame.DestroyWindow();
}

TEST_F(FrameTest, CreationKeepsTheMachineAwakeAndHoldsTheScreenSaverUntilTheFrameGoes) {
  SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);
  Create();
  EXPECT_EQ(frame->m_nKeepAwakeTimer, 261u);
  EXPECT_TRUE(frame->m_bScreenSavingWasOn);
  BOOL active = TRUE;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_FALSE(active);
  frame->DestroyWindow();
  frame.reset();
  ASSERT_TRUE(SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_TRUE(active);
  frame = std::make_unique<TestFrame>();
}

TEST_F(FrameTest, TheFramesClassRedrawsOnResizeOnBlackAndTakesNoDoubleClicks) {
  Create();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  ASSERT_TRUE(GetClassInfoExW(nullptr, L"ZantiQuorvane", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(wc.hbrBackground, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_NE(wc.hCursor, nullptr);
}

TEST_F(FrameTest, DestroyingTheWindowStopsThePagesBackgroundTimersFirst) {
  Create();
  frame->DestroyWindow();
  EXPECT_EQ(page->stops, 1);
}

TEST_F(FrameTest, BoxAnswersEndTheModalLoopOnlyForTheFramesBoxes) {
  Create();
  struct Case {
    UINT message;
    WPARAM box;
    bool endsLoop;
  } cases[] = {{WM_CONTROL_RESULT, 3024, true}, {WM_CONTROL_RESULT, 5001, true}, {WM_CONTROL_RESULT, 5009, true},
               {WM_CICA_COMMAND, 3031, true},   {WM_CONTROL_RESULT, 3030, false}, {WM_CICA_COMMAND, 3024, false}};
  for (const Case& c : cases) {
    page->messages.clear();
    frame->PostMessage(c.message, c.box, 7);
    if (c.endsLoop) {
      EXPECT_EQ(frame->RunModalLoop(), 7) << c.box;
      EXPECT_FALSE(page->Saw(c.message)) << c.box;
    } else {
      Pump();
      EXPECT_TRUE(page->Saw(c.message)) << c.box;
    }
  }
}

TEST_F(FrameTest, WhileABoxIsOpenKeysAndCommandsAreSwallowedButTheWindowButtons) {
  Create();
  CMessageBox box(nullptr);
  frame->m_pMessageBox = &box;
  struct Case {
    UINT message;
    WPARAM wParam;
    bool reachesPage;
  } cases[] = {{WM_KEYDOWN, VK_RETURN, false}, {WM_KEYUP, VK_RETURN, false}, {WM_SYSKEYDOWN, VK_F4, false},
               {WM_SYSKEYUP, VK_F4, false},   {WM_COMMAND, 3005, false},    {WM_COMMAND, 32771, false},
               {WM_COMMAND, 3000, true},      {WM_COMMAND, 3003, true},     {WM_COMMAND, 3004, true}};
  for (const Case& c : cases) {
    page->messages.clear();
    frame->SendMessage(c.message, c.wParam, 0);
    EXPECT_EQ(page->Saw(c.message, c.wParam), c.reachesPage) << c.message << " " << c.wParam;
  }
  EXPECT_TRUE(page->buttons.empty());
  frame->m_pMessageBox = nullptr;
  frame->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(page->Saw(WM_KEYDOWN, VK_RETURN));
}

TEST_F(FrameTest, ButtonCommandsGoToThePageUnlessSuspended) {
  Create();
  frame->SendMessage(WM_COMMAND, 3010, 0);
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(3011, 1), 0);  // a control's own notification
  frame->m_bSuspended = TRUE;
  frame->SendMessage(WM_COMMAND, 3012, 0);
  EXPECT_EQ(page->buttons, (std::vector<UINT>{3010}));
}

TEST_F(FrameTest, PageCommandsNeedAViewAnd32835PressesDelete) {
  Create();
  frame->SendMessage(WM_COMMAND, 32780, 0);
  frame->SendMessage(WM_COMMAND, 32835, 0);
  Pump();
  EXPECT_TRUE(page->commands.empty());
  EXPECT_FALSE(page->Saw(WM_KEYDOWN, VK_DELETE));

  AddView(video_state::kPreview);
  frame->SetFocus();
  frame->SendMessage(WM_COMMAND, 32780, 0);
  frame->SendMessage(WM_COMMAND, 32835, 0);
  Pump();
  EXPECT_EQ(page->commands, (std::vector<UINT>{32780}));
  EXPECT_TRUE(page->Saw(WM_KEYDOWN, VK_DELETE));
  EXPECT_TRUE(page->Saw(WM_KEYUP, VK_DELETE));
}

TEST_F(FrameTest, TheFramesAcceleratorsTurnKeysIntoPageCommands) {
  Create();
  AddView(video_state::kPreview);
  frame->SetFocus();
  // The program's loop: the frame's pre-translation first, then translation and dispatch.
  const auto pumpAsTheProgram = [&] {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (AfxPreTranslateMessage(&m)) continue;
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  };
  const struct {
    BYTE modifier;  // 0: none
    BYTE key;
    UINT command;
  } cases[] = {{0, VK_F10, 32813}, {0, VK_F9, 32814}, {0, VK_F8, 32820},      {VK_MENU, 'P', 32795},
               {VK_MENU, 'S', 32796}, {0, '7', 32808},  {0, VK_NUMPAD3, 32804}, {0, VK_PRIOR, 32811},
               {0, VK_NEXT, 32812},  {0, VK_BACK, 32800}, {VK_CONTROL, 'D', 32772}};
  for (const auto& c : cases) {
    page->commands.clear();
    if (c.modifier) keybd_event(c.modifier, 0, 0, 0);
    keybd_event(c.key, 0, 0, 0);
    keybd_event(c.key, 0, KEYEVENTF_KEYUP, 0);
    if (c.modifier) keybd_event(c.modifier, 0, KEYEVENTF_KEYUP, 0);
    pumpAsTheProgram();
    EXPECT_EQ(page->commands, (std::vector<UINT>{c.command})) << "key " << int{c.key};
  }
}

TEST_F(FrameTest, ThePageHookAnswersForMessagesItConsumes) {
  Create();
  page->consume = {WM_USER + 77};
  EXPECT_EQ(frame->SendMessage(WM_USER + 77, 0, 0), 42);
}

TEST_F(FrameTest, CloseIsRefusedWithoutAQuestionWhileABoxIsOpen) {
  Create();
  AddView(video_state::kRecord);
  CMessageBox box(nullptr);
  frame->m_pMessageBox = &box;
  frame->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_TRUE(frame->closes.empty());
  EXPECT_FALSE(page->Saw(WM_CLOSE));
  EXPECT_TRUE(IsWindow(frame->GetSafeHwnd()));
  frame->m_pMessageBox = nullptr;
}

TEST_F(FrameTest, CloseStopsTheCiTimerAndReachesThePageAndTheClassLibrary) {
  Create();
  frame->m_nCiInitTimer = frame->SetTimer(77, 1000, nullptr);
  frame->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_EQ(frame->m_nCiInitTimer, 0u);
  EXPECT_TRUE(page->Saw(WM_CLOSE));
  EXPECT_EQ(frame->closes.size(), 1u);
}

TEST_F(FrameTest, TheSizingCursorShowsNearTheBottomRightCornerUnlessMaximised) {
  Create();
  HCURSOR sizing = LoadCursor(nullptr, IDC_SIZENWSE);
  SetCursor(nullptr);
  frame->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(995, 595));
  EXPECT_EQ(GetCursor(), sizing);
  SetCursor(nullptr);
  frame->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(985, 595));
  EXPECT_NE(GetCursor(), sizing);
  frame->m_bMaximized = TRUE;
  frame->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(996, 596));
  EXPECT_NE(GetCursor(), sizing);
  EXPECT_TRUE(page->Saw(WM_MOUSEMOVE));
}

}  // namespace

namespace {

using zplatform::win::testing::RaiseSessionLock;
using zplatform::win::testing::RaiseSleep;

TEST_F(FrameTest, TheDesktopsSleepAndLockNoticesReachThePageOnce) {
  Create();
  frame->RegisterSessionNotification(TRUE);
  RaiseSleep(true);
  RaiseSessionLock(true);
  Pump();
  int power = 0;
  for (const auto& seen : page->messages) power += seen.message == WM_POWERBROADCAST ? 1 : 0;
  EXPECT_EQ(power, 1);
  EXPECT_TRUE(page->Saw(WM_POWERBROADCAST, PBT_APMSUSPEND));
  EXPECT_TRUE(page->Saw(WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK));
  frame->RegisterSessionNotification(FALSE);
}

TEST_F(FrameTest, OnlyTheTwoRequestNumbersMayComeFromOtherPrograms) {
  Create();
  CHANGEFILTERSTRUCT status{sizeof status, 0};
  // Allowing again reports that they are allowed already; the list is the frame's own.
  EXPECT_TRUE(ChangeWindowMessageFilterEx(frame->GetSafeHwnd(), WM_IEPG_WATCH, MSGFLT_ALLOW, &status));
  EXPECT_EQ(status.ExtStatus, MSGFLTINFO_ALREADYALLOWED_FORWND);
  EXPECT_TRUE(ChangeWindowMessageFilterEx(frame->GetSafeHwnd(), 1565, MSGFLT_ALLOW, &status));
  EXPECT_EQ(status.ExtStatus, static_cast<DWORD>(MSGFLTINFO_NONE));
}

}  // namespace

namespace {

std::unique_ptr<CResHolder> DefaultSkin() {
  auto res = std::make_unique<CResHolder>(CString(ZANTI_BIN_DIR "/Res/Default"), L"Res.xml", 1033, 2);
  if (!res->Init()) return nullptr;
  return res;
}

TEST_F(FrameTest, CloseWhileRecordingAsksAndCancelKeepsTheFrame) {
  Create();
  frame->m_pResHolder = DefaultSkin();
  ASSERT_NE(frame->m_pResHolder, nullptr);
  AddView(video_state::kRecord);
  frame->PostMessage(WM_CONTROL_RESULT, 3024, IDCANCEL);  // the user's answer, taken by the box's loop
  frame->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_TRUE(frame->closes.empty());
  EXPECT_FALSE(page->Saw(WM_CLOSE));
  EXPECT_EQ(frame->GetMessageBox(), nullptr);
  frame->PostMessage(WM_CONTROL_RESULT, 3024, IDOK);
  frame->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_EQ(frame->closes.size(), 1u);
}

TEST_F(FrameTest, AMessageBoxAnswersWithTheButtonAndIsRefusedWhileAnotherIsOpen) {
  Create(1000, 600);
  frame->m_pResHolder = DefaultSkin();
  ASSERT_NE(frame->m_pResHolder, nullptr);
  frame->PostMessage(WM_CONTROL_RESULT, 3024, IDYES);
  EXPECT_EQ(frame->ShowMessageBox(L"text", L"caption", MB_YESNO, nullptr, FALSE), IDYES);
  EXPECT_EQ(frame->GetMessageBox(), nullptr);
  CMessageBox open(nullptr);
  frame->m_pMessageBox = &open;
  EXPECT_EQ(frame->ShowMessageBox(L"text", L"caption", MB_OK, nullptr, FALSE), 0);
  frame->m_pMessageBox = nullptr;
}

}  // namespace
