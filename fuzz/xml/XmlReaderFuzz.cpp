// XmlReaderFuzz.cpp: the pull reader on arbitrary bytes, once from the bytes and once from a
// stream that gives them a few at a time: both must give the same nodes and the same end, so
// the reading in pieces loses and splits nothing; the reader's narrow nodes of the same bytes,
// when it has them, must give them too.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"
#include "platform/com/UnknownImpl.h"
#include "platform/xml/XmlLite.h"
#include "platform/xml/XmlNarrowNodes.h"
#include "platform/xml/testing/NarrowNodeLines.h"

namespace {

// Borrows the bytes without copying them, so the fuzzer's buffer must outlive the stream. at_
// moves only forward, and there is no way back to bytes already given.
class Pieces : public zplatform::com::CUnknownImpl<ISequentialStream> {
 public:
  Pieces(const uint8_t* data, size_t size, size_t piece) : data_(data), size_(size), piece_(piece) {}
  HRESULT Read(void* pv, ULONG cb, ULONG* read) override {
    // The smallest of the request, the piece and the rest wins. With 10 bytes and pieces of 4,
    // large requests get 4, 4, 2 and then 0.
    const size_t n = std::min<size_t>({cb, piece_, size_ - at_});
    std::memcpy(pv, data_ + at_, n);
    at_ += n;
    if (read) *read = static_cast<ULONG>(n);
    // S_FALSE marks a short read, not just the end: a piece smaller than the request gives it
    // while bytes are still left.
    return n == cb ? S_OK : S_FALSE;
  }
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

 private:
  const uint8_t* data_;
  size_t size_, piece_, at_ = 0;
};

// *last keeps the result that ended the loop: S_FALSE at the end of the document, an error code,
// or S_OK when the guard ran out, since the guard is tested before another Read.
std::vector<std::wstring> Nodes(IXmlReader* reader, HRESULT* last) {
  std::vector<std::wstring> out;
  XmlNodeType type = XmlNodeType_None;
  for (int guard = 0; guard < 100000 && (*last = reader->Read(&type)) == S_OK; ++guard) {
    UINT depth = 0;
    LPCWSTR name = nullptr, value = nullptr;
    reader->GetDepth(&depth);
    reader->GetLocalName(&name, nullptr);
    reader->GetValue(&value, nullptr);
    // The reader owns the name and value texts and may reuse them once it moves, so they are
    // copied into the line before the attribute walk.
    out.push_back(std::to_wstring(type) + L" " + std::to_wstring(depth) + L" " + name + L"=" + value +
                  (reader->IsEmptyElement() ? L"/" : L""));
    for (HRESULT a = reader->MoveToFirstAttribute(); a == S_OK; a = reader->MoveToNextAttribute()) {
      reader->GetLocalName(&name, nullptr);
      reader->GetValue(&value, nullptr);
      out.push_back(L"@" + std::wstring(name) + L"=" + value);
    }
    reader->MoveToElement();
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CComPtr<IXmlReader> whole, pieces;
  if (CreateXmlReader(IID_IXmlReader, reinterpret_cast<void**>(&whole), nullptr) != S_OK ||
      CreateXmlReader(IID_IXmlReader, reinterpret_cast<void**>(&pieces), nullptr) != S_OK)
    std::abort();
  // Gives SetInputBytes an address that is not null even when the fuzzer passes no bytes.
  static const uint8_t empty = 0;
  whole->SetInputBytes(size ? data : &empty, size);
  CComPtr<ISequentialStream> stream;
  // The piece length, 1 to 7, comes from the size alone, so a failing input fails again in the
  // same way. Attach takes over the new object's reference without adding one.
  stream.Attach(new Pieces(data, size, 1 + size % 7));
  pieces->SetInput(stream);
  HRESULT a = E_FAIL, b = E_FAIL;
  const std::vector<std::wstring> fromBytes = Nodes(whole, &a);
  const std::vector<std::wstring> fromPieces = Nodes(pieces, &b);
  // The end results must match in any case, but the nodes are compared only after a complete read;
  // those given before an error may differ.
  if (a != b || (a == S_FALSE && fromBytes != fromPieces)) std::abort();
  CComPtr<IXmlReader> narrow;
  if (CreateXmlReader(IID_IXmlReader, reinterpret_cast<void**>(&narrow), nullptr) != S_OK) std::abort();
  narrow->SetInputBytes(size ? data : &empty, size);
  if (zplatform::xml::NarrowNodes* nodes = zplatform::xml::NarrowNodesOf(narrow)) {
    HRESULT c = E_FAIL;
    // The marks and the limit are those of Nodes, or equal documents would give unequal lines.
    const std::vector<std::wstring> fromNarrow =
        zplatform::xml::testing::NarrowNodeLines(nodes, &c, L"/", L"@", 100000);
    if (c != a || (a == S_FALSE && fromNarrow != fromBytes)) std::abort();
  }
  return 0;
}
