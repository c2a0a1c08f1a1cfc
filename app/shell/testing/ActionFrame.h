// ActionFrame.h: the frame of the device-action, switching and source tests: a view frame over
// the simulated engine's default air, with the configuration in the test registry, the default
// skin, and the frame members those operations use opened to the test.
#pragma once

#include <initializer_list>
#include <memory>

#include "app/shell/testing/TuneWaits.h"
#include "app/shell/testing/ViewHarness.h"
#include "engine/program/ProgramInfos.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"
#include "platform/win/testing/WinFixture.h"

namespace zanti::shell::testing {

class ActionFrame : public ViewFrame {
 public:
  using CMainFrame::m_b3DFullScreen;
  using CMainFrame::m_bMultiView;
  using CMainFrame::m_nDualCamMode;
  using CMainFrame::m_bTrayIconShown;
  using CMainFrame::m_bZonviewMode;
  using CMainFrame::GetEitRating;
  using CMainFrame::SetSavedHalfCamStandard;
  using CMainFrame::m_nLookupMode;
  using CMainFrame::m_nRecordTimer;
  using CMainFrame::m_nAudioModeTimer;
  using CMainFrame::m_nParentalTimer;
  using CMainFrame::m_ScheduledRecording;
  using CMainFrame::m_bRecordRequestReady;
  using CMainFrame::m_bWatchRequestReady;
  using CMainFrame::m_TuneWorker;
  using CMainFrame::m_pConfigure;
  using CMainFrame::m_pPageLinker;
  using CMainFrame::m_pResHolder;
  using CMainFrame::m_MorlControl;
  using CMainFrame::m_VideoWnds;
  using CMainFrame::m_nCurrentIndex;
  using CMainFrame::m_pProgramCollector;
  using CMainFrame::FreeHeldRecord;
  using CMainFrame::m_nRatingMode;
  using CMainFrame::UpdateRatingTables;
  using CMainFrame::m_pScheduleMonitor;
  using CMainFrame::m_pInformer;
  using CMainFrame::m_hAccel;
  using CMainFrame::m_3DSettings;
  using CMainFrame::PreTranslateMessage;
  using CMainFrame::OnHelp;
};

// A frame window, its control object initialised on the engine's default air, the configuration
// with the saved and user folders in a temporary folder, and one view of device 0, current.
class ActionFrameTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes further values of the installed machine hive while the set-up has it open for
  // writing; by default none.
  virtual void AddMachineValues() {}
  // The current view.
  CVideoWnd* View() const;
  // A device key of the current device, made when missing.
  zanti::config::DeviceKey DeviceKey();
  // Runs the tune worker's jobs and their completions.
  void Drain() { DrainTunes(frame_.m_TuneWorker); }
  // The current device on its composite input (a device key made first): starts need no signal.
  void UseCompositeInput();
  struct TestService {
    int uid;
    int channel;  // 0: none set
    int enabled;
  };
  // The current device made a stopped digital one, which only stores the programme it is given
  // (the test reads it back), and the view given list_ with these television services.
  void UseDigitalList(std::initializer_list<TestService> services);

  zoutside::engine::testing::Harness h_;
  zplatform::base::testing::TempDir folder_{"actions"};
  ActionFrame frame_;
  std::unique_ptr<ZANTITV::PROGRAM::ProgramInfos> list_;

 public:
  ActionFrameTest();
};

}  // namespace zanti::shell::testing
