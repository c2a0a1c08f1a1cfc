// XslTransform_test.cpp: conformance of the XSLT transforms and their security rules.
#include "platform/xml/MsXml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/xml/testing/XmlTestFiles.h"

namespace {

using namespace zplatform::xml::testing;

TEST(DOMTransform, TransformNodeAndToObject) {
  auto doc = NewDoc();
  auto sheet = NewDoc();
  VARIANT_BOOL ok;
  doc->loadXML(L"<l><i>b</i><i>a</i></l>", &ok);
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
  EXPECT_EQ(std::string("<o n=\"1\">a b </o>\n"), std::string(CStringA(out).GetString()));
  auto result = NewDoc();
  ASSERT_EQ(S_OK, doc->transformNodeToObject(sheet.p, result.p));
  CComPtr<IXMLDOMNode> o;
  EXPECT_EQ(S_OK, result->selectSingleNode(L"/o[@n='1']", &o));
  auto notSheet = NewDoc();
  notSheet->loadXML(L"<x/>", &ok);
  EXPECT_EQ(E_FAIL, doc->transformNode(notSheet.p, &out));
}

TEST(DOMTransform, StylesheetCannotWriteFiles) {
  std::string target = TempPath("xslt_written");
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
  EXPECT_EQ(E_FAIL, doc->transformNode(sheet.p, &out));
  EXPECT_FALSE(std::ifstream(target).good());
}

}  // namespace
