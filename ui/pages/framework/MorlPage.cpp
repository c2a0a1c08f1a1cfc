// MorlPage.cpp: the page base: construction, design space, layout metrics, activation and
// deactivation, control colours and the base mouse and key handlers.
#include "ui/pages/framework/MorlPage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/Logger.h"
#include "outside/services/irblaster/IrBlasterInterfaces.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/MorlPopupMenu.h"
#include "ui/controls/MorlScrollCtrl.h"
#include "ui/controls/SlideCheckBox.h"
#include "ui/pages/framework/OsdWnd.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageScroll.h"
#include "ui/pages/framework/VideoWnd.h"

#include <cwchar>
#include <new>

namespace ids = zanti::ids;

// Gives pages their common behaviour: a layout in design units scaled to the frame, controls built
// from the skin, text colours, and default mouse, key and size handling. Configuration, skin,
// frame and device views are reached through the linker, and the lookups give null without one.
// The layout metrics live in the linker and outlast a page, so Activated sets the design height
// before it takes the scale, then builds the controls, sets the focus and places the video.
// Deactivated releases what activation and painting made, and a resize renews the scale before
// anything is moved.
CMorlPage::CMorlPage(int pageId, CPageLinker* linker) : m_pLinker(linker), m_nPageId(pageId) {
  ResetScrollRows();
}

CMorlPage::~CMorlPage() {
  if (m_pLogger != nullptr) ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

// --- collaborators ---

const PageHost* CMorlPage::Host() const { return m_pLinker ? m_pLinker->GetHost() : nullptr; }
CWnd* CMorlPage::GetFrameWnd() const { return m_pLinker ? m_pLinker->GetFrameWnd() : nullptr; }
CResHolder* CMorlPage::GetResHolder() const { return m_pLinker ? m_pLinker->GetResHolder() : nullptr; }
CMorlConfigure* CMorlPage::GetConfigure() const { return m_pLinker ? m_pLinker->GetConfigure() : nullptr; }
CMorlControl* CMorlPage::GetControl() const { return m_pLinker ? m_pLinker->GetControl() : nullptr; }

// Returns the linker's own metrics by reference, so writes through it outlive this page. It needs
// a linker, which is why ResetScrollRows tests for one before calling it.
PageLayoutMetrics& CMorlPage::Metrics() const { return m_pLinker->GetLayoutMetrics(); }

// --- frame window helpers ---

CDC* CMorlPage::GetFrameDC() {
  // A context obtained here has to go back through ReleaseFrameDC.
  CWnd* wnd = GetFrameWnd();
  return wnd != nullptr && wnd->GetSafeHwnd() != nullptr ? wnd->GetDC() : nullptr;
}

// Clears the caller's pointer, so a second call with the same variable does nothing.
void CMorlPage::ReleaseFrameDC(CDC*& dc) {
  if (dc == nullptr) return;
  if (CWnd* wnd = GetFrameWnd()) wnd->ReleaseDC(dc);
  dc = nullptr;
}

// Without a window the rectangle is empty, which UpdateScale then turns into a scale of 1.
void CMorlPage::GetFrameClientRect(CRect& rect) {
  CWnd* wnd = GetFrameWnd();
  if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) {
    wnd->GetClientRect(&rect);
  } else {
    rect.SetRectEmpty();
  }
}

// The timer belongs to the frame window and has no callback, so it arrives there as WM_TIMER. A
// result of 0 means that no timer runs.
UINT_PTR CMorlPage::SetTimer(UINT_PTR id, UINT elapse) {
  CWnd* wnd = GetFrameWnd();
  return wnd != nullptr && wnd->GetSafeHwnd() != nullptr ? wnd->SetTimer(id, elapse, nullptr) : 0;
}

BOOL CMorlPage::KillTimer(UINT_PTR id) {
  CWnd* wnd = GetFrameWnd();
  return wnd != nullptr && wnd->GetSafeHwnd() != nullptr ? wnd->KillTimer(id) : FALSE;
}

// --- design space ---

void CMorlPage::UpdateScale(int clientWidth, int clientHeight) {
  const PageLayoutMetrics& m = Metrics();
  m_fScaleX = static_cast<float>(clientWidth) / static_cast<float>(m.nDesignWidth);
  m_fScaleY = static_cast<float>(clientHeight) / static_cast<float>(m.nDesignHeight);
  // A client size of 0 would give a scale of 0, and ToDesign divides by the scale. With a design
  // height of 720, a client height of 1080 gives 1.5.
  if (m_fScaleX == 0.0f) m_fScaleX = 1.0f;
  if (m_fScaleY == 0.0f) m_fScaleY = 1.0f;
}

