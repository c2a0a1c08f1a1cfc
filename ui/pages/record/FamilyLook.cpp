// FamilyLook.cpp: the family pages' shared look.
#include "ui/pages/record/FamilyLook.h"

#include "platform/win/WinUser.h"
#include "ui/controls/FadeList.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"

namespace zanti::record {

// Dresses the family and settings pages, and sets the look, place and focus of their lists. The
// functions keep no state: everything goes into the page, list or output arguments they are given.
// The two dressing functions serve both ways, with on TRUE to show the parts and FALSE to hide
// them, and load the logo only when showing. A page without a host is treated as one that does not
// only capture, with aspect class 0.
void DressFamilyPage(CMorlPage& page, BOOL on, bool radio) {
  const bool capture = page.Host() != nullptr && page.Host()->views.IsOnlyCaptureDevice();
  // Radio is tested first, so a radio page keeps logo 2011 and title 102 even where every device
  // only captures.
  const int logo = radio ? 2011 : (capture ? 2528 : 2010);
  const int title = radio ? 102 : (capture ? 641 : 101);
  page.EnableBackground(on);
  if (on) page.LoadBackground(logo);
  page.ShowTitleBar(on);
  page.ShowBkgTitle(on, title);
  page.ShowBkgSubtitle(on, title);
  page.ShowTime(on);
  page.ShowDate(on);
}

void DressSettingsPage(CMorlPage& page, BOOL on, int subtitle) {
  page.EnableBackground(on);
  if (on) page.LoadBackground(2015);
  page.ShowTitleBar(on);
  page.ShowBkgTitle(on, 106);
  page.ShowBkgSubtitle(on, subtitle);
  page.ShowTime(on);
  page.ShowDate(on);
}

int AnalogSettingsSubtitle(const CMorlPage& page) {
  return page.Host() != nullptr && page.Host()->views.IsOnlyCaptureDevice() ? 641 : 115;
}

void StyleFamilyList(CFadeList& list, CFont* font, CSize size, bool rightToLeft) {
  list.SetControlFont(font);
  list.SetControlSize(size.cx, size.cy);
  list.ShowHeader(FALSE);
  list.SetBackgroundColor(0x313131);
  list.SetHeaderTextColor(0xFFFFFF);
  list.SetTextColor(0x000000);
  list.SetBkColor(1, 0xC8C8C8);
  list.SetBkColor(2, 0xEEEEEE);
  list.SetBkColor(3, 0x0048DB);
  // Left-to-right is not written back: a call with false leaves both fields as they are.
  if (rightToLeft) {
    list.m_bRightToLeft = TRUE;
    list.m_nTextFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  }
}

void PlaceFamilyList(CMorlPage& page, CRect& listRect, CPoint& imagePos) {
  struct Rows {
    int top, bottom, imageY;
  };
  // Indexed by the aspect type. Every row keeps a list height of 462 (791 - 329, 667 - 205, 725 -
  // 263) and an image 11 above the list; keep both when adding or moving one.
  constexpr Rows kRowsByAspect[4] = {{329, 791, 318}, {329, 791, 318}, {205, 667, 194}, {263, 725, 252}};
  const bool rtl = zanti::pages::PageLanguage(page) == 1025;
  // Both directions give a width of 795 (849 - 54 and 1239 - 444) with the image 12 to the left of
  // the list.
  listRect.left = rtl ? 54 : 444;
  listRect.right = rtl ? 849 : 1239;
  imagePos.x = rtl ? 42 : 432;
  const PageHost* host = page.Host();
  const int aspect = host != nullptr ? host->views.GetAspectRatioType() : 0;
  // A type outside 0 to 3 uses the first row instead of reading past the table.
  const Rows& rows = kRowsByAspect[aspect >= 0 && aspect < 4 ? aspect : 0];
  listRect.top = rows.top;
  listRect.bottom = rows.bottom;
  imagePos.y = rows.imageY;
}

void DrawKeyedImage(CDC* dc, CBitmap* image, CPoint pos, const CRect& clip) {
  if (image == nullptr || image->GetSafeHandle() == nullptr) return;
  if (pos.x >= clip.right || pos.y >= clip.bottom) return;
  BITMAP bm{};
  image->GetObject(sizeof bm, &bm);
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* old = src.SelectObject(image);
  dc->TransparentBlt(pos.x, pos.y, bm.bmWidth, bm.bmHeight, &src, 0, 0, bm.bmWidth, bm.bmHeight, 0xFF00FF);
  // The image must leave the DC before src is destroyed: the caller still owns it, and GDI does
  // not let a bitmap be selected into two DCs at once.
  src.SelectObject(old);
}

void SwitchFamilyListFocus(CMorlPage& page, CFadeList& list, bool onList, UINT buttonId) {
  if (onList) {
    list.SetCurSel(-1);
    list.Invalidate(FALSE);
    if (CWnd* button = page.GetCtrl(buttonId)) button->SetFocus();
  } else {
    // An empty list still takes the focus, only without a selected row.
    if (list.GetItemCount() > 0) list.SetCurSel(0);
    list.Invalidate(FALSE);
    list.SetFocus();
  }
}

}  // namespace zanti::record
