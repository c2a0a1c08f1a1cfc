// NarrowNodeLines.h: a reader's narrow nodes as one wide line each (type, depth, name=value and
// the empty mark, then a line per attribute), for comparing them with the reader's own lines in
// the reader's tests and fuzz target, which each write their lines with their own marks.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Utf.h"
#include "platform/xml/XmlNarrowNodes.h"

namespace zplatform::xml::testing {

// At most `limit` nodes; *last is the result of the last Next.
inline std::vector<std::wstring> NarrowNodeLines(NarrowNodes* nodes, HRESULT* last, const wchar_t* emptyMark,
                                                 const wchar_t* attributeMark, int limit = 1 << 30) {
  using zplatform::base::Utf8ToWide;
  std::vector<std::wstring> out;
  std::string scratch;
  for (int n = 0; n < limit && (*last = nodes->Next()) == S_OK; ++n) {
    const NarrowNodes::Node& node = nodes->Current();
    out.push_back(std::to_wstring(node.type) + L" " + std::to_wstring(node.depth) + L" " + Utf8ToWide(node.name) +
                  L"=" + Utf8ToWide(nodes->Value(&scratch)) + (node.empty ? emptyMark : L""));
    for (int i = 0; i < nodes->AttributeCount(); ++i)
      out.push_back(attributeMark + Utf8ToWide(nodes->AttributeName(i)) + L"=" +
                    Utf8ToWide(nodes->AttributeValue(i, &scratch)));
  }
  return out;
}

}  // namespace zplatform::xml::testing
