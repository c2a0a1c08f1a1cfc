// TvLivePage.cpp: the live page's lifecycle, buttons, commands, keys and frame messages.
#include "ui/pages/tv/TvLivePage.h"

#include <algorithm>
#include <vector>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "engine/core/device/InSourceEntry.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/OsdWnd.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/ViewLayout.h"
#include "ui/controls/PanelCtrl.h"
#include "ui/controls/TimeSlider.h"
#include "ui/pages/tv/DvdControls.h"
#include "ui/pages/tv/TvEpgEntryInfoPage.h"
#include "ui/pages/tv/TvEpgSearchPage.h"
#include "ui/pages/tv/TvEpgSearchResultPage.h"

namespace ids = zanti::ids;

namespace {

// Sends a view to the bottom of the z-order without moving, resizing or activating it, so floating
// views stay visible above a full-page one. A null view or one without a window is ignored.
void Lower(CVideoWnd* view) {
  if (view != nullptr && view->GetSafeHwnd() != nullptr)
    ::SetWindowPos(view->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool IsPlayControl(UINT id) {
  return id == static_cast<UINT>(ids::kBtnPlay) || id == static_cast<UINT>(ids::kBtnPause) ||
         id == static_cast<UINT>(ids::kBtnPrevTitle) || id == static_cast<UINT>(ids::kBtnNextTitle) ||
         id == static_cast<UINT>(ids::kBtnRewind) || id == static_cast<UINT>(ids::kBtnForward);
}

bool IsStopState(int state) {
  return state == video_state::kRecord || state == video_state::kTimeShift || state == video_state::kPlayback;
}

}  // namespace

CTvLivePage::CTvLivePage(CPageLinker* linker) : CBlankPage(kLivePage, linker) {
  m_rcFull = CRect(0, 0, kPageDesignWidth, Metrics().nDesignHeight);
  m_rcDesignVideo = m_rcFull;
  // No aspect ratio is asked for yet, so type 1 is assumed; InitLayout computes the slider's place
  // again from the host's actual type.
  const int top = zanti::pages::tv::dvd::SliderTop(1);
  m_rcDvdSlider = CRect(zanti::pages::tv::dvd::kSliderLeft, top, zanti::pages::tv::dvd::kSliderRight,
                        top + zanti::pages::tv::dvd::kSliderHeight);
}

CTvLivePage::~CTvLivePage() {
  DestroyDvdSlider();
  DestroyDvdPanel();
}

void CTvLivePage::ShowVideoFrame(BOOL) {}

void CTvLivePage::InitLayout() {
  CBlankPage::InitLayout();
  m_rcFull = CRect(0, 0, kPageDesignWidth, Metrics().nDesignHeight);
  m_rcDesignVideo = m_rcFull;
  const int top = zanti::pages::tv::dvd::SliderTop(Host() != nullptr ? Host()->views.GetAspectRatioType() : 1);
  m_rcDvdSlider = CRect(zanti::pages::tv::dvd::kSliderLeft, top, zanti::pages::tv::dvd::kSliderRight,
                        top + zanti::pages::tv::dvd::kSliderHeight);
}

void CTvLivePage::GetVideoRect(int index, CRect& rect) {
  rect.SetRectEmpty();
  const PageHost* host = Host();
  const int views = host ? host->views.GetVideoWindowCount() : static_cast<int>(m_DeviceVideoRects.size());
  // The list only grows here. A view that has no rectangle yet starts with the full page.
  if (static_cast<int>(m_DeviceVideoRects.size()) < views) m_DeviceVideoRects.resize(views, m_rcFull);
  // The tiled views keep their cells; the multi-programme view keeps its own layout.
  if (host != nullptr && host->views.IsMultiView() && !m_bTiled && !host->views.IsZonviewMode()) {
    LoadVideoPos(FALSE);
    LayoutPip();
  }
  if (index < 0 || index >= static_cast<int>(m_DeviceVideoRects.size())) {
    ScaleRect(m_rcFull, rect);
    return;
  }
  ScaleRect(m_DeviceVideoRects[index], rect);
}

// --- key modes ---

void CTvLivePage::EndKeyMode() {
  if (m_nKeyMode == kNoKeyMode) return;
  m_nKeyMode = kNoKeyMode;
  ClearOsd();
}

void CTvLivePage::ToggleKeyMode(int mode) {
  // Asking for the active mode again ends it; asking for the other one switches over directly,
  // with no need to end the first.
  if (m_nKeyMode == mode) {
    EndKeyMode();
    return;
  }
  m_nKeyMode = mode;
  CString text;
  if (CResHolder* res = GetResHolder()) res->LoadStrById(mode == kMoveMode ? kMoveTextId : kSizeTextId, &text);
  // The text goes up before the timer is killed; the other way round, a hide timer started by this
  // call would stay running and could remove the text.
  ShowTextInfoOsd(text);
  // The text stays until the mode ends.
  if (m_nOsdHideTimer != 0) KillTimer(m_nOsdHideTimer);
  m_nOsdHideTimer = 0;
}

// --- input ---

bool CTvLivePage::StepChannel(bool up) {
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return false;
  // The channel buttons' step moves the view to the neighbouring programme first (or keys a
  // set-top box); the frame's step alone tunes the programme the view already holds.
  return CBlankPage::OnBtnClicked(up ? ids::kBtnChannelUp : ids::kBtnChannelDown) != FALSE;
}

BOOL CTvLivePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return FALSE;
  // The DVD menu gets a key first. One it refuses goes on below, so Enter can still swap views and
  // the arrows can still change channel or focus.
  if (OnDvdMenuKey(key)) return TRUE;
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
      // Enter and Space finish a move or size in progress; outside one they exchange the view with
      // the main one.
      if (m_nKeyMode != kNoKeyMode)
        EndKeyMode();
      else
        SwapWithMainView();
      return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (m_nKeyMode == kMoveMode) {
        MoveViewByKey(key);
        return TRUE;
      }
      if (m_nKeyMode == kSizeMode) {
        SizeViewByKey(key);
        return TRUE;
      }
      // When no view takes the arrow, control leaves the switch, and on a single view Up and Down
      // then step the channel.
      if (FocusViewByKey(key) || ActivateNearestView(key)) return TRUE;
      break;
    default:
      break;
  }
  // Channel keys of the keyboard (Page Up and Down, Up and Down on a single view) and the remote.
  const bool single = host == nullptr || !host->views.IsMultiView();
  // Up counts as a channel key only with a single view, since several views use it for focus. A
  // failed step returns FALSE here and is not passed to the base class.
  if (key == VK_PRIOR || (single && key == VK_UP)) return StepChannel(true) ? TRUE : FALSE;
  if (key == VK_NEXT || (single && key == VK_DOWN)) return StepChannel(false) ? TRUE : FALSE;
  return CBlankPage::OnKeyDown(key, repeat, flags);
}

