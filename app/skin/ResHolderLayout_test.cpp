// ResHolderLayout_test.cpp: page layouts read from a tiny pages file: control fields, states,
// captions, the wizard filter, the country rules, fonts and tabs.
#include "app/skin/ResHolder.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/skin/testing/SkinFixture.h"

using zanti::skin::testing::Field;
using zanti::skin::testing::SkinFixture;

namespace {

// A holder over a skin whose 5:4 pages file holds `pages`, with texts 12 and 405.
std::unique_ptr<CResHolder> HolderWithPages(const SkinFixture& skin, const std::string& pages) {
  // The skin is complete before Init runs, because Init reads the strings, images and pages files
  // the index names and fails if one cannot be read.
  skin.WriteIndex();
  // Text 12 is cached and text 405 is not, so a caption with a colon draws on both kinds of
  // lookup: "Channel" and ":" give "Channel:".
  skin.WriteStrings("strings_5_4.xml",
                    "<text id=\"12\" cached=\"1\">Channel</text><text id=\"405\" cached=\"0\">:</text>");
  // The picture list is empty on purpose: image ids in a page, such as 2600, are recorded as
  // numbers and need no picture behind them.
  skin.Write("images.xml", "<resource><images/></resource>");
  skin.WritePages("pages_5_4.xml", pages);
  auto holder = std::make_unique<CResHolder>(skin.Folder(), L"Res.xml", 1033, 0);
  // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
  // function returns a holder.
  EXPECT_TRUE(holder->Init());
  return holder;
}

// The extra text is pasted directly after the id attribute, so it must start with a space, as in "
// wizard=\"1\"". Only the y position varies; the tests use it to tell controls apart after a move.
std::string Control(const std::string& type, int id, int y = 0, const std::string& extra = "") {
  return "<control type=\"" + type + "\" id=\"" + std::to_string(id) + "\"" + extra + "><rect posx=\"10\" posy=\"" +
         std::to_string(y) + "\" width=\"200\" height=\"40\"/></control>";
}

// The id is written as a plain decimal number, the form LoadPageLayout finds; the body goes in
// unescaped.
std::string Page(int id, const std::string& body) { return "<page id=\"" + std::to_string(id) + "\">" + body + "</page>"; }

}  // namespace

