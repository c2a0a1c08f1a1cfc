// GalleryPage.cpp: the gallery pages' window, skin pictures and background capture.
#include "ui/controls/tools/GalleryPage.h"

#include <cwchar>

// Gives the gallery pages their window, painting and colour answers. On each paint the page draws
// itself, then draws the same picture into a memory bitmap and hands every registered control the
// piece behind it. Controls are noted by AddControl while a derived page builds, and PaintPage and
// CaptureOthers are the points where a page changes the result.
CGalleryPage::CGalleryPage(CResHolder* res) : res_(res) {}

CGalleryPage::~CGalleryPage() {
  if (m_hWnd) DestroyWindow();
}

BOOL CGalleryPage::CreatePage(LPCWSTR title, DWORD extraStyle) {
  return CreateEx(0, nullptr, title, WS_POPUP | WS_VISIBLE | extraStyle, CRect(0, 0, 1280, 720), nullptr, 0);
}

void CGalleryPage::MakeFont(CFont& f, int height) {
  LOGFONTW lf{};
  // A negative height asks for the character height without internal leading, so -18 means 18
  // pixels.
  lf.lfHeight = height;
  wcscpy(lf.lfFaceName, L"Arial");
  f.CreateFontIndirect(&lf);
}

CBitmap* CGalleryPage::Image(int id, bool alpha) {
  HBITMAP h = alpha ? res_->LoadAlphaImageById(nullptr, id) : res_->LoadImageById(nullptr, id);
  if (!h) return nullptr;
  auto* b = new CBitmap;
  b->Attach(h);
  return b;
}

void CGalleryPage::AddControl(CCommonControl& control, BOOL created, BOOL& ok) {
  // Only the address is kept, so the control must stay in place as long as the page can paint.
  controls_.push_back(&control);
  ok = ok && created;
}

void CGalleryPage::PaintPage(CDC* dc) {
  CRect r(0, 0, 1280, 720);
  dc->FillSolidRect(&r, kPageColor);
  CRect band(0, 0, 1280, 24);
  dc->FillSolidRect(&band, RGB(40, 60, 96));
}

void CGalleryPage::CaptureBackgrounds() {
  CClientDC screen(this);
  CDC page;
  CBitmap bits;
  // On failure the controls keep the background they had.
  if (!page.CreateCompatibleDC(&screen) || !bits.CreateCompatibleBitmap(&screen, 1280, 720)) return;
  CBitmap* old = page.SelectObject(&bits);
  PaintPage(&page);
  for (CCommonControl* c : controls_) {
    if (!c->m_hWnd) continue;
    CRect wr;
    c->GetWindowRect(&wr);
    // The bitmap begins at the client origin, so client coordinates are also positions in it.
    ScreenToClient(&wr);
    POINT at{wr.left, wr.top};
    // The gallery is laid out 1:1, so window and design units of the page agree.
    CSize design = c->GetControlSize();
    CDC scaled;
    CBitmap part;
    if (scaled.CreateCompatibleDC(&screen) && part.CreateCompatibleBitmap(&screen, design.cx, design.cy)) {
      CBitmap* o = scaled.SelectObject(&part);
      scaled.SetStretchBltMode(COLORONCOLOR);
      // Stretches from window size to design size; the time slider's 647 by 80 piece becomes 719
      // by 89.
      scaled.StretchBlt(0, 0, design.cx, design.cy, &page, at.x, at.y, wr.Width(), wr.Height(), SRCCOPY);
      // The piece is already cut out for this control, so its origin is 0, 0.
      POINT origin{0, 0};
      c->CaptureBackground(&scaled, &origin);
      scaled.SelectObject(o);
    }
    c->Invalidate(FALSE);
  }
  CaptureOthers(&page);
  // A bitmap must be out of its DC before it is deleted, and bits goes at the end of this method.
  page.SelectObject(old);
}

void CGalleryPage::CaptureOthers(CDC*) {}

void CGalleryPage::OnPaint() {
  CPaintDC dc(this);
  PaintPage(&dc);
  CaptureBackgrounds();
}

LRESULT CGalleryPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The range covers edit, list box, button, dialog, scroll bar and static queries.
  if (message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC) {
    auto dc = reinterpret_cast<HDC>(wParam);
    ::SetBkMode(dc, TRANSPARENT);
    // Buttons write on their light faces in the system's set; the rest on the dark page.
    const auto control = reinterpret_cast<HWND>(lParam);
    COLORREF colour = RGB(255, 255, 255);
    // Disabled is tested before focus, so it decides the colour when both could apply.
    if (message == WM_CTLCOLORBTN)
      colour = !::IsWindowEnabled(control) ? 0x8A8A8A : ::GetFocus() == control ? 0xF36200 : 0x282828;
    ::SetTextColor(dc, colour);
    return 0;
  }
  // Ends the message loop without destroying the window, which is left to the destructor.
  if (message == WM_CLOSE) {
    ::PostQuitMessage(0);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
