// ProgramOnX_test.cpp: the program as a user starts it, on a private X server (Xvfb) with its own
// user folders: the home menu comes up on the screen, Enter opens live TV with a picture, a
// channel key changes the channel under its on-screen display, and the program ends cleanly
// (exit code 0, in order) on SIGTERM, on SIGINT, on Alt+F4 and on the window manager's close;
// and a new user's first hour (the set-up question over three starts; a scan and sweep; on a
// scanned home the bars, the keys and the remote tool). Waits on what the screen shows and on
// the process, with generous limits; skipped without Xvfb.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/testing/RuntimeProcesses.h"
#include "app/shell/testing/SeedHome.h"
#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/testing/MediaProbe.h"
#include "platform/base/testing/TempDir.h"
#include "platform/win/testing/XServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using zanti::shell::testing::AirChannel;
using zplatform::base::testing::TempDir;
using zplatform::win::testing::XServer;

// The program on the server, with user folders of its own; killed if a test leaves it running.
class Program {
 public:
  // `media`: ZANTI_ENGINE_MEDIA's value.
  Program(const XServer& x, const TempDir& home, const char* media = "sim") : runtime_(home.path() / "run") {
    for (const char* sub : {"cfg", "data", "run", "home"}) fs::create_directories(home.path() / sub);
    fs::permissions(runtime_, fs::perms::owner_all);
    std::vector<std::string> env;
    // None of the test program's own settings (its registry folder, its screen, its home): the
    // program's defaults.
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "ZANTI_", 6) != 0 && std::strncmp(*e, "XDG_", 4) != 0 &&
          std::strncmp(*e, "HOME=", 5) != 0)
        env.emplace_back(*e);
    env.push_back("DISPLAY=" + x.display());
    env.push_back("HOME=" + home.Narrow("home"));
    env.push_back("XDG_CONFIG_HOME=" + home.Narrow("cfg"));
    env.push_back("XDG_DATA_HOME=" + home.Narrow("data"));
    env.push_back("XDG_RUNTIME_DIR=" + runtime_.string());
    env.push_back(std::string("ZANTI_ENGINE_MEDIA=") + media);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = ZANTI_BIN_DIR "/ZantiQuorvane";
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = home.Narrow("program.log");
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    // The schedule service the program started runs on these folders: it ends with the test,
    // and before they are removed.
    zanti::shell::testing::EndProcessesOf(runtime_);
  }
  pid_t pid() const { return pid_; }
  const fs::path& runtime() const { return runtime_; }

  // Until the program ended (its wait status) or the limit passed (-1); `meanwhile` runs every
  // half second while it lives.
  int WaitForEnd(std::chrono::seconds limit, const std::function<void()>& meanwhile = nullptr) {
    const auto until = Clock::now() + limit;
    auto next = Clock::now();
    while (Clock::now() < until) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      if (meanwhile && Clock::now() >= next) {
        meanwhile();
        next = Clock::now() + std::chrono::milliseconds(500);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

 private:
  fs::path runtime_;
  pid_t pid_ = -1;
};

// The server's screen as 0xRRGGBB pixels; empty when it cannot be read.
std::vector<uint32_t> Screen(Display* d, int* width) {
  const Window root = DefaultRootWindow(d);
  XWindowAttributes a{};
  XGetWindowAttributes(d, root, &a);
  XImage* image = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  std::vector<uint32_t> pixels;
  if (image == nullptr) return pixels;
  *width = a.width;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

// The home menu's look: its title band is blue from edge to edge, under a screen that is
// otherwise not black.
bool ShowsTheHomeMenu(Display* d) {
  int width = 0;
  const std::vector<uint32_t> pixels = Screen(d, &width);
  if (pixels.empty() || width < 1280) return false;
  for (int x : {20, 520, 1260}) {
    const uint32_t px = pixels[static_cast<size_t>(100) * width + x];
    const int r = static_cast<int>(px >> 16), g = static_cast<int>((px >> 8) & 0xFF), b = static_cast<int>(px & 0xFF);
    if (!(b > 100 && b > r + 40 && b > g)) return false;
  }
  return true;
}

bool WaitForHomeMenu(Display* d, std::chrono::seconds limit) {
  const auto until = Clock::now() + limit;
  while (Clock::now() < until) {
    if (ShowsTheHomeMenu(d)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// Live TV: the page's picture covers the screen where the home menu had its title band, and it is
// not the empty window's black (without a scan the tuner shows snow).
bool ShowsAPicture(Display* d) {
  int width = 0;
  const std::vector<uint32_t> pixels = Screen(d, &width);
  if (pixels.empty() || width < 1280 || ShowsTheHomeMenu(d)) return false;
  int lit = 0, samples = 0;
  for (int y = 100; y < 700; y += 50)
    for (int x = 40; x < 1240; x += 100, ++samples)
      if ((pixels[static_cast<size_t>(y) * width + x] & 0xF0F0F0) != 0) ++lit;
  return lit * 2 > samples;
}

bool WaitFor(const std::function<bool()>& shown, std::chrono::seconds limit) {
  const auto until = Clock::now() + limit;
  while (Clock::now() < until) {
    if (shown()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// The channels' own colours (the carrier palette of the simulated card).
std::set<uint32_t> ChannelColours() {
  std::set<uint32_t> colours;
  for (int i = 0; i < 8; ++i) colours.insert(zoutside::engine::LookOfCarrier("", i).colour & 0xFFFFFF);
  return colours;
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 8) return false;
  return true;
}

// The live picture's area on a grid fine enough to meet the OSD's text.
std::vector<uint32_t> PictureSamples(Display* d) {
  int width = 0;
  const std::vector<uint32_t> pixels = Screen(d, &width);
  std::vector<uint32_t> out;
  if (pixels.empty() || width < 1280) return out;
  for (int y = 60; y < 700; y += 16)
    for (int x = 20; x < 1260; x += 16) out.push_back(pixels[static_cast<size_t>(y) * width + x]);
  return out;
}

// The channel colour most samples show, when most do; 0 otherwise.
uint32_t ChannelShown(const std::vector<uint32_t>& samples) {
  for (uint32_t colour : ChannelColours()) {
    size_t n = 0;
    for (uint32_t s : samples) n += Near(s, colour) ? 1 : 0;
    if (!samples.empty() && n * 3 > samples.size() * 2) return colour;
  }
  return 0;
}

// The window manager's close: WM_DELETE_WINDOW to each top-level window of the program's that
// takes it.
void CloseLikeTheWindowManager(Display* d, pid_t pid) {
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
  const Atom wmPid = XInternAtom(d, "_NET_WM_PID", False);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool ours = XGetWindowProperty(d, children[i], wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                         &after, &data) == Success &&
                      data != nullptr && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    if (data) XFree(data);
    if (!ours) continue;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = children[i];
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(deleteWindow);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, children[i], False, NoEventMask, &e);
  }
  if (children) XFree(children);
  XFlush(d);
}

void Keys(const XServer& x, const char* keys) {
  const std::string command = "DISPLAY=" + x.display() + " xdotool mousemove 640 360 key " + keys + " >/dev/null 2>&1";
  [[maybe_unused]] const int ignored = std::system(command.c_str());
}

// The pointer moved to (x, y), with a click when asked.
void Pointer(const XServer& x, int px, int py, bool click = false) {
  const std::string command = "DISPLAY=" + x.display() + " xdotool mousemove " + std::to_string(px) + " " +
                              std::to_string(py) + (click ? " click 1" : "") + " >/dev/null 2>&1";
  [[maybe_unused]] const int ignored = std::system(command.c_str());
}

// A remote key pressed through the tool the README names, beside the program.
int Remote(const Program& p, int code) {
  const std::string command = "XDG_RUNTIME_DIR=" + p.runtime().string() + " " ZANTI_BIN_DIR "/zanti-remote-send press " +
                              std::to_string(code) + " >/dev/null 2>&1";
  return std::system(command.c_str());
}

// The TV menu: its frame picture's left edge beside the framed video (16:9 at 1280 x 720).
bool ShowsTheTvMenu(Display* d) {
  int width = 0;
  const std::vector<uint32_t> pixels = Screen(d, &width);
  if (pixels.empty() || width < 1280) return false;
  const uint32_t edge = pixels[static_cast<size_t>(450) * width + 436];
  return Near(edge, 0x384D66) || Near(edge, 0x40A8F5);
}

// Enter on the home menu's "Television" opens the TV menu, whose Live button has the focus:
// Enter again there until a channel's picture fills the screen; the colour shown, 0 on timeout.
uint32_t EnterLiveTv(const XServer& x, Display* d, std::chrono::seconds limit) {
  uint32_t shown = 0;
  WaitFor(
      [&] {
        if ((shown = ChannelShown(PictureSamples(d))) != 0) return true;
        if (ShowsTheTvMenu(d)) Keys(x, "Return");
        return WaitFor([&] { return (shown = ChannelShown(PictureSamples(d))) != 0; }, std::chrono::seconds(2));
      },
      limit);
  return shown;
}

uint32_t PixelAt(const std::vector<uint32_t>& pixels, int width, int x, int y) {
  return pixels[static_cast<size_t>(y) * width + x];
}

bool Dark(uint32_t px) { return (px >> 16 & 0xFF) < 0x50 && (px >> 8 & 0xFF) < 0x60 && (px & 0xFF) < 0x70; }

// A box in the middle of the screen: its dark face.
bool ShowsABox(Display* d) {
  int width = 0;
  const std::vector<uint32_t> pixels = Screen(d, &width);
  if (pixels.empty() || width < 1280) return false;
  for (auto [x, y] : {std::pair{700, 230}, std::pair{800, 250}, std::pair{600, 400}})
    if (!Dark(PixelAt(pixels, width, x, y))) return false;
  return true;
}

// The set-up question over the home menu, where the home menu is light.
bool ShowsTheSetupQuestion(Display* d) { return ShowsTheHomeMenu(d) && ShowsABox(d); }

// Samples along the top and bottom edges that the title and function bars cover: none shows
// the channel's colour.
bool ShowsTheBars(Display* d, uint32_t channel) {
  int width = 0;
  const std::vector<uint32_t> pixels = Screen(d, &width);
  if (pixels.empty() || width < 1280) return false;
  // The function bar lies at the bottom left.
  for (int x = 160; x <= 1120; x += 80)
    if (Near(PixelAt(pixels, width, x, 20), channel)) return false;
  for (int x = 80; x <= 720; x += 80)
    if (Near(PixelAt(pixels, width, x, 700), channel)) return false;
  return true;
}

// An item of the OSD's main place (the top right) over the channel's picture.
bool ShowsAnOsdItem(Display* d, uint32_t channel) {
  int width = 0;
  const std::vector<uint32_t> pixels = Screen(d, &width);
  if (pixels.empty() || width < 1280) return false;
  int other = 0;
  for (int y = 40; y < 200; y += 4)
    for (int x = 1060; x < 1270; x += 4) other += Near(PixelAt(pixels, width, x, y), channel) ? 0 : 1;
  return other > 20;
}

// Each test's own X server and a connection to it, closed however the test ends.
class ProgramOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    d = XOpenDisplay(x.display().c_str());
    ASSERT_NE(d, nullptr);
  }
  void TearDown() override {
    if (d != nullptr) XCloseDisplay(d);
  }
  // Typing and clicking go through xdotool.
  static bool HasXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

  XServer x;
  Display* d = nullptr;
};

TEST_F(ProgramOnX, TheHomeMenuShowsAndEachWayOfEndingEndsTheProgramCleanly) {
  const bool xdotool = HasXdotool();
  pid_t livePid = -1;  // the program of the live TV case
  struct Case {
    const char* name;
    bool needsKeys;
    std::function<void(Program&)> end;      // once, when the home menu shows
    std::function<void()> meanwhile;        // again while the program lives
    std::function<void(const TempDir&)> prepare = nullptr;  // the user folders before the start
  } cases[] = {
      {"SIGTERM", false, [](Program& p) { kill(p.pid(), SIGTERM); }, nullptr},
      {"SIGINT", false, [](Program& p) { kill(p.pid(), SIGINT); }, nullptr},
      // The first start asks whether to run the set-up: Alt+F4 answers the box, then closes.
      {"Alt+F4", true, [&](Program&) { Keys(x, "alt+F4"); }, [&] { Keys(x, "alt+F4"); }},
      // No to the set-up question, Enter on "Television" and No to the scan: live TV shows the
      // tuner's picture, then the window manager closes the window.
      {"live TV, then the window manager's close", true,
       [&](Program& p) {
         livePid = p.pid();
         Keys(x, "Right Return");
         ASSERT_TRUE(WaitFor([&] { return ShowsTheHomeMenu(d); }, std::chrono::seconds(30)));
         Keys(x, "Return");
         // Without channels the tuner offers a scan first: not now.
         ASSERT_TRUE(WaitFor(
             [&] {
               if (WaitFor([&] { return ShowsAPicture(d); }, std::chrono::seconds(3))) return true;
               Keys(x, "Right Return");
               return false;
             },
             std::chrono::seconds(60)))
             << "live TV shows a picture";
         CloseLikeTheWindowManager(d, p.pid());
       },
       // A box that came up meanwhile takes the close to itself: it is answered No first.
       [&] {
         if (!ShowsAPicture(d)) Keys(x, "Right Return");
         CloseLikeTheWindowManager(d, livePid);
       }},
      // A start before this one had the set-up question answered and left the device's key, and a
      // channel list is laid where the program reads it. Enter on "Television": the first channel's
      // picture, Page Up the other channel's with its number and name over it until the OSD's
      // timeout, then the window manager closes the window.
      {"live TV with a channel change, then the window manager's close", true,
       [&](Program& p) {
         livePid = p.pid();
         Keys(x, "Return");
         const uint32_t first = EnterLiveTv(x, d, std::chrono::seconds(60));
         ASSERT_NE(first, 0u) << "live TV shows a channel's picture";
         Keys(x, "Prior");
         // The new channel's picture with the OSD over part of it.
         uint32_t second = 0;
         std::vector<uint32_t> withOsd;
         ASSERT_TRUE(WaitFor(
             [&] {
               withOsd = PictureSamples(d);
               second = ChannelShown(withOsd);
               if (second == 0 || second == first) return false;
               for (uint32_t px : withOsd)
                 if (!Near(px, second)) return true;
               return false;
             },
             std::chrono::seconds(30)))
             << "the other channel's picture under the OSD";
         std::vector<size_t> covered;
         for (size_t i = 0; i < withOsd.size(); ++i)
           if (!Near(withOsd[i], second)) covered.push_back(i);
         // Where the channel's item covered the picture, the picture shows again after its timeout
         // (the audio mode's item may come and go elsewhere).
         EXPECT_TRUE(WaitFor(
             [&] {
               const std::vector<uint32_t> now = PictureSamples(d);
               for (size_t i : covered)
                 if (i >= now.size() || !Near(now[i], second)) return false;
               return true;
             },
             std::chrono::seconds(60)))
             << "the OSD hid after its timeout";
         EXPECT_EQ(ChannelShown(PictureSamples(d)), second) << "the new channel stays";
         CloseLikeTheWindowManager(d, p.pid());
       },
       [&] { CloseLikeTheWindowManager(d, livePid); },
       [&](const TempDir& home) {
         {
           Program once(x, home);
           ASSERT_GT(once.pid(), 0);
           ASSERT_TRUE(WaitForHomeMenu(d, std::chrono::seconds(60)));
           // No keys: one sent before the set-up question shows would move the home menu's focus.
           kill(once.pid(), SIGTERM);
           ASSERT_NE(once.WaitForEnd(std::chrono::seconds(30)), -1);
         }
         // The channel list a scan of the virtual card would leave, in the program's own folders.
         const std::string seeded =
             zanti::shell::testing::SeedHome(home.path() / "cfg" / "zantiquorvane", ZANTI_BIN_DIR "/machine.db");
         ASSERT_EQ(seeded, "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsKeys && !xdotool) continue;
    TempDir home("program-on-x");
    if (c.prepare) {
      c.prepare(home);
      if (::testing::Test::HasFatalFailure()) break;
    }
    Program program(x, home);
    ASSERT_GT(program.pid(), 0);
    ASSERT_TRUE(WaitForHomeMenu(d, std::chrono::seconds(60)))
        << zplatform::base::testing::ReadFileBytes(home.path() / "program.log");
    c.end(program);
    const int status = program.WaitForEnd(std::chrono::seconds(30), c.meanwhile);
    ASSERT_NE(status, -1) << "still running";
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  }
}

}  // namespace

namespace {

// The scan page's two scan buttons and its preview of the tuned channel.
constexpr POINT kPlanScan{300, 210}, kFullScan{130, 260};

std::vector<uint32_t> SamplesIn(Display* d, int left, int top, int right, int bottom, int step) {
  int width = 0;
  const std::vector<uint32_t> pixels = Screen(d, &width);
  std::vector<uint32_t> out;
  if (pixels.empty() || width < 1280) return out;
  for (int y = top; y < bottom; y += step)
    for (int x = left; x < right; x += step) out.push_back(PixelAt(pixels, width, x, y));
  return out;
}

std::vector<uint32_t> PreviewSamples(Display* d) { return SamplesIn(d, 72, 570, 200, 640, 8); }

// The floating views' corner (the bottom right third) shows something else than the channel.
bool ShowsFloatingViews(Display* d, uint32_t channel) {
  const std::vector<uint32_t> samples = SamplesIn(d, 880, 500, 1270, 710, 10);
  size_t other = 0;
  for (uint32_t px : samples) other += Near(px, channel) ? 0 : 1;
  return !samples.empty() && other * 2 > samples.size();
}

// A home where live TV shows the virtual card's first channel at once: a start that answered
// nothing left the device's key, then `channels` as a scan would leave them.
void SeedLiveTvHome(const XServer& x, Display* d, const TempDir& home,
                    std::span<const AirChannel> channels = zanti::shell::testing::kAirChannels) {
  {
    Program once(x, home);
    ASSERT_GT(once.pid(), 0);
    ASSERT_TRUE(WaitForHomeMenu(d, std::chrono::seconds(60)));
    kill(once.pid(), SIGTERM);
    ASSERT_NE(once.WaitForEnd(std::chrono::seconds(30)), -1);
  }
  ASSERT_EQ(zanti::shell::testing::SeedHome(home.path() / "cfg" / "zantiquorvane", ZANTI_BIN_DIR "/machine.db", channels),
            "");
}

void End(Program& p) {
  kill(p.pid(), SIGTERM);
  ASSERT_NE(p.WaitForEnd(std::chrono::seconds(30)), -1);
}

// The set-up question that shows on the program's start, answered No with "Do not show again"
// ticked or not; the question gone again.
void AnswerTheSetupQuestionNo(const XServer& x, Display* d, bool tick) {
  ASSERT_TRUE(WaitFor([&] { return ShowsTheSetupQuestion(d); }, std::chrono::seconds(30))) << "the set-up question";
  // Up to the check box, Space ticks it, Down back to the buttons; Right and Enter answer No.
  // The box is drawn a moment before it takes keys on a loaded machine: a lost Up or Space
  // would answer No unticked.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  if (tick) {
    for (const char* key : {"Up", "space", "Down"}) {
      Keys(x, key);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
  }
  Keys(x, "Right Return");
  ASSERT_TRUE(WaitFor([&] { return !ShowsTheSetupQuestion(d); }, std::chrono::seconds(10)));
}

// A new user's first starts on one home: the set-up question answered No unticked asks again on
// the next start; answered No ticked, the start after asks no more.
TEST_F(ProgramOnX, TheSetupQuestionAsksAgainAfterNoAndNoMoreOnceTicked) {
  if (!HasXdotool()) GTEST_SKIP() << "xdotool is not installed";
  TempDir home("first-starts");
  for (const bool tick : {false, true}) {
    SCOPED_TRACE(tick ? "ticked" : "unticked");
    Program p(x, home);
    ASSERT_GT(p.pid(), 0);
    ASSERT_TRUE(WaitForHomeMenu(d, std::chrono::seconds(60)));
    // The first start, and a start after an unticked No, ask.
    AnswerTheSetupQuestionNo(x, d, tick);
    if (::testing::Test::HasFatalFailure()) break;
    End(p);
  }
  if (!::testing::Test::HasFatalFailure()) {
    Program p(x, home);
    ASSERT_GT(p.pid(), 0);
    ASSERT_TRUE(WaitForHomeMenu(d, std::chrono::seconds(60)));
    EXPECT_FALSE(WaitFor([&] { return ShowsTheSetupQuestion(d); }, std::chrono::seconds(8)))
        << "a ticked \"Do not show again\" keeps the question away";
    End(p);
  }
}

// A new user's first scan: Television without channels offers a scan, the plan's scan and then
// the tuner's full sweep run and end on their first channel; the remote's Back key goes to the
// TV menu and its Live button to live TV, where Page Up steps through what the sweep found and
// the channel's OSD goes after its timeout.
TEST_F(ProgramOnX, TheFirstScanAndSweepThenLiveTvStepsThroughWhatTheyFound) {
  if (!HasXdotool()) GTEST_SKIP() << "xdotool is not installed";
  TempDir home("first-scan");
  Program p(x, home);
  ASSERT_GT(p.pid(), 0);
  ASSERT_TRUE(WaitForHomeMenu(d, std::chrono::seconds(60)));
  AnswerTheSetupQuestionNo(x, d, false);
  if (::testing::Test::HasFatalFailure()) return;

  // Television without channels offers a scan: Yes. The plan's scan runs; then the full sweep.
  // A key that comes before the home menu takes keys is lost: Enter again until the box shows.
  bool asked = false;
  for (int tries = 0; tries < 6 && !asked; ++tries) {
    Keys(x, "Return");
    asked = WaitFor([&] { return ShowsABox(d); }, std::chrono::seconds(5));
  }
  ASSERT_TRUE(asked) << "the scan question";
  Keys(x, "Return");
  // While a scan runs the other scan button is disabled (dark); a scan ends on its first
  // channel's picture.
  const auto scanning = [&] {
    int width = 0;
    const std::vector<uint32_t> pixels = Screen(d, &width);
    return !pixels.empty() && width >= 1280 && Dark(PixelAt(pixels, width, kPlanScan.x, kPlanScan.y));
  };
  const auto ended = [&] { return !scanning() && ChannelShown(PreviewSamples(d)) != 0; };
  ASSERT_TRUE(WaitFor(scanning, std::chrono::seconds(30))) << "the plan scan runs";
  ASSERT_TRUE(WaitFor(ended, std::chrono::seconds(150))) << "the plan scan ends on its first channel";
  bool swept = false;
  for (int click = 0; click < 3 && !swept; ++click) {
    Pointer(x, kFullScan.x - 5 * click, kFullScan.y, true);
    swept = WaitFor(scanning, std::chrono::seconds(10));
  }
  ASSERT_TRUE(swept) << "the sweep runs";
  ASSERT_TRUE(WaitFor(ended, std::chrono::seconds(150))) << "the sweep ends on its first channel";

  // The remote's Back key, from the README's path, goes back to the TV menu, and Enter on its
  // Live button to live TV; Page Up steps.
  ASSERT_EQ(Remote(p, 13), 0);
  uint32_t first = 0;
  // The page may still be finishing the scan's list: Back again while it shows.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (WaitFor([&] { return (first = ChannelShown(PictureSamples(d))) != 0; }, std::chrono::seconds(5)))
          return true;
        if (ShowsTheTvMenu(d)) {
          Keys(x, "Return");
          return false;
        }
        int width = 0;
        const std::vector<uint32_t> pixels = Screen(d, &width);
        if (!pixels.empty() && width >= 1280 && PixelAt(pixels, width, kPlanScan.x, kPlanScan.y) > 0xE0E0E0)
          Remote(p, 13);
        return false;
      },
      std::chrono::seconds(60)))
      << "live TV after the remote's Back";
  Keys(x, "Prior");
  uint32_t second = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        second = ChannelShown(PictureSamples(d));
        return second != 0 && second != first;
      },
      std::chrono::seconds(30)))
      << "the channel keys step through what the sweep found";
  ASSERT_TRUE(WaitFor([&] { return !ShowsAnOsdItem(d, second); }, std::chrono::seconds(30)));
  End(p);
}

