// StartupBench.cpp: the program as a user starts it, on temporary user folders (the user's own
// settings are untouched), against a bare window program that draws one frame with the same
// libraries, in the same run. Needs an X display: run it under xvfb-run; without one every
// measurement is skipped. The screen must be 1280x720 at 24 bits:
// xvfb-run -a -s '-screen 0 1280x720x24' build/bench/startup_bench
//
// A first start on fresh folders settles on the set-up question (first_start_settled_s); the
// folders are then seeded as a set-up and scanned start leaves them, and the measured start
// runs on them: process start to the home page settled (the screen unchanged for 100 ms after
// the first picture; goal 1.0 s with the splash), the settled program's idle PSS (goal under
// 90 MB) and processor time (goal 0%). Then live TV, and channel changes by key: from the key
// to the first screen poll that shows the new channel's picture (channel_change_ms), against
// the tuning call the program logs plus two frame periods of the source
// (channel_change_goal_ms). The first key, the home menu's television, switches pages: from the
// key to the first screen that differs from the settled home page (page_switch_ms) and to live
// TV's steady picture (page_switch_steady_ms).
#include <benchmark/benchmark.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/testing/RuntimeProcesses.h"
#include "app/shell/testing/SeedHome.h"
#include "outside/engine/media/MediaBackend.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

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

