// PicLivePage.cpp: the picture viewer and slide show.
#include "ui/pages/media/PicLivePage.h"

#include <algorithm>
#include <chrono>

#include "app/config/CommandIds.h"
#include "app/config/ImageHelpers.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "platform/gdi/AfxGdi.h"
#include "platform/gdiplus/GdiPlus.h"
#include "ui/controls/MorlPopupMenu.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/VideoWnd.h"

using namespace zanti::pages;
namespace ids = zanti::ids;

namespace {

// Shows one picture of a sorted folder list and moves through that list by input or by the slide
// timer. Each step ends in ShowPicture, which moves the current picture to the previous one, loads
// the new one and may start a transition between them. The transition timer only asks for
// repaints; Draw advances the effect and ends it, which arms the slide timer again. Keys, buttons
// and commands act on the picture or go to the base page depending on m_bVideoFocus, which follows
// the focus messages. SetFolder has to come before ShowPicture, since the picture is looked up in
// the list.
constexpr DWORD kDefaultDisplayTime = 3000;
constexpr int kPanStep = 10;
constexpr int kZoomInText = 432, kZoomOutText = 433, kFitText = 426, kZoomMenuText = 439, kOnTopText = 425,
              kAboutText = 108;
// Taken from the id range, so the submenu never hands out an id that OnPopupMenuCommand would not
// read as a zoom step.
constexpr int kMaxMenuSteps = ids::kMenuLastZoomStep - ids::kMenuFirstZoomStep + 1;
const CRect kZoomOsdRect{1051, 5, 1275, 210};
constexpr COLORREF kZoomOsdColor = RGB(255, 240, 0);
constexpr int kZoomOsdPoints = 50;

// The function bar while the keys act on the pictures: 0 hidden, 1 disabled, 3 enabled.
struct BarState {
  int id, state;
};
// Play and pause are left out because their states depend on the slide show; UpdateButtonStates
// sets them itself.
constexpr BarState kBarStates[] = {
    {ids::kBtnPrevTitle, 3},     {ids::kBtnNextTitle, 3},    {ids::kBtnStop, 0},        {ids::kBtnUnmute, 0},
    {ids::kBtnTimeShift, 0},     {ids::kBtnChannelDown, 1},  {ids::kBtnChannelUp, 1},   {ids::kBtnRecord, 1},
    {ids::kBtnMute, 1},          {ids::kBtnVolumeDown, 1},   {ids::kBtnVolumeUp, 1},    {ids::kBtnForward, 1},
    {ids::kBtnRewind, 1},        {ids::kBtnSnapshot, 1},     {ids::kBtnAudioTrack, 1},  {ids::kBtnMultiDevice, 1},
    {ids::kBtnMultiProgramme, 1}, {ids::kBtnAspect, 1},
};

// The picture as a 32-bit bitmap over opaque black; null when it cannot be read.
std::unique_ptr<CBitmap> PictureBitmap(const CString& path, UINT* width, UINT* height) {
  std::unique_ptr<Gdiplus::Bitmap> picture = LoadImageFile(path, nullptr);
  if (!picture) return nullptr;
  *width = picture->GetWidth();
  *height = picture->GetHeight();
  HBITMAP handle = nullptr;
  // GetHBITMAP creates a new GDI bitmap blended over the given colour, so transparent parts turn
  // black. The handle belongs to the caller, which is why it is attached to a CBitmap straight
  // away.
  if (*width == 0 || *height == 0 || picture->GetHBITMAP(Gdiplus::Color(255, 0, 0, 0), &handle) != Gdiplus::Ok ||
      handle == nullptr)
    return nullptr;
  auto bitmap = std::make_unique<CBitmap>();
  bitmap->Attach(handle);
  return bitmap;
}

void StretchPicture(CDC* dc, CBitmap& bitmap, const CRect& source, const CRect& dest) {
  CDC mem;
  mem.CreateCompatibleDC(dc);
  CBitmap* old = mem.SelectObject(&bitmap);
  dc->StretchBlt(dest.left, dest.top, dest.Width(), dest.Height(), &mem, source.left, source.top, source.Width(),
                 source.Height(), SRCCOPY);
  // GDI does not delete a bitmap that is still selected into a DC, and a bitmap can be in only one
  // memory DC at a time. The old one goes back so that the picture can be drawn or freed
  // elsewhere.
  mem.SelectObject(old);
}

}  // namespace

