// BarWnd.cpp: the title and function bars: building, auto-hide and fade, layout, button states.
#include "app/shell/BarWnd.h"

#include <cmath>

#include "app/config/CommandIds.h"
#include "engine/core/AppMessages.h"
#include "platform/sys/Environment.h"
#include "platform/win/WinUser.h"
#include "ui/controls/ButtonEx.h"

namespace ids = zanti::ids;
namespace bar = zanti::shell::bar;

namespace {

struct NamedId {
  LPCWSTR name;
  int id;
};

// Element names are compared exactly (case matters); other names keep id -1.
constexpr NamedId kTitleNames[] = {{L"Home", ids::kBtnHome}, {L"Help", ids::kBtnHelp},       {L"Back", ids::kBtnBack},
                                   {L"Min", ids::kBtnMin},   {L"Restore", ids::kBtnRestore}, {L"Close", ids::kBtnClose},
                                   {L"Max", ids::kBtnMax}};
constexpr NamedId kToolNames[] = {{L"Down", ids::kBtnChannelDown},
                                  {L"Up", ids::kBtnChannelUp},
                                  {L"Play", ids::kBtnPlay},
                                  {L"Pause", ids::kBtnPause},
                                  {L"Record", ids::kBtnRecord},
                                  {L"Previous", ids::kBtnPrevTitle},
                                  {L"Next", ids::kBtnNextTitle},
                                  {L"Sound", ids::kBtnMute},
                                  {L"Minus", ids::kBtnVolumeDown},
                                  {L"Plus", ids::kBtnVolumeUp},
                                  {L"Stop", ids::kBtnStop},
                                  {L"Timeshift", ids::kBtnTimeShift},
                                  {L"Forward", ids::kBtnForward},
                                  {L"Rewind", ids::kBtnRewind},
                                  {L"Snapshot", ids::kBtnSnapshot},
                                  {L"AudioMode", ids::kBtnAudioTrack},
                                  {L"UnMute", ids::kBtnUnmute},
                                  {L"Pip", ids::kBtnMultiDevice},
                                  {L"Zonview", ids::kBtnMultiProgramme},
                                  {L"Aspect", ids::kBtnAspect},
                                  {L"Quil3D", ids::kBtn3D},
                                  {L"2DTo3D", ids::kBtn2DTo3D},
                                  {L"3DSetting", ids::kBtn3DSettings}};

template <size_t N>
int IdForName(const NamedId (&table)[N], const CString& name) {
  for (const NamedId& entry : table)
    if (name == entry.name) return entry.id;
  return -1;
}

int ScaleRound(double value, double scale) { return static_cast<int>(std::lround(value * scale)); }

void ShowCursorUntilVisible() {
  while (ShowCursor(TRUE) < 0) {
  }
}

void HideCursorUntilHidden() {
  while (ShowCursor(FALSE) >= 0) {
  }
}

// The style file of the skin folder; the skin keeps both files beside each other.
CString StylePath(const CString& folder, LPCWSTR file) {
  CString path = folder;
  path += L"/";
  path += file;
  return path;
}

}  // namespace

CBarWnd::CBarWnd() {
  for (int id = ids::kBtnMax; id <= ids::kBtnBack; ++id)
    m_TitleBtnStates.push_back(std::make_unique<ButtonState>(id, id == ids::kBtnRestore ? 0 : 3));
  for (int id = ids::kBtnChannelDown; id <= ids::kBtnAspect; ++id)
    m_ToolBtnStates.push_back(std::make_unique<ButtonState>(id, 3));
  for (int id = ids::kBtn3D; id <= ids::kBtn3DSettings; ++id)
    m_ToolBtnStates.push_back(std::make_unique<ButtonState>(id, 3));
}

CBarWnd::~CBarWnd() = default;

// --- building ---

