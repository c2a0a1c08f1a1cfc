// Effects_test.cpp: each transition step by step against its rectangles, and the exports.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/testing/GoldenImage.h"
#include "plugins/transitions/EffectTable.h"
#include "plugins/transitions/Exports.h"
#include "plugins/transitions/TransEffect.h"

using namespace zanti::transitions;

namespace {

// Records what a step draws, as "S<bitmap>", "C sx sy sw sh > dx dy dw dh" and "B ... @alpha".
class RecordingCanvas : public IEffectCanvas {
 public:
  // One entry per canvas call in drawing order, so comparing lists checks the order as well as the
  // rectangles.
  std::vector<std::string> calls;
  // Prints the handle's numeric value, which is how kOld and kNew appear as "S1" and "S2".
  void Select(HBITMAP b) override { calls.push_back("S" + std::to_string(reinterpret_cast<uintptr_t>(b))); }
  void Copy(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) override {
    char buf[96];
    std::snprintf(buf, sizeof buf, "C %d %d %d %d > %d %d %d %d", sx, sy, sw, sh, dx, dy, dw, dh);
    calls.push_back(buf);
  }
  void Blend(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, BYTE a) override {
    char buf[96];
    std::snprintf(buf, sizeof buf, "B %d %d %d %d > %d %d %d %d @%d", sx, sy, sw, sh, dx, dy, dw, dh, a);
    calls.push_back(buf);
  }
};

// Not real bitmaps: the values serve only as labels for RecordingCanvas and must not reach GDI.
HBITMAP const kOld = reinterpret_cast<HBITMAP>(1);
HBITMAP const kNew = reinterpret_cast<HBITMAP>(2);

// Cases have to be listed by rising step. RunEffect keeps a single cursor and moves it only on a
// match, so a case out of order is never reached and the closing count fails.
struct StepCase {
  int step;  // 0-based call number
  std::vector<std::string> calls;
};

// Runs `effect` until it ends, checks the listed steps and the number of drawn steps.
void RunEffect(const char* name, CTransEffect& effect, RECT area, Picture o, Picture n, bool whole, int drawnSteps,
         const std::vector<StepCase>& expected) {
  // The pictures are passed by value, so callers can leave the bitmaps null and reuse their own
  // copies.
  o.bitmap = kOld;
  n.bitmap = kNew;
  size_t next = 0;
  int step = 0;
  // The bound keeps an effect that never ends from hanging the test; it then fails on the number
  // of steps.
  for (; step < 200; ++step) {
    RecordingCanvas c;
    int more = effect.Step(c, area, o, n, whole);
    if (!more) {
      EXPECT_TRUE(c.calls.empty()) << name << ": the final call draws nothing";
      break;
    }
    if (next < expected.size() && expected[next].step == step) {
      EXPECT_EQ(c.calls, expected[next].calls) << name << " step " << step;
      ++next;
    }
  }
  // The loop breaks on the call that draws nothing, so step equals the number of calls before it.
  EXPECT_EQ(step, drawnSteps) << name;
  EXPECT_EQ(next, expected.size()) << name;
}

}  // namespace

// Unless the picture is smaller both ways, it is scaled to fit with its proportions kept, and
// halves round down. For 200x50 in 100x50 the height becomes 25 and the top (50 - 25) / 2 = 12, so
// the bottom is 37.
TEST(CTransEffect, FitPicture) {
  struct Case {
    RECT area;
    int bw, bh;
    RECT expected;
  } cases[] = {
      {{0, 0, 100, 50}, 40, 20, {30, 15, 70, 35}},   // smaller both ways: centred unscaled
      {{0, 0, 100, 50}, 200, 50, {0, 12, 100, 37}},  // wide: fills the width
      {{0, 0, 100, 50}, 50, 100, {37, 0, 62, 50}},   // tall: fills the height
      {{0, 0, 100, 50}, 100, 20, {0, 15, 100, 35}},  // as wide as the area: not "smaller", scaled (1:1)
      {{10, 10, 110, 60}, 200, 100, {10, 10, 110, 60}},
  };
  for (const auto& c : cases) {
    RECT r = CTransEffect::FitPicture(c.area, c.bw, c.bh);
    EXPECT_TRUE(EqualRect(&r, &c.expected)) << c.bw << "x" << c.bh << " -> " << r.left << "," << r.top << ","
                                            << r.right << "," << r.bottom;
  }
}