void CTvLivePage::OnLButtonDblClk(UINT, int, int) {
  const PageHost* host = Host();
  if (host != nullptr && host->views.IsMultiView()) SwapWithMainView();
}

// --- buttons ---

void CTvLivePage::ClearSearchResultsBelow() {
  CPageLinker* linker = GetLinker();
  if (linker == nullptr) return;
  // At the bottom of the page stack the index is 0, below becomes -1 and page is null; each
  // dynamic_cast then gives null and nothing is cleared.
  const int below = linker->GetCurrentIndex() - 1;
  CMorlPage* page = below >= 0 ? linker->GetPageAt(below) : nullptr;
  if (auto* search = dynamic_cast<CTvEpgSearchPage*>(page)) {
    search->ClearResultLists();
  } else if (auto* results = dynamic_cast<CTvEpgSearchResultPage*>(page)) {
    // A result page keeps its rows through Deactivated, so leaving by Home must empty them from
    // here.
    results->ClearResults();
  } else if (auto* entry = dynamic_cast<CTvEpgEntryInfoPage*>(page)) {
    entry->ClearResultPageBelow(1);  // the result page two entries below this one
  }
}

BOOL CTvLivePage::OnBtnClicked(UINT id) {
  const PageHost* host = Host();
  switch (id) {
    case ids::kBtnChannelDown:
    case ids::kBtnChannelUp: return StepChannel(id == ids::kBtnChannelUp) ? TRUE : FALSE;
    case ids::kBtnMultiDevice: return OnMultiDeviceButton();
    case ids::kBtnMultiProgramme: return OnMultiProgrammeButton();
    case ids::kBtnTimeShift:
      if (host != nullptr && !host->views.IsMultiView() && !host->views.IsRadioMode()) return OnTimeShiftButton();
      break;
    case ids::kBtnStop: {
      // A preview has nothing to stop here.
      if (host == nullptr || !IsStopState(host->views.GetCurrentDeviceState())) return TRUE;
      // The state is read again after the base class has handled the stop, because that call can
      // change it. If the device is in time shift then, that page takes this one's place.
      const BOOL handled = CBlankPage::OnBtnClicked(id);
      if (host->views.GetCurrentDeviceState() == video_state::kTimeShift && GetLinker() != nullptr)
        GetLinker()->ReplaceActivatedPage(kTimeShiftPageId);
      return handled;
    }
    // Cleared before the base class acts, while the page below is still the one under this page in
    // the linker.
    case ids::kBtnHome: ClearSearchResultsBelow(); break;
    default:
      if (IsPlayControl(id)) ShowDvdSliderForTitle();
      break;
  }
  return CBlankPage::OnBtnClicked(id);
}

