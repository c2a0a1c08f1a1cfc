// Menu.cpp: popup menus: the menu table, items (owner-drawn ones ask their owner to measure
// and draw them), and TrackPopupMenu's own modal tracking with the mouse and the keyboard.
#include "platform/win/Menu.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/WinTrace_private.h"
#include "platform/win/Wnd.h"

namespace {

struct Item {
  UINT flags = 0;   // MF_ bits other than the BY ones
  UINT_PTR id = 0;  // for MF_POPUP, the submenu's handle
  std::wstring text;
  ULONG_PTR data = 0;  // owner-draw item data
};

struct MenuRec {
  std::vector<Item> items;
};

std::mutex g_mu;
std::map<DWORD, MenuRec>& Menus() {
  static auto* m = new std::map<DWORD, MenuRec>();
  return *m;
}
DWORD g_next = 0x30010;

DWORD Key(HMENU m) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(m)); }

MenuRec* FindLocked(HMENU m) {
  auto it = Menus().find(Key(m));
  return it == Menus().end() ? nullptr : &it->second;
}

// The item a position or command names; by command also searches submenus.
Item* ItemLocked(HMENU m, UINT which, UINT flags) {
  MenuRec* rec = FindLocked(m);
  if (!rec) return nullptr;
  if (flags & MF_BYPOSITION) return which < rec->items.size() ? &rec->items[which] : nullptr;
  for (Item& it : rec->items) {
    if (!(it.flags & MF_POPUP) && it.id == which) return &it;
    if (it.flags & MF_POPUP)
      if (Item* sub = ItemLocked(reinterpret_cast<HMENU>(it.id), which, flags)) return sub;
  }
  return nullptr;
}

Item MakeItem(UINT flags, UINT_PTR id, LPCWSTR newItem) {
  Item it;
  it.flags = flags & ~static_cast<UINT>(MF_BYPOSITION);
  it.id = id;
  if (flags & MF_OWNERDRAW) it.data = reinterpret_cast<ULONG_PTR>(newItem);
  else if (!(flags & (MF_SEPARATOR | MF_BITMAP)) && newItem) it.text = newItem;
  return it;
}

}  // namespace

HMENU CreatePopupMenu() {
  std::lock_guard lk(g_mu);
  DWORD h = g_next;
  g_next += 2;
  Menus()[h] = MenuRec{};
  return reinterpret_cast<HMENU>(static_cast<uintptr_t>(h));
}

HMENU CreateMenu() { return CreatePopupMenu(); }

