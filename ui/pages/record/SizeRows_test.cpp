// SizeRows_test.cpp: the picture size rows: which rows a mask offers in each order, the row a
// stored size selects, the size a row stores on NTSC and PAL devices, the mask of a size.
#include "ui/pages/record/SizeRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace r = zanti::record;

std::string Texts(const std::vector<r::SizeRow>& rows) {
  std::string out;
  for (const r::SizeRow& row : rows) out += (out.empty() ? "" : ",") + std::string(CStringA(row.text).GetString());
  return out;
}

TEST(SizeRows, RowsOfAMaskPerOrderAndHdFlag) {
  const LONG all = 0xFFFFF;
  EXPECT_EQ(Texts(r::SizeRowsOf(all, false, r::SizeOrder::kAvi)),
            "160x120 / 176x144,320x240 / 384x288,352x240 / 352x288,352x480 / 352x576,480x480 / 480x576,"
            "640x480 / 704x576,720x480 / 720x576,800x600,1024x768");
  EXPECT_EQ(Texts(r::SizeRowsOf(0x40000 | 0x100 | 0x80000 | 0x20000, true, r::SizeOrder::kAvi)),
            "1440x900,1440x1080,1600x1200,1680x1050");
  EXPECT_EQ(Texts(r::SizeRowsOf(0x40000 | 0x100 | 0x80000 | 0x20000 | 0x200, true, r::SizeOrder::kMpeg)),
            "1440x900,1600x1200,1680x1050,1440x1080,1920x1080");
  EXPECT_EQ(r::SizeRowsOf(all, true, r::SizeOrder::kMpeg).size(), 20u);
  EXPECT_EQ(r::SizeRowsOf(all, true, r::SizeOrder::kAvi).size(), 20u);
}

TEST(SizeRows, StoredSizeSelectsTheLastMatchingRow) {
  const auto rows = r::SizeRowsOf(0xFFFFF, true, r::SizeOrder::kAvi);
  struct Case {
    int w, h;
    bool smallest;
    const char* row;
  } const cases[] = {
      {1440, 900, true, "1440x900"},   {1440, 1080, true, "1440x1080"}, {704, 576, true, "640x480 / 704x576"},
      {352, 576, true, "352x480 / 352x576"}, {352, 240, true, "352x240 / 352x288"},
      {176, 144, true, "160x120 / 176x144"}, {176, 144, false, "fallback"}, {1280, 768, true, "1280x768"},
      {1280, 960, true, "1280x720"},   {999, 999, true, "fallback"},
  };
  for (const Case& c : cases) {
    const int at = r::SizeRowSelection(rows, c.w, c.h, c.smallest, 99);
    EXPECT_EQ(at == 99 ? std::string("fallback") : std::string(CStringA(rows[at].text).GetString()), c.row)
        << c.w << "x" << c.h;
  }
  EXPECT_EQ(r::SizeRowSelection({}, 720, 576, true, 0), -1);
}

TEST(SizeRows, RowStoresTheNtscOrPalHalf) {
  struct Case {
    const wchar_t* text;
    bool ntsc;
    int w, h;
  } const cases[] = {{L"352x240 / 352x288", true, 352, 240}, {L"352x240 / 352x288", false, 352, 288},
                     {L"720x480 / 720x576", false, 720, 576}, {L"1280x720", true, 1280, 720},
                     {L"1280x720", false, 1280, 720}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    ASSERT_TRUE(r::ReadSizeRow(c.text, c.ntsc, &w, &h));
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
  int w = 0, h = 0;
  EXPECT_FALSE(r::ReadSizeRow(L"None", true, &w, &h));
}

TEST(SizeRows, MaskOfAStoredSizeKeepsExactRows) {
  struct Case {
    int w, h;
    LONG mask;
  } const cases[] = {{1440, 900, 0x20000}, {1440, 1080, 0x100}, {1440, 1000, 0x100}, {352, 576, 0x8},
                     {352, 288, 0x4},      {176, 144, 0x1},     {1280, 768, 0x1000}, {1920, 1088, 0x200},
                     {100, 100, 0}};
  for (const Case& c : cases) EXPECT_EQ(r::SizeMaskOf(c.w, c.h), c.mask) << c.w << "x" << c.h;
}

}  // namespace
