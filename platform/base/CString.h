// CString.h: the class library's string, wide (CString, CStringW) and narrow (CStringA).
// Stands in for the class library's CStringT. Backed by std::basic_string.
// Differs from Windows: WCHAR is 32-bit; the "ANSI code page" is UTF-8, so narrow<->wide
// conversion is UTF-8<->UTF-32. In Format, as in the class library, %s takes a string of the
// CString's own width and %S one of the other width; %c/%C likewise; %I64d/%I64u/%I64x work.
// A CString passed to Format must be cast (LPCWSTR) or given as GetString(): C++ does not
// pass class objects through "...".
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/base/Utf.h"
#include "platform/base/WinTypes.h"

namespace zplatform::base {
// The text helpers behind CStringT's inline members.
std::wstring FormatV(const wchar_t* fmt, va_list args);
std::string FormatV(const char* fmt, va_list args);
int CompareNoCase(const wchar_t* a, const wchar_t* b);
int CompareNoCase(const char* a, const char* b);
wchar_t ToUpper(wchar_t c);
wchar_t ToLower(wchar_t c);
char ToUpper(char c);
char ToLower(char c);
bool IsSpace(wchar_t c);
bool IsSpace(char c);
}  // namespace zplatform::base

template <typename Ch>
class CStringT {
 public:
  using XCHAR = Ch;
  using PXSTR = Ch*;
  using PCXSTR = const Ch*;
  using YCHAR = std::conditional_t<std::is_same_v<Ch, wchar_t>, char, wchar_t>;
  using PCYSTR = const YCHAR*;
  using StringType = std::basic_string<Ch>;

  CStringT() = default;
  CStringT(const CStringT&) = default;
  CStringT(CStringT&&) noexcept = default;
  CStringT& operator=(const CStringT&) = default;
  CStringT& operator=(CStringT&&) noexcept = default;
  CStringT(PCXSTR s) : s_(s ? s : EmptyLiteral()) {}  // NOLINT: implicit as in the class library
  CStringT(PCXSTR s, int len) : s_(s ? StringType(s, static_cast<size_t>(len < 0 ? 0 : len)) : StringType()) {}
  CStringT(PCYSTR s) : s_(Convert(s)) {}  // NOLINT
  CStringT(Ch ch, int repeat = 1) : s_(static_cast<size_t>(repeat < 0 ? 0 : repeat), ch) {}
  CStringT(const StringType& s) : s_(s) {}  // NOLINT
  CStringT(StringType&& s) : s_(std::move(s)) {}  // NOLINT
  CStringT(const CStringT<YCHAR>& other) : s_(Convert(other.GetString())) {}  // NOLINT

  CStringT& operator=(PCXSTR s) { s_ = s ? s : EmptyLiteral(); return *this; }
  CStringT& operator=(PCYSTR s) { s_ = Convert(s); return *this; }
  CStringT& operator=(Ch ch) { s_.assign(1, ch); return *this; }
  CStringT& operator=(const CStringT<YCHAR>& other) { s_ = Convert(other.GetString()); return *this; }

  // --- access ---
  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  PCXSTR GetString() const { return s_.c_str(); }
  operator PCXSTR() const { return s_.c_str(); }  // NOLINT
  Ch GetAt(int i) const { return s_.at(static_cast<size_t>(i)); }
  Ch operator[](int i) const { return s_.at(static_cast<size_t>(i)); }
  void SetAt(int i, Ch ch) { s_.at(static_cast<size_t>(i)) = ch; }
  const StringType& str() const { return s_; }

  // A writable buffer of at least minLength characters; ReleaseBuffer(-1) ends it at the first NUL.
  PXSTR GetBuffer(int minLength = 0) {
    if (minLength > GetLength()) s_.resize(static_cast<size_t>(minLength));
    return s_.data();
  }
  PXSTR GetBufferSetLength(int length) {
    s_.resize(static_cast<size_t>(length < 0 ? 0 : length));
    return s_.data();
  }
  void ReleaseBuffer(int newLength = -1) {
    if (newLength < 0) {
      size_t n = 0;
      while (n < s_.size() && s_[n] != Ch(0)) ++n;
      s_.resize(n);
    } else if (static_cast<size_t>(newLength) <= s_.size()) {
      s_.resize(static_cast<size_t>(newLength));
    }
  }
  void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
  void Preallocate(int length) { s_.reserve(static_cast<size_t>(length < 0 ? 0 : length)); }
  void Truncate(int length) { if (length >= 0 && length < GetLength()) s_.resize(static_cast<size_t>(length)); }

  // --- concatenation ---
  CStringT& operator+=(const CStringT& o) { s_ += o.s_; return *this; }
  CStringT& operator+=(PCXSTR o) { if (o) s_ += o; return *this; }
  CStringT& operator+=(Ch ch) { s_ += ch; return *this; }
  CStringT& operator+=(PCYSTR o) { s_ += Convert(o); return *this; }
  void Append(PCXSTR o) { *this += o; }
  void Append(PCXSTR o, int len) { if (o && len > 0) s_.append(o, static_cast<size_t>(len)); }
  void Append(const CStringT& o) { s_ += o.s_; }
  void AppendChar(Ch ch) { s_ += ch; }