BOOL CBarWnd::CreateTitleBar(const CRect& rcWindow, const CRect& rcClient) {
  PostMessage(zanti::msg::kBarsShowing);
  m_pTitleBar = std::make_unique<CTitleWnd>(this, TRUE, m_bRightToLeft ? 1 : 0);
  std::unique_ptr<CStyleInfo> style = CStyleInfo::Load(StylePath(m_strSkinPath, L"Title.xml"));
  if (!style) {
    m_pTitleBar.reset();
    return FALSE;
  }
  for (auto& button : style->m_Buttons) {
    int id = IdForName(kTitleNames, button->m_strName);
    if (id == -1) continue;
    button->m_nCtrlId = id;
    GetButtonText(static_cast<UINT>(id), &button->m_strTooltip);
  }
  ApplyToolLayout(style.get());
  int minHeight = style->m_nMinHeight;
  m_pTitleBar->SetStyle(std::move(style));
  CRect rc(rcClient.left, rcClient.top, rcClient.right, 1);
  if (!m_pTitleBar->CreateEx(0, nullptr, L"Title Bar", WS_POPUP | WS_VISIBLE, rc, this, bar::kTitleBarId)) {
    m_pTitleBar.reset();
    return FALSE;
  }
  int x = rcWindow.left + (rcWindow.Width() - rcClient.Width()) / 2;
  int y = rcWindow.top + (rcWindow.Height() - rcClient.Height()) / 2;
  m_pTitleBar->SetWindowPos(nullptr, x, y, rcClient.Width(), minHeight, SWP_NOZORDER);
  ApplyStates(m_pTitleBar.get(), m_TitleBtnStates);
  return TRUE;
}

BOOL CBarWnd::CreateFunctionBar(const CRect& rcWindow, const CRect& rcClient) {
  m_pFunctionBar = std::make_unique<CStyleWnd>(this, TRUE, 1);
  std::unique_ptr<CStyleInfo> style = CStyleInfo::Load(StylePath(m_strSkinPath, L"Tool.xml"));
  if (!style) {
    m_pFunctionBar.reset();
    return FALSE;
  }
  double ratio = rcClient.Height() > 0 ? static_cast<double>(rcClient.Width()) / rcClient.Height() : 1.25;
  if (ratio > 1.77) ratio = 16.0 / 9.0;
  double scale = 1.25 / ratio;
  for (auto& button : style->m_Buttons) {
    button->m_nXPos = static_cast<short>(ScaleRound(button->m_nXPos, scale));
    button->m_nYPos = static_cast<short>(ScaleRound(button->m_nYPos, scale));
    button->m_nWidth = static_cast<short>(ScaleRound(button->m_nWidth, scale));
    button->m_nHeight = static_cast<short>(ScaleRound(button->m_nHeight, scale));
    int id = IdForName(kToolNames, button->m_strName);
    if (id == -1) continue;
    button->m_nCtrlId = id;
    GetButtonText(static_cast<UINT>(id), &button->m_strTooltip);
  }
  style->m_nMinWidth = static_cast<short>(ScaleRound(style->m_nMinWidth, scale));
  style->m_nMinHeight = static_cast<short>(ScaleRound(style->m_nMinHeight, scale));
  ApplyToolLayout(style.get());
  int minWidth = style->m_nMinWidth;
  int minHeight = style->m_nMinHeight;
  m_pFunctionBar->SetStyle(std::move(style));
  CRect rc;
  rc.left = rcWindow.left + (rcWindow.Width() - rcClient.Width()) / 2;
  rc.right = rc.left + minWidth;
  rc.top = rcWindow.bottom - (rcWindow.Height() - rcClient.Height()) / 2 - minHeight;
  rc.bottom = rc.top + minHeight;
  if (!m_pFunctionBar->CreateEx(0, nullptr, L"Function Bar", WS_POPUP | WS_VISIBLE, rc, this, bar::kFunctionBarId)) {
    m_pFunctionBar.reset();
    return FALSE;
  }
  ApplyStates(m_pFunctionBar.get(), m_ToolBtnStates);
  m_pFunctionBar->ShowWindow(SW_SHOW);
  CRect client;
  GetClientRect(&client);
  FitFunctionBar(client.Width(), client.Height(), true);
  return TRUE;
}

