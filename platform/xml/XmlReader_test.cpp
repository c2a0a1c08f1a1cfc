// XmlReader_test.cpp: conformance of the XmlLite pull reader: the node sequence of a document
// with attributes, text, CDATA and empty elements; the own parser against libxml2's reader on
// the same documents; malformed input; calls without input.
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
#include "platform/xml/XmlNarrowNodes.h"
#include "platform/xml/testing/NarrowNodeLines.h"

namespace {

// Checks the reader by flattening a document into lines of text, one per node or attribute, and
// comparing lists of lines. The helpers produce that list along different routes: from bytes in
// memory, from a stream that hands out small pieces, from the narrow nodes, and from libxml2 by
// putting a document type in front. Equal lists mean that the routes agree on kinds, depths,
// names, values and emptiness. The HRESULT that ended the loop comes back through a pointer, so a
// test can tell a proper end, S_FALSE, from WC_E_SYNTAX.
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
    // A depth no test document reaches, so a GetDepth() that wrote nothing would show up in the
    // line.
    UINT depth = 99;
    LPCWSTR name = nullptr, value = nullptr;
    reader->GetDepth(&depth);
    reader->GetLocalName(&name, nullptr);
    reader->GetValue(&value, nullptr);
    // Kinds appear as their numbers: 1 element, 3 text, 4 CDATA, 10 document type, 15 end element.
    // A text "7" inside an element of depth 2 gives "3 3 =7", with nothing before the equals sign
    // because text has no name.
    out.push_back(std::to_wstring(type) + L" " + std::to_wstring(depth) + L" " + name + L"=" + value +
                  (type == XmlNodeType_Element && reader->IsEmptyElement() ? L" empty" : L""));
    for (HRESULT a = reader->MoveToFirstAttribute(); a == S_OK; a = reader->MoveToNextAttribute()) {
      reader->GetLocalName(&name, nullptr);
      reader->GetValue(&value, nullptr);
      out.push_back(L"  @" + std::wstring(name) + L"=" + value);
    }
    // Run on nodes with and without attributes; Read() also leaves the attributes by itself.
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
  // The declaration and the indentation between elements give no lines. The two bytes C3 A4 arrive
  // as one character, the section keeps its "<" as it is, and the empty element has no line of
  // kind 15 after it.
  const std::vector<std::wstring> want = {
      L"1 0 programs=",     L"  @name=Sat", L"  @user=\u00E4", L"1 1 program=",   L"1 2 uid=",
      L"3 3 =7",            L"15 2 uid=",   L"1 2 frequency=", L"  @offset=2",    L"3 3 =11954",
      L"15 2 frequency=",   L"1 2 empty= empty",               L"1 2 t=",         L"4 3 =a<b",
      L"15 2 t=",           L"15 1 program=",                  L"15 0 programs=",
  };
  EXPECT_EQ(Nodes(reader, &last), want);
  EXPECT_EQ(last, S_FALSE);
  // Starts as something other than None, so the check below proves that Read() wrote it at the end
  // too.
  XmlNodeType type = XmlNodeType_Element;
  EXPECT_EQ(reader->Read(&type), S_FALSE) << "the end stays the end";
  EXPECT_EQ(type, XmlNodeType_None);
}

