// MorlPagePaint.cpp: the page's double-buffered paint and its drawn background: title band,
// clock strip, lower gradients, video frame, window-less OSD items, control backgrounds and the
// dimming under an open box.
#include "ui/pages/framework/MorlPage.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/Logger.h"
#include "engine/program/RecProgInfo.h"
#include "platform/sys/CTime.h"
#include "ui/controls/CommonControl.h"
#include "ui/controls/MorlScrollCtrl.h"
#include "ui/pages/framework/OsdWnd.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

using ZANTITV::LOG::Logger;

namespace {

constexpr int kBandImage = 2002;
constexpr int kBandImageChinese = 2504;
constexpr int kTitleIcon = 2003;
constexpr int kVideoFrameImage = 2119;
constexpr int kVideoFocusFrameImage = 2328;
constexpr DWORD kLanguageRightToLeft = 1025;

// Logo tops that differ from the aspect class's default.
struct LogoTop {
  int id, top;
};
constexpr LogoTop kLogoTops[] = {{2010, 71}, {2011, 71}, {2022, 71}, {2528, 71},
                                 {2012, 82}, {2013, 79}, {2014, 73}, {2015, 61}};

// Drops the fraction, so scaled sizes round towards zero: 35.9 becomes 35.
int Trunc(float v) { return static_cast<int>(v); }

// A null bitmap, or one without a GDI handle, gives 0 x 0 because bm starts zeroed. Callers may
// therefore measure an image that failed to load.
SIZE BitmapSize(const CBitmap* bitmap) {
  BITMAP bm{};
  if (bitmap != nullptr && bitmap->GetSafeHandle() != nullptr) bitmap->GetBitmap(&bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

// A two-colour gradient over (left, top)-(right, bottom), vertical or horizontal.
void Gradient(CDC* dc, int left, int top, int right, int bottom, COLORREF from, COLORREF to, bool vertical) {
  // TRIVERTEX channels are 16 bits wide with the 8-bit level in the high byte: 0xF7 becomes
  // 0xF700.
  auto channel = [](BYTE c) { return static_cast<USHORT>(c << 8); };
  TRIVERTEX v[2] = {
      {left, top, channel(GetRValue(from)), channel(GetGValue(from)), channel(GetBValue(from)), 0},
      {right, bottom, channel(GetRValue(to)), channel(GetGValue(to)), channel(GetBValue(to)), 0},
  };
  GRADIENT_RECT mesh{0, 1};
  dc->GradientFill(v, 2, &mesh, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

// Draws bitmap at (x, y) with size (w, h) from its full size through a scratch DC.
enum class Blit { kAlpha, kColourKey };
void DrawBitmap(CDC* dc, CBitmap* bitmap, int x, int y, int w, int h, Blit how, COLORREF key) {
  // A missing image draws nothing, which lets callers such as DrawTitleBand pass an image without
  // checking that it loaded.
  if (bitmap == nullptr || bitmap->GetSafeHandle() == nullptr) return;
  const SIZE size = BitmapSize(bitmap);
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* old = src.SelectObject(bitmap);
  if (how == Blit::kAlpha) {
    // The constant alpha of 255 leaves the blending to the alpha of each pixel. AC_SRC_ALPHA
    // expects colours already multiplied by their alpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    dc->AlphaBlend(x, y, w, h, &src, 0, 0, size.cx, size.cy, blend);
  } else {
    dc->TransparentBlt(x, y, w, h, &src, 0, 0, size.cx, size.cy, key);
  }
  // The bitmap is taken out before src is destroyed. While it stays selected it can't go into
  // another DC.
  src.SelectObject(old);
}

// The low ten bits of a language id are its primary language, so 0x0804 and 0x0404 both give 0x04
// and match whatever the region.
bool IsChinese(DWORD language) { return (language & 0x3FF) == 0x04; }

}  // namespace

// --- CMorlPage painting ---

void CMorlPage::DrawPage(CDC* dc, const CRect& update) {
  // The linker is checked here for the whole paint: DrawVideoFrame uses m_pLinker without a test
  // of its own.
  if (dc == nullptr || m_pLinker == nullptr) return;
  const PageLayoutMetrics& m = Metrics();
  CRect client;
  GetFrameClientRect(client);
  if (client.IsRectEmpty()) return;
  // The band height in window pixels, the units of update and client. Metrics are in design units.
  const int band = Trunc(static_cast<float>(m.nBandHeight) * m_fScaleY);

  bool kept = false;
  CBitmap* canvas = PaintCanvas(dc, client.Size(), &kept);
  if (canvas == nullptr) return;
  CDC mem;
  mem.CreateCompatibleDC(dc);
  CBitmap* oldCanvas = mem.SelectObject(canvas);
  // The kept canvas starts the update as a new one would and keeps the last paint around it,
  // from which the controls take their backgrounds: only the update is drawn.
  if (kept) {
    BlankArea(dc, &mem, update);
    // The clip is set while the DC still has no scale, so update is read in pixels. After
    // SetWorldTransform the same numbers would be scaled a second time.
    mem.IntersectClipRect(&update);
  }

  // Runs before the world transform and so gets pixel sizes. An update that ends at or above the
  // band skips it.
  if (m_bBackground && band < update.bottom) DrawLowerBackground(&mem, band, client.Width(), client.Height());
  DrawBackground(&mem, update);

  // SetWorldTransform fails unless the DC is in GM_ADVANCED mode. From here on the drawing methods
  // work in design units and the transform scales them to the window.
  mem.SetGraphicsMode(GM_ADVANCED);
  const XFORM scale{m_fScaleX, 0.0f, 0.0f, m_fScaleY, 0.0f, 0.0f};
  mem.SetWorldTransform(&scale);
  mem.SetBkMode(TRANSPARENT);
  // COLORONCOLOR drops pixels when shrinking and does not average them, so a key colour is not
  // mixed with its neighbours.
  mem.SetStretchBltMode(COLORONCOLOR);
  // The update in design units, for the overlap tests of the methods below. The pixel version is
  // still needed for the band tests and the final copy.
  CRect design = update;
  UnscaleRect(design);
  if (m_bBackground) {
    if (update.top < band) DrawTitleBand(&mem);
    if (band < update.bottom) DrawStripTexts(&mem);
    NotePainted(update, band, client, m_bShowDate || m_bShowTime ? ClockText() : CString());
  }
  // The order is the stacking: page content, then the video frame, then the OSD items. The control
  // backgrounds are captured last so that they include all three, and before DimArea darkens the
  // canvas.
  Draw(&mem, design);
  DrawVideoFrame(&mem, design);
  DrawOsdItems(&mem, design);
  CaptureCtrlBackgrounds(&mem, design);

  // The copy to the screen is made in window units.
  mem.SelectObject(oldCanvas);
  CDC plain;
  plain.CreateCompatibleDC(dc);
  // A bitmap can be selected into one DC at a time, so this works because mem has already given
  // the canvas up. The new DC has no scale, which makes its coordinates window pixels.
  CBitmap* oldPlain = plain.SelectObject(canvas);
  const PageHost* host = Host();
  // The shade is blended into the canvas, not onto the screen, so the single BitBlt below shows
  // the finished result without a flash of the undimmed page.
  if (host != nullptr && host->boxes.IsBoxShown()) DimArea(&plain, update);
  dc->BitBlt(update.left, update.top, update.Width(), update.Height(), &plain, update.left, update.top, SRCCOPY);
  plain.SelectObject(oldPlain);
}

void CMorlPage::DrawLowerBackground(CDC* dc, int band, int width, int height) {
  const PageLayoutMetrics& m = Metrics();
  // Draws in window pixels, so each design measure is scaled by hand here.
  const int strip = Trunc(static_cast<float>(m.nStripHeight) * m_fScaleY);
  const int lower = height - band;
  dc->FillSolidRect(0, band, width, strip, RGB(37, 111, 198));
  const int lineBottom = band + Trunc(5.0f * m_fScaleY);
  const int designWidth = Trunc(static_cast<float>(m.nDesignWidth) * m_fScaleX);
  // Two mirrored gradients form a line over the top 5 design units of the strip, brightest in the
  // middle. They must follow the strip fill, which would cover them.
  Gradient(dc, 0, band, designWidth / 2, lineBottom, RGB(173, 173, 173), RGB(231, 231, 231), false);
  Gradient(dc, designWidth / 2, band, designWidth, lineBottom, RGB(231, 231, 231), RGB(173, 173, 173), false);
  if (!m_bAlternateBackground) {
    // The gradient ends one strip height below the client, so its last colours are cut off. With
    // height 1024, band 215 and strip 36 at scale 1 it runs from 251 to 1060.
    Gradient(dc, 0, band + strip, width, band + strip + lower, RGB(20, 121, 247), RGB(7, 49, 111), true);
    return;
  }
  Gradient(dc, 0, band + strip, width, lower, RGB(40, 136, 249), RGB(21, 46, 86), true);
  const int bottomTop = Trunc(static_cast<float>(m.nBottomBandTop) * m_fScaleY);
  Gradient(dc, 0, bottomTop, width, bottomTop + Trunc(m_fScaleY * 234.0f), RGB(15, 36, 63), RGB(10, 23, 43), true);
}

void CMorlPage::DrawTitleBand(CDC* dc) {
  const PageLayoutMetrics& m = Metrics();
  Gradient(dc, 0, 0, m.nDesignWidth, m.nBandHeight, RGB(1, 16, 37), RGB(2, 103, 247), true);
  // The gradient above is painted in any case; this flag takes away the band image, the logo and
  // the title together.
  if (!m_bShowTitleBand) return;
  const SIZE bandSize = BitmapSize(m_pBandImage.get());
  DrawBitmap(dc, m_pBandImage.get(), 23, m_TitleBandRows[2], bandSize.cx, bandSize.cy, Blit::kAlpha, 0);
  if (m_pLogo) {
    const SIZE logo = BitmapSize(m_pLogo.get());
    DrawBitmap(dc, m_pLogo.get(), m_ptLogo.x, Trunc(static_cast<float>(m_ptLogo.y) * m.fLogoScale),
               Trunc(static_cast<float>(logo.cx) * m.fLogoScale), Trunc(static_cast<float>(logo.cy) * m.fLogoScale),
               Blit::kAlpha, 0);
  }
  if (!m_bShowTitle) return;
  CFont* oldFont = dc->SelectObject(&m_TitleFont);
  const COLORREF oldColour = dc->SetTextColor(RGB(255, 255, 255));
  const CSize text = dc->GetTextExtent(m_strTitle);
  // The title and its icon are centred vertically in the combined height of the first two rows.
  const int rows = m_TitleBandRows[0] + m_TitleBandRows[1];
  // The right edge is fixed 270 units from the page's right side and the left edge follows the
  // text. On a 1280 wide page a 200 wide title spans 810 to 1010.
  CRect rect(m.nDesignWidth - text.cx - 270, (rows - text.cy) / 2, m.nDesignWidth - 270, 0);
  rect.bottom = rect.top + text.cy;
  dc->DrawText(m_strTitle, &rect, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  // The icon ends 5 units before the title and moves with its length: for a title starting at 810,
  // a 40 wide icon starts at 765.
  if (m_pTitleIcon) {
    const SIZE icon = BitmapSize(m_pTitleIcon.get());
    DrawBitmap(dc, m_pTitleIcon.get(), rect.left - 5 - icon.cx, (rows - icon.cy) / 2, icon.cx, icon.cy, Blit::kAlpha,
               0);
  }
  dc->SetTextColor(oldColour);
  dc->SelectObject(oldFont);
}

CString CMorlPage::ClockText() {
  const PageHost* host = Host();
  // Without a host the state falls back to 1 and the device to -1, which leads to the plain clock
  // below.
  const int state = host != nullptr ? host->views.GetCurrentDeviceState() : 1;
  CMorlControl* control = GetControl();
  const int device =
      host != nullptr && host->views.GetCurrentVideoWindow() != nullptr ? host->views.GetCurrentDeviceId() : -1;
  const CTime now = CTime::GetCurrentTime();
  // Recording shows the time elapsed since its start: 3725 seconds give 01:02:05. This case and
  // time-shift do not look at the date and time flags; callers that need them test them first.
  if (state == video_state::kRecord) {
    const auto* record = control != nullptr ? static_cast<const CRecProgInfo*>(control->GetRecParam(device)) : nullptr;
    if (record == nullptr) return CString();
    return CTimeSpan(now.GetTime() - record->m_tStart).Format(L"%H:%M:%S");
  }
  if (state == video_state::kTimeShift) {
    double duration = 0.0;
    double position = 0.0;
    if (control == nullptr || !control->GetCurrentDuration(device, &duration) ||
        !control->GetCurrentPosition(device, &position) || duration <= 0.0) {
      return CString();
    }
    // position - duration is how far playback lags behind now, normally negative. With duration
    // 600 and position 570.5 the cast turns -29.5 into -29, so at 09:26:53 the text starts with
    // 09:26:24, followed by the current time.
    const CTime played(now.GetTime() + static_cast<__time64_t>(position - duration));
    CString text;
    text.Format(L"%s / %s", played.Format(L"%X").GetString(), now.Format(L"%X").GetString());
    return text;
  }
  if (!m_bShowDate && !m_bShowTime) return CString();
  return now.Format(m_bShowDate && m_bShowTime ? L"%c" : (m_bShowDate ? L"%x" : L"%X"));
}

CRect CMorlPage::StripTextRect(int left, int right, int textHeight) const {
  const PageLayoutMetrics& m = Metrics();
  const int strip = m.nStripHeight;
  // Text taller than the strip gets the whole strip, as centring would put its top above the
  // strip. Otherwise it is centred: band 215, strip 36 and text 20 give top 223 and bottom 243.
  if (strip < textHeight) return CRect(left, m.nBandHeight, right, m.nBandHeight + strip);
  const int top = m.nBandHeight + (strip - textHeight) / 2;
  return CRect(left, top, right, top + textHeight);
}

void CMorlPage::DrawStripTexts(CDC* dc) {
  const PageLayoutMetrics& m = Metrics();
  CFont* oldFont = dc->SelectObject(&m_SubtitleFont);
  const COLORREF oldColour = dc->SetTextColor(RGB(255, 255, 255));
  if (m_bShowDate || m_bShowTime) {
    const CString clock = ClockText();
    CRect rect = StripTextRect(0, m.nDesignWidth - 25, dc->GetTextExtent(clock).cy);
    dc->DrawText(clock, &rect, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (m_bShowSubtitle) {
    const CSize text = dc->GetTextExtent(m_strSubtitle);
    // The rectangle is as wide as the measured text, so the subtitle is not cut off; 25 is the
    // left margin, matching the clock's right one.
    CRect rect = StripTextRect(25, 25 + text.cx, text.cy);
    dc->DrawText(m_strSubtitle, &rect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SetTextColor(oldColour);
  dc->SelectObject(oldFont);
  const PageHost* host = Host();
  // The grip depends on neither text flag. It sits in the bottom right corner of the design area
  // and is left out while the window is maximized; without a host the window counts as not
  // maximized.
  if (m_pResizeGrip && (host == nullptr || !host->bars.IsMaximized())) {
    const SIZE grip = BitmapSize(m_pResizeGrip.get());
    DrawBitmap(dc, m_pResizeGrip.get(), m.nDesignWidth - grip.cx, m.nDesignHeight - grip.cy, grip.cx, grip.cy,
               Blit::kColourKey, m_crTransparent);
  }
}

void CMorlPage::DrawVideoFrame(CDC* dc, const CRect& design) {
  const PageLayoutMetrics& m = Metrics();
  // Tests just the frame's top and its left edge at 53 against the update. An update below or to
  // the right of the frame still draws it.
  if (!(m.nVideoFrameTop < design.bottom && design.right > 53 && m_bShowVideoFrame)) return;
  const PageHost* host = Host();
  CVideoWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  CBitmap* image = video != nullptr && video->m_bHasFocus ? m_pVideoFocusFrame.get() : m_pVideoFrame.get();
  if (image == nullptr) return;
  const SIZE size = BitmapSize(image);
  int x = 53;
  int y = m.nVideoFrameTop;
  // This test comes first, so the 30-unit shift can't apply together with the right-to-left
  // position.
  if (CurrentLanguage() == kLanguageRightToLeft) {
    x = 1021;
  } else if (m_bWizardStep || (m_pLinker->GetActivePageId() == kMusicPage && m_pLinker->GetAspectClass() == 2)) {
    y += 30;
  }
  // Magenta pixels are the key colour and stay undrawn, which leaves the picture area inside the
  // frame untouched.
  DrawBitmap(dc, image, x, y, Trunc(static_cast<float>(size.cx) * m.fLogoScale),
             Trunc(static_cast<float>(size.cy) * m.fLogoScale), Blit::kColourKey, 0xFF00FF);
}

void CMorlPage::DrawOsdItems(CDC* dc, const CRect& design) {
  // Items whose window is missing (none made, or its creation failed) are the page's to draw.
  for (size_t i = 0; i < m_OsdInfos.size(); ++i) {
    COsdInfo* item = m_OsdInfos[i].get();
    // Items and windows are paired by index, so both lists must keep the same order. m_OsdWnds may
    // be shorter; an item past its end counts as having no window.
    if (item == nullptr || (i < m_OsdWnds.size() && m_OsdWnds[i] != nullptr)) continue;
    if (item->m_rcDesign.left < design.right && item->m_rcDesign.top < design.bottom) {
      item->Draw(dc);
    }
  }
}

void CMorlPage::CaptureCtrlBackgrounds(CDC* dc, const CRect& design) {
  CRect meet;
  // The handle is tested before IsWindowVisible, which needs an existing window.
  if (m_pPageScroll1 && m_pPageScroll1->GetSafeHwnd() != nullptr && m_pPageScroll1->IsWindowVisible() &&
      meet.IntersectRect(&m_rcPageScroll, &design)) {
    const POINT at{1050, 300};
    m_pPageScroll1->CaptureBackground(dc, &at);
    m_pPageScroll1->Invalidate(FALSE);
  }
  if (m_pCtrlList == nullptr) return;
  for (PageCtrlEntry& entry : m_CtrlTable) {
    // The cast gives null for an empty entry and for windows of other classes, and both are
    // skipped.
    auto* ctrl = dynamic_cast<CCommonControl*>(entry.pWnd.get());
    if (ctrl == nullptr || ctrl->GetSafeHwnd() == nullptr || !ctrl->IsWindowVisible()) continue;
    const UiCtrlDesc* desc = m_pCtrlList->GetAt(m_pCtrlList->FindCtrlIndex(ctrl->GetDlgCtrlID()));
    if (desc == nullptr) continue;
    // The position comes from the control's description and not from its window, because dc is
    // scaled and expects design units.
    const CRect rect(desc->x, desc->y, desc->x + desc->width, desc->y + desc->height);
    if (!meet.IntersectRect(&rect, &design)) continue;
    const POINT at{rect.left, rect.top};
    ctrl->CaptureBackground(dc, &at);
    // Invalidated without erasing, so the control repaints over the new background and does not
    // flash first.
    ctrl->Invalidate(FALSE);
  }
}

void CMorlPage::DimArea(CDC* dc, const CRect& area) {
  CDC black;
  black.CreateCompatibleDC(dc);
  CBitmap shade;
  // Made compatible with dc, which holds the colour canvas. The new DC black still has its default
  // monochrome bitmap and would yield a monochrome shade.
  shade.CreateCompatibleBitmap(dc, area.Width(), area.Height());
  CBitmap* old = black.SelectObject(&shade);
  black.FillSolidRect(0, 0, area.Width(), area.Height(), RGB(0, 0, 0));
  // Black at 100 of 255 leaves 155/255 of each level, so 200 becomes about 121. The last field is
  // 0 because the shade has no alpha channel of its own.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 100, 0};
  dc->AlphaBlend(area.left, area.top, area.Width(), area.Height(), &black, 0, 0, area.Width(), area.Height(), blend);
  black.SelectObject(old);
}

// --- background images and texts ---

void CMorlPage::LoadBackground(int logoId) {
  // Once a logo is loaded, later calls do nothing, even with another id. If the logo failed to
  // load, the next call tries all three images again.
  if (m_pLogo) return;
  CDC* dc = GetFrameDC();
  m_pLogo = LoadAlphaBitmapById(dc, logoId);
  m_pBandImage = LoadAlphaBitmapById(dc, IsChinese(CurrentLanguage()) ? kBandImageChinese : kBandImage);
  m_pTitleIcon = LoadAlphaBitmapById(dc, kTitleIcon);
  if (m_pLogo) {
    const PageLayoutMetrics& m = Metrics();
    // Centres the logo between x 1036 and the right edge: on a 1280 wide page a 100 wide logo gets
    // 1036 + (244 - 100) / 2 = 1108. Without a logo the point keeps its old value.
    m_ptLogo.x = 1036 + (m.nDesignWidth - 1036 - BitmapSize(m_pLogo.get()).cx) / 2;
    m_ptLogo.y = m.nDefaultLogoTop;
    for (const LogoTop& t : kLogoTops) {
      if (t.id == logoId) m_ptLogo.y = t.top;
    }
  }
  ReleaseFrameDC(dc);
}

void CMorlPage::EnableBackground(BOOL on) {
  m_bBackground = on ? 1 : 0;
  if (on) {
    m_nBackgroundTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_BACKGROUND, 100));
    m_nClockTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_CLOCK, 990));
  } else {
    StopBackgroundTimers();
  }
}

bool CMorlPage::LoadBkgText(int textId, CString& text, LPCWSTR who) {
  CResHolder* res = GetResHolder();
  if (res == nullptr) {
    Logger::Error(m_pLogger, L"%s: LoadStrById failed, ResHolder maybe not ready.", who);
    return false;
  }
  // Loaded into a local first, so a failed lookup leaves the caller's text as it was.
  CString found;
  if (!res->LoadStrById(textId, &found, L"")) {
    Logger::Error(m_pLogger, L"%s: LoadStrById failed, String ID: %d is not exist.", who, textId);
    return false;
  }
  text = found;
  return true;
}

void CMorlPage::ShowBkgTitle(BOOL show, int textId) {
  // Id 0 means keep the present text. The text is loaded before show is looked at, so hiding with
  // an id stores it for a later show with id 0.
  if (textId != 0 && LoadBkgText(textId, m_strTitle, L"ShowBkgTitle")) m_bShowTitle = 1;
  if (!show) {
    m_bShowTitle = 0;
  } else if (!m_strTitle.IsEmpty()) {
    m_bShowTitle = 1;
  }
}

void CMorlPage::ShowBkgSubtitle(BOOL show, int textId) {
  if (textId != 0 && LoadBkgText(textId, m_strSubtitle, L"ShowBkgSubtitle")) m_bShowSubtitle = 1;
  if (!show) {
    m_bShowSubtitle = 0;
  } else if (!m_strSubtitle.IsEmpty()) {
    m_bShowSubtitle = 1;
  } else {
    // Asking for an empty subtitle is logged and leaves the flag as it was.
    Logger::Error(m_pLogger, L"ShowBkgSubtitle: m_bVisibleSubtitle length is zero.");
  }
}

void CMorlPage::ShowVideoFrame(BOOL show) {
  m_bShowVideoFrame = show ? 1 : 0;
  // Hiding keeps the images, so showing the frame again needs no reload.
  if (!show) return;
  CDC* dc = GetFrameDC();
  if (dc == nullptr) return;
  // Each image is loaded on its own and kept. One that failed is tried again at the next show, and
  // DrawVideoFrame draws nothing while the image it needs is missing.
  if (!m_pVideoFrame) {
    m_pVideoFrame = LoadBitmapById(dc, kVideoFrameImage);
    if (!m_pVideoFrame) Logger::Error(m_pLogger, L"ERROR: video frame image loading failed.");
  }
  if (!m_pVideoFocusFrame) {
    m_pVideoFocusFrame = LoadBitmapById(dc, kVideoFocusFrameImage);
    if (!m_pVideoFocusFrame) Logger::Error(m_pLogger, L"ERROR: video focus frame image loading failed.");
  }
  ReleaseFrameDC(dc);
}