  friend CStringT operator+(const CStringT& a, const CStringT& b) { CStringT r(a); r += b; return r; }
  friend CStringT operator+(const CStringT& a, PCXSTR b) { CStringT r(a); r += b; return r; }
  friend CStringT operator+(PCXSTR a, const CStringT& b) { CStringT r(a); r += b; return r; }
  friend CStringT operator+(const CStringT& a, Ch b) { CStringT r(a); r += b; return r; }
  friend CStringT operator+(Ch a, const CStringT& b) { CStringT r(a); r += b; return r; }

  // --- comparison ---
  int Compare(PCXSTR o) const { return s_.compare(o ? o : EmptyLiteral()) < 0 ? -1 : (s_.compare(o ? o : EmptyLiteral()) > 0 ? 1 : 0); }
  int CompareNoCase(PCXSTR o) const { return zplatform::base::CompareNoCase(s_.c_str(), o ? o : EmptyLiteral()); }
  int Collate(PCXSTR o) const { return Compare(o); }
  int CollateNoCase(PCXSTR o) const { return CompareNoCase(o); }
  friend bool operator==(const CStringT& a, const CStringT& b) { return a.s_ == b.s_; }
  friend bool operator==(const CStringT& a, PCXSTR b) { return a.Compare(b) == 0; }
  friend bool operator==(PCXSTR a, const CStringT& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CStringT& a, const CStringT& b) { return a.s_ != b.s_; }
  friend bool operator!=(const CStringT& a, PCXSTR b) { return a.Compare(b) != 0; }
  friend bool operator!=(PCXSTR a, const CStringT& b) { return b.Compare(a) != 0; }
  friend bool operator<(const CStringT& a, const CStringT& b) { return a.s_ < b.s_; }
  friend bool operator>(const CStringT& a, const CStringT& b) { return a.s_ > b.s_; }
  friend bool operator<=(const CStringT& a, const CStringT& b) { return a.s_ <= b.s_; }
  friend bool operator>=(const CStringT& a, const CStringT& b) { return a.s_ >= b.s_; }

  // --- search; positions are 0-based, -1 when absent ---
  int Find(Ch ch, int start = 0) const { return Pos(start < 0 ? StringType::npos : s_.find(ch, static_cast<size_t>(start))); }
  int Find(PCXSTR sub, int start = 0) const {
    if (!sub || start < 0 || start > GetLength()) return -1;
    return Pos(s_.find(sub, static_cast<size_t>(start)));
  }
  int ReverseFind(Ch ch) const { return Pos(s_.rfind(ch)); }
  int FindOneOf(PCXSTR set) const { return set ? Pos(s_.find_first_of(set)) : -1; }

