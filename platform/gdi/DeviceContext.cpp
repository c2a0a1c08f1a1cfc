// DeviceContext.cpp: device contexts (memory DCs and DCs over the window layer's surfaces),
// their state, SaveDC/RestoreDC, coordinate mapping, world transforms and clipping.
#include "platform/gdi/gdi_private.h"

#include <cmath>

namespace zplatform::gdi::detail {

HGDIOBJ StockObject(int index);

namespace {

// The 1x1 bitmap that a new memory DC starts with. It is built once, on the first call, and the
// same initialiser stores its handle, so h is set before it is read below. handle may be null.
std::shared_ptr<Bitmap> DefaultBitmap(HGDIOBJ* handle) {
  static HGDIOBJ h = nullptr;
  static std::shared_ptr<Bitmap> b = [] {
    auto bm = MakeBitmap(1, 1, 32, false, false);
    // Code that tracks selectedInto skips stock bitmaps, because many DCs can hold this one at the
    // same time.
    bm->stock = true;
    h = AddObject(bm);
    return bm;
  }();
  if (handle) *handle = h;
  return b;
}

// Overwrites the whole state and sets the default pen, brush and font, but takes no hold on them:
// the callers follow up with HoldState. A state already in use must go through ReleaseState first,
// as in ResetSurfaceDC, or its holds would be lost.
void InitState(DcState& st) {
  st = DcState{};
  st.penHandle = StockObject(BLACK_PEN);
  st.pen = Find<Pen>(st.penHandle);
  st.brushHandle = StockObject(WHITE_BRUSH);
  st.brush = Find<Brush>(st.brushHandle);
  st.fontHandle = StockObject(SYSTEM_FONT);
  st.font = Find<Font>(st.fontHandle);
}

}  // namespace

Dc::~Dc() {
  ReleaseState(st);
  for (auto& s : saved) ReleaseState(s);
  // Clearing selectedInto frees the bitmap for other DCs; while it is set, SelectObject refuses
  // the bitmap there.
  if (st.bitmap && !st.bitmap->stock) st.bitmap->selectedInto = nullptr;
  if (cr) cairo_destroy(cr);
  // A surface lent by a bitmap has ownSurface false and is left to that bitmap.
  if (ownSurface && surface) cairo_surface_destroy(surface);
  if (path) cairo_path_destroy(path);
}

// Rebuilds surface and cr after the pixels behind the DC have changed. The old cairo context goes,
// and with it its matrix, clip and current path; PixelsMoved wraps this call to carry a path under
// construction across.
void Dc::Retarget() {
  if (cr) cairo_destroy(cr);
  cr = nullptr;
  if (ownSurface && surface) cairo_surface_destroy(surface);
  surface = nullptr;
  ownSurface = false;
  if (memory) {
    // Without a bitmap, cr and surface both stay null.
    if (!st.bitmap) return;
    target = st.bitmap->View();
    if (st.bitmap->stock) {
      // Every new memory DC holds the one default bitmap: its own surface keeps threads apart.
      surface = cairo_image_surface_create_for_data(target.bits, CAIRO_FORMAT_ARGB32, target.width, target.height,
                                                    target.stride);
      ownSurface = true;
    } else {
      // This surface belongs to the bitmap, so ownSurface stays false.
      surface = st.bitmap->Surface(true);
    }
    // A memory DC is as large as its bitmap. DeviceMatrix mirrors about this width, so it has to
    // follow a change of bitmap.
    extent = SIZE{st.bitmap->width, st.bitmap->height};
  } else {
    surface = cairo_image_surface_create_for_data(target.bits, CAIRO_FORMAT_ARGB32, target.width, target.height,
                                                  target.stride);
    ownSurface = true;
  }
  cr = cairo_create(surface);
  // A new context has no clip, so the next ApplyClip must install the DC's clip again.
  clipDirty = true;
}

// The area open to drawing, in device pixels, that is relative to origin. The clip calls start
// from it when no clip is selected yet. With an 800x600 target, origin (100, 50) and no visible
// region it is (-100, -50, 700, 550).
RegionData Dc::DeviceArea() const {
  if (visible) {
    RegionData d = *visible;
    d.Offset(-origin.x, -origin.y);
    return d;
  }
  return RegionData::FromRect(-origin.x, -origin.y, target.width - origin.x, target.height - origin.y);
}

// What can really be drawn on, in target pixels: the visible region cut to the target, then cut by
// the selected clip. The clip is stored in device pixels and must be shifted first: with origin
// (100, 50) a clip of (0, 0, 20, 20) becomes (100, 50, 120, 70).
RegionData Dc::Effective() const {
  RegionData area = visible ? *visible : RegionData::FromRect(0, 0, target.width, target.height);
  if (visible) area = Combine(area, RegionData::FromRect(0, 0, target.width, target.height), RGN_AND);
  if (st.clip) {
    RegionData c = *st.clip;
    c.Offset(origin.x, origin.y);
    area = Combine(area, c, RGN_AND);
  }
  return area;
}

// Installs the clip in cr if it has changed since the last time. Setting a cairo clip uses up the
// current path, so a path being recorded is copied out first and put back afterwards.
void Dc::ApplyClip() {
  if (!clipDirty || !cr) return;
  cairo_path_t* keep = Recording() ? cairo_copy_path(cr) : nullptr;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_reset_clip(cr);
  cairo_identity_matrix(cr);
  // With neither a visible region nor a clip, the reset above is enough: cairo stops at the
  // surface's edges by itself.
  if (visible || st.clip) {
    cairo_new_path(cr);
    for (const RECT& r : ClipRects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);  // an empty path leaves nothing visible, as an empty region should
  }
  // The matrix comes back before the path does, because cairo_copy_path gave the points in this
  // matrix's coordinates.
  cairo_set_matrix(cr, &m);
  if (keep) {
    cairo_new_path(cr);
    cairo_append_path(cr, keep);
    cairo_path_destroy(keep);
  }
  clipDirty = false;
}

// Maps logical to device coordinates in a fixed order: world transform, window and viewport
// origins, then the right-to-left mirror. With windowOrg (10, 0) and viewportOrg (30, 5), the
// point (10, 0) goes to (30, 5); mirrored in a DC 200 wide it ends at (170, 5). The DC's own
// origin in the target is not included.
cairo_matrix_t Dc::DeviceMatrix() const {
  cairo_matrix_t m;
  if (st.graphicsMode == GM_ADVANCED) {
    const XFORM& w = st.world;
    cairo_matrix_init(&m, w.eM11, w.eM12, w.eM21, w.eM22, w.eDx, w.eDy);
  } else {
    cairo_matrix_init_identity(&m);
  }
  cairo_matrix_t t;
  cairo_matrix_init_translate(&t, st.viewportOrg.x - st.windowOrg.x, st.viewportOrg.y - st.windowOrg.y);
  cairo_matrix_multiply(&m, &m, &t);
  if (st.layout & LAYOUT_RTL) {
    cairo_matrix_t mirror;
    cairo_matrix_init(&mirror, -1, 0, 0, 1, extent.cx, 0);
    cairo_matrix_multiply(&m, &m, &mirror);
  }
  return m;
}

// Makes cr take logical coordinates. The origin is added last, after the mirror, since mirroring
// is about the DC's width and not the target's.
void Dc::SetLogical() {
  cairo_matrix_t m = DeviceMatrix();
  cairo_matrix_t o;
  cairo_matrix_init_translate(&o, origin.x, origin.y);
  cairo_matrix_multiply(&m, &m, &o);
  cairo_set_matrix(cr, &m);
}

// For coordinates that are already device pixels: just the DC's origin is added.
void Dc::SetDevice() {
  cairo_identity_matrix(cr);
  cairo_translate(cr, origin.x, origin.y);
}

// Run this before a shape is built in cr: it brings clip, matrix, operator and antialiasing into a
// known state. The current path is cleared except while recording, where successive shapes have to
// add up to one path.
void Dc::BeginShape() {
  ApplyClip();
  SetLogical();
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (!Recording()) cairo_new_path(cr);
}

// True while the axes stay parallel to the pixel grid. Scaling and flipping pass; rotation and
// shear do not.
bool Dc::SimpleTransform() const {
  if (st.graphicsMode != GM_ADVANCED) return true;
  return st.world.eM12 == 0 && st.world.eM21 == 0;
}

void Dc::PixelsMoved() {
  // A path being recorded lives in cr: it goes over in device pixels.
  cairo_path_t* keep = nullptr;
  if (cr && Recording()) {
    cairo_identity_matrix(cr);
    keep = cairo_copy_path(cr);
  }
  Retarget();
  if (keep) {
    // The new context starts with the identity matrix, the one the copy was taken under, so the
    // points land on the same pixels.
    cairo_append_path(cr, keep);
    cairo_path_destroy(keep);
  }
}

// Ends a drawing call. The flush brings cairo's pending work into the pixel memory, and it must
// come before SyncOut hands the result to a bitmap of another depth.
void Dc::Touched() {
  if (!surface) return;
  cairo_surface_flush(surface);
  if (memory && st.bitmap && st.bitmap->bpp != 32) st.bitmap->SyncOut();
}

namespace {
// A DC with its surface's lock held for as long as the caller keeps the pointer: the drawing call.
struct LockedDc {
  // Members are destroyed in reverse order, so the lock is let go before the reference to the DC
  // is dropped.
  std::shared_ptr<Dc> dc;
  std::unique_lock<SurfaceLock> hold;
};
}  // namespace

// Looks up a DC for one call and answers null for an unknown handle or a DC that is not ready. For
// a surface DC with a lock, the result holds that lock until the last copy of the pointer is gone.
// Calls here nest on the same handle, as GetClipBox does with DPtoLP, so one thread must be able
// to take SurfaceLock again.
std::shared_ptr<Dc> FindDc(HDC dc) {
  auto d = Find<Dc>(dc);
  if (!d || !d->Ready()) return nullptr;
  // A bitmap of another depth: the program may have written its bits since the last call.
  if (d->memory && d->st.bitmap && d->st.bitmap->bpp != 32) d->st.bitmap->SyncIn();
  if (!d->surfaceDc || !d->target.lock) return d;
  auto held = std::make_shared<LockedDc>(LockedDc{d, std::unique_lock<SurfaceLock>(*d->target.lock)});
  // The aliasing constructor: the pointer shows the Dc but shares ownership of the LockedDc, lock
  // included.
  return std::shared_ptr<Dc>(held, held->dc.get());
}

void Dc::OwnPixels() {
  if (memory && st.bitmap && !st.bitmap->stock) st.bitmap->Own();
}

// For calls that write pixels, or let the caller write them: OwnPixels runs before anything is
// drawn. Calls that just read or change state use FindDc.
std::shared_ptr<Dc> FindDcToDraw(HDC dc) {
  auto d = FindDc(dc);
  if (d) d->OwnPixels();
  return d;
}

}  // namespace zplatform::gdi::detail