// Each step moves the push by a tenth of the area, here 10 pixels. The source is twice as wide as
// its destination, so 10 pixels on screen are 20 in the picture: at step 1 the old one loses its
// last 20 columns and the new one shows its own last 20. At step 0 the new picture is drawn with
// zero width.
TEST(CLeftRightEffect, FullWidthPicturesTenSteps) {
  auto e = FindEffect(0)->make();
  Picture o{nullptr, {0, 0, 200, 100}, {0, 0, 100, 50}}, n = o;
  RunEffect("left-right", *e, {0, 0, 100, 50}, o, n, false, 10,
      {{0, {"S1", "C 0 0 200 100 > 0 0 100 50", "S2", "C 200 0 0 100 > 0 0 0 50"}},
       {1, {"S1", "C 0 0 180 100 > 10 0 90 50", "S2", "C 180 0 20 100 > 0 0 10 50"}},
       {9, {"S1", "C 0 0 20 100 > 90 0 10 50", "S2", "C 20 0 180 100 > 0 0 90 50"}}});
}

// The margins travel with the pictures. The new one shows offset - 25 columns: none at step 1 and
// 5 at step 3. At step 8 that would be 55, more than its 50, so it is drawn at its resting place.
// The old one then starts at 25 + 80 = 105, and its expected width is 100 - 105 = -5.
TEST(CLeftRightEffect, PillarBoxedPicturesWaitThenGrowThenJump) {
  auto e = FindEffect(0)->make();
  Picture o{nullptr, {0, 0, 50, 50}, {25, 0, 75, 50}}, n = o;
  RunEffect("left-right pillar-boxed", *e, {0, 0, 100, 50}, o, n, false, 10,
      {{1, {"S1", "C 0 0 50 50 > 35 0 50 50", "S2"}},
       {3, {"S1", "C 0 0 45 50 > 55 0 45 50", "S2", "C 45 0 5 50 > 0 0 5 50"}},
       {8, {"S1", "C 0 0 -5 50 > 105 0 -5 50", "S2", "C 0 0 50 50 > 25 0 50 50"}}});
}

// A tenth of 5 pixels is 0 in whole numbers, which would never advance. Five drawn steps mean the
// push moves one pixel at a time instead. An empty area ends on the very first call.
TEST(CLeftRightEffect, AreaNarrowerThanTenPixelsStillEnds) {
  auto e = FindEffect(0)->make();
  Picture o{nullptr, {0, 0, 5, 5}, {0, 0, 5, 5}}, n = o;
  RunEffect("narrow", *e, {0, 0, 5, 5}, o, n, false, 5, {});
  RunEffect("empty area", *e, {0, 0, 0, 5}, o, n, false, 0, {});
}

// The vertical counterpart of the push: a tenth of 50 is 5 rows on screen, and 10 rows of the
// source, which is twice as high as its destination.
TEST(CTopDownEffect, FullHeightPictures) {
  auto e = FindEffect(1)->make();
  Picture o{nullptr, {0, 0, 100, 100}, {0, 0, 100, 50}}, n = o;
  RunEffect("top-down", *e, {0, 0, 100, 50}, o, n, false, 10,
      {{1, {"S1", "C 0 0 100 90 > 0 5 100 45", "S2", "C 0 90 100 10 > 0 0 100 5"}}});
}

// The new picture rests at rows 10 to 40, so it shows offset - 10 rows: none at step 1, and 5 at
// step 3, taken from source row 25 down. At step 9 the 35 exceed its 30 rows, and it sits at its
// resting place.
TEST(CTopDownEffect, LetterBoxedNewPicture) {
  auto e = FindEffect(1)->make();
  Picture o{nullptr, {0, 0, 100, 50}, {0, 0, 100, 50}};
  Picture n{nullptr, {0, 0, 100, 30}, {0, 10, 100, 40}};
  RunEffect("top-down letter-boxed", *e, {0, 0, 100, 50}, o, n, false, 10,
      {{1, {"S1", "C 0 0 100 45 > 0 5 100 45", "S2"}},
       {3, {"S1", "C 0 0 100 35 > 0 15 100 35", "S2", "C 0 25 100 5 > 0 0 100 5"}},
       {9, {"S1", "C 0 0 100 5 > 0 45 100 5", "S2", "C 0 0 100 30 > 0 10 100 30"}}});
}

