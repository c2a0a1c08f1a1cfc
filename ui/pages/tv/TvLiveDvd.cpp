// TvLiveDvd.cpp: the live page's DVD controls: the position slider over a single view's title,
// the menus, audio, subpicture and angle panel of the multi-device view, and the menu keys.
#include <memory>

#include "app/config/CommandIds.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "platform/media/DvdInterfaces.h"
#include "platform/sys/CTime.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/PanelCtrl.h"
#include "ui/controls/TimeSlider.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/tv/DvdControls.h"
#include "ui/pages/tv/TvLivePage.h"

namespace dvd = zanti::pages::tv::dvd;

namespace {

constexpr wchar_t kSliderName[] = L"DVD Slider";
constexpr wchar_t kPanelName[] = L"DVD Panel";
constexpr int kSliderImages[4] = {2247, 2248, 2246, 2245};
constexpr int kPanelImages[8] = {2443, 2444, 2446, 2445, 2447, 2448, 2450, 2449};
constexpr int kPanelWidth = 500, kPanelHeight = 300;
// Has to agree with kPanelWidth and kPanelHeight: 600 - 100 = 500 and 400 - 100 = 300.
const CRect kPanelRect(100, 100, 600, 400);
constexpr int kPanelTitleText = 1910;  // 108 is the about page's title
// AddItem appends these in order, while choices are filed under the dvd:: row constants, so the
// two orders must match.
constexpr int kRowTitles[4] = {415, 360, 436, 435};

// Turns durations into clock times: a position of 3725 seconds added to the start of the day is
// the time 01:02:05.
CTime Midnight() {
  const CTime now = CTime::GetCurrentTime();
  return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

}  // namespace

// A true result also guarantees a non-null host and current video window. The DVD methods below
// dereference both after this test without checking again.
bool CTvLivePage::IsDvdPlaying() const {
  const PageHost* host = Host();
  return host != nullptr && host->views.GetCurrentVideoWindow() != nullptr &&
         host->views.GetCurrentDeviceState() == video_state::kDvd;
}

// --- the slider ---

void CTvLivePage::CreateDvdSlider() {
  const PageHost* host = Host();
  if (m_pDvdSlider || host == nullptr) return;
  CVideoWnd* view = host->views.GetCurrentVideoWindow();
  auto slider = std::make_unique<CTimeSlider>(&host->window, FALSE);
  for (int slot = 0; slot < 4; ++slot) slider->SetImage(slot, LoadBitmapById(nullptr, kSliderImages[slot]).release());
  slider->SetControlFont(&m_Font);
  slider->SetControlSize(dvd::kSliderWidth, dvd::kSliderHeight);
  DWORD key = 0;
  if (CMorlControl* control = GetControl(); control != nullptr && control->GetColorKey(host->views.GetCurrentDeviceId(), &key))
    slider->SetColorKey(key);
  slider->SetMessageTarget(&host->window);
  CRect rect;
  ScaleRect(m_rcDvdSlider, rect);
  // A WS_POPUP window is placed in screen coordinates, so the scaled client rectangle is converted
  // first.
  host->window.ClientToScreen(&rect);
  if (slider->CreateEx(WS_EX_LAYERED, nullptr, kSliderName, WS_POPUP | WS_VISIBLE, rect, &host->window,
                       zanti::ids::kDvdSliderWnd)) {
    // The member is set only when the window exists. After a failure it stays null, which is how
    // callers decide whether to start the timers.
    m_pDvdSlider = std::move(slider);
    RefreshDvdSlider();
  }
  // The new popup may take the keyboard; focus returns to the video in the failure case too.
  if (view != nullptr && view->GetSafeHwnd() != nullptr) view->SetFocus();
}

void CTvLivePage::DestroyDvdSlider() {
  if (m_pDvdSlider && m_pDvdSlider->GetSafeHwnd() != nullptr) m_pDvdSlider->DestroyWindow();
  m_pDvdSlider.reset();
}

void CTvLivePage::StartDvdSliderTimers() {
  // A zero id means stopped. Calling this while the timers run changes nothing, so the hide delay
  // counts from the first start and isn't extended.
  if (m_nSliderTimer == 0) m_nSliderTimer = SetTimer(kDvdSliderTimer, kDvdSliderPeriod);
  if (m_nSliderHideTimer == 0) m_nSliderHideTimer = SetTimer(kDvdSliderHideTimer, kDvdSliderShowTime);
}

void CTvLivePage::StopDvdSliderTimers() {
  if (m_nSliderTimer != 0) KillTimer(m_nSliderTimer);
  if (m_nSliderHideTimer != 0) KillTimer(m_nSliderHideTimer);
  m_nSliderTimer = m_nSliderHideTimer = 0;
}

void CTvLivePage::ShowDvdSliderForTitle() {
  const PageHost* host = Host();
  if (!IsDvdPlaying() || host->views.IsMultiView()) return;
  IDvdInfo2* info = host->views.GetCurrentVideoWindow()->m_pDvdInfo;
  DVD_DOMAIN domain = DVD_DOMAIN_Stop;
  // Only the title domain gets a slider; in menus or with a stopped disc, or when the domain can't
  // be read, nothing appears.
  if (info == nullptr || FAILED(info->GetCurrentDomain(&domain)) || domain != DVD_DOMAIN_Title) return;
  CreateDvdSlider();
  if (m_pDvdSlider) StartDvdSliderTimers();
}

void CTvLivePage::RefreshDvdSlider() {
  const PageHost* host = Host();
  if (!m_pDvdSlider || !IsDvdPlaying()) return;
  IDvdInfo2* info = host->views.GetCurrentVideoWindow()->m_pDvdInfo;
  DVD_HMSF_TIMECODE total{};
  ULONG flags = 0;
  // A failed query leaves the slider with the values it last had.
  if (info == nullptr || FAILED(info->GetTotalTitleTime(&total, &flags))) return;
  const int length = dvd::Seconds(total);
  m_pDvdSlider->SetRange(0, length, FALSE);
  // Without a length there is no position to place, so only the empty range 0 to 0 is set.
  if (length == 0) return;
  DVD_PLAYBACK_LOCATION2 location{};
  if (FAILED(info->GetCurrentLocation(&location))) return;
  m_pDvdSlider->SetPos(dvd::Seconds(location.TimeCode));
  const CTime midnight = Midnight();
  m_pDvdSlider->SetStartTime(midnight);
  m_pDvdSlider->SetCurrentTime(CTime(midnight.GetTime() + dvd::Seconds(location.TimeCode)), false);
  m_pDvdSlider->SetEndTime(CTime(midnight.GetTime() + length));
  if (m_pDvdSlider->GetSafeHwnd() != nullptr) m_pDvdSlider->UpdateLayered();
}

void CTvLivePage::SeekDvdSlider(WPARAM wParam) {
  // Acts only when the thumb is released; the tracking messages during a drag are ignored. The
  // position is in seconds because RefreshDvdSlider set the range in seconds.
  if (!m_pDvdSlider || LOWORD(wParam) != SB_THUMBPOSITION || !IsDvdPlaying()) return;
  IDvdControl2* control = Host()->views.GetCurrentVideoWindow()->m_pDvdControl;
  DVD_HMSF_TIMECODE at = dvd::TimeCode(m_pDvdSlider->GetPos());
  if (control != nullptr) control->PlayAtTime(&at, 0, nullptr);
}

// --- the panel ---

void CTvLivePage::CreateDvdPanel() {
  const PageHost* host = Host();
  if (m_pDvdPanel || !IsDvdPlaying()) return;
  CVideoWnd* view = host->views.GetCurrentVideoWindow();
  auto panel = std::make_unique<CPanelCtrl>();
  for (int slot = 0; slot < 8; ++slot) panel->SetImage(slot, LoadBitmapById(nullptr, kPanelImages[slot]).release());
  DWORD key = 0;
  if (CMorlControl* control = GetControl(); control != nullptr && control->GetColorKey(host->views.GetCurrentDeviceId(), &key))
    panel->SetColorKey(key);
  m_PanelFont.DeleteObject();
  m_PanelFont.CreatePointFont(200, L"MS Shell Dlg");
  panel->SetControlFont(&m_PanelFont);
  panel->SetControlSize(kPanelWidth, kPanelHeight);
  CResHolder* res = GetResHolder();
  auto text = [res](int id) {
    CString value;
    if (res != nullptr) res->LoadStrById(id, &value);
    return value;
  };
  panel->SetTitle(text(kPanelTitleText));
  for (int row = 0; row < 4; ++row) panel->AddItem(text(kRowTitles[row]));
  for (int id : dvd::kMenuTexts) panel->AddSubItem(dvd::kMenuRow, text(id));
  if (IDvdInfo2* info = view->m_pDvdInfo) {
    ULONG count = 0, current = 0;
    if (SUCCEEDED(info->GetCurrentAudio(&count, &current))) {
      // One sub-item is added per stream, even when its language can't be read and stays 0, so a
      // sub-item's index equals the stream number that OnDvdPanelChoice passes to
      // SelectAudioStream.
      for (ULONG i = 0; i < count; ++i) {
        LCID language = 0;
        info->GetAudioLanguage(i, &language);
        panel->AddSubItem(dvd::kAudioRow, dvd::StreamText(language, i));
      }
      panel->SetCurSubItem(dvd::kAudioRow, static_cast<int>(current));
    }
    BOOL disabled = FALSE;
    if (SUCCEEDED(info->GetCurrentSubpicture(&count, &current, &disabled))) {
      for (ULONG i = 0; i < count; ++i) {
        LCID language = 0;
        info->GetSubpictureLanguage(i, &language);
        panel->AddSubItem(dvd::kSubpictureRow, dvd::StreamText(language, i));
      }
      panel->SetCurSubItem(dvd::kSubpictureRow, static_cast<int>(current));
    }
    if (SUCCEEDED(info->GetCurrentAngle(&count, &current))) {
      // Labelled and chosen as the navigator counts them, from 1.
      for (ULONG i = 0; i < count; ++i) {
        CString label;
        // Choice 0 is labelled angle 1, choice 1 angle 2; ChoiceOfAngle below converts the
        // navigator's number back.
        label.Format(L"%s %d", text(dvd::kMenuTexts[4]).GetString(), static_cast<int>(dvd::AngleOfChoice(static_cast<int>(i))));
        panel->AddSubItem(dvd::kAngleRow, label);
      }
      panel->SetCurSubItem(dvd::kAngleRow, dvd::ChoiceOfAngle(current));
    }
  }
  CRect rect;
  ScaleRect(kPanelRect, rect);
  host->window.ClientToScreen(&rect);
  // On failure the font goes as well and m_pDvdPanel stays null, so a later call can try again.
  if (!panel->CreateEx(0, nullptr, kPanelName, WS_POPUP | WS_VISIBLE, rect, &host->window, zanti::ids::kDvdPanelWnd)) {
    m_PanelFont.DeleteObject();
    return;
  }
  m_pDvdPanel = std::move(panel);
  m_pDvdPanel->SetFocus();
}

void CTvLivePage::DestroyDvdPanel() {
  if (m_pDvdPanel && m_pDvdPanel->GetSafeHwnd() != nullptr) m_pDvdPanel->DestroyWindow();
  m_pDvdPanel.reset();
  m_PanelFont.DeleteObject();
}

void CTvLivePage::ToggleDvdPanel() {
  const PageHost* host = Host();
  if (!host->views.IsMultiView()) return;
  if (m_bDvdPanelShown) {
    DestroyDvdPanel();
    // Closing has to rebuild the layout that opening overwrote: floating views with the current
    // one at the bottom, or the grid.
    if (m_bMultiLayout) {
      LayoutPip();
      LayoutVideoWindows();
      if (CVideoWnd* view = host->views.GetCurrentVideoWindow(); view != nullptr && view->GetSafeHwnd() != nullptr)
        ::SetWindowPos(view->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
      LayoutGrid();
      LayoutVideoWindows();
    }
    m_bDvdPanelShown = 0;
    return;
  }
  const int current = CurrentIndex();
  // The current view is enlarged to the whole page while the panel is open. Its former rectangle
  // isn't kept; the layout methods called on closing supply a new one.
  if (current >= 0 && current < static_cast<int>(m_DeviceVideoRects.size()))
    m_DeviceVideoRects[static_cast<size_t>(current)] = m_rcFull;
  LayoutVideoWindows();
  CreateDvdPanel();
  // Set even when CreateDvdPanel made no window, because the layout has changed and the next call
  // must restore it.
  m_bDvdPanelShown = 1;
}

void CTvLivePage::OnDvdPanelChoice(int row, int choice) {
  if (!IsDvdPlaying() || choice < 0) return;
  IDvdControl2* control = Host()->views.GetCurrentVideoWindow()->m_pDvdControl;
  if (control == nullptr) return;
  switch (row) {
    case dvd::kMenuRow: {
      DVD_MENU_ID menu = DVD_MENU_Title;
      if (dvd::MenuOfChoice(choice, &menu)) control->ShowMenu(menu, 0, nullptr);
      break;
    }
    // Audio and subpicture choices are stream numbers as they stand; an angle choice starts at 0
    // and is converted.
    case dvd::kAudioRow: control->SelectAudioStream(static_cast<ULONG>(choice), 0, nullptr); break;
    case dvd::kSubpictureRow: control->SelectSubpictureStream(static_cast<ULONG>(choice), 0, nullptr); break;
    case dvd::kAngleRow: control->SelectAngle(dvd::AngleOfChoice(choice), 0, nullptr); break;
    default: break;
  }
}

// --- keys, mouse, timers, placement ---

bool CTvLivePage::OnDvdMenuKey(UINT key) {
  if (!IsDvdPlaying()) return false;
  CVideoWnd* view = Host()->views.GetCurrentVideoWindow();
  IDvdControl2* control = view->m_pDvdControl;
  // A floating view leaves the keys to the page's own handling in OnKeyDown.
  if (control == nullptr || view->m_bFloating) return false;
  switch (key) {
    // Each case is true only if the navigator accepted the action. With no button to press or move
    // to, the call fails and OnKeyDown treats the key as an ordinary one.
    case VK_RETURN: return SUCCEEDED(control->ActivateButton());
    case VK_LEFT: return SUCCEEDED(control->SelectRelativeButton(DVD_Relative_Left));
    case VK_UP: return SUCCEEDED(control->SelectRelativeButton(DVD_Relative_Upper));
    case VK_RIGHT: return SUCCEEDED(control->SelectRelativeButton(DVD_Relative_Right));
    case VK_DOWN: return SUCCEEDED(control->SelectRelativeButton(DVD_Relative_Lower));
    default: return false;
  }
}

BOOL CTvLivePage::OnDvdMouseMove(LPARAM point) {
  // The words are unsigned, but coordinates can be negative: 0xFFFF must become -1, not 65535.
  const CPoint at(static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)));
  // Windows can send this message with the pointer at rest. An unchanged point is consumed, so it
  // can't bring up the slider.
  if (at == m_ptLastMouse) return TRUE;
  const PageHost* host = Host();
  if (host->views.GetCurrentVideoWindow() == nullptr) return FALSE;
  if (IsDvdPlaying() && !host->views.IsMultiView()) {
    if (m_pDvdSlider) {
      // A slider already shown keeps its time.
      m_ptLastMouse = at;
      return TRUE;
    }
    CreateDvdSlider();
    if (m_pDvdSlider) StartDvdSliderTimers();
  }
  m_ptLastMouse = at;
  return FALSE;
}

