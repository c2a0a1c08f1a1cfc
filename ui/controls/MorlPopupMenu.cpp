// MorlPopupMenu.cpp: items, measuring and drawing of the owner-drawn context menu.
#include "ui/controls/MorlPopupMenu.h"

#include <mutex>

namespace {

// Menu handles of live CMorlPopupMenu objects, for the owners' WM_DRAWITEM.
std::mutex g_registryMutex;
// The map is never deleted, so it still exists while static objects are being destroyed. Each
// caller must hold g_registryMutex for as long as it uses the reference.
std::map<HMENU, CMorlPopupMenu*>& Registry() {
  static auto* registry = new std::map<HMENU, CMorlPopupMenu*>();
  return *registry;
}

}  // namespace

CMorlPopupMenu::CMorlPopupMenu(CBitmap* pCheckBitmap) : m_pCheckBitmap(pCheckBitmap) {
  // A COLORREF holds blue, green, red from the high byte down; with three equal bytes the order
  // makes no difference.
  m_brSelected.CreateSolidBrush(0xA2A2A2);
  m_penSeparator.CreatePen(PS_SOLID, 1, 0x646464);
}

// The registry entry goes first, so FromMenuHandle stops finding this menu before its parts are
// freed. The lock must end before the submenus are cleared: one that is a CMorlPopupMenu takes the
// same non-recursive mutex in its own destructor and would deadlock.
CMorlPopupMenu::~CMorlPopupMenu() {
  {
    std::lock_guard lk(g_registryMutex);
    if (registered_) Registry().erase(registered_);
  }
  m_Submenus.clear();
  delete m_pCheckBitmap;
}

// The lock covers the lookup alone. The pointer is borrowed and valid only while that menu object
// lives.
CMorlPopupMenu* CMorlPopupMenu::FromMenuHandle(HMENU menu) {
  std::lock_guard lk(g_registryMutex);
  auto it = Registry().find(menu);
  return it == Registry().end() ? nullptr : it->second;
}

// Called for each added record, so a menu can be found from its first item on, not from the
// creation of its handle. If the handle has changed since, the old key is removed first; a null
// handle is not entered.
void CMorlPopupMenu::Register() {
  if (registered_ == m_hMenu || !m_hMenu) return;
  std::lock_guard lk(g_registryMutex);
  if (registered_) Registry().erase(registered_);
  registered_ = m_hMenu;
  Registry()[m_hMenu] = this;
}

// The width only grows. An item without text or without a DC is recorded but leaves the width as
// it was, so its text may be wider than the menu allows for.
void CMorlPopupMenu::AddRecord(UINT_PTR id, LPCWSTR text, CDC* pDC) {
  m_ItemInfo.push_back({id, CString(text)});
  if (text && pDC) {
    const int width = pDC->GetTextExtent(text, static_cast<int>(wcslen(text))).cx;
    if (width > m_nMaxTextWidth) m_nMaxTextWidth = width;
  }
  Register();
}

BOOL CMorlPopupMenu::AppendMenu(UINT flags, UINT id, LPCWSTR text, CDC* pDC) {
  AddRecord(id, text, pDC);
  // The owner-draw data is the menu object itself.
  if (!CMenu::AppendMenu(flags, id, text)) return FALSE;
  // The flags must include MF_OWNERDRAW: only then does Windows keep this pointer as item data and
  // return it in itemData, instead of reading it as a string.
  return CMenu::ModifyMenu(id, flags | MF_BYCOMMAND, id, reinterpret_cast<LPCWSTR>(this));
}

BOOL CMorlPopupMenu::AppendPopup(UINT flags, std::unique_ptr<CMenu> submenu, LPCWSTR text, CDC* pDC) {
  if (!submenu || !submenu->GetSafeHmenu()) return FALSE;
  // The handle is read before the move, which leaves submenu null. It also serves as the record's
  // id.
  const auto handle = reinterpret_cast<UINT_PTR>(submenu->GetSafeHmenu());
  m_Submenus.push_back(std::move(submenu));
  AddRecord(handle, text, pDC);
  if (!CMenu::AppendMenu(flags | MF_POPUP, handle, reinterpret_cast<LPCWSTR>(this))) return FALSE;
  return TRUE;
}

CBitmap* CMorlPopupMenu::SetCheckBitmap(CBitmap* p) {
  CBitmap* old = m_pCheckBitmap;
  m_pCheckBitmap = p;
  return old;
}

BOOL CMorlPopupMenu::SetItemBitmaps(UINT id, UINT, CBitmap* pUnchecked, CBitmap* pChecked) {
  ItemBitmaps& b = bitmaps_[id];
  // Resetting a unique_ptr to the pointer it already holds would delete the bitmap and keep a
  // dangling pointer, so an unchanged one is skipped. Each slot is a sole owner: the same bitmap
  // must not be given for both.
  if (b.unchecked.get() != pUnchecked) b.unchecked.reset(pUnchecked);
  if (b.checked.get() != pChecked) b.checked.reset(pChecked);
  return TRUE;
}

