// Gate.cpp: the argument texts of the journal.
#include "outside/engine/boundary/Gate.h"

#include "outside/engine/boundary/Guids.h"
#include "platform/base/Utf.h"

namespace zoutside::engine::detail {

// Turns bytes, UTF-16 text and GUIDs into text appended to the journal's argument string, leaving
// what is already there in place.
void AppendHex(std::string& out, const BYTE* bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  out.reserve(out.size() + 2 * count);
  for (size_t i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
}

// Stops at the first zero unit or at limit, so a full buffer without a terminator is not read past
// limit units.
void AppendUtf16(std::string& out, const char16_t* text, size_t limit) {
  size_t n = 0;
  while (n < limit && text[n]) ++n;
  namespace t = zplatform::base::detail;
  out += t::WideToUtf8(t::Utf16ToWide(std::u16string_view(text, n)));
}

void AppendGuid(std::string& out, const GUID& id) {
  if (const char* name = GuidName(id)) {
    out += name;
    return;
  }
  WCHAR text[40] = {};
  // The braced form takes 38 characters and a terminator, so 40 is enough.
  StringFromGUID2(id, text, 40);
  out += zplatform::base::detail::WideToUtf8(text);
}

}  // namespace zoutside::engine::detail
