// PopupList.cpp: geometry, painting, hover, marquee, scrolling and auto-repeat of the combo
// box's drop-down list.
#include "ui/controls/PopupList.h"

#include <algorithm>

#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/MessageBox.h"

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT_PTR kMarqueeTimer = 2;
constexpr UINT_PTR kSlideTimer = 3;
constexpr UINT kSlidePeriod = 30;
constexpr COLORREF kKey = 0xFF00FF;

bool IsColorItem(const CString& text) { return text.Find(L"ColorBar_") >= 0; }

}  // namespace

COLORREF ColorFromBarName(const CString& text) {
  static const struct {
    const wchar_t* name;
    COLORREF color;
  } kBars[] = {{L"ColorBar_Black", 0x000000}, {L"ColorBar_Yellow", 0x00FFFF}, {L"ColorBar_Green", 0x00FF00},
               {L"ColorBar_Red", 0x0000FF},   {L"ColorBar_Blue", 0xFF0000},   {L"ColorBar_Magenta", 0xFF00FF},
               {L"ColorBar_Cyan", 0xFFFF00},  {L"ColorBar_White", 0xFFFFFF}};
  for (const auto& bar : kBars)
    if (text == bar.name) return bar.color;
  return 0x969696;
}

// The top-level window is found by parents alone: a box is a popup of the frame, so a walk
// through owners would pass it. Boxes derived from the message box count as boxes.
float PopupTextWidthFactor(CWnd* owner) {
  const HWND top = owner ? ::GetAncestor(owner->GetSafeHwnd(), GA_ROOT) : nullptr;
  return dynamic_cast<CMessageBox*>(CWnd::FromHandlePermanent(top)) ? 0.543f : 0.567f;
}

CPopupList::CPopupList(CBitmapComboBox* pOwner, const std::vector<CString>* pItems)
    : m_pOwner(pOwner), m_pItems(pItems) {}

CPopupList::~CPopupList() {
  if (m_hWnd) DestroyWindow();
}

CFont* CPopupList::SetListFont(CFont* pFont) {
  CFont* old = m_pFont;
  m_pFont = pFont;
  return old;
}

BOOL CPopupList::PreCreateWindow(CREATESTRUCT& cs) {
  cs.lpszClass = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW);
  if (!cs.lpszClass) return FALSE;
  cs.hMenu = nullptr;  // a popup has no control id
  return CWnd::PreCreateWindow(cs);
}

// --- geometry ---

CRect CPopupList::ToWindow(const CRect& r) const {
  auto sx = [this](LONG v) { return static_cast<LONG>(static_cast<float>(v) * m_fScaleX); };
  auto sy = [this](LONG v) { return static_cast<LONG>(static_cast<float>(v) * m_fScaleY); };
  return CRect(sx(r.left), sy(r.top), sx(r.right), sy(r.bottom));
}

CRect CPopupList::ThumbRect() const {
  const int count = Count();
  if (count <= 0) return CRect(m_rcUp.left, m_rcUp.bottom, m_rcUp.right, m_rcUp.bottom);
  const int track = m_rcDown.top - m_rcUp.bottom;
  const int top = track * m_nTopIndex / count + m_rcUp.bottom;
  return CRect(m_rcUp.left, top, m_rcUp.right, top + track * m_nVisibleRows / count);
}

void CPopupList::UpdateArrows() {
  const int rows = m_nVisibleRows, count = Count();
  m_bUpEnabled = count > rows && m_nTopIndex != 0;
  m_bDownEnabled = count > rows && m_nTopIndex < count - rows;
}

