// EffectProgress.cpp: the textured, pulsing progress bar.
#include "ui/controls/EffectProgress.h"

#include <algorithm>

namespace {
constexpr UINT_PTR kAnimationTimer = 1;

// One pulse step: 25 toward 255 while rising, toward 130 while falling; turns at either end.
void Pulse(int& alpha, bool& rising) {
  alpha += rising ? 25 : -25;
  if (alpha >= 255) {
    alpha = 255;
    rising = false;
  } else if (alpha <= 130) {
    alpha = 130;
    rising = true;
  }
}
}  // namespace

CEffectProgress::CEffectProgress() : CCommonControl(WM_CTLCOLORSTATIC) { m_Images.resize(2, nullptr); }

BOOL CEffectProgress::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, L"Progress", style, rect, parent, id);
}

int CEffectProgress::SetPos(int nPos) {
  int old = m_nPos;
  m_nPos = nPos;
  return old;
}

int CEffectProgress::StepIt() {
  int old = m_nPos;
  m_nPos += m_nStep;
  if (m_hWnd) Invalidate(FALSE);
  return old;
}

void CEffectProgress::StartAnimation() {
  if (m_hWnd) m_nTimer = SetTimer(kAnimationTimer, 100, nullptr);
}

void CEffectProgress::StopAnimation() {
  if (m_nTimer && m_hWnd) KillTimer(m_nTimer);
  m_nTimer = 0;
}

void CEffectProgress::OnImageSet(int nIndex, CBitmap* pBitmap) {
  if (nIndex != 1) return;
  BITMAP bm{};
  if (pBitmap && pBitmap->GetSafeHandle()) pBitmap->GetBitmap(&bm);
  m_nTexWidth = bm.bmWidth;
}

void CEffectProgress::DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  const CRect area(pRect);
  const int W = area.Width(), H = area.Height();
  if (CBitmap* frame = m_Images[0]; frame && frame->GetSafeHandle()) {
    BITMAP bm{};
    frame->GetBitmap(&bm);
    pScratchDC->SelectObject(frame);
    pDC->TransparentBlt(0, 0, W, H, pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight, m_crColorKey);
  }
  CBitmap* texture = m_Images[1];
  // An empty range is the caller's fault; it shows no bar rather than dividing by zero.
  if (!texture || !texture->GetSafeHandle() || m_nTexWidth <= 0 || m_nMax == m_nMin) return;
  BITMAP tex{};
  texture->GetBitmap(&tex);
  const int w = (W - 16) * m_nPos / (m_nMax - m_nMin);
  const int h = H - 20;
  pScratchDC->SelectObject(texture);
  int alpha = m_nPulseAlpha;
  bool rising = m_bAlphaRising;
  auto tile = [&](int x, int sx, int width) {
    pDC->AlphaBlend(8 + x, 10, width, h, pScratchDC, sx, 0, width, tex.bmHeight,
                    BLENDFUNCTION{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), 0});
  };
  int x = 0;
  if (m_nTexOffset > 0 && w > 0) {
    int first = std::min(m_nTexOffset, w);
    tile(0, m_nTexWidth - m_nTexOffset, first);
    x = m_nTexOffset;
  }
  while (x < w) {
    Pulse(alpha, rising);
    tile(x, 0, std::min(m_nTexWidth, w - x));
    x += m_nTexWidth;
  }
  if (!IsWindowEnabled() && w > 0) {
    CDC black;
    CBitmap bits;
    if (black.CreateCompatibleDC(pDC) && bits.CreateCompatibleBitmap(pDC, w, tex.bmHeight)) {
      CBitmap* old = black.SelectObject(&bits);
      black.PatBlt(0, 0, w, tex.bmHeight, BLACKNESS);
      pDC->AlphaBlend(8, 10, w, tex.bmHeight, &black, 0, 0, w, tex.bmHeight, BLENDFUNCTION{AC_SRC_OVER, 0, 25, 0});
      black.SelectObject(old);
    }
  }
}

void CEffectProgress::OnTimer(UINT_PTR id) {
  if (id == m_nTimer && m_nTimer) {
    m_nTexOffset += 5;
    if (m_nTexWidth > 0 && m_nTexOffset >= m_nTexWidth) m_nTexOffset -= m_nTexWidth;
    int alpha = m_nPulseAlpha;
    Pulse(alpha, m_bAlphaRising);
    m_nPulseAlpha = static_cast<BYTE>(alpha);
    Invalidate(FALSE);
  }
  CCommonControl::OnTimer(id);
}
