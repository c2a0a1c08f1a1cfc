// StyleInfo.cpp: reading of the style XML files.
#include "ui/controls/StyleInfo.h"

#include <climits>
#include <cwctype>

#include "ui/controls/ButtonEx.h"

namespace {

// A whole decimal number (spaces around it allowed) within [low, high].
bool ParseWhole(const CString& text, long long low, long long high, long long* value) {
  // On failure *value is left alone, so the caller must test the result. Empty text, a lone sign
  // and "4 2" fail.
  const WCHAR* p = text.GetString();
  while (std::iswspace(static_cast<wint_t>(*p))) ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  if (!std::iswdigit(static_cast<wint_t>(*p))) return false;
  // With the widest range in use, LONG, v is at most 4294967296 before a multiplication, so 64
  // bits cannot overflow.
  long long v = 0;
  while (std::iswdigit(static_cast<wint_t>(*p))) {
    v = v * 10 + (*p++ - L'0');
    if (v > high - low + 1) return false;  // far out of every range; stops the growth
  }
  while (std::iswspace(static_cast<wint_t>(*p))) ++p;
  if (*p) return false;
  // The sign is applied after the digits, so -32768 passes for a short: 32768 is under the growth
  // limit of 65536 and is in range once negated.
  if (negative) v = -v;
  if (v < low || v > high) return false;
  *value = v;
  return true;
}

// Leading decimal digits as atoi reads them (no digits: 0), kept to 16 bits.
short LeadingShort(const CString& text) {
  // Unlike ParseWhole this has no failure result: trailing text is ignored, so "640abc" gives 640.
  const WCHAR* p = text.GetString();
  while (std::iswspace(static_cast<wint_t>(*p))) ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  unsigned long v = 0;
  while (std::iswdigit(static_cast<wint_t>(*p))) v = (v * 10 + static_cast<unsigned long>(*p++ - L'0')) & 0xFFFFFFFFu;
  // Negation is unsigned and wraps, which keeps the low 16 bits right: for "-20" they are 65516,
  // read as -20.
  if (negative) v = 0u - v;
  // Values beyond 16 bits wrap and are not refused: 70000 becomes 70000 - 65536 = 4464.
  return static_cast<short>(static_cast<uint16_t>(v & 0xFFFF));
}

// The comparison is exact, so "Down-Right" and unknown words give kCornerNone. That differs from
// leaving the corner out, which keeps the element's default.
int CornerOf(const CString& word) {
  if (word == L"upper-left") return kCornerUpperLeft;
  if (word == L"upper-right") return kCornerUpperRight;
  if (word == L"down-left") return kCornerDownLeft;
  if (word == L"down-right") return kCornerDownRight;
  return kCornerNone;
}

// S_OK with the attribute's value; S_FALSE when the node has no such attribute.
HRESULT AttributeOf(IXMLDOMNode* node, LPCWSTR name, CString* value) {
  CComPtr<IXMLDOMElement> element;
  // A null node, a node that is not an element and a failed call all end as S_FALSE. Callers must
  // compare with S_OK, as SUCCEEDED would accept a missing attribute.
  if (!node || FAILED(CComPtr<IXMLDOMNode>(node).QueryInterface(&element)) || !element) return S_FALSE;
  return element->getAttribute(name, value) == S_OK ? S_OK : S_FALSE;
}

// ReadXmlAttribute hands over a new[] buffer, which is released here on every path. When nothing
// is selected *value keeps what it held, so defaults survive.
HRESULT ReadString(IXMLDOMNode* node, LPCWSTR selection, CString* value) {
  WCHAR* copy = nullptr;
  HRESULT hr = ReadXmlAttribute(node, selection, &copy, XML_VALUE_STRING);
  if (hr == S_OK && copy) *value = copy;
  delete[] copy;
  return hr;
}

// A colour element of Red, Green and Blue children: absent ones count 255, unreadable ones 0.
void ReadColor(IXMLDOMNode* node, LPCWSTR name, COLORREF* colour) {
  CComPtr<IXMLDOMNode> element;
  // Without the element the caller's default colour stays.
  if (node->selectSingleNode(name, &element) != S_OK || !element) return;
  BYTE rgb[3] = {255, 255, 255};
  const LPCWSTR parts[3] = {L"Red", L"Green", L"Blue"};
  // The results can be ignored because ReadXmlAttribute leaves 255 in place for an absent part and
  // writes 0 for a bad one. A lone Green of 300 therefore gives RGB(255, 0, 255).
  for (int i = 0; i < 3; ++i) ReadXmlAttribute(element, parts[i], &rgb[i], XML_VALUE_BYTE);
  *colour = RGB(rgb[0], rgb[1], rgb[2]);
}

// The name and position of a control or image; a negative result drops the element.
HRESULT ReadPosition(IXMLDOMNode* node, CPositionInfo* info) {
  ReadString(node, L"Name", &info->m_strName);
  CComPtr<IXMLDOMNode> position;
  // S_FALSE is a success code, so an element without PositionInfo is kept with its default
  // position.
  if (node->selectSingleNode(L"PositionInfo", &position) != S_OK || !position) return S_FALSE;
  CString word;
  // SizeCorner is an attribute of PositionInfo, while RelateCorner below is a child element.
  // Written the other way round, either one goes unnoticed.
  if (AttributeOf(position, L"SizeCorner", &word) == S_OK) info->m_nSizeCorner = CornerOf(word);
  word.Empty();
  HRESULT hr = ReadString(position, L"RelateCorner", &word);
  if (hr == S_OK) info->m_nRelateCorner = CornerOf(word);
  short* values[4] = {&info->m_nXPos, &info->m_nYPos, &info->m_nWidth, &info->m_nHeight};
  const LPCWSTR names[4] = {L"XPos", L"YPos", L"Width", L"Height"};
  // The loop stops at the first failure and returns it. An absent value gives S_FALSE and reading
  // goes on, but an XPos of 40000 gives E_FAIL and costs the whole element.
  for (int i = 0; i < 4 && SUCCEEDED(hr); ++i) hr = ReadXmlAttribute(position, names[i], values[i], XML_VALUE_SHORT);
  return hr;
}

// Info must derive from CPositionInfo and have a default constructor. Null means the element is to
// be left out.
template <typename Info>
std::unique_ptr<Info> ReadElement(IXMLDOMNode* node) {
  auto info = std::make_unique<Info>();
  if (FAILED(ReadPosition(node, info.get()))) return nullptr;
  return info;
}

// Visits the selected nodes in list order, and none when the query fails. The node is released
// after the visit, so a visitor that keeps it must take its own reference.
template <typename Visit>
void ForEach(IXMLDOMNode* context, LPCWSTR query, Visit visit) {
  CComPtr<IXMLDOMNodeList> nodes;
  if (FAILED(context->selectNodes(query, &nodes)) || !nodes) return;
  LONG count = 0;
  nodes->get_length(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IXMLDOMNode> node;
    if (nodes->get_item(i, &node) == S_OK && node) visit(static_cast<IXMLDOMNode*>(node));
  }
}

// A label or combo box: its position, then its text and background colours.
template <typename Info>
void AddTextAndBackground(IXMLDOMNode* node, std::vector<std::unique_ptr<Info>>& list) {
  auto info = ReadElement<Info>(node);
  if (!info) return;
  ReadColor(node, L"TextColor", &info->m_crText);
  ReadColor(node, L"BackgroundColor", &info->m_crBackground);
  list.push_back(std::move(info));
}

}  // namespace

