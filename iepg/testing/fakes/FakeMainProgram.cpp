// FakeMainProgram.cpp: a stand-in for the main program that the handler starts when its window
// is missing: a window of the main window's class that takes only the hand-off messages from
// other processes, writes the first one it gets to $ZANTI_FAKE_MAIN_JOURNAL and ends (or ends
// after 20 s without one). $ZANTI_FAKE_MAIN_OPEN_AFTER_MS delays its opening to the record
// message after the watch message, as a main program still starting takes one before the other.
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <chrono>

#include "platform/win/MessageFilter.h"
#include "platform/win/WinUser.h"

int main() {
  const char* journal = std::getenv("ZANTI_FAKE_MAIN_JOURNAL");
  if (!journal) return 2;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpszClassName = L"ZantiQuorvane";
  wc.lpfnWndProc = DefWindowProcW;
  RegisterClassExW(&wc);
  HWND h = CreateWindowExW(0, L"ZantiQuorvane", L"ZantiQuorvane", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                           nullptr);
  if (!h) return 3;
  ChangeWindowMessageFilterEx(h, 1573, MSGFLT_ALLOW, nullptr);
  if (const char* after = std::getenv("ZANTI_FAKE_MAIN_OPEN_AFTER_MS"))
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(after)));
  ChangeWindowMessageFilterEx(h, 1574, MSGFLT_ALLOW, nullptr);
  SetTimer(h, 1, 20000, nullptr);
  MSG m{};
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    if (m.message == 1573 || m.message == 1574) {
      if (FILE* f = std::fopen(journal, "w")) {
        std::fprintf(f, "%u %llu %lld\n", m.message, static_cast<unsigned long long>(m.wParam),
                     static_cast<long long>(m.lParam));
        std::fclose(f);
      }
      return 0;
    }
    if (m.message == WM_TIMER) return 4;
    DispatchMessageW(&m);
  }
  return 5;
}
