// ImageHelpers.cpp: the picture-file helpers.
#include "app/config/ImageHelpers.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <new>
#include <vector>

namespace {

// Recognises and loads picture files, turns packed DIBs into GDI+ bitmaps, resizes images and
// saves them through the installed GDI+ encoders. A DIB is split into an aligned header copy and a
// pixel pointer before GDI+ sees it, and the single-image saves all end in SaveImageByMimeType,
// which looks the encoder up by name. The multi-page TIFF save drives its encoder directly, as it
// needs several calls on one image. This table is indexed by the IMAGE_FORMAT numbers, so its
// order must follow them.
const wchar_t* const kMimeTypes[] = {L"image/bmp", L"image/tiff", L"image/jpeg", L"image/gif", L"image/png"};

// The largest information header a BMP carries (the version-5 header).
constexpr size_t kMaxInfoHeaderBytes = 124;

// The parts of a packed DIB, or false when its header cannot describe a picture. The header
// sits 14 bytes into the packed bytes, where a BITMAPINFO may not be read in place: it is
// copied with its masks and colours into `info`, which stays aligned.
bool SplitPackedDib(const void* packed, std::vector<DWORD>* info, const BYTE** bits) {
  if (!packed) return false;
  const BYTE* p = static_cast<const BYTE*>(packed);
  BITMAPFILEHEADER fh;
  // Copied rather than cast, since the pointer may have any alignment. No length comes with it, so
  // the block must hold everything its headers announce.
  std::memcpy(&fh, p, sizeof fh);
  if (fh.bfType != 0x4D42) return false;  // "BM"
  const BYTE* header = p + sizeof(BITMAPFILEHEADER);
  BITMAPINFOHEADER h;
  std::memcpy(&h, header, sizeof h);
  // A negative height passes, as it marks a picture stored top row first. The size limits shut out
  // headers shorter than BITMAPINFOHEADER, and lengths the copy below is not meant for.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > kMaxInfoHeaderBytes || h.biWidth <= 0 || h.biHeight == 0)
    return false;
  size_t colours = h.biClrUsed;
  // A zero biClrUsed means the full table for the depth: 256 entries at 8 bits, none at 24.
  if (!colours) colours = h.biBitCount == 1 ? 2 : h.biBitCount == 4 ? 16 : h.biBitCount == 8 ? 256 : 0;
  // The count comes from the data itself, so this cap also bounds the size computed and copied
  // below.
  if (colours > 256) return false;
  // The masks follow a plain header; the colour table, when there is one, is in the same place.
  const size_t masks = h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER) ? 3 * sizeof(DWORD) : 0;
  const size_t bytes = h.biSize + masks + colours * sizeof(RGBQUAD);
  // Rounds up to whole DWORDs and adds three zeroed spare ones. An 8-bit picture with a 40-byte
  // header and 256 colours takes 40 + 1024 = 1064 bytes, which is 266 DWORDs, so 269 are reserved.
  info->assign((bytes + sizeof(DWORD) - 1) / sizeof(DWORD) + 3, 0);
  std::memcpy(info->data(), header, bytes);
  *bits = header + h.biSize + colours * sizeof(RGBQUAD);
  return true;
}

}  // namespace

