// Objects_test.cpp: conformance of drawing-object handles once deleted: every call through one
// fails with its documented value and the objects made after it stay as they were.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"

namespace {

// A 4x4 top-down 32-bit DIB section, black.
HBITMAP SmallDib() {
  BITMAPINFO bi{};
  // The negative height makes the rows top-down, and 32-bit BI_RGB needs no colour table, so the
  // header alone describes the section.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace

TEST(DeleteObject, DeletedBrushFailsEverywhereAndLaterBrushKeepsItsColour) {
  // The second brush is made straight after the delete, so if the freed place were reused at once,
  // the calls through `stale` would reach `later`.
  HBRUSH stale = CreateSolidBrush(RGB(255, 0, 0));
  ASSERT_TRUE(DeleteObject(stale));
  HBRUSH later = CreateSolidBrush(RGB(0, 0, 255));
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = SmallDib();
  HGDIOBJ oldBitmap = SelectObject(dc, bm);
  // The filler values show whether the failing GetObjectW wrote into the buffer although it
  // returned 0.
  LOGBRUSH lb{0xDEAD, 0xDEAD, 0xDEAD};
  RECT r{0, 0, 4, 4};
  struct Row {
    const char* call;
    long long got, failure;
  };
  // The calls run from top to bottom while the array is being built, so all of them are over
  // before the first comparison. Handles, counts and BOOLs are widened to long long to share one
  // table.
  const Row rows[] = {
      {"GetObjectType", static_cast<long long>(GetObjectType(stale)), 0},
      {"GetObject", GetObjectW(stale, sizeof lb, &lb), 0},
      {"SelectObject", reinterpret_cast<long long>(SelectObject(dc, stale)), 0},
      {"FillRect", FillRect(dc, &r, stale), 0},
      {"DeleteObject", DeleteObject(stale), FALSE},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.failure) << row.call;
  EXPECT_EQ(lb.lbStyle, 0xDEADu);  // untouched
  // Black here shows that the FillRect row painted nothing, neither red nor the blue of `later`.
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
  ASSERT_EQ(GetObjectW(later, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(0, 0, 255));
  EXPECT_TRUE(DeleteObject(later));
  // A bitmap cannot be deleted while a DC holds it, so the old one goes back first.
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  DeleteObject(bm);
}

TEST(DeleteDC, DeletedDcDrawsNothingIntoTheDcMadeAfterIt) {
  HDC stale = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(DeleteDC(stale));
  HDC later = CreateCompatibleDC(nullptr);
  HBITMAP bm = SmallDib();
  HGDIOBJ oldBitmap = SelectObject(later, bm);
  // The blue pixel is the marker: a stray SetPixel would turn it red and a stray PatBlt white.
  // Pixel (0, 0), checked at the end, would give away the PatBlt alone.
  ASSERT_EQ(SetPixel(later, 1, 1, RGB(0, 0, 255)), RGB(0, 0, 255));
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  struct Row {
    const char* call;
    long long got, failure;
  };
  // CLR_INVALID is unsigned 0xFFFFFFFF, so both sides widen to 4294967295 and not to -1.
  const Row rows[] = {
      {"SetPixel", static_cast<long long>(SetPixel(stale, 1, 1, RGB(255, 0, 0))), CLR_INVALID},
      {"GetPixel", static_cast<long long>(GetPixel(stale, 1, 1)), CLR_INVALID},
      {"PatBlt", PatBlt(stale, 0, 0, 4, 4, WHITENESS), FALSE},
      {"SelectObject", reinterpret_cast<long long>(SelectObject(stale, brush)), 0},
      {"GetObjectType", static_cast<long long>(GetObjectType(stale)), 0},
      {"DeleteDC", DeleteDC(stale), FALSE},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.failure) << row.call;
  EXPECT_EQ(GetPixel(later, 1, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(later, 0, 0), RGB(0, 0, 0));
  EXPECT_TRUE(DeleteObject(brush));  // never selected anywhere
  SelectObject(later, oldBitmap);
  EXPECT_TRUE(DeleteDC(later));
  DeleteObject(bm);
}

TEST(DeleteObject, DeletedHandleIsNotHandedOutAgainForLong) {
  HPEN stale = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  ASSERT_TRUE(DeleteObject(stale));
  for (int i = 0; i < 70000; ++i) {
    // Each pen is deleted before the next is made, so the loop keeps offering freed places for
    // reuse instead of piling up live objects.
    HPEN p = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    ASSERT_NE(p, stale) << "handed out again after " << i << " others";
    DeleteObject(p);
  }
  LOGPEN lp{};
  EXPECT_EQ(GetObjectW(stale, sizeof lp, &lp), 0);
}

TEST(GetStockObject, StockObjectsOutliveDeleteAndKeepTheirValues) {
  for (int index : {WHITE_BRUSH, BLACK_PEN, NULL_BRUSH, DC_PEN, DEFAULT_GUI_FONT}) {
    HGDIOBJ stock = GetStockObject(index);
    ASSERT_NE(stock, nullptr) << index;
    EXPECT_TRUE(DeleteObject(stock));  // harmless, as on Windows
    // The same handle must come back after the delete, and its type must still be readable.
    EXPECT_EQ(GetStockObject(index), stock);
    EXPECT_NE(GetObjectType(stock), 0u);
  }
}
