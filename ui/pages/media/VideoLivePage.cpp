// VideoLivePage.cpp: the video playback page: its time slider and its small-view layout.
#include "ui/pages/media/VideoLivePage.h"

#include <algorithm>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "platform/sys/CTime.h"
#include "platform/sys/Environment.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/TimeSlider.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/ViewLayout.h"

namespace ids = zanti::ids;
namespace views = zanti::pages::views;

namespace {

// Runs the playback page: a popup time slider over the video and the layout of several video
// views. m_DeviceVideoRects goes by the same index as the host's video windows and holds design
// units, scaled only when a window is moved. A rectangle equal to m_rcMainView marks the main
// view; a different one is a small view. Keys, buttons and device messages change these
// rectangles, and SyncDraggable then brings the windows' floating flags into line. Activation
// restores the stored layout in multi-view, and deactivation saves it and removes the slider.
constexpr wchar_t kSliderText[] = L"TS Slider";
constexpr int kSliderWidth = 719, kSliderHeight = 89;
constexpr int kSliderImages[4] = {2247, 2248, 2246, 2245};
constexpr UINT kFirstViewCommand = 6011, kLastViewCommand = 6018;
constexpr UINT kFirstPageCommand = 6020, kLastPageCommand = 6029;

// Puts a view at the bottom of the window order without moving, sizing or activating it, so small
// views stay visible on top of the main one.
void Lower(CVideoWnd* view) {
  if (view != nullptr && view->GetSafeHwnd() != nullptr)
    ::SetWindowPos(view->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Slider rows (top, bottom) by the screen's aspect class: 0 5:4, 1 4:3, 2 16:9, 3 16:10.
CRect SliderRectOf(int aspect) {
  // Each rectangle is 719 by 89, the same as kSliderWidth and kSliderHeight; only the vertical
  // place changes. A change of slider size has to be made in both places.
  switch (aspect) {
    case 1: return CRect(280, 770, 999, 859);
    case 2: return CRect(280, 484, 999, 573);
    case 3: return CRect(280, 620, 999, 709);
    default: return CRect(280, 830, 999, 919);
  }
}

}  // namespace

namespace zanti::pages {

bool SliderValuesOf(double duration, double position, SliderValues* values) {
  // Written as a negation so that a duration that is not a number is refused along with zero and
  // negative ones; values is then left untouched.
  if (!(duration > 0.0)) return false;
  // The 0.1 lifts a duration just short of a whole second: 59.95 becomes 60, while 59.5 still
  // becomes 59.
  values->range = static_cast<int>(duration + 0.1);
  // The clamp keeps the thumb on the scale: with a range of 60, a position of 60.95 would give 61
  // and is held at 60.
  values->position = std::clamp(static_cast<int>(position + 0.1), 0, values->range);
  return true;
}

}  // namespace zanti::pages

CVideoLivePage::CVideoLivePage(CPageLinker* linker) : CBlankPage(kPageId, linker) {}

CVideoLivePage::~CVideoLivePage() { DestroyVideoSlider(); }

void CVideoLivePage::ShowVideoFrame(BOOL) {}

void CVideoLivePage::InitLayout() {
  CMorlPage::InitLayout();
  const PageHost* host = Host();
  m_rcSlider = SliderRectOf(host != nullptr ? host->views.GetAspectRatioType() : 2);
  // The main view fills the whole design area. Other methods compare against this rectangle to
  // tell main from small, so it has to be set before views are laid out.
  m_rcMainView = CRect(0, 0, kPageDesignWidth, Metrics().nDesignHeight);
  m_rcDesignVideo = m_rcMainView;
}

int CVideoLivePage::CurrentIndex() const {
  const PageHost* host = Host();
  return host != nullptr ? host->views.GetCurrentIndex() : 0;
}

bool CVideoLivePage::CurrentIsSmall() const {
  const int current = CurrentIndex();
  // An index outside the list counts as not small, so callers need no range check of their own.
  return current >= 0 && current < static_cast<int>(m_DeviceVideoRects.size()) &&
         m_DeviceVideoRects[static_cast<size_t>(current)] != m_rcMainView;
}

bool CVideoLivePage::IsDraggable(int index) const {
  const PageHost* host = Host();
  // Small views can be dragged only in the small-view layout. In the equal grid no rectangle
  // matches the main one either, so the flag is what tells the two layouts apart.
  if (host == nullptr || !m_bSmallViewLayout || !host->views.IsMultiView()) return false;
  if (index < 0 || index >= static_cast<int>(m_DeviceVideoRects.size())) return false;
  // Blank views and the main view stay fixed; only a view that shows something in a smaller
  // rectangle may float.
  return host->views.GetDeviceStateAt(index) > video_state::kBlank &&
         m_DeviceVideoRects[static_cast<size_t>(index)] != m_rcMainView;
}

void CVideoLivePage::SyncDraggable(bool clear) {
  const PageHost* host = Host();
  if (host == nullptr) return;
  // The flag is written for each window, not just for those that changed, so a view that became
  // the main one loses it here.
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i)
    if (CVideoWnd* view = host->views.GetVideoWindowAt(i)) view->m_bFloating = !clear && IsDraggable(i) ? 1 : 0;
}

void CVideoLivePage::LowerMainView() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  for (size_t i = 0; i < m_DeviceVideoRects.size(); ++i)
    if (m_DeviceVideoRects[i] == m_rcMainView) Lower(host->views.GetVideoWindowAt(static_cast<int>(i)));
}

