// MainFrameMessages_test.cpp: the application messages the frame handles itself, the requests
// it keeps until start-up ends, the wizard's deferral and the remote keys.
#include <gtest/gtest.h>

#include "app/shell/testing/FrameFixture.h"
#include "platform/sys/Clock.h"

using zanti::shell::testing::FrameTest;
using zanti::shell::testing::RecordingPage;
using zplatform::win::testing::Pump;
namespace fr = zanti::shell::frame;

namespace {

// Sends window messages to the frame and checks where each one ends up: kept in a frame member,
// passed on to the page, or posted back to the frame's own queue. The tests that need a window
// call Create() first, which gives them the frame and a page that records what reaches it. The
// table tests and the MMI text test call free functions of the frame namespace directly and need
// no window.
struct FrameMessages : FrameTest {};

TEST_F(FrameMessages, AWatchRequestBeforeStartUpEndsIsKeptAndASecondOneIsHandledAtOnce) {
  Create();
  // MAKELPARAM(0, 7) puts the 7 in the high word, so the kept lParam is 0x00070000. The second
  // request differs in both parameters, so overwriting the kept one would show.
  EXPECT_EQ(frame->SendMessage(WM_IEPG_WATCH, 1, MAKELPARAM(0, 7)), 0);
  EXPECT_TRUE(frame->m_bWatchRequestReady);
  EXPECT_EQ(frame->m_nWatchRequestW, 1u);
  EXPECT_EQ(frame->m_nWatchRequestL, MAKELPARAM(0, 7));
  EXPECT_FALSE(page->Saw(WM_IEPG_WATCH));
  // The second one: no current view, so it ends quietly, and the kept one stays as it was.
  frame->SendMessage(WM_IEPG_WATCH, 2, MAKELPARAM(1, 9));
  EXPECT_EQ(frame->m_nWatchRequestW, 1u);
  EXPECT_FALSE(page->Saw(WM_IEPG_WATCH));
}

TEST_F(FrameMessages, ARecordRequestIsKeptOnceThenGoesOnToThePage) {
  Create();
  frame->SendMessage(WM_IEPG_RECORD, 0, 12);
  EXPECT_TRUE(frame->m_bRecordRequestReady);
  EXPECT_EQ(frame->m_nRecordRequestL, 12);
  EXPECT_FALSE(page->Saw(WM_IEPG_RECORD));
  // The slot is already taken by 12, so 13 passes through to the page and the kept value does not
  // change.
  frame->SendMessage(WM_IEPG_RECORD, 0, 13);
  EXPECT_TRUE(page->Saw(WM_IEPG_RECORD));
  EXPECT_EQ(frame->m_nRecordRequestL, 12);
}

TEST_F(FrameMessages, MessagesTheFrameOnlyLooksAtStillReachThePage) {
  Create();
  struct Case {
    UINT message;
    bool reachesPage;
  } cases[] = {{1560, true}, {1563, true}, {1565, true}, {1570, true}, {1578, true}, {1581, true},
               {1585, true}, {1592, true}, {1575, false}, {1587, false}, {1572, false}, {1554, true},
               {1596, true}, {1025, true}};
  for (const Case& c : cases) {
    // Clearing the record ties each check to the message of its own row. The withheld messages
    // must return 0 as well, so the return value alone does not tell the two kinds apart.
    page->messages.clear();
    EXPECT_EQ(frame->SendMessage(c.message, 0, 0), 0) << c.message;
    EXPECT_EQ(page->Saw(c.message), c.reachesPage) << c.message;
  }
}

TEST_F(FrameMessages, ATimerRecordingReachesThePageWithItsOwnParameterWhenNotReplaced) {
  Create();
  // lParam is the schedule client's entry (the frame keeps it); an empty one is not acted on.
  frame->SendMessage(1565, 0, 0);
  // This has to be an ASSERT: back() on an empty list would be undefined.
  ASSERT_TRUE(page->Saw(1565));
  EXPECT_EQ(page->messages.back().lParam, 0);
}

TEST_F(FrameMessages, AnotherPageIsActivatedAndItsButtonPressed) {
  Create();
  // Activating another page changes what the fixture's page points to, so the old pointer is kept
  // to show that the first page never got the message.
  RecordingPage* first = page;
  frame->SendMessage(1562, 5, 3012);
  ASSERT_NE(page, first);
  EXPECT_EQ(page->buttons, (std::vector<UINT>{3012}));
  EXPECT_FALSE(first->Saw(1562));
}

TEST_F(FrameMessages, TheWizardQuestionWhileTheWizardRunsComesBackASecondAfterIt) {
  Create();
  frame->m_bWizardRunning = TRUE;
  frame->SendMessage(1571, 1, 0);
  EXPECT_EQ(frame->m_nDeferredMessage, 1571u);
  EXPECT_FALSE(page->Saw(1571));
  frame->SetWizardRunning(FALSE, frame->m_nDeferredMessage);  // the wizard ends
  Pump();
  // The original question had wParam 1. Looking for wParam 0 therefore finds only the repeated
  // one.
  EXPECT_TRUE(page->Saw(1571, 0));  // the question again, wParam 0
  EXPECT_FALSE(frame->m_bWizardRunning);
}

TEST_F(FrameMessages, AServiceFailureNamesBothServicesInOneBox) {
  // The two numbers are flags, one for each service: 1, 1 lists both names, 0, 1 only the second.
  EXPECT_EQ(fr::ServiceFailureText(nullptr, 1, 1), CString(L"Please start ZantiRemote, ZantiScheduleService manually."));
  EXPECT_EQ(fr::ServiceFailureText(nullptr, 0, 1), CString(L"Please start ZantiScheduleService manually."));
  Create();
  EXPECT_EQ(frame->SendMessage(1575, 0, 0), 0);  // nothing failed: no box waits for an answer
}

TEST(MmiTextOf, TakesAtMostTheFieldsBytesWhetherOrNotTheTextEnds) {
  // The text starts at offset 8 and here has no terminator: of the 300 characters 256 are taken. A
  // zero at offset 11 then ends it after three.
  std::vector<BYTE> block(8 + 300, 'x');
  EXPECT_EQ(fr::MmiTextOf(block.data()).GetLength(), 256);
  block[8 + 3] = 0;
  EXPECT_EQ(fr::MmiTextOf(block.data()), CString(L"xxx"));
  EXPECT_EQ(fr::MmiTextOf(nullptr), CString());
}

TEST_F(FrameMessages, RemoteKeysAreSwallowedWhileSuspendedAndComeBackDuringStartUp) {
  Create();
  frame->m_bSuspended = TRUE;
  frame->SendMessage(zanti::msg::kRemoteKeyDown, 5, 0);
  EXPECT_FALSE(page->Saw(zanti::msg::kRemoteKeyDown));
  MSG msg{};
  // An empty queue shows that the key was dropped while suspended, not put off until later.
  // PM_NOREMOVE only looks.
  EXPECT_FALSE(
      PeekMessage(&msg, frame->GetSafeHwnd(), zanti::msg::kRemoteKeyDown, zanti::msg::kRemoteKeyDown, PM_NOREMOVE));
  frame->m_bSuspended = FALSE;
  frame->SendMessage(zanti::msg::kRemoteKeyDown, 5, 0);  // no remote-control input yet
  // During start-up the key is posted again to the frame with its wParam unchanged. PM_REMOVE
  // takes it out so that it is not left waiting.
  EXPECT_TRUE(
      PeekMessage(&msg, frame->GetSafeHwnd(), zanti::msg::kRemoteKeyDown, zanti::msg::kRemoteKeyDown, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 5u);
  EXPECT_FALSE(page->Saw(zanti::msg::kRemoteKeyDown));
}

TEST_F(FrameMessages, InThe3DModeOnlyKeys27And28AreTheFramesOwn) {
  Create();
  frame->m_b3DFullScreen = 1;
  frame->SendMessage(zanti::msg::kRemoteKeyUp, 5, 0);
  EXPECT_TRUE(page->Saw(zanti::msg::kRemoteKeyUp, 5));
  frame->SendMessage(zanti::msg::kRemoteKeyUp, 27, 0);
  EXPECT_FALSE(page->Saw(zanti::msg::kRemoteKeyUp, 27));
  MSG msg{};
  // Takes out any key-up messages the frame has posted to itself, so none stays queued after the
  // test.
  while (PeekMessage(&msg, frame->GetSafeHwnd(), zanti::msg::kRemoteKeyUp, zanti::msg::kRemoteKeyUp, PM_REMOVE)) {
  }
}

}  // namespace

namespace {

TEST(IsGuideAddress, TakesOnlyWebAddressesThatCannotAddArguments) {
  struct Case {
    LPCWSTR address;
    bool ok;
  } cases[] = {{L"https://guide.zantivo.example/", true},
               {L"HTTP://guide.example/a?b=1", true},
               {L"https://guide.example/ --new-window file:///etc/passwd", false},
               {L"https://guide.example/\" --x", false},
               {L"file:///etc/passwd", false},
               {L"javascript:alert(1)", false},
               {L"https://a\tb", false},
               {L"", false}};
  for (const Case& c : cases) EXPECT_EQ(fr::IsGuideAddress(c.address), c.ok) << c.address;
}

}  // namespace

namespace {

TEST_F(FrameMessages, SlotTextsAreNeverReadFromTheMessagesAddresses) {
  Create();
  // Addresses of texts of a CI model that is gone: nothing may read them.
  frame->SendMessage(1590, static_cast<WPARAM>(0xDEAD0000), static_cast<LPARAM>(0xBEEF0000));
  EXPECT_TRUE(page->Saw(1590));
  EXPECT_EQ(frame->GetMessageBox(), nullptr);
}

}  // namespace

namespace {

// Dots within a name are fine, as in 19.2E, but a name that is just one or two dots is refused. So
// are both kinds of slash, control characters and the empty name.
TEST(IsPlainName, KeepsStoredSatelliteNamesInsideTheUserFolder) {
  struct Case {
    LPCWSTR name;
    bool ok;
  } cases[] = {{L"Astra 19.2E", true}, {L"Hot-Bird", true}, {L"..", false},       {L".", false},
               {L"../../x", false},    {L"a/b", false},     {L"a\\b", false},     {L"", false},
               {L"tab\tname", false}};
  for (const Case& c : cases) EXPECT_EQ(fr::IsPlainName(c.name), c.ok) << c.name;
}

TEST_F(FrameMessages, TheSatelliteMergeWithoutConfigurationChangesNothingAndReachesThePage) {
  Create();
  frame->SendMessage(1571, 0, 1);
  EXPECT_TRUE(page->Saw(1571));
}

}  // namespace