// The program on a home the sweep set up, on live TV with the channel's OSD gone; `channel`
// the colour shown.
void StartOnLiveTv(const XServer& x, Display* d, const TempDir& home, std::optional<Program>& p, uint32_t* channel) {
  SeedLiveTvHome(x, d, home, zanti::shell::testing::kSweptAirChannels);
  if (::testing::Test::HasFatalFailure()) return;
  p.emplace(x, home);
  ASSERT_GT(p->pid(), 0);
  ASSERT_TRUE(WaitForHomeMenu(d, std::chrono::seconds(60)));
  Keys(x, "Return");
  *channel = EnterLiveTv(x, d, std::chrono::seconds(60));
  ASSERT_NE(*channel, 0u) << "live TV shows a channel's picture";
  ASSERT_TRUE(WaitFor([&] { return !ShowsAnOsdItem(d, *channel); }, std::chrono::seconds(30)));
}

// Over live TV the pointer brings the title and function bars; the volume and mute keys of the
// keyboard and the remote each show their OSD item.
TEST_F(ProgramOnX, OnLiveTvThePointerBringsTheBarsAndVolumeAndMuteKeysTheirOsd) {
  if (!HasXdotool()) GTEST_SKIP() << "xdotool is not installed";
  TempDir home("live-osd");
  std::optional<Program> p;
  uint32_t channel = 0;
  StartOnLiveTv(x, d, home, p, &channel);
  if (::testing::Test::HasFatalFailure()) return;

  Pointer(x, 600, 300);
  Pointer(x, 620, 320);
  EXPECT_TRUE(WaitFor([&] { return ShowsTheBars(d, channel); }, std::chrono::seconds(10)));

  struct Step {
    const char* what;
    std::function<void()> press;
  } steps[] = {
      {"F10", [&] { Keys(x, "F10"); }},
      {"F8", [&] { Keys(x, "F8"); }},
      {"the remote's mute", [&] { Remote(*p, 26); }},
      {"the remote's volume down", [&] { Remote(*p, 28); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.press();
    EXPECT_TRUE(WaitFor([&] { return ShowsAnOsdItem(d, channel); }, std::chrono::seconds(10)));
    ASSERT_TRUE(WaitFor([&] { return !ShowsAnOsdItem(d, channel); }, std::chrono::seconds(30)));
  }
  End(*p);
}

// On live TV the digits tune the channels they name (past the plan scan's two); the multi-device
// view's key floats the other cards' views.
TEST_F(ProgramOnX, OnLiveTvDigitsTuneAndTheMultiViewKeyFloatsTheOtherViews) {
  if (!HasXdotool()) GTEST_SKIP() << "xdotool is not installed";
  TempDir home("live-digits");
  std::optional<Program> p;
  uint32_t channel = 0;
  StartOnLiveTv(x, d, home, p, &channel);
  if (::testing::Test::HasFatalFailure()) return;

  // A digit, of the remote and of the keyboard, shows the typed number; the channel it names is
  // tuned when its display times out, and shows its number and name in turn.
  struct Digit {
    const char* what;
    std::function<void()> press;
    int carrier;  // the named channel's place in the air's list, which gives its colour
  } digits[] = {
      {"the remote's 4", [&] { Remote(*p, 35); }, 5},    // Willow
      {"the keyboard's 6", [&] { Keys(x, "6"); }, 1},  // Zwei
  };
  for (const Digit& digit : digits) {
    SCOPED_TRACE(digit.what);
    const uint32_t before = ChannelShown(PictureSamples(d));
    const uint32_t named = zoutside::engine::LookOfCarrier("", digit.carrier).colour & 0xFFFFFF;
    ASSERT_NE(before, named);
    digit.press();
    EXPECT_TRUE(WaitFor([&] { return ShowsAnOsdItem(d, before); }, std::chrono::seconds(10)));
    ASSERT_TRUE(WaitFor(
        [&] { return Near(ChannelShown(PictureSamples(d)), named) && !ShowsAnOsdItem(d, named); },
        std::chrono::seconds(60)))
        << "the named channel, its OSD gone";
  }
  const uint32_t shown = ChannelShown(PictureSamples(d));

  // Alt+M: the other cards' views float over the picture; twice more: tiled, then single again.
  Keys(x, "alt+m");
  EXPECT_TRUE(WaitFor([&] { return ShowsFloatingViews(d, shown); }, std::chrono::seconds(20)))
      << "other views over the picture";
  Keys(x, "alt+m");
  Keys(x, "alt+m");
  EXPECT_TRUE(WaitFor([&] { return !ShowsFloatingViews(d, shown); }, std::chrono::seconds(20)))
      << "the single view again";
  End(*p);
}

// The recordings below the user's folders: files of the record formats' extensions.
std::vector<fs::path> Recordings(const fs::path& home) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string ext = it->path().extension().string();
    if (it->is_regular_file(ec) && (ext == ".mpg" || ext == ".ts" || ext == ".avi" || ext == ".wav" || ext == ".mp4" ||
                                    ext == ".wmv" || ext == ".asf"))
      found.push_back(it->path());
  }
  return found;
}

