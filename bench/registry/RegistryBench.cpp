// RegistryBench.cpp: typed reads and writes of values on an open key, beside an in-memory map
// holding the same keys and values; prints the median per call and the ratio to the map.
// The program reads its settings on every use without a cache, so reads must stay cheap.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/registry/RegKey.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHives.h"

namespace {

constexpr int kValues = 64;
constexpr const wchar_t* kKey = L"Software\\Zantivo TECHNOLOGIES, Inc.\\ZantiQuorvane\\Bench";

// Appends the index to the prefix, as in SnapshotIntervals0 to SnapshotIntervals63. The names of
// one set differ only at the end, so a comparison between them has to walk the whole prefix first.
std::vector<std::wstring> Names(const wchar_t* prefix) {
  std::vector<std::wstring> out;
  for (int i = 0; i < kValues; ++i) out.push_back(prefix + std::to_wstring(i));
  return out;
}

// Built once and returned by reference, so the timed loops index ready strings instead of
// composing names.
const std::vector<std::wstring>& DwordNames() {
  static auto n = Names(L"SnapshotIntervals");
  return n;
}
const std::vector<std::wstring>& TextNames() {
  static auto n = Names(L"VideoPlaybackSupport");
  return n;
}

// The baseline: names compared without regard to case (ASCII folding, the cheapest form), as
// the registry compares them.
struct NoCase {
  // Only a to z are folded; other characters, accented letters included, compare as they are.
  static wchar_t Up(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }
  bool operator()(const std::wstring& a, const std::wstring& b) const {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      wchar_t x = Up(a[i]), y = Up(b[i]);
      if (x != y) return x < y;
    }
    // Reached when one name begins with the other, or both are equal apart from case. The shorter
    // sorts first: Ab comes before abc. For AB and ab neither is less, so the map treats them as
    // one key.
    return a.size() < b.size();
  }
};
// A value is kept as a type tag and raw bytes, so a map read has to check the type and copy the
// data out, as a typed read does.
struct Entry {
  DWORD type;
  std::vector<BYTE> data;
};
using Map = std::map<std::wstring, std::map<std::wstring, Entry, NoCase>, NoCase>;

Map& TheMap() {
  static Map m;
  return m;
}

// The open key of the map, as the registry's open key: looked up once.
std::map<std::wstring, Entry, NoCase>& MapKey() { return TheMap()[kKey]; }

// The one key shared by all registry benchmarks. Prepare() opens it before they run and main
// closes it before the hives.
CRegKey& TheKey() {
  static CRegKey key;
  return key;
}

const std::wstring kText = L"*.mpg#*.mpeg#*.wmv#*.avi#*.asf#*.mp4#*.divx";

// Fills the registry key and the map with the same 64 numbers and 64 texts. The folder variable is
// set ahead of the first call on the key, and this must run before any benchmark, since the reads
// expect the values to exist.
void Prepare() {
  char tmpl[] = "/tmp/zanti-bench-XXXXXX";
  ::setenv("ZANTI_REGISTRY_DIR", ::mkdtemp(tmpl), 1);
  TheKey().Create(HKEY_CURRENT_USER, kKey);
  auto& values = TheMap()[kKey];
  for (int i = 0; i < kValues; ++i) {
    TheKey().SetDWORDValue(DwordNames()[i].c_str(), static_cast<DWORD>(i));
    TheKey().SetStringValue(TextNames()[i].c_str(), kText.c_str());
    DWORD v = static_cast<DWORD>(i);
    values[DwordNames()[i]] = {REG_DWORD, std::vector<BYTE>(reinterpret_cast<BYTE*>(&v), reinterpret_cast<BYTE*>(&v) + 4)};
    const auto* t = reinterpret_cast<const BYTE*>(kText.c_str());
    // The terminating null is stored too (43 characters become 44), because MapReadText reads the
    // bytes back as a null-terminated string.
    values[TextNames()[i]] = {REG_SZ, std::vector<BYTE>(t, t + (kText.size() + 1) * sizeof(WCHAR))};
  }
}

// --- reads ---

void MapReadDword(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    // The timed pass covers both map steps: MapKey() finds the key, then find() looks up the
    // value.
    const auto& values = MapKey();
    auto it = values.find(DwordNames()[i++ % kValues]);
    DWORD v = 0;
    // A missing value or one of another type leaves v at 0; the type check comes before the four
    // bytes are copied.
    if (it != values.end() && it->second.type == REG_DWORD) std::memcpy(&v, it->second.data.data(), 4);
    benchmark::DoNotOptimize(v);
  }
}