// --- lifecycle ---

BOOL CVideoLivePage::Activated() {
  if (!CBlankPage::Activated()) return FALSE;
  const PageHost* host = Host();
  m_fontSlider.DeleteObject();
  // The slider is given a pointer to this font, so the font is made before the slider and deleted
  // after it.
  m_fontSlider.CreatePointFont(160, L"MS Shell Dlg");
  if (CMorlConfigure* config = GetConfigure()) {
    CString user;
    if (config->GetUserPath(user) == ERROR_SUCCESS && !user.IsEmpty()) {
      // The slash is added only when the path lacks one. Without a user path m_strPosFile keeps
      // the value it had.
      if (user.Right(1) != L"/") user += L"/";
      m_strPosFile = user + zanti::pages::views::kViewPositionsFile;
    }
  }
  const int count = host != nullptr ? host->views.GetVideoWindowCount() : 0;
  // At least one rectangle exists even with no video window, and each starts as the main view
  // until stored positions are read.
  m_DeviceVideoRects.assign(static_cast<size_t>(std::max(count, 1)), m_rcMainView);
  CreateVideoSlider();
  if (host == nullptr || !host->views.IsMultiView()) return TRUE;
  LoadViewPositions();
  PlaceSmallViews();
  LayoutVideoWindows();
  // Set before SyncDraggable, since IsDraggable answers false for all views while this flag is
  // off.
  m_bSmallViewLayout = 1;
  Lower(host->views.GetCurrentVideoWindow());
  SyncDraggable();
  return TRUE;
}

void CVideoLivePage::Deactivated() {
  SyncDraggable(true);
  const PageHost* host = Host();
  // Saved only from the small-view layout. In the grid the list holds grid cells, which would
  // overwrite the user's stored positions.
  if (host != nullptr && host->views.IsMultiView() && m_bSmallViewLayout) SaveViewPositions();
  // An adjust mode keeps its text on screen without a time limit, so leaving the page has to end
  // the mode and clear the text.
  if (m_nAdjustMode != kNoAdjust) {
    m_nAdjustMode = kNoAdjust;
    ClearOsd();
  }
  DestroyVideoSlider();
  m_fontSlider.DeleteObject();
  CBlankPage::Deactivated();
}

// --- the time slider ---

CRect CVideoLivePage::ScaledSliderScreenRect() const {
  CRect rect;
  ScaleRect(m_rcSlider, rect);
  // The slider is a popup window, so its place is given in screen coordinates and not relative to
  // the host window.
  if (const PageHost* host = Host()) host->window.ClientToScreen(&rect);
  return rect;
}

