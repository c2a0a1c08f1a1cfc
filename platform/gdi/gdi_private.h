// gdi_private.h: the objects behind GDI handles, shared by the files of platform/gdi and
// platform/gdiplus. Cairo types live here and never in a public header.
#pragma once

#include "platform/base/DebugChannel.h"

#include <cairo.h>

#include <functional>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"

typedef struct _PangoLayout PangoLayout;

namespace zplatform::gdi::detail {

enum class Kind : uint8_t {
  Pen = OBJ_PEN,
  Brush = OBJ_BRUSH,
  Dc = OBJ_DC,
  Font = OBJ_FONT,
  Bitmap = OBJ_BITMAP,
  Region = OBJ_REGION,
};

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  bool stock = false;
  std::atomic<int> selections{0};  // DCs (and saved DC states) holding this object
};

// --- handle table ---
// Handles come from the base handle table: never NULL, and a deleted object's handle stays
// invalid for millions of later objects. AddObject gives NULL when the table is full.
HGDIOBJ AddObject(std::shared_ptr<Object> object);
std::shared_ptr<Object> FindObject(HGDIOBJ handle);
bool RemoveObject(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> Find(HGDIOBJ handle) {
  auto o = FindObject(handle);
  if (!o || o->kind != T::kKind) return nullptr;
  return std::static_pointer_cast<T>(o);
}

// --- regions: y-x banded, non-overlapping spans ---
struct Band {
  int top;
  int bottom;
  std::vector<int> xs;  // pairs [x0, x1) in ascending order
};
struct RegionData {
  std::vector<Band> bands;
  static RegionData FromRect(int l, int t, int r, int b);
  static RegionData FromSpans(int top, const std::vector<std::vector<int>>& rows);  // one row per y
  bool Empty() const { return bands.empty(); }
  RECT Box() const;
  int Complexity() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;
  void Offset(int dx, int dy);
  std::vector<RECT> Rects() const;
  bool operator==(const RegionData& o) const;
};
RegionData Combine(const RegionData& a, const RegionData& b, int mode);
RegionData PolygonSpans(const std::vector<std::pair<double, double>>& pts, const std::vector<int>& counts, int fillMode);

struct Region : Object {
  static constexpr Kind kKind = Kind::Region;
  Region() : Object(Kind::Region) {}
  RegionData data;
};

// --- pens, brushes, fonts ---
struct Pen : Object {
  static constexpr Kind kKind = Kind::Pen;
  Pen() : Object(Kind::Pen) {}
  UINT style = PS_SOLID;  // full style word: type, end cap, join, geometric bit
  int width = 1;
  COLORREF color = 0;
  bool dcPen = false;  // DC_PEN: the colour comes from the DC
};

struct Brush : Object {
  static constexpr Kind kKind = Kind::Brush;
  Brush() : Object(Kind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  bool dcBrush = false;  // DC_BRUSH
  std::shared_ptr<struct Bitmap> pattern;  // pattern brushes
};

struct FontFace;
struct Font : Object {
  static constexpr Kind kKind = Kind::Font;
  Font() : Object(Kind::Font) {}
  LOGFONTW lf{};
  std::shared_ptr<FontFace> face;  // backing font and metrics, made on first use
  std::once_flag faceOnce;
};

// --- bitmaps ---
// The pixel memory of a bitmap. Handles from ShareBitmap hold the same one, which then stays
// unwritten: a bitmap about to be written while another holds its pixels takes a copy first
// (Bitmap::Own), so no handle ever sees another's writes.
struct Pixels {
  std::vector<BYTE> storage;  // the bitmap's own layout
  std::vector<uint32_t> shadow;  // 32-bit drawing copy when bpp != 32
};

struct Dc;
struct Bitmap : Object {
  static constexpr Kind kKind = Kind::Bitmap;
  Bitmap() : Object(Kind::Bitmap) {}
  ~Bitmap() override;
  int width = 0;
  int height = 0;
  int bpp = 32;
  bool dib = false;
  bool bottomUp = false;
  int rowBytes = 0;  // bytes per row in the bitmap's own layout
  BYTE* bits = nullptr;  // first row in memory (the bottom row when bottomUp)
  std::shared_ptr<Pixels> pixels;  // never null; copied only by ShareBitmap
  std::vector<RGBQUAD> palette;  // 1, 4 and 8 bits
  DWORD masks[3] = {0, 0, 0};  // 16 bits: BI_BITFIELDS or 5-5-5
  cairo_surface_t* argb = nullptr;
  cairo_surface_t* rgb = nullptr;
  std::atomic<Dc*> selectedInto{nullptr};

  // Whether another handle holds these pixels: they are read-only then.
  bool Shared() const { return pixels.use_count() > 1; }
  // Every write into the pixels comes after this: shared pixels are copied for this bitmap
  // alone, and a DC holding it draws into the copy from then on.
  void Own();
  PixelSurface View();  // the 32-bit view (shadow or own bits), synchronised in from bits
  void SyncIn();  // bits -> shadow
  void SyncOut();  // shadow -> bits
  cairo_surface_t* Surface(bool withAlpha);  // over View(); owned by the bitmap
};
std::shared_ptr<Bitmap> MakeBitmap(int width, int height, int bpp, bool dib, bool bottomUp);
// Bitmap pixels copied so far (a shared bitmap's first write, CopyImage, pattern brushes).
void CountPixelCopy(size_t bytes);

// --- device contexts ---

struct DcState {
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  std::shared_ptr<Bitmap> bitmap;  // memory DCs
  HGDIOBJ penHandle = nullptr, brushHandle = nullptr, fontHandle = nullptr, bitmapHandle = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  COLORREF dcBrushColor = 0xFFFFFF;
  COLORREF dcPenColor = 0;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int graphicsMode = GM_COMPATIBLE;
  int polyFillMode = ALTERNATE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int charExtra = 0;
  DWORD layout = 0;
  XFORM world{1, 0, 0, 1, 0, 0};
  POINT viewportOrg{0, 0};
  POINT windowOrg{0, 0};
  POINT position{0, 0};
  POINT brushOrg{0, 0};
  std::shared_ptr<RegionData> clip;  // device pixels; null = no clip of the program's own
};

struct Dc : Object {
  static constexpr Kind kKind = Kind::Dc;
  Dc() : Object(Kind::Dc) {}
  ~Dc() override;
  bool memory = false;
  bool surfaceDc = false;
  PixelSurface target;  // where drawing lands (surface, or the selected bitmap's view)
  POINT origin{0, 0};  // device (0, 0) in target pixels
  SIZE extent{0, 0};
  std::shared_ptr<RegionData> visible;  // target pixels; null = the whole target
  cairo_surface_t* surface = nullptr;  // over target (owned, or the bitmap's)
  bool ownSurface = false;
  cairo_t* cr = nullptr;
  bool clipDirty = true;
  DcState st;
  std::vector<DcState> saved;
  enum class PathMode { None, Open, Closed } pathMode = PathMode::None;
  cairo_path_t* path = nullptr;  // the recorded path, in target pixels

  void Retarget();  // after the target changes
  bool Ready() const { return cr != nullptr; }
  void ApplyClip();  // makes cr's clip the effective clip, if it changed
  cairo_matrix_t DeviceMatrix() const;  // logical -> device pixels (without origin)
  void SetLogical();  // cr matrix = origin * DeviceMatrix
  void SetDevice();  // cr matrix = origin translation only
  void BeginShape();  // clip, logical matrix, and a fresh path unless a path is being recorded
  bool Recording() const { return pathMode == PathMode::Open; }
  RegionData DeviceArea() const;  // what the DC can touch, in device pixels
  RegionData Effective() const;  // visible area and clip, in target pixels
  std::vector<RECT> ClipRects() const { return Effective().Rects(); }
  bool SimpleTransform() const;  // no rotation or shear in the logical -> device mapping
  void Touched();  // after drawing: a non-32-bit bitmap takes its pixels back
  void PixelsMoved();  // the selected bitmap's pixels were copied: draw into the copy
  // Before writing pixels: a selected bitmap whose pixels are shared takes its own (cr may change).
  void OwnPixels();
};

// A DC ready for reading and for its state (it has a target), or null.
std::shared_ptr<Dc> FindDc(HDC dc);
// A DC ready for drawing: every call that writes pixels through a DC takes it here, so a
// bitmap whose pixels are shared gets its own copy before the first write lands.
std::shared_ptr<Dc> FindDcToDraw(HDC dc);

// Selection bookkeeping: a state holding an object counts once.
void HoldState(const DcState& st);
void ReleaseState(const DcState& st);

// The current brush/pen colour with DC_BRUSH/DC_PEN resolved.
COLORREF BrushColor(const Dc& dc, const Brush& b);
COLORREF PenColor(const Dc& dc, const Pen& p);
void SetSourceColor(cairo_t* cr, COLORREF c, double alpha = 1.0);
// Sets cr's source to a brush (solid or pattern); false for the null brush.
bool SetBrushSource(Dc& dc, const Brush& brush);

// Text: a path of the given text at logical (x, y) with the DC's font, for BeginPath users.
void AddTextPath(Dc& dc, int x, int y, const std::wstring& text);

// Text for the other drawing layer (GDI+): one layout of text in the face GDI would pick for
// the name, with an em of emPixels, handed to `use` under the text lock (see Text.cpp).
struct TextStyle {
  std::wstring face;
  double emPixels = 16;
  bool bold = false, italic = false, underline = false, strike = false;
};
void WithTextLayout(const TextStyle& style, const std::wstring& text, const std::function<void(PangoLayout*)>& use);

std::shared_ptr<Bitmap> FindBitmap(HBITMAP handle);

// --- picture files (LoadImage and the GDI+ loaders) ---
// Limits on what a picture file may claim before its pixels are allocated: each side, all
// pixels (512 MiB at 32 bits), and the file's own size.
constexpr uint64_t kMaxPictureSide = 32767;
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 27;
constexpr uint64_t kMaxPictureFileBytes = uint64_t{1} << 30;
// Whether `bytes` of coded data can describe width x height pixels, for a coding that packs at
// most `pixelsPerByte` pixels into one byte; also false past the limits above.
bool PlausiblePicture(uint64_t width, uint64_t height, uint64_t bytes, uint64_t pixelsPerByte);
enum class FileRead { Ok, Missing, Unfit };  // Unfit: empty or larger than kMaxPictureFileBytes
FileRead ReadPictureFile(const std::string& path, std::vector<BYTE>* out);
// A DIB section from the bytes of a BMP file, as LoadImage reads it; null when the bytes do not
// describe a whole picture within the limits.
HBITMAP BitmapFromBmpBytes(const BYTE* data, size_t size);

// Tracing: ZANTI_GDI_TRACE=1 writes entry lines to standard error (GDI_TRACE); partial
// behaviour is warned about once per text.
inline constinit ::zplatform::base::DebugChannel g_trace{"gdi", "ZANTI_GDI_TRACE"};
inline bool TraceOn() { return g_trace.On(); }
inline void WarnOnce(const char* what) { g_trace.WarnOnce(what); }

}  // namespace zplatform::gdi::detail

#define GDI_TRACE(...) ZPLATFORM_TRACE(::zplatform::gdi::detail::g_trace, __VA_ARGS__)