using namespace zplatform::gdi;
using namespace zplatform::gdi::detail;

// --- DCs ---

HDC CreateCompatibleDC(HDC dc) {
  GDI_TRACE("CreateCompatibleDC(%p)", dc);
  if (dc && !Find<Dc>(dc)) return nullptr;
  auto d = std::make_shared<Dc>();
  d->memory = true;
  InitState(d->st);
  d->st.bitmap = DefaultBitmap(&d->st.bitmapHandle);
  // Comes after the bitmap is in the state, so that the hold covers it too. The destructor's
  // ReleaseState is the counterpart.
  HoldState(d->st);
  d->Retarget();
  return static_cast<HDC>(AddObject(d));
}

BOOL DeleteDC(HDC dc) {
  GDI_TRACE("DeleteDC(%p)", dc);
  auto d = Find<Dc>(dc);
  if (!d || d->surfaceDc) return FALSE;  // window DCs go back with ReleaseDC
  return RemoveObject(dc);
}

HDC zplatform::gdi::CreateSurfaceDC(const PixelSurface& surface, POINT origin, SIZE extent, HRGN visible) {
  // Pixels are 4 bytes, so a surface 100 wide needs a stride of at least 400. The sign does not
  // matter here, which admits rows stored bottom-up.
  if (!surface.bits || surface.width <= 0 || surface.height <= 0 || std::abs(surface.stride) < surface.width * 4)
    return nullptr;
  auto d = std::make_shared<Dc>();
  d->surfaceDc = true;
  d->target = surface;
  InitState(d->st);
  HoldState(d->st);
  // ResetSurfaceDC works on a handle, so the DC is registered first and removed again if the reset
  // fails.
  HDC h = static_cast<HDC>(AddObject(d));
  if (!h || !ResetSurfaceDC(h, origin, extent, visible)) {
    if (h) RemoveObject(h);
    return nullptr;
  }
  return h;
}

