// BitmapFile.cpp: BMP files to DIB sections (LoadImage) and bitmap copies (CopyImage).
#include "platform/gdi/gdi_private.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/Utf.h"
#include "platform/base/WinError.h"

namespace zplatform::gdi::detail {

namespace {

// How many pixels one byte of RLE data can stand for: a run is up to 255 pixels in two bytes, an
// end of line skips up to a row (32767) in two, a delta 255 x 255 in four. Plain rows hold at
// most 8 pixels a byte.
constexpr uint64_t kRlePixelsPerByte = 16384;

uint16_t U16(const BYTE* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const BYTE* p) { return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24; }

// What the information header says, whichever of its forms the file uses.
struct BmpLayout {
  BITMAPINFOHEADER header{};  // the plain form of the file's header
  size_t headerBytes = 0;  // as stored: 12 (OS/2), 40, 52, 56, 108 or 124
  size_t entryBytes = 4;  // a colour table entry: 3 bytes after the OS/2 header
};

bool ReadLayout(const BYTE* d, size_t n, BmpLayout* out) {
  size_t at = sizeof(BITMAPFILEHEADER);
  if (n < at + 12) return false;
  uint32_t size = U32(d + at);
  BITMAPINFOHEADER& h = out->header;
  h.biSize = sizeof(BITMAPINFOHEADER);
  if (size == 12) {
    // The OS/2 core header: unsigned 16-bit sizes, always bottom-up, no compression.
    h.biWidth = U16(d + at + 4);
    h.biHeight = U16(d + at + 6);
    h.biPlanes = U16(d + at + 8);
    h.biBitCount = U16(d + at + 10);
    h.biCompression = BI_RGB;
    out->entryBytes = 3;
  } else {
    if (size < sizeof(BITMAPINFOHEADER) || size > n - at) return false;
    std::memcpy(&h, d + at, sizeof h);
    h.biSize = sizeof(BITMAPINFOHEADER);
  }
  out->headerBytes = size;
  return true;
}

// Decodes RLE8 or RLE4 data into the rows of a bottom-up 8- or 4-bit DIB. Pixels the data skips
// keep colour 0. False when the data stops before its end mark and before the last row.
bool DecodeRle(const BYTE* d, size_t n, bool four, int width, int height, size_t rowBytes, BYTE* bits) {
  int x = 0, y = 0;
  auto put = [&](int index) {
    if (x < width && y < height) {
      BYTE* row = bits + static_cast<size_t>(y) * rowBytes;
      if (four) row[x / 2] = static_cast<BYTE>((x & 1) ? (row[x / 2] & 0xF0) | index : (row[x / 2] & 0x0F) | index << 4);
      else row[x] = static_cast<BYTE>(index);
    }
    ++x;
  };
  size_t p = 0;
  while (y < height) {
    if (p + 2 > n) return false;
    BYTE count = d[p], value = d[p + 1];
    p += 2;
    if (count) {
      for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 15 : value >> 4) : value);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (p + 2 > n) return false;
      x += d[p];
      y += d[p + 1];
      p += 2;
    } else {
      size_t bytes = four ? (value + 1u) / 2 : value;
      if (p + bytes > n) return false;
      for (int i = 0; i < value; ++i) put(four ? ((i & 1) ? d[p + i / 2] & 15 : d[p + i / 2] >> 4) : d[p + i]);
      p += (bytes + 1) & ~size_t{1};  // runs of literal pixels keep 16-bit alignment
    }
  }
  return true;
}

}  // namespace

bool PlausiblePicture(uint64_t width, uint64_t height, uint64_t bytes, uint64_t pixelsPerByte) {
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
  uint64_t pixels = width * height;
  return pixels <= kMaxPicturePixels && pixels / pixelsPerByte <= bytes;
}

FileRead ReadPictureFile(const std::string& path, std::vector<BYTE>* out) {
  out->clear();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return FileRead::Missing;
  BYTE buf[65536];
  size_t n;
  bool fits = true;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (out->size() + n > kMaxPictureFileBytes) {
      fits = false;
      break;
    }
    out->insert(out->end(), buf, buf + n);
  }
  std::fclose(f);
  if (!fits) out->clear();
  return out->empty() ? FileRead::Unfit : FileRead::Ok;
}

