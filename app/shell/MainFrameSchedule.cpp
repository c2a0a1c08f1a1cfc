// MainFrameSchedule.cpp: the frame's entry points of timer recordings (the due entry's message,
// the record tick, the set-top-box and end timers), all carried out by its ScheduledRecording,
// and the after-recording actions that are the frame's.
#include "app/shell/MainFrame.h"

#include <memory>

#include "engine/core/Logger.h"
#include "platform/win/ExitWindows.h"

using ZANTITV::LOG::Logger;
using ZANTITV::SCHEDULE::ScheduleProgram;

BOOL CMainFrame::OnActiveSchedule(LPARAM lData, LPARAM* pReplacement) {
  // The entry was made for this frame by the schedule client.
  return m_ScheduledRecording.OnDue(std::unique_ptr<ScheduleProgram>(reinterpret_cast<ScheduleProgram*>(lData)),
                                    pReplacement);
}

void CMainFrame::OnRecordTimer() { m_ScheduledRecording.OnRecordTick(); }


bool CMainFrame::LogOffAfterRecording() {
  if (ExitWindowsEx(EWX_LOGOFF, SHTDN_REASON_MAJOR_APPLICATION)) return true;
  Logger::Error(m_pLogger, L"Log off after the recording was refused (%lu)", static_cast<unsigned long>(GetLastError()));
  return false;
}

void CMainFrame::RunAfterRecording(int nAction) {
  switch (nAction) {
    case 1: PostMessage(WM_CLOSE, 0, 0); break;
    case 3: LogOffAfterRecording(); break;
    case 2:
    case 4:
    case 5:
      // Standby, hibernate and power off are the session manager's; this program asks for none.
      Logger::Info(m_pLogger, L"After-recording power action %d not offered", nAction);
      break;
    default: break;
  }
}
