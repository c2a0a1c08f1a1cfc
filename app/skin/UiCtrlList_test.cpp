// UiCtrlList_test.cpp: the page control list's defaults, lookups and removal, and the tab list.
#include "app/skin/UiCtrlList.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "app/skin/testing/SkinFixture.h"

using zanti::skin::testing::Field;

namespace {

// Checks the control list and the tab list through their public calls, on small lists built in
// memory. ListOf makes labels whose y is ten times their id, so a moved or removed entry shows in
// the ids and the y values alike. OneDesc makes a single filled description that the info getters
// read, and ExpectHead checks the part their records share. Each test builds its own lists, so
// none depends on what another left behind.
CUiCtrlList ListOf(std::initializer_list<int> ids) {
  CUiCtrlList list;
  for (int id : ids) {
    auto desc = CUiCtrlList::NewCtrlDesc(UICTRL_LABEL);
    desc->id = id;
    desc->y = id * 10;
    // The list takes the description over and desc is null afterwards, so the fields have to be
    // set before this call.
    list.AddCtrlDesc(std::move(desc));
  }
  return list;
}

}  // namespace

TEST(CUiCtrlList, FontDefaultsApplyOnlyWhileTheFaceIsEmpty) {
  CUiCtrlList list;
  struct Case {
    // Member pointers let the three getters run through the same checks; only the default height
    // differs between them.
    void (CUiCtrlList::*get)(LOGFONT*);
    LONG height;
  } cases[] = {{&CUiCtrlList::GetTitleFont, 112}, {&CUiCtrlList::GetSubtitleFont, 26}, {&CUiCtrlList::GetCtrlFont, 29}};
  for (const Case& c : cases) {
    // Zeroed for each getter, so one that wrote nothing would fail the checks instead of passing
    // on the previous getter's values.
    LOGFONT font{};
    (list.*c.get)(&font);
    EXPECT_EQ(font.lfHeight, c.height);
    EXPECT_EQ(font.lfCharSet, 1);
    EXPECT_STREQ(font.lfFaceName, L"MS Shell Dlg");
  }
  LOGFONT own{};
  own.lfHeight = 40;
  std::wcscpy(own.lfFaceName, L"Arial");
  list.SetCtrlFont(own);
  LOGFONT font{};
  list.GetCtrlFont(&font);
  EXPECT_EQ(font.lfHeight, 40);
  // The default would bring character set 1. The 0 of the caller's font survives because a face
  // name is present, so defaults replace a whole font and are not merged in field by field.
  EXPECT_EQ(font.lfCharSet, 0);
}

TEST(CUiCtrlList, LookupsOutsideTheListAnswerNone) {
  // Id 5 stands at index 0 and again at index 2, so the search for it below has to give the first
  // match, 0.
  CUiCtrlList list = ListOf({5, 7, 5});
  EXPECT_EQ(list.GetCtrlType(0), UICTRL_LABEL);
  // Index 3 equals the count, the first position past the end.
  EXPECT_EQ(list.GetCtrlType(3), UICTRL_UNKNOWN);
  EXPECT_EQ(list.GetCtrlId(-1), -1);
  EXPECT_EQ(list.GetCtrlId(1), 7);
  EXPECT_EQ(list.FindCtrlIndex(5), 0);
  EXPECT_EQ(list.FindCtrlIndex(9), -1);
  EXPECT_EQ(list.GetAt(3), nullptr);
}

// The list starts as ids 1 to 4 with y 10 to 40. In the first case index 3 (id 4) gets y 99 and
// then index 1 (id 2) goes, leaving 1, 3, 4 with 10, 30, 99; removing first would leave no index 3
// to move. In the other cases one index is out of range, and the half of the call with the valid
// index still takes effect.
TEST(CUiCtrlList, SetCtrlTopAndRemoveMovesThenRemoves) {
  struct Case {
    int a, y, b;
    std::vector<int> ids;
    std::vector<int> ys;
  } cases[] = {
      {3, 99, 1, {1, 3, 4}, {10, 30, 99}},
      {0, 5, 7, {1, 2, 3, 4}, {5, 20, 30, 40}},
      {9, 5, 0, {2, 3, 4}, {20, 30, 40}},
  };
  for (const Case& c : cases) {
    // The call changes the list, so each case starts from a fresh one.
    CUiCtrlList list = ListOf({1, 2, 3, 4});
    list.SetCtrlTopAndRemove(c.a, c.y, c.b);
    const std::vector<int> ids = Field(list, &UiCtrlDesc::id), ys = Field(list, &UiCtrlDesc::y);
    EXPECT_EQ(ids, c.ids) << c.a << "," << c.b;
    EXPECT_EQ(ys, c.ys) << c.a << "," << c.b;
  }
  CUiCtrlList list = ListOf({1, 2});
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
}