// Decides by the leading bytes, not by the file name. Each test checks n before it touches a byte,
// so an input too short for a signature falls through to IMAGE_FORMAT_OTHER.
int DetectImageFormat(const BYTE* b, size_t n) {
  static const BYTE kPng[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  if (n >= 2 && b[0] == 'B' && b[1] == 'M') return IMAGE_FORMAT_BMP;
  if (n >= 2 && b[0] == 0xFF && b[1] == 0xD8) return IMAGE_FORMAT_JPEG;
  if (n >= 3 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F') return IMAGE_FORMAT_GIF;
  if (n >= 2 && ((b[0] == 'I' && b[1] == 'I') || (b[0] == 'M' && b[1] == 'M'))) return IMAGE_FORMAT_TIFF;
  if (n >= 8 && std::memcmp(b, kPng, 8) == 0) return IMAGE_FORMAT_PNG;
  return IMAGE_FORMAT_OTHER;
}

// The format is reported from the signature before decoding, so a damaged picture can give a known
// format together with a null result.
std::unique_ptr<Gdiplus::Bitmap> LoadImageFile(LPCWSTR path, int* format) {
  if (format) *format = IMAGE_FORMAT_OTHER;
  if (!path) return nullptr;
  FILE* f = std::fopen(CStringA(path).GetString(), "rb");
  if (!f) return nullptr;
  // Enough for the longest signature tested, the eight bytes of PNG.
  BYTE head[9];
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  // An empty file ends here, with the format still IMAGE_FORMAT_OTHER.
  if (n == 0) return nullptr;
  if (format) *format = DetectImageFormat(head, n);
  std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromFile(path, FALSE));
  // GDI+ reports a failed load through the object's status, so a non-null pointer alone does not
  // prove that the picture was decoded.
  if (!image || image->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return image;
}

// The bitmap handle passes to the caller, who must release it with DeleteObject.
HBITMAP LoadBitmapFile(LPCWSTR path) {
  if (!path) return nullptr;
  std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromFile(path, FALSE));
  if (!image || image->GetLastStatus() != Gdiplus::Ok) return nullptr;
  HBITMAP bitmap = nullptr;
  // Transparent parts are blended onto opaque black, the background colour given here.
  if (image->GetHBITMAP(Gdiplus::Color(255, 0, 0, 0), &bitmap) != Gdiplus::Ok) return nullptr;
  return bitmap;
}

std::unique_ptr<Gdiplus::Bitmap> ImageFromPackedDib(const void* packed) {
  std::vector<DWORD> info;
  const BYTE* bits;
  if (!SplitPackedDib(packed, &info, &bits)) return nullptr;
  // The vector of DWORDs gives BITMAPINFO the alignment it needs. The const_cast is there because
  // the GDI+ call takes a pointer to non-const pixels.
  std::unique_ptr<Gdiplus::Bitmap> image(
      Gdiplus::Bitmap::FromBITMAPINFO(reinterpret_cast<const BITMAPINFO*>(info.data()), const_cast<BYTE*>(bits)));
  if (!image || image->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return image;
}

bool SaveDibAsImage(const void* packed, LPCWSTR path, int format) {
  auto image = ImageFromPackedDib(packed);
  if (!image) return false;
  // Null parameters leave the encoder at its default settings.
  return SaveImageAs(image.get(), path, format, nullptr);
}

bool SaveDibAsJpeg(const void* packed, LPCWSTR path, UINT quality) {
  auto image = ImageFromPackedDib(packed);
  if (!image) return false;
  return SaveImageAsJpeg(image.get(), path, quality);
}

bool SaveImageAs(Gdiplus::Image* image, LPCWSTR path, int format, const Gdiplus::EncoderParameters* params) {
  // An unknown format number falls back to BMP, whatever extension the path has.
  // GetEncoderClsidByFormat answers -1 for the same number.
  if (format < IMAGE_FORMAT_BMP || format > IMAGE_FORMAT_PNG) format = IMAGE_FORMAT_BMP;
  return SaveImageByMimeType(image, path, kMimeTypes[format], params);
}

bool SaveImageByMimeType(Gdiplus::Image* image, LPCWSTR path, LPCWSTR mime, const Gdiplus::EncoderParameters* params) {
  if (!image || !path || !mime) return false;
  CLSID clsid;
  // Index 0 is a valid encoder, so only a negative result means failure.
  if (GetEncoderClsid(mime, &clsid) < 0) return false;
  return image->Save(path, &clsid, params) == Gdiplus::Ok;
}

bool SaveImageAsJpeg(Gdiplus::Image* image, LPCWSTR path, UINT quality) {
  // 250 is stored as 100. The parameter block holds the address of q, not its value, so q must
  // live until the save returns; it is a ULONG because the parameter is declared as a long.
  ULONG q = quality > 100 ? 100 : quality;
  Gdiplus::EncoderParameters params{1, {{Gdiplus::EncoderQuality, 1, EncoderParameterValueTypeLong, &q}}};
  return SaveImageByMimeType(image, path, L"image/jpeg", &params);
}

bool SaveImagesAsMultiPageTiff(const std::vector<Gdiplus::Image*>& images, LPCWSTR path) {
  if (images.empty() || !images[0] || !path) return false;
  CLSID clsid;
  if (GetEncoderClsid(L"image/tiff", &clsid) < 0) return false;
  // The parameter block points at this variable, so assigning a new flag later changes what the
  // next call does without rebuilding the block.
  ULONG flag = Gdiplus::EncoderValueMultiFrame;
  Gdiplus::EncoderParameters params{1, {{Gdiplus::EncoderSaveFlag, 1, EncoderParameterValueTypeLong, &flag}}};
  Gdiplus::Image* first = images[0];
  // The first Save creates the file and leaves the encoder open on this image, so the later pages
  // must be added through the same object.
  if (first->Save(path, &clsid, &params) != Gdiplus::Ok) return false;
  // A page that is null or cannot be added makes the result false but does not stop the loop, so
  // the remaining pages are still written.
  bool ok = true;
  flag = Gdiplus::EncoderValueFrameDimensionPage;
  for (size_t i = 1; i < images.size(); ++i)
    if (!images[i] || first->SaveAdd(images[i], &params) != Gdiplus::Ok) ok = false;
  // The flush finishes the multi-frame file, and it is reached even when a page has failed.
  flag = Gdiplus::EncoderValueFlush;
  if (first->SaveAdd(&params) != Gdiplus::Ok) ok = false;
  return ok;
}

// Stretches the picture to exactly the given size without keeping its proportions: 640 by 480
// drawn into 100 by 100 comes out squeezed.
std::unique_ptr<Gdiplus::Bitmap> ResizeImage(Gdiplus::Image* image, int width, int height) {
  if (!image) return nullptr;
  // The target has 16 bits per pixel and no alpha, so transparency does not survive the resize.
  auto out = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat16bppRGB565);
  if (out->GetLastStatus() != Gdiplus::Ok) return nullptr;
  Gdiplus::Graphics g(out.get());
  if (g.GetLastStatus() != Gdiplus::Ok) return nullptr;
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  if (g.DrawImage(image, 0, 0, width, height) != Gdiplus::Ok) return nullptr;
  return out;
}

// Returns the position in the list of encoders, or -1 for every failure, in which case *clsid is
// left as it was.
int GetEncoderClsid(LPCWSTR mime, CLSID* clsid) {
  if (!mime || !clsid) return -1;
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return -1;
  // The size is in bytes and exceeds count times the structure, because the strings the entries
  // point to lie in the same block. A failed allocation gives -1 instead of an exception.
  std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]);
  if (!buffer) return -1;
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.get());
  if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return -1;
  // The comparison is exact and case-sensitive, and the CLSID is copied out because the list is
  // freed on return.
  for (UINT i = 0; i < count; ++i)
    if (std::wcscmp(codecs[i].MimeType, mime) == 0) {
      *clsid = codecs[i].Clsid;
      return static_cast<int>(i);
    }
  return -1;
}

