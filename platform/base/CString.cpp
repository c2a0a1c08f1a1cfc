// CString.cpp: UTF-8 conversion, case rules and the class library's printf dialect.
#include "platform/base/CString.h"

#include <clocale>
#include <cstdio>
#include <cwctype>
#include <locale.h>

namespace zplatform::base::detail {
namespace {

// Builds the locale once, on first use, and keeps it for the life of the process. Case mapping
// therefore does not depend on the global locale. The result is null when the system has no
// C.UTF-8, so callers must test it.
locale_t Utf8Ctype() {
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l;
  }();
  return loc;
}

// Writes one code point as one to four bytes, six payload bits in each continuation byte. U+20AC
// takes the three-byte branch and becomes E2 82 AC. Surrogates and values above 0x10FFFF are not
// checked here; WideToUtf8 filters them out first.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// One parsed conversion of a format string.
struct Spec {
  std::string flags;
  // -1 means "not given" for width and precision, which keeps an explicit precision of 0 distinct
  // from none.
  int width = -1;
  int precision = -1;
  char length = 0;    // 'h', 'l', 'L', 'q' (64-bit), 'z' (size_t), 'H' (char)
  char conv = 0;
};

// Expects p just after the '%' and reads flags, width, precision, length and conversion in that
// order. "-8.3I64d" gives flags "-", width 8, precision 3, length 'q' and conv 'd'. A '*' takes
// its int from ap, which is a reference so that the caller's next va_arg continues after it.
// Returns the position after the conversion letter, or the terminator itself if the format ends
// early, so the caller's loop still stops.
template <typename Ch>
const Ch* ParseSpec(const Ch* p, Spec& spec, va_list& ap) {
  while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') spec.flags += static_cast<char>(*p++);
  if (*p == '*') {
    spec.width = va_arg(ap, int);
    // As in C, a negative '*' width means left-justify within its absolute value.
    if (spec.width < 0) { spec.flags += '-'; spec.width = -spec.width; }
    ++p;
  } else {
    while (*p >= '0' && *p <= '9') spec.width = (spec.width < 0 ? 0 : spec.width * 10) + (*p++ - '0');
  }
  if (*p == '.') {
    ++p;
    // A '.' with no digits after it counts as precision 0.
    spec.precision = 0;
    if (*p == '*') {
      // A negative value here is later treated as no precision, since users of the field test for
      // >= 0.
      spec.precision = va_arg(ap, int);
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') spec.precision = spec.precision * 10 + (*p++ - '0');
    }
  }
  for (;;) {
    // I64 and I32 must be tested before the bare 'I', which would otherwise match first and leave
    // the digits to be read as the conversion. I32 sets no length because a plain int already has
    // 32 bits.
    if (*p == 'I' && p[1] == '6' && p[2] == '4') { spec.length = 'q'; p += 3; }
    else if (*p == 'I' && p[1] == '3' && p[2] == '2') { p += 3; }
    else if (*p == 'I') { spec.length = 'z'; ++p; }
    else if (*p == 'l' && p[1] == 'l') { spec.length = 'q'; p += 2; }
    else if (*p == 'h' && p[1] == 'h') { spec.length = 'H'; p += 2; }
    else if (*p == 'l' || *p == 'h' || *p == 'L' || *p == 'z' || *p == 'j' || *p == 't') {
      spec.length = (*p == 'j' || *p == 't') ? 'q' : static_cast<char>(*p);
      ++p;
    } else break;
  }
  spec.conv = static_cast<char>(*p);
  return *p ? p + 1 : p;
}

// Rebuilds a specification the C library understands, with any '*' already replaced by its number
// and the Windows length prefixes by standard ones. "%08I64x" comes out as "%08llx". The length
// text must match the type of the value passed to FormatOne.
std::string NumberSpec(const Spec& s, const char* length, char conv) {
  std::string f = "%" + s.flags;
  if (s.width >= 0) f += std::to_string(s.width);
  if (s.precision >= 0) f += "." + std::to_string(s.precision);
  f += length;
  f += conv;
  return f;
}

template <typename T>
std::string FormatOne(const std::string& spec, T value) {
  char buf[512];
  int n = std::snprintf(buf, sizeof buf, spec.c_str(), value);
  if (n < 0) return std::string();
  // n excludes the terminator, so 511 characters still fit in buf, while 512 or more need the
  // second pass with an exact buffer of n + 1.
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
  big.resize(static_cast<size_t>(n));
  return big;
}

// Pads text (already in the output width) to the conversion's width.
template <typename Str>
void AppendPadded(Str& out, Str text, const Spec& s) {
  // Width is counted in output characters, which for narrow output means UTF-8 bytes. Padding is
  // always spaces: "ab" at width 5 gets three in front, or three behind with the '-' flag. Longer
  // text is never cut here.
  if (s.width > 0 && text.size() < static_cast<size_t>(s.width)) {
    Str pad(static_cast<size_t>(s.width) - text.size(), ' ');
    if (s.flags.find('-') != std::string::npos) text += pad;
    else text = pad + text;
  }
  out += text;
}

// Formats with the class library's rules: "own" is the output's own character type.
template <typename Ch>
std::basic_string<Ch> FormatImpl(const Ch* fmt, va_list& ap) {
  using Str = std::basic_string<Ch>;
  constexpr bool kWide = std::is_same_v<Ch, wchar_t>;
  Str out;
  if (!fmt) return out;
  auto widen = [](const std::string& a) {
    if constexpr (kWide) return Str(a.begin(), a.end());  // numbers are ASCII
    else return a;
  };
  // Copies plain characters and expands one conversion per round. Arguments are untyped, so each
  // case must fetch its argument with the promoted type the caller passed; a wrong or skipped
  // fetch would shift all the later ones.
  for (const Ch* p = fmt; *p;) {
    if (*p != '%') { out += *p++; continue; }
    ++p;
    if (*p == '%') { out += Ch('%'); ++p; continue; }
    Spec s;
    p = ParseSpec(p, s, ap);
    switch (s.conv) {
      case 's': case 'S': {
        // %s is the output's own width unless 'h' (narrow) or 'l' (wide) says otherwise; %S is the other.
        bool argWide = kWide;
        if (s.conv == 'S') argWide = !kWide;
        // An explicit length overrides the choice made from the letter, so %hs is narrow and %ls
        // wide in both output widths, and the same holds for %S.
        if (s.length == 'h') argWide = false;
        if (s.length == 'l' || s.length == 'w') argWide = true;
        Str text;
        if (argWide) {
          const wchar_t* w = va_arg(ap, const wchar_t*);
          std::wstring ws = w ? std::wstring(w) : std::wstring(L"(null)");
          // Precision is applied before the conversion to UTF-8, so it counts whole characters and
          // cannot split a multi-byte sequence.
          if (s.precision >= 0 && ws.size() > static_cast<size_t>(s.precision)) ws.resize(static_cast<size_t>(s.precision));
          if constexpr (kWide) text = ws; else text = WideToUtf8(ws);
        } else {
          const char* a = va_arg(ap, const char*);
          std::string as = a ? std::string(a) : std::string("(null)");
          if constexpr (kWide) {
            // Converts first and cuts afterwards, so precision counts wide characters here rather
            // than the bytes of the narrow argument.
            std::wstring ws = Utf8ToWide(as);
            if (s.precision >= 0 && ws.size() > static_cast<size_t>(s.precision)) ws.resize(static_cast<size_t>(s.precision));
            text = ws;
          } else {
            if (s.precision >= 0 && as.size() > static_cast<size_t>(s.precision)) as.resize(static_cast<size_t>(s.precision));
            text = as;
          }
        }
        AppendPadded(out, text, s);
        break;
      }
      case 'c': case 'C': {
        // A character passed through "..." arrives promoted to int, so it is read as int and
        // narrowed afterwards.
        int v = va_arg(ap, int);
        Str text;
        if constexpr (kWide) text = Str(1, static_cast<wchar_t>(v));
        else {
          // In narrow output a wide character may need several bytes: 0x20AC becomes three, and
          // all of them count towards the width.
          bool argWide = s.conv == 'C' || s.length == 'l';
          if (argWide) text = WideToUtf8(std::wstring(1, static_cast<wchar_t>(v)));
          else text = Str(1, static_cast<char>(v));
        }
        AppendPadded(out, text, s);
        break;
      }
      case 'd': case 'i': {
        std::string r;
        // Types shorter than int are promoted when passed, so the 'h' and 'H' cases read an int
        // and then cast it. With %hd, 70000 prints as 4464. The cast already gives the right
        // value, so no length text is needed in the specification.
        if (s.length == 'q') r = FormatOne(NumberSpec(s, "ll", 'd'), va_arg(ap, long long));
        else if (s.length == 'z') r = FormatOne(NumberSpec(s, "z", 'd'), va_arg(ap, ssize_t));
        else if (s.length == 'l') r = FormatOne(NumberSpec(s, "l", 'd'), va_arg(ap, long));
        else if (s.length == 'h') r = FormatOne(NumberSpec(s, "", 'd'), static_cast<short>(va_arg(ap, int)));
        else if (s.length == 'H') r = FormatOne(NumberSpec(s, "", 'd'), static_cast<signed char>(va_arg(ap, int)));
        else r = FormatOne(NumberSpec(s, "", 'd'), va_arg(ap, int));
        out += widen(r);
        break;
      }
      case 'u': case 'x': case 'X': case 'o': {
        std::string r;
        // The same scheme for unsigned values; the cast also drops sign-extended bits, so %hhx
        // given -1 prints ff instead of ffffffff.
        if (s.length == 'q') r = FormatOne(NumberSpec(s, "ll", s.conv), va_arg(ap, unsigned long long));
        else if (s.length == 'z') r = FormatOne(NumberSpec(s, "z", s.conv), va_arg(ap, size_t));
        else if (s.length == 'l') r = FormatOne(NumberSpec(s, "l", s.conv), va_arg(ap, unsigned long));
        else if (s.length == 'h') r = FormatOne(NumberSpec(s, "", s.conv), static_cast<unsigned short>(va_arg(ap, unsigned)));
        else if (s.length == 'H') r = FormatOne(NumberSpec(s, "", s.conv), static_cast<unsigned char>(va_arg(ap, unsigned)));
        else r = FormatOne(NumberSpec(s, "", s.conv), va_arg(ap, unsigned));
        out += widen(r);
        break;
      }
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A': {
        std::string r;
        if (s.length == 'L') r = FormatOne(NumberSpec(s, "L", s.conv), va_arg(ap, long double));
        else r = FormatOne(NumberSpec(s, "", s.conv), va_arg(ap, double));
        out += widen(r);
        break;
      }
      case 'p':
        out += widen(FormatOne(NumberSpec(s, "", 'p'), va_arg(ap, void*)));
        break;
      // The pointer is still fetched, so that the arguments after it stay in step.
      case 'n':
        (void)va_arg(ap, int*);  // never written: a format must not write memory
        break;
      // The format ended inside a conversion; what has been built so far is the result.
      case 0:
        return out;
      // An unknown letter is echoed after a '%' and takes no value argument. Flags and width are
      // dropped, so "%5y" prints "%y".
      default:
        out += Ch('%');
        out += static_cast<Ch>(s.conv);
        break;
    }
  }
  return out;
}

}  // namespace

}  // namespace zplatform::base::detail

