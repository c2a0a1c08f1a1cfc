// InputGallery.cpp: the second gallery page and the placing of its entry controls.
#include "ui/controls/tools/InputGallery.h"

#include "platform/sys/CTime.h"

CInputGallery::CInputGallery(CResHolder* res) : CGalleryPage(res), tabs_(res) {}

// The 3D box's combo pictures: drop button 2365-2368, face 2362-2364, rows 2369-2374 and the
// scroll arrows 2112-2115.
void CInputGallery::MakeCombo(CBitmapComboBox& combo) {
  const int ids[17] = {2365, 2366, 2368, 2367, 2112, 2113, 2114, 2115, 2369,
                       2370, 2371, 2372, 2373, 2374, 2362, 2363, 2364};
  combo.SetControlSize(460, 48);
  for (int i = 0; i < 17; ++i) combo.SetImage(i, Image(ids[i]));
  combo.SetControlFont(&font_);
}

BOOL CInputGallery::Build() {
  if (!CreatePage(L"Control gallery: entry")) return FALSE;
  MakeFont(font_, -18);
  MakeFont(smallFont_, -14);
  BOOL ok = TRUE;
  const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

  MakeCombo(combo_);
  AddControl(combo_, combo_.Create(child, CRect(40, 40, 500, 88), this, 3330), ok);
  for (const wchar_t* t : {L"Analog cable", L"DVB-T", L"DVB-S", L"ATSC", L"ColorBar_Green"}) combo_.AddString(t);
  combo_.SetCurSel(2);
  MakeCombo(editCombo_);
  AddControl(editCombo_, editCombo_.Create(child | CBS_DROPDOWN, CRect(40, 100, 500, 148), this, 3331), ok);
  editCombo_.AddString(L"Living room");
  editCombo_.SetCurSel(0);

  for (CEditControl* e : {&edit_, &hintEdit_}) {
    e->SetControlSize(460, 48);
    e->SetControlFont(&font_);
  }
  AddControl(edit_, edit_.Create(child, CRect(40, 160, 500, 208), this, 4186), ok);
  edit_.SetText(L"Evening news");
  hintEdit_.SetHintText(L"Profile description");
  AddControl(hintEdit_, hintEdit_.Create(child, CRect(40, 220, 500, 268), this, 4187), ok);

  // The guide's date box as its page makes it: 816 by 55 design units, the face only, in the
  // page's 20-point font.
  guideFont_.CreatePointFont(200, L"MS Shell Dlg");
  guideCombo_.SetControlSize(816, 55);
  for (int i = 0; i < 3; ++i) guideCombo_.SetImage(i, Image(2362 + i));
  guideCombo_.SetControlFont(&guideFont_);
  AddControl(guideCombo_, guideCombo_.Create(child, CRect(40, 280, 500, 311), this, 3741), ok);
  for (const wchar_t* t : {L"Today", L"Tomorrow", L"Tuesday"}) guideCombo_.AddString(t);
  guideCombo_.SetCurSel(1);

  tabs_.SetBarRect(CRect(0, 0, 760, 40));
  ok = ok && tabs_.Create(WS_CHILD | WS_VISIBLE | TCS_FIXEDWIDTH, CRect(520, 40, 1280, 80), this, 10000);
  for (const wchar_t* t : {L"General", L"Video", L"Audio", L"Record"}) tabs_.InsertItem(tabs_.GetItemCount(), t);
  tabs_.SetCurSel(1);

  // The keyboard at 0.8 x 0.75 of its design size, typing into a field above it.
  keyTarget_.SetControlSize(520, 40);
  keyTarget_.SetControlFont(&smallFont_);
  AddControl(keyTarget_, keyTarget_.Create(child, CRect(520, 96, 1040, 136), this, 3425), ok);
  keyTarget_.SetHintText(L"Type with the keyboard");
  keyboard_.SetControlSize(650, 400);
  for (int i = 0; i < 20; ++i) keyboard_.SetImage(i, Image(2275 + i, (i % 4) == 3));
  keyboard_.SetControlFont(&smallFont_);
  keyboard_.m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  AddControl(keyboard_, keyboard_.Create(L"Keyboard", child, CRect(520, 140, 1040, 440), this, 3426), ok);

  // Calendars: cells 2262 (ordinary), 2265 (pressed), 2264 (selected and hovered), header 2265.
  const int monthIds[5] = {2262, 2265, 2264, 2266, 2265};
  const int weekIds[10] = {2262, 2265, 2264, 2266, 2264, 2265, 2264, 2265, 2262, 2262};
  for (CCalendarCtrl* c : {static_cast<CCalendarCtrl*>(&month_), static_cast<CCalendarCtrl*>(&week_)}) {
    c->SetControlSize(7 * 58, 40 + 2 + 6 * 40);
    c->SetControlFont(&font_);
    c->SetHeaderFont(&smallFont_);
    c->m_crBackground = kPageColor;
    // The cells are light faces: the system's dark text, blue where chosen.
    c->m_crCellText[0] = 0x282828;
    c->m_crCellText[1] = 0x282828;
    c->m_crCellText[2] = 0xF36200;
    c->m_crDayName = 0x282828;
    c->m_crDayNameFlagged = 0xF36200;
    c->m_Date = CTime(2026, 12, 27, 12, 0, 0);
  }
  for (int i = 0; i < 5; ++i) month_.SetImage(i, Image(monthIds[i]));
  for (int i = 0; i < 10; ++i) week_.SetImage(i, Image(weekIds[i]));
  week_.m_bWeekDays[1] = week_.m_bWeekDays[3] = true;
  AddControl(month_, month_.Create(L"Calendar", child, CRect(40, 400, 446, 682), this, 3427), ok);
  AddControl(week_, week_.Create(L"Calendar", child, CRect(520, 456, 926, 720), this, 3428), ok);
  return ok;
}

void CInputGallery::CaptureOthers(CDC* page) {
  // The tab bar is a system tab control: it takes the page behind it through its own capture.
  CRect bar;
  tabs_.GetWindowRect(&bar);
  ScreenToClient(&bar);
  BOOL force = TRUE;
  tabs_.CaptureBackground(page, &bar, &force);
}
