// ResHolderLayout.cpp: the skin holder's page layouts: fonts, controls and tabs of a page.
#include "app/skin/ResHolder.h"

#include <cwchar>
#include <string>
#include <unordered_map>

#include "app/skin/XmlWalk.h"

using zanti::skin::detail::ForEachNode;

namespace {

constexpr COLORREF kDefaultTextColor = 0xFFF5F5;
constexpr int kStateCount = 76;

// Two layouts change with the device's country.
constexpr int kCountryMerged = 61;
constexpr int kPageFirstAndLast = 130;
constexpr int kPageWithoutNinth = 122;
constexpr LONG kSkippedOnPageWithoutNinth = 8;

// The numeric fields of a font element, in LOGFONT order.
template <typename T>
struct FontField {
  LPCWSTR name;
  T LOGFONT::*member;
};
constexpr FontField<LONG> kFontLongs[] = {{L"height", &LOGFONT::lfHeight}, {L"width", &LOGFONT::lfWidth},
                                          {L"escapement", &LOGFONT::lfEscapement},
                                          {L"orientation", &LOGFONT::lfOrientation}, {L"weight", &LOGFONT::lfWeight}};
constexpr FontField<BYTE> kFontBytes[] = {
    {L"italic", &LOGFONT::lfItalic},         {L"underline", &LOGFONT::lfUnderline},
    {L"strikeout", &LOGFONT::lfStrikeOut},   {L"charset", &LOGFONT::lfCharSet},
    {L"outprecision", &LOGFONT::lfOutPrecision}, {L"clipprecision", &LOGFONT::lfClipPrecision},
    {L"quality", &LOGFONT::lfQuality},       {L"pitchandfamile", &LOGFONT::lfPitchAndFamily}};

bool HasCaption(int type) {
  return type == UICTRL_BUTTON || type == UICTRL_SLIDEBUTTON || type == UICTRL_RADIO || type == UICTRL_CHECKBOX ||
         type == UICTRL_LABEL;
}

}  // namespace

LPCWSTR CResHolder::StateName(int state) {
  static const wchar_t* const kNames[kStateCount] = {
      L"enabled", L"disabled", L"pushed", L"focused",
      L"checkEnabled", L"checkDisabled", L"checkPushed", L"checkFocused",
      L"uncheckEnabled", L"uncheckDisabled", L"uncheckPushed", L"uncheckFocused",
      L"buttonEnabled", L"buttonDisabled", L"buttonPushed", L"buttonFocused",
      L"menuEnabled", L"menuDisabled", L"menuPushed", L"menuFocused",
      L"menuUpEnabled", L"menuUpDisabled", L"menuUpPushed", L"menuUpFocused",
      L"menuDownEnabled", L"menuDownDisabled", L"menuDownPushed", L"menuDownFocused",
      L"barLeftEnabled", L"barLeftDisabled", L"barMiddleEnabled", L"barMiddleDisabled",
      L"barRightEnabled", L"barRightDisabled", L"PopupLeftEnabled", L"PopupLeftFocused",
      L"PopupMiddleEnabled", L"PopupMiddleFocused", L"PopupRightEnabled", L"PopupRightFocused",
      L"buttonLeftEnabled", L"buttonLeftDisabled", L"buttonLeftPushed", L"buttonLeftFocused",
      L"buttonMiddleEnabled", L"buttonMiddleDisabled", L"buttonMiddlePushed", L"buttonMiddleFocused",
      L"buttonRightEnabled", L"buttonRightDisabled", L"buttonRightPushed", L"buttonRightFocused",
      L"checkCheckedLeftEnabled", L"checkCheckedLeftDisabled", L"checkCheckedLeftPushed", L"checkCheckedLeftFocused",
      L"checkCheckedMiddleEnabled", L"checkCheckedMiddleDisabled", L"checkCheckedMiddlePushed", L"checkCheckedMiddleFocused",
      L"checkCheckedRightEnabled", L"checkCheckedRightDisabled", L"checkCheckedRightPushed", L"checkCheckedRightFocused",
      L"checkUncheckedLeftEnabled", L"checkUncheckedLeftDisabled", L"checkUncheckedLeftPushed", L"checkUncheckedLeftFocused",
      L"checkUncheckedMiddleEnabled", L"checkUncheckedMiddleDisabled", L"checkUncheckedMiddlePushed", L"checkUncheckedMiddleFocused",
      L"checkUncheckedRightEnabled", L"checkUncheckedRightDisabled", L"checkUncheckedRightPushed", L"checkUncheckedRightFocused",
  };
  return state >= 0 && state < kStateCount ? kNames[state] : nullptr;
}

CString CResHolder::PageQuery(LPCWSTR pattern, int pageId) const {
  CString query;
  query.Format(pattern, m_nLanguageId, pageId);
  return query;
}

