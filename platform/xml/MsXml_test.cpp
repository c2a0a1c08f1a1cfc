// MsXml_test.cpp: conformance of the DOM substitute: loading, saving, editing, XPath, XSLT.
#include "platform/xml/MsXml.h"

#include <gtest/gtest.h>

#include "platform/com/CoInit.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Runs small XML documents, given as literals or temporary files, through the DOM interfaces and
// compares result codes, text and saved bytes with expected values. The tests work on documents of
// their own from NewDoc, which needs no COM; only the last one goes through CoInitializeEx and the
// class ID. Files share one temporary directory and stay apart by the name passed to TempPath.
// ASSERT guards steps whose failure would leave later lines a null pointer or nothing to compare,
// EXPECT the rest.
std::string TempPath(const char* name) {
  return std::string(::testing::TempDir()) + "msxml_" + name;
}
// Binary mode keeps byte-order marks, NUL bytes and "\n" as given. The stream is a temporary,
// destroyed at the end of the statement, so the file is flushed and closed before a test loads it.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
// The empty braces make the end-of-stream iterator. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
// Goes through c_str(), so the text ends at the first NUL: fit for paths and markup, not for what
// Utf16 returns.
CString Wide(const std::string& s) { return CString(s.c_str()); }

// EXPECT, not ASSERT, because ASSERT returns without a value and does not compile in a function
// that returns one. The smart pointer takes over the one reference the new document starts with.
CComPtr<IXMLDOMDocument> NewDoc() {
  CComPtr<IXMLDOMDocument> doc;
  EXPECT_EQ(S_OK, CreateXMLDOMDocument(&doc));
  return doc;
}

// UTF-16LE bytes of an ASCII text.
std::string Utf16(const std::string& ascii) {
  std::string out;
  // Low byte first, then a zero high byte: 'r' becomes 72 00. This holds for ASCII only; the two
  // UTF-8 bytes of an accented letter would turn into two characters.
  for (char c : ascii) { out.push_back(c); out.push_back('\0'); }
  return out;
}

TEST(DOMDocumentLoad, EncodingsAndByteOrderMarksLoad) {
  struct Case { const char* name; std::string bytes; };
  const std::string body = "<r a='1'><c>\xC3\xA4</c></r>";
  // The same content three ways. U+00E4 is C3 A4 in UTF-8 and E4 00 in UTF-16LE; the latter is
  // built with an explicit length of 2, since its second byte is a NUL that would end a plain
  // literal. The name serves as file name and as failure message.
  const Case cases[] = {
      {"plain_utf8", "<?xml version='1.0' encoding='utf-8'?>" + body},
      {"bom_utf8", "\xEF\xBB\xBF<?xml version='1.0'?>" + body},
      {"bom_utf16", std::string("\xFF\xFE") + Utf16("<?xml version='1.0' encoding='utf-16'?><r a='1'><c>") + std::string("\xE4\x00", 2) + Utf16("</c></r>")},
  };
  for (const Case& c : cases) {
    std::string path = TempPath(c.name);
    WriteFile(path, c.bytes);
    auto doc = NewDoc();
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(S_OK, doc->load(Wide(path), &ok)) << c.name;
    EXPECT_EQ(VARIANT_TRUE, ok) << c.name;
    CComPtr<IXMLDOMNode> child;
    ASSERT_EQ(S_OK, doc->selectSingleNode(L"/r/c", &child)) << c.name;
    CString text;
    child->get_text(&text);
    EXPECT_EQ(CString(L"\u00e4"), text) << c.name;
  }
}

TEST(DOMDocumentLoad, BrokenOrMissingFileGivesFalseAndEmptyDocument) {
  std::string path = TempPath("broken");
  WriteFile(path, "<r><unclosed></r>");
  // One file that exists but closes r while unclosed is still open, and one that no test here
  // creates: both must end the same way.
  const std::string paths[] = {path, TempPath("does_not_exist")};
  for (const auto& p : paths) {
    auto doc = NewDoc();
    // Starts as true, so a load that left the flag untouched would be noticed.
    VARIANT_BOOL ok = VARIANT_TRUE;
    EXPECT_EQ(S_FALSE, doc->load(Wide(p), &ok));
    EXPECT_EQ(VARIANT_FALSE, ok);
    CComPtr<IXMLDOMElement> root;
    EXPECT_EQ(S_FALSE, doc->get_documentElement(&root));
    EXPECT_FALSE(root);
  }
}

