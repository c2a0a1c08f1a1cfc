// ResHolder_test.cpp: the skin holder's index, texts, pictures and language list over a tiny
// skin written per test.
#include "app/skin/ResHolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/skin/testing/SkinFixture.h"
#include "platform/gdi/SharedBitmap.h"

using zanti::skin::testing::SkinFixture;

namespace {

// 1033 is 0x0409, the form in which the index files below write the language.
constexpr int kEnglish = 1033;

// A skin whose four aspect classes each have their own strings file naming the class in text 1.
void WriteFourAspects(const SkinFixture& skin, const std::string& sub = "") {
  // The prefix goes in front of each file name as it stands, so a folder needs its trailing slash,
  // as in "inner/".
  skin.WriteIndex(sub + "Res.xml");
  for (const char* aspect : {"5_4", "4_3", "16_9", "16_10"}) {
    std::string a(aspect);
    // Text 1 holds the class name, so reading it back tells which strings file the holder chose.
    skin.WriteStrings(sub + "strings_" + a + ".xml", "<text id=\"1\" cached=\"1\">" + a + "</text>");
    skin.WritePages(sub + "pages_" + a + ".xml", "");
  }
  // One empty picture list serves the four classes; picture tests write their own over it
  // afterwards.
  skin.Write(sub + "images.xml", "<resource><images/></resource>");
}

// The four aspect classes' files and 3 x 2 pictures of one 32-bit pixel {200, 100, 50, 128}, one
// "file" element each: id, cached flag, file name (names starting "missing" are not written).
struct PictureFile {
  // The id the holder is asked for.
  int id;
  // True has the picture decoded during Init, false at its first request.
  bool cached;
  // Path within the skin folder; a name starting with "missing" is listed in images.xml without a
  // file behind it.
  const char* name;
};
void WritePictures(const SkinFixture& skin, std::initializer_list<PictureFile> files) {
  // This must come first, since it writes the empty images.xml that the last line replaces.
  WriteFourAspects(skin);
  // Bytes in blue, green, red, alpha order. Alpha 128 is about half, so the premultiplied form is
  // {100, 50, 25, 128}: for example 200 * 128 / 255 is 100.4, kept as 100.
  const uint8_t pixel[4] = {200, 100, 50, 128};
  std::string images = "<resource><images>";
  for (const PictureFile& f : files) {
    const std::string name(f.name);
    if (name.rfind("missing", 0) != 0) skin.WriteBmp(name, 3, 2, 32, pixel);
    images += "<file id=\"" + std::to_string(f.id) + "\" cached=\"" + (f.cached ? "1" : "0") + "\"><path>" + name +
              "</path></file>";
  }
  skin.Write("images.xml", images + "</images></resource>");
}

// The first pixel of a bitmap as BGRA bytes, read without writing into it.
std::vector<BYTE> FirstPixel(HBITMAP bitmap) {
  // A bitmap that cannot be read gives an empty vector, which equals no expected pixel, so the
  // comparing test fails instead of crashing.
  BITMAP bm{};
  if (!GetObject(bitmap, sizeof bm, &bm)) return {};
  BITMAPINFO bi{};
  // The negative height asks for top-down rows, which puts the top left pixel in the first four
  // bytes.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), bm.bmWidth, -bm.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  // Rows of 32-bit pixels need no padding, so a 3 x 2 picture takes exactly 24 bytes.
  std::vector<BYTE> pixels(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight) * 4);
  if (GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi, DIB_RGB_COLORS) != bm.bmHeight)
    return {};
  pixels.resize(4);
  return pixels;
}

// Answers 0 when the handle cannot be read, which matches neither of the depths the tests expect,
// 24 and 32.
int BitsOf(HBITMAP bitmap) {
  DIBSECTION ds{};
  return GetObject(bitmap, sizeof(ds), &ds) ? ds.dsBm.bmBitsPixel : 0;
}

}  // namespace

