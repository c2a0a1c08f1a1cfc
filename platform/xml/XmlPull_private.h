// XmlPull_private.h: the reader's own pull parser of UTF-8 documents without a document type,
// the kind this system writes. It reads its source in pieces into one buffer, so a large list
// costs neither a whole copy nor a tree, and checks what makes a document well formed: one root,
// matching tags, quoted and unrepeated attributes, known references, valid UTF-8, no control
// characters. A document in another encoding or with a document type is left to libxml2
// (Foreign() says so before the first node).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/XmlLite.h"

namespace zplatform::xml::detail {

class PullParser {
 public:
  // Bytes read into buffer (at most length), 0 at the end, -1 when the source fails.
  using Source = std::function<long(char* buffer, size_t length)>;

  // A source read piece by piece.
  explicit PullParser(Source source);
  // Bytes that stay unchanged until the reading ends (not copied).
  PullParser(const char* data, size_t size);

  // True when the document is one this parser leaves to another: a byte order mark or
  // declaration of another encoding, or a document type. Decided on construction; the bytes
  // read so far are in ConsumedData(), the rest is still in the source.
  bool Foreign() const { return foreign_; }
  const char* ConsumedData() const { return data_; }
  size_t ConsumedSize() const { return size_; }

  // The next node: S_OK, S_FALSE at the end, WC_E_SYNTAX (and for every call after it).
  HRESULT Next();

  XmlNodeType Type() const { return type_; }
  unsigned Depth() const { return depth_; }
  bool Empty() const { return empty_; }
  // The node's local name and value as wide text; attribute -1 is the node itself.
  void LocalName(int attribute, std::wstring* out) const;
  void Value(int attribute, std::wstring* out) const;
  int AttributeCount() const { return static_cast<int>(attributes_.size()); }
  // The same as UTF-8: a name is its own bytes; a value is its bytes when they need no
  // decoding, else decoded into *scratch. Valid until the next call of Next.
  std::string_view LocalNameBytes(int attribute) const {
    const bool named = type_ == XmlNodeType_Element || type_ == XmlNodeType_EndElement ||
                       type_ == XmlNodeType_ProcessingInstruction;
    if (attribute < 0 && !named) return {};
    const Span& name = attribute >= 0 ? attributes_[static_cast<size_t>(attribute)].name : name_;
    return {data_ + name.at + name.local, name.size - name.local};
  }
  std::string_view ValueBytes(int attribute, std::string* scratch) const;

 private:
  // A range of the buffer, with what its widening must take care of.
  struct Span {
    size_t at = 0, size = 0;
    bool plain = true;  // ASCII only, no reference, no carriage return (attributes: no tab or newline)
    bool refs = false;  // '&' begins a reference (text and attributes, not comments or sections)
    size_t local = 0;   // a name's local part begins here, after its last colon
  };
  struct Attribute {
    Span name, value;
  };
  enum class Scan { kDone, kMore, kBad };

  void Decide();
  bool Fill();
  Scan Token();
  void SkipIgnorableSpaces();
  Scan Markup(size_t p);
  Scan StartTag(size_t p);
  Scan EndTag(size_t p);
  Scan Text(size_t p);
  Scan Delimited(size_t p, size_t open, const char* close, XmlNodeType type);
  Scan Name(size_t* p, Span* name) const;
  Scan AttributeValue(size_t* p, Span* value) const;
  Scan Reference(size_t* p) const;
  Scan Character(size_t* p, bool* plain) const;
  Scan Declaration(size_t p, size_t* end, std::string* encoding);
  HRESULT Fail();
  void Widen(const Span& span, bool attribute, std::wstring* out) const;
  void Decode(const Span& span, bool attribute, std::string* out) const;
  // A span's characters once its references and line ends are undone: each ASCII byte or
  // reference as put(code), each longer UTF-8 sequence as sequence(bytes, length).
  template <typename Put, typename Sequence>
  void Expand(const Span& span, bool attribute, Put put, Sequence sequence) const;
  const Span* ValueSpan(int attribute) const;

  Source source_;
  std::vector<char> owned_;
  const char* data_ = nullptr;
  size_t size_ = 0;     // bytes in the buffer
  size_t at_ = 0;       // where the next token starts
  bool ended_ = false;  // the source has nothing more
  bool foreign_ = false;
  bool failed_ = false, finished_ = false;
  bool rooted_ = false;  // the root element has begun
  // What an open element began with, which decides whether spaces in it are a node.
  struct Children {
    enum Kind { kNone, kText, kOther } first = kNone;
  };
  void Child(Children::Kind kind) {
    if (openCount_ > 0 && open_[openCount_ - 1].children.first == Children::kNone)
      open_[openCount_ - 1].children.first = kind;
  }

  // An open element: its name, for its end tag, and what it began with.
  struct Open {
    std::string name;
    bool plain = true;
    size_t local = 0;
    Children children;
  };
  std::vector<Open> open_;  // the first openCount_ are open; the rest keep their storage
  size_t openCount_ = 0;
  XmlNodeType type_ = XmlNodeType_None;
  unsigned depth_ = 0;
  bool empty_ = false;
  Span name_, value_;
  std::vector<Attribute> attributes_;
};

}  // namespace zplatform::xml::detail
