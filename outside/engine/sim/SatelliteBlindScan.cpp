// SatelliteBlindScan.cpp: the sim's satellite blind scan.
#include "outside/engine/sim/SatelliteBlindScan.h"

#include <algorithm>
#include <cstdlib>

#include "outside/engine/core/Engine.h"

namespace zoutside::engine {

SatelliteBlindScan::~SatelliteBlindScan() {
  {
    std::unique_lock lock(mutex_);
    running_ = false;
    ++pass_;
    if (inCallback_ && callbackThread_ != std::this_thread::get_id()) changed_.wait(lock, [&] { return !inCallback_; });
  }
  Engine::Get().scheduler().Cancel(this);
}

HRESULT SatelliteBlindScan::Scan(SatelliteScanProc proc, LONG start, LONG ifLowKhz, LONG ifHighKhz, LONG rateLow,
                            LONG rateHigh, LONG input, LONG polarisation, void* context) {
  if (start == 0) return Stop();
  if (!proc) return E_POINTER;
  if (ifLowKhz > ifHighKhz) return E_INVALIDARG;
  std::shared_ptr<const Air> air;
  const std::vector<AirCarrier>* band = nullptr;
  LONG loKhz = 0;
  std::vector<Found> found;
  if (frontend_->SatelliteBand(&air, &band, &loKhz))
    for (const AirCarrier& c : *band) {
      const LONG ifKhz = std::labs(static_cast<long>(c.freq - loKhz));
      if (c.polarisation == polarisation && ifKhz >= ifLowKhz && ifKhz <= ifHighKhz && c.symbolRate >= rateLow &&
          c.symbolRate <= rateHigh)
        found.push_back({ifKhz, &c});
    }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.ifKhz < b.ifKhz; });
  std::lock_guard lock(mutex_);
  if (running_) return E_UNEXPECTED;
  running_ = true;
  stopping_ = false;
  const unsigned pass = ++pass_;
  proc_ = proc;
  context_ = context;
  input_ = input;
  step_ = 0;
  found_ = std::move(found);
  air_ = std::move(air);
  Engine::Get().scheduler().Post(0, [this, pass] { Step(pass); }, this);
  return S_OK;
}

HRESULT SatelliteBlindScan::Stop() {
  std::unique_lock lock(mutex_);
  if (!running_) return S_OK;
  stopping_ = true;
  // From inside the procedure: the step that called it delivers STOP once it returns.
  if (inCallback_ && callbackThread_ == std::this_thread::get_id()) return S_OK;
  const unsigned pass = pass_;
  Engine::Get().scheduler().Post(0, [this, pass] {
    std::unique_lock inner(mutex_);
    if (running_ && pass == pass_) DeliverStop(inner);
  }, this);
  changed_.wait(lock, [&] { return !running_ || pass_ != pass; });
  return S_OK;
}

bool SatelliteBlindScan::Report(std::unique_lock<std::mutex>& lock, unsigned pass, LONG code, LONG value,
                           const SatelliteScanRecordBytes& record) {
  if (stopping_ || pass != pass_ || !running_) return false;
  const SatelliteScanProc proc = proc_;
  void* const context = context_;
  inCallback_ = true;
  callbackThread_ = std::this_thread::get_id();
  lock.unlock();
  proc(code, value, record, context);
  lock.lock();
  inCallback_ = false;
  changed_.notify_all();
  return !stopping_ && pass == pass_ && running_;
}

void SatelliteBlindScan::DeliverStop(std::unique_lock<std::mutex>& lock) {
  const SatelliteScanProc proc = proc_;
  void* const context = context_;
  running_ = false;  // before the call: nothing of this pass follows STOP
  inCallback_ = true;
  callbackThread_ = std::this_thread::get_id();
  lock.unlock();
  proc(kStop, 0, SatelliteScanRecordBytes{}, context);
  lock.lock();
  inCallback_ = false;
  changed_.notify_all();
}

void SatelliteBlindScan::Step(unsigned pass) {
  std::unique_lock lock(mutex_);
  if (pass != pass_ || !running_) return;
  auto stopIfAsked = [&] {
    if (stopping_ && running_ && pass == pass_) DeliverStop(lock);
  };
  if (step_ == 0) {
    step_ = 1;
    if (!Report(lock, pass, kStart, 0, {})) return stopIfAsked();
    Engine::Get().scheduler().Post(kStepMs, [this, pass] { Step(pass); }, this);
    return;
  }
  const size_t first = found_.size() * (step_ - 1) / kSteps, last = found_.size() * step_ / kSteps;
  for (size_t i = first; i < last; ++i) {
    const Found f = found_[i];
    if (!Report(lock, pass, kNewFrequency, f.ifKhz, {}) || !Report(lock, pass, kParsing, f.ifKhz, {}))
      return stopIfAsked();
    for (const AirService& s : f.carrier->services) {
      DvbsProgram p = DigitalFrontend::AsProgram(*f.carrier, s, static_cast<DvbsProgram*>(nullptr));
      p.frequency = f.ifKhz;
      p.input = input_;
      SatelliteScanRecordBytes record;
      p.Write(&record);
      if (!Report(lock, pass, kProgram, 0, record)) return stopIfAsked();
    }
  }
  if (!Report(lock, pass, kProgress, step_ * 100 / kSteps, {})) return stopIfAsked();
  if (step_ == kSteps) return DeliverStop(lock);
  ++step_;
  Engine::Get().scheduler().Post(kStepMs, [this, pass] { Step(pass); }, this);
}

}  // namespace zoutside::engine
