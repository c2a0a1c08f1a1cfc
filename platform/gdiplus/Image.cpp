// Image.cpp: GDI+ start-up, images and bitmaps: loading, saving by encoder, frames, and the
// conversions to and from GDI bitmaps.
#include "platform/gdiplus/gdiplus_private.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "platform/base/Utf.h"
#include "platform/gdi/gdi_private.h"
#include "platform/gdiplus/GdiplusTrace_private.h"

namespace Gdiplus {

using namespace ::zplatform::gdiplus;

namespace {

// Counts start-ups not yet shut down; the new count doubles as the token, which keeps it nonzero.
// Tokens are not unique: start, start, shut down, start hands out 1, 2 and 2.
std::atomic<int> g_startups{0};

std::string Utf8(const WCHAR* s) { return s ? zplatform::base::WideToUtf8(s) : std::string(); }

// The first value of a parameter, or -1.
long ParamValue(const EncoderParameters* params, const GUID& id) {
  if (!params) return -1;
  for (UINT i = 0; i < params->Count; ++i) {
    const EncoderParameter& p = params->Parameter[i];
    // An entry with the right GUID but another type, no values or a null pointer is skipped, and
    // the search goes on.
    if (p.Guid == id && p.NumberOfValues >= 1 && p.Type == EncoderParameterValueTypeLong && p.Value)
      return static_cast<long>(*static_cast<const ULONG*>(p.Value));
  }
  return -1;
}

detail::Frame BlankFrame(int w, int h, uint32_t fill) {
  // The width is widened before the multiplication, so the pixel count is not computed in int.
  return detail::Frame{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, fill)};
}

}  // namespace

}  // namespace Gdiplus

