// MediaDet.h: the media detector's one use here: the picture of a video file at a stream time,
// as a packed bitmap, made by a short decoding pipeline. Any thread; blocks until the frame is
// decoded or the time limit passes.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

// The frame at seconds of the file's first video stream, scaled to width x height, as a
// 40-byte BITMAPINFOHEADER followed by 24-bit bottom-up BGR rows padded to four bytes (150 x
// 150 gives rows of 452 bytes). S_OK with the bytes; E_INVALIDARG for a bad size, E_FAIL for a
// file that cannot be opened, has no video stream or does not decode within timeoutMs.
HRESULT GrabVideoFrameBits(LPCWSTR path, double seconds, LONG width, LONG height, DWORD timeoutMs,
                           std::vector<BYTE>* bits);
