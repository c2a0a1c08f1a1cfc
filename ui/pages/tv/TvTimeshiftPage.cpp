// TvTimeshiftPage.cpp: the time-shift page.
#include "ui/pages/tv/TvTimeshiftPage.h"

#include "app/config/CommandIds.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

constexpr wchar_t kSliderText[] = L"TS Slider";
constexpr int kSliderWidth = 719, kSliderHeight = 89;
constexpr int kSliderImages[4] = {2247, 2248, 2246, 2245};
constexpr int kTeletextPage = 12;
constexpr UINT kFirstViewCommand = 6011, kLastViewCommand = 6018;
constexpr int kPausingEngineKind = 1;

// Slider tops by aspect class (left 280, right 999).
constexpr int kSliderTops[4] = {830, 770, 484, 620};

}  // namespace

CTvTimeshiftPage::CTvTimeshiftPage(CPageLinker* linker) : CBlankPage(kPageId, linker) {}

CTvTimeshiftPage::~CTvTimeshiftPage() { DestroyTimeSlider(); }

void CTvTimeshiftPage::ShowVideoFrame(BOOL) {}

void CTvTimeshiftPage::InitLayout() {
  CBlankPage::InitLayout();
  m_rcVideo = CRect(0, 0, kPageDesignWidth, Metrics().nDesignHeight);
  const int aspect = Host() != nullptr ? Host()->views.GetAspectRatioType() : 0;
  const int top = kSliderTops[aspect >= 0 && aspect < 4 ? aspect : 0];
  m_rcSlider = CRect(280, top, 999, top + kSliderHeight);
}

BOOL CTvTimeshiftPage::Activated() {
  if (!CBlankPage::Activated()) return FALSE;
  m_Font.DeleteObject();
  m_Font.CreatePointFont(160, L"MS Shell Dlg");
  ShowTimeSlider();
  return TRUE;
}

void CTvTimeshiftPage::Deactivated() {
  DestroyTimeSlider();
  m_Font.DeleteObject();
  CBlankPage::Deactivated();
}

// --- the slider ---

CRect CTvTimeshiftPage::ScaledSliderScreenRect() const {
  CRect rect;
  ScaleRect(m_rcSlider, rect);
  if (const PageHost* host = Host()) host->window.ClientToScreen(&rect);
  return rect;
}

void CTvTimeshiftPage::ApplyValues(int duration, int position) {
  m_pSlider->SetRange(0, duration, FALSE);
  m_pSlider->SetPos(position);
  const CTime now = CTime::GetCurrentTime();
  m_tmStart = CTime(now.GetTime() - duration);
  m_pSlider->SetEndTime(now);
  m_pSlider->SetStartTime(m_tmStart);
  m_pSlider->SetCurrentTime(CTime(m_tmStart.GetTime() + position), false);
  if (m_pSlider->GetSafeHwnd() != nullptr) m_pSlider->UpdateLayered();
}

void CTvTimeshiftPage::ShowTimeSlider() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return;
  if (host->views.GetCurrentDeviceState() != video_state::kTimeShift) {
    DestroyTimeSlider();
    return;
  }
  if (m_pSlider) {
    m_nSliderTimer = SetTimer(kSliderTimerId, kSliderPeriod);
    return;
  }
  const int device = host->views.GetCurrentDeviceId();
  HWND video = nullptr;
  if (!control->GetVideoWindow(device, &video) || video == nullptr) return;
  auto slider = std::make_unique<CTimeSlider>(&host->window, FALSE);
  for (int slot = 0; slot < 4; ++slot) slider->SetImage(slot, LoadBitmapById(nullptr, kSliderImages[slot]).release());
  slider->SetControlFont(&m_Font);
  slider->SetControlSize(kSliderWidth, kSliderHeight);
  DWORD key = 0;
  if (control->GetColorKey(device, &key)) slider->SetColorKey(key);
  slider->SetMessageTarget(&host->window);
  const CTime now = CTime::GetCurrentTime();
  slider->SetStartTime(now);
  slider->SetEndTime(now);
  slider->SetCurrentTime(now, false);
  const DWORD style = WS_POPUP | (host->bars.GetFunctionBar() != nullptr ? WS_VISIBLE : 0);
  if (slider->CreateEx(WS_EX_LAYERED, nullptr, kSliderText, style, ScaledSliderScreenRect(), CWnd::FromHandle(video),
                       kSliderId)) {
    m_pSlider = std::move(slider);
    double position = 0.0, duration = 0.0;
    if (control->GetCurrentPosition(device, &position) && control->GetCurrentDuration(device, &duration) &&
        static_cast<int64_t>(duration) > 0) {
      ApplyValues(static_cast<int>(duration), static_cast<int>(position));
    }
  }
  m_nSliderTimer = SetTimer(kSliderTimerId, kSliderPeriod);
}

