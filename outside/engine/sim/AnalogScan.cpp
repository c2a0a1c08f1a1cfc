// AnalogScan.cpp: the sim's analog and FM sweep.
#include "outside/engine/sim/AnalogScan.h"

#include <algorithm>

#include "outside/engine/core/Engine.h"

namespace zoutside::engine {

// Runs a sweep as a chain of posted steps: Run stores the request, posts the first Step and sleeps
// on changed_, and each Step posts its successor after its callbacks. running_ and generation_
// decide whether a step still counts; Stop changes both, so a step already queued returns at once.
// The state sits under mutex_, which Call lets go around the callback. The destructor stops the
// scan before it cancels the posts made under this object's pointer.
AnalogScan::~AnalogScan() {
  Stop();
  Engine::Get().scheduler().Cancel(this);
}

HRESULT AnalogScan::Run(AnalogScanProc proc, void* context, LONG lowKhz, LONG highKhz, std::vector<Found> carriers) {
  if (!proc) return E_POINTER;
  if (Engine::Get().scheduler().OnEngineThread()) return E_UNEXPECTED;
  std::sort(carriers.begin(), carriers.end(), [](const Found& a, const Found& b) { return a.khz < b.khz; });
  zplatform::sys::MutexLock lock(mutex_);
  // After a stop from inside the callback, running_ is already false while the callback still
  // runs; inCallback_ keeps a new scan from replacing the state until it returns.
  if (running_ || inCallback_) return E_UNEXPECTED;
  running_ = true;
  const unsigned generation = ++generation_;
  proc_ = proc;
  context_ = context;
  lowKhz_ = lowKhz;
  highKhz_ = std::max(highKhz, lowKhz);
  step_ = 0;
  next_ = 0;
  carriers_ = std::move(carriers);
  Post(generation, 0);
  // The starter returns once the scan is over and no callback of it runs any more.
  changed_.wait(lock.Native(),
                [&]() REQUIRES(mutex_) { return (!running_ || generation_ != generation) && !inCallback_; });
  return S_OK;
}

HRESULT AnalogScan::Stop() {
  zplatform::sys::MutexLock lock(mutex_);
  if (running_) {
    running_ = false;
    ++generation_;
    changed_.notify_all();
  }
  // From inside the callback the scan is only marked ended; elsewhere wait for the call in flight.
  if (inCallback_ && callbackThread_ != std::this_thread::get_id())
    changed_.wait(lock.Native(), [&]() REQUIRES(mutex_) { return !inCallback_; });
  return S_OK;
}

void AnalogScan::Post(unsigned generation, ULONGLONG delayMs) {
  Engine::Get().scheduler().Post(delayMs, [this, generation] { Step(generation); }, this);
}

bool AnalogScan::Call(zplatform::sys::MutexLock& lock, unsigned generation, LONG event, LONG value, LONG third) {
  if (!running_ || generation_ != generation) return false;
  const AnalogScanProc proc = proc_;
  void* const context = context_;
  inCallback_ = true;
  callbackThread_ = std::this_thread::get_id();
  {
    zplatform::sys::MutexUnlock unlocked(lock, mutex_);
    proc(event, value, third, context);
  }
  inCallback_ = false;
  // Wakes a Stop or a starter that is waiting for this call to return.
  changed_.notify_all();
  return running_ && generation_ == generation;
}

void AnalogScan::Step(unsigned generation) {
  zplatform::sys::MutexLock lock(mutex_);
  if (!running_ || generation_ != generation) return;
  if (step_ == 0) {
    step_ = 1;
    if (!Call(lock, generation, kStarted, 0, 0)) return;
    Post(generation, kStepMs);
    return;
  }
  // The carriers of this step's slice of the band, then the step's percentage.
  const LONG span = highKhz_ - lowKhz_;
  // For 44000 to 870000 the span is 826000, so step 1 ends at 52260 and step 50 at 457000.
  const LONG sliceEnd = lowKhz_ + static_cast<LONG>(static_cast<long long>(span) * step_ / 100);
  while (next_ < carriers_.size() && (carriers_[next_].khz <= sliceEnd || step_ == 100)) {
    const Found found = carriers_[next_++];
    // Carriers outside the band are passed over without a callback, those below it in the first
    // step.
    if (found.khz < lowKhz_ || found.khz > highKhz_) continue;
    if (!Call(lock, generation, kFound, found.khz, found.audioMode)) return;
  }
  if (!Call(lock, generation, kProgress, step_, 0)) return;
  if (step_ == 100) {
    running_ = false;
    changed_.notify_all();
    return;
  }
  ++step_;
  Post(generation, kStepMs);
}

}  // namespace zoutside::engine
