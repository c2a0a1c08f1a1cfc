// LoadBench.cpp: the load a satellite user's installation brings, each at 1x, 2x and 4x its
// size, with the growth factor of the time (and of the memory) from 1x: adding timers to the
// schedule service (goal: 2,000 in under 2 s, none over 2 ms), loading a channel list (goal:
// 10,000 channels in under 0.1 s and 20 MB) and merging one service's guide events (goal:
// 100,000 events, linear). A growth near 2 and 4 is linear; near 4 and 16 quadratic.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/program/EpgList.h"
#include "engine/program/ProgramInfos.h"
#include "outside/common/UnixSocket.h"
#include "outside/services/schedule/ScheduleProtocol.h"
#include "outside/services/schedule/ScheduleServer.h"
#include "outside/services/schedule/testing/TestRecords.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
namespace zs = zoutside::schedule;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

fs::path Scratch(const char* name) {
  fs::path dir = fs::temp_directory_path() / ("zload-" + std::to_string(::getpid()) + "-" + name);
  fs::create_directories(dir);
  return dir;
}

// Runs `measure` at 1x, 2x and 4x of `base` and reports the time of each and the growth.
void Grow(benchmark::State& state, const char* name, int base, const std::function<double(int)>& measure) {
  double t[3] = {};
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) t[k] = measure(base << k);
  }
  state.counters["s_1x"] = t[0];
  state.counters["s_2x"] = t[1];
  state.counters["s_4x"] = t[2];
  state.counters["growth_2x"] = t[1] / t[0];
  state.counters["growth_4x"] = t[2] / t[0];
  std::printf("%s: %d %.4f s, %d %.4f s, %d %.4f s; growth %.2f and %.2f\n", name, base, t[0],
              base * 2, t[1], base * 4, t[2], t[1] / t[0], t[2] / t[0]);
}

// --- timers ---

// The single adds of one run: the slowest, the 99th percentile, the median and how many took
// over 2 ms, with how long the slowest (and all over 2 ms together) waited for a processor:
// the time the client's and the service loop's threads were ready to run but not running
// (the kernel's run delay of each), a wait the service's own work does not cause.
struct AddTimes {
  double slowest = 0, p99 = 0, median = 0;
  double slowestWaited = 0, slowWaited = 0, slowTotal = 0;
  int over2ms = 0;
};

// Seconds the thread has waited on a run queue so far (the second field of its schedstat), -1
// when the kernel keeps no such count.
double RunDelay(pid_t tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/schedstat");
  unsigned long long running = 0, waiting = 0;
  if (!(in >> running >> waiting)) return -1;
  return static_cast<double>(waiting) / 1e9;
}

// `count` once entries of one device back to back, added through the service's socket.
double AddTimers(int count, AddTimes* times) {
  const fs::path dir = Scratch("timers");
  zs::ScheduleServer::Options options{(dir / "s.sock").string(), (dir / "s.db").string(), ""};
  std::string error;
  auto server = zs::ScheduleServer::Create(options, &error);
  if (!server) {
    std::fprintf(stderr, "no service: %s\n", error.c_str());
    return 0;
  }
  std::atomic<bool> stop{false};
  std::atomic<pid_t> loopTid{0};
  std::thread loop([&] {
    loopTid = ::gettid();
    server->Run(stop);
  });
  while (loopTid == 0) std::this_thread::yield();
  const pid_t tids[2] = {::gettid(), loopTid};
  const auto waited = [&tids] { return RunDelay(tids[0]) + RunDelay(tids[1]); };
  const int fd = zoutside::common::ConnectUnix(options.socketPath, SOCK_SEQPACKET);
  const int64_t first = static_cast<int64_t>(::time(nullptr)) + 3600;
  struct Add {
    double took, waited;
  };
  std::vector<Add> each;
  each.reserve(static_cast<size_t>(count));
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    const std::string digits = std::to_string(i);  // one string: both ends of the range from it
    const std::u16string id = u"SI_" + std::u16string(digits.begin(), digits.end());
    const std::string record = zs::testing::MakeBasic(zs::testing::Spec().Id(id).Start(first + i * 1800).Duration(30));
    const double waitedBefore = waited();
    const auto one = Clock::now();
    std::string answer;
    zs::Packet reply;
    if (!zs::SendPacket(fd, zs::EncodePacket({zs::kAdd, 0, 0, record})) || !zs::ReceivePacket(fd, &answer, 10000) ||
        !zs::DecodePacket(answer, &reply) || reply.head != 0) {
      std::fprintf(stderr, "add %d refused\n", i);
      break;
    }
    const double took = Seconds(one);
    // Both threads may wait at once (the client after sending, the loop before reading).
    each.push_back({took, std::min(took, waited() - waitedBefore)});
  }
  const double total = Seconds(start);
  *times = {};
  if (!each.empty()) {
    std::sort(each.begin(), each.end(), [](const Add& a, const Add& b) { return a.took < b.took; });
    times->slowest = each.back().took;
    times->slowestWaited = each.back().waited;
    times->p99 = each[each.size() * 99 / 100].took;
    times->median = each[each.size() / 2].took;
    for (const Add& a : each) {
      if (a.took <= 0.002) continue;
      ++times->over2ms;
      times->slowTotal += a.took;
      times->slowWaited += a.waited;
    }
  }
  ::close(fd);
  stop = true;
  loop.join();
  server.reset();
  fs::remove_all(dir);
  return total;
}

