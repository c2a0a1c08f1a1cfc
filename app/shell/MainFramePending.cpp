// MainFramePending.cpp: the frame operations whose real bodies live with their own families;
// each keeps the frame linkable and does nothing (or reports failure) until its family lands.
#include "app/shell/MainFrame.h"

// --- views ---
void CMainFrame::SaveViewProgram(CVideoWnd*) {}

// --- current device ---
BOOL CMainFrame::IsCurrentDeviceModel(int) { return FALSE; }
int CMainFrame::ApplyDeviceCountry(int) { return 0; }
Stereo3DSettings* CMainFrame::Get3DSettings() { return nullptr; }

// --- device actions ---
int CMainFrame::SendProgramDiseqc(ZANTITV::PROGRAM::BaseProgramInfo*) { return 0; }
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

// --- timers' actions ---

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

// --- wizard ---

// --- timer recordings and iEPG ---

// --- the class library's handlers the frame chains ---
void CMainFrame::OnHelp() {}
void CMainFrame::OnContextMenu(CWnd* pWnd, CPoint point) { CBarWnd::OnContextMenu(pWnd, point); }

// --- what the 3D box and the device box ask ---
BOOL CMainFrame::Is2dTo3dSupport(int) { return FALSE; }
int CMainFrame::GetSupport3DMode(int) { return 0; }
int CMainFrame::GetStbInputSource(const CString&) { return 0; }