BOOL CTvLivePage::OnTimeShiftButton() {
  const PageHost* host = Host();
  // Callers must have a host; OnBtnClicked checks it. Any result other than 1 counts as failure,
  // and the preview is started instead.
  if (host->tuning.StartTimeShift(&m_rcVideo) == 1) {
    if (CPageLinker* linker = GetLinker()) linker->ReplaceActivatedPage(kTimeShiftPageId);
  } else {
    host->tuning.StartPreview(&m_rcVideo);
  }
  return TRUE;
}

// Steps through three layouts: single view, floating views, grid, and back to the single view.
// m_bMultiLayout tells floating from grid while the host reports several views. A kept multi-view
// goes to the last branch, which lays out floating views again.
BOOL CTvLivePage::OnMultiDeviceButton() {
  const PageHost* host = Host();
  if (host == nullptr) return FALSE;
  const bool multi = host->views.IsMultiView() != FALSE;
  const bool keep = host->views.IsKeepMultiView() != FALSE;
  if (multi && !keep && m_bMultiLayout) {
    // Floating views to the grid.
    m_bTiled = TRUE;
    EndKeyMode();
    m_bMultiLayout = false;
    host->views.ClearMultiActiveFlag();
    MarkRunningViews(false, true);
    if (CWnd* title = host->bars.GetTitleBar(); title != nullptr && title->GetSafeHwnd() != nullptr) {
      for (int i = 0; i < ViewCount(); ++i) {
        CVideoWnd* view = ViewAt(i);
        if (view == nullptr || !IsRunning(i) || !host->osd.IsOsdUnavailable(i) || view->m_pLogoWnd == nullptr ||
            view->m_pLogoWnd->GetSafeHwnd() == nullptr)
          continue;
        ::SetWindowPos(view->m_pLogoWnd->GetSafeHwnd(), title->GetSafeHwnd(), 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      }
    }
    // Saved before LayoutGrid, which replaces the floating rectangles with grid cells; the other
    // order would store the cells as the floating places.
    SaveVideoPos();
    LayoutGrid();
    LayoutVideoWindows();
  } else if (multi && !keep) {
    // The grid back to the single view.
    m_bTiled = FALSE;
    host->tuning.ToggleMultiView(nullptr, nullptr);
    // Leaving multi-view may have closed views. Surplus rectangles are cut off, but at least one
    // stays: with 4 rectangles and 1 view left, 1 remains.
    const size_t views = static_cast<size_t>(std::max(host->views.GetVideoWindowCount(), 1));
    if (m_DeviceVideoRects.size() > views) m_DeviceVideoRects.resize(views);
    LoadVideoPos(FALSE);
    LayoutPip();
    for (int i = 0; i < ViewCount(); ++i) {
      CVideoWnd* view = ViewAt(i);
      if (view == nullptr || !IsRunning(i)) continue;
      CRect window;
      ScaleRect(m_DeviceVideoRects[static_cast<size_t>(i)], window);
      host->views.MoveVideoWindowAt(i, window);
      view->m_bFloating = IsFull(i) ? 0 : 1;
      if (IsFull(i)) Lower(view);
    }
  } else {
    // The single view to floating views over the current one, at their stored places.
    if (multi) {
      // The current view takes over the full page by trading rectangles with the view that has it.
      // With view 0 full and view 2 current, 2 gets the page and 0 the smaller place.
      const int current = CurrentIndex();
      int main = -1;
      for (int i = 0; i < static_cast<int>(m_DeviceVideoRects.size()); ++i)
        if (IsFull(i)) main = i;
      if (main >= 0 && current >= 0 && current < static_cast<int>(m_DeviceVideoRects.size()))
        std::swap(m_DeviceVideoRects[static_cast<size_t>(main)], m_DeviceVideoRects[static_cast<size_t>(current)]);
      LayoutVideoWindows();
    }
    // The toggle can add a second view, so a lone rectangle gets a partner before places are
    // loaded and passed on.
    if (m_DeviceVideoRects.size() == 1) m_DeviceVideoRects.push_back(m_rcFull);
    LoadVideoPos(FALSE);
    LayoutPip();
    std::vector<CRect> rects;
    // Rectangles are stored in design units, while the host wants window coordinates.
    for (const CRect& design : m_DeviceVideoRects) {
      CRect scaled;
      ScaleRect(design, scaled);
      rects.push_back(scaled);
    }
    host->tuning.ToggleMultiView(&rects, nullptr);
    LayoutVideoWindows();
    MarkRunningViews(true, true);
    if (CVideoWnd* view = host->views.GetCurrentVideoWindow()) {
      view->m_bFloating = 0;
      view->UpdateVideoPosition();
    }
    // Taken from the host instead of set to true, because the toggle may not have produced several
    // views.
    m_bMultiLayout = host->views.IsMultiView() != FALSE;
  }
  RefreshFloatingFlags();
  UpdateButtonStates();
  return TRUE;
}

// Cycles like the multi-device button, but over sub-programmes. Their rectangles are the last
// m_nZonviewNumber entries of m_DeviceVideoRects, and the branches below add and remove them only
// at that end.
BOOL CTvLivePage::OnMultiProgrammeButton() {
  const PageHost* host = Host();
  if (host == nullptr) return FALSE;
  if (host->views.IsZonviewMode() && m_bMultiLayout) {
    // Floating sub-programmes to the grid.
    m_bTiled = TRUE;
    m_bMultiLayout = false;
    MarkRunningViews(false, false);
    SaveVideoPos();
    LayoutZonviewGrid();
    LayoutVideoWindows();
  } else if (host->views.IsZonviewMode()) {
    // The grid to the single view.
    m_bTiled = FALSE;
    // The clamp keeps the subtraction from going below zero: 3 rectangles with 2 sub-programmes
    // leave 1, and a negative count removes none.
    const size_t subs = static_cast<size_t>(std::clamp(m_nZonviewNumber, 0, static_cast<int>(m_DeviceVideoRects.size())));
    m_DeviceVideoRects.resize(m_DeviceVideoRects.size() - subs);
    host->tuning.ToggleZonview(0, nullptr);
    host->views.MoveVideoWindow(m_rcVideo);
  } else {
    // The single view to floating sub-programmes over it.
    m_nZonviewMain = host->views.GetCurrentIndex();
    m_DeviceVideoRects.resize(m_DeviceVideoRects.size() + static_cast<size_t>(std::max(m_nZonviewNumber, 0)), m_rcFull);
    LoadVideoPos(TRUE);
    LayoutZonviewPip();
    std::vector<CRect> rects;
    // Only the entries just appended are passed on: with 1 view and 2 sub-programmes, indexes 1
    // and 2.
    for (size_t i = m_DeviceVideoRects.size() - static_cast<size_t>(std::max(m_nZonviewNumber, 0));
         i < m_DeviceVideoRects.size(); ++i) {
      CRect scaled;
      ScaleRect(m_DeviceVideoRects[i], scaled);
      rects.push_back(scaled);
    }
    host->tuning.ToggleZonview(m_nZonviewNumber, &rects);
    MarkRunningViews(true, false);
    if (CVideoWnd* view = host->views.GetCurrentVideoWindow()) {
      view->m_bFloating = 0;
      view->UpdateVideoPosition();
    }
    m_bMultiLayout = true;
  }
  UpdateButtonStates();
  return TRUE;
}

// --- commands and popup menu ---

BOOL CTvLivePage::OnCommand(UINT id) {
  const PageHost* host = Host();
  if (id == kMoveCommand || id == kSizeCommand) {
    const int current = CurrentIndex();
    // Only a floating view can be moved or sized by keys, since the full-page one is the
    // background. The command is consumed either way.
    const bool floating = current >= 0 && current < static_cast<int>(m_DeviceVideoRects.size()) && !IsFull(current);
    if (host != nullptr && host->views.IsMultiView() && m_bMultiLayout && floating)
      ToggleKeyMode(id == kMoveCommand ? kMoveMode : kSizeMode);
    return TRUE;
  }
  if (id == static_cast<UINT>(ids::kCmdGuide) && IsDvdPlaying()) {
    // In DVD playback the guide key opens and closes the DVD panel (multi-device view only).
    ToggleDvdPanel();
    return TRUE;
  }
  if (id == static_cast<UINT>(ids::kCmdSubtitle) && host != nullptr && GetControl() != nullptr &&
      host->views.GetCurrentVideoWindow() != nullptr) {
    LONG supported = 0;
    // Without teletext, or when support can't be determined, the command goes on to the base
    // class.
    if (GetControl()->IsSupportTeletext(host->views.GetCurrentDeviceId(), &supported) && supported != 0 &&
        GetLinker() != nullptr) {
      GetLinker()->ReplaceActivatedPage(kTeletextPageId);
      return TRUE;
    }
  }
  return CBlankPage::OnCommand(id);
}

int CTvLivePage::OnPopupMenuCommand(UINT id) {
  const PageHost* host = Host();
  if (id >= static_cast<UINT>(ids::kMenuFirstWindow) && id <= static_cast<UINT>(ids::kMenuLastWindow)) {
    // Window menu ids map straight to views: the first id plus 2 activates view 2.
    if (CVideoWnd* view = ViewAt(static_cast<int>(id) - ids::kMenuFirstWindow)) view->Activate();
    return 1;
  }
  const int result = CBlankPage::OnPopupMenuCommand(id);
  if (host != nullptr && id >= static_cast<UINT>(ids::kMenuFirstInputSource) &&
      id <= static_cast<UINT>(ids::kMenuLastInputSource)) {
    CVideoWnd* view = host->views.GetCurrentVideoWindow();
    if (view != nullptr && view->GetSafeHwnd() != nullptr) {
      if (!view->m_bFloating) Lower(view);
      view->UpdateVideoPosition();
      view->Highlight(1);
    }
  }
  return result;
}

// --- frame messages ---

void CTvLivePage::OnViewDropped(HWND window) {
  const PageHost* host = Host();
  for (int i = 0; i < ViewCount(); ++i) {
    CVideoWnd* view = ViewAt(i);
    if (view == nullptr || view->GetSafeHwnd() == nullptr || view->GetSafeHwnd() != window) continue;
    CRect rect;
    ::GetWindowRect(window, &rect);
    // The window's screen rectangle is taken back to client and then design units, the reverse of
    // ScaleRect, so the dropped place fits other page sizes too.
    host->window.ScreenToClient(&rect);
    UnscaleRect(rect);
    m_DeviceVideoRects[static_cast<size_t>(i)] = rect;
    return;
  }
}

// Keeps m_DeviceVideoRects in step with the host's views when one is added (kind 1) or removed
// (kind 0); PreWindowProc lets no other kind in.
void CTvLivePage::OnDeviceChanged(WPARAM kind, LPARAM index) {
  const PageHost* host = Host();
  const size_t at = static_cast<size_t>(index);
  if (kind == 1) {
    // An index past the end inserts at the end: 5 with 2 rectangles becomes 2. A negative one
    // turns into a huge unsigned value and lands there too.
    m_DeviceVideoRects.insert(m_DeviceVideoRects.begin() + static_cast<std::ptrdiff_t>(std::min(at, m_DeviceVideoRects.size())),
                              m_rcFull);
    UpdateButtonStates();
    return;
  }
  CRect removed;
  if (index >= 0 && at < m_DeviceVideoRects.size()) {
    removed = m_DeviceVideoRects[at];
    m_DeviceVideoRects.erase(m_DeviceVideoRects.begin() + static_cast<std::ptrdiff_t>(at));
  }
  if (host->views.GetVideoWindowCount() == 0) {
    host->window.Invalidate();
    if (GetLinker() != nullptr) GetLinker()->ActivateMainPage();
    return;
  }
  // Losing a smaller view leaves the full page occupied. Only when the full-page view went does
  // the current one have to take its place.
  if (removed != m_rcFull) return;
  const int current = CurrentIndex();
  if (current >= 0 && current < static_cast<int>(m_DeviceVideoRects.size()))
    m_DeviceVideoRects[static_cast<size_t>(current)] = m_rcFull;
  CVideoWnd* view = host->views.GetCurrentVideoWindow();
  if (view != nullptr && view->GetSafeHwnd() == nullptr) {
    // The view lost its window with its device's partner: its source starts again.
    if (!StartOnStoredInput(m_rcVideo) && GetControl() != nullptr) {
      ZANTITV::DEVICE::InSourceEntry source;
      // Second choice after the stored input: the source the control object reports for this
      // device.
      if (GetControl()->GetCurrentInSource(&source, host->views.GetCurrentDeviceId()))
        host->tuning.ChangeSource(&m_rcVideo, source.m_SourceKind, source.m_Number, FALSE, FALSE);
    }
  } else if (view != nullptr) {
    host->views.MoveVideoWindow(m_rcVideo);
    Lower(view);
    view->m_bFloating = 0;
  }
  UpdateButtonStates();
}

void CTvLivePage::OnBarsShowing() {
  const PageHost* host = Host();
  RefreshFloatingFlags();
  // The floating views hidden with the bars come back (a single view hides none).
  for (int i = 0; host->views.IsMultiView() && i < host->views.GetVideoWindowCount(); ++i) {
    CVideoWnd* view = ViewAt(i);
    if (view != nullptr && view->GetSafeHwnd() != nullptr && !::IsWindowVisible(view->GetSafeHwnd()))
      ::ShowWindow(view->GetSafeHwnd(), SW_SHOWNOACTIVATE);
  }
  // A single view has nothing to be told apart from, so its highlight is turned off.
  if (CVideoWnd* view = host->views.GetCurrentVideoWindow()) view->Highlight(host->views.IsMultiView() ? 1 : 0);
}

BOOL CTvLivePage::OnBarsGone() {
  const PageHost* host = Host();
  // In this branch TRUE consumes the message, which happens only when the current view is
  // floating; the floating views then stay visible. With the full-page view current they are
  // hidden along with the bars.
  if (host->views.GetMultiActiveFlag()) {
    RefreshFloatingFlags();
    CVideoWnd* view = host->views.GetCurrentVideoWindow();
    if (view != nullptr && view->m_bFloating) return TRUE;
    if (view != nullptr) view->Highlight(0);
    ShowFloatingViews(false);
    return FALSE;
  }
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i) {
    CVideoWnd* view = ViewAt(i);
    if (view != nullptr && view->m_pLogoWnd != nullptr) view->ShowLogo(TRUE);
  }
  return FALSE;
}

