// MorlPageRepaint.cpp: what spares the settled page repaints that would show nothing new: the
// looks of the background areas for their timers, and the paint canvas kept between paints.
#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

// Captures what the background areas are drawn from as small value snapshots, and keeps one paint
// bitmap between paints. The band look and the lower look both embed the frame look, so a change
// of size, scale, background flag or box display alters both. NotePainted stores a look once a
// paint has covered its whole area, which makes the stored look a record of what is on screen.
// PaintCanvas separately hands out the kept bitmap and tells its caller whether the old pixels are
// still there.
CMorlPage::FrameLook CMorlPage::CurrentFrameLook() {
  FrameLook look;
  CRect client;
  GetFrameClientRect(client);
  look.client = client.Size();
  look.scaleX = m_fScaleX;
  look.scaleY = m_fScaleY;
  look.background = m_bBackground;
  const PageHost* host = Host();
  look.boxShown = host != nullptr && host->boxes.IsBoxShown();
  return look;
}

CMorlPage::BandLook CMorlPage::CurrentBandLook() {
  BandLook look;
  look.frame = CurrentFrameLook();
  look.titleBand = m_bShowTitleBand;
  look.title = m_bShowTitle;
  look.titleText = m_strTitle;
  // Images are noted by address and stay owned by the page, so swapping an image changes the look
  // without comparing pixels.
  look.logo = m_pLogo.get();
  look.bandImage = m_pBandImage.get();
  look.titleIcon = m_pTitleIcon.get();
  return look;
}

CMorlPage::LowerLook CMorlPage::CurrentLowerLook() {
  LowerLook look;
  look.frame = CurrentFrameLook();
  look.alternate = m_bAlternateBackground;
  look.subtitle = m_bShowSubtitle;
  look.date = m_bShowDate;
  look.time = m_bShowTime;
  look.videoFrame = m_bShowVideoFrame;
  look.subtitleText = m_strSubtitle;
  look.osdItems = m_OsdInfos.size();
  look.grip = m_pResizeGrip.get();
  const PageHost* host = Host();
  CVideoWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  look.frameImage = video != nullptr && video->m_bHasFocus ? m_pVideoFocusFrame.get() : m_pVideoFrame.get();
  look.maximized = host != nullptr && host->bars.IsMaximized();
  return look;
}

// With a 1280x1024 client and a band of 215, an update of (0,200)-(1280,1024) records the lower
// look but not the band's, because its top is below 0.
void CMorlPage::NotePainted(const CRect& update, int band, const CRect& client, const CString& clock) {
  const bool wide = update.left <= 0 && update.right >= client.Width();
  if (wide && update.top <= 0 && update.bottom >= band) m_PaintedBand = CurrentBandLook();
  if (wide && update.top <= band && update.bottom >= client.Height()) m_PaintedLower = CurrentLowerLook();
  const int strip = static_cast<int>(static_cast<float>(Metrics().nStripHeight) * m_fScaleY);
  if (wide && update.top <= band && update.bottom >= band + strip) m_strPaintedClock = clock;
}

CBitmap* CMorlPage::PaintCanvas(CDC* dc, CSize size, bool* kept) {
  const int bits = dc->GetDeviceCaps(BITSPIXEL);
  *kept = m_pCanvas && m_CanvasSize == size && m_nCanvasBits == bits;
  if (*kept) return m_pCanvas.get();
  // The old bitmap goes before the new one is made. If creation fails, m_pCanvas stays null, so
  // the next call cannot report a kept canvas from the old size and depth.
  m_pCanvas.reset();
  auto canvas = std::make_unique<CBitmap>();
  if (!canvas->CreateCompatibleBitmap(dc, size.cx, size.cy)) return nullptr;
  m_pCanvas = std::move(canvas);
  m_CanvasSize = size;
  m_nCanvasBits = bits;
  return m_pCanvas.get();
}

void CMorlPage::BlankArea(CDC* dc, CDC* canvas, const CRect& area) {
  CBitmap blank;
  CDC blankDc;
  if (!blank.CreateCompatibleBitmap(dc, area.Width(), area.Height()) || !blankDc.CreateCompatibleDC(dc)) return;
  CBitmap* old = blankDc.SelectObject(&blank);
  canvas->BitBlt(area.left, area.top, area.Width(), area.Height(), &blankDc, 0, 0, SRCCOPY);
  // Puts the first bitmap back so that blank is no longer selected in a DC when it is deleted.
  blankDc.SelectObject(old);
}
