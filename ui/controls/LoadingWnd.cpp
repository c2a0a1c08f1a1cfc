// LoadingWnd.cpp: the rotating, pulsing loading indicator.
#include "ui/controls/LoadingWnd.h"

#include <cmath>
#include <cstdlib>

CLoadingWnd::CLoadingWnd() : CCommonControl(WM_CTLCOLORSTATIC) {
  m_Images.resize(4, nullptr);
  m_bDimWhenModal = false;
}

BOOL CLoadingWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, L"Loading", style, rect, parent, id);
}

int CLoadingWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CCommonControl::OnCreate(cs) == -1) return -1;
  m_nTimer = SetTimer(1, 30, nullptr);
  return 0;
}

void CLoadingWnd::OnDestroy() {
  CCommonControl::OnDestroy();
  if (m_nTimer) KillTimer(m_nTimer);
  m_nTimer = 0;
}

void CLoadingWnd::DrawControl(CDC*, const RECT*, CDC*) {}

BOOL CLoadingWnd::OnEraseBkgnd(CDC*) {
  if (m_bCacheBackground && !m_pBackground && m_szWindow.cx > 0 && m_szWindow.cy > 0) {
    CClientDC dc(this);
    auto* cache = new CBitmap;
    CDC copy;
    if (copy.CreateCompatibleDC(&dc) && cache->CreateCompatibleBitmap(&dc, m_szWindow.cx, m_szWindow.cy)) {
      CBitmap* old = copy.SelectObject(cache);
      copy.BitBlt(0, 0, m_szWindow.cx, m_szWindow.cy, &dc, 0, 0, SRCCOPY);
      copy.SelectObject(old);
      m_pBackground = cache;
    } else {
      delete cache;
    }
  }
  return TRUE;
}

void CLoadingWnd::Blend(CDC& mem, CDC& scratch, int index, int x, int y, BYTE alpha) {
  CBitmap* b = m_Images[static_cast<size_t>(index)];
  if (!b || !b->GetSafeHandle()) return;
  scratch.SelectObject(b);
  mem.AlphaBlend(x, y, m_szControl.cx, m_szControl.cy, &scratch, 0, 0, m_szControl.cx, m_szControl.cy,
                 BLENDFUNCTION{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA});
}

void CLoadingWnd::OnPaint() {
  CPaintDC dc(this);
  CRect update(dc.m_ps.rcPaint);
  CDC mem, scratch;
  CBitmap target;
  if (!mem.CreateCompatibleDC(&dc) || !scratch.CreateCompatibleDC(&dc) ||
      !target.CreateCompatibleBitmap(&dc, m_szWindow.cx, m_szWindow.cy))
    return;
  CBitmap* oldMem = mem.SelectObject(&target);
  CBitmap* oldScratch = scratch.GetCurrentBitmap();
  if (m_pBackground) {
    scratch.SelectObject(m_pBackground);
    mem.BitBlt(update.left, update.top, update.Width(), update.Height(), &scratch, update.left, update.top, SRCCOPY);
  }
  mem.SetStretchBltMode(COLORONCOLOR);
  mem.SetGraphicsMode(GM_ADVANCED);
  XFORM scale{m_fScaleX, 0, 0, m_fScaleY, 0, 0};
  mem.SetWorldTransform(&scale);
  const BYTE glow = static_cast<BYTE>(std::abs(m_nPulse));
  Blend(mem, scratch, 2, 0, 0, 100);
  Blend(mem, scratch, 0, 0, 0, glow);
  const float c = std::cos(m_fAngle), s = std::sin(m_fAngle);
  // NOLINTNEXTLINE(bugprone-integer-division): the centre in whole pixels
  XFORM turn{c, s, -s, c, static_cast<float>(m_szControl.cx / 2), static_cast<float>(m_szControl.cy / 2)};
  mem.ModifyWorldTransform(&turn, MWT_LEFTMULTIPLY);
  Blend(mem, scratch, 3, -m_szControl.cx / 2, -m_szControl.cy / 2, 100);
  Blend(mem, scratch, 1, -m_szControl.cx / 2, -m_szControl.cy / 2, glow);
  XFORM identity{1, 0, 0, 1, 0, 0};
  mem.SetWorldTransform(&identity);
  dc.BitBlt(update.left, update.top, update.Width(), update.Height(), &mem, update.left, update.top, SRCCOPY);
  scratch.SelectObject(oldScratch);
  mem.SelectObject(oldMem);
}

void CLoadingWnd::OnTimer(UINT_PTR id) {
  if (m_nTimer && id == m_nTimer) {
    m_nPulse += 10;
    if (m_nPulse > 125) m_nPulse = -125;
    else if (m_nPulse > -25 && m_nPulse < 0) m_nPulse = 25;
    m_fAngle += 0.2f;
    if (m_fAngle >= 6.28f) m_fAngle = 0.0f;
    Invalidate(FALSE);
  }
  CCommonControl::OnTimer(id);
}