void CVideoLivePage::CreateVideoSlider() {
  // An existing slider is kept as it is. A caller that needs a fresh one, as after a title change,
  // must call DestroyVideoSlider first.
  if (m_pSlider != nullptr) return;
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return;
  const int device = host->views.GetCurrentDeviceId();
  if (device < 0) {
    ::OutputDebugStringW(L"TovinDebug CVideoLivePage::CreateVideoSlider() failed because active device < 0\n");
    return;
  }
  HWND video = nullptr;
  if (!control->GetVideoWindow(device, &video) || video == nullptr) return;
  // The slider belongs to a single playback: the current view must be playing and the other views
  // must be blank.
  if (host->views.GetCurrentDeviceState() != video_state::kPlayback) return;
  const int current = host->views.GetCurrentIndex();
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i)
    if (i != current && host->views.GetDeviceStateAt(i) != video_state::kBlank) return;

  auto slider = std::make_unique<CTimeSlider>(&host->window, TRUE);
  // release() gives up the page's ownership of each bitmap as it goes to the slider.
  for (int slot = 0; slot < 4; ++slot) slider->SetImage(slot, LoadBitmapById(nullptr, kSliderImages[slot]).release());
  slider->SetControlFont(&m_fontSlider);
  slider->SetControlSize(kSliderWidth, kSliderHeight);
  DWORD key = 0;
  if (control->GetColorKey(device, &key)) slider->SetColorKey(key);
  slider->SetMessageTarget(&host->window);
  // The slider starts visible only while the function bar is up; otherwise ShowVideoSlider shows
  // it when the bars come.
  const DWORD style = WS_POPUP | (host->bars.GetFunctionBar() != nullptr ? WS_VISIBLE : 0);
  // Passing the video window makes it the popup's owner, which keeps the slider above the picture.
  if (!slider->CreateEx(WS_EX_LAYERED, nullptr, kSliderText, style, ScaledSliderScreenRect(), CWnd::FromHandle(video),
                        kSliderId))
    return;
  // Stored only once the window exists. After a failed CreateEx the local pointer frees the slider
  // and m_pSlider stays null, so a later call can try again.
  m_pSlider = std::move(slider);
  UpdateVideoSlider();
  m_nSliderTimer = SetTimer(kSliderTimer, kSliderPeriod);
}

void CVideoLivePage::DestroyVideoSlider() {
  // The timer goes first and its id is reset, so OnTimer no longer matches a tick to a slider that
  // is being removed.
  if (m_nSliderTimer != 0) KillTimer(m_nSliderTimer);
  m_nSliderTimer = 0;
  if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr) m_pSlider->DestroyWindow();
  m_pSlider.reset();
}

void CVideoLivePage::UpdateVideoSlider() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (m_pSlider == nullptr || host == nullptr || control == nullptr) return;
  const int device = host->views.GetCurrentDeviceId();
  double position = 0.0, duration = 0.0;
  // If the device, position or duration cannot be had, the slider keeps showing its last values.
  if (device < 0 || !control->GetCurrentPosition(device, &position) || !control->GetCurrentDuration(device, &duration))
    return;
  zanti::pages::SliderValues values;
  if (!zanti::pages::SliderValuesOf(duration, position, &values)) return;
  m_pSlider->SetRange(0, values.range, FALSE);
  m_pSlider->SetPos(values.position);
  const CTime now = CTime::GetCurrentTime();
  // Times are shown as clock times counted from today's midnight, so a position of 3725 seconds
  // reads as 01:02:05.
  const CTime start(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
  m_pSlider->SetStartTime(start);
  m_pSlider->SetEndTime(CTime(start.GetTime() + static_cast<__time64_t>(duration)));
  m_pSlider->SetCurrentTime(CTime(start.GetTime() + static_cast<__time64_t>(position)), false);
  if (m_pSlider->GetSafeHwnd() != nullptr) m_pSlider->UpdateLayered();
}