CBitmap* CMorlPopupMenu::GetItemBitmap(UINT id, BOOL bChecked) const {
  auto it = bitmaps_.find(id);
  if (it == bitmaps_.end()) return nullptr;
  return bChecked ? it->second.checked.get() : it->second.unchecked.get();
}

void CMorlPopupMenu::GetItemText(CString& text, UINT id) const {
  // The first record wins when an id was appended more than once.
  for (const PopupMenuItem& item : m_ItemInfo) {
    if (item.id == id) {
      text = item.text;
      return;
    }
  }
  text.Empty();
}

// One width serves all items: a widest text of 130 gives 150, the 20 being the left column.
// Separators are known by their id alone, so no command may use kSeparatorId.
void CMorlPopupMenu::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  if (!mis) return;
  mis->itemWidth = static_cast<UINT>(m_nMaxTextWidth + 20);
  mis->itemHeight = mis->itemID == kSeparatorId ? 10 : 20;
}

void CMorlPopupMenu::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis || !dis->hDC) return;
  CDC dc;
  // The DC belongs to the sender of the message. Each way out below must Detach it, or the CDC
  // destructor would delete it.
  dc.Attach(dis->hDC);
  const CRect rc(dis->rcItem);
  const UINT state = dis->itemState;
  const bool separator = dis->itemID == kSeparatorId;
  const bool grey = (state & (ODS_GRAYED | ODS_DISABLED)) != 0;
  // Grey wins over selection: a disabled item under the pointer gets no highlight.
  const bool active = (state & ODS_SELECTED) && !grey && !separator;
  CRect body(rc.left + 20, rc.top, rc.right, rc.bottom);
  if (active)
    dc.FillRect(&body, &m_brSelected);
  else
    ::FillRect(dc, &body, ::GetSysColorBrush(COLOR_MENU));
  // TRIVERTEX colours have 16 bits a channel, so 0x9100 to 0xE000 runs from grey 0x91 to 0xE0,
  // left to right.
  TRIVERTEX v[2] = {{rc.left, rc.top, 0x9100, 0x9100, 0x9100, 0}, {rc.left + 20, rc.bottom, 0xE000, 0xE000, 0xE000, 0}};
  GRADIENT_RECT column{0, 1};
  dc.GradientFill(v, 2, &column, 1, GRADIENT_FILL_RECT_H);
  CDC scratch;
  scratch.CreateCompatibleDC(&dc);
  if ((state & ODS_CHECKED) && m_pCheckBitmap && m_pCheckBitmap->GetSafeHandle()) {
    BITMAP bm{};
    m_pCheckBitmap->GetBitmap(&bm);
    CBitmap* old = scratch.SelectObject(m_pCheckBitmap);
    // White pixels of the check bitmap are left out, so the gradient shows through.
    dc.TransparentBlt(rc.left, rc.top, bm.bmWidth, bm.bmHeight, &scratch, 0, 0, bm.bmWidth, bm.bmHeight, 0xFFFFFF);
    scratch.SelectObject(old);
  }
  if (active) {
    CBitmap black;
    black.CreateCompatibleBitmap(&dc, 20, 20);
    CBitmap* old = scratch.SelectObject(&black);
    scratch.PatBlt(0, 0, 20, 20, BLACKNESS);
    // A constant alpha of 100 out of 255 keeps about 61% of what is there: grey 224 becomes about
    // 136. Coming after the check bitmap, it darkens that too.
    dc.AlphaBlend(rc.left, rc.top, 20, 20, &scratch, 0, 0, 20, 20, BLENDFUNCTION{AC_SRC_OVER, 0, 100, 0});
    // The black bitmap is destroyed at the end of this block and must be out of the DC by then.
    scratch.SelectObject(old);
  }
  if (separator) {
    CPen* old = dc.SelectObject(&m_penSeparator);
    const int y = (rc.top + rc.bottom) / 2;
    dc.MoveTo(rc.left + 20, y);
    dc.LineTo(rc.right, y);  // to the item's right edge
    dc.SelectObject(old);
    dc.Detach();
    return;
  }
  CString text;
  GetItemText(text, dis->itemID);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(grey ? 0x646464 : 0);
  CRect textRect(rc.left + 30, rc.top, rc.right, rc.bottom);
  // DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX shows an ampersand as typed
  // instead of underlining the next letter.
  dc.DrawText(text, &textRect, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
  if (CBitmap* image = GetItemBitmap(dis->itemID, FALSE); image && image->GetSafeHandle()) {
    BITMAP bm{};
    image->GetBitmap(&bm);
    CBitmap* old = scratch.SelectObject(image);
    dc.StretchBlt(rc.left + 10, rc.top + 10, 30, 30, &scratch, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    scratch.SelectObject(old);
  }
  dc.Detach();
}