CPicLivePage::CPicLivePage(CPageLinker* linker)
    : CBlankPage(kPageId, linker),
      m_Random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

CPicLivePage::~CPicLivePage() {
  // The effect goes before the list that holds its library.
  if (m_pEffectItem) m_Effects.ReleaseEffectItem(std::move(m_pEffectItem));
}

int CPicLivePage::PageHeight() const { return Metrics().nDesignHeight; }

bool CPicLivePage::VideoMayHaveFocus() const {
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentDeviceState() == video_state::kBlank) return false;
  return !(host->views.IsRadioMode() && !host->views.IsMultiView());
}

void CPicLivePage::Repaint() {
  if (const PageHost* host = Host()) host->window.Invalidate(FALSE);
}

// Takes the member by reference and zeroes it, so 0 means not armed everywhere and stopping a
// stopped timer does nothing.
void CPicLivePage::StopTimer(UINT_PTR& timer) {
  if (timer != 0) KillTimer(timer);
  timer = 0;
}

void CPicLivePage::StartSlideTimer() {
  // The default stands when there is no configuration to ask.
  DWORD time = kDefaultDisplayTime;
  if (CMorlConfigure* config = GetConfigure()) config->GetPicDisplayTime(&time);
  // A time of 0 keeps the slide show on without stepping.
  if (time != 0) m_nSlideTimer = SetTimer(kSlideTimer, time) != 0 ? kSlideTimer : 0;
}

// --- activation ---

BOOL CPicLivePage::Activated() {
  if (!CBlankPage::Activated()) return FALSE;
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host != nullptr && host->views.GetCurrentDeviceState() > video_state::kBlank) {
    CRect window;
    RECT placed{};
    CMorlControl* control = GetControl();
    if (host->views.IsMultiView()) {
      ShowVideoFrame(TRUE);
      ScaleRect(m_rcDesignVideo, m_rcVideo);
      LayoutVideoWindows();
    } else if (control != nullptr && control->GetVideoWindowPos(host->views.GetCurrentDeviceId(), &placed) &&
               !host->views.IsRadioMode()) {
      ShowVideoFrame(TRUE);
      ScaleRect(m_rcDesignVideo, window);
      m_rcVideo = window;
      host->views.MoveVideoWindow(window);
    } else {
      // Without a placed video, or in radio mode, the rectangle is empty. The click test in
      // PreWindowProc then finds every point outside the video.
      ShowVideoFrame(FALSE);
      m_rcVideo.SetRectEmpty();
      host->views.MoveVideoWindow(m_rcVideo);
    }
  }
  m_Random.seed(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  m_ZoomSteps.clear();
  CString effect;
  DWORD value = 0;
  if (config != nullptr) {
    config->GetZoomSize(m_ZoomSteps);
    m_bSubFolders = config->GetPicSubFolder(&value) == ERROR_SUCCESS && value == 1;
    if (config->GetPicDisplayMode(&value) == ERROR_SUCCESS) m_nDisplayMode = static_cast<int>(value);
    config->GetPicEffect(effect);
  }
  // A step of 0 % would draw nothing.
  m_ZoomSteps.erase(std::remove(m_ZoomSteps.begin(), m_ZoomSteps.end(), 0u), m_ZoomSteps.end());
  m_nEffect = -1;
  m_bRandomEffect = FALSE;
  m_Effects.Clear();
  // Only the effects folder beside the program (a relative folder never means the current one).
  m_Effects.LoadEffects(L"effects");
  if (effect == L"Random") {
    m_bRandomEffect = TRUE;
  } else {
    for (int i = 0; i < m_Effects.GetCount() && m_nEffect < 0; ++i)
      if (m_Effects.GetEffectName(i) == effect) m_nEffect = i;
    // An empty effect list is what turns transitions off: ShowPicture starts one only when the
    // count is above 0.
    if (m_nEffect < 0) m_Effects.Clear();  // "None" and unknown names: no transitions
  }
  m_bHideVideo = config != nullptr && config->GetPicHideVideo(&value) == ERROR_SUCCESS && value == 1;
  if (m_bHideVideo) {
    ShowVideoWindows(false);
    ShowVideoFrame(FALSE);
  }
  if (host != nullptr) host->window.SetFocus();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  // Read after SetFocus, whose focus message can change the flag, and before the button states,
  // which depend on it.
  m_bVideoFocus = view != nullptr && view->m_bHasFocus;
  UpdateButtonStates();
  const CString picture = m_strPicture;
  // Deactivated emptied the list, so it is filled again, now with the sub-folder setting just
  // read. If the picture is gone from the folder, ShowPicture falls back to the first one.
  // SetSlideShow then arms the timer that Deactivated stopped.
  SetFolder(m_strFolder);
  ShowPicture(picture);
  SetSlideShow(m_bSlideShow);
  return TRUE;
}