namespace {
int ToWindow(int v, float scale) { return static_cast<int>(static_cast<float>(v) * scale); }
// ToWindow cuts fractions off, so the way back rounds up to meet the same design value. At scale
// 1.5, 101 becomes 151 (from 151.5), and 151 / 1.5 + 0.999 = 101.67 gives 101 again.
int ToDesign(int v, float scale) { return static_cast<int>(static_cast<float>(v) / scale + 0.999f); }
}  // namespace

// Scales the four edges, so two rectangles that share a design edge still share it in the window.
void CMorlPage::ScaleRect(const CRect& design, CRect& window) const {
  window.left = ToWindow(design.left, m_fScaleX);
  window.right = ToWindow(design.right, m_fScaleX);
  window.top = ToWindow(design.top, m_fScaleY);
  window.bottom = ToWindow(design.bottom, m_fScaleY);
}

void CMorlPage::ScaleCoords(int x, int y, int width, int height, int& outX, int& outY, int& outWidth,
                            int& outHeight) const {
  // Width and height are scaled on their own here, so the far edge can differ by a pixel from
  // ScaleRect. At scale 1.5, x 1 with width 1 ends at 1 + 1 = 2, while ScaleRect puts the edge 2
  // at 3.
  outX = ToWindow(x, m_fScaleX);
  outY = ToWindow(y, m_fScaleY);
  outWidth = ToWindow(width, m_fScaleX);
  outHeight = ToWindow(height, m_fScaleY);
}

void CMorlPage::UnscalePoint(CPoint& point) const {
  point.x = ToDesign(point.x, m_fScaleX);
  point.y = ToDesign(point.y, m_fScaleY);
}

void CMorlPage::UnscaleRect(CRect& rect) const {
  rect.left = ToDesign(rect.left, m_fScaleX);
  rect.right = ToDesign(rect.right, m_fScaleX);
  rect.top = ToDesign(rect.top, m_fScaleY);
  rect.bottom = ToDesign(rect.bottom, m_fScaleY);
}

// --- virtual operations ---

void CMorlPage::GetOverscanText(CString& text) {
  // The value 10 stands when there is no configuration to ask.
  DWORD overscan = 10;
  if (CMorlConfigure* config = GetConfigure()) config->GetDefOverscan(&overscan);
  text.Format(L"%d", static_cast<int>(overscan));
}

void CMorlPage::SetActivateData(const CPageRecord&) {}
namespace {

// Layout metrics of one aspect class.
struct AspectLayout {
  int designHeight, bandHeight, stripHeight;
  BYTE rows[3];
  float logoScale;
  int logoTop, videoFrameTop, bottomBandTop;
  int videoLeft, videoRight, videoLeftRtl, videoRightRtl, videoTop, videoBottom;
  int textTop, textBottom;
  int titleBandHeight;
};

// One row per aspect class, in the order LayoutIndex returns. The logo scale is the design height
// over 1024, for example 720 / 1024 = 0.703125, so a new row has to keep the two in step.
constexpr AspectLayout kAspectLayouts[4] = {
    {1024, 215, 36, {93, 186, 125}, 1.0f, 42, 762, 790, 65, 268, 1033, 1236, 773, 926, 854, 914, 205},
    {960, 202, 34, {87, 174, 117}, 0.9375f, 39, 712, 741, 64, 254, 1032, 1222, 722, 866, 790, 850, 192},
    {720, 151, 25, {65, 131, 88}, 0.703125f, 30, 544, 555, 62, 203, 1030, 1171, 552, 658, 565, 615, 141},
    {800, 168, 28, {73, 145, 98}, 0.78125f, 33, 587, 617, 62, 220, 1030, 1188, 596, 715, 635, 695, 158},
};

constexpr DWORD kLanguageRightToLeft = 1025;
constexpr DWORD kLanguageTitleBandHigh = 1049;

}  // namespace

// Gives 0 without a configuration, which matches neither special language below and so selects the
// ordinary left-to-right layout.
DWORD CMorlPage::CurrentLanguage() const {
  DWORD language = 0;
  if (CMorlConfigure* config = GetConfigure()) config->GetCurrentLanguage(&language);
  return language;
}

