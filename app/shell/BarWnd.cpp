// BarWnd.cpp: the title and function bars: building, auto-hide and fade, layout, button states.
#include "app/shell/BarWnd.h"

CBarWnd::CBarWnd() {}
CBarWnd::~CBarWnd() = default;
BOOL CBarWnd::CreateTitleBar(const CRect&, const CRect&) { return FALSE; }
BOOL CBarWnd::CreateFunctionBar(const CRect&, const CRect&) { return FALSE; }
void CBarWnd::ApplyToolLayout(CStyleInfo*) {}
void CBarWnd::BeginHideBars() {}
void CBarWnd::DestroyBars() {}
BOOL CBarWnd::SetTitleButtonState(int, int) { return FALSE; }
BOOL CBarWnd::SetToolButtonState(int, int) { return FALSE; }
int CBarWnd::GetToolButtonState(int) const { return 0; }
int CBarWnd::GetTitleButtonState(int) const { return 0; }
void CBarWnd::OnMaximize() {}
void CBarWnd::OnRestore() {}
void CBarWnd::OnMinimize() {}
void CBarWnd::OnCloseButton() {}
BOOL CBarWnd::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }
LRESULT CBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return CWnd::WindowProc(message, wParam, lParam); }
int CBarWnd::OnCreate(LPCREATESTRUCT cs) { return CWnd::OnCreate(cs); }
void CBarWnd::OnDestroy() { CWnd::OnDestroy(); }
void CBarWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CWnd::OnKeyDown(nChar, nRepCnt, nFlags); }
void CBarWnd::OnMouseMove(UINT nFlags, CPoint point) { CWnd::OnMouseMove(nFlags, point); }
void CBarWnd::OnSize(UINT nType, int cx, int cy) { CWnd::OnSize(nType, cx, cy); }
void CBarWnd::OnMove(int x, int y) { CWnd::OnMove(x, y); }
void CBarWnd::OnTimer(UINT_PTR nIDEvent) { CWnd::OnTimer(nIDEvent); }
void CBarWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) { CWnd::OnNcLButtonDown(nHitTest, point); }
BOOL CBarWnd::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }
void CBarWnd::StopFade() {}
void CBarWnd::RestartHideTimer() {}