void CPicLivePage::Deactivated() {
  StopTimer(m_nSlideTimer);
  StopTimer(m_nTransitionTimer);
  // With both pictures dropped, the first one shown on the next visit has no predecessor and so
  // appears without a transition.
  m_Current = Shown{};
  m_Previous = Shown{};
  m_ZoomSteps.clear();
  ClearFsList(m_Pictures);
  // The item goes before the list is cleared, as in the destructor, because the list holds the
  // library the item's code lives in.
  if (m_pEffectItem) m_Effects.ReleaseEffectItem(std::move(m_pEffectItem));
  m_Effects.Clear();
  // Tests the value read on activation, not the present setting, so the windows hidden then are
  // shown again even if the setting has changed since.
  if (m_bHideVideo) ShowVideoWindows(true);
  CBlankPage::Deactivated();
}

void CPicLivePage::ShowVideoWindows(bool show) {
  const PageHost* host = Host();
  if (host == nullptr) return;
  DWORD logo = 0;
  // The logo setting matters only when showing; hiding takes the logo off in any case.
  if (show)
    if (CMorlConfigure* config = GetConfigure()) config->GetZantiLogoEnable(&logo);
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i) {
    CVideoWnd* view = host->views.GetVideoWindowAt(i);
    if (view == nullptr || view->m_nState == video_state::kBlank || view->GetSafeHwnd() == nullptr) continue;
    view->ShowWindow(show ? SW_SHOW : SW_HIDE);
    view->ShowLogo(show && logo != 0);
  }
}

// --- pictures ---

void CPicLivePage::SetFolder(const CString& folder) {
  // The folder is remembered so that Activated can list it again. An empty folder name gives an
  // empty list, on which ShowPicture returns FALSE and StepPicture does nothing. The loaded
  // picture stays until ShowPicture replaces it.
  m_strFolder = folder;
  ClearFsList(m_Pictures);
  m_nPicture = 0;
  if (!folder.IsEmpty()) FindFilesByExtension(folder, kPictureMasks, m_Pictures, m_bSubFolders, FALSE);
  SortFsList(m_Pictures, 0);
}

// Returns TRUE as soon as the list has an entry, even if that picture cannot be read. A path that
// is not in the list selects the first picture.
BOOL CPicLivePage::ShowPicture(const CString& path) {
  if (m_Pictures.empty()) return FALSE;
  size_t at = 0;
  while (at < m_Pictures.size() && m_Pictures[at]->m_strPath != path) ++at;
  m_nPicture = at < m_Pictures.size() ? at : 0;
  m_strPicture = m_Pictures[m_nPicture]->m_strPath;
  // LoadPicture stands first because it has to run in every case; the other tests only decide
  // about a transition. If an effect item is already running, it goes on with the exchanged
  // pictures and no second one is created.
  if (LoadPicture(m_strPicture) && !m_pEffectItem && m_Previous.bitmap && m_Effects.GetCount() > 0) StartTransition();
  Repaint();
  return TRUE;
}

bool CPicLivePage::LoadPicture(const CString& path) {
  // The move happens before the file is read, so a failed load leaves no current picture. Stepping
  // from c.png over a damaged d.png to a.png therefore has no transition at either step: first the
  // new picture is missing, then the previous one.
  m_Previous = std::move(m_Current);
  m_Current = Shown{};
  UINT width = 0, height = 0;
  std::unique_ptr<CBitmap> bitmap = PictureBitmap(path, &width, &height);
  if (!bitmap) return false;
  m_Current.bitmap = std::move(bitmap);
  // Each picture starts with a zoom of its own; one of 1600 x 1200 on a page of 1280 x 960 is
  // fitted at 80 %.
  m_Current.zoom = StartZoom(width, height, kPageDesignWidth, PageHeight(), m_ZoomSteps);
  return true;
}

