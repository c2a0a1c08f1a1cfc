// Codecs.cpp: the encoder list and reading and writing of BMP, TIFF, JPEG, GIF and PNG files.
#include "platform/gdiplus/gdiplus_private.h"

#include "platform/gdi/gdi_private.h"
#include "platform/gdiplus/GdiplusTrace_private.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gif_lib.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace Gdiplus {

using namespace ::zplatform::gdiplus;

// Loads picture files into frames of 32-bit pixels and writes such frames back. LoadFile reads the
// file, picks a loader by its leading bytes and checks first that a PNG or JPEG runs to its end;
// the loader then appends to ImageData's frames and sets its format. SaveFrame chooses a writer by
// Kind, which EncoderKind looks up from the class ids that GetImageEncoders hands out. TIFFs of
// several pages go through the handle kept in ImageData::openTiff, in the order TiffBegin, TiffAdd
// for each further page, TiffEnd.
const GUID EncoderQuality = {0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};
const GUID EncoderSaveFlag = {0x292266FC, 0xAC40, 0x47BF, {0x8C, 0xFC, 0xA8, 0x5B, 0x89, 0xA6, 0x55, 0xDE}};
const GUID FrameDimensionPage = {0x7462DC86, 0x6180, 0x4C7E, {0x8E, 0x3F, 0xEE, 0x73, 0x33, 0xA7, 0xA4, 0x83}};

namespace {

// Our own encoder ids; callers find them by MIME type.
constexpr GUID Codec(BYTE n) { return GUID{0x7A51C0DE, 0x3D02, 0x4E6B, {0x9A, 0x41, 0x20, 0x26, 0x12, 0x21, 0x00, n}}; }

// One row ties the internal kind to what callers see. The strings are literals, so the pointers
// GetImageEncoders hands out stay valid for the whole run.
struct Codec_ {
  detail::Kind kind;
  GUID clsid;
  const WCHAR* name;
  const WCHAR* description;
  const WCHAR* extensions;
  const WCHAR* mime;
};

// Each row needs its own number in Codec(n), which sets the last byte of the id: EncoderKind
// returns the first row whose id matches.
const Codec_ kCodecs[] = {
    {detail::Kind::Bmp, Codec(1), L"Built-in BMP Codec", L"BMP", L"*.BMP;*.DIB;*.RLE", L"image/bmp"},
    {detail::Kind::Jpeg, Codec(2), L"Built-in JPEG Codec", L"JPEG", L"*.JPG;*.JPEG;*.JPE;*.JFIF", L"image/jpeg"},
    {detail::Kind::Gif, Codec(3), L"Built-in GIF Codec", L"GIF", L"*.GIF", L"image/gif"},
    {detail::Kind::Tiff, Codec(4), L"Built-in TIFF Codec", L"TIFF", L"*.TIF;*.TIFF", L"image/tiff"},
    {detail::Kind::Png, Codec(5), L"Built-in PNG Codec", L"PNG", L"*.PNG", L"image/png"},
};
constexpr UINT kCodecCount = sizeof(kCodecs) / sizeof(kCodecs[0]);

// Straight RGBA bytes of a pixel.
inline void Rgba(uint32_t p, BYTE out[4]) {
  // The pixel word is 0xAARRGGBB, so 0x80112233 comes out as the bytes 11 22 33 80.
  out[0] = static_cast<BYTE>(p >> 16);
  out[1] = static_cast<BYTE>(p >> 8);
  out[2] = static_cast<BYTE>(p);
  out[3] = static_cast<BYTE>(p >> 24);
}

// The colour of a pixel laid over black (opaque), for files without alpha.
inline void RgbOverBlack(uint32_t p, BYTE out[4]) { Rgba(detail::PremultipliedPixel(p) | 0xFF000000u, out); }

// How many pixels one byte of each coding can stand for at most, so that a file's size bounds
// the picture it may claim. PNG: deflate packs at most 1032 bytes into one, a byte holds up to 8
// pixels. JPEG: arithmetic coding can spend well under a bit on an 8 x 8 block. GIF: one 12-bit
// code gives at most 4096 pixels. TIFF: fax codings spend about a bit on a blank row.
constexpr uint64_t kPngPixelsPerByte = 8 * 1032;
constexpr uint64_t kJpegPixelsPerByte = 32768;
constexpr uint64_t kGifPixelsPerByte = 4096;
constexpr uint64_t kTiffPixelsPerByte = 262144;

// An 8-bit RGBA strip image with unassociated alpha (what SaveFrame writes) is read row by
// row as it is: the RGBA interface would multiply the colours by alpha.
bool ReadStraightRgba(TIFF* tif, uint32_t w, uint32_t h, detail::Frame& f) {
  uint16_t bits = 0, spp = 0, photometric = 0, planar = 0, extra = 0, orientation = ORIENTATION_TOPLEFT;
  uint16_t* kinds = nullptr;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
  // Without either of these tags the file is left to the RGBA interface; false here means "read it
  // the other way", not an error.
  if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) || !TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extra, &kinds))
    return false;
  // The order matters: kinds[0] is read only once extra is known to be 1. The scanline size must
  // equal w * 4 because TIFFReadScanline fills a whole scanline into the row buffer, which is
  // exactly that long.
  if (bits != 8 || spp != 4 || photometric != PHOTOMETRIC_RGB || planar != PLANARCONFIG_CONTIG || extra != 1 ||
      kinds[0] != EXTRASAMPLE_UNASSALPHA || orientation != ORIENTATION_TOPLEFT || TIFFIsTiled(tif) ||
      TIFFScanlineSize64(tif) != static_cast<uint64_t>(w) * 4)
    return false;
  std::vector<BYTE> row(static_cast<size_t>(w) * 4);
  for (uint32_t y = 0; y < h; ++y) {
    // A bad row may leave f partly filled. LoadTiff then decodes the page again into the same
    // pixels through the RGBA interface.
    if (TIFFReadScanline(tif, row.data(), y, 0) < 0) return false;
    for (uint32_t x = 0; x < w; ++x) {
      const BYTE* c = &row[static_cast<size_t>(x) * 4];
      // Alpha is widened before the shift, since 255 << 24 does not fit a signed int. The bytes 11
      // 22 33 80 become 0x80112233.
      f.pixels[static_cast<size_t>(y) * w + x] = static_cast<uint32_t>(c[3]) << 24 | c[0] << 16 | c[1] << 8 | c[2];
    }
  }
  return true;
}