void BM_AddTimers(benchmark::State& state) {
  AddTimes times;
  Grow(state, "timers added", 500, [&](int n) { return AddTimers(n, &times); });
  state.counters["slowest_add_ms_4x"] = times.slowest * 1000;
  state.counters["p99_add_ms_4x"] = times.p99 * 1000;
  state.counters["median_add_ms_4x"] = times.median * 1000;
  state.counters["adds_over_2ms_4x"] = times.over2ms;
  std::printf(
      "BM_AddTimers: at 2000, slowest add %.2f ms (%.2f ms of it waiting for a processor), 99th percentile "
      "%.3f ms, median %.3f ms; %d over 2 ms, %.1f of their %.1f ms waiting for a processor\n",
      times.slowest * 1000, times.slowestWaited * 1000, times.p99 * 1000, times.median * 1000, times.over2ms,
      times.slowWaited * 1000, times.slowTotal * 1000);
}
BENCHMARK(BM_AddTimers)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- channel lists ---

// A satellite list of `count` channels, written once per size.
CString WriteList(const fs::path& dir, int count) {
  CString path((dir / ("PI_1_6_" + std::to_string(count) + ".xml")).c_str());
  ZANTITV::PROGRAM::ProgramInfos list(path);
  list.name = L"Astra";
  list.SetSubtype(L"dvbs");
  for (int i = 0; i < count; ++i) {
    auto* p = new ZANTITV::PROGRAM::BaseProgramInfo();
    p->uid = i + 1;
    p->enable = 1;
    p->SetChNo(i + 1);
    p->programname.Format(L"Channel %d", i);
    p->provider = L"Provider";
    p->SatelliteName = L"Astra 19.2E";
    p->frequency = {10714000 + 250 * (i % 400), 0, 0, L""};
    p->SymbolRate = 22000;
    p->serviceid = 1000 + i;
    p->servicetype = 1;
    list.AddProgram(p);
  }
  list.Save();
  return path;
}

// A line "<name>: <n> kB" of the process's status, in kB.
long StatusKb(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + std::strlen(name));
  return -1;
}

// Seconds to load the list, and in *peakMb how far the load raised the resident memory at its
// peak, measured in a child whose peak is reset first, so that each size starts alike.
double LoadList(const CString& path, int count, double* peakMb) {
  int fds[2];
  if (::pipe(fds) != 0) return 0;
  const pid_t child = ::fork();
  if (child == 0) {
    ::malloc_trim(0);  // the heap the parent freed would hide what the load takes
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long before = StatusKb("VmRSS:");
    const auto start = Clock::now();
    ZANTITV::PROGRAM::ProgramInfos list(path);
    const int loaded = list.Load() == 1 ? list.GetCount() : -1;
    const double took = Seconds(start);
    const double result[2] = {loaded == count ? took : -1, static_cast<double>(StatusKb("VmHWM:") - before) / 1024};
    (void)!::write(fds[1], result, sizeof result);
    ::_exit(0);
  }
  double result[2] = {-1, 0};
  (void)!::read(fds[0], result, sizeof result);
  ::waitpid(child, nullptr, 0);
  ::close(fds[0]);
  ::close(fds[1]);
  *peakMb = result[1];
  return result[0];
}

void BM_LoadChannelList(benchmark::State& state) {
  const fs::path dir = Scratch("lists");
  CString paths[3];
  for (int k = 0; k < 3; ++k) paths[k] = WriteList(dir, 10000 << k);
  double peak[3] = {};
  Grow(state, "channels loaded", 10000, [&](int n) {
    const int k = n == 10000 ? 0 : n == 20000 ? 1 : 2;
    return LoadList(paths[k], n, &peak[k]);
  });
  state.counters["peak_mb_1x"] = peak[0];
  state.counters["peak_mb_4x"] = peak[2];
  std::printf("BM_LoadChannelList: peak %.1f MB, %.1f MB, %.1f MB\n", peak[0], peak[1], peak[2]);
  fs::remove_all(dir);
}
BENCHMARK(BM_LoadChannelList)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- guide merges ---

// One service's `count` events of half an hour, merged in the order a collection sees them:
// in time order, with every tenth section of eight events arriving a round late.
double MergeGuide(int count) {
  std::vector<CEpgEntry> events(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    events[static_cast<size_t>(i)].m_tStart = 1700000000 + static_cast<int64_t>(i) * 1800;
    events[static_cast<size_t>(i)].m_tEnd = events[static_cast<size_t>(i)].m_tStart + 1800;
    events[static_cast<size_t>(i)].m_strTitle = L"Event";
  }
  for (int s = 0; s + 16 <= count; s += 80)
    std::rotate(events.begin() + s, events.begin() + s + 8, events.begin() + s + 16);
  const auto start = Clock::now();
  CEpgList list;
  for (const CEpgEntry& e : events) list.AddEntry(e);
  benchmark::DoNotOptimize(list.GetCount());
  return Seconds(start);
}

void BM_MergeOneServicesGuide(benchmark::State& state) { Grow(state, "guide events merged", 25000, MergeGuide); }
BENCHMARK(BM_MergeOneServicesGuide)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
