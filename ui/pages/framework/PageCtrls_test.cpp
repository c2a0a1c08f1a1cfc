// PageCtrls_test.cpp: controls made from every layout of the generated skin in each aspect class
// and both wizard forms (none missing or refused, each of its kind with its state images), and
// the image slot of each state code.
#include "ui/pages/framework/PageCtrls.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/win/testing/WinFixture.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/EffectButton.h"
#include "ui/controls/FileListLabel.h"
#include "ui/controls/Label.h"
#include "ui/controls/SlideButton.h"
#include "ui/controls/SlideCheckBox.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::ImageSlot;
using zanti::pages::SlotOfCode;
using zanti::pages::testing::PageHarness;

std::vector<int> LayoutIds() {
  std::ifstream in(std::string(ZANTI_SOURCE_DIR) + "/data/tools/skin/required/layouts.tsv");
  std::vector<int> ids;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    ids.push_back(std::stoi(line));
  }
  return ids;
}

const std::type_info& ExpectedClass(const UiCtrlDesc& d) {
  const bool mode = d.mode != 0;
  switch (d.type) {
    case UICTRL_BUTTON: return typeid(CEffectButton);
    case UICTRL_SLIDEBUTTON: return typeid(CSlideButton);
    case UICTRL_RADIO:
    case UICTRL_CHECKBOX: return mode ? typeid(CSlideCheckBox) : typeid(CCheckBox);
    case UICTRL_COMBOBOX: return typeid(CBitmapComboBox);
    case UICTRL_EDITBOX: return typeid(CEditControl);
    default: return mode ? typeid(CFileListLabel) : typeid(CLabel);
  }
}

class EveryLayout : public zplatform::win::testing::WinTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLayout, MakesEachControlOfItsKindWithItsImages) {
  const int aspect = GetParam();
  PageHarness harness(aspect);
  const std::vector<int> layouts = LayoutIds();
  ASSERT_GT(layouts.size(), 100u);
  int controls = 0;
  for (int id : layouts) {
    for (bool wizard : {false, true}) {
      SCOPED_TRACE("layout " + std::to_string(id) + (wizard ? ", wizard" : ""));
      auto page = harness.MakePage(id);
      if (wizard) page->SetWizardStep();
      ASSERT_TRUE(page->Activated());
      const CUiCtrlList* list = page->GetCtrlList();
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(static_cast<int>(page->GetCtrlTable().size()), list->GetCount()) << "a control was left out";
      for (int i = 0; i < list->GetCount(); ++i) {
        const UiCtrlDesc& d = *list->GetAt(i);
        const PageCtrlEntry& entry = page->GetCtrlTable()[static_cast<size_t>(i)];
        ASSERT_NE(entry.pWnd->GetSafeHwnd(), nullptr);
        EXPECT_EQ(entry.pWnd->GetDlgCtrlID(), d.id);
        EXPECT_EQ(entry.nType, d.type);
        const CWnd* wnd = entry.pWnd.get();
        EXPECT_EQ(typeid(*wnd), ExpectedClass(d)) << "control " << d.id;
        EXPECT_EQ(entry.pWnd->IsWindowVisible() != FALSE, d.visible == 1) << "control " << d.id;
        // A wizard step outside a running wizard counts as the first: its back button is off.
        const bool enabled = d.enabled != 0 && !(wizard && d.id == 3811);
        EXPECT_EQ(entry.pWnd->IsWindowEnabled() != FALSE, enabled) << "control " << d.id;
        const auto& ctrl = static_cast<const CCommonControl&>(*entry.pWnd);
        EXPECT_EQ(ctrl.GetControlSize(), CSize(d.width, d.height));
        for (const UiCtrlState& s : d.states) {
          const ImageSlot slot = SlotOfCode(d.type, d.mode, s.state, 1033);
          if (slot.nSlot < 0) continue;
          ASSERT_LT(slot.nSlot, ctrl.GetImageCount()) << "control " << d.id << " state " << s.state;
          EXPECT_NE(ctrl.GetImage(slot.nSlot), nullptr) << "control " << d.id << " state " << s.state;
        }
        ++controls;
      }
      page->Deactivated();
      EXPECT_EQ(harness.Frame().GetWindow(GW_CHILD), nullptr);
    }
  }
  EXPECT_GT(controls, 1000);
}

