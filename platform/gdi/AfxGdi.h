// AfxGdi.h: the class library's drawing wrappers: CGdiObject, CPen, CBrush, CFont, CBitmap,
// CRgn and CDC. Stands in for the drawing part of afxwin.h; thin inline forwards to Gdi.h.
// Differs from Windows: FromHandle's temporary wrappers live until their thread ends (they hold
// only a handle); CPaintDC, CClientDC and CWindowDC come with the window layer.
#pragma once

#include <map>
#include <memory>

#include "platform/base/CString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Geometry.h"

// --- CGdiObject ---
// Owns its handle: the destructor deletes it unless it was detached.
class CGdiObject {
 public:
  // A default-built wrapper holds null until Attach or a creation method fills it. In that state
  // DeleteObject returns FALSE and the destructor does nothing.
  CGdiObject() = default;
  // Virtual, so deleting a derived wrapper through a CGdiObject pointer destroys the whole object.
  // A wrapper around a borrowed handle must be detached before it reaches this point.
  virtual ~CGdiObject() { DeleteObject(); }
  // Copying is off because two wrappers with one handle would both delete it.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  // Public, and written directly by TempFromHandle as well as by Attach. Whatever value is here
  // when the wrapper dies is passed to ::DeleteObject.
  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // Takes over the handle without deleting one already held, so call DeleteObject or Detach before
  // reusing a wrapper. A null handle returns FALSE and leaves the old value in place; the creation
  // methods rely on this to report a failed GDI call as FALSE.
  BOOL Attach(HGDIOBJ h) {
    if (!h) return FALSE;
    m_hObject = h;
    return TRUE;
  }
  // Gives the handle up to the caller, who must now delete it; the destructor then finds null.
  HGDIOBJ Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
  }
  // Detach clears the member before the GDI call runs, so a second DeleteObject, or the destructor
  // afterwards, sees null and cannot delete the same handle twice. This holds even when
  // ::DeleteObject reports failure.
  BOOL DeleteObject() {
    if (!m_hObject) return FALSE;
    return ::DeleteObject(Detach());
  }
  int GetObject(int size, LPVOID buffer) const { return ::GetObjectW(m_hObject, size, buffer); }
  // The stock handle is stored like a created one, so the destructor hands it to ::DeleteObject
  // too.
  BOOL CreateStockObject(int index) { return Attach(::GetStockObject(index)); }
  operator HGDIOBJ() const { return m_hObject; }
  static CGdiObject* FromHandle(HGDIOBJ h) { return TempFromHandle<CGdiObject>(h); }

 protected:
  // A wrapper of type T that does not own `h`, valid until the calling thread ends.
  template <class T>
  static T* TempFromHandle(HGDIOBJ h) {
    // A null handle gets no map entry, so SelectObject and GetCurrentFont return nullptr when GDI
    // gave them nothing.
    if (!h) return nullptr;
    // The destructor body of Temp runs before its unique_ptr member is destroyed. Detaching there
    // leaves the wrapper with null, so its own destructor does not delete a handle that belongs to
    // someone else.
    struct Temp {
      std::unique_ptr<T> object;
      ~Temp() {
        if (object) object->Detach();
      }
    };
    // There is one map for each T on each thread. The same handle asked for twice as the same type
    // gives the same pointer, while CPen and CGdiObject wrappers for one handle are separate
    // objects. Entries are not removed before the thread ends.
    thread_local std::map<HGDIOBJ, Temp> temps;
    Temp& t = temps[h];
    // operator[] has just made an empty entry if the handle was new. The wrapper is built once and
    // lives on the heap, so pointers given out earlier stay valid as the map grows.
    if (!t.object) {
      t.object = std::make_unique<T>();
      t.object->m_hObject = h;
    }
    return t.object.get();
  }
};