// One page holds a control for each reading rule: which attributes a type takes, which states are
// kept, and what a missing or odd value becomes.
TEST(CResHolderLayout, ControlFieldsAndStates) {
  SkinFixture skin;
  auto holder = HolderWithPages(
      skin, Page(5, "<control type=\"BUTTON\" id=\"3101\" visible=\"1\" enable=\"1\" checked=\"1\" tabstop=\"1\" mode=\"4\">"
                    "<rect posx=\"60\" posy=\"120\" width=\"300\" height=\"50\"/>"
                    "<caption colon=\"1\" align=\"0x25\">12</caption>"
                    "<image status=\"enabled\">2600</image><image status=\"focused\" txtclr=\"0x00FF00\">2603</image>"
                    "<image status=\"pushed\">0</image><image status=\"disabled\"></image>"
                    "<image status=\"Enabled\">2700</image></control>"
                    "<control type=\"editbox\" id=\"3102\" multiline=\"1\" mode=\"3\"><image status=\"enabled\">2610</image></control>"
                    "<control type=\"Slide Button\" id=\"3103\" visible=\"yes\"/>"
                    "<control type=\"combobox\" id=\"3104\" mode=\"2\" checked=\"1\"><caption>12</caption></control>"));
  CUiCtrlList list;
  ASSERT_TRUE(holder->LoadPageLayout(5, &list, FALSE));
  ASSERT_EQ(list.GetCount(), 4);

  const UiCtrlDesc* button = list.GetAt(0);
  // Type words match in any case ("BUTTON"), while state names do not: "Enabled" below adds no
  // state.
  EXPECT_EQ(button->type, UICTRL_BUTTON);
  EXPECT_EQ(button->id, 3101);
  EXPECT_EQ(button->visible, 1);
  EXPECT_EQ(button->enabled, 1);
  EXPECT_EQ(button->checked, 1);
  EXPECT_EQ(button->tabStop, 1);
  EXPECT_EQ(button->mode, 0);  // mode is not read for buttons
  EXPECT_EQ(button->x, 60);
  EXPECT_EQ(button->y, 120);
  EXPECT_EQ(button->width, 300);
  EXPECT_EQ(button->height, 50);
  // colon="1" appends text 405 to text 12.
  EXPECT_EQ(button->caption, L"Channel:");
  EXPECT_EQ(button->captionAlign, 0x25);
  ASSERT_EQ(button->states.size(), 2u);  // "pushed" 0, an empty "disabled" and a miscased name add nothing
  // State codes are numbers within the type's own family: for a button "enabled" is 0 and
  // "focused" is 3, inside the 0 to 3 range that GetButtonInfo accepts.
  EXPECT_EQ(button->states[0].state, 0);
  EXPECT_EQ(button->states[0].imageId, 2600);
  // The first image has no txtclr, so the button default applies; the second carries its own
  // colour.
  EXPECT_EQ(button->states[0].textColor, 0xFFF5F5u);
  EXPECT_EQ(button->states[1].state, 3);
  EXPECT_EQ(button->states[1].textColor, 0x00FF00u);

  const UiCtrlDesc* edit = list.GetAt(1);
  EXPECT_EQ(edit->multiLine, 1);
  EXPECT_EQ(edit->mode, 0);
  ASSERT_EQ(edit->states.size(), 1u);
  EXPECT_EQ(edit->states[0].textColor, 0u);  // no default colour for edit boxes

  const UiCtrlDesc* slide = list.GetAt(2);
  EXPECT_EQ(slide->type, UICTRL_SLIDEBUTTON);
  // Only visible="1" has been seen to switch the flag on; "yes" reads as 0, and so does the absent
  // enable attribute.
  EXPECT_EQ(slide->visible, 0);
  EXPECT_EQ(slide->enabled, 0);

  const UiCtrlDesc* combo = list.GetAt(3);
  EXPECT_EQ(combo->mode, 2);
  // The element says checked="1", but a combo box does not take that attribute.
  EXPECT_EQ(combo->checked, 0);
  EXPECT_TRUE(combo->caption.IsEmpty());  // combo boxes take no caption
}

TEST(CResHolderLayout, UnknownTypeFailsThePageAndKeepsWhatWasRead) {
  SkinFixture skin;
  // Page 7 fails on a word that is no control type, page 8 on a control with no type attribute at
  // all.
  auto holder = HolderWithPages(skin, Page(7, Control("label", 1) + Control("slider", 2) + Control("label", 3)) +
                                          Page(8, Control("label", 1) + "<control id=\"2\"/>"));
  for (int page : {7, 8}) {
    CUiCtrlList list;
    EXPECT_FALSE(holder->LoadPageLayout(page, &list, FALSE)) << page;
    // Reading stops at the bad control: on page 7 label 1 stays in the list and label 3 is never
    // reached.
    EXPECT_EQ(list.GetCount(), 1) << page;
  }
  CUiCtrlList missing;
  // A page that does not exist is no error: the call succeeds with an empty list, so callers must
  // look at the count.
  EXPECT_TRUE(holder->LoadPageLayout(99, &missing, FALSE));
  EXPECT_EQ(missing.GetCount(), 0);
}

TEST(CResHolderLayout, WizardAttributeFiltersControls) {
  SkinFixture skin;
  // wizard="1" means wizard only, any other value tried here means outside the wizard only, and no
  // attribute means both.
  auto holder = HolderWithPages(skin, Page(9, Control("button", 1, 0, " wizard=\"1\"") + Control("button", 2, 0, " wizard=\"0\"") +
                                                  Control("button", 3, 0, " wizard=\"yes\"") + Control("button", 4)));
  struct Case {
    BOOL wizard;
    std::vector<int> ids;
  } cases[] = {{TRUE, {1, 4}}, {FALSE, {2, 3, 4}}};
  for (const Case& c : cases) {
    CUiCtrlList list;
    ASSERT_TRUE(holder->LoadPageLayout(9, &list, c.wizard));
    EXPECT_EQ(Field(list, &UiCtrlDesc::id), c.ids) << c.wizard;
  }
}

