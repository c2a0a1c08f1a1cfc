// Menu.h: popup menus (CreatePopupMenu ... TrackPopupMenu) and the class library's CMenu.
// Stands in for the menu part of winuser.h and CMenu of afxwin.h. Backed by our own menu table
// and TrackPopupMenu's modal loop over popup windows of our own.
// Differs from Windows: no menu bars, bitmaps or mnemonics; owner-drawn items are measured and
// drawn by the owner window (WM_MEASUREITEM / WM_DRAWITEM with wParam 0, hwndItem = the menu),
// other items are drawn plainly by us.
#pragma once

#include "platform/win/WinUser.h"

#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

HMENU CreatePopupMenu();
HMENU CreateMenu();
// Also destroys the submenus.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// For MF_OWNERDRAW `newItem` is the item data handed back in WM_MEASUREITEM/WM_DRAWITEM; for
// MF_POPUP `id` is the submenu's handle, which the menu then owns.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR newItem);
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR newItem);
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR newItem);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// The previous MF_CHECKED state, or -1 (as a DWORD) for no such item.
DWORD CheckMenuItem(HMENU menu, UINT id, UINT check);
// The previous MF_GRAYED/MF_DISABLED state, or -1 for no such item.
BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
int GetMenuStringW(HMENU menu, UINT id, LPWSTR text, int maxCount, UINT flags);
#define AppendMenu AppendMenuW
#define InsertMenu InsertMenuW
#define ModifyMenu ModifyMenuW
#define GetMenuString GetMenuStringW
// Shows the menu at (x, y) (screen) and tracks it until an item is chosen or it is left
// (Escape, a press outside). The choice is posted to `owner` as WM_COMMAND, or returned with
// TPM_RETURNCMD (0 when nothing was chosen).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

class CWnd;

// CMenu: owns the menu it created or attached; the destructor destroys it.
class CMenu {
 public:
  CMenu() = default;
  virtual ~CMenu() {
    if (!m_bTemporary) DestroyMenu();
  }
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }  // NOLINT
  HMENU GetSafeHmenu() const { return m_hMenu; }
  BOOL Attach(HMENU menu) {
    if (m_hMenu || !menu) return FALSE;
    m_hMenu = menu;
    return TRUE;
  }
  HMENU Detach() {
    HMENU m = m_hMenu;
    m_hMenu = nullptr;
    return m;
  }
  // A wrapper that does not own `menu`, valid until the calling thread ends.
  static CMenu* FromHandle(HMENU menu);

  BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
  BOOL CreateMenu() { return Attach(::CreateMenu()); }
  BOOL DestroyMenu() {
    if (!m_hMenu) return FALSE;
    BOOL ok = ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    return ok;
  }
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCWSTR newItem = nullptr) { return ::AppendMenuW(m_hMenu, flags, id, newItem); }
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCWSTR newItem = nullptr) {
    return ::InsertMenuW(m_hMenu, position, flags, id, newItem);
  }
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCWSTR newItem = nullptr) {
    return ::ModifyMenuW(m_hMenu, position, flags, id, newItem);
  }
  BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
  UINT CheckMenuItem(UINT id, UINT check) { return static_cast<UINT>(::CheckMenuItem(m_hMenu, id, check)); }
  UINT EnableMenuItem(UINT id, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, id, enable)); }
  int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
  UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
  UINT GetMenuState(UINT id, UINT flags) const { return ::GetMenuState(m_hMenu, id, flags); }
  CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);

 private:
  bool m_bTemporary = false;  // a FromHandle wrapper: the menu belongs to someone else
};