int CPopupList::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  if (m_bRightToLeft)
    ModifyStyleEx(0, WS_EX_LAYOUTRTL);
  else
    ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
  if (m_szDesign.cx > 0) m_fScaleX = static_cast<float>(cs->cx) / static_cast<float>(m_szDesign.cx);
  if (m_szDesign.cy > 0) m_fScaleY = static_cast<float>(cs->cy) / static_cast<float>(m_szDesign.cy);
  BITMAP up{};
  if (m_bmUp.GetSafeHandle()) m_bmUp.GetBitmap(&up);
  const int rows = std::max(1, m_nVisibleRows);
  m_rcUp = CRect(m_szDesign.cx - 7 - up.bmWidth, 10, m_szDesign.cx - 7, 10 + up.bmHeight);
  m_nRowHeight = (m_szDesign.cy - 20 - (rows - 1) * 5) / rows;
  const int downBottom = (rows - 1) * Pitch() + m_nRowHeight + 10;
  m_rcDown = CRect(m_rcUp.left, downBottom - up.bmHeight, m_rcUp.right, downBottom);
  UpdateArrows();
  SetCapture();  // presses outside the list reach it too
  return 0;
}

void CPopupList::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  m_rcClient = CRect(0, 0, cx, cy);
  if (!m_hWnd) return;
  CRgn round, square, both;
  if (!round.CreateRoundRectRgn(0, 0, cx, cy, 10, 10)) return;
  const bool ok = m_bOpensBelow ? square.CreateRectRgn(0, 0, cx - 1, 10) : square.CreateRectRgn(0, cy - 10, cx - 1, cy);
  if (!ok || !both.CreateRectRgn(0, 0, 0, 0) || both.CombineRgn(&round, &square, RGN_OR) == ERROR) return;
  if (::SetWindowRgn(m_hWnd, static_cast<HRGN>(both.GetSafeHandle()), TRUE)) both.Detach();  // the window owns it
}

int CPopupList::SetHighlight(int index) {
  const int rows = m_nVisibleRows;
  if (index >= 0) {
    m_nHighlight = m_nOriginal = index;
    if (index < m_nTopIndex) m_nTopIndex = index;
    if (index >= m_nTopIndex + rows) m_nTopIndex = index - rows + 1;
  }
  UpdateArrows();
  if (m_hWnd) Invalidate(TRUE);
  return m_nHighlight;
}

// --- painting ---

BOOL CPopupList::OnEraseBkgnd(CDC*) { return TRUE; }

void CPopupList::DrawImage(CDC& dc, CDC& scratch, CBitmap& image, int x, int y, int w) {
  if (!image.GetSafeHandle()) return;
  BITMAP bm{};
  image.GetBitmap(&bm);
  scratch.SelectObject(&image);
  dc.TransparentBlt(x, y, w < 0 ? bm.bmWidth : w, bm.bmHeight, &scratch, 0, 0, bm.bmWidth, bm.bmHeight, kKey);
}

void CPopupList::DrawScrollPart(CDC& dc, CDC& scratch, const CRect& area) {
  CRect meet;
  if (meet.IntersectRect(m_rcUp, area)) DrawImage(dc, scratch, m_bUpEnabled ? m_bmUp : m_bmUpDisabled, m_rcUp.left, m_rcUp.top);
  CRect thumb = ThumbRect();
  if (meet.IntersectRect(thumb, area)) {
    dc.FillSolidRect(&thumb, (m_bDragging || m_bThumbHot) ? 0xF15500 : 0xA6A6A6);
    CBrush white(0xFFFFFF);
    dc.FrameRect(&thumb, &white);
  }
  if (meet.IntersectRect(m_rcDown, area))
    DrawImage(dc, scratch, m_bDownEnabled ? m_bmDown : m_bmDownDisabled, m_rcDown.left, m_rcDown.top);
}

