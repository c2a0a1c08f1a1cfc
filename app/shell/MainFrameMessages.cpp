// MainFrameMessages.cpp: the application messages the frame handles itself and the remote keys.
#include "app/shell/MainFrame.h"

bool CMainFrame::OnAppMessage(UINT, WPARAM, LPARAM&, LRESULT*) { return false; }
bool CMainFrame::OnRemoteKey(UINT, WPARAM, LPARAM, LRESULT*) { return false; }