void CTvTimeshiftPage::RefreshTimeSlider() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (!m_pSlider || host == nullptr || control == nullptr) return;
  const int device = host->views.GetCurrentDeviceId();
  double position = 0.0, duration = 0.0;
  if (!control->GetCurrentPosition(device, &position) || !control->GetCurrentDuration(device, &duration) || duration <= 0)
    return;
  // A tenth over, so a buffer a hair short of a second shows that second.
  ApplyValues(static_cast<int>(duration + 0.1), static_cast<int>(position + 0.1));
}

void CTvTimeshiftPage::DestroyTimeSlider() {
  if (m_nSliderTimer != 0) KillTimer(m_nSliderTimer);
  m_nSliderTimer = 0;
  if (m_pSlider && m_pSlider->GetSafeHwnd() != nullptr) m_pSlider->DestroyWindow();
  m_pSlider.reset();
}

void CTvTimeshiftPage::ShowSliderWithBars(BOOL show) {
  if (show) {
    if (!m_pSlider) {
      ShowTimeSlider();
    } else if (m_pSlider->GetSafeHwnd() != nullptr) {
      RefreshTimeSlider();
      m_pSlider->ShowWindow(SW_SHOWNOACTIVATE);
    }
  } else if (m_pSlider && m_pSlider->GetSafeHwnd() != nullptr) {
    m_pSlider->ShowWindow(SW_HIDE);
  }
}

void CTvTimeshiftPage::OnSliderScroll(WPARAM wParam) {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (!m_pSlider || host == nullptr || control == nullptr) return;
  // The slider's own 32-bit position: the message's 16-bit field wraps past 65,535 s.
  const int seconds = m_pSlider->GetPos();
  const int device = host->views.GetCurrentDeviceId();
  switch (LOWORD(wParam)) {
    case SB_THUMBPOSITION: {
      control->SetCurrentPosition(device, static_cast<double>(seconds));
      int action = 0;
      if (host->tuning.GetTimeshiftEngineKind() == kPausingEngineKind && control->GetCurrentAction(device, &action) == 1 &&
          action == morl_codes::kPause) {
        control->ChangeAction(device, morl_codes::kPause);  // the seek started playback: paused again
      }
      break;
    }
    case SB_THUMBTRACK:
      m_pSlider->SetCurrentTime(CTime(m_tmStart.GetTime() + seconds), true);
      if (m_pSlider->GetSafeHwnd() != nullptr) m_pSlider->UpdateLayered();
      break;
    default: break;
  }
}

// --- the frame's events ---

void CTvTimeshiftPage::ReplaceBy(int pageId) {
  if (CPageLinker* linker = GetLinker()) linker->ReplaceActivatedPage(pageId);
}

void CTvTimeshiftPage::OnSize(UINT type, int cx, int cy) {
  CBlankPage::OnSize(type, cx, cy);
  if (m_pSlider && m_pSlider->GetSafeHwnd() != nullptr) m_pSlider->MoveWindow(ScaledSliderScreenRect(), TRUE);
}

void CTvTimeshiftPage::OnMove(int x, int y) {
  CBlankPage::OnMove(x, y);
  if (m_pSlider && m_pSlider->GetSafeHwnd() != nullptr) m_pSlider->MoveWindow(ScaledSliderScreenRect(), TRUE);
}

