// Objects.cpp: the GDI handle table, stock objects, pens, brushes, fonts, and the generic
// object calls (SelectObject, DeleteObject, GetObject).
#include "platform/gdi/gdi_private.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/base/HandleTable.h"

namespace zplatform::gdi::detail {

namespace {

using zplatform::base::HandleValue;

// As Windows, a bounded table: 65536 objects at once, stock objects among them.
zplatform::base::HandleTable<Object>& GetTable() {
  // Built on the first call, so code that runs during static initialisation can already create
  // objects.
  static auto* t = new zplatform::base::HandleTable<Object>;  // never destroyed: handles may be released during exit
  return *t;
}

}  // namespace

// The table holds a shared reference of its own, which keeps the object alive until RemoveObject
// drops it.
HGDIOBJ AddObject(std::shared_ptr<Object> object) {
  return zplatform::base::HandleOfValue<HGDIOBJ>(GetTable().Insert(std::move(object)));
}

// The caller gets shared ownership, so the object stays valid while in use even if its handle is
// deleted meanwhile. Null means a null or unknown handle.
std::shared_ptr<Object> FindObject(HGDIOBJ handle) {
  if (!handle) return nullptr;
  return GetTable().Find(HandleValue(handle));
}

bool RemoveObject(HGDIOBJ handle) {
  // The object is released outside the table's lock: a DC's destructor may look up objects.
  return GetTable().Remove(HandleValue(handle)) != nullptr;
}

std::shared_ptr<Bitmap> FindBitmap(HBITMAP handle) { return Find<Bitmap>(handle); }

// Counts one selection for each object the DC state refers to, which is what makes DeleteObject
// refuse it. An object held by two states counts twice. Empty slots are skipped.
void HoldState(const DcState& st) {
  for (Object* o : {static_cast<Object*>(st.pen.get()), static_cast<Object*>(st.brush.get()),
                    static_cast<Object*>(st.font.get()), static_cast<Object*>(st.bitmap.get())})
    if (o) ++o->selections;
}

// The counterpart of HoldState. It must see the same four objects that were held: if a pen is
// replaced in between without adjusting the counts, the old pen can never be deleted and the new
// one's count drops too low.
void ReleaseState(const DcState& st) {
  for (Object* o : {static_cast<Object*>(st.pen.get()), static_cast<Object*>(st.brush.get()),
                    static_cast<Object*>(st.font.get()), static_cast<Object*>(st.bitmap.get())})
    if (o) --o->selections;
}

namespace {

// Both arrays start out null, so a stock index that GetStock does not fill yields a null handle.
struct Stock {
  HGDIOBJ objects[DC_PEN + 1] = {};
  HBRUSH sysBrushes[32] = {};
};

std::shared_ptr<Brush> NewBrush(UINT style, COLORREF color) {
  auto b = std::make_shared<Brush>();
  b->style = style;
  // Keeps only the blue, green and red bytes; flags in the top byte are dropped, so 0x02FF0000 is
  // stored as 0x00FF0000.
  b->color = color & 0xFFFFFF;
  return b;
}

std::shared_ptr<Pen> NewPen(UINT style, int width, COLORREF color) {
  auto p = std::make_shared<Pen>();
  p->style = style;
  p->width = width;
  p->color = color & 0xFFFFFF;
  return p;
}

HGDIOBJ AddStock(std::shared_ptr<Object> o) {
  // Marked before it enters the table, so no handle ever leads to a stock object that DeleteObject
  // would treat as an ordinary one.
  o->stock = true;
  return AddObject(std::move(o));
}

// The position is the index GetSysColor takes, so the order matters: index 13, the highlight
// colour, is RGB(0, 120, 215). The size 32 is repeated in Stock, in the loop in GetStock and in
// the range checks of both system colour calls; change them together.
const COLORREF kSysColors[32] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240), RGB(0, 0, 0)};

