// CodePage.h: conversions between wide text and the narrow code pages.
// Stands in for MultiByteToWideChar and WideCharToMultiByte of kernel32 (stringapiset.h).
// Backed by the string class's UTF-8 codec.
// Differs from Windows: the ANSI and OEM code pages (CP_ACP, CP_OEMCP, CP_THREAD_ACP) are
// UTF-8; other code pages give ERROR_INVALID_PARAMETER. The default character for wide
// characters that UTF-8 can't carry (lone surrogates) is '?' unless one is given.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400
#define WC_ERR_INVALID_CHARS 0x00000080

// cbMultiByte -1: the input ends at its NUL, which is converted too. cchWideChar 0: returns
// the length needed. A short buffer gives 0 and ERROR_INSUFFICIENT_BUFFER (the buffer may hold
// a partial result, as on Windows). Invalid UTF-8 becomes U+FFFD, or with MB_ERR_INVALID_CHARS
// gives 0 and ERROR_NO_UNICODE_TRANSLATION.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar);
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar);