// Destroys the menu and, as Windows does, its submenus.
BOOL DestroyMenu(HMENU menu) {
  std::vector<HMENU> subs;
  {
    std::lock_guard lk(g_mu);
    MenuRec* rec = FindLocked(menu);
    if (!rec) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return FALSE;
    }
    for (Item& it : rec->items)
      if (it.flags & MF_POPUP) subs.push_back(reinterpret_cast<HMENU>(it.id));
    Menus().erase(Key(menu));
  }
  for (HMENU s : subs) DestroyMenu(s);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard lk(g_mu);
  return FindLocked(menu) ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR newItem) {
  std::lock_guard lk(g_mu);
  MenuRec* rec = FindLocked(menu);
  if (!rec) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  rec->items.push_back(MakeItem(flags, id, newItem));
  return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR newItem) {
  std::lock_guard lk(g_mu);
  MenuRec* rec = FindLocked(menu);
  if (!rec) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  size_t at = rec->items.size();
  if (flags & MF_BYPOSITION) {
    at = std::min<size_t>(position, rec->items.size());
  } else {
    for (size_t i = 0; i < rec->items.size(); ++i)
      if (rec->items[i].id == position) at = i;
  }
  rec->items.insert(rec->items.begin() + static_cast<ptrdiff_t>(at), MakeItem(flags, id, newItem));
  return TRUE;
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR newItem) {
  std::lock_guard lk(g_mu);
  Item* it = ItemLocked(menu, position, flags);
  if (!it) {
    SetLastError(FindLocked(menu) ? ERROR_MENU_ITEM_NOT_FOUND : ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  *it = MakeItem(flags, id, newItem);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  HMENU sub = nullptr;
  {
    std::lock_guard lk(g_mu);
    MenuRec* rec = FindLocked(menu);
    Item* it = ItemLocked(menu, position, flags);
    if (!rec || !it) {
      SetLastError(rec ? ERROR_MENU_ITEM_NOT_FOUND : ERROR_INVALID_MENU_HANDLE);
      return FALSE;
    }
    if (it->flags & MF_POPUP) sub = reinterpret_cast<HMENU>(it->id);
    for (auto& [k, r] : Menus())
      for (size_t i = 0; i < r.items.size(); ++i)
        if (&r.items[i] == it) {
          r.items.erase(r.items.begin() + static_cast<ptrdiff_t>(i));
          break;
        }
  }
  if (sub) DestroyMenu(sub);
  return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT check) {
  std::lock_guard lk(g_mu);
  Item* it = ItemLocked(menu, id, check);
  if (!it) return static_cast<DWORD>(-1);
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable) {
  std::lock_guard lk(g_mu);
  Item* it = ItemLocked(menu, id, enable);
  if (!it) return -1;
  BOOL old = static_cast<BOOL>(it->flags & (MF_GRAYED | MF_DISABLED));
  it->flags = (it->flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard lk(g_mu);
  MenuRec* rec = FindLocked(menu);
  if (!rec) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return -1;
  }
  return static_cast<int>(rec->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard lk(g_mu);
  Item* it = ItemLocked(menu, static_cast<UINT>(position), MF_BYPOSITION);
  if (!it) return static_cast<UINT>(-1);
  return (it->flags & MF_POPUP) ? static_cast<UINT>(-1) : static_cast<UINT>(it->id);
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard lk(g_mu);
  Item* it = ItemLocked(menu, static_cast<UINT>(position), MF_BYPOSITION);
  return it && (it->flags & MF_POPUP) ? reinterpret_cast<HMENU>(it->id) : nullptr;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
  std::lock_guard lk(g_mu);
  Item* it = ItemLocked(menu, id, flags);
  if (!it) return static_cast<UINT>(-1);
  UINT st = it->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_OWNERDRAW | MF_POPUP);
  if (it->flags & MF_POPUP) {
    MenuRec* sub = FindLocked(reinterpret_cast<HMENU>(it->id));
    st |= static_cast<UINT>((sub ? sub->items.size() : 0) << 8);
  }
  return st;
}

int GetMenuStringW(HMENU menu, UINT id, LPWSTR text, int maxCount, UINT flags) {
  std::lock_guard lk(g_mu);
  Item* it = ItemLocked(menu, id, flags);
  if (!it) return 0;
  if (!text || maxCount <= 0) return static_cast<int>(it->text.size());
  int n = std::min<int>(static_cast<int>(it->text.size()), maxCount - 1);
  std::copy(it->text.begin(), it->text.begin() + n, text);
  text[n] = 0;
  return n;
}

// --- tracking ---

namespace {

constexpr wchar_t kPopupClass[] = L"ZantiMenuPopup";
constexpr int kItemH = 20;
constexpr int kSeparatorH = 8;

struct Level {
  HMENU menu = nullptr;
  HWND wnd = nullptr;
  std::vector<Item> items;  // a copy taken when the level opened
  std::vector<RECT> rects;  // client coordinates
  int hot = -1;
};

struct Tracker {
  HWND owner = nullptr;
  std::vector<Level> levels;
  UINT_PTR chosen = 0;
  bool done = false;
};

bool Selectable(const Item& it) { return !(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) && it.id != 0; }

UINT ItemState(const Item& it, bool hot) {
  return (hot ? ODS_SELECTED : 0) | ((it.flags & MF_GRAYED) ? ODS_GRAYED : 0) |
         ((it.flags & MF_DISABLED) ? ODS_DISABLED : 0) | ((it.flags & MF_CHECKED) ? ODS_CHECKED : 0);
}

Tracker* TrackerOf(HWND h) { return reinterpret_cast<Tracker*>(GetWindowLongPtrW(h, GWLP_USERDATA)); }

Level* LevelOf(Tracker* t, HWND h) {
  for (auto& l : t->levels)
    if (l.wnd == h) return &l;
  return nullptr;
}

void PaintLevel(HWND h, Tracker* t) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  Level* l = LevelOf(t, h);
  if (dc && l) {
    RECT rc{};
    GetClientRect(h, &rc);
    HBRUSH face = CreateSolidBrush(RGB(240, 240, 240));
    HBRUSH hot = CreateSolidBrush(RGB(162, 162, 162));
    HBRUSH edge = CreateSolidBrush(RGB(100, 100, 100));
    FillRect(dc, &rc, face);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < l->items.size(); ++i) {
      const Item& it = l->items[i];
      const bool isHot = static_cast<int>(i) == l->hot;
      RECT r = l->rects[i];
      if (it.flags & MF_OWNERDRAW) {
        DRAWITEMSTRUCT dis{ODT_MENU, 0, static_cast<UINT>(it.id), ODA_DRAWENTIRE, ItemState(it, isHot),
                           reinterpret_cast<HWND>(l->menu), dc, r, it.data};
        SendMessageW(t->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        continue;
      }
      if (it.flags & MF_SEPARATOR) {
        RECT line{r.left + 4, (r.top + r.bottom) / 2, r.right - 4, (r.top + r.bottom) / 2 + 1};
        FillRect(dc, &line, edge);
        continue;
      }
      if (isHot && Selectable(it)) FillRect(dc, &r, hot);
      SetTextColor(dc, (it.flags & (MF_GRAYED | MF_DISABLED)) ? RGB(128, 128, 128) : RGB(0, 0, 0));
      RECT tr{r.left + 24, r.top, r.right - 16, r.bottom};
      DrawTextW(dc, it.text.c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER);
      if (it.flags & MF_CHECKED) {
        RECT mark{r.left + 8, (r.top + r.bottom) / 2 - 3, r.left + 14, (r.top + r.bottom) / 2 + 3};
        FillRect(dc, &mark, edge);
      }
      if (it.flags & MF_POPUP) {
        RECT arrow{r.right - 10, (r.top + r.bottom) / 2 - 3, r.right - 6, (r.top + r.bottom) / 2 + 3};
        FillRect(dc, &arrow, edge);
      }
    }
    FrameRect(dc, &rc, edge);
    SelectObject(dc, oldFont);
    for (HBRUSH b : {face, hot, edge}) DeleteObject(b);
  }
  EndPaint(h, &ps);
}

LRESULT CALLBACK PopupProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  Tracker* t = TrackerOf(h);
  if (t && m == WM_PAINT) {
    PaintLevel(h, t);
    return 0;
  }
  if (m == WM_ERASEBKGND) return 1;
  if (m == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return DefWindowProcW(h, m, wp, lp);
}

void RegisterPopupClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = PopupProc;
    wc.lpszClassName = kPopupClass;
    RegisterClassExW(&wc);
  });
}