// Alpha grows by 25 a step, from 0 to 225 at step 9, while the bands fade with 255 - alpha, hence
// 30. The side bands take the full height and the top and bottom ones only the width between them,
// so no pixel is blended twice. Beneath the new picture the old one is copied opaque first.
TEST(CFadeEffect, BandsOutsideTheNewPictureFadeOut) {
  auto e = FindEffect(2)->make();
  Picture o{nullptr, {0, 0, 100, 50}, {0, 0, 100, 50}};
  Picture n{nullptr, {0, 0, 60, 30}, {20, 10, 80, 40}};
  RunEffect("fade ex", *e, {0, 0, 100, 50}, o, n, false, 10,
      {{0,
        {"S1", "B 0 0 20 50 > 0 0 20 50 @255", "B 80 0 20 50 > 80 0 20 50 @255", "B 20 0 60 10 > 20 0 60 10 @255",
         "B 20 40 60 10 > 20 40 60 10 @255", "C 20 10 60 30 > 20 10 60 30", "S2", "B 0 0 60 30 > 20 10 60 30 @0"}},
       {9,
        {"S1", "B 0 0 20 50 > 0 0 20 50 @30", "B 80 0 20 50 > 80 0 20 50 @30", "B 20 0 60 10 > 20 0 60 10 @30",
         "B 20 40 60 10 > 20 40 60 10 @30", "C 20 10 60 30 > 20 10 60 30", "S2", "B 0 0 60 30 > 20 10 60 30 @225"}}});
  // RunEffect has already used up the ending call. A finished fade stays finished, whereas a
  // louvre object can run again.
  RecordingCanvas later;
  EXPECT_EQ(e->Step(later, {0, 0, 100, 50}, o, n, false), 0);  // alpha stays at 255
}

// With equal destinations nothing of the old picture lies outside the new one, so no bands are
// expected and step 1 blends at 25.
TEST(CFadeEffect, EqualDestinationsDrawNoBands) {
  auto e = FindEffect(2)->make();
  Picture o{nullptr, {0, 0, 100, 50}, {0, 0, 100, 50}}, n = o;
  RunEffect("fade equal", *e, {0, 0, 100, 50}, o, n, false, 10,
      {{1, {"S1", "C 0 0 100 50 > 0 0 100 50", "S2", "B 0 0 100 50 > 0 0 100 50 @25"}}});
  // Needs its own object, since the first fade has run to its end and would draw nothing more.
  auto whole = FindEffect(2)->make();
  RunEffect("fade whole", *whole, {0, 0, 100, 50}, o, n, true, 10,
      {{2, {"S1", "C 0 0 100 50 > 0 0 100 50", "S2", "B 0 0 100 50 > 0 0 100 50 @50"}}});
}

// Strips are 10 pixels wide and the new picture covers d columns of each, with d = 0, 1, 4, 9 over
// the four steps. Step 1 therefore leaves 9 old columns to the right of 1 new column in each
// strip.
TEST(CLouvredEffect, StripsGrowBySquares) {
  auto e = FindEffect(3)->make();
  Picture o{nullptr, {0, 0, 100, 10}, {0, 0, 100, 10}}, n = o;
  std::vector<std::string> step1 = {"S1"};
  for (int x = 0; x < 100; x += 10) step1.push_back("C " + std::to_string(x + 1) + " 0 9 10 > " + std::to_string(x + 1) + " 0 9 10");
  step1.push_back("S2");
  for (int x = 0; x < 100; x += 10) step1.push_back("C " + std::to_string(x) + " 0 1 10 > " + std::to_string(x) + " 0 1 10");
  RunEffect("louvre", *e, {0, 0, 100, 10}, o, n, false, 4, {{1, step1}});
  // The speed is kept: a second run on the same object takes fewer steps (d = 0, 9 then done).
  RunEffect("louvre again", *e, {0, 0, 100, 10}, o, n, false, 2, {});
}