// Reads one frame per TIFF directory. A page that cannot be decoded ends the reading but keeps the
// pages before it, while a refused size or lack of memory drops them all. Alpha is decided for the
// whole file: one page with extra samples makes the format ARGB.
Status LoadTiff(const std::string& path, uint64_t fileBytes, detail::ImageData& out) {
  // libtiff keeps these handlers for the whole process, so its messages stay off after this call
  // too.
  TIFFSetWarningHandler(nullptr);
  TIFFSetErrorHandler(nullptr);
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return UnknownImageFormat;
  bool alpha = false;
  Status status = Ok;
  // Running out of memory is a status here, never an exception through the caller.
  try {
    // TIFFOpen has already read the first directory, so the body runs once before
    // TIFFReadDirectory moves on; that returns 0 when no further directory can be read.
    do {
      uint32_t w = 0, h = 0;
      TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
      TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
      // This has to come before the frame is built, whose vector takes w * h words at once.
      if (!zplatform::gdi::detail::PlausiblePicture(w, h, fileBytes, kTiffPixelsPerByte)) {
        status = OutOfMemory;
        break;
      }
      uint16_t extra = 0;
      uint16_t* kinds = nullptr;
      if (TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extra, &kinds) && extra > 0) alpha = true;
      detail::Frame f{static_cast<int>(w), static_cast<int>(h), std::vector<uint32_t>(static_cast<size_t>(w) * h)};
      if (!ReadStraightRgba(tif, w, h, f)) {
        std::vector<uint32_t>& raster = f.pixels;  // read in place, then turned into straight BGRA
        // The last argument makes the call fail at the first decoding error rather than return a
        // partly decoded page. The break leaves status at Ok, so the earlier pages still count.
        if (!TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 1)) break;  // a cut page is no page
        for (uint32_t& v : raster)  // the RGBA interface gives ABGR, colours multiplied by alpha
          v = detail::StraightPixel(TIFFGetA(v) << 24 | TIFFGetR(v) << 16 | TIFFGetG(v) << 8 | TIFFGetB(v));
      }
      out.frames.push_back(std::move(f));
    } while (TIFFReadDirectory(tif));
  } catch (const std::bad_alloc&) {
    status = OutOfMemory;
  }
  // Reached from every way out of the loop, the caught exception included, so the handle is closed
  // exactly once.
  TIFFClose(tif);
  // No frames with status still Ok means that the very first page could not be decoded.
  if (status == Ok && out.frames.empty()) status = UnknownImageFormat;
  if (status != Ok) {
    out.frames.clear();
    return status;
  }
  out.format = alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
  return Ok;
}