// Ctrl+R on live TV records the channel with the real media back-end; a SIGTERM some seconds in
// ends the program cleanly with the file whole, and a kill -9 leaves all but about the last
// second, each read back by the demuxer as a player would.
TEST_F(ProgramOnX, ARecordingEndedBySignalKeepsWhatWasRecorded) {
  ZOUTSIDE_SKIP_WITHOUT_MEDIA(false);
  if (!HasXdotool()) GTEST_SKIP() << "xdotool is not installed";
  struct Case {
    const char* name;
    int signal;
    double lostAtMost;  // seconds of what ran before the signal that the file may lack
  } cases[] = {{"SIGTERM", SIGTERM, 1.0}, {"kill -9", SIGKILL, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir home("record-on-x");
    SeedLiveTvHome(x, d, home);
    if (::testing::Test::HasFatalFailure()) break;
    Program p(x, home, "gst");
    ASSERT_GT(p.pid(), 0);
    ASSERT_TRUE(WaitForHomeMenu(d, std::chrono::seconds(60)));
    Keys(x, "Return");
    ASSERT_NE(EnterLiveTv(x, d, std::chrono::seconds(60)), 0u) << "live TV shows a channel's picture";
    ASSERT_TRUE(Recordings(home.path()).empty());
    Keys(x, "ctrl+r");
    std::vector<fs::path> files;
    ASSERT_TRUE(WaitFor(
        [&] {
          files = Recordings(home.path());
          std::error_code ec;
          return files.size() == 1 && fs::file_size(files[0], ec) > 0;
        },
        std::chrono::seconds(30)))
        << "Ctrl+R starts one recording\n" << zplatform::base::testing::ReadFileBytes(home.path() / "program.log");
    const auto started = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const double ran = std::chrono::duration<double>(Clock::now() - started).count();
    kill(p.pid(), c.signal);
    const int status = p.WaitForEnd(std::chrono::seconds(30));
    ASSERT_NE(status, -1) << "still running";
    if (c.signal == SIGTERM) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a clean end";
    }
    const double readable = zoutside::engine::testing::ReadableSeconds(files[0].string());
    EXPECT_GE(readable, ran - c.lostAtMost) << files[0] << ": " << fs::file_size(files[0]) << " bytes";
  }
}

}  // namespace
