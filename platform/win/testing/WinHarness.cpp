// WinHarness.cpp: the helpers of WinHarness.h.
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/WinHarness.h"

#include <map>
#include <mutex>
#include <sstream>

namespace zplatform::win::testing {
namespace {

// Gives tests windows with a replaceable Handler each, synthetic input through SendInput, a
// message pump and a matcher for journaled sequences. The windows share one class and one Proc,
// which finds the handler by HWND in g_handlers; g_mu guards that map.
std::mutex g_mu;
std::map<HWND, Handler> g_handlers;

LRESULT Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The handler is copied out and called without the lock: it may call SetHandler or send messages
  // that re-enter Proc, and g_mu is not recursive.
  Handler h;
  {
    std::lock_guard lk(g_mu);
    auto it = g_handlers.find(hwnd);
    if (it != g_handlers.end()) h = it->second;
  }
  LRESULT r = 0;
  if (h && h(hwnd, msg, wp, lp, &r)) return r;
  // The last message a window gets; dropping its entry keeps a reused HWND from meeting an old
  // handler.
  if (msg == WM_NCDESTROY) {
    std::lock_guard lk(g_mu);
    g_handlers.erase(hwnd);
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

void Register() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = L"ZTestWnd";
    RegisterClassExW(&wc);
  });
}

// Rounds up, so that scaling back with rounding down gives the same pixel: 100 of 1920 becomes
// 3414, and 3414 * 1920 / 65536 is 100, where 3413 would give 99.
int Norm(int v, int extent) { return static_cast<int>((static_cast<int64_t>(v) * 65536 + extent - 1) / extent); }

}  // namespace

HWND MakeWindow(DWORD style, HWND parent, RECT r, int id, DWORD exStyle, Handler handler) {
  Register();
  // The handler is in place before WM_NCCREATE by keying it on the next window's creation.
  HWND h = CreateWindowExW(exStyle, L"ZTestWnd", L"", style & ~static_cast<DWORD>(WS_VISIBLE), r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  // Set once CreateWindowExW has returned, so creation messages go to DefWindowProcW. Showing is
  // held back until after this, so the handler does see the messages of ShowWindow.
  if (h && handler) SetHandler(h, std::move(handler));
  if (h && (style & WS_VISIBLE)) ShowWindow(h, SW_SHOW);
  return h;
}

void SetHandler(HWND hwnd, Handler handler) {
  std::lock_guard lk(g_mu);
  g_handlers[hwnd] = std::move(handler);
}

void UseTestClock() {
  static std::once_flag once;
  std::call_once(once, [] {
    FILETIME start{};  // 2026-01-01 00:00 UTC
    const uint64_t t = 134116128000000000ull;
    start.dwLowDateTime = static_cast<DWORD>(t);
    start.dwHighDateTime = static_cast<DWORD>(t >> 32);
    UseTestClockForTesting(start);
  });
}

void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      // Posts the quit again for an outer loop, as PeekMessageW has removed it; without the return
      // this loop would fetch it again and never end.
      PostQuitMessage(static_cast<int>(m.wParam));
      return;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

::testing::AssertionResult MatchesSequence(const std::vector<MessageJournalEntry>& got, const std::vector<Expect>& want,
                                           HWND hwnd) {
  std::vector<MessageJournalEntry> seq;
  for (auto& e : got)
    if (!hwnd || e.hwnd == hwnd) seq.push_back(e);
  size_t i = 0;
  std::ostringstream why;
  for (size_t k = 0; k < want.size(); ++k) {
    const Expect& x = want[k];
    // Walks both lists once without going back. With A, optional B, C wanted and A, C received, B
    // is skipped and C matches the second message. An optional entry that matches does consume its
    // message, even if a later required entry needed it.
    bool ok = i < seq.size() && seq[i].message == x.message && seq[i].posted == x.posted &&
              (!x.checkWParam || seq[i].wParam == x.wParam);
    if (ok) {
      ++i;
      continue;
    }
    if (x.optional) continue;
    why << "entry " << k << ": expected message 0x" << std::hex << x.message << (x.posted ? " posted" : " sent");
    if (i < seq.size()) why << ", got 0x" << seq[i].message << (seq[i].posted ? " posted" : " sent") << " wParam " << seq[i].wParam;
    else why << ", got the end";
    return ::testing::AssertionFailure() << why.str();
  }
  // Messages left over after the table fail the match too.
  if (i != seq.size())
    return ::testing::AssertionFailure() << "extra message 0x" << std::hex << seq[i].message << " after the table";
  return ::testing::AssertionSuccess();
}

void MouseMove(int x, int y) {
  SIZE s{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = Norm(x, s.cx);
  in.mi.dy = Norm(y, s.cy);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
}

void MouseButton(int x, int y, bool down, bool right) {
  // The button event carries no position and acts where the pointer is, so the move must come
  // first.
  MouseMove(x, y);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP) : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
  SendInput(1, &in, sizeof in);
}

void Key(UINT vk, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = static_cast<WORD>(vk);
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof in);
}

void Click(int x, int y) {
  MouseButton(x, y, true);
  MouseButton(x, y, false);
}

}  // namespace zplatform::win::testing
