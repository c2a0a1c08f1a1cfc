// GdiPlus_test.cpp: images: encoders, load and save of each format, multi-page TIFF, GDI
// bitmap conversions and Graphics drawing.
#include "platform/gdiplus/GdiPlus.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/testing/TempDir.h"

using namespace Gdiplus;

namespace {

// The tests' temporary folder, with the wide names the image calls take.
struct TempDir : zplatform::base::testing::TempDir {
  TempDir() : zplatform::base::testing::TempDir("gdiplus") {}
  const std::string path = Narrow();
  std::wstring File(const char* name) const { return Wide(name).GetString(); }
};

bool EncoderFor(const wchar_t* mime, CLSID* clsid) {
  UINT n = 0, size = 0;
  if (GetImageEncodersSize(&n, &size) != Ok || size == 0) return false;
  std::unique_ptr<BYTE[]> buf(new BYTE[size]);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buf.get());
  if (GetImageEncoders(n, size, codecs) != Ok) return false;
  for (UINT i = 0; i < n; ++i)
    if (std::wstring(codecs[i].MimeType) == mime) {
      *clsid = codecs[i].Clsid;
      return true;
    }
  return false;
}

// A 16 x 8 picture of four colour blocks, the right half half-transparent when alpha is given.
std::unique_ptr<Bitmap> Blocks(bool alpha) {
  auto b = std::make_unique<Bitmap>(16, 8, alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB);
  const Color colours[4] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255), Color(255, 255, 255)};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      Color c = colours[(x / 8) + 2 * (y / 4)];
      if (alpha && x >= 8) c = Color(128, c.GetR(), c.GetG(), c.GetB());
      b->SetPixel(x, y, c);
    }
  return b;
}

// Largest channel difference; `centres` looks only at the middle of each block (lossy codecs
// blur the block edges).
int MaxDiff(Bitmap& a, Bitmap& b, bool centres = false) {
  int worst = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      if (centres && !((x % 8 == 3 || x % 8 == 4) && (y % 4 == 1 || y % 4 == 2))) continue;
      Color ca, cb;
      a.GetPixel(x, y, &ca);
      b.GetPixel(x, y, &cb);
      for (int sh = 0; sh < 32; sh += 8) {
        int d = static_cast<int>((ca.GetValue() >> sh) & 255) - static_cast<int>((cb.GetValue() >> sh) & 255);
        worst = std::max(worst, std::abs(d));
      }
    }
  return worst;
}

}  // namespace

TEST(GdiplusStartup, CountsAndRefusesOtherVersions) {
  GdiplusStartupInput in;
  ULONG_PTR token = 0;
  EXPECT_EQ(GdiplusStartup(&token, &in, nullptr), Ok);
  EXPECT_NE(token, 0u);
  GdiplusStartupInput v2;
  v2.GdiplusVersion = 2;
  ULONG_PTR t2 = 0;
  EXPECT_EQ(GdiplusStartup(&t2, &v2, nullptr), UnsupportedGdiplusVersion);
  EXPECT_EQ(GdiplusStartup(nullptr, &in, nullptr), InvalidParameter);
  GdiplusShutdown(token);
}

TEST(GetImageEncoders, OffersTheFiveMimeTypes) {
  UINT n = 0, size = 0;
  ASSERT_EQ(GetImageEncodersSize(&n, &size), Ok);
  EXPECT_EQ(n, 5u);
  std::unique_ptr<BYTE[]> buf(new BYTE[size]);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buf.get());
  EXPECT_EQ(GetImageEncoders(n, size - 1, codecs), InsufficientBuffer);
  ASSERT_EQ(GetImageEncoders(n, size, codecs), Ok);
  const wchar_t* mimes[] = {L"image/bmp", L"image/jpeg", L"image/gif", L"image/tiff", L"image/png"};
  for (UINT i = 0; i < n; ++i) EXPECT_EQ(std::wstring(codecs[i].MimeType), mimes[i]);
  CLSID c;
  EXPECT_FALSE(EncoderFor(L"IMAGE/PNG", &c));  // MIME types match exactly
}