TEST(DOMDocumentLoad, ExternalEntitiesAndDtdsAreNotLoaded) {
  std::string secret = TempPath("secret");
  WriteFile(secret, "SECRET");
  // The entity points at a real, readable file, so the search below fails if the reference is ever
  // expanded.
  std::string text = "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY x SYSTEM 'file://" + secret + "'>]><r>&x;</r>";
  auto doc = NewDoc();
  VARIANT_BOOL ok;
  doc->loadXML(Wide(text), &ok);
  CString all;
  doc->get_text(&all);
  // Find gives -1 when the text is absent. Whether the load itself succeeds is left open on
  // purpose: only the leaked content matters.
  EXPECT_EQ(-1, all.Find(L"SECRET"));
  EXPECT_EQ(E_FAIL, doc->put_resolveExternals(VARIANT_TRUE));
  // The declaration stays visible as the document type node, as MSXML shows it.
  CComPtr<IXMLDOMNode> first;
  // The text begins with an xml declaration, yet the first child is the document type: a parsed
  // declaration is not handed out as a node here.
  ASSERT_EQ(S_OK, doc->get_firstChild(&first));
  DOMNodeType type = NODE_INVALID;
  EXPECT_EQ(S_OK, first->get_nodeType(&type));
  EXPECT_EQ(NODE_DOCUMENT_TYPE, type);
}

TEST(DOMDocumentLoad, WhitespaceOnlyTextIsDroppedUnlessPreserved) {
  const wchar_t* text = L"<r>\n\t<a/>\n\t<b> x </b>\n</r>";
  struct Case { VARIANT_BOOL preserve; LONG children; };
  // Preserved, r has five children: blank text, a, blank text, b, blank text. Otherwise only a and
  // b remain. The text " x " lies inside b and is not counted.
  for (Case c : {Case{VARIANT_FALSE, 2}, Case{VARIANT_TRUE, 5}}) {
    auto doc = NewDoc();
    // Must come before loadXML, because blank text is dropped while loading.
    doc->put_preserveWhiteSpace(c.preserve);
    VARIANT_BOOL ok;
    doc->loadXML(text, &ok);
    CComPtr<IXMLDOMElement> root;
    doc->get_documentElement(&root);
    CComPtr<IXMLDOMNodeList> kids;
    root->get_childNodes(&kids);
    LONG n = 0;
    kids->get_length(&n);
    EXPECT_EQ(c.children, n);
  }
}

TEST(DOMDocumentSave, DeclarationTextNodesAndEncodingAsBuilt) {
  struct Case { const wchar_t* decl; std::string expected; };
  // Expected form of the root: attribute values in double quotes, & and < escaped, and a line
  // break after the last top-level node. The declaration keeps the single quotes it was built
  // with.
  const std::string body = "<r k=\"a&amp;b\">\n\t<c>x&lt;y</c>\n</r>\n";
  const Case cases[] = {
      {L"version='1.0' encoding='utf-8'", "<?xml version='1.0' encoding='utf-8'?>\n" + body},
      {L"version='1.0' encoding='utf-16'", "\xFF\xFE" + Utf16("<?xml version='1.0' encoding='utf-16'?>\n" + body)},
  };
  for (const Case& c : cases) {
    auto doc = NewDoc();
    CComPtr<IXMLDOMNode> pi, out;
    ASSERT_EQ(S_OK, doc->createProcessingInstruction(L"xml", c.decl, &pi));
    // Appended before the root is set, so that it comes first in the saved file.
    ASSERT_EQ(S_OK, doc->appendChild(pi.p, &out));
    CComPtr<IXMLDOMElement> root, child;
    doc->createElement(L"r", &root);
    ASSERT_EQ(S_OK, doc->putref_documentElement(root.p));
    // Values go in unescaped; saving writes &amp; and loading turns it back, which the end of the
    // loop checks.
    root->setAttribute(L"k", L"a&b");
    CComPtr<IXMLDOMNode> t1, t2, t3;
    // The line breaks and the tab inside r come from these text nodes alone; save adds no
    // indentation of its own.
    doc->createTextNode(L"\n\t", &t1);
    doc->createTextNode(L"\n", &t2);
    root->appendChild(t1.p, nullptr);
    doc->createElement(L"c", &child);
    child->put_text(L"x<y");
    root->appendChild(child.p, nullptr);
    root->appendChild(t2.p, nullptr);
    // Both cases use the same path, so the second save also has to replace an existing file.
    std::string path = TempPath("saved");
    ASSERT_EQ(S_OK, doc->save(Wide(path)));
    EXPECT_EQ(c.expected, ReadFile(path));
    // What was saved loads again.
    auto back = NewDoc();
    VARIANT_BOOL ok;
    EXPECT_EQ(S_OK, back->load(Wide(path), &ok));
    CComPtr<IXMLDOMNode> k;
    ASSERT_EQ(S_OK, back->selectSingleNode(L"/r/@k", &k));
    CString v;
    k->get_nodeValue(&v);
    EXPECT_EQ(CString(L"a&b"), v);
  }
}

