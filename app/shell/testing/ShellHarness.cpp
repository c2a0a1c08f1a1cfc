// ShellHarness.cpp: the main frame under test on the headless screen.
#include "app/shell/testing/ShellHarness.h"

#include <chrono>
#include <cwchar>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <thread>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/ClockDriver.h"
#include "engine/core/InfoTracker.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/core/Engine.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHives.h"
#include "platform/sys/Thread.h"
#include "platform/win/ModalHook.h"
#include "platform/win/testing/WinHarness.h"
#include "ui/controls/MessageBox.h"

namespace zanti::shell::testing {

namespace fs = std::filesystem;
namespace {
// The harness whose late answer a thread timer gives (one harness at a time).
ShellHarness* g_lateAnswering = nullptr;
constexpr DWORD kFrameStyle =
    WS_POPUP | WS_CLIPCHILDREN | WS_DLGFRAME | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

void DispatchWaiting() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace
using zplatform::base::testing::ScopedEnv;

ShellHarness::ShellHarness() {
  zplatform::win::testing::UseTestClock();
  const fs::path root = home_.path();
  fs::create_directories(root / "Documents");
  fs::create_directories(root / "data");
  fs::create_directories(UserFolder());
  const std::string air = std::string(ZANTI_SOURCE_DIR) + "/data/air/default.json";
  for (auto [name, value] : {std::pair<const char*, std::string>{"HOME", root.string()},
                             {"XDG_DATA_HOME", (root / "data").string()},
                             {"XDG_DOCUMENTS_DIR", (root / "Documents").string()},
                             {"ZANTI_ENGINE_AIR", air},
                             {"ZANTI_ENGINE_MEDIA", "sim"}})
    env_.push_back(std::make_unique<ScopedEnv>(name, value.c_str()));
  // The default air afresh: engine tests of the same program leave theirs (or none) behind.
  std::ifstream airFile(air);
  const std::string airJson((std::istreambuf_iterator<char>(airFile)), std::istreambuf_iterator<char>());
  zoutside::engine::Air parsed;
  std::vector<std::string> airErrors;
  if (zoutside::engine::ParseAir(airJson, &parsed, &airErrors))
    zoutside::engine::Engine::Get().SetAir(std::move(parsed));
  // The machine hive as the build installed it, in the test program's registry folder.
  zplatform::registry::ResetHives();
  const fs::path machine = fs::path(zplatform::registry::MachineHivePath());
  // Always afresh: other tests of the program install hives of their own there.
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(machine.string() + suffix);
  fs::copy_file(fs::path(ZANTI_BIN_DIR) / "machine.db", machine, fs::copy_options::overwrite_existing);
  // And a user hive of this test's own: the folder is the program's, shared by its tests.
  ::RegDeleteTreeW(HKEY_CURRENT_USER, nullptr);
  // Errors of every logger land in a file of this harness (the sink only appends).
  errorLog_ = root / "errors.log";
  std::ofstream(errorLog_).flush();
  ZANTITV::LOG::InfoTracker::ReleaseInstance();
  ZANTITV::LOG::InfoTracker::GetInstance()->InstallConsoleTracker(3, CString(errorLog_.c_str()));
  thread_ = ::GetCurrentThreadId();
  zplatform::win::SetModalLoopHook([this](HWND loopWindow) { AnswerBox(loopWindow); });
}

ShellHarness::~ShellHarness() {
  EndFrame();
  if (lateTimer_ != 0) ::KillTimer(nullptr, lateTimer_);
  if (g_lateAnswering == this) g_lateAnswering = nullptr;
  zplatform::win::SetModalLoopHook(nullptr);
  ZANTITV::LOG::InfoTracker::ReleaseInstance();
}

BOOL ShellHarness::StartFrame(std::function<void(FrameStartupParts&)> arrange,
                              std::function<void(CMainFrame*)> duringStartup) {
  frame_ = std::make_unique<CMainFrame>();
  FrameStartupParts parts;
  const CString user(UserFolder().c_str());
  parts.makeConfigure = [user] {
    auto configure = std::make_unique<CMorlConfigure>();
    if (configure->Init()) configure->SetUserPath(user);
    return configure;
  };
  if (arrange) arrange(parts);
  frame_->SetStartupParts(std::move(parts));
  // As the application makes it: the stored placement or the default rectangle, then shown.
  int show = SW_SHOWNORMAL;
  if (frame_->CreateFrame(&show, 0, kFrameStyle, nullptr, 0) != 1) return FALSE;
  frame_->ShowWindow(show);
  BOOL result = FALSE;
  CMainFrame* frame = frame_.get();
  DriveClockWhile([&] { result = frame->InitializeModules(); },
                  duringStartup ? std::function<void()>([frame, duringStartup] { duringStartup(frame); }) : nullptr);
  return result;
}

void ShellHarness::EndFrame() {
  if (!frame_) return;
  DriveClockWhile([this] { frame_.reset(); });
}

void ShellHarness::WaitForDevices() {
  DriveClockWhile([this] { frame_->WaitForDeviceInit(); });
  PumpUntilIdle();
}

void ShellHarness::PressRemoteKey(int keyCode) {
  frame_->PostMessage(zanti::msg::kRemoteKeyDown, static_cast<WPARAM>(keyCode), 0);
  frame_->PostMessage(zanti::msg::kRemoteKeyUp, static_cast<WPARAM>(keyCode), 0);
  PumpUntilIdle();
}

void ShellHarness::PumpUntilIdle() {
  // Driven, since a message may open a box whose modal loop waits for an answer.
  DriveClockWhile(DispatchWaiting);
}

void ShellHarness::PumpAtRealPace() {
  const auto started = std::chrono::steady_clock::now();
  int64_t movedMs = 0;
  DriveTestClockWhile(DispatchWaiting, [&] {
    const auto real =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    if (movedMs + 10 <= real) {
      movedMs += 10;
      return false;  // the driver's 10 ms step
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  });
}

void ShellHarness::DriveClockWhile(const std::function<void()>& body, const std::function<void()>& onFirstWait) {
  bool first = true;
  DriveTestClockWhile(body, [&] {
    if (!first || !onFirstWait) return false;
    first = false;
    onFirstWait();
    return true;
  });
}

void ShellHarness::DriveClockAndEngineWhile(const std::function<void()>& body) {
  DriveTestClockWhile(body, [] {
    // A task due now runs after every task due before it.
    auto ran = std::make_shared<std::promise<void>>();
    std::future<void> done = ran->get_future();
    zoutside::engine::Engine::Get().scheduler().Post(0, [ran] { ran->set_value(); });
    done.wait_for(std::chrono::milliseconds(50));
    return false;
  });
}

namespace {

// The skinned box that has the focus (itself or one of its buttons), or null.
CMessageBox* FocusedSkinnedBox() {
  for (HWND h = ::GetFocus(); h != nullptr; h = ::GetParent(h))
    if (auto* box = dynamic_cast<CMessageBox*>(CWnd::FromHandlePermanent(h))) return box;
  return nullptr;
}

}  // namespace

// Every box is answered as a user pressing its default button would, as its loop starts: the
// loop then pumps the answer itself, whoever pumps around it.
void ShellHarness::AnswerBox(HWND loopWindow) {
  if (::GetCurrentThreadId() != thread_) return;  // the test's own thread only
  WCHAR name[32] = {};
  ::GetClassNameW(loopWindow, name, 32);
  WCHAR caption[256] = {};
  if (std::wcscmp(name, L"ZantiMessageBox") == 0) {
    ::GetWindowTextW(loopWindow, caption, 256);
    boxCaptions_.emplace_back(caption);
    ::PostMessageW(loopWindow, WM_KEYDOWN, VK_RETURN, 0);
    return;
  }
  CMessageBox* box = FocusedSkinnedBox();
  if (box == nullptr) return;  // a loop of another kind: the splash, a wait
  ::GetWindowTextW(box->GetSafeHwnd(), caption, 256);
  boxCaptions_.emplace_back(caption);
  UINT command = skinnedAnswer_;
  if (command == 0) {
    const CSlideButton* button = box->GetButton(0);
    if (button == nullptr) return;
    command = static_cast<UINT>(button->GetDlgCtrlID());
  }
  if (answerDelayMs_ == 0) {
    ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return;
  }
  lateBox_ = box->GetSafeHwnd();
  lateCommand_ = command;
  g_lateAnswering = this;
  lateTimer_ = ::SetTimer(nullptr, 0, answerDelayMs_, &ShellHarness::GiveLateAnswer);
}

void CALLBACK ShellHarness::GiveLateAnswer(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  ShellHarness* harness = g_lateAnswering;
  if (harness == nullptr || harness->lateBox_ == nullptr) return;
  harness->lateTimer_ = 0;
  if (::IsWindow(harness->lateBox_)) {
    ::PostMessageW(harness->lateBox_, WM_COMMAND, MAKEWPARAM(harness->lateCommand_, 0), 0);
    ++harness->lateAnswersGiven_;
  }
  harness->lateBox_ = nullptr;
}

std::vector<std::wstring> ShellHarness::ErrorLines() const {
  std::ifstream in(errorLog_);
  std::vector<std::wstring> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t colon = line.find("]: ");
    if (colon == std::string::npos) continue;
    CString text(line.substr(colon + 3).c_str());
    lines.emplace_back(text.GetString());
  }
  return lines;
}

}  // namespace zanti::shell::testing