void CResHolder::IndexPages() {
  m_PageIndex.clear();
  ForEachNode(m_pPagesDoc, LanguageQuery(L"/resource/language[@id=\"0x%04x\"]/page"), [this](IXMLDOMNode* page) {
    CString text;
    // Found by its number written plainly, as the page queries compare it.
    if (GetAttribute(page, L"id", &text) != S_OK) return false;
    const int id = static_cast<int>(std::wcstol(text, nullptr, 10));
    CString plain;
    plain.Format(L"%d", id);
    if (plain == text) m_PageIndex[id].emplace_back(page);
    return false;
  });
}

const std::vector<CComPtr<IXMLDOMNode>>* CResHolder::PageNodes(int pageId) const {
  auto found = m_PageIndex.find(pageId);
  return found == m_PageIndex.end() ? nullptr : &found->second;
}

std::vector<CComPtr<IXMLDOMNode>> CResHolder::Children(const std::vector<CComPtr<IXMLDOMNode>>& parents, LPCWSTR name) {
  std::vector<CComPtr<IXMLDOMNode>> out;
  for (IXMLDOMNode* parent : parents) ForEachNode(parent, name, [&out](IXMLDOMNode* child) {
      out.emplace_back(child);
      return false;
    });
  return out;
}

CComPtr<IXMLDOMNode> CResHolder::PageFont(int pageId, LPCWSTR name) const {
  if (const auto* pages = PageNodes(pageId)) {
    for (IXMLDOMNode* page : *pages) {
      CComPtr<IXMLDOMNode> font;
      if (page->selectSingleNode(name, &font) == S_OK && font) return font;
    }
  }
  return nullptr;
}

BOOL CResHolder::LoadPageLayout(int pageId, CUiCtrlList* list, BOOL wizard) {
  if (!m_pPagesDoc || !list) return FALSE;
  LOGFONT font{};
  list->GetTitleFont(&font);
  if (CComPtr<IXMLDOMNode> node = PageFont(pageId, L"titlefont")) ReadFontNode(node, &font);
  list->SetTitleFont(font);
  list->GetSubtitleFont(&font);
  if (CComPtr<IXMLDOMNode> node = PageFont(pageId, L"subtitlefont")) ReadFontNode(node, &font);
  list->SetSubtitleFont(font);
  list->GetCtrlFont(&font);
  if (CComPtr<IXMLDOMNode> node = PageFont(pageId, L"ctrlfont")) ReadFontNode(node, &font);
  list->SetCtrlFont(font);

  const auto* pages = PageNodes(pageId);
  if (!pages) return TRUE;
  const std::vector<CComPtr<IXMLDOMNode>> controls = Children(*pages, L"control");
  const LONG n = static_cast<LONG>(controls.size());

  // Country 61 shows page 130's first and last control, the last where the second one was.
  const bool firstAndLast = m_nCountryCode == kCountryMerged && pageId == kPageFirstAndLast && n > 2;
  const bool withoutNinth = m_nCountryCode == kCountryMerged && pageId == kPageWithoutNinth;
  bool noted = false;
  int notedY = 0;
  for (LONG i = 0; i < n; ++i) {
    if (withoutNinth && i == kSkippedOnPageWithoutNinth) continue;
    if (firstAndLast && i >= 2 && i <= n - 2) continue;
    IXMLDOMNode* control = controls[static_cast<size_t>(i)];
    if (firstAndLast && i == 1) {
      ReadControl(control, list, wizard);
      if (UiCtrlDesc* second = list->GetAt(1)) {
        notedY = second->y;
        noted = true;
      }
      continue;
    }
    if (!ReadControl(control, list, wizard)) return FALSE;
    if (firstAndLast && i == n - 1 && noted) list->SetCtrlTopAndRemove(list->GetCount() - 1, notedY, 1);
  }
  return TRUE;
}

BOOL CResHolder::LoadPageTabs(int pageId, BOOL wizard, CUiTabCtrlList* tabs) {
  if (!m_pPagesDoc || !tabs) return FALSE;
  const auto* pages = PageNodes(pageId);
  if (!pages) return TRUE;
  for (IXMLDOMNode* tabNode : Children(*pages, L"tab")) {
    std::unique_ptr<UiTabDesc> tab = CUiTabCtrlList::NewTabDesc();
    GetAttributeInt(tabNode, L"id", &tab->id);
    GetAttributeInt(tabNode, L"caption", &tab->captionId);
    CComPtr<IXMLDOMNodeList> controls;
    LONG n = 0;
    if (FAILED(tabNode->selectNodes(L"control", &controls)) || !controls || FAILED(controls->get_length(&n))) return FALSE;
    for (LONG c = 0; c < n; ++c) {
      CComPtr<IXMLDOMNode> control;
      if (controls->get_item(c, &control) != S_OK || !ReadControl(control, &tab->ctrls, wizard)) return FALSE;
    }
    tabs->AddTabDesc(std::move(tab));
  }
  return TRUE;
}

