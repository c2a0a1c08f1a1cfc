// CommonControl.cpp: the paint pipeline, background cache, layering and message redirection of
// every skinned control.
#include "ui/controls/CommonControl.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

[[noreturn]] void ContractViolation(const char* what) {
  std::fprintf(stderr, "CCommonControl: %s\n", what);
  std::abort();
}

// The drawing area in design units: each edge divided by its factor, plus 0.999, truncated.
CRect DesignArea(const CRect& update, float sx, float sy) {
  auto edge = [](LONG v, float f) { return static_cast<LONG>(static_cast<float>(v) / f + 0.999f); };
  return CRect(edge(update.left, sx), edge(update.top, sy), edge(update.right, sx), edge(update.bottom, sy));
}

}  // namespace

CCommonControl::CCommonControl(UINT nCtlColorMsg) : m_nCtlColorMsg(nCtlColorMsg) {}

CCommonControl::~CCommonControl() {
  // Destroy here, while this object's OnDestroy still runs (the family count depends on it).
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
  if (m_bOwnImages) {
    for (CBitmap*& b : m_Images) {
      delete b;
      b = nullptr;
    }
  }
  if (m_bOwnFont) delete m_pFont;
  delete m_pBackground;
  if (family_) family_->UnregisterIfUnused(nullptr);
}

// --- design size, images, font ---

CSize CCommonControl::SetControlSize(int cx, int cy) { return SetControlSize(CSize(cx, cy)); }

CSize CCommonControl::SetControlSize(CSize size) {
  CSize old = m_szControl;
  m_szControl = size;
  UpdateLayout();
  return old;
}

CBitmap* CCommonControl::SetImage(int nIndex, CBitmap* pBitmap) {
  if (nIndex < 0) ContractViolation("SetImage with a negative index");
  CBitmap* old = nullptr;
  if (nIndex < static_cast<int>(m_Images.size())) {
    old = m_Images[static_cast<size_t>(nIndex)];
    m_Images[static_cast<size_t>(nIndex)] = pBitmap;
  } else {
    m_Images.resize(static_cast<size_t>(nIndex) + 1, nullptr);
    m_Images[static_cast<size_t>(nIndex)] = pBitmap;
  }
  OnImageSet(nIndex, pBitmap);
  return old;
}

CBitmap* CCommonControl::GetImage(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_Images.size())) ContractViolation("GetImage outside the table");
  return m_Images[static_cast<size_t>(nIndex)];
}

HRESULT CCommonControl::LoadImageFile(int nIndex, LPCWSTR pszPath) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_Images.size()) || !pszPath) return E_INVALIDARG;
  auto* h = static_cast<HBITMAP>(::LoadImageW(nullptr, pszPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!h) return E_INVALIDARG;
  auto* bitmap = new CBitmap;
  bitmap->Attach(h);
  CBitmap*& slot = m_Images[static_cast<size_t>(nIndex)];
  // The replaced entry is the control's own when it owns its images: freed, not leaked.
  if (m_bOwnImages && slot != bitmap) delete slot;
  slot = bitmap;
  OnImageSet(nIndex, bitmap);
  return S_OK;
}

CFont* CCommonControl::SetControlFont(CFont* pFont) {
  CFont* old = m_pFont;
  m_pFont = pFont;
  if (pFont) OnFontChanged(pFont);
  return old;
}

void CCommonControl::OnFontChanged(CFont*) {}
void CCommonControl::UpdateLayout() {}
void CCommonControl::OnImageSet(int, CBitmap*) {}

// --- background ---

void CCommonControl::SetBackground(CBitmap* pBitmap, const RECT* pSource) {
  if (m_pBackground != pBitmap) delete m_pBackground;
  m_pBackground = pBitmap;
  if (pBitmap) {
    m_rcBackground = CRect(pSource);
    m_bExternalBackground = true;
  } else {
    m_bExternalBackground = false;
  }
}

void CCommonControl::ReleaseBackgroundCache() {
  if (m_bExternalBackground) return;
  delete m_pBackground;
  m_pBackground = nullptr;
}

void CCommonControl::CaptureBackground(CDC* pSrcDC, const POINT* pPos, CDC* pScratchDC) {
  if (!pSrcDC || !pPos) return;
  CDC own;
  CDC* scratch = pScratchDC;
  if (!scratch) {
    if (!own.CreateCompatibleDC(pSrcDC)) return;
    scratch = &own;
  }
  // A capture replaces whatever is held, an external background too.
  delete m_pBackground;
  m_pBackground = nullptr;
  m_bExternalBackground = false;
  auto* cache = new CBitmap;
  if (!cache->CreateCompatibleBitmap(pSrcDC, m_szWindow.cx, m_szWindow.cy)) {
    delete cache;
    return;
  }
  m_pBackground = cache;
  CBitmap* old = scratch->SelectObject(cache);
  scratch->SetStretchBltMode(COLORONCOLOR);
  scratch->StretchBlt(0, 0, m_szWindow.cx, m_szWindow.cy, pSrcDC, pPos->x, pPos->y, m_szControl.cx, m_szControl.cy,
                      SRCCOPY);
  scratch->SelectObject(old);
}

