// UiCtrlList.cpp: the page control list and the tab list.
#include "app/skin/UiCtrlList.h"

#include <cwchar>

namespace {

void DefaultFont(LOGFONT* font, LONG height) {
  if (font->lfFaceName[0] != 0) return;
  font->lfHeight = height;
  font->lfCharSet = 1;
  std::wcsncpy(font->lfFaceName, L"MS Shell Dlg", LF_FACESIZE - 1);
  font->lfFaceName[LF_FACESIZE - 1] = 0;
}

}  // namespace

// --- CUiCtrlList ---

void CUiCtrlList::GetTitleFont(LOGFONT* font) {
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

int CUiCtrlList::ParseCtrlType(LPCWSTR type) {
  static const wchar_t* const kWords[] = {L"button", L"slide button", L"radio", L"checkbox",
                                          L"combobox", L"editbox", L"label"};
  if (!type) return UICTRL_UNKNOWN;
  CString text(type);
  for (int i = 0; i < UICTRL_UNKNOWN; ++i)
    if (text.CompareNoCase(kWords[i]) == 0) return i;
  return UICTRL_UNKNOWN;
}

std::unique_ptr<UiCtrlDesc> CUiCtrlList::NewCtrlDesc(int type) {
  auto desc = std::make_unique<UiCtrlDesc>();
  desc->type = type;
  return desc;
}

void CUiCtrlList::AddCtrlDesc(std::unique_ptr<UiCtrlDesc> desc) {
  if (desc) m_Descs.push_back(std::move(desc));
}

UiCtrlDesc* CUiCtrlList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_Descs[static_cast<size_t>(index)].get();
}

int CUiCtrlList::GetCtrlType(int index) const {
  const UiCtrlDesc* desc = GetAt(index);
  return desc ? desc->type : UICTRL_UNKNOWN;
}

int CUiCtrlList::GetCtrlId(int index) const {
  const UiCtrlDesc* desc = GetAt(index);
  return desc ? desc->id : -1;
}

int CUiCtrlList::FindCtrlIndex(int id) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_Descs[static_cast<size_t>(i)]->id == id) return i;
  return -1;
}

void CUiCtrlList::SetCtrlTopAndRemove(int a, int y, int b) {
  if (UiCtrlDesc* desc = GetAt(a)) desc->y = y;
  if (b >= 0 && b < GetCount()) m_Descs.erase(m_Descs.begin() + b);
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

CUiCtrlList* CUiTabCtrlList::GetTabCtrlList(int index) const {
  UiTabDesc* tab = GetAt(index);
  return tab ? &tab->ctrls : nullptr;
}
