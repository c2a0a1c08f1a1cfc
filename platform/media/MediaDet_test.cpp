// MediaDet_test.cpp: the frame grab of a small fixture clip (its colour, size and row layout),
// and the failures: no such file, a file that is no video, a name with pipeline syntax, sizes.
#include "platform/media/MediaDet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/base/CString.h"
#include "platform/base/WinError.h"
#include "platform/base/testing/TempDir.h"
#include "platform/gdi/Gdi.h"

namespace {

std::wstring Fixture(const char* name) {
  return (std::filesystem::path(ZANTI_SOURCE_DIR) / "platform/media/testdata" / name).wstring();
}

TEST(MediaDet, TheFirstFrameAsABottomUpBitmapOfRowsOf452Bytes) {
  std::vector<BYTE> bits;
  ASSERT_EQ(GrabVideoFrameBits(Fixture("blue.mp4").c_str(), 0.0, 150, 150, 10000, &bits), S_OK);
  ASSERT_EQ(bits.size(), 40u + 452u * 150u);
  BITMAPINFOHEADER header;
  std::memcpy(&header, bits.data(), sizeof header);
  EXPECT_EQ(header.biSize, 40u);
  EXPECT_EQ(header.biWidth, 150);
  EXPECT_EQ(header.biHeight, 150);
  EXPECT_EQ(header.biBitCount, 24);
  // The clip is one colour (red 0x20, green 0x40, blue 0xC0), give or take the codec.
  for (size_t at : {size_t{40}, size_t{40 + 452 * 75 + 3 * 75}, size_t{40 + 452 * 149 + 3 * 149}}) {
    EXPECT_NEAR(bits[at], 0xC0, 12) << at;
    EXPECT_NEAR(bits[at + 1], 0x40, 12) << at;
    EXPECT_NEAR(bits[at + 2], 0x20, 12) << at;
  }
}

TEST(MediaDet, WhatIsNoPlayableVideoGivesNoFrame) {
  zplatform::base::testing::TempDir dir;
  std::filesystem::copy_file(std::filesystem::path(Fixture("blue.mp4")), dir.path() / "a ! fakesink \" b.mp4");
  const std::wstring tricky = (dir.path() / "a ! fakesink \" b.mp4").wstring();
  const struct {
    std::wstring path;
    LONG size;
    HRESULT hr;
  } cases[] = {
      {Fixture("missing.mp4"), 150, E_FAIL},
      {Fixture("notvideo.mp4"), 150, E_FAIL},
      {Fixture("blue.mp4"), 0, E_INVALIDARG},
      {Fixture("blue.mp4"), 5000, E_INVALIDARG},
      // Pipeline syntax in a name is only a name.
      {tricky, 16, S_OK},
  };
  for (const auto& c : cases) {
    std::vector<BYTE> bits(3, 1);
    EXPECT_EQ(GrabVideoFrameBits(c.path.c_str(), 0.0, c.size, c.size, 10000, &bits), c.hr)
        << zplatform::base::WideToUtf8(c.path);
    EXPECT_EQ(bits.empty(), c.hr != S_OK);
  }
}

}  // namespace