BOOL CTvLivePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const PageHost* host = Host();
  if (host != nullptr) {
    auto consumed = [&] {
      if (result != nullptr) *result = 0;
      return TRUE;
    };
    switch (message) {
      case WM_HSCROLL:
        // lParam of WM_HSCROLL is the sending control, so scrolls from other controls pass on to
        // the base class.
        if (m_pDvdSlider && m_pDvdSlider->GetSafeHwnd() != nullptr &&
            reinterpret_cast<HWND>(lParam) == m_pDvdSlider->GetSafeHwnd()) {
          SeekDvdSlider(wParam);
          return consumed();
        }
        break;
      case WM_MOUSEMOVE:
        if (OnDvdMouseMove(lParam)) return consumed();
        break;
      // The panel packs the row in the low word and the choice in the high word. The base class
      // sees this message too, as it does kRelayoutViews and kBarsShowing.
      case WM_PANEL_CHANGED: OnDvdPanelChoice(LOWORD(wParam), HIWORD(wParam)); break;
      case zanti::msg::kViewDropped:
        OnViewDropped(reinterpret_cast<HWND>(lParam));
        return consumed();
      case zanti::msg::kDeviceChanged:
        if (wParam == 0 || wParam == 1) {
          OnDeviceChanged(wParam, lParam);
          return consumed();
        }
        break;
      case zanti::msg::kRelayoutViews: RestoreMainView(); break;
      case zanti::msg::kBarsShowing: OnBarsShowing(); break;
      case zanti::msg::kBarsGone:
        if (OnBarsGone()) return consumed();
        break;
      default: break;
    }
  }
  return CBlankPage::PreWindowProc(message, wParam, lParam, result);
}