INSTANTIATE_TEST_SUITE_P(PageCtrls, EveryLayout, ::testing::Values(0, 1, 2, 3));

// --- image slots ---

struct SlotCase {
  int type, mode, code, language;
  int slot;
  bool alpha, alphaFirst;
};

const SlotCase kSlotCases[] = {
    {UICTRL_BUTTON, 0, 0, 1033, 0, false, false},       {UICTRL_BUTTON, 0, 1, 1033, 3, false, false},
    {UICTRL_BUTTON, 0, 2, 1033, 1, false, false},       {UICTRL_BUTTON, 0, 3, 1033, 2, false, false},
    {UICTRL_BUTTON, 0, 44, 1033, -1, false, false},     {UICTRL_SLIDEBUTTON, 0, 40, 1033, 4, true, false},
    {UICTRL_SLIDEBUTTON, 0, 41, 1033, 13, false, false}, {UICTRL_SLIDEBUTTON, 0, 42, 1033, 7, false, false},
    {UICTRL_SLIDEBUTTON, 0, 43, 1033, 10, true, false}, {UICTRL_SLIDEBUTTON, 0, 51, 1033, 12, true, false},
    {UICTRL_SLIDEBUTTON, 0, 49, 1033, 15, false, false}, {UICTRL_RADIO, 0, 4, 1033, 4, false, false},
    {UICTRL_RADIO, 0, 5, 1033, 10, false, false},       {UICTRL_RADIO, 0, 8, 1033, 5, false, false},
    {UICTRL_RADIO, 0, 11, 1033, 9, false, false},       {UICTRL_CHECKBOX, 0, 4, 1033, 4, false, true},
    {UICTRL_CHECKBOX, 0, 6, 1033, 6, false, false},     {UICTRL_CHECKBOX, 0, 11, 1033, 9, false, true},
    {UICTRL_CHECKBOX, 0, 52, 1033, -1, false, false},   {UICTRL_CHECKBOX, 1, 52, 1033, 12, true, false},
    {UICTRL_CHECKBOX, 1, 53, 1033, 21, false, false},   {UICTRL_RADIO, 1, 63, 1033, 20, true, false},
    {UICTRL_RADIO, 1, 64, 1033, 24, true, false},       {UICTRL_RADIO, 1, 73, 1033, 35, false, false},
    {UICTRL_RADIO, 1, 74, 1033, 29, false, false},      {UICTRL_RADIO, 1, 75, 1033, 32, true, false},
    {UICTRL_RADIO, 1, 4, 1033, -1, false, false},       {UICTRL_COMBOBOX, 0, 12, 1033, 0, false, false},
    {UICTRL_COMBOBOX, 0, 13, 1033, 3, false, false},    {UICTRL_COMBOBOX, 0, 21, 1033, 6, false, false},
    {UICTRL_COMBOBOX, 0, 25, 1033, 7, false, false},    {UICTRL_COMBOBOX, 0, 16, 1033, -1, false, false},
    {UICTRL_COMBOBOX, 0, 22, 1033, -1, false, false},   {UICTRL_COMBOBOX, 0, 29, 1033, -1, false, false},
    {UICTRL_COMBOBOX, 0, 32, 1033, 16, false, false},   {UICTRL_COMBOBOX, 0, 34, 1033, 8, false, false},
    {UICTRL_COMBOBOX, 0, 39, 1033, 13, false, false},   {UICTRL_COMBOBOX, 0, 34, 1025, 12, false, false},
    {UICTRL_COMBOBOX, 0, 35, 1025, 13, false, false},   {UICTRL_COMBOBOX, 0, 36, 1025, 10, false, false},
    {UICTRL_COMBOBOX, 0, 38, 1025, 8, false, false},    {UICTRL_COMBOBOX, 0, 39, 1025, 9, false, false},
    {UICTRL_EDITBOX, 0, 0, 1033, -1, false, false},     {UICTRL_LABEL, 0, 0, 1033, -1, false, false},
};