// A missing linker or a class outside 0 to 3 falls back to row 0, so the result can index the
// layout table without a further check.
int CMorlPage::LayoutIndex() const {
  const int aspect = m_pLinker ? m_pLinker->GetAspectClass() : 0;
  return aspect >= 0 && aspect <= 3 ? aspect : 0;
}

// Fills the shared metrics and this page's own design rectangles from one table row and the
// language. The rectangles stay in design units; ScaleRect turns them into pixels when they are
// used.
void CMorlPage::InitLayout() {
  const AspectLayout& a = kAspectLayouts[LayoutIndex()];
  const DWORD language = CurrentLanguage();
  const bool rtl = language == kLanguageRightToLeft;
  PageLayoutMetrics& m = Metrics();
  m.nDesignWidth = kPageDesignWidth;
  m.nDesignHeight = a.designHeight;
  m.nBandHeight = a.bandHeight;
  m.nStripHeight = a.stripHeight;
  m.fLogoScale = a.logoScale;
  m.nDefaultLogoTop = a.logoTop;
  m.nVideoFrameTop = a.videoFrameTop;
  m.nBottomBandTop = a.bottomBandTop;
  for (int i = 0; i < 3; ++i) m_TitleBandRows[i] = a.rows[i];
  // Right-to-left moves the video to the other side at the same width. In row 2 it spans 62 to
  // 203, or 1030 to 1171 mirrored, 141 units either way.
  m_rcDesignVideo.SetRect(rtl ? a.videoLeftRtl : a.videoLeft, a.videoTop, rtl ? a.videoRightRtl : a.videoRight,
                          a.videoBottom);
  // Both spans are 736 units wide; only the side changes.
  m_rcBottomText.SetRect(rtl ? 113 : 433, a.textTop, rtl ? 849 : 1169, a.textBottom);
  const bool high = language == kLanguageTitleBandHigh;
  const int top = high ? 5 : 55;
  // The right edge stays at 1275. In row 2 the band runs from 55 to 196, or from 5 to 146 for the
  // language with the high band, which also starts further left.
  m_rcTitleBand.SetRect(high ? 980 : 1051, top, 1275, top + a.titleBandHeight);
}

void CMorlPage::GetVideoRect(int index, CRect& rect) {
  // An index without a rectangle, as after Deactivated has cleared the list, gives an empty result
  // instead of reading past the end.
  if (index < 0 || index >= static_cast<int>(m_DeviceVideoRects.size())) {
    rect.SetRectEmpty();
    return;
  }
  ScaleRect(m_DeviceVideoRects[static_cast<size_t>(index)], rect);
}

// F1 acts as a press of the help button. Enter opens the full page that fits the device's state,
// but only while the video window has the focus, so Enter on an ordinary control changes no page.
void CMorlPage::OnKeyUp(UINT key, UINT, UINT) {
  if (key == VK_F1) {
    CWnd* frame = GetFrameWnd();
    if (!m_b3DMode && frame != nullptr && frame->GetSafeHwnd() != nullptr) {
      frame->SendMessage(WM_COMMAND, MAKEWPARAM(ids::kBtnHelp, 0), 0);
    }
    return;
  }
  if (key != VK_RETURN || m_bWizardStep) return;
  const PageHost* host = Host();
  CVideoWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (video == nullptr || !video->m_bHasFocus) return;
  int target = 0;
  switch (host->views.GetCurrentDeviceState()) {
    case video_state::kPreview:
    case video_state::kRecord: target = kLivePage; break;
    case video_state::kTimeShift: target = kTimeShiftPage; break;
    case video_state::kPlayback: target = kVideoLivePage; break;
    default: return;
  }
  // A page that is already active is not activated again.
  if (m_pLinker->GetActivePageId() != target) m_pLinker->ActivatePage(target, 0);
}
void CMorlPage::LoadSettings() {}
BOOL CMorlPage::Activated() {
  // The design size follows the frame's aspect class before the scale is taken from it, so the
  // first page of a screen is not scaled by the previous screen's height.
  Metrics().nDesignHeight = kAspectLayouts[LayoutIndex()].designHeight;
  CRect client;
  GetFrameClientRect(client);
  UpdateScale(client.Width(), client.Height());
  InitLayout();
  CDC* dc = GetFrameDC();
  // An image that is already loaded is kept; Deactivated frees it. A failed load is only logged,
  // and the page opens without the grip.
  if (!m_pResizeGrip) {
    m_pResizeGrip = LoadBitmapById(dc, kResizeGripImage);
    if (!m_pResizeGrip) ZANTITV::LOG::Logger::Error(m_pLogger, L"ERROR: Resize icon loading failed.");
  }
  ReleaseFrameDC(dc);
  // Without controls there is nothing to focus or enable, so activation stops here and reports
  // failure.
  if (!InitCtrls()) return FALSE;
  if (m_bWizardStep && m_pLinker != nullptr) {
    // The wizard's ends are closed off: no Back on the first page, no Next or Skip on the last.
    // The buttons exist only after InitCtrls, so this cannot move up.
    if (m_pLinker->IsFirstWizardPage()) EnableCtrl(ids::kWizardBack, FALSE);
    if (m_pLinker->IsLastWizardPage()) {
      EnableCtrl(ids::kWizardNext, FALSE);
      EnableCtrl(ids::kWizardSkip, FALSE);
    }
  }
  FocusFirstControl();
  ReadIrInputSource();
  UpdateVideoArea();
  return TRUE;
}

