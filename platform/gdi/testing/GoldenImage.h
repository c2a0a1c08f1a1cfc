// GoldenImage.h: golden-image checks for drawing tests: a bitmap against a PNG in testdata/.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace zplatform::gdi::testing {

// Compares a bitmap's 32-bit premultiplied pixels with the PNG at `goldenPath`, each channel
// within `tolerance`. With ZANTI_UPDATE_GOLDENS=1 in the environment the PNG is (re)written
// from the bitmap instead. Returns an empty string on a match, otherwise what differs.
std::string CompareWithGolden(HBITMAP bitmap, const std::string& goldenPath, int tolerance);

}  // namespace zplatform::gdi::testing