TEST(CResHolderInit, AspectClassChoosesTheIndexEntry) {
  struct Case {
    int aspect;
    // Numbers outside 0 to 3, here 7 and -1, fall back to the 5:4 class instead of failing.
    const wchar_t* text;
  } cases[] = {{0, L"5_4"}, {1, L"4_3"}, {2, L"16_9"}, {3, L"16_10"}, {7, L"5_4"}, {-1, L"5_4"}};
  SkinFixture skin;
  WriteFourAspects(skin);
  for (const Case& c : cases) {
    // A new holder for each case, so no text from the previous class can be left over.
    CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, c.aspect);
    ASSERT_TRUE(holder.Init()) << c.aspect;
    CString text;
    EXPECT_TRUE(holder.LoadStrById(1, &text));
    EXPECT_EQ(text, c.text) << c.aspect;
  }
}

TEST(CResHolderInit, SetAspectRatioReloadsAndUnknownLanguageFails) {
  SkinFixture skin;
  WriteFourAspects(skin);
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  ASSERT_TRUE(holder.Init());
  // Changing the class reloads by itself; Init is not called again.
  EXPECT_TRUE(holder.SetAspectRatio(3));
  CString text;
  holder.LoadStrById(1, &text);
  EXPECT_EQ(text, L"16_10");
  // The index has no entry for 0x0407. The texts loaded before are gone after this failure, so
  // text 1 is no longer found.
  EXPECT_FALSE(holder.SetLanguage(0x0407));
  // Filled beforehand to show that a failed lookup without a default leaves the caller's string as
  // it was.
  text = L"kept";
  EXPECT_FALSE(holder.LoadStrById(1, &text));
  EXPECT_EQ(text, L"kept");
}

TEST(CResHolderInit, LanguageIdWrittenWithoutLeadingZeroIsNotFound) {
  SkinFixture skin;
  WriteFourAspects(skin);
  // 0x409 and 0x0409 are the same number, but the index entry is matched by its written form with
  // four digits.
  skin.Write("Res.xml", "<resource><language id=\"0x409\" asratio=\"5_4\"><strings>strings_5_4.xml</strings>"
                        "<images>images.xml</images><pages>pages_5_4.xml</pages></language></resource>");
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  EXPECT_FALSE(holder.Init());
}

TEST(CResHolderInit, MissingIndexOrFileFails) {
  SkinFixture skin;
  WriteFourAspects(skin);
  // Here the index file itself does not exist.
  CResHolder noIndex(skin.Folder(), L"Other.xml", kEnglish, 0);
  EXPECT_FALSE(noIndex.Init());
  // A pages file that does not parse fails the last step; the texts read before stay.
  skin.Write("pages_5_4.xml", "<resource><language");
  CResHolder damaged(skin.Folder(), L"Res.xml", kEnglish, 0);
  EXPECT_FALSE(damaged.Init());
  CString text;
  // Init fails without clearing what it has read: strings come before pages, so text 1 can still
  // be looked up.
  EXPECT_TRUE(damaged.LoadStrById(1, &text));
  CUiCtrlList list;
  // With no pages loaded the call fails; a page merely absent from a loaded file would succeed
  // with an empty list.
  EXPECT_FALSE(damaged.LoadPageLayout(1, &list, FALSE));
}

TEST(CResHolderInit, FileNamesThatLeaveTheSkinFolderAreRefused) {
  SkinFixture skin;
  WriteFourAspects(skin);
  // The two holders below meet ".." in different places: the first in the index name it is given,
  // the second in the strings entry inside the index.
  skin.Write("Res.xml", "<resource><language id=\"0x0409\" asratio=\"5_4\"><strings>../strings_5_4.xml</strings>"
                        "<images>images.xml</images><pages>pages_5_4.xml</pages></language></resource>");
  skin.Write("sub/Res.xml", "<resource/>");
  CResHolder holder(skin.Folder() + L"/sub", L"../Res.xml", kEnglish, 0);
  EXPECT_FALSE(holder.Init());
  CResHolder direct(skin.Folder(), L"Res.xml", kEnglish, 0);
  EXPECT_FALSE(direct.Init());
}