void CTvLivePage::OnSize(UINT type, int cx, int cy) {
  CBlankPage::OnSize(type, cx, cy);
  const PageHost* host = Host();
  if ((m_bMultiLayout || (host != nullptr && host->views.IsKeepMultiView())) && !m_bDvdPanelShown) LowerMainView();
  PlaceDvdControls();
}

// --- lifecycle ---

BOOL CTvLivePage::Activated() {
  CBlankPage::Activated();
  const PageHost* host = Host();
  if (host != nullptr) host->session.SetLivePageShown(TRUE);
  // The position file and the sub-programme count are read first because the layout calls below
  // depend on them. A count that can't be read becomes 2.
  if (CMorlConfigure* config = GetConfigure()) {
    CString user;
    if (config->GetUserPath(user) == ERROR_SUCCESS && !user.IsEmpty()) {
      if (user.Right(1) != L"/") user += L"/";
      m_strVideoPosFile = user + zanti::pages::views::kViewPositionsFile;
    }
    DWORD number = 0;
    m_nZonviewNumber = config->GetZonviewNumber(&number) == ERROR_SUCCESS ? static_cast<int>(number) : 2;
  }
  const int views = host ? host->views.GetVideoWindowCount() : 0;
  // Every view starts again with the full page. At least one rectangle is made even without views,
  // so size() - 1 below is at least 0.
  m_DeviceVideoRects.assign(std::max(views, 1), m_rcFull);
  if (host != nullptr && host->views.IsMultiView()) {
    if (host->views.IsZonviewMode()) {
      // The main view is the first one in preview; if none is, view 0 serves.
      m_nZonviewMain = 0;
      for (int i = 0; i < views; ++i) {
        if (host->views.GetDeviceStateAt(i) == video_state::kPreview) {
          m_nZonviewMain = i;
          break;
        }
      }
      LoadVideoPos(TRUE);
      LayoutZonviewPip();
    } else {
      LoadVideoPos(FALSE);
      LayoutPip();
    }
    LayoutVideoWindows();
    MarkRunningViews(true, false);
    const int main = host->views.IsZonviewMode() ? m_nZonviewMain : CurrentIndex();
    if (CVideoWnd* view = ViewAt(main)) {
      Lower(view);
      view->m_bFloating = 0;
    }
    m_bMultiLayout = true;
  } else {
    LayoutVideoWindows();
  }
  // The picture fills the page: a view without an input yet takes the device's stored one (its
  // settings, colours included, and its channel) and starts there; a blank view starts its
  // preview there, a running one moves there.
  if (host != nullptr && host->views.GetCurrentVideoWindow() != nullptr) {
    CRect window;
    ScaleRect(m_DeviceVideoRects[std::min(CurrentIndex(), static_cast<int>(m_DeviceVideoRects.size()) - 1)], window);
    // The stored input is tried only when no source is set. If it starts, ChangeSource has already
    // been given the rectangle and neither branch below runs.
    if (host->views.GetCurrentSourceKind() != 0 || !StartOnStoredInput(window)) {
      if (host->views.GetCurrentDeviceState() == video_state::kBlank)
        host->tuning.StartPreview(&window);
      else
        host->views.MoveVideoWindowAt(host->views.GetCurrentIndex(), window);
    }
    // The bar's buttons (and the keys that replay them) follow the input and channels just taken.
    UpdateButtonStates();
  }
  m_Font.DeleteObject();
  // 160 tenths of a point make 16 points. CreateDvdSlider gives the slider this font's address, so
  // the font must outlive the slider.
  m_Font.CreatePointFont(160, L"MS Shell Dlg");
  return TRUE;
}

