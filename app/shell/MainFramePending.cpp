// MainFramePending.cpp: the frame operations whose real bodies live with their own families;
// each keeps the frame linkable and does nothing (or reports failure) until its family lands.
#include "app/shell/MainFrame.h"

#include "ui/pages/framework/MorlPage.h"

// --- views ---
void CMainFrame::SaveViewProgram(CVideoWnd*) {}
void CMainFrame::SyncMute(int) {}

// --- current device ---
BOOL CMainFrame::IsCurrentDeviceModel(int) { return FALSE; }
int CMainFrame::ApplyDeviceCountry(int) { return 0; }
Stereo3DSettings* CMainFrame::Get3DSettings() { return nullptr; }

// --- device actions ---
int CMainFrame::ConfirmStopForChannelChange(ZANTITV::PROGRAM::BaseProgramInfo*) { return 1; }
int CMainFrame::SendProgramDiseqc(ZANTITV::PROGRAM::BaseProgramInfo*) { return 0; }
void CMainFrame::SetMainMute(int, BOOL bMute) { m_bMainMute = bMute; }
void CMainFrame::RefreshZonviewPrograms() {}
BOOL CMainFrame::IsZonviewServiceScrambled() { return FALSE; }
void CMainFrame::ToggleZonview() {}
void CMainFrame::SetRecProgList(std::vector<std::unique_ptr<CRecProgInfo>>* pList) {
  if (pList) m_RecProgList = std::move(*pList); else m_RecProgList.clear();
}

// --- boxes ---
int CMainFrame::ShowCicaBox(void*, int*, const BYTE*) { return 0; }
int CMainFrame::ShowCicaBoxEx(const BYTE*) { return 0; }

// --- conditional access ---
void CMainFrame::CheckCamStandard(BOOL) {}

// --- timers' actions ---
void CMainFrame::OnRecordTimer() {}
void CMainFrame::StartPendingRecord() {}

// --- parental control and rating tables ---
void CMainFrame::CheckParentalControl(int) {}
void CMainFrame::CheckParentalControlAll() {}
void CMainFrame::ResetRatingRegionTables() {}
void CMainFrame::LoadRatingRegionTables() {}
void CMainFrame::StoreRatingRegionTable(const BYTE*) {}
void CMainFrame::UpdateRatingTables() {}

// --- tray ---
void CMainFrame::InitTrayIcon() {}
void CMainFrame::ShowTrayIcon(BOOL bShow) { m_bTrayIconShown = bShow; }
void CMainFrame::UpdateTrayTip() {}

// --- power, session and devices ---
void CMainFrame::OnSessionChange(WPARAM, LPARAM) {}
UINT CMainFrame::OnPowerBroadcast(UINT nPowerEvent, LPARAM lParam) { return CBarWnd::OnPowerBroadcast(nPowerEvent, lParam); }
BOOL CMainFrame::OnDeviceChange(UINT nEventType, DWORD_PTR dwData) { return CBarWnd::OnDeviceChange(nEventType, dwData); }

// --- wizard ---
void CMainFrame::PromptSetupWizard(BOOL) {}
void CMainFrame::StartFirstRunWizard(BOOL) {}

// --- timer recordings and iEPG ---
BOOL CMainFrame::OnActiveSchedule(LPARAM, LPARAM*) { return FALSE; }
void CMainFrame::AddIepgSchedule(const CString&) {}

// --- the class library's handlers the frame chains ---
void CMainFrame::OnHelp() {}
void CMainFrame::OnClose() { CBarWnd::OnClose(); }
// Keys go to the current page first; what it leaves goes on to the bars.
void CMainFrame::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (CMorlPage* page = GetActivePage(); page && page->OnKeyDown(nChar, nRepCnt, nFlags)) return;
  CBarWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
void CMainFrame::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (CMorlPage* page = GetActivePage()) page->OnKeyUp(nChar, nRepCnt, nFlags);
  CBarWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}
void CMainFrame::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CBarWnd::OnSysKeyDown(nChar, nRepCnt, nFlags); }
void CMainFrame::OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { CBarWnd::OnSysKeyUp(nChar, nRepCnt, nFlags); }
void CMainFrame::OnSetFocus(CWnd* pOldWnd) { CBarWnd::OnSetFocus(pOldWnd); }
void CMainFrame::OnActivateApp(BOOL bActive, DWORD dwThreadId) { CBarWnd::OnActivateApp(bActive, dwThreadId); }
void CMainFrame::OnContextMenu(CWnd* pWnd, CPoint point) { CBarWnd::OnContextMenu(pWnd, point); }
void CMainFrame::OnEndSession(BOOL bEnding) { CBarWnd::OnEndSession(bEnding); }
void CMainFrame::OnSysCommand(UINT nId, LPARAM lParam) { CBarWnd::OnSysCommand(nId, lParam); }
void CMainFrame::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) { CBarWnd::OnSettingChange(uFlags, lpszSection); }

// --- what the 3D box and the device box ask ---
BOOL CMainFrame::Is2dTo3dSupport(int) { return FALSE; }
int CMainFrame::GetSupport3DMode(int) { return 0; }
int CMainFrame::GetStbInputSource(const CString&) { return 0; }

