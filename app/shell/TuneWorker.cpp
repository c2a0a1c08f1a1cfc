// TuneWorker.cpp: the frame's tune queue, its worker thread and the completions' window.
#include "app/shell/TuneWorker.h"

#include <mutex>
#include <utility>

#include "platform/sys/Sync.h"
#include "platform/sys/Thread.h"
#include "platform/sys/WinThread.h"

namespace zanti::shell {

namespace {

constexpr wchar_t kClass[] = L"ZantiTuneNotify";
constexpr UINT kDoneMessage = WM_APP + 1;  // completions wait
constexpr UINT kRunMessage = WM_APP + 2;   // lParam: the function to run, from a sent message

}  // namespace

TuneWorker::TuneWorker() : ownerThread_(GetCurrentThreadId()) {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = NotifyProc;
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
  });
  // A hidden popup stands in for a message-only window, which the window layer does not have.
  notify_ = CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (notify_) SetWindowLongPtrW(notify_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TuneWorker::~TuneWorker() {
  Stop();
  if (notify_ && IsWindow(notify_)) {
    SetWindowLongPtrW(notify_, GWLP_USERDATA, 0);
    DestroyWindow(notify_);
  }
}

void TuneWorker::Stop() {
  std::deque<Job> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    dropped.swap(queue_);
  }
  wake_.notify_all();
  if (thread_) WaitForSingleObject(thread_->m_hThread, INFINITE);
  thread_.reset();
  std::deque<std::pair<Done, int>> unfinished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    unfinished.swap(finished_);
  }
  // What the dropped jobs and completions hold goes here, on the owner thread.
}

bool TuneWorker::IsOwnerThread() const { return GetCurrentThreadId() == ownerThread_; }

bool TuneWorker::IsWorkerThread() const { return GetCurrentThreadId() == workerThread_.load(); }

bool TuneWorker::StartThread() {
  if (thread_) return true;
  auto thread = std::make_unique<CWinThread>(&TuneWorker::ThreadProc, this);
  thread->m_bAutoDelete = FALSE;  // joined by Stop
  if (!thread->CreateThread()) return false;
  thread_ = std::move(thread);
  return true;
}

void TuneWorker::Post(Work work, Done done) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) return;
  }
  if (!notify_ || !StartThread()) {
    // No worker: a tune that waits is better than one that never happens.
    const int result = work();
    if (done) done(result);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(Job{std::move(work), std::move(done)});
  }
  wake_.notify_one();
}

UINT TuneWorker::ThreadProc(LPVOID self) {
  static_cast<TuneWorker*>(self)->RunJobs();
  return 0;
}

void TuneWorker::RunJobs() {
  workerThread_ = GetCurrentThreadId();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) break;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    const int result = job.work();
    job.work = nullptr;  // what the job holds goes before the next one starts
    lock.lock();
    if (job.done && !stop_) {
      finished_.emplace_back(std::move(job.done), result);
      PostMessageW(notify_, kDoneMessage, 0, 0);
    }
  }
}

void TuneWorker::RunCompletions() {
  std::deque<std::pair<Done, int>> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ready.swap(finished_);
  }
  for (auto& [done, result] : ready) done(result);
}

int TuneWorker::RunOnOwner(const std::function<int()>& fn) {
  if (IsOwnerThread()) return fn();
  if (!notify_) return 0;
  return static_cast<int>(SendMessageW(notify_, kRunMessage, 0, reinterpret_cast<LPARAM>(&fn)));
}

LRESULT CALLBACK TuneWorker::NotifyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TuneWorker*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self && message == kDoneMessage) {
    self->RunCompletions();
    return 0;
  }
  // Sent from another thread of this process only: the window is hidden and private.
  if (self && message == kRunMessage) return (*reinterpret_cast<const std::function<int()>*>(lParam))();
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace zanti::shell