TEST(DOMDocumentSave, SaveToUnwritablePathFails) {
  auto doc = NewDoc();
  EXPECT_EQ(E_ACCESSDENIED, doc->save(L"/nonexistent-dir/x.xml"));
  EXPECT_EQ(E_INVALIDARG, doc->save(nullptr));
}

TEST(DOMNode, XPathAttributesAndNavigation) {
  auto doc = NewDoc();
  VARIANT_BOOL ok;
  doc->loadXML(L"<l><i id='1' n='a'>one</i><i id='2'>two</i><i id='3' n='c'>three</i></l>", &ok);
  CComPtr<IXMLDOMNodeList> items;
  // Matches items 1 and 3, the ones with an n attribute.
  ASSERT_EQ(S_OK, doc->selectNodes(L"//i[@n]", &items));
  LONG n = 0;
  items->get_length(&n);
  EXPECT_EQ(2, n);
  CComPtr<IXMLDOMNode> second, none;
  EXPECT_EQ(S_OK, doc->selectSingleNode(L"/l/i[@id='2']", &second));
  EXPECT_EQ(S_FALSE, doc->selectSingleNode(L"/l/i[@id='9']", &none));
  EXPECT_FALSE(none);
  // A valid expression that yields a number instead of nodes is an error, as is the malformed one
  // after it; S_FALSE is kept for a search that finds nothing.
  EXPECT_EQ(E_FAIL, doc->selectSingleNode(L"count(//i)", &none));
  EXPECT_EQ(E_FAIL, doc->selectSingleNode(L"//i[", &none));
  CComPtr<IXMLDOMElement> el;
  ASSERT_EQ(S_OK, second->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&el)));
  // Filled beforehand to show that a missing attribute clears the string instead of leaving it
  // alone.
  CString v = L"poison";
  EXPECT_EQ(S_FALSE, el->getAttribute(L"n", &v));
  EXPECT_TRUE(v.IsEmpty());
  EXPECT_EQ(S_FALSE, el->getAttribute(L"ID", &v));
  CComPtr<IXMLDOMNamedNodeMap> attrs;
  el->get_attributes(&attrs);
  CComPtr<IXMLDOMNode> a0;
  EXPECT_EQ(S_OK, attrs->get_item(0, &a0));
  CString name;
  a0->get_nodeName(&name);
  EXPECT_EQ(CString(L"id"), name);
  CComPtr<IXMLDOMNode> next, text;
  // From the second item to the third, whose only child is the text "three".
  EXPECT_EQ(S_OK, second->get_nextSibling(&next));
  next->get_firstChild(&text);
  DOMNodeType type;
  text->get_nodeType(&type);
  EXPECT_EQ(NODE_TEXT, type);
  text->get_nodeName(&name);
  EXPECT_EQ(CString(L"#text"), name);
  // A text node is no element.
  CComPtr<IXMLDOMElement> notElement;
  EXPECT_EQ(E_NOINTERFACE, text->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&notElement)));
}

TEST(DOMNode, RemovedNodesStayUsableAndForeignNodesAreRefused) {
  auto doc = NewDoc();
  auto other = NewDoc();
  VARIANT_BOOL ok;
  doc->loadXML(L"<r><a>1</a><b>2</b></r>", &ok);
  CComPtr<IXMLDOMElement> root;
  doc->get_documentElement(&root);
  CComPtr<IXMLDOMNode> a, removed;
  root->get_firstChild(&a);
  ASSERT_EQ(S_OK, root->removeChild(a.p, &removed));
  CString t;
  a->get_text(&t);
  EXPECT_EQ(CString(L"1"), t);
  // The node has left root, so it no longer counts as a child to remove. The null out pointer is
  // allowed.
  EXPECT_EQ(E_INVALIDARG, root->removeChild(a.p, nullptr));
  CComPtr<IXMLDOMElement> foreign;
  other->createElement(L"x", &foreign);
  EXPECT_EQ(E_INVALIDARG, root->appendChild(foreign.p, nullptr));
  // Appending a node to itself would make a cycle in the tree.
  EXPECT_EQ(E_INVALIDARG, root->appendChild(root.p, nullptr));
  CComPtr<IXMLDOMElement> bad;
  // An XML name may neither start with a digit nor contain a space.
  EXPECT_EQ(E_FAIL, doc->createElement(L"1bad name", &bad));
  // Reloading leaves earlier nodes alive.
  doc->loadXML(L"<z/>", &ok);
  a->get_text(&t);
  EXPECT_EQ(CString(L"1"), t);
}

