// MorlPage.cpp: the page base: construction, design space, layout metrics, activation and
// deactivation, control colours and the base mouse and key handlers.
#include "ui/pages/framework/MorlPage.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "engine/core/InfoTracker.h"
#include "ui/controls/MorlPopupMenu.h"
#include "ui/controls/MorlScrollCtrl.h"
#include "ui/pages/framework/PageLinker.h"

#include <cmath>

CMorlPage::CMorlPage(int pageId, CPageLinker* linker) : m_pLinker(linker), m_nPageId(pageId) {
  ResetScrollRows();
}

CMorlPage::~CMorlPage() {
  if (m_pLogger != nullptr) ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

// --- collaborators ---

CMainFrame* CMorlPage::GetFrame() const { return m_pLinker ? m_pLinker->GetFrame() : nullptr; }
CWnd* CMorlPage::GetFrameWnd() const { return m_pLinker ? m_pLinker->GetFrameWnd() : nullptr; }
CResHolder* CMorlPage::GetResHolder() const { return m_pLinker ? m_pLinker->GetResHolder() : nullptr; }
CMorlConfigure* CMorlPage::GetConfigure() const { return m_pLinker ? m_pLinker->GetConfigure() : nullptr; }
CMorlControl* CMorlPage::GetControl() const { return m_pLinker ? m_pLinker->GetControl() : nullptr; }

PageLayoutMetrics& CMorlPage::Metrics() const { return m_pLinker->GetLayoutMetrics(); }

// --- frame window helpers ---

CDC* CMorlPage::GetFrameDC() {
  CWnd* wnd = GetFrameWnd();
  return wnd != nullptr && wnd->GetSafeHwnd() != nullptr ? wnd->GetDC() : nullptr;
}

void CMorlPage::ReleaseFrameDC(CDC*& dc) {
  if (dc == nullptr) return;
  if (CWnd* wnd = GetFrameWnd()) wnd->ReleaseDC(dc);
  dc = nullptr;
}

void CMorlPage::GetFrameClientRect(CRect& rect) {
  CWnd* wnd = GetFrameWnd();
  if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) {
    wnd->GetClientRect(&rect);
  } else {
    rect.SetRectEmpty();
  }
}

UINT_PTR CMorlPage::SetTimer(UINT_PTR id, UINT elapse) {
  CWnd* wnd = GetFrameWnd();
  return wnd != nullptr && wnd->GetSafeHwnd() != nullptr ? wnd->SetTimer(id, elapse, nullptr) : 0;
}

BOOL CMorlPage::KillTimer(UINT_PTR id) {
  CWnd* wnd = GetFrameWnd();
  return wnd != nullptr && wnd->GetSafeHwnd() != nullptr ? wnd->KillTimer(id) : FALSE;
}

// --- design space ---

void CMorlPage::UpdateScale(int clientWidth, int clientHeight) {
  const PageLayoutMetrics& m = Metrics();
  m_fScaleX = static_cast<float>(clientWidth) / static_cast<float>(m.nDesignWidth);
  m_fScaleY = static_cast<float>(clientHeight) / static_cast<float>(m.nDesignHeight);
  if (m_fScaleX == 0.0f) m_fScaleX = 1.0f;
  if (m_fScaleY == 0.0f) m_fScaleY = 1.0f;
}

namespace {
int ToWindow(int v, float scale) { return static_cast<int>(static_cast<float>(v) * scale); }
int ToDesign(int v, float scale) { return static_cast<int>(static_cast<float>(v) / scale + 0.999f); }
}  // namespace

void CMorlPage::ScaleRect(const CRect& design, CRect& window) const {
  window.left = ToWindow(design.left, m_fScaleX);
  window.right = ToWindow(design.right, m_fScaleX);
  window.top = ToWindow(design.top, m_fScaleY);
  window.bottom = ToWindow(design.bottom, m_fScaleY);
}

void CMorlPage::ScaleCoords(int x, int y, int width, int height, int& outX, int& outY, int& outWidth,
                            int& outHeight) const {
  outX = ToWindow(x, m_fScaleX);
  outY = ToWindow(y, m_fScaleY);
  outWidth = ToWindow(width, m_fScaleX);
  outHeight = ToWindow(height, m_fScaleY);
}

void CMorlPage::UnscalePoint(CPoint& point) const {
  point.x = ToDesign(point.x, m_fScaleX);
  point.y = ToDesign(point.y, m_fScaleY);
}