namespace zplatform::gdiplus::detail {

using namespace ::Gdiplus;

uint32_t PremultipliedPixel(uint32_t p) {
  uint32_t a = p >> 24;
  // Adding 127 rounds to nearest. 80FF0000 has alpha 128, so red becomes (255 * 128 + 127) / 255 =
  // 128 and the result is 80800000. Opaque pixels come out unchanged and fully transparent ones
  // become 0.
  auto m = [a](uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | m((p >> 16) & 255) << 16 | m((p >> 8) & 255) << 8 | m(p & 255);
}

uint32_t StraightPixel(uint32_t p) {
  uint32_t a = p >> 24;
  // Undoes the scaling with rounding: 80800000 gives red (128 * 255 + 64) / 128 = 255. Alpha 0 has
  // no colour to recover and must not be divided by; the cap covers a channel larger than its
  // alpha.
  auto u = [a](uint32_t c) { return a == 0 ? 0u : std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return a << 24 | u((p >> 16) & 255) << 16 | u((p >> 8) & 255) << 8 | u(p & 255);
}

bool FrameFromGdi(HBITMAP bitmap, Frame& f) {
  zplatform::gdi::PixelSurface s;
  if (!zplatform::gdi::ReadBitmapSurface(bitmap, &s)) return false;
  f = BlankFrame(s.width, s.height, 0);
  for (int y = 0; y < s.height; ++y) {
    // The stride is in bytes and need not equal the packed row length, while the frame stores its
    // rows without gaps.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(s.bits + static_cast<ptrdiff_t>(y) * s.stride);
    // The top byte from GDI is not taken as alpha; the pixel is made opaque whatever it holds.
    for (int x = 0; x < s.width; ++x) f.pixels[static_cast<size_t>(y) * s.width + x] = row[x] | 0xFF000000u;
  }
  return true;
}

void Premultiplied(const Frame& f, std::vector<uint32_t>& out) {
  // Resizing to the same size keeps the buffer's address, which Graphics::Target depends on
  // because a Cairo surface points into it.
  out.resize(f.pixels.size());
  for (size_t i = 0; i < f.pixels.size(); ++i) out[i] = PremultipliedPixel(f.pixels[i]);
}

void TakeBackDrawn(const std::vector<uint32_t>& drawn, const std::vector<uint32_t>& before, bool alpha, Frame& f) {
  for (size_t i = 0; i < drawn.size(); ++i) {
    // Untouched pixels are skipped because premultiplying loses colour at low alpha. 01640000
    // premultiplies to 01000000, so converting it back would turn red 100 into 0. A pixel redrawn
    // with an identical premultiplied value also keeps its stored colour.
    if (drawn[i] == before[i]) continue;
    // A format without alpha keeps the drawn colour as seen over black, opaque.
    f.pixels[i] = alpha ? StraightPixel(drawn[i]) : drawn[i] | 0xFF000000u;
  }
}

}  // namespace zplatform::gdiplus::detail

namespace Gdiplus {

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  (void)output;
  GDIPLUS_TRACE("GdiplusStartup(version %u)", input ? input->GdiplusVersion : 0);
  if (!token || !input) return InvalidParameter;
  // On this and the preceding error, token is left unwritten and the count unchanged.
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  *token = static_cast<ULONG_PTR>(++g_startups);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  GDIPLUS_TRACE("GdiplusShutdown(%lu)", static_cast<unsigned long>(token));
  // The token is tested only for zero, not matched to a particular start-up, and the count does
  // not go below zero here.
  if (token && g_startups > 0) --g_startups;
}

// --- Image ---

Image::Image() : data_(std::make_unique<detail::ImageData>()) {}

// Delegates first so that data_ exists on each path. A failure does not throw here but is kept as
// the status, to be read through GetLastStatus().
Image::Image(const WCHAR* filename, BOOL icm) : Image() {
  if (!filename) {
    SetStatus(InvalidParameter);
    return;
  }
  std::string path = Utf8(filename);
  if (icm) detail::WarnOnce("Image: embedded colour management is not applied");
  Status s = detail::LoadFile(path, *data_);
  GDIPLUS_TRACE("Image(%s) -> status %d, %zu frames", path.c_str(), static_cast<int>(s), data_->frames.size());
  SetStatus(s);
}

Image::~Image() {
  // Ends a multi-page TIFF begun by Save() and still open because no flush came through SaveAdd().
  if (data_ && data_->openTiff) detail::TiffEnd(*data_);
}

// A file that fails to load still gives a non-null object, so callers must check its status as
// well as the pointer.
Image* Image::FromFile(const WCHAR* filename, BOOL icm) { return new (std::nothrow) Image(filename, icm); }

// Records the status and hands it back, so a method's return value and the next GetLastStatus()
// agree.
Status Image::SetStatus(Status s) const {
  lastStatus_ = s;
  return s;
}

Status Image::GetLastStatus() const {
  Status s = lastStatus_;
  lastStatus_ = Ok;  // GDI+ clears the status once it is read
  return s;
}

UINT Image::GetWidth() {
  // The comma expression records the error and then yields 0. A successful call leaves the last
  // status as it was.
  if (data_->frames.empty()) return SetStatus(WrongState), 0;
  return static_cast<UINT>(data_->Current().width);
}

UINT Image::GetHeight() {
  if (data_->frames.empty()) return SetStatus(WrongState), 0;
  return static_cast<UINT>(data_->Current().height);
}

PixelFormat Image::GetPixelFormat() { return data_->format; }

UINT Image::GetFrameCount(const GUID* dimensionID) {
  // The GUID must be present, but its value is not examined: the count covers all frames whatever
  // dimension is asked for.
  if (!dimensionID) return SetStatus(InvalidParameter), 0;
  return static_cast<UINT>(data_->frames.size());
}

Status Image::SelectActiveFrame(const GUID* dimensionID, UINT index) {
  // The index starts at zero, and a rejected one leaves the active frame as it was.
  if (!dimensionID || index >= data_->frames.size()) return SetStatus(InvalidParameter);
  data_->active = index;
  return SetStatus(Ok);
}

Status Image::Save(const WCHAR* filename, const CLSID* clsid, const EncoderParameters* params) {
  detail::Kind kind;
  if (!filename || !clsid || data_->frames.empty()) return SetStatus(InvalidParameter);
  // Also fills in kind, which must not be read before this call succeeds.
  if (!detail::EncoderKind(*clsid, &kind)) return SetStatus(FileNotFound);  // as GDI+: no such encoder
  std::string path = Utf8(filename);
  GDIPLUS_TRACE("Image::Save(%s, kind %d)", path.c_str(), static_cast<int>(kind));
  for (UINT i = 0; params && i < params->Count; ++i)
    if (params->Parameter[i].Guid != EncoderQuality && params->Parameter[i].Guid != EncoderSaveFlag)
      detail::WarnOnce("Image::Save: encoder parameters other than quality and save flag are ignored");
  // Starts a multi-page file with the active frame as its first page. The expected order is this
  // call, then SaveAdd() with each further page, then SaveAdd() with the flush flag, all on this
  // same image.
  if (kind == detail::Kind::Tiff && ParamValue(params, EncoderSaveFlag) == EncoderValueMultiFrame)
    return SetStatus(detail::TiffBegin(path, *data_, data_->Current(), data_->format));
  // -1 means that no quality was given, or that the format is not JPEG.
  long quality = kind == detail::Kind::Jpeg ? ParamValue(params, EncoderQuality) : -1;
  return SetStatus(detail::SaveFrame(data_->Current(), data_->format, kind, path, static_cast<int>(quality)));
}

Status Image::SaveAdd(const EncoderParameters* params) {
  GDIPLUS_TRACE("Image::SaveAdd(flush)");
  if (ParamValue(params, EncoderSaveFlag) != EncoderValueFlush) return SetStatus(InvalidParameter);
  return SetStatus(detail::TiffEnd(*data_));
}

Status Image::SaveAdd(Image* page, const EncoderParameters* params) {
  GDIPLUS_TRACE("Image::SaveAdd(page %p)", static_cast<void*>(page));
  if (!page || page->data_->frames.empty()) return SetStatus(InvalidParameter);
  if (ParamValue(params, EncoderSaveFlag) != EncoderValueFrameDimensionPage) return SetStatus(InvalidParameter);
  // The open TIFF belongs to this image's data; the other image supplies only its active frame and
  // pixel format.
  return SetStatus(detail::TiffAdd(*data_, page->data_->Current(), page->data_->format));
}

// --- Bitmap ---

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
  GDIPLUS_TRACE("Bitmap(%d x %d, format %x)", width, height, static_cast<unsigned>(format));
  // Bounds each side first. Two sides of 32767 still make 1,073,676,289 pixels, hence the separate
  // test of the product, done in 64 bits.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
    SetStatus(InvalidParameter);
    return;
  }
  // Pixels are filled as they are allocated, so a size past the limit would be taken in full.
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > zplatform::gdi::detail::kMaxPicturePixels) {
    SetStatus(OutOfMemory);
    return;
  }
  data_->format = format;
  // Formats without alpha start opaque black, those with alpha transparent.
  try {
    data_->frames.push_back(BlankFrame(width, height, detail::HasAlpha(format) ? 0u : 0xFF000000u));
  } catch (const std::bad_alloc&) {
    // The failed push leaves frames empty, the state that the other methods test for before
    // touching pixels.
    SetStatus(OutOfMemory);
  }
}