TEST(PageCtrlSlots, EachStateCodeFillsItsControlsSlot) {
  for (const SlotCase& c : kSlotCases) {
    const ImageSlot slot = SlotOfCode(c.type, c.mode, c.code, c.language);
    SCOPED_TRACE("type " + std::to_string(c.type) + " mode " + std::to_string(c.mode) + " code " +
                 std::to_string(c.code) + " language " + std::to_string(c.language));
    EXPECT_EQ(slot.nSlot, c.slot);
    if (slot.nSlot < 0) continue;
    EXPECT_EQ(slot.bAlpha, c.alpha);
    EXPECT_EQ(slot.bAlphaFirst, c.alphaFirst);
  }
}

}  // namespace

namespace {

// --- what a description sets on its control ---

struct CreateCase {
  const char* name;
  DWORD language;
  int type, mode, align, multiLine, visible, enabled;
  UINT formatAdded;    // bits the format must hold beyond the control's own
  bool exactFormat;    // the format is exactly formatAdded
  int rightToLeft;     // -1: not looked at
  DWORD style;         // style bits the window must carry
};

constexpr UINT kRtlRight = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
constexpr UINT kRtlCentre = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

const CreateCase kCreateCases[] = {
    {"LabelAlignRightAddsRight", 1033, UICTRL_LABEL, 0, 4, 0, 1, 1, DT_RIGHT, false, -1, 0},
    {"LabelAlignCentreAddsCentre", 1033, UICTRL_LABEL, 0, 2, 0, 1, 1, DT_CENTER, false, -1, 0},
    {"LabelAlignThreeAddsNothing", 1033, UICTRL_LABEL, 0, 3, 0, 1, 1, 0, false, -1, 0},
    {"ComboModeTwoDropsDown", 1033, UICTRL_COMBOBOX, 2, 0, 0, 1, 1, 0, false, -1, 2},
    {"MultiLineEdit", 1033, UICTRL_EDITBOX, 0, 0, 1, 1, 1, 0, false, -1, 4},
    {"HiddenAndDisabledAsDescribed", 1033, UICTRL_BUTTON, 0, 0, 0, 0, 0, 0, false, FALSE, 0},
    {"RightToLeftButton", 1025, UICTRL_BUTTON, 0, 0, 0, 1, 1, kRtlRight, true, TRUE, 0},
    {"RightToLeftCheckBox", 1025, UICTRL_CHECKBOX, 0, 0, 0, 1, 1, kRtlRight, true, TRUE, 0},
    {"RightToLeftRadioIsCentred", 1025, UICTRL_RADIO, 0, 0, 0, 1, 1, kRtlCentre, true, TRUE, 0},
    {"RightToLeftSlidingRadioKeepsItsDirection", 1025, UICTRL_RADIO, 1, 0, 0, 1, 1, kRtlCentre, true, FALSE, 0},
    {"RightToLeftSlidingSwitchIsCentred", 1025, UICTRL_CHECKBOX, 1, 0, 0, 1, 1, kRtlCentre, true, FALSE, 0},
    {"RightToLeftRightAlignedLabel", 1025, UICTRL_LABEL, 0, 4, 0, 1, 1, kRtlRight, true, TRUE, 0},
};

// The text format a control of the type has by itself.
UINT MakeDefaultFormat(int type, int mode) {
  switch (type) {
    case UICTRL_BUTTON: return CEffectButton().m_nTextFormat;
    case UICTRL_SLIDEBUTTON: return CSlideButton().m_nTextFormat;
    case UICTRL_RADIO: return mode ? CSlideCheckBox(TRUE, TRUE).m_nTextFormat : CCheckBox(TRUE, TRUE).m_nTextFormat;
    case UICTRL_CHECKBOX: return mode ? CSlideCheckBox(FALSE, TRUE).m_nTextFormat : CCheckBox(FALSE, TRUE).m_nTextFormat;
    case UICTRL_COMBOBOX: return CBitmapComboBox().m_nTextFormat;
    case UICTRL_EDITBOX: return CEditControl().m_nTextFormat;
    default: return mode ? CFileListLabel().m_nTextFormat : CLabel().m_nTextFormat;
  }
}

class CreateCtrls : public zplatform::win::testing::WinTest {};

TEST_F(CreateCtrls, ControlsCarryWhatTheirDescriptionSays) {
  for (const CreateCase& c : kCreateCases) {
    SCOPED_TRACE(c.name);
    PageHarness harness(0, c.language);
    auto page = harness.MakePage(1);
    CUiCtrlList list;
    auto desc = CUiCtrlList::NewCtrlDesc(c.type);
    desc->id = 3500;
    desc->mode = c.mode;
    desc->captionAlign = c.align;
    desc->multiLine = c.multiLine;
    desc->visible = c.visible;
    desc->enabled = c.enabled;
    desc->x = 100;
    desc->y = 200;
    desc->width = 300;
    desc->height = 40;
    list.AddCtrlDesc(std::move(desc));
    PageCtrlTable table;
    ASSERT_TRUE(page->CreateCtrls(&list, table));
    ASSERT_EQ(table.size(), 1u);
    auto& ctrl = static_cast<CCommonControl&>(*table[0].pWnd);
    // The same control made plainly shows what the control brings itself.
    const UINT own = MakeDefaultFormat(c.type, c.mode);
    if (c.exactFormat) {
      EXPECT_EQ(ctrl.m_nTextFormat, c.formatAdded);
    } else {
      EXPECT_EQ(ctrl.m_nTextFormat, own | c.formatAdded);
    }
    if (c.rightToLeft >= 0) {
      EXPECT_EQ(ctrl.m_bRightToLeft, c.rightToLeft);
    }
    EXPECT_EQ(ctrl.GetStyle() & c.style, c.style);
    EXPECT_EQ(ctrl.IsWindowVisible() != FALSE, c.visible == 1);
    EXPECT_EQ(ctrl.IsWindowEnabled() != FALSE, c.enabled == 1);
    CRect rect;
    ctrl.GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(100, 200, 400, 240));
    EXPECT_EQ(ctrl.GetControlFont(), page->GetCtrlFont());
  }
}

