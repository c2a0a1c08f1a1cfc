// XslTransform_test.cpp: conformance of the XSLT transforms and their security rules.
#include "platform/xml/MsXml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/xml/testing/XmlTestFiles.h"

namespace {

using namespace zplatform::xml::testing;

// Runs small style sheets through the transform methods of DOM documents and checks the output as
// well as the result codes. Source and style sheet are loaded into separate documents, and where
// reads are to be allowed, the folder is set on the style sheet's document before the transform.
// The cases go from plain output to refused writes, then to document() reads, includes and the
// withdrawal of a folder. Files to be read are first written into scratch folders.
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
  // The count of 1 shows that node-set turned the variable's fragment into nodes. The items b and
  // a come out sorted, each followed by the space from xsl:text.
  EXPECT_EQ(std::string("<o n=\"1\">a b </o>\n"), std::string(CStringA(out).GetString()));
  auto result = NewDoc();
  ASSERT_EQ(S_OK, doc->transformNodeToObject(sheet.p, result.p));
  CComPtr<IXMLDOMNode> o;
  EXPECT_EQ(S_OK, result->selectSingleNode(L"/o[@n='1']", &o));
  auto notSheet = NewDoc();
  notSheet->loadXML(L"<x/>", &ok);
  // A root outside the XSLT namespace could only be a simplified style sheet, which needs an
  // xsl:version attribute, so this one already fails to parse.
  EXPECT_EQ(E_FAIL, doc->transformNode(notSheet.p, &out));
}