void CTvLivePage::OnTimer(UINT_PTR id) {
  if (id == m_nSliderTimer && m_nSliderTimer != 0) {
    // Playback that ended takes the slider and both timers with it, without waiting for the hide
    // time.
    if (!IsDvdPlaying()) {
      StopDvdSliderTimers();
      DestroyDvdSlider();
    } else {
      RefreshDvdSlider();
    }
    return;
  }
  if (id == m_nSliderHideTimer && m_nSliderHideTimer != 0) {
    // Timers stop before the slider goes, and the zeroed ids let the next mouse move start the
    // full delay again.
    StopDvdSliderTimers();
    DestroyDvdSlider();
    return;
  }
  CBlankPage::OnTimer(id);
}

void CTvLivePage::PlaceDvdControls() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  // Both controls are popups in screen coordinates, so a layout change in the page doesn't move
  // them; OnSize calls this to do it.
  if (m_pDvdSlider && m_pDvdSlider->GetSafeHwnd() != nullptr) {
    CRect rect;
    ScaleRect(m_rcDvdSlider, rect);
    host->window.ClientToScreen(&rect);
    m_pDvdSlider->MoveWindow(rect, TRUE);
  }
  if (m_pDvdPanel && m_pDvdPanel->GetSafeHwnd() != nullptr) {
    CRect rect;
    ScaleRect(kPanelRect, rect);
    host->window.ClientToScreen(&rect);
    m_pDvdPanel->MoveWindow(rect, TRUE);
  }
}
