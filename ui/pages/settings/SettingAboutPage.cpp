// SettingAboutPage.cpp: the about page.
#include "ui/pages/settings/SettingAboutPage.h"

#include <algorithm>
#include <string>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "platform/sys/DriverList.h"
#include "platform/sys/Shell.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/settings/SettingDressing.h"

using zanti::settings::AboutLayout;

namespace {

// Shows the about page as a small state machine driven by repaints. Activation gathers the
// version, driver and link texts, fixes the layout and starts a timer whose ticks only invalidate
// the frame. The paints then do the work: one loads the picture, later ones widen the visible
// part, and the paint that shows it whole stops the timer. From then on the texts are drawn, their
// lines being built once from the picture's size, and a second timer scrolls them if they do not
// fit. Deactivation drops the picture, fonts and timers so that the next activation can start them
// again.
constexpr int kRtlLanguage = 1025;
constexpr int kPicture = 2320;
constexpr int kChinesePicture = 2505;  // when the interface is Chinese (1028 or 2052)
constexpr int kSubtitle = 108, kVersionText = 323, kDriverText = 324, kBuildText = 325, kLink1Text = 292, kLink2Text = 293;

// Gives an empty string when there is no resource holder, so callers need no null check.
CString Text(CResHolder* res, int id) {
  CString text;
  if (res != nullptr) res->LoadStrById(id, &text);
  return text;
}

// The text with the label suffix.
CString Label(CResHolder* res, int id) {
  CString text;
  if (res != nullptr) res->LoadLabelStrById(id, &text);
  return text;
}

SIZE Extent(CDC* dc, const std::wstring& text) {
  const CSize size = dc->GetTextExtent(CString(text.c_str()));
  return SIZE{size.cx, size.cy};
}

}  // namespace

CSettingAboutPage::CSettingAboutPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

// Every vertical position hangs on one base a, so the text window stays 305 units high for each
// aspect type. With type 1, a is 365, the name sits at 395 and the window runs from 477 to 782.
// The call also resets the horizontal positions, undoing any shift added by an earlier activation.
void CSettingAboutPage::InitLayout() {
  CMorlPage::InitLayout();
  const PageHost* host = Host();
  const int aspect = host != nullptr ? host->views.GetAspectRatioType() : 0;
  const int a = aspect == 1 ? 365 : aspect == 2 ? 210 : aspect == 3 ? 250 : 384;
  m_nPictureX = 336;
  m_nPictureY = a;
  m_nPictureLeft = 336;
  m_nTextX = m_bRtl ? 276 : 551;
  m_nReentryBase = a;
  m_nNameY = a + 30;
  m_nWindowTop = a + 112;
  m_nWindowBottom = a + 417;
}

BOOL CSettingAboutPage::Activated() {
  m_nShift = 0;
  // Empty lines are the signal for DrawTexts to measure and build them again with the new texts.
  m_Lines = {};
  DWORD language = 0;
  if (CMorlConfigure* config = GetConfigure()) config->GetCurrentLanguage(&language);
  // Must be known before InitLayout below, which picks the left edge of the texts by it.
  m_bRtl = language == kRtlLanguage;
  if (!CMorlPage::Activated()) return FALSE;
  InitLayout();
  const PageHost* host = Host();
  if (host != nullptr) host->session.ShowLoading(true);
  m_bRevealDone = false;
  // Holds 0 if the timer could not be started, so that nothing later tries to kill it; the reveal
  // then advances only with paints that come for other reasons.
  m_nRevealTimer = SetTimer(kRevealTimer, 10) != 0 ? kRevealTimer : 0;
  zanti::settings::DressSettingsPage(*this, TRUE, kSubtitle);
  AppendDriverVersions();
  if (host != nullptr) host->session.ShowLoading(false);
  // The texts start right of the product link button, so the picture is not hidden under it.
  if (UiCtrlDesc* desc = zanti::settings::CtrlDesc(*this, kProductLink); desc != nullptr && !m_bRtl) {
    // A button at x 300 with width 100 gives newLeft 405 and a shift of 69, so the picture starts
    // at 405 and the texts at 620.
    const int newLeft = desc->x + desc->width + 5;
    m_nShift = newLeft - m_nPictureLeft;
    if (m_nShift >= 1) {
      m_nPictureX += m_nShift;
      m_nTextX += m_nShift;
      m_nPictureLeft = newLeft;
    } else {
      // A negative shift would widen the drawn part beyond the bitmap, because DrawPicture
      // subtracts it from the width.
      m_nShift = 0;
    }
  }
  return TRUE;
}

