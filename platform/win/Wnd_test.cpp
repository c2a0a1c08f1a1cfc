// Wnd_test.cpp: CWnd's handle map and typed dispatch, modal loops, CFrameWnd, the application
// loop and user-interface threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/sys/Sync.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/FrameWnd.h"
#include "platform/win/testing/MessageJournal.h"
#include "platform/win/WinApp.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

using CWndTest = WinTest;
using ModalLoop = WinTest;
using FrameAndThreads = WinTest;

class Recorder : public CWnd {
 public:
  std::vector<std::string> seen;
  UINT_PTR lastTimer = 0;
  CPoint lastClick;
  bool postNcDestroyed = false;
  int OnCreate(LPCREATESTRUCT cs) override {
    seen.push_back("create");
    return CWnd::OnCreate(cs);
  }
  void OnTimer(UINT_PTR id) override { lastTimer = id; }
  void OnLButtonDown(UINT, CPoint pt) override { lastClick = pt; }
  void OnKeyDown(UINT ch, UINT, UINT) override { seen.push_back("key " + std::to_string(ch)); }
  BOOL OnCommand(WPARAM wp, LPARAM) override {
    seen.push_back("command " + std::to_string(LOWORD(wp)));
    return TRUE;
  }
  void PostNcDestroy() override { postNcDestroyed = true; }
};

TEST_F(CWndTest, HandlersReceiveTypedArgumentsAndDefaultStillWorks) {
  Recorder w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, L"rec", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr));
  EXPECT_EQ(w.seen, std::vector<std::string>{"create"});
  EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
  EXPECT_EQ(CWnd::FromHandle(w.m_hWnd), &w);
  w.SetTimer(264, 50, nullptr);
  AdvanceTestClockForTesting(50);
  Pump();
  EXPECT_EQ(w.lastTimer, 264u);
  w.KillTimer(264);
  Click(30, 40);
  Pump();
  EXPECT_EQ(w.lastClick.x, 20);
  EXPECT_EQ(w.lastClick.y, 30);
  w.SetFocus();
  Key(VK_F3, true);
  Key(VK_F3, false);
  Pump();
  w.SendMessage(WM_COMMAND, MAKEWPARAM(32800, 0), 0);
  EXPECT_EQ(w.seen.back(), "command 32800");
  EXPECT_EQ(w.seen[1], "key " + std::to_string(VK_F3));
  w.SetWindowText(L"through Default");  // WM_SETTEXT reaches DefWindowProc
  CString text;
  w.GetWindowText(text);
  EXPECT_EQ(text, CString(L"through Default"));
  HWND h = w.m_hWnd;
  ASSERT_TRUE(w.DestroyWindow());
  EXPECT_TRUE(w.postNcDestroyed);
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST_F(CWndTest, TemporaryWrappersAndSubclassing) {
  HWND plain = MakeWindow(WS_POPUP, nullptr, {0, 0, 10, 10});
  EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
  CWnd* temp = CWnd::FromHandle(plain);
  ASSERT_TRUE(temp);
  EXPECT_EQ(temp->m_hWnd, plain);
  Recorder sub;
  ASSERT_TRUE(sub.SubclassWindow(plain));
  EXPECT_FALSE(sub.Attach(plain));
  ::SendMessageW(plain, WM_COMMAND, 6064, 0);
  EXPECT_EQ(sub.seen.back(), "command 6064");
  EXPECT_EQ(sub.UnsubclassWindow(), plain);
  ::SendMessageW(plain, WM_COMMAND, 6065, 0);
  EXPECT_EQ(sub.seen.back(), "command 6064");
}

TEST_F(CWndTest, ChildControlsByIdAndRadioButtons) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  static int checked[3];
  HWND radios[3];
  for (int i = 0; i < 3; ++i) {
    radios[i] = MakeWindow(WS_CHILD, parent.m_hWnd, {0, 0, 10, 10}, 4170 + i, 0,
                           [i](HWND, UINT m, WPARAM w, LPARAM, LRESULT* r) {
                             if (m == BM_SETCHECK) checked[i] = static_cast<int>(w);
                             else if (m == BM_GETCHECK) *r = checked[i];
                             else return false;
                             return true;
                           });
  }
  parent.CheckRadioButton(4170, 4172, 4171);
  EXPECT_EQ(checked[0], BST_UNCHECKED);
  EXPECT_EQ(checked[1], BST_CHECKED);
  EXPECT_EQ(parent.GetCheckedRadioButton(4170, 4172), 4171);
  EXPECT_EQ(parent.GetDlgItem(4172)->m_hWnd, radios[2]);
  EXPECT_EQ(parent.GetDlgItem(1), nullptr);
}

