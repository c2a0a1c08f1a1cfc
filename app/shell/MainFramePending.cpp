// MainFramePending.cpp: the frame operations whose real bodies live with their own families;
// each keeps the frame linkable and does nothing (or reports failure) until its family lands.
#include "app/shell/MainFrame.h"

// --- views ---
void CMainFrame::SaveViewProgram(CVideoWnd*) {}

// --- current device ---
BOOL CMainFrame::IsCurrentDeviceModel(int) { return FALSE; }
int CMainFrame::ApplyDeviceCountry(int) { return 0; }

// --- device actions ---

// --- boxes ---
int CMainFrame::ShowCicaBox(void*, int*, const BYTE*) { return 0; }
int CMainFrame::ShowCicaBoxEx(const BYTE*) { return 0; }

// --- conditional access ---

// --- timers' actions ---

// --- tray ---

// --- power, session and devices ---

// --- wizard ---

// --- timer recordings and iEPG ---

// --- the class library's handlers the frame chains ---

// --- what the 3D box and the device box ask ---
BOOL CMainFrame::Is2dTo3dSupport(int) { return FALSE; }
int CMainFrame::GetSupport3DMode(int) { return 0; }