// --- layout, layering, redirection ---

void CCommonControl::AddExcludeRect(const RECT* pRect) {
  if (pRect) m_ExcludeRects.emplace_back(*pRect);
}

bool CCommonControl::IsLayered() {
  m_bLayered = m_hWnd && (GetExStyle() & WS_EX_LAYERED) != 0;
  return m_bLayered;
}

void CCommonControl::MoveControl(const RECT* pRect) {
  if (!pRect || !m_hWnd) return;
  CRect r(pRect);
  if (IsLayered()) {
    if (CWnd* parent = GetParent()) parent->ClientToScreen(&r);
  }
  MoveWindow(&r, TRUE);
  UpdateLayered();
}

CPoint CCommonControl::ToDesign(CPoint pt) const {
  return CPoint(static_cast<int>(static_cast<float>(pt.x) / m_fScaleX),
                static_cast<int>(static_cast<float>(pt.y) / m_fScaleY));
}

CRect CCommonControl::ToWindow(const RECT& d) const {
  return CRect(static_cast<int>(static_cast<float>(d.left) * m_fScaleX),
               static_cast<int>(static_cast<float>(d.top) * m_fScaleY),
               static_cast<int>(static_cast<float>(d.right) * m_fScaleX),
               static_cast<int>(static_cast<float>(d.bottom) * m_fScaleY));
}

bool CCommonControl::ParentInModalLoop() const {
  CWnd* parent = GetParent();
  return parent && parent->ContinueModal();
}

void CCommonControl::DrawDimLayer(const RECT* pRect, CDC* pDC) {
  CRect r(pRect);
  if (r.Width() > 0 && r.Height() > 0) {
    CDC black;
    CBitmap bits;
    if (black.CreateCompatibleDC(pDC) && bits.CreateCompatibleBitmap(pDC, r.Width(), r.Height())) {
      CBitmap* old = black.SelectObject(&bits);
      black.PatBlt(0, 0, r.Width(), r.Height(), BLACKNESS);
      pDC->AlphaBlend(r.left, r.top, r.Width(), r.Height(), &black, 0, 0, r.Width(), r.Height(),
                      BLENDFUNCTION{AC_SRC_OVER, 0, 100, 0});
      black.SelectObject(old);
    }
  }
  // Each byte times (1 - 100/255), truncated: magenta becomes RGB(155, 0, 155).
  auto dim = [](DWORD c) { return c * 155 / 255; };
  m_crColorKey = RGB(dim(GetRValue(m_crColorKey)), dim(GetGValue(m_crColorKey)), dim(GetBValue(m_crColorKey)));
}

void CCommonControl::BeginUnmirroredText(CDC* pDC) const {
  if (m_bRightToLeft) pDC->SetLayout(0);
}

void CCommonControl::EndUnmirroredText(CDC* pDC) const {
  if (m_bRightToLeft) pDC->SetLayout(LAYOUT_RTL);
}

// --- the pipeline ---

void CCommonControl::Render(CDC& mem, CDC& scratch, CBitmap& target, const CRect& update, const CRect& area,
                            bool fillKey) {
  CBitmap* oldMem = mem.SelectObject(&target);
  if (fillKey) {
    mem.FillSolidRect(0, 0, m_szWindow.cx, m_szWindow.cy, m_crColorKey);
  } else {
    // Captions lie over the control's own pictures: a parent that leaves the background mode
    // alone (no page to answer, a plain host window) must not get opaque text boxes.
    mem.SetBkMode(TRANSPARENT);
    if (CWnd* parent = GetParent())
      parent->SendMessage(m_nCtlColorMsg, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), reinterpret_cast<LPARAM>(m_hWnd));
    if (m_bCacheBackground && !m_bExternalBackground && m_pBackground) {
      CBitmap* oldScratch = scratch.SelectObject(m_pBackground);
      mem.BitBlt(update.left, update.top, update.Width(), update.Height(), &scratch, update.left, update.top, SRCCOPY);
      scratch.SelectObject(oldScratch);
    }
  }
  // The memory DC mirrors as the window does, so that images follow the layout.
  if (m_hWnd && (GetExStyle() & WS_EX_LAYOUTRTL)) mem.SetLayout(LAYOUT_RTL);
  mem.SetGraphicsMode(GM_ADVANCED);
  XFORM xf{m_fScaleX, 0, 0, m_fScaleY, 0, 0};
  mem.SetWorldTransform(&xf);
  mem.SetStretchBltMode(COLORONCOLOR);
  if (m_bExternalBackground && m_pBackground) {
    CBitmap* oldScratch = scratch.SelectObject(m_pBackground);
    mem.BitBlt(area.left, area.top, area.Width(), area.Height(), &scratch, area.left + m_rcBackground.left,
               area.top + m_rcBackground.top, SRCCOPY);
    scratch.SelectObject(oldScratch);
  }
  CBitmap* scratchFirst = scratch.GetCurrentBitmap();
  CFont* oldFont = m_pFont ? mem.SelectObject(m_pFont) : nullptr;
  DrawControl(&mem, &area, &scratch);
  if (oldFont) mem.SelectObject(oldFont);
  scratch.SelectObject(scratchFirst);
  mem.SelectObject(oldMem);
  scratch.SelectObject(&target);
  if (m_bDimWhenModal && ParentInModalLoop()) DrawDimLayer(&update, &scratch);
}