void CMorlPage::Deactivated() {
  m_pLogo.reset();
  m_pBandImage.reset();
  m_pTitleIcon.reset();
  m_pResizeGrip.reset();
  m_pVideoFrame.reset();
  m_pVideoFocusFrame.reset();
  ClearScrollRows();
  m_DeviceVideoRects.clear();
  // The controls go before the list that describes them, because a living control can still ask
  // for its colour and OnCtlColor answers from that list.
  DestroyCtrls();
  m_pCtrlList.reset();
  m_TitleFont.DeleteObject();
  m_SubtitleFont.DeleteObject();
  m_CtrlFont.DeleteObject();
  ClearOsd();
  KillTimer(PAGE_TIMER_OSD_HIDE);
  KillTimer(PAGE_TIMER_OSD_FADE);
  // Zero marks a timer as not running, so the numbers are cleared together with the timers.
  m_nOsdHideTimer = 0;
  m_nOsdFadeTimer = 0;
  if (m_pPopupMenu) DestroyPopupMenu();
  m_pCanvas.reset();
  m_PaintedBand.reset();
  m_PaintedLower.reset();
}
void CMorlPage::ConfirmSaveSettings() {}
LRESULT CMorlPage::OnEraseBkgnd(CDC*) { return 0; }
// Sets the text colour and a transparent background on the context and returns no brush of its
// own. Windows that are not in the page's list, or whose type lies beyond the label, keep their
// text colour.
HBRUSH CMorlPage::OnCtlColor(CDC* dc, CWnd* control, UINT) {
  if (dc == nullptr) return nullptr;
  dc->SetBkMode(TRANSPARENT);
  if (control == nullptr || !m_pCtrlList) return nullptr;
  const int index = m_pCtrlList->FindCtrlIndex(control->GetDlgCtrlID());
  const int type = m_pCtrlList->GetCtrlType(index);
  if (index < 0 || type > UICTRL_LABEL) return nullptr;
  dc->SetTextColor(CtlTextColor(control, index));
  return nullptr;
}
void CMorlPage::DrawBackground(CDC*, const CRect&) {}
void CMorlPage::Draw(CDC*, const CRect&) {}
void CMorlPage::OnSize(UINT, int cx, int cy) {
  // The new scale must come first, since the controls, the scroll bar and the video below are all
  // placed with it.
  UpdateScale(cx, cy);
  LayoutCtrls();
  if (m_pPageScroll1 && m_pPageScroll1->GetSafeHwnd() != nullptr && m_pPageScroll1->IsWindowVisible()) {
    CRect rect;
    ScaleRect(m_rcPageScroll, rect);
    m_pPageScroll1->MoveWindow(&rect, TRUE);
  }
  MoveVideoWithPage();
  // The display windows follow the new size whether or not the page shows video.
  FollowOsdWindows(true);
}
void CMorlPage::MoveVideoWithPage() {
  // An empty rectangle means that the page has no video placed, so there is nothing to move.
  if (m_rcVideo.IsRectEmpty()) return;
  ScaleRect(m_rcDesignVideo, m_rcVideo);
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentDeviceState() <= video_state::kBlank) return;
  // With several views the windows are arranged by their own layout, and the single rectangle is
  // not applied.
  if (host->views.IsMultiView()) {
    LayoutVideoWindows();
    return;
  }
  // Wizard steps, and the music page on a 16:9 screen, show their video 30 design units lower.
  if (m_bWizardStep || (m_pLinker->GetActivePageId() == kMusicPage && LayoutIndex() == 2)) {
    // The rectangle is already in pixels here, so the shift is scaled as well: 30 units become 45
    // pixels at a vertical scale of 1.5.
    m_rcVideo.OffsetRect(0, static_cast<int>(m_fScaleY * 30));
  }
  host->views.MoveVideoWindow(m_rcVideo);
}
void CMorlPage::OnMove(int, int) {
  // Only popups sit in screen coordinates; child windows move with their parent.
  const PageHost* host = Host();
  if (host != nullptr && (host->views.IsMultiView() || OsdLayered())) FollowOsdWindows(false);
}
LRESULT CMorlPage::OnSizing(UINT, LPRECT) {
  // Restarting a running timer at each sizing step begins its interval anew, so it does not fire
  // while steps follow each other faster than the interval. A timer that is not running stays off.
  if (m_nBackgroundTimer != 0) {
    KillTimer(PAGE_TIMER_BACKGROUND);
    m_nBackgroundTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_BACKGROUND, 100));
  }
  if (m_nClockTimer != 0) {
    KillTimer(PAGE_TIMER_CLOCK);
    m_nClockTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_CLOCK, 990));
  }
  return 0;
}
int CMorlPage::OnAboutCommand(UINT id) {
  if ((id == ids::kMenuAlwaysOnTop || id == ids::kMenuAbout) && m_pLinker != nullptr)
    m_pLinker->ActivatePage(kAboutPage, 0);
  return 0;
}