// Puts a surface DC into its starting state for a new origin, size and visible region, so one
// handle can serve again and again. The visible region is in target pixels and is copied: the
// caller keeps its HRGN.
BOOL zplatform::gdi::ResetSurfaceDC(HDC dc, POINT origin, SIZE extent, HRGN visible) {
  auto d = Find<Dc>(dc);
  if (!d || !d->surfaceDc) return FALSE;
  // The current state and the saved ones give up their holds before InitState overwrites the
  // handles.
  ReleaseState(d->st);
  for (auto& s : d->saved) ReleaseState(s);
  d->saved.clear();
  InitState(d->st);
  HoldState(d->st);
  d->origin = origin;
  d->extent = extent;
  d->visible.reset();
  if (visible) {
    auto r = Find<Region>(visible);
    if (!r) return FALSE;
    d->visible = std::make_shared<RegionData>(r->data);
  }
  d->pathMode = Dc::PathMode::None;
  d->Retarget();
  return TRUE;
}

BOOL zplatform::gdi::ReleaseSurfaceDC(HDC dc) {
  auto d = Find<Dc>(dc);
  if (!d || !d->surfaceDc) return FALSE;
  d->Touched();
  return RemoveObject(dc);
}

BOOL zplatform::gdi::GetDCSurface(HDC dc, PixelSurface* surface, POINT* origin) {
  auto d = FindDcToDraw(dc);  // the caller may write
  if (!d || !surface) return FALSE;
  // The default bitmap is shared between DCs, so its pixel is not handed out.
  if (d->memory && (!d->st.bitmap || d->st.bitmap->stock)) return FALSE;
  cairo_surface_flush(d->surface);
  *surface = d->memory ? d->st.bitmap->View() : d->target;
  if (origin) *origin = d->memory ? POINT{0, 0} : d->origin;
  return TRUE;
}

