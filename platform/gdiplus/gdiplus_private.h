// gdiplus_private.h: the pixels behind GDI+ images and the codec entry points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdiplus/GdiPlus.h"

namespace Gdiplus::detail {

// One frame: 32-bit premultiplied BGRA, rows top-down, no padding.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

enum class Kind { Bmp, Jpeg, Gif, Tiff, Png };

struct ImageData {
  std::vector<Frame> frames;
  size_t active = 0;
  PixelFormat format = PixelFormat32bppARGB;
  void* openTiff = nullptr;  // a multi-page save in progress (libtiff handle)
  Frame& Current() { return frames[active]; }
};

// Loads every frame the file offers; Ok, FileNotFound, UnknownImageFormat or OutOfMemory.
Status LoadFile(const std::string& path, ImageData& out);
// Writes one frame. quality 0..100 (JPEG); `format` decides whether alpha is kept.
Status SaveFrame(const Frame& f, PixelFormat format, Kind kind, const std::string& path, int quality);
// Multi-page TIFF: open with the first page, add pages, close.
Status TiffBegin(const std::string& path, ImageData& data, const Frame& first, PixelFormat format);
Status TiffAdd(ImageData& data, const Frame& page, PixelFormat format);
Status TiffEnd(ImageData& data);

bool EncoderKind(const CLSID& clsid, Kind* kind);
bool HasAlpha(PixelFormat f);

}  // namespace Gdiplus::detail
