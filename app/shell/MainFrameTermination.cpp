// MainFrameTermination.cpp: the end a termination signal asks for. Nobody is there to answer, so
// an open box takes its way out (as Alt+F4 on it does) and the frame closes as an accepted close
// does: a running recording or time shift is stopped and its file completed, not kept running.
#include "app/shell/MainFrame.h"

#include "ui/controls/MessageBox.h"

namespace fr = zanti::shell::frame;

void CMainFrame::OnTerminateRequest() {
  if (!GetSafeHwnd()) return;
  if (m_bStartingUp) m_bTerminateAfterStartUp = TRUE;
  if (m_pMessageBox != nullptr && m_pMessageBox->GetSafeHwnd()) {
    const HWND box = m_pMessageBox->GetSafeHwnd();
    const int answer = ::GetDlgItem(box, IDNO) ? IDNO : ::GetDlgItem(box, IDCANCEL) ? IDCANCEL : IDOK;
    EndModalLoop(answer);
    // Again once the box's caller has gone on: it may ask the next question.
    PostMessage(zanti::msg::kTerminateRequest, 0, 0);
    return;
  }
  // Start-up is still on the stack below this message: destroying the frame now would pull the
  // window from under it.
  if (m_bStartingUp) return;
  EndCaSessionForClose();
  OnClose();
  // What the default handling of WM_CLOSE does at the end of OnClose; this message has none.
  if (GetSafeHwnd()) DestroyWindow();
}

void CMainFrame::SetStartingUp(BOOL bStartingUp) {
  m_bStartingUp = bStartingUp;
  if (bStartingUp || !m_bTerminateAfterStartUp) return;
  m_bTerminateAfterStartUp = FALSE;
  PostMessage(zanti::msg::kTerminateRequest, 0, 0);
}