TEST(CResHolderText, CachedAndUncachedLookups) {
  SkinFixture skin;
  WriteFourAspects(skin);
  // Each id stands for one rule. For 10 the cached text beats the uncached one and the first
  // duplicate wins. For 11 the empty text is passed over for the next. Ids 12 and 13 have a cached
  // flag that is neither 0 nor 1, and 14 is cached but empty, so none of them is found.
  skin.WriteStrings("strings_5_4.xml",
                    "<text id=\"10\" cached=\"1\">cached first</text>"
                    "<text id=\"10\" cached=\"1\">cached second</text>"
                    "<text id=\"10\" cached=\"0\">uncached ten</text>"
                    "<text id=\"11\" cached=\"0\"></text>"
                    "<text id=\"11\" cached=\"0\">eleven</text>"
                    "<text id=\"12\" cached=\"2\">never</text>"
                    "<text id=\"13\">never either</text>"
                    "<text id=\"14\" cached=\"1\"></text>"
                    "<text id=\"405\" cached=\"1\">:</text>");
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  ASSERT_TRUE(holder.Init());
  struct Case {
    int id;
    BOOL found;
    const wchar_t* text;
  } cases[] = {
      {10, TRUE, L"cached first"}, {11, TRUE, L"eleven"}, {12, FALSE, L"before"},
      {13, FALSE, L"before"},      {14, FALSE, L"before"}, {99, FALSE, L"before"},
  };
  for (const Case& c : cases) {
    // The starting value tells a string left alone from one that was emptied.
    CString text(L"before");
    EXPECT_EQ(holder.LoadStrById(c.id, &text), c.found) << c.id;
    EXPECT_EQ(text, c.text) << c.id;
    CString withDefault(L"before");
    // With a default the string is written in either case: the text if found, otherwise the
    // default.
    holder.LoadStrById(c.id, &withDefault, L"default");
    EXPECT_EQ(withDefault, c.found ? c.text : L"default") << c.id;
  }
  CString label;
  EXPECT_TRUE(holder.LoadLabelStrById(11, &label));
  // The label is the text followed by text 405, here ":".
  EXPECT_EQ(label, L"eleven:");
  label = L"before";
  // With no text for the id, the suffix is not added either and the string stays untouched.
  EXPECT_FALSE(holder.LoadLabelStrById(99, &label));
  EXPECT_EQ(label, L"before");

  // The empty cached text 14 is left out of the cache.
  int id = 0;
  CString text;
  // Positions 0 and 1 are the two cached texts of id 10, as duplicates stay in the cache, which
  // makes 405 position 2 and the last.
  ASSERT_TRUE(holder.GetCachedString(2, &id, &text));
  EXPECT_EQ(id, 405);
  EXPECT_FALSE(holder.GetCachedString(3, &id, &text));
}

// This skin has no text 405; the label still succeeds, just without a suffix.
TEST(CResHolderText, LabelWithoutSuffixTextIsTheTextAlone) {
  SkinFixture skin;
  WriteFourAspects(skin);
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  ASSERT_TRUE(holder.Init());
  CString label;
  EXPECT_TRUE(holder.LoadLabelStrById(1, &label));
  EXPECT_EQ(label, L"5_4");
}

TEST(CResHolderImage, LoaderFollowsTheFileNameAndCachedImagesAreCopies) {
  SkinFixture skin;
  // The skin sits one folder down so that a real file can lie just outside it.
  WriteFourAspects(skin, "inner/");
  const uint8_t red[4] = {0, 0, 255, 255};
  // The upper-case extension still counts as a bitmap file, and the picture keeps its 24 bits.
  skin.WriteBmp("inner/images/key.BMP", 4, 3, 24, red);
  // Bitmap bytes under another name go to the image library, which makes 32-bit bitmaps.
  skin.WriteBmp("inner/images/other.png", 4, 3, 24, red);
  // Id 2 appears twice: its first file is missing, so the second is used, and its path shows that
  // a backslash works as a separator. Id 3 points outside the skin folder and id 4 has no path.
  skin.Write("inner/images.xml",
             "<resource><images>"
             "<file id=\"1\" cached=\"1\"><path>images/key.BMP</path></file>"
             "<file id=\"2\" cached=\"0\"><path>images/missing.bmp</path></file>"
             "<file id=\"2\" cached=\"0\"><path>images\\other.png</path></file>"
             "<file id=\"3\" cached=\"0\"><path>../outside.bmp</path></file>"
             "<file id=\"4\" cached=\"0\"></file>"
             "</images></resource>");
  // This file exists, so the null for id 3 comes from its path and not from a missing file.
  skin.WriteBmp("outside.bmp", 4, 3, 24, red);
  CResHolder holder(skin.Folder() + L"/inner", L"Res.xml", kEnglish, 0);
  ASSERT_TRUE(holder.Init());

  // This handle stays the holder's own, so the test does not delete it; handles from the
  // LoadImageById calls are the caller's to delete.
  HBITMAP cached = holder.GetCachedImage(1);
  ASSERT_NE(cached, nullptr);
  HBITMAP copy = holder.LoadImageById(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, cached);
  EXPECT_EQ(BitsOf(copy), 24);
  DeleteObject(copy);

  // An uncached picture is not reachable through the cache lookup, whether or not it can be
  // loaded.
  EXPECT_EQ(holder.GetCachedImage(2), nullptr);
  HBITMAP other = holder.LoadImageById(nullptr, 2);
  ASSERT_NE(other, nullptr);
  // The file holds 24-bit pixels, so a depth of 32 shows which loader read it.
  EXPECT_EQ(BitsOf(other), 32);
  DeleteObject(other);

  EXPECT_EQ(holder.LoadImageById(3), nullptr);
  EXPECT_EQ(holder.LoadImageById(4), nullptr);
  // Id 5 is not listed at all; it gives null just like the bad paths.
  EXPECT_EQ(holder.LoadImageById(5), nullptr);
}