void CBarWnd::ApplyToolLayout(CStyleInfo* pStyle) {
  if (!pStyle) return;
  for (auto& button : pStyle->m_Buttons) {
    if (button->m_nCtrlId == -1) continue;
    button->m_pButton = std::make_unique<CButtonEx>();
    button->m_pButton->SetBitmaps(LoadSkinImage(button->m_strUpBmp), LoadSkinImage(button->m_strDownBmp),
                                  LoadSkinImage(button->m_strFocusBmp), LoadSkinImage(button->m_strDisableBmp));
  }
  for (auto& image : pStyle->m_Images) {
    HBITMAP bitmap = LoadSkinImage(image->m_strName);
    if (bitmap) image->m_bitmap.Attach(bitmap);
  }
}

// --- hiding ---

void CBarWnd::BeginHideBars() {
  if (m_nHideTimer) KillTimer(m_nHideTimer);
  m_nHideTimer = 0;
  if (m_bFadeBars) {
    m_nFadeTimer = SetTimer(bar::kFadeTimer, bar::kFadeStep, nullptr);
    SetBarsLayered(true);
    return;
  }
  DestroyBarWindows(true);
  HideCursorUntilHidden();
}

void CBarWnd::DestroyBars() {
  if (m_nHideTimer) KillTimer(m_nHideTimer);
  if (m_nFadeTimer) KillTimer(m_nFadeTimer);
  m_nHideTimer = 0;
  m_nFadeTimer = 0;
  DestroyBarWindows(true);
}

void CBarWnd::DestroyBarWindows(bool bNotify) {
  if (m_pFunctionBar) {
    m_pFunctionBar->DestroyWindow();
    m_pFunctionBar.reset();
  }
  if (m_pTitleBar) {
    if (bNotify) PostMessage(zanti::msg::kBarsGone);
    m_pTitleBar->DestroyWindow();
    m_pTitleBar.reset();
  }
}

void CBarWnd::SetBarsLayered(bool bLayered) {
  for (CWnd* wnd : {static_cast<CWnd*>(m_pTitleBar.get()), static_cast<CWnd*>(m_pFunctionBar.get())}) {
    if (!wnd || !wnd->GetSafeHwnd()) continue;
    if (bLayered)
      wnd->ModifyStyleEx(0, WS_EX_LAYERED);
    else
      wnd->ModifyStyleEx(WS_EX_LAYERED, 0);
  }
}

void CBarWnd::StopFade() {
  if (!m_nFadeTimer) return;
  KillTimer(m_nFadeTimer);
  m_nFadeTimer = 0;
  SetBarsLayered(false);
  m_nBarAlpha = 100;
}

void CBarWnd::RestartHideTimer() { m_nHideTimer = SetTimer(bar::kHideTimer, bar::kHideDelay, nullptr); }

void CBarWnd::OnTimer(UINT_PTR nIDEvent) {
  if (m_nHideTimer && nIDEvent == m_nHideTimer) {
    BeginHideBars();
    return;
  }
  if (!m_nFadeTimer || nIDEvent != m_nFadeTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  m_nBarAlpha -= 20;
  if (m_nBarAlpha >= 0) {
    BYTE alpha = static_cast<BYTE>(m_nBarAlpha * 255 / 100);
    for (CWnd* wnd : {static_cast<CWnd*>(m_pTitleBar.get()), static_cast<CWnd*>(m_pFunctionBar.get())})
      if (wnd && wnd->GetSafeHwnd()) SetLayeredWindowAttributes(wnd->GetSafeHwnd(), 0, alpha, LWA_ALPHA);
    return;
  }
  KillTimer(m_nFadeTimer);
  m_nFadeTimer = 0;
  DestroyBarWindows(true);
  CRect rc;
  GetWindowRect(&rc);
  POINT pt{};
  // Edges count as inside.
  if (GetCursorPos(&pt) && pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom)
    HideCursorUntilHidden();
}

// --- showing and keeping ---

void CBarWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if ((m_b3DFullScreen && !m_bBarsOverride) || point == m_ptLastMouse) return;
  if (m_ptLastMouse == CPoint(0, 0)) {
    m_ptLastMouse = point;
    return;
  }
  m_ptLastMouse = point;
  RestartHideTimer();
  if (m_nFadeTimer) {
    StopFade();
  } else if (!HasBars()) {
    CRect rcWindow;
    CRect rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    m_nBarAlpha = 100;
    HWND focus = ::GetFocus();
    CreateTitleBar(rcWindow, rcClient);
    CreateFunctionBar(rcWindow, rcClient);
    ::SetFocus(focus && ::IsWindow(focus) ? focus : m_hWnd);
    ShowCursorUntilVisible();
  }
  CWnd::OnMouseMove(nFlags, point);
}