HRESULT ReadXmlAttribute(IXMLDOMNode* node, LPCWSTR selection, void* out, int type) {
  if (!node || !selection || !out) return E_INVALIDARG;
  // Checked before the DOM is touched. It also means that the default case of the switch below can
  // only be XML_VALUE_STRING.
  if (type < XML_VALUE_SHORT || type > XML_VALUE_LONG) return S_FALSE;
  CComPtr<IXMLDOMNode> found;
  if (node->selectSingleNode(selection, &found) != S_OK || !found) return S_FALSE;
  CString text;
  HRESULT hr = found->get_text(&text);
  if (FAILED(hr)) return hr;
  long long v = 0;
  switch (type) {
    case XML_VALUE_SHORT:
      if (!ParseWhole(text, SHRT_MIN, SHRT_MAX, &v)) {
        *static_cast<short*>(out) = 0;
        return E_FAIL;
      }
      *static_cast<short*>(out) = static_cast<short>(v);
      return S_OK;
    case XML_VALUE_BYTE:
      if (!ParseWhole(text, 0, UCHAR_MAX, &v)) {
        *static_cast<BYTE*>(out) = 0;
        return E_FAIL;
      }
      *static_cast<BYTE*>(out) = static_cast<BYTE>(v);
      return S_OK;
    case XML_VALUE_LONG:
      if (!ParseWhole(text, INT32_MIN, INT32_MAX, &v)) {
        *static_cast<LONG*>(out) = 0;
        return E_FAIL;
      }
      *static_cast<LONG*>(out) = static_cast<LONG>(v);
      return S_OK;
    default: {
      const int n = text.GetLength();
      // The caller owns the array. Empty text still yields a one-character array holding the
      // terminator, not null.
      auto* copy = new WCHAR[static_cast<size_t>(n) + 1];
      for (int i = 0; i < n; ++i) copy[i] = text[i];
      copy[n] = 0;
      *static_cast<WCHAR**>(out) = copy;
      return S_OK;
    }
  }
}

