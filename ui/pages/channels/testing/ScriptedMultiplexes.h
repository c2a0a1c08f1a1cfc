// ScriptedMultiplexes.h: a scripted air of digital multiplexes behind the digital scans' port,
// recording what the scans tune, post, log and file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppMessages.h"
#include "engine/program/BaseProgramInfo.h"
#include "ui/pages/channels/DtvScan.h"

namespace zanti::channels::testing {

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ChannelPlanEntry;

inline ChannelPlanEntry Entry(int channel, int khz, int bandwidth = 8) {
  ChannelPlanEntry entry;
  entry.number = channel;
  entry.frequency.frequency = khz;
  entry.frequency.bandwidth = bandwidth;
  return entry;
}

struct Service {
  int type = 2;
  const wchar_t* ch = L"0";
  int scrambled = 0;
  const wchar_t* name = L"";
};

// A multiplex: heard within 250 kHz of its frequency; its tables parse after parsePolls checks,
// and only when tuned at least lockedFrom kHz above its plan frequency.
struct Mux {
  std::vector<Service> services;
  int failedSignalChecks = 0;
  int parsePolls = 1;
  int lockedFrom = 0;
  bool firstTuneParses = false;  // the first tune finds the tables wherever it is
  int modulation = 0;            // heard only when tuned with it; 0 any
};

class AirPort : public zanti::channels::DtvScanPort {
 public:
  std::map<int, Mux> air;  // plan frequency -> multiplex
  int stopAfterTunes = -1;
  int stopInParseWait = -1;  // set the stop during that tune's table wait

  std::vector<int> tunes;
  std::vector<std::pair<UINT, LPARAM>> posts;
  std::vector<std::wstring> log;
  std::vector<std::unique_ptr<BaseProgramInfo>> tv, radio;
  std::vector<bool> finishes;  // saveCompanion of each Finish
  ULONGLONG now = 0;
  int waitsAfterStop = 0;
  bool stop = false;

  BOOL Tune(const BaseProgramInfo& program) override {
    const int khz = program.GetFrequency(0);
    tunes.push_back(khz);
    if (stopAfterTunes >= 0 && static_cast<int>(tunes.size()) > stopAfterTunes) stop = true;
    tuned_ = nullptr;
    checks_ = polls_ = 0;
    for (auto& [freq, mux] : air)
      if (khz >= freq - 250 && khz <= freq + 250 && (mux.modulation == 0 || mux.modulation == program.GetModulation()))
        tuned_ = &mux, tunedAt_ = freq;
    // A multiplex that needs a raised tuning is heard there too, but parses only when raised.
    for (auto& [freq, mux] : air)
      if (mux.lockedFrom > 0 && khz >= freq && khz <= freq + mux.lockedFrom + 250) tuned_ = &mux, tunedAt_ = freq;
    offset_ = khz - tunedAt_;
    return TRUE;
  }
  BOOL GetSignalPresent(LONG* present) override {
    *present = tuned_ != nullptr && checks_++ >= tuned_->failedSignalChecks ? 1 : 0;
    return TRUE;
  }
  BOOL CheckParsing(LONG* done, LONG* count) override {
    if (stopInParseWait >= 0 && static_cast<int>(tunes.size()) == stopInParseWait) stop = true;
    const bool first = tuned_ != nullptr && tuned_->firstTuneParses && tunes.size() == 1;
    const bool parses =
        tuned_ != nullptr && (first || offset_ >= tuned_->lockedFrom) && ++polls_ >= tuned_->parsePolls;
    *done = parses ? 1 : 0;
    *count = parses ? static_cast<LONG>(tuned_->services.size()) : 0;
    return TRUE;
  }
  BOOL ReadService(LONG index, BaseProgramInfo* program) override {
    const Service& s = tuned_->services.at(static_cast<size_t>(index));
    program->Reset();
    program->SetServiceType(s.type);
    program->SetChannel(s.ch);
    program->SetScramble(s.scrambled);
    program->SetFrequency(tunedAt_);
    program->SetServiceId(100 + index);
    program->SetModulation(tuned_->modulation);
    program->SetProgramName(s.name);
    return TRUE;
  }
  bool StopRequested() override { return stop; }
  bool Wait(DWORD ms) override {
    if (stop) {  // as the page's: a wait that sees the stop returns at once
      ++waitsAfterStop;
      return false;
    }
    now += ms;
    return true;
  }
  ULONGLONG SteadyMs() override { return now; }
  void Post(UINT message, LPARAM lParam) override { posts.emplace_back(message, lParam); }
  void Log(const CString& line) override { log.emplace_back(line.GetString()); }
  void Trace(const CString&) override {}
  void Append(std::unique_ptr<BaseProgramInfo> program, bool isRadio) override {
    (isRadio ? radio : tv).push_back(std::move(program));
  }
  void Finish(bool saveCompanion) override { finishes.push_back(saveCompanion); }

  int Count(UINT message) const {
    int n = 0;
    for (const auto& post : posts) n += post.first == message ? 1 : 0;
    return n;
  }
  LPARAM Range() const {
    for (const auto& post : posts)
      if (post.first == zanti::msg::kScanRange) return post.second;
    return -1;
  }

 private:
  Mux* tuned_ = nullptr;
  int tunedAt_ = 0, offset_ = 0, checks_ = 0, polls_ = 0;
};

}  // namespace zanti::channels::testing
