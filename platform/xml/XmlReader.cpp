// XmlReader.cpp: IXmlReader over the own pull parser (UTF-8 documents without a document type,
// the kind this system writes) or, for any other, libxml2's text reader; names and values are
// widened per call.
#include "platform/xml/XmlLite.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/base/Utf.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"
#include "platform/com/UnknownImpl.h"
#include "platform/xml/Dom_private.h"
#include "platform/xml/XmlNarrowNodes.h"
#include "platform/xml/XmlPull_private.h"

namespace zplatform::xml::detail {
namespace {

using zplatform::base::Utf8ToWide;

// Serves IXmlReader from one of two engines, chosen anew at each accepted input: the pull parser,
// or libxml2's text reader once Foreign() turns the document down. At most one of pull_ and
// reader_ is set, and the methods branch on which; with neither, Read() answers E_UNEXPECTED.
// Read() steps to a node and keeps its kind in type_, the Move calls then shift attribute_ or
// libxml2's own cursor, and the getters widen whatever is current into name_ and value_. TypeOf
// translates libxml2's kinds: both whitespace kinds become one, an unlisted kind becomes None.
XmlNodeType TypeOf(int libxmlType) {
  switch (libxmlType) {
    case XML_READER_TYPE_ELEMENT: return XmlNodeType_Element;
    case XML_READER_TYPE_ATTRIBUTE: return XmlNodeType_Attribute;
    case XML_READER_TYPE_TEXT: return XmlNodeType_Text;
    case XML_READER_TYPE_CDATA: return XmlNodeType_CDATA;
    case XML_READER_TYPE_PROCESSING_INSTRUCTION: return XmlNodeType_ProcessingInstruction;
    case XML_READER_TYPE_COMMENT: return XmlNodeType_Comment;
    case XML_READER_TYPE_DOCUMENT_TYPE: return XmlNodeType_DocumentType;
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: return XmlNodeType_Whitespace;
    case XML_READER_TYPE_END_ELEMENT: return XmlNodeType_EndElement;
    case XML_READER_TYPE_XML_DECLARATION: return XmlNodeType_XmlDeclaration;
    default: return XmlNodeType_None;
  }
}

// Widens UTF-8 into `out`, reusing its storage: most names and values are plain ASCII, widened
// in one pass without growing the string byte by byte.
void Widen(const xmlChar* text, std::wstring* out) {
  if (!text) {
    out->clear();
    return;
  }
  const size_t n = std::strlen(reinterpret_cast<const char*>(text));
  out->resize(n);
  wchar_t* w = out->data();
  // The OR of all bytes reaches 0x80 as soon as one byte is not ASCII. For "a" followed by C3 A4
  // it ends at 0xE7, so the three characters written here are replaced by the two that Utf8ToWide
  // decodes.
  unsigned high = 0;
  for (size_t i = 0; i < n; ++i) {
    high |= text[i];
    w[i] = static_cast<wchar_t>(text[i]);
  }
  if (high >= 0x80) *out = Utf8ToWide(reinterpret_cast<const char*>(text));
}

class XmlReader : public zplatform::com::CUnknownImpl<IXmlReader> {
 public:
  HRESULT SetInput(IUnknown* input) override {
    // Asked before Close(), so an input that is refused leaves the document being read as it was.
    CComPtr<ISequentialStream> stream;
    if (!input || FAILED(input->QueryInterface(IID_ISequentialStream, reinterpret_cast<void**>(&stream))))
      return E_INVALIDARG;
    Close();
    stream_ = stream;
    // The lambda holds a plain pointer; the reference that keeps the stream alive is stream_,
    // which must outlast pull_.
    pull_ = std::make_unique<PullParser>([stream = stream_.p](char* buffer, size_t length) -> long {
      ULONG read = 0;
      // At most 2^30 bytes a call, so that the count fits ULONG and also a long of 32 bits.
      const ULONG asked = static_cast<ULONG>(std::min<size_t>(length, 1u << 30));
      return FAILED(stream->Read(buffer, asked, &read)) ? -1 : static_cast<long>(read);
    });
    if (pull_->Foreign()) {
      // libxml2 reads from the start: what the parser took first, then the rest of the stream.
      prefix_.assign(pull_->ConsumedData(), pull_->ConsumedSize());
      prefixAt_ = 0;
      // Only after the copy into prefix_, since ConsumedData() points into memory the parser
      // holds. An empty pull_ also turns the other methods to libxml2.
      pull_.reset();
      InitLibraries();
      // No close callback is given: the stream is released by Close(), not by libxml2.
      reader_ = xmlReaderForIO(ReadStream, nullptr, this, nullptr, nullptr, kParseOptions | XML_PARSE_NOBLANKS);
    }
    return Started();
  }
  // The bytes are not copied for the pull parser, so the caller keeps them unchanged until reading
  // ends. The size limit comes from xmlReaderForMemory, which takes an int. Malformed or empty
  // bytes are accepted here and fail at Read().
  HRESULT SetInputBytes(const void* data, size_t size) override {
    if (!data || size > static_cast<size_t>(INT32_MAX)) return E_INVALIDARG;
    Close();
    pull_ = std::make_unique<PullParser>(static_cast<const char*>(data), size);
    if (pull_->Foreign()) {
      pull_.reset();
      InitLibraries();
      reader_ = xmlReaderForMemory(static_cast<const char*>(data), static_cast<int>(size), nullptr, nullptr,
                                   kParseOptions | XML_PARSE_NOBLANKS);
    }
    return Started();
  }
  HRESULT Read(XmlNodeType* nodeType) override {
    if (!Open()) return E_UNEXPECTED;
    // Once a read has failed, neither engine is asked again, and *nodeType stays untouched.
    if (failed_) return WC_E_SYNTAX;
    attribute_ = -1;
    HRESULT hr;
    if (pull_) {
      hr = pull_->Next();
      type_ = pull_->Type();
    } else {
      const int r = xmlTextReaderRead(reader_);
      type_ = r == 1 ? TypeOf(xmlTextReaderNodeType(reader_)) : XmlNodeType_None;
      // xmlTextReaderRead gives 1 for a node, 0 at the end and a negative number on an error.
      hr = r == 1 ? S_OK : r == 0 ? S_FALSE : WC_E_SYNTAX;
    }
    if (nodeType) *nodeType = type_;
    if (hr == WC_E_SYNTAX) failed_ = true;
    return hr;
  }
  HRESULT GetNodeType(XmlNodeType* nodeType) override {
    if (!nodeType) return E_INVALIDARG;
    *nodeType = type_;
    return S_OK;
  }
  // The pointer leads into name_ and holds until the next GetLocalName() call overwrites it.
  // Values have their own buffer, so a name and a value can be held together.
  HRESULT GetLocalName(LPCWSTR* name, UINT* length) override {
    if (!name) return E_INVALIDARG;
    if (!Open()) return E_UNEXPECTED;
    if (pull_) {
      pull_->LocalName(attribute_, &name_);
    } else {
      // libxml2 gives other nodes made-up names such as "#text"; here they get an empty one, as
      // from the pull parser.
      const bool named = type_ == XmlNodeType_Element || type_ == XmlNodeType_EndElement ||
                         type_ == XmlNodeType_Attribute || type_ == XmlNodeType_ProcessingInstruction;
      Widen(named ? xmlTextReaderConstLocalName(reader_) : nullptr, &name_);
    }
    *name = name_.c_str();
    if (length) *length = static_cast<UINT>(name_.size());
    return S_OK;
  }
  HRESULT GetValue(LPCWSTR* value, UINT* length) override {
    if (!value) return E_INVALIDARG;
    if (!Open()) return E_UNEXPECTED;
    if (pull_) pull_->Value(attribute_, &value_);
    else Widen(xmlTextReaderConstValue(reader_), &value_);
    *value = value_.c_str();
    if (length) *length = static_cast<UINT>(value_.size());
    return S_OK;
  }
  // An end element has no attributes of its own (libxml2 would show its start's).
  HRESULT MoveToFirstAttribute() override {
    if (!OnElement()) return Idle();
    if (pull_) return Attribute(0);
    return Moved(xmlTextReaderMoveToFirstAttribute);
  }
  HRESULT MoveToNextAttribute() override {
    if (!OnElement()) return Idle();
    // From the element itself attribute_ is -1, so the first call lands on attribute 0, the same
    // as MoveToFirstAttribute().
    if (pull_) return Attribute(attribute_ + 1);
    return Moved(xmlTextReaderMoveToNextAttribute);
  }
  HRESULT MoveToElement() override {
    if (!Open()) return E_UNEXPECTED;
    if (!pull_) return Moved(xmlTextReaderMoveToElement);
    if (attribute_ < 0) return S_FALSE;
    attribute_ = -1;
    // Only elements have attributes to stand on, so the kind to go back to is known without asking
    // the parser.
    type_ = XmlNodeType_Element;
    return S_OK;
  }
  BOOL IsEmptyElement() override {
    // Asks the parser's type, not type_, so the answer stays the same while the reader stands on
    // one of the element's attributes.
    if (pull_) return pull_->Type() == XmlNodeType_Element && pull_->Empty() ? TRUE : FALSE;
    return reader_ && xmlTextReaderIsEmptyElement(reader_) == 1 ? TRUE : FALSE;
  }
  HRESULT GetDepth(UINT* depth) override {
    if (!depth) return E_INVALIDARG;
    if (!Open()) return E_UNEXPECTED;
    // An attribute counts one level below its element: those of an element at depth 2 report 3.
    if (pull_) {
      *depth = pull_->Depth() + (attribute_ >= 0 ? 1u : 0u);
      return S_OK;
    }
    const int d = xmlTextReaderDepth(reader_);
    *depth = d < 0 ? 0 : static_cast<UINT>(d);
    return S_OK;
  }