// Whether the chunks of a PNG file run whole up to its IEND chunk.
bool PngComplete(const std::vector<BYTE>& d) {
  // Skips the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, the data and a
  // 4-byte checksum, hence the 12 bytes besides the data.
  size_t p = 8;
  while (p + 12 <= d.size()) {
    uint32_t len = static_cast<uint32_t>(d[p]) << 24 | d[p + 1] << 16 | d[p + 2] << 8 | d[p + 3];
    if (std::memcmp(&d[p + 4], "IEND", 4) == 0) return true;
    // Comparing with what is left avoids a sum that could wrap, and the loop condition keeps the
    // subtraction from going below zero. With 100 bytes and p = 33, 55 are left for data, so a
    // length of 56 fails.
    if (len > d.size() - p - 12) return false;
    p += 12 + static_cast<size_t>(len);
  }
  return false;
}

// Whether a JPEG file carries its end-of-image mark after the first scan. Inside coded data a
// 0xFF byte is always followed by 0x00 or a restart mark, so FF D9 there is the real end.
bool JpegComplete(const std::vector<BYTE>& d) {
  // Starts behind the two-byte start-of-image mark and hops from segment to segment, so that an FF
  // D9 inside one, as in an embedded thumbnail, is not taken for the end.
  size_t p = 2;
  while (p + 4 <= d.size()) {
    if (d[p] != 0xFF) {  // stray bytes between segments, which the decoder passes over too
      ++p;
      continue;
    }
    BYTE marker = d[p + 1];
    // Moves by one byte only, as the second 0xFF may itself be the start of the marker.
    if (marker == 0xFF) {  // fill byte
      ++p;
      continue;
    }
    if (marker == 0xD9) return true;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // marks without a length
      p += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker: FF E0 00 10 has len 16 and moves p
    // by 18. Less than 2 cannot be valid.
    size_t len = static_cast<size_t>(d[p + 2]) << 8 | d[p + 3];
    if (len < 2) return false;
    p += 2 + len;
    if (marker == 0xDA) break;  // the first scan's coded data follows
  }
  // If a segment's length ran past the end of the file, p is already beyond it, the loop does not
  // run and the file counts as incomplete.
  for (; p + 1 < d.size(); ++p)
    if (d[p] == 0xFF && d[p + 1] == 0xD9) return true;
  return false;
}

// The loader's size check: a claim beyond the limits, or beyond what the file can hold, is
// answered with a zero size, which every gdk-pixbuf codec refuses before allocating.
struct SizeCheck {
  uint64_t fileBytes;
  uint64_t pixelsPerByte;
  bool refused = false;
};

void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
  auto* check = static_cast<SizeCheck*>(data);
  // The signs are tested first because a negative gint would turn into a huge number in the cast
  // to uint64_t.
  if (width > 0 && height > 0 &&
      zplatform::gdi::detail::PlausiblePicture(static_cast<uint64_t>(width), static_cast<uint64_t>(height),
                                               check->fileBytes, check->pixelsPerByte))
    return;
  // Lets LoadPixbuf answer OutOfMemory for a refused size; the decoder's own failure would look
  // like a damaged file.
  check->refused = true;
  GDIPLUS_TRACE("refused: %d x %d claimed by %llu bytes", width, height, static_cast<unsigned long long>(check->fileBytes));
  gdk_pixbuf_loader_set_size(loader, 0, 0);
}

// Feeds the whole file to the one named codec, with OnSizePrepared judging the size as soon as the
// header is known. Only one frame results: for an animated GIF the loader gives its static image.
Status LoadPixbuf(const std::vector<BYTE>& bytes, const char* type, uint64_t pixelsPerByte, detail::ImageData& out) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, nullptr);
  if (!loader) return UnknownImageFormat;
  SizeCheck check{bytes.size(), pixelsPerByte};
  g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &check);
  GError* err = nullptr;
  bool ok = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &err);
  // Besides freeing the error this sets err back to null, which GLib requires before it is passed
  // to another call.
  if (err) g_clear_error(&err);
  // The close stands left of && so that it runs even after a failed write: a loader must be closed
  // before its last reference is dropped.
  ok = gdk_pixbuf_loader_close(loader, &err) && ok;  // a cut GIF is reported here
  if (err) g_error_free(err);
  // The loader owns this pixbuf, so the loader is released only after the pixels have been copied.
  GdkPixbuf* pb = ok && !check.refused ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (!pb) {
    g_object_unref(loader);
    return check.refused ? OutOfMemory : UnknownImageFormat;
  }
  int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb), n = gdk_pixbuf_get_n_channels(pb);
  int stride = gdk_pixbuf_get_rowstride(pb);
  bool alpha = gdk_pixbuf_get_has_alpha(pb);
  const guchar* px = gdk_pixbuf_read_pixels(pb);
  Status status = Ok;
  try {
    detail::Frame f{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    for (int y = 0; y < h; ++y) {
      // Rows may be padded, so each one is located by the stride and not by w * n.
      const guchar* row = px + static_cast<ptrdiff_t>(y) * stride;
      for (int x = 0; x < w; ++x, row += n)
        f.pixels[static_cast<size_t>(y) * w + x] =
            static_cast<uint32_t>(alpha ? row[3] : 255) << 24 | row[0] << 16 | row[1] << 8 | row[2];
    }
    out.frames.push_back(std::move(f));
    out.format = alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
  } catch (const std::bad_alloc&) {
    status = OutOfMemory;
  }
  g_object_unref(loader);
  return status;
}