// Measures the items (owner-drawn ones through WM_MEASUREITEM) and opens the level's window.
bool OpenLevel(Tracker& t, HMENU menu, POINT at, UINT tpm) {
  Level l;
  l.menu = menu;
  // The owner may change the items (enable, check, add) when told the menu is about to show.
  SendMessageW(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), static_cast<LPARAM>(t.levels.size()));
  {
    std::lock_guard lk(g_mu);
    MenuRec* rec = FindLocked(menu);
    if (!rec) return false;
    l.items = rec->items;
  }
  if (l.items.empty()) return false;
  int width = 120;
  std::vector<int> heights;
  HDC mdc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = mdc ? SelectObject(mdc, GetStockObject(DEFAULT_GUI_FONT)) : nullptr;
  for (const Item& it : l.items) {
    int w = 0;
    int hgt = (it.flags & MF_SEPARATOR) ? kSeparatorH : kItemH;
    if (it.flags & MF_OWNERDRAW) {
      MEASUREITEMSTRUCT mis{ODT_MENU, 0, static_cast<UINT>(it.id), 0, static_cast<UINT>(hgt), it.data};
      SendMessageW(t.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      w = static_cast<int>(mis.itemWidth);
      hgt = static_cast<int>(mis.itemHeight);
    } else if (mdc && !it.text.empty()) {
      RECT tr{0, 0, 0, 0};
      DrawTextW(mdc, it.text.c_str(), -1, &tr, DT_CALCRECT | DT_SINGLELINE);
      w = tr.right + 48;
    }
    width = std::max(width, w);
    heights.push_back(hgt);
  }
  if (mdc) {
    SelectObject(mdc, oldFont);
    DeleteDC(mdc);
  }
  int y = 2;
  for (int hgt : heights) {
    l.rects.push_back(RECT{2, y, width + 2, y + hgt});
    y += hgt;
  }
  const int cw = width + 4;
  const int ch = y + 2;
  const int sw = GetSystemMetrics(SM_CXSCREEN);
  const int sh = GetSystemMetrics(SM_CYSCREEN);
  int x = (tpm & TPM_RIGHTALIGN) ? at.x - cw : (tpm & TPM_CENTERALIGN) ? at.x - cw / 2 : at.x;
  int top = (tpm & TPM_BOTTOMALIGN) ? at.y - ch : (tpm & TPM_VCENTERALIGN) ? at.y - ch / 2 : at.y;
  x = std::clamp(x, 0, std::max(0, sw - cw));
  top = std::clamp(top, 0, std::max(0, sh - ch));
  RegisterPopupClass();
  l.wnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kPopupClass, L"", WS_POPUP, x, top, cw, ch,
                          t.owner, nullptr, nullptr, nullptr);
  if (!l.wnd) return false;
  SetWindowLongPtrW(l.wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&t));
  t.levels.push_back(std::move(l));
  SetWindowPos(t.levels.back().wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  return true;
}

