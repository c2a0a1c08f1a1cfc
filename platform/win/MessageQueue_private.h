// MessageQueue_private.h: the message queue of each thread: its records and the calls that post,
// send and wake (MessageQueue.cpp).
// Part of the window model (Window_private.h); only platform/win's .cpp files include it.
// Threads: everything here is guarded by State::mu unless said otherwise.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/WinUser.h"

namespace zplatform::win::detail {

struct WindowRec;

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  uint64_t due = 0;
};

struct SentItem {
  MSG msg{};
  LRESULT result = 0;
  bool done = false;
  bool abandoned = false;
  std::shared_ptr<ThreadQueue> sender;
};

// An input message with the key state as it was when the input happened; retrieving it makes
// that the state GetKeyState reports, as Windows keeps key state in step with the queue.
struct InputMsg {
  MSG msg;
  std::array<BYTE, 256> keys;
  bool desktopKey = false;  // a key from the desktop: its characters are `text`, see TranslateMessage
  std::wstring text;
};

struct ThreadQueue {
  DWORD threadId = 0;
  bool alive = true;
  std::condition_variable cv;
  std::deque<MSG> posted;
  std::deque<InputMsg> input;
  std::deque<std::shared_ptr<SentItem>> sent;
  std::deque<std::function<void()>> tasks;  // work for this thread, run like sent messages
  std::vector<Timer> timers;
  std::vector<HWND> hovers;  // windows of this thread with hover tracking armed
  bool quit = false;
  int quitCode = 0;
  int inSend = 0;       // depth of sent messages being handled on this thread
  DWORD lastMessageTime = 0;
  POINT lastMessagePos{};
  InputMsg lastKey{};  // the last key message taken, for TranslateMessage
  uint64_t wakeups = 0;  // bumped whenever something arrives
  bool screenWaiting = false;  // the main thread sleeps in the screen's wait (WakeScreen ends it)
};

// Lookups; callers hold S().mu.
std::shared_ptr<ThreadQueue> QueueOfThreadLocked(DWORD threadId);
std::shared_ptr<ThreadQueue> CurrentQueueLocked();
void WakeLocked(ThreadQueue& q);
void WakeAllLocked();

// Queues a message for its window's thread (posted or input list).
bool PostLocked(WindowRec* w, UINT msg, WPARAM wp, LPARAM lp, bool input);

// Calls a window procedure with the journal noting it.
enum class Delivery { Sent, Posted };
LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, Delivery how);

// Runs `task` on the thread of the window's queue, when that thread next takes messages;
// false when the window is gone.
bool RunOnWindowThread(HWND hwnd, std::function<void()> task);

// A pointer-carrying message never crosses a process boundary.
bool MessageCarriesPointer(UINT msg);

}  // namespace zplatform::win::detail
