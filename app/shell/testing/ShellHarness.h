// ShellHarness.h: the program's main frame on the headless screen for the shell's tests and the
// frame and page tests that build on them: the simulated engine on the default air, a private
// user data folder under TMPDIR, the test clock, injected remote keys and a pump until idle.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/MainFrameStartup.h"
#include "platform/base/testing/ScopedEnv.h"
#include "platform/base/testing/TempDir.h"
#include "platform/win/WinUser.h"

class CMainFrame;

namespace zanti::shell::testing {

// ShellHarness: one per test, on the test's (user-interface) thread. Its registry is the test
// program's private one (TempRegistryEnvironment); the user data and documents folders, the
// error log and the engine's air are its own. Destroying it deletes the frame, which joins the
// device thread and releases every module.
class ShellHarness {
 public:
  ShellHarness();
  ~ShellHarness();
  ShellHarness(const ShellHarness&) = delete;
  ShellHarness& operator=(const ShellHarness&) = delete;

  // Makes and shows the frame's window as the application does (CreateFrame) and runs its module
  // start-up, the test clock driven while the splash plays: on the program's own parts but a
  // configuration whose user folder is the harness's, each then changed by `arrange`. `duringStartup` runs
  // once with the frame while start-up waits in a modal loop (the splash). The result of
  // InitializeModules; the frame stays for the test either way.
  BOOL StartFrame(std::function<void(FrameStartupParts&)> arrange = nullptr,
                  std::function<void(CMainFrame*)> duringStartup = nullptr);
  CMainFrame* Frame() const { return frame_.get(); }
  // Deletes the frame now (ReleaseModules through its destructor).
  void EndFrame();

  // Waits for the device-initialisation thread, then pumps until idle.
  void WaitForDevices();
  // Remote key down then up with the key code, as the remote-control sink posts them.
  void PressRemoteKey(int keyCode);
  // Dispatches this thread's messages until none is waiting (due timers included).
  void PumpUntilIdle();
  // The same with the test clock moving no faster than real time: for waits on something that
  // keeps the wall clock (a service's timers), which a freely driven clock, moving on at every
  // wait, runs ahead of by as much as the machine is slow.
  void PumpAtRealPace();
  // Runs `body` on this thread while a helper moves the test clock 10 ms on each time a thread
  // waits; `onFirstWait` runs once, on the helper, at the first wait.
  void DriveClockWhile(const std::function<void()>& body, const std::function<void()>& onFirstWait = nullptr);
  // The same, the simulated engine's thread keeping pace: before each step of the clock the
  // engine runs what is due (waiting for it at most 50 ms), as its own timers would.
  void DriveClockAndEngineWhile(const std::function<void()>& body);

  // Lines the error log received (errors of every logger), in order, without their prefix.
  std::vector<std::wstring> ErrorLines() const;
  // Captions of the message boxes answered so far. Every box the program opens while the harness
  // lives (system or skinned) is answered with its default button as its loop starts.
  const std::vector<std::wstring>& BoxCaptions() const { return boxCaptions_; }
  // The command a skinned box gets instead of its first button (IDYES, IDNO, ...); 0: the first
  // button again.
  // With afterMs, the answer comes only after that much test-clock time (the box's loop running
  // meanwhile), so that the program may close the box first; a box already gone gets none.
  void SetSkinnedBoxAnswer(UINT command, DWORD afterMs = 0) {
    skinnedAnswer_ = command;
    answerDelayMs_ = afterMs;
  }
  // Late answers that found their box still open.
  int LateAnswersGiven() const { return lateAnswersGiven_; }

  std::filesystem::path UserFolder() const { return home_.path() / "user"; }

 private:
  zplatform::base::testing::TempDir home_{"shell-harness"};
  std::vector<std::unique_ptr<zplatform::base::testing::ScopedEnv>> env_;
  std::filesystem::path errorLog_;
  std::unique_ptr<CMainFrame> frame_;
  void AnswerBox(HWND loopWindow);

  static void CALLBACK GiveLateAnswer(HWND, UINT, UINT_PTR timer, DWORD);

  DWORD thread_ = 0;  // the test's thread, whose boxes are answered
  std::vector<std::wstring> boxCaptions_;
  UINT skinnedAnswer_ = 0;
  DWORD answerDelayMs_ = 0;
  HWND lateBox_ = nullptr;  // the box a late answer waits for, and that answer
  UINT lateCommand_ = 0;
  UINT_PTR lateTimer_ = 0;
  int lateAnswersGiven_ = 0;
};

}  // namespace zanti::shell::testing
