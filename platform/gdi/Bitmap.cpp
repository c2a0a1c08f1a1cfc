// Bitmap.cpp: device-dependent bitmaps and DIB sections with the Windows row layout, and the
// conversions between a bitmap's own layout and the 32-bit premultiplied view drawing uses.
#include "platform/gdi/gdi_private.h"

#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include "platform/base/WinError.h"
#include "platform/gdi/SharedBitmap.h"

namespace zplatform::gdi::detail {

namespace {

// Rounds each row up to a whole number of 32-bit words, as DIB rows require. Three pixels at 24
// bpp are 72 bits, giving (72 + 31) / 32 = 3 words, or 12 bytes.
int RowBytes(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

// Position of the lowest set bit, for example 5 for 0x07E0. The test on m ends the loop for an
// empty mask, which gives 0.
int MaskShift(DWORD m) {
  int s = 0;
  while (m && !(m & 1)) {
    m >>= 1;
    ++s;
  }
  return s;
}

// Counts set bits, 6 for 0x07E0. Expand and Pack take this as the channel's width, so they expect
// the mask bits to be next to each other.
int MaskBits(DWORD m) {
  int n = 0;
  for (; m; m >>= 1) n += static_cast<int>(m & 1);
  return n;
}

// Scales a channel to 0..255 with rounding, so full intensity stays full: 31 of 31 gives 255, and
// 16 of 31 gives (4080 + 15) / 31 = 132. Channels of eight bits or more keep their top eight. An
// empty mask returns 0 early, which also avoids a division by zero.
BYTE Expand(uint32_t v, DWORD mask) {
  int bits = MaskBits(mask);
  if (!bits) return 0;
  uint32_t c = (v & mask) >> MaskShift(mask);
  return static_cast<BYTE>(bits >= 8 ? c >> (bits - 8) : (c * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
}

// The reverse of Expand: 132 in a 5-bit channel gives (132 * 31 + 127) / 255 = 16, the value it
// came from. The final mask keeps the result out of the other channels.
uint32_t Pack(BYTE c, DWORD mask) {
  int bits = MaskBits(mask);
  if (!bits) return 0;
  uint32_t v = bits >= 8 ? static_cast<uint32_t>(c) << (bits - 8) : (c * ((1u << bits) - 1) + 127) / 255;
  return (v << MaskShift(mask)) & mask;
}

// Finds the entry with the smallest squared RGB distance and ignores alpha. On a tie the lower
// index wins, and an empty palette gives 0. With black and white entries, grey 127 maps to black
// and 128 to white. The scan runs for each pixel written, so large 8-bit images are slow.
int NearestIndex(const std::vector<RGBQUAD>& pal, uint32_t px) {
  int best = 0, bestD = INT_MAX;
  int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
  for (size_t i = 0; i < pal.size(); ++i) {
    int dr = pal[i].rgbRed - r, dg = pal[i].rgbGreen - g, db = pal[i].rgbBlue - b;
    int d = dr * dr + dg * dg + db * db;
    if (d < bestD) {
      bestD = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

// One row of a DIB format to 32-bit opaque BGRA (32-bit rows are copied as they are).
void ReadRow(const BYTE* src, int bpp, const std::vector<RGBQUAD>& pal, const DWORD* masks, int w, uint32_t* out) {
  // masks matters only at 16 bpp and pal only at 8 bpp and below. An unsupported depth fills the
  // row with zeros.
  switch (bpp) {
    case 32:
      std::memcpy(out, src, static_cast<size_t>(w) * 4);
      break;
    case 24:
      for (int x = 0; x < w; ++x, src += 3) out[x] = 0xFF000000u | src[2] << 16 | src[1] << 8 | src[0];
      break;
    case 16: {
      // A zero red mask means no masks were given, and selects the 5-5-5 layout for the three
      // channels together.
      DWORD r = masks[0] ? masks[0] : 0x7C00, g = masks[0] ? masks[1] : 0x03E0, b = masks[0] ? masks[2] : 0x001F;
      for (int x = 0; x < w; ++x) {
        uint32_t v = src[2 * x] | src[2 * x + 1] << 8;
        out[x] = 0xFF000000u | Expand(v, r) << 16 | Expand(v, g) << 8 | Expand(v, b);
      }
      break;
    }
    case 8:
    case 4:
    case 1:
      for (int x = 0; x < w; ++x) {
        // Packed pixels start at the high end of each byte. At 4 bpp an even x is the upper
        // nibble; at 1 bpp x = 10 is byte 1, shifted down by 7 - 2 = 5.
        int idx;
        if (bpp == 8) idx = src[x];
        else if (bpp == 4) idx = (src[x / 2] >> ((x & 1) ? 0 : 4)) & 15;
        else idx = (src[x / 8] >> (7 - (x & 7))) & 1;
        // An index beyond the palette reads as black instead of running past the vector.
        RGBQUAD q = static_cast<size_t>(idx) < pal.size() ? pal[static_cast<size_t>(idx)] : RGBQUAD{0, 0, 0, 0};
        out[x] = 0xFF000000u | q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue;
      }
      break;
    default:
      std::memset(out, 0, static_cast<size_t>(w) * 4);
  }
}

// The reverse of ReadRow. Below 32 bpp alpha is dropped, and at 8 bpp and below colours become the
// nearest palette entry, so a round trip can lose detail. Row padding is not touched, nor is dst
// for an unsupported depth.
void WriteRow(const uint32_t* in, int bpp, const std::vector<RGBQUAD>& pal, const DWORD* masks, int w, BYTE* dst) {
  switch (bpp) {
    case 32:
      std::memcpy(dst, in, static_cast<size_t>(w) * 4);
      break;
    case 24:
      for (int x = 0; x < w; ++x, dst += 3) {
        dst[0] = static_cast<BYTE>(in[x]);
        dst[1] = static_cast<BYTE>(in[x] >> 8);
        dst[2] = static_cast<BYTE>(in[x] >> 16);
      }
      break;
    case 16: {
      DWORD r = masks[0] ? masks[0] : 0x7C00, g = masks[0] ? masks[1] : 0x03E0, b = masks[0] ? masks[2] : 0x001F;
      for (int x = 0; x < w; ++x) {
        uint32_t v = Pack(static_cast<BYTE>(in[x] >> 16), r) | Pack(static_cast<BYTE>(in[x] >> 8), g) |
                     Pack(static_cast<BYTE>(in[x]), b);
        dst[2 * x] = static_cast<BYTE>(v);
        dst[2 * x + 1] = static_cast<BYTE>(v >> 8);
      }
      break;
    }
    case 8:
    case 4:
    case 1:
      for (int x = 0; x < w; ++x) {
        int idx = NearestIndex(pal, in[x]);
        if (bpp == 8) {
          dst[x] = static_cast<BYTE>(idx);
        } else if (bpp == 4) {
          int sh = (x & 1) ? 0 : 4;
          // Clears just this pixel's nibble before setting it, so its neighbour in the same byte
          // survives. The index must fit in four bits, which a palette of at most 16 entries
          // ensures.
          dst[x / 2] = static_cast<BYTE>((dst[x / 2] & ~(15 << sh)) | (idx << sh));
        } else {
          int sh = 7 - (x & 7);
          dst[x / 8] = static_cast<BYTE>((dst[x / 8] & ~(1 << sh)) | (idx << sh));
        }
      }
      break;
    default:
      break;
  }
}

Bitmap::~Bitmap() {
  // The surfaces lie over the pixel memory without owning it. This body runs before the pixels
  // member is released, so they go first.
  if (argb) cairo_surface_destroy(argb);
  if (rgb) cairo_surface_destroy(rgb);
}

void Bitmap::SyncIn() {
  // Shared pixels are never written, so their shadow is already in step (and may be read on
  // several threads at once).
  if (bpp == 32 || Shared()) return;
  std::vector<uint32_t>& shadow = pixels->shadow;
  // The shadow is stored top row first with no padding, while the bitmap's rows may run upwards.
  // With height 4 and bottomUp, y = 0 reads stored row 3.
  for (int y = 0; y < height; ++y) {
    const BYTE* row = bits + static_cast<ptrdiff_t>(bottomUp ? height - 1 - y : y) * rowBytes;
    ReadRow(row, bpp, palette, masks, width, shadow.data() + static_cast<size_t>(y) * width);
  }
}

void Bitmap::SyncOut() {
  // At 32 bpp drawing goes straight into the bitmap's own bits, so there is no shadow to write
  // back.
  if (bpp == 32) return;
  // Completes cairo's pending drawing, so that the shadow holds it before the rows are converted.
  if (argb) cairo_surface_flush(argb);
  const std::vector<uint32_t>& shadow = pixels->shadow;
  for (int y = 0; y < height; ++y) {
    BYTE* row = bits + static_cast<ptrdiff_t>(bottomUp ? height - 1 - y : y) * rowBytes;
    WriteRow(shadow.data() + static_cast<size_t>(y) * width, bpp, palette, masks, width, row);
  }
}

PixelSurface Bitmap::View() {
  // Below 32 bpp the view is the shadow, freshly reloaded from the bits unless the pixels are
  // shared. Anything written to it must therefore reach the bits through SyncOut before the next
  // View, or the reload overwrites it.
  if (bpp != 32) {
    SyncIn();
    return PixelSurface{reinterpret_cast<BYTE*>(pixels->shadow.data()), width, height, width * 4};
  }
  // Starts at the last stored row, which is the top of the picture, and steps backwards. Callers
  // can use bits + y * stride for both row orders.
  if (bottomUp) return PixelSurface{bits + static_cast<ptrdiff_t>(height - 1) * rowBytes, width, height, -rowBytes};
  return PixelSurface{bits, width, height, rowBytes};
}

// Copy-on-write: gives this bitmap its own pixels before a write, and does nothing if they are not
// shared. Call it before View, since views taken earlier still point into the shared memory.
void Bitmap::Own() {
  if (!Shared()) return;
  // Must come before the copy, or drawing still pending in cairo would be missing from it.
  if (argb) cairo_surface_flush(argb);
  auto mine = std::make_shared<Pixels>(*pixels);
  CountPixelCopy(mine->storage.size() + mine->shadow.size() * sizeof(uint32_t));
  // The surfaces lie over the shared memory; a DC's drawing state still refers to them until
  // it moves over, and the shared memory lives on in the other handles.
  for (cairo_surface_t** s : {&argb, &rgb}) {
    if (*s) cairo_surface_destroy(*s);
    *s = nullptr;
  }
  // The shared pixels stay alive until the DC has left them, whatever the other handles do.
  std::shared_ptr<Pixels> left = std::exchange(pixels, std::move(mine));
  // bits has to follow the new storage before PixelsMoved runs, so that the DC finds the bitmap
  // complete in its new place.
  bits = pixels->storage.data();
  if (Dc* dc = selectedInto.load()) dc->PixelsMoved();
}

namespace {
// Running totals over the bitmaps of every thread, hence atomic. The two are updated one after the
// other, so a reader may see one ahead of the other.
std::atomic<uint64_t> g_copies{0};
std::atomic<uint64_t> g_copiedBytes{0};
}  // namespace

void CountPixelCopy(size_t bytes) {
  ++g_copies;
  g_copiedBytes += bytes;
}

cairo_surface_t* Bitmap::Surface(bool withAlpha) {
  // Every new memory DC starts with the one stock bitmap, whatever its thread: two first uses at
  // once would each make a surface and lose one.
  static std::mutex made;
  std::lock_guard<std::mutex> lock(made);
  cairo_surface_t*& s = withAlpha ? argb : rgb;
  // Called even when the surface already exists, because below 32 bpp this is what brings the
  // program's direct writes into the shadow.
  PixelSurface v = View();
  if (!s) {
    // cairo uses the memory in place and does not free it. The bitmap keeps the reference and
    // drops it in Own or the destructor, so a returned surface must not outlive either.
    s = cairo_image_surface_create_for_data(v.bits, withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, v.width,
                                            v.height, v.stride);
  } else {
    cairo_surface_mark_dirty(s);  // the program may have written the bits
  }
  return s;
}

namespace {

// Allocates zeroed pixels, plus a shadow below 32 bpp. May throw std::bad_alloc, which MakeBitmap
// turns into a null result.
std::shared_ptr<Bitmap> NewBitmap(int width, int height, int bpp, bool dib, bool bottomUp) {
  auto b = std::make_shared<Bitmap>();
  b->width = width;
  b->height = height;
  b->bpp = bpp;
  b->dib = dib;
  b->bottomUp = bottomUp;
  b->rowBytes = RowBytes(width, bpp);
  b->pixels = std::make_shared<Pixels>();
  b->pixels->storage.assign(static_cast<size_t>(b->rowBytes) * height, 0);
  b->bits = b->pixels->storage.data();
  if (bpp != 32) b->pixels->shadow.assign(static_cast<size_t>(width) * height, 0);
  if (bpp <= 8) {
    // Sized for each index the depth can hold: 2, 16 or 256 entries, black at first. Only 1 bpp
    // gets a second colour here, white at index 1.
    b->palette.resize(static_cast<size_t>(1) << bpp);
    if (bpp == 1) b->palette[1] = RGBQUAD{255, 255, 255, 0};
  }
  return b;
}

}  // namespace

std::shared_ptr<Bitmap> MakeBitmap(int width, int height, int bpp, bool dib, bool bottomUp) {
  // Bounding both sides at 32767 also keeps the int arithmetic in RowBytes from overflowing. This
  // early return leaves the last error unchanged, unlike the two memory failures below.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  // Pixels are filled as they are allocated, so a size past the limit would be taken in full.
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPicturePixels) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  try {
    return NewBitmap(width, height, bpp, dib, bottomUp);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

namespace {

// Reads a BITMAPINFO's format; false for the formats we do not draw.
bool DescribeInfo(const BITMAPINFO* info, int& w, int& h, int& bpp, bool& bottomUp, std::vector<RGBQUAD>& pal,
                  DWORD* masks) {
  // Checks the header before any output is used. On false the outputs may be only partly set, so
  // callers give up at once.
  const BITMAPINFOHEADER& bh = info->bmiHeader;
  if (bh.biSize < sizeof(BITMAPINFOHEADER) || bh.biWidth <= 0 || bh.biHeight == 0 || bh.biPlanes != 1) return false;
  bpp = bh.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (bh.biCompression != BI_RGB && !(bh.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return false;
  w = bh.biWidth;
  h = bh.biHeight < 0 ? -bh.biHeight : bh.biHeight;
  // A positive biHeight means the first stored row is the bottom one; a negative one means
  // top-down, and h receives the size without the sign.
  bottomUp = bh.biHeight > 0;
  masks[0] = masks[1] = masks[2] = 0;
  // Masks or the colour table are read from just past the header, as measured by its own biSize.
  // The caller must supply that memory along with the header.
  const auto* after = reinterpret_cast<const BYTE*>(info) + bh.biSize;
  if (bh.biCompression == BI_BITFIELDS) {
    std::memcpy(masks, after, 3 * sizeof(DWORD));
    // At 32 bpp only the usual red, green, blue order is accepted, since ReadRow and WriteRow copy
    // such rows unchanged. The masks are then cleared because nothing needs them.
    if (bpp == 32 && !(masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF)) return false;
    if (bpp == 32) masks[0] = masks[1] = masks[2] = 0;
  }
  if (bpp <= 8) {
    // biClrUsed of 0 means a full table. A larger count than the depth can index is cut, so 20 at
    // 4 bpp reads 16 entries; a shorter table is padded with black so that each index has an
    // entry.
    size_t n = bh.biClrUsed ? bh.biClrUsed : (static_cast<size_t>(1) << bpp);
    if (n > (static_cast<size_t>(1) << bpp)) n = static_cast<size_t>(1) << bpp;
    pal.assign(reinterpret_cast<const RGBQUAD*>(after), reinterpret_cast<const RGBQUAD*>(after) + n);
    pal.resize(static_cast<size_t>(1) << bpp);
  }
  return true;
}

}  // namespace

}  // namespace zplatform::gdi::detail

using namespace zplatform::gdi;
using namespace zplatform::gdi::detail;

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  GDI_TRACE("CreateCompatibleBitmap(%p, %d, %d)", dc, width, height);
  // The DC is only checked for being valid, and null passes. The result is 32 bpp and top-down
  // whatever the DC holds.
  if (dc && !Find<Dc>(dc)) return nullptr;
  auto b = MakeBitmap(width, height, 32, false, false);
  if (!b) return nullptr;
  return static_cast<HBITMAP>(AddObject(b));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
    if (bitsPerPixel != 24 && bitsPerPixel != 16 && bitsPerPixel != 8) return nullptr;
  }
  auto b = MakeBitmap(width, height, static_cast<int>(bitsPerPixel), false, false);
  if (!b) return nullptr;
  if (bits) {
    // CreateBitmap rows are WORD-aligned; ours are DWORD-aligned.
    int src = ((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
    // Source and destination rows can differ in length, so they are copied one at a time. For 3
    // pixels at 24 bpp the source step is 10 bytes and ours 12; the last two stay zero.
    for (int y = 0; y < height; ++y)
      std::memcpy(b->bits + static_cast<ptrdiff_t>(y) * b->rowBytes, static_cast<const BYTE*>(bits) + y * src,
                  static_cast<size_t>(src));
  }
  return static_cast<HBITMAP>(AddObject(b));
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
  (void)dc;
  (void)offset;
  // Cleared first, so the caller finds null after any failure below.
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS) return nullptr;
  if (section) {
    WarnOnce("CreateDIBSection: file-mapping sections are not offered");
    return nullptr;
  }
  int w, h, bpp;
  bool bottomUp;
  std::vector<RGBQUAD> pal;
  DWORD masks[3];
  if (!DescribeInfo(info, w, h, bpp, bottomUp, pal, masks)) return nullptr;
  GDI_TRACE("CreateDIBSection(%d x %d, %d bpp, %s)", w, h, bpp, bottomUp ? "bottom-up" : "top-down");
  auto b = MakeBitmap(w, h, bpp, true, bottomUp);
  if (!b) return nullptr;
  if (bpp <= 8) b->palette = pal;
  std::memcpy(b->masks, masks, sizeof(masks));
  HBITMAP h_ = static_cast<HBITMAP>(AddObject(b));
  // Hands the program direct access to the pixels, in the DIB's own format and row order. Its
  // writes are not announced, which is why SyncIn rereads the rows and Surface marks the surface
  // dirty.
  if (h_ && bits) *bits = b->bits;
  return h_;
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  (void)dc;
  auto b = Find<Bitmap>(bitmap);
  if (!b || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& bh = info->bmiHeader;
  if (bh.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  // Without a buffer this is a query. A zero biBitCount asks for the format to be filled in;
  // otherwise the caller's depth is kept and only biSizeImage is worked out. The height is
  // reported as positive, meaning bottom-up.
  if (!bits) {
    if (bh.biBitCount == 0) {
      bh.biWidth = b->width;
      bh.biHeight = b->height;
      bh.biPlanes = 1;
      bh.biBitCount = static_cast<WORD>(b->bpp);
      bh.biCompression = BI_RGB;
    }
    bh.biSizeImage = static_cast<DWORD>(RowBytes(b->width, bh.biBitCount) * b->height);
    return b->height;
  }
  int w, h, bpp;
  bool bottomUp;
  std::vector<RGBQUAD> pal;
  DWORD masks[3];
  // Output to palette formats is not offered, and the requested width must equal the bitmap's.
  if (!DescribeInfo(info, w, h, bpp, bottomUp, pal, masks) || bpp < 16) return 0;
  if (w != b->width) return 0;
  // Finishes batched drawing before the pixels are read.
  GdiFlush();
  PixelSurface v = b->View();
  int rb = RowBytes(w, bpp);
  int copied = 0;
  std::vector<uint32_t> row(static_cast<size_t>(w));
  for (UINT i = 0; i < lines; ++i) {
    int dibLine = static_cast<int>(start + i);  // bottom-up: line 0 is the bottom row
    if (dibLine >= b->height || dibLine >= h) break;
    int y = bottomUp ? b->height - 1 - dibLine : dibLine;
    std::memcpy(row.data(), v.bits + static_cast<ptrdiff_t>(y) * v.stride, static_cast<size_t>(w) * 4);
    WriteRow(row.data(), bpp, pal, masks, w, static_cast<BYTE*>(bits) + static_cast<ptrdiff_t>(i) * rb);
    ++copied;
  }
  return copied;
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  (void)dc;
  auto b = Find<Bitmap>(bitmap);
  if (!b || !info || !bits || usage != DIB_RGB_COLORS) return 0;
  int w, h, bpp;
  bool bottomUp;
  std::vector<RGBQUAD> pal;
  DWORD masks[3];
  if (!DescribeInfo(info, w, h, bpp, bottomUp, pal, masks)) return 0;
  // Must come before View, so that the rows go into this bitmap's own memory and not into pixels
  // other handles share.
  b->Own();
  PixelSurface v = b->View();
  int rb = RowBytes(w, bpp);
  // Extra columns are cut off, but the row buffer keeps the full source width because ReadRow
  // writes w pixels.
  int copy = std::min(w, b->width);
  std::vector<uint32_t> row(static_cast<size_t>(w));
  int done = 0;
  for (UINT i = 0; i < lines; ++i) {
    int dibLine = static_cast<int>(start + i);
    if (dibLine >= h) break;
    int y = bottomUp ? h - 1 - dibLine : dibLine;
    // Skips and does not stop: in a bottom-up source the following lines lie higher and may fit.
    // Skipped lines are not counted in the result.
    if (y >= b->height) continue;
    ReadRow(static_cast<const BYTE*>(bits) + static_cast<ptrdiff_t>(i) * rb, bpp, pal, masks, w, row.data());
    std::memcpy(v.bits + static_cast<ptrdiff_t>(y) * v.stride, row.data(), static_cast<size_t>(copy) * 4);
    ++done;
  }
  // Below 32 bpp the loop filled only the shadow; this carries it into the real bits before
  // another View reloads it.
  b->SyncOut();
  if (b->argb) cairo_surface_mark_dirty(b->argb);
  return done;
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
  auto b = Find<Bitmap>(bitmap);
  if (!b || !bits || size <= 0) return 0;
  // Rows go out aligned to 16 bits, top row first, and only whole ones. With 10-byte rows and a
  // size of 25, two rows are copied and 20 is returned.
  int wb = ((b->width * b->bpp + 15) / 16) * 2;
  LONG total = 0;
  for (int y = 0; y < b->height && total + wb <= size; ++y) {
    int src = b->bottomUp ? b->height - 1 - y : y;
    std::memcpy(static_cast<BYTE*>(bits) + total, b->bits + static_cast<ptrdiff_t>(src) * b->rowBytes,
                static_cast<size_t>(wb));
    total += wb;
  }
  return total;
}

BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size) {
  auto b = Find<Bitmap>(bitmap);
  if (!b || !size) return FALSE;
  *size = SIZE{0, 0};  // no physical dimension was ever set
  return TRUE;
}

// Gives a writable view. Follow the writes with CommitBitmapSurface, since below 32 bpp they land
// in the shadow and not yet in the bitmap's bits.
BOOL zplatform::gdi::GetBitmapSurface(HBITMAP bitmap, PixelSurface* surface) {
  auto b = Find<Bitmap>(bitmap);
  if (!b || !surface) return FALSE;
  b->Own();  // the caller may write
  if (b->argb) cairo_surface_flush(b->argb);
  *surface = b->View();
  return TRUE;
}

// For reading only: it does not call Own, so the view may lie over memory that other handles
// share, and a write would show in them too.
BOOL zplatform::gdi::ReadBitmapSurface(HBITMAP bitmap, PixelSurface* surface) {
  auto b = Find<Bitmap>(bitmap);
  if (!b || !surface) return FALSE;
  if (b->argb) cairo_surface_flush(b->argb);
  *surface = b->View();
  return TRUE;
}

HBITMAP ShareBitmap(HBITMAP bitmap) {
  auto b = Find<Bitmap>(bitmap);
  // Stock bitmaps are refused, as is an unknown handle.
  if (!b || b->stock) return nullptr;
  if (b->argb) cairo_surface_flush(b->argb);
  // Must happen before the new handle takes the pixels, because SyncIn returns at once when they
  // are shared.
  b->SyncIn();  // the shadow is in step from here on: nobody writes shared pixels
  auto share = std::make_shared<Bitmap>();
  share->width = b->width;
  share->height = b->height;
  share->bpp = b->bpp;
  share->dib = b->dib;
  share->bottomUp = b->bottomUp;
  share->rowBytes = b->rowBytes;
  // Both handles now refer to one block of pixels, and no pixel is copied until one of them calls
  // Own. Palette and masks are separate copies, and the new handle starts without cairo surfaces
  // and makes its own when needed.
  share->pixels = b->pixels;
  share->bits = b->bits;
  share->palette = b->palette;
  std::memcpy(share->masks, b->masks, sizeof(share->masks));
  return static_cast<HBITMAP>(AddObject(share));
}

BitmapCopyCount GetBitmapCopyCount() { return BitmapCopyCount{g_copies.load(), g_copiedBytes.load()}; }

void zplatform::gdi::CommitBitmapSurface(HBITMAP bitmap) {
  auto b = Find<Bitmap>(bitmap);
  if (!b) return;
  // Write-back comes first, then both surfaces are told that their memory changed outside cairo.
  // At 32 bpp SyncOut does nothing, but the marking is still needed so that cairo drops anything
  // it cached.
  b->SyncOut();
  if (b->argb) cairo_surface_mark_dirty(b->argb);
  if (b->rgb) cairo_surface_mark_dirty(b->rgb);
}