BOOL GdiFlush() { return TRUE; }  // every call finishes its drawing before it returns

// Pushes a copy of the state and answers the new depth, 1 for the first save. That number is the
// level RestoreDC takes. HoldState accounts for the second set of references to the same objects.
int SaveDC(HDC dc) {
  auto d = FindDc(dc);
  if (!d) return 0;
  d->saved.push_back(d->st);
  HoldState(d->st);
  return static_cast<int>(d->saved.size());
}

// A positive level is SaveDC's answer; a negative one counts back from the newest. With three
// saves, -1 means 3 and -2 means 2. Restoring level 2 brings back saved[1], releases saved[2] and
// leaves one save on the stack.
BOOL RestoreDC(HDC dc, int level) {
  auto d = FindDc(dc);
  if (!d) return FALSE;
  int n = static_cast<int>(d->saved.size());
  if (level < 0) level = n + 1 + level;
  if (level <= 0 || level > n) return FALSE;
  auto oldBitmap = d->st.bitmap;
  ReleaseState(d->st);
  d->st = d->saved[static_cast<size_t>(level - 1)];
  // Starts at level, not level - 1: the hold of the restored entry passes to d->st and must not be
  // released.
  for (int i = level; i < n; ++i) ReleaseState(d->saved[static_cast<size_t>(i)]);
  d->saved.resize(static_cast<size_t>(level - 1));
  // Retarget throws away cr, so it runs just when the bitmap differs.
  if (d->st.bitmap != oldBitmap) {
    if (oldBitmap && !oldBitmap->stock) oldBitmap->selectedInto = nullptr;
    if (d->st.bitmap && !d->st.bitmap->stock) d->st.bitmap->selectedInto = d.get();
    d->Retarget();
  }
  d->clipDirty = true;
  return TRUE;
}

