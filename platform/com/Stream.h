// Stream.h: ISequentialStream, the byte stream a reader pulls its input from.
// Stands in for objidl.h's ISequentialStream. Plain interface; backed by whoever implements it.
// Differs from Windows: no IStream (seeking, cloning, statistics): nothing here needs them.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Unknown.h"

// {0C733A30-2A1C-11CE-ADE5-00AA0044773D}
inline constexpr IID IID_ISequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};

struct ISequentialStream : IUnknown {
  // Up to cb bytes into pv; *read (when given) gets how many. S_OK when cb bytes came, S_FALSE
  // when fewer (0 at the end), a failure code when the source fails.
  virtual HRESULT Read(void* pv, ULONG cb, ULONG* read) = 0;
  virtual HRESULT Write(const void* pv, ULONG cb, ULONG* written) = 0;
};
DECLARE_INTERFACE_IID(ISequentialStream, IID_ISequentialStream);