class OwnerDrawParent : public CWnd {
 public:
  std::vector<std::pair<int, UINT>> drawn;  // id, item
  std::vector<BOOL> activations;
  void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) override { drawn.push_back({id, dis->itemID}); }
  void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 24; }
  void OnActivateApp(BOOL active, DWORD) override { activations.push_back(active); }
};

TEST_F(CWndTest, OwnerDrawAndSystemNoticesReachTheirHandlers) {
  OwnerDrawParent p;
  ASSERT_TRUE(p.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  HWND plain = MakeWindow(WS_CHILD, p.m_hWnd, {0, 0, 10, 10}, 3010);
  DRAWITEMSTRUCT dis{ODT_BUTTON, 3010, 0, ODA_DRAWENTIRE, 0, plain, nullptr, {}, 0};
  EXPECT_EQ(p.SendMessage(WM_DRAWITEM, 3010, reinterpret_cast<LPARAM>(&dis)), TRUE);
  DRAWITEMSTRUCT menuItem{ODT_MENU, 0, 6011, ODA_DRAWENTIRE, 0, nullptr, nullptr, {}, 0};
  p.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&menuItem));
  EXPECT_EQ(p.drawn, (std::vector<std::pair<int, UINT>>{{3010, 0}, {0, 6011}}));
  MEASUREITEMSTRUCT mis{ODT_MENU, 0, 6011, 0, 0, 0};
  p.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
  EXPECT_EQ(mis.itemHeight, 24u);
  p.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(p.activations, std::vector<BOOL>{FALSE});
}

// Ends a window's modal loop when it gets WM_USER, with the wParam as the result.
class Ender : public CWnd {
 public:
  CWnd* target = nullptr;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_USER) {
      target->EndModalLoop(static_cast<int>(w));
      return 0;
    }
    if (m == WM_USER + 2) {  // the target goes away while its loops run
      target->DestroyWindow();
      return 0;
    }
    if (m == WM_USER + 1) {  // a nested loop on the same window
      PostMessage(static_cast<UINT>(w ? w : WM_USER), 2);
      nestedResult = target->RunModalLoop();
      outerStillRunning = target->ContinueModal();
      return 0;
    }
    return CWnd::WindowProc(m, w, l);
  }
  int nestedResult = 0;
  BOOL outerStillRunning = FALSE;
};

TEST_F(ModalLoop, EndsWithItsResultAndNestedLoopsEndOneAtATime) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  Ender ender;
  ender.target = &frame;
  ASSERT_TRUE(ender.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  Pump();
  EXPECT_FALSE(frame.ContinueModal());
  ender.PostMessage(WM_USER + 1);
  ender.PostMessage(WM_USER, 1);
  EXPECT_EQ(frame.RunModalLoop(), 2);  // the inner loop took the first end, the outer the second
  EXPECT_EQ(ender.nestedResult, 1);
  EXPECT_TRUE(ender.outerStillRunning);
  EXPECT_FALSE(frame.ContinueModal());
  EXPECT_FALSE(frame.m_nFlags & WF_MODALLOOP);
}

TEST_F(ModalLoop, DestroyingTheWindowEndsEveryLoopItRuns) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  Ender ender;
  ender.target = &frame;
  ASSERT_TRUE(ender.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  ender.PostMessage(WM_USER + 1, WM_USER + 2);  // nested loop, then the frame is destroyed
  EXPECT_EQ(frame.RunModalLoop(), -1);
  EXPECT_EQ(ender.nestedResult, -1);
  EXPECT_FALSE(ender.outerStillRunning);
  EXPECT_FALSE(::IsWindow(frame.m_hWnd));
  EXPECT_FALSE(frame.m_nFlags & WF_MODALLOOP);
}

TEST_F(ModalLoop, QuitEndsTheLoopAndIsPostedAgain) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  ::PostQuitMessage(4);
  EXPECT_EQ(frame.RunModalLoop(), -1);
  MSG m;
  ASSERT_TRUE(::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 4u);
}

