// TvTeletextPage.cpp: the teletext page's start and stop, number entry, keys, buttons and the
// decoder's page event.
#include "ui/pages/tv/TvTeletextPage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "engine/program/ProgramCollector.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

namespace {

constexpr int kLivePageId = 3, kTimeShiftPageId = 4;
constexpr LONG kJumpIndex = 0, kJumpDown = 1, kJumpUp = 2, kJumpLeft = 4, kJumpRight = 5;

}  // namespace

// What the decoder's thread may touch: the window it posts to, fixed at registration.
struct CTvTeletextPage::EventTarget {
  HWND frame = nullptr;
};

CTvTeletextPage::CTvTeletextPage(CPageLinker* linker) : CBlankPage(kPageId, linker) {
  m_rcDesignVideo = CRect(0, 0, kPageDesignWidth, Metrics().nDesignHeight);
}

CTvTeletextPage::~CTvTeletextPage() { Listen(false); }

void CTvTeletextPage::InitLayout() {
  CBlankPage::InitLayout();
  m_rcDesignVideo = CRect(0, 0, kPageDesignWidth, Metrics().nDesignHeight);
}

void CTvTeletextPage::OnPageEvent(LONG a, LONG b, LONG c, void* context) {
  const auto* target = static_cast<const EventTarget*>(context);
  if (target != nullptr && target->frame != nullptr)
    ::PostMessageW(target->frame, zanti::msg::kTeletextPageEvent, static_cast<WPARAM>(a),
                   MAKELPARAM(static_cast<WORD>(b), static_cast<WORD>(c)));
}

void CTvTeletextPage::Listen(bool on) {
  CMorlControl* control = GetControl();
  if (on) {
    CWnd* frame = GetFrameWnd();
    if (control == nullptr || frame == nullptr) return;
    if (!m_pEventTarget) m_pEventTarget = std::make_unique<EventTarget>();
    m_pEventTarget->frame = frame->GetSafeHwnd();
    m_bListening = control->SetNotifyTeletextPageEvent(m_nDeviceId, &CTvTeletextPage::OnPageEvent,
                                                       m_pEventTarget.get()) != FALSE;
    return;
  }
  // The engine returns only when no call of the callback runs any more.
  if (m_bListening && control != nullptr) control->SetNotifyTeletextPageEvent(m_nDeviceId, nullptr, nullptr);
  m_bListening = false;
}

BOOL CTvTeletextPage::StartTeletext(BOOL on) {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (control == nullptr || view == nullptr) return FALSE;
  view->m_nTeletextMode = on ? 1 : 0;
  if (!control->EnableTeletext(m_nDeviceId, on ? 1 : 0)) return FALSE;
  control->SetTeletextDisplayMode(m_nDeviceId, 1);
  control->SetTeletextSubtitlePage(m_nDeviceId, 0, 0, 0);
  LONG flag = 0, page = 0, sub = 0;
  if (control->GetTeletextSubtitlePage(m_nDeviceId, &flag, &page, &sub)) {
    m_nSubtitlePage = static_cast<int>(page);
    m_nSubtitleSubPage = static_cast<int>(sub);
  }
  control->SetTeletextDrawBackgroundMode(m_nDeviceId, 1);
  m_bBackground = 1;
  Listen(true);
  LoadCountry();
  control->SetTeletextCurrentCountry(m_nDeviceId, m_strCountry);
  m_nPage = view->m_nTeletextPage;
  m_nSubPage = view->m_nTeletextSubPage;
  // The page is asked for once the decoder had time to collect pages; the interface is not held.
  if (m_nShowTimer != 0) KillTimer(m_nShowTimer);
  m_nShowTimer = SetTimer(kShowTimerId, kShowDelayMs);
  if (m_nShowTimer == 0) control->SetTeletextCurrentPage(m_nDeviceId, m_nPage, m_nSubPage);
  return TRUE;
}

void CTvTeletextPage::LoadCountry() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr || host->tuning.GetProgramCollector() == nullptr) return;
  DWORD code = 0;
  if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) config->GetCountryCode(key.get(), &code);
  for (const auto& [name, id] : host->tuning.GetProgramCollector()->GetCountryList()) {
    if (id != static_cast<int>(code)) continue;
    m_strCountry = name;
    return;
  }
}