void CVideoLivePage::OnSliderScroll(int code, int position) {
  const PageHost* host = Host();
  if (host == nullptr || m_pSlider == nullptr) return;
  // The slider's own position: the message's 16-bit field would cap seeks at 65535 s.
  const int seconds = m_pSlider->GetPos() > 0xFFFF ? m_pSlider->GetPos() : position;
  // Only letting go of the thumb seeks. While it is dragged, the branch below changes just the
  // time shown and the player is left alone.
  if (code == SB_THUMBPOSITION) {
    if (CMorlControl* control = GetControl())
      control->SetCurrentPosition(host->views.GetCurrentDeviceId(), static_cast<double>(seconds));
  } else if (code == SB_THUMBTRACK) {
    const CTime now = CTime::GetCurrentTime();
    const CTime start(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    m_pSlider->SetCurrentTime(CTime(start.GetTime() + seconds), true);
    if (m_pSlider->GetSafeHwnd() != nullptr) m_pSlider->UpdateLayered();
  }
}

void CVideoLivePage::ShowVideoSlider(BOOL show) {
  if (show) {
    if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr) {
      UpdateVideoSlider();
      m_pSlider->ShowWindow(SW_SHOWNOACTIVATE);
    } else {
      // A slider object without a window would make CreateVideoSlider return at once, so it is
      // cleared before a new one is tried.
      DestroyVideoSlider();
      CreateVideoSlider();
    }
  } else if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr) {
    // Hiding keeps the window and its timer, so showing it again needs only an update.
    m_pSlider->ShowWindow(SW_HIDE);
  }
}

void CVideoLivePage::OnTimer(UINT_PTR id) {
  // The test for 0 keeps a tick with id 0 from matching when no slider timer is set. The base gets
  // the tick in either case.
  if (id == m_nSliderTimer && m_nSliderTimer != 0 && m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr)
    UpdateVideoSlider();
  CBlankPage::OnTimer(id);
}

// --- view positions and layouts ---

void CVideoLivePage::LoadViewPositions() {
  views::ReadViewPositions(m_strPosFile, m_DeviceVideoRects, 0, CurrentIndex());
}

void CVideoLivePage::SaveViewPositions() { views::WriteViewPositions(m_strPosFile, m_DeviceVideoRects, m_rcMainView); }

void CVideoLivePage::ArrangeViewsInGrid() { views::ArrangeGrid(m_DeviceVideoRects, m_rcMainView); }

void CVideoLivePage::PlaceSmallViews() {
  views::PlaceSmallViews(m_DeviceVideoRects, CurrentIndex(), m_rcMainView);
  views::SeparateNestedViews(m_DeviceVideoRects, m_rcMainView);
}

void CVideoLivePage::MoveCurrentView(const CRect& rect) {
  const int current = CurrentIndex();
  if (current < 0 || current >= static_cast<int>(m_DeviceVideoRects.size())) return;
  // The list keeps the design rectangle and only a scaled copy moves the window, so repeated moves
  // do not gather scaling errors.
  m_DeviceVideoRects[static_cast<size_t>(current)] = rect;
  if (const PageHost* host = Host()) {
    CRect window;
    ScaleRect(rect, window);
    host->views.MoveVideoWindowAt(current, window);
  }
  // The new rectangle may equal the main one or cease to, which changes whether the view can be
  // dragged.
  SyncDraggable();
}

