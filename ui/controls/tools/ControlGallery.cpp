// ControlGallery.cpp: the gallery page and the placing of its controls.
#include "ui/controls/tools/ControlGallery.h"

#include "platform/sys/CTime.h"

// Lays out one sample of each basic control on a fixed 1280 by 720 page. Each control gets its
// design size, font and pictures first, is then created, and after that receives its state, such
// as a position, a check mark or list rows. The add helper passes nearly all of them to
// AddControl, which notes them for the background capture and joins their results. A control that
// fails therefore makes Build return FALSE, but the ones after it are still tried.
CControlGallery::CControlGallery(CResHolder* res) : CGalleryPage(res), scroll_(res) {}

BOOL CControlGallery::Build() {
  if (!CreatePage(L"Control gallery")) return FALSE;
  MakeFont(font_, -18);
  MakeFont(smallFont_, -14);
  BOOL ok = TRUE;
  // The Create call is an argument, so it has already run when AddControl notes the control. A
  // control that failed is noted too, and CaptureBackgrounds passes over it because it has no
  // window.
  auto add = [&](CCommonControl& c, BOOL created) { AddControl(c, created, ok); };
  const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

  // Buttons: message-box button images 2254 normal, 2256 pressed, 2257 focus, 2255 disabled.
  for (CEffectButton* b : {&button_, &disabledButton_}) {
    // The same 200 by 50 as the window rectangle below, so the button is drawn at its design size.
    b->SetControlSize(200, 50);
    b->m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    b->SetControlFont(&font_);
    // The slots run normal, pressed, focus, disabled, which is not the order of the numbers.
    const int ids[4] = {2254, 2256, 2257, 2255};
    // Image makes a new bitmap on each call, so the two buttons do not share one.
    for (int i = 0; i < 4; ++i) b->SetImage(i, Image(ids[i]));
  }
  add(button_, button_.Create(L"Play", child, CRect(40, 40, 240, 90), this, 3001));
  add(disabledButton_, disabledButton_.Create(L"Record", child, CRect(260, 40, 460, 90), this, 3002));
  // Disabling acts on the window, so it has to come after Create.
  disabledButton_.EnableWindow(FALSE);

  // Check boxes and radio buttons: 2221-2224 checked, 2225-2228 unchecked (normal, disabled,
  // pressed, focused).
  struct CheckImages {
    int index, id;
  };
  // Even slots hold checked pictures and odd slots unchecked ones, in pairs of normal, pressed,
  // focused and disabled. The unchecked number is always the checked one plus 4: slot 6 has 2223,
  // slot 7 has 2227.
  const CheckImages checks[] = {{4, 2221}, {5, 2225}, {6, 2223}, {7, 2227}, {8, 2224}, {9, 2228}, {10, 2222}, {11, 2226}};
  int y = 110;
  int id = 3010;
  for (CCheckBox* c : {&check_, &radio1_, &radio2_}) {
    c->SetControlSize(300, 53);  // the pictures' own height
    c->SetControlFont(&font_);
    for (const CheckImages& ci : checks) c->SetImage(ci.index, Image(ci.id));
    LPCWSTR caption = c == &check_ ? L"Subtitles" : c == &radio1_ ? L"Stereo" : L"Mono";
    // WS_GROUP starts a new group at the first radio button. The second follows without it and so
    // belongs to the same group, apart from the check box before them.
    DWORD style = child | (c == &radio1_ ? WS_GROUP : 0);
    add(*c, c->Create(caption, style, CRect(40, y, 340, y + 53), this, static_cast<UINT>(id++)));
    // 53 for the picture and 3 for the gap put the three rows at 110, 166 and 222.
    y += 56;
  }
  check_.SetCheck(1);
  radio1_.SetCheck(1);

  // Slide button drawn by the message box's routine, and a slide switch.
  slide_.m_bDrawByCallback = TRUE;
  // Adds to the flags the control already has, where the buttons above replace theirs.
  slide_.m_nTextFormat |= DT_CENTER;
  slide_.SetControlSize(220, 50);
  slide_.SetControlFont(&font_);
  slide_.SetImage(0, Image(2254, true));
  slide_.SetImage(1, Image(2256));
  slide_.SetImage(2, Image(2257, true));
  slide_.SetImage(3, Image(2255));
  add(slide_, slide_.Create(L"OK", child, CRect(480, 40, 700, 90), this, 3020));
  slideSwitch_.SetControlSize(220, 53);
  slideSwitch_.SetControlFont(&font_);
  for (const CheckImages& ci : checks) slideSwitch_.SetImage(ci.index, Image(ci.id));
  add(slideSwitch_, slideSwitch_.Create(L"Auto scan", child, CRect(480, 110, 700, 163), this, 3021));

  // The system bitmap button of the style windows, with the bar's Home pictures (up, down,
  // focus, disabled), which it copies whole.
  bitmapButton_.SetBitmaps(res_->LoadImageById(1020), res_->LoadImageById(1021), res_->LoadImageById(1022),
                           res_->LoadImageById(1023));
  // Created directly and not through add, so the background capture does not visit it. As ok is
  // tested first, it is not created once an earlier control has failed.
  ok = ok && bitmapButton_.Create(L"", WS_VISIBLE | BS_OWNERDRAW, CRect(480, 180, 524, 224), this, 3022);

  // Labels.
  label_.SetControlSize(300, 30);
  label_.SetControlFont(&font_);
  add(label_, label_.Create(L"Skinned control toolkit", child, CRect(40, 280, 340, 310), this, 3032));
  fileList_.SetControlSize(300, 90);
  fileList_.SetControlFont(&smallFont_);
  fileList_.SetListStyle(CFileListLabel::kLines | CFileListLabel::kPathEllipsis);
  fileList_.AddItem(L"/videos/recordings/2026-12-27 News at six.ts", nullptr);
  fileList_.AddItem(L"/videos/recordings/Film of the week.ts", nullptr);
  // Its address goes into the list as the item's data. Being static, it stays valid after Build
  // returns, which a plain local would not.
  static int marked = 0;
  fileList_.AddItem(L"/videos/recordings/Damaged.ts", &marked);
  add(fileList_, fileList_.Create(L"", child, CRect(40, 320, 340, 410), this, 3031));
  month_.m_tmMonth = CTime(2026, 12, 1, 0, 0, 0);
  month_.m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  month_.SetControlSize(120, 40);
  month_.SetControlFont(&font_);
  add(month_, month_.Create(L"", child, CRect(360, 280, 480, 320), this, 3430));

  // Progress, slider and time slider.
  progress_.SetControlSize(400, 40);
  progress_.SetImage(0, Image(2152));
  progress_.SetImage(1, Image(2153));
  add(progress_, progress_.Create(child, CRect(40, 440, 440, 480), this, 3040));
  progress_.SetPos(60);
  progress_.StartAnimation();
  // The plain slider takes only the first three pictures; the time slider further down takes all
  // four.
  const int sliderIds[4] = {2247, 2248, 2246, 2245};
  slider_.SetControlSize(400, 30);
  for (int i = 0; i < 3; ++i) slider_.SetImage(i, Image(sliderIds[i]));
  add(slider_, slider_.Create(child, CRect(40, 500, 440, 530), this, 3041));
  slider_.SetPos(35);
  for (int i = 0; i < 4; ++i) timeSlider_.SetImage(i, Image(sliderIds[i]));
  // As the playback pages make it: 719 by 89 design units in their 16-point font.
  sliderFont_.CreatePointFont(160, L"MS Shell Dlg");
  timeSlider_.SetControlSize(719, 89);
  timeSlider_.SetControlFont(&sliderFont_);
  // The window is 647 by 80 for 719 by 89 design units, a scale of about 0.9, so
  // CaptureBackgrounds has to stretch its background.
  add(timeSlider_, timeSlider_.Create(child, CRect(40, 556, 687, 636), this, 3042));
  timeSlider_.SetRange(0, 3600, FALSE);
  // 1200 of 3600 seconds is one third, which agrees with the times below: 20:20 is one third of
  // the way from 20:00 to 21:00. Change them together.
  timeSlider_.SetPos(1200);
  timeSlider_.SetStartTime(CTime(2026, 12, 27, 20, 0, 0));
  timeSlider_.SetEndTime(CTime(2026, 12, 27, 21, 0, 0));
  timeSlider_.SetCurrentTime(CTime(2026, 12, 27, 20, 20, 0), true);

  // Pulsing icon and loading indicator (2358-2361, 32-bit premultiplied).
  icon_.SetControlSize(120, 120);
  icon_.SetImage(0, Image(2010));
  add(icon_, icon_.Create(child, CRect(720, 180, 840, 300), this, 3050));
  icon_.StartAnimation();
  const int loadingIds[4] = {2358, 2359, 2360, 2361};
  for (int i = 0; i < 4; ++i) loading_.SetImage(i, Image(loadingIds[i], true));
  // Zeroed so that a missing picture leaves width and height at 0, and the size then falls back to
  // 100 by 100.
  BITMAP bm{};
  if (loading_.GetImage(3)) loading_.GetImage(3)->GetBitmap(&bm);
  loading_.SetControlSize(bm.bmWidth > 0 ? bm.bmWidth : 100, bm.bmHeight > 0 ? bm.bmHeight : 100);
  // WS_DISABLED keeps mouse and keyboard input away from the indicator, and it is no tab stop.
  add(loading_, loading_.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(860, 180, 980, 300), this, 3030));

  // Fading list with the skinned scroll bar beside it.
  list_.ShowHeader(TRUE);
  list_.SetBackgroundColor(kPageColor);
  list_.SetControlFont(&smallFont_);
  list_.SetControlSize(420, 360);
  list_.SetColumnCount(2);
  list_.SetColumn(0, L"Channel", 300);
  // The columns take 300 + 100 of the 420 units, leaving 20 free at the right.
  list_.SetColumn(1, L"No.", 100);
  add(list_, list_.Create(nullptr, L"", child, CRect(720, 320, 1140, 680), this, 3060));
  const wchar_t* names[] = {L"News 24", L"Film One", L"Sport Live", L"Music Box", L"Kids", L"Documentary",
                            L"Weather", L"Comedy"};
  for (int i = 0; i < 8; ++i) {
    list_.InsertItem(i, names[i]);
    CString no;
    // Rows count from 0 and the shown numbers from 1, so "News 24" in row 0 gets "1".
    no.Format(L"%d", i + 1);
    list_.SetItemText(i, 1, no);
  }
  // Selects the third row, "Sport Live", so it must follow the inserts.
  list_.SetCurSel(2);
  // 500 design units stand in a window 360 high, so the bar is squeezed vertically while its width
  // stays 1:1.
  scroll_.SetControlSize(25, 500);
  scroll_.LoadImages();
  add(scroll_, scroll_.Create(child, CRect(1160, 320, 1185, 680), this, 3729));
  // Fixed sample values, not taken from the list: 100 line steps of 10 cross the range.
  scroll_.SetRange(0, 1000);
  scroll_.SetLineSize(10);
  return ok;
}
