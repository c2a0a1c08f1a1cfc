// XmlWalk.h: the skin holder's walk over the nodes an XPath query selects.
#pragma once

#include "platform/xml/MsXml.h"

namespace zanti::skin::detail {

// Visits the nodes a query selects, in document order, until the visitor answers true; true
// when it did.
template <typename Visit>
bool ForEachNode(IXMLDOMNode* context, LPCWSTR query, Visit visit) {
  CComPtr<IXMLDOMNodeList> nodes;
  if (!context || FAILED(context->selectNodes(query, &nodes)) || !nodes) return false;
  LONG count = 0;
  nodes->get_length(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IXMLDOMNode> node;
    if (nodes->get_item(i, &node) == S_OK && visit(static_cast<IXMLDOMNode*>(node))) return true;
  }
  return false;
}

}  // namespace zanti::skin::detail