void CloseLevelsAbove(Tracker& t, size_t keep) {
  while (t.levels.size() > keep) {
    DestroyWindow(t.levels.back().wnd);
    t.levels.pop_back();
  }
}

void SetHot(Tracker& t, size_t level, int index) {
  Level& l = t.levels[level];
  if (l.hot == index) return;
  l.hot = index;
  InvalidateRect(l.wnd, nullptr, FALSE);
}

// Opens the submenu of the hot item of `level`, if it has one; true when one opened.
bool OpenSubmenu(Tracker& t, size_t level, bool selectFirst) {
  Level& l = t.levels[level];
  if (l.hot < 0) return false;
  const Item it = l.items[static_cast<size_t>(l.hot)];
  if (!(it.flags & MF_POPUP) || !Selectable(it)) return false;
  RECT r = l.rects[static_cast<size_t>(l.hot)];
  POINT at{r.right, r.top};
  ClientToScreen(l.wnd, &at);
  CloseLevelsAbove(t, level + 1);
  if (!OpenLevel(t, reinterpret_cast<HMENU>(it.id), at, 0)) return false;
  if (selectFirst) {
    Level& sub = t.levels.back();
    for (size_t i = 0; i < sub.items.size(); ++i)
      if (Selectable(sub.items[i])) {
        SetHot(t, t.levels.size() - 1, static_cast<int>(i));
        break;
      }
  }
  return true;
}

bool HitTest(Tracker& t, POINT screen, size_t* level, int* index) {
  for (size_t li = t.levels.size(); li-- > 0;) {
    Level& l = t.levels[li];
    RECT wr{};
    GetWindowRect(l.wnd, &wr);
    if (screen.x < wr.left || screen.x >= wr.right || screen.y < wr.top || screen.y >= wr.bottom) continue;
    *level = li;
    *index = -1;
    POINT p{screen.x - wr.left, screen.y - wr.top};
    for (size_t i = 0; i < l.rects.size(); ++i) {
      const RECT& r = l.rects[i];
      if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) *index = static_cast<int>(i);
    }
    return true;
  }
  return false;
}