void CCommonControl::RenderInto(CDC* reference, const CRect& update, const CRect& area, bool fillKey,
                                const std::function<void(CDC& rendered)>& show) {
  m_crColorKey = 0xFF00FF;
  CDC mem;
  CDC scratch;
  CBitmap target;
  if (!mem.CreateCompatibleDC(reference) || !scratch.CreateCompatibleDC(reference) ||
      !target.CreateCompatibleBitmap(reference, m_szWindow.cx, m_szWindow.cy))
    return;
  CBitmap* scratchOld = scratch.GetCurrentBitmap();
  Render(mem, scratch, target, update, area, fillKey);
  show(scratch);
  scratch.SelectObject(scratchOld);
}

void CCommonControl::OnPaint() {
  CPaintDC dc(this);
  CRect update(dc.m_ps.rcPaint);
  RenderInto(&dc, update, DesignArea(update, m_fScaleX, m_fScaleY), false, [&](CDC& rendered) {
    for (const CRect& e : m_ExcludeRects) {
      dc.ExcludeClipRect(static_cast<int>(static_cast<float>(e.left) * m_fScaleX),
                         static_cast<int>(static_cast<float>(e.top) * m_fScaleY),
                         static_cast<int>(static_cast<float>(e.right) * m_fScaleX),
                         static_cast<int>(static_cast<float>(e.bottom) * m_fScaleY));
    }
    dc.BitBlt(update.left, update.top, update.Width(), update.Height(), &rendered, update.left, update.top, SRCCOPY);
  });
}

void CCommonControl::OnPrintClient(CDC* pDC) {
  if (!pDC) return;
  CRect whole(0, 0, m_szWindow.cx, m_szWindow.cy);
  RenderInto(pDC, whole, CRect(0, 0, m_szControl.cx, m_szControl.cy), false, [&](CDC& rendered) {
    pDC->BitBlt(0, 0, whole.Width(), whole.Height(), &rendered, 0, 0, SRCCOPY);
  });
}

void CCommonControl::UpdateLayered() {
  if (!m_hWnd || !IsLayered()) return;
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  RenderInto(&dc, client, client, true, [&](CDC& rendered) {
    CRect wr;
    GetWindowRect(&wr);
    POINT pos{wr.left, wr.top};
    SIZE size{m_szWindow.cx, m_szWindow.cy};
    POINT src{0, 0};
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 100, 0};
    ::UpdateLayeredWindow(m_hWnd, dc.GetSafeHdc(), &pos, &size, rendered.GetSafeHdc(), &src, m_crColorKey, &bf,
                          ULW_COLORKEY);
  });
}

// --- window life ---

BOOL CCommonControl::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass && family_) {
    if (!family_->Prepare(cs)) return FALSE;
    counted_ = true;
    return TRUE;
  }
  return CWnd::PreCreateWindow(cs);
}

int CCommonControl::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  if (m_bRightToLeft) ModifyStyleEx(0, WS_EX_LAYOUTRTL);
  else ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
  return 0;
}

void CCommonControl::OnDestroy() {
  CWnd::OnDestroy();
  ReleaseBackgroundCache();
  if (counted_ && family_) family_->Released();
  counted_ = false;
}

void CCommonControl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  m_szWindow = CSize(cx, cy);
  ReleaseBackgroundCache();
  if (m_szControl.cx == 0 || m_szControl.cy == 0) ContractViolation("the design size must be set before WM_SIZE");
  m_fScaleX = static_cast<float>(cx) / static_cast<float>(m_szControl.cx);
  m_fScaleY = static_cast<float>(cy) / static_cast<float>(m_szControl.cy);
}

void CCommonControl::OnMove(int x, int y) {
  CWnd::OnMove(x, y);
  ReleaseBackgroundCache();
}

BOOL CCommonControl::OnEraseBkgnd(CDC*) { return FALSE; }

void CCommonControl::PostMouseMoveToParent(WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  if (!parent) return;
  CRect wr;
  GetWindowRect(&wr);
  CPoint pt(GET_X_LPARAM(lParam) + wr.left, GET_Y_LPARAM(lParam) + wr.top);
  parent->ScreenToClient(&pt);
  parent->PostMessage(WM_MOUSEMOVE, wParam, MAKELPARAM(pt.x, pt.y));
}

LRESULT CCommonControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_APPCOMMAND:
      if (m_pMsgTarget && ::IsWindow(m_pMsgTarget->GetSafeHwnd()))
        return m_pMsgTarget->PostMessage(message, wParam, lParam);
      if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_SYSCOMMAND) {
        if (CWnd* parent = GetParent()) parent->PostMessage(message, wParam, lParam);
      }
      break;
    case WM_MOUSEMOVE:
      PostMouseMoveToParent(wParam, lParam);
      break;
    case WM_PRINTCLIENT:
      OnPrintClient(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