namespace zplatform::base {

std::wstring Utf8ToWide(std::string_view s) { return Utf8ToWide(s, nullptr); }

// Decodes strictly and never fails: a byte that cannot start a valid sequence becomes U+FFFD and
// decoding resumes at the very next byte. A truncated E2 82 therefore yields two replacements. The
// flag behind bad is only ever set to true, so the caller must clear it beforehand.
std::wstring Utf8ToWide(std::string_view s, bool* bad) {
  std::wstring out;
  auto replace = [&] {
    out += L'\xFFFD';
    if (bad) *bad = true;
  };
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t len;
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { replace(); ++i; continue; }
    // Checked before the continuation bytes are read, as the loop below indexes up to i + len - 1.
    if (i + len > s.size()) { replace(); ++i; continue; }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Rejects values written with more bytes than they need, such as C0 80 for zero, so that each
    // character has a single accepted encoding.
    bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { replace(); ++i; continue; }
    out += static_cast<wchar_t>(cp);
    i += len;
  }
  return out;
}

std::string WideToUtf8(std::wstring_view s) { return WideToUtf8(s, "\xEF\xBF\xBD", nullptr); }

// Surrogates and values above 0x10FFFF have no UTF-8 form, so the replacement is written for each,
// and it may be empty. Like the flag in Utf8ToWide, replaced is set but never cleared.
std::string WideToUtf8(std::wstring_view s, std::string_view replacement, bool* replaced) {
  std::string out;
  out.reserve(s.size());
  for (wchar_t w : s) {
    const auto c = static_cast<char32_t>(w);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += replacement;
      if (replaced) *replaced = true;
    } else {
      detail::AppendUtf8(out, c);
    }
  }
  return out;
}