 public:
  // The reader owns the result and returns the same object until the next accepted input, which
  // destroys it. Null without input or when libxml2 reads.
  NarrowNodes* Narrow() {
    if (!pull_) return nullptr;
    if (!narrow_) narrow_ = std::make_unique<NarrowNodes>(pull_.get());
    return narrow_.get();
  }

 private:
  ~XmlReader() override { Close(); }
  bool Open() const { return pull_ || reader_; }
  // Users go before what they use: reader_ calls back into this object and stream_, narrow_ points
  // at pull_, and pull_ reads through stream_'s plain pointer.
  void Close() {
    if (reader_) xmlFreeTextReader(reader_);
    reader_ = nullptr;
    narrow_.reset();
    pull_.reset();
    stream_.Release();
    prefix_.clear();
  }
  HRESULT Started() {
    // Both inputs end here; neither engine being set means libxml2 could not create its reader.
    if (!Open()) return E_OUTOFMEMORY;
    failed_ = false;
    attribute_ = -1;
    type_ = XmlNodeType_None;
    return S_OK;
  }
  // libxml2's pull of the next piece: the bytes read, 0 at the end, -1 when the stream fails.
  static int ReadStream(void* context, char* buffer, int length) {
    auto* self = static_cast<XmlReader*>(context);
    // The prefix may take several calls, and a call never mixes it with stream bytes. A short
    // count is fine, only 0 means the end.
    if (self->prefixAt_ < self->prefix_.size()) {
      const size_t n = std::min(self->prefix_.size() - self->prefixAt_, static_cast<size_t>(length));
      // NOLINTNEXTLINE(bugprone-not-null-terminated-result): a count of bytes, not a string
      std::memcpy(buffer, self->prefix_.data() + self->prefixAt_, n);
      self->prefixAt_ += n;
      return static_cast<int>(n);
    }
    ULONG read = 0;
    const HRESULT hr = self->stream_->Read(buffer, static_cast<ULONG>(length), &read);
    return FAILED(hr) ? -1 : static_cast<int>(read);
  }
  bool OnElement() const { return type_ == XmlNodeType_Element || type_ == XmlNodeType_Attribute; }
  HRESULT Idle() const { return Open() ? S_FALSE : E_UNEXPECTED; }
  HRESULT Attribute(int index) {
    // Past the last attribute nothing moves: the reader stays where it was, and asking again gives
    // S_FALSE again.
    if (index >= pull_->AttributeCount()) return S_FALSE;
    attribute_ = index;
    type_ = XmlNodeType_Attribute;
    return S_OK;
  }
  HRESULT Moved(int (*move)(xmlTextReaderPtr)) {
    if (!reader_) return E_UNEXPECTED;
    const int r = move(reader_);
    if (r < 0) return E_FAIL;
    // When libxml2 did not move, type_ still describes the current node and is kept.
    if (r == 1) type_ = TypeOf(xmlTextReaderNodeType(reader_));
    return r == 1 ? S_OK : S_FALSE;
  }

