// StartupBench.cpp: process start to the home page settled (the screen unchanged for 100 ms
// after the first picture; goal 1.0 s with the splash), then the settled program's idle PSS
// (goal under 90 MB) and processor time (goal 0%), each against a bare window program that
// draws one frame with the same libraries, in the same run. Needs an X display: run it under
// xvfb-run; without one every measurement is skipped. The program runs on temporary user
// folders, so the user's own settings are untouched.
#include <benchmark/benchmark.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// --- the bare program: one window, one frame ---

LRESULT CALLBACK BareProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    HBRUSH b = CreateSolidBrush(RGB(20, 121, 247));
    FillRect(dc, &ps.rcPaint, b);
    DeleteObject(b);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

int RunBare() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = BareProc;
  wc.lpszClassName = L"ZBenchBare";
  RegisterClassExW(&wc);
  HWND h = CreateWindowExW(0, L"ZBenchBare", L"Bare", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 720, nullptr, nullptr,
                           nullptr, nullptr);
  if (!h) return 2;
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  return 0;
}

// --- the parent ---

struct Run {
  pid_t pid = -1;
  std::string home;  // temporary user folders
};

Run Spawn(const std::string& program, const std::vector<std::string>& args) {
  Run r;
  const char* tmp = std::getenv("TMPDIR");
  r.home = (std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("zstartup-" + std::to_string(getpid()))).string();
  for (const char* sub : {"cfg", "data", "run"}) std::filesystem::create_directories(r.home + "/" + sub);
  std::filesystem::permissions(r.home + "/run", std::filesystem::perms::owner_all);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back("XDG_CONFIG_HOME=" + r.home + "/cfg");
  env.push_back("XDG_DATA_HOME=" + r.home + "/data");
  env.push_back("XDG_RUNTIME_DIR=" + r.home + "/run");
  env.push_back("ZANTI_SCREEN=window");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (posix_spawn(&r.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) r.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return r;
}

void Stop(Run& r) {
  if (r.pid > 0) {
    kill(r.pid, SIGTERM);
    for (int i = 0; i < 50 && waitpid(r.pid, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (waitpid(r.pid, nullptr, WNOHANG) == 0) {
      kill(r.pid, SIGKILL);
      waitpid(r.pid, nullptr, 0);
    }
  }
  // The schedule daemon the program started runs on these folders: it ends with them.
  std::error_code listing;
  for (auto it = std::filesystem::directory_iterator("/proc", listing); !listing && it != std::filesystem::directory_iterator();
       it.increment(listing)) {
    const auto& entry = *it;
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream environ_file(entry.path() / "environ");
    std::string text((std::istreambuf_iterator<char>(environ_file)), std::istreambuf_iterator<char>());
    if (text.find("XDG_RUNTIME_DIR=" + r.home + "/run") != std::string::npos) kill(std::atoi(name.c_str()), SIGTERM);
  }
  std::error_code ignored;
  std::filesystem::remove_all(r.home, ignored);
}

// A hash of the whole screen; 0 while it is all black (nothing shown yet).
uint64_t ScreenHash(Display* d) {
  Window root = DefaultRootWindow(d);
  XWindowAttributes a{};
  XGetWindowAttributes(d, root, &a);
  XImage* image = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (image == nullptr) return 0;
  uint64_t h = 1469598103934665603ull;
  bool any = false;
  const size_t bytes = static_cast<size_t>(image->bytes_per_line) * image->height;
  for (size_t i = 0; i < bytes; i += 4) {
    const uint32_t px = *reinterpret_cast<uint32_t*>(image->data + i) & 0xFFFFFF;
    any = any || px != 0;
    h = (h ^ px) * 1099511628211ull;
  }
  XDestroyImage(image);
  return any ? h : 0;
}

// Seconds from start until the screen has stayed the same for 100 ms; -1 after 20 s.
double SecondsToSettled(Display* d, Clock::time_point start) {
  uint64_t last = 0;
  Clock::time_point since = start;
  while (Clock::now() - start < std::chrono::seconds(20)) {
    const uint64_t now = ScreenHash(d);
    if (now != last) {
      last = now;
      since = Clock::now();
    } else if (now != 0 && Clock::now() - since >= std::chrono::milliseconds(100)) {
      return std::chrono::duration<double>(since - start).count();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

double PssMb(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("Pss:", 0) == 0) return std::atol(line.c_str() + 4) / 1024.0;
  return -1;
}

// utime + stime of the process, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  return utime + stime;
}

struct Figures {
  double settled = -1, pss = -1, cpuPercent = -1;
};

Figures Measure(const std::string& program, const std::vector<std::string>& args, Display* d) {
  Figures f;
  const auto start = Clock::now();
  Run r = Spawn(program, args);
  if (r.pid > 0) {
    f.settled = SecondsToSettled(d, start);
    f.pss = PssMb(r.pid);
    // Ten seconds, so that one clock tick of processor time is 0.1%.
    constexpr int kIdleSeconds = 10;
    const long before = CpuTicks(r.pid);
    std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
    const long after = CpuTicks(r.pid);
    f.cpuPercent = 100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / kIdleSeconds;
  }
  Stop(r);
  return f;
}

void BM_StartupToSettledHome(benchmark::State& state) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    state.SkipWithError("no X display: run under xvfb-run");
    return;
  }
  Figures bare, program;
  for (auto _ : state) {
    bare = Measure("/proc/self/exe", {"--bare"}, d);
    program = Measure(ZANTI_BIN_DIR "/ZantiQuorvane", {}, d);
  }
  XCloseDisplay(d);
  state.counters["settled_s"] = program.settled;
  state.counters["bare_settled_s"] = bare.settled;
  state.counters["idle_pss_mb"] = program.pss;
  state.counters["bare_pss_mb"] = bare.pss;
  state.counters["idle_cpu_pct"] = program.cpuPercent;
  state.counters["bare_cpu_pct"] = bare.cpuPercent;
}
BENCHMARK(BM_StartupToSettledHome)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--bare") == 0) return RunBare();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
