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
