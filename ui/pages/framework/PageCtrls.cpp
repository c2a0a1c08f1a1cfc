// PageCtrls.cpp: a page's skinned controls made from its layout's descriptions, laid out in
// design units and destroyed again; and the image slot each state code fills.
#include "ui/pages/framework/PageCtrls.h"

#include <new>
#include <utility>
#include <vector>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/EffectButton.h"
#include "ui/controls/FileListLabel.h"
#include "ui/controls/Label.h"
#include "ui/controls/SlideButton.h"
#include "ui/controls/SlideCheckBox.h"
#include "ui/pages/framework/MorlPage.h"

namespace zanti::pages {

namespace {

constexpr int kRightToLeftLanguage = 1025;
constexpr DWORD kComboDropDown = 2;  // CBS_DROPDOWN
constexpr DWORD kEditMultiLine = 4;  // ES_MULTILINE

// Slots of a four-state group (enabled, disabled, pushed, focused) of a piece, the enabled and
// focused images with alpha.
ImageSlot PieceSlot(int offset, int normal, int disabled, int pressed, int focus) {
  switch (offset) {
    case 0: return {normal, true, false};
    case 1: return {disabled, false, false};
    case 2: return {pressed, false, false};
    default: return {focus, true, false};
  }
}

}  // namespace

ImageSlot SlotOfCode(int type, int mode, int code, int language) {
  const bool sliding = mode != 0;
  switch (type) {
    case UICTRL_BUTTON: {
      static constexpr int kSlots[4] = {0, 3, 1, 2};
      if (code >= 0 && code <= 3) return {kSlots[code], false, false};
      return {};
    }
    case UICTRL_SLIDEBUTTON:
      if (code >= 40 && code <= 51) {
        const int piece = (code - 40) / 4;
        return PieceSlot((code - 40) % 4, 4 + piece, 13 + piece, 7 + piece, 10 + piece);
      }
      return {};
    case UICTRL_RADIO:
    case UICTRL_CHECKBOX:
      if (!sliding && code >= 4 && code <= 11) {
        static constexpr int kSlots[8] = {4, 10, 6, 8, 5, 11, 7, 9};
        // Normal and focus images of a check box are tried with alpha first.
        const bool tryAlpha = type == UICTRL_CHECKBOX && (code == 4 || code == 7 || code == 8 || code == 11);
        return {kSlots[code - 4], false, tryAlpha};
      }
      if (sliding && code >= 52 && code <= 75) {
        const int piece = (code - 52) / 4;
        const int offset = (code - 52) % 4;
        if (piece < 3) return PieceSlot(offset, 12 + piece, 21 + piece, 15 + piece, 18 + piece);
        return PieceSlot(offset, 24 + piece - 3, 33 + piece - 3, 27 + piece - 3, 30 + piece - 3);
      }
      return {};
    case UICTRL_COMBOBOX: {
      switch (code) {
        case 12: return {0, false, false};
        case 13: return {3, false, false};
        case 14: return {1, false, false};
        case 15: return {2, false, false};
        case 20: return {4, false, false};
        case 24: return {5, false, false};
        case 21: return {6, false, false};
        case 25: return {7, false, false};
        case 28: return {14, false, false};
        case 30: return {15, false, false};
        case 32: return {16, false, false};
        default: break;
      }
      if (code >= 34 && code <= 39) {
        int slot = 8 + (code - 34);
        // Right to left: the drop-down's left and right pieces trade places.
        if (language == kRightToLeftLanguage && code != 36 && code != 37) slot = code <= 35 ? slot + 4 : slot - 4;
        return {slot, false, false};
      }
      return {};
    }
    default: return {};
  }
}

namespace {

// What creation takes from the info record of a description's type.
struct CtrlBuild {
  int type = UICTRL_UNKNOWN;
  UiCtrlInfo head;
  CString caption;
  int mode = 0;
  int align = 0;
  int multiline = 0;
  std::vector<std::pair<int, int>> images;  // (state code, image id), image id not 0
};

template <typename Info>
void TakeImages(const Info& info, int first, int last, CtrlBuild& build) {
  for (int code = first; code <= last; ++code)
    if (const int image = info.ImageOf(code)) build.images.emplace_back(code, image);
}

// False when the info getter of the type refuses the description (a state of another family).
bool FillBuild(const CUiCtrlList& list, int index, CtrlBuild& build) {
  build.type = list.GetCtrlType(index);
  switch (build.type) {
    case UICTRL_BUTTON:
    case UICTRL_SLIDEBUTTON: {
      UiButtonInfo info;
      if (!list.GetButtonInfo(index, info)) return false;
      build.head = info;
      build.caption = info.caption;
      TakeImages(info, 0, 3, build);
      TakeImages(info, 40, 51, build);
      return true;
    }
    case UICTRL_RADIO:
    case UICTRL_CHECKBOX: {
      UiCheckInfo info;
      const BOOL got = build.type == UICTRL_RADIO ? list.GetRadioInfo(index, info) : list.GetCheckBoxInfo(index, info);
      if (!got) return false;
      build.head = info;
      build.caption = info.caption;
      build.mode = info.mode;
      TakeImages(info, 4, 11, build);
      TakeImages(info, 52, 75, build);
      return true;
    }
    case UICTRL_COMBOBOX: {
      UiComboInfo info;
      if (!list.GetComboInfo(index, info)) return false;
      build.head = info;
      build.mode = info.mode;
      TakeImages(info, 12, 39, build);
      return true;
    }
    case UICTRL_EDITBOX: {
      UiEditInfo info;
      if (!list.GetEditInfo(index, info)) return false;
      build.head = info;
      build.multiline = info.multiline;
      return true;
    }
    case UICTRL_LABEL: {
      UiLabelInfo info;
      if (!list.GetLabelInfo(index, info)) return false;
      build.head = info;
      build.caption = info.caption;
      build.mode = info.mode;
      build.align = info.align;
      return true;
    }
    default: return false;
  }
}

// The control object of a description; null for a type without a control.
std::unique_ptr<CCommonControl> MakeControl(const CtrlBuild& build) {
  const bool sliding = build.mode != 0;
  switch (build.type) {
    case UICTRL_BUTTON: return std::make_unique<CEffectButton>();
    case UICTRL_SLIDEBUTTON: return std::make_unique<CSlideButton>();
    case UICTRL_RADIO:
      if (sliding) return std::make_unique<CSlideCheckBox>(TRUE, TRUE);
      return std::make_unique<CCheckBox>(TRUE, TRUE);
    case UICTRL_CHECKBOX:
      if (sliding) return std::make_unique<CSlideCheckBox>(FALSE, TRUE);
      return std::make_unique<CCheckBox>(FALSE, TRUE);
    case UICTRL_COMBOBOX: return std::make_unique<CBitmapComboBox>();
    case UICTRL_EDITBOX: return std::make_unique<CEditControl>();
    case UICTRL_LABEL:
      if (sliding) return std::make_unique<CFileListLabel>();
      return std::make_unique<CLabel>();
    default: return nullptr;
  }
}

// Right-to-left text format: radios and sliding switches centre their caption, and a sliding
// switch keeps its own direction.
void ApplyRightToLeft(const CtrlBuild& build, CCommonControl& ctrl) {
  const bool sliding = build.mode != 0 && (build.type == UICTRL_RADIO || build.type == UICTRL_CHECKBOX);
  const bool centred = build.type == UICTRL_RADIO || (sliding && build.type == UICTRL_CHECKBOX);
  ctrl.m_nTextFormat = DT_SINGLELINE | DT_VCENTER | (centred ? DT_CENTER : DT_RIGHT);
  ctrl.m_bRightToLeft = sliding ? FALSE : TRUE;
}

BOOL CreateWindowOf(const CtrlBuild& build, CCommonControl& ctrl, DWORD style, const CRect& rect, CWnd* parent) {
  const UINT id = static_cast<UINT>(build.head.id);
  switch (build.type) {
    case UICTRL_BUTTON:
    case UICTRL_SLIDEBUTTON:
    case UICTRL_RADIO:
    case UICTRL_CHECKBOX:
      return static_cast<CEffectButton&>(ctrl).Create(build.caption, style, rect, parent, id);
    case UICTRL_COMBOBOX:
      return static_cast<CBitmapComboBox&>(ctrl).Create(style, rect, parent, id);
    case UICTRL_EDITBOX:
      return static_cast<CEditControl&>(ctrl).Create(style, rect, parent, id);
    case UICTRL_LABEL:
      return static_cast<CLabel&>(ctrl).Create(build.caption, style, rect, parent, id);
    default: return FALSE;
  }
}

void PlaceImages(CMorlPage& page, const CtrlBuild& build, CCommonControl& ctrl, CDC* dc, int language) {
  for (const auto& [code, imageId] : build.images) {
    const ImageSlot slot = SlotOfCode(build.type, build.mode, code, language);
    if (slot.nSlot < 0) continue;
    std::unique_ptr<CBitmap> bitmap;
    if (slot.bAlpha || slot.bAlphaFirst) bitmap = page.LoadAlphaBitmapById(dc, imageId);
    if (!bitmap && !slot.bAlpha) bitmap = page.LoadBitmapById(dc, imageId);
    if (!bitmap) continue;
    delete ctrl.SetImage(slot.nSlot, bitmap.release());
  }
}

}  // namespace

}  // namespace zanti::pages

