// DomDocument_test.cpp: conformance of the DOM document: loading, saving and its class.
#include "platform/xml/MsXml.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>

#include "platform/com/CoInit.h"
#include "platform/xml/testing/XmlTestFiles.h"

namespace {

using namespace zplatform::xml::testing;

// Checks the document through its public interface: what it accepts on load, the exact bytes it
// saves and its creation by class id. Several tests go through temporary files, since encodings
// and interrupted writes show only in the bytes on disk. Table-driven tests make a fresh document
// for each case, so no setting or content carries over.
TEST(DOMDocumentLoad, EncodingsAndByteOrderMarksLoad) {
  struct Case { const char* name; std::string bytes; };
  const std::string body = "<r a='1'><c>\xC3\xA4</c></r>";
  // The same letter appears as C3 A4 in UTF-8 and as E4 00 in UTF-16; the latter needs an explicit
  // length because the literal contains a null byte.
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
  const std::string paths[] = {path, TempPath("does_not_exist")};
  for (const auto& p : paths) {
    auto doc = NewDoc();
    // Starts with the opposite of the expected value, so the check proves that load wrote it.
    VARIANT_BOOL ok = VARIANT_TRUE;
    EXPECT_EQ(S_FALSE, doc->load(Wide(p), &ok));
    EXPECT_EQ(VARIANT_FALSE, ok);
    CComPtr<IXMLDOMElement> root;
    EXPECT_EQ(S_FALSE, doc->get_documentElement(&root));
    EXPECT_FALSE(root);
  }
}

TEST(DOMDocumentLoad, ExternalEntitiesAndDtdsAreNotLoaded) {
  // The entity names a file that really exists; with a missing one the test would pass even if
  // external entities were loaded.
  std::string secret = TempPath("secret");
  WriteFile(secret, "SECRET");
  std::string text = "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY x SYSTEM 'file://" + secret + "'>]><r>&x;</r>";
  auto doc = NewDoc();
  VARIANT_BOOL ok;
  doc->loadXML(Wide(text), &ok);
  CString all;
  doc->get_text(&all);
  EXPECT_EQ(-1, all.Find(L"SECRET"));
  EXPECT_EQ(E_FAIL, doc->put_resolveExternals(VARIANT_TRUE));
  // The declaration stays visible as the document type node, as MSXML shows it.
  CComPtr<IXMLDOMNode> first;
  ASSERT_EQ(S_OK, doc->get_firstChild(&first));
  DOMNodeType type = NODE_INVALID;
  EXPECT_EQ(S_OK, first->get_nodeType(&type));
  EXPECT_EQ(NODE_DOCUMENT_TYPE, type);
}

TEST(DOMDocumentLoad, WhitespaceOnlyTextIsDroppedUnlessPreserved) {
  const wchar_t* text = L"<r>\n\t<a/>\n\t<b> x </b>\n</r>";
  // The root holds blank, a, blank, b, blank: five children when preserved, two when blanks are
  // dropped. The text inside b is not blank and belongs to b, so it never affects the count.
  struct Case { VARIANT_BOOL preserve; LONG children; };
  for (Case c : {Case{VARIANT_FALSE, 2}, Case{VARIANT_TRUE, 5}}) {
    auto doc = NewDoc();
    // Must precede loadXML, which reads the setting while parsing.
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
  // The breaks and tab inside r come from the text nodes built below, not from the serializer; the
  // break after the closing tag is added by saveBytes.
  const std::string body = "<r k=\"a&amp;b\">\n\t<c>x&lt;y</c>\n</r>\n";
  const Case cases[] = {
      {L"version='1.0' encoding='utf-8'", "<?xml version='1.0' encoding='utf-8'?>\n" + body},
      {L"version='1.0' encoding='utf-16'", "\xFF\xFE" + Utf16("<?xml version='1.0' encoding='utf-16'?>\n" + body)},
  };
  for (const Case& c : cases) {
    auto doc = NewDoc();
    CComPtr<IXMLDOMNode> pi, out;
    // The declaration is stored as plain instruction data, which is why its single quotes reappear
    // unchanged in the expected text.
    ASSERT_EQ(S_OK, doc->createProcessingInstruction(L"xml", c.decl, &pi));
    ASSERT_EQ(S_OK, doc->appendChild(pi.p, &out));
    CComPtr<IXMLDOMElement> root, child;
    doc->createElement(L"r", &root);
    // The document already holds the declaration, so the new root is placed after it.
    ASSERT_EQ(S_OK, doc->putref_documentElement(root.p));
    root->setAttribute(L"k", L"a&b");
    CComPtr<IXMLDOMNode> t1, t2, t3;
    doc->createTextNode(L"\n\t", &t1);
    doc->createTextNode(L"\n", &t2);
    root->appendChild(t1.p, nullptr);
    doc->createElement(L"c", &child);
    child->put_text(L"x<y");
    root->appendChild(child.p, nullptr);
    root->appendChild(t2.p, nullptr);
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

// A save that cannot be written whole (here: the file-size limit) fails and leaves the old file.
TEST(DOMDocumentSave, FailedSaveLeavesTheOldFileWhole) {
  const std::string path = TempPath("kept");
  const std::string old = "<?xml version='1.0'?>\n<old/>\n";
  WriteFile(path, old);
  auto doc = NewDoc();
  VARIANT_BOOL ok;
  // The 4000 characters far exceed the 512-byte limit set below, so the new content cannot be
  // written whole.
  doc->loadXML((CString(L"<r>") + CString(L'x', 4000) + L"</r>").GetString(), &ok);
  struct rlimit saved {};
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
  struct rlimit small = saved;
  small.rlim_cur = 512;
  // Writing past the limit raises SIGXFSZ, which by default ends the process; when it is ignored,
  // the write returns an error that save can report.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
  const HRESULT hr = doc->save(Wide(path));
  // Restored before the checks, since the limit applies to every file this process writes,
  // including test output.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  // A size failure is not one of the path or access errors that save turns into E_ACCESSDENIED.
  EXPECT_EQ(E_FAIL, hr);
  EXPECT_EQ(old, ReadFile(path));
  std::remove(path.c_str());
}

TEST(DOMDocumentSave, SaveToUnwritablePathFails) {
  auto doc = NewDoc();
  EXPECT_EQ(E_ACCESSDENIED, doc->save(L"/nonexistent-dir/x.xml"));
  EXPECT_EQ(E_INVALIDARG, doc->save(nullptr));
}

TEST(DOMDocumentClass, CreatedThroughTheClassTable) {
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
