// MainFrameLayout.cpp: the frame's painting, sizing and cursor handed to the active page, its
// shape kept while the user drags a border, the display change, and the bars' images and
// tooltips.
#include <cwchar>

#include "app/config/CommandIds.h"
#include "app/shell/MainFrame.h"
#include "outside/engine/boundary/Records.h"
#include "platform/sys/FileApi.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace fr = zanti::shell::frame;
namespace ids = zanti::ids;

namespace {

struct TooltipEntry {
  UINT button;
  int text;
};

constexpr TooltipEntry kTooltips[] = {
    {ids::kBtnMax, 341},         {ids::kBtnClose, 343},          {ids::kBtnHelp, 339},
    {ids::kBtnMin, 340},         {ids::kBtnRestore, 342},        {ids::kBtnHome, 338},
    {ids::kBtnBack, 241},        {ids::kBtnChannelDown, 346},    {ids::kBtnChannelUp, 345},
    {ids::kBtnPlay, 141},        {ids::kBtnPause, 344},          {ids::kBtnRecord, 150},
    {ids::kBtnPrevTitle, 353},   {ids::kBtnNextTitle, 352},      {ids::kBtnMute, 355},
    {ids::kBtnVolumeDown, 348},  {ids::kBtnVolumeUp, 347},       {ids::kBtnStop, 146},
    {ids::kBtnTimeShift, 110},   {ids::kBtnForward, 350},        {ids::kBtnRewind, 351},
    {ids::kBtnSnapshot, 349},    {ids::kBtnAudioTrack, 354},     {ids::kBtnUnmute, 356},
    {ids::kBtnMultiDevice, 359}, {ids::kBtnMultiProgramme, 358}, {ids::kBtnAspect, 357},
    {ids::kBtn3D, 633},          {ids::kBtn2DTo3D, 634},         {ids::kBtn3DSettings, 635}};

bool FileExists(const CString& path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

namespace zanti::shell::frame {

int TooltipTextId(UINT button) {
  for (const TooltipEntry& entry : kTooltips)
    if (entry.button == button) return entry.text;
  return 0;
}

void ApplySizingEdge(UINT edge, int screenWidth, int screenHeight, int minWidth, RECT* rect) {
  if (screenWidth <= 0 || screenHeight <= 0) return;
  double r = static_cast<double>(screenWidth) / screenHeight;
  if (r > 1.78) r = (screenHeight * 16.0 / 9.0) / screenHeight;
  double mw = minWidth;
  double mh = mw / r;
  int width = rect->right - rect->left;
  int height = rect->bottom - rect->top;
  switch (edge) {
    case WMSZ_LEFT:
    case WMSZ_BOTTOMLEFT:
      if (width < mw) {
        rect->left = rect->right - minWidth;
        width = minWidth;
      }
      rect->bottom = rect->top + static_cast<int>(width / r);
      break;
    case WMSZ_TOP:
      if (height < mh) {
        rect->top = rect->bottom - static_cast<int>(mh);
        rect->right = rect->left + minWidth;
      } else {
        rect->right = rect->left + static_cast<int>(r * height);
      }
      break;
    case WMSZ_TOPLEFT:
      if (width < mw) {
        rect->left = rect->right - minWidth;
        width = minWidth;
      }
      rect->top = rect->bottom - static_cast<int>(width / r);
      break;
    case WMSZ_TOPRIGHT:
      if (width < mw) {
        rect->right = rect->left + minWidth;
        width = minWidth;
      }
      rect->top = rect->bottom - static_cast<int>(width / r);
      break;
    case WMSZ_BOTTOM:
      if (height < mh) {
        rect->bottom = rect->top + static_cast<int>(mh);
        rect->right = rect->left + minWidth;
      } else {
        rect->right = rect->left + static_cast<int>(r * height);
      }
      break;
    case WMSZ_RIGHT:
    case WMSZ_BOTTOMRIGHT:
      if (width < mw) {
        rect->right = rect->left + minWidth;
        width = minWidth;
      }
      rect->bottom = rect->top + static_cast<int>(width / r);
      break;
    default:
      break;
  }
}

CString NextFreeFileName(const CString& path, bool recording) {
  // A dot or dash inside the folder part is neither the extension nor a number tail.
  const int slash = path.ReverseFind(L'/');
  const int found = path.ReverseFind(L'.');
  const int dot = found > slash ? found : -1;
  CString base = dot >= 0 ? path.Left(dot) : path;
  CString ext = dot >= 0 ? path.Mid(dot) : CString();
  int number = 1;
  int dash = base.ReverseFind(L'-');
  if (dash > slash) {
    CString tail = base.Mid(dash + 1);
    bool digits = !tail.IsEmpty();
    for (int i = 0; i < tail.GetLength(); ++i) digits = digits && iswdigit(tail[i]);
    if (digits) {
      number = static_cast<int>(wcstol(tail, nullptr, 10)) + (recording ? 1 : 0);
      base = base.Left(dash);
    }
  }
  for (;; ++number) {
    CString candidate;
    candidate.Format(L"%s-%d%s", static_cast<LPCWSTR>(base), number, static_cast<LPCWSTR>(ext));
    if (!FileExists(candidate)) return candidate;
  }
}

}  // namespace zanti::shell::frame

// --- painting and colours ---

void CMainFrame::OnPaint() {
  CPaintDC dc(this);
  if (CMorlPage* page = GetActivePage()) page->OnPaint(&dc);
}

BOOL CMainFrame::OnEraseBkgnd(CDC* pDC) {
  if (CMorlPage* page = GetActivePage()) page->OnEraseBkgnd(pDC);
  return 0;
}

HBRUSH CMainFrame::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CBarWnd::OnCtlColor(pDC, pWnd, nCtlColor);
  if (CMorlPage* page = GetActivePage()) {
    HBRUSH pageBrush = page->OnCtlColor(pDC, pWnd, nCtlColor);
    if (pageBrush) return pageBrush;
  }
  return brush;
}

// --- size ---

void CMainFrame::OnSize(UINT nType, int cx, int cy) {
  CBarWnd::OnSize(nType, cx, cy);
  if (CMorlPage* page = GetActivePage()) page->OnSize(nType, cx, cy);
  CWnd* box = m_pMessageBox ? static_cast<CWnd*>(m_pMessageBox) : static_cast<CWnd*>(m_pCicaBox);
  if (box && box->GetSafeHwnd()) {
    CRect frame;
    GetWindowRect(&frame);
    box->SetWindowPos(nullptr, frame.left + cx / 4, frame.top + cy / 4, cx / 2, cy / 2, SWP_NOZORDER);
    box->UpdateWindow();
  }
  m_bMaximized = nType == SIZE_MAXIMIZED;
  if (nType == SIZE_RESTORED && IsIconic()) ShowWindow(SW_SHOWNORMAL);
  Invalidate(TRUE);
  UpdateWindow();
}

void CMainFrame::OnSizing(UINT fwSide, LPRECT pRect) {
  int minWidth = m_pFunctionBar ? m_pFunctionBar->GetMinWidth() : m_nMinFrameWidth;
  fr::ApplySizingEdge(fwSide, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), minWidth, pRect);
  CBarWnd::OnSizing(fwSide, pRect);
  if (CMorlPage* page = GetActivePage()) page->OnSizing(fwSide, pRect);
}

