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
  void ReleaseBuffer(int newLength = -1);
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
  int Compare(PCXSTR o) const;
  int CompareNoCase(PCXSTR o) const;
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
  int Find(Ch ch, int start = 0) const;
  int Find(PCXSTR sub, int start = 0) const;
  int ReverseFind(Ch ch) const;
  int FindOneOf(PCXSTR set) const;

  // --- extraction; out-of-range counts are clamped as the class library does ---
  CStringT Mid(int first) const { return Mid(first, GetLength()); }
  CStringT Mid(int first, int count) const;
  CStringT Left(int count) const { return Mid(0, count); }
  CStringT Right(int count) const;
  CStringT SpanIncluding(PCXSTR set) const;
  CStringT SpanExcluding(PCXSTR set) const;
  // Next token after iStart; iStart becomes -1 and the result empty when none is left.
  CStringT Tokenize(PCXSTR delims, int& iStart) const;

  // --- modification ---
  CStringT& MakeUpper();
  CStringT& MakeLower();
  CStringT& MakeReverse();
  CStringT& TrimLeft();
  CStringT& TrimRight();
  CStringT& Trim() { return TrimRight().TrimLeft(); }
  CStringT& TrimLeft(Ch ch);
  CStringT& TrimRight(Ch ch);
  CStringT& Trim(Ch ch) { return TrimRight(ch).TrimLeft(ch); }
  CStringT& TrimLeft(PCXSTR set);
  CStringT& TrimRight(PCXSTR set);
  CStringT& Trim(PCXSTR set) { return TrimRight(set).TrimLeft(set); }
  int Replace(Ch oldCh, Ch newCh);
  int Replace(PCXSTR oldStr, PCXSTR newStr);
  int Remove(Ch ch);
  int Insert(int index, Ch ch);
  int Insert(int index, PCXSTR str);
  int Delete(int index, int count = 1);

  // --- formatting ---
  void Format(PCXSTR fmt, ...);
  void AppendFormat(PCXSTR fmt, ...);
  void FormatV(PCXSTR fmt, va_list ap);
  void AppendFormatV(PCXSTR fmt, va_list ap);

 private:
  static PCXSTR EmptyLiteral() {
    static const Ch empty[1] = {Ch(0)};
    return empty;
  }
  static StringType Convert(PCYSTR s);
  static int Pos(size_t p) { return p == StringType::npos ? -1 : static_cast<int>(p); }
  int Pos0(size_t p) const { return p == StringType::npos ? GetLength() : static_cast<int>(p); }

  StringType s_;
};

// The members declared above and not defined here are CString.cpp's, made there for both widths:
// a change to one rebuilds one file, not every user of the string.
extern template class CStringT<wchar_t>;
extern template class CStringT<char>;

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
