// Codecs.cpp: the encoder list and reading and writing of BMP, TIFF, JPEG, GIF and PNG files.
#include "platform/gdiplus/gdiplus_private.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gif_lib.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace Gdiplus {

const GUID EncoderQuality = {0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};
const GUID EncoderSaveFlag = {0x292266FC, 0xAC40, 0x47BF, {0x8C, 0xFC, 0xA8, 0x5B, 0x89, 0xA6, 0x55, 0xDE}};
const GUID FrameDimensionPage = {0x7462DC86, 0x6180, 0x4C7E, {0x8E, 0x3F, 0xEE, 0x73, 0x33, 0xA7, 0xA4, 0x83}};

namespace {

// Our own encoder ids; callers find them by MIME type.
constexpr GUID Codec(BYTE n) { return GUID{0x7A51C0DE, 0x3D02, 0x4E6B, {0x9A, 0x41, 0x20, 0x26, 0x12, 0x21, 0x00, n}}; }

struct Codec_ {
  detail::Kind kind;
  GUID clsid;
  const WCHAR* name;
  const WCHAR* description;
  const WCHAR* extensions;
  const WCHAR* mime;
};

const Codec_ kCodecs[] = {
    {detail::Kind::Bmp, Codec(1), L"Built-in BMP Codec", L"BMP", L"*.BMP;*.DIB;*.RLE", L"image/bmp"},
    {detail::Kind::Jpeg, Codec(2), L"Built-in JPEG Codec", L"JPEG", L"*.JPG;*.JPEG;*.JPE;*.JFIF", L"image/jpeg"},
    {detail::Kind::Gif, Codec(3), L"Built-in GIF Codec", L"GIF", L"*.GIF", L"image/gif"},
    {detail::Kind::Tiff, Codec(4), L"Built-in TIFF Codec", L"TIFF", L"*.TIF;*.TIFF", L"image/tiff"},
    {detail::Kind::Png, Codec(5), L"Built-in PNG Codec", L"PNG", L"*.PNG", L"image/png"},
};
constexpr UINT kCodecCount = sizeof(kCodecs) / sizeof(kCodecs[0]);

inline uint32_t Premultiply(int r, int g, int b, int a) {
  auto m = [a](int c) { return static_cast<uint32_t>((c * a + 127) / 255); };
  return static_cast<uint32_t>(a) << 24 | m(r) << 16 | m(g) << 8 | m(b);
}

// Straight RGBA bytes of a premultiplied pixel.
inline void Unpremultiply(uint32_t p, BYTE out[4]) {
  int a = static_cast<int>(p >> 24);
  auto u = [a](uint32_t c) { return static_cast<BYTE>(a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  out[0] = u((p >> 16) & 255);
  out[1] = u((p >> 8) & 255);
  out[2] = u(p & 255);
  out[3] = static_cast<BYTE>(a);
}

Status LoadTiff(const std::string& path, detail::ImageData& out) {
  TIFFSetWarningHandler(nullptr);
  TIFFSetErrorHandler(nullptr);
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return UnknownImageFormat;
  bool alpha = false;
  // A few header bytes can claim a picture of gigabytes: running out of memory is a status
  // here, never an exception through the caller.
  try {
    do {
      uint32_t w = 0, h = 0;
      TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
      TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
      if (w == 0 || h == 0 || w > 32767 || h > 32767) break;
      std::vector<uint32_t> raster(static_cast<size_t>(w) * h);
      if (!TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) break;
      uint16_t extra = 0;
      uint16_t* kinds = nullptr;
      if (TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extra, &kinds) && extra > 0) alpha = true;
      detail::Frame f{static_cast<int>(w), static_cast<int>(h), std::vector<uint32_t>(raster.size())};
      for (size_t i = 0; i < raster.size(); ++i) {
        uint32_t v = raster[i];  // the RGBA interface gives premultiplied ABGR
        f.pixels[i] = TIFFGetA(v) << 24 | TIFFGetR(v) << 16 | TIFFGetG(v) << 8 | TIFFGetB(v);
      }
      out.frames.push_back(std::move(f));
    } while (TIFFReadDirectory(tif));
  } catch (const std::bad_alloc&) {
    TIFFClose(tif);
    out.frames.clear();
    return OutOfMemory;
  }
  TIFFClose(tif);
  if (out.frames.empty()) return UnknownImageFormat;
  out.format = alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
  return Ok;
}

Status LoadPixbuf(const std::string& path, detail::ImageData& out) {
  GError* err = nullptr;
  GdkPixbuf* pb = gdk_pixbuf_new_from_file(path.c_str(), &err);
  if (!pb) {
    if (err) g_error_free(err);
    return UnknownImageFormat;
  }
  int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb), n = gdk_pixbuf_get_n_channels(pb);
  int stride = gdk_pixbuf_get_rowstride(pb);
  bool alpha = gdk_pixbuf_get_has_alpha(pb);
  const guchar* px = gdk_pixbuf_read_pixels(pb);
  detail::Frame f{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
  for (int y = 0; y < h; ++y) {
    const guchar* row = px + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < w; ++x, row += n)
      f.pixels[static_cast<size_t>(y) * w + x] = Premultiply(row[0], row[1], row[2], alpha ? row[3] : 255);
  }
  g_object_unref(pb);
  out.frames.push_back(std::move(f));
  out.format = alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
  return Ok;
}

Status SavePixbuf(const detail::Frame& f, bool alpha, const char* type, const std::string& path, int quality) {
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, f.width, f.height);
  if (!pb) return OutOfMemory;
  int stride = gdk_pixbuf_get_rowstride(pb), n = gdk_pixbuf_get_n_channels(pb);
  guchar* px = gdk_pixbuf_get_pixels(pb);
  for (int y = 0; y < f.height; ++y) {
    guchar* row = px + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < f.width; ++x, row += n) {
      BYTE c[4];
      Unpremultiply(f.pixels[static_cast<size_t>(y) * f.width + x], c);
      if (!alpha) {
        // Without alpha the picture is laid over black, as the premultiplied values already are.
        uint32_t p = f.pixels[static_cast<size_t>(y) * f.width + x];
        c[0] = static_cast<BYTE>(p >> 16);
        c[1] = static_cast<BYTE>(p >> 8);
        c[2] = static_cast<BYTE>(p);
      }
      std::memcpy(row, c, static_cast<size_t>(n));
    }
  }
  GError* err = nullptr;
  gboolean ok;
  if (std::strcmp(type, "jpeg") == 0) {
    std::string q = std::to_string(quality < 0 ? 75 : (quality > 100 ? 100 : quality));
    ok = gdk_pixbuf_save(pb, path.c_str(), type, &err, "quality", q.c_str(), nullptr);
  } else {
    ok = gdk_pixbuf_save(pb, path.c_str(), type, &err, nullptr);
  }
  g_object_unref(pb);
  if (err) g_error_free(err);
  return ok ? Ok : Win32Error;
}