BOOL CMainFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (pWnd && pWnd != this && pWnd->GetParent() == this && HasBars() && !IsBoxShown()) pWnd->SetFocus();
  if (pWnd == this) {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    if (GetCursor() != arrow) SetCursor(arrow);
  }
  return CBarWnd::OnSetCursor(pWnd, nHitTest, message);
}

// --- display change ---

void CMainFrame::OnDisplayChange(WPARAM /*wParam*/, LPARAM lParam) {
  ZANTITV::LOG::Logger::Debug(m_pLogger, L"WM_DISPLAYCHANGE");
  if (m_b3DFullScreen || !m_pPageLinker || !m_pResHolder) return;
  int width = LOWORD(lParam);
  int height = HIWORD(lParam);
  if (width <= 0 || height <= 0) return;
  SetAspectRatio(static_cast<float>(width) / static_cast<float>(height));
  m_pResHolder->SetAspectRatio(m_nAspectType);
  CRect rc;
  GetWindowRect(&rc);
  int bottom = rc.top + rc.Width() * height / width;
  SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), bottom - rc.top, SWP_NOZORDER);
  if (CMorlPage* page = GetActivePage()) {
    page->Deactivated();
    page->Activated();
  }
  RestartDevicesAfterDisplayChange();
}

// The digital views' graphs are rebuilt for the new display; a recording or time-shift goes on
// in the next free file.
void CMainFrame::RestartDevicesAfterDisplayChange() {
  if (m_bZonviewMode) {
    RestartZonviewAfterDisplayChange();
    return;
  }
  int previous = m_nCurrentIndex;
  for (size_t j = 0; j < m_VideoWnds.size(); ++j) {
    CVideoWnd* view = m_VideoWnds[j];
    if (!view || view->m_nSourceKind < 5 || view->m_nSourceKind > 10) continue;
    if (view->m_nState == video_state::kPlayback || view->m_nState == video_state::kDvd) continue;
    m_nCurrentIndex = static_cast<int>(j);
    RestartViewGraph(view, static_cast<int>(j));
  }
  m_nCurrentIndex = previous;
}

