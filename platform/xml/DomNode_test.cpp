// DomNode_test.cpp: conformance of the DOM nodes: editing, navigation, values and XPath.
#include "platform/xml/MsXml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/xml/testing/XmlTestFiles.h"

namespace {

using namespace zplatform::xml::testing;

// Builds small documents in memory through the DOM interfaces, edits or queries them, and checks
// the HRESULT together with the value or serialized text that comes back. Each test gets its
// documents from NewDoc, so no tree carries over from one test to the next. The editing tests
// compare get_xml of the root with an exact string, so stray whitespace or a changed quote style
// fails them. Other tests check interface lookup, silence on standard error, the indenting append,
// and node wrappers released on a different thread from the one that made them.
TEST(DOMNode, XPathAttributesAndNavigation) {
  auto doc = NewDoc();
  VARIANT_BOOL ok;
  doc->loadXML(L"<l><i id='1' n='a'>one</i><i id='2'>two</i><i id='3' n='c'>three</i></l>", &ok);
  CComPtr<IXMLDOMNodeList> items;
  // Only the items with ids 1 and 3 carry an n attribute, hence the count of 2.
  ASSERT_EQ(S_OK, doc->selectNodes(L"//i[@n]", &items));
  LONG n = 0;
  items->get_length(&n);
  EXPECT_EQ(2, n);
  CComPtr<IXMLDOMNode> second, none;
  EXPECT_EQ(S_OK, doc->selectSingleNode(L"/l/i[@id='2']", &second));
  // A query that matches nothing is S_FALSE with a null result. E_FAIL is for expressions that
  // can't give a node: count(//i) is valid XPath but yields a number, and the one after it doesn't
  // parse.
  EXPECT_EQ(S_FALSE, doc->selectSingleNode(L"/l/i[@id='9']", &none));
  EXPECT_FALSE(none);
  EXPECT_EQ(E_FAIL, doc->selectSingleNode(L"count(//i)", &none));
  EXPECT_EQ(E_FAIL, doc->selectSingleNode(L"//i[", &none));
  CComPtr<IXMLDOMElement> el;
  ASSERT_EQ(S_OK, second->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&el)));
  // Starts non-empty so that the IsEmpty check proves a missing attribute clears the output
  // instead of leaving it untouched.
  CString v = L"poison";
  EXPECT_EQ(S_FALSE, el->getAttribute(L"n", &v));
  EXPECT_TRUE(v.IsEmpty());
  // The element has id, not ID: attribute names are case-sensitive in XML.
  EXPECT_EQ(S_FALSE, el->getAttribute(L"ID", &v));
  CComPtr<IXMLDOMNamedNodeMap> attrs;
  el->get_attributes(&attrs);
  CComPtr<IXMLDOMNode> a0;
  EXPECT_EQ(S_OK, attrs->get_item(0, &a0));
  CString name;
  a0->get_nodeName(&name);
  EXPECT_EQ(CString(L"id"), name);
  CComPtr<IXMLDOMNode> next, text;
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
  // The node is no longer a child of root, so a second removal is refused. The null out pointer
  // shows that callers may decline the returned node.
  EXPECT_EQ(E_INVALIDARG, root->removeChild(a.p, nullptr));
  CComPtr<IXMLDOMElement> foreign;
  other->createElement(L"x", &foreign);
  EXPECT_EQ(E_INVALIDARG, root->appendChild(foreign.p, nullptr));
  // Appending an element to itself would make a cycle in the tree, so it is refused like the
  // foreign node.
  EXPECT_EQ(E_INVALIDARG, root->appendChild(root.p, nullptr));
  CComPtr<IXMLDOMElement> bad;
  // An XML name can neither start with a digit nor contain a space.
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
  // The moved node is also the reference node, so unlinking it first would lose the insertion
  // point. The last and the first child are both tried, as each sits at an end of the child list.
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
  // The three nodes appended below come from two earlier trees: made and indent are created before
  // any load, and a is parsed by the first load and still linked under its old root when it moves.
  doc->createElement(L"made", &made);
  CComPtr<IXMLDOMNode> indent;
  doc->createTextNode(L"\n\t", &indent);
  VARIANT_BOOL ok;
  doc->loadXML(L"<old><a k='v'>x</a></old>", &ok);
  CComPtr<IXMLDOMElement> oldRoot;
  doc->get_documentElement(&oldRoot);
  CComPtr<IXMLDOMNode> a;
  oldRoot->get_firstChild(&a);
  doc->loadXML(L"<r/>", &ok);
  CComPtr<IXMLDOMElement> root;
  doc->get_documentElement(&root);
  EXPECT_EQ(S_OK, root->appendChild(a.p, nullptr));
  EXPECT_EQ(S_OK, root->appendChild(indent.p, nullptr));
  EXPECT_EQ(S_OK, root->appendChild(made.p, nullptr));
  CString xml;
  root->get_xml(&xml);
  // The attribute was parsed in single quotes and is written in double ones. The children stand in
  // the order of the three appends.
  EXPECT_EQ(CString(L"<r><a k=\"v\">x</a>\n\t<made/></r>"), xml);
  // The moved nodes are freed with the new tree: nothing is freed twice or by the wrong owner.
}

