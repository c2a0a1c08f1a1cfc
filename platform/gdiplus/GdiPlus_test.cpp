// GdiPlus_test.cpp: images: encoders, load and save of each format, multi-page TIFF, GDI
// bitmap conversions and Graphics drawing.
#include "platform/gdiplus/GdiPlus.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gdi/testing/AddressSpace.h"
#include "platform/base/testing/TempDir.h"

using namespace Gdiplus;


namespace {

// The tests' temporary folder, with the wide names the image calls take.
struct TempDir : zplatform::base::testing::TempDir {
  TempDir() : zplatform::base::testing::TempDir("gdiplus") {}
  // The base class is constructed before this member, so Narrow() can already be called here.
  const std::string path = Narrow();
  std::wstring File(const char* name) const { return Wide(name).GetString(); }
  // Writes the file and answers its wide name, as the image calls take it.
  std::wstring Write(const char* name, const std::string& bytes) const {
    // The qualified name is needed: this Write hides the one in the base class, and a plain call
    // would recurse without end.
    zplatform::base::testing::TempDir::Write(name, bytes);
    return File(name);
  }
};

// Asks for the sizes, fetches the table and compares the MIME types exactly. On false, clsid is
// left unwritten, so callers must check the result before using it.
bool EncoderFor(const wchar_t* mime, CLSID* clsid) {
  UINT n = 0, size = 0;
  if (GetImageEncodersSize(&n, &size) != Ok || size == 0) return false;
  // The byte count covers the descriptors and the texts they point to, so one buffer holds both.
  // The class id is copied out by value and stays usable after the buffer is freed.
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
      // The column half gives 0 or 1 and the row half adds 0 or 2. Pixel (9, 5) gives 1 + 2 * 1 =
      // 3, which is white.
      Color c = colours[(x / 8) + 2 * (y / 4)];
      // Only the alpha changes; the colour stays straight, so the green block holds (128, 0, 255,
      // 0).
      if (alpha && x >= 8) c = Color(128, c.GetR(), c.GetG(), c.GetB());
      b->SetPixel(x, y, c);
    }
  return b;
}

// Largest channel difference; `centres` looks only at the middle of each block (lossy codecs
// blur the block edges).
int MaxDiff(Bitmap& a, Bitmap& b, bool centres = false) {
  // Both pictures must be at least 16 x 8, since the loops run over that fixed size and the
  // results of GetPixel are not checked.
  int worst = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      // Keeps four pixels of each 8 x 4 block: (3, 1) is compared, while (7, 1) touches the next
      // block and is skipped.
      if (centres && !((x % 8 == 3 || x % 8 == 4) && (y % 4 == 1 || y % 4 == 2))) continue;
      Color ca, cb;
      a.GetPixel(x, y, &ca);
      b.GetPixel(x, y, &cb);
      // The shifts 0, 8, 16 and 24 take in blue, green, red and alpha, so a format that drops the
      // alpha of a half-transparent block shows a difference of 255 - 128 = 127.
      for (int sh = 0; sh < 32; sh += 8) {
        int d = static_cast<int>((ca.GetValue() >> sh) & 255) - static_cast<int>((cb.GetValue() >> sh) & 255);
        worst = std::max(worst, std::abs(d));
      }
    }
  return worst;
}

// Big-endian and little-endian fields for hand-made picture files.
void Be32(std::string& s, uint32_t v) {
  // The cast keeps the low byte of each shifted value, so 0x00001F40 is written as 00 00 1F 40.
  for (int sh = 24; sh >= 0; sh -= 8) s += static_cast<char>(v >> sh);
}
void Le16(std::string& s, unsigned v) {
  // Low byte first: 8000, which is 0x1F40, becomes 40 1F. Bits above the sixteenth are dropped, so
  // wider values must be split by the caller.
  s += static_cast<char>(v);
  s += static_cast<char>(v >> 8);
}