TEST(CResHolderImage, AlphaImagesArePremultipliedAndNeed32Bits) {
  SkinFixture skin;
  WriteFourAspects(skin);
  const uint8_t pixel[4] = {200, 100, 50, 128};
  skin.WriteBmp("alpha.bmp", 3, 2, 32, pixel);
  skin.WriteBmp("plain.bmp", 3, 2, 24, pixel);
  skin.Write("images.xml",
             "<resource><images><file id=\"1\" cached=\"1\"><path>alpha.bmp</path></file>"
             "<file id=\"2\" cached=\"0\"><path>plain.bmp</path></file></images></resource>");
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  ASSERT_TRUE(holder.Init());
  // A 24-bit picture has no alpha channel to multiply by, so the request gives null.
  EXPECT_EQ(holder.LoadAlphaImageById(2), nullptr);
  HBITMAP alpha = holder.LoadAlphaImageById(1);
  ASSERT_NE(alpha, nullptr);
  DIBSECTION ds{};
  ASSERT_NE(GetObject(alpha, sizeof(ds), &ds), 0);
  ASSERT_NE(ds.dsBm.bmBits, nullptr);
  const BYTE* bits = static_cast<const BYTE*>(ds.dsBm.bmBits);
  // Six pixels for 3 x 2. They are all alike, so the order of the rows does not matter here.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(bits[4 * i + 0], 100);
    EXPECT_EQ(bits[4 * i + 1], 50);
    EXPECT_EQ(bits[4 * i + 2], 25);
    // Only the colours are scaled; alpha itself stays 128.
    EXPECT_EQ(bits[4 * i + 3], 128);
  }
  DeleteObject(alpha);
  // The cached original is untouched by the premultiplication of its copy.
  DIBSECTION original{};
  ASSERT_NE(GetObject(holder.GetCachedImage(1), sizeof(original), &original), 0);
  // Blue is still 200 here, against 100 in the alpha form.
  EXPECT_EQ(static_cast<const BYTE*>(original.dsBm.bmBits)[0], 200);
}

