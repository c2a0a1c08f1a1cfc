// ControllayerText.cpp: the teletext page operations and the teletext country.
#include "engine/control/ControllayerText.h"

#include <cwchar>
#include <new>
#include <string>

#include "engine/core/device/EngineLookup.h"
#include "platform/base/Utf.h"
#include "platform/base/Exception.h"
#include "platform/sys/CodePage.h"

namespace ZANTITV::CONTROL {

using LOG::Logger;

template <typename I, typename Call>
BOOL ControllayerText::CallState(int index, Call call) const {
  DEVICE::TVDevice* device = Devices().CheckedDevice(index);
  DEVICE::TVDeviceState* state = device ? device->GetCurrentState() : nullptr;
  if (!state) return 0;
  CComPtr<I> p = DEVICE::Lookup<I>(*state);
  if (!p) return 0;
  return call(p.p) >= 0 ? 1 : 0;
}

// Turns one table row into a method. The entry line comes before CallState, so a refused index is
// logged too. Types and log arrive in parentheses, which keeps their commas inside one macro
// argument.
#define ZC_TEXT_DEFINE(Name, Method, types, log)                                                              \
  BOOL ControllayerText::Name(ZC_PARAMS types) {                                                              \
    Logger::Debug(Devices().LayerLogger(), L"[ENTRY]" #Name ZC_UNPAREN log);                                  \
    return CallState<ITeletextSetting>(index, [&](ITeletextSetting* t) { return t->Method(ZC_ARGS types); }); \
  }
ZANTI_TELETEXT_OPERATIONS(ZC_TEXT_DEFINE)
#undef ZC_TEXT_DEFINE

std::unique_ptr<char[]> ControllayerText::AllocateSearchText(size_t bytes) {
  return std::unique_ptr<char[]>(new char[bytes]);
}

BOOL ControllayerText::SearchTeletextText(int index, LPCWSTR text, LONG value1, LONG value2) {
  Logger::Debug(Devices().LayerLogger(), L"[ENTRY]SearchTeletextText");
  // Read no further than the bound, so an unterminated text is refused rather than overrun.
  const size_t length = text ? wcsnlen(text, kMaxSearchText + 1) : 0;
  if (!text || length > kMaxSearchText) return 0;
  return CallState<ITeletextSetting>(index, [&](ITeletextSetting* t) -> HRESULT {
    const int units = static_cast<int>(length);
    // Sizing pass. The length is explicit, so no terminator is counted or written, and line for
    // line the copy needs one byte more. An empty text skips both conversions, because
    // WideCharToMultiByte fails on a length of zero.
    const int needed = units ? WideCharToMultiByte(CP_ACP, 0, text, units, nullptr, 0, nullptr, nullptr) : 0;
    if (units && needed <= 0) return E_INVALIDARG;
    std::unique_ptr<char[]> narrow;
    try {
      narrow = AllocateSearchText(static_cast<size_t>(needed) + 1);
    } catch (const std::bad_alloc&) {
      CMemoryException(FALSE).ReportError();
      return E_OUTOFMEMORY;
    }
    if (needed && WideCharToMultiByte(CP_ACP, 0, text, units, narrow.get(), needed, nullptr, nullptr) != needed)
      return E_INVALIDARG;
    narrow[static_cast<size_t>(needed)] = '\0';
    return t->SearchText(narrow.get(), value1, value2);
  });
}

BOOL ControllayerText::SetTeletextCurrentCountry(int index, LPCWSTR country) {
  Logger* logger = Devices().LayerLogger();
  Logger::Debug(logger, L"[ENTRY]SetTeletextCurrentCountry");
  BOOL result = 0;
  if (country) {
    // The converted name lives until the call has returned, which keeps the c_str() pointer valid
    // during it.
    const std::u16string name = zplatform::base::detail::WideToUtf16(country);
    result = CallState<ITeletextCountrySetting>(
        index, [&](ITeletextCountrySetting* c) { return c->SetCountry(name.c_str()); });
  }
  Logger::Debug(logger, L"SetTeletextCurrentCountry(Country=%s, bResult=%d)", country ? country : L"", result);
  return result;
}

}  // namespace ZANTITV::CONTROL