int GetEncoderClsidByFormat(int format, CLSID* clsid) {
  if (format < IMAGE_FORMAT_BMP || format > IMAGE_FORMAT_PNG) return -1;
  return GetEncoderClsid(kMimeTypes[format], clsid);
}

CString GetGdiplusStatusText(Gdiplus::Status status) {
  static const wchar_t* const kTexts[] = {
      L"The method call was successful.",
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the longer texts run over two lines
      L"There was an error on the method call, which is identified as something other than those defined by the "
      L"other elements of this enumeration.",
      L"One of the arguments passed to the method was not valid.",
      L" The operating system is out of memory and could not allocate memory to process the method call.",
      L"One of the arguments specified in the API call is already in use in another thread.",
      L"A buffer specified as an argument in the API call is not large enough to hold the data to be received.",
      L"The method is not implemented.",
      L"The method generated a Win32Error.",
      L"The object is in an invalid state to satisfy the API call. For example, calling GetColor from a pen that "
      L"isn't a single, solid color results in a WrongState status.",
      L"The method was aborted..",
      L"The specified image file or metafile cannot be found.",
      L"The method performed an arithmetic operation that produced a numeric overflow.",
      L"A write operation is not allowed on the specified file.",
      L"The specified image file format is not known.",
      L"The specified font family cannot be found. Either the font family name is incorrect or the font family is "
      L"not installed.",
      L"The specified style is not available for the specified font family.",
      L"The font retrieved from an HDC or LOGFONT is not a TrueType font and cannot be used with GDI+.",
      L"The version of GDI+ that is installed on the system is incompatible with the version with which the "
      L"application was compiled.",
      L"The GDI+ API is not in an initialized state.",
      L"The specified property does not exist in the image.",
      L"The specified property is not supported by the format of the image and, therefore, cannot be set.",
  };
  // The status value is the index, so the texts must stay in the order of the Gdiplus::Status
  // values, from Ok at 0 to PropertyNotSupported at 20.
  int i = static_cast<int>(status);
  // A status beyond the table, such as 21, gives an empty string.
  if (i < 0 || i >= static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]))) return CString();
  return CString(kTexts[i]);
}
