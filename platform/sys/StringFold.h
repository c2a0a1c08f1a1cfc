// StringFold.h: folding wide text into precomposed or decomposed form.
// Stands in for FoldStringW of kernel32 (winnls.h). Backed by a table of the canonical
// compositions of the Basic Multilingual Plane.
// Differs from Windows: only MAP_PRECOMPOSED and MAP_COMPOSITE are offered (others give
// ERROR_INVALID_FLAGS); marks are joined to the character before them in the order given,
// without canonical reordering.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

#define MAP_FOLDCZONE 0x00000010u
#define MAP_PRECOMPOSED 0x00000020u
#define MAP_COMPOSITE 0x00000040u
#define MAP_FOLDDIGITS 0x00000080u

// cchSrc -1: up to and with the NUL. cchDest 0: the length needed. A short buffer gives 0 and
// ERROR_INSUFFICIENT_BUFFER.
int FoldStringW(DWORD dwMapFlags, LPCWSTR lpSrcStr, int cchSrc, LPWSTR lpDestStr, int cchDest);