Status SaveGif(const detail::Frame& f, const std::string& path) {
  size_t n = static_cast<size_t>(f.width) * f.height;
  std::vector<GifByteType> r(n), g(n), b(n), out(n);
  for (size_t i = 0; i < n; ++i) {
    uint32_t p = f.pixels[i];
    r[i] = static_cast<GifByteType>(p >> 16);
    g[i] = static_cast<GifByteType>(p >> 8);
    b[i] = static_cast<GifByteType>(p);
  }
  int colours = 256;
  GifColorType palette[256];
  if (GifQuantizeBuffer(static_cast<unsigned>(f.width), static_cast<unsigned>(f.height), &colours, r.data(), g.data(),
                        b.data(), out.data(), palette) == GIF_ERROR)
    return GenericError;
  int err = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
  if (!gif) return Win32Error;
  ColorMapObject* map = GifMakeMapObject(256, palette);
  bool ok = map && EGifPutScreenDesc(gif, f.width, f.height, 8, 0, map) != GIF_ERROR &&
            EGifPutImageDesc(gif, 0, 0, f.width, f.height, false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < f.height; ++y)
    ok = EGifPutLine(gif, out.data() + static_cast<size_t>(y) * f.width, f.width) != GIF_ERROR;
  if (map) GifFreeMapObject(map);
  if (EGifCloseFile(gif, &err) == GIF_ERROR) ok = false;
  return ok ? Ok : Win32Error;
}

