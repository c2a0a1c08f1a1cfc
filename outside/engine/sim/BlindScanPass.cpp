// BlindScanPass.cpp: one pass of a blind scan on the engine clock.
#include "outside/engine/sim/BlindScanPass.h"

#include "outside/engine/core/Engine.h"

namespace zoutside::engine {

// Runs a blind scan as a chain of steps posted to the engine's scheduler, each reporting its share
// and posting the next. One mutex guards the state but is dropped around each call to the deliver
// function, so a stop or destruction can come in between, and the pass number and flags are
// checked again after each report. STOP goes out from the last step, a stopped step or the task
// that Stop posts, and running_ lets only one of them through.
BlindScanPass::~BlindScanPass() {
  {
    zplatform::sys::MutexLock lock(mutex_);
    running_ = false;
    ++pass_;
    // A report still inside the deliver function must return before the members go; on the
    // reporting thread itself that wait would never end.
    if (inCallback_ && callbackThread_ != std::this_thread::get_id())
      changed_.wait(lock.Native(), [&]() REQUIRES(mutex_) { return !inCallback_; });
  }
  Engine::Get().scheduler().Cancel(this);
}

HRESULT BlindScanPass::Start(std::vector<Found> found, std::shared_ptr<const Air> air, Deliver deliver) {
  zplatform::sys::MutexLock lock(mutex_);
  if (running_) return E_UNEXPECTED;
  running_ = true;
  stopping_ = false;
  // A step left queued by an earlier pass carries the old number and returns without doing
  // anything.
  const unsigned pass = ++pass_;
  deliver_ = std::move(deliver);
  step_ = 0;
  found_ = std::move(found);
  air_ = std::move(air);
  Engine::Get().scheduler().Post(0, [this, pass] { Step(pass); }, this);
  return S_OK;
}

bool BlindScanPass::Running() {
  zplatform::sys::MutexLock lock(mutex_);
  return running_;
}

HRESULT BlindScanPass::Stop() {
  zplatform::sys::MutexLock lock(mutex_);
  if (!running_) return S_OK;
  stopping_ = true;
  // From inside a report: the step that made it delivers STOP once it returns.
  if (inCallback_ && callbackThread_ == std::this_thread::get_id()) return S_OK;
  const unsigned pass = pass_;
  Engine::Get().scheduler().Post(
      0,
      [this, pass] {
        zplatform::sys::MutexLock inner(mutex_);
        if (running_ && pass == pass_) DeliverStop(inner);
      },
      this);
  // The wait releases the mutex so that STOP can be delivered. The number is compared as well
  // because a new pass may be running by the time this thread wakes.
  changed_.wait(lock.Native(), [&]() REQUIRES(mutex_) { return !running_ || pass_ != pass; });
  return S_OK;
}

bool BlindScanPass::Report(zplatform::sys::MutexLock& lock, unsigned pass, LONG code, LONG value, const Found* found,
                           const AirService* service) {
  if (stopping_ || pass != pass_ || !running_) return false;
  // A copy, since deliver_ may be replaced or moved from while the mutex is free.
  const Deliver deliver = deliver_;
  inCallback_ = true;
  callbackThread_ = std::this_thread::get_id();
  {
    zplatform::sys::MutexUnlock unlocked(lock, mutex_);
    deliver(code, value, found, service);
  }
  inCallback_ = false;
  changed_.notify_all();
  return !stopping_ && pass == pass_ && running_;
}

void BlindScanPass::DeliverStop(zplatform::sys::MutexLock& lock) {
  const Deliver deliver = std::move(deliver_);
  running_ = false;  // before the call: nothing of this pass follows STOP
  inCallback_ = true;
  callbackThread_ = std::this_thread::get_id();
  {
    zplatform::sys::MutexUnlock unlocked(lock, mutex_);
    deliver(kStop, 0, nullptr, nullptr);
  }
  inCallback_ = false;
  changed_.notify_all();
}

void BlindScanPass::Step(unsigned pass) {
  zplatform::sys::MutexLock lock(mutex_);
  if (pass != pass_ || !running_) return;
  auto stopIfAsked = [&]() REQUIRES(mutex_) {
    if (stopping_ && running_ && pass == pass_) DeliverStop(lock);
  };
  if (step_ == 0) {
    step_ = 1;
    if (!Report(lock, pass, kStart, 0, nullptr, nullptr)) return stopIfAsked();
    Engine::Get().scheduler().Post(kStepMs, [this, pass] { Step(pass); }, this);
    return;
  }
  // Integer division shares the carriers out without gaps or repeats: of 25, step 1 takes 0 and 1,
  // step 2 takes 2 to 4 and step 10 takes 22 to 24.
  const size_t first = found_.size() * (step_ - 1) / kSteps, last = found_.size() * step_ / kSteps;
  for (size_t i = first; i < last; ++i) {
    const Found f = found_[i];
    if (!Report(lock, pass, kNewFrequency, f.khz, &f, nullptr) || !Report(lock, pass, kParsing, f.khz, &f, nullptr))
      return stopIfAsked();
    for (const AirService& s : f.carrier->services)
      if (!Report(lock, pass, kProgram, 0, &f, &s)) return stopIfAsked();
  }
  if (!Report(lock, pass, kProgress, step_ * 100 / kSteps, nullptr, nullptr)) return stopIfAsked();
  if (step_ == kSteps) return DeliverStop(lock);
  ++step_;
  Engine::Get().scheduler().Post(kStepMs, [this, pass] { Step(pass); }, this);
}

}  // namespace zoutside::engine