void CPicLivePage::StartTransition() {
  const int count = m_Effects.GetCount();
  if (m_bRandomEffect) {
    const int last = m_nEffect;
    // Draws again until the effect differs from the last one. With a single effect that could
    // never happen, hence the test of the count.
    do {
      m_nEffect = static_cast<int>(m_Random() % static_cast<unsigned>(count));
    } while (count > 1 && m_nEffect == last);
  }
  if (m_nEffect < 0 || m_nEffect >= count) return;
  m_pEffectItem = m_Effects.CreateEffectItem(m_nEffect);
  // Without an item there is nothing to step: the new picture shows at once.
  if (!m_pEffectItem) return;
  // At least 1 ms, whatever the plug-in reports.
  const int interval = std::max(m_Effects.GetTransitionTime(m_nEffect), 1);
  m_nTransitionTimer = SetTimer(kTransitionTimer, static_cast<UINT>(interval)) != 0 ? kTransitionTimer : 0;
  if (m_nTransitionTimer == 0) {
    EndTransition();
    return;
  }
  // The display time counts from the transition's end.
  StopTimer(m_nSlideTimer);
}

void CPicLivePage::EndTransition() {
  StopTimer(m_nTransitionTimer);
  if (m_pEffectItem) m_Effects.ReleaseEffectItem(std::move(m_pEffectItem));
  // A slide timer that is already armed, as when play is pressed during the transition, keeps its
  // running time instead of starting over.
  if (m_bSlideShow && m_nSlideTimer == 0) StartSlideTimer();
}

void CPicLivePage::StepPicture(int direction) {
  // A picture that could not be read is stepped over like any other, so a slide show goes on.
  if (m_strPicture.IsEmpty() || m_Pictures.size() < 2 || m_nPicture >= m_Pictures.size()) return;
  size_t next = m_nPicture;
  // Random order ignores the direction, so stepping back does not return to the picture before.
  // Otherwise the list wraps: with four pictures, index 3 is followed by 0, and 0 is preceded by
  // 3.
  if (m_nDisplayMode != 0) {
    while (next == m_nPicture) next = m_Random() % m_Pictures.size();
  } else if (direction < 0) {
    next = m_nPicture == 0 ? m_Pictures.size() - 1 : m_nPicture - 1;
  } else {
    next = m_nPicture + 1 == m_Pictures.size() ? 0 : m_nPicture + 1;
  }
  const CString path = m_Pictures[next]->m_strPath;
  ShowPicture(path);
}

void CPicLivePage::SetSlideShow(BOOL on) {
  m_bSlideShow = on ? TRUE : FALSE;
  // Stopping first gives the picture on screen a full display time when the show is switched on
  // again.
  StopTimer(m_nSlideTimer);
  if (m_bSlideShow) StartSlideTimer();
  if (!m_bVideoFocus) UpdateButtonStates();
}

// --- zoom ---

void CPicLivePage::ApplyZoom(int index) {
  // Index -1 fits the picture to the page; 0 and up select an entry of m_ZoomSteps. The layout
  // must come before the OSD, which reads the new zoom. The slide show ends so that the zoomed
  // picture is not replaced.
  if (m_Current.bitmap) {
    m_Current.zoom.zoomIndex = index;
    LayoutZoom(m_Current.zoom, m_ZoomSteps, kPageDesignWidth, PageHeight());
  }
  ShowZoomOsd();
  SetSlideShow(FALSE);
  Repaint();
}

void CPicLivePage::ShowZoomOsd() {
  CString text;
  text.Format(L"%u%%", ZoomPercent(m_Current.zoom, m_ZoomSteps));
  ShowTextOsdAt(text, kZoomOsdRect, kZoomOsdColor, kZoomOsdPoints);
}

// --- painting ---

