// MorlPopupMenu.h: CMorlPopupMenu, the owner-drawn context menu of the pages.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/win/Menu.h"
#include "platform/win/Wnd.h"

// CMorlPopupMenu: a system popup menu whose items are all owner-drawn: a grey gradient column
// on the left, a check bitmap for checked items, grey text for disabled ones, a highlight and a
// darkened square for the item under the pointer, thin separator lines. Made by the page
// framework (and the picture page) on the user-interface thread and shown with TrackPopupMenu;
// the owner window passes WM_MEASUREITEM and WM_DRAWITEM (wParam 0) to MeasureItem and DrawItem
// of the menu FromMenuHandle finds for the structure's menu handle. It handles no message itself.
// Owns its submenus, its item bitmaps and its check bitmap.
class CMorlPopupMenu : public CMenu {
 public:
  static constexpr UINT kSeparatorId = 0x2000;

  // pCheckBitmap (owned, may be null) is drawn for checked items. The caller makes the menu
  // handle afterwards (CreatePopupMenu).
  explicit CMorlPopupMenu(CBitmap* pCheckBitmap);
  ~CMorlPopupMenu() override;

  // The menu object of a handle one of these menus holds; null for any other handle.
  static CMorlPopupMenu* FromMenuHandle(HMENU menu);

  // Appends an owner-drawn item; with text and a DC (of the page window) the text is measured
  // so that every item is as wide as the widest text.
  BOOL AppendMenu(UINT flags, UINT id, LPCWSTR text, CDC* pDC);
  // Appends a submenu item; the menu takes the submenu object and deletes it with itself.
  BOOL AppendPopup(UINT flags, std::unique_ptr<CMenu> submenu, LPCWSTR text, CDC* pDC);
  BOOL AppendSeparator() { return AppendMenu(MF_OWNERDRAW, kSeparatorId, nullptr, nullptr); }
  // Replaces the check bitmap and returns the previous one, which the caller owns from then on.
  CBitmap* SetCheckBitmap(CBitmap* p);
  CBitmap* GetCheckBitmap() const { return m_pCheckBitmap; }
  // Both bitmaps (owned by the menu, kept once for every item with that id, so they are freed
  // once); flags are ignored. Bitmaps set before for the id are freed.
  BOOL SetItemBitmaps(UINT id, UINT flags, CBitmap* pUnchecked, CBitmap* pChecked);
  // Null when no item has that id.
  CBitmap* GetItemBitmap(UINT id, BOOL bChecked) const;
  // Empty when no item has that id.
  void GetItemText(CString& text, UINT id) const;
  int GetMaxTextWidth() const { return m_nMaxTextWidth; }

  void MeasureItem(LPMEASUREITEMSTRUCT mis);
  void DrawItem(LPDRAWITEMSTRUCT dis);

 private:
  struct PopupMenuItem {
    UINT_PTR id;  // for a submenu item, its handle
    CString text;
  };
  struct ItemBitmaps {
    std::unique_ptr<CBitmap> unchecked;
    std::unique_ptr<CBitmap> checked;
  };
  void AddRecord(UINT_PTR id, LPCWSTR text, CDC* pDC);
  void Register();

  std::vector<std::unique_ptr<CMenu>> m_Submenus;
  std::vector<PopupMenuItem> m_ItemInfo;
  std::map<UINT_PTR, ItemBitmaps> bitmaps_;  // per id, shared by every record with it
  CBrush m_brSelected;
  CPen m_penSeparator;
  CBitmap* m_pCheckBitmap;  // owned
  int m_nMaxTextWidth = 0;
  HMENU registered_ = nullptr;
};