// A stream that gives its bytes a few at a time, and fails after `failAfter` of them.
class PieceStream : public zplatform::com::CUnknownImpl<ISequentialStream> {
 public:
  PieceStream(std::string bytes, size_t failAfter) : bytes_(std::move(bytes)), failAfter_(failAfter) {}
  HRESULT Read(void* pv, ULONG cb, ULONG* read) override {
    // Tested before a piece is given, so the failure comes at the first call at or past the limit.
    // With 30 and full pieces the offsets run 7, 14, 21, 28, 35, and the sixth call fails. A limit
    // equal to the size never fails, as no bytes remain by then.
    if (at_ >= failAfter_ && at_ < bytes_.size()) return E_FAIL;
    // Seven bytes at most, whatever is asked, so tags, references and UTF-8 sequences get cut
    // between calls.
    const size_t n = std::min<size_t>({cb, 7, bytes_.size() - at_});
    std::memcpy(pv, bytes_.data() + at_, n);
    at_ += n;
    if (read) *read = static_cast<ULONG>(n);
    // S_FALSE marks a short piece but is still a success code; the reader has to go by the count
    // and treat only 0 as the end.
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

  // The same reader takes a new input after a finished document, so this also covers the reset
  // between inputs. The stream breaks off right after the uid start tag, with elements still open.
  CComPtr<ISequentialStream> failing;
  failing.Attach(new PieceStream(doc, 30));
  ASSERT_EQ(reader->SetInput(failing), S_OK);
  Nodes(reader, &last);
  EXPECT_EQ(last, WC_E_SYNTAX) << "a source that fails is no document";
  EXPECT_EQ(reader->SetInput(nullptr), E_INVALIDARG);
}

// The reader does not copy the bytes, so doc must live until Nodes() returns; a temporary passed
// by the caller does.
std::vector<std::wstring> NodesOfBytes(const std::string& doc, HRESULT* last) {
  auto reader = NewReader();
  EXPECT_EQ(reader->SetInputBytes(doc.data(), doc.size()), S_OK);
  return Nodes(reader, last);
}

std::vector<std::wstring> NodesOfStream(const std::string& doc, HRESULT* last) {
  CComPtr<ISequentialStream> stream;
  // Attach takes over the reference the new object is born with, without adding another.
  stream.Attach(new PieceStream(doc, doc.size()));
  auto reader = NewReader();
  EXPECT_EQ(reader->SetInput(stream), S_OK);
  return Nodes(reader, last);
}

// The same lines from the reader's narrow nodes.
std::vector<std::wstring> NodesOfNarrow(const std::string& doc, HRESULT* last) {
  auto reader = NewReader();
  EXPECT_EQ(reader->SetInputBytes(doc.data(), doc.size()), S_OK);
  // These nodes belong to the reader, which therefore has to stay alive until the lines are
  // collected.
  zplatform::xml::NarrowNodes* nodes = zplatform::xml::NarrowNodesOf(reader);
  if (!nodes) {
    // The ASSERT macros return without a value and cannot be used in this function, so the failure
    // is recorded and an empty list returned.
    ADD_FAILURE() << "no narrow nodes";
    return {};
  }
  return zplatform::xml::testing::NarrowNodeLines(nodes, last, L" empty", L"  @");
}

// A document type leaves a document to libxml2's reader: with one in front, the same document
// shows what libxml2 makes of it (after the document type's own node).
std::vector<std::wstring> NodesOfLibxml2(const std::string& doc, HRESULT* last) {
  // A byte order mark counts only as the first three bytes of a document, so the document type
  // goes behind it.
  const size_t mark = doc.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  std::vector<std::wstring> nodes = NodesOfBytes(doc.substr(0, mark) + "<!DOCTYPE r>" + doc.substr(mark), last);
  EXPECT_FALSE(nodes.empty());
  // EXPECT_FALSE above does not stop the function, and front() on an empty vector is undefined.
  if (!nodes.empty()) {
    EXPECT_EQ(nodes.front().substr(0, 3), L"10 ");
    nodes.erase(nodes.begin());
  }
  return nodes;
}

TEST(IXmlReader, TheOwnParserReadsWhatLibxml2ReadsAndSplitsNothingOnPieces) {
  // Each row is well formed and aims at one area: references, line ends, comments and
  // instructions, prefixes, sections, long UTF-8 sequences, spaces between elements, a byte order
  // mark. In the second row the text's line ends all become a newline, while in the attribute the
  // tab and the line ends each become one space, giving "a b c d". The fifth row, 17 bytes, shows
  // the effect of pieces: its last end tag is cut after the "<".
  const std::string rows[] = {
      "<a x=\"1 &amp; &#x41;&#66;\" y='q\"'>t &lt; u &#x10000; &gt;&apos;&quot;</a>",
      "<a x=\"a\tb\r\nc\rd\">l1\r\nl2\rl3</a>",
      "<!-- c --><?pi some data?>\n<a><!--in--><?p?></a>\n<!-- after -->",
      "<n:a xmlns:n=\"urn:x\" n:b=\"1\" xmlns=\"urn:y\"><n:c/></n:a>",
      "<a>x<b>y</b>z</a>",
      "<a><![CDATA[&amp; ]] > \n]]><![CDATA[]]></a>",
      "<\xC3\xA9 \xC3\xBC=\"\xC3\xB6\">\xE4\xB8\xAD\xF0\x9F\x98\x80</\xC3\xA9>",
      "<a> <b> </b> <c>\n</c><d/> </a>",
      "<a>x<b/> <c/> </a>",
      "<a><!--c--> <b/></a>",
      "\xEF\xBB\xBF<a/>",
      "<a\n  x = '1'\t/>",
      "<a>\x7F</a  >",
      "<a x=\"&#xE9;\xC3\xA4&#x4E2D;\t&#x7F;\r\n\xF0\x9F\x98\x80\">&#233;\xE4\xB8\xAD&#x1F600;\r\n&amp;\xC3\xA4</a>",
  };
  for (const std::string& doc : rows) {
    SCOPED_TRACE(doc);
    HRESULT own = E_FAIL, pieces = E_FAIL, libxml2 = E_FAIL;
    const std::vector<std::wstring> nodes = NodesOfBytes(doc, &own);
    EXPECT_EQ(own, S_FALSE);
    EXPECT_EQ(nodes, NodesOfLibxml2(doc, &libxml2));
    EXPECT_EQ(libxml2, S_FALSE);
    EXPECT_EQ(nodes, NodesOfStream(doc, &pieces));
    EXPECT_EQ(pieces, S_FALSE);
    HRESULT narrow = E_FAIL;
    EXPECT_EQ(nodes, NodesOfNarrow(doc, &narrow));
    EXPECT_EQ(narrow, S_FALSE);
  }
}

// Null is the answer in three cases: no input yet, a document that libxml2 reads, and no reader at
// all. A malformed document still gets its nodes object, and the error comes only while walking
// it.
TEST(IXmlReader, NarrowNodesOnlyForWhatTheOwnParserReads) {
  auto reader = NewReader();
  EXPECT_EQ(zplatform::xml::NarrowNodesOf(reader), nullptr) << "no input";
  const std::string foreign = "<!DOCTYPE r><r/>";
  ASSERT_EQ(reader->SetInputBytes(foreign.data(), foreign.size()), S_OK);
  EXPECT_EQ(zplatform::xml::NarrowNodesOf(reader), nullptr) << "a document libxml2 reads";
  EXPECT_EQ(zplatform::xml::NarrowNodesOf(nullptr), nullptr);
  for (const std::string& bad :
       {std::string("<a><b></a>"), std::string("<a>&nope;</a>"), std::string("<a>\xC0\x80</a>")}) {
    // Starts as a success, so the error checked below must have come from the nodes.
    HRESULT last = S_OK;
    NodesOfNarrow(bad, &last);
    EXPECT_EQ(last, WC_E_SYNTAX) << bad;
  }
}

// The stream route matters here: the parser has already taken bytes when it turns a document down,
// and libxml2 sees the beginning only if they are handed over first. All three documents hold the
// same letter, as C3 A4, as the single byte E4 and as a UTF-16 unit, and must give the same lines.
TEST(IXmlReader, ADeclarationIsNoNodeAndAnotherEncodingGoesToLibxml2) {
  HRESULT last = E_FAIL;
  EXPECT_EQ(NodesOfStream("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA4</a>", &last),
            (std::vector<std::wstring>{L"1 0 a=", L"3 1 =\u00E4", L"15 0 a="}));
  EXPECT_EQ(last, S_FALSE);
  EXPECT_EQ(NodesOfStream("<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE4</a>", &last),
            (std::vector<std::wstring>{L"1 0 a=", L"3 1 =\u00E4", L"15 0 a="}));
  EXPECT_EQ(last, S_FALSE);
  const char16_t utf16[] = u"\uFEFF<a>\u00E4</a>";
  // sizeof counts the terminating zero unit, which is taken off: nine units remain, 18 bytes. They
  // lie in the machine's byte order, which the mark in front makes known.
  const std::string bytes(reinterpret_cast<const char*>(utf16), sizeof utf16 - sizeof(char16_t));
  EXPECT_EQ(NodesOfStream(bytes, &last), (std::vector<std::wstring>{L"1 0 a=", L"3 1 =\u00E4", L"15 0 a="}));
  EXPECT_EQ(last, S_FALSE);
}

// In pieces of seven bytes each long run takes more than 42,000 reads, and it must still come out
// as one text node and one attribute value.
TEST(IXmlReader, ATextLongerThanTheBufferComesWhole) {
  const std::string text(300000, 'x');
  HRESULT last = E_FAIL;
  const std::vector<std::wstring> nodes = NodesOfStream("<a><b>" + text + "</b><c v='" + text + "'/></a>", &last);
  EXPECT_EQ(last, S_FALSE);
  // Seven lines: a, b, the text, the end of b, c, its attribute, the end of a. An assertion that
  // stops, because the indexes below rely on the count.
  ASSERT_EQ(nodes.size(), 7u);
  EXPECT_EQ(nodes[2], L"3 2 =" + std::wstring(text.begin(), text.end()));
  EXPECT_EQ(nodes[5], L"  @v=" + std::wstring(text.begin(), text.end()));
}

TEST(IXmlReader, MalformedInputFailsAndKeepsFailing) {
  // Some rows sit on an exact limit: x110000 is one past the last code point, C0 80 spells U+0000
  // in two bytes, ED A0 80 spells the surrogate D800, and E4 opens a sequence of three bytes of
  // which two are there. The end tags "a" for "ab" and "ab" for "a" catch a comparison over the
  // shorter length only, and the one with another prefix catches a comparison of local names
  // alone.
  const struct {
    const char* what;
    std::string bytes;
  } rows[] = {
      {"unclosed element", "<a><b></a>"},
      {"text only", "not xml"},
      {"an entity it does not know", "<a>&nope;</a>"},
      {"empty", ""},
      {"only spaces", "  \n"},
      {"a second root", "<a/><b/>"},
      {"text after the root", "<a/>x"},
      {"an unclosed root", "<a><b/>"},
      {"an attribute twice", "<a x='1' x='2'/>"},
      {"an unquoted attribute", "<a x=1/>"},
      {"attributes not apart", "<a x='1'y='2'/>"},
      {"a < in an attribute", "<a x='<'/>"},
      {"a reference without its end", "<a>&amp</a>"},
      {"a reference to no character", "<a>&#0;</a>"},
      {"a reference beyond the range", "<a>&#x110000;</a>"},
      {"an overlong form", "<a>\xC0\x80</a>"},
      {"a lone continuation byte", "<a>\x80</a>"},
      {"a surrogate", "<a>\xED\xA0\x80</a>"},
      {"a cut sequence at the end", "<a>\xE4\xB8"},
      {"a control character", "<a>\x01</a>"},
      {"a section end in text", "<a>]]></a>"},
      {"two dashes in a comment", "<a><!-- a -- b --></a>"},
      {"an unclosed comment", "<a/><!-- a"},
      {"a declaration later", "<a/><?xml version='1.0'?>"},
      {"a section outside the root", "<![CDATA[x]]><a/>"},
      {"a tag that is not closed", "<a"},
      {"an end tag of another", "<a></b>"},
      {"an end tag that goes on", "<a></ab>"},
      {"an end tag cut short", "<ab></a>"},
      {"an end tag of another prefix", "<n:a xmlns:n='u' xmlns:m='u'></m:a>"},
      {"an end tag without its end", "<a></a"},
      {"a name that cannot begin so", "<1a/>"},
  };
  for (const auto& row : rows) {
    // Both routes must refuse each row, so an error may not depend on where the pieces are cut.
    for (bool stream : {false, true}) {
      CComPtr<IXmlReader> reader = NewReader();
      CComPtr<ISequentialStream> pieces;
      pieces.Attach(new PieceStream(row.bytes, row.bytes.size()));
      // Taking the input succeeds even for these rows; the error belongs to reading.
      ASSERT_EQ(stream ? reader->SetInput(pieces) : reader->SetInputBytes(row.bytes.data(), row.bytes.size()), S_OK)
          << row.what;
      HRESULT last = S_OK;
      Nodes(reader, &last);
      EXPECT_EQ(last, WC_E_SYNTAX) << row.what << (stream ? " (stream)" : "");
      XmlNodeType type = XmlNodeType_Element;
      // The error must stay: a further Read() may not resume behind the fault or report a normal
      // end.
      EXPECT_EQ(reader->Read(&type), WC_E_SYNTAX) << row.what;
    }
  }
}

TEST(IXmlReader, CallsWithoutInputOrOutputsAreRefused) {
  auto reader = NewReader();
  XmlNodeType type = XmlNodeType_Element;
  // Recognizable values, so the checks further down can show that a refused call leaves its
  // outputs alone.
  LPCWSTR text = L"poison";
  UINT depth = 5;
  EXPECT_EQ(reader->Read(&type), E_UNEXPECTED);
  EXPECT_EQ(reader->GetLocalName(&text, nullptr), E_UNEXPECTED);
  EXPECT_EQ(reader->GetDepth(&depth), E_UNEXPECTED);
  EXPECT_EQ(reader->MoveToFirstAttribute(), E_UNEXPECTED);
  EXPECT_STREQ(text, L"poison");
  EXPECT_EQ(depth, 5u);
  EXPECT_EQ(reader->SetInputBytes(nullptr, 3), E_INVALIDARG);
  // No input is set here either, so E_INVALIDARG instead of E_UNEXPECTED shows that the missing
  // output is checked first.
  EXPECT_EQ(reader->GetLocalName(nullptr, nullptr), E_INVALIDARG);
  // A pointer that is not null and is never followed; it must read null afterwards, although the
  // call is refused for its allocator.
  void* other = reinterpret_cast<void*>(1);
  int allocator = 0;
  EXPECT_EQ(CreateXmlReader(IID_IXmlReader, &other, &allocator), E_INVALIDARG);
  EXPECT_EQ(other, nullptr);
}

}  // namespace
