// BoxAnswer.cpp: the box-answering helper of the configuration tests.
#include "app/config/testing/BoxAnswer.h"

#include "platform/sys/Thread.h"

#include <cwchar>
#include <mutex>

namespace zanti::config::testing {
namespace {

constexpr wchar_t kClass[] = L"ZConfigBoxAnswer";
constexpr UINT kAnswer = WM_USER + 41;

// Only a box of this thread: a test program running beside this one may show its own.
HWND BoxOfThisThread() {
  struct Search {
    HWND found = nullptr;
  } search;
  EnumWindows(
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        WCHAR name[32] = {};
        if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) return TRUE;
        if (!GetClassNameW(hwnd, name, 32) || std::wcscmp(name, L"ZantiMessageBox") != 0) return TRUE;
        reinterpret_cast<Search*>(lParam)->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

BoxAnswer::BoxAnswer() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
  });
  helper_ = CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(helper_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  PostMessageW(helper_, kAnswer, 0, 0);
}

BoxAnswer::~BoxAnswer() { DestroyWindow(helper_); }

LRESULT BoxAnswer::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kAnswer) return DefWindowProcW(hwnd, message, wParam, lParam);
  auto* self = reinterpret_cast<BoxAnswer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  HWND box = BoxOfThisThread();
  if (!self || !box) return 0;
  WCHAR caption[256] = {};
  GetWindowTextW(box, caption, 256);
  self->captions_.push_back(caption);
  SendMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
  return 0;
}

}  // namespace zanti::config::testing
