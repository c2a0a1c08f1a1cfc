// GdiPlus.h: the image and drawing library the interface uses for picture files: start-up,
// images and bitmaps (load, save by encoder, multi-page TIFF), encoders, and Graphics.
// Stands in for gdiplus.h. Backed by gdk-pixbuf (load PNG, JPEG, GIF; save BMP, JPEG, PNG),
// libtiff (TIFF pages), giflib (GIF save) and the GDI bitmap reader (BMP load); drawing by
// Cairo. No backing-library type here. ZANTI_GDIPLUS_TRACE=1 traces the calls.
// Differs from Windows:
// - Pixels are kept as 32-bit straight BGRA whatever the pixel format (PARGB too); the format is
//   remembered and honoured when saving (no alpha for 16- and 24-bit formats).
// - Only BMP, TIFF, JPEG, GIF and PNG files load. A file claiming more than 2^27 pixels, a side
//   over 32767, or more than its bytes can code gives OutOfMemory before pixels are allocated;
//   a damaged or cut file gives UnknownImageFormat. A BMP's fourth byte is never alpha.
// - Encoder class ids are our own; find them by MIME type with GetImageEncoders.
// - Only the encoder parameters quality (JPEG) and save flag (multi-page TIFF) are read.
// - GIF and multi-frame files load their first frame, TIFF loads every page (frame dimension
//   "page"). Embedded colour management is never applied.
// - Graphics draws images with its interpolation mode and shapes with its smoothing mode.
// - Text goes through the GDI substitute's font back-end (Pango): a face name picks the face GDI
//   would pick for it; a point is 96/72 pixels. Lines break at words unless the format says
//   StringFormatFlagsNoWrap, and a layout rectangle clips unless StringFormatFlagsNoClip.
// - Calls work without GdiplusStartup; the start-up pair is counted and kept for the callers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Guid.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

namespace zplatform::gdiplus::detail {
struct ImageData;
}

namespace Gdiplus {

// An int underneath: a code outside the list (a newer library's) still fits.
enum Status : int {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
};

typedef float REAL;
typedef DWORD ARGB;
typedef INT PixelFormat;
#define PixelFormat16bppRGB565 0x00021006
#define PixelFormat24bppRGB 0x00021808
#define PixelFormat32bppRGB 0x00022009
#define PixelFormat32bppARGB 0x0026200A
#define PixelFormat32bppPARGB 0x000E200B

enum InterpolationMode {
  InterpolationModeInvalid = -1,
  InterpolationModeDefault = 0,
  InterpolationModeLowQuality = 1,
  InterpolationModeHighQuality = 2,
  InterpolationModeBilinear = 3,
  InterpolationModeBicubic = 4,
  InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6,
  InterpolationModeHighQualityBicubic = 7,
};
enum SmoothingMode {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
};
enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3 };

// --- start-up ---
struct GdiplusStartupInput {
  UINT32 GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};
// Counted: every successful start-up needs its shutdown. Version other than 1 is refused.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

// --- values ---
class Color {
 public:
  Color() : argb_(0xFF000000u) {}
  Color(BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(255, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(a, r, g, b)) {}
  explicit Color(ARGB argb) : argb_(argb) {}
  BYTE GetA() const { return static_cast<BYTE>(argb_ >> 24); }
  BYTE GetR() const { return static_cast<BYTE>(argb_ >> 16); }
  BYTE GetG() const { return static_cast<BYTE>(argb_ >> 8); }
  BYTE GetB() const { return static_cast<BYTE>(argb_); }
  ARGB GetValue() const { return argb_; }
  COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return static_cast<ARGB>(a) << 24 | static_cast<ARGB>(r) << 16 | static_cast<ARGB>(g) << 8 | b;
  }

 private:
  ARGB argb_;
};

struct Rect {
  INT X = 0, Y = 0, Width = 0, Height = 0;
  Rect() = default;
  Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
};
struct RectF {
  REAL X = 0, Y = 0, Width = 0, Height = 0;
  RectF() = default;
  RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
};

// --- encoders ---
struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};

#define EncoderParameterValueTypeLong 4
struct EncoderParameter {
  GUID Guid;
  ULONG NumberOfValues;
  ULONG Type;
  void* Value;
};
struct EncoderParameters {
  UINT Count;
  EncoderParameter Parameter[1];
};

extern const GUID EncoderQuality;  // {1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}
extern const GUID EncoderSaveFlag;  // {292266FC-AC40-47BF-8CFC-A85B89A655DE}
extern const GUID FrameDimensionPage;
enum EncoderValue {
  EncoderValueMultiFrame = 18,
  EncoderValueFlush = 20,
  EncoderValueFrameDimensionPage = 23,
};

// numEncoders and the bytes GetImageEncoders needs for the descriptions and their texts.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);

// --- images ---
class Image {
 public:
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Opens a picture file, detecting its kind from its content. On failure the image exists and
  // reports the failure through GetLastStatus.
  static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  explicit Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);

  Status GetLastStatus() const;
  UINT GetWidth();
  UINT GetHeight();
  PixelFormat GetPixelFormat();
  UINT GetFrameCount(const GUID* dimensionID);
  Status SelectActiveFrame(const GUID* dimensionID, UINT frameIndex);

  // Saves with the encoder of `clsidEncoder`. A TIFF save with EncoderSaveFlag = MultiFrame keeps
  // the file open for SaveAdd; SaveAdd(params Flush) closes it.
  Status Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* params = nullptr);
  Status SaveAdd(const EncoderParameters* params);
  Status SaveAdd(Image* newImage, const EncoderParameters* params);

  // For Graphics and Bitmap: the active frame's pixels.
  ::zplatform::gdiplus::detail::ImageData* Data() const { return data_.get(); }

 protected:
  Image();
  Status SetStatus(Status s) const;
  std::unique_ptr<::zplatform::gdiplus::detail::ImageData> data_;
  mutable Status lastStatus_ = Ok;
};