TEST(ImageSave, RoundTripsEachFormat) {
  TempDir dir;
  struct Case {
    const wchar_t* mime;
    const char* file;
    bool alpha;
    int tolerance;  // at the block centres for JPEG, everywhere for the others
  } cases[] = {
      {L"image/png", "a.png", true, 1},   {L"image/png", "b.png", false, 0}, {L"image/bmp", "c.bmp", false, 0},
      {L"image/tiff", "d.tif", true, 1},  {L"image/tiff", "e.tif", false, 0}, {L"image/jpeg", "f.jpg", false, 40},
      {L"image/gif", "g.gif", false, 8},  // quantised to the GIF palette
  };
  for (const auto& c : cases) {
    CLSID clsid;
    ASSERT_TRUE(EncoderFor(c.mime, &clsid));
    auto src = Blocks(c.alpha);
    std::wstring path = dir.File(c.file);
    ASSERT_EQ(src->Save(path.c_str(), &clsid, nullptr), Ok) << c.file;
    std::unique_ptr<Bitmap> back(Bitmap::FromFile(path.c_str()));
    ASSERT_EQ(back->GetLastStatus(), Ok) << c.file;
    EXPECT_EQ(back->GetWidth(), 16u);
    EXPECT_EQ(back->GetHeight(), 8u);
    EXPECT_LE(MaxDiff(*src, *back, std::wstring(c.mime) == L"image/jpeg"), c.tolerance) << c.file;
  }
}

TEST(ImageSave, JpegQualityParameter) {
  TempDir dir;
  CLSID clsid;
  ASSERT_TRUE(EncoderFor(L"image/jpeg", &clsid));
  Bitmap noisy(64, 64, PixelFormat24bppRGB);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) noisy.SetPixel(x, y, Color(static_cast<BYTE>(x * 37 + y * 11), static_cast<BYTE>(y * 53), static_cast<BYTE>(x * y)));
  auto sizeAt = [&](ULONG q, const char* name) {
    EncoderParameters params{1, {{EncoderQuality, 1, EncoderParameterValueTypeLong, &q}}};
    std::wstring p = dir.File(name);
    EXPECT_EQ(noisy.Save(p.c_str(), &clsid, &params), Ok);
    struct stat st {};
    stat((dir.path + "/" + name).c_str(), &st);
    return st.st_size;
  };
  EXPECT_LT(sizeAt(5, "low.jpg"), sizeAt(95, "high.jpg"));
}

TEST(ImageSave, MultiPageTiff) {
  TempDir dir;
  CLSID clsid;
  ASSERT_TRUE(EncoderFor(L"image/tiff", &clsid));
  Bitmap a(4, 4, PixelFormat24bppRGB), b(6, 2, PixelFormat24bppRGB), c(2, 2, PixelFormat32bppARGB);
  ULONG flag = EncoderValueMultiFrame;
  EncoderParameters params{1, {{EncoderSaveFlag, 1, EncoderParameterValueTypeLong, &flag}}};
  std::wstring path = dir.File("pages.tif");
  ASSERT_EQ(a.Save(path.c_str(), &clsid, &params), Ok);
  flag = EncoderValueFrameDimensionPage;
  EXPECT_EQ(a.SaveAdd(&b, &params), Ok);
  EXPECT_EQ(a.SaveAdd(&c, &params), Ok);
  flag = EncoderValueFlush;
  EXPECT_EQ(a.SaveAdd(&params), Ok);
  EXPECT_EQ(a.SaveAdd(&params), WrongState);  // already flushed
  std::unique_ptr<Image> back(Image::FromFile(path.c_str()));
  ASSERT_EQ(back->GetLastStatus(), Ok);
  ASSERT_EQ(back->GetFrameCount(&FrameDimensionPage), 3u);
  const UINT widths[] = {4, 6, 2};
  for (UINT i = 0; i < 3; ++i) {
    EXPECT_EQ(back->SelectActiveFrame(&FrameDimensionPage, i), Ok);
    EXPECT_EQ(back->GetWidth(), widths[i]);
  }
  EXPECT_EQ(back->SelectActiveFrame(&FrameDimensionPage, 3), InvalidParameter);
}

