// UiCtrlList.h: a page's control list and a tabbed page's tab list, as the skin's page layouts
// fill them and the page framework turns them into skinned controls.
// CUiCtrlList: owned by the page that asked for its layout; UI thread only. Holds the control
// descriptions in layout order and the page's three fonts. CUiTabCtrlList: the same per tab.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/Gdi.h"

// Control type codes of the layout words.
enum UiCtrlType {
  UICTRL_BUTTON = 0,
  UICTRL_SLIDEBUTTON = 1,
  UICTRL_RADIO = 2,
  UICTRL_CHECKBOX = 3,
  UICTRL_COMBOBOX = 4,
  UICTRL_EDITBOX = 5,
  UICTRL_LABEL = 6,
  UICTRL_UNKNOWN = 7,
};

// One state of a control: the image of a state code and the text colour in that state.
struct UiCtrlState {
  int state = 0;
  int imageId = 0;
  COLORREF textColor = 0;
};

// One control of a layout. Rectangles are in design units of a 1280-wide page.
struct UiCtrlDesc {
  int type = 0;
  int id = 0;
  int visible = 0;
  int enabled = 0;
  int checked = 0;
  int tabStop = 0;
  int mode = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  CString caption;
  int captionAlign = 0;
  int multiLine = 0;
  std::vector<UiCtrlState> states;
};

// --- the info records a page fills from one description ---
// Every variant begins with the common head. An image id or colour stays 0 when the
// description holds no state of that code.
struct UiCtrlInfo {
  int id = 0;
  int visible = 0;
  int enable = 0;
  int tabstop = 0;
  int posx = 0;
  int posy = 0;
  int width = 0;
  int height = 0;
};

// The four text colours of a state group, in this order.
enum UiTextColor { UICLR_NORMAL, UICLR_DISABLED, UICLR_PRESSED, UICLR_FOCUSED, UICLR_COUNT };

struct UiCommonInfo : UiCtrlInfo {
  int align = 0;
};

// Buttons and slide buttons: codes 0-3 and 40-51.
struct UiButtonInfo : UiCtrlInfo {
  int checked = 0;
  CString caption;
  int images[4] = {};        // codes 0-3
  COLORREF textColors[UICLR_COUNT] = {};  // codes 0-3, then 44-47
  int pieceImages[12] = {};  // codes 40-51
  // The image id of a code of this variant; 0 for any other code.
  int ImageOf(int code) const;
};

// Radios and check boxes: codes 4-11 (plain) and 52-75 (sliding switch).
struct UiCheckInfo : UiCtrlInfo {
  int checked = 0;
  CString caption;
  int mode = 0;
  int images[8] = {};        // codes 4-11
  COLORREF checkedColors[UICLR_COUNT] = {};    // codes 4-7, then 56-59
  COLORREF uncheckedColors[UICLR_COUNT] = {};  // codes 8-11, then 68-71
  int pieceImages[24] = {};  // codes 52-75
  int ImageOf(int code) const;
};

// Combo boxes: codes 12-39.
struct UiComboInfo : UiCtrlInfo {
  int mode = 0;
  int images[28] = {};            // codes 12-39
  COLORREF textColors[16] = {};   // codes 12-27
  int ImageOf(int code) const;
};

struct UiEditInfo : UiCtrlInfo {
  int multiline = 0;
};

struct UiLabelInfo : UiCtrlInfo {
  int align = 0;
  CString caption;
  int mode = 0;
};

class CUiCtrlList {
 public:
  // The argument is kept for the page framework; the layout reader does not use it.
  explicit CUiCtrlList(int tag = 0) : m_nTag(tag) {}

  // --- fonts: a font whose face name is still empty is first given the default
  // ("MS Shell Dlg", character set 1, height 112 / 26 / 29) ---
  void GetTitleFont(LOGFONT* font);
  void SetTitleFont(const LOGFONT& font) { m_TitleFont = font; }
  void GetSubtitleFont(LOGFONT* font);
  void SetSubtitleFont(const LOGFONT& font) { m_SubtitleFont = font; }
  void GetCtrlFont(LOGFONT* font);
  void SetCtrlFont(const LOGFONT& font) { m_CtrlFont = font; }

  // --- descriptions ---
  // Case-insensitive; anything but the seven layout words gives UICTRL_UNKNOWN.
  static int ParseCtrlType(LPCWSTR type);
  // A description of that type with every number 0, not yet in the list.
  static std::unique_ptr<UiCtrlDesc> NewCtrlDesc(int type);
  void AddCtrlDesc(std::unique_ptr<UiCtrlDesc> desc);
  int GetCount() const { return static_cast<int>(m_Descs.size()); }
  // Null outside 0 .. count - 1; the description stays the list's.
  UiCtrlDesc* GetAt(int index) const;
  // UICTRL_UNKNOWN and -1 outside the list.
  int GetCtrlType(int index) const;
  int GetCtrlId(int index) const;
  // The first description with the id; -1 when none.
  int FindCtrlIndex(int id) const;
  void RemoveAll() { m_Descs.clear(); }
  // Sets the design y of description a, then deletes description b (later ones move up).
  // Indexes out of range change nothing.
  void SetCtrlTopAndRemove(int a, int y, int b);
  int GetTag() const { return m_nTag; }

  // --- info records: FALSE outside the list, and (button, check and combo variants) when
  // the description holds a state code of another family; the record is then partly set ---
  BOOL GetCommonInfo(int index, UiCommonInfo& info) const;
  BOOL GetButtonInfo(int index, UiButtonInfo& info) const;
  BOOL GetRadioInfo(int index, UiCheckInfo& info) const;
  BOOL GetCheckBoxInfo(int index, UiCheckInfo& info) const;
  BOOL GetComboInfo(int index, UiComboInfo& info) const;
  BOOL GetEditInfo(int index, UiEditInfo& info) const;
  BOOL GetLabelInfo(int index, UiLabelInfo& info) const;

 private:
  int m_nTag;
  LOGFONT m_TitleFont{};
  LOGFONT m_SubtitleFont{};
  LOGFONT m_CtrlFont{};
  std::vector<std::unique_ptr<UiCtrlDesc>> m_Descs;
};

// One tab of a tabbed page: its id, the text id of its caption and its own controls.
struct UiTabDesc {
  int id = -1;
  int captionId = -1;
  CUiCtrlList ctrls;
};

class CUiTabCtrlList {
 public:
  static std::unique_ptr<UiTabDesc> NewTabDesc() { return std::make_unique<UiTabDesc>(); }
  // Takes ownership; returns 1.
  int AddTabDesc(std::unique_ptr<UiTabDesc> tab);
  int GetCount() const { return static_cast<int>(m_Tabs.size()); }
  // Null outside 0 .. count - 1.
  UiTabDesc* GetAt(int index) const;
  // The tab's own control list; null outside the list.
  CUiCtrlList* GetTabCtrlList(int index) const;

 private:
  std::vector<std::unique_ptr<UiTabDesc>> m_Tabs;
};