TEST(DOMNode, InsertingANodeBeforeItselfLeavesItInPlace) {
  auto doc = NewDoc();
  VARIANT_BOOL ok;
  doc->loadXML(L"<r><a/><b/></r>", &ok);
  CComPtr<IXMLDOMElement> root;
  doc->get_documentElement(&root);
  CComPtr<IXMLDOMNode> b, a;
  root->get_lastChild(&b);
  // The child is its own reference point, so detaching it first would lose the position. Tried on
  // the last child and then on the first, the two ends of the sibling list.
  EXPECT_EQ(S_OK, root->insertBefore(b.p, b.p, nullptr));
  root->get_firstChild(&a);
  EXPECT_EQ(S_OK, root->insertBefore(a.p, a.p, nullptr));
  CString xml;
  root->get_xml(&xml);
  EXPECT_EQ(CString(L"<r><a/><b/></r>"), xml);
}

TEST(DOMNode, NodesFromBeforeAReloadMoveIntoTheNewTree) {
  auto doc = NewDoc();
  CComPtr<IXMLDOMElement> made;
  doc->createElement(L"made", &made);
  CComPtr<IXMLDOMNode> indent;
  doc->createTextNode(L"\n\t", &indent);
  VARIANT_BOOL ok;
  doc->loadXML(L"<old><a k='v'>x</a></old>", &ok);
  CComPtr<IXMLDOMElement> oldRoot;
  doc->get_documentElement(&oldRoot);
  CComPtr<IXMLDOMNode> a;
  oldRoot->get_firstChild(&a);
  // The second load replaces the tree that holds a, while made and indent date from before the
  // first load. All three still belong to this document and may be appended.
  doc->loadXML(L"<r/>", &ok);
  CComPtr<IXMLDOMElement> root;
  doc->get_documentElement(&root);
  EXPECT_EQ(S_OK, root->appendChild(a.p, nullptr));
  EXPECT_EQ(S_OK, root->appendChild(indent.p, nullptr));
  EXPECT_EQ(S_OK, root->appendChild(made.p, nullptr));
  CString xml;
  root->get_xml(&xml);
  EXPECT_EQ(CString(L"<r><a k=\"v\">x</a>\n\t<made/></r>"), xml);
  // The moved nodes are freed with the new tree: nothing is freed twice or by the wrong owner.
}

TEST(DOMNode, TextValuesReplaceEachOther) {
  // Parsed and created text comes short, blank or long; each is replaced by each.
  const wchar_t* values[] = {L"x", L"\n\t\t", L"a text longer than any inline store", L""};
  for (const wchar_t* from : values) {
    for (const wchar_t* to : values) {
      auto doc = NewDoc();
      // Without this the blank value would be dropped on loading and never be replaced as a parsed
      // node.
      doc->put_preserveWhiteSpace(VARIANT_TRUE);
      VARIANT_BOOL ok;
      doc->loadXML((CString(L"<r>") + from + L"</r>").GetString(), &ok);
      CComPtr<IXMLDOMElement> root;
      doc->get_documentElement(&root);
      CComPtr<IXMLDOMNode> parsed, made;
      // An empty starting value parses to an r without children, so there is no parsed node to
      // change in that case.
      if (root->get_firstChild(&parsed) == S_OK) {
        EXPECT_EQ(S_OK, parsed->put_nodeValue(to));
      }
      doc->createTextNode(from, &made);
      EXPECT_EQ(S_OK, made->put_nodeValue(to));
      root->appendChild(made.p, nullptr);
      CString xml;
      root->get_xml(&xml);
      // The parsed and the created node both end up holding the new value, so it appears twice:
      // from "x" to "\n\t\t" gives six characters between the tags. From "" only the created node
      // exists, so it appears once.
      CString expected = *from ? CString(to) + to : CString(to);
      EXPECT_EQ(CString(L"<r>") + expected + L"</r>", xml) << from << " -> " << to;
    }
  }
}