// --- CButtonInfo ---

CButtonInfo::CButtonInfo() = default;

// Defined here and not in the header because deleting m_pButton needs the complete CButtonEx type.
CButtonInfo::~CButtonInfo() {
  // Members are destroyed after this body, so the window is gone before its button object is
  // deleted.
  if (m_pButton && m_pButton->m_hWnd) m_pButton->DestroyWindow();
}

// --- CStyleInfo ---

CStyleInfo::~CStyleInfo() = default;

std::unique_ptr<CStyleInfo> CStyleInfo::Load(LPCWSTR path) {
  if (!path || !*path) return nullptr;
  auto style = std::make_unique<CStyleInfo>();
  CComPtr<IXMLDOMDocument> doc;
  if (FAILED(CreateXMLDOMDocument(&doc)) || !doc) return nullptr;
  // With asynchronous loading off, load returns after parsing has ended, so the queries below see
  // the whole document.
  doc->put_async(VARIANT_FALSE);
  VARIANT_BOOL ok = VARIANT_FALSE;
  // A parse error is reported as S_FALSE with ok false, so SUCCEEDED alone would let a broken file
  // through.
  if (doc->load(path, &ok) != S_OK || ok != VARIANT_TRUE) return nullptr;
  CComPtr<IXMLDOMNode> root;
  // A well-formed file with another root element still gives a style, with default sizes and empty
  // lists.
  if (doc->selectSingleNode(L"Style", &root) == S_OK && root) style->ReadStyle(root);
  ForEach(doc, L"Style/Controls/Control", [&](IXMLDOMNode* control) {
    CString type;
    if (AttributeOf(control, L"type", &type) != S_OK) return;
    if (type == L"Button") style->AddButton(control);
    else if (type == L"Label") style->AddLabel(control);
    else if (type == L"ComboBox") style->AddComboBox(control);
    else if (type == L"ListCtrl") style->AddListCtrl(control);
  });
  ForEach(doc, L"Style/Images/Image", [&](IXMLDOMNode* image) { style->AddImage(image); });
  return style;
}