BOOL CMorlPage::StopBackgroundTimers() {
  KillTimer(PAGE_TIMER_BACKGROUND);
  KillTimer(PAGE_TIMER_CLOCK);
  // OnSizing restarts each timer whose number is not 0, so leaving these set would bring the
  // stopped timers back at the next resize.
  m_nBackgroundTimer = 0;
  m_nClockTimer = 0;
  return TRUE;
}

// Opens the large page for the current state, except in 3D mode and wizard steps. A target of 0
// means stay, for instance when playback is already on its own page.
void CMorlPage::OnLButtonDblClk(UINT, int, int) {
  const PageHost* host = Host();
  if (m_b3DMode || m_bWizardStep || host == nullptr) return;
  const int active = m_pLinker->GetActivePageId();
  int target = 0;
  switch (host->views.GetCurrentDeviceState()) {
    case video_state::kTimeShift:
      // Time shift with several views goes to the live page instead of the time-shift page.
      if (active != kTimeShiftPage) target = host->views.IsMultiView() ? kLivePage : kTimeShiftPage;
      break;
    case video_state::kPlayback:
      if (active != kVideoLivePage) target = kVideoLivePage;
      break;
    default:
      // In the remaining states both the live and the time-shift page count as the right place, so
      // a double click there changes nothing.
      if (active != kLivePage && active != kTimeShiftPage) target = kLivePage;
      break;
  }
  if (target != 0) m_pLinker->ActivatePage(target, 0);
}
void CMorlPage::OnLButtonDown(UINT, int, int) {
  if (!m_b3DMode) RestackOsdWindows();
}
void CMorlPage::OnLButtonUp(UINT, int, int) {}
void CMorlPage::OnRButtonDblClk(UINT, int, int) {}
void CMorlPage::OnRButtonDown(UINT, int, int) {
  if (!m_b3DMode) RestackOsdWindows();
}
void CMorlPage::OnRButtonUp(UINT, int, int) {}
void CMorlPage::OnCtrlChanged(UINT&) {}
void CMorlPage::OnNotify(NMHDR*) {}
void CMorlPage::HideOverlays() {}
void CMorlPage::RestoreOverlays() {}
int CMorlPage::GetSpecialState() { return 0; }
void CMorlPage::SaveMemento() {}
void CMorlPage::RestoreMemento() {}
void CMorlPage::DestroyPopupMenu() { m_pPopupMenu.reset(); }

// --- skin images ---

namespace {
// The returned object owns the handle from here on and deletes it when it is destroyed, so the
// caller must not free the handle too.
std::unique_ptr<CBitmap> AdoptBitmap(HBITMAP handle) {
  if (handle == nullptr) return nullptr;
  auto bitmap = std::make_unique<CBitmap>();
  bitmap->Attach(handle);
  return bitmap;
}
}  // namespace

