// XmlNarrowNodes.h: a reader's nodes as UTF-8 straight from the own pull parser, for readers of
// large documents that the reader's wide calls would cost too much (a satellite channel list
// has half a million nodes). Our own call, not an XmlLite one; no parser type here.
// Only a document the own parser reads has them (UTF-8 without a document type, the kind this
// system writes); any other has none, and is read through IXmlReader as before.
#pragma once

#include <string>
#include <string_view>

#include "platform/xml/XmlLite.h"

namespace zplatform::xml {
namespace detail {
class PullParser;
}

// Owned by its reader; used on the reader's thread. Once Next is called, the reader's own Read
// and getters no longer follow the document: read it through one of the two only.
class NarrowNodes {
 public:
  // The current node, valid until the next call of Next.
  struct Node {
    XmlNodeType type = XmlNodeType_None;
    unsigned depth = 0;     // as GetDepth
    bool empty = false;     // an element written <a/>
    std::string_view name;  // the local name; "" for text
  };

  explicit NarrowNodes(detail::PullParser* parser) : parser_(parser) {}

  // As IXmlReader::Read: S_OK, S_FALSE at the end, WC_E_SYNTAX (and for every call after it).
  HRESULT Next();
  const Node& Current() const { return node_; }
  // The text's value, or "" for elements: the document's bytes, or decoded into *scratch when
  // it has references or line ends to undo. Valid until the next call of Next or of a value.
  std::string_view Value(std::string* scratch) const;
  int AttributeCount() const;
  // The current element's attribute `index` (below AttributeCount), as GetLocalName and GetValue.
  std::string_view AttributeName(int index) const;
  std::string_view AttributeValue(int index, std::string* scratch) const;

 private:
  detail::PullParser* parser_;
  Node node_;
};

// The reader's nodes as UTF-8 when its input is one the own parser reads, null otherwise (no
// input, or a document libxml2 reads). Valid until the reader's next SetInput or its release.
NarrowNodes* NarrowNodesOf(IXmlReader* reader);

}  // namespace zplatform::xml
