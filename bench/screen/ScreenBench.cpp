// ScreenBench.cpp: what the screen costs on a real desktop against the headless screen, in one
// run: wake-ups of an idle program with one window (goal 0 without timers), processor time of
// a 25 fps repaint of one 320 x 180 area of a 1280 x 720 screen (goal at most 1.5 times the
// headless screen's) and the memory (PSS) of an idle program (goal at most 15 MB more).
// Each measurement runs this program again as a child with ZANTI_SCREEN=window or headless;
// the window form needs an X display (run under xvfb-run) and is skipped without one.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

extern char** environ;

namespace {

constexpr int kFrames = 50;  // two seconds at 25 fps
constexpr RECT kArea{480, 270, 800, 450};

// --- the child ---

double CpuMsNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The repaints' processor time, from the first frame on (the start is not what is measured).
double g_firstFrameCpu = 0;

LRESULT RepaintProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  static int frame = 0;
  switch (m) {
    case WM_TIMER:
      if (frame == 0) g_firstFrameCpu = CpuMsNow();
      if (++frame > kFrames) {
        std::printf("%f\n", CpuMsNow() - g_firstFrameCpu);
        std::fflush(stdout);
        PostQuitMessage(0);
      }
      InvalidateRect(h, &kArea, FALSE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      HBRUSH b = CreateSolidBrush(RGB(frame * 5 % 256, 80, 160));
      FillRect(dc, &kArea, b);
      DeleteObject(b);
      EndPaint(h, &ps);
      return 0;
    }
  }
  return DefWindowProcW(h, m, w, l);
}

int RunChild(bool repaint) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = RepaintProc;
  wc.lpszClassName = L"ZBenchScreen";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  RegisterClassExW(&wc);
  HWND h = CreateWindowExW(0, L"ZBenchScreen", L"Screen bench", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 720, nullptr,
                           nullptr, nullptr, nullptr);
  if (!h) return 2;
  if (repaint) SetTimer(h, 1, 40, nullptr);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  return 0;
}

// --- the parent ---

struct Child {
  pid_t pid = -1;
  int out = -1;  // the child's standard output
};

Child Start(const char* mode, const char* screen) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "ZANTI_SCREEN=", 13) != 0) env.push_back(*e);
  env.push_back(std::string("ZANTI_SCREEN=") + screen);
  env.push_back("ZANTI_SCREEN_SIZE=1280x720");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg = std::string("--child=") + mode;
  char self[] = "/proc/self/exe";
  char* argv[] = {self, arg.data(), nullptr};
  Child c;
  int fds[2];
  if (pipe(fds) != 0) return c;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  if (posix_spawn(&c.pid, "/proc/self/exe", &actions, nullptr, argv, envp.data()) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  c.out = fds[0];
  return c;
}

// The processor time (ms) a repainting child reports as it ends.
double WaitCpuMs(Child c) {
  std::string text;
  char buf[64];
  for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(c.out);
  int status = 0;
  waitpid(c.pid, &status, 0);
  return text.empty() ? -1 : std::atof(text.c_str());
}

void Stop(Child c) {
  kill(c.pid, SIGKILL);
  close(c.out);
  int status = 0;
  waitpid(c.pid, &status, 0);
}

// Context switches of every thread of the process: each is a wake-up.
long Switches(pid_t pid) {
  long total = 0;
  std::string dir = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream f(dir + "/" + e->d_name + "/status");
      std::string line;
      while (std::getline(f, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
          total += std::atol(line.c_str() + line.find(':') + 1);
    }
    closedir(d);
  }
  return total;
}

double PssMb(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("Pss:", 0) == 0) return std::atol(line.c_str() + 4) / 1024.0;
  return -1;
}

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// An idle child, settled, measured by `probe` after `quiet` more seconds.
template <typename Probe>
auto Idle(const char* screen, double quiet, Probe probe) {
  Child c = Start("idle", screen);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  auto v = probe(c.pid, quiet);
  Stop(c);
  return v;
}

double WakeupsPerSecond(pid_t pid, double seconds) {
  const long a = Switches(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  return (Switches(pid) - a) / seconds;
}

void BM_IdleWakeups(benchmark::State& state) {
  if (!HaveDisplay()) return state.SkipWithError("needs an X display: run under xvfb-run");
  for (auto _ : state) {
    state.counters["window_per_s"] = Idle("window", 2.0, WakeupsPerSecond);
    state.counters["headless_per_s"] = Idle("headless", 2.0, WakeupsPerSecond);
  }
}

void BM_RepaintCpu(benchmark::State& state) {
  if (!HaveDisplay()) return state.SkipWithError("needs an X display: run under xvfb-run");
  for (auto _ : state) {
    const double window = WaitCpuMs(Start("repaint", "window"));
    const double headless = WaitCpuMs(Start("repaint", "headless"));
    state.counters["window_cpu_ms"] = window;
    state.counters["headless_cpu_ms"] = headless;
    state.counters["ratio"] = headless > 0 ? window / headless : 0;  // goal <= 1.5
  }
}

void BM_IdlePss(benchmark::State& state) {
  if (!HaveDisplay()) return state.SkipWithError("needs an X display: run under xvfb-run");
  for (auto _ : state) {
    auto pss = [](pid_t pid, double) { return PssMb(pid); };
    const double window = Idle("window", 0, pss);
    const double headless = Idle("headless", 0, pss);
    state.counters["window_mb"] = window;
    state.counters["headless_mb"] = headless;
    state.counters["extra_mb"] = window - headless;  // goal <= 15
  }
}

BENCHMARK(BM_IdleWakeups)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintCpu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdlePss)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], "--child=", 8) == 0) return RunChild(std::strcmp(argv[1] + 8, "repaint") == 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