void CTvTeletextPage::HandlePageEvent(LONG a, LONG b, LONG) {
  CMorlControl* control = GetControl();
  if (a != 1 || b != 100 || control == nullptr) return;
  if (control->JumpTeletextPage(m_nDeviceId, kJumpIndex)) Listen(false);
}

// --- lifecycle ---

BOOL CTvTeletextPage::Activated() {
  if (!CBlankPage::Activated()) return FALSE;
  const PageHost* host = Host();
  m_nDeviceId = host != nullptr ? host->views.GetCurrentDeviceId() : 0;
  m_Entry.Reset();
  return StartTeletext(TRUE);
}

void CTvTeletextPage::Deactivated() {
  if (m_nShowTimer != 0) KillTimer(m_nShowTimer);
  m_nShowTimer = 0;
  Listen(false);
  if (CMorlControl* control = GetControl()) {
    control->SetTeletextDisplayMode(m_nDeviceId, 0);
    control->EnableTeletext(m_nDeviceId, 0);
  }
  CBlankPage::Deactivated();
}

BOOL CTvTeletextPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == zanti::msg::kTeletextPageEvent) {
    // A notice posted before the page stopped listening is dropped.
    if (m_bListening) HandlePageEvent(static_cast<LONG>(wParam), LOWORD(lParam), HIWORD(lParam));
    *result = 0;
    return TRUE;
  }
  return CBlankPage::PreWindowProc(message, wParam, lParam, result);
}

void CTvTeletextPage::OnTimer(UINT_PTR id) {
  if (id == kShowTimerId && m_nShowTimer != 0) {
    KillTimer(m_nShowTimer);
    m_nShowTimer = 0;
    if (CMorlControl* control = GetControl()) control->SetTeletextCurrentPage(m_nDeviceId, m_nPage, m_nSubPage);
    return;
  }
  // The typed digits fade with their display: an unfinished number is forgotten.
  if (id == PAGE_TIMER_OSD_FADE) m_Entry.Reset();
  CBlankPage::OnTimer(id);
}

// --- pages ---

void CTvTeletextPage::ShowPage(int page, int subPage) {
  m_nPage = page;
  m_nSubPage = subPage;
  const PageHost* host = Host();
  if (CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr) {
    view->m_nTeletextPage = page;
    view->m_nTeletextSubPage = subPage;
  }
  if (CMorlControl* control = GetControl()) control->SetTeletextCurrentPage(m_nDeviceId, page, subPage);
}

void CTvTeletextPage::OnDigit(int digit) {
  CString shown;
  int value = 0;
  const zanti::tv::TeletextEntry::Result result = m_Entry.Type(digit, &shown, &value);
  ShowTextInfoOsd(shown);
  if (result == zanti::tv::TeletextEntry::Result::kPage) ShowPage(value, 0);
  if (result == zanti::tv::TeletextEntry::Result::kSubPage) ShowPage(m_nPage, value);
}

void CTvTeletextPage::SetBackgroundMode(BOOL on) {
  m_bBackground = on ? 1 : 0;
  if (CMorlControl* control = GetControl()) control->SetTeletextDrawBackgroundMode(m_nDeviceId, m_bBackground);
}

void CTvTeletextPage::Jump(LONG mode) {
  CMorlControl* control = GetControl();
  if (control == nullptr) return;
  control->JumpTeletextPage(m_nDeviceId, mode);
  LONG page = 0, sub = 0;
  control->GetTeletextCurrentPage(m_nDeviceId, &page, &sub);
}

void CTvTeletextPage::ShowSubtitlePage() {
  CMorlControl* control = GetControl();
  if (control == nullptr) return;
  LONG flag = 0, page = 0, sub = 0;
  if (control->GetTeletextSubtitlePage(m_nDeviceId, &flag, &page, &sub)) {
    m_nSubtitlePage = static_cast<int>(page);
    m_nSubtitleSubPage = static_cast<int>(sub);
  }
  control->SetTeletextSubtitlePage(m_nDeviceId, 1, m_nSubtitlePage, m_nSubtitleSubPage);
  control->GetTeletextCurrentPage(m_nDeviceId, &page, &sub);
}