// CreatePen and CreatePenIndirect pass the new handle, or null on failure, to Attach, so their
// BOOL tells whether a pen was made. The class adds no data to the base, only typed access to
// m_hObject.
class CPen : public CGdiObject {
 public:
  CPen() = default;
  // The constructor drops the result of CreatePen. To learn whether it worked, test GetSafeHandle
  // for null.
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
  BOOL CreatePenIndirect(LOGPEN* lp) { return Attach(::CreatePenIndirect(lp)); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  static CPen* FromHandle(HPEN h) { return TempFromHandle<CPen>(h); }
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  // Explicit, so a plain COLORREF number is not silently turned into a brush object. As with CPen,
  // failure shows only as a null handle.
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  BOOL CreateBrushIndirect(const LOGBRUSH* lb) { return Attach(::CreateBrushIndirect(lb)); }
  // Only declared here, since CBitmap is not yet a complete type and its m_hObject cannot be read.
  // The body stands after CDC.
  BOOL CreatePatternBrush(class CBitmap* bitmap);
  // Reads the system colour once and makes an ordinary solid brush from it, which this wrapper
  // owns. A later change of the system colour does not reach the brush.
  BOOL CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(::GetSysColor(index))); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  static CBrush* FromHandle(HBRUSH h) { return TempFromHandle<CBrush>(h); }
};

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONTW* lf) { return Attach(::CreateFontIndirectW(lf)); }
  // The fourteen arguments go to ::CreateFontW in the same order. Height is in logical units here,
  // unlike CreatePointFont, which takes tenths of a point.
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCWSTR face) {
    return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                                outPrecision, clipPrecision, quality, pitchAndFamily, face));
  }
  // pointSize in tenths of a point, at 96 pixels per inch (the DC argument is accepted for its
  // mapping, which is always MM_TEXT here).
  BOOL CreatePointFont(int pointSize, LPCWSTR face, class CDC* dc = nullptr);
  BOOL CreatePointFontIndirect(const LOGFONTW* lf, class CDC* dc = nullptr);
  // Returns the count from GetObjectW, not a plain TRUE; zero means failure.
  int GetLogFont(LOGFONTW* lf) const { return ::GetObjectW(m_hObject, sizeof(LOGFONTW), lf); }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  static CFont* FromHandle(HFONT h) { return TempFromHandle<CFont>(h); }
};

class CBitmap : public CGdiObject {
 public:
  BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bpp, bits));
  }
  int GetBitmap(BITMAP* bm) const { return ::GetObjectW(m_hObject, sizeof(BITMAP), bm); }
  // The casts bridge the DWORD of this interface and the LONG of the GDI call. Bitmap.cpp copies
  // whole rows only, so the return value may be smaller than size.
  DWORD GetBitmapBits(DWORD size, LPVOID bits) const {
    return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(size), bits));
  }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  static CBitmap* FromHandle(HBITMAP h) { return TempFromHandle<CBitmap>(h); }
};

class CRgn : public CGdiObject {
 public:
  BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
  BOOL CreateRectRgnIndirect(LPCRECT r) { return Attach(::CreateRectRgnIndirect(r)); }
  BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) { return Attach(::CreateRoundRectRgn(l, t, r, b, w, h)); }
  BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
  BOOL CreatePolygonRgn(const POINT* pts, int count, int mode) { return Attach(::CreatePolygonRgn(pts, count, mode)); }
  // The result replaces the region this object already holds, so create one first, for instance an
  // empty CreateRectRgn(0, 0, 0, 0). Either source may be null here and is passed on as a null
  // handle, which suits RGN_COPY, where the second source is not used.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(static_cast<HRGN>(m_hObject), a ? static_cast<HRGN>(a->m_hObject) : nullptr,
                        b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
  }
  // Like CombineRgn, this needs an existing region in this object; it copies the shape, not the
  // handle, so both wrappers keep their own region to delete.
  int CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }
  // Changes the existing region in place and keeps its handle, whereas CreateRectRgn makes a new
  // one.
  void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(static_cast<HRGN>(m_hObject), l, t, r, b); }
  void SetRectRgn(LPCRECT r) { SetRectRgn(r->left, r->top, r->right, r->bottom); }
  int OffsetRgn(int dx, int dy) { return ::OffsetRgn(static_cast<HRGN>(m_hObject), dx, dy); }
  int GetRgnBox(LPRECT r) const { return ::GetRgnBox(static_cast<HRGN>(m_hObject), r); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y); }
  BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
  BOOL RectInRegion(LPCRECT r) const { return ::RectInRegion(static_cast<HRGN>(m_hObject), r); }
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
  static CRgn* FromHandle(HRGN h) { return TempFromHandle<CRgn>(h); }
};