// Case does not matter but the space does: "SLIDE BUTTON" is a layout word while "slidebutton" is
// unknown. An empty word and a null pointer count as unknown too.
TEST(CUiCtrlList, ParseCtrlTypeWords) {
  struct Case {
    const wchar_t* word;
    int code;
  } cases[] = {{L"button", 0}, {L"SLIDE BUTTON", 1}, {L"Radio", 2}, {L"checkbox", 3}, {L"combobox", 4},
               {L"editbox", 5}, {L"label", 6}, {L"slider", 7}, {L"", 7}, {L"slidebutton", 7}, {nullptr, 7}};
  for (const Case& c : cases) EXPECT_EQ(CUiCtrlList::ParseCtrlType(c.word), c.code) << (c.word ? c.word : L"null");
}

TEST(CUiTabCtrlList, NewTabsStartUnreadAndJoinInOrder) {
  CUiTabCtrlList tabs;
  auto tab = CUiTabCtrlList::NewTabDesc();
  EXPECT_EQ(tab->id, -1);
  EXPECT_EQ(tab->captionId, -1);
  EXPECT_EQ(tab->ctrls.GetCount(), 0);
  tab->id = 100;
  EXPECT_EQ(tabs.AddTabDesc(std::move(tab)), 1);
  ASSERT_EQ(tabs.GetCount(), 1);
  // The tab is read back through the list because the local pointer gave up ownership in the call
  // above.
  EXPECT_EQ(tabs.GetAt(0)->id, 100);
  // Comparing addresses proves that the tab's own list is handed out, so changes made through the
  // pointer reach the tab.
  EXPECT_EQ(tabs.GetTabCtrlList(0), &tabs.GetAt(0)->ctrls);
  EXPECT_EQ(tabs.GetTabCtrlList(1), nullptr);
}

namespace {

// A description of the type at (10, 20) 30 x 40 with the given (code, image, colour) states.
CUiCtrlList OneDesc(int type, std::initializer_list<UiCtrlState> states) {
  CUiCtrlList list;
  auto desc = CUiCtrlList::NewCtrlDesc(type);
  desc->id = 3500;
  desc->visible = 1;
  desc->tabStop = 1;
  // Position and size all differ, so a getter that swapped two of them would fail ExpectHead. The
  // enabled field stays 0 while visible and tabStop are 1, which tells these flags apart.
  desc->x = 10;
  desc->y = 20;
  desc->width = 30;
  desc->height = 40;
  desc->checked = 1;
  desc->mode = 2;
  desc->captionAlign = 4;
  desc->multiLine = 1;
  desc->caption = L"Scan";
  desc->states = states;
  list.AddCtrlDesc(std::move(desc));
  return list;
}

// Takes the common base by reference, so it serves each record variant.
void ExpectHead(const UiCtrlInfo& info) {
  EXPECT_EQ(info.id, 3500);
  EXPECT_EQ(info.visible, 1);
  EXPECT_EQ(info.enable, 0);
  EXPECT_EQ(info.tabstop, 1);
  EXPECT_EQ(info.posx, 10);
  EXPECT_EQ(info.posy, 20);
  EXPECT_EQ(info.width, 30);
  EXPECT_EQ(info.height, 40);
}

}  // namespace

TEST(CUiCtrlList, InfoGettersRefuseIndexesOutsideTheList) {
  const CUiCtrlList list = OneDesc(UICTRL_LABEL, {});
  UiCommonInfo common;
  UiButtonInfo button;
  UiCheckInfo check;
  UiComboInfo combo;
  UiEditInfo edit;
  UiLabelInfo label;
  // With one description in the list, -1 and 1 are the nearest invalid indexes on either side. It
  // holds no states, so a refusal can only come from the index.
  for (int index : {-1, 1}) {
    EXPECT_FALSE(list.GetCommonInfo(index, common)) << index;
    EXPECT_FALSE(list.GetButtonInfo(index, button)) << index;
    EXPECT_FALSE(list.GetRadioInfo(index, check)) << index;
    EXPECT_FALSE(list.GetCheckBoxInfo(index, check)) << index;
    EXPECT_FALSE(list.GetComboInfo(index, combo)) << index;
    EXPECT_FALSE(list.GetEditInfo(index, edit)) << index;
    EXPECT_FALSE(list.GetLabelInfo(index, label)) << index;
  }
}

TEST(CUiCtrlList, ButtonInfoTakesItsFamilysImagesAndTheLaterColour) {
  UiButtonInfo info;
  // No state below has code 2, so this slot must come back as 0 and not keep the 99.
  info.images[2] = 99;  // stale values are cleared
  ASSERT_TRUE(OneDesc(UICTRL_SLIDEBUTTON, {{0, 100, 0x10}, {1, 101, 0x11}, {40, 140, 0x40}, {44, 144, 0x44}, {51, 151, 0x51}})
                  .GetButtonInfo(0, info));
  ExpectHead(info);
  EXPECT_EQ(info.checked, 1);
  EXPECT_EQ(info.caption, CString(L"Scan"));
  EXPECT_EQ(info.images[0], 100);
  EXPECT_EQ(info.images[1], 101);
  EXPECT_EQ(info.images[2], 0);
  EXPECT_EQ(info.pieceImages[0], 140);
  EXPECT_EQ(info.pieceImages[11], 151);
  // Code 44 is a piece image, kept at pieceImages[44 - 40], and ImageOf finds it by code.
  EXPECT_EQ(info.ImageOf(44), 144);
  EXPECT_EQ(info.textColors[UICLR_NORMAL], 0x44u) << "the middle piece's colour comes later";
  // Code 1 set this colour and no state with code 45 follows to replace it.
  EXPECT_EQ(info.textColors[UICLR_DISABLED], 0x11u);
  EXPECT_EQ(info.textColors[UICLR_FOCUSED], 0u) << "the right piece has no colour";
  EXPECT_FALSE(OneDesc(UICTRL_BUTTON, {{0, 100, 0}, {4, 104, 0}}).GetButtonInfo(0, info)) << "checkEnabled";
}