// --- input ---

BOOL CTvTeletextPage::OnKeyDown(UINT, UINT, UINT) { return TRUE; }

void CTvTeletextPage::OnKeyUp(UINT key, UINT, UINT) {
  switch (key) {
    case VK_HOME: Jump(kJumpIndex); break;
    case VK_DOWN: Jump(kJumpDown); break;
    case VK_UP: Jump(kJumpUp); break;
    case VK_LEFT: Jump(kJumpLeft); break;
    case VK_RIGHT: Jump(kJumpRight); break;
    case VK_END: ShowSubtitlePage(); break;
    case VK_ADD: SetBackgroundMode(TRUE); break;
    case VK_SUBTRACT: SetBackgroundMode(FALSE); break;
    default: break;
  }
}

void CTvTeletextPage::OnLButtonUp(UINT, int x, int y) {
  if (CMorlControl* control = GetControl()) control->ActivateTeletextAtPosition(m_nDeviceId, x, y);
}

void CTvTeletextPage::OnLButtonDblClk(UINT, int x, int y) {
  if (CMorlControl* control = GetControl()) control->ActivateTeletextAtPosition(m_nDeviceId, x, y);
}

BOOL CTvTeletextPage::OnCommand(UINT id) {
  CMorlControl* control = GetControl();
  switch (static_cast<int>(id)) {
    case ids::kCmdTvMenu:
    case ids::kCmdRed:
      if (control != nullptr) control->SetTeletextActionButton(m_nDeviceId, 0);
      return TRUE;
    case ids::kCmdVideos:
    case ids::kCmdGreen:
      if (control != nullptr) control->SetTeletextActionButton(m_nDeviceId, 1);
      return TRUE;
    case ids::kCmdMusic:
    case ids::kCmdYellow:
      if (control != nullptr) control->SetTeletextActionButton(m_nDeviceId, 2);
      return TRUE;
    case ids::kCmdPictures:
    case ids::kCmdBlue:
      if (control != nullptr) control->SetTeletextActionButton(m_nDeviceId, 3);
      return TRUE;
    case ids::kCmdSubtitle:
      // The first press mixes teletext over the video, the second leaves for live TV.
      if (m_bBackground) {
        SetBackgroundMode(FALSE);
      } else if (GetLinker() != nullptr) {
        GetLinker()->ReplaceActivatedPage(kLivePageId);
      }
      return TRUE;
    case ids::kCmdPageUp:
    case ids::kCmdPageDown: {
      const BOOL done = CBlankPage::OnCommand(id);
      Listen(true);
      return done;
    }
    case ids::kCmdNextSource:
      return TRUE;
    default:
      break;
  }
  if (static_cast<int>(id) >= ids::kCmdDigit0 && static_cast<int>(id) <= ids::kCmdDigit9) {
    OnDigit(static_cast<int>(id) - ids::kCmdDigit0);
    return TRUE;
  }
  return CBlankPage::OnCommand(id);
}

BOOL CTvTeletextPage::OnBtnClicked(UINT id) {
  switch (static_cast<int>(id)) {
    case ids::kBtnChannelDown:
    case ids::kBtnChannelUp: {
      const BOOL done = CBlankPage::OnBtnClicked(id);
      Listen(true);
      return done;
    }
    case ids::kBtnRecord: {
      StartTeletext(FALSE);
      const BOOL done = CBlankPage::OnBtnClicked(id);
      StartTeletext(TRUE);
      return done;
    }
    case ids::kBtnStop: {
      const BOOL done = CBlankPage::OnBtnClicked(id);
      const PageHost* host = Host();
      CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
      if (view != nullptr && view->m_nTeletextMode != 0) {
        StartTeletext(FALSE);
        StartTeletext(TRUE);
      }
      return done;
    }
    case ids::kBtnTimeShift: {
      const BOOL done = CBlankPage::OnBtnClicked(id);
      if (GetLinker() != nullptr) GetLinker()->ReplaceActivatedPage(kTimeShiftPageId);
      return done;
    }
    default:
      return CBlankPage::OnBtnClicked(id);
  }
}
