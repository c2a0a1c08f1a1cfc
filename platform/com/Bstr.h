// Bstr.h: length-prefixed automation strings.
// Stands in for BSTR and SysAllocString ... SysFreeString of oleauto.h. Backed by malloc: a
// 32-bit byte length sits just before the characters, which end with a terminator.
// Differs from Windows: OLECHAR is wchar_t (32-bit), so SysStringByteLen is 4 bytes per
// character; embedded terminators are kept, as on Windows.
#pragma once

#include "platform/base/Guid.h"

typedef OLECHAR* BSTR;
typedef BSTR* LPBSTR;

// A copy of the terminated text; null for a null psz or out of memory.
BSTR SysAllocString(const OLECHAR* psz);
// ui characters copied from strIn (a null strIn leaves them zero), plus a terminator.
BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
// Replaces *pbstr with a copy of psz: TRUE, or FALSE (and *pbstr kept) out of memory.
INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
// Null is allowed.
void SysFreeString(BSTR bstrString);
// Characters, not counting the terminator; 0 for null.
UINT SysStringLen(BSTR pbstr);
UINT SysStringByteLen(BSTR bstr);
