// XmlReader_test.cpp: conformance of the XmlLite pull reader: the node sequence of a document
// with attributes, text, CDATA and empty elements; malformed input; calls without input.
#include "platform/xml/XmlLite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"
#include "platform/com/UnknownImpl.h"

namespace {

CComPtr<IXmlReader> NewReader() {
  CComPtr<IXmlReader> reader;
  EXPECT_EQ(CreateXmlReader(IID_IXmlReader, reinterpret_cast<void**>(&reader), nullptr), S_OK);
  return reader;
}

// One line per node: type, depth, name and value; attributes follow their element.
std::vector<std::wstring> Nodes(IXmlReader* reader, HRESULT* last) {
  std::vector<std::wstring> out;
  XmlNodeType type = XmlNodeType_None;
  while ((*last = reader->Read(&type)) == S_OK) {
    UINT depth = 99;
    LPCWSTR name = nullptr, value = nullptr;
    reader->GetDepth(&depth);
    reader->GetLocalName(&name, nullptr);
    reader->GetValue(&value, nullptr);
    out.push_back(std::to_wstring(type) + L" " + std::to_wstring(depth) + L" " + name + L"=" + value +
                  (type == XmlNodeType_Element && reader->IsEmptyElement() ? L" empty" : L""));
    for (HRESULT a = reader->MoveToFirstAttribute(); a == S_OK; a = reader->MoveToNextAttribute()) {
      reader->GetLocalName(&name, nullptr);
      reader->GetValue(&value, nullptr);
      out.push_back(L"  @" + std::wstring(name) + L"=" + value);
    }
    reader->MoveToElement();
  }
  return out;
}

TEST(IXmlReader, ReadsEveryNodeInDocumentOrder) {
  const std::string doc =
      "<?xml version=\"1.0\"?>\n<programs name=\"Sat\" user=\"\xC3\xA4\">\n  <program>\n    <uid>7</uid>\n"
      "    <frequency offset=\"2\">11954</frequency>\n    <empty/>\n    <t><![CDATA[a<b]]></t>\n  </program>\n</programs>";
  auto reader = NewReader();
  ASSERT_EQ(reader->SetInputBytes(doc.data(), doc.size()), S_OK);
  HRESULT last = E_FAIL;
  const std::vector<std::wstring> want = {
      L"1 0 programs=",     L"  @name=Sat", L"  @user=\u00E4", L"1 1 program=",   L"1 2 uid=",
      L"3 3 =7",            L"15 2 uid=",   L"1 2 frequency=", L"  @offset=2",    L"3 3 =11954",
      L"15 2 frequency=",   L"1 2 empty= empty",               L"1 2 t=",         L"4 3 =a<b",
      L"15 2 t=",           L"15 1 program=",                  L"15 0 programs=",
  };
  EXPECT_EQ(Nodes(reader, &last), want);
  EXPECT_EQ(last, S_FALSE);
  XmlNodeType type = XmlNodeType_Element;
  EXPECT_EQ(reader->Read(&type), S_FALSE) << "the end stays the end";
  EXPECT_EQ(type, XmlNodeType_None);
}

// A stream that gives its bytes a few at a time, and fails after `failAfter` of them.
class PieceStream : public zplatform::com::CUnknownImpl<ISequentialStream> {
 public:
  PieceStream(std::string bytes, size_t failAfter) : bytes_(std::move(bytes)), failAfter_(failAfter) {}
  HRESULT Read(void* pv, ULONG cb, ULONG* read) override {
    if (at_ >= failAfter_ && at_ < bytes_.size()) return E_FAIL;
    const size_t n = std::min<size_t>({cb, 7, bytes_.size() - at_});
    std::memcpy(pv, bytes_.data() + at_, n);
    at_ += n;
    if (read) *read = static_cast<ULONG>(n);
    return n == cb ? S_OK : S_FALSE;
  }
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

 private:
  std::string bytes_;
  size_t failAfter_, at_ = 0;
};

TEST(IXmlReader, AStreamReadInPiecesGivesTheSameNodesAsItsBytes) {
  const std::string doc = "<programs name=\"Sat\"><program><uid>7</uid><ch>12</ch></program><program/></programs>";
  auto fromBytes = NewReader();
  ASSERT_EQ(fromBytes->SetInputBytes(doc.data(), doc.size()), S_OK);
  HRESULT last = E_FAIL;
  const std::vector<std::wstring> want = Nodes(fromBytes, &last);
  ASSERT_EQ(last, S_FALSE);
  CComPtr<ISequentialStream> whole;
  whole.Attach(new PieceStream(doc, doc.size()));
  auto reader = NewReader();
  ASSERT_EQ(reader->SetInput(whole), S_OK);
  EXPECT_EQ(Nodes(reader, &last), want);
  EXPECT_EQ(last, S_FALSE);

  CComPtr<ISequentialStream> failing;
  failing.Attach(new PieceStream(doc, 30));
  ASSERT_EQ(reader->SetInput(failing), S_OK);
  Nodes(reader, &last);
  EXPECT_EQ(last, WC_E_SYNTAX) << "a source that fails is no document";
  EXPECT_EQ(reader->SetInput(nullptr), E_INVALIDARG);
}

TEST(IXmlReader, MalformedInputFailsAndKeepsFailing) {
  const struct {
    const char* what;
    std::string bytes;
  } rows[] = {
      {"unclosed element", "<a><b></a>"},
      {"text only", "not xml"},
      {"an entity it does not know", "<a>&nope;</a>"},
      {"empty", ""},
  };
  for (const auto& row : rows) {
    auto reader = NewReader();
    ASSERT_EQ(reader->SetInputBytes(row.bytes.data(), row.bytes.size()), S_OK) << row.what;
    HRESULT last = S_OK;
    Nodes(reader, &last);
    EXPECT_EQ(last, WC_E_SYNTAX) << row.what;
    XmlNodeType type = XmlNodeType_Element;
    EXPECT_EQ(reader->Read(&type), WC_E_SYNTAX) << row.what;
  }
}

TEST(IXmlReader, CallsWithoutInputOrOutputsAreRefused) {
  auto reader = NewReader();
  XmlNodeType type = XmlNodeType_Element;
  LPCWSTR text = L"poison";
  UINT depth = 5;
  EXPECT_EQ(reader->Read(&type), E_UNEXPECTED);
  EXPECT_EQ(reader->GetLocalName(&text, nullptr), E_UNEXPECTED);
  EXPECT_EQ(reader->GetDepth(&depth), E_UNEXPECTED);
  EXPECT_EQ(reader->MoveToFirstAttribute(), E_UNEXPECTED);
  EXPECT_STREQ(text, L"poison");
  EXPECT_EQ(depth, 5u);
  EXPECT_EQ(reader->SetInputBytes(nullptr, 3), E_INVALIDARG);
  EXPECT_EQ(reader->GetLocalName(nullptr, nullptr), E_INVALIDARG);
  void* other = reinterpret_cast<void*>(1);
  int allocator = 0;
  EXPECT_EQ(CreateXmlReader(IID_IXmlReader, &other, &allocator), E_INVALIDARG);
  EXPECT_EQ(other, nullptr);
}

}  // namespace
