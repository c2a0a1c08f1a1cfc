// LoggingBench.cpp: a call below the level against an empty call, and file lines per second.
// Prints the median of each and, at the end, the suppressed call's cost as a ratio of the empty
// call measured in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/InfoTracker.h"

namespace {

using ZANTITV::LOG::InfoTracker;
using ZANTITV::LOG::Logger;

constexpr int kRepetitions = 9;

[[gnu::noinline]] void EmptyCall(Logger* logger, LPCWSTR format, int value) {
  benchmark::DoNotOptimize(logger);
  benchmark::DoNotOptimize(format);
  benchmark::DoNotOptimize(value);
}

std::filesystem::path BenchFolder() {
  return std::filesystem::temp_directory_path() / ("zanti_logging_bench_" + std::to_string(getpid()));
}

// A file sink at the default level 2 in a private folder, and a logger "Controllayer".
Logger* SetUpFileLogging() {
  std::filesystem::create_directories(BenchFolder());
  const CString base((BenchFolder() / "bench").string().c_str());
  InfoTracker* tracker = InfoTracker::GetInstance();
  tracker->InstallFileTracker(2, base, 1 << 30, 1);
  return tracker->GetLogger(L"Controllayer");
}

void BM_EmptyCall(benchmark::State& state) {
  Logger* logger = SetUpFileLogging();
  for (auto _ : state) EmptyCall(logger, L"[ENTRY]%s", 1);
  InfoTracker::ReleaseInstance();
}
BENCHMARK(BM_EmptyCall)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_DebugBelowLevel(benchmark::State& state) {
  Logger* logger = SetUpFileLogging();
  for (auto _ : state) logger->Debug(L"[ENTRY]%s %d", L"GetDeviceNum", 1);
  InfoTracker::ReleaseInstance();
}
BENCHMARK(BM_DebugBelowLevel)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_FileLine(benchmark::State& state) {
  Logger* logger = SetUpFileLogging();
  int n = 0;
  for (auto _ : state) logger->Info(L"Device %s(%d) GetDuration %f(%d)", L"Tuner", 0, 12.5, ++n);
  state.SetItemsProcessed(state.iterations());
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  InfoTracker::ReleaseInstance();
}
BENCHMARK(BM_FileLine)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Keeps the medians so the ratio can be printed after the run.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(BenchFolder());
  const auto empty = reporter.medians.find("BM_EmptyCall");
  const auto debug = reporter.medians.find("BM_DebugBelowLevel");
  if (empty != reporter.medians.end() && debug != reporter.medians.end() && empty->second > 0) {
    std::printf("median per call: suppressed Debug %.2f ns, empty call %.2f ns, ratio %.2f\n", debug->second,
                empty->second, debug->second / empty->second);
  }
  return 0;
}