void CSettingAboutPage::Deactivated() {
  m_pPicture.reset();
  m_Picture = SIZE{0, 0};
  if (m_nScrollTimer != 0) KillTimer(m_nScrollTimer);
  if (m_nRevealTimer != 0) KillTimer(m_nRevealTimer);
  // BuildTextLines starts the scroll timer only when its id is 0, so the ids have to be cleared
  // here.
  m_nScrollTimer = m_nRevealTimer = 0;
  m_TextFont.DeleteObject();
  m_MeasureFont.DeleteObject();
  zanti::settings::DressSettingsPage(*this, FALSE, kSubtitle);
  CMorlPage::Deactivated();
}

void CSettingAboutPage::AppendDriverVersions() {
  CResHolder* res = GetResHolder();
  CString version, build;
  if (CMorlConfigure* config = GetConfigure()) {
    config->GetKorvexVersion(version);
    config->GetKorvexBuild(build);
  }
  m_strVersion = Label(res, kVersionText) + L" " + version + L" [" + Label(res, kBuildText) + L" " + build + L"]";
  const CString prefix = Label(res, kDriverText);
  // The label is passed in as the prefix of each driver's version text; drivers of other makers
  // are left out.
  m_Drivers = zanti::settings::MakerDrivers(EnumeratePresentMediaDrivers(), std::wstring(prefix.GetString()));
  m_strLink1 = Text(res, kLink1Text);
  m_strLink2 = Text(res, kLink2Text);
}

// Borrows the face of the control font and replaces only height and weight. The old font is
// deleted first, so it must not be selected into a device context at that moment; both callers
// select it only afterwards.
void CSettingAboutPage::MakeFont(CFont& font, int weight) {
  LOGFONTW lf{};
  if (GetCtrlFont()->GetSafeHandle() == nullptr || GetCtrlFont()->GetLogFont(&lf) == 0) wcscpy(lf.lfFaceName, L"MS Shell Dlg");
  lf.lfHeight = 35;
  lf.lfWeight = weight;
  font.DeleteObject();
  font.CreateFontIndirect(&lf);
}

void CSettingAboutPage::Invalidate() {
  if (CWnd* frame = GetFrameWnd()) frame->Invalidate(FALSE);
}

// The picture comes before the texts because they lie on top of it, and because DrawPicture sets
// the flag that lets DrawTexts begin in the same paint.
void CSettingAboutPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  DrawPicture(dc);
  DrawTexts(dc);
}