TEST(DOMNode, TextValuesReplaceEachOther) {
  // Parsed and created text comes short, blank or long; each is replaced by each.
  const wchar_t* values[] = {L"x", L"\n\t\t", L"a text longer than any inline store", L""};
  for (const wchar_t* from : values) {
    for (const wchar_t* to : values) {
      auto doc = NewDoc();
      // Must be set before loadXML, since the blank value has to survive parsing as a text node to
      // be replaced.
      doc->put_preserveWhiteSpace(VARIANT_TRUE);
      VARIANT_BOOL ok;
      doc->loadXML((CString(L"<r>") + from + L"</r>").GetString(), &ok);
      CComPtr<IXMLDOMElement> root;
      doc->get_documentElement(&root);
      CComPtr<IXMLDOMNode> parsed, made;
      // With an empty source string the parser makes no text child, so there is nothing to replace
      // and only the created node below counts.
      if (root->get_firstChild(&parsed) == S_OK) {
        EXPECT_EQ(S_OK, parsed->put_nodeValue(to));
      }
      doc->createTextNode(from, &made);
      EXPECT_EQ(S_OK, made->put_nodeValue(to));
      root->appendChild(made.p, nullptr);
      CString xml;
      root->get_xml(&xml);
      // A non-empty source leaves two text nodes, parsed and created, both now holding the new
      // value: from "x" to "\n\t\t" gives that blank text twice. An empty source leaves only the
      // created one. Emptied nodes stay as children, so the root is written as <r></r>, not <r/>.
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
  // A whole number is written without a decimal point, and 19.2 without binary rounding digits.
  // The same element is reused, so each write must also replace the previous value.
  for (Case c : {Case{19.2, L"19.2"}, Case{30.0, L"30"}, Case{179.9, L"179.9"}}) {
    e->put_nodeTypedValue(c.d);
    CString t;
    e->get_nodeTypedValue(&t);
    EXPECT_EQ(CString(c.text), t);
  }
  // The cast selects the LONG overload explicitly, as the method also takes a double or a string.
  e->put_nodeTypedValue(static_cast<LONG>(-12));
  CString t;
  e->get_nodeTypedValue(&t);
  EXPECT_EQ(CString(L"-12"), t);
}


// Each object answers its own interfaces and those it derives from, and no other.
TEST(DOMNode, QueryInterfaceAnswersTheObjectsInterfacesOnly) {
  auto doc = NewDoc();
  VARIANT_BOOL ok;
  doc->loadXML(L"<r a='1'>t</r>", &ok);
  CComPtr<IXMLDOMNode> element, text, attr;
  doc->selectSingleNode(L"/r", &element);
  doc->selectSingleNode(L"/r/text()", &text);
  doc->selectSingleNode(L"/r/@a", &attr);
  CComPtr<IXMLDOMNodeList> list;
  doc->selectNodes(L"//r", &list);
  CComPtr<IXMLDOMNamedNodeMap> map;
  element->get_attributes(&map);
  // The object pointers are borrowed: the CComPtr variables above hold the references and must
  // outlive the table.
  struct Case { const char* what; IUnknown* object; const IID* iid; HRESULT expected; };
  const Case cases[] = {
      {"document", doc.p, &IID_IUnknown, S_OK},
      {"document", doc.p, &IID_IXMLDOMNode, S_OK},
      {"document", doc.p, &IID_IXMLDOMDocument, S_OK},
      {"document", doc.p, &IID_IXMLDOMElement, E_NOINTERFACE},
      {"element", element.p, &IID_IXMLDOMNode, S_OK},
      {"element", element.p, &IID_IXMLDOMElement, S_OK},
      {"element", element.p, &IID_IXMLDOMDocument, E_NOINTERFACE},
      {"text", text.p, &IID_IXMLDOMNode, S_OK},
      {"text", text.p, &IID_IXMLDOMElement, E_NOINTERFACE},
      {"attribute", attr.p, &IID_IXMLDOMElement, E_NOINTERFACE},
      {"list", list.p, &IID_IXMLDOMNodeList, S_OK},
      {"list", list.p, &IID_IXMLDOMNode, E_NOINTERFACE},
      {"map", map.p, &IID_IXMLDOMNamedNodeMap, S_OK},
      {"map", map.p, &IID_IXMLDOMNodeList, E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    // Starts as a non-null dummy, so a refused query passes only if it writes null itself.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(c.expected, c.object->QueryInterface(*c.iid, &p)) << c.what;
    if (c.expected == S_OK) {
      ASSERT_NE(nullptr, p) << c.what;
      // A successful query adds a reference, which has to be given back or the object would leak.
      static_cast<IUnknown*>(p)->Release();
    } else {
      EXPECT_EQ(nullptr, p) << c.what;
    }
  }
  EXPECT_EQ(E_POINTER, doc->QueryInterface(IID_IXMLDOMNode, nullptr));
}


// libxml2's own complaints go to the xml debug channel, which is off here.
TEST(DOMNode, LibraryMessagesStayOffStandardError) {
  if (std::getenv("ZANTI_XML_TRACE")) GTEST_SKIP() << "the xml channel is on";
  auto doc = NewDoc();
  VARIANT_BOOL ok;
  ::testing::internal::CaptureStderr();
  // The entity is never declared, which makes this a parse error; the valid load after it checks
  // the quiet path too.
  doc->loadXML(L"<r>&undefined;</r>", &ok);
  doc->loadXML(L"<r/>", &ok);
  CComPtr<IXMLDOMNode> none;
  // Both expressions are well-formed XPath but name a function and a variable that don't exist, so
  // evaluation fails rather than parsing.
  EXPECT_EQ(E_FAIL, doc->selectSingleNode(L"foo:bar(1)", &none));
  EXPECT_EQ(E_FAIL, doc->selectSingleNode(L"$undefined", &none));
  EXPECT_EQ(std::string(), ::testing::internal::GetCapturedStderr());
}


// The indenting append, as a writer calls it: the text it lays out, step by step.
TEST(AppendIndented, LaysOutTabsLineBreaksAndClosingIndentation) {
  // parent and name are keys into the map of made elements, and depth is the number of tabs before
  // the new element. record marks an element that will receive indented children of its own.
  struct Step { const char* parent; const char* name; int depth; bool record; };
  struct Case { const char* what; std::vector<Step> steps; const wchar_t* xml; };
  const Case cases[] = {
      {"records with fields",
       {{"r", "a", 1, true}, {"a", "f", 2, false}, {"a", "g", 2, false}, {"r", "b", 1, true}, {"b", "f", 2, false}},
       L"<r>\n\t<a>\n\t\t<f/>\n\t\t<g/>\n\t</a>\n\t<b>\n\t\t<f/>\n\t</b>\n</r>"},
      {"a deeper level", {{"r", "a", 1, true}, {"a", "f", 2, true}, {"f", "x", 3, false}, {"a", "g", 2, false}},
       L"<r>\n\t<a>\n\t\t<f>\n\t\t\t<x/>\n\t\t</f>\n\t\t<g/>\n\t</a>\n</r>"},
      {"a changed depth replaces the closing", {{"r", "a", 2, false}, {"r", "b", 3, false}},
       L"<r>\n\t\t<a/>\n\t\t\t<b/>\n\t\t</r>"},
      {"depth 0 adds only the line break", {{"r", "a", 0, false}, {"r", "b", 0, false}}, L"<r>\n<a/>\n<b/>\n</r>"},
  };
  for (const Case& c : cases) {
    auto doc = NewDoc();
    VARIANT_BOOL ok;
    doc->loadXML(L"<r/>", &ok);
    CComPtr<IXMLDOMElement> root;
    doc->get_documentElement(&root);
    CComPtr<IXMLDOMNode> line;
    // The root gets its opening line break by hand, because the append adds tabs before the
    // element but relies on a line break already being there.
    doc->createTextNode(L"\n", &line);
    root->appendChild(line.p, nullptr);
    // A parent must be "r" or the name of an earlier step, as looking up an unknown name would
    // insert a null node. A repeated name replaces the earlier entry: in the first case "f" is
    // made under a, then again under b.
    std::map<std::string, CComPtr<IXMLDOMNode>> made{{"r", CComPtr<IXMLDOMNode>(root.p)}};
    for (const Step& s : c.steps) {
      CComPtr<IXMLDOMElement> e;
      ASSERT_EQ(S_OK, doc->createElement(Wide(s.name), &e)) << c.what;
      // A record element starts with its own line break, as the writer makes them.
      if (s.record) {
        CComPtr<IXMLDOMNode> br;
        doc->createTextNode(L"\n", &br);
        e->appendChild(br.p, nullptr);
      }
      // The closing indentation is one tab less than the depth, and the next append replaces it.
      // In the changed-depth case, a at depth 2 leaves a line break and one tab before </r>; b at
      // depth 3 turns that tab into three, then closes with two.
      ASSERT_EQ(S_OK, zplatform::xml::AppendIndented(made[s.parent].p, e.p, s.depth)) << c.what;
      made[s.name] = CComPtr<IXMLDOMNode>(e.p);
    }
    CString xml;
    root->get_xml(&xml);
    // The text is converted to narrow characters so that a failure prints it readably.
    EXPECT_EQ(CString(c.xml), xml) << c.what << ": " << CStringA(xml).GetString();
  }
}

TEST(AppendIndented, ACommentWithATabLastGivesWayAndBadNodesAreRefused) {
  auto doc = NewDoc();
  auto other = NewDoc();
  VARIANT_BOOL ok;
  doc->put_preserveWhiteSpace(VARIANT_TRUE);
  doc->loadXML(L"<r>\n<!--\tnote--></r>", &ok);
  CComPtr<IXMLDOMElement> root, a, foreign;
  doc->get_documentElement(&root);
  doc->createElement(L"a", &a);
  // The comment is the last child and its text holds a tab, so it is dropped as if it were old
  // closing indentation. The line break before it stays, followed by the tab, the new element and
  // a closing line break without tabs.
  ASSERT_EQ(S_OK, zplatform::xml::AppendIndented(root.p, a.p, 1));
  CString xml;
  root->get_xml(&xml);
  EXPECT_EQ(CString(L"<r>\n\t<a/>\n</r>"), xml);
  other->createElement(L"x", &foreign);
  EXPECT_EQ(E_INVALIDARG, zplatform::xml::AppendIndented(root.p, foreign.p, 1));
  EXPECT_EQ(E_INVALIDARG, zplatform::xml::AppendIndented(root.p, nullptr, 1));
  EXPECT_EQ(E_INVALIDARG, zplatform::xml::AppendIndented(nullptr, a.p, 1));
  EXPECT_EQ(E_INVALIDARG, zplatform::xml::AppendIndented(a.p, root.p, 2));  // its own ancestor
  root->get_xml(&xml);
  EXPECT_EQ(CString(L"<r>\n\t<a/>\n</r>"), xml);  // refused before any indentation was made
}


// Node wrappers made on a thread that has ended are still released and reused safely.
TEST(DOMNode, WrappersOutliveTheThreadThatMadeThem) {
  auto doc = NewDoc();
  VARIANT_BOOL ok;
  doc->loadXML(L"<r><a/><b/><c/></r>", &ok);
  // Raw pointers, each owning one reference that is taken on the worker and released on the main
  // thread.
  std::vector<IXMLDOMNode*> made;
  std::thread worker([&] {
    for (const wchar_t* path : {L"/r/a", L"/r/b", L"/r/c"}) {
      IXMLDOMNode* n = nullptr;
      if (doc->selectSingleNode(path, &n) == S_OK) made.push_back(n);
    }
    IXMLDOMNode* dropped = nullptr;
    if (doc->selectSingleNode(L"/r", &dropped) == S_OK) dropped->Release();  // kept by the worker's pool
  });
  // The main thread doesn't touch the document until the join returns. That keeps it in use by one
  // thread at a time, which the plain, non-atomic count in StatePtr requires.
  worker.join();
  ASSERT_EQ(3u, made.size());
  for (IXMLDOMNode* n : made) {
    CString name;
    EXPECT_EQ(S_OK, n->get_nodeName(&name));
    // This frees a wrapper on a thread other than its maker, although DomNode reuses its memory
    // blocks per thread.
    n->Release();
  }
  // Makes a fresh wrapper for a node whose earlier wrapper has just been released, when freed
  // blocks may be handed out again.
  CComPtr<IXMLDOMNode> again;
  EXPECT_EQ(S_OK, doc->selectSingleNode(L"/r/b", &again));
}

}  // namespace