void CVideoLivePage::SwapWithMainView() {
  const PageHost* host = Host();
  if (host == nullptr || !host->views.IsMultiView()) return;
  const int current = CurrentIndex();
  // With the main view current there is nothing to swap, and the call ends here.
  if (!IsDraggable(current)) return;
  // The window count and the list can differ in length for a while; the smaller one keeps both
  // accesses in range.
  const int n = std::min(host->views.GetVideoWindowCount(), static_cast<int>(m_DeviceVideoRects.size()));
  for (int i = 0; i < n; ++i) {
    // Skips the current view, other small views and blank ones, so the first view left is the main
    // one.
    if (i == current || IsDraggable(i) || host->views.GetDeviceStateAt(i) <= video_state::kBlank) continue;
    // Only the rectangles change places, not the indexes. If view 0 is main and view 2 is current
    // and small, view 2 stays current and now fills the page while view 0 takes its small place.
    std::swap(m_DeviceVideoRects[static_cast<size_t>(i)], m_DeviceVideoRects[static_cast<size_t>(current)]);
    CVideoWnd* view = host->views.GetCurrentVideoWindow();
    if (view != nullptr && view->GetSafeHwnd() != nullptr) view->SetFocus();
    LayoutVideoWindows();
    // Lowered after the layout, as the view now covers the whole area and would otherwise be able
    // to hide the small ones.
    Lower(view);
    SyncDraggable();
    return;
  }
}

void CVideoLivePage::ToggleAdjustMode(int mode) {
  // Asking for the running mode again ends it; asking for the other mode switches straight over
  // and replaces the text.
  if (m_nAdjustMode == mode) {
    m_nAdjustMode = kNoAdjust;
    ClearOsd();
    return;
  }
  m_nAdjustMode = mode;
  CString text;
  if (CResHolder* res = GetResHolder()) res->LoadStrById(mode == kMoveAdjust ? kMoveTextId : kSizeTextId, &text);
  ShowTextInfoOsd(text);
  // The text stays until the mode ends.
  if (m_nOsdHideTimer != 0) KillTimer(m_nOsdHideTimer);
  m_nOsdHideTimer = 0;
}

// --- input ---

BOOL CVideoLivePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const PageHost* host = Host();
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
      // While a view is being moved or sized these keys finish the adjustment; a swap takes a
      // second press.
      if (m_nAdjustMode != kNoAdjust) {
        m_nAdjustMode = kNoAdjust;
        ClearOsd();
      } else {
        SwapWithMainView();
      }
      return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      const int current = CurrentIndex();
      // With no valid current view the key goes on to the base class.
      if (current < 0 || current >= static_cast<int>(m_DeviceVideoRects.size())) break;
      const CRect& rect = m_DeviceVideoRects[static_cast<size_t>(current)];
      // The arrow keys serve three purposes by mode: move the current view, size it, or, with no
      // mode running, pick another view.
      if (m_nAdjustMode == kMoveAdjust) {
        MoveCurrentView(views::MoveViewByKey(rect, key, m_rcMainView));
        return TRUE;
      }
      if (m_nAdjustMode == kSizeAdjust) {
        MoveCurrentView(views::SizeViewByKey(rect, key, m_rcMainView));
        return TRUE;
      }
      if (host == nullptr) break;
      // The states are listed in the order of the rectangles, so that one index fits both lists in
      // ChooseViewByKey.
      std::vector<int> states;
      for (size_t i = 0; i < m_DeviceVideoRects.size(); ++i)
        states.push_back(host->views.GetDeviceStateAt(static_cast<int>(i)));
      const int chosen = views::ChooseViewByKey(m_DeviceVideoRects, states, current, m_rcMainView, key);
      // A negative result means no view was chosen. The key still counts as handled, so the base
      // does not act on it.
      if (CVideoWnd* view = chosen >= 0 ? host->views.GetVideoWindowAt(chosen) : nullptr) view->Activate();
      return TRUE;
    }
    default:
      break;
  }
  return CBlankPage::OnKeyDown(key, repeat, flags);
}

void CVideoLivePage::OnLButtonDblClk(UINT flags, int x, int y) {
  const PageHost* host = Host();
  if (host != nullptr && host->views.IsMultiView()) {
    SwapWithMainView();
    return;
  }
  CBlankPage::OnLButtonDblClk(flags, x, y);
}

