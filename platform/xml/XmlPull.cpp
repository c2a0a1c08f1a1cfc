// XmlPull.cpp: the pull parser of UTF-8 documents (see XmlPull_private.h).
#include "platform/xml/XmlPull_private.h"

#include "platform/xml/XmlNarrowNodes.h"

#include <algorithm>
#include <cstring>

namespace zplatform::xml::detail {
namespace {

// Starting size of the owned buffer; Fill doubles it when a token leaves too little room.
constexpr size_t kPiece = 64 * 1024;

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
// Setting bit 0x20 maps 'A'..'Z' onto 'a'..'z', so one range test serves both cases: 'Q' (0x51)
// becomes 'q' (0x71), while '@' becomes 0x60, just below 'a'.
constexpr bool IsAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
// Bytes from 0x80 up count as name starts without a look at which letter they encode; Name passes
// them to Character, which checks that the sequence is valid UTF-8.
constexpr bool IsNameStartOf(unsigned c) { return IsAsciiLetter(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c >= 0x80; }
constexpr bool IsNameCharOf(unsigned c) { return IsNameStartOf(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }

// What each byte is, so the scans go over ordinary bytes with one look each.
enum : unsigned char { kNameStart = 1, kNameAscii = 2, kTextPlain = 4, kValuePlain = 8, kSpace = 16 };
// The table is built at compile time. A cleared bit does not mean a byte is wrong: it makes the
// fast loop stop, so that the slower code behind it decides.
struct ByteClasses {
  unsigned char of[256] = {};
  constexpr ByteClasses() {
    for (unsigned c = 0; c < 256; ++c) {
      if (IsNameStartOf(c)) of[c] |= kNameStart;
      if (c < 0x80 && c != ':' && IsNameCharOf(c)) of[c] |= kNameAscii;  // a colon ends a prefix
      // Text goes on plainly over ASCII but for markup, references, line ends, controls and '>'
      // (which may close a "]]>").
      const bool ascii = c < 0x80 && (c >= 0x20 || c == '\t' || c == '\n');
      if (ascii && c != '<' && c != '&' && c != '>') of[c] |= kTextPlain;
      // Both quotes stop the scan because the table does not know which one opened the value. Tab
      // and line feed stop it because Expand turns them into spaces, so the value cannot be handed
      // out as it stands.
      if (ascii && c != '<' && c != '&' && c != '"' && c != '\'' && c != '\t' && c != '\n') of[c] |= kValuePlain;
      if (c == ' ' || c == '\n' || c == '\t' || c == '\r') of[c] |= kSpace;
    }
  }
};
constexpr ByteClasses kClasses;
unsigned char ClassOf(char c) { return kClasses.of[static_cast<unsigned char>(c)]; }
bool IsNameStart(unsigned char c) { return kClasses.of[c] & kNameStart; }
bool IsXmlChar(unsigned long c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The code point of a valid UTF-8 sequence at s (length n), advancing *i.
unsigned long DecodeUtf8(const unsigned char* s, size_t* i) {
  // There is no checking here: Character validates the lead and continuation bytes first. The mask
  // keeps the payload of the lead byte, e.g. C3 A9 has length 2, 0xC3 & 0x1F = 3, then 3 << 6 |
  // 0x29 = 0xE9.
  const unsigned char c = s[*i];
  const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  unsigned long code = c & (0x7F >> length);
  for (int k = 1; k < length; ++k) code = code << 6 | (s[*i + static_cast<size_t>(k)] & 0x3F);
  *i += static_cast<size_t>(length);
  return code;
}

bool SameNoCase(const char* a, size_t n, const char* b) {
  // The lengths are compared first because a is not null-terminated and n is its only bound.
  if (std::strlen(b) != n) return false;
  for (size_t i = 0; i < n; ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

}  // namespace

// Decide already pulls from the source, so the buffer must exist and data_ must point to it before
// the call.
PullParser::PullParser(Source source) : source_(std::move(source)) {
  owned_.resize(kPiece);
  data_ = owned_.data();
  Decide();
}

// The bytes are used in place, not copied, so they must outlive the parser's use of them. With
// ended_ set from the start, Fill returns false at once and an unfinished token is an error
// instead of a wait.
PullParser::PullParser(const char* data, size_t size) : data_(data), size_(size), ended_(true) { Decide(); }

// The failure is final: failed_ makes later calls of Next answer WC_E_SYNTAX at once. Type and
// attributes are cleared so the getters do not show a half-scanned token.
HRESULT PullParser::Fail() {
  failed_ = true;
  type_ = XmlNodeType_None;
  attributes_.clear();
  return WC_E_SYNTAX;
}

// Reads until the buffer is full or the source ends: a token that did not fit is scanned again
// from its start, so the buffer grows by doubling and each byte is scanned a few times at most.
bool PullParser::Fill() {
  if (ended_ || !source_) return false;
  // Bytes before at_ are consumed and dropped here. This shifts offsets and overwrites the last
  // node's bytes, so spans and views taken before a Fill are void, and a scan interrupted by kMore
  // has to start again from at_.
  if (at_ > 0) {
    std::memmove(owned_.data(), owned_.data() + at_, size_ - at_);
    size_ -= at_;
    at_ = 0;
  }
  // With 50 KiB unread in a 64 KiB buffer, 14 KiB are free, less than a quarter, so it grows to
  // 128 KiB. A token longer than the buffer thus gets room in the end.
  if (owned_.size() - size_ < owned_.size() / 4) owned_.resize(owned_.size() * 2);
  // The resize may have moved the storage, so data_ is taken anew.
  data_ = owned_.data();
  const size_t before = size_;
  while (size_ < owned_.size()) {
    const long n = source_(owned_.data() + size_, owned_.size() - size_);
    // Zero is the end of the source and a negative count a read error. Bytes that came before the
    // error still make this call return true, so failed_ has to be looked at separately.
    if (n <= 0) {
      ended_ = true;
      failed_ = n < 0;
      break;
    }
    size_ += static_cast<size_t>(n);
  }
  return size_ > before;
}

// Looks at the start of the document without taking anything from it: the byte order mark and
// declaration, then the prolog up to the root element for a document type.
void PullParser::Decide() {
  const auto have = [this](size_t n) {
    while (size_ < n && Fill()) {
    }
    return size_ >= n;
  };
  const auto starts = [this](size_t p, const char* s) {
    const size_t n = std::strlen(s);
    return size_ >= p + n && std::memcmp(data_ + p, s, n) == 0;
  };
  have(4);
  size_t p = 0;
  // UTF-16 text starting with '<' has a zero among its first two bytes (3C 00 or 00 3C), and its
  // byte order marks start with FE or FF, which no UTF-8 text contains. Such a document is only
  // flagged foreign_, not failed.
  if (size_ >= 2 && (data_[0] == '\0' || data_[1] == '\0' || (static_cast<unsigned char>(data_[0]) >= 0xFE))) {
    foreign_ = true;  // UTF-16 or UTF-32, with or without a mark
    return;
  }
  if (starts(0, "\xEF\xBB\xBF")) p = 3;
  // Six bytes are needed because the space after "<?xml" matters: "<?xml-stylesheet" is an
  // ordinary instruction and must not be taken for the declaration.
  if (have(p + 6) && starts(p, "<?xml") && IsSpace(data_[p + 5])) {
    size_t end = 0;
    std::string encoding;
    Scan scan;
    while ((scan = Declaration(p, &end, &encoding)) == Scan::kMore && Fill()) {
    }
    // Either the declaration is malformed or the source ended before its "?>".
    if (scan != Scan::kDone) {
      failed_ = true;
      return;
    }
    // ASCII is a subset of UTF-8, so its names are accepted too. With no encoding given the
    // document is taken as UTF-8; other names leave it to the foreign path.
    if (!encoding.empty() && !SameNoCase(encoding.data(), encoding.size(), "utf-8") &&
        !SameNoCase(encoding.data(), encoding.size(), "utf8") &&
        !SameNoCase(encoding.data(), encoding.size(), "us-ascii") &&
        !SameNoCase(encoding.data(), encoding.size(), "ascii")) {
      foreign_ = true;
      return;
    }
    p = end;
  }
  // Nothing is taken from the buffer while looking (at_ stays 0, so filling only adds to it);
  // the reading starts after the mark and the declaration.
  struct Start {
    size_t& at;
    size_t body;
    // The destructor runs on each return below, so no exit of the prolog loop can forget to move
    // at_. Moving it earlier would let Fill shift the buffer and make p and q point to the wrong
    // bytes.
    ~Start() { at = body; }
  } start{at_, p};
  // The prolog: spaces, comments and instructions, perhaps a document type.
  for (size_t q = p;;) {
    // Nine bytes are the length of "<!DOCTYPE". Fewer at the end of the input are still looked at,
    // since starts checks its own bounds.
    if (!have(q + 9)) {
      if (size_ <= q) return;
    }
    if (IsSpace(data_[q])) {
      ++q;
      continue;
    }
    if (starts(q, "<!DOCTYPE")) {
      foreign_ = true;
      return;
    }
    const char* close = starts(q, "<!--") ? "-->" : starts(q, "<?") ? "?>" : nullptr;
    // The root element, or something that cannot stand here: in both cases no document type was
    // met, and Next judges the rest.
    if (!close) return;
    for (;;) {
      // After a Fill the search runs again from the same q. That offset stays good though data_
      // may have moved, because at_ is still 0.
      const char* found = static_cast<const char*>(memmem(data_ + q + 2, size_ - q - 2, close, std::strlen(close)));
      if (found) {
        q = static_cast<size_t>(found - data_) + std::strlen(close);
        break;
      }
      if (!Fill()) return;  // a broken prolog is found wrong when it is read
    }
  }
}

// Looks for "?>" from p and cuts out what follows "<?xml". For the text ` version="1.0"
// encoding="UTF-8"` the key is at 15, '=' at 23, the quotes at 24 and 30, and the result is the
// five characters from 25. Without an encoding, *encoding is left as it was.
PullParser::Scan PullParser::Declaration(size_t p, size_t* end, std::string* encoding) {
  const char* found = static_cast<const char*>(memmem(data_ + p, size_ - p, "?>", 2));
  if (!found) return ended_ ? Scan::kBad : Scan::kMore;
  const std::string text(data_ + p + 5, found);
  *end = static_cast<size_t>(found - data_) + 2;
  if (text.find("version") == std::string::npos) return Scan::kBad;
  const size_t key = text.find("encoding");
  if (key == std::string::npos) return Scan::kDone;
  size_t q = text.find_first_not_of(" \t\r\n", key + 8);
  if (q == std::string::npos || text[q] != '=') return Scan::kBad;
  q = text.find_first_not_of(" \t\r\n", q + 1);
  if (q == std::string::npos || (text[q] != '"' && text[q] != '\'')) return Scan::kBad;
  const size_t close = text.find(text[q], q + 1);
  if (close == std::string::npos) return Scan::kBad;
  *encoding = text.substr(q + 1, close - q - 1);
  return Scan::kDone;
}

// Moves to the next node by scanning tokens from at_ until one of them sets type_. The scans
// commit at_ and the open elements only once a token is complete, so a kMore can be answered by
// filling and scanning the same token again.
HRESULT PullParser::Next() {
  if (failed_) return WC_E_SYNTAX;
  if (finished_) {
    type_ = XmlNodeType_None;
    return S_FALSE;
  }
  for (;;) {
    if (at_ >= size_) {
      if (Fill()) continue;
      // The input may end only outside all elements and after a root; an empty document is
      // therefore a syntax error, not an end.
      if (failed_ || openCount_ > 0 || !rooted_) return Fail();
      finished_ = true;
      type_ = XmlNodeType_None;
      attributes_.clear();
      return S_FALSE;
    }
    type_ = XmlNodeType_None;
    // StartTag adds attributes while it scans. Without this clearing, a tag scanned a second time
    // would find its own first attempt and report duplicate attributes.
    attributes_.clear();
    if (ClassOf(data_[at_]) & kSpace) SkipIgnorableSpaces();
    const Scan scan = Token();
    if (scan == Scan::kMore) {
      // The result is not needed: if nothing came, ended_ is now set, and the scans then answer
      // kBad or kDone where they said kMore, so the loop cannot spin.
      Fill();
      if (failed_) return Fail();
      continue;  // again from the token's start, with more bytes or at the end
    }
    if (scan == Scan::kBad) return Fail();
    // A finished token without a type made no node, such as dropped spaces or an empty CDATA
    // section; the loop goes on behind it.
    if (type_ != XmlNodeType_None) return S_OK;
  }
}

// Spaces before a tag that make no node (what Text would find of them), passed over without a
// token of their own: an indented list has as many of them as elements.
void PullParser::SkipIgnorableSpaces() {
  const char* const d = data_;
  const size_t n = size_;
  size_t q = at_;
  while (q < n && (ClassOf(d[q]) & kSpace)) ++q;
  // The byte after '<' is needed to tell an end tag from other markup. If it is not in the buffer,
  // or text follows the spaces, at_ stays put and Text decides, filling where needed.
  if (q == at_ || q + 1 >= n || d[q] != '<') return;
  if (openCount_ > 0) {
    const Children::Kind first = open_[openCount_ - 1].children.first;
    // The same rule as in Text, and the two must agree: `<a>  </a>` and `<a>x<b/> <c/></a>` keep
    // their spaces, while `<a>  <b/></a>` drops them.
    if (first == Children::kText || (first == Children::kNone && d[q + 1] == '/')) return;
  }
  at_ = q;
}

// Needs at_ below size_, which Next ensures before the call.
PullParser::Scan PullParser::Token() { return data_[at_] == '<' ? Markup(at_) : Text(at_); }

PullParser::Scan PullParser::Markup(size_t p) {
  // Nine bytes hold the longest opening, "<![CDATA[", so the comparisons below cannot mistake a
  // cut-off opening for an unknown one.
  if (size_ < p + 9 && !ended_) return Scan::kMore;
  const auto starts = [&](const char* s) {
    const size_t n = std::strlen(s);
    return size_ >= p + n && std::memcmp(data_ + p, s, n) == 0;
  };
  const char second = p + 1 < size_ ? data_[p + 1] : '\0';
  if (second == '/') return EndTag(p);
  if (second == '?') return Delimited(p, 2, "?>", XmlNodeType_ProcessingInstruction);
  if (second != '!') return StartTag(p);
  if (starts("<!--")) return Delimited(p, 4, "-->", XmlNodeType_Comment);
  if (starts("<![CDATA[")) return openCount_ > 0 ? Delimited(p, 9, "]]>", XmlNodeType_CDATA) : Scan::kBad;
  return Scan::kBad;  // a document type here, or nothing known
}

// Checks one character at *p and steps over it; *p moves only on kDone. *plain is cleared for a
// carriage return or a multi-byte character, where bytes and resulting characters no longer match
// one to one, and is never set here.
PullParser::Scan PullParser::Character(size_t* p, bool* plain) const {
  const auto* s = reinterpret_cast<const unsigned char*>(data_);
  const unsigned char c = s[*p];
  if (c < 0x80) {
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return Scan::kBad;
    if (c == '\r') *plain = false;
    ++*p;
    return Scan::kDone;
  }
  *plain = false;
  // C0 and C1 could only begin overlong forms and F5 and up lie beyond U+10FFFF, so they get
  // length 0, as do stray continuation bytes.
  const size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (length == 0) return Scan::kBad;
  if (*p + length > size_) return ended_ ? Scan::kBad : Scan::kMore;
  for (size_t k = 1; k < length; ++k)
    if ((s[*p + k] & 0xC0) != 0x80) return Scan::kBad;
  size_t i = *p;
  const unsigned long code = DecodeUtf8(s, &i);
  // The smallest code that needs this length. E0 80 80 decodes to 0, below 0x800, and is refused;
  // ED A0 80 decodes to 0xD800, which IsXmlChar refuses as a surrogate.
  const unsigned long least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
  if (code < least || !IsXmlChar(code)) return Scan::kBad;  // too long a form, a surrogate, beyond the range
  *p = i;
  return Scan::kDone;
}

// Validates a reference without decoding it and moves *p past the ';'. Expand relies on this: it
// searches for the ';' without a bound and converts the digits without checking them.
PullParser::Scan PullParser::Reference(size_t* p) const {
  // The longest known reference: "&#x10FFFF;" or "&#1114111;".
  size_t q = *p + 1;
  const size_t limit = std::min(size_, *p + 12);
  while (q < limit && data_[q] != ';') ++q;
  // No ';' within the window: more bytes may bring one only if the buffer ended first.
  if (q == limit) return size_ < *p + 12 && !ended_ ? Scan::kMore : Scan::kBad;
  const char* name = data_ + *p + 1;
  const size_t n = q - *p - 1;
  if (n >= 2 && name[0] == '#') {
    const bool hex = name[1] == 'x';
    const size_t first = hex ? 2 : 1;
    if (n <= first) return Scan::kBad;
    unsigned long code = 0;
    for (size_t i = first; i < n; ++i) {
      const char c = name[i];
      const int digit = c >= '0' && c <= '9' ? c - '0'
                        : hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                          : -1;
      if (digit < 0) return Scan::kBad;
      code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
      // Checked after each digit, so code stays small enough that the next multiplication cannot
      // overflow, however many digits follow. "&#x41;" gives 4, then 4 * 16 + 1 = 65.
      if (code > 0x10FFFF) return Scan::kBad;
    }
    if (!IsXmlChar(code)) return Scan::kBad;
  } else {
    const std::string_view known(name, n);
    if (known != "lt" && known != "gt" && known != "amp" && known != "apos" && known != "quot") return Scan::kBad;
  }
  *p = q + 1;
  return Scan::kDone;
}

// Scans a name and notes where its local part begins, after the last colon: "xs:element" gets
// local 3 and size 10, a name without a prefix local 0. *p and *name are written only on success.
PullParser::Scan PullParser::Name(size_t* p, Span* name) const {
  const char* const d = data_;
  const size_t n = size_;
  size_t q = *p;
  if (q >= n) return ended_ ? Scan::kBad : Scan::kMore;
  if (!IsNameStart(static_cast<unsigned char>(d[q]))) return Scan::kBad;
  const size_t at = q;
  bool plain = true;
  size_t local = 0;
  for (;;) {
    while (q < n && (ClassOf(d[q]) & kNameAscii)) ++q;
    if (q >= n) break;
    if (d[q] == ':') {
      local = ++q - at;
      continue;
    }
    if (static_cast<unsigned char>(d[q]) < 0x80) break;
    size_t next = q;  // apart from q, which the loop above then keeps in a register
    const Scan scan = Character(&next, &plain);
    if (scan != Scan::kDone) return scan;
    q = next;
  }
  if (q >= n) return ended_ ? Scan::kBad : Scan::kMore;  // a name ends before something
  name->at = at;
  name->plain = plain;
  name->local = local;
  name->size = q - at;
  *p = q;
  return Scan::kDone;
}

// Expects *p at the opening quote and leaves it behind the closing one; the span holds what lies
// between, still undecoded.
PullParser::Scan PullParser::AttributeValue(size_t* p, Span* value) const {
  size_t q = *p;
  if (q >= size_) return ended_ ? Scan::kBad : Scan::kMore;
  const char quote = data_[q];
  if (quote != '"' && quote != '\'') return Scan::kBad;
  value->at = ++q;
  value->plain = true;
  value->refs = true;
  for (;;) {
    while (q < size_ && (ClassOf(data_[q]) & kValuePlain)) ++q;
    if (q >= size_) return ended_ ? Scan::kBad : Scan::kMore;
    const char c = data_[q];
    // The other kind of quote does not end the value; it falls through to Character as ordinary
    // content.
    if (c == quote) break;
    if (c == '<') return Scan::kBad;
    if (c == '&') {
      value->plain = false;
      const Scan scan = Reference(&q);
      if (scan != Scan::kDone) return scan;
      continue;
    }
    if (c == '\t' || c == '\n') value->plain = false;
    const Scan scan = Character(&q, &value->plain);
    if (scan != Scan::kDone) return scan;
  }
  value->size = q - value->at;
  *p = q + 1;
  return Scan::kDone;
}

// Apart from attributes_, which Next clears, no member changes until the whole tag has been
// scanned, so a kMore on the way leaves nothing to undo.
PullParser::Scan PullParser::StartTag(size_t p) {
  if (openCount_ == 0 && rooted_) return Scan::kBad;  // a second root
  size_t q = p + 1;
  Span name;
  Scan scan = Name(&q, &name);
  if (scan != Scan::kDone) return scan;
  bool empty = false;
  for (;;) {
    const size_t before = q;
    while (q < size_ && IsSpace(data_[q])) ++q;
    if (q >= size_) return ended_ ? Scan::kBad : Scan::kMore;
    if (data_[q] == '>') {
      ++q;
      break;
    }
    if (data_[q] == '/') {
      if (q + 1 >= size_) return ended_ ? Scan::kBad : Scan::kMore;
      if (data_[q + 1] != '>') return Scan::kBad;
      q += 2;
      empty = true;
      break;
    }
    // Refuses `<a b="1"c="2">`: no space was passed since the previous value.
    if (q == before) return Scan::kBad;  // attributes stand apart
    Attribute attribute;
    if ((scan = Name(&q, &attribute.name)) != Scan::kDone) return scan;
    while (q < size_ && IsSpace(data_[q])) ++q;
    if (q >= size_) return ended_ ? Scan::kBad : Scan::kMore;
    if (data_[q] != '=') return Scan::kBad;
    ++q;
    while (q < size_ && IsSpace(data_[q])) ++q;
    if ((scan = AttributeValue(&q, &attribute.value)) != Scan::kDone) return scan;
    // Names are compared as written, prefix included, against the attributes already read. The
    // search is linear for each attribute, so its cost grows with the square of their number.
    for (const Attribute& other : attributes_)
      if (other.name.size == attribute.name.size &&
          std::memcmp(data_ + other.name.at, data_ + attribute.name.at, other.name.size) == 0)
        return Scan::kBad;
    attributes_.push_back(attribute);
  }
  // Namespace declarations come first, as libxml2's reader gives them.
  const auto declares = [this](const Attribute& a) {
    const std::string_view name(data_ + a.name.at, a.name.size);
    return name == "xmlns" || name.rfind("xmlns:", 0) == 0;
  };
  // The partition is stable, so declarations and other attributes each keep their document order;
  // the test before it spares tags without declarations the work.
  if (std::any_of(attributes_.begin(), attributes_.end(), declares))
    std::stable_partition(attributes_.begin(), attributes_.end(), declares);
  rooted_ = true;
  type_ = XmlNodeType_Element;
  // This has to come before openCount_ grows, while the innermost open entry is still the parent.
  // The depth is taken then too, which puts the root at 0.
  Child(Children::kOther);
  depth_ = static_cast<unsigned>(openCount_);
  empty_ = empty;
  name_ = name;
  if (!empty) {
    // Entries above openCount_ are left over from closed elements and reused, so open_ grows only
    // when the nesting gets deeper than before.
    if (open_.size() <= openCount_) open_.emplace_back();
    Open& open = open_[openCount_++];
    open.children = Children{};
    // A copy, because the buffer may have dropped the start tag long before EndTag compares the
    // name. An element written <a/> is not entered, as no end tag will follow.
    open.name.assign(data_ + name.at, name.size);
    open.plain = name.plain;
    open.local = name.local;
  }
  at_ = q;
  return Scan::kDone;
}

PullParser::Scan PullParser::EndTag(size_t p) {
  if (openCount_ == 0) return Scan::kBad;
  // Only the open element's name may follow: compared whole, it needs no scan of its own
  // (anything after it but spaces and '>' makes it another name).
  const Open& open = open_[openCount_ - 1];
  Span name;
  name.at = p + 2;
  name.size = open.name.size();
  name.plain = open.plain;
  name.local = open.local;
  size_t q = name.at + name.size;
  // Comes before the comparison, so that std::equal does not read past the buffer.
  if (q >= size_) return ended_ ? Scan::kBad : Scan::kMore;
  if (!std::equal(open.name.begin(), open.name.end(), data_ + name.at)) return Scan::kBad;
  while (q < size_ && IsSpace(data_[q])) ++q;
  if (q >= size_) return ended_ ? Scan::kBad : Scan::kMore;
  if (data_[q] != '>') return Scan::kBad;
  --openCount_;
  type_ = XmlNodeType_EndElement;
  // Taken after the decrement, so an end element reports the same depth as its start.
  depth_ = static_cast<unsigned>(openCount_);
  empty_ = false;
  name_ = name;
  at_ = q + 1;
  return Scan::kDone;
}

// Takes everything up to the next '<' as one node, so a long text makes the buffer grow until it
// fits. Only references are checked on the way; decoding waits until the value is asked for.
PullParser::Scan PullParser::Text(size_t p) {
  Span value;
  value.at = p;
  value.refs = true;
  bool blank = true;
  size_t q = p;
  // Spaces between elements, the most common text, in one pass.
  for (; q < size_ && (ClassOf(data_[q]) & kSpace); ++q)
    if (data_[q] == '\r') value.plain = false;
  while (q < size_ && data_[q] != '<') {
    const size_t run = q;
    while (q < size_ && (ClassOf(data_[q]) & kTextPlain)) ++q;
    if (blank)
      for (size_t i = run; i < q && blank; ++i) blank = ClassOf(data_[i]) & kSpace;
    if (q >= size_) break;
    const char c = data_[q];
    if (c == '<') break;
    if (c == '&') {
      // A reference counts as content even if it stands for a space, so `<a>&#32;</a>` is Text and
      // not Whitespace.
      blank = false;
      value.plain = false;
      const Scan scan = Reference(&q);
      if (scan != Scan::kDone) return scan;
      continue;
    }
    // A literal "]]>" is forbidden in text. The bound keeps the look back inside this text.
    if (c == '>' && q >= p + 2 && data_[q - 1] == ']' && data_[q - 2] == ']') return Scan::kBad;
    if (!IsSpace(c)) blank = false;
    const Scan scan = Character(&q, &value.plain);
    if (scan != Scan::kDone) return scan;
  }
  if (q >= size_ && !ended_) return Scan::kMore;  // the text may go on
  if (!blank && openCount_ == 0) return Scan::kBad;  // text outside the root
  bool kept = !blank;
  if (blank && openCount_ > 0) {
    // Spaces between elements are no node; they are kept as an element's only content, and
    // beside text that began the element.
    if (q + 1 >= size_ && !ended_) return Scan::kMore;
    const Children& parent = open_[openCount_ - 1].children;
    kept = parent.first == Children::kText || (parent.first == Children::kNone && q + 1 < size_ && data_[q + 1] == '/');
  }
  // The spaces are consumed even when they make no node; type_ then stays None and Next scans on.
  at_ = q;
  if (!kept) return Scan::kDone;
  value.size = q - p;
  type_ = blank ? XmlNodeType_Whitespace : XmlNodeType_Text;
  Child(Children::kText);
  depth_ = static_cast<unsigned>(openCount_);
  value_ = value;
  return Scan::kDone;
}

// Reads a comment, CDATA section or instruction up to its closing mark. refs is not set here, so
// Expand leaves an '&' in them as it stands; only line ends are still normalised.
PullParser::Scan PullParser::Delimited(size_t p, size_t open, const char* close, XmlNodeType type) {
  const size_t closeSize = std::strlen(close);
  size_t q = p + open;
  Span name;
  if (type == XmlNodeType_ProcessingInstruction) {
    const Scan scan = Name(&q, &name);
    if (scan != Scan::kDone) return scan;
    if (SameNoCase(data_ + name.at, name.size, "xml")) return Scan::kBad;  // a declaration only comes first
    if (q < size_ && !IsSpace(data_[q]) && data_[q] != '?') return Scan::kBad;
    while (q < size_ && IsSpace(data_[q])) ++q;
  }
  Span value;
  value.at = q;
  for (;;) {
    // Ensures that the whole closing mark can be compared, and for a comment that data_[q + 1]
    // exists.
    if (q + closeSize > size_) return ended_ ? Scan::kBad : Scan::kMore;
    if (std::memcmp(data_ + q, close, closeSize) == 0) break;
    // The closing "-->" was ruled out just above, so these two hyphens stand inside the comment,
    // which XML forbids.
    if (type == XmlNodeType_Comment && data_[q] == '-' && data_[q + 1] == '-') return Scan::kBad;
    const Scan scan = Character(&q, &value.plain);
    if (scan != Scan::kDone) return scan;
  }
  value.size = q - value.at;
  at_ = q + closeSize;
  // at_ has already moved past the section, and Child is not called, so an empty section does not
  // affect whether the parent's spaces are kept.
  if (type == XmlNodeType_CDATA && value.size == 0) return Scan::kDone;  // an empty section is no node
  type_ = type;
  Child(Children::kOther);
  depth_ = static_cast<unsigned>(openCount_);
  empty_ = false;
  name_ = name;
  value_ = value;
  return Scan::kDone;
}

// Walks a validated span and gives ASCII and referenced characters to put as code points,
// multi-byte characters to sequence as raw bytes, so that Decode can copy them unchanged.
template <typename Put, typename Sequence>
void PullParser::Expand(const Span& span, bool attribute, Put put, Sequence sequence) const {
  const auto* s = reinterpret_cast<const unsigned char*>(data_ + span.at);
  const size_t n = span.size;
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    // A referenced character goes straight to put and skips the rules below: "&#10;" in an
    // attribute stays a line feed, whereas a literal one becomes a space.
    if (c == '&' && span.refs) {
      size_t end = i + 1;
      while (s[end] != ';') ++end;
      const std::string_view name(reinterpret_cast<const char*>(s + i + 1), end - i - 1);
      if (name[0] == '#') {
        const bool hex = name[1] == 'x';
        put(std::stoul(std::string(name.substr(hex ? 2 : 1)), nullptr, hex ? 16 : 10));
      } else {
        put(name == "lt" ? '<' : name == "gt" ? '>' : name == "amp" ? '&' : name == "apos" ? '\'' : '"');
      }
      i = end + 1;
    } else if (c == '\r') {
      // "a\r\nb" comes out as three characters, with a line feed in text and one space in an
      // attribute.
      put(attribute ? ' ' : '\n');
      i += i + 1 < n && s[i + 1] == '\n' ? 2 : 1;  // a line end of two characters is one
    } else if (attribute && (c == '\t' || c == '\n')) {
      put(' ');
      ++i;
    } else if (c < 0x80) {
      put(c);
      ++i;
    } else {
      const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      sequence(s + i, length);
      i += length;
    }
  }
}

void PullParser::Widen(const Span& span, bool attribute, std::wstring* out) const {
  // A plain span has one ASCII byte per character and nothing to replace, so it is widened byte by
  // byte without Expand.
  if (span.plain) {
    const auto* s = reinterpret_cast<const unsigned char*>(data_ + span.at);
    out->resize(span.size);
    wchar_t* w = out->data();
    for (size_t i = 0; i < span.size; ++i) w[i] = static_cast<wchar_t>(s[i]);
    return;
  }
  out->clear();
  Expand(
      span, attribute, [out](unsigned long code) { out->push_back(static_cast<wchar_t>(code)); },
      [out](const unsigned char* bytes, size_t) {
        size_t i = 0;
        // One wchar_t takes the whole code point; no surrogate pairs are made, so this counts on a
        // wchar_t that holds values up to 0x10FFFF.
        out->push_back(static_cast<wchar_t>(DecodeUtf8(bytes, &i)));
      });
}

void PullParser::Decode(const Span& span, bool attribute, std::string* out) const {
  out->clear();
  Expand(
      span, attribute,
      [out](unsigned long code) {
        if (code < 0x80) {
          out->push_back(static_cast<char>(code));
          return;
        }
        char bytes[4];
        const int length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        // Fills the continuation bytes from the last backwards, six bits each. For 0xE9 the length
        // is 2: bytes[1] is 0x80 | 0x29 = 0xA9, code becomes 3, and 0xF00 >> 2 leaves 0xC0 in the
        // low byte, so bytes[0] is 0xC3.
        for (int k = length - 1; k > 0; --k, code >>= 6) bytes[k] = static_cast<char>(0x80 | (code & 0x3F));
        bytes[0] = static_cast<char>((0xF00 >> length) | code);
        out->append(bytes, static_cast<size_t>(length));
      },
      [out](const unsigned char* bytes, size_t length) { out->append(reinterpret_cast<const char*>(bytes), length); });
}

// An index from 0 up picks an attribute and is not checked against their number; a negative one
// means the node itself. Null stands for nodes without a value, which keeps callers from reading a
// value_ left by an earlier node.
const PullParser::Span* PullParser::ValueSpan(int attribute) const {
  if (attribute >= 0) return &attributes_[static_cast<size_t>(attribute)].value;
  if (type_ == XmlNodeType_Element || type_ == XmlNodeType_EndElement || type_ == XmlNodeType_None) return nullptr;
  return &value_;
}

void PullParser::LocalName(int attribute, std::wstring* out) const {
  const bool named = type_ == XmlNodeType_Element || type_ == XmlNodeType_EndElement ||
                     type_ == XmlNodeType_ProcessingInstruction;
  // name_ is not reset by Text, so for unnamed nodes it may still hold an earlier name.
  if (attribute < 0 && !named) {
    out->clear();
    return;
  }
  Span name = attribute >= 0 ? attributes_[static_cast<size_t>(attribute)].name : name_;
  name.at += name.local;
  name.size -= name.local;
  Widen(name, false, out);
}

void PullParser::Value(int attribute, std::wstring* out) const {
  const Span* value = ValueSpan(attribute);
  if (!value) out->clear();
  else Widen(*value, attribute >= 0, out);
}

// A plain value is a view into the buffer and leaves *scratch untouched; otherwise the view is
// into *scratch and ends when that string changes.
std::string_view PullParser::ValueBytes(int attribute, std::string* scratch) const {
  const Span* value = ValueSpan(attribute);
  if (!value) return {};
  if (value->plain) return {data_ + value->at, value->size};
  Decode(*value, attribute >= 0, scratch);
  return *scratch;
}

}  // namespace zplatform::xml::detail

namespace zplatform::xml {

// The node is refreshed on failure and at the end too, so Current then shows type None.
HRESULT NarrowNodes::Next() {
  const HRESULT hr = parser_->Next();
  node_.type = parser_->Type();
  node_.depth = parser_->Depth();
  // Text does not set the parser's empty flag, so it may be left over from an earlier element and
  // counts only on an element.
  node_.empty = node_.type == XmlNodeType_Element && parser_->Empty();
  node_.name = parser_->LocalNameBytes(-1);
  return hr;
}

std::string_view NarrowNodes::Value(std::string* scratch) const { return parser_->ValueBytes(-1, scratch); }
int NarrowNodes::AttributeCount() const { return parser_->AttributeCount(); }
std::string_view NarrowNodes::AttributeName(int index) const { return parser_->LocalNameBytes(index); }
std::string_view NarrowNodes::AttributeValue(int index, std::string* scratch) const {
  return parser_->ValueBytes(index, scratch);
}

}  // namespace zplatform::xml