void CPicLivePage::Draw(CDC* dc, const CRect& rect) {
  CBlankPage::Draw(dc, rect);
  const CRect page(0, 0, kPageDesignWidth, PageHeight());
  // A transition whose picture could not be read ends, its timer with it.
  if (m_pEffectItem && !(m_Current.bitmap && m_Previous.bitmap)) EndTransition();
  if (m_pEffectItem) {
    CDC work;
    work.CreateCompatibleDC(dc);
    const RECT area = page;
    const RECT oldSource = m_Previous.zoom.source, oldDest = m_Previous.zoom.dest;
    const RECT newSource = m_Current.zoom.source, newDest = m_Current.zoom.dest;
    // Each call draws one step of the transition, using the zoom rectangles of both pictures. A
    // result of 0 means that the effect has finished.
    const int going = m_pEffectItem->Draw(dc->GetSafeHdc(), &area, work.GetSafeHdc(),
                                          static_cast<HBITMAP>(m_Previous.bitmap->GetSafeHandle()), &oldSource, &oldDest,
                                          static_cast<HBITMAP>(m_Current.bitmap->GetSafeHandle()), &newSource, &newDest);
    if (going == 0) {
      EndTransition();
      // EndTransition has just stopped the timer that asks for repaints, so the final picture is
      // drawn in this same paint.
      StretchPicture(dc, *m_Current.bitmap, m_Current.zoom.source, m_Current.zoom.dest);
    }
  } else if (m_Current.bitmap) {
    StretchPicture(dc, *m_Current.bitmap, m_Current.zoom.source, m_Current.zoom.dest);
  }
  // The frame shows that the keys act on the picture while video is shown.
  if (VideoMayHaveFocus() && !m_bVideoFocus) {
    CBrush brush;
    brush.CreateSolidBrush(kFocusFrame);
    CRect frame = page;
    // FrameRect draws a border one unit wide; eight nested rectangles make the frame eight units
    // thick.
    for (int i = 0; i < 8; ++i, frame.DeflateRect(1, 1)) dc->FrameRect(&frame, &brush);
  }
}

void CPicLivePage::OnTimer(UINT_PTR id) {
  if (id == kSlideTimer) {
    // A tick during a transition steps on at once; the transition's end arms the timer again.
    if (m_pEffectItem) StopTimer(m_nSlideTimer);
    // The timer repeats by itself, so without a transition nothing has to arm it again.
    StepPicture(1);
    return;
  }
  if (id == kTransitionTimer) {
    Repaint();
    return;
  }
  CBlankPage::OnTimer(id);
}

// --- keys, mouse and focus ---

BOOL CPicLivePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  PicZoom& zoom = m_Current.zoom;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
      // Left and right pan only a zoomed picture that is wider than its view; otherwise they move
      // the focus between the page and the video. Panning shifts the source rectangle by 10: with
      // a left edge of 160, VK_LEFT gives 150.
      if (zoom.zoomIndex >= 0 && zoom.panX) {
        if (PanZoom(zoom, key == VK_LEFT ? -kPanStep : kPanStep, 0)) Repaint();
        return TRUE;
      }
      if (m_bHideVideo || !VideoMayHaveFocus()) return TRUE;
      if (const PageHost* host = Host()) {
        CVideoWnd* view = host->views.GetCurrentVideoWindow();
        if (view != nullptr && view->m_bHasFocus) host->window.SetFocus();
        else if (view != nullptr && view->GetSafeHwnd() != nullptr) view->SetFocus();
      }
      UpdateButtonStates();
      return TRUE;
    case VK_UP:
    case VK_DOWN:
      if (zoom.zoomIndex >= 0 && zoom.panY) {
        if (PanZoom(zoom, 0, key == VK_UP ? -kPanStep : kPanStep)) Repaint();
      } else {
        // Stepping here leaves the slide show as it is, unlike the page commands and the title
        // buttons, which end it.
        StepPicture(key == VK_UP ? -1 : 1);
      }
      return TRUE;
    default:
      return CBlankPage::OnKeyDown(key, repeat, flags);
  }
}

void CPicLivePage::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  if (key != VK_RETURN) {
    CBlankPage::OnKeyUp(key, repeat, flags);
    return;
  }
  // From the fitted state, Enter goes two steps above the first step not below the fit: at 80 %
  // that step is 100 %, so with 100, 150, 200 in the list it selects 200 %.
  ApplyZoom(EnterZoomIndex(m_Current.zoom.zoomIndex, m_Current.zoom.fitPercent, m_ZoomSteps));
}