BOOL CVideoLivePage::OnBtnClicked(UINT id) {
  const PageHost* host = Host();
  if (host == nullptr) return CBlankPage::OnBtnClicked(id);
  switch (id) {
    case ids::kBtnPrevTitle:
    case ids::kBtnNextTitle: {
      // The slider is taken down before the title changes and built again afterwards, so that its
      // range and conditions come from the new title.
      DestroyVideoSlider();
      const BOOL done = CBlankPage::OnBtnClicked(id);
      CreateVideoSlider();
      return done;
    }
    case ids::kBtnStop: {
      const int state = host->views.GetCurrentDeviceState();
      // Playback and DVD are stopped here; other states go to the base. Either way the page is
      // left for the previous one.
      if (state == video_state::kPlayback || state == video_state::kDvd) {
        if (CMorlControl* control = GetControl()) control->ChangeAction(host->views.GetCurrentDeviceId(), 0);
        if (CVideoWnd* view = host->views.GetCurrentVideoWindow()) {
          std::unique_ptr<CBitmap> image = LoadBitmapById(nullptr, kStopMarkImage);
          // Detach keeps the bitmap object from deleting the handle that the view is about to
          // show.
          HBITMAP handle = image ? static_cast<HBITMAP>(image->Detach()) : nullptr;
          // ShowMark returns the handle it held before, which has to be deleted here or it would
          // leak.
          if (HBITMAP old = view->ShowMark(handle != nullptr ? TRUE : FALSE, handle, FALSE)) ::DeleteObject(old);
        }
        if (m_bSmallViewLayout) {
          // The main view's window repaints after a size change there and back.
          for (size_t i = 0; i < m_DeviceVideoRects.size(); ++i) {
            if (m_DeviceVideoRects[i] != m_rcMainView) continue;
            CRect window;
            ScaleRect(m_rcMainView, window);
            CRect taller = window;
            taller.bottom += 1;
            host->views.MoveVideoWindowAt(static_cast<int>(i), taller);
            host->views.MoveVideoWindowAt(static_cast<int>(i), window);
            break;
          }
        }
      } else {
        CBlankPage::OnBtnClicked(id);
      }
      UpdateButtonStates();
      GetLinker()->ActivatePreviousPage();
      return TRUE;
    }
    case ids::kBtnMultiDevice:
      OnMultiDeviceButton();
      SyncDraggable();
      UpdateButtonStates();
      return TRUE;
    default:
      return CBlankPage::OnBtnClicked(id);
  }
}

// Needs a host, which OnBtnClicked has checked. What the button does depends on the present state:
// single or kept multi-view, small views, or the grid.
void CVideoLivePage::OnMultiDeviceButton() {
  const PageHost* host = Host();
  const int windows = host->views.GetVideoWindowCount();
  if (!host->views.IsMultiView() || host->views.IsKeepMultiView()) {
    // Into the small-view layout: a place for every playing view, at its stored position.
    DestroyVideoSlider();
    for (int i = 0; i < windows; ++i)
      if (host->views.GetDeviceStateAt(i) == video_state::kPlayback || windows == 1) m_DeviceVideoRects.emplace_back();
    LoadViewPositions();
    PlaceSmallViews();
    std::vector<CRect> scaled;
    for (const CRect& design : m_DeviceVideoRects) {
      CRect rect;
      ScaleRect(design, rect);
      scaled.push_back(rect);
    }
    std::vector<CRect> last;
    if (!scaled.empty()) last.push_back(scaled.back());
    host->tuning.ToggleMultiView(&scaled, &last);
    // The toggle can change the number of windows. The list is cut or extended to match, new
    // entries starting as main views.
    m_DeviceVideoRects.resize(static_cast<size_t>(std::max(host->views.GetVideoWindowCount(), 1)), m_rcMainView);
    m_bSmallViewLayout = 1;
    LowerMainView();
  } else if (m_bSmallViewLayout) {
    // Small views to the equal grid.
    if (m_nAdjustMode != kNoAdjust) {
      m_nAdjustMode = kNoAdjust;
      ClearOsd();
    }
    m_bSmallViewLayout = 0;
    // Saved before ArrangeViewsInGrid overwrites the list; in the reverse order the grid cells
    // would be stored as the user's positions.
    SaveViewPositions();
    ArrangeViewsInGrid();
    LayoutVideoWindows();
  } else {
    // The grid back to the small views: picture-in-picture views go first.
    for (int i = 0; i < windows && !m_DeviceVideoRects.empty(); ++i)
      if (host->views.GetDeviceStateAt(i) == video_state::kPip) m_DeviceVideoRects.pop_back();
    StopBackgroundTimers();
    ClearOsd();
    host->tuning.ToggleMultiView(nullptr, nullptr);
    LoadViewPositions();
    PlaceSmallViews();
    for (size_t i = 0; i < m_DeviceVideoRects.size(); ++i) {
      if (host->views.GetDeviceStateAt(static_cast<int>(i)) <= video_state::kBlank) continue;
      // The main view is only lowered; each small view is scaled and moved to its stored place.
      if (m_DeviceVideoRects[i] == m_rcMainView) {
        Lower(host->views.GetVideoWindowAt(static_cast<int>(i)));
        continue;
      }
      CRect rect;
      ScaleRect(m_DeviceVideoRects[i], rect);
      host->views.MoveVideoWindowAt(static_cast<int>(i), rect);
    }
  }
}