void CPopupList::DrawRows(CDC& dc, CDC& scratch) {
  const int rows = m_nVisibleRows, count = Count();
  dc.SetTextColor(0x282828);
  const int right = count > rows ? m_rcUp.left - 7 : m_rcUp.right - 5;
  // While a slide runs the row coming into view is drawn too, clipped to the rows' band.
  const int saved = dc.SaveDC();
  if (m_nScrollOffset != 0) {
    CRgn band;
    band.CreateRectRgnIndirect(ToWindow(CRect(0, 10, m_szDesign.cx, 10 + rows * Pitch() - 5)));
    dc.SelectClipRgn(&band, RGN_AND);
  }
  const int first = m_nScrollOffset < 0 ? 0 : (m_nScrollOffset > 0 ? -1 : 0);
  const int last = m_nScrollOffset < 0 ? rows : rows - 1;
  for (int i = first; i <= last; ++i) {
    const int item = m_nTopIndex + i;
    if (item < 0) continue;
    CRect row(10, 10 + m_nScrollOffset + i * Pitch(), right, 10 + m_nScrollOffset + i * Pitch() + m_nRowHeight);
    CRect text(row.left + 10 + (m_bRightToLeft ? 40 : 0), row.top + 5, row.right - 10, row.bottom - 5);
    if (i == 0 && !m_bRightToLeft) m_rcText = CRect(row.left + 10, row.top + 5 - m_nScrollOffset, row.right - 10, row.bottom - 5 - m_nScrollOffset);
    const int hi = item == m_nHighlight ? 1 : 0;
    BITMAP l{}, r{};
    if (m_bmRows[hi].GetSafeHandle()) m_bmRows[hi].GetBitmap(&l);
    if (m_bmRows[4 + hi].GetSafeHandle()) m_bmRows[4 + hi].GetBitmap(&r);
    DrawImage(dc, scratch, m_bmRows[hi], row.left, row.top);
    DrawImage(dc, scratch, m_bmRows[4 + hi], row.right - r.bmWidth, row.top);
    DrawImage(dc, scratch, m_bmRows[2 + hi], row.left + l.bmWidth, row.top, std::max(0, row.Width() - l.bmWidth - r.bmWidth));
    if (item >= count) continue;
    if (m_bRightToLeft) dc.SetLayout(0);
    const CString& itemText = (*m_pItems)[static_cast<size_t>(item)];
    if (IsColorItem(itemText)) {
      dc.FillSolidRect(&text, ColorFromBarName(itemText));
      CBrush black(0);
      dc.FrameRect(&text, &black);
    } else {
      if (hi) dc.SetTextColor(0xF36200);
      const bool marquee = hi && m_nMarqueeTimer && !m_bRightToLeft;
      const CString& shown = marquee ? m_strMarquee : itemText;
      // An item too long for its row ends in an ellipsis, unless it is the one scrolling.
      const UINT format = (m_bRightToLeft ? DT_RIGHT : 0) | DT_VCENTER | DT_SINGLELINE | (marquee ? 0 : DT_END_ELLIPSIS);
      dc.DrawText(shown, &text, format);
      if (hi) dc.SetTextColor(0x282828);
    }
    if (m_bRightToLeft) dc.SetLayout(LAYOUT_RTL);
  }
  dc.RestoreDC(saved);
}

void CPopupList::OnPaint() {
  CPaintDC paint(this);
  CDC mem, scratch;
  CBitmap target;
  if (!mem.CreateCompatibleDC(&paint) || !scratch.CreateCompatibleDC(&paint) ||
      !target.CreateCompatibleBitmap(&paint, m_rcClient.Width(), m_rcClient.Height()))
    return;
  CBitmap* oldMem = mem.SelectObject(&target);
  CBitmap* oldScratch = scratch.GetCurrentBitmap();
  mem.FillSolidRect(&m_rcClient, 0x969696);
  mem.SetGraphicsMode(GM_ADVANCED);
  XFORM xf{m_fScaleX, 0, 0, m_fScaleY, 0, 0};
  mem.SetWorldTransform(&xf);
  CRect update(paint.m_ps.rcPaint);
  auto edge = [](LONG v, float f) { return static_cast<LONG>(static_cast<float>(v) / f + 0.999f); };
  CRect area(edge(update.left, m_fScaleX), edge(update.top, m_fScaleY), edge(update.right, m_fScaleX),
             edge(update.bottom, m_fScaleY));
  CFont* oldFont = m_pFont ? mem.SelectObject(m_pFont) : nullptr;
  mem.SetBkMode(TRANSPARENT);
  mem.SetStretchBltMode(COLORONCOLOR);
  if (Count() > m_nVisibleRows) DrawScrollPart(mem, scratch, area);
  DrawRows(mem, scratch);
  if (oldFont) mem.SelectObject(oldFont);
  scratch.SelectObject(oldScratch);
  XFORM identity{1, 0, 0, 1, 0, 0};
  mem.SetWorldTransform(&identity);
  paint.BitBlt(update.left, update.top, update.Width(), update.Height(), &mem, update.left, update.top, SRCCOPY);
  mem.SelectObject(oldMem);
}