// Strips are counted from the area's edge, not the picture's, so the picture at 15 to 85 cuts
// through the outer ones. Source columns are the screen column minus 15.
TEST(CLouvredEffect, PillarBoxedPicture) {
  auto e = FindEffect(3)->make();
  Picture o{nullptr, {0, 0, 70, 10}, {15, 0, 85, 10}}, n = o;
  // At step 2, d is 4. The old part of the first strip, 4 to 10, is clipped at 15 and gives 10 -
  // 15 = -5; that of the second, 14 to 20, gives 5.
  std::vector<std::string> step2 = {"S1", "C 0 0 -5 10 > 15 0 -5 10", "C 0 0 5 10 > 15 0 5 10"};
  for (int x = 20; x < 80; x += 10)
    step2.push_back("C " + std::to_string(x + 4 - 15) + " 0 6 10 > " + std::to_string(x + 4) + " 0 6 10");
  // The last strip's old part would be 84 to 90, but the picture ends at 85, leaving one column
  // from source column 84 - 15 = 69.
  step2.push_back("C 69 0 1 10 > 84 0 1 10");
  step2.push_back("S2");
  // Starts at 20 because the new part of the strip before it, 10 to 14, ends left of the picture.
  for (int x = 20; x < 80; x += 10) step2.push_back("C " + std::to_string(x - 15) + " 0 4 10 > " + std::to_string(x) + " 0 4 10");
  step2.push_back("C 65 0 4 10 > 80 0 4 10");
  RunEffect("louvre pillar-boxed", *e, {0, 0, 100, 10}, o, n, false, 4, {{2, step2}});
}

// --- exports ---

