// TabBar.cpp: scaling, background capture, painting and clicks of the tab bar.
#include "ui/controls/TabBar.h"

#include <cwchar>

namespace {
constexpr wchar_t kFace[] = L"MS Shell Dlg";
}  // namespace

CTabBar::~CTabBar() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
  delete m_pBackground;
  delete m_pTabFont;
}

void CTabBar::SetBarRect(const RECT& rc) {
  m_rcBar = CRect(&rc);
  m_szTab = CSize(m_rcBar.Width() / 4, m_rcBar.Height());
}

void CTabBar::ApplyScale(int cx, int cy) {
  if (m_rcBar.Width() > 0) m_dScaleX = static_cast<double>(cx) / m_rcBar.Width();
  if (m_rcBar.Height() > 0) m_dScaleY = static_cast<double>(cy) / m_rcBar.Height();
  SetItemSize(CSize(static_cast<int>(m_szTab.cx * m_dScaleX), static_cast<int>(m_szTab.cy * m_dScaleY)));
}

int CTabBar::OnCreate(LPCREATESTRUCT cs) {
  const int result = CTabCtrl::OnCreate(cs);
  if (result == -1) return result;
  CRect client;
  GetClientRect(&client);
  ApplyScale(client.Width(), client.Height());
  if (!m_pTabFont) {
    m_pTabFont = new CFont;
    m_pTabFont->CreatePointFont(160, kFace);
  }
  return result;
}

void CTabBar::HideScrollArrows() {
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    WCHAR name[32] = {};
    ::GetClassNameW(child->GetSafeHwnd(), name, 32);
    if (std::wcscmp(name, UPDOWN_CLASSW) == 0) {
      if (child->IsWindowVisible()) child->ShowWindow(SW_HIDE);
      return;
    }
  }
}

void CTabBar::OnSize(UINT type, int cx, int cy) {
  CTabCtrl::OnSize(type, cx, cy);
  m_szWindow = CSize(cx, cy);
  HideScrollArrows();
  ApplyScale(cx, cy);
  auto* font = new CFont;
  font->CreatePointFont(static_cast<int>(m_dScaleY * 160), kFace);
  delete m_pTabFont;
  m_pTabFont = font;
}

void CTabBar::CaptureBackground(CDC* pDC, const RECT* pRect, BOOL* pbForce) {
  if (!pDC || !pRect) return;
  if (pbForce && !*pbForce && m_pBackground) return;
  delete m_pBackground;
  m_pBackground = nullptr;
  CRect client;
  GetClientRect(&client);
  auto* bitmap = new CBitmap;
  if (!bitmap->CreateCompatibleBitmap(pDC, client.Width(), client.Height())) {
    delete bitmap;
    return;
  }
  m_pBackground = bitmap;
  CDC scratch;
  scratch.CreateCompatibleDC(pDC);
  CBitmap* old = scratch.SelectObject(bitmap);
  const CRect src(pRect);
  scratch.SetStretchBltMode(COLORONCOLOR);
  scratch.StretchBlt(0, 0, client.Width(), client.Height(), pDC, src.left, src.top, src.Width(), src.Height(), SRCCOPY);
  scratch.SelectObject(old);
  Invalidate(TRUE);
}

void CTabBar::DrawBackground(CDC* pDC) {
  if (!m_pBackground) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, 0xFFFFFF);
    return;
  }
  BITMAP bm{};
  m_pBackground->GetBitmap(&bm);
  CDC scratch;
  scratch.CreateCompatibleDC(pDC);
  CBitmap* old = scratch.SelectObject(m_pBackground);
  pDC->BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &scratch, 0, 0, SRCCOPY);
  scratch.SelectObject(old);
}

BOOL CTabBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CTabBar::DrawBody(LPDRAWITEMSTRUCT) {}