// Computes the CRC-32 that PNG chunks carry, bit by bit without a table. An empty input gives 0,
// because the starting value is simply inverted at the end.
uint32_t Crc32(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  // The bytes must be taken as unsigned; a negative char would extend its sign into the upper bits
  // of c and spoil the checksum.
  for (unsigned char b : bytes) {
    c ^= b;
    // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only when a one is shifted out.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

void PngChunk(std::string& png, const char* type, const std::string& data) {
  // The length counts the data alone, while the checksum below covers the type and the data. A
  // chunk without data, such as IEND, therefore takes 4 + 4 + 4 = 12 bytes.
  Be32(png, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  Be32(png, Crc32(body));
}

// A PNG whose header claims width x height RGBA pixels, with a few bytes of pixel data.
std::string PngClaiming(uint32_t width, uint32_t height) {
  // Literals in these builders are given an explicit length because most hold zero bytes, at which
  // a plain C string would end. The count must be changed together with the literal.
  std::string png("\x89PNG\r\n\x1a\n", 8), ihdr;
  Be32(ihdr, width);
  Be32(ihdr, height);
  // The 5 bytes after the two sizes complete the 13 byte header: 8 bits per channel, colour type 6
  // (RGBA), and zero for compression, filter and interlace.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  PngChunk(png, "IHDR", ihdr);
  PngChunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  // The chunks carry correct checksums, so a reader that verifies them still gets as far as
  // judging the claimed size.
  PngChunk(png, "IEND", "");
  return png;
}

// A baseline grey JPEG whose frame header claims width x height, with a few coded bytes.
std::string JpegClaiming(unsigned width, unsigned height) {
  std::string j("\xFF\xD8", 2);
  // The segment length 0x43 is 67: 2 bytes for the length itself, 1 for the table number and 64
  // table entries.
  j += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');  // quantisation table 0
  j += std::string("\xFF\xC0\x00\x0B\x08", 5);
  // JPEG stores the height before the width, both high byte first, so 8000 is written as 1F 40.
  // Swapping the two would go unnoticed in the tests here, as their claims are square.
  j += static_cast<char>(height >> 8);
  j += static_cast<char>(height);
  j += static_cast<char>(width >> 8);
  j += static_cast<char>(width);
  j += std::string("\x01\x01\x11\x00", 4);
  j += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
  j += std::string(16, '\x00');
  j += std::string("\xFF\xD9", 2);
  return j;
}

// A GIF whose logical screen is width x height, with one 1 x 1 frame.
std::string GifClaiming(unsigned width, unsigned height) {
  std::string g("GIF89a", 6);
  // The claim sits in the logical screen size alone; the single frame stays at 1 x 1, so a reader
  // that looked just at the frame would miss it.
  Le16(g, width);
  Le16(g, height);
  g += std::string("\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 9);  // two colours
  g += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
  g += std::string("\x02\x02\x44\x01\x00\x3B", 6);
  return g;
}

// A 24-bit BMP whose header claims width x height, with no pixels after it.
std::string BmpClaiming(int width, int height) {
  std::string b("BM", 2);
  // Built from two Le16 calls because Le16 writes 16 bits; the low half goes first to keep the
  // whole field little-endian.
  auto le32 = [&](uint32_t v) { Le16(b, v & 0xFFFF), Le16(b, v >> 16); };
  // The file header: 54 as the file size, a reserved zero, and 54 as the offset of the pixels,
  // being 14 bytes of file header plus 40 of info header.
  le32(54), le32(0), le32(54);
  // A positive height means that the rows are stored from the bottom up, which matters to the RLE
  // test that builds on this header.
  le32(40), le32(static_cast<uint32_t>(width)), le32(static_cast<uint32_t>(height));
  Le16(b, 1), Le16(b, 24);
  // The six zero fields are compression, image size, two resolutions and two colour counts. They
  // bring the header to 54 bytes, and tests patch single fields in it by byte offset.
  for (int i = 0; i < 6; ++i) le32(0);
  return b;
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
  // A null token is refused even with a valid version, since there would be nowhere to return it.
  EXPECT_EQ(GdiplusStartup(nullptr, &in, nullptr), InvalidParameter);
  // One start-up above succeeded, so one shutdown balances the count; the refused ones need none.
  GdiplusShutdown(token);
}

TEST(GetImageEncoders, OffersTheFiveMimeTypes) {
  UINT n = 0, size = 0;
  ASSERT_EQ(GetImageEncodersSize(&n, &size), Ok);
  EXPECT_EQ(n, 5u);
  std::unique_ptr<BYTE[]> buf(new BYTE[size]);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buf.get());
  // One byte too few must be refused as a whole, because the texts share the buffer with the
  // descriptors.
  EXPECT_EQ(GetImageEncoders(n, size - 1, codecs), InsufficientBuffer);
  ASSERT_EQ(GetImageEncoders(n, size, codecs), Ok);
  const wchar_t* mimes[] = {L"image/bmp", L"image/jpeg", L"image/gif", L"image/tiff", L"image/png"};
  // The order of the table is checked too, not just its content.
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
      {L"image/png", "a.png", true, 0},   {L"image/png", "b.png", false, 0}, {L"image/bmp", "c.bmp", false, 0},
      {L"image/tiff", "d.tif", true, 0},  {L"image/tiff", "e.tif", false, 0}, {L"image/jpeg", "f.jpg", false, 40},
      {L"image/gif", "g.gif", false, 8},  // quantised to the GIF palette
  };
  // Alpha is asked of PNG and TIFF alone. The other rows use opaque pictures, where a loaded alpha
  // other than 255 would count as a difference.
  for (const auto& c : cases) {
    CLSID clsid;
    ASSERT_TRUE(EncoderFor(c.mime, &clsid));
    auto src = Blocks(c.alpha);
    std::wstring path = dir.File(c.file);
    ASSERT_EQ(src->Save(path.c_str(), &clsid, nullptr), Ok) << c.file;
    // The picture is compared after a trip through the file, so an error in either the encoder or
    // the loader for that format fails the case.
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
  // The casts wrap modulo 256, so (10, 5) gets red 370 + 55 = 425, kept as 169. The resulting fine
  // detail makes the file size depend clearly on the quality; a flat picture would compress well
  // at either setting.
  Bitmap noisy(64, 64, PixelFormat24bppRGB);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) noisy.SetPixel(x, y, Color(static_cast<BYTE>(x * 37 + y * 11), static_cast<BYTE>(y * 53), static_cast<BYTE>(x * y)));
  auto sizeAt = [&](ULONG q, const char* name) {
    // The parameter holds a pointer to q, not its value, so q has to live until Save returns.
    // Being the lambda's own copy, it does.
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
  // params points at flag, so assigning to flag below changes what the next call reads without
  // rebuilding the structure.
  EncoderParameters params{1, {{EncoderSaveFlag, 1, EncoderParameterValueTypeLong, &flag}}};
  std::wstring path = dir.File("pages.tif");
  // This writes page one from a and leaves the file open on a, which is why every later SaveAdd
  // goes through a as well.
  ASSERT_EQ(a.Save(path.c_str(), &clsid, &params), Ok);
  flag = EncoderValueFrameDimensionPage;
  EXPECT_EQ(a.SaveAdd(&b, &params), Ok);
  EXPECT_EQ(a.SaveAdd(&c, &params), Ok);
  flag = EncoderValueFlush;
  EXPECT_EQ(a.SaveAdd(&params), Ok);
  EXPECT_EQ(a.SaveAdd(&params), WrongState);  // already flushed
  // The file is read back only after the flush, which closes it.
  std::unique_ptr<Image> back(Image::FromFile(path.c_str()));
  ASSERT_EQ(back->GetLastStatus(), Ok);
  ASSERT_EQ(back->GetFrameCount(&FrameDimensionPage), 3u);
  // The three widths differ, so a page that is lost, repeated or out of order is noticed.
  const UINT widths[] = {4, 6, 2};
  for (UINT i = 0; i < 3; ++i) {
    EXPECT_EQ(back->SelectActiveFrame(&FrameDimensionPage, i), Ok);
    EXPECT_EQ(back->GetWidth(), widths[i]);
  }
  // Frame indexes start at 0, so with three pages 3 is the first one out of range.
  EXPECT_EQ(back->SelectActiveFrame(&FrameDimensionPage, 3), InvalidParameter);
}

TEST(ImageFromFile, ReportsMissingAndUnknownFiles) {
  TempDir dir;
  // A failed load still returns an object to own and delete; the failure is in its status and its
  // size is 0.
  std::unique_ptr<Image> none(Image::FromFile(dir.File("missing.png").c_str()));
  EXPECT_EQ(none->GetLastStatus(), FileNotFound);
  EXPECT_EQ(none->GetWidth(), 0u);
  FILE* f = std::fopen((dir.path + "/junk.png").c_str(), "w");
  std::fputs("this is no picture", f);
  std::fclose(f);
  // The .png name does not help, since the kind is detected from the content.
  std::unique_ptr<Image> junk(Image::FromFile(dir.File("junk.png").c_str()));
  EXPECT_EQ(junk->GetLastStatus(), UnknownImageFormat);
  Bitmap b(2, 2);
  CLSID bogus{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_NE(b.Save(dir.File("x.bin").c_str(), &bogus, nullptr), Ok);
}

// A TIFF of a few bytes whose header claims the largest picture: with little address space
// left, loading must answer a status instead of throwing through the caller.
TEST(ImageFromFile, HugeTiffClaimGivesAStatus) {
  if (zplatform::gdi::testing::kAddressSanitizer)
    GTEST_SKIP() << "the address-space limit does not mix with the address sanitizer";
  TempDir dir;
  // The header gives little-endian order and puts the first directory at offset 8, directly after
  // these 8 bytes.
  std::string tiff("II*\0\x08\0\0\0", 8);
  auto u16 = [&](unsigned v) { tiff += static_cast<char>(v & 0xFF); tiff += static_cast<char>(v >> 8); };
  auto u32 = [&](unsigned v) { u16(v & 0xFFFF); u16(v >> 16); };
  auto entry = [&](unsigned tag, unsigned type, unsigned value) {
    u16(tag);
    u16(type);
    u32(1);
    // Type 3 is a 16-bit value, stored in the first half of the 4 byte value field and padded with
    // zero; 32767 becomes FF 7F 00 00. Type 4 fills the whole field.
    if (type == 3) {
      u16(value);
      u16(0);
    } else {
      u32(value);
    }
  };
  // The count must match the entry calls that follow, and TIFF wants the entries in ascending tag
  // order. The whole file is 8 + 2 + 8 * 12 + 4 = 110 bytes.
  u16(8);
  entry(256, 3, 32767);  // width
  entry(257, 3, 32767);  // length
  entry(258, 3, 8);      // bits per sample
  entry(262, 3, 1);      // black is zero
  entry(273, 4, 8);      // strip offset
  entry(277, 3, 1);      // samples per pixel
  entry(278, 3, 32767);  // rows per strip
  entry(279, 4, 1);      // strip byte count
  // A zero offset to the next directory ends the list, so there is one page.
  u32(0);
  const std::string path = dir.path + "/huge.tif";
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(tiff.data(), 1, tiff.size(), f);
  std::fclose(f);
  const std::wstring wide = dir.File("huge.tif");
  // The limit would hold for the rest of the process, so the load runs in a child. Its verdict
  // comes back as the exit code, and _Exit runs no destructors there, leaving the temporary folder
  // to the parent. The claim of 32767 x 32767 pixels at 4 bytes is about 4 GB against a limit of
  // 512 MB.
  EXPECT_EXIT(
      {
        zplatform::gdi::testing::LimitAddressSpace(512u << 20);
        std::unique_ptr<Image> image(Image::FromFile(wide.c_str()));
        std::_Exit(image && image->GetLastStatus() != Ok && image->GetWidth() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// GDI+ keeps 32bppARGB pixels as straight colours: what goes in comes out exactly, also for
// nearly transparent pixels, through a file and through drawing elsewhere on the picture.
TEST(BitmapPixels, ArgbKeepsStraightColours) {
  // Low alphas are the hard case: stored premultiplied at alpha 1, a red of 200 would shrink to 1
  // and come back as 255.
  const Color shades[] = {Color(1, 200, 100, 50), Color(64, 0x81, 0x7F, 0x03), Color(128, 255, 0, 255),
                          Color(254, 1, 2, 3), Color(0, 0, 0, 0)};
  TempDir dir;
  CLSID png, tiff;
  ASSERT_TRUE(EncoderFor(L"image/png", &png));
  ASSERT_TRUE(EncoderFor(L"image/tiff", &tiff));
  // Pixels 0 to 4 hold the shades, 5 stays untouched and 6 and 7 are painted, so drawing happens
  // on the same picture but never on a shade.
  Bitmap b(8, 1, PixelFormat32bppARGB);
  for (int x = 0; x < 5; ++x) b.SetPixel(x, 0, shades[x]);
  {
    // The inner block ends the Graphics before the picture is saved and read.
    Graphics g(&b);
    SolidBrush blue(Color(0, 0, 255));
    ASSERT_EQ(g.FillRectangle(&blue, 6, 0, 2, 1), Ok);
  }
  ASSERT_EQ(b.Save(dir.File("s.png").c_str(), &png, nullptr), Ok);
  ASSERT_EQ(b.Save(dir.File("s.tif").c_str(), &tiff, nullptr), Ok);
  std::unique_ptr<Bitmap> fromPng(Bitmap::FromFile(dir.File("s.png").c_str()));
  std::unique_ptr<Bitmap> fromTiff(Bitmap::FromFile(dir.File("s.tif").c_str()));
  ASSERT_EQ(fromPng->GetLastStatus(), Ok);
  ASSERT_EQ(fromTiff->GetLastStatus(), Ok);
  EXPECT_EQ(fromPng->GetPixelFormat(), PixelFormat32bppARGB);
  // The picture in memory goes through the same checks as the two loaded ones, which separates
  // damage by drawing from damage by a codec.
  for (Bitmap* image : {&b, fromPng.get(), fromTiff.get()}) {
    for (int x = 0; x < 5; ++x) {
      Color c;
      ASSERT_EQ(image->GetPixel(x, 0, &c), Ok);
      EXPECT_EQ(c.GetValue(), shades[x].GetValue()) << "pixel " << x;
    }
    Color drawn;
    image->GetPixel(7, 0, &drawn);
    EXPECT_EQ(drawn.GetValue(), Color(0, 0, 255).GetValue());
  }
}

TEST(Graphics, DrawImageBlendsStraightSourceOverTransparentAndOpaque) {
  Bitmap src(1, 1, PixelFormat32bppARGB);
  src.SetPixel(0, 0, Color(128, 255, 0, 0));
  // The first target relies on a new ARGB bitmap starting out transparent; the second has no alpha
  // and must stay opaque.
  Bitmap clear(1, 1, PixelFormat32bppARGB), white(1, 1, PixelFormat24bppRGB);
  white.SetPixel(0, 0, Color(255, 255, 255));
  for (Bitmap* dst : {&clear, &white}) {
    Graphics g(dst);
    ASSERT_EQ(g.DrawImage(&src, 0, 0), Ok);
  }
  Color c;
  // Over full transparency the source must arrive unchanged; a premultiplied red would read 128
  // here.
  clear.GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetA(), 128);
  EXPECT_EQ(c.GetR(), 255);  // not darkened by its own alpha
  EXPECT_EQ(c.GetG(), 0);
  white.GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetA(), 255);
  EXPECT_EQ(c.GetR(), 255);
  EXPECT_NEAR(c.GetG(), 127, 1);  // half red over white
}

TEST(BitmapGetHBITMAP, TransparentBackgroundGivesPremultipliedPixels) {
  Bitmap b(1, 1, PixelFormat32bppARGB);
  // Premultiplied, green becomes 255 * 128 / 255 = 128, or 0x80, beside an alpha of 0x80. The
  // background has alpha 0 and adds nothing.
  b.SetPixel(0, 0, Color(128, 0, 255, 0));
  HBITMAP bm = nullptr;
  ASSERT_EQ(b.GetHBITMAP(Color(0, 0, 0, 0), &bm), Ok);
  BITMAP info{};
  // For a DIB section GetObject returns a pointer to the bitmap's own bits, so they must be read
  // before DeleteObject.
  GetObject(bm, sizeof info, &info);
  EXPECT_EQ(*static_cast<const uint32_t*>(info.bmBits), 0x80008000u);  // what AlphaBlend takes
  DeleteObject(bm);
}

// Every codec reads the size a file claims first: a claim past the limits, or past what the
// file's bytes can hold, gives OutOfMemory before any pixels are allocated (the child has too
// little address space to allocate them).
TEST(ImageFromFile, HugeClaimsInTinyFilesAreRefusedWithoutAllocating) {
  if (zplatform::gdi::testing::kAddressSanitizer)
    GTEST_SKIP() << "the address-space limit does not mix with the address sanitizer";
  TempDir dir;
  // The limit is 2^27 = 134,217,728 pixels. 20000 x 20000 is 400 million and goes past it, and
  // 65500 also passes the side limit of 32767. 8000 x 8000 is within both, so only the comparison
  // with the file's few bytes can refuse it.
  struct Case {
    const char* name;
    std::string bytes;
    Status status;
  } cases[] = {
      {"big.png", PngClaiming(20000, 20000), OutOfMemory},  // past the pixel limit
      {"wide.png", PngClaiming(65500, 65500), OutOfMemory},
      {"tall.png", PngClaiming(8000, 8000), OutOfMemory},  // 64 M pixels from 60 bytes
      {"big.jpg", JpegClaiming(20000, 20000), OutOfMemory},
      {"tall.jpg", JpegClaiming(8000, 8000), OutOfMemory},
      {"big.gif", GifClaiming(20000, 20000), OutOfMemory},
      {"tall.gif", GifClaiming(8000, 8000), OutOfMemory},
      {"big.bmp", BmpClaiming(20000, 20000), UnknownImageFormat},  // as LoadImage refuses it
  };
  for (const auto& c : cases) {
    // The file is written in the parent, before the child's memory is limited, so the limit
    // affects the load alone.
    const std::wstring path = dir.Write(c.name, c.bytes);
    EXPECT_EXIT(
        {
          zplatform::gdi::testing::LimitAddressSpace(512u << 20);
          std::unique_ptr<Image> image(Image::FromFile(path.c_str()));
          std::_Exit(image && image->GetLastStatus() == c.status && image->GetWidth() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << c.name;
  }
}

TEST(Bitmap, HugeSizesAreRefusedWithoutAllocating) {
  if (zplatform::gdi::testing::kAddressSanitizer)
    GTEST_SKIP() << "the address-space limit does not mix with the address sanitizer";
  // 30000 x 30000 is 900 million pixels and too many. 40000 x 10 is few pixels but one side is too
  // long, which gives the other status. The 2000 x 2000 bitmap needs about 16 MB and shows that
  // the limit still lets ordinary sizes through.
  EXPECT_EXIT(
      {
        zplatform::gdi::testing::LimitAddressSpace(512u << 20);
        Bitmap huge(30000, 30000, PixelFormat32bppARGB);
        Bitmap wide(40000, 10, PixelFormat32bppARGB);
        Bitmap fits(2000, 2000, PixelFormat24bppRGB);
        std::_Exit(huge.GetLastStatus() == OutOfMemory && huge.GetWidth() == 0 &&
                           wide.GetLastStatus() == InvalidParameter && fits.GetLastStatus() == Ok
                       ? 0
                       : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ImageFromFile, CutFilesAreRefusedAsLoadImageRefusesThem) {
  TempDir dir;
  const struct {
    const wchar_t* mime;
    const char* name;
  } kinds[] = {{L"image/bmp", "a.bmp"}, {L"image/gif", "a.gif"}, {L"image/jpeg", "a.jpg"}, {L"image/png", "a.png"},
               {L"image/tiff", "a.tif"}};
  auto src = Blocks(false);
  for (const auto& k : kinds) {
    CLSID clsid;
    ASSERT_TRUE(EncoderFor(k.mime, &clsid));
    ASSERT_EQ(src->Save(dir.File(k.name).c_str(), &clsid, nullptr), Ok);
    std::string whole = dir.Read(k.name);
    // The whole file must load first; otherwise a refusal of the cut one would say nothing about
    // the cut.
    std::unique_ptr<Image> full(Image::FromFile(dir.File(k.name).c_str()));
    EXPECT_EQ(full->GetLastStatus(), Ok) << k.name;
    std::string cut = std::string("cut-") + k.name;
    // Multiplying before dividing keeps the integer result at two thirds: a file of 90 bytes is
    // cut to its first 60, so the headers are likely present and the data ends early.
    std::unique_ptr<Image> part(Image::FromFile(dir.Write(cut.c_str(), whole.substr(0, whole.size() * 2 / 3)).c_str()));
    EXPECT_EQ(part->GetLastStatus(), UnknownImageFormat) << k.name;
    EXPECT_EQ(part->GetWidth(), 0u) << k.name;
  }
}

// The decoder passes over stray bytes between JPEG segments, and so does the completeness check.
TEST(ImageFromFile, JpegWithStrayBytesBetweenSegmentsLoads) {
  TempDir dir;
  CLSID clsid;
  ASSERT_TRUE(EncoderFor(L"image/jpeg", &clsid));
  ASSERT_EQ(Blocks(false)->Save(dir.File("a.jpg").c_str(), &clsid, nullptr), Ok);
  std::string j = dir.Read("a.jpg");
  ASSERT_GT(j.size(), 6u);
  // Offset 4 holds the length of the first segment, after the 2 byte start marker and the
  // segment's own 2 byte marker. The length counts its own two bytes, so a value of 16 puts the
  // next segment at 4 + 16 = 20.
  size_t afterFirst = 4 + (static_cast<unsigned char>(j[4]) << 8 | static_cast<unsigned char>(j[5]));
  j.insert(afterFirst, std::string("\x00\x00", 2));
  std::unique_ptr<Image> image(Image::FromFile(dir.Write("stray.jpg", j).c_str()));
  EXPECT_EQ(image->GetLastStatus(), Ok);
  EXPECT_EQ(image->GetWidth(), 16u);
}

// BMP files are read by the same reader as LoadImage: RLE ones too, and a 32-bit BMP's fourth
// byte is no alpha.
TEST(ImageFromFile, BmpFilesAsLoadImageReadsThem) {
  TempDir dir;
  std::string rle = BmpClaiming(3, 2);
  // The offsets are positions in the 54 byte header of BmpClaiming. Writing one byte is enough, as
  // the other bytes of each patched field are already zero and the values are small.
  rle[28] = 8;  // bits per pixel
  rle[30] = 1;  // BI_RLE8
  rle[46] = 2;  // two colours
  // The colour table of two 4 byte entries moves the pixels from 54 to 62.
  rle[10] = static_cast<char>(54 + 8);  // pixels after the colour table
  rle += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);  // red, blue
  rle += std::string("\x03\x01\x00\x00\x01\x00\x01\x01\x01\x00\x00\x01", 12);  // blue row; red blue red; end
  std::string argb = BmpClaiming(1, 1);
  argb[28] = 32;
  argb += std::string("\x10\x20\x30\x40", 4);
  std::unique_ptr<Bitmap> a(Bitmap::FromFile(dir.Write("rle.bmp", rle).c_str()));
  ASSERT_EQ(a->GetLastStatus(), Ok);
  Color c;
  // Rows are stored bottom first, so the row coded last, red blue red, is row 0 of the loaded
  // picture and the blue run is row 1.
  a->GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetValue(), Color(255, 0, 0).GetValue());
  a->GetPixel(1, 0, &c);
  EXPECT_EQ(c.GetValue(), Color(0, 0, 255).GetValue());
  a->GetPixel(2, 1, &c);
  EXPECT_EQ(c.GetValue(), Color(0, 0, 255).GetValue());
  std::unique_ptr<Bitmap> b(Bitmap::FromFile(dir.Write("argb.bmp", argb).c_str()));
  ASSERT_EQ(b->GetLastStatus(), Ok);
  EXPECT_EQ(b->GetPixelFormat(), PixelFormat32bppRGB);
  b->GetPixel(0, 0, &c);
  // The bytes 10 20 30 40 are blue, green, red and the ignored fourth one, so the pixel reads
  // 0xFF302010 with full alpha.
  EXPECT_EQ(c.GetValue(), 0xFF302010u);
}

TEST(ImageFromFile, ReadsOnlyTheFiveFormats) {
  TempDir dir;
  // This is a complete, well-formed picture of one pixel, so it is refused for its format and not
  // for damage.
  std::unique_ptr<Image> pnm(Image::FromFile(dir.Write("a.pnm", "P3\n1 1\n255\n0 0 0\n").c_str()));
  EXPECT_EQ(pnm->GetLastStatus(), UnknownImageFormat);
  std::unique_ptr<Image> empty(Image::FromFile(dir.Write("empty.png", "").c_str()));
  EXPECT_EQ(empty->GetLastStatus(), UnknownImageFormat);
}

// ZANTI_GDIPLUS_TRACE=1 writes a line per call with its arguments, on the "gdiplus" channel.
TEST(GdiplusTrace, EntryLinesWhenSwitchedOn) {
  const std::wstring path = L"/nonexistent/none.png";  // the child runs this body anew: nothing to leave behind
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process reads the switch anew
  setenv("ZANTI_GDIPLUS_TRACE", "1", 1);
  // The pattern is matched against the child's error output, where status 10 is FileNotFound. It
  // also fixes the order of the lines, Image before Bitmap. EXPECT_EXIT, unlike ASSERT_EXIT, goes
  // on after a failure, so the switch and the style below are restored either way.
  EXPECT_EXIT(
      {
        std::unique_ptr<Image> image(Image::FromFile(path.c_str()));
        Bitmap b(3, 2);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "gdiplus:[0-9]+: Image\\(.*none.png\\) -> status 10.*\n.*gdiplus:[0-9]+: Bitmap\\(3 x 2");
  unsetenv("ZANTI_GDIPLUS_TRACE");
  GTEST_FLAG_SET(death_test_style, style);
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
  // Index 0 is the red block at the top left, so the rows lie top first in memory; stored bottom
  // first, index 0 would be blue.
  EXPECT_EQ(px[0], 0xFFFF0000u);  // opaque red stays
  EXPECT_NEAR(static_cast<int>((px[8] >> 8) & 255), 128, 1);  // half green over black
  // The opaque background makes the result opaque, even where the picture itself is half
  // transparent.
  EXPECT_EQ(px[8] >> 24, 255u);
  DeleteObject(bm);
  // bm still holds the old handle value, which no longer names a bitmap; the call must notice this
  // and still return an object carrying the status.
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
  // Each target pixel covers 4 source pixels, so the colours meet at column 5. Columns 1 and 8 lie
  // far enough from there that the filter mixes in none of the other colour and exact values can
  // be expected.
  dst.GetPixel(1, 5, &left);
  dst.GetPixel(8, 5, &right);
  EXPECT_EQ(left.GetValue(), Color(255, 0, 0).GetValue());
  EXPECT_EQ(right.GetValue(), Color(0, 0, 255).GetValue());
  // The cast picks the image constructor; nullptr converts to an HDC as well, so a bare one would
  // be ambiguous.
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
  // Low and high are equal and both ends are included, so exactly this magenta is left out.
  keyed.SetColorKey(Color(255, 0, 255), Color(255, 0, 255));
  Graphics g(dc);
  ASSERT_EQ(g.GetLastStatus(), Ok);
  EXPECT_EQ(g.DrawImage(&src, Rect(0, 0, 4, 1), 0, 0, 4, 1, UnitPixel, &keyed), Ok);
  // The keyed pixel shows the bitmap's own black, which proves that it was skipped and not
  // painted.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bm);
}