BOOL CResHolder::ReadControl(IXMLDOMNode* node, CUiCtrlList* list, BOOL wizard) {
  if (!node || !list) return FALSE;
  CString wizardOnly;
  if (GetAttribute(node, L"wizard", &wizardOnly) == S_OK && (wizardOnly == L"1") != (wizard != FALSE)) return TRUE;

  CString typeText;
  if (GetAttribute(node, L"type", &typeText) != S_OK) return FALSE;
  int type = CUiCtrlList::ParseCtrlType(typeText);
  if (type == UICTRL_UNKNOWN) return FALSE;
  std::unique_ptr<UiCtrlDesc> desc = CUiCtrlList::NewCtrlDesc(type);
  if (!desc) return FALSE;

  GetAttributeInt(node, L"id", &desc->id);
  GetAttributeBool(node, L"visible", &desc->visible);
  GetAttributeBool(node, L"enable", &desc->enabled);
  if (type == UICTRL_RADIO || type == UICTRL_CHECKBOX || type == UICTRL_LABEL) GetAttributeInt(node, L"mode", &desc->mode);
  if (type == UICTRL_BUTTON || type == UICTRL_RADIO || type == UICTRL_CHECKBOX) GetAttributeBool(node, L"checked", &desc->checked);
  GetAttributeBool(node, L"tabstop", &desc->tabStop);
  if (type == UICTRL_COMBOBOX) GetAttributeInt(node, L"mode", &desc->mode);
  if (type == UICTRL_EDITBOX) GetAttributeBool(node, L"multiline", &desc->multiLine);
  GetChildAttributeInt(node, L"rect", L"posx", &desc->x);
  GetChildAttributeInt(node, L"rect", L"posy", &desc->y);
  GetChildAttributeInt(node, L"rect", L"width", &desc->width);
  GetChildAttributeInt(node, L"rect", L"height", &desc->height);

  if (HasCaption(type)) {
    CString captionId;
    if (GetChildText(node, L"caption", &captionId) == S_OK)
      LoadStrById(static_cast<int>(std::wcstol(captionId, nullptr, 10)), &desc->caption);
    int colon = 0;
    GetChildAttributeInt(node, L"caption", L"colon", &colon);
    if (colon == 1) {
      CString suffix;
      LoadStrById(kLabelSuffixId, &suffix);
      desc->caption += suffix;
    }
    DWORD align = 0;
    if (GetChildAttributeHex(node, L"caption", L"align", &align) == S_OK) desc->captionAlign = static_cast<int>(align);
  }

  // The first image element of each state, found in one pass over the control's images.
  static const std::unordered_map<std::wstring, int> kStateCodes = [] {
    std::unordered_map<std::wstring, int> codes;
    for (int state = 0; state < kStateCount; ++state) codes.emplace(StateName(state), state);
    return codes;
  }();
  CComPtr<IXMLDOMNode> firstOfState[kStateCount];
  ForEachNode(node, L"image", [&](IXMLDOMNode* image) {
    CString status;
    if (GetAttribute(image, L"status", &status) != S_OK) return false;
    auto code = kStateCodes.find(status.str());
    if (code != kStateCodes.end() && !firstOfState[code->second]) firstOfState[code->second] = image;
    return false;
  });
  for (int state = 0; state < kStateCount; ++state) {
    int imageId = 0;
    COLORREF color = 0;
    if (IXMLDOMNode* image = firstOfState[state]) ReadImageNode(image, &imageId, &color);
    if (HasCaption(type) && color == 0) color = kDefaultTextColor;
    if (imageId != 0) desc->states.push_back({state, imageId, color});
  }
  list->AddCtrlDesc(std::move(desc));
  return TRUE;
}

BOOL CResHolder::ReadControlImages(IXMLDOMNode* node, int state, int* imageId, COLORREF* color) {
  LPCWSTR name = StateName(state);
  if (!node || !name) return FALSE;
  CString query;
  query.Format(L"image[@status=\"%s\"]", name);
  CComPtr<IXMLDOMNode> image;
  if (node->selectSingleNode(query, &image) != S_OK) return FALSE;
  ReadImageNode(image, imageId, color);
  return TRUE;
}

void CResHolder::ReadImageNode(IXMLDOMNode* image, int* imageId, COLORREF* color) {
  CString text;
  if (GetNodeText(image, &text) == S_OK) *imageId = static_cast<int>(std::wcstol(text, nullptr, 10));
  DWORD value = 0;
  if (GetAttributeHex(image, L"txtclr", &value) == S_OK) *color = value;
}

BOOL CResHolder::ReadFont(IXMLDOMDocument* doc, int pageId, LPCWSTR query, LOGFONT* font) {
  if (!doc || !font) return FALSE;
  CComPtr<IXMLDOMNode> node;
  if (doc->selectSingleNode(PageQuery(query, pageId), &node) != S_OK) return FALSE;
  ReadFontNode(node, font);
  return TRUE;
}

void CResHolder::ReadFontNode(IXMLDOMNode* node, LOGFONT* font) {
  for (const auto& field : kFontLongs) GetChildTextInt(node, field.name, &(font->*field.member));
  for (const auto& field : kFontBytes) GetChildTextInt(node, field.name, &(font->*field.member));
  CString face;
  if (GetChildText(node, L"facename", &face) == S_OK) {
    std::wmemset(font->lfFaceName, 0, LF_FACESIZE);
    std::wcsncpy(font->lfFaceName, face, LF_FACESIZE - 1);
  }
}