TEST_F(ModalLoop, FrameLoopRunsOnAWorkerUntilItsBoxReports) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  std::atomic<HWND> box{nullptr};
  int result = 0;
  std::thread worker([&] {
    Ender b;
    b.target = &frame;
    b.CreateEx(0, nullptr, L"CI box", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    box = b.m_hWnd;
    result = frame.RunModalLoop();
    b.DestroyWindow();
  });
  while (!box) std::this_thread::yield();
  while (!frame.ContinueModal()) std::this_thread::yield();
  ::PostMessageW(box, WM_USER, 9, 0);
  worker.join();
  EXPECT_EQ(result, 9);
}

class MainFrame : public CFrameWnd {
 public:
  std::vector<int> commands;
  BOOL OnCommand(WPARAM wp, LPARAM) override {
    commands.push_back(LOWORD(wp));
    PostMessage(WM_CLOSE);  // posted messages go before input: close only after the keys
    return TRUE;
  }
};

class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp(L"ZTest") {}
};

TEST_F(FrameAndThreads, MainFrameAcceleratorsAndTheEndOfTheLoop) {
  static TestApp app;
  MainFrame* frame = new MainFrame;
  ASSERT_TRUE(frame->Create(nullptr, L"ZantiQuorvane", WS_POPUP | WS_VISIBLE, RECT{0, 0, 640, 360}));
  WCHAR cls[64];
  ::GetClassNameW(frame->m_hWnd, cls, 64);
  EXPECT_STREQ(cls, L"ZantiFrameWnd");
  app.m_pMainWnd = frame;
  EXPECT_EQ(AfxGetMainWnd(), frame);
  ACCEL acc[] = {{FVIRTKEY | FALT, 'P', 32795}};
  frame->m_hAccelTable = ::CreateAcceleratorTableW(acc, 1);
  frame->SetFocus();
  Key(VK_MENU, true);
  Key('P', true);
  Key('P', false);
  Key(VK_MENU, false);
  EXPECT_EQ(AfxRunMessageLoop(&app), 0);
  EXPECT_EQ(frame->commands, std::vector<int>{32795});
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(frame->m_hWnd, nullptr);
  ::DestroyAcceleratorTable(frame->m_hAccelTable);
  delete frame;
}

class LoadingThread : public CWinUIThread {
 public:
  DECLARE_DYNCREATE(LoadingThread)
  static std::atomic<HWND> window;
  static std::atomic<int> exits;
  BOOL InitInstance() override {
    auto* w = new CFrameWnd;
    w->m_bAutoDelete = TRUE;
    w->Create(nullptr, L"Loading", WS_POPUP, RECT{0, 0, 50, 50});
    m_pMainWnd = w;
    window = w->m_hWnd;
    return TRUE;
  }
  int ExitInstance() override {
    ++exits;
    return 3;
  }
};
IMPLEMENT_DYNCREATE(LoadingThread, CObject)
std::atomic<HWND> LoadingThread::window{nullptr};
std::atomic<int> LoadingThread::exits{0};

TEST_F(FrameAndThreads, UserInterfaceThreadPumpsItsOwnQueue) {
  LoadingThread::window = nullptr;  // as left by an earlier run in this process
  LoadingThread::exits = 0;
  CWinThread* t = AfxBeginThread(RUNTIME_CLASS(LoadingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_TRUE(t);
  t->m_bAutoDelete = FALSE;
  t->ResumeThread();
  while (!LoadingThread::window) std::this_thread::yield();
  HWND w = LoadingThread::window;
  EXPECT_TRUE(::SetWindowTextW(w, L"Loading 50%"));  // a send, handled by the thread's loop
  DWORD pid = 0;
  EXPECT_EQ(::GetWindowThreadProcessId(w, &pid), t->m_nThreadID);
  // The frame is not the application's main window; quit the thread's loop by message.
  ::PostThreadMessageW(t->m_nThreadID, WM_QUIT, 0, 0);
  EXPECT_EQ(::WaitForSingleObject(t->m_hThread, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  ::GetExitCodeThread(t->m_hThread, &code);
  EXPECT_EQ(code, 3u);
  EXPECT_EQ(LoadingThread::exits, 1);
  EXPECT_FALSE(::IsWindow(w));  // the thread's windows end with it
  delete t;
  EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(CWnd)), nullptr);  // not a thread class
}

}  // namespace