// Temporary user folders, removed with everything the runs on them started.
class Home {
 public:
  Home() {
    const char* tmp = std::getenv("TMPDIR");
    path_ = (fs::path(tmp && *tmp ? tmp : "/tmp") / ("zstartup-" + std::to_string(getpid()))).string();
    for (const char* sub : {"cfg", "data", "run", "home"}) fs::create_directories(path_ + "/" + sub);
    fs::permissions(path_ + "/run", fs::perms::owner_all);
  }
  ~Home() {
    EndDaemons();
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;
  const std::string& path() const { return path_; }
  std::string log() const { return path_ + "/program.log"; }

  // The schedule service the program started runs on these folders: it ends with them, and
  // before the next start on them.
  void EndDaemons() const { zanti::shell::testing::EndProcessesOf(path_ + "/run"); }

 private:
  std::string path_;
};

// The media back-end the program runs with: scripts/run's, GStreamer with its plugin registry
// in the build tree, unless told otherwise.
struct Media {
  const char* kind;    // ZANTI_ENGINE_MEDIA
  bool sound = false;  // a sound server of the run's own, playing into a null sink
};

// A PulseAudio server of the run's own with only a null sink, so sound costs what it costs on a
// desktop without reaching the machine's speakers or its user's server. Its runtime folder is
// not the program's, so ending the program's daemons leaves it.
class SoundServer {
 public:
  explicit SoundServer(const Home& home) : runtime_(home.path() + "/sound") {
    fs::create_directories(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime_, "HOME=" + runtime_,
                                    "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin")};
    std::vector<std::string> args = {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                     "--use-pid-file=no", "--log-target=stderr",
                                     "-L", "module-null-sink sink_name=bench",
                                     "-L", "module-native-protocol-unix auth-anonymous=1"};
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = home.path() + "/sound.log";
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (posix_spawnp(&pid_, "pulseaudio", &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (pid_ > 0 && !fs::exists(Socket()) && Clock::now() < until && waitpid(pid_, nullptr, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ~SoundServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;
  bool Running() const { return pid_ > 0 && fs::exists(Socket()); }
  std::string Socket() const { return runtime_ + "/pulse/native"; }

 private:
  std::string runtime_;
  pid_t pid_ = -1;
};

// One process on `home`; its output goes to the home's log.
class Run {
 public:
  Run(const std::string& program, const std::vector<std::string>& args, const Home& home, Media media,
      const SoundServer* sound = nullptr) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "ZANTI_", 6) != 0 && std::strncmp(*e, "XDG_", 4) != 0 && std::strncmp(*e, "HOME=", 5) != 0 &&
          std::strncmp(*e, "PULSE_", 6) != 0)
        env.emplace_back(*e);
    if (sound != nullptr) {
      env.push_back("PULSE_SERVER=unix:" + sound->Socket());
      env.push_back("ZANTI_ENGINE_AUDIO=pulse");  // says so in the log when the server does not answer
    }
    env.push_back("HOME=" + home.path() + "/home");  // the first HOME in an environment is the one read
    env.push_back("XDG_CONFIG_HOME=" + home.path() + "/cfg");
    env.push_back("XDG_DATA_HOME=" + home.path() + "/data");
    env.push_back("XDG_RUNTIME_DIR=" + home.path() + "/run");
    env.push_back("ZANTI_SCREEN=window");
    env.push_back(std::string("ZANTI_ENGINE_MEDIA=") + media.kind);
    // The log lines, the tuning call's among them, go to the debugger output: the home's log.
    env.push_back("ZANTI_DEBUG_OUTPUT=1");
    if (!std::getenv("GST_REGISTRY")) env.push_back("GST_REGISTRY=" ZANTI_BIN_DIR "/../gst-registry.bin");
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
    const std::string log = home.log();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Run() { Stop(); }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  pid_t pid() const { return pid_; }

  // SIGTERM, and SIGKILL when it has not ended within a second.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// The screen's pixels in a rectangle, as 0xRRGGBB; empty when it cannot be read.
std::vector<uint32_t> Pixels(Display* d, int x, int y, int width, int height) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  std::vector<uint32_t> out;
  if (image == nullptr) return out;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) out.push_back(static_cast<uint32_t>(XGetPixel(image, col, row)) & 0xFFFFFF);
  XDestroyImage(image);
  return out;
}

// A hash of the whole screen; 0 while it is all black (nothing shown yet).
uint64_t ScreenHash(Display* d) {
  XWindowAttributes a{};
  XGetWindowAttributes(d, DefaultRootWindow(d), &a);
  uint64_t h = 1469598103934665603ull;
  bool any = false;
  for (uint32_t px : Pixels(d, 0, 0, a.width, a.height)) {
    any = any || px != 0;
    h = (h ^ px) * 1099511628211ull;
  }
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

// Processor time over ten seconds, so that one clock tick is 0.1%.
double IdleCpuPercent(pid_t pid) {
  constexpr int kIdleSeconds = 10;
  const long before = CpuTicks(pid);
  std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
  const long after = CpuTicks(pid);
  return 100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / kIdleSeconds;
}

// --- keys and the live picture ---

void PressKey(Display* d, KeySym key) {
  const KeyCode code = XKeysymToKeycode(d, key);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XFlush(d);
}

// A few pixels in the middle of the picture, clear of the on-screen display, the station name
// and the clock: one poll reads them in well under a millisecond.
constexpr int kProbeX = 636, kProbeY = 356, kProbeSide = 8;

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 12) return false;
  return true;
}

// The probe's colour when all its pixels show one that is not black; nothing otherwise.
std::optional<uint32_t> ProbeColour(Display* d) {
  const std::vector<uint32_t> px = Pixels(d, kProbeX, kProbeY, kProbeSide, kProbeSide);
  if (px.empty() || (px[0] & 0xE0E0E0) == 0) return std::nullopt;
  for (uint32_t p : px)
    if (!Near(p, px[0])) return std::nullopt;
  return px[0];
}

// The probe's colour once it has stayed the same for `steady`; nothing after `limit`.
std::optional<uint32_t> SteadyPicture(Display* d, std::chrono::milliseconds steady, std::chrono::seconds limit) {
  const auto until = Clock::now() + limit;
  std::optional<uint32_t> last;
  auto since = Clock::now();
  while (Clock::now() < until) {
    const std::optional<uint32_t> now = ProbeColour(d);
    if (!now || !last || !Near(*now, *last)) {
      last = now;
      since = Clock::now();
    } else if (Clock::now() - since >= steady) {
      return last;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

// Milliseconds from the channel key to the first poll that shows a picture other than `from`;
// -1 after five seconds.
double KeyToNewPicture(Display* d, uint32_t from) {
  const auto sent = Clock::now();
  PressKey(d, XK_Prior);
  while (Clock::now() - sent < std::chrono::seconds(5)) {
    const std::optional<uint32_t> now = ProbeColour(d);
    if (now && !Near(*now, from)) return Ms(Clock::now() - sent);
  }
  return -1;
}

// The durations of the tuning calls the program logged, in order.
std::vector<double> TuneCallsMs(const std::string& log) {
  std::ifstream f(log);
  std::vector<double> out;
  std::string line;
  const std::string mark = "tuning call took ";
  while (std::getline(f, line)) {
    const size_t at = line.find(mark);
    if (at != std::string::npos) out.push_back(std::atof(line.c_str() + at + mark.size()));
  }
  return out;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Figures {
  double firstStartSettled = -1, settled = -1, pss = -1, cpuPercent = -1;
  double channelChange = -1, channelChangeMax = -1, tuneCall = -1;
  double pageSwitch = -1, pageSwitchSteady = -1;
  std::string error;
};

// The start made at `start`: until settled, then the settled process's memory and idle
// processor time; false with the error when it did not start.
bool MeasureStart(Display* d, Clock::time_point start, const Run& run, const char* error, Figures* f) {
  if (run.pid() <= 0) {
    f->error = error;
    return false;
  }
  f->settled = SecondsToSettled(d, start);
  f->pss = PssMb(run.pid());
  f->cpuPercent = IdleCpuPercent(run.pid());
  return true;
}

Figures MeasureBare(Display* d) {
  Figures f;
  Home home;
  const auto start = Clock::now();
  Run run("/proc/self/exe", {"--bare"}, home, Media{"sim"});
  MeasureStart(d, start, run, "the bare program did not start", &f);
  return f;
}

// The live source's frame period, in milliseconds.
double FramePeriodMs() { return 1000.0 / zoutside::engine::ChannelLook{}.framesPerSecond; }

// Channel changes measured, alternating between the air's two channels.
constexpr int kChannelChanges = 11;

void MeasureChannelChanges(Display* d, const Home& home, Figures* f) {
  XTestFakeMotionEvent(d, -1, 640, 360, CurrentTime);  // the keys go to the window under the pointer
  const size_t before = TuneCallsMs(home.log()).size();
  const uint64_t homePage = ScreenHash(d);
  const auto sent = Clock::now();
  PressKey(d, XK_Return);  // the home menu's focused area: television
  while (Clock::now() - sent < std::chrono::seconds(5)) {
    if (ScreenHash(d) != homePage) {
      f->pageSwitch = Ms(Clock::now() - sent);
      break;
    }
  }
  std::optional<uint32_t> shown = SteadyPicture(d, std::chrono::milliseconds(1500), std::chrono::seconds(30));
  // The steady wait itself is not the switch's.
  if (shown) f->pageSwitchSteady = Ms(Clock::now() - sent) - 1500;
  if (!shown) {
    f->error = "live TV showed no steady picture";
    return;
  }
  std::vector<double> changes;
  for (int i = 0; i < kChannelChanges; ++i) {
    // The keys come at points spread evenly over the source's frame period: the waits for the
    // settled picture would otherwise send each one at much the same point of it.
    const double phaseMs = FramePeriodMs() * i / kChannelChanges;
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(1000 * phaseMs)));
    const double ms = KeyToNewPicture(d, *shown);
    if (ms < 0) {
      f->error = "a channel key brought no new picture";
      return;
    }
    changes.push_back(ms);
    // The change's on-screen display and the tune's tail have ended before the next key.
    shown = SteadyPicture(d, std::chrono::milliseconds(1500), std::chrono::seconds(30));
    if (!shown) {
      f->error = "the new channel's picture did not stay";
      return;
    }
  }
  f->channelChange = Median(changes);
  f->channelChangeMax = *std::max_element(changes.begin(), changes.end());
  std::vector<double> calls = TuneCallsMs(home.log());
  calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(std::min(before, calls.size())));
  // The first call is live TV's own tune; the ones after it are the channel keys'.
  if (calls.size() > 1) calls.erase(calls.begin());
  f->tuneCall = Median(calls);
}

Figures MeasureProgram(Display* d, Media media) {
  Figures f;
  Home home;
  std::optional<SoundServer> sound;
  if (media.sound) {
    sound.emplace(home);
    if (!sound->Running()) {
      f.error = "no PulseAudio server of its own could be started (is pulseaudio installed?)";
      return f;
    }
  }
  const SoundServer* server = sound ? &*sound : nullptr;
  const std::string program = ZANTI_BIN_DIR "/ZantiQuorvane";
  {
    const auto start = Clock::now();
    Run first(program, {}, home, media, server);
    if (first.pid() <= 0) {
      f.error = "the program did not start";
      return f;
    }
    f.firstStartSettled = SecondsToSettled(d, start);
  }
  home.EndDaemons();
  const std::string seeded = zanti::shell::testing::SeedHome(fs::path(home.path()) / "cfg" / "zantiquorvane",
                                                             ZANTI_BIN_DIR "/machine.db");
  if (!seeded.empty()) {
    f.error = "seeding: " + seeded;
    return f;
  }
  const auto start = Clock::now();
  Run run(program, {}, home, media, server);
  if (MeasureStart(d, start, run, "the program did not start again", &f)) MeasureChannelChanges(d, home, &f);
  return f;
}

void Report(benchmark::State& state, const Figures& program, const Figures& bare) {
  if (!program.error.empty()) {
    // A failed run shows no counters: the figures measured before the failure go with its text.
    std::ostringstream text;
    text << program.error;
    if (program.settled >= 0) text << " (settled_s " << program.settled;
    if (program.settled >= 0 && program.pageSwitch >= 0) text << ", page_switch_ms " << program.pageSwitch;
    if (program.settled >= 0 && program.pageSwitchSteady >= 0)
      text << ", page_switch_steady_ms " << program.pageSwitchSteady;
    if (program.settled >= 0) text << ")";
    const std::string message = text.str();
    state.SkipWithError(message.c_str());
  }
  state.counters["first_start_settled_s"] = program.firstStartSettled;
  state.counters["settled_s"] = program.settled;
  state.counters["idle_pss_mb"] = program.pss;
  state.counters["idle_cpu_pct"] = program.cpuPercent;
  state.counters["bare_settled_s"] = bare.settled;
  state.counters["bare_pss_mb"] = bare.pss;
  state.counters["bare_cpu_pct"] = bare.cpuPercent;
  const double framePeriod = FramePeriodMs();
  state.counters["page_switch_ms"] = program.pageSwitch;
  state.counters["page_switch_steady_ms"] = program.pageSwitchSteady;
  state.counters["channel_change_ms"] = program.channelChange;
  state.counters["channel_change_max_ms"] = program.channelChangeMax;
  state.counters["tune_call_ms"] = program.tuneCall;
  state.counters["frame_period_ms"] = framePeriod;
  state.counters["channel_change_goal_ms"] = program.tuneCall < 0 ? -1 : program.tuneCall + 2 * framePeriod;
}

void BM_Program(benchmark::State& state, Media media) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    state.SkipWithError("no X display: run under xvfb-run");
    return;
  }
  // The probes read the middle of the picture on a 1280x720 screen; xvfb-run's own is 1280x1024.
  if (DisplayWidth(d, DefaultScreen(d)) != 1280 || DisplayHeight(d, DefaultScreen(d)) != 720 ||
      DefaultDepth(d, DefaultScreen(d)) < 24) {
    XCloseDisplay(d);
    state.SkipWithError("the screen is not 1280x720x24: run under xvfb-run -s '-screen 0 1280x720x24'");
    return;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
    XCloseDisplay(d);
    state.SkipWithError("the X server has no XTEST extension");
    return;
  }
  Figures bare, program;
  for (auto _ : state) {
    bare = MeasureBare(d);
    program = MeasureProgram(d, media);
  }
  XCloseDisplay(d);
  Report(state, program, bare);
}
// As scripts/run starts it, with sound playing into a server of its own, then silent, then with
// the simulated card's still pictures.
BENCHMARK_CAPTURE(BM_Program, gst_sound, Media{"gst", true})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Program, gst, Media{"gst"})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Program, sim, Media{"sim"})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--bare") == 0) return RunBare();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