void RegistryReadDword(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    DWORD v = 0;
    benchmark::DoNotOptimize(TheKey().QueryDWORDValue(DwordNames()[i++ % kValues].c_str(), v));
    benchmark::DoNotOptimize(v);
  }
}

void MapReadText(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    const auto& values = MapKey();
    auto it = values.find(TextNames()[i++ % kValues]);
    // The string is created anew on each pass, so filling it is part of the cost here as in
    // RegistryReadText.
    CString v;
    if (it != values.end() && it->second.type == REG_SZ) v = reinterpret_cast<const WCHAR*>(it->second.data.data());
    benchmark::DoNotOptimize(v.GetString());
  }
}

void RegistryReadText(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    CString v;
    benchmark::DoNotOptimize(TheKey().QueryStringValue(TextNames()[i++ % kValues].c_str(), v));
    benchmark::DoNotOptimize(v.GetString());
  }
}

// --- writes ---

void MapWriteDword(benchmark::State& state) {
  DWORD n = 0;
  for (auto _ : state) {
    auto& values = MapKey();
    ++n;
    // Prepare() has already stored every name, so this replaces entries and the map does not grow.
    // Each write still allocates a new four-byte vector.
    values[DwordNames()[n % kValues]] = {REG_DWORD, std::vector<BYTE>(reinterpret_cast<BYTE*>(&n), reinterpret_cast<BYTE*>(&n) + 4)};
  }
}

void RegistryWriteDword(benchmark::State& state) {
  DWORD n = 0;
  for (auto _ : state) {
    // Counting up first makes each write to a name differ from the one before it in the same run:
    // name 1 receives 1, then 65, then 129.
    ++n;
    benchmark::DoNotOptimize(TheKey().SetDWORDValue(DwordNames()[n % kValues].c_str(), n));
  }
}

// A write made durable against power loss before the next one.
void RegistryWriteDwordAndFlush(benchmark::State& state) {
  DWORD n = 0;
  for (auto _ : state) {
    ++n;
    TheKey().SetDWORDValue(DwordNames()[n % kValues].c_str(), n);
    // The flush is inside the timed loop, so each iteration pays for one write and one flush.
    benchmark::DoNotOptimize(TheKey().Flush());
  }
}

// Keeps the median of every benchmark and prints the ratios after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      // Only the median aggregate is kept, under the bare function name. That name lacks suffixes
      // such as the iteration count, so Finalize() can look it up by the function's own name.
      if (r.aggregate_name == "median") medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ratio = [&](const char* what, const char* reg, const char* map) {
      // A benchmark left out by a filter has no median and reads as 0 here. With the map's median
      // at 0 the ratio prints as 0.0 instead of dividing by zero; 300 ns against 15 ns prints
      // 20.0.
      double a = medians_[reg], b = medians_[map];
      std::printf("%-28s registry %9.1f ns  map %7.1f ns  ratio %6.1f\n", what, a, b, b > 0 ? a / b : 0.0);
    };
    std::printf("\nmedian per call, registry against the in-memory map (goal for reads: ratio <= 20)\n");
    ratio("typed DWORD read", "RegistryReadDword", "MapReadDword");
    ratio("typed text read", "RegistryReadText", "MapReadText");
    ratio("DWORD write", "RegistryWriteDword", "MapWriteDword");
    ratio("DWORD write + flush", "RegistryWriteDwordAndFlush", "MapWriteDword");
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

// The repetitions are what produce the median RatioReporter collects; without them its table would
// hold zeros.
#define ZANTI_BENCH(fn) BENCHMARK(fn)->Repetitions(5)->ReportAggregatesOnly(true)
ZANTI_BENCH(MapReadDword);
ZANTI_BENCH(RegistryReadDword);
ZANTI_BENCH(MapReadText);
ZANTI_BENCH(RegistryReadText);
ZANTI_BENCH(MapWriteDword);
ZANTI_BENCH(RegistryWriteDword);
// A fixed count replaces the library's own choice: 5 repetitions of 200 make 1,000 flushed writes.
ZANTI_BENCH(RegistryWriteDwordAndFlush)->Iterations(200);

int main(int argc, char** argv) {
  Prepare();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  TheKey().Close();
  // The folder's name is fetched before the hives are closed, and the folder is removed only
  // afterwards. The error code keeps a failed removal from throwing.
  std::string dir = zplatform::registry::RegistryFolder();
  zplatform::registry::CloseHives();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
