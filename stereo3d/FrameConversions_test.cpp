// FrameConversions_test.cpp: single pixels and pairs through the processor interface, with the
// expected bytes worked out by hand from the fixed-point rules; frame geometry (strides, odd
// sizes, bottom-up rows); the library as the engine loads it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sys/Module.h"
#include "stereo3d/VideoProcessor.h"

namespace {

// A processor made by the export, set to one mode, format and size.
struct Processor {
  CZantiBaseVideoProcessor* p;
  Processor(DWORD width, DWORD height, DWORD mode, DWORD flags) : p(ZantiCreate3DVideoProcessor()) {
    p->SetFrameSize(width, height);
    p->SetProperty(ZANTI3D_PROPERTY_MODE, &mode);
    EXPECT_EQ(p->SetProperty(ZANTI3D_PROPERTY_FORMAT, &flags), S_FALSE) << std::hex << flags;
  }
  ~Processor() { ZantiDelete3DVideoProcessor(p); }
};

// A row of `pairs` copies of one pixel pair.
std::vector<BYTE> Repeat(std::vector<BYTE> pair, size_t pairs) {
  std::vector<BYTE> row;
  for (size_t i = 0; i < pairs; ++i) row.insert(row.end(), pair.begin(), pair.end());
  return row;
}

TEST(ProcessFrame, PlainPixelsAddTheChromaTermsToTheLuma) {
  // Tb = (29025u - 45v) >> 14, Tg = (-5629u - 11689v) >> 14, Tr = (-15u + 22966v) >> 14, each
  // shifted toward minus infinity, then clamp(Y + T) into bytes 0, 1, 2.
  struct Case {
    BYTE y, u, v;
    BYTE b0, b1, b2;
  } cases[] = {
      {128, 128, 128, 128, 128, 128},  // grey: every term 0
      {150, 138, 118, 167, 153, 135},  // u 10, v -10: Tb 17, Tg 3, Tr -229810/16384 = -14.03 -> -15
      {100, 200, 50, 227, 130, 0},     // u 72, v -78: Tb 127, Tg 30, Tr -110 -> clamped to 0
      {250, 60, 240, 129, 193, 255},   // u -68, v 112: Tb -121, Tg -57, Tr 157 -> clamped to 255
      {0, 0, 255, 0, 0, 178},          // u -128, v 127: Tb -228, Tg -47, Tr 178
      {255, 255, 0, 255, 255, 75},     // u 127, v -128: Tb 225, Tg 47, Tr -180
  };
  for (const auto& c : cases) {
    // Mode 2 with the first view alone: no enhancement, each view pixel written twice.
    Processor pr(8, 1, ZANTI3D_MODE_SIDE_BY_SIDE_FULL, 0x162);
    std::vector<BYTE> src = Repeat({c.y, c.u, c.y, c.v}, 2), right = Repeat({1, 2, 3, 4}, 2);
    src.insert(src.end(), right.begin(), right.end());
    const std::vector<BYTE> before = src;
    std::vector<BYTE> dst(32, 0xEE);
    ASSERT_EQ(pr.p->ProcessFrame(src.data(), dst.data(), 16, 32), S_OK);
    EXPECT_EQ(src, before);
    EXPECT_EQ(dst, Repeat({c.b0, c.b1, c.b2, 0}, 8)) << int(c.y) << " " << int(c.u) << " " << int(c.v);
  }
}

TEST(ProcessFrame, EnhancementGainsChromaAndMapsLumaThroughTheTable) {
  // U, V: clamp((((c - 128) * 1325) >> 10) + 128). Y: table[Y], after lowering both lumas of a
  // pair by 1 (not below 0) when bit 15 of the 16-bit t = -2107u - 4515v is set.
  struct Case {
    BYTE in[4], out[4];
  } cases[] = {
      {{35, 128, 35, 128}, {4, 128, 4, 128}},    // t 0: table[35] = 4
      {{35, 128, 35, 120}, {0, 128, 0, 117}},    // v -8: t 36120 = 0x8D18, Y 35 -> 34 -> 0; V -10.35 -> -11
      {{34, 128, 255, 128}, {0, 128, 255, 128}}, // 34 and below give 0; 255 stays
      {{0, 128, 1, 120}, {0, 128, 0, 117}},      // lowered but never below 0
      {{128, 138, 128, 118}, {135, 140, 135, 115}},  // t 24080 = 0x5E10: no lowering
      {{200, 255, 100, 0}, {205, 255, 103, 0}},  // t 310331, low half 0xBC3B: lowered; U, V clamped
      {{200, 0, 100, 255}, {206, 0, 104, 255}},  // t -303709, low half 0x5DA3: not lowered
  };
  for (const auto& c : cases) {
    // Mode 2 with a packed-YUV flag enhances the whole source and writes nothing.
    Processor pr(8, 1, ZANTI3D_MODE_SIDE_BY_SIDE_FULL, 0x942);
    std::vector<BYTE> src = Repeat({c.in[0], c.in[1], c.in[2], c.in[3]}, 4), dst(32, 0xEE);
    ASSERT_EQ(pr.p->ProcessFrame(src.data(), dst.data(), 16, 32), S_OK);
    EXPECT_EQ(src, Repeat({c.out[0], c.out[1], c.out[2], c.out[3]}, 4)) << int(c.in[0]) << " " << int(c.in[3]);
    EXPECT_EQ(dst, std::vector<BYTE>(32, 0xEE));
  }
}

TEST(ProcessFrame, StridesShorterThanTheRowsAreRefusedUntouched) {
  const DWORD W = 8, H = 2;
  struct Case {
    DWORD mode, flags;
    LONG srcStride, dstStride;
    HRESULT result;
  } cases[] = {
      {ZANTI3D_MODE_COPY, 0x142, 2 * W, 2 * W, S_OK},
      {ZANTI3D_MODE_COPY, 0x142, 2 * W - 2, 2 * W, E_INVALIDARG},
      {ZANTI3D_MODE_COPY, 0x142, 2 * W, 2 * W - 2, E_INVALIDARG},
      {ZANTI3D_MODE_SIDE_BY_SIDE_FULL, 0x142, 2 * W, 4 * W, S_OK},
      {ZANTI3D_MODE_SIDE_BY_SIDE_FULL, 0x142, 2 * W, 4 * W - 4, E_INVALIDARG},
      {ZANTI3D_MODE_SIDE_BY_SIDE_FULL, 0x162, 2 * W - 4, 4 * W, E_INVALIDARG},
      {ZANTI3D_MODE_SIDE_BY_SIDE_FULL, 0x942, 2 * W, 0, S_OK},  // the destination is not written
      {ZANTI3D_MODE_SIDE_BY_SIDE_HALF, 0x142, 2 * W, 2 * W, S_OK},
      {ZANTI3D_MODE_SIDE_BY_SIDE_HALF, 0x142, 2 * W, 2 * W - 4, E_INVALIDARG},
      {ZANTI3D_MODE_SIDE_BY_SIDE_HALF, 0x152, 0, 0, S_OK},  // nothing is touched at all
      {ZANTI3D_MODE_TOP_BOTTOM, 0x142, 2 * W, 4 * W - 4, E_INVALIDARG},
      {ZANTI3D_MODE_TOP_BOTTOM, 0x942, 2 * W, 2 * W, S_OK},  // packed-YUV rows
      {ZANTI3D_MODE_TOP_BOTTOM, 0x122, 2 * W - 2, 4 * W, E_INVALIDARG},
  };
  for (const auto& c : cases) {
    Processor pr(W, H, c.mode, c.flags);
    std::vector<BYTE> src = Repeat({90, 140, 90, 110}, W * H / 2), dst(4 * W * H, 0xEE);
    const std::vector<BYTE> before = src;
    EXPECT_EQ(pr.p->ProcessFrame(src.data(), dst.data(), c.srcStride, c.dstStride), c.result)
        << "mode " << c.mode << " flags " << std::hex << c.flags << std::dec << " strides " << c.srcStride << " "
        << c.dstStride;
    if (c.result != S_OK) {
      EXPECT_EQ(src, before);
      EXPECT_EQ(dst, std::vector<BYTE>(4 * W * H, 0xEE));
    }
  }
}

TEST(ProcessFrame, BottomUpRowsWithNegativeStrides) {
  const DWORD W = 8, H = 3;
  Processor pr(W, H, ZANTI3D_MODE_COPY, 0x142);
  std::vector<BYTE> src(2 * W * H), dst(2 * W * H, 0);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<BYTE>(i);
  // The source's first row is the last in memory; the destination is top-down.
  ASSERT_EQ(pr.p->ProcessFrame(src.data() + 2 * W * (H - 1), dst.data(), -LONG(2 * W), LONG(2 * W)), S_OK);
  for (DWORD y = 0; y < H; ++y)
    EXPECT_EQ(std::vector<BYTE>(dst.begin() + 2 * W * y, dst.begin() + 2 * W * (y + 1)),
              std::vector<BYTE>(src.begin() + 2 * W * (H - 1 - y), src.begin() + 2 * W * (H - y)))
        << "row " << y;
}

TEST(ProcessFrame, TopBottomWithAnOddHeightLeavesTheLastRowAlone) {
  // H 3: the views are row 0 and row 1 (H >> 1); destination rows 0 and 1; row 2 untouched.
  const DWORD W = 4, H = 3;
  Processor pr(W, H, ZANTI3D_MODE_TOP_BOTTOM, 0x162);  // first view alone, no enhancement
  std::vector<BYTE> src = Repeat({128, 128, 128, 128}, 2), second = Repeat({60, 128, 60, 128}, 2);
  src.insert(src.end(), second.begin(), second.end());
  src.insert(src.end(), 8, 0x55);
  std::vector<BYTE> dst(4 * W * H, 0xEE);
  ASSERT_EQ(pr.p->ProcessFrame(src.data(), dst.data(), 2 * W, 4 * W), S_OK);
  std::vector<BYTE> want = Repeat({128, 128, 128, 0}, 2 * W);
  want.insert(want.end(), 4 * W, 0xEE);
  EXPECT_EQ(dst, want);
}

TEST(Tridelta, LoadedAsTheEngineLoadsItConvertsAFrame) {
  HMODULE lib = LoadLibraryW(ZANTI3D_LIBRARY_NAME);
  ASSERT_NE(lib, nullptr) << GetLastError();
  auto create = reinterpret_cast<ZantiCreate3DVideoProcessorFn>(
      reinterpret_cast<void (*)()>(GetProcAddress(lib, ZANTI3D_CREATE_EXPORT)));
  auto destroy = reinterpret_cast<ZantiDelete3DVideoProcessorFn>(
      reinterpret_cast<void (*)()>(GetProcAddress(lib, ZANTI3D_DELETE_EXPORT)));
  ASSERT_NE(create, nullptr);
  ASSERT_NE(destroy, nullptr);
  CZantiBaseVideoProcessor* p = create();
  ASSERT_NE(p, nullptr);
  const DWORD mode = ZANTI3D_MODE_SIDE_BY_SIDE_HALF;
  EXPECT_EQ(p->SetFrameSize(8, 1), S_OK);
  EXPECT_EQ(p->SetProperty(ZANTI3D_PROPERTY_MODE, &mode), S_OK);
  // Grey views: the first (luma 255) feeds byte 2, the second (luma 34, enhanced to 0) bytes 0, 1.
  std::vector<BYTE> src = Repeat({255, 128, 255, 128}, 2), second = Repeat({34, 128, 34, 128}, 2);
  src.insert(src.end(), second.begin(), second.end());
  std::vector<BYTE> dst(16, 0xEE);
  EXPECT_EQ(p->ProcessFrame(src.data(), dst.data(), 16, 16), S_OK);
  EXPECT_EQ(dst, Repeat({0, 0, 255, 0}, 4));
  destroy(p);
  destroy(nullptr);
  EXPECT_TRUE(FreeLibrary(lib));
}

}  // namespace