void CMainFrame::RestartViewGraph(CVideoWnd* view, int nIndex) {
  using zplatform::base::Utf16ToWide;
  using zplatform::base::WideToUtf16;
  CRect rc;
  if (view->GetSafeHwnd()) {
    view->GetWindowRect(&rc);
    ScreenToClient(&rc);
  }
  BOOL mute = FALSE;
  view->GetMute(&mute);
  const int device = view->m_nDeviceId;
  const int state = view->m_nState;
  ZANTITV::PROGRAM::BaseProgramInfo program;
  if (const ZANTITV::PROGRAM::BaseProgramInfo* current = m_MorlControl.GetProgramInfo(device)) program = *current;

  zoutside::engine::RecordParamsBytes params{};
  int split = 0;
  int further = 0;
  CString timeShiftFile;
  switch (state) {
    case video_state::kRecord: {
      m_MorlControl.GetRecordParams(device, &params, &split);
      auto record = zoutside::engine::RecordParams::Parse(params);
      CString next = fr::NextFreeFileName(CString(Utf16ToWide(record.fileName).c_str()), true);
      record.fileName = WideToUtf16(static_cast<LPCWSTR>(next));
      params = record.Serialize();
      if (auto* kept = static_cast<CRecProgInfo*>(m_MorlControl.GetRecParam(device)))
        kept->m_Files.emplace_back(next, TRUE);
      m_MorlControl.EnterBlankState(device);
      break;
    }
    case video_state::kTimeShift:
      m_MorlControl.GetTimeShiftFileName(device, &further, &timeShiftFile);
      if (further == 1) timeShiftFile = fr::NextFreeFileName(timeShiftFile, false);
      m_MorlControl.EnterBlankState(device);
      break;
    case video_state::kPip:
      m_MorlControl.ClosePIPPreview(device);
      break;
    default:
      m_MorlControl.EnterBlankState(device);
      break;
  }
  CreateVideoWindow(&rc);
  PlaceVideoWindow(nIndex, &rc);
  switch (state) {
    case video_state::kPreview:
      m_MorlControl.SetProgram(device, program, TRUE, state);
      m_MorlControl.StartPreview(device, &rc, TRUE);
      break;
    case video_state::kRecord:
      m_MorlControl.SetProgram(device, program, TRUE, state);
      m_MorlControl.StartRecord(device, &rc, &params, split, TRUE);
      break;
    case video_state::kTimeShift: {
      DWORD quality = 0;
      if (m_pConfigure) m_pConfigure->GetTimeshiftQuality(&quality);
      m_MorlControl.SetProgram(device, program, TRUE, state);
      m_MorlControl.StartTimeShift(device, &rc, further, static_cast<int>(quality), timeShiftFile, TRUE,
                                   view->m_nSourceKind);
      break;
    }
    case video_state::kPip:
      m_MorlControl.SetPIPPreview(device, view->GetSafeHwnd(), TRUE);
      m_MorlControl.SetProgram(device, program, TRUE, state);
      break;
    default:
      break;
  }
  view->SetMute(mute);
  view->ApplyAspectMode(m_nAspectRatioMode);
}

// --- what the bars ask ---

HBITMAP CMainFrame::LoadSkinImage(const CString& strText) {
  if (!m_pResHolder || strText.IsEmpty()) return nullptr;
  int id = static_cast<int>(wcstol(strText, nullptr, 10));
  return m_pResHolder->LoadImageById(id);
}

void CMainFrame::GetButtonText(UINT nId, CString* pText) {
  int textId = fr::TooltipTextId(nId);
  if (!textId || !m_pResHolder || !pText) return;
  CString text;
  if (m_pResHolder->LoadStrById(textId, &text)) *pText = text;
}
