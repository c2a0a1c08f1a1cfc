// ResHolder_test.cpp: the skin holder's index, texts, pictures and language list over a tiny
// skin written per test.
#include "app/skin/ResHolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/skin/testing/SkinFixture.h"

using zanti::skin::testing::SkinFixture;

namespace {

constexpr int kEnglish = 1033;

// A skin whose four aspect classes each have their own strings file naming the class in text 1.
void WriteFourAspects(const SkinFixture& skin, const std::string& sub = "") {
  skin.WriteIndex(sub + "Res.xml");
  for (const char* aspect : {"5_4", "4_3", "16_9", "16_10"}) {
    std::string a(aspect);
    skin.WriteStrings(sub + "strings_" + a + ".xml", "<text id=\"1\" cached=\"1\">" + a + "</text>");
    skin.WritePages(sub + "pages_" + a + ".xml", "");
  }
  skin.Write(sub + "images.xml", "<resource><images/></resource>");
}

int BitsOf(HBITMAP bitmap) {
  DIBSECTION ds{};
  return GetObject(bitmap, sizeof(ds), &ds) ? ds.dsBm.bmBitsPixel : 0;
}

}  // namespace

TEST(CResHolderInit, AspectClassChoosesTheIndexEntry) {
  struct Case {
    int aspect;
    const wchar_t* text;
  } cases[] = {{0, L"5_4"}, {1, L"4_3"}, {2, L"16_9"}, {3, L"16_10"}, {7, L"5_4"}, {-1, L"5_4"}};
  SkinFixture skin;
  WriteFourAspects(skin);
  for (const Case& c : cases) {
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
  EXPECT_TRUE(holder.SetAspectRatio(3));
  CString text;
  holder.LoadStrById(1, &text);
  EXPECT_EQ(text, L"16_10");
  EXPECT_FALSE(holder.SetLanguage(0x0407));
  text = L"kept";
  EXPECT_FALSE(holder.LoadStrById(1, &text));
  EXPECT_EQ(text, L"kept");
}

TEST(CResHolderInit, LanguageIdWrittenWithoutLeadingZeroIsNotFound) {
  SkinFixture skin;
  WriteFourAspects(skin);
  skin.Write("Res.xml", "<resource><language id=\"0x409\" asratio=\"5_4\"><strings>strings_5_4.xml</strings>"
                        "<images>images.xml</images><pages>pages_5_4.xml</pages></language></resource>");
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  EXPECT_FALSE(holder.Init());
}

TEST(CResHolderInit, MissingIndexOrFileFails) {
  SkinFixture skin;
  WriteFourAspects(skin);
  CResHolder noIndex(skin.Folder(), L"Other.xml", kEnglish, 0);
  EXPECT_FALSE(noIndex.Init());
  // A pages file that does not parse fails the last step; the texts read before stay.
  skin.Write("pages_5_4.xml", "<resource><language");
  CResHolder damaged(skin.Folder(), L"Res.xml", kEnglish, 0);
  EXPECT_FALSE(damaged.Init());
  CString text;
  EXPECT_TRUE(damaged.LoadStrById(1, &text));
  CUiCtrlList list;
  EXPECT_FALSE(damaged.LoadPageLayout(1, &list, FALSE));
}

TEST(CResHolderInit, FileNamesThatLeaveTheSkinFolderAreRefused) {
  SkinFixture skin;
  WriteFourAspects(skin);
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
    CString text(L"before");
    EXPECT_EQ(holder.LoadStrById(c.id, &text), c.found) << c.id;
    EXPECT_EQ(text, c.text) << c.id;
    CString withDefault(L"before");
    holder.LoadStrById(c.id, &withDefault, L"default");
    EXPECT_EQ(withDefault, c.found ? c.text : L"default") << c.id;
  }
  CString label;
  EXPECT_TRUE(holder.LoadLabelStrById(11, &label));
  EXPECT_EQ(label, L"eleven:");
  label = L"before";
  EXPECT_FALSE(holder.LoadLabelStrById(99, &label));
  EXPECT_EQ(label, L"before");

  // The empty cached text 14 is left out of the cache.
  int id = 0;
  CString text;
  ASSERT_TRUE(holder.GetCachedString(2, &id, &text));
  EXPECT_EQ(id, 405);
  EXPECT_FALSE(holder.GetCachedString(3, &id, &text));
}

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
  WriteFourAspects(skin, "inner/");
  const uint8_t red[4] = {0, 0, 255, 255};
  skin.WriteBmp("inner/images/key.BMP", 4, 3, 24, red);
  // Bitmap bytes under another name go to the image library, which makes 32-bit bitmaps.
  skin.WriteBmp("inner/images/other.png", 4, 3, 24, red);
  skin.Write("inner/images.xml",
             "<resource><images>"
             "<file id=\"1\" cached=\"1\"><path>images/key.BMP</path></file>"
             "<file id=\"2\" cached=\"0\"><path>images/missing.bmp</path></file>"
             "<file id=\"2\" cached=\"0\"><path>images\\other.png</path></file>"
             "<file id=\"3\" cached=\"0\"><path>../outside.bmp</path></file>"
             "<file id=\"4\" cached=\"0\"></file>"
             "</images></resource>");
  skin.WriteBmp("outside.bmp", 4, 3, 24, red);
  CResHolder holder(skin.Folder() + L"/inner", L"Res.xml", kEnglish, 0);
  ASSERT_TRUE(holder.Init());

  HBITMAP cached = holder.GetCachedImage(1);
  ASSERT_NE(cached, nullptr);
  HBITMAP copy = holder.LoadImageById(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, cached);
  EXPECT_EQ(BitsOf(copy), 24);
  DeleteObject(copy);

  EXPECT_EQ(holder.GetCachedImage(2), nullptr);
  HBITMAP other = holder.LoadImageById(nullptr, 2);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(BitsOf(other), 32);
  DeleteObject(other);

  EXPECT_EQ(holder.LoadImageById(3), nullptr);
  EXPECT_EQ(holder.LoadImageById(4), nullptr);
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
  EXPECT_EQ(holder.LoadAlphaImageById(2), nullptr);
  HBITMAP alpha = holder.LoadAlphaImageById(1);
  ASSERT_NE(alpha, nullptr);
  DIBSECTION ds{};
  ASSERT_NE(GetObject(alpha, sizeof(ds), &ds), 0);
  ASSERT_NE(ds.dsBm.bmBits, nullptr);
  const BYTE* bits = static_cast<const BYTE*>(ds.dsBm.bmBits);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(bits[4 * i + 0], 100);
    EXPECT_EQ(bits[4 * i + 1], 50);
    EXPECT_EQ(bits[4 * i + 2], 25);
    EXPECT_EQ(bits[4 * i + 3], 128);
  }
  DeleteObject(alpha);
  // The cached original is untouched by the premultiplication of its copy.
  DIBSECTION original{};
  ASSERT_NE(GetObject(holder.GetCachedImage(1), sizeof(original), &original), 0);
  EXPECT_EQ(static_cast<const BYTE*>(original.dsBm.bmBits)[0], 200);
}