std::u16string WideToUtf16(std::wstring_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (wchar_t wc : s) {
    // Going through an unsigned type turns negative values into huge ones, which the range test
    // below catches.
    auto c = static_cast<uint32_t>(wc);  // NOLINT(bugprone-signed-char-misuse): below 0 ends as U+FFFD
    if (c >= 0x10000 && c <= 0x10FFFF) {
      // The 20 bits left after subtracting 0x10000 are split ten and ten: 0x1F600 becomes 0xF600,
      // then D83D and DE00. Lone surrogates take the other branch and pass through unchanged.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c > 0x10FFFF ? 0xFFFD : c));
    }
  }
  return out;
}

std::wstring Utf16ToWide(std::u16string_view s) {
  std::wstring out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    // Joins a high surrogate only with a low one directly after it: D83D DE00 gives 0x1F600. An
    // unpaired surrogate is kept as it is, so it survives a round trip through WideToUtf16.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(s[i + 1]) - 0xDC00);
      ++i;
    }
    out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

}  // namespace zplatform::base

namespace zplatform::base {

std::wstring FormatV(const wchar_t* fmt, va_list args) {
  va_list ap;
  // Works on a copy, so the caller's list is not advanced. The copy is also a real va_list object
  // that FormatImpl can take by reference; a parameter may have decayed to a pointer where va_list
  // is an array type.
  va_copy(ap, args);
  std::wstring r = detail::FormatImpl(fmt, ap);
  va_end(ap);
  return r;
}

std::string FormatV(const char* fmt, va_list args) {
  va_list ap;
  va_copy(ap, args);
  std::string r = detail::FormatImpl(fmt, ap);
  va_end(ap);
  return r;
}

wchar_t ToUpper(wchar_t c) {
  // ASCII is mapped by arithmetic and needs no locale; other characters come back unchanged if the
  // locale could not be created.
  if (c < 0x80) return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c;
  locale_t l = detail::Utf8Ctype();
  return l ? static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), l)) : c;
}

