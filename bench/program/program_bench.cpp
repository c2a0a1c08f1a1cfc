// program_bench.cpp: loading and saving a 5,000-programme list file (decipher and parse) beside
// a plain libxml2 parse of the same deciphered document, merging 100,000 guide events, and
// decoding RDS groups.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "engine/program/EpgList.h"
#include "engine/program/FileScrambler.h"
#include "engine/program/ProgramInfos.h"
#include "engine/program/ProgramSettings.h"
#include "engine/program/RDSParser.h"

namespace {

using namespace ZANTITV::PROGRAM;

// Builds one 5,000-programme list and keeps it in two forms: the file at path for the load and
// save runs, and the same list as text in plain for the libxml2 baseline. The folder name carries
// the process id, so two runs at the same time do not share files, and the destructor removes the
// folder with everything in it.
struct ListFixture {
  std::filesystem::path dir;
  CString path;
  std::string plain;

  ListFixture() {
    dir = std::filesystem::temp_directory_path() / ("bench_program_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    path = CString((dir / "PI_49_5_0.xml").c_str());
    ProgramInfos list(path);
    list.name = L"Bench";
    list.SetSubtype(L"dvbt");
    for (int i = 0; i < 5000; ++i) {
      auto* p = new BaseProgramInfo();
      p->uid = i;
      p->enable = 1;
      p->SetChNo(i + 1);
      p->programname.Format(L"Programme %d", i);
      p->provider = L"Provider";
      // The frequency repeats every 49 programmes: i = 0 gives 474000, i = 48 gives 858000 and i =
      // 49 is back at 474000. The service id does not repeat, running from 1000 to 5999.
      p->frequency = {474000 + 8000 * (i % 49), 0, 8, L""};
      p->serviceid = 1000 + i;
      p->servicetype = 1;
      DeviceVideoSettings s;
      s.devicename = L"Card #1";
      p->overlaySettings.push_back(s);
      list.AddProgram(p);
    }
    list.BuildDocument(&plain);
    list.Save();
  }
  ~ListFixture() { std::filesystem::remove_all(dir); }
};

// The list is built on the first call and shared after that. The benchmarks call this ahead of
// their timed loops, so whichever runs first does not count the building.
ListFixture& Fixture() {
  static ListFixture f;
  return f;
}

// Returns the mean time of five parses in seconds. The load and save benchmarks each take it
// afresh, so both sides of a ratio come from the same run.
double PlainParseSeconds(const std::string& plain) {
  auto t0 = std::chrono::steady_clock::now();
  constexpr int kRuns = 5;
  for (int i = 0; i < kRuns; ++i) {
    xmlDocPtr doc = xmlReadMemory(plain.data(), static_cast<int>(plain.size()), nullptr, nullptr, XML_PARSE_NONET);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kRuns;
}

void BM_PlainLibxml2Parse(benchmark::State& state) {
  const std::string& plain = Fixture().plain;
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadMemory(plain.data(), static_cast<int>(plain.size()), nullptr, nullptr, XML_PARSE_NONET);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
  state.counters["bytes"] = static_cast<double>(plain.size());
}
BENCHMARK(BM_PlainLibxml2Parse)->Unit(benchmark::kMillisecond);

// Goal: at most twice the plain parse ("ratio" below 2).
void BM_LoadList5000(benchmark::State& state) {
  ListFixture& f = Fixture();
  double plain = PlainParseSeconds(f.plain);
  double total = 0;
  for (auto _ : state) {
    // A separate clock supplies the seconds for the ratio. It stops before list is destroyed,
    // while the library's own time per iteration includes the destructor.
    auto t0 = std::chrono::steady_clock::now();
    ProgramInfos list(f.path);
    // The count is checked as well, so a load that reports success with too few programmes still
    // fails the benchmark.
    if (list.Load() != 1 || list.GetCount() != 5000) state.SkipWithError("load failed");
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  // Mean load time over mean parse time: 10 iterations taking 0.3 s in total against a parse of
  // 0.02 s give 0.03 / 0.02 = 1.5.
  state.counters["ratio"] = total / static_cast<double>(state.iterations()) / plain;
}
BENCHMARK(BM_LoadList5000)->Unit(benchmark::kMillisecond);

void BM_SaveList5000(benchmark::State& state) {
  ListFixture& f = Fixture();
  ProgramInfos list(f.path);
  list.Load();
  double plain = PlainParseSeconds(f.plain);
  double total = 0;
  for (auto _ : state) {
    // Set before t0 is taken, so this call stays out of the ratio.
    list.SetType(L"digital");
    auto t0 = std::chrono::steady_clock::now();
    if (list.Save() != 1) state.SkipWithError("save failed");
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  // Saving is also measured against the plain parse, not against a plain write.
  state.counters["ratio"] = total / static_cast<double>(state.iterations()) / plain;
}
BENCHMARK(BM_SaveList5000)->Unit(benchmark::kMillisecond);

// 100,000 events for 500 services, arriving in shuffled order as a guide collection sees them.
void BM_MergeGuideEvents(benchmark::State& state) {
  constexpr int kServices = 500, kPerService = 200;
  std::vector<std::pair<int, CEpgEntry>> events;
  for (int s = 0; s < kServices; ++s) {
    for (int e = 0; e < kPerService; ++e) {
      CEpgEntry entry;
      // Each event ends exactly where the next one of its service starts, so a full list holds 200
      // adjoining entries without overlaps.
      entry.m_tStart = 1700000000 + e * 1800;
      entry.m_tEnd = entry.m_tStart + 1800;
      entry.m_strTitle = L"Event";
      events.emplace_back(s, entry);
    }
  }
  // The fixed seed gives the same order on every run, and shuffling before the loop keeps it out
  // of the timing.
  std::shuffle(events.begin(), events.end(), std::mt19937(42));
  for (auto _ : state) {
    std::vector<std::unique_ptr<CEpgList>> lists;
    // Every iteration starts from empty lists; reusing them would measure adding events that are
    // already there.
    for (int s = 0; s < kServices; ++s) lists.push_back(std::make_unique<CEpgList>());
    for (const auto& [s, entry] : events) lists[static_cast<size_t>(s)]->AddEntry(entry);
    benchmark::DoNotOptimize(lists);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(events.size()));
}
BENCHMARK(BM_MergeGuideEvents)->Unit(benchmark::kMillisecond);

void BM_RdsDecode(benchmark::State& state) {
  std::vector<std::array<WORD, 4>> groups;
  std::mt19937 rng(7);
  // Each entry has its low 11 bits clear, which leaves room for random ones: 0x2800 with 0x0123
  // becomes 0x2923. The upper five bits, the RDS group type and version, therefore come only from
  // this table.
  const WORD types[] = {0x0000, 0x0800, 0x1000, 0x2000, 0x2800, 0x4000, 0xA000, 0xE000, 0xF000};
  for (int i = 0; i < 4096; ++i) {
    WORD b = static_cast<WORD>(types[rng() % 9] | (rng() & 0x07FF));
    groups.push_back({0xD301, b, static_cast<WORD>(rng()), static_cast<WORD>(rng())});
  }
  // One parser serves all iterations, so its state carries over from one pass through the groups
  // to the next.
  CRDSParser parser;
  for (auto _ : state) {
    for (const auto& g : groups) parser.ParseGroup(g[0], g[1], g[2], g[3]);
    benchmark::DoNotOptimize(parser.GetFlags());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(groups.size()));
}
BENCHMARK(BM_RdsDecode);

}  // namespace

BENCHMARK_MAIN();