// --- pointer ---

LRESULT CPopupList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE && m_pOwner && m_pOwner->GetSafeHwnd()) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(&p);
    m_pOwner->ScreenToClient(&p);
    m_pOwner->PostMessage(WM_MOUSEMOVE, wParam, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CPopupList::InvalidateBand(int row) {
  CRect band(0, static_cast<int>(static_cast<float>(row * Pitch() + 10) * m_fScaleY), m_rcClient.Width(),
             static_cast<int>(static_cast<float>((row + 1) * Pitch() + 10) * m_fScaleY));
  InvalidateRect(&band, TRUE);
}

void CPopupList::OnMouseMove(UINT flags, CPoint pt) {
  const int rows = m_nVisibleRows, count = Count();
  if (m_bDragging) {
    const int a = static_cast<int>(static_cast<float>(m_rcUp.bottom) * m_fScaleY);
    const int b = static_cast<int>(static_cast<float>(m_rcDown.top) * m_fScaleY);
    if (pt.y > b)
      m_nTopIndex = count - rows;
    else if (pt.y < a || b <= a)
      m_nTopIndex = 0;
    else {
      m_nTopIndex = (pt.y - a) * count / (b - a);
      if (m_nTopIndex + rows >= count) m_nTopIndex = count - rows;
    }
    m_nTopIndex = std::max(0, m_nTopIndex);
    UpdateArrows();
    Invalidate(TRUE);
  } else if (m_rcClient.PtInRect(pt) && !m_nScrollTimer) {
    HoverRows(pt);
  }
  CWnd::OnMouseMove(flags, pt);
}

void CPopupList::HoverRows(CPoint window) {
  const CPoint p(static_cast<int>(static_cast<float>(window.x) / m_fScaleX),
                 static_cast<int>(static_cast<float>(window.y) / m_fScaleY));
  const int rows = m_nVisibleRows;
  if (m_nRowHeight <= 0) return;
  if (p.x < 10 || p.x > m_rcUp.left - 7 || p.y < 10 || (p.y - 10) / Pitch() >= rows) {
    const bool hot = ThumbRect().PtInRect(p) != FALSE;
    if (hot != m_bThumbHot) {
      m_bThumbHot = hot;
      Invalidate(TRUE);
    }
    return;
  }
  if (m_bThumbHot) {
    m_bThumbHot = false;
    Invalidate(TRUE);
  }
  const int r = m_nHighlight - m_nTopIndex;
  if (m_nHighlight >= 0 && CRect(10, r * Pitch() + 10, m_rcUp.left - 7, r * Pitch() + 10 + m_nRowHeight).PtInRect(p)) {
    CClientDC dc(this);
    StartMarquee(dc);
    return;
  }
  if (m_nHighlight >= 0) StopMarquee();
  if ((p.y - 10) % Pitch() > m_nRowHeight) return;  // in the gap between two rows
  const int item = m_nTopIndex + (p.y - 10) / Pitch();
  if (item >= Count()) return;
  InvalidateBand(r);
  m_nHighlight = item;
  InvalidateBand(item - m_nTopIndex);
}

void CPopupList::StartMarquee(CDC& measure) {
  if (m_nHighlight < 0 || m_nHighlight >= Count()) return;
  const CString& text = (*m_pItems)[static_cast<size_t>(m_nHighlight)];
  m_nTextWidth = static_cast<int>(static_cast<float>(measure.GetTextExtent(text).cx) / PopupTextWidthFactor(m_pOwner));
  if (m_nMarqueeItem == m_nHighlight) return;
  m_strMarquee = text;
  StopMarquee();
  m_nMarqueeEnd = m_rcText.left + m_nTextWidth;
  m_nMarqueeTicks = 0;
  m_bMarqueePause = false;
  m_nMarqueeTimer = SetTimer(kMarqueeTimer, 100, nullptr);
  m_nMarqueeItem = m_nHighlight;
}

void CPopupList::StopMarquee() {
  if (m_nMarqueeTimer) KillTimer(kMarqueeTimer);
  m_nMarqueeTimer = 0;
}

void CPopupList::MarqueeTick() {
  if (m_rcText.Width() >= m_nTextWidth) {
    StopMarquee();
    m_nMarqueeEnd = m_rcText.left + m_nTextWidth;
  } else if (m_nMarqueeEnd < m_rcText.right - 10) {
    if (++m_nMarqueeTicks >= 15) {
      m_nMarqueeEnd = m_rcText.left + m_nTextWidth;
      if (m_nHighlight >= 0 && m_nHighlight < Count()) m_strMarquee = (*m_pItems)[static_cast<size_t>(m_nHighlight)];
      m_nMarqueeTicks = 0;
      m_bMarqueePause = true;
    }
  } else if (m_bMarqueePause) {
    if (++m_nMarqueeTicks >= 10) {
      m_nMarqueeEnd -= 10;
      m_nMarqueeTicks = 0;
      m_bMarqueePause = false;
    }
  } else {
    m_nMarqueeEnd -= 10;
    if (!m_strMarquee.IsEmpty()) m_strMarquee.Delete(0, 1);
  }
  Invalidate(TRUE);
  UpdateWindow();
}

void CPopupList::OnLButtonDown(UINT flags, CPoint pt) {
  const CRect thumb = ToWindow(ThumbRect());
  const CRect up = ToWindow(m_rcUp), down = ToWindow(m_rcDown);
  bool repeat = true;
  if (Count() > m_nVisibleRows && up.PtInRect(pt)) {
    if (m_bUpEnabled) {
      m_bPageMode = false;
      ScrollUp();
      m_bScrollingUp = TRUE;
    }
  } else if (Count() > m_nVisibleRows && down.PtInRect(pt)) {
    if (m_bDownEnabled) {
      m_bPageMode = false;
      ScrollDown();
      m_bScrollingUp = FALSE;
    }
  } else if (Count() > m_nVisibleRows && thumb.PtInRect(pt)) {
    m_bPageMode = false;
    m_bDragging = true;
    Invalidate(TRUE);
    repeat = false;
  } else if (Count() > m_nVisibleRows && pt.x >= thumb.left && pt.x < thumb.right && pt.y > up.bottom && pt.y < down.top) {
    m_bPageMode = true;
    m_bScrollingUp = pt.y < thumb.top;
    if (m_bScrollingUp)
      ScrollUp();
    else
      ScrollDown();
  } else {
    if (!m_rcClient.PtInRect(pt)) {
      m_nHighlight = m_nOriginal;
      NotifyClosed();
    }
    repeat = false;
  }
  if (repeat) {
    m_nScrollPeriod = 100;
    m_nScrollTimer = SetTimer(kRepeatTimer, m_nScrollPeriod, nullptr);
  }
  CWnd::OnLButtonDown(flags, pt);
}

void CPopupList::OnLButtonUp(UINT flags, CPoint pt) {
  if (m_bDragging || m_nScrollTimer) {
    m_bDragging = false;
    if (m_nScrollTimer) KillTimer(kRepeatTimer);
    m_nScrollTimer = 0;
    Invalidate(TRUE);
  } else {
    NotifyClosed();
  }
  CWnd::OnLButtonUp(flags, pt);
}

void CPopupList::AutoRepeatTick() {
  KillTimer(kRepeatTimer);
  POINT p{};
  ::GetCursorPos(&p);
  ScreenToClient(&p);
  const CRect thumb = ToWindow(ThumbRect());
  const CRect up = ToWindow(m_rcUp), down = ToWindow(m_rcDown);
  if (m_bScrollingUp && m_bUpEnabled && CRect(up.left, up.top, up.right, thumb.top).PtInRect(p))
    ScrollUp();
  else if (!m_bScrollingUp && m_bDownEnabled && CRect(down.left, thumb.bottom, down.right, down.bottom).PtInRect(p))
    ScrollDown();
  m_nScrollPeriod = std::max<UINT>(m_nScrollPeriod - 2, 25);
  m_nScrollTimer = SetTimer(kRepeatTimer, m_nScrollPeriod, nullptr);
}

// --- scrolling ---

void CPopupList::Animate(int offset) {
  m_nScrollOffset = offset;
  if (!slideTimer_) slideTimer_ = SetTimer(kSlideTimer, kSlidePeriod, nullptr);
}

void CPopupList::ScrollUp() {
  if (!m_bUpEnabled) return;
  if (m_bPageMode) {
    m_nTopIndex = std::max(0, m_nTopIndex - m_nVisibleRows);
    m_bPageMode = false;
  } else {
    m_nTopIndex -= 1;
  }
  UpdateArrows();
  m_bDownEnabled = true;
  // The rows slide down by one pitch into place: the new first row comes in from above.
  Animate(-Pitch());
  Invalidate(FALSE);
  if (m_pOwner && m_pOwner->GetSafeHwnd())
    m_pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COMBO_DROPDOWN, CBN_DROPDOWN_SCROLLED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CPopupList::ScrollDown() {
  if (!m_bDownEnabled) return;
  if (m_bPageMode) {
    m_nTopIndex = std::min(m_nTopIndex + m_nVisibleRows, Count() - m_nVisibleRows);
    m_bPageMode = false;
  } else {
    m_nTopIndex += 1;
  }
  UpdateArrows();
  m_bUpEnabled = true;
  Animate(Pitch());
  Invalidate(FALSE);
  if (m_pOwner && m_pOwner->GetSafeHwnd())
    m_pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COMBO_DROPDOWN, CBN_DROPDOWN_SCROLLED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CPopupList::OnTimer(UINT_PTR id) {
  switch (id) {
    case kRepeatTimer:
      AutoRepeatTick();
      break;
    case kMarqueeTimer:
      MarqueeTick();
      break;
    case kSlideTimer: {
      const int before = m_nScrollOffset;
      m_nScrollOffset += before < 0 ? 10 : -10;
      if (before == 0 || (before < 0) != (m_nScrollOffset < 0) || m_nScrollOffset == 0) {  // reached its place
        m_nScrollOffset = 0;
        KillTimer(kSlideTimer);
        slideTimer_ = 0;
      }
      Invalidate(TRUE);
      break;
    }
    default:
      CWnd::OnTimer(id);
      break;
  }
}

void CPopupList::NotifyClosed() {
  if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->PostMessage(WM_POPUPLIST_CLOSED, 0, 0);
}

void CPopupList::OnDestroy() {
  CWnd::OnDestroy();
  if (m_nScrollTimer) KillTimer(kRepeatTimer);
  m_nScrollTimer = 0;
  if (slideTimer_) KillTimer(kSlideTimer);
  slideTimer_ = 0;
  StopMarquee();
  if (GetCapture() == this) ::ReleaseCapture();
}
