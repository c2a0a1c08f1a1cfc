// ButtonEx.cpp: bitmap choice, drawing and hover tracking of the bitmap push button.
#include "ui/controls/ButtonEx.h"

namespace {
// A null handle returns before the delete, so the bitmap already held survives. Otherwise the old
// bitmap must go first, because Attach does not free it; from then on the CBitmap owns h.
void Take(CBitmap& b, HBITMAP h) {
  if (!h) return;
  b.DeleteObject();
  b.Attach(h);
}
}  // namespace

BOOL CButtonEx::LoadBitmaps(LPCWSTR up, LPCWSTR down, LPCWSTR focus, LPCWSTR disable) {
  CBitmap* targets[4] = {&m_bmpUp, &m_bmpDown, &m_bmpFocus, &m_bmpDisable};
  LPCWSTR paths[4] = {up, down, focus, disable};
  for (int i = 0; i < 4; ++i) {
    if (!paths[i]) continue;
    auto h = static_cast<HBITMAP>(::LoadImageW(nullptr, paths[i], IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!h) return FALSE;
    Take(*targets[i], h);
  }
  return TRUE;
}

void CButtonEx::SetBitmaps(HBITMAP up, HBITMAP down, HBITMAP focus, HBITMAP disable) {
  Take(m_bmpUp, up);
  Take(m_bmpDown, down);
  Take(m_bmpFocus, focus);
  Take(m_bmpDisable, disable);
}

CBitmap* CButtonEx::ChooseBitmap(UINT state, UINT action) {
  CBitmap* chosen = &m_bmpUp;
  const bool selected = state & ODS_SELECTED, focus = state & ODS_FOCUS;
  // Disabled wins over the action, but only while its bitmap is loaded; without one, a select or
  // focus action chooses as it would for an enabled button.
  if ((state & ODS_DISABLED) && m_bmpDisable.GetSafeHandle()) {
    chosen = &m_bmpDisable;
  } else if (action & ODA_SELECT) {
    // The hover highlight sets ODS_SELECTED without the focus, so selected alone gives the focus
    // bitmap, while a real press, which also brings the focus, gives the down one.
    chosen = selected && focus ? &m_bmpDown : (selected || focus) ? &m_bmpFocus : &m_bmpUp;
  } else if (action & ODA_FOCUS) {
    chosen = selected ? &m_bmpDown : &m_bmpFocus;
  } else if (action & ODA_DRAWENTIRE) {
    chosen = (selected || focus) ? &m_bmpFocus : (state & ODS_DISABLED) ? &m_bmpDisable : &m_bmpUp;
  }
  if (!chosen->GetSafeHandle()) chosen = &m_bmpUp;
  return chosen->GetSafeHandle() ? chosen : nullptr;
}

void CButtonEx::DrawItem(LPDRAWITEMSTRUCT dis) {
  CBitmap* bitmap = ChooseBitmap(dis->itemState, dis->itemAction);
  if (!bitmap) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  CDC mem;
  if (!mem.CreateCompatibleDC(dc)) return;
  BITMAP bm{};
  bitmap->GetBitmap(&bm);
  CBitmap* old = mem.SelectObject(bitmap);
  dc->SetStretchBltMode(COLORONCOLOR);
  CRect r(dis->rcItem);
  dc->StretchBlt(0, 0, r.Width(), r.Height(), &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  // The bitmap outlives mem, and it can be neither selected into another DC nor deleted while mem
  // still holds it.
  mem.SelectObject(old);
}

LRESULT CButtonEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return TRUE;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      CWnd* parent = GetParent();
      return parent ? parent->PostMessage(message, wParam, lParam) : 0;
    }
    case WM_LBUTTONDBLCLK:
      // Quick clicks count as separate clicks on this button, without changing the process's
      // "BUTTON" class for every other button.
      return CButton::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
    case WM_MOUSEMOVE:
      // TME_LEAVE reports one departure per request, so the flag keeps further moves from asking
      // again until WM_MOUSELEAVE clears it.
      if (!m_bTracking) {
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme);
        SendMessage(BM_SETSTATE, TRUE);
      }
      break;
    case WM_MOUSELEAVE:
      // If the button kept the focus, clearing the state below would choose the focus bitmap again
      // (ODS_FOCUS with ODA_SELECT), and it would still look highlighted.
      if (GetFocus() == this) {
        if (CWnd* parent = GetParent()) parent->SetFocus();
      }
      SendMessage(BM_SETSTATE, FALSE);
      m_bTracking = FALSE;
      break;
    default:
      break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
