// UiCtrlList.cpp: the page control list and the tab list.
#include "app/skin/UiCtrlList.h"

#include <cwchar>

namespace {

// An empty face name marks a font nobody has set. A font with a face keeps all its values, even a
// height of 0; otherwise height, character set and face are filled in and the other fields stay.
void DefaultFont(LOGFONT* font, LONG height) {
  if (font->lfFaceName[0] != 0) return;
  font->lfHeight = height;
  font->lfCharSet = 1;
  std::wcsncpy(font->lfFaceName, L"MS Shell Dlg", LF_FACESIZE - 1);
  // wcsncpy adds no terminator when it fills its limit, so the last place is set by hand.
  font->lfFaceName[LF_FACESIZE - 1] = 0;
}

}  // namespace

// --- CUiCtrlList ---

void CUiCtrlList::GetTitleFont(LOGFONT* font) {
  // The default is stored in the member, not just in the caller's copy, so the getter changes the
  // list on its first call and later calls find the face set.
  DefaultFont(&m_TitleFont, 112);
  *font = m_TitleFont;
}

void CUiCtrlList::GetSubtitleFont(LOGFONT* font) {
  DefaultFont(&m_SubtitleFont, 26);
  *font = m_SubtitleFont;
}

void CUiCtrlList::GetCtrlFont(LOGFONT* font) {
  DefaultFont(&m_CtrlFont, 29);
  *font = m_CtrlFont;
}

// The position of a word is the type's number, so the words must stay in the order of the UICTRL_
// values, and a new type needs its word at the matching place before UICTRL_UNKNOWN.
int CUiCtrlList::ParseCtrlType(LPCWSTR type) {
  static const wchar_t* const kWords[] = {L"button", L"slide button", L"radio", L"checkbox",
                                          L"combobox", L"editbox", L"label"};
  // A control without a type attribute can arrive here as null and counts as unknown.
  if (!type) return UICTRL_UNKNOWN;
  CString text(type);
  for (int i = 0; i < UICTRL_UNKNOWN; ++i)
    if (text.CompareNoCase(kWords[i]) == 0) return i;
  return UICTRL_UNKNOWN;
}

// The description belongs to the caller until AddCtrlDesc takes it; one that is dropped on the way
// frees itself.
std::unique_ptr<UiCtrlDesc> CUiCtrlList::NewCtrlDesc(int type) {
  auto desc = std::make_unique<UiCtrlDesc>();
  desc->type = type;
  return desc;
}

void CUiCtrlList::AddCtrlDesc(std::unique_ptr<UiCtrlDesc> desc) {
  if (desc) m_Descs.push_back(std::move(desc));
}

// The list keeps ownership; the pointer is good until that entry is erased or the list goes.
UiCtrlDesc* CUiCtrlList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_Descs[static_cast<size_t>(index)].get();
}

int CUiCtrlList::GetCtrlType(int index) const {
  const UiCtrlDesc* desc = GetAt(index);
  return desc ? desc->type : UICTRL_UNKNOWN;
}

// -1 stands for an index outside the list.
int CUiCtrlList::GetCtrlId(int index) const {
  const UiCtrlDesc* desc = GetAt(index);
  return desc ? desc->id : -1;
}

// With duplicate ids the first in list order is found.
int CUiCtrlList::FindCtrlIndex(int id) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_Descs[static_cast<size_t>(i)]->id == id) return i;
  return -1;
}

// Both indexes refer to the list before the removal, so the move comes first. With a = 4, y = 10,
// b = 1 the fifth control gets y 10, then the second is erased and the fifth becomes index 3. An
// index out of range skips only its own half.
void CUiCtrlList::SetCtrlTopAndRemove(int a, int y, int b) {
  if (UiCtrlDesc* desc = GetAt(a)) desc->y = y;
  if (b >= 0 && b < GetCount()) m_Descs.erase(m_Descs.begin() + b);
}

// --- info records ---