std::unique_ptr<CBitmap> CMorlPage::LoadBitmapById(CDC* dc, int id) {
  CResHolder* res = GetResHolder();
  // Id 0 stands for no image. A null context is allowed and is passed on as a null handle.
  if (res == nullptr || id == 0) return nullptr;
  return AdoptBitmap(res->LoadImageById(dc != nullptr ? dc->GetSafeHdc() : nullptr, id));
}

std::unique_ptr<CBitmap> CMorlPage::LoadAlphaBitmapById(CDC* dc, int id) {
  CResHolder* res = GetResHolder();
  if (res == nullptr || id == 0) return nullptr;
  return AdoptBitmap(res->LoadAlphaImageById(dc != nullptr ? dc->GetSafeHdc() : nullptr, id));
}

// --- controls ---

BOOL CMorlPage::InitCtrls() {
  CDC* dc = GetFrameDC();
  m_pCtrlList.reset();
  try {
    m_pCtrlList = std::make_unique<CUiCtrlList>();
  } catch (const std::bad_alloc&) {
    ReleaseFrameDC(dc);
    return FALSE;
  }
  CResHolder* res = GetResHolder();
  if (CMorlConfigure* config = GetConfigure()) {
    CString device;
    config->GetActiveDevicePnpID(device);
    if (auto key = config->OpenDeviceKey(device)) {
      DWORD country = 0;
      if (config->GetCountryCode(key, &country) == ERROR_SUCCESS) {
        m_nCountryCode = country;
        // The skin holder learns the country before LoadPageLayout runs below, so the layout is
        // loaded with the code already set.
        if (res != nullptr) res->SetCountryCode(static_cast<int>(country));
      }
    }
  }
  if (res == nullptr || !res->LoadPageLayout(m_nPageId, m_pCtrlList.get(), m_bWizardStep != 0)) {
    ReleaseFrameDC(dc);
    return FALSE;
  }
  // Old controls are destroyed only after the new layout has loaded; a failed load returns before
  // this and leaves their table alone.
  if (!m_CtrlTable.empty()) DestroyCtrls();
  LOGFONT font{};
  m_pCtrlList->GetTitleFont(&font);
  // A font object can hold one handle, so the old one is deleted before a new one is created. This
  // lets InitCtrls run again on the same page.
  m_TitleFont.DeleteObject();
  m_TitleFont.CreateFontIndirect(&font);
  m_pCtrlList->GetSubtitleFont(&font);
  m_SubtitleFont.DeleteObject();
  m_SubtitleFont.CreateFontIndirect(&font);
  m_pCtrlList->GetCtrlFont(&font);
  m_CtrlFont.DeleteObject();
  m_CtrlFont.CreateFontIndirect(&font);
  ReleaseFrameDC(dc);
  return CreateCtrls(m_pCtrlList.get(), m_CtrlTable);
}

// Searches the frame's children by id instead of the page's table, so it also finds windows the
// page did not create. The result is null when the frame or the child is missing.
CWnd* CMorlPage::GetCtrl(UINT id) const {
  CWnd* wnd = GetFrameWnd();
  return wnd != nullptr && wnd->GetSafeHwnd() != nullptr ? wnd->GetDlgItem(static_cast<int>(id)) : nullptr;
}

BOOL CMorlPage::ShowCtrl(UINT id, int cmdShow) {
  CWnd* ctrl = GetCtrl(id);
  // TRUE means that the control was visible before the call, as ShowWindow reports it, not that
  // the call worked; a missing control gives FALSE.
  return ctrl != nullptr ? ctrl->ShowWindow(cmdShow) : FALSE;
}

BOOL CMorlPage::EnableCtrl(UINT id, BOOL enable) {
  CWnd* ctrl = GetCtrl(id);
  // The result is the earlier state here too: nonzero if the control was disabled before.
  return ctrl != nullptr ? ctrl->EnableWindow(enable) : FALSE;
}

void CMorlPage::SetCtrlText(UINT id, int textId) {
  CWnd* ctrl = GetCtrl(id);
  CResHolder* res = GetResHolder();
  if (ctrl == nullptr || res == nullptr) return;
  CString text;
  res->LoadStrById(textId, &text);
  ctrl->SetWindowText(text);
}