Stock& GetStock() {
  // Runs once, on the first call, while other threads that arrive wait for it; after that the
  // handles stay the same for the life of the process. Nothing called from the initialiser may
  // call GetStock again, as it would re-enter an unfinished static.
  static Stock* s = [] {
    auto* st = new Stock;
    st->objects[WHITE_BRUSH] = AddStock(NewBrush(BS_SOLID, RGB(255, 255, 255)));
    st->objects[LTGRAY_BRUSH] = AddStock(NewBrush(BS_SOLID, RGB(192, 192, 192)));
    st->objects[GRAY_BRUSH] = AddStock(NewBrush(BS_SOLID, RGB(128, 128, 128)));
    st->objects[DKGRAY_BRUSH] = AddStock(NewBrush(BS_SOLID, RGB(64, 64, 64)));
    st->objects[BLACK_BRUSH] = AddStock(NewBrush(BS_SOLID, RGB(0, 0, 0)));
    st->objects[NULL_BRUSH] = AddStock(NewBrush(BS_NULL, 0));
    st->objects[WHITE_PEN] = AddStock(NewPen(PS_SOLID, 1, RGB(255, 255, 255)));
    st->objects[BLACK_PEN] = AddStock(NewPen(PS_SOLID, 1, RGB(0, 0, 0)));
    st->objects[NULL_PEN] = AddStock(NewPen(PS_NULL, 1, 0));
    auto dcBrush = NewBrush(BS_SOLID, RGB(255, 255, 255));
    // The flag makes BrushColor take the colour from the DC being drawn to; the white stored here
    // is only what GetObjectW reports. The DC pen below works the same way through PenColor.
    dcBrush->dcBrush = true;
    st->objects[DC_BRUSH] = AddStock(dcBrush);
    auto dcPen = NewPen(PS_SOLID, 1, 0);
    dcPen->dcPen = true;
    st->objects[DC_PEN] = AddStock(dcPen);
    // Each index gets its own brush even where colours repeat, so indices 1 and 7 are both black
    // but have different handles.
    for (int i = 0; i < 32; ++i) st->sysBrushes[i] = static_cast<HBRUSH>(AddStock(NewBrush(BS_SOLID, kSysColors[i])));
    auto font = [](LONG height, const wchar_t* face) {
      auto f = std::make_shared<Font>();
      f->lf.lfHeight = height;
      f->lf.lfWeight = FW_NORMAL;
      f->lf.lfCharSet = DEFAULT_CHARSET;
      std::wcsncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
      return f;
    };
    // A positive height is that of the character cell, a negative one that of the characters
    // themselves, so 16 and -11 are measured differently.
    st->objects[SYSTEM_FONT] = AddStock(font(16, L"MS Shell Dlg"));
    st->objects[DEFAULT_GUI_FONT] = AddStock(font(-11, L"MS Shell Dlg"));
    return st;
  }();
  return *s;
}

}  // namespace

// Looked up at drawing time, so the one shared DC brush can paint red in one DC and blue in
// another.
COLORREF BrushColor(const Dc& dc, const Brush& b) { return b.dcBrush ? dc.st.dcBrushColor : b.color; }
COLORREF PenColor(const Dc& dc, const Pen& p) { return p.dcPen ? dc.st.dcPenColor : p.color; }

void SetSourceColor(cairo_t* cr, COLORREF c, double alpha) {
  // Cairo wants channels from 0 to 1, so 255 becomes 1.0 and 192 about 0.753.
  cairo_set_source_rgba(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0, alpha);
}

// Prepares the DC's cairo context to paint with the brush. False means a null brush: the source is
// left as it was, so the caller must not fill with it.
bool SetBrushSource(Dc& dc, const Brush& brush) {
  if (brush.style == BS_NULL) return false;
  // Tested before the colour, because CreatePatternBrush leaves the style at BS_SOLID and only
  // this pointer tells a pattern brush apart.
  if (brush.pattern) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(brush.pattern->Surface(false));
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    // A cairo pattern matrix maps drawing coordinates to pattern coordinates, hence the minus
    // signs: with the brush origin at x = 3, drawing x = 3 reads pattern x = 0.
    cairo_matrix_init_translate(&m, -dc.st.brushOrg.x, -dc.st.brushOrg.y);
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(dc.cr, p);
    // The context took its own reference in cairo_set_source; this drops only the local one.
    cairo_pattern_destroy(p);
    return true;
  }
  SetSourceColor(dc.cr, BrushColor(dc, brush));
  return true;
}

HGDIOBJ StockObject(int index) {
  if (index < 0 || index > DC_PEN) return nullptr;
  return GetStock().objects[index];
}

}  // namespace zplatform::gdi::detail

using namespace zplatform::gdi;
using namespace zplatform::gdi::detail;

HGDIOBJ GetStockObject(int index) { return StockObject(index); }