// Puts an object into the slot for its kind and answers the handle that was there. Null means
// failure and leaves the DC as it was.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  auto d = FindDc(dc);
  auto o = FindObject(object);
  if (!d || !o) return nullptr;
  auto swap = [&](auto& slot, HGDIOBJ& handle, auto obj) -> HGDIOBJ {
    HGDIOBJ old = handle;
    // Counting the new object up before the old one goes down keeps the count above zero when the
    // same object is selected again.
    ++obj->selections;
    if (slot) --slot->selections;
    slot = obj;
    handle = object;
    return old;
  };
  switch (o->kind) {
    case Kind::Pen: return swap(d->st.pen, d->st.penHandle, std::static_pointer_cast<Pen>(o));
    case Kind::Brush: return swap(d->st.brush, d->st.brushHandle, std::static_pointer_cast<Brush>(o));
    case Kind::Font: return swap(d->st.font, d->st.fontHandle, std::static_pointer_cast<Font>(o));
    case Kind::Bitmap: {
      auto b = std::static_pointer_cast<Bitmap>(o);
      if (!d->memory) return nullptr;
      // Must come before the exchange below, which expects selectedInto to be null and would fail
      // for the bitmap this DC already holds.
      if (b == d->st.bitmap) return object;
      Dc* none = nullptr;
      if (!b->stock && !b->selectedInto.compare_exchange_strong(none, d.get())) return nullptr;  // in another DC
      if (d->st.bitmap && !d->st.bitmap->stock) {
        // Finishes drawing on the old bitmap while it is still st.bitmap; after the swap Touched
        // would reach the new one.
        d->Touched();
        d->st.bitmap->selectedInto = nullptr;
      }
      HGDIOBJ old = swap(d->st.bitmap, d->st.bitmapHandle, b);
      d->Retarget();
      return old;
    }
    case Kind::Region: {
      // For a region the answer is the clip's complexity code put in a handle's type, not an
      // object to select back later.
      int r = SelectClipRgn(dc, static_cast<HRGN>(object));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(r));
    }
    default:
      return nullptr;
  }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  auto d = FindDc(dc);
  if (!d) return nullptr;
  switch (type) {
    case OBJ_PEN: return d->st.penHandle;
    case OBJ_BRUSH: return d->st.brushHandle;
    case OBJ_FONT: return d->st.fontHandle;
    case OBJ_BITMAP: return d->memory ? d->st.bitmapHandle : nullptr;
    default: return nullptr;
  }
}