Bitmap::Bitmap(const WCHAR* filename, BOOL icm) : Image(filename, icm) {}

Bitmap::Bitmap(const BITMAPINFO* info, void* bits) {
  GDIPLUS_TRACE("Bitmap(info %p, bits %p)", static_cast<const void*>(info), bits);
  if (!info || !bits) {
    SetStatus(InvalidParameter);
    return;
  }
  const BITMAPINFOHEADER& h = info->bmiHeader;
  void* dibBits = nullptr;
  // GDI does the decoding: the caller's bits are copied into a DIB section of the same layout and
  // then read back as 32-bit pixels.
  HBITMAP dib = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &dibBits, nullptr, 0);
  if (!dib) {
    SetStatus(InvalidParameter);
    return;
  }
  // DIB rows are padded to four bytes. Three pixels at 24 bits need 9 bytes but take ((72 + 31) /
  // 32) * 4 = 12.
  int rowBytes = ((h.biWidth * h.biBitCount + 31) / 32) * 4;
  // A negative height marks a top-down DIB, so the sign is dropped for the row count. Source and
  // section share the same row order, which lets one block copy do; bits must hold rowBytes * rows
  // bytes.
  int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  std::memcpy(dibBits, bits, static_cast<size_t>(rowBytes) * rows);
  detail::Frame f;
  detail::FrameFromGdi(dib, f);
  DeleteObject(dib);
  // Records the source depth only; the frame holds 32-bit pixels in each case. None of these
  // formats has alpha, which fits the opaque pixels from FrameFromGdi().
  data_->format = h.biBitCount == 16 ? PixelFormat16bppRGB565 : (h.biBitCount == 24 ? PixelFormat24bppRGB : PixelFormat32bppRGB);
  data_->frames.push_back(std::move(f));
}