  // --- extraction; out-of-range counts are clamped as the class library does ---
  CStringT Mid(int first) const { return Mid(first, GetLength()); }
  CStringT Mid(int first, int count) const {
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    if (first >= GetLength()) return CStringT();
    if (count > GetLength() - first) count = GetLength() - first;
    return CStringT(s_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
  }
  CStringT Left(int count) const { return Mid(0, count); }
  CStringT Right(int count) const {
    if (count < 0) count = 0;
    if (count > GetLength()) count = GetLength();
    return CStringT(s_.substr(static_cast<size_t>(GetLength() - count)));
  }
  CStringT SpanIncluding(PCXSTR set) const { return Left(set ? Pos0(s_.find_first_not_of(set)) : 0); }
  CStringT SpanExcluding(PCXSTR set) const { return Left(set ? Pos0(s_.find_first_of(set)) : GetLength()); }
  // Next token after iStart; iStart becomes -1 and the result empty when none is left.
  CStringT Tokenize(PCXSTR delims, int& iStart) const {
    if (iStart < 0 || !delims) { iStart = -1; return CStringT(); }
    size_t b = s_.find_first_not_of(delims, static_cast<size_t>(iStart));
    if (b == StringType::npos) { iStart = -1; return CStringT(); }
    size_t e = s_.find_first_of(delims, b);
    if (e == StringType::npos) e = s_.size();
    iStart = static_cast<int>(e < s_.size() ? e + 1 : e);
    return CStringT(s_.substr(b, e - b));
  }

  // --- modification ---
  CStringT& MakeUpper() { for (auto& c : s_) c = zplatform::base::ToUpper(c); return *this; }
  CStringT& MakeLower() { for (auto& c : s_) c = zplatform::base::ToLower(c); return *this; }
  CStringT& MakeReverse() { s_.assign(s_.rbegin(), s_.rend()); return *this; }
  CStringT& TrimLeft() {
    size_t i = 0;
    while (i < s_.size() && zplatform::base::IsSpace(s_[i])) ++i;
    s_.erase(0, i);
    return *this;
  }
  CStringT& TrimRight() {
    size_t n = s_.size();
    while (n > 0 && zplatform::base::IsSpace(s_[n - 1])) --n;
    s_.resize(n);
    return *this;
  }
  CStringT& Trim() { return TrimRight().TrimLeft(); }
  CStringT& TrimLeft(Ch ch) { size_t i = s_.find_first_not_of(ch); s_.erase(0, i == StringType::npos ? s_.size() : i); return *this; }
  CStringT& TrimRight(Ch ch) { size_t i = s_.find_last_not_of(ch); s_.resize(i == StringType::npos ? 0 : i + 1); return *this; }
  CStringT& Trim(Ch ch) { return TrimRight(ch).TrimLeft(ch); }
  CStringT& TrimLeft(PCXSTR set) { if (set) { size_t i = s_.find_first_not_of(set); s_.erase(0, i == StringType::npos ? s_.size() : i); } return *this; }
  CStringT& TrimRight(PCXSTR set) { if (set) { size_t i = s_.find_last_not_of(set); s_.resize(i == StringType::npos ? 0 : i + 1); } return *this; }
  CStringT& Trim(PCXSTR set) { return TrimRight(set).TrimLeft(set); }
  int Replace(Ch oldCh, Ch newCh) {
    int n = 0;
    for (auto& c : s_) if (c == oldCh) { c = newCh; ++n; }
    return n;
  }
  int Replace(PCXSTR oldStr, PCXSTR newStr) {
    if (!oldStr || !*oldStr) return 0;
    StringType from(oldStr), to(newStr ? newStr : EmptyLiteral());
    int n = 0;
    for (size_t p = s_.find(from); p != StringType::npos; p = s_.find(from, p + to.size())) {
      s_.replace(p, from.size(), to);
      ++n;
    }
    return n;
  }
  int Remove(Ch ch) {
    size_t before = s_.size();
    std::erase(s_, ch);
    return static_cast<int>(before - s_.size());
  }
  int Insert(int index, Ch ch) { return Insert(index, StringType(1, ch).c_str()); }
  int Insert(int index, PCXSTR str) {
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    if (str) s_.insert(static_cast<size_t>(index), str);
    return GetLength();
  }
  int Delete(int index, int count = 1) {
    if (index < 0) index = 0;
    if (count > 0 && index < GetLength()) s_.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
  }

  // --- formatting ---
  void Format(PCXSTR fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    s_ = zplatform::base::FormatV(fmt, ap);
    va_end(ap);
  }
  void AppendFormat(PCXSTR fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    s_ += zplatform::base::FormatV(fmt, ap);
    va_end(ap);
  }
  void FormatV(PCXSTR fmt, va_list ap) { s_ = zplatform::base::FormatV(fmt, ap); }
  void AppendFormatV(PCXSTR fmt, va_list ap) { s_ += zplatform::base::FormatV(fmt, ap); }

 private:
  static PCXSTR EmptyLiteral() {
    static const Ch empty[1] = {Ch(0)};
    return empty;
  }
  static StringType Convert(PCYSTR s) {
    if (!s) return StringType();
    if constexpr (std::is_same_v<Ch, wchar_t>) return zplatform::base::Utf8ToWide(s);
    else return zplatform::base::WideToUtf8(s);
  }
  static int Pos(size_t p) { return p == StringType::npos ? -1 : static_cast<int>(p); }
  int Pos0(size_t p) const { return p == StringType::npos ? GetLength() : static_cast<int>(p); }

  StringType s_;
};

using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;
using CString = CStringW;

// Hash support so CString can key std::unordered_map.
template <typename Ch>
struct std::hash<CStringT<Ch>> {
  size_t operator()(const CStringT<Ch>& s) const noexcept { return std::hash<std::basic_string<Ch>>()(s.str()); }
};

// The class library's conversion helpers: CW2A / CA2W and their T forms, UTF-8 here.
class CW2A {
 public:
  explicit CW2A(LPCWSTR s) : s_(s ? zplatform::base::WideToUtf8(s) : std::string()) {}
  CW2A(LPCWSTR s, UINT /*codePage*/) : CW2A(s) {}
  operator LPSTR() { return s_.data(); }  // NOLINT
  operator LPCSTR() const { return s_.c_str(); }  // NOLINT
 private:
  std::string s_;
};
class CA2W {
 public:
  explicit CA2W(LPCSTR s) : s_(s ? zplatform::base::Utf8ToWide(s) : std::wstring()) {}
  CA2W(LPCSTR s, UINT /*codePage*/) : CA2W(s) {}
  operator LPWSTR() { return s_.data(); }  // NOLINT
  operator LPCWSTR() const { return s_.c_str(); }  // NOLINT
 private:
  std::wstring s_;
};
using CT2A = CW2A;
using CA2T = CA2W;