// Cuts the visible controls out of the drawing area so that page painting does not run over them.
// Hidden ones are left in, so the background still fills their place.
void CMorlPage::ExcludeCtrlsFromClip(CDC* dc) {
  CWnd* frame = GetFrameWnd();
  if (dc == nullptr || frame == nullptr) return;
  for (const PageCtrlEntry& entry : m_CtrlTable) {
    if (!entry.pWnd || entry.pWnd->GetSafeHwnd() == nullptr || !entry.pWnd->IsWindowVisible()) continue;
    CRect rect;
    entry.pWnd->GetWindowRect(&rect);
    // Window rectangles come in screen coordinates, while the clip region is relative to the
    // frame's client area.
    frame->ScreenToClient(&rect);
    dc->ExcludeClipRect(&rect);
  }
}

// --- painting ---

void CMorlPage::OnPaint(CDC* dc) {
  // Controls made before the frame had its final size take their places at the first paint.
  if (!m_bLaidOut) {
    LayoutCtrls();
    m_bLaidOut = true;
  }
  auto* paint = dynamic_cast<CPaintDC*>(dc);
  // Only a paint context carries an update rectangle; with another kind of context the call may
  // still do the first layout but draws nothing.
  if (paint == nullptr) return;
  const CRect update(paint->m_ps.rcPaint);
  if (!update.IsRectEmpty()) DrawPage(dc, update);
}

// --- keys, buttons and device actions ---

void CMorlPage::ApplyCaptionMode(int mode) { ApplyCaptionSettings(mode != 0); }
// Having nothing to stop counts as success. The device is stopped first, so that the frame and the
// buttons are updated after the state has changed.
BOOL CMorlPage::StopCurrentDevice() {
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentDeviceState() == video_state::kBlank) return TRUE;
  host->tuning.StopDevice();
  ShowVideoFrame(FALSE);
  UpdateButtonStates();
  return TRUE;
}

// --- small helpers ---

BOOL CMorlPage::GetDeviceCountryCode(DWORD& value) {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return FALSE;
  // Asks for the device of the current view, whereas InitCtrls reads the country of the active
  // device in the configuration.
  const CString device = host->views.GetCurrentDeviceName();
  if (device.IsEmpty()) return FALSE;
  auto key = config->OpenDeviceKey(device);
  if (key == nullptr) return FALSE;
  config->GetCountryCode(key, &value);
  return TRUE;
}
// Every system this runs on has what the later Windows versions brought.
BOOL CMorlPage::IsWindows8OrLater() { return TRUE; }

void CMorlPage::ResetScrollRows() {
  // The constructor calls this and may have no linker, so fixed sizes stand in for the metrics.
  const int width = m_pLinker ? Metrics().nDesignWidth : kPageDesignWidth;
  const int height = m_pLinker ? Metrics().nDesignHeight : 1024;
  // The rectangle is inside out on purpose: left and top lie at the far edge, right and bottom at
  // 0. Taking the smaller left and top and the larger right and bottom with a first row then gives
  // just that row.
  m_rcScrollArea.SetRect(width, height, 0, 0);
}

// Every early return leaves the input source as it was, so a missing device, key or value does not
// reset it.
void CMorlPage::ReadIrInputSource() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  CString device;
  if (config->GetActiveDevicePnpID(device) != ERROR_SUCCESS) return;
  // The blaster's own rule for the device's key; a name that would reach another key has none.
  const std::wstring subkey = zoutside::irblaster::DeviceSubkeyName(static_cast<LPCWSTR>(device));
  if (subkey.empty()) return;
  const std::wstring path =
      std::wstring(zoutside::irblaster::kDeviceKey) + L"\\" + subkey + L"\\" + zoutside::irblaster::kApplication;
  CRegKey key;
  if (key.Open(HKEY_CURRENT_USER, path.c_str(), KEY_READ) != ERROR_SUCCESS) return;
  CString source;
  if (key.QueryStringValue(L"InputSource", source) != ERROR_SUCCESS) return;
  // Reads a decimal number from the front of the text; text that does not start with one gives 0.
  m_nIrInputSource = static_cast<int>(wcstol(source, nullptr, 10));
}