Bitmap::Bitmap(HBITMAP bitmap, HPALETTE) {
  GDIPLUS_TRACE("Bitmap(HBITMAP %p)", static_cast<void*>(bitmap));
  detail::Frame f;
  if (!detail::FrameFromGdi(bitmap, f)) {
    SetStatus(InvalidParameter);
    return;
  }
  data_->format = PixelFormat32bppRGB;
  data_->frames.push_back(std::move(f));
}

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL icm) { return new (std::nothrow) Bitmap(filename, icm); }
Bitmap* Bitmap::FromBITMAPINFO(const BITMAPINFO* info, void* bits) { return new (std::nothrow) Bitmap(info, bits); }
Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE palette) { return new (std::nothrow) Bitmap(bitmap, palette); }

// Flattens the active frame onto the background in a new 32-bit DIB section. On success the caller
// owns the handle and must delete it; on failure out is not written.
Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* out) {
  GDIPLUS_TRACE("Bitmap::GetHBITMAP(background %08x)", background.GetValue());
  if (!out) return SetStatus(InvalidParameter);
  if (data_->frames.empty()) return SetStatus(WrongState);
  const detail::Frame& f = data_->Current();
  BITMAPINFO bi{};
  // The negative height asks for top-down rows, so the frame and the bitmap share one linear index
  // in the loop below.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), f.width, -f.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bm) return SetStatus(OutOfMemory);
  // The picture over the background colour (premultiplied "over").
  uint32_t ba = background.GetA();
  // Ordered blue, green, red, alpha, so that entry c matches the byte at shift 8 * c. The colours
  // are premultiplied like the picture's pixels.
  uint32_t bg[4] = {(background.GetB() * ba + 127) / 255, (background.GetG() * ba + 127) / 255,
                    (background.GetR() * ba + 127) / 255, ba};
  auto* dst = static_cast<uint32_t*>(bits);
  const uint32_t bgPixel = bg[0] | (bg[1] << 8) | (bg[2] << 16) | (bg[3] << 24);
  for (size_t i = 0; i < f.pixels.size(); ++i) {
    uint32_t p = detail::PremultipliedPixel(f.pixels[i]), a = p >> 24, o = 0;
    // An opaque pixel hides the background and a clear one shows only it (most pixels of a
    // picture, so they skip the blend).
    if (a == 255 || p == 0) {
      dst[i] = a == 255 ? p : bgPixel;
      continue;
    }
    for (int c = 0; c < 4; ++c) {
      // 80FF0000 over opaque white: red is 128 + 127 = 255, green 0 + 127 = 127, and alpha 128 +
      // 127 = 255, giving FFFF7F7F. The cap keeps a channel from carrying into the next byte.
      uint32_t s = (p >> (8 * c)) & 255;
      o |= std::min<uint32_t>(255, s + (bg[c] * (255 - a) + 127) / 255) << (8 * c);
    }
    dst[i] = o;
  }
  *out = bm;
  return SetStatus(Ok);
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) {
  if (!color || data_->frames.empty()) return SetStatus(InvalidParameter);
  const detail::Frame& f = data_->Current();
  if (x < 0 || y < 0 || x >= f.width || y >= f.height) return SetStatus(InvalidParameter);
  *color = Color(f.pixels[static_cast<size_t>(y) * f.width + x]);
  return SetStatus(Ok);
}

// Writes the stored frame directly. A Graphics bound to that frame sees the change at its next
// drawing call, because Begin() converts the pixels afresh.
Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  if (data_->frames.empty()) return SetStatus(InvalidParameter);
  detail::Frame& f = data_->Current();
  if (x < 0 || y < 0 || x >= f.width || y >= f.height) return SetStatus(InvalidParameter);
  // A format without alpha drops the alpha of the colour.
  uint32_t p = color.GetValue();
  f.pixels[static_cast<size_t>(y) * f.width + x] = detail::HasAlpha(data_->format) ? p : p | 0xFF000000u;
  return SetStatus(Ok);
}

}  // namespace Gdiplus