int GetDeviceCaps(HDC dc, int index) {
  auto d = FindDc(dc);
  if (!d) return 0;
  switch (index) {
    case HORZRES: return d->extent.cx ? d->extent.cx : d->target.width;
    case VERTRES: return d->extent.cy ? d->extent.cy : d->target.height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

// --- simple state ---

namespace {

// Replaces one attribute of the DC's state and answers the old value; a missing DC or a value
// that is not valid answers failed and changes nothing.
template <typename T>
T SwapState(HDC dc, T DcState::*field, T value, bool valid, T failed) {
  auto d = FindDc(dc);
  if (!d || !valid) return failed;
  T old = d->st.*field;
  d->st.*field = value;
  return old;
}

template <typename T>
T ReadState(HDC dc, T DcState::*field, T failed) {
  auto d = FindDc(dc);
  return d ? d->st.*field : failed;
}

// The same for the origins, answering through an optional out-point.
BOOL SwapPoint(HDC dc, POINT DcState::*field, POINT value, LPPOINT old) {
  auto d = FindDc(dc);
  if (!d) return FALSE;
  if (old) *old = d->st.*field;
  d->st.*field = value;
  return TRUE;
}

BOOL ReadPoint(HDC dc, POINT DcState::*field, LPPOINT out) {
  auto d = FindDc(dc);
  if (!d || !out) return FALSE;
  *out = d->st.*field;
  return TRUE;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) {
  // Dropping the top byte turns 0x02112233 into 0x00112233, and it keeps a stored colour from ever
  // equalling CLR_INVALID.
  return SwapState(dc, &DcState::textColor, color & 0xFFFFFF, true, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) { return ReadState(dc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF color) {
  return SwapState(dc, &DcState::bkColor, color & 0xFFFFFF, true, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) { return ReadState(dc, &DcState::bkColor, CLR_INVALID); }
COLORREF SetDCBrushColor(HDC dc, COLORREF color) {
  return SwapState(dc, &DcState::dcBrushColor, color & 0xFFFFFF, true, CLR_INVALID);
}
COLORREF SetDCPenColor(HDC dc, COLORREF color) {
  return SwapState(dc, &DcState::dcPenColor, color & 0xFFFFFF, true, CLR_INVALID);
}

int SetBkMode(HDC dc, int mode) {
  return SwapState(dc, &DcState::bkMode, mode, mode == TRANSPARENT || mode == OPAQUE, 0);
}
int GetBkMode(HDC dc) { return ReadState(dc, &DcState::bkMode, 0); }
int SetROP2(HDC dc, int rop2) {
  return SwapState(dc, &DcState::rop2, rop2, rop2 >= R2_BLACK && rop2 <= R2_WHITE, 0);
}
int GetROP2(HDC dc) { return ReadState(dc, &DcState::rop2, 0); }
int SetStretchBltMode(HDC dc, int mode) {
  return SwapState(dc, &DcState::stretchMode, mode, mode >= BLACKONWHITE && mode <= HALFTONE, 0);
}
int GetStretchBltMode(HDC dc) { return ReadState(dc, &DcState::stretchMode, 0); }
int SetPolyFillMode(HDC dc, int mode) {
  return SwapState(dc, &DcState::polyFillMode, mode, mode == ALTERNATE || mode == WINDING, 0);
}
int GetPolyFillMode(HDC dc) { return ReadState(dc, &DcState::polyFillMode, 0); }
UINT SetTextAlign(HDC dc, UINT align) {
  return SwapState(dc, &DcState::textAlign, align, true, UINT{GDI_ERROR});
}
UINT GetTextAlign(HDC dc) { return ReadState(dc, &DcState::textAlign, UINT{GDI_ERROR}); }
int SetTextCharacterExtra(HDC dc, int extra) {
  // Zero and negative spacing are real values, so failure is reported as the lowest int.
  return SwapState(dc, &DcState::charExtra, extra, true, static_cast<int>(0x80000000u));
}
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old) { return SwapPoint(dc, &DcState::brushOrg, POINT{x, y}, old); }

DWORD SetLayout(HDC dc, DWORD layout) {
  return SwapState(dc, &DcState::layout, layout & (LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED), true,
                   DWORD{GDI_ERROR});
}
DWORD GetLayout(HDC dc) { return ReadState(dc, &DcState::layout, DWORD{GDI_ERROR}); }

// --- mapping and world transforms ---

int SetMapMode(HDC dc, int mode) {
  auto d = FindDc(dc);
  if (!d) return 0;
  if (mode != MM_TEXT) {
    WarnOnce("SetMapMode: only MM_TEXT is offered");
    return 0;
  }
  return MM_TEXT;
}
int GetMapMode(HDC dc) { return FindDc(dc) ? MM_TEXT : 0; }

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return SwapPoint(dc, &DcState::viewportOrg, POINT{x, y}, old);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT org) { return ReadPoint(dc, &DcState::viewportOrg, org); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old) {
  auto d = FindDc(dc);
  if (!d) return FALSE;
  if (old) *old = d->st.viewportOrg;
  d->st.viewportOrg.x += dx;
  d->st.viewportOrg.y += dy;
  return TRUE;
}
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old) { return SwapPoint(dc, &DcState::windowOrg, POINT{x, y}, old); }
BOOL GetWindowOrgEx(HDC dc, LPPOINT org) { return ReadPoint(dc, &DcState::windowOrg, org); }

// Converts in place to pixels relative to the DC, without its origin in the target. lround takes
// halves away from zero: 2.5 gives 3 and -2.5 gives -3.
BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
  auto d = FindDc(dc);
  if (!d || !points) return FALSE;
  cairo_matrix_t m = d->DeviceMatrix();
  for (int i = 0; i < count; ++i) {
    double x = points[i].x, y = points[i].y;
    cairo_matrix_transform_point(&m, &x, &y);
    points[i] = POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
  }
  return TRUE;
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
  auto d = FindDc(dc);
  if (!d || !points) return FALSE;
  cairo_matrix_t m = d->DeviceMatrix();
  if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return FALSE;
  for (int i = 0; i < count; ++i) {
    double x = points[i].x, y = points[i].y;
    cairo_matrix_transform_point(&m, &x, &y);
    points[i] = POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
  }
  return TRUE;
}

int SetGraphicsMode(HDC dc, int mode) {
  auto d = FindDc(dc);
  if (!d || (mode != GM_COMPATIBLE && mode != GM_ADVANCED)) return 0;
  int old = d->st.graphicsMode;
  if (mode == GM_COMPATIBLE && old == GM_ADVANCED) {
    const XFORM& w = d->st.world;
    // DeviceMatrix ignores the world transform in GM_COMPATIBLE, so the change is refused until
    // that transform is the identity again.
    if (w.eM11 != 1 || w.eM12 != 0 || w.eM21 != 0 || w.eM22 != 1 || w.eDx != 0 || w.eDy != 0) return 0;
  }
  d->st.graphicsMode = mode;
  return old;
}
int GetGraphicsMode(HDC dc) {
  auto d = FindDc(dc);
  return d ? d->st.graphicsMode : 0;
}

// The result applies a first and b second. Doubling and then moving by 10 takes x = 5 to 20;
// moving first gives 30. The local r lets out be the same object as a or b.
BOOL CombineTransform(LPXFORM out, const XFORM* a, const XFORM* b) {
  if (!out || !a || !b) return FALSE;
  XFORM r;
  r.eM11 = a->eM11 * b->eM11 + a->eM12 * b->eM21;
  r.eM12 = a->eM11 * b->eM12 + a->eM12 * b->eM22;
  r.eM21 = a->eM21 * b->eM11 + a->eM22 * b->eM21;
  r.eM22 = a->eM21 * b->eM12 + a->eM22 * b->eM22;
  r.eDx = a->eDx * b->eM11 + a->eDy * b->eM21 + b->eDx;
  r.eDy = a->eDx * b->eM12 + a->eDy * b->eM22 + b->eDy;
  *out = r;
  return TRUE;
}

BOOL SetWorldTransform(HDC dc, const XFORM* xform) {
  auto d = FindDc(dc);
  if (!d || !xform || d->st.graphicsMode != GM_ADVANCED) return FALSE;
  if (xform->eM11 * xform->eM22 - xform->eM12 * xform->eM21 == 0) return FALSE;  // not invertible
  d->st.world = *xform;
  return TRUE;
}

BOOL GetWorldTransform(HDC dc, LPXFORM xform) {
  auto d = FindDc(dc);
  if (!d || !xform) return FALSE;
  *xform = d->st.world;
  return TRUE;
}

// MWT_LEFTMULTIPLY applies xform before the present transform, MWT_RIGHTMULTIPLY after it.
// MWT_IDENTITY does not look at xform, which may then be null.
BOOL ModifyWorldTransform(HDC dc, const XFORM* xform, DWORD mode) {
  auto d = FindDc(dc);
  if (!d || d->st.graphicsMode != GM_ADVANCED) return FALSE;
  XFORM r;
  switch (mode) {
    case MWT_IDENTITY: r = XFORM{1, 0, 0, 1, 0, 0}; break;
    case MWT_LEFTMULTIPLY:
      if (!xform) return FALSE;
      CombineTransform(&r, xform, &d->st.world);
      break;
    case MWT_RIGHTMULTIPLY:
      if (!xform) return FALSE;
      CombineTransform(&r, &d->st.world, xform);
      break;
    default: return FALSE;
  }
  // Testing the product also catches an xform that is itself not invertible. The old transform
  // stays in that case.
  if (r.eM11 * r.eM22 - r.eM12 * r.eM21 == 0) return FALSE;
  d->st.world = r;
  return TRUE;
}

// --- clipping ---

namespace {

// A logical rectangle in device pixels (its bounding box under a rotation).
RECT DeviceRect(const Dc& d, int l, int t, int r, int b) {
  cairo_matrix_t m = d.DeviceMatrix();
  double xs[4] = {double(l), double(r), double(l), double(r)}, ys[4] = {double(t), double(t), double(b), double(b)};
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (int i = 0; i < 4; ++i) {
    cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
    x0 = std::min(x0, xs[i]);
    y0 = std::min(y0, ys[i]);
    x1 = std::max(x1, xs[i]);
    y1 = std::max(y1, ys[i]);
  }
  return RECT{static_cast<LONG>(std::lround(x0)), static_cast<LONG>(std::lround(y0)),
              static_cast<LONG>(std::lround(x1)), static_cast<LONG>(std::lround(y1))};
}

// Last step of the calls that change the clip. The answer describes what remains after the visible
// region and the target's edges, not the selected region alone.
int ClipResult(Dc& d) {
  d.clipDirty = true;
  return d.Effective().Complexity();
}

}  // namespace

// The region is taken in device pixels and copied, so the caller may change or delete it
// afterwards. A null region with RGN_COPY removes the clip. The other modes combine with the
// present clip, or with the whole DeviceArea if there is none.
int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode) {
  auto d = FindDc(dc);
  if (!d) return ERROR;
  if (!rgn) {
    if (mode != RGN_COPY) return ERROR;
    d->st.clip.reset();
    return ClipResult(*d);
  }
  auto r = Find<Region>(rgn);
  if (!r) return ERROR;
  if (mode == RGN_COPY) {
    d->st.clip = std::make_shared<RegionData>(r->data);
  } else {
    RegionData current = d->st.clip ? *d->st.clip : d->DeviceArea();
    d->st.clip = std::make_shared<RegionData>(Combine(current, r->data, mode));
  }
  return ClipResult(*d);
}

int SelectClipRgn(HDC dc, HRGN rgn) { return ExtSelectClipRgn(dc, rgn, RGN_COPY); }

// Takes logical coordinates, unlike ExtSelectClipRgn, and so goes through DeviceRect.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  auto d = FindDc(dc);
  if (!d) return ERROR;
  RECT r = DeviceRect(*d, left, top, right, bottom);
  RegionData current = d->st.clip ? *d->st.clip : d->DeviceArea();
  d->st.clip = std::make_shared<RegionData>(
      Combine(current, RegionData::FromRect(r.left, r.top, r.right, r.bottom), RGN_AND));
  return ClipResult(*d);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  auto d = FindDc(dc);
  if (!d) return ERROR;
  RECT r = DeviceRect(*d, left, top, right, bottom);
  RegionData current = d->st.clip ? *d->st.clip : d->DeviceArea();
  d->st.clip = std::make_shared<RegionData>(
      Combine(current, RegionData::FromRect(r.left, r.top, r.right, r.bottom), RGN_DIFF));
  return ClipResult(*d);
}

