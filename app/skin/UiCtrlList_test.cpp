// UiCtrlList_test.cpp: the page control list's defaults, lookups and removal, and the tab list.
#include "app/skin/UiCtrlList.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "app/skin/testing/SkinFixture.h"

using zanti::skin::testing::Field;

namespace {

CUiCtrlList ListOf(std::initializer_list<int> ids) {
  CUiCtrlList list;
  for (int id : ids) {
    auto desc = CUiCtrlList::NewCtrlDesc(UICTRL_LABEL);
    desc->id = id;
    desc->y = id * 10;
    list.AddCtrlDesc(std::move(desc));
  }
  return list;
}

}  // namespace

TEST(CUiCtrlList, FontDefaultsApplyOnlyWhileTheFaceIsEmpty) {
  CUiCtrlList list;
  struct Case {
    void (CUiCtrlList::*get)(LOGFONT*);
    LONG height;
  } cases[] = {{&CUiCtrlList::GetTitleFont, 112}, {&CUiCtrlList::GetSubtitleFont, 26}, {&CUiCtrlList::GetCtrlFont, 29}};
  for (const Case& c : cases) {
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
  EXPECT_EQ(font.lfCharSet, 0);
}

TEST(CUiCtrlList, LookupsOutsideTheListAnswerNone) {
  CUiCtrlList list = ListOf({5, 7, 5});
  EXPECT_EQ(list.GetCtrlType(0), UICTRL_LABEL);
  EXPECT_EQ(list.GetCtrlType(3), UICTRL_UNKNOWN);
  EXPECT_EQ(list.GetCtrlId(-1), -1);
  EXPECT_EQ(list.GetCtrlId(1), 7);
  EXPECT_EQ(list.FindCtrlIndex(5), 0);
  EXPECT_EQ(list.FindCtrlIndex(9), -1);
  EXPECT_EQ(list.GetAt(3), nullptr);
}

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
  EXPECT_EQ(tabs.GetAt(0)->id, 100);
  EXPECT_EQ(tabs.GetTabCtrlList(0), &tabs.GetAt(0)->ctrls);
  EXPECT_EQ(tabs.GetTabCtrlList(1), nullptr);
}
