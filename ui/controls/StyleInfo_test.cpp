// StyleInfo_test.cpp: reading style files: the Style element, region points, the four control
// kinds, images, colours, and the elements a bad value drops.
#include "ui/controls/StyleInfo.h"

#include <gtest/gtest.h>

#include "platform/base/testing/TempDir.h"

namespace {

using zplatform::base::testing::TempDir;
using zplatform::base::testing::WriteFileBytes;

// Fixture that turns XML fragments into a style by way of a real file, so the tests go through
// CStyleInfo::Load and the DOM as a caller would. Read wraps the body in a Style element, and
// Control wraps the content of one control.
struct StyleFile : ::testing::Test {
  TempDir dir{"style"};
  std::unique_ptr<CStyleInfo> Read(const std::string& body, const std::string& styleAttributes = "") {
    // Every call overwrites the same file. That lets a test read several styles in a loop, since a
    // loaded style no longer depends on its file.
    WriteFileBytes(dir.path() / "Tool.xml",
                   "<?xml version=\"1.0\"?>\n<Style " + styleAttributes + ">" + body + "</Style>\n");
    return CStyleInfo::Load(dir.Wide("Tool.xml"));
  }
  static std::string Control(const std::string& type, const std::string& inner) {
    return "<Controls><Control type=\"" + type + "\">" + inner + "</Control></Controls>";
  }
};

TEST_F(StyleFile, MissingOrBrokenFilesGiveNoStyle) {
  EXPECT_EQ(CStyleInfo::Load(dir.Wide("none.xml")), nullptr);
  // Controls is never closed, so the parser refuses the file; it exists but is not well-formed.
  WriteFileBytes(dir.path() / "bad.xml", "<Style><Controls></Style>");
  EXPECT_EQ(CStyleInfo::Load(dir.Wide("bad.xml")), nullptr);
  // An empty Style element is valid, so it must give an object with defaults and not null.
  auto empty = Read("");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->m_nMinWidth, -1);
  EXPECT_TRUE(empty->m_Buttons.empty());
  EXPECT_TRUE(empty->m_Points.empty());
}

TEST_F(StyleFile, MinimumSizesReadLeadingDigits) {
  // "abc" expects 0 and not -1, because the attribute is present but has no digits; -1 is left for
  // an absent one. 70000 shows the wrap to 16 bits, which gives 4464.
  struct Case {
    std::string attributes;
    short width, height;
  } cases[] = {
      {"MinWidth=\"640abc\" MinHeight=\"48\"", 640, 48},
      {"MinWidth=\"abc\"", 0, -1},
      {"", -1, -1},
      {"MinWidth=\"  -20\" MinHeight=\"70000\"", -20, static_cast<short>(70000 & 0xFFFF)},
  };
  for (const Case& c : cases) {
    auto style = Read("", c.attributes);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->m_nMinWidth, c.width) << c.attributes;
    EXPECT_EQ(style->m_nMinHeight, c.height) << c.attributes;
  }
}

TEST_F(StyleFile, RegionPointsKeepOrderAndTheirCorners) {
  auto style = Read(
      "<Region><Point><XPos>5</XPos><YPos>-3</YPos></Point>"
      "<Point RelateCorner=\"down-right\"><XPos>-1</XPos></Point>"
      "<Point RelateCorner=\"Down-Right\"><XPos>x</XPos></Point></Region>"
      "<Region><Point/></Region>");
  // Four points are written but three are expected: the last one stands in a second Region, which
  // is not read.
  ASSERT_EQ(style->m_Points.size(), 3u);
  EXPECT_EQ(style->m_Points[0]->m_nRelateCorner, kCornerUpperLeft);
  EXPECT_EQ(style->m_Points[0]->m_nXPos, 5);
  EXPECT_EQ(style->m_Points[0]->m_nYPos, -3);
  EXPECT_EQ(style->m_Points[1]->m_nRelateCorner, kCornerDownRight);
  // The capital letters make the corner word unknown, which gives none and not the upper-left
  // default of the first point.
  EXPECT_EQ(style->m_Points[2]->m_nRelateCorner, kCornerNone);
  // The letter x fails as a number. The coordinate becomes 0 and the point is kept, where a
  // control would be dropped.
  EXPECT_EQ(style->m_Points[2]->m_nXPos, 0);
}