// --- CDC ---
// Wraps an HDC. A CDC made with CreateCompatibleDC deletes its DC on destruction; one that
// Attach-ed a DC leaves it to its owner after Detach (as the class library does).
class CDC {
 public:
  CDC() = default;
  // Only m_owned decides whether the DC is deleted. CreateCompatibleDC sets it; Attach, Detach and
  // DeleteDC clear it.
  virtual ~CDC() {
    if (m_hDC && m_owned) ::DeleteDC(m_hDC);
  }
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // m_hDC and m_hAttribDC are set and cleared together by the methods of this class, and the
  // forwards below pass m_hDC only. Code that assigns either one directly must keep the pair equal
  // itself.
  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  // Clears m_owned, so an attached DC is left alone by the destructor even if it is never
  // detached. A DC made earlier by CreateCompatibleDC should be deleted before attaching another,
  // because its handle is overwritten here.
  BOOL Attach(HDC dc) {
    if (!dc) return FALSE;
    m_hDC = m_hAttribDC = dc;
    m_owned = false;
    return TRUE;
  }
  // After this the caller is responsible for the DC, including one that CreateCompatibleDC made.
  HDC Detach() {
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    m_owned = false;
    return h;
  }
  // A null dc asks GDI for a memory DC that matches the screen. Ownership is taken only when the
  // call succeeds; on failure both handles are null and the destructor has nothing to delete. Any
  // DC held before is overwritten, so call DeleteDC first.
  BOOL CreateCompatibleDC(CDC* dc) {
    m_hDC = m_hAttribDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    m_owned = m_hDC != nullptr;
    return m_hDC != nullptr;
  }
  // Deletes the DC whether or not this object owns it, so do not call it on a borrowed one. The
  // members are cleared even if GDI reports failure, which keeps the destructor from trying again.
  BOOL DeleteDC() {
    if (!m_hDC) return FALSE;
    BOOL ok = ::DeleteDC(m_hDC);
    m_hDC = m_hAttribDC = nullptr;
    m_owned = false;
    return ok;
  }
  // A wrapper that does not own `dc`, valid until the calling thread ends.
  static CDC* FromHandle(HDC dc) {
    if (!dc) return nullptr;
    // No detaching helper is needed here, unlike in TempFromHandle: Attach leaves m_owned false,
    // so destroying these wrappers at thread end does not delete their DCs.
    thread_local std::map<HDC, std::unique_ptr<CDC>> temps;
    auto& t = temps[dc];
    if (!t) {
      t = std::make_unique<CDC>();
      t->Attach(dc);
    }
    return t.get();
  }