TEST(CUiCtrlList, CheckInfoKeepsCheckedAndUncheckedColoursApart) {
  UiCheckInfo info;
  const CUiCtrlList list =
      OneDesc(UICTRL_CHECKBOX, {{4, 104, 0x04}, {8, 108, 0x08}, {11, 111, 0x0B}, {52, 152, 0x52}, {57, 157, 0x57},
                                {69, 169, 0x69}, {75, 175, 0x75}});
  // Both getters read the same check box description, so the state codes decide whether the call
  // succeeds, not the control type.
  for (auto get : {&CUiCtrlList::GetCheckBoxInfo, &CUiCtrlList::GetRadioInfo}) {
    ASSERT_TRUE((list.*get)(0, info));
    ExpectHead(info);
    EXPECT_EQ(info.mode, 2);
    EXPECT_EQ(info.images[0], 104);
    EXPECT_EQ(info.images[7], 111);
    EXPECT_EQ(info.pieceImages[0], 152);
    EXPECT_EQ(info.pieceImages[23], 175);
    EXPECT_EQ(info.checkedColors[UICLR_NORMAL], 0x04u) << "52 is a side piece";
    // Code 57 is the second of 56-59 and so lands on the disabled colour; 69 does the same in the
    // unchecked group 68-71.
    EXPECT_EQ(info.checkedColors[UICLR_DISABLED], 0x57u);
    EXPECT_EQ(info.uncheckedColors[UICLR_NORMAL], 0x08u);
    EXPECT_EQ(info.uncheckedColors[UICLR_DISABLED], 0x69u);
    EXPECT_EQ(info.uncheckedColors[UICLR_FOCUSED], 0x0Bu) << "75 is a side piece";
  }
  // Codes 3 and 12 lie directly below and above the plain range 4-11, so these two calls test both
  // of its edges.
  EXPECT_FALSE(OneDesc(UICTRL_RADIO, {{3, 103, 0}}).GetRadioInfo(0, info));
  EXPECT_FALSE(OneDesc(UICTRL_CHECKBOX, {{12, 112, 0}}).GetCheckBoxInfo(0, info));
}

TEST(CUiCtrlList, ComboInfoColoursStopAtTheMenuArrows) {
  UiComboInfo info;
  ASSERT_TRUE(OneDesc(UICTRL_COMBOBOX, {{12, 112, 0x12}, {27, 127, 0x27}, {28, 128, 0x28}, {39, 139, 0x39}})
                  .GetComboInfo(0, info));
  ExpectHead(info);
  EXPECT_EQ(info.mode, 2);
  EXPECT_EQ(info.images[0], 112);
  EXPECT_EQ(info.images[27], 139);
  EXPECT_EQ(info.textColors[0], 0x12u);
  // Code 27 fills the last colour slot, 27 - 12 = 15. Code 28 still has an image, but its colour
  // 0x28 has no slot to go to.
  EXPECT_EQ(info.textColors[15], 0x27u);
  EXPECT_EQ(info.ImageOf(28), 128);
  EXPECT_EQ(info.ImageOf(40), 0);
  EXPECT_FALSE(OneDesc(UICTRL_COMBOBOX, {{40, 140, 0}}).GetComboInfo(0, info));
}

TEST(CUiCtrlList, CommonEditAndLabelInfoAcceptAnyStates) {
  // Codes 4 and 40 belong to different families, so the button, check and combo getters would each
  // refuse this description. The three getters used here accept it, as their records have no place
  // for state images.
  const CUiCtrlList list = OneDesc(UICTRL_LABEL, {{4, 104, 0}, {40, 140, 0}});
  UiCommonInfo common;
  ASSERT_TRUE(list.GetCommonInfo(0, common));
  ExpectHead(common);
  EXPECT_EQ(common.align, 4);
  UiEditInfo edit;
  ASSERT_TRUE(list.GetEditInfo(0, edit));
  EXPECT_EQ(edit.multiline, 1);
  UiLabelInfo label;
  ASSERT_TRUE(list.GetLabelInfo(0, label));
  ExpectHead(label);
  EXPECT_EQ(label.align, 4);
  EXPECT_EQ(label.mode, 2);
  EXPECT_EQ(label.caption, CString(L"Scan"));
}