// Country 61 changes pages 130 and 122 and leaves 131 alone; country 1 changes none of them.
TEST(CResHolderLayout, CountryRulesOnTwoPages) {
  std::string five, ten;
  // Each y is ten times the control's position, so the expected ys show whether a control kept its
  // place or was moved.
  for (int i = 0; i < 5; ++i) five += Control("button", 100 + i, 10 * i);
  for (int i = 0; i < 10; ++i) ten += Control("button", 200 + i, 10 * i);
  SkinFixture skin;
  // The second, empty element for page 130 adds no controls, so the rule still sees five.
  auto holder = HolderWithPages(skin, Page(130, five) + Page(122, ten) + Page(131, five) +
                                          Page(130, "") + "<page id=\"200\">" + Control("label", 1) + Control("label", 2, 30) + "</page>");
  struct Case {
    int country;
    int page;
    std::vector<int> ids;
    std::vector<int> ys;
  } cases[] = {
      {61, 130, {100, 104}, {0, 10}},
      {1, 130, {100, 101, 102, 103, 104}, {0, 10, 20, 30, 40}},
      {61, 122, {200, 201, 202, 203, 204, 205, 206, 207, 209}, {0, 10, 20, 30, 40, 50, 60, 70, 90}},
      {1, 122, {200, 201, 202, 203, 204, 205, 206, 207, 208, 209}, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {61, 131, {100, 101, 102, 103, 104}, {0, 10, 20, 30, 40}},
  };
  for (const Case& c : cases) {
    // The country takes effect at the next page load, with no new Init.
    holder->SetCountryCode(c.country);
    CUiCtrlList list;
    ASSERT_TRUE(holder->LoadPageLayout(c.page, &list, FALSE));
    const std::vector<int> ids = Field(list, &UiCtrlDesc::id), ys = Field(list, &UiCtrlDesc::y);
    EXPECT_EQ(ids, c.ids) << c.country << "/" << c.page;
    EXPECT_EQ(ys, c.ys) << c.country << "/" << c.page;
  }
}

// The page 130 rule needs more than two controls to act: here neither is removed and the last one
// keeps its y of 50.
TEST(CResHolderLayout, CountryRuleKeepsAPageOfTwo) {
  SkinFixture skin;
  auto holder = HolderWithPages(skin, Page(130, Control("label", 1, 5) + Control("label", 2, 50)));
  holder->SetCountryCode(61);
  CUiCtrlList list;
  ASSERT_TRUE(holder->LoadPageLayout(130, &list, FALSE));
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(1)->y, 50);
}

TEST(CResHolderLayout, FontsOverlayTheListDefaults) {
  SkinFixture skin;
  auto holder = HolderWithPages(
      skin, Page(3, "<titlefont><weight>700</weight></titlefont>"
                    "<ctrlfont><height>-30</height><italic>1</italic><facename>" + std::string(40, 'F') + "</facename></ctrlfont>"));
  // The page sets only a title weight and a few control font fields, and has no subtitle font, so
  // the three fonts show three ways of filling in.
  CUiCtrlList list;
  ASSERT_TRUE(holder->LoadPageLayout(3, &list, FALSE));
  LOGFONT title{}, subtitle{}, ctrl{};
  list.GetTitleFont(&title);
  list.GetSubtitleFont(&subtitle);
  list.GetCtrlFont(&ctrl);
  // The title font exists on the page, so its face name is already set when GetTitleFont runs and
  // the list's fallback height of 112 is not used: height and character set stay 0.
  EXPECT_EQ(title.lfHeight, 0);
  EXPECT_EQ(title.lfWeight, 700);
  EXPECT_EQ(title.lfCharSet, 0);
  EXPECT_STREQ(title.lfFaceName, L"MS Shell Dlg");
  // No subtitle font was read, so the list supplies its own height of 26 and character set 1.
  EXPECT_EQ(subtitle.lfHeight, 26);
  EXPECT_EQ(subtitle.lfCharSet, 1);
  EXPECT_EQ(ctrl.lfHeight, -30);
  EXPECT_EQ(ctrl.lfItalic, 1);
  // The 40 letters are cut to 31, because LF_FACESIZE is 32 including the terminator.
  EXPECT_EQ(std::wstring(ctrl.lfFaceName), std::wstring(31, L'F'));
}