// exsl:document writes its content to the file named by href. The result code and the file are
// checked separately, because a failing transform alone would not prove that nothing was written.
TEST(DOMTransform, StylesheetCannotWriteFiles) {
  std::string target = TempPath("xslt_written");
  // Removed first, so a file found at the end can only come from the transform.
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

// The expression lands inside a double-quoted attribute, so it has to use single quotes and must
// not contain markup characters. The brackets make an empty read visible as "[]", distinct from no
// output.
std::string ReadingSheet(const std::string& select) {
  return "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
         "<xsl:output method='text'/>"
         "<xsl:template match='/'>[<xsl:value-of select=\"" + select + "\"/>]</xsl:template></xsl:stylesheet>";
}

// What a style sheet may read: nothing unless a folder is given, then only what lies below it.
TEST(DOMTransform, StylesheetReadsOnlyBelowItsOwnFolder) {
  ScratchFolder allowed, outside;
  WriteFile(allowed.File("inside.xml"), "<s>INSIDE</s>");
  WriteFile(outside.File("secret.xml"), "<s>SECRET</s>");
  // The link's own path lies in the allowed folder and only its target lies outside, so this case
  // depends on links being resolved before the comparison.
  std::filesystem::create_symlink(outside.File("secret.xml"), allowed.File("link.xml"));
  // Starts with the allowed folder's own path, so a bare prefix comparison would accept it.
  const std::string escape = allowed.path() + "/../" + std::filesystem::path(outside.path()).filename().string() + "/secret.xml";
  struct Case { const char* what; bool optIn; std::string file; HRESULT hr; const char* text; };
  const Case cases[] = {
      {"no folder given", false, allowed.File("inside.xml"), E_FAIL, nullptr},
      {"no folder given, other file", false, outside.File("secret.xml"), E_FAIL, nullptr},
      {"inside the folder", true, allowed.File("inside.xml"), S_OK, "[INSIDE]"},
      {"outside the folder", true, outside.File("secret.xml"), E_FAIL, nullptr},
      {"out through ..", true, escape, E_FAIL, nullptr},
      {"out through a link", true, allowed.File("link.xml"), E_FAIL, nullptr},
  };
  for (const Case& c : cases) {
    // New documents for each case, because the permission stays with the style sheet's document
    // and would carry over.
    auto doc = NewDoc();
    auto sheet = NewDoc();
    VARIANT_BOOL ok;
    doc->loadXML(L"<r/>", &ok);
    ASSERT_EQ(S_OK, sheet->loadXML(Wide(ReadingSheet("document('" + c.file + "')/s")), &ok)) << c.what;
    if (c.optIn) {
      ASSERT_EQ(S_OK, zplatform::xml::AllowStylesheetFileReads(sheet.p, Wide(allowed.path()))) << c.what;
    }
    CString out = L"poison";
    EXPECT_EQ(c.hr, doc->transformNode(sheet.p, &out)) << c.what;
    if (c.text) {
      EXPECT_EQ(CString(c.text), out) << c.what;
    }
    // Checked for refused reads too, where the error code alone would not show that the file's
    // text stayed out of the output.
    EXPECT_EQ(-1, out.Find(L"SECRET")) << c.what;
  }
}

// The relative href is resolved against the place the style sheet was loaded from, which is why
// this test uses load() and real files. Without the opt-in the transform fails while parsing the
// include, before any template runs.
TEST(DOMTransform, StylesheetIncludesAreReadsToo) {
  ScratchFolder folder;
  WriteFile(folder.File("part.xsl"),
            "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
            "<xsl:template name='part'>PART</xsl:template></xsl:stylesheet>");
  WriteFile(folder.File("main.xsl"),
            "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
            "<xsl:include href='part.xsl'/><xsl:output method='text'/>"
            "<xsl:template match='/'><xsl:call-template name='part'/></xsl:template></xsl:stylesheet>");
  for (bool optIn : {false, true}) {
    auto doc = NewDoc();
    auto sheet = NewDoc();
    VARIANT_BOOL ok;
    doc->loadXML(L"<r/>", &ok);
    // Loading main.xsl is the caller's own read and not the style sheet's, so it succeeds with or
    // without the opt-in.
    ASSERT_EQ(S_OK, sheet->load(Wide(folder.File("main.xsl")), &ok));
    if (optIn) {
      ASSERT_EQ(S_OK, zplatform::xml::AllowStylesheetFileReads(sheet.p, Wide(folder.path())));
    }
    CString out;
    EXPECT_EQ(optIn ? S_OK : E_FAIL, doc->transformNode(sheet.p, &out)) << optIn;
    if (optIn) {
      EXPECT_EQ(CString(L"PART"), out);
    }
  }
}

// Goes through one style sheet document's permission in order: rejected folders, a valid grant,
// then withdrawal.
TEST(AllowStylesheetFileReads, RefusesMissingFoldersAndForeignDocumentsAndWithdraws) {
  ScratchFolder folder;
  WriteFile(folder.File("inside.xml"), "<s>INSIDE</s>");
  auto sheet = NewDoc();
  VARIANT_BOOL ok;
  sheet->loadXML(Wide(ReadingSheet("document('" + folder.File("inside.xml") + "')/s")), &ok);
  EXPECT_EQ(E_INVALIDARG, zplatform::xml::AllowStylesheetFileReads(sheet.p, Wide(folder.File("missing"))));
  // This path exists and resolves, so it is the directory check that rejects it.
  EXPECT_EQ(E_INVALIDARG, zplatform::xml::AllowStylesheetFileReads(sheet.p, Wide(folder.File("inside.xml"))));
  EXPECT_EQ(E_INVALIDARG, zplatform::xml::AllowStylesheetFileReads(nullptr, Wide(folder.path())));
  auto doc = NewDoc();
  doc->loadXML(L"<r/>", &ok);
  CString out;
  ASSERT_EQ(S_OK, zplatform::xml::AllowStylesheetFileReads(sheet.p, Wide(folder.path())));
  EXPECT_EQ(S_OK, doc->transformNode(sheet.p, &out));
  // The same pair of documents succeeded just before, so the failure below shows that the
  // permission is looked up anew for each transform.
  ASSERT_EQ(S_OK, zplatform::xml::AllowStylesheetFileReads(sheet.p, nullptr));
  EXPECT_EQ(E_FAIL, doc->transformNode(sheet.p, &out));
}

}  // namespace