bool CTvLivePage::StartOnStoredInput(const CRect& window) {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return false;
  // Source 0 means none is stored. The index starts at 1 for a device with none stored.
  DWORD source = 0, index = 1;
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key == nullptr) return false;
  const bool stored = config->GetInputSource(key, &source) == ERROR_SUCCESS && source != 0;
  config->GetInputSourceIdx(key, &index);
  key.reset();
  if (!stored) return false;
  CRect rect = window;
  return host->tuning.ChangeSource(&rect, static_cast<int>(source), static_cast<int>(index), FALSE, TRUE) != 0;
}

void CTvLivePage::Deactivated() {
  const PageHost* host = Host();
  if (host != nullptr) host->session.SetLivePageShown(FALSE);
  // Only floating places are saved; grid cells would otherwise replace them in the file.
  if (host != nullptr && host->views.IsMultiView() && m_bMultiLayout) {
    MarkRunningViews(false, false);
    SaveVideoPos();
  }
  m_nKeyMode = kNoKeyMode;
  // The timers stop first so no tick arrives for a slider being destroyed, and the slider goes
  // before the font it uses.
  StopDvdSliderTimers();
  DestroyDvdSlider();
  m_Font.DeleteObject();
  DestroyDvdPanel();
  m_bDvdPanelShown = 0;
  CBlankPage::Deactivated();
}