void CMorlPage::FocusFirstControl() {
  CWnd* frame = GetFrameWnd();
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return;
  CWnd* child = frame->GetWindow(GW_CHILD);
  if (child == nullptr) return;
  const DWORD style = child->GetStyle();
  // The first child takes the focus itself only if it is not the current video window and can be
  // reached by Tab: a tab stop, enabled and visible. Otherwise the search goes on from it in tab
  // order.
  if (HasVideoWindows() && !IsCurrentVideoWindow(child) && (style & WS_TABSTOP) && child->IsWindowEnabled() &&
      child->IsWindowVisible()) {
    child->SetFocus();
    return;
  }
  CWnd* next = frame->GetNextDlgTabItem(child, FALSE);
  // Getting the same child back means that the tab order offers nothing else, and the focus stays
  // where it is.
  if (next != nullptr && next->GetSafeHwnd() != child->GetSafeHwnd()) next->SetFocus();
}

namespace {

// The four text colours (normal, disabled, pressed, focused) of the codes from first and from
// second (-1 for none); a later code wins where both hold one.
void ColourSet(const UiCtrlDesc& desc, int first, int second, COLORREF (&set)[4]) {
  // A colour without a matching state code stays black (0).
  for (COLORREF& c : set) c = 0;
  for (const UiCtrlState& state : desc.states) {
    for (int base : {first, second}) {
      // Each base covers four codes in a row. With base 44, code 46 fills set[2], the pressed
      // colour, and codes 43 and 48 are passed over.
      if (base < 0 || state.state < base || state.state > base + 3) continue;
      set[state.state - base] = state.textColor;
    }
  }
}

}  // namespace

COLORREF CMorlPage::CtlTextColor(CWnd* control, int index) const {
  const UiCtrlDesc* desc = m_pCtrlList->GetAt(index);
  const bool enabled = control->IsWindowEnabled() != FALSE;
  const HWND hwnd = control->GetSafeHwnd();
  const bool focused = ::GetFocus() == hwnd;
  COLORREF set[4];
  switch (desc->type) {
    case UICTRL_BUTTON:
    case UICTRL_SLIDEBUTTON:
      ColourSet(*desc, 0, 44, set);
      break;
    case UICTRL_RADIO:
    case UICTRL_CHECKBOX: {
      // Only the value 1 counts as checked, so the undetermined state of a three-state box takes
      // the unchecked colours.
      const bool checked = control->SendMessage(BM_GETCHECK) == 1;
      // The page's own object of the window tells a sliding switch (the frame may pass a wrapper).
      CWnd* object = control;
      for (const PageCtrlEntry& entry : m_CtrlTable) {
        if (entry.pWnd && entry.pWnd->GetSafeHwnd() == hwnd) object = entry.pWnd.get();
      }
      // A sliding switch described as a radio button uses the unchecked colours whatever its
      // state; a plain radio button follows its check mark.
      const bool unchecked = desc->type == UICTRL_RADIO
                                 ? (dynamic_cast<CSlideCheckBox*>(object) != nullptr || !checked)
                                 : !checked;
      if (unchecked) {
        ColourSet(*desc, 8, 68, set);
      } else {
        ColourSet(*desc, 4, 56, set);
      }
      break;
    }
    case UICTRL_COMBOBOX:
      ColourSet(*desc, 12, -1, set);
      break;
    case UICTRL_EDITBOX:
      // Edit boxes ignore the skin's states: grey when disabled, white with the focus, black
      // otherwise.
      return !enabled ? 0xAAAAAA : focused ? 0xFFFFFF : 0x000000;
    default:
      return enabled ? 0x000000 : 0xAAAAAA;
  }
  // Disabled wins over everything, and pressed is only looked at for the focused control. A
  // focused button with Space held gets set[2], filled from code 2 or 46.
  if (!enabled) return set[1];
  if (!focused) return set[0];
  // A negative key state means that the key is down; holding the mouse capture counts as pressed
  // too.
  const bool pressed = ::GetCapture() == hwnd || ::GetKeyState(VK_RETURN) < 0 || ::GetKeyState(VK_SPACE) < 0;
  return pressed ? set[2] : set[3];
}

bool CMorlPage::HasVideoWindows() const {
  const PageHost* host = Host();
  return host != nullptr && host->views.GetVideoWindowCount() > 0;
}

bool CMorlPage::IsCurrentVideoWindow(CWnd* wnd) const {
  const PageHost* host = Host();
  CVideoWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  // Compares handles, because the window passed in may be a different wrapper object for the same
  // video window.
  return video != nullptr && wnd != nullptr && video->GetSafeHwnd() == wnd->GetSafeHwnd();
}
