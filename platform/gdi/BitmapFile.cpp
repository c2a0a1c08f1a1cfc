// BitmapFile.cpp: BMP files to DIB sections (LoadImage) and bitmap copies (CopyImage).
#include "platform/gdi/gdi_private.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinError.h"

namespace zplatform::gdi::detail {

namespace {

std::vector<BYTE> ReadWhole(const std::string& path) {
  std::vector<BYTE> out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  BYTE buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return out;
}

// A DIB section from the bytes of a BMP file; null for what it cannot describe.
HBITMAP BitmapFromFile(const std::vector<BYTE>& file) {
  if (file.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return nullptr;
  BITMAPFILEHEADER fh;
  std::memcpy(&fh, file.data(), sizeof fh);
  BITMAPINFOHEADER bh;
  std::memcpy(&bh, file.data() + sizeof fh, sizeof bh);
  if (fh.bfType != 0x4D42 || bh.biSize < sizeof(BITMAPINFOHEADER) || bh.biSize > file.size()) return nullptr;
  if (bh.biWidth <= 0 || bh.biHeight == 0 || bh.biWidth > 32767 || bh.biHeight > 32767 || bh.biHeight < -32767)
    return nullptr;
  // Rebuild a plain header with its masks and colour table after it.
  size_t after = sizeof fh + bh.biSize;
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD) + 256 * sizeof(RGBQUAD), 0);
  BITMAPINFOHEADER plain = bh;
  plain.biSize = sizeof(BITMAPINFOHEADER);
  std::memcpy(info.data(), &plain, sizeof plain);
  size_t at = sizeof plain;
  if (bh.biCompression == BI_BITFIELDS) {
    // Masks follow a 40-byte header, and sit inside the larger headers.
    size_t maskAt = bh.biSize >= 52 ? sizeof fh + 40 : after;
    if (maskAt + 12 > file.size()) return nullptr;
    std::memcpy(info.data() + at, file.data() + maskAt, 12);
    if (bh.biSize < 52) after += 12;
    at += 12;
  }
  if (bh.biBitCount <= 8) {
    size_t colours = bh.biClrUsed ? bh.biClrUsed : (static_cast<size_t>(1) << bh.biBitCount);
    if (colours > 256 || after + colours * 4 > file.size()) return nullptr;
    std::memcpy(info.data() + at, file.data() + after, colours * 4);
  }
  // A short file is refused before the pixels are allocated: a few header bytes must not
  // claim gigabytes, and part of a picture is not shown.
  size_t rowBytes = ((static_cast<size_t>(bh.biWidth) * bh.biBitCount + 31) / 32) * 4;
  size_t rows = static_cast<size_t>(bh.biHeight < 0 ? -bh.biHeight : bh.biHeight);
  size_t need = rowBytes * rows;
  if (need == 0 || fh.bfOffBits > file.size() || file.size() - fh.bfOffBits < need) return nullptr;
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bm) return nullptr;
  std::memcpy(bits, file.data() + fh.bfOffBits, need);
  return bm;
}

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
  std::vector<BYTE> file = ReadWhole(zplatform::base::detail::WideToUtf8(name));
  if (file.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  HBITMAP bm = BitmapFromFile(file);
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
    }
  }
  if (out && (flags & LR_COPYDELETEORG)) DeleteObject(image);
  return out;
}
