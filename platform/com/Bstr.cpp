// Bstr.cpp: BSTR blocks: [8-byte header whose last 4 bytes hold the byte length][chars][0].
#include "platform/com/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>

namespace {

constexpr size_t kHeader = 8;  // keeps the characters 8-byte aligned

DWORD* LengthSlot(BSTR b) { return reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(b) - sizeof(DWORD)); }
void* BlockOf(BSTR b) { return reinterpret_cast<BYTE*>(b) - kHeader; }

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
  if (ui > (std::numeric_limits<DWORD>::max() - kHeader) / sizeof(OLECHAR) - 1) return nullptr;
  void* block = std::malloc(kHeader + (static_cast<size_t>(ui) + 1) * sizeof(OLECHAR));
  if (!block) return nullptr;
  BSTR b = reinterpret_cast<BSTR>(static_cast<BYTE*>(block) + kHeader);
  *LengthSlot(b) = static_cast<DWORD>(ui * sizeof(OLECHAR));
  if (strIn) {
    std::memcpy(b, strIn, ui * sizeof(OLECHAR));
  } else {
    std::memset(b, 0, ui * sizeof(OLECHAR));
  }
  b[ui] = 0;
  return b;
}

BSTR SysAllocString(const OLECHAR* psz) {
  return psz ? SysAllocStringLen(psz, static_cast<UINT>(std::wcslen(psz))) : nullptr;
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
  if (!pbstr) return FALSE;
  BSTR fresh = SysAllocStringLen(psz, len);
  if (!fresh) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return TRUE;
}

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  return SysReAllocStringLen(pbstr, psz, psz ? static_cast<UINT>(std::wcslen(psz)) : 0);
}

void SysFreeString(BSTR bstrString) {
  if (bstrString) std::free(BlockOf(bstrString));
}

UINT SysStringByteLen(BSTR bstr) { return bstr ? *LengthSlot(bstr) : 0; }

UINT SysStringLen(BSTR pbstr) { return SysStringByteLen(pbstr) / sizeof(OLECHAR); }