// Out of range gives 0, which is also black, so the result cannot tell a bad index from a black
// entry; GetSysColorBrush returns null instead.
DWORD GetSysColor(int index) { return (index >= 0 && index < 32) ? kSysColors[index] : 0; }

// These are shared stock brushes: callers need not delete them, and DeleteObject leaves them in
// place.
HBRUSH GetSysColorBrush(int index) { return (index >= 0 && index < 32) ? GetStock().sysBrushes[index] : nullptr; }

HPEN CreatePen(int style, int width, COLORREF color) {
  GDI_TRACE("CreatePen(%d, %d, %06x)", style, width, color);
  // Accepts the styles from PS_SOLID to PS_INSIDEFRAME; PS_USERSTYLE and PS_ALTERNATE have higher
  // values and get null.
  if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME) return nullptr;
  // A width of 0 or less becomes 1, so every stored pen is at least one unit wide.
  return static_cast<HPEN>(AddObject(NewPen(static_cast<UINT>(style), width < 1 ? 1 : width, color)));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  // Only x of the width counts; LOGPEN's y is not used.
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

// The dash array goes unread: PS_USERSTYLE, the style that needs it, is refused by the range check
// below.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
  (void)styleCount;
  (void)styles;
  if (!brush || (style & PS_STYLE_MASK) > PS_INSIDEFRAME) return nullptr;
  // A null brush makes an invisible pen. Only the style bits are replaced; type, cap and join bits
  // stay, so PS_GEOMETRIC | PS_SOLID becomes PS_GEOMETRIC | PS_NULL.
  if (brush->lbStyle == BS_NULL) style = (style & ~PS_STYLE_MASK) | PS_NULL;
  return static_cast<HPEN>(AddObject(NewPen(style, width < 1 ? 1 : static_cast<int>(width), brush->lbColor)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  GDI_TRACE("CreateSolidBrush(%06x)", color);
  return static_cast<HBRUSH>(AddObject(NewBrush(BS_SOLID, color)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  // The null style gets its own path so that SetBrushSource can recognise it; its colour is
  // irrelevant and stored as 0.
  if (brush->lbStyle == BS_NULL) return static_cast<HBRUSH>(AddObject(NewBrush(BS_NULL, 0)));
  if (brush->lbStyle != BS_SOLID) {
    WarnOnce("CreateBrushIndirect: only solid and null brushes; drawing as solid");
  }
  return CreateSolidBrush(brush->lbColor);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto bm = Find<Bitmap>(bitmap);
  if (!bm) return nullptr;
  // Style and colour are placeholders here; the pattern set below takes precedence when drawing.
  auto b = NewBrush(BS_SOLID, 0);
  // The brush keeps its own copy, as Windows does: the bitmap may be deleted afterwards.
  auto copy = MakeBitmap(bm->width, bm->height, 32, false, false);
  PixelSurface src = bm->View();
  PixelSurface dst = copy->View();
  // Four bytes a pixel: an 8 by 8 pattern counts as 256 bytes, copied below as eight rows of 32.
  // Rows are copied one at a time because the two strides may differ.
  CountPixelCopy(static_cast<size_t>(bm->width) * bm->height * 4);
  for (int y = 0; y < bm->height; ++y)
    std::memcpy(dst.bits + y * dst.stride, src.bits + y * src.stride, static_cast<size_t>(bm->width) * 4);
  b->pattern = copy;
  return static_cast<HBRUSH>(AddObject(b));
}

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
  if (!lf) return nullptr;
  auto f = std::make_shared<Font>();
  f->lf = *lf;
  // The caller's name may fill all the characters with no terminator, so the last one is forced to
  // zero.
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(AddObject(f));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // Copies at most 31 characters into the zeroed structure, so a terminator always remains. A null
  // face leaves the name empty.
  if (face) std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

DWORD GetObjectType(HGDIOBJ object) {
  auto o = FindObject(object);
  if (!o) return 0;
  // One kind covers both sorts of DC, so the memory flag decides. For the rest the Kind value
  // itself is returned, so its numbering is part of this call's result.
  if (o->kind == Kind::Dc) return static_cast<Dc*>(o.get())->memory ? OBJ_MEMDC : OBJ_DC;
  return static_cast<DWORD>(o->kind);
}

// With a null buffer the call returns the size needed; otherwise it returns the bytes written, or
// 0 for an unknown handle or too small a buffer.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
  auto o = FindObject(object);
  if (!o) return 0;
  switch (o->kind) {
    case Kind::Bitmap: {
      auto* b = static_cast<Bitmap*>(o.get());
      // A DIB is described in full only if the caller's size has room for a DIBSECTION; a smaller
      // size, or a bitmap that is not a DIB, gets the plain BITMAP. The size counts even when the
      // buffer is null.
      int need = b->dib && size >= static_cast<int>(sizeof(DIBSECTION)) ? static_cast<int>(sizeof(DIBSECTION))
                                                                          : static_cast<int>(sizeof(BITMAP));
      if (!buffer) return need;
      if (size < static_cast<int>(sizeof(BITMAP))) return 0;
      // Asking for the DIB section is asking for bits to write: shared pixels are copied first.
      // A BITMAP is mostly asked for its size; shared pixels give it no bits.
      if (need == static_cast<int>(sizeof(DIBSECTION))) b->Own();
      BITMAP bm{};
      bm.bmType = 0;
      bm.bmWidth = b->width;
      bm.bmHeight = b->height;
      // Rows of a bitmap that is not a DIB are reported rounded up to 16 bits: 10 pixels at 1 bit
      // give 2 bytes, 5 pixels at 24 bits give 16 rather than 15.
      bm.bmWidthBytes = b->dib ? b->rowBytes : ((b->width * b->bpp + 15) / 16) * 2;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = static_cast<WORD>(b->bpp);
      // Shared pixels are never handed out, since a write through the pointer would show in the
      // other bitmap too. The Own() call above has to come first, or a DIBSECTION request on
      // shared pixels would get null here.
      bm.bmBits = b->dib && !b->Shared() ? b->bits : nullptr;
      if (need == static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b->width;
        // The sign carries the row order: a bitmap 10 rows high reports 10 when stored bottom-up
        // and -10 when top-down.
        ds.dsBmih.biHeight = b->bottomUp ? b->height : -b->height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = static_cast<WORD>(b->bpp);
        // A non-zero first mask marks a bitmap with its own channel masks, which are copied out
        // below.
        ds.dsBmih.biCompression = b->masks[0] ? BI_BITFIELDS : BI_RGB;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(b->rowBytes * b->height);
        std::memcpy(ds.dsBitfields, b->masks, sizeof(ds.dsBitfields));
        std::memcpy(buffer, &ds, sizeof(ds));
      } else {
        std::memcpy(buffer, &bm, sizeof(bm));
      }
      return need;
    }
    case Kind::Pen: {
      auto* p = static_cast<Pen*>(o.get());
      if (!buffer) return sizeof(LOGPEN);
      if (size < static_cast<int>(sizeof(LOGPEN))) return 0;
      LOGPEN lp{p->style, POINT{p->width, 0}, p->color};
      std::memcpy(buffer, &lp, sizeof(lp));
      return sizeof(LOGPEN);
    }
    case Kind::Brush: {
      auto* b = static_cast<Brush*>(o.get());
      if (!buffer) return sizeof(LOGBRUSH);
      if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
      LOGBRUSH lb{b->style, b->color, 0};
      std::memcpy(buffer, &lb, sizeof(lb));
      return sizeof(LOGBRUSH);
    }
    case Kind::Font: {
      auto* f = static_cast<Font*>(o.get());
      if (!buffer) return sizeof(LOGFONTW);
      // Unlike the other kinds, a font may be copied in part: a size of 28 yields the fields
      // before the face name. The minimum is taken as int so that a negative size stays negative
      // and is rejected below, instead of turning into a huge count.
      int n = std::min<int>(size, sizeof(LOGFONTW));
      if (n <= 0) return 0;
      std::memcpy(buffer, &f->lf, static_cast<size_t>(n));
      return n;
    }
    default:
      return 0;
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  GDI_TRACE("DeleteObject(%p)", object);
  auto o = FindObject(object);
  // DCs share this handle table but are not deleted through this call.
  if (!o || o->kind == Kind::Dc) return FALSE;
  // Comes before the selection test, so a stock object reports success even while it is selected.
  if (o->stock) return TRUE;  // deleting a stock object is harmless, as on Windows
  if (o->selections.load() > 0) return FALSE;  // still selected into a DC
  // Removes only the table's reference; the local pointer keeps the object alive until this
  // function returns, and other holders can keep it longer.
  return RemoveObject(object);
}