// Goes through a GDI bitmap, whose depth then decides the format. The bitmap is deleted before ok
// is tested, so a failed conversion does not leak it.
Status LoadBmp(const std::vector<BYTE>& bytes, detail::ImageData& out) {
  HBITMAP bm = zplatform::gdi::detail::BitmapFromBmpBytes(bytes.data(), bytes.size());
  if (!bm) return UnknownImageFormat;
  BITMAP info{};
  GetObjectW(bm, sizeof info, &info);
  detail::Frame f;
  bool ok = detail::FrameFromGdi(bm, f);
  DeleteObject(bm);
  if (!ok) return UnknownImageFormat;
  out.frames.push_back(std::move(f));
  // A BMP's fourth byte is not alpha to GDI+ either.
  out.format = info.bmBitsPixel == 32 ? PixelFormat32bppRGB : PixelFormat24bppRGB;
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
      uint32_t p = f.pixels[static_cast<size_t>(y) * f.width + x];
      if (alpha) Rgba(p, c);
      else RgbOverBlack(p, c);  // without alpha the picture is laid over black
      // n is 3 or 4 as the pixbuf was made with or without alpha; with 3 the alpha byte is left
      // out.
      std::memcpy(row, c, static_cast<size_t>(n));
    }
  }
  GError* err = nullptr;
  gboolean ok;
  if (std::strcmp(type, "jpeg") == 0) {
    // A negative quality means the default of 75, and anything above 100 is cut to 100. Only JPEG
    // uses the value.
    std::string q = std::to_string(quality < 0 ? 75 : (quality > 100 ? 100 : quality));
    ok = gdk_pixbuf_save(pb, path.c_str(), type, &err, "quality", q.c_str(), nullptr);
  } else {
    ok = gdk_pixbuf_save(pb, path.c_str(), type, &err, nullptr);
  }
  g_object_unref(pb);
  if (err) g_error_free(err);
  return ok ? Ok : Win32Error;
}

// Reduces the picture to a palette of up to 256 colours, with transparency laid over black. This
// happens before the file is opened, so a failure there leaves an existing file untouched.
Status SaveGif(const detail::Frame& f, const std::string& path) {
  size_t n = static_cast<size_t>(f.width) * f.height;
  std::vector<GifByteType> r(n), g(n), b(n), out(n);
  for (size_t i = 0; i < n; ++i) {
    BYTE c[4];
    RgbOverBlack(f.pixels[i], c);
    r[i] = c[0];
    g[i] = c[1];
    b[i] = c[2];
  }
  // Both input and output: the most colours allowed going in, the number found coming out. The
  // colour map is made with 256 entries either way, matching the 8 bits in the screen description.
  int colours = 256;
  GifColorType palette[256];
  if (GifQuantizeBuffer(static_cast<unsigned>(f.width), static_cast<unsigned>(f.height), &colours, r.data(), g.data(),
                        b.data(), out.data(), palette) == GIF_ERROR)
    return GenericError;
  int err = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
  if (!gif) return Win32Error;
  ColorMapObject* map = GifMakeMapObject(256, palette);
  // The chain stops at the first failure, and ok then keeps the row loop from running, while the
  // clean-up below still happens.
  bool ok = map && EGifPutScreenDesc(gif, f.width, f.height, 8, 0, map) != GIF_ERROR &&
            EGifPutImageDesc(gif, 0, 0, f.width, f.height, false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < f.height; ++y)
    ok = EGifPutLine(gif, out.data() + static_cast<size_t>(y) * f.width, f.width) != GIF_ERROR;
  // The screen description took its own copy of the map, so this one is still ours to free.
  if (map) GifFreeMapObject(map);
  // Closing writes the end of the file, so a failure here spoils the result even if every row went
  // well.
  if (EGifCloseFile(gif, &err) == GIF_ERROR) ok = false;
  return ok ? Ok : Win32Error;
}