using namespace zanti::pages;

BOOL CMorlPage::CreateCtrls(CUiCtrlList* list, PageCtrlTable& table) {
  CWnd* parent = GetFrameWnd();
  if (list == nullptr || parent == nullptr || parent->GetSafeHwnd() == nullptr) return FALSE;
  DWORD language = 0;
  if (CMorlConfigure* config = GetConfigure()) config->GetCurrentLanguage(&language);
  CDC* dc = GetFrameDC();
  BOOL result = TRUE;
  for (int i = 0; i < list->GetCount(); ++i) {
    CtrlBuild build;
    // A description holding a state of another family is left out.
    if (!FillBuild(*list, i, build)) continue;
    const UiCtrlInfo& head = build.head;
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (head.tabstop) style |= WS_TABSTOP;
    std::unique_ptr<CCommonControl> ctrl;
    try {
      ctrl = MakeControl(build);
    } catch (const std::bad_alloc&) {
      result = FALSE;
      break;
    }
    if (!ctrl) continue;
    ctrl->SetControlSize(head.width, head.height);
    CRect rect;
    ScaleRect(CRect(head.posx, head.posy, head.posx + head.width, head.posy + head.height), rect);
    if (language == kRightToLeftLanguage) ApplyRightToLeft(build, *ctrl);
    PlaceImages(*this, build, *ctrl, dc, static_cast<int>(language));
    if (build.type == UICTRL_COMBOBOX && build.mode == 2) style |= kComboDropDown;
    if (build.type == UICTRL_EDITBOX && build.multiline) style |= kEditMultiLine;
    if (!CreateWindowOf(build, *ctrl, style, rect, parent)) continue;
    ctrl->EnableWindow(head.enable ? TRUE : FALSE);
    ctrl->ShowWindow(head.visible == 1 ? SW_SHOW : SW_HIDE);
    ctrl->SetControlFont(&m_CtrlFont);
    if (build.type == UICTRL_LABEL) {
      if (build.align == 2) ctrl->m_nTextFormat |= DT_CENTER;
      if (build.align == 4) ctrl->m_nTextFormat |= DT_RIGHT;
    }
    table.push_back(PageCtrlEntry{build.type, std::move(ctrl)});
  }
  ReleaseFrameDC(dc);
  return result;
}

void CMorlPage::DestroyCtrls() {
  for (PageCtrlEntry& entry : m_CtrlTable) {
    if (entry.nType < UICTRL_BUTTON || entry.nType > UICTRL_LABEL || !entry.pWnd) continue;
    entry.pWnd->DestroyWindow();
    entry.pWnd.reset();
  }
  m_CtrlTable.clear();
}

void CMorlPage::LayoutCtrls() {
  if (!m_pCtrlList) return;
  for (PageCtrlEntry& entry : m_CtrlTable) {
    if (!entry.pWnd || entry.pWnd->GetSafeHwnd() == nullptr) continue;
    const int index = m_pCtrlList->FindCtrlIndex(entry.pWnd->GetDlgCtrlID());
    const UiCtrlDesc* desc = m_pCtrlList->GetAt(index);
    if (desc == nullptr) continue;
    CRect rect;
    ScaleRect(CRect(desc->x, desc->y, desc->x + desc->width, desc->y + desc->height), rect);
    entry.pWnd->MoveWindow(&rect, TRUE);
  }
}
