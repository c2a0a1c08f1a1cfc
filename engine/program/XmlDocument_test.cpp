// XmlDocument_test.cpp: the wrapper's states, indentation rule and node readers.
#include "engine/program/XmlDocument.h"

#include <gtest/gtest.h>

namespace ZANTITV::PROGRAM {
namespace {

std::string Saved(XmlDocument& doc) {
  std::string bytes;
  EXPECT_TRUE(doc.SaveBytes(&bytes));
  return bytes;
}

CComPtr<IXMLDOMNode> Parse(const wchar_t* text) {
  CComPtr<IXMLDOMDocument> doc;
  CreateXMLDOMDocument(&doc);
  VARIANT_BOOL ok;
  doc->loadXML(text, &ok);
  CComPtr<IXMLDOMElement> root;
  doc->get_documentElement(&root);
  CComPtr<IXMLDOMNode> node;
  node.Attach(root.Detach());
  return node;
}

TEST(XmlDocument, StatesGuardCreateAndLoad) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Create(L"programs"));
  IXMLDOMElement* root = doc.GetRoot();
  EXPECT_TRUE(doc.Create(L"other"));
  EXPECT_EQ(root, doc.GetRoot());
  EXPECT_FALSE(doc.Load(L"/dev/null"));
  XmlDocument loaded;
  ASSERT_TRUE(loaded.LoadBytes("<programs a='1'/>"));
  EXPECT_FALSE(loaded.SetAttribute(nullptr, L"a", L"2"));
  EXPECT_FALSE(loaded.SelectRoot(L"Programs"));
  EXPECT_TRUE(loaded.SelectRoot(L"programs"));
  EXPECT_TRUE(loaded.IsChildrenEnd());
  EXPECT_EQ(nullptr, loaded.NextChild());
  XmlDocument broken;
  EXPECT_FALSE(broken.LoadBytes("<programs>"));
  EXPECT_TRUE(broken.LoadBytes("<programs/>"));  // a failed load leaves it reusable
}

TEST(XmlDocument, IndentationOfChildrenAtDepthOneAndTwo) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Create(L"r"));
  doc.SetAttribute(doc.GetRoot(), L"name", L"x");
  for (const wchar_t* name : {L"a", L"b"}) {
    CComPtr<IXMLDOMElement> e;
  e.Attach(doc.CreateElement(name));
    ASSERT_TRUE(doc.AppendChild(doc.GetRoot(), e.p, 1));
    EXPECT_TRUE(doc.AddChildElement(e.p, L"f", L"1", 2));
    EXPECT_TRUE(doc.AddChildElement(e.p, L"g", L"", 2));
  }
  CComPtr<IXMLDOMElement> leaf;
  leaf.Attach(doc.CreateTextElement(L"c", L"t"));
  doc.AppendChild(doc.GetRoot(), leaf.p, 1);
  EXPECT_EQ(
      "<?xml version='1.0' encoding='utf-8'?>\n"
      "<r name=\"x\">\n"
      "\t<a>\n\t\t<f>1</f>\n\t\t<g/>\n\t</a>\n"
      "\t<b>\n\t\t<f>1</f>\n\t\t<g/>\n\t</b>\n"
      "\t<c>t</c>\n"
      "</r>\n",
      Saved(doc));
}

TEST(XmlDocument, ReadsChildrenInOrderSkippingNothing) {
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadBytes("<r>\n\t<a/>\n\t<!-- c -->\n\t<b/>\n</r>"));
  ASSERT_TRUE(doc.SelectRoot(L"r"));
  std::vector<CString> names;
  while (!doc.IsChildrenEnd()) {
    CComPtr<IXMLDOMNode> n;
  n.Attach(doc.NextChild());
    names.push_back(GetXmlNodeName(n.p));
  }
  EXPECT_EQ((std::vector<CString>{L"a", L"#comment", L"b"}), names);
}

TEST(XmlNodeReaders, NumbersBooleansAttributesAndChildren) {
  struct Case { const wchar_t* text; int value; bool flag; };
  for (Case c : {Case{L"12abc", 12, true}, Case{L"abc", 0, false}, Case{L"0", 0, false}, Case{L"-1", -1, false},
                 Case{L"  7", 7, true}}) {
    CString xml;
    xml.Format(L"<v>%s</v>", c.text);
    auto n = Parse(xml);
    EXPECT_EQ(c.value, GetXmlNodeInt(n.p)) << c.text;
    EXPECT_EQ(c.flag, GetXmlNodeBool(n.p)) << c.text;
  }
  auto n = Parse(L"<e Id='5' b='x'><k>1</k><m>2</m><k>3</k></e>");
  EXPECT_EQ(CString(L"5"), GetXmlAttribute(n.p, L"Id"));
  EXPECT_EQ(CString(), GetXmlAttribute(n.p, L"id"));
  EXPECT_EQ(CString(L"x"), GetXmlAttributeAt(n.p, 1));
  EXPECT_EQ(CString(), GetXmlAttributeAt(n.p, 2));
  EXPECT_EQ(CString(L"1"), GetXmlChildText(n.p, L"k"));
  EXPECT_EQ(2, GetXmlChildInt(n.p, L"m"));
  EXPECT_EQ(0, GetXmlChildInt(n.p, L"none"));
  std::vector<CString> texts;
  GetXmlChildTexts(n.p, &texts);
  EXPECT_EQ((std::vector<CString>{L"1", L"2", L"3"}), texts);
  EXPECT_EQ(CString(), GetXmlNodeName(nullptr));
  EXPECT_EQ(0, GetXmlNodeInt(nullptr));
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