  // --- objects ---
  CPen* SelectObject(CPen* p) { return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, p ? p->m_hObject : nullptr))); }
  // The pointer returned is the thread's temporary wrapper for the previous handle, not the CBrush
  // object the program selected earlier; compare handles, not addresses. Keep it and select it
  // back before the new brush is destroyed, since GDI objects should not be deleted while
  // selected.
  CBrush* SelectObject(CBrush* b) { return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, b ? b->m_hObject : nullptr))); }
  CFont* SelectObject(CFont* f) { return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, f ? f->m_hObject : nullptr))); }
  CBitmap* SelectObject(CBitmap* b) { return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, b ? b->m_hObject : nullptr))); }
  // For a region GDI returns a complexity code such as SIMPLEREGION in place of an old handle, so
  // the value is turned into an int and not wrapped.
  int SelectObject(CRgn* r) { return static_cast<int>(reinterpret_cast<intptr_t>(::SelectObject(m_hDC, r ? r->m_hObject : nullptr))); }
  HGDIOBJ SelectObject(HGDIOBJ h) { return ::SelectObject(m_hDC, h); }
  // The old object may be a pen, brush or font depending on index, so it comes back as the base
  // wrapper. Pass its handle to SelectObject to restore it.
  CGdiObject* SelectStockObject(int index) { return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index))); }
  CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
  CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP))); }
  int SaveDC() { return ::SaveDC(m_hDC); }
  // Takes the number SaveDC returned. By GDI's rule a negative value counts back from the latest
  // save, so -1 undoes the last one.
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

  // --- state ---
  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
  int SetGraphicsMode(int mode) { return ::SetGraphicsMode(m_hDC, mode); }
  BOOL SetWorldTransform(const XFORM* x) { return ::SetWorldTransform(m_hDC, x); }
  BOOL ModifyWorldTransform(const XFORM* x, DWORD mode) { return ::ModifyWorldTransform(m_hDC, x, mode); }
  BOOL GetWorldTransform(XFORM* x) const { return ::GetWorldTransform(m_hDC, x); }
  DWORD SetLayout(DWORD layout) { return ::SetLayout(m_hDC, layout); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  // Returns the previous origin. The point starts at (0, 0), so that is what comes back if the
  // call fails and writes nothing; the other origin methods and MoveTo work the same way.
  CPoint SetViewportOrg(int x, int y) { POINT p{0, 0}; ::SetViewportOrgEx(m_hDC, x, y, &p); return p; }
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint OffsetViewportOrg(int dx, int dy) { POINT p{0, 0}; ::OffsetViewportOrgEx(m_hDC, dx, dy, &p); return p; }
  CPoint GetViewportOrg() const { POINT p{0, 0}; ::GetViewportOrgEx(m_hDC, &p); return p; }
  CPoint SetWindowOrg(int x, int y) { POINT p{0, 0}; ::SetWindowOrgEx(m_hDC, x, y, &p); return p; }
  CPoint SetBrushOrg(int x, int y) { POINT p{0, 0}; ::SetBrushOrgEx(m_hDC, x, y, &p); return p; }
  // Converts the points in place. The default count of 1 suits a single POINT; a RECT is converted
  // as two points, with count 2.
  void LPtoDP(LPPOINT pts, int count = 1) const { ::LPtoDP(m_hDC, pts, count); }
  void DPtoLP(LPPOINT pts, int count = 1) const { ::DPtoLP(m_hDC, pts, count); }

  // --- clipping and paths ---
  int SelectClipRgn(CRgn* r) { return ::SelectClipRgn(m_hDC, r ? static_cast<HRGN>(r->m_hObject) : nullptr); }
  // A null region is passed on as a null handle. GDI accepts that only with RGN_COPY, where it
  // removes the clip region.
  int SelectClipRgn(CRgn* r, int mode) { return ::ExtSelectClipRgn(m_hDC, r ? static_cast<HRGN>(r->m_hObject) : nullptr, mode); }
  int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
  int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
  int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
  int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
  int OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
  int GetClipBox(LPRECT r) const { return ::GetClipBox(m_hDC, r); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL RectVisible(LPCRECT r) const { return ::RectVisible(m_hDC, r); }
  // Follows GDI's path order: the shapes drawn between BeginPath and EndPath are recorded, then
  // StrokePath, FillPath, StrokeAndFillPath or SelectClipPath uses the path up. Setting a pen or
  // brush matters at that last step.
  BOOL BeginPath() { return ::BeginPath(m_hDC); }
  BOOL EndPath() { return ::EndPath(m_hDC); }
  BOOL AbortPath() { return ::AbortPath(m_hDC); }
  BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
  BOOL SelectClipPath(int mode) { return ::SelectClipPath(m_hDC, mode); }
  BOOL StrokePath() { return ::StrokePath(m_hDC); }
  BOOL FillPath() { return ::FillPath(m_hDC); }
  BOOL StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
  int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }

  // --- transfers ---
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
  }
  BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, rop);
  }
  BOOL AlphaBlend(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, BLENDFUNCTION bf) {
    return ::AlphaBlend(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, bf);
  }
  BOOL TransparentBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, UINT key) {
    return ::TransparentBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, key);
  }
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
  BOOL GradientFill(TRIVERTEX* v, ULONG n, void* mesh, ULONG meshCount, DWORD mode) {
    return ::GradientFill(m_hDC, v, n, mesh, meshCount, mode);
  }
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF SetPixel(POINT p, COLORREF c) { return SetPixel(p.x, p.y, c); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

  // --- shapes ---
  void FillRect(LPCRECT r, CBrush* b) { ::FillRect(m_hDC, r, b ? static_cast<HBRUSH>(b->m_hObject) : nullptr); }
  // Paints with the background colour by drawing an empty opaque string, so no brush is created or
  // selected. The DC's own background colour is put back afterwards.
  void FillSolidRect(LPCRECT r, COLORREF c) {
    COLORREF old = ::SetBkColor(m_hDC, c);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
  }
  void FillSolidRect(int x, int y, int w, int h, COLORREF c) {
    // Turns a size into edges: (10, 20, 30, 5) becomes left 10, top 20, right 40, bottom 25, with
    // right and bottom not painted. A negative width or height gives reversed edges, which
    // Draw3dRect makes use of.
    RECT r{x, y, x + w, y + h};
    FillSolidRect(&r, c);
  }
  void FrameRect(LPCRECT r, CBrush* b) { ::FrameRect(m_hDC, r, b ? static_cast<HBRUSH>(b->m_hObject) : nullptr); }
  void InvertRect(LPCRECT r) { ::InvertRect(m_hDC, r); }
  void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
  }
  void Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left strips stop one pixel short, leaving the top-right and bottom-left corners
    // to the other colour.
    FillSolidRect(x, y, w - 1, 1, topLeft);
    FillSolidRect(x, y, 1, h - 1, topLeft);
    // A width of -1 steps back inside the rectangle. With x 10 and w 20 the edges are 30 and 29,
    // naming column 29, the last one inside; the bottom strip does the same with its height.
    FillSolidRect(x + w, y, -1, h, bottomRight);
    FillSolidRect(x, y + h, w, -1, bottomRight);
  }
  BOOL DrawEdge(LPRECT r, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, r, edge, flags); }
  void DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
  BOOL RoundRect(LPCRECT r, POINT p) { return RoundRect(r->left, r->top, r->right, r->bottom, p.x, p.y); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
  CPoint MoveTo(int x, int y) { POINT p{0, 0}; ::MoveToEx(m_hDC, x, y, &p); return p; }
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Polygon(const POINT* pts, int count) { return ::Polygon(m_hDC, pts, count); }
  BOOL Polyline(const POINT* pts, int count) { return ::Polyline(m_hDC, pts, count); }
  // Both pointers are dereferenced, so neither may be null, unlike in FillRect, which passes a
  // null brush on.
  BOOL FillRgn(CRgn* r, CBrush* b) { return ::FillRgn(m_hDC, *r, *b); }
  BOOL FrameRgn(CRgn* r, CBrush* b, int w, int h) { return ::FrameRgn(m_hDC, *r, *b, w, h); }

  // --- text ---
  int DrawText(LPCWSTR text, int count, LPRECT r, UINT format) { return ::DrawTextW(m_hDC, text, count, r, format); }
  // Passes the string's stored length, so the text need not be scanned for its end.
  int DrawText(const CString& s, LPRECT r, UINT format) {
    return ::DrawTextW(m_hDC, s.GetString(), s.GetLength(), r, format);
  }
  BOOL TextOut(int x, int y, LPCWSTR text, int count) { return ::TextOutW(m_hDC, x, y, text, count); }
  BOOL TextOut(int x, int y, const CString& s) { return TextOut(x, y, s.GetString(), s.GetLength()); }
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, LPCWSTR text, UINT count, LPINT dx) {
    return ::ExtTextOutW(m_hDC, x, y, options, r, text, count, dx);
  }
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, const CString& s, LPINT dx) {
    return ExtTextOut(x, y, options, r, s.GetString(), static_cast<UINT>(s.GetLength()), dx);
  }
  CSize GetTextExtent(LPCWSTR text, int count) const {
    // Starts at zero so that a failed measurement gives an empty size and not stray values.
    SIZE s{0, 0};
    ::GetTextExtentPoint32W(m_hDC, text, count, &s);
    return s;
  }
  CSize GetTextExtent(const CString& s) const { return GetTextExtent(s.GetString(), s.GetLength()); }
  // Gives the same result as GetTextExtent, with no separate output measurement.
  CSize GetOutputTextExtent(const CString& s) const { return GetTextExtent(s); }
  BOOL GetTextMetrics(LPTEXTMETRICW tm) const { return ::GetTextMetricsW(m_hDC, tm); }
  BOOL GetCharABCWidths(UINT first, UINT last, LPABC abc) const { return ::GetCharABCWidthsW(m_hDC, first, last, abc); }
  int SetTextCharacterExtra(int extra) { return ::SetTextCharacterExtra(m_hDC, extra); }

 protected:
  bool m_owned = false;
};

