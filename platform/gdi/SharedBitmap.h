// SharedBitmap.h: bitmaps that many holders show, kept in memory once. Our own addition to the
// drawing calls of Gdi.h, for pictures decoded once and handed to every window that shows them.
#pragma once

#include <cstdint>

#include "platform/gdi/Gdi.h"

// A new handle on the pixels of `bitmap` (same size, depth, row order and colours), without
// copying them; NULL for a handle that is not a bitmap, or a stock one. Each handle is deleted
// on its own. Pixels held by several handles are read-only: the first write through one handle
// (drawing into a memory DC that holds it, SetDIBits, asking for its DIB section) gives that
// handle a copy of its own before the write lands, so no handle sees another's writes. Selecting
// it into a DC and reading from it (BitBlt from it, GetDIBits, GetPixel) copies nothing.
// While the pixels are shared GetObject gives a BITMAP with bmBits NULL; a DIBSECTION-sized
// buffer asks for the bits, so the handle takes its own pixels and reports them as usual.
HBITMAP ShareBitmap(HBITMAP bitmap);

// How often and how many bytes of bitmap pixels this process has copied: a shared bitmap's
// first write, CopyImage and pattern brushes. For tests and benchmarks that show pictures again.
struct BitmapCopyCount {
  uint64_t copies = 0;
  uint64_t bytes = 0;
};
BitmapCopyCount GetBitmapCopyCount();