BOOL CVideoLivePage::OnCommand(UINT id) {
  if (id == static_cast<UINT>(ids::kCmdMoveView) || id == static_cast<UINT>(ids::kCmdSizeView)) {
    const PageHost* host = Host();
    // Adjusting makes sense only for a small view in the small-view layout. In other cases the
    // command is still taken and does nothing.
    if (host != nullptr && host->views.IsMultiView() && m_bSmallViewLayout && CurrentIsSmall())
      ToggleAdjustMode(id == static_cast<UINT>(ids::kCmdMoveView) ? kMoveAdjust : kSizeAdjust);
    return TRUE;
  }
  return CBlankPage::OnCommand(id);
}

int CVideoLivePage::OnPopupMenuCommand(UINT id) {
  const PageHost* host = Host();
  // The eight commands stand for view indexes: 6011 is view 0 and 6018 is view 7. An index without
  // a window is taken without effect.
  if (id >= kFirstViewCommand && id <= kLastViewCommand) {
    if (CVideoWnd* view = host != nullptr ? host->views.GetVideoWindowAt(static_cast<int>(id - kFirstViewCommand))
                                          : nullptr)
      view->Activate();
    return 1;
  }
  const int done = CBlankPage::OnPopupMenuCommand(id);
  // After one of these commands a main view is put back to the bottom, so it does not cover the
  // small ones.
  if (id >= kFirstPageCommand && id <= kLastPageCommand && host != nullptr && !IsDraggable(CurrentIndex()))
    Lower(host->views.GetCurrentVideoWindow());
  return done;
}

// --- messages ---

void CVideoLivePage::OnViewDropped(HWND window) {
  const PageHost* host = Host();
  for (int i = 0; i < host->views.GetVideoWindowCount() && i < static_cast<int>(m_DeviceVideoRects.size()); ++i) {
    CVideoWnd* view = host->views.GetVideoWindowAt(i);
    if (view == nullptr || view->GetSafeHwnd() != window) continue;
    CRect rect;
    ::GetWindowRect(window, &rect);
    // Reverses the path used for placing: screen to client, then client to design units, so the
    // stored rectangle survives a change of window size.
    host->window.ScreenToClient(&rect);
    UnscaleRect(rect);
    m_DeviceVideoRects[static_cast<size_t>(i)] = rect;
    return;
  }
}