BOOL CPicLivePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const PageHost* host = Host();
  switch (message) {
    case WM_MOUSEWHEEL:
      // HIWORD is unsigned; without the cast to short a turn towards the user (-120) would read as
      // 65416 and step backwards.
      StepPicture(static_cast<short>(HIWORD(wParam)) < 0 ? 1 : -1);
      if (result != nullptr) *result = 0;
      return TRUE;
    case WM_SETFOCUS:
      m_bVideoFocus = FALSE;
      // Posted rather than sent, so the refresh runs after the focus change has been dealt with.
      if (host != nullptr) ::PostMessageW(host->window.GetSafeHwnd(), zanti::msg::kViewRefresh, 0, 0);
      break;
    case WM_KILLFOCUS:
      if (host != nullptr && VideoMayHaveFocus()) {
        CVideoWnd* view = host->views.GetCurrentVideoWindow();
        // wParam is the window receiving the focus. Zero is excluded because it would equal the
        // handle of a view that has no window.
        if (view != nullptr && reinterpret_cast<HWND>(wParam) == view->GetSafeHwnd() && wParam != 0) {
          m_bVideoFocus = TRUE;
          ::PostMessageW(host->window.GetSafeHwnd(), zanti::msg::kViewRefresh, 0, 0);
        }
      }
      break;
    case WM_LBUTTONDOWN:
      if (host != nullptr && VideoMayHaveFocus()) {
        const CPoint at(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (!m_rcVideo.PtInRect(at)) host->window.SetFocus();
      }
      break;
    default:
      break;
  }
  return CBlankPage::PreWindowProc(message, wParam, lParam, result);
}

// --- buttons, commands, menus ---

BOOL CPicLivePage::OnBtnClicked(UINT id) {
  if (m_bVideoFocus) {
    const BOOL handled = CBlankPage::OnBtnClicked(id);
    // The bar button acted for the video, so the focus goes back there, except after Home and
    // Back.
    if (id != static_cast<UINT>(ids::kBtnHome) && id != static_cast<UINT>(ids::kBtnBack))
      if (const PageHost* host = Host())
        if (CVideoWnd* view = host->views.GetCurrentVideoWindow(); view != nullptr && view->GetSafeHwnd() != nullptr)
          view->SetFocus();
    return handled;
  }
  switch (static_cast<int>(id)) {
    case ids::kBtnPlay:
      // Steps at once instead of waiting for the display time, so play has a visible effect even
      // when that time is 0.
      StepPicture(1);
      SetSlideShow(TRUE);
      return TRUE;
    case ids::kBtnPause:
      SetSlideShow(FALSE);
      return TRUE;
    case ids::kBtnPrevTitle:
    case ids::kBtnNextTitle:
      StepPicture(static_cast<int>(id) == ids::kBtnPrevTitle ? -1 : 1);
      SetSlideShow(FALSE);
      return TRUE;
    default:
      return CBlankPage::OnBtnClicked(id);
  }
}

BOOL CPicLivePage::OnCommand(UINT id) {
  const int cmd = static_cast<int>(id);
  // These comparisons rest on the numeric order of the command ids; moving an id can change
  // whether the picture or the base page gets the command.
  if (cmd < ids::kCmdDigit0 || cmd > ids::kCmdSlashChar || (m_bVideoFocus && cmd <= ids::kCmdVolumeDown) ||
      (cmd >= ids::kCmdNextSource && cmd <= ids::kCmdMute))
    return CBlankPage::OnCommand(id);
  const PicZoom& zoom = m_Current.zoom;
  switch (cmd) {
    case ids::kCmdPageUp:
    case ids::kCmdPageDown:
      SetSlideShow(FALSE);
      StepPicture(cmd == ids::kCmdPageUp ? -1 : 1);
      return TRUE;
    case ids::kCmdPlusChar:
    case ids::kCmdVolumeUp:
      ApplyZoom(ZoomInIndex(zoom.zoomIndex, zoom.fitPercent, m_ZoomSteps));
      return TRUE;
    case ids::kCmdMinusChar:
    case ids::kCmdVolumeDown:
      ApplyZoom(ZoomOutIndex(zoom.zoomIndex, zoom.fitPercent, m_ZoomSteps));
      return TRUE;
    case ids::kCmdStarChar:
      // On a picture that is already fitted this does nothing, and a running slide show goes on.
      if (zoom.zoomIndex >= 0) ApplyZoom(-1);
      return TRUE;
    case ids::kCmdSlashChar:
      // A negative result means there is no step to use, and both zoom and slide show stay as they
      // are.
      if (const int one = OneToOneIndex(-2, m_ZoomSteps); one >= 0) ApplyZoom(one);
      return TRUE;
    default:
      return TRUE;  // the digits mean nothing here
  }
}

