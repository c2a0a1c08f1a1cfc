// GdiTesting.h: golden-image checks for drawing tests. Test code only.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace zplatform::gdi {

// Compares a bitmap with the PNG at `goldenPath`, each channel within `tolerance`. With
// ZANTI_UPDATE_GOLDENS=1 in the environment the PNG is (re)written from the bitmap instead.
// Returns an empty string on a match, otherwise what differs.
std::string CompareWithGoldenForTesting(HBITMAP bitmap, const std::string& goldenPath, int tolerance);

}  // namespace zplatform::gdi