void CTabBar::OnPaint() {
  // Tabs inserted after the last WM_SIZE may have brought the arrows back.
  HideScrollArrows();
  CPaintDC paint(this);
  if (m_szWindow.cx == 0 && m_szWindow.cy == 0) {
    CRect client;
    GetClientRect(&client);
    m_szWindow = client.Size();
  }
  CDC mem;
  CBitmap target;
  if (!mem.CreateCompatibleDC(&paint) || !target.CreateCompatibleBitmap(&paint, m_szWindow.cx, m_szWindow.cy)) return;
  CBitmap* old = mem.SelectObject(&target);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_TAB;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
  dis.hwndItem = m_hWnd;
  dis.hDC = mem.GetSafeHdc();
  dis.itemAction = ODA_DRAWENTIRE;
  mem.SetGraphicsMode(GM_ADVANCED);
  XFORM identity{1, 0, 0, 1, 0, 0};
  mem.SetWorldTransform(&identity);
  mem.SetStretchBltMode(HALFTONE);
  DrawBackground(&mem);
  GetClientRect(&dis.rcItem);
  dis.rcItem.top -= 2;
  DrawBody(&dis);
  const int count = GetItemCount();
  if (count > 0) {
    const int selected = GetCurSel();
    for (int i = count - 1; i >= 0; --i) {
      if (i == selected) continue;
      dis.itemID = static_cast<UINT>(i);
      dis.itemState = 0;
      GetItemRect(i, &dis.rcItem);
      dis.rcItem.bottom -= 2;
      DrawItem(&dis);
      DrawTabFrame(&dis);
    }
    if (selected >= 0) {
      dis.itemID = static_cast<UINT>(selected);
      dis.itemState = ODS_SELECTED;
      GetItemRect(selected, &dis.rcItem);
      dis.rcItem.top -= 2;
      DrawItem(&dis);
      DrawTabFrame(&dis);
    }
    const CRect update(paint.m_ps.rcPaint);
    paint.BitBlt(update.left, update.top, update.Width(), update.Height(), &mem, update.left, update.top, SRCCOPY);
  }
  mem.SelectObject(old);
}

void CTabBar::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  const bool selected = static_cast<int>(dis->itemID) == GetCurSel();
  CRect r(dis->rcItem);
  if (selected)
    r.bottom -= 1;
  else
    r.bottom += 2;
  CDC scratch;
  scratch.CreateCompatibleDC(dc);
  if (selected) {
    if (m_pBackground) {
      CBitmap* old = scratch.SelectObject(m_pBackground);
      dc->BitBlt(r.left, r.top, r.Width(), r.Height(), &scratch, 0, 0, SRCCOPY);
      scratch.SelectObject(old);
    }
  } else if (r.Width() > 0 && r.Height() > 0) {
    CBitmap wash;
    wash.CreateCompatibleBitmap(dc, r.Width(), r.Height());
    CBitmap* old = scratch.SelectObject(&wash);
    scratch.FillSolidRect(0, 0, r.Width(), r.Height(), 0x969696);
    dc->AlphaBlend(r.left, r.top, r.Width(), r.Height(), &scratch, 0, 0, r.Width(), r.Height(),
                   BLENDFUNCTION{AC_SRC_OVER, 0, 150, 0});
    scratch.SelectObject(old);
  }
  CRect text(r.left + 3, r.top + 3 + (selected ? 1 : 0), r.right, r.bottom);
  WCHAR caption[100] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = caption;
  item.cchTextMax = 100;
  GetItem(static_cast<int>(dis->itemID), &item);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(selected ? 0xFFFFFF : 0x000000);
  CFont* oldFont = m_pTabFont ? dc->SelectObject(m_pTabFont) : nullptr;
  dc->DrawText(caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (oldFont) dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
}

void CTabBar::DrawTabFrame(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  const int l = dis->rcItem.left, t = dis->rcItem.top, r = dis->rcItem.right;
  if (dis->itemState & ODS_SELECTED) {
    const int b = dis->rcItem.bottom + 1;
    dc->FillSolidRect(l, t, 2, b - t, 0x64FFFF);
    dc->FillSolidRect(l, t, r - l, 1, 0x64FFFF);
    dc->FillSolidRect(r - 2, t, 2, b - t, 0x327D7D);
  } else {
    const int b = dis->rcItem.bottom;
    dc->FillSolidRect(l - 2, t, 2, b - t, 0x327D7D);
    dc->FillSolidRect(r - 2, t, 2, b - t, 0x327D7D);
  }
}

void CTabBar::OnLButtonDown(UINT, CPoint pt) {
  // The system control does not see the press: the bar selects and notifies itself.
  TCHITTESTINFO info{{pt.x, pt.y}, 0};
  const int tab = HitTest(&info);
  if (tab < 0) return;
  SetCurSel(tab);
  NMHDR hdr{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), TCN_SELCHANGE};
  SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&hdr));
}