TEST(DOMNode, TypedValuesWriteNumbers) {
  auto doc = NewDoc();
  CComPtr<IXMLDOMElement> e;
  doc->createElement(L"v", &e);
  struct Case { double d; const wchar_t* text; };
  // 19.2 must not come out with rounding digits, nor 30.0 with a decimal point. The element is
  // reused, so each write also has to replace the previous text.
  for (Case c : {Case{19.2, L"19.2"}, Case{30.0, L"30"}, Case{179.9, L"179.9"}}) {
    e->put_nodeTypedValue(c.d);
    CString t;
    e->get_nodeTypedValue(&t);
    EXPECT_EQ(CString(c.text), t);
  }
  // The cast selects the LONG overload beside those for double and text.
  e->put_nodeTypedValue(static_cast<LONG>(-12));
  CString t;
  e->get_nodeTypedValue(&t);
  EXPECT_EQ(CString(L"-12"), t);
}

TEST(DOMTransform, TransformNodeAndToObject) {
  auto doc = NewDoc();
  auto sheet = NewDoc();
  VARIANT_BOOL ok;
  doc->loadXML(L"<l><i>b</i><i>a</i></l>", &ok);
  // Variable v holds a tree fragment; node-set turns it into nodes the path can step into, so the
  // count is 1. The sort puts a before b. The blank xsl:text has to survive loading although
  // whitespace is not preserved.
  sheet->loadXML(
      L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
      L"xmlns:msxsl='urn:schemas-microsoft-com:xslt' exclude-result-prefixes='msxsl'>"
      L"<xsl:output method='xml' omit-xml-declaration='yes'/>"
      L"<xsl:variable name='v'><x>1</x></xsl:variable>"
      L"<xsl:template match='/'><o n='{count(msxsl:node-set($v)/x)}'><xsl:for-each select='l/i'>"
      L"<xsl:sort select='.'/><xsl:value-of select='.'/><xsl:text> </xsl:text></xsl:for-each></o></xsl:template>"
      L"</xsl:stylesheet>",
      &ok);
  ASSERT_EQ(VARIANT_TRUE, ok);
  CString out;
  ASSERT_EQ(S_OK, doc->transformNode(sheet.p, &out));
  // Each item is followed by the space from xsl:text, hence the one before the closing tag. The
  // output ends in a line break.
  EXPECT_EQ(std::string("<o n=\"1\">a b </o>\n"), std::string(CStringA(out).GetString()));
  auto result = NewDoc();
  ASSERT_EQ(S_OK, doc->transformNodeToObject(sheet.p, result.p));
  CComPtr<IXMLDOMNode> o;
  EXPECT_EQ(S_OK, result->selectSingleNode(L"/o[@n='1']", &o));
  auto notSheet = NewDoc();
  // Well-formed XML that is no style sheet: the load succeeds and the transform fails.
  notSheet->loadXML(L"<x/>", &ok);
  EXPECT_EQ(E_FAIL, doc->transformNode(notSheet.p, &out));
}

TEST(DOMTransform, StylesheetCannotWriteFiles) {
  std::string target = TempPath("xslt_written");
  // Removes what an earlier run may have left, so the check at the end speaks for this run only.
  std::remove(target.c_str());
  auto doc = NewDoc();
  auto sheet = NewDoc();
  VARIANT_BOOL ok;
  doc->loadXML(L"<r/>", &ok);
  sheet->loadXML(Wide("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                      "xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'>"
                      "<xsl:template match='/'><exsl:document href='" + target + "'><x/></exsl:document></xsl:template>"
                      "</xsl:stylesheet>"),
                 &ok);
  CString out;
  // The attempt to write makes the whole transform fail; it is not skipped silently.
  EXPECT_EQ(E_FAIL, doc->transformNode(sheet.p, &out));
  EXPECT_FALSE(std::ifstream(target).good());
}

}  // namespace

namespace {

TEST(DOMDocumentClass, CreatedThroughTheClassTable) {
  // SUCCEEDED also accepts S_FALSE, the answer when COM is already initialised on this thread.
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  CComPtr<IXMLDOMDocument> doc;
  ASSERT_EQ(S_OK, doc.CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER));
  VARIANT_BOOL ok = VARIANT_FALSE;
  EXPECT_EQ(S_OK, doc->loadXML(L"<r/>", &ok));
  CComPtr<IXMLDOMElement> root;
  EXPECT_EQ(S_OK, doc->get_documentElement(&root));
  // Released by hand because the smart pointers would otherwise let go at the end of the scope,
  // after CoUninitialize.
  root.Release();
  doc.Release();
  CoUninitialize();
}

}  // namespace