TEST(CResHolderLayout, TabsCarryTheirOwnControls) {
  SkinFixture skin;
  // Button 3880 stands outside the tabs and is not part of the tab list. The second tab has no id
  // or caption, and page 175 holds the unknown type "list".
  auto holder = HolderWithPages(
      skin, Page(174, Control("button", 3880) + "<tab id=\"1\" caption=\"12\">" + Control("label", 1) +
                          Control("combobox", 2, 0, " wizard=\"1\"") + "</tab><tab>" + Control("editbox", 3) +
                          "</tab>") +
                Page(175, "<tab id=\"1\">" + Control("list", 1) + "</tab>"));
  CUiTabCtrlList tabs;
  ASSERT_TRUE(holder->LoadPageTabs(174, FALSE, &tabs));
  ASSERT_EQ(tabs.GetCount(), 2);
  EXPECT_EQ(tabs.GetAt(0)->id, 1);
  EXPECT_EQ(tabs.GetAt(0)->captionId, 12);
  // The combo box is marked wizard="1" and the tabs are loaded with FALSE, so only the label is
  // left.
  EXPECT_EQ(tabs.GetAt(0)->ctrls.GetCount(), 1);
  EXPECT_EQ(tabs.GetAt(1)->id, 0);
  EXPECT_EQ(tabs.GetAt(1)->ctrls.GetAt(0)->type, UICTRL_EDITBOX);
  CUiTabCtrlList broken;
  EXPECT_FALSE(holder->LoadPageTabs(175, FALSE, &broken));
  // A null output list fails even for a page that loads.
  EXPECT_FALSE(holder->LoadPageTabs(174, FALSE, nullptr));
}

// Without Init there are no pages to search, so both calls fail, unlike a missing page in a loaded
// skin.
TEST(CResHolderLayout, NothingLoadedFails) {
  CResHolder holder(L"/nonexistent", L"Res.xml", 1033, 0);
  CUiCtrlList list;
  CUiTabCtrlList tabs;
  EXPECT_FALSE(holder.LoadPageLayout(1, &list, FALSE));
  EXPECT_FALSE(holder.LoadPageTabs(1, FALSE, &tabs));
}

// The page index keeps the queries' meaning: a page's elements in document order (two elements
// of one id read as one page, fonts from the first that has one), and a page found only by its
// number written plainly.
TEST(CResHolderLayout, PagesOfOneIdReadAsOneAndOnlyPlainNumbersAreFound) {
  SkinFixture skin;
  auto holder = HolderWithPages(
      skin, Page(7, Control("label", 1)) + Page(8, Control("label", 2)) +
                Page(7, "<ctrlfont><height>41</height></ctrlfont>" + Control("button", 3)) +
                "<page id=\"09\">" + Control("label", 4) + "</page>");
  CUiCtrlList seven;
  ASSERT_TRUE(holder->LoadPageLayout(7, &seven, FALSE));
  // Controls 1 and 3 come from two elements that page 8 separates in the file.
  EXPECT_EQ(Field(seven, &UiCtrlDesc::id), (std::vector<int>{1, 3}));
  LOGFONT font{};
  seven.GetCtrlFont(&font);
  // The first element of page 7 has no control font, so the height comes from the second.
  EXPECT_EQ(font.lfHeight, 41);
  CUiCtrlList nine;
  ASSERT_TRUE(holder->LoadPageLayout(9, &nine, FALSE));
  // The page written "09" is not found under 9; as with other absent pages, the call succeeds and
  // the list is empty.
  EXPECT_EQ(nine.GetCount(), 0);
}
