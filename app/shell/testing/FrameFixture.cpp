// FrameFixture.cpp: the frame tests' recording page and frame.
#include "app/shell/testing/FrameFixture.h"

#include "app/shell/PageFactory.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace zanti::shell::testing {

// Sets up a real frame around one recording page, in a fixed order: the fixture puts the clock on
// virtual time before it constructs the frame, Create then makes the window, the linker and the
// page, and AddView adds device views to that. The recording overrides append to public vectors or
// raise counters, which the tests read afterwards. Teardown destroys the window first and the
// frame object second, whose destructor deletes the linker.
void ResumeTestClock() {
  FILETIME start{};  // 2026-01-01 00:00 UTC, where the window layer's fixture starts too
  const uint64_t t = 134116128000000000ull;
  start.dwLowDateTime = static_cast<DWORD>(t);
  start.dwHighDateTime = static_cast<DWORD>(t >> 32);
  UseTestClockForTesting(start);
}

BOOL RecordingPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  messages.push_back({message, wParam, lParam});
  // The message is already noted at this point, so Saw finds consumed messages too; `*result` is
  // written just for those.
  if (!consume.count(message)) return FALSE;
  *result = 42;
  return TRUE;
}
BOOL RecordingPage::OnBtnClicked(UINT id) {
  buttons.push_back(id);
  return TRUE;
}
BOOL RecordingPage::OnCommand(UINT id) {
  commands.push_back(id);
  return TRUE;
}
void RecordingPage::OnTimer(UINT_PTR id) { timers.push_back(id); }
BOOL RecordingPage::Activated() {
  ++activations;
  return TRUE;
}
void RecordingPage::Deactivated() { ++deactivations; }
BOOL RecordingPage::StopBackgroundTimers() {
  ++stops;
  return TRUE;
}
void RecordingPage::OnSize(UINT, int, int) { ++sizes; }
bool RecordingPage::Saw(UINT message) const {
  for (const Seen& s : messages)
    if (s.message == message) return true;
  return false;
}
bool RecordingPage::Saw(UINT message, WPARAM wParam) const {
  for (const Seen& s : messages)
    if (s.message == message && s.wParam == wParam) return true;
  return false;
}

TestFrame::~TestFrame() {
  // Create allocated the linker with new. The pointer is cleared because the base class destructor
  // runs next and would otherwise find it dangling.
  delete m_pPageLinker;
  m_pPageLinker = nullptr;
}

void TestFrame::OnClose() {
  closes.push_back(WM_CLOSE);
  CMainFrame::OnClose();
}

FrameTest::FrameTest() : frame(std::make_unique<TestFrame>()) {}

FrameTest::~FrameTest() {
  // The window goes while the object is still a whole TestFrame, so messages sent during
  // destruction still meet its overrides and a live linker.
  if (frame->GetSafeHwnd()) frame->DestroyWindow();
  frame.reset();
}

void FrameTest::Create(int width, int height) {
  // A failed ASSERT returns from Create alone, and the test body runs on with `page` still null.
  ASSERT_TRUE(frame->CreateEx(0, nullptr, L"ZantiQuorvane", WS_POPUP | WS_VISIBLE | WS_THICKFRAME,
                              CRect(0, 0, width, height), nullptr, 0));
  frame->m_pPageLinker = new CPageLinker(frame->GetPageHost(), &MakeBuiltPage);
  CPageLinkerTestPeer::SetHost(*frame->m_pPageLinker, frame.get(), nullptr, nullptr, nullptr);
  // Has to be in place before ActivatePage, which gets its page through it. The requested class is
  // ignored, and `page` follows the latest page made.
  CPageLinkerTestPeer::SetPageMaker(*frame->m_pPageLinker, [this](const PageClassSpec&, CPageLinker* linker) {
    auto made = std::make_unique<RecordingPage>(1, linker);
    page = made.get();
    return made;
  });
  ASSERT_TRUE(frame->m_pPageLinker->ActivatePage(1, 0));
  ASSERT_NE(page, nullptr);
}

CVideoWnd* FrameTest::AddView(int state) {
  auto* view = new CVideoWnd(0, frame->GetMorlControl(), frame->GetPageHost(), -1);
  view->m_nState = state;
  frame->m_VideoWnds.push_back(view);
  // The newest view becomes current: after the third one is added the index is 2.
  frame->m_nCurrentIndex = static_cast<int>(frame->m_VideoWnds.size()) - 1;
  return view;
}

}  // namespace zanti::shell::testing