void CMorlPage::UnscaleRect(CRect& rect) const {
  rect.left = ToDesign(rect.left, m_fScaleX);
  rect.right = ToDesign(rect.right, m_fScaleX);
  rect.top = ToDesign(rect.top, m_fScaleY);
  rect.bottom = ToDesign(rect.bottom, m_fScaleY);
}

void CMorlPage::LayoutCtrls() {}

// --- virtual operations ---

void CMorlPage::GetOverscanText(CString& text) {
  DWORD overscan = 10;
  if (CMorlConfigure* config = GetConfigure()) config->GetDefOverscan(&overscan);
  text.Format(L"%d", static_cast<int>(overscan));
}

void CMorlPage::ShowVideoFrame(BOOL show) { m_bShowVideoFrame = show ? 1 : 0; }
void CMorlPage::SetActivateData(void*) {}
void CMorlPage::InitLayout() {}

void CMorlPage::GetVideoRect(int index, CRect& rect) {
  if (index < 0 || index >= static_cast<int>(m_DeviceVideoRects.size())) {
    rect.SetRectEmpty();
    return;
  }
  ScaleRect(m_DeviceVideoRects[static_cast<size_t>(index)], rect);
}

BOOL CMorlPage::OnKeyDown(UINT, UINT, UINT) { return FALSE; }
void CMorlPage::OnKeyUp(UINT, UINT, UINT) {}
void CMorlPage::LoadSettings() {}
BOOL CMorlPage::Activated() { return TRUE; }
void CMorlPage::Deactivated() {}
void CMorlPage::ConfirmSaveSettings() {}
LRESULT CMorlPage::OnEraseBkgnd(CDC*) { return 0; }
HBRUSH CMorlPage::OnCtlColor(CDC* dc, CWnd*, UINT) {
  if (dc != nullptr) dc->SetBkMode(TRANSPARENT);
  return nullptr;
}
void CMorlPage::DrawBackground(CDC*, const CRect&) {}
void CMorlPage::Draw(CDC*, const CRect&) {}
void CMorlPage::OnSize(UINT, int cx, int cy) { UpdateScale(cx, cy); }
void CMorlPage::OnMove(int, int) {}
LRESULT CMorlPage::OnSizing(UINT, LPRECT) { return 0; }
int CMorlPage::OnAboutCommand(UINT) { return 0; }
BOOL CMorlPage::PreWindowProc(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CMorlPage::StopBackgroundTimers() {
  KillTimer(PAGE_TIMER_BACKGROUND);
  KillTimer(PAGE_TIMER_CLOCK);
  m_nBackgroundTimer = 0;
  m_nClockTimer = 0;
  return TRUE;
}

void CMorlPage::OnLButtonDblClk(UINT, int, int) {}
void CMorlPage::OnLButtonDown(UINT, int, int) {}
void CMorlPage::OnLButtonUp(UINT, int, int) {}
void CMorlPage::OnRButtonDblClk(UINT, int, int) {}
void CMorlPage::OnRButtonDown(UINT, int, int) {}
void CMorlPage::OnRButtonUp(UINT, int, int) {}
BOOL CMorlPage::OnBtnClicked(UINT) { return FALSE; }
void CMorlPage::OnCtrlChanged(UINT&) {}
void CMorlPage::OnNotify(NMHDR*) {}
void CMorlPage::HideOverlays() {}
void CMorlPage::RestoreOverlays() {}
BOOL CMorlPage::OnCommand(UINT) { return FALSE; }
void CMorlPage::OnTimer(UINT_PTR) {}
void CMorlPage::OnContextMenu(CWnd*, int, int) {}
int CMorlPage::GetSpecialState() { return 0; }
void CMorlPage::SaveMemento() {}
void CMorlPage::RestoreMemento() {}
void CMorlPage::BuildPageMenu() {}
void CMorlPage::BuildVideoMenu(CVideoWnd*) {}
void CMorlPage::Build3DMenu() {}
void CMorlPage::Build2DTo3DMenu() {}
void CMorlPage::DestroyPopupMenu() { m_pPopupMenu.reset(); }
int CMorlPage::OnPopupMenuCommand(UINT) { return 0; }
void CMorlPage::UpdateButtonStates() {}
void CMorlPage::OnScrollTimer() {}

// --- skin images ---

std::unique_ptr<CBitmap> CMorlPage::LoadBitmapById(CDC*, int) { return nullptr; }
std::unique_ptr<CBitmap> CMorlPage::LoadAlphaBitmapById(CDC*, int) { return nullptr; }

// --- controls ---

BOOL CMorlPage::InitCtrls() { return TRUE; }
BOOL CMorlPage::CreateCtrls(CUiCtrlList*, PageCtrlTable&) { return TRUE; }
void CMorlPage::DestroyCtrls() { m_CtrlTable.clear(); }

CWnd* CMorlPage::GetCtrl(UINT id) const {
  CWnd* wnd = GetFrameWnd();
  return wnd != nullptr && wnd->GetSafeHwnd() != nullptr ? wnd->GetDlgItem(static_cast<int>(id)) : nullptr;
}

BOOL CMorlPage::ShowCtrl(UINT id, int cmdShow) {
  CWnd* ctrl = GetCtrl(id);
  return ctrl != nullptr ? ctrl->ShowWindow(cmdShow) : FALSE;
}

BOOL CMorlPage::EnableCtrl(UINT id, BOOL enable) {
  CWnd* ctrl = GetCtrl(id);
  return ctrl != nullptr ? ctrl->EnableWindow(enable) : FALSE;
}

void CMorlPage::SetCtrlText(UINT id, int textId) {
  CWnd* ctrl = GetCtrl(id);
  CResHolder* res = GetResHolder();
  if (ctrl == nullptr || res == nullptr) return;
  CString text;
  res->LoadStrById(textId, &text);
  ctrl->SetWindowText(text);
}

void CMorlPage::ExcludeCtrlsFromClip(CDC*) {}

// --- painting ---

void CMorlPage::OnPaint(CDC*) {}
void CMorlPage::DrawPage(CDC*, const CRect&) {}
void CMorlPage::LoadBackground(int) {}
void CMorlPage::EnableBackground(BOOL on) { m_bBackground = on ? 1 : 0; }
void CMorlPage::ShowBkgTitle(BOOL show, int) { m_bShowTitle = show ? 1 : 0; }
void CMorlPage::ShowBkgSubtitle(BOOL show, int) { m_bShowSubtitle = show ? 1 : 0; }

// --- on-screen displays and video area ---

void CMorlPage::ShowChannelOsd() {}
void CMorlPage::ShowChannelTextOsd(LPCWSTR) {}
BOOL CMorlPage::ShowVideoInfoOsd() { return FALSE; }
BOOL CMorlPage::ShowAudioModeOsd() { return FALSE; }
void CMorlPage::ShowSignalQualityOsd() {}
void CMorlPage::ShowVolumeOsd(int, BOOL) {}
void CMorlPage::ShowNumberOsd(int) {}
void CMorlPage::ShowSnapshotCountOsd(int) {}
void CMorlPage::ShowAspectOsd() {}
void CMorlPage::ShowTextInfoOsd(LPCWSTR) {}
void CMorlPage::ClearOsd() {}
void CMorlPage::UpdateVideoArea() {}
void CMorlPage::LayoutVideoWindows() {}

// --- keys, buttons and device actions ---

CWnd* CMorlPage::FocusNextControl(BOOL) { return nullptr; }
BOOL CMorlPage::OnRecordButton() { return FALSE; }
BOOL CMorlPage::OnTimeShiftButton() { return FALSE; }
BOOL CMorlPage::OnStopButton() { return FALSE; }
BOOL CMorlPage::OnMultiViewButton() { return FALSE; }
void CMorlPage::ApplyCaptionMode(int) {}
void CMorlPage::StepChannelLocked() {}
BOOL CMorlPage::StopCurrentDevice() { return TRUE; }

// --- small helpers ---

BOOL CMorlPage::GetDeviceCountryCode(DWORD&) { return FALSE; }
BOOL CMorlPage::IsWindows8OrLater() { return TRUE; }

void CMorlPage::ResetScrollRows() {
  const int width = m_pLinker ? Metrics().nDesignWidth : kPageDesignWidth;
  const int height = m_pLinker ? Metrics().nDesignHeight : 1024;
  m_rcScrollArea.SetRect(width, height, 0, 0);
}

void CMorlPage::ReadIrInputSource() {}
void CMorlPage::FocusFirstControl() {}
COLORREF CMorlPage::CtlTextColor(CWnd*, int) const { return 0; }