TEST_F(StyleFile, ControlTypesAreExactWordsAndOthersAreIgnored) {
  auto style = Read(
      "<Controls><Control type=\"Button\"/><Control type=\"button\"/><Control/>"
      "<Control type=\"Label\"/><Control type=\"ComboBox\"/><Control type=\"ListCtrl\"/>"
      "<Control type=\"Slider\"/></Controls>");
  // One button remains of the two spellings, as "button" in lower case matches no type. None of
  // these controls has a PositionInfo, which does not drop them.
  EXPECT_EQ(style->m_Buttons.size(), 1u);
  EXPECT_EQ(style->m_Labels.size(), 1u);
  EXPECT_EQ(style->m_ComboBoxes.size(), 1u);
  EXPECT_EQ(style->m_ListCtrls.size(), 1u);
}

TEST_F(StyleFile, AButtonReadsItsPositionColoursAndFiles) {
  auto style = Read(Control("Button",
                            "<Name>Close</Name><PositionInfo SizeCorner=\"upper-right\">"
                            "<RelateCorner>down-right</RelateCorner><XPos>-100</XPos><YPos>-40</YPos>"
                            "<Width>80</Width><Height>30</Height></PositionInfo>"
                            "<UpTextColor><Red>0</Red></UpTextColor>"
                            "<DownTextColor><Red>1</Red><Green>2</Green><Blue>3</Blue></DownTextColor>"
                            "<FocusTextColor><Green>300</Green></FocusTextColor>"
                            "<UpBMPFile>close_up.bmp</UpBMPFile><DisableBMPFile>close_off.bmp</DisableBMPFile>"));
  ASSERT_EQ(style->m_Buttons.size(), 1u);
  const CButtonInfo& b = *style->m_Buttons[0];
  EXPECT_EQ(b.m_strName, L"Close");
  // The id does not come from the file; it stays -1 until an owner sets it.
  EXPECT_EQ(b.m_nCtrlId, -1);
  EXPECT_EQ(b.m_nRelateCorner, kCornerDownRight);
  EXPECT_EQ(b.m_nSizeCorner, kCornerUpperRight);
  EXPECT_EQ(b.m_nXPos, -100);
  EXPECT_EQ(b.m_nYPos, -40);
  EXPECT_EQ(b.m_nWidth, 80);
  EXPECT_EQ(b.m_nHeight, 30);
  // Red alone is given as 0, so the absent green and blue count as 255.
  EXPECT_EQ(b.m_crUpText, RGB(0, 255, 255));
  EXPECT_EQ(b.m_crDownText, RGB(1, 2, 3));
  // Green is 300, too large for a byte, so it becomes 0, while the absent red and blue stay 255.
  EXPECT_EQ(b.m_crFocusText, RGB(255, 0, 255));
  // There is no DisableTextColor element at all, so the default of the class is expected, not
  // white.
  EXPECT_EQ(b.m_crDisableText, 0x848284u);
  EXPECT_EQ(b.m_strUpBmp, L"close_up.bmp");
  EXPECT_EQ(b.m_strDownBmp, L"");
  EXPECT_EQ(b.m_strDisableBmp, L"close_off.bmp");
}

// The label under test stands between two plain ones, a and c. A dropped element must therefore
// leave its neighbours and their order alone.
TEST_F(StyleFile, PositionRulesOfTheElements) {
  struct Case {
    const char* what;
    std::string position;
    // How many of the middle label survive, 0 or 1. With 0 the values after it are not compared.
    size_t kept;
    int relate, size;
    short x;
  } cases[] = {
      {"no PositionInfo", "", 1, kCornerUpperLeft, kCornerNone, 0},
      {"letters in XPos drop the element", "<PositionInfo><XPos>ab</XPos></PositionInfo>", 0, 0, 0, 0},
      {"XPos out of 16 bits", "<PositionInfo><XPos>40000</XPos></PositionInfo>", 0, 0, 0, 0},
      {"RelateCorner as an attribute is not seen",
       "<PositionInfo RelateCorner=\"down-left\"><XPos>4</XPos></PositionInfo>", 1, kCornerUpperLeft, kCornerNone, 4},
      {"SizeCorner as a child is not seen", "<PositionInfo><SizeCorner>down-left</SizeCorner></PositionInfo>", 1,
       kCornerUpperLeft, kCornerNone, 0},
      {"an unknown corner word", "<PositionInfo SizeCorner=\"middle\"><RelateCorner>top</RelateCorner></PositionInfo>",
       1, kCornerNone, kCornerNone, 0},
      {"the first PositionInfo counts", "<PositionInfo><XPos>1</XPos></PositionInfo><PositionInfo><XPos>2</XPos></PositionInfo>",
       1, kCornerUpperLeft, kCornerNone, 1},
  };
  for (const Case& c : cases) {
    auto style = Read("<Controls><Control type=\"Label\"><Name>a</Name></Control>"
                      "<Control type=\"Label\"><Name>b</Name>" + c.position + "</Control>"
                      "<Control type=\"Label\"><Name>c</Name></Control></Controls>");
    // An assertion and not an expectation, because the lines below index into the list.
    ASSERT_EQ(style->m_Labels.size(), 2 + c.kept) << c.what;
    EXPECT_EQ(style->m_Labels.front()->m_strName, L"a") << c.what;
    EXPECT_EQ(style->m_Labels.back()->m_strName, L"c") << c.what;
    // With the middle label dropped, index 1 would be c and the comparisons would test the wrong
    // element.
    if (!c.kept) continue;
    const CLabelInfo& l = *style->m_Labels[1];
    EXPECT_EQ(l.m_nRelateCorner, c.relate) << c.what;
    EXPECT_EQ(l.m_nSizeCorner, c.size) << c.what;
    EXPECT_EQ(l.m_nXPos, c.x) << c.what;
  }
}