HBITMAP BitmapFromBmpBytes(const BYTE* data, size_t size) {
  BITMAPFILEHEADER fh;
  BmpLayout layout;
  if (size < sizeof fh) return nullptr;
  std::memcpy(&fh, data, sizeof fh);
  if (fh.bfType != 0x4D42 || !ReadLayout(data, size, &layout)) return nullptr;
  BITMAPINFOHEADER& bh = layout.header;
  bool rle = bh.biCompression == BI_RLE8 || bh.biCompression == BI_RLE4;
  if (rle && (bh.biBitCount != (bh.biCompression == BI_RLE8 ? 8 : 4) || bh.biHeight < 0)) return nullptr;
  if (bh.biWidth <= 0 || bh.biHeight == 0 || bh.biHeight < -static_cast<LONG>(kMaxPictureSide)) return nullptr;
  uint64_t rows = static_cast<uint64_t>(bh.biHeight < 0 ? -static_cast<int64_t>(bh.biHeight) : bh.biHeight);
  if (fh.bfOffBits > size) return nullptr;
  size_t pixelBytes = size - fh.bfOffBits;
  if (rle && bh.biSizeImage) {
    if (bh.biSizeImage > pixelBytes) return nullptr;  // the coded pixels are cut short
    pixelBytes = bh.biSizeImage;
  }
  // A short file is refused before the pixels are allocated: a few header bytes must not
  // claim gigabytes, and part of a picture is not shown.
  uint64_t rowBytes = ((static_cast<uint64_t>(bh.biWidth) * bh.biBitCount + 31) / 32) * 4;
  if (!PlausiblePicture(static_cast<uint64_t>(bh.biWidth), rows, pixelBytes, rle ? kRlePixelsPerByte : 8) ||
      (!rle && pixelBytes < rowBytes * rows))
    return nullptr;
  // Rebuild a plain header with its masks and colour table after it.
  size_t after = sizeof fh + layout.headerBytes;
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD) + 256 * sizeof(RGBQUAD), 0);
  BITMAPINFOHEADER plain = bh;
  if (rle) plain.biCompression = BI_RGB;
  std::memcpy(info.data(), &plain, sizeof plain);
  size_t at = sizeof plain;
  if (bh.biCompression == BI_BITFIELDS) {
    // Masks follow a 40-byte header, and sit inside the larger headers.
    size_t maskAt = layout.headerBytes >= 52 ? sizeof fh + 40 : after;
    if (maskAt + 12 > size) return nullptr;
    std::memcpy(info.data() + at, data + maskAt, 12);
    if (layout.headerBytes < 52) after += 12;
    at += 12;
  }
  if (bh.biBitCount <= 8) {
    size_t colours = bh.biClrUsed ? bh.biClrUsed : (static_cast<size_t>(1) << bh.biBitCount);
    // The OS/2 header has no count: the table is what lies before the pixels, at most 2^bits.
    if (layout.entryBytes == 3 && fh.bfOffBits > after)
      colours = std::min<size_t>(colours, (fh.bfOffBits - after) / layout.entryBytes);
    if (colours > 256 || after + colours * layout.entryBytes > size) return nullptr;
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + at);
    for (size_t i = 0; i < colours; ++i) {
      const BYTE* e = data + after + i * layout.entryBytes;
      table[i] = RGBQUAD{e[0], e[1], e[2], 0};
    }
  }
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bm) return nullptr;
  if (!rle) {
    std::memcpy(bits, data + fh.bfOffBits, rowBytes * rows);
  } else if (!DecodeRle(data + fh.bfOffBits, pixelBytes, bh.biCompression == BI_RLE4, bh.biWidth,
                        static_cast<int>(rows), rowBytes, static_cast<BYTE*>(bits))) {
    DeleteObject(bm);
    return nullptr;
  }
  return bm;
}

namespace {

// A 32-bit DIB section of cx x cy with `src` stretched into it.
HBITMAP Stretched(HBITMAP src, int cx, int cy) {
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP out = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!out) return nullptr;
  BITMAP bm{};
  GetObjectW(src, sizeof bm, &bm);
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HGDIOBJ oa = SelectObject(a, src), ob = SelectObject(b, out);
  SetStretchBltMode(b, HALFTONE);
  StretchBlt(b, 0, 0, cx, cy, a, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  SelectObject(a, oa);
  SelectObject(b, ob);
  DeleteDC(a);
  DeleteDC(b);
  return out;
}

}  // namespace

}  // namespace zplatform::gdi::detail

using namespace zplatform::gdi::detail;

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  (void)instance;
  GDI_TRACE("LoadImage(type %u, %d x %d, flags %x)", type, cx, cy, flags);
  if (type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE)) {
    WarnOnce("LoadImage: only bitmaps from files are offered");
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<BYTE> file;
  if (ReadPictureFile(zplatform::base::WideToUtf8(name), &file) == FileRead::Missing) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  HBITMAP bm = BitmapFromBmpBytes(file.data(), file.size());
  if (!bm) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  BITMAP info{};
  GetObjectW(bm, sizeof info, &info);
  if ((cx && cx != info.bmWidth) || (cy && cy != info.bmHeight)) {
    HBITMAP s = Stretched(bm, cx ? cx : info.bmWidth, cy ? cy : info.bmHeight);
    DeleteObject(bm);
    bm = s;
  }
  return bm;
}

HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags) {
  if (type != IMAGE_BITMAP) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto b = Find<Bitmap>(static_cast<HBITMAP>(image));
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HBITMAP out;
  if ((cx && cx != b->width) || (cy && cy != b->height)) {
    out = Stretched(static_cast<HBITMAP>(image), cx ? cx : b->width, cy ? cy : b->height);
  } else {
    // Same size: the same depth and row order, bits and colour table copied.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD) + 256 * sizeof(RGBQUAD), 0);
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), b->width, b->bottomUp ? b->height : -b->height, 1,
                       static_cast<WORD>(b->bpp), b->masks[0] ? static_cast<DWORD>(BI_BITFIELDS) : BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(info.data(), &h, sizeof h);
    size_t at = sizeof h;
    if (b->masks[0]) {
      std::memcpy(info.data() + at, b->masks, 12);
      at += 12;
    }
    if (!b->palette.empty()) std::memcpy(info.data() + at, b->palette.data(), b->palette.size() * sizeof(RGBQUAD));
    void* bits = nullptr;
    out = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (out) {
      if (b->argb) cairo_surface_flush(b->argb);
      std::memcpy(bits, b->bits, static_cast<size_t>(b->rowBytes) * b->height);
      CountPixelCopy(static_cast<size_t>(b->rowBytes) * b->height);
    }
  }
  if (out && (flags & LR_COPYDELETEORG)) DeleteObject(image);
  return out;
}