  std::unique_ptr<PullParser> pull_;
  std::unique_ptr<NarrowNodes> narrow_;  // made on the first ask, for pull_
  int attribute_ = -1;  // the parser's attribute the reader stands on; -1 on the node itself
  xmlTextReaderPtr reader_ = nullptr;
  CComPtr<ISequentialStream> stream_;
  std::string prefix_;  // what the parser had read before leaving the document to libxml2
  size_t prefixAt_ = 0;
  XmlNodeType type_ = XmlNodeType_None;
  bool failed_ = false;
  std::wstring name_, value_;
};

}  // namespace
}  // namespace zplatform::xml::detail

namespace zplatform::xml {

NarrowNodes* NarrowNodesOf(IXmlReader* reader) {
  // The cast yields null for a null reader and for another implementation of IXmlReader, so both
  // are answered with null.
  auto* own = dynamic_cast<detail::XmlReader*>(reader);
  return own ? own->Narrow() : nullptr;
}

}  // namespace zplatform::xml

HRESULT CreateXmlReader(REFIID riid, void** reader, void* allocator) {
  if (!reader) return E_INVALIDARG;
  *reader = nullptr;
  if (allocator) return E_INVALIDARG;
  auto* r = new zplatform::xml::detail::XmlReader();
  const HRESULT hr = r->QueryInterface(riid, reader);
  // Drops the creating reference. After a successful QueryInterface the caller's is the one left;
  // after a failed one this destroys the object.
  r->Release();
  return hr;
}
