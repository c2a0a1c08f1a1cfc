// gdiplus_private.h: the pixels behind GDI+ images and the codec entry points.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdiplus/GdiPlus.h"

typedef struct _PangoLayout PangoLayout;

namespace zplatform::gdiplus::detail {

// One frame: 32-bit straight BGRA (colours not multiplied by alpha; 255 in formats without
// alpha), rows top-down, no padding. Cairo is handed premultiplied copies.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

enum class Kind { Bmp, Jpeg, Gif, Tiff, Png };

struct ImageData {
  std::vector<Frame> frames;
  size_t active = 0;
  Gdiplus::PixelFormat format = PixelFormat32bppARGB;
  void* openTiff = nullptr;  // a multi-page save in progress (libtiff handle)
  Frame& Current() { return frames[active]; }
};

// Loads every frame the file offers: Ok; FileNotFound; UnknownImageFormat for other kinds and
// for damaged or cut files; OutOfMemory for a claimed size beyond the limits or the file.
Gdiplus::Status LoadFile(const std::string& path, ImageData& out);
// The pixels of a GDI bitmap as an opaque frame (GDI+ reads GDI bitmaps without alpha).
bool FrameFromGdi(HBITMAP bitmap, Frame& f);
// One BGRA pixel with its colours multiplied by alpha, and back (rounded, as Cairo does).
uint32_t PremultipliedPixel(uint32_t straight);
uint32_t StraightPixel(uint32_t premultiplied);
// Premultiplied copies for Cairo, and back: only pixels that differ from `before` (the copy
// as made) are written, so a drawing call leaves the colours of untouched pixels exact.
void Premultiplied(const Frame& f, std::vector<uint32_t>& out);
void TakeBackDrawn(const std::vector<uint32_t>& drawn, const std::vector<uint32_t>& before, bool alpha, Frame& f);
// Writes one frame. quality 0..100 (JPEG); `format` decides whether alpha is kept.
Gdiplus::Status SaveFrame(const Frame& f, Gdiplus::PixelFormat format, Kind kind, const std::string& path, int quality);
// Multi-page TIFF: open with the first page, add pages, close.
Gdiplus::Status TiffBegin(const std::string& path, ImageData& data, const Frame& first, Gdiplus::PixelFormat format);
Gdiplus::Status TiffAdd(ImageData& data, const Frame& page, Gdiplus::PixelFormat format);
Gdiplus::Status TiffEnd(ImageData& data);

// Text laid out as DrawString lays it out: the point to draw the layout from and the box of
// its lines, handed to `use` with the layout under the font back-end's lock.
struct TextPlacement {
  double x = 0, y = 0;
  Gdiplus::RectF box;
};
Gdiplus::Status LayOutText(const WCHAR* string, INT length, const Gdiplus::Font* font, const Gdiplus::RectF& rect,
                           const Gdiplus::StringFormat* format,
                           const std::function<void(PangoLayout*, const TextPlacement&)>& use);

bool EncoderKind(const CLSID& clsid, Kind* kind);
bool HasAlpha(Gdiplus::PixelFormat f);

}  // namespace zplatform::gdiplus::detail