// Keeps the rectangle list in step with the video windows: kind 0 takes out the entry at index,
// kind 1 puts one in. The caller must have a host and runs SyncDraggable afterwards.
void CVideoLivePage::OnDeviceChanged(WPARAM kind, LPARAM index) {
  const PageHost* host = Host();
  const size_t at = static_cast<size_t>(index);
  if (kind == 0) {
    CRect removed;
    // The signed test comes first because a negative index turns into a huge value in at.
    if (index >= 0 && at < m_DeviceVideoRects.size()) {
      removed = m_DeviceVideoRects[at];
      m_DeviceVideoRects.erase(m_DeviceVideoRects.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // With the last window gone there is nothing left to show, so the page gives way to the main
    // page.
    if (host->views.GetVideoWindowCount() == 0) {
      host->window.Invalidate();
      GetLinker()->ActivateMainPage();
      return;
    }
    // When the main view was the one removed, the current view takes over its rectangle; otherwise
    // no view would fill the page.
    if (removed == m_rcMainView) {
      const int current = CurrentIndex();
      if (current >= 0 && current < static_cast<int>(m_DeviceVideoRects.size()))
        m_DeviceVideoRects[static_cast<size_t>(current)] = m_rcMainView;
      CRect window;
      ScaleRect(m_rcMainView, window);
      host->views.MoveVideoWindow(window);
      Lower(host->views.GetCurrentVideoWindow());
      UpdateButtonStates();
    }
  } else if (kind == 1) {
    // An index past the end is brought back to an append: with 2 entries, index 5 becomes 2.
    const size_t where = std::min(at, m_DeviceVideoRects.size());
    m_DeviceVideoRects.insert(m_DeviceVideoRects.begin() + static_cast<std::ptrdiff_t>(where), m_rcMainView);
    UpdateButtonStates();
  }
}

BOOL CVideoLivePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const PageHost* host = Host();
  if (host != nullptr) {
    switch (message) {
      case zanti::msg::kViewDropped:
        OnViewDropped(reinterpret_cast<HWND>(lParam));
        SyncDraggable();
        return TRUE;
      case zanti::msg::kDeviceChanged:
        // Other kinds are passed on to the base class.
        if (wParam == 0 || wParam == 1) {
          OnDeviceChanged(wParam, lParam);
          SyncDraggable();
          return TRUE;
        }
        break;
      case WM_HSCROLL:
        // Scroll messages from other controls go on to the base; only the page's own slider may
        // seek.
        if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr &&
            reinterpret_cast<HWND>(lParam) == m_pSlider->GetSafeHwnd()) {
          OnSliderScroll(LOWORD(wParam), HIWORD(wParam));
          return TRUE;
        }
        break;
      case zanti::msg::kPlaybackEnded:
        // This case and the two for the bars break instead of returning, so the base class sees
        // these messages too.
        if (host->bars.GetTitleBar() != nullptr) CreateVideoSlider();
        break;
      case zanti::msg::kBarsShowing: ShowVideoSlider(TRUE); break;
      case zanti::msg::kBarsGone: ShowVideoSlider(FALSE); break;
      default: break;
    }
  }
  return CBlankPage::PreWindowProc(message, wParam, lParam, result);
}

// --- overlays and placement ---

void CVideoLivePage::HideOverlays() {
  // Only the window is hidden; the slider object and its timer stay, which lets RestoreOverlays
  // bring it back without building it again.
  if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr && m_pSlider->IsWindowVisible())
    m_pSlider->ShowWindow(SW_HIDE);
  CBlankPage::HideOverlays();
}

void CVideoLivePage::RestoreOverlays() {
  if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr && !m_pSlider->IsWindowVisible())
    m_pSlider->ShowWindow(SW_SHOWNOACTIVATE);
  CBlankPage::RestoreOverlays();
}

void CVideoLivePage::OnSize(UINT type, int cx, int cy) {
  // The base goes first, so the scaling below can work with the new size.
  CBlankPage::OnSize(type, cx, cy);
  const PageHost* host = Host();
  if (m_bSmallViewLayout || (host != nullptr && host->views.IsKeepMultiView())) LowerMainView();
  // A popup does not follow the host window by itself, so it is placed again here and in OnMove.
  if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr) m_pSlider->MoveWindow(ScaledSliderScreenRect());
}

void CVideoLivePage::OnMove(int x, int y) {
  CBlankPage::OnMove(x, y);
  if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr) m_pSlider->MoveWindow(ScaledSliderScreenRect());
}
