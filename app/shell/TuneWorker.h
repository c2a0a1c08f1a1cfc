// TuneWorker.h: runs the frame's tunes on a worker thread, so the user-interface thread never
// waits for one, and hands each result back on the thread that made the worker.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/base/WinTypes.h"
#include "platform/win/WinUser.h"

class CWinThread;

namespace zanti::shell {

// TuneWorker: one per main frame, made and destroyed on the frame's user-interface thread (the
// owner). Jobs run one after another on its worker thread in the order posted; each job's
// completion then runs on the owner thread from its message loop (also inside modal loops), by
// a message to a hidden window of its own. The queue is guarded by mutex_; completions
// and the window are the owner thread's only.
class TuneWorker {
 public:
  using Work = std::function<int()>;
  using Done = std::function<void(int)>;

  TuneWorker();
  // Stop, then the window goes.
  ~TuneWorker();
  TuneWorker(const TuneWorker&) = delete;
  TuneWorker& operator=(const TuneWorker&) = delete;

  // Owner thread. Queues work; done (may be empty) gets its result later. When the worker
  // thread cannot be started the job runs at once on the caller's thread instead.
  void Post(Work work, Done done);
  // Owner thread: drops the queued jobs and the pending completions and joins the worker after
  // the job it runs; later posts are dropped. The owner calls it before what the jobs use goes.
  void Stop();
  // fn on the owner thread: at once when called there, else through a sent message (the caller
  // blocks until the owner has run it). 0 when the owner's window is gone.
  int RunOnOwner(const std::function<int()>& fn);
  bool IsOwnerThread() const;
  // True on the worker thread, inside a job.
  bool IsWorkerThread() const;

 private:
  struct Job {
    Work work;
    Done done;
  };
  static UINT ThreadProc(LPVOID self);
  static LRESULT CALLBACK NotifyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  bool StartThread();
  void RunJobs();
  void RunCompletions();

  DWORD ownerThread_;
  std::atomic<DWORD> workerThread_{0};
  HWND notify_ = nullptr;  // hidden window of the owner thread
  std::unique_ptr<CWinThread> thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;                           // guarded by mutex_
  std::deque<std::pair<Done, int>> finished_;       // guarded by mutex_
  bool stop_ = false;                               // guarded by mutex_
};

}  // namespace zanti::shell