void CStyleInfo::ReadStyle(IXMLDOMNode* style) {
  CString text;
  if (AttributeOf(style, L"MinWidth", &text) == S_OK) m_nMinWidth = LeadingShort(text);
  text.Empty();
  if (AttributeOf(style, L"MinHeight", &text) == S_OK) m_nMinHeight = LeadingShort(text);
  CComPtr<IXMLDOMNode> region;
  // Just the first Region is used; points in a later one are not read.
  if (style->selectSingleNode(L"Region", &region) != S_OK || !region) return;
  ForEach(region, L"Point", [&](IXMLDOMNode* node) {
    auto point = std::make_unique<CPointInfo>();
    CString word;
    if (AttributeOf(node, L"RelateCorner", &word) == S_OK) point->m_nRelateCorner = static_cast<BYTE>(CornerOf(word));
    // The results are ignored, so a bad coordinate becomes 0 and the point stays. Dropping it
    // would change the shape of the polygon.
    ReadXmlAttribute(node, L"XPos", &point->m_nXPos, XML_VALUE_SHORT);
    ReadXmlAttribute(node, L"YPos", &point->m_nYPos, XML_VALUE_SHORT);
    m_Points.push_back(std::move(point));
  });
}

void CStyleInfo::AddButton(IXMLDOMNode* node) {
  auto info = ReadElement<CButtonInfo>(node);
  if (!info) return;
  ReadColor(node, L"UpTextColor", &info->m_crUpText);
  ReadColor(node, L"DownTextColor", &info->m_crDownText);
  ReadColor(node, L"FocusTextColor", &info->m_crFocusText);
  ReadColor(node, L"DisableTextColor", &info->m_crDisableText);
  // File names are stored as written; CStyleWnd puts its folder in front when it loads them.
  ReadString(node, L"UpBMPFile", &info->m_strUpBmp);
  ReadString(node, L"DownBMPFile", &info->m_strDownBmp);
  ReadString(node, L"FocusBMPFile", &info->m_strFocusBmp);
  ReadString(node, L"DisableBMPFile", &info->m_strDisableBmp);
  m_Buttons.push_back(std::move(info));
}

void CStyleInfo::AddLabel(IXMLDOMNode* node) { AddTextAndBackground(node, m_Labels); }

void CStyleInfo::AddComboBox(IXMLDOMNode* node) { AddTextAndBackground(node, m_ComboBoxes); }

void CStyleInfo::AddListCtrl(IXMLDOMNode* node) {
  auto info = ReadElement<CListCtrlInfo>(node);
  if (!info) return;
  struct Colour {
    LPCWSTR name;
    COLORREF CListCtrlInfo::*field;
  };
  static constexpr Colour kColours[] = {
      {L"TextColor", &CListCtrlInfo::m_crText},
      {L"BackgroundColor", &CListCtrlInfo::m_crBackground},
      {L"TextBackgroundColor", &CListCtrlInfo::m_crTextBackground},
      {L"SelectedTextColor", &CListCtrlInfo::m_crSelectedText},
      {L"SelectedBackgroundColor", &CListCtrlInfo::m_crSelectedBackground},
      {L"HeaderTextColor", &CListCtrlInfo::m_crHeaderText},
      {L"HeaderBackgroundColor", &CListCtrlInfo::m_crHeaderBackground},
      {L"ProgramTextColor", &CListCtrlInfo::m_crProgramText},
      {L"ProgramBackgroundColor", &CListCtrlInfo::m_crProgramBackground},
  };
  // Each row pairs an element name with a member pointer, so a further colour needs a field and a
  // row. Absent elements leave the field's default.
  for (const Colour& c : kColours) ReadColor(node, c.name, &((*info).*c.field));
  m_ListCtrls.push_back(std::move(info));
}

// No bitmap is loaded here. CStyleWnd::CreateControls does that, unless the owner supplies the
// images.
void CStyleInfo::AddImage(IXMLDOMNode* node) {
  auto info = ReadElement<CImageInfo>(node);
  if (info) m_Images.push_back(std::move(info));
}
