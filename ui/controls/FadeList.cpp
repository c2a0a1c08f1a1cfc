// FadeList.cpp: the slide and cross-fade of the fading list after a sort.
#include "ui/controls/FadeList.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr UINT_PTR kFadeTimer = 1;
}  // namespace

CFadeList::CFadeList() : CEffectList(FALSE) {}

CFadeList::~CFadeList() = default;

void CFadeList::StopFade() {
  if (m_nFadeTimer && m_hWnd) KillTimer(m_nFadeTimer);
  m_nFadeTimer = 0;
  m_nFadeOffset = 0;
  m_pOldPicture.reset();
  m_pNewPicture.reset();
}

void CFadeList::OnAfterSort(int param) {
  StopFade();
  CClientDC dc(this);
  auto oldPic = std::make_unique<CBitmap>();
  auto newPic = std::make_unique<CBitmap>();
  CDC work, source;
  if (!oldPic->CreateCompatibleBitmap(&dc, m_szControl.cx, m_szControl.cy) ||
      !newPic->CreateCompatibleBitmap(&dc, m_szControl.cx, m_szControl.cy) || !work.CreateCompatibleDC(&dc))
    return;  // no fade: the list is drawn directly
  CBitmap* old = work.SelectObject(oldPic.get());
  work.SetStretchBltMode(COLORONCOLOR);
  work.StretchBlt(0, 0, m_szControl.cx, m_szControl.cy, &dc, 0, 0, m_szWindow.cx, m_szWindow.cy, SRCCOPY);
  work.SelectObject(newPic.get());
  CFont* oldFont = m_pFont ? work.SelectObject(m_pFont) : nullptr;
  work.SetBkMode(TRANSPARENT);
  CRect whole(0, 0, m_szControl.cx, m_szControl.cy);
  CDC scratch;
  scratch.CreateCompatibleDC(&dc);
  CEffectList::DrawControl(&work, &whole, &scratch);
  if (oldFont) work.SelectObject(oldFont);
  work.SelectObject(old);
  m_pOldPicture = std::move(oldPic);
  m_pNewPicture = std::move(newPic);
  m_nFadeOffset = 0;
  m_nFadeStep = param < 1 ? -20 : 20;
  m_nFadeTimer = SetTimer(kFadeTimer, 30, nullptr);
}

void CFadeList::OnTimer(UINT_PTR id) {
  if (id != kFadeTimer || !m_nFadeTimer) {
    CEffectList::OnTimer(id);
    return;
  }
  if (std::abs(m_nFadeOffset) < 50 && std::abs(m_nFadeStep) > 5) m_nFadeStep += m_nFadeStep < 0 ? 5 : -5;
  m_nFadeOffset += m_nFadeStep;
  if (std::abs(m_nFadeOffset) > m_szControl.cy / 9) StopFade();
  Invalidate(FALSE);
}

void CFadeList::DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  const int ninth = m_szControl.cy / 9;
  if (!m_nFadeTimer || !m_pOldPicture || !m_pNewPicture || ninth <= 0) {
    CEffectList::DrawControl(pDC, pRect, pScratchDC);
    return;
  }
  const int W = m_szControl.cx, H = m_szControl.cy;
  // The pictures leave part of the area uncovered while they move: it shows the list's colour.
  pDC->FillSolidRect(0, 0, W, H, m_crBackground);
  const int a = std::min(std::abs(m_nFadeOffset) * 255 / ninth, 255);
  pScratchDC->SelectObject(m_pOldPicture.get());
  pDC->AlphaBlend(0, m_nFadeOffset, W, H, pScratchDC, 0, 0, W, H,
                  BLENDFUNCTION{AC_SRC_OVER, 0, static_cast<BYTE>(255 - a), 0});
  pScratchDC->SelectObject(m_pNewPicture.get());
  const int newY = m_nFadeStep < 0 ? m_nFadeOffset + H / 9 : m_nFadeOffset - H / 9;
  pDC->AlphaBlend(0, newY, W, H, pScratchDC, 0, 0, W, H, BLENDFUNCTION{AC_SRC_OVER, 0, static_cast<BYTE>(a), 0});
}

void CFadeList::OnDestroy() {
  CEffectList::OnDestroy();
  StopFade();
}
