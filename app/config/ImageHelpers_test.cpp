// ImageHelpers_test.cpp: kind detection, loading, saving by format, packed DIBs, multi-page TIFF,
// resizing and the status texts.
#include "app/config/ImageHelpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/testing/TempDir.h"

namespace {

// The tests' temporary folder, with byte-vector files.
struct TempDir : zplatform::base::testing::TempDir {
  TempDir() : zplatform::base::testing::TempDir("images") {}
  // The base is built before this member, so Narrow() already works in the initialiser.
  const std::string path = Narrow();
  CString File(const char* name) const { return Wide(name); }
  // Opening with "wb" creates the file even for an empty vector, which gives the loading test its
  // zero-byte empty.png.
  void Write(const char* name, const std::vector<BYTE>& bytes) const {
    FILE* f = std::fopen((path + "/" + name).c_str(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);  // an empty vector has no data
    std::fclose(f);
  }
  // A file that cannot be opened reads as an empty vector, just like a file of zero bytes.
  std::vector<BYTE> Read(const char* name) const {
    std::vector<BYTE> out;
    FILE* f = std::fopen((path + "/" + name).c_str(), "rb");
    if (!f) return out;
    // An int, so that EOF stays distinct from the byte 0xFF, which every JPEG file contains.
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<BYTE>(c));
    std::fclose(f);
    return out;
  }
};

// A packed 24-bit DIB of 2 x 2 (bottom-up): bottom row blue, white; top row red, green.
std::vector<BYTE> PackedDib() {
  // A row takes 2 x 3 = 6 bytes and is padded to a multiple of four, so 8; the whole is 14 + 40 +
  // 16 = 70 bytes.
  std::vector<BYTE> d(14 + 40 + 2 * 8, 0);
  // 0x4D42 is stored low byte first and so reads "BM"; the bits start at 14 + 40 = 54 because
  // 24-bit pictures have no colour table here.
  BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(d.size()), 0, 0, 54};
  std::memcpy(d.data(), &fh, 14);
  // The positive height of 2 is what makes the rows bottom-up.
  BITMAPINFOHEADER bh{40, 2, 2, 1, 24, BI_RGB, 16, 0, 0, 0, 0};
  std::memcpy(d.data() + 14, &bh, 40);
  const BYTE rows[2][6] = {{255, 0, 0, 255, 255, 255}, {0, 0, 255, 0, 255, 0}};  // B G R per pixel
  std::memcpy(d.data() + 54, rows[0], 6);
  // The second row starts at 54 + 8 = 62, not 60; the two padding bytes between keep the zeros of
  // the vector's fill.
  std::memcpy(d.data() + 62, rows[1], 6);
  return d;
}

}  // namespace