bool WriteTiffPage(TIFF* tif, const detail::Frame& f, bool alpha) {
  int spp = alpha ? 4 : 3;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(f.width));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(f.height));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spp);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
  if (alpha) {
    uint16_t kind = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &kind);
  }
  std::vector<BYTE> row(static_cast<size_t>(f.width) * spp);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      BYTE c[4];
      Unpremultiply(f.pixels[static_cast<size_t>(y) * f.width + x], c);
      std::memcpy(&row[static_cast<size_t>(x) * spp], c, static_cast<size_t>(spp));
    }
    if (TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) < 0) return false;
  }
  return TIFFWriteDirectory(tif) != 0;
}

}  // namespace

Status GetImageEncodersSize(UINT* numEncoders, UINT* size) {
  if (!numEncoders || !size) return InvalidParameter;
  *numEncoders = kCodecCount;
  *size = kCodecCount * sizeof(ImageCodecInfo);
  return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  if (!encoders || numEncoders != kCodecCount) return InvalidParameter;
  if (size < kCodecCount * sizeof(ImageCodecInfo)) return InsufficientBuffer;
  for (UINT i = 0; i < kCodecCount; ++i) {
    ImageCodecInfo& e = encoders[i];
    e = ImageCodecInfo{};
    e.Clsid = kCodecs[i].clsid;
    e.FormatID = kCodecs[i].clsid;
    e.CodecName = kCodecs[i].name;
    e.FormatDescription = kCodecs[i].description;
    e.FilenameExtension = kCodecs[i].extensions;
    e.MimeType = kCodecs[i].mime;
    e.Flags = 0x7;  // encoder, decoder, supports bitmaps
    e.Version = 1;
  }
  return Ok;
}

namespace detail {

bool EncoderKind(const CLSID& clsid, Kind* kind) {
  for (const auto& c : kCodecs)
    if (c.clsid == clsid) {
      *kind = c.kind;
      return true;
    }
  return false;
}

bool HasAlpha(PixelFormat f) { return f == PixelFormat32bppARGB || f == PixelFormat32bppPARGB; }

Status LoadFile(const std::string& path, ImageData& out) {
  FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) return FileNotFound;
  unsigned char magic[4] = {};
  size_t n = std::fread(magic, 1, sizeof magic, fp);
  std::fclose(fp);
  if (n == 0) return UnknownImageFormat;
  out.frames.clear();
  out.active = 0;
  bool tiff = n >= 4 && ((magic[0] == 'I' && magic[1] == 'I' && magic[2] == 42) ||
                         (magic[0] == 'M' && magic[1] == 'M' && magic[3] == 42));
  return tiff ? LoadTiff(path, out) : LoadPixbuf(path, out);
}

Status SaveFrame(const Frame& f, PixelFormat format, Kind kind, const std::string& path, int quality) {
  switch (kind) {
    case Kind::Bmp: return SavePixbuf(f, false, "bmp", path, quality);
    case Kind::Jpeg: return SavePixbuf(f, false, "jpeg", path, quality);
    case Kind::Png: return SavePixbuf(f, HasAlpha(format), "png", path, quality);
    case Kind::Gif: return SaveGif(f, path);
    case Kind::Tiff: {
      TIFF* tif = TIFFOpen(path.c_str(), "w");
      if (!tif) return Win32Error;
      bool ok = WriteTiffPage(tif, f, HasAlpha(format));
      TIFFClose(tif);
      return ok ? Ok : Win32Error;
    }
  }
  return InvalidParameter;
}

Status TiffBegin(const std::string& path, ImageData& data, const Frame& first, PixelFormat format) {
  if (data.openTiff) TiffEnd(data);
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return Win32Error;
  data.openTiff = tif;
  return WriteTiffPage(tif, first, HasAlpha(format)) ? Ok : Win32Error;
}

Status TiffAdd(ImageData& data, const Frame& page, PixelFormat format) {
  if (!data.openTiff) return WrongState;
  return WriteTiffPage(static_cast<TIFF*>(data.openTiff), page, HasAlpha(format)) ? Ok : Win32Error;
}

Status TiffEnd(ImageData& data) {
  if (!data.openTiff) return WrongState;
  TIFFClose(static_cast<TIFF*>(data.openTiff));
  data.openTiff = nullptr;
  return Ok;
}

}  // namespace detail

}  // namespace Gdiplus