// The paint that loads the bitmap only records its size and draws nothing. If no bitmap loads, the
// pointer stays null, the next paint tries again and the texts keep waiting.
void CSettingAboutPage::DrawPicture(CDC* dc) {
  if (!m_pPicture) {
    const PageHost* host = Host();
    const int language = host != nullptr ? host->config.GetSkinLanguage() : 0;
    if (language == 1028 || language == 2052) m_pPicture = LoadAlphaBitmapById(dc, kChinesePicture);
    if (!m_pPicture) m_pPicture = LoadAlphaBitmapById(dc, kPicture);
    BITMAP bm{};
    if (m_pPicture && m_pPicture->GetBitmap(&bm) != 0) m_Picture = SIZE{bm.bmWidth, bm.bmHeight};
    return;
  }
  const int w = m_Picture.cx, h = m_Picture.cy;
  if (w <= 0 || h <= 0) return;
  // In the right-to-left layout the picture moves left by 275, the same distance as between the
  // two text edges 551 and 276.
  const int x0 = m_bRtl ? m_nPictureX - 275 : m_nPictureX;
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* old = src.SelectObject(m_pPicture.get());
  // The constant alpha of 200 out of 255 is applied on top of the bitmap's own per-pixel alpha, so
  // the background shows through slightly.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 200, AC_SRC_ALPHA};
  if (m_nShownW < w || m_nShownH < h) {
    // Width and height grow in rounded steps and may pass the full size at different times, so
    // each is clamped before use.
    m_nShownW = std::min(m_nShownW, w);
    m_nShownH = std::min(m_nShownH, h);
    // The same offset is used in source and target, so each pixel appears at its final place. For
    // a 600 by 400 picture with 120 by 80 shown, the offset is 240 and 160.
    const int sx = (w - m_nShownW) / 2, sy = (h - m_nShownH) / 2;
    // The picture starts further right by the shift and loses as many columns, which keeps its
    // right edge in place.
    const int dw = std::max(0, m_nShownW - m_nShift);
    if (dw > 0 && m_nShownH > 0)
      dc->AlphaBlend(x0 + sx, m_nPictureY + sy, dw, m_nShownH, &src, sx, sy, dw, m_nShownH, blend);
    // At least one pixel a step, so a small picture completes its reveal too.
    m_nShownW += std::max(1, w / 50);
    m_nShownH += std::max(1, h / 50);
  } else {
    const int dw = std::max(0, w - m_nShift);
    if (dw > 0) dc->AlphaBlend(x0, m_nPictureY, dw, h, &src, 0, 0, dw, h, blend);
    m_nShownW = w;
    m_nShownH = h;
    if (!m_bRevealDone) {
      m_bRevealDone = true;
      if (m_nRevealTimer != 0) KillTimer(m_nRevealTimer);
      m_nRevealTimer = 0;
    }
  }
  // The bitmap must leave the memory context before that is destroyed, since the page keeps it for
  // later paints.
  src.SelectObject(old);
}

// Measures in bold while DrawTexts draws in normal weight. It needs the picture's size for the
// right limit and the re-entry position, so it may run only once the picture is loaded.
void CSettingAboutPage::BuildTextLines(CDC* dc) {
  MakeFont(m_MeasureFont, FW_BOLD);
  CFont* old = dc->SelectObject(&m_MeasureFont);
  const auto measure = [dc](const std::wstring& text) { return Extent(dc, text); };
  const SIZE name = measure(m_strName.GetString());
  const SIZE version = measure(m_strVersion.GetString());
  AboutLayout layout;
  layout.textX = m_nTextX;
  // With the name at 414 and both texts 35 high, the lines start at 414 + 35 + 5 + 35 + 5 + 48 =
  // 542.
  layout.textY = m_nNameY + name.cy + 5 + version.cy + 5 + 48;
  // m_nPictureLeft already contains the shift, so taking it off gives the unshifted right edge:
  // 405 + 600 - 69 = 936.
  layout.rightLimit = m_nPictureLeft + m_Picture.cx - m_nShift;
  layout.windowBottom = m_nWindowBottom;
  layout.nameY = m_nNameY;
  layout.reentryBase = m_nReentryBase;
  layout.pictureHeight = m_Picture.cy;
  m_Lines = zanti::settings::BuildAboutLines(m_Drivers, m_strLink1.GetString(), m_strLink2.GetString(), layout, measure);
  dc->SelectObject(old);
  if (m_Lines.scrolling && m_nScrollTimer == 0) m_nScrollTimer = SetTimer(kScrollTimer, 20) != 0 ? kScrollTimer : 0;
}