BOOL CTvTimeshiftPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const PageHost* host = Host();
  switch (message) {
    case WM_HSCROLL:
      if (m_pSlider && m_pSlider->GetSafeHwnd() != nullptr && reinterpret_cast<HWND>(lParam) == m_pSlider->GetSafeHwnd()) {
        OnSliderScroll(wParam);
        if (result != nullptr) *result = 0;
        return TRUE;
      }
      break;
    case zanti::msg::kViewRefresh:
      if (host != nullptr && host->views.GetCurrentVideoWindow() != nullptr &&
          host->views.GetCurrentDeviceState() == video_state::kPreview) {
        ReplaceBy(kLivePage);
        if (result != nullptr) *result = 0;
        return TRUE;
      }
      break;
    case zanti::msg::kBarsShowing: ShowSliderWithBars(TRUE); break;
    case zanti::msg::kBarsGone: ShowSliderWithBars(FALSE); break;
    default: break;
  }
  return CBlankPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CTvTimeshiftPage::OnBtnClicked(UINT id) {
  const PageHost* host = Host();
  auto state = [host] {
    return host != nullptr && host->views.GetCurrentVideoWindow() != nullptr ? host->views.GetCurrentDeviceState() : 0;
  };
  switch (id) {
    case zanti::ids::kBtnStop: {
      if (host == nullptr) return TRUE;
      host->tuning.StartPreview(&m_rcVideo);
      const CVideoWnd* view = host->views.GetCurrentVideoWindow();
      ReplaceBy(view != nullptr && view->m_nTeletextMode != 0 ? kTeletextPage : kLivePage);
      return TRUE;
    }
    case zanti::ids::kBtnChannelDown:
    case zanti::ids::kBtnChannelUp: {
      const BOOL handled = CBlankPage::OnBtnClicked(id);
      if (host != nullptr && host->views.IsMultiView()) {
        ReplaceBy(kLivePage);
      } else if (state() == video_state::kPreview) {
        DestroyTimeSlider();
        ReplaceBy(kLivePage);
      }
      return handled;
    }
    case zanti::ids::kBtnPlay:
    case zanti::ids::kBtnPause:
    case zanti::ids::kBtnRewind:
    case zanti::ids::kBtnForward:
      ShowTimeSlider();
      if (m_pSlider) m_nSliderTimer = SetTimer(kSliderTimerId, kSliderPeriod);
      return CBlankPage::OnBtnClicked(id);
    case zanti::ids::kBtnMultiDevice: {
      const BOOL handled = CBlankPage::OnBtnClicked(id);
      if (host != nullptr && host->views.IsMultiView()) ReplaceBy(kLivePage);
      return handled;
    }
    default: {
      const BOOL handled = CBlankPage::OnBtnClicked(id);
      if (id == static_cast<UINT>(zanti::ids::kBtnRecord) && state() != video_state::kTimeShift) DestroyTimeSlider();
      return handled;
    }
  }
}

void CTvTimeshiftPage::OnTimer(UINT_PTR id) {
  if (id == kSliderTimerId && m_nSliderTimer != 0) {
    if (m_pSlider && m_pSlider->GetSafeHwnd() != nullptr && m_pSlider->IsWindowVisible()) RefreshTimeSlider();
    return;
  }
  CBlankPage::OnTimer(id);
}

int CTvTimeshiftPage::OnPopupMenuCommand(UINT id) {
  const PageHost* host = Host();
  if (id < kFirstViewCommand || id > kLastViewCommand || host == nullptr) return CBlankPage::OnPopupMenuCommand(id);
  CVideoWnd* view = host->views.GetVideoWindowAt(static_cast<int>(id - kFirstViewCommand));
  if (view == nullptr) return 0;
  view->Activate();
  if (view->GetSafeHwnd() != nullptr) {
    ::SetWindowPos(view->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  if (host->views.GetCurrentDeviceState() == video_state::kTimeShift) {
    DestroyTimeSlider();
    ShowTimeSlider();
  }
  return 1;
}
