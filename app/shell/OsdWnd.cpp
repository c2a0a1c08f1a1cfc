// OsdWnd.cpp: the device view's on-screen-display windows and items.
#include "app/shell/OsdWnd.h"

#include "app/shell/VideoWnd.h"
#include "engine/control/MorlControl.h"
#include "outside/engine/boundary/Records.h"

// --- COsdInfo ---

COsdInfo::~COsdInfo() {
  // The id is set only by a successful hand-over, so an item the renderer never took makes no call
  // here. The control is held as a plain pointer and must still be alive at this point.
  if (m_pRenderer && m_nRendererId >= 0) m_pRenderer->ClearOsdItem(m_nRendererDevice, m_nRendererId);
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

void COsdInfo::Draw(HDC dc, const CRect& target) const {
  BITMAP bm{};
  // The bitmap's own size becomes the source rectangle of the stretch. With no bitmap, or a handle
  // GDI cannot describe, the target stays untouched.
  if (!m_hBitmap || !::GetObjectW(m_hBitmap, sizeof bm, &bm)) return;
  HDC mem = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(mem, m_hBitmap);
  ::SetStretchBltMode(dc, COLORONCOLOR);
  ::StretchBlt(dc, target.left, target.top, target.Width(), target.Height(), mem, 0, 0, bm.bmWidth, bm.bmHeight,
               SRCCOPY);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
}

int COsdInfo::AppendToRenderer(CMorlControl* control, int device, const CRect& rect, COLORREF key) {
  // A repeated call reports success without looking at its arguments, so a different rectangle,
  // key or device has no effect once the item is handed over.
  if (m_pRenderer) return 1;
  zoutside::engine::OsdItem item;
  item.bitmap = HandleToULong(m_hBitmap);
  item.rect = rect;
  item.colorKey = key;
  const zoutside::engine::OsdItemBytes bytes = item.Serialize();
  LONG id = -1;
  // The members are filled in only after success: a failed call leaves the item as it was, free to
  // be tried again, and the destructor has nothing to clear.
  if (!control->AppendOsdItem(device, &bytes, &id)) return 0;
  m_pRenderer = control;
  m_nRendererDevice = device;
  m_nRendererId = id;
  return 1;
}

// --- CMarkOsd ---

HBITMAP CMarkOsd::SwapBitmap(HBITMAP bitmap) {
  HBITMAP old = m_hBitmap;
  m_hBitmap = bitmap;
  return old;
}

// --- COsdWnd ---

COsdWnd::~COsdWnd() {
  // The window is destroyed before the members are, so no late paint message can reach an item
  // that is already gone.
  if (m_hWnd) DestroyWindow();
}

void COsdWnd::UpdateLayered() {
  if (!m_hWnd || !m_pItem) return;
  RECT r{};
  GetWindowRect(&r);
  SIZE size{r.right - r.left, r.bottom - r.top};
  if (size.cx <= 0 || size.cy <= 0) return;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = size.cx;
  bi.bmiHeader.biHeight = -size.cy;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP canvas = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!canvas) return;
  HDC mem = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(mem, canvas);
  m_pItem->Draw(mem, CRect(0, 0, size.cx, size.cy));
  // The item's bitmaps carry no alpha: every pixel shows whole.
  auto* p = static_cast<uint32_t*>(bits);
  // Sets alpha to 255 and keeps the colour: 0x00102030 becomes 0xFF102030. AC_SRC_ALPHA expects
  // colours premultiplied by alpha, and at 255 they need no scaling.
  for (long i = 0; i < static_cast<long>(size.cx) * size.cy; ++i) p[i] |= 0xFF000000u;
  // The target position is the window's present corner, so the update changes the picture without
  // moving the window.
  POINT src{0, 0}, dst{r.left, r.top};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::UpdateLayeredWindow(m_hWnd, nullptr, &dst, &size, mem, &src, 0, &blend, ULW_ALPHA);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::DeleteObject(canvas);
}

// Reports the background as erased, because OnPaint stretches the item over the whole client area
// and a separate erase would only flicker.
BOOL COsdWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void COsdWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (m_pItem) m_pItem->Draw(dc, client);
}

void COsdWnd::OnLButtonDown(UINT flags, CPoint pt) {
  CWnd::OnLButtonDown(flags, pt);
  // A window made without an owner view stops here, so a click on it hides nothing.
  if (!m_pOwner) return;
  CVideoWnd* owner = m_pOwner;
  owner->Activate();
  owner->m_bMinimized = 1;
  owner->ShowWindow(SW_HIDE);
  ShowWindow(SW_HIDE);
}