LRESULT CBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      OutputDebugStringW(L"I am WM_CLOSE\n");
      break;
    case WM_COMMAND:
      StopFade();
      RestartHideTimer();
      break;
    case WM_CONTEXTMENU: {
      if (m_nHideTimer) KillTimer(m_nHideTimer);
      m_nHideTimer = 0;
      StopFade();
      ShowCursorUntilVisible();
      LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (HasBars())
        RestartHideTimer();
      else
        HideCursorUntilHidden();
      return result;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CBarWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_nHideTimer && pMsg->hwnd != m_hWnd &&
      (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_MOUSEWHEEL))
    RestartHideTimer();
  return CWnd::PreTranslateMessage(pMsg);
}

void CBarWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  if (m_nHideTimer) KillTimer(m_nHideTimer);
  m_nHideTimer = 0;
  CWnd::OnNcLButtonDown(nHitTest, point);
  if (HasBars()) RestartHideTimer();
}

void CBarWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (HasBars()) DestroyBars();
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// --- layout ---

void CBarWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  bool maximized = nType == SIZE_MAXIMIZED;
  SetTitleButtonState(ids::kBtnMax, maximized ? 0 : 3);
  SetTitleButtonState(ids::kBtnRestore, maximized ? 3 : 0);
  StopFade();
  if (m_pTitleBar && m_pTitleBar->GetSafeHwnd()) {
    m_pTitleBar->SetWindowPos(nullptr, 0, 0, cx, m_pTitleBar->GetMinHeight(), SWP_NOMOVE | SWP_NOZORDER);
    m_pTitleBar->Invalidate(TRUE);
    m_pTitleBar->UpdateWindow();
  }
  FitFunctionBar(cx, cy, false);
  if (HasBars()) RestartHideTimer();
}

void CBarWnd::FitFunctionBar(int cx, int cy, bool bErase) {
  if (!m_pFunctionBar || !m_pFunctionBar->GetSafeHwnd()) return;
  int w = m_pFunctionBar->GetMinWidth();
  int h = m_pFunctionBar->GetMinHeight();
  CRect rc;
  if (w > 0 && cx < w) {
    double t = static_cast<double>(cx) / w;
    int sw = static_cast<int>(std::lround(w * t));
    int sh = static_cast<int>(std::lround(h * t));
    rc.SetRect(0, cy - sh, sw, cy);
    ClientToScreen(&rc);
    m_pFunctionBar->MoveWindow(&rc, TRUE);
    m_pFunctionBar->Invalidate(TRUE);
  } else {
    rc.SetRect(0, cy - h, w, cy);
    ClientToScreen(&rc);
    m_pFunctionBar->Invalidate(bErase ? TRUE : FALSE);
    m_pFunctionBar->MoveWindow(&rc, TRUE);
  }
  m_pFunctionBar->UpdateWindow();
}

