// SurfaceDc.cpp: device contexts over the windows' backing surfaces (window, client and paint
// DCs), made by the drawing layer over the top-level window's pixels and clipped to what of
// the window is visible: inside its ancestors, under siblings above it when it has
// WS_CLIPSIBLINGS, around its children when it has WS_CLIPCHILDREN, and inside its shape.
#include "platform/win/WinUser.h"

#include <map>

#include "platform/gdi/GdiSurface.h"
#include "platform/win/ScreenBackend.h"
#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;
using zplatform::gdi::PixelSurface;

namespace {

struct DcRecord {
  HWND hwnd;
  std::shared_ptr<Surface> keep;  // the pixels stay while the DC lives, even after a resize
  RECT screenArea{};              // where its drawing shows on the screen
};

std::map<HDC, DcRecord>& Dcs() {
  static auto* m = new std::map<HDC, DcRecord>();
  return *m;
}

// Screen position of a window's client origin relative to its top-level window.
POINT OffsetInTopLocked(const WindowRec& w) {
  WindowRec* top = FindLocked(TopLevelOfLocked(w.hwnd));
  POINT o = ClientOriginLocked(w);
  return POINT{o.x - top->rect.left, o.y - top->rect.top};
}

RECT RectInTopLocked(const WindowRec& w) {
  POINT o = OffsetInTopLocked(w);
  return RECT{o.x, o.y, o.x + (w.rect.right - w.rect.left), o.y + (w.rect.bottom - w.rect.top)};
}

void Cut(HRGN rgn, const RECT& r, int mode) {
  HRGN part = CreateRectRgnIndirect(&r);
  CombineRgn(rgn, rgn, part, mode);
  DeleteObject(part);
}

void CutShape(HRGN rgn, const WindowRec& w) {
  if (!w.region) return;
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(shape, w.region, nullptr, RGN_COPY);
  POINT o = OffsetInTopLocked(w);
  OffsetRgn(shape, o.x, o.y);
  CombineRgn(rgn, rgn, shape, RGN_AND);
  DeleteObject(shape);
}

HRGN VisibleRegionLocked(const WindowRec& w) {
  RECT self = RectInTopLocked(w);
  HRGN rgn = CreateRectRgnIndirect(&self);
  CutShape(rgn, w);
  for (const WindowRec* x = &w; x->parent; x = FindLocked(x->parent)) {
    WindowRec* p = FindLocked(x->parent);
    Cut(rgn, RectInTopLocked(*p), RGN_AND);
    CutShape(rgn, *p);
    if (x->style & WS_CLIPSIBLINGS) {
      for (HWND sib : p->children) {
        if (sib == x->hwnd) break;
        WindowRec* sw = FindLocked(sib);
        if (sw->style & WS_VISIBLE) Cut(rgn, RectInTopLocked(*sw), RGN_DIFF);
      }
    }
  }
  if (w.style & WS_CLIPCHILDREN)
    for (HWND c : w.children) {
      WindowRec* cw = FindLocked(c);
      if (cw->style & WS_VISIBLE) Cut(rgn, RectInTopLocked(*cw), RGN_DIFF);
    }
  return rgn;
}

std::vector<uint32_t>& ScreenSnapshot() {
  static auto* px = new std::vector<uint32_t>();
  return *px;
}

}  // namespace

namespace zplatform::win::detail {

HDC AcquireWindowDc(HWND hwnd, const RECT* clipClient) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  WindowRec* top = FindLocked(TopLevelOfLocked(hwnd));
  Surface& sf = EnsureSurfaceLocked(*top);
  POINT origin = OffsetInTopLocked(*w);
  HRGN visible = VisibleRegionLocked(*w);
  if (clipClient) {
    RECT r = *clipClient;
    OffsetRect(&r, origin.x, origin.y);
    Cut(visible, r, RGN_AND);
  }
  PixelSurface view{reinterpret_cast<BYTE*>(sf.Bits()), sf.width, sf.height, sf.width * 4, &sf.lock};
  SIZE extent{w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  HDC dc = zplatform::gdi::CreateSurfaceDC(view, origin, extent, visible);
  DeleteObject(visible);
  if (dc && (w->exStyle & WS_EX_LAYOUTRTL)) SetLayout(dc, LAYOUT_RTL);  // a mirrored window draws mirrored
  RECT area{origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy};
  if (clipClient) {
    RECT c = *clipClient;
    OffsetRect(&c, origin.x, origin.y);
    IntersectRect(&area, &area, &c);
  }
  OffsetRect(&area, top->rect.left, top->rect.top);
  if (dc) Dcs()[dc] = DcRecord{hwnd, top->surface, area};
  return dc;
}

void ReleaseWindowDc(HDC hdc) {
  std::lock_guard lk(S().mu);
  auto it = Dcs().find(hdc);
  if (it == Dcs().end()) return;
  zplatform::gdi::ReleaseSurfaceDC(hdc);
  if (it->second.hwnd) ScreenDamagedLocked(it->second.screenArea);
  Dcs().erase(it);
}

}  // namespace zplatform::win::detail

HDC GetDC(HWND hwnd) {
  if (hwnd) return AcquireWindowDc(hwnd, nullptr);
  std::lock_guard lk(S().mu);
  auto& px = ScreenSnapshot();
  ComposeLocked(px);
  SIZE sz = ScreenSize();
  PixelSurface view{reinterpret_cast<BYTE*>(px.data()), sz.cx, sz.cy, sz.cx * 4};
  HDC dc = zplatform::gdi::CreateSurfaceDC(view, POINT{0, 0}, sz, nullptr);
  if (dc) Dcs()[dc] = DcRecord{nullptr, nullptr, RECT{}};
  return dc;
}

HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

int ReleaseDC(HWND, HDC hdc) {
  {
    std::lock_guard lk(S().mu);
    if (!Dcs().count(hdc)) return 0;
  }
  ReleaseWindowDc(hdc);
  return 1;
}