// Writes one page to an open handle and leaves closing to the caller, which lets SaveFrame and the
// TiffBegin sequence share it. The tags must be set before the first scanline.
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
    // Marks the colours as not multiplied by alpha. ReadStraightRgba looks for this mark, so such
    // a page is read back without the rounding loss of multiplying and dividing.
    uint16_t kind = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &kind);
  }
  std::vector<BYTE> row(static_cast<size_t>(f.width) * spp);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      BYTE c[4];
      uint32_t p = f.pixels[static_cast<size_t>(y) * f.width + x];
      if (alpha) Rgba(p, c);
      else RgbOverBlack(p, c);
      std::memcpy(&row[static_cast<size_t>(x) * spp], c, static_cast<size_t>(spp));
    }
    if (TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) < 0) return false;
  }
  // Finishes the page and leaves the handle with a fresh directory, so another call adds a page.
  return TIFFWriteDirectory(tif) != 0;
}

}  // namespace

// The first of two calls: the caller allocates size bytes and passes both numbers on to
// GetImageEncoders.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size) {
  GDIPLUS_TRACE("GetImageEncodersSize");
  if (!numEncoders || !size) return InvalidParameter;
  *numEncoders = kCodecCount;
  *size = kCodecCount * sizeof(ImageCodecInfo);
  return Ok;
}

// The count must match the table exactly, while the buffer may be larger than needed. Nothing is
// written unless both checks pass.
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  GDIPLUS_TRACE("GetImageEncoders(%u, %u)", numEncoders, size);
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

}  // namespace Gdiplus

namespace zplatform::gdiplus::detail {

using namespace ::Gdiplus;

// For an unknown id, *kind is left as it was.
bool EncoderKind(const CLSID& clsid, Kind* kind) {
  for (const auto& c : kCodecs)
    if (c.clsid == clsid) {
      *kind = c.kind;
      return true;
    }
  return false;
}

bool HasAlpha(PixelFormat f) { return f == PixelFormat32bppARGB || f == PixelFormat32bppPARGB; }

// Goes by the file's content; the extension plays no part. A TIFF is opened again by its path,
// with the size of the bytes read here as the bound for its pages.
Status LoadFile(const std::string& path, ImageData& out) {
  std::vector<BYTE> bytes;
  switch (zplatform::gdi::detail::ReadPictureFile(path, &bytes)) {
    case zplatform::gdi::detail::FileRead::Missing: return FileNotFound;
    case zplatform::gdi::detail::FileRead::Unfit: return UnknownImageFormat;
    case zplatform::gdi::detail::FileRead::Ok: break;
  }
  // Cleared only after the file was read, so a missing or unfit file leaves out unchanged. The
  // loaders append and rely on starting empty.
  out.frames.clear();
  out.active = 0;
  const BYTE* m = bytes.data();
  size_t n = bytes.size();
  static const BYTE kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The two byte orders of TIFF: "II" stores the 42 low byte first, "MM" high byte first.
  if (n >= 4 && ((m[0] == 'I' && m[1] == 'I' && m[2] == 42 && m[3] == 0) || (m[0] == 'M' && m[1] == 'M' && m[2] == 0 && m[3] == 42)))
    return LoadTiff(path, n, out);
  if (n >= 2 && m[0] == 'B' && m[1] == 'M') return LoadBmp(bytes, out);
  if (n >= 8 && std::memcmp(m, kPng, 8) == 0)
    return PngComplete(bytes) ? LoadPixbuf(bytes, "png", kPngPixelsPerByte, out) : UnknownImageFormat;
  if (n >= 3 && m[0] == 0xFF && m[1] == 0xD8 && m[2] == 0xFF)
    return JpegComplete(bytes) ? LoadPixbuf(bytes, "jpeg", kJpegPixelsPerByte, out) : UnknownImageFormat;
  if (n >= 6 && (std::memcmp(m, "GIF87a", 6) == 0 || std::memcmp(m, "GIF89a", 6) == 0))
    return LoadPixbuf(bytes, "gif", kGifPixelsPerByte, out);
  return UnknownImageFormat;
}

// The format matters only for PNG and TIFF, which can keep alpha; the other kinds are laid over
// black.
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
  // A sequence still open is finished first, as its handle would otherwise be lost.
  if (data.openTiff) TiffEnd(data);
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return Win32Error;
  // Stored before the page is written, so that after a failed write TiffEnd can still close the
  // file.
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
  // Clearing the handle makes a second TiffEnd, or a late TiffAdd, answer WrongState instead of
  // using a closed file.
  data.openTiff = nullptr;
  return Ok;
}

}  // namespace zplatform::gdiplus::detail