TEST(ImageFromFile, ReportsMissingAndUnknownFiles) {
  TempDir dir;
  std::unique_ptr<Image> none(Image::FromFile(dir.File("missing.png").c_str()));
  EXPECT_EQ(none->GetLastStatus(), FileNotFound);
  EXPECT_EQ(none->GetWidth(), 0u);
  FILE* f = std::fopen((dir.path + "/junk.png").c_str(), "w");
  std::fputs("this is no picture", f);
  std::fclose(f);
  std::unique_ptr<Image> junk(Image::FromFile(dir.File("junk.png").c_str()));
  EXPECT_EQ(junk->GetLastStatus(), UnknownImageFormat);
  Bitmap b(2, 2);
  CLSID bogus{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_NE(b.Save(dir.File("x.bin").c_str(), &bogus, nullptr), Ok);
}

// A TIFF of a few bytes whose header claims the largest picture: with little address space
// left, loading must answer a status instead of throwing through the caller.
TEST(ImageFromFile, HugeTiffClaimGivesAStatus) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address-space limit does not mix with the address sanitizer";
#else
  TempDir dir;
  std::string tiff("II*\0\x08\0\0\0", 8);
  auto u16 = [&](unsigned v) { tiff += static_cast<char>(v & 0xFF); tiff += static_cast<char>(v >> 8); };
  auto u32 = [&](unsigned v) { u16(v & 0xFFFF); u16(v >> 16); };
  auto entry = [&](unsigned tag, unsigned type, unsigned value) {
    u16(tag);
    u16(type);
    u32(1);
    if (type == 3) {
      u16(value);
      u16(0);
    } else {
      u32(value);
    }
  };
  u16(8);
  entry(256, 3, 32767);  // width
  entry(257, 3, 32767);  // length
  entry(258, 3, 8);      // bits per sample
  entry(262, 3, 1);      // black is zero
  entry(273, 4, 8);      // strip offset
  entry(277, 3, 1);      // samples per pixel
  entry(278, 3, 32767);  // rows per strip
  entry(279, 4, 1);      // strip byte count
  u32(0);
  const std::string path = dir.path + "/huge.tif";
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(tiff.data(), 1, tiff.size(), f);
  std::fclose(f);
  const std::wstring wide = dir.File("huge.tif");
  EXPECT_EXIT(
      {
        rlimit lim{};
        getrlimit(RLIMIT_AS, &lim);
        long pages = 0;
        FILE* statm = std::fopen("/proc/self/statm", "r");
        if (statm && std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        if (statm) std::fclose(statm);
        lim.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (512u << 20);
        setrlimit(RLIMIT_AS, &lim);
        std::unique_ptr<Image> image(Image::FromFile(wide.c_str()));
        std::_Exit(image && image->GetLastStatus() != Ok && image->GetWidth() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
#endif
}

TEST(BitmapGetHBITMAP, LaysThePictureOverTheBackground) {
  auto src = Blocks(true);
  HBITMAP bm = nullptr;
  ASSERT_EQ(src->GetHBITMAP(Color(255, 0, 0, 0), &bm), Ok);
  BITMAP info{};
  GetObject(bm, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 16);
  EXPECT_EQ(info.bmBitsPixel, 32);
  const auto* px = static_cast<const uint32_t*>(info.bmBits);
  EXPECT_EQ(px[0], 0xFFFF0000u);  // opaque red stays
  EXPECT_NEAR(static_cast<int>((px[8] >> 8) & 255), 128, 1);  // half green over black
  EXPECT_EQ(px[8] >> 24, 255u);
  DeleteObject(bm);
  std::unique_ptr<Bitmap> back(Bitmap::FromHBITMAP(bm, nullptr));
  EXPECT_EQ(back->GetLastStatus(), InvalidParameter);  // deleted
}

TEST(Graphics, DrawImageResizesInto565Bitmap) {
  Bitmap src(40, 40, PixelFormat24bppRGB);
  {
    Graphics g(&src);
    SolidBrush blue(Color(0, 0, 255));
    EXPECT_EQ(g.Clear(Color(255, 0, 0)), Ok);
    EXPECT_EQ(g.FillRectangle(&blue, 20, 0, 20, 40), Ok);
  }
  Bitmap dst(10, 10, PixelFormat16bppRGB565);
  Graphics g(&dst);
  ASSERT_EQ(g.GetLastStatus(), Ok);
  EXPECT_EQ(g.SetInterpolationMode(InterpolationModeHighQualityBicubic), Ok);
  EXPECT_EQ(g.DrawImage(&src, 0, 0, 10, 10), Ok);
  Color left, right;
  dst.GetPixel(1, 5, &left);
  dst.GetPixel(8, 5, &right);
  EXPECT_EQ(left.GetValue(), Color(255, 0, 0).GetValue());
  EXPECT_EQ(right.GetValue(), Color(0, 0, 255).GetValue());
  Graphics bad(static_cast<Image*>(nullptr));
  EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);
}

TEST(Graphics, DrawsIntoADeviceContextWithColourKey) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(dc, 4, 1);
  HGDIOBJ old = SelectObject(dc, bm);
  Bitmap src(4, 1, PixelFormat24bppRGB);
  src.SetPixel(0, 0, Color(255, 0, 255));
  src.SetPixel(1, 0, Color(0, 255, 0));
  src.SetPixel(2, 0, Color(255, 0, 255));
  src.SetPixel(3, 0, Color(0, 255, 0));
  ImageAttributes keyed;
  keyed.SetColorKey(Color(255, 0, 255), Color(255, 0, 255));
  Graphics g(dc);
  ASSERT_EQ(g.GetLastStatus(), Ok);
  EXPECT_EQ(g.DrawImage(&src, Rect(0, 0, 4, 1), 0, 0, 4, 1, UnitPixel, &keyed), Ok);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bm);
}