class Bitmap : public Image {
 public:
  // Sides over 32767 give InvalidParameter, more than 2^27 pixels OutOfMemory.
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  explicit Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  // From a device-independent bitmap header, colour table and bits (not copied afterwards).
  Bitmap(const BITMAPINFO* info, void* bits);
  Bitmap(HBITMAP bitmap, HPALETTE palette);
  static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromBITMAPINFO(const BITMAPINFO* info, void* bits);
  static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);

  // A new 32-bit DIB section of the picture laid over `background`; the caller deletes it.
  Status GetHBITMAP(const Color& background, HBITMAP* out);
  Status GetPixel(INT x, INT y, Color* color);
  Status SetPixel(INT x, INT y, const Color& color);
};

// --- drawing ---
class Brush {
 public:
  virtual ~Brush() = default;
  virtual Color GetColorValue() const = 0;
};
class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& c) : color_(c) {}
  Color GetColorValue() const override { return color_; }
  Status SetColor(const Color& c) {
    color_ = c;
    return Ok;
  }

 private:
  Color color_;
};

// --- text ---
enum FontStyle {
  FontStyleRegular = 0,
  FontStyleBold = 1,
  FontStyleItalic = 2,
  FontStyleBoldItalic = 3,
  FontStyleUnderline = 4,
  FontStyleStrikeout = 8,
};

// A face by name at a size; no face file is opened until text is drawn.
class Font {
 public:
  // A size that is not positive, a unit other than world, pixel or point, or no name gives
  // InvalidParameter through GetLastStatus.
  Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  Status GetLastStatus() const { return status_; }
  REAL GetSize() const { return size_; }
  INT GetStyle() const { return style_; }
  Unit GetUnit() const { return unit_; }
  const std::wstring& GetFamilyName() const { return family_; }
  // The em in device pixels.
  REAL GetEmPixels() const { return unit_ == UnitPoint ? size_ * 96.0f / 72.0f : size_; }

 private:
  std::wstring family_;
  REAL size_;
  INT style_;
  Unit unit_;
  Status status_ = Ok;
};

enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum StringFormatFlags { StringFormatFlagsNoWrap = 0x1000, StringFormatFlagsNoClip = 0x4000 };

class StringFormat {
 public:
  explicit StringFormat(INT flags = 0, LANGID language = 0) : flags_(flags) { (void)language; }
  Status SetAlignment(StringAlignment a) { return Set(&align_, a); }
  Status SetLineAlignment(StringAlignment a) { return Set(&lineAlign_, a); }
  StringAlignment GetAlignment() const { return align_; }
  StringAlignment GetLineAlignment() const { return lineAlign_; }
  INT GetFormatFlags() const { return flags_; }
  Status SetFormatFlags(INT flags) {
    flags_ = flags;
    return Ok;
  }

 private:
  static Status Set(StringAlignment* to, StringAlignment a) {
    if (a < StringAlignmentNear || a > StringAlignmentFar) return InvalidParameter;
    *to = a;
    return Ok;
  }
  INT flags_;
  StringAlignment align_ = StringAlignmentNear;
  StringAlignment lineAlign_ = StringAlignmentNear;
};

// Colour key of DrawImage: pixels whose colour lies between low and high (inclusive, per
// channel) are not drawn.
class ImageAttributes {
 public:
  Status SetColorKey(const Color& low, const Color& high) {
    low_ = low;
    high_ = high;
    keyed_ = true;
    return Ok;
  }
  Status ClearColorKey() {
    keyed_ = false;
    return Ok;
  }
  bool keyed_ = false;
  Color low_, high_;
};

class Graphics {
 public:
  // Draws on the image's pixels, or into a DC (its clip and transform apply). The image or DC
  // must outlive the Graphics.
  explicit Graphics(Image* image);
  explicit Graphics(HDC dc);
  static Graphics* FromImage(Image* image) { return new Graphics(image); }
  static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  Status GetLastStatus() const { return status_; }
  Status SetInterpolationMode(InterpolationMode mode);
  InterpolationMode GetInterpolationMode() const { return interpolation_; }
  Status SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const { return smoothing_; }

  Status Clear(const Color& color);
  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillRectangle(const Brush* brush, const Rect& rect) {
    return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
  }
  Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
  Status DrawImage(Image* image, INT x, INT y);
  Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
  Status DrawImage(Image* image, const Rect& dest) { return DrawImage(image, dest.X, dest.Y, dest.Width, dest.Height); }
  Status DrawImage(Image* image, const Rect& dest, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit unit,
                   const ImageAttributes* attributes = nullptr);
  // length -1: up to the terminating zero. A layout rectangle of no width (or no height) sets
  // no bound that way. A null format is the default one (near, near, flags 0).
  Status DrawString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                    const StringFormat* format, const Brush* brush);
  // Where DrawString would put the text's lines: their box, within a bounded layout rectangle.
  Status MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                       const StringFormat* format, RectF* boundingBox);

 private:
  struct Target;
  std::unique_ptr<Target> target_;
  Status status_ = Ok;
  InterpolationMode interpolation_ = InterpolationModeBilinear;
  SmoothingMode smoothing_ = SmoothingModeNone;
};

}  // namespace Gdiplus