namespace {

void CopyHead(const UiCtrlDesc& desc, UiCtrlInfo& info) {
  info.id = desc.id;
  info.visible = desc.visible;
  info.enable = desc.enabled;
  info.tabstop = desc.tabStop;
  info.posx = desc.x;
  info.posy = desc.y;
  info.width = desc.width;
  info.height = desc.height;
}

// The entry of a code inside [first, first + count), or null.
template <typename T, size_t N>
T* At(T (&values)[N], int code, int first) {
  // The array's size sets the upper end: with first 52, code 56 is entry 4 and code 51 gives -1,
  // so null.
  const int i = code - first;
  return i >= 0 && i < static_cast<int>(N) ? &values[i] : nullptr;
}
// Like At, but returns the value, with zero for a code outside the array.
template <typename T, size_t N>
T ValueAt(const T (&values)[N], int code, int first) {
  const int i = code - first;
  return i >= 0 && i < static_cast<int>(N) ? values[i] : T{};
}

// Writes each state of the description through put (code, image id, colour); false at the
// first code outside [lo1, hi1] and [lo2, hi2]. States come in code order, so a later code
// that feeds the same colour wins.
template <typename Put>
bool PutStates(const UiCtrlDesc& desc, int lo1, int hi1, int lo2, int hi2, Put put) {
  // States before the bad code have already been written when this returns false.
  for (const UiCtrlState& state : desc.states) {
    const int code = state.state;
    if (!((code >= lo1 && code <= hi1) || (code >= lo2 && code <= hi2))) return false;
    put(code, state.imageId, state.textColor);
  }
  return true;
}

// The record of the description with its head copied; fill adds the variant's own fields and
// answers false for a state outside the variant's family.
template <typename Info, typename Fill>
BOOL FillInfo(const UiCtrlDesc* desc, Info& info, Fill fill) {
  // With no description the record is left as it was.
  if (!desc) return FALSE;
  // Cleared before filling, so nothing from an earlier control survives. After a FALSE caused by a
  // state, the record holds the head and whatever was written up to then.
  info = Info{};
  CopyHead(*desc, info);
  return fill(*desc) ? TRUE : FALSE;
}

// Radio buttons and check boxes share codes 4 to 11 and 52 to 75. The lines below try each array,
// and At gives null where the code does not belong. Codes 4 and 56 both feed checkedColors[0], and
// 8 and 68 uncheckedColors[0]; the higher one wins when both are present.
BOOL FillCheck(const UiCtrlDesc* desc, UiCheckInfo& info) {
  return FillInfo(desc, info, [&info](const UiCtrlDesc& d) {
    info.checked = d.checked;
    info.caption = d.caption;
    info.mode = d.mode;
    return PutStates(d, 4, 11, 52, 75, [&](int code, int image, COLORREF colour) {
      if (int* slot = At(info.images, code, 4)) *slot = image;
      if (int* slot = At(info.pieceImages, code, 52)) *slot = image;
      if (COLORREF* c = At(info.checkedColors, code, 4)) *c = colour;
      if (COLORREF* c = At(info.checkedColors, code, 56)) *c = colour;
      if (COLORREF* c = At(info.uncheckedColors, code, 8)) *c = colour;
      if (COLORREF* c = At(info.uncheckedColors, code, 68)) *c = colour;
    });
  });
}

}  // namespace

// Codes between the two families give 0: code 10 goes to the piece images as 10 - 40 = -30, which
// is outside.
int UiButtonInfo::ImageOf(int code) const {
  return code <= 3 ? ValueAt(images, code, 0) : ValueAt(pieceImages, code, 40);
}

// The same split at 11, so codes 12 to 51 give 0.
int UiCheckInfo::ImageOf(int code) const {
  return code <= 11 ? ValueAt(images, code, 4) : ValueAt(pieceImages, code, 52);
}

int UiComboInfo::ImageOf(int code) const { return ValueAt(images, code, 12); }

// States are not looked at, so this succeeds for any valid index.
BOOL CUiCtrlList::GetCommonInfo(int index, UiCommonInfo& info) const {
  return FillInfo(GetAt(index), info, [&info](const UiCtrlDesc& d) {
    info.align = d.captionAlign;
    return true;
  });
}

// The control's type is not compared; only a state outside 0 to 3 and 40 to 51 makes it fail. A
// description without states passes, so callers should check GetCtrlType first.
BOOL CUiCtrlList::GetButtonInfo(int index, UiButtonInfo& info) const {
  return FillInfo(GetAt(index), info, [&info](const UiCtrlDesc& d) {
    info.checked = d.checked;
    info.caption = d.caption;
    return PutStates(d, 0, 3, 40, 51, [&](int code, int image, COLORREF colour) {
      if (int* slot = At(info.images, code, 0)) *slot = image;
      if (int* slot = At(info.pieceImages, code, 40)) *slot = image;
      if (COLORREF* c = At(info.textColors, code, 0)) *c = colour;
      // Code 44 writes textColors[0] over the value from code 0.
      if (COLORREF* c = At(info.textColors, code, 44)) *c = colour;
    });
  });
}

BOOL CUiCtrlList::GetRadioInfo(int index, UiCheckInfo& info) const { return FillCheck(GetAt(index), info); }

BOOL CUiCtrlList::GetCheckBoxInfo(int index, UiCheckInfo& info) const { return FillCheck(GetAt(index), info); }

BOOL CUiCtrlList::GetComboInfo(int index, UiComboInfo& info) const {
  return FillInfo(GetAt(index), info, [&info](const UiCtrlDesc& d) {
    info.mode = d.mode;
    // Combo boxes have a single range; it is passed twice because PutStates expects two.
    return PutStates(d, 12, 39, 12, 39, [&](int code, int image, COLORREF colour) {
      if (int* slot = At(info.images, code, 12)) *slot = image;
      if (COLORREF* c = At(info.textColors, code, 12)) *c = colour;
    });
  });
}

BOOL CUiCtrlList::GetEditInfo(int index, UiEditInfo& info) const {
  return FillInfo(GetAt(index), info, [&info](const UiCtrlDesc& d) {
    info.multiline = d.multiLine;
    return true;
  });
}

// Any image states of the label are ignored here and cannot make the call fail.
BOOL CUiCtrlList::GetLabelInfo(int index, UiLabelInfo& info) const {
  return FillInfo(GetAt(index), info, [&info](const UiCtrlDesc& d) {
    info.align = d.captionAlign;
    info.caption = d.caption;
    info.mode = d.mode;
    return true;
  });
}

// --- CUiTabCtrlList ---

int CUiTabCtrlList::AddTabDesc(std::unique_ptr<UiTabDesc> tab) {
  if (tab) m_Tabs.push_back(std::move(tab));
  return 1;
}

UiTabDesc* CUiTabCtrlList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_Tabs[static_cast<size_t>(index)].get();
}

// Points into the tab's own description, so it must not be deleted or used after the tab list is
// gone.
CUiCtrlList* CUiTabCtrlList::GetTabCtrlList(int index) const {
  UiTabDesc* tab = GetAt(index);
  return tab ? &tab->ctrls : nullptr;
}