int OffsetClipRgn(HDC dc, int dx, int dy) {
  auto d = FindDc(dc);
  if (!d) return ERROR;
  if (d->st.clip) {
    // The copy matters: a state pushed by SaveDC shares this RegionData, and moving it in place
    // would move the saved clip too.
    auto c = std::make_shared<RegionData>(*d->st.clip);
    c->Offset(dx, dy);
    d->st.clip = c;
  }
  return ClipResult(*d);
}

int GetClipBox(HDC dc, LPRECT rect) {
  auto d = FindDc(dc);
  if (!d || !rect) return ERROR;
  RegionData e = d->Effective();
  RECT box = e.Box();
  if (e.Empty()) {
    *rect = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  // From target pixels back to the DC's, then to logical units. A mirror swaps left and right on
  // the way, hence the min and max below.
  OffsetRect(&box, -d->origin.x, -d->origin.y);
  POINT pts[2] = {{box.left, box.top}, {box.right, box.bottom}};
  DPtoLP(dc, pts, 2);
  *rect = RECT{std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y), std::max(pts[0].x, pts[1].x),
               std::max(pts[0].y, pts[1].y)};
  return e.Complexity();
}

// Answers 1 and fills the caller's region if a clip is selected, 0 with the region untouched if
// none is, and -1 for a bad handle.
int GetClipRgn(HDC dc, HRGN rgn) {
  auto d = FindDc(dc);
  auto r = Find<Region>(rgn);
  if (!d || !r) return -1;
  if (!d->st.clip) return 0;
  r->data = *d->st.clip;
  return 1;
}

BOOL PtVisible(HDC dc, int x, int y) {
  auto d = FindDc(dc);
  if (!d) return -1;
  POINT p{x, y};
  LPtoDP(dc, &p, 1);
  return d->Effective().Contains(p.x + d->origin.x, p.y + d->origin.y);
}

// Tests the bounding box, so under a rotation it can answer TRUE when just a corner of the box,
// outside the real shape, is visible.
BOOL RectVisible(HDC dc, const RECT* rect) {
  auto d = FindDc(dc);
  if (!d || !rect) return FALSE;
  RECT r = DeviceRect(*d, rect->left, rect->top, rect->right, rect->bottom);
  OffsetRect(&r, d->origin.x, d->origin.y);
  return d->Effective().Intersects(r);
}