void CSettingAboutPage::DrawTexts(CDC* dc) {
  if (!m_pPicture || !m_bRevealDone) return;
  if (m_Lines.lines.empty()) BuildTextLines(dc);
  if (m_TextFont.GetSafeHandle() == nullptr) MakeFont(m_TextFont, FW_NORMAL);
  CFont* old = dc->SelectObject(&m_TextFont);
  const COLORREF oldColour = dc->SetTextColor(RGB(255, 255, 255));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const CSize name = dc->GetTextExtent(m_strName);
  CRect rc(m_nTextX, m_nNameY, m_nTextX + name.cx + 50, m_nNameY + name.cy);
  dc->DrawText(m_strName, &rc, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
  const CSize version = dc->GetTextExtent(m_strVersion);
  const int limit = m_nPictureLeft + m_Picture.cx - m_nShift;
  const int top = rc.bottom + 5;
  int windowTop = m_nWindowTop;
  // A version text too wide for one line gets two, and the top of the scroll window moves down by
  // one line so that passing lines do not run into it.
  if (m_nTextX + version.cx + 50 > limit) {
    CRect vr(m_nTextX, top, limit, top + 2 * version.cy);
    dc->DrawText(m_strVersion, &vr, DT_WORDBREAK | DT_LEFT | DT_TOP);
    windowTop += version.cy;
  } else {
    CRect vr(m_nTextX, top, m_nTextX + version.cx + 50, top + version.cy);
    dc->DrawText(m_strVersion, &vr, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
  }
  for (const zanti::settings::AboutLine& line : m_Lines.lines) {
    CRect lr(line.rect.left, line.rect.top, line.rect.right, line.rect.bottom);
    const CString text(line.text.c_str());
    // Lines wholly inside are drawn unclipped. One crossing the lower edge is cut there and keeps
    // its upper part; one crossing the upper edge is aligned to the bottom of the cut rectangle
    // and keeps its lower part. With the top at 496, a line from 480 to 515 shows its last 19
    // units.
    if (lr.top > windowTop) {
      if (lr.bottom < m_nWindowBottom) {
        dc->DrawText(text, &lr, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
      } else if (lr.top < m_nWindowBottom) {
        lr.bottom = m_nWindowBottom;
        dc->DrawText(text, &lr, DT_SINGLELINE | DT_LEFT | DT_TOP);
      }
    } else if (lr.bottom > windowTop) {
      lr.top = windowTop;
      dc->DrawText(text, &lr, DT_SINGLELINE | DT_LEFT | DT_BOTTOM);
    }
  }
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldColour);
  dc->SelectObject(old);
}

void CSettingAboutPage::OnScrollTick() {
  POINT pt{};
  CWnd* frame = GetFrameWnd();
  if (frame != nullptr && ::GetCursorPos(&pt)) {
    frame->ScreenToClient(&pt);
    // The layout is in unscaled units and the cursor in client pixels, hence the scale factors. If
    // the cursor cannot be read, the lines scroll on.
    const float sx = GetScaleX(), sy = GetScaleY();
    if (pt.x > m_nTextX * sx && pt.x < (m_nPictureLeft + m_Picture.cx - 20) * sx && pt.y > m_nWindowTop * sy &&
        pt.y < m_nWindowBottom * sy)
      return;
  }
  zanti::settings::ScrollAboutLines(m_Lines.lines, m_Lines.wrapLimit, m_nReentryBase + m_Picture.cy);
  Invalidate();
}

void CSettingAboutPage::OnTimer(UINT_PTR id) {
  // A timer message already queued can still arrive after KillTimer, so the stored id is checked
  // as well as the message's.
  if (id == kRevealTimer && m_nRevealTimer != 0) Invalidate();
  else if (id == kScrollTimer && m_nScrollTimer != 0 && m_Lines.scrolling) OnScrollTick();
  CMorlPage::OnTimer(id);
}

void CSettingAboutPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  Invalidate();
}

// ShellExecute reports success by a value above 32; anything lower is an error code.
bool CSettingAboutPage::OpenLink(const CString& link) {
  if (!zanti::settings::IsWebLink(link.GetString())) return false;
  // The address travels as the opener's one argument, never through a command line.
  return reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, L"open", link, nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

// The getter is passed as a member pointer so that both buttons share one path. A failed read or a
// refused address ends quietly, and the button click still counts as handled.
void CSettingAboutPage::OpenMachineLink(LONG (CMorlConfigure::*get)(CString&)) {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  CString link;
  if ((config->*get)(link) != ERROR_SUCCESS) return;
  if (link.GetLength() > 520) link = link.Left(520);
  OpenLink(link);
}

BOOL CSettingAboutPage::OnBtnClicked(UINT id) {
  if (id == kProductLink) return OpenMachineLink(&CMorlConfigure::GetProductLink), TRUE;
  if (id == kSupportLink) return OpenMachineLink(&CMorlConfigure::GetSupportLink), TRUE;
  return CMorlPage::OnBtnClicked(id);
}