// A picture is decoded once per skin: later requests share that decoding (the file may be gone),
// writing into one handle does not reach the next, and a reload reads anew.
TEST(CResHolderImage, PicturesAreDecodedOncePerSkin) {
  SkinFixture skin;
  WriteFourAspects(skin);
  const uint8_t pixel[4] = {200, 100, 50, 128};
  skin.WriteBmp("alpha.bmp", 3, 2, 32, pixel);
  // Marked uncached, so the file is first read by the request below and not by Init.
  skin.Write("images.xml", "<resource><images><file id=\"1\" cached=\"0\"><path>alpha.bmp</path></file></images></resource>");
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  ASSERT_TRUE(holder.Init());
  HBITMAP first = holder.LoadAlphaImageById(1);
  ASSERT_NE(first, nullptr);
  // With the file gone, the second request can only be served from the decoding already held.
  std::filesystem::remove(std::filesystem::path(CStringA(skin.Folder()).GetString()) / "alpha.bmp");
  HBITMAP second = holder.LoadAlphaImageById(1);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  for (HBITMAP b : {first, second}) {
    DIBSECTION ds{};
    ASSERT_NE(GetObject(b, sizeof(ds), &ds), 0);
    EXPECT_EQ(static_cast<const BYTE*>(ds.dsBm.bmBits)[0], 100);
    DeleteObject(b);
  }
  // Setting the same class again still reloads and drops the decoded pictures. The reload succeeds
  // although the uncached file is gone; the loss shows only when the picture is asked for.
  ASSERT_TRUE(holder.SetAspectRatio(0));
  EXPECT_EQ(holder.LoadImageById(1), nullptr);
}

// Handing a picture out again decodes and copies nothing, cached or not, plain or premultiplied.
TEST(CResHolderImage, HandingOutAgainDecodesAndCopiesNothing) {
  SkinFixture skin;
  // One cached, one uncached and one that cannot be loaded, to cover each way a request can go.
  WritePictures(skin, {{1, true, "cached.bmp"}, {2, false, "later.bmp"}, {3, false, "missing.bmp"}});
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  ASSERT_TRUE(holder.Init());
  // Init decodes just the picture marked as cached.
  EXPECT_EQ(holder.GetDecodeCount(), 1);
  // The first round decodes the uncached pictures and premultiplies each alpha form once.
  std::vector<HBITMAP> shown;
  // Each round keeps its handles open, so later requests are made while earlier pictures are still
  // in use.
  auto round = [&] {
    for (int id : {1, 2}) {
      shown.push_back(holder.LoadImageById(id));
      shown.push_back(holder.LoadAlphaImageById(id));
    }
    // The failure is remembered too: later rounds do not try the file again, or the decode count
    // would grow.
    EXPECT_EQ(holder.LoadImageById(3), nullptr);
  };
  round();
  const int decodes = holder.GetDecodeCount();
  // The alpha forms add nothing to this count, since they are made from the decoding already held.
  EXPECT_EQ(decodes, 3) << "the cached one at Init, the uncached and the missing one at their first request";
  // Taken after the first round, because making the alpha forms may copy; from here on the number
  // must stand still.
  const BitmapCopyCount copies = GetBitmapCopyCount();
  round();
  round();
  EXPECT_EQ(holder.GetDecodeCount(), decodes);
  EXPECT_EQ(GetBitmapCopyCount().copies, copies.copies);
  // Three rounds of two ids in two forms give twelve handles, each of which must be deletable on
  // its own.
  for (HBITMAP b : shown) {
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(DeleteObject(b));
  }
}