// --- members that need CDC ---
inline BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  // A null bitmap returns FALSE before any GDI call. The brush handle is owned here; the bitmap
  // stays with its own wrapper.
  return bitmap && Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject)));
}

inline BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  // A null dc is allowed: the GDI function checks the DC only when one is given, and makes a
  // 32-bit bitmap in either case.
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

inline BOOL CFont::CreatePointFontIndirect(const LOGFONTW* lf, CDC* dc) {
  (void)dc;
  if (!lf) return FALSE;
  // Works on a copy so that the caller's LOGFONTW keeps its height in tenths of a point.
  LOGFONTW copy = *lf;
  // Tenths of a point to pixels at 96 dpi, rounded as MulDiv rounds.
  LONG tenths = copy.lfHeight < 0 ? -copy.lfHeight : copy.lfHeight;
  // 720 is 72 points per inch times ten, and 360 is half of it for rounding. A height of 90 (9 pt)
  // gives (8640 + 360) / 720 = 12, stored as -12. The minus sign asks GDI for character height and
  // not cell height, whatever sign came in; zero stays zero, the default height.
  copy.lfHeight = -static_cast<LONG>((tenths * 96 + 360) / 720);
  return CreateFontIndirect(&copy);
}

inline BOOL CFont::CreatePointFont(int pointSize, LPCWSTR face, CDC* dc) {
  LOGFONTW lf{};
  // The zeroed struct would otherwise mean ANSI_CHARSET, which has the value 0.
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = pointSize;
  if (face) {
    // Stops at LF_FACESIZE - 1 characters, so a long name is cut and the zeroed last element still
    // ends the string. A null face leaves the name empty and the choice to the font mapper.
    for (int i = 0; i < LF_FACESIZE - 1 && face[i]; ++i) lf.lfFaceName[i] = face[i];
  }
  return CreatePointFontIndirect(&lf, dc);
}