TEST_F(CreateCtrls, RightToLeftComboTradesItsDropDownPieces) {
  PageHarness harness(0, 1025);
  auto page = harness.MakePage(1);
  CUiCtrlList list;
  auto desc = CUiCtrlList::NewCtrlDesc(UICTRL_COMBOBOX);
  desc->id = 3500;
  desc->width = 300;
  desc->height = 40;
  desc->states.push_back({34, kResizeGripImage, 0});  // "PopupLeftEnabled"
  list.AddCtrlDesc(std::move(desc));
  PageCtrlTable table;
  ASSERT_TRUE(page->CreateCtrls(&list, table));
  ASSERT_EQ(table.size(), 1u);
  auto& ctrl = static_cast<CCommonControl&>(*table[0].pWnd);
  ASSERT_GT(ctrl.GetImageCount(), 12);
  EXPECT_NE(ctrl.GetImage(12), nullptr);
  EXPECT_EQ(ctrl.GetImage(8), nullptr);
}

TEST_F(CreateCtrls, ADescriptionWithAStateOfAnotherFamilyIsLeftOut) {
  PageHarness harness(0, 1033);
  auto page = harness.MakePage(1);
  CUiCtrlList list;
  const struct {
    int type, id, code;
  } descs[] = {
      {UICTRL_BUTTON, 3500, 4},    // "checkEnabled" on a button
      {UICTRL_BUTTON, 3501, 0},
      {UICTRL_COMBOBOX, 3502, 40},  // a slide button's piece on a combo box
      {UICTRL_LABEL, 3503, 4},      // labels take no states and ignore them
  };
  for (const auto& d : descs) {
    auto desc = CUiCtrlList::NewCtrlDesc(d.type);
    desc->id = d.id;
    desc->width = 100;
    desc->height = 40;
    desc->states.push_back({d.code, kResizeGripImage, 0});
    list.AddCtrlDesc(std::move(desc));
  }
  PageCtrlTable table;
  ASSERT_TRUE(page->CreateCtrls(&list, table));
  std::vector<int> ids;
  for (const PageCtrlEntry& entry : table) ids.push_back(entry.pWnd->GetDlgCtrlID());
  EXPECT_EQ(ids, (std::vector<int>{3501, 3503}));
  EXPECT_NE(static_cast<CCommonControl&>(*table[0].pWnd).GetImage(0), nullptr) << "the image the info gave";
}

}  // namespace