wchar_t ToLower(wchar_t c) {
  if (c < 0x80) return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
  locale_t l = detail::Utf8Ctype();
  return l ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), l)) : c;
}

// Only ASCII letters change, so the bytes of multi-byte UTF-8 sequences are left intact.
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Tab to carriage return covers codes 9 to 13. The no-break space 0x00A0 and the ideographic space
// 0x3000 count only in the wide form, as in UTF-8 they take several bytes.
bool IsSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r') || c == 0x00A0 || c == 0x3000; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Compares the lower-cased characters. Both strings must be non-null and terminated. A string that
// is a prefix of the other sorts first, because its terminator is the smaller character.
int CompareNoCase(const wchar_t* a, const wchar_t* b) {
  for (;; ++a, ++b) {
    wchar_t x = ToLower(*a), y = ToLower(*b);
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

int CompareNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char x = ToLower(*a), y = ToLower(*b);
    // Compares as unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    if (!x) return 0;
  }
}

}  // namespace zplatform::base

// The string's members, made here once for both widths.

template <typename Ch>
void CStringT<Ch>::ReleaseBuffer(int newLength) {
  // A negative length ends the string at the first NUL, or keeps all of it if there is none. A
  // length beyond the current size is ignored, so this never grows the string.
  if (newLength < 0) {
    size_t n = 0;
    while (n < s_.size() && s_[n] != Ch(0)) ++n;
    s_.resize(n);
  } else if (static_cast<size_t>(newLength) <= s_.size()) {
    s_.resize(static_cast<size_t>(newLength));
  }
}