// Writing into a handed-out picture, by drawing or through its bits, reaches neither the
// holder's decoding nor another handle; its alpha form is kept apart the same way.
TEST(CResHolderImage, WritingIntoOnePictureLeavesTheCacheAndTheOthers) {
  SkinFixture skin;
  WritePictures(skin, {{1, true, "picture.bmp"}});
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  ASSERT_TRUE(holder.Init());
  // The second value is the first with its colours scaled by 128 / 255.
  const std::vector<BYTE> plain{200, 100, 50, 128}, premultiplied{100, 50, 25, 128};
  // Each way of writing has a name for the failure trace and a function that changes the first
  // pixel.
  struct Case {
    const char* how;
    std::function<void(HBITMAP)> write;
  } cases[] = {
      {"drawing", [](HBITMAP b) {
         // The bitmap is selected out again before the context goes, since GDI does not delete a
         // bitmap that is still selected and the test deletes it later.
         HDC dc = CreateCompatibleDC(nullptr);
         HGDIOBJ old = SelectObject(dc, b);
         SetPixel(dc, 0, 0, RGB(1, 2, 3));
         SelectObject(dc, old);
         DeleteDC(dc);
       }},
      {"the bits", [](HBITMAP b) {
         DIBSECTION ds{};
         // A failed ASSERT leaves only this lambda; the pixel checks in the loop still run
         // afterwards.
         ASSERT_NE(GetObject(b, sizeof ds, &ds), 0);
         ASSERT_NE(ds.dsBm.bmBits, nullptr);
         // Bottom-up: the first pixel is the last row's.
         BYTE* first = static_cast<BYTE*>(ds.dsBm.bmBits) + (ds.dsBm.bmHeight - 1) * ds.dsBm.bmWidthBytes;
         // The same colour as RGB(1, 2, 3) in the drawing case, in memory order, so both cases
         // share one expected pixel.
         first[0] = 3;
         first[1] = 2;
         first[2] = 1;
         first[3] = 255;
       }},
  };
  // Both cases use one holder, so the second also shows that the first left no trace in it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The other handles are taken before the write and the later ones after it, which covers
    // sharing in both directions.
    HBITMAP written = holder.LoadImageById(1), other = holder.LoadImageById(1);
    HBITMAP writtenAlpha = holder.LoadAlphaImageById(1), otherAlpha = holder.LoadAlphaImageById(1);
    c.write(written);
    c.write(writtenAlpha);
    EXPECT_EQ(FirstPixel(written), (std::vector<BYTE>{3, 2, 1, 255}));
    EXPECT_EQ(FirstPixel(writtenAlpha), (std::vector<BYTE>{3, 2, 1, 255}));
    EXPECT_EQ(FirstPixel(other), plain);
    // Reads the holder's own bitmap, without taking a new handle.
    EXPECT_EQ(FirstPixel(holder.GetCachedImage(1)), plain);
    EXPECT_EQ(FirstPixel(otherAlpha), premultiplied);
    HBITMAP later = holder.LoadImageById(1), laterAlpha = holder.LoadAlphaImageById(1);
    EXPECT_EQ(FirstPixel(later), plain);
    EXPECT_EQ(FirstPixel(laterAlpha), premultiplied);
    for (HBITMAP b : {written, other, writtenAlpha, otherAlpha, later, laterAlpha}) EXPECT_TRUE(DeleteObject(b));
  }
}

// Handles given out stay whole when the holder lets its pictures go (a new skin or language).
TEST(CResHolderImage, HandedOutPicturesOutliveClear) {
  SkinFixture skin;
  // Uncached, so the picture is loaded by the requests below and not by Init.
  WritePictures(skin, {{1, false, "picture.bmp"}});
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  ASSERT_TRUE(holder.Init());
  HBITMAP plain = holder.LoadImageById(1), alpha = holder.LoadAlphaImageById(1);
  // Both handles are still open here; Clear must let go of the holder's share without pulling the
  // pixels from under them.
  holder.Clear();
  EXPECT_EQ(FirstPixel(plain), (std::vector<BYTE>{200, 100, 50, 128}));
  EXPECT_EQ(FirstPixel(alpha), (std::vector<BYTE>{100, 50, 25, 128}));
  // The caller still owns the handles after Clear and has to delete them.
  EXPECT_TRUE(DeleteObject(plain));
  EXPECT_TRUE(DeleteObject(alpha));
}

TEST(CResHolderLanguages, FirstElementOfEachLanguageWins) {
  SkinFixture skin;
  // The comment and the "other" element are skipped, and the second 0x0409 entry is dropped
  // although its aspect class and description differ, which leaves two languages.
  skin.Write("Res.xml",
             "<resource><!-- note --><language id=\"0x0409\" asratio=\"5_4\" description=\"English\"/>"
             "<language id=\"0x0409\" asratio=\"16_9\" description=\"English wide\"/>"
             "<language id=\"0x0407\" asratio=\"5_4\" description=\"Deutsch\"/><other/></resource>");
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  // The stale entry shows that the list is replaced, not added to.
  std::vector<ResLanguageEntry> list{{L"stale", 1}};
  // The list is read from the index directly; Init has not been called on this holder.
  ASSERT_TRUE(holder.GetLanguageList(&list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].languageId, 0x0409);
  EXPECT_EQ(list[0].description, L"English");
  EXPECT_EQ(list[1].languageId, 0x0407);
  CResHolder none(skin.Folder(), L"Missing.xml", kEnglish, 0);
  EXPECT_FALSE(none.GetLanguageList(&list));
  // On failure the list is emptied too, so the two languages from the first call do not remain.
  EXPECT_TRUE(list.empty());
}