void CPicLivePage::BuildPageMenu() {
  if (!m_pPopupMenu) return;
  CDC* dc = GetFrameDC();
  CResHolder* res = GetResHolder();
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenuZoomIn, SkinText(res, kZoomInText), dc);
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenuZoomOut, SkinText(res, kZoomOutText), dc);
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenuZoomFit, SkinText(res, kFitText), dc);
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenuZoomOneToOne, L"1:1", dc);
  m_pPopupMenu->AppendSeparator();
  auto steps = std::make_unique<CMorlPopupMenu>(nullptr);
  steps->CreatePopupMenu();
  // The menu has ids for the first 19 steps; a longer list offers those.
  const int shown = std::min(static_cast<int>(m_ZoomSteps.size()), kMaxMenuSteps);
  for (int i = 0; i < shown; ++i) {
    CString text;
    text.Format(L"%u%%", m_ZoomSteps[static_cast<size_t>(i)]);
    // The id carries the index of the step: kMenuFirstZoomStep + 6 is entry 6, which
    // OnPopupMenuCommand gets back by subtraction.
    steps->AppendMenu(MF_OWNERDRAW, static_cast<UINT>(ids::kMenuFirstZoomStep + i), text, dc);
  }
  m_pPopupMenu->AppendPopup(MF_OWNERDRAW, std::move(steps), SkinText(res, kZoomMenuText), dc);
  m_pPopupMenu->AppendSeparator();
  AddSleepSubmenu(dc);
  m_pPopupMenu->AppendSeparator();
  DWORD onTop = 0;
  if (CMorlConfigure* config = GetConfigure()) config->GetAlwaysOnTop(&onTop);
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW | (onTop ? MF_CHECKED : 0), ids::kMenuAlwaysOnTop, SkinText(res, kOnTopText),
                           dc);
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenuAbout, SkinText(res, kAboutText), dc);
  // The DC is shared by all the items above, so a return added before this line has to release it
  // too.
  ReleaseFrameDC(dc);
}

int CPicLivePage::OnPopupMenuCommand(UINT id) {
  const int item = static_cast<int>(id);
  if (item >= ids::kMenuFirstZoomStep && item <= ids::kMenuLastZoomStep) {
    const int step = item - ids::kMenuFirstZoomStep;
    // The id range can be longer than the list, so the index is checked; an id beyond the list
    // still counts as handled.
    if (step < static_cast<int>(m_ZoomSteps.size())) ApplyZoom(step);
    return 1;
  }
  switch (item) {
    case ids::kMenuZoomIn: return OnCommand(ids::kCmdPlusChar);
    case ids::kMenuZoomOut: return OnCommand(ids::kCmdMinusChar);
    case ids::kMenuZoomOneToOne: return OnCommand(ids::kCmdSlashChar);
    case ids::kMenuZoomFit: return OnCommand(ids::kCmdStarChar);
    default: return CBlankPage::OnPopupMenuCommand(id);
  }
}

void CPicLivePage::UpdateButtonStates() {
  const PageHost* host = Host();
  // While the video has the focus, the base page decides the bar. Otherwise exactly one of play
  // and pause is visible: pause during a slide show, play when it is stopped.
  if (m_bVideoFocus || host == nullptr) {
    CBlankPage::UpdateButtonStates();
    return;
  }
  host->bars.SetToolButtonState(ids::kBtnPlay, m_bSlideShow ? 0 : 3);
  host->bars.SetToolButtonState(ids::kBtnPause, m_bSlideShow ? 3 : 0);
  for (const BarState& b : kBarStates) host->bars.SetToolButtonState(b.id, b.state);
}