TEST_F(StyleFile, ListColoursAndImagesAreRead) {
  auto style = Read(Control("ListCtrl", "<HeaderTextColor><Red>9</Red><Green>8</Green><Blue>7</Blue></HeaderTextColor>") +
                    "<Images><Image><Name>1001</Name><PositionInfo><Width>-1</Width></PositionInfo></Image>"
                    "<Image><Name>bg</Name></Image></Images>");
  ASSERT_EQ(style->m_ListCtrls.size(), 1u);
  EXPECT_EQ(style->m_ListCtrls[0]->m_crHeaderText, RGB(9, 8, 7));
  // The list control gives just its header text colour, so the two other colours checked must show
  // the class defaults, 0 and white.
  EXPECT_EQ(style->m_ListCtrls[0]->m_crText, 0u);
  EXPECT_EQ(style->m_ListCtrls[0]->m_crBackground, 0xFFFFFFu);
  ASSERT_EQ(style->m_Images.size(), 2u);
  EXPECT_EQ(style->m_Images[0]->m_strName, L"1001");
  // Negative sizes must survive reading, since Width may be an offset from a corner.
  EXPECT_EQ(style->m_Images[0]->m_nWidth, -1);
  EXPECT_EQ(style->m_Images[1]->m_strName, L"bg");
}

TEST_F(StyleFile, ReadXmlAttributeTypesAndResults) {
  WriteFileBytes(dir.path() / "v.xml", "<r><n>123</n><big>300</big><w>x1</w><s>text</s><deep><n>-7</n></deep></r>");
  CComPtr<IXMLDOMDocument> doc;
  ASSERT_EQ(CreateXMLDOMDocument(&doc), S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(doc->load(dir.Wide("v.xml"), &ok), S_OK);
  CComPtr<IXMLDOMNode> root;
  ASSERT_EQ(doc->selectSingleNode(L"r", &root), S_OK);
  // 99 is a marker: the reader writes 0 on a bad number, so an unchanged 99 proves that nothing
  // was written.
  short s = 99;
  EXPECT_EQ(ReadXmlAttribute(root, L"missing", &s, XML_VALUE_SHORT), S_FALSE);
  EXPECT_EQ(s, 99) << "untouched when nothing is selected";
  EXPECT_EQ(ReadXmlAttribute(root, L"w", &s, XML_VALUE_SHORT), E_FAIL);
  EXPECT_EQ(s, 0);
  // The selection may be a path. This reaches the inner n, -7, and not the outer one, 123.
  EXPECT_EQ(ReadXmlAttribute(root, L"deep/n", &s, XML_VALUE_SHORT), S_OK);
  EXPECT_EQ(s, -7);
  BYTE b = 1;
  // 300 is a valid number but exceeds 255, so it fails for a byte and overwrites the earlier 1
  // with 0.
  EXPECT_EQ(ReadXmlAttribute(root, L"big", &b, XML_VALUE_BYTE), E_FAIL);
  EXPECT_EQ(b, 0);
  LONG l = 0;
  EXPECT_EQ(ReadXmlAttribute(root, L"n", &l, XML_VALUE_LONG), S_OK);
  EXPECT_EQ(l, 123);
  WCHAR* text = nullptr;
  EXPECT_EQ(ReadXmlAttribute(root, L"s", &text, XML_VALUE_STRING), S_OK);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(CString(text), L"text");
  // The string form passes ownership to the caller, so the test must free it.
  delete[] text;
  l = 5;
  // 9 is no value kind. The node exists, yet the call gives S_FALSE and l keeps its 5.
  EXPECT_EQ(ReadXmlAttribute(root, L"n", &l, 9), S_FALSE);
  EXPECT_EQ(l, 5);
}

}  // namespace
