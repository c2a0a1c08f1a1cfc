// ImageHelpers.h: picture-file helpers over the image library: open a picture and tell its kind
// from its first bytes, turn a picture file into a GDI bitmap, save pictures (or a packed DIB
// such as a captured frame) by the encoder of a MIME type, write multi-page TIFF files,
// re-sample a picture, and the English texts of the image library's status codes.
// Free functions without state of their own; any thread. They report failure only through
// their results and delete every object they make on the way.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Guid.h"
#include "platform/gdiplus/GdiPlus.h"

// Picture format codes (also the "SnapshotFormat" setting).
enum ImageFormatCode {
  IMAGE_FORMAT_BMP = 0,
  IMAGE_FORMAT_TIFF = 1,
  IMAGE_FORMAT_JPEG = 2,
  IMAGE_FORMAT_GIF = 3,
  IMAGE_FORMAT_PNG = 4,
  IMAGE_FORMAT_OTHER = 5,  // detection only
};

// The format code of a file's first bytes (up to 9 of them).
int DetectImageFormat(const BYTE* head, size_t length);

// Opens the picture; `format` (may be null) gets the detected code, 5 when nothing was read.
std::unique_ptr<Gdiplus::Bitmap> LoadImageFile(LPCWSTR path, int* format);
// The picture as a 32-bit bitmap over opaque black; null on failure. The caller deletes it.
HBITMAP LoadBitmapFile(LPCWSTR path);

// A packed DIB: the bytes of a BMP file in memory (file header, information header, colour
// table, bits). The colour table has biClrUsed entries, or 2/16/256 for 1/4/8 bits.
std::unique_ptr<Gdiplus::Bitmap> ImageFromPackedDib(const void* packedDib);
// Codes outside 0 to 4 save as BMP.
bool SaveDibAsImage(const void* packedDib, LPCWSTR path, int format);
bool SaveDibAsJpeg(const void* packedDib, LPCWSTR path, UINT quality);

bool SaveImageAs(Gdiplus::Image* image, LPCWSTR path, int format, const Gdiplus::EncoderParameters* params);
bool SaveImageByMimeType(Gdiplus::Image* image, LPCWSTR path, LPCWSTR mimeType,
                         const Gdiplus::EncoderParameters* params);
// Quality above 100 saves as 100.
bool SaveImageAsJpeg(Gdiplus::Image* image, LPCWSTR path, UINT quality);
// One page per picture, in order; false for an empty list or any failing page (the other
// pages are still written).
bool SaveImagesAsMultiPageTiff(const std::vector<Gdiplus::Image*>& images, LPCWSTR path);

// A 16-bit (5-6-5) bitmap of exactly width x height with the picture stretched into it at
// high-quality bicubic interpolation; null on failure. The source stays with the caller.
std::unique_ptr<Gdiplus::Bitmap> ResizeImage(Gdiplus::Image* image, int width, int height);

// The index of the encoder of the MIME type (exact match) and its class id, or -1.
int GetEncoderClsid(LPCWSTR mimeType, CLSID* clsid);
int GetEncoderClsidByFormat(int format, CLSID* clsid);

// The English text of a status; empty for values outside 0 to 20.
CString GetGdiplusStatusText(Gdiplus::Status status);
