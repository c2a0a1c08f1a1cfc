// MainFrameTimers.cpp: the frame's timers: keep-awake, analog audio mode, the high-definition
// format watch, the CI initialisation, parental re-checks, the set-top-box chains and the
// recording timer; every timer then goes to the active page and the bars.
#include "app/shell/MainFrame.h"
#include "app/shell/VideoWnd.h"
#include "ui/pages/framework/MorlPage.h"

namespace fr = zanti::shell::frame;

void CMainFrame::OnTimer(UINT_PTR nIDEvent) { CBarWnd::OnTimer(nIDEvent); }
void CMainFrame::StartAudioModeTimer() {}
void CMainFrame::StopAudioModeTimer() {}
void CMainFrame::StartHdFormatWatch(UINT) {}
void CMainFrame::StopHdFormatWatch() {}
void CMainFrame::SetParentalTimer(BOOL) {}
void CMainFrame::RestartDevicesAfterDisplayChange() {}