void Choose(Tracker& t, size_t level, int index) {
  const Item& it = t.levels[level].items[static_cast<size_t>(index)];
  if (!Selectable(it)) return;
  if (it.flags & MF_POPUP) {
    OpenSubmenu(t, level, true);
    return;
  }
  t.chosen = it.id;
  t.done = true;
}

void Step(Tracker& t, int dir) {
  size_t li = t.levels.size() - 1;
  Level& l = t.levels[li];
  const int n = static_cast<int>(l.items.size());
  int i = l.hot;
  for (int k = 0; k < n; ++k) {
    i = (i + dir + n) % n;
    if (i < 0) i = dir > 0 ? 0 : n - 1;
    if (Selectable(l.items[static_cast<size_t>(i)])) {
      SetHot(t, li, i);
      return;
    }
  }
}

void OnKey(Tracker& t, WPARAM vk) {
  size_t li = t.levels.size() - 1;
  switch (vk) {
    case VK_DOWN: Step(t, 1); break;
    case VK_UP: Step(t, -1); break;
    case VK_RIGHT: OpenSubmenu(t, li, true); break;
    case VK_LEFT:
    case VK_ESCAPE:
      if (li > 0) CloseLevelsAbove(t, li);
      else if (vk == VK_ESCAPE) t.done = true;
      break;
    case VK_RETURN:
    case VK_SPACE:
      if (t.levels[li].hot >= 0) Choose(t, li, t.levels[li].hot);
      break;
  }
}

void OnMouse(Tracker& t, const MSG& msg) {
  size_t level = 0;
  int index = -1;
  const bool over = HitTest(t, msg.pt, &level, &index);
  switch (msg.message) {
    case WM_MOUSEMOVE: {
      if (!over) return;
      const int hot = t.levels[level].hot;
      if (index == hot) return;  // also keeps an open submenu while the pointer stays on its item
      CloseLevelsAbove(t, level + 1);
      SetHot(t, level, index);
      if (index >= 0) OpenSubmenu(t, level, false);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (!over) t.done = true;  // a press outside ends the menu
      return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (over && index >= 0) Choose(t, level, index);
      return;
  }
}

}  // namespace

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  WIN_TRACE("TrackPopupMenu(%#x, %#x, %d,%d)", Key(menu), flags, x, y);
  if (!IsMenu(menu) || !IsWindow(owner)) {
    SetLastError(IsMenu(menu) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  Tracker t;
  t.owner = owner;
  SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
  if (!OpenLevel(t, menu, POINT{x, y}, flags)) {
    SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
    return FALSE;
  }
  SetCapture(t.levels.front().wnd);
  MSG msg;
  while (!t.done) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      OnKey(t, msg.wParam);
      continue;
    }
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR || msg.message == WM_SYSCHAR)
      continue;
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
      OnMouse(t, msg);
      continue;
    }
    if (msg.message == WM_CAPTURECHANGED) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    if (GetCapture() != t.levels.front().wnd) t.done = true;  // something took the mouse away
  }
  if (GetCapture() == t.levels.front().wnd) ReleaseCapture();
  CloseLevelsAbove(t, 0);
  SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(t.chosen);
  if (t.chosen) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(t.chosen), 0), 0);
  return TRUE;
}

// --- CMenu ---

CMenu* CMenu::FromHandle(HMENU menu) {
  if (!menu) return nullptr;
  thread_local std::map<HMENU, std::unique_ptr<CMenu>> temps;
  auto& t = temps[menu];
  if (!t) {
    t = std::make_unique<CMenu>();
    t->m_hMenu = menu;
    t->m_bTemporary = true;
  }
  return t.get();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}