TEST(Exports, NamesTimesAndBadIndexes) {
  EXPECT_EQ(GetEffectNum(), 4);
  const char* names[] = {"Left-Right", "Top-Down", "Fade", "Louvred"};
  for (int i = 0; i < 4; ++i) {
    char buf[255];
    ASSERT_EQ(GetEffectName(i, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, names[i]);
    EXPECT_EQ(GetTransitionTime(static_cast<UINT>(i)), 40);
    void* e = CreateEffect(i);
    EXPECT_NE(e, nullptr);
    DestroyEffect(e);
  }
  char buf[8] = "poison";
  EXPECT_EQ(GetEffectName(4, buf, sizeof buf), 0);
  EXPECT_EQ(GetEffectName(-1, buf, sizeof buf), 0);
  // The name has ten characters and needs a terminator as well.
  EXPECT_EQ(GetEffectName(0, buf, 5), 0);  // "Left-Right" does not fit
  // The refused calls above must leave the caller's buffer as it was.
  EXPECT_STREQ(buf, "poison");
  EXPECT_EQ(GetTransitionTime(4), -1);
  // The same bits as -1, so a large unsigned index must not slip through as a negative number.
  EXPECT_EQ(GetTransitionTime(0xFFFFFFFFu), -1);
  EXPECT_EQ(CreateEffect(4), nullptr);
  EXPECT_EQ(DrawEffect(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

namespace {

// The caller owns the returned bitmap. It is deselected before the DC is deleted, so that it can
// later be selected into another DC.
HBITMAP Solid(int w, int h, COLORREF c) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old = SelectObject(dc, bm);
  HBRUSH b = CreateSolidBrush(c);
  RECT r{0, 0, w, h};
  FillRect(dc, &r, b);
  DeleteObject(b);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bm;
}

}  // namespace

// Drives the exports with real bitmaps, so the pixels show that the effect keeps its progress
// between DrawEffect calls.
TEST(Exports, DrawEffectThroughGdiPushesPixels) {
  HBITMAP oldPic = Solid(100, 50, RGB(255, 0, 0)), newPic = Solid(100, 50, RGB(0, 255, 0));
  HDC target = CreateCompatibleDC(nullptr), work = CreateCompatibleDC(nullptr);
  HBITMAP screen = CreateCompatibleBitmap(target, 100, 50);
  HGDIOBJ oldScreen = SelectObject(target, screen);
  HGDIOBJ oldWork = SelectObject(work, oldPic);
  // Selecting a picture and putting the old object straight back is only a way to learn the work
  // DC's original bitmap, which is restored at the end.
  SelectObject(work, oldWork);
  void* e = CreateEffect(0);
  RECT area{0, 0, 100, 50};
  EXPECT_EQ(DrawEffect(e, target, &area, work, oldPic, newPic), 1);
  EXPECT_EQ(DrawEffect(e, target, &area, work, oldPic, newPic), 1);
  // The first call draws at offset 0 and the second at 10, so columns 0 to 9 show the new green
  // picture and column 10 is the first red one.
  EXPECT_EQ(GetPixel(target, 9, 10), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(target, 10, 10), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(target, 99, 49), RGB(255, 0, 0));
  DestroyEffect(e);

  void* fade = CreateEffect(2);
  EXPECT_EQ(DrawEffect(fade, target, &area, work, oldPic, newPic), 1);
  EXPECT_EQ(DrawEffect(fade, target, &area, work, oldPic, newPic), 1);  // alpha 25
  COLORREF c = GetPixel(target, 50, 25);
  // Red is 255 - 25 = 230 and green 25, with one level allowed for rounding. What the push left
  // behind does not matter, because the fade copies the old picture before blending.
  EXPECT_NEAR(GetRValue(c), 230, 1);
  EXPECT_NEAR(GetGValue(c), 25, 1);
  DestroyEffect(fade);

  SelectObject(work, oldWork);
  SelectObject(target, oldScreen);
  DeleteDC(work);
  DeleteDC(target);
  for (HBITMAP b : {oldPic, newPic, screen}) DeleteObject(b);
}

// Puts two effects into one reference image, each stopped at its third step: the louvre in the
// upper half and the push in the lower.
TEST(Golden, LouvreAndPushSteps) {
  // Colours vary with position, so a strip taken from the wrong source column shows up, which a
  // solid fill would hide.
  auto gradient = [](int w, int h, bool warm) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = SelectObject(dc, bm);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        SetPixel(dc, x, y, warm ? RGB(255 * x / w, 60, 255 * y / h) : RGB(20, 255 * x / w, 200));
    SelectObject(dc, old);
    DeleteDC(dc);
    return bm;
  };
  HBITMAP oldPic = gradient(60, 20, true), newPic = gradient(30, 20, false);  // the new one pillar-boxed
  HDC target = CreateCompatibleDC(nullptr), work = CreateCompatibleDC(nullptr);
  HBITMAP screen = CreateCompatibleBitmap(target, 60, 40);
  HGDIOBJ oldScreen = SelectObject(target, screen);
  HGDIOBJ oldWork = SelectObject(work, oldPic);
  SelectObject(work, oldWork);
  RECT top{0, 0, 60, 20}, bottom{0, 20, 60, 40};
  void* louvre = CreateEffect(3);
  for (int i = 0; i < 3; ++i) DrawEffect(louvre, target, &top, work, oldPic, newPic);
  DestroyEffect(louvre);
  // The push in the lower half, drawn with explicit rectangles (area moved down by 20).
  void* push = CreateEffect(0);
  // Only the destinations are moved down by 20; the source rectangles stay in picture coordinates.
  // The new picture, 30 wide, is centred in 60 and so runs from 15 to 45.
  RECT os{0, 0, 60, 20}, od{0, 20, 60, 40}, ns{0, 0, 30, 20}, nd{15, 20, 45, 40};
  // A tenth of 60 is 6, so the third call draws at offset 12. That is less than the new picture's
  // margin of 15, so the lower half shows only the old picture shifted.
  for (int i = 0; i < 3; ++i) DrawEffectEx(push, target, &bottom, work, oldPic, &os, &od, newPic, &ns, &nd);
  DestroyEffect(push);
  // Both DCs let go of their bitmaps before the comparison, because a bitmap can be selected into
  // only one DC at a time and cannot be deleted while selected.
  SelectObject(work, oldWork);
  SelectObject(target, oldScreen);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(screen, ZANTI_SOURCE_DIR "/plugins/transitions/testdata/steps.png", 0),
            "");
  DeleteDC(work);
  DeleteDC(target);
  for (HBITMAP b : {oldPic, newPic, screen}) DeleteObject(b);
}