// A picture is decoded once per skin: later requests are copies of that decoding (the file may
// be gone), the premultiplication of one copy does not reach the next, and a reload reads anew.
TEST(CResHolderImage, PicturesAreDecodedOncePerSkin) {
  SkinFixture skin;
  WriteFourAspects(skin);
  const uint8_t pixel[4] = {200, 100, 50, 128};
  skin.WriteBmp("alpha.bmp", 3, 2, 32, pixel);
  skin.Write("images.xml", "<resource><images><file id=\"1\" cached=\"0\"><path>alpha.bmp</path></file></images></resource>");
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  ASSERT_TRUE(holder.Init());
  HBITMAP first = holder.LoadAlphaImageById(1);
  ASSERT_NE(first, nullptr);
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
  ASSERT_TRUE(holder.SetAspectRatio(0));
  EXPECT_EQ(holder.LoadImageById(1), nullptr);
}

TEST(CResHolderLanguages, FirstElementOfEachLanguageWins) {
  SkinFixture skin;
  skin.Write("Res.xml",
             "<resource><!-- note --><language id=\"0x0409\" asratio=\"5_4\" description=\"English\"/>"
             "<language id=\"0x0409\" asratio=\"16_9\" description=\"English wide\"/>"
             "<language id=\"0x0407\" asratio=\"5_4\" description=\"Deutsch\"/><other/></resource>");
  CResHolder holder(skin.Folder(), L"Res.xml", kEnglish, 0);
  std::vector<ResLanguageEntry> list{{L"stale", 1}};
  ASSERT_TRUE(holder.GetLanguageList(&list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].languageId, 0x0409);
  EXPECT_EQ(list[0].description, L"English");
  EXPECT_EQ(list[1].languageId, 0x0407);
  CResHolder none(skin.Folder(), L"Missing.xml", kEnglish, 0);
  EXPECT_FALSE(none.GetLanguageList(&list));
  EXPECT_TRUE(list.empty());
}