template <typename Ch>
int CStringT<Ch>::Compare(PCXSTR o) const {
  // A null argument compares as an empty string, and the result is reduced to exactly -1, 0 or 1.
  int c = s_.compare(o ? o : EmptyLiteral());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

template <typename Ch>
int CStringT<Ch>::CompareNoCase(PCXSTR o) const {
  return zplatform::base::CompareNoCase(s_.c_str(), o ? o : EmptyLiteral());
}

template <typename Ch>
int CStringT<Ch>::Find(Ch ch, int start) const {
  return Pos(start < 0 ? StringType::npos : s_.find(ch, static_cast<size_t>(start)));
}

template <typename Ch>
int CStringT<Ch>::Find(PCXSTR sub, int start) const {
  // A start equal to the length is allowed, so an empty search text is found there; one past it is
  // not.
  if (!sub || start < 0 || start > GetLength()) return -1;
  return Pos(s_.find(sub, static_cast<size_t>(start)));
}

template <typename Ch>
int CStringT<Ch>::ReverseFind(Ch ch) const {
  return Pos(s_.rfind(ch));
}

template <typename Ch>
int CStringT<Ch>::FindOneOf(PCXSTR set) const {
  return set ? Pos(s_.find_first_of(set)) : -1;
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  if (first >= GetLength()) return CStringT();
  // Compares with what is left instead of adding first and count, which could overflow when count
  // is very large. Mid(3, 10) of "hello" gives "lo".
  if (count > GetLength() - first) count = GetLength() - first;
  return CStringT(s_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::Right(int count) const {
  if (count < 0) count = 0;
  if (count > GetLength()) count = GetLength();
  return CStringT(s_.substr(static_cast<size_t>(GetLength() - count)));
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::SpanIncluding(PCXSTR set) const {
  // Pos0 turns "no such character" into the full length, so a string made up entirely of set
  // characters is returned whole. A null set gives an empty result here but the whole string in
  // SpanExcluding.
  return Left(set ? Pos0(s_.find_first_not_of(set)) : 0);
}

template <typename Ch>
CStringT<Ch> CStringT<Ch>::SpanExcluding(PCXSTR set) const {
  return Left(set ? Pos0(s_.find_first_of(set)) : GetLength());
}

// Skips leading delimiters, so empty tokens never appear. With "a,,b" and ",", iStart goes 0, 2, 4
// and then -1, returning "a", "b" and an empty string. Callers start at 0 and loop until iStart is
// -1.
template <typename Ch>
CStringT<Ch> CStringT<Ch>::Tokenize(PCXSTR delims, int& iStart) const {
  if (iStart < 0 || !delims) { iStart = -1; return CStringT(); }
  size_t b = s_.find_first_not_of(delims, static_cast<size_t>(iStart));
  if (b == StringType::npos) { iStart = -1; return CStringT(); }
  size_t e = s_.find_first_of(delims, b);
  if (e == StringType::npos) e = s_.size();
  // Steps over the delimiter that ended the token, but stays at the length after the last token,
  // so the next call finds nothing and reports the end.
  iStart = static_cast<int>(e < s_.size() ? e + 1 : e);
  return CStringT(s_.substr(b, e - b));
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeUpper() {
  // Maps one character to one character, so the length never changes.
  for (auto& c : s_) c = zplatform::base::ToUpper(c);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeLower() {
  for (auto& c : s_) c = zplatform::base::ToLower(c);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeReverse() {
  s_.assign(s_.rbegin(), s_.rend());
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft() {
  size_t i = 0;
  while (i < s_.size() && zplatform::base::IsSpace(s_[i])) ++i;
  s_.erase(0, i);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight() {
  size_t n = s_.size();
  while (n > 0 && zplatform::base::IsSpace(s_[n - 1])) --n;
  s_.resize(n);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft(Ch ch) {
  size_t i = s_.find_first_not_of(ch);
  // If every character matches, there is no first one to keep and the whole string is erased.
  s_.erase(0, i == StringType::npos ? s_.size() : i);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight(Ch ch) {
  size_t i = s_.find_last_not_of(ch);
  s_.resize(i == StringType::npos ? 0 : i + 1);
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft(PCXSTR set) {
  if (set) {
    size_t i = s_.find_first_not_of(set);
    s_.erase(0, i == StringType::npos ? s_.size() : i);
  }
  return *this;
}

template <typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight(PCXSTR set) {
  if (set) {
    size_t i = s_.find_last_not_of(set);
    s_.resize(i == StringType::npos ? 0 : i + 1);
  }
  return *this;
}

template <typename Ch>
int CStringT<Ch>::Replace(Ch oldCh, Ch newCh) {
  int n = 0;
  for (auto& c : s_)
    if (c == oldCh) {
      c = newCh;
      ++n;
    }
  return n;
}

template <typename Ch>
int CStringT<Ch>::Replace(PCXSTR oldStr, PCXSTR newStr) {
  // An empty search text matches at every position, so the loop below would never finish.
  if (!oldStr || !*oldStr) return 0;
  StringType from(oldStr), to(newStr ? newStr : EmptyLiteral());
  int n = 0;
  // Resumes after the inserted text, so replacements are not searched again. Replacing "a" by "aa"
  // in "aa" gives "aaaa" and returns 2.
  for (size_t p = s_.find(from); p != StringType::npos; p = s_.find(from, p + to.size())) {
    s_.replace(p, from.size(), to);
    ++n;
  }
  return n;
}

template <typename Ch>
int CStringT<Ch>::Remove(Ch ch) {
  size_t before = s_.size();
  std::erase(s_, ch);
  return static_cast<int>(before - s_.size());
}

template <typename Ch>
int CStringT<Ch>::Insert(int index, Ch ch) {
  return Insert(index, StringType(1, ch).c_str());
}

// An index outside the string is clamped to its start or end, and null text inserts nothing.
// Returns the resulting length in either case.
template <typename Ch>
int CStringT<Ch>::Insert(int index, PCXSTR str) {
  if (index < 0) index = 0;
  if (index > GetLength()) index = GetLength();
  if (str) s_.insert(static_cast<size_t>(index), str);
  return GetLength();
}

template <typename Ch>
int CStringT<Ch>::Delete(int index, int count) {
  if (index < 0) index = 0;
  // The erase itself limits count to what remains. A negative index was moved to 0 without
  // shortening count, so Delete(-2, 3) removes the first three characters.
  if (count > 0 && index < GetLength()) s_.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

template <typename Ch>
void CStringT<Ch>::Format(PCXSTR fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // The full result is built before the assignment, so an argument may point into this same
  // string. A null format leaves the string empty.
  s_ = zplatform::base::FormatV(fmt, ap);
  va_end(ap);
}

template <typename Ch>
void CStringT<Ch>::AppendFormat(PCXSTR fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  s_ += zplatform::base::FormatV(fmt, ap);
  va_end(ap);
}

template <typename Ch>
void CStringT<Ch>::FormatV(PCXSTR fmt, va_list ap) {
  s_ = zplatform::base::FormatV(fmt, ap);
}

template <typename Ch>
void CStringT<Ch>::AppendFormatV(PCXSTR fmt, va_list ap) {
  s_ += zplatform::base::FormatV(fmt, ap);
}

template <typename Ch>
typename CStringT<Ch>::StringType CStringT<Ch>::Convert(PCYSTR s) {
  if (!s) return StringType();
  // The branch must be chosen at compile time, because only one of the two functions returns this
  // width's string type.
  if constexpr (std::is_same_v<Ch, wchar_t>) return zplatform::base::Utf8ToWide(s);
  else return zplatform::base::WideToUtf8(s);
}

// Must stay below the member definitions, since only those already seen are instantiated here. The
// header declares both widths extern, so other files link against these copies.
template class CStringT<wchar_t>;
template class CStringT<char>;