void CBarWnd::OnMove(int x, int y) {
  CWnd::OnMove(x, y);
  if (m_pTitleBar && m_pTitleBar->GetSafeHwnd())
    m_pTitleBar->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  if (m_pFunctionBar && m_pFunctionBar->GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    int w = client.Width();
    int h = client.Height();
    int minWidth = m_pFunctionBar->GetMinWidth();
    int minHeight = m_pFunctionBar->GetMinHeight();
    int top = (minWidth > 0 && w < minWidth)
                  ? static_cast<int>((y + h) - minHeight * (static_cast<double>(w) / minWidth))
                  : y + h - minHeight;
    m_pFunctionBar->SetWindowPos(nullptr, x, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  if (m_nHideTimer) RestartHideTimer();
}

// --- button states ---

int CBarWnd::FindState(const std::vector<std::unique_ptr<ButtonState>>& states, int nId) {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i]->id == nId) return static_cast<int>(i);
  return -1;
}

BOOL CBarWnd::SetButtonState(CWnd* pBar, std::vector<std::unique_ptr<ButtonState>>& states, int nId, int nFlags) {
  int index = FindState(states, nId);
  if (index >= 0) states[static_cast<size_t>(index)]->Set(nId, nFlags);
  CWnd* button = pBar && pBar->GetSafeHwnd() ? pBar->GetDlgItem(nId) : nullptr;
  if (button) {
    button->ShowWindow((nFlags & 1) ? SW_SHOW : SW_HIDE);
    button->EnableWindow((nFlags & 2) ? TRUE : FALSE);
    if (index < 0) {
      states.push_back(std::make_unique<ButtonState>(nId, nFlags));
      index = static_cast<int>(states.size()) - 1;
    }
  }
  return index >= 0;
}

void CBarWnd::ApplyStates(CWnd* pBar, const std::vector<std::unique_ptr<ButtonState>>& states) {
  for (const auto& state : states) {
    if (state->flags == 3) continue;
    CWnd* button = pBar->GetDlgItem(state->id);
    if (!button) continue;
    if (!(state->flags & 2)) button->EnableWindow(FALSE);
    if (!(state->flags & 1)) button->ShowWindow(SW_HIDE);
  }
}

BOOL CBarWnd::SetTitleButtonState(int nId, int nFlags) {
  return SetButtonState(m_pTitleBar.get(), m_TitleBtnStates, nId, nFlags);
}

BOOL CBarWnd::SetToolButtonState(int nId, int nFlags) {
  return SetButtonState(m_pFunctionBar.get(), m_ToolBtnStates, nId, nFlags);
}

int CBarWnd::GetToolButtonState(int nId) const {
  int index = FindState(m_ToolBtnStates, nId);
  return index < 0 ? 0 : m_ToolBtnStates[static_cast<size_t>(index)]->flags;
}

int CBarWnd::GetTitleButtonState(int nId) const {
  int index = FindState(m_TitleBtnStates, nId);
  return index < 0 ? 0 : m_TitleBtnStates[static_cast<size_t>(index)]->flags;
}

// --- window commands ---

void CBarWnd::OnMaximize() {
  if (GetStyle() & WS_THICKFRAME) ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
  ShowWindow(SW_MAXIMIZE);
}

void CBarWnd::OnRestore() {
  if (!(GetStyle() & WS_THICKFRAME)) ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED);
  ShowWindow(SW_RESTORE);
}

void CBarWnd::OnMinimize() { ShowWindow(SW_MINIMIZE); }

void CBarWnd::OnCloseButton() {
  DestroyBarWindows(false);
  PostMessage(WM_CLOSE);
}

BOOL CBarWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ids::kBtnMax: OnMaximize(); return TRUE;
    case ids::kBtnRestore: OnRestore(); return TRUE;
    case ids::kBtnMin: OnMinimize(); return TRUE;
    case ids::kBtnClose: OnCloseButton(); return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
  }
}

// --- creation ---

int CBarWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_hCursor = LoadCursor(nullptr, IDC_ARROW);
  return 0;
}

void CBarWnd::OnDestroy() {
  CWnd::OnDestroy();
  DestroyBars();
}