// TIFF appears in both byte orders, and a PNG signature cut to four bytes must give 5, so those
// four alone do not make a PNG.
TEST(DetectImageFormat, FirstBytesInOrder) {
  struct Case {
    std::vector<BYTE> head;
    int code;
  } cases[] = {
      {{'B', 'M', 0}, 0},
      {{0xFF, 0xD8, 0xFF}, 2},
      {{'G', 'I', 'F', '8'}, 3},
      {{'I', 'I', 42, 0}, 1},
      {{'M', 'M', 0, 42}, 1},
      {{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0}, 4},
      {{0x89, 0x50, 0x4E, 0x47}, 5},
      {{42}, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectImageFormat(c.head.data(), c.head.size()), c.code) << c.code;
}

TEST(LoadImageFile, DamagedAndTinyFilesGiveCodeAndNone) {
  TempDir dir;
  // The GIF signature is whole but no picture follows, so the code is 3 although loading fails:
  // detection does not depend on decoding.
  dir.Write("bad.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 2});
  dir.Write("one.bin", {42});
  dir.Write("empty.png", {});
  int code = -1;
  EXPECT_EQ(LoadImageFile(dir.File("bad.gif"), &code), nullptr);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(LoadImageFile(dir.File("one.bin"), &code), nullptr);
  EXPECT_EQ(code, 5);
  // The case before left 5 here; without the reset the next check would pass even if nothing were
  // written.
  code = -1;
  EXPECT_EQ(LoadImageFile(dir.File("empty.png"), &code), nullptr);
  EXPECT_EQ(code, 5);
  EXPECT_EQ(LoadImageFile(dir.File("missing.png"), &code), nullptr);
  EXPECT_EQ(LoadBitmapFile(dir.File("missing.png")), nullptr);
}

TEST(SaveDibAsImage, EachFormatAndUnknownCodesAsBmp) {
  TempDir dir;
  std::vector<BYTE> dib = PackedDib();
  // `detected` differs from `format` only for 9, which falls back to BMP and so reads back as 0.
  struct Case {
    int format;
    const char* file;
    int detected;
  } cases[] = {{0, "a.bmp", 0}, {1, "a.tif", 1}, {2, "a.jpg", 2}, {3, "a.gif", 3}, {4, "a.bmp.png", 4}, {9, "nine.img", 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(SaveDibAsImage(dib.data(), dir.File(c.file), c.format)) << c.file;
    int code = -1;
    auto image = LoadImageFile(dir.File(c.file), &code);  // a PNG named .bmp is still a PNG
    ASSERT_NE(image, nullptr) << c.file;
    EXPECT_EQ(code, c.detected) << c.file;
    EXPECT_EQ(image->GetWidth(), 2u);
  }
  // The packed rows are bottom-up: the top-left pixel is red.
  auto png = LoadImageFile(dir.File("a.bmp.png"), nullptr);
  Gdiplus::Color c;
  // Pixels are compared in the PNG because it is lossless; JPEG could shift the colours.
  png->GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetValue(), Gdiplus::Color(255, 0, 0).GetValue());
  // Bottom right is the second pixel of the first stored row: white.
  png->GetPixel(1, 1, &c);
  EXPECT_EQ(c.GetValue(), Gdiplus::Color(255, 255, 255).GetValue());
  EXPECT_FALSE(SaveDibAsImage(nullptr, dir.File("x.bmp"), 0));
  // As long as the valid DIB but all zeros, so it has to be refused for its header; the function
  // gets no length to judge by.
  std::vector<BYTE> notDib(70, 0);
  EXPECT_FALSE(SaveDibAsImage(notDib.data(), dir.File("x.bmp"), 0));
}

TEST(SaveImageAsJpeg, QualityAbove100SavesAs100) {
  TempDir dir;
  auto dib = PackedDib();
  auto image = ImageFromPackedDib(dib.data());
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(SaveImageAsJpeg(image.get(), dir.File("250.jpg"), 250));
  ASSERT_TRUE(SaveImageAsJpeg(image.get(), dir.File("100.jpg"), 100));
  // Equal bytes show that 250 was encoded as 100; the asserts above rule out two missing files
  // comparing equal.
  EXPECT_EQ(dir.Read("250.jpg"), dir.Read("100.jpg"));
  EXPECT_TRUE(SaveDibAsJpeg(dib.data(), dir.File("dib.jpg"), 80));
  EXPECT_FALSE(SaveImageAsJpeg(nullptr, dir.File("none.jpg"), 80));
}

TEST(SaveImagesAsMultiPageTiff, ThreePagesOrNothing) {
  TempDir dir;
  // Three sizes, so the pages differ from each other.
  Gdiplus::Bitmap a(3, 3), b(4, 4), c(5, 5);
  std::vector<Gdiplus::Image*> pages{&a, &b, &c};
  ASSERT_TRUE(SaveImagesAsMultiPageTiff(pages, dir.File("three.tif")));
  int code = -1;
  auto back = LoadImageFile(dir.File("three.tif"), &code);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(back->GetFrameCount(&Gdiplus::FrameDimensionPage), 3u);
  EXPECT_FALSE(SaveImagesAsMultiPageTiff({}, dir.File("none.tif")));
  // Holds whether the file was never created or was left with no bytes.
  EXPECT_TRUE(dir.Read("none.tif").empty());
}

TEST(ResizeImage, GivesA16BitPictureWithoutAlpha) {
  Gdiplus::Bitmap src(8, 8, PixelFormat32bppARGB);  // fully transparent
  auto out = ResizeImage(&src, 3, 2);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetWidth(), 3u);
  EXPECT_EQ(out->GetHeight(), 2u);
  EXPECT_EQ(out->GetPixelFormat(), PixelFormat16bppRGB565);
  Gdiplus::Color c;
  out->GetPixel(1, 1, &c);
  // The 5-6-5 format has no alpha bits, so even a transparent source reads back opaque.
  EXPECT_EQ(c.GetA(), 255);
  EXPECT_EQ(ResizeImage(nullptr, 3, 2), nullptr);
  EXPECT_EQ(ResizeImage(&src, 0, 2), nullptr);
}

TEST(LoadBitmapFile, GivesAnOpaqueBitmap) {
  TempDir dir;
  Gdiplus::Bitmap src(2, 1, PixelFormat32bppARGB);
  // White with alpha 0: the white must vanish, which shows that the pixel is blended and not
  // merely stripped of its alpha.
  src.SetPixel(0, 0, Gdiplus::Color(0, 255, 255, 255));
  src.SetPixel(1, 0, Gdiplus::Color(255, 10, 20, 30));
  ASSERT_TRUE(SaveImageAs(&src, dir.File("p.png"), 4, nullptr));
  HBITMAP bm = LoadBitmapFile(dir.File("p.png"));
  ASSERT_NE(bm, nullptr);
  BITMAP info{};
  GetObject(bm, sizeof info, &info);
  // GDI fills bmBits only for a DIB section, so this read needs LoadBitmapFile to return one. Both
  // pixels lie in one row, so row order plays no part; 10, 20, 30 become 0A, 14, 1E.
  const auto* px = static_cast<const uint32_t*>(info.bmBits);
  EXPECT_EQ(px[0], 0xFF000000u);  // transparent over opaque black
  EXPECT_EQ(px[1], 0xFF0A141Eu);
  DeleteObject(bm);
}

TEST(GetEncoderClsid, ByMimeTypeAndFormat) {
  CLSID a, b;
  // The result is a position in the encoder list, not a format code; for PNG both happen to be 4,
  // while TIFF has code 1 and position 3.
  EXPECT_EQ(GetEncoderClsid(L"image/png", &a), 4);
  EXPECT_EQ(GetEncoderClsidByFormat(4, &b), 4);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(GetEncoderClsidByFormat(1, &b), 3);  // TIFF is fourth in the encoder list
  EXPECT_EQ(GetEncoderClsid(L"image/PNG", &a), -1);
  // No fallback to BMP here, unlike SaveDibAsImage with an unknown code.
  EXPECT_EQ(GetEncoderClsidByFormat(5, &a), -1);
}

TEST(GetGdiplusStatusText, ExactTexts) {
  EXPECT_EQ(GetGdiplusStatusText(Gdiplus::Ok), CString(L"The method call was successful."));
  // The leading space here and the double full stop below belong to the expected texts.
  EXPECT_EQ(GetGdiplusStatusText(Gdiplus::OutOfMemory).Left(4), CString(L" The"));
  EXPECT_EQ(GetGdiplusStatusText(Gdiplus::Aborted), CString(L"The method was aborted.."));
  EXPECT_EQ(GetGdiplusStatusText(Gdiplus::PropertyNotSupported).Right(14), CString(L"cannot be set."));
  EXPECT_TRUE(GetGdiplusStatusText(static_cast<Gdiplus::Status>(21)).IsEmpty());
  EXPECT_TRUE(GetGdiplusStatusText(static_cast<Gdiplus::Status>(-1)).IsEmpty());
}
