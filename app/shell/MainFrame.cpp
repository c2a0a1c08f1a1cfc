// MainFrame.cpp: the main frame's construction, window creation and dispatch.
#include "app/shell/MainFrame.h"

#include "engine/core/InfoTracker.h"

namespace fr = zanti::shell::frame;

CMainFrame::CMainFrame() : m_MorlControl(fr::kRecordFileChange) {
  m_pLogger = ZANTITV::LOG::GetLogger(L"CMainFrame");
}

CMainFrame::~CMainFrame() {
  ReleaseModules();
  if (m_pLogger) ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

CMorlPage* CMainFrame::GetActivePage() const { return nullptr; }

CVideoWnd* CMainFrame::GetVideoWindowAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_VideoWnds.size())) return nullptr;
  return m_VideoWnds[static_cast<size_t>(nIndex)];
}

int CMainFrame::CreateFrame(int*, UINT, DWORD, CWnd*, int) { return 0; }
BOOL CMainFrame::DestroyWindow() { return CBarWnd::DestroyWindow(); }
HBITMAP CMainFrame::LoadSkinImage(const CString&) { return nullptr; }
void CMainFrame::GetButtonText(UINT, CString*) {}
void CMainFrame::SetAspectRatio(float) {}
LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CBarWnd::WindowProc(message, wParam, lParam);
}
BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) { return CBarWnd::OnCommand(wParam, lParam); }
void CMainFrame::OnCommandRange(UINT) {}
void CMainFrame::OnPageCommand(UINT) {}
bool CMainFrame::OfferToPage(UINT, WPARAM, LPARAM, LRESULT*) { return false; }
bool CMainFrame::OnAppMessage(UINT, WPARAM, LPARAM, LRESULT*) { return false; }
bool CMainFrame::OnRemoteKey(UINT, WPARAM, LPARAM, LRESULT*) { return false; }
bool CMainFrame::OnCloseRequest() { return true; }
int CMainFrame::OnCreate(LPCREATESTRUCT cs) { return CBarWnd::OnCreate(cs); }
void CMainFrame::OnTimer(UINT_PTR nIDEvent) { CBarWnd::OnTimer(nIDEvent); }
void CMainFrame::OnPaint() { CBarWnd::OnPaint(); }
BOOL CMainFrame::OnEraseBkgnd(CDC* pDC) { return CBarWnd::OnEraseBkgnd(pDC); }
void CMainFrame::OnSize(UINT nType, int cx, int cy) { CBarWnd::OnSize(nType, cx, cy); }
void CMainFrame::OnSizing(UINT fwSide, LPRECT pRect) { CBarWnd::OnSizing(fwSide, pRect); }
HBRUSH CMainFrame::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) { return CBarWnd::OnCtlColor(pDC, pWnd, nCtlColor); }
BOOL CMainFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return CBarWnd::OnSetCursor(pWnd, nHitTest, message); }
void CMainFrame::OnDisplayChange(WPARAM, LPARAM) {}
void CMainFrame::RestartDevicesAfterDisplayChange() {}
void CMainFrame::StartAudioModeTimer() {}
void CMainFrame::StopAudioModeTimer() {}
void CMainFrame::StartHdFormatWatch(UINT) {}
void CMainFrame::StopHdFormatWatch() {}
void CMainFrame::SetParentalTimer(BOOL) {}
const BYTE* CMainFrame::GetPavoMmiBlock() { return m_CaInfo.m_PavoMmi.data(); }
int CMainFrame::ZantiCaCloseMenu(int, BYTE) { return 0; }
int CMainFrame::ZantiCaSendSelectedChoice(int, BYTE, BYTE) { return 0; }
int CMainFrame::ZantiCaSendCurrentAnswerText(int, BYTE, const char*, BYTE) { return 0; }
int CMainFrame::PavoCaCloseMmi(int) { return 0; }
int CMainFrame::PavoCaSendSelectedChoice(int, BYTE) { return 0; }
int CMainFrame::PavoCaSendCurrentAnswerText(int, const char*, BYTE) { return 0; }
BOOL CMainFrame::Is2dTo3dSupport(int) { return FALSE; }
int CMainFrame::GetSupport3DMode(int) { return 0; }
int CMainFrame::GetDeviceCount() { return m_MorlControl.GetDeviceCount(); }
BOOL CMainFrame::GetCardInfo(int nDevice, CardInfo* pInfo, BOOL bMerge) { return m_MorlControl.GetCardInfo(nDevice, pInfo, bMerge); }
BOOL CMainFrame::GetInSources(int, std::vector<ZANTITV::DEVICE::InSourceEntry>*, BOOL) { return FALSE; }
int CMainFrame::GetStbInputSource(const CString&) { return 0; }
