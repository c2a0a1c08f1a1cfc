// FrameFixture.h: the main frame on the headless screen with a recording page, for the frame's
// tests: the page notes every message, button, command and timer the frame hands it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "app/shell/MainFrame.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace zanti::shell::testing {

// Puts the tick count back on virtual time: the engine harness of other tests in the same
// program ends with the real clock, and the window layer's fixture switches only once.
void ResumeTestClock();

// A page that records what reaches it; consumes the messages in `consume` with result 42.
class RecordingPage : public CMorlPage {
 public:
  RecordingPage(int id, CPageLinker* linker) : CMorlPage(id, linker) {}
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;
  void OnTimer(UINT_PTR id) override;
  BOOL Activated() override;
  void Deactivated() override;
  void LoadSettings() override {}
  BOOL StopBackgroundTimers() override;
  void OnSize(UINT type, int cx, int cy) override;

  struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Seen> messages;
  std::vector<UINT> buttons;
  std::vector<UINT> commands;
  std::vector<UINT_PTR> timers;
  std::set<UINT> consume;
  int activations = 0;
  int deactivations = 0;
  int stops = 0;
  int sizes = 0;
  bool Saw(UINT message) const;
  bool Saw(UINT message, WPARAM wParam) const;
};

// The frame with its protected state open to the tests.
class TestFrame : public CMainFrame {
 public:
  using CMainFrame::m_b3DFullScreen;
  using CMainFrame::m_bCaSessionOpen;
  using CMainFrame::m_bMainMute;
  using CMainFrame::m_bParentalUnlocked;
  using CMainFrame::m_bWizardRunning;
  using CMainFrame::m_nAspectType;
  using CMainFrame::m_pInformer;
  using CMainFrame::m_pResHolder;
  using CMainFrame::m_RatingTables;
  using CMainFrame::m_ScheduledRecording;
  using CMainFrame::m_bCicaActive;
  using CMainFrame::m_bCicaStarted;
  using CMainFrame::m_CicaLink;
  using CMainFrame::m_pCicaModel;
  using CMainFrame::m_pConfigure;
  using CMainFrame::m_bMaximized;
  using CMainFrame::m_bMultiView;
  using CMainFrame::m_bZonviewMode;
  using CMainFrame::m_bSeveralRunning;
  using CMainFrame::m_bRecordRequestReady;
  using CMainFrame::m_bScreenSavingWasOn;
  using CMainFrame::m_bSuspended;
  using CMainFrame::m_bRestartPreview;
  using CMainFrame::m_bCaReady;
  using CMainFrame::m_SetupViews;
  using CMainFrame::m_bFirstRunPending;
  using CMainFrame::m_bWatchRequestReady;
  using CMainFrame::m_hInitThread;
  using CMainFrame::m_nAudioModeTimer;
  using CMainFrame::m_nCiInitTimer;
  using CMainFrame::m_nCurrentIndex;
  using CMainFrame::m_nDeferredMessage;
  using CMainFrame::m_nHdFormatTimer;
  using CMainFrame::m_nKeepAwakeTimer;
  using CMainFrame::m_nParentalTimer;
  using CMainFrame::m_nRecordRequestL;
  using CMainFrame::m_nRecordRequestW;
  using CMainFrame::m_nRecordTimer;
  using CMainFrame::m_nWatchRequestL;
  using CMainFrame::m_nWatchRequestW;
  using CMainFrame::m_pCicaBox;
  using CMainFrame::m_pMessageBox;
  using CMainFrame::m_pPageLinker;
  using CMainFrame::m_pProgramCollector;
  using CMainFrame::m_pScheduleMonitor;
  using CMainFrame::m_VideoWnds;
  using CMainFrame::m_strSkinPath;
  using CMainFrame::m_ToolBtnStates;
  ~TestFrame() override;
  // Every message WindowProc saw, and the class library's close.
  std::vector<UINT> closes;

 protected:
  void OnClose() override;
};

class FrameTest : public zplatform::win::testing::WinTest {
 protected:
  struct ClockGuard {
    ClockGuard() { ResumeTestClock(); }
  } clock_;
  FrameTest();
  ~FrameTest() override;
  // Creates the window (plain popup, 1000 x 600 unless told) and page 1 on its linker.
  void Create(int width = 1000, int height = 600);
  // A device view in the given state, made current.
  CVideoWnd* AddView(int state);

  std::unique_ptr<TestFrame> frame;
  RecordingPage* page = nullptr;  // owned by the linker
};

}  // namespace zanti::shell::testing
