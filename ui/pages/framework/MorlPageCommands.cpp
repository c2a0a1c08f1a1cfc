// MorlPageCommands.cpp: the page base's answer to the menu, accelerator and remote commands
// 32771 to 32834: button replays, page openings, the TV and radio switches, the web guide, the
// sleep time and the play/pause toggle.
#include <cstdint>

#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/VideoWnd.h"
#include "app/shell/OsdItems.h"
#include "app/skin/ResHolder.h"
#include "engine/core/CardInfo.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ScheduleMonitor.h"
#include "outside/services/irblaster/IrBlasterInterfaces.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Shell.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"

namespace {

// A command that replays a function-bar button; when that is disabled, the fallback (0: none).
struct ButtonReplay {
  UINT command;
  UINT button;
  UINT fallback;
};

constexpr ButtonReplay kButtonReplays[] = {
    {32780, 3009, 0},    {32781, 3010, 3018}, {32782, 3017, 0},    {32783, 3011, 0},    {32784, 3019, 0},
    {32785, 3020, 0},    {32787, 3012, 0},    {32788, 3013, 0},    {32789, 3021, 0},    {32790, 3018, 0},
    {32792, 3029, 0},    {32793, 3025, 0},    {32797, 3027, 0},    {32811, 3008, 0},    {32821, 3008, 0},
    {32833, 3008, 0},    {32812, 3007, 0},    {32822, 3007, 0},    {32834, 3007, 0},    {32813, 3016, 0},
    {32814, 3015, 0},    {32831, 3020, 3018}, {32832, 3019, 3018},
};

// A command that opens a page unless it is the active one.
struct PageOpening {
  UINT command;
  int page;
  bool inWizardToo;
};

constexpr PageOpening kPageOpenings[] = {
    {32775, 2, false}, {32776, 25, false}, {32777, 5, true}, {32778, 28, false}, {32779, 21, false},
};

constexpr UINT kCiBoxMessage = WM_USER + 2000;  // the frame ends the CI box's modal loop
constexpr WPARAM kCiBoxClose = 3031;
constexpr UINT kFrameMaximise = 3000;
constexpr UINT kFrameRestore = 3004;
constexpr int kEnglishUs = 1033;
constexpr int kButtonEnabled = 2;  // of the function bar's button state; 1 is shown
constexpr LPCWSTR kApplicationName = L"ZantiQuorvane";

CString SkinText(CResHolder* res, int id, LPCWSTR fallback = nullptr) {
  CString text;
  if (res == nullptr || !res->LoadStrById(id, &text) || text.IsEmpty()) text = fallback != nullptr ? fallback : L"";
  return text;
}

}  // namespace

BOOL CMorlPage::ReplayButton(UINT id) {
  CMainFrame* frame = GetFrame();
  if (frame == nullptr || (frame->GetToolButtonState(id) & kButtonEnabled) == 0) return FALSE;
  OnBtnClicked(id);
  return TRUE;
}

void CMorlPage::OpenPageUnlessActive(int pageId) {
  if (m_pLinker == nullptr || m_pLinker->GetActivePageId() == pageId) return;
  m_pLinker->ActivatePage(pageId, 0);
}

BOOL CMorlPage::OnCommand(UINT id) {
  // In 3D full screen only the volume keys act.
  if (m_b3DMode && id != 32813 && id != 32814) return FALSE;
  for (const ButtonReplay& r : kButtonReplays) {
    if (r.command != id) continue;
    if (!ReplayButton(r.button) && r.fallback != 0) ReplayButton(r.fallback);
    return TRUE;
  }
  for (const PageOpening& o : kPageOpenings) {
    if (o.command != id) continue;
    if (o.inWizardToo || m_pLinker == nullptr || !m_pLinker->IsInWizard()) OpenPageUnlessActive(o.page);
    return TRUE;
  }
  CMainFrame* frame = GetFrame();
  if (frame == nullptr) return FALSE;
  switch (id) {
    case 32771:
      if (frame->GetCicaBox() != nullptr) {
        frame->PostMessage(kCiBoxMessage, kCiBoxClose, 0);
      } else {
        OpenPageUnlessActive(1);
      }
      return TRUE;
    case 32772: {
      const int active = m_pLinker != nullptr ? m_pLinker->GetActivePageId() : 0;
      if (active == 28 || active == 29 || frame->GetCurrentDeviceState() == video_state::kPlayback) return TRUE;
      if (frame->GetCurrentVideoWindow() != nullptr && IsExternalVideoSource(frame->GetCurrentSourceKind())) {
        ShowSourceOsd();
      } else {
        ShowChannelOsd();
      }
      return TRUE;
    }
    case 32773:
      OnGuideCommand();
      return TRUE;
    case 32774:
      OnTvCommand();
      return TRUE;
    case 32786:
      OnRadioCommand();
      return TRUE;
    case 32791:
      frame->RecallProgram();
      return TRUE;
    case 32820: {
      BOOL muted = FALSE;
      if (frame->GetMute(&muted)) ReplayButton(muted ? 3026 : 3014);
      return TRUE;
    }
    case 32798:
      SelectSubtitle(-1);
      return TRUE;
    case 32799:
      OnSleepCommand();
      return TRUE;
    case 32800:
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return TRUE;
    case 32801:
    case 32802:
    case 32803:
    case 32804:
    case 32805:
    case 32806:
    case 32807:
    case 32808:
    case 32809:
    case 32810:
      OnDigitCommand(static_cast<int>(id - 32801));
      return TRUE;
    case 32823:
    case 32827:
      OnSeparatorCommand();
      return TRUE;
    case 32815: {
      CVideoWnd* view = frame->GetCurrentVideoWindow();
      if (view == nullptr || frame->IsZonviewMode()) return TRUE;
      if (view->m_nSourceKind != 0 && view->m_nState == video_state::kPreview) {
        ClearOsd();
        SwitchToNextSource();
        ShowSourceOsd();
        UpdateButtonStates();
      }
      return TRUE;
    }
    case 32828:
      frame->SendMessage(WM_COMMAND, frame->IsMaximized() ? kFrameRestore : kFrameMaximise, 0);
      return TRUE;
    case 32829:
      OnMediaCentreCommand();
      return TRUE;
    case 32830:
      OnPlayPauseCommand();
      return TRUE;
    default:
      return FALSE;
  }
}

void CMorlPage::OnGuideCommand() {
  CMainFrame* frame = GetFrame();
  if (frame->GetCurrentVideoWindow() == nullptr) return;
  const int kind = frame->GetCurrentSourceKind();
  if (IsDigitalSource(kind)) {
    OpenPageUnlessActive(10);
    return;
  }
  DWORD country = 0;
  if (kind == 1 && GetDeviceCountryCode(country) && country == 1) frame->OpenProgramGuide();
}

void CMorlPage::OnTvCommand() {
  if (m_bWizardStep) return;
  CMainFrame* frame = GetFrame();
  CMorlConfigure* config = GetConfigure();
  if (frame->GetCurrentVideoWindow() == nullptr || config == nullptr) return;
  const int kind = frame->GetCurrentSourceKind();
  if (kind == 0) {
    DWORD source = 0;
    DWORD index = 0;
    if (CRegKey* key = config->OpenDeviceKey(frame->GetCurrentDeviceName())) {
      config->GetInputSource(key, &source);
      config->GetInputSourceIdx(key, &index);
      config->CloseDeviceKey(key);
    }
    frame->ChangeSource(nullptr, static_cast<int>(source), static_cast<int>(index), 0, 1);
  } else if (frame->IsRadioMode()) {
    frame->ChangeSource(nullptr, IsFmRadioSource(kind) ? 1 : kind, 1, 0, 1);
    UpdateVideoArea();
  }
  OpenPageUnlessActive(frame->GetCurrentDeviceState() == video_state::kTimeShift ? kTimeShiftPage : kLivePage);
}

BOOL CMorlPage::IsRadioAvailable() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return FALSE;
  CString device;
  CRegKey* key = config->GetActiveDevicePnpID(device) == ERROR_SUCCESS ? config->OpenDeviceKey(device) : nullptr;
  if (key == nullptr) {
    DWORD language = 0;
    config->GetCurrentLanguage(&language);
    return language != kEnglishUs;
  }
  DWORD fm = 0;
  DWORD removed = 0;
  config->GetIsFmRadio(key, &fm);
  config->GetRemoveDigitalRadio(key, &removed);
  config->CloseDeviceKey(key);
  return fm != 0 || removed != 1;
}

void CMorlPage::OnRadioCommand() {
  if (!IsRadioAvailable()) return;
  CMainFrame* frame = GetFrame();
  CResHolder* res = GetResHolder();
  CardInfo card;
  frame->GetCardInfo(frame->GetCurrentDeviceId(), &card, TRUE);
  if (!card.HasFMRadio() && !card.HasDVBT() && !card.HasATSC() && !card.HasDVBS() && !card.HasDMBTH()) {
    frame->ShowMessageBox(SkinText(res, 1011), SkinText(res, 313), MB_OK, nullptr, FALSE);
    return;
  }
  const int state = frame->GetCurrentDeviceState();
  if ((state == video_state::kRecord || state == video_state::kTimeShift) && frame->GetCurrentVideoWindow() != nullptr) {
    const int kind = frame->GetCurrentSourceKind();
    if (kind == 1 || IsExternalVideoSource(kind) || (IsDigitalSource(kind) && !frame->IsRadioMode())) {
      const CString caption = SkinText(res, 150) + L"/" + SkinText(res, 110);
      if (frame->ShowMessageBox(SkinText(res, 1031), caption, MB_OKCANCEL, nullptr, FALSE) == IDCANCEL) return;
    }
  }
  if (m_pLinker == nullptr || !m_pLinker->IsInWizard()) OpenPageUnlessActive(13);
}

void CMorlPage::OnSleepCommand() {
  CMainFrame* frame = GetFrame();
  if (IsSleepOsdShown()) {
    ShowNumberOsd(frame->CycleSleepTime());
    return;
  }
  int minutes = 0;
  int mode = 0;
  int seconds = 0;
  if (ZANTITV::PROGRAM::ScheduleMonitor* schedule = frame->GetScheduleMonitor();
      schedule != nullptr && schedule->GetSleepTime(mode, seconds) && seconds > 0) {
    minutes = static_cast<int>((static_cast<int64_t>(seconds) + 59) / 60);
  }
  ShowNumberOsd(minutes);
}

void CMorlPage::OnMediaCentreCommand() {
  CMainFrame* frame = GetFrame();
  const CString text = SkinText(GetResHolder(), 1059, L"Do you want to close application and run MCE ?*");
  if (frame->ShowMessageBox(text, L"ZantiQuorvane", MB_OKCANCEL, nullptr, FALSE) != IDOK) return;
  const HINSTANCE started = ShellExecuteW(nullptr, L"open", L"C:\\Windows\\ehome\\ehshell.exe", nullptr,
                                          L"C:\\Windows\\ehome", SW_SHOWNORMAL);
  // Closing is only right when the other program took over.
  if (reinterpret_cast<intptr_t>(started) > 32) frame->PostMessage(WM_CLOSE, 0, 0);
}

void CMorlPage::OnPlayPauseCommand() {
  CMainFrame* frame = GetFrame();
  if ((frame->GetToolButtonState(3018) & kButtonEnabled) != 0) {
    const bool multiView = frame->IsMultiView() != FALSE;
    if (multiView && IsSharedTunerModel()) LeaveMultiViewAtOnce();
    CRect rect = m_rcVideo;
    if (multiView) GetVideoRect(frame->GetCurrentIndex(), rect);
    if (frame->StartTimeShift(&rect) != 0) {
      UpdateButtonStates();
      if (CMorlPage* active = m_pLinker != nullptr ? m_pLinker->GetActivePage() : nullptr) active->OnCommand(32781);
    } else {
      frame->StartPreview(&rect);
    }
  } else if ((frame->GetToolButtonState(3010) & kButtonEnabled) != 0) {
    if (CMorlPage* active = m_pLinker != nullptr ? m_pLinker->GetActivePage() : nullptr) active->OnCommand(32781);
  }
}

// --- digits and the set-top box ---

bool CMorlPage::IsSleepOsdShown() const {
  return !m_OsdInfos.empty() && dynamic_cast<CTextNumOsd*>(m_OsdInfos.front().get()) != nullptr;
}

bool CMorlPage::IsStbSource() const {
  CMainFrame* frame = GetFrame();
  return frame != nullptr && frame->GetCurrentVideoWindow() != nullptr && m_nIrInputSource != 0 &&
         frame->GetCurrentSourceKind() == m_nIrInputSource;
}

CString CMorlPage::StbDeviceName() const {
  // The blaster's settings and sends drop the instance tail themselves; trimming here as well
  // would name another device.
  CMainFrame* frame = GetFrame();
  return frame != nullptr ? frame->GetMorlControl()->GetDeviceDisplayName(frame->GetCurrentDeviceId()) : CString();
}

void CMorlPage::PauseBeforeStbKey(const CString& device) {
  const std::wstring subkey = zoutside::irblaster::DeviceSubkeyName(static_cast<LPCWSTR>(device));
  if (subkey.empty()) return;
  const std::wstring path =
      std::wstring(zoutside::irblaster::kDeviceKey) + L"\\" + subkey + L"\\" + zoutside::irblaster::kApplication;
  CRegKey key;
  DWORD ms = 0;
  if (key.Open(HKEY_CURRENT_USER, path.c_str(), KEY_READ) != ERROR_SUCCESS ||
      key.QueryDWORDValue(L"IntervalSpeed", ms) != ERROR_SUCCESS)
    return;
  // A stored value past the bound would freeze the interface for that long.
  Sleep(zoutside::irblaster::ClampIrIntervalMs(ms));
}

void CMorlPage::OnDigitCommand(int digit) {
  CMainFrame* frame = GetFrame();
  if (IsStbSource()) {
    const CString device = StbDeviceName();
    PauseBeforeStbKey(device);
    CString key;
    key.Format(L"%d", digit);
    frame->IrSendKey(kApplicationName, device, key, L"");
    return;
  }
  const wchar_t character = static_cast<wchar_t>(L'0' + digit);
  if (IsSleepOsdShown()) {
    ShowNumberOsd(frame->AppendSleepDigit(character));
    return;
  }
  const int state = frame->GetCurrentDeviceState();
  if (frame->GetCurrentVideoWindow() != nullptr &&
      (state == video_state::kPreview || state == video_state::kPip || state == video_state::kZonviewSub)) {
    frame->AddChannelDigit(character);
    ShowChannelOsd();
  }
}

void CMorlPage::OnSeparatorCommand() {
  CMainFrame* frame = GetFrame();
  if (IsStbSource()) {
    const CString device = StbDeviceName();
    if (frame->GetIrDisplayMode(kApplicationName, device) == 0) return;
    PauseBeforeStbKey(device);
    frame->IrSendKey(kApplicationName, device, L"", L"");
    return;
  }
  const int state = frame->GetCurrentDeviceState();
  if (frame->GetCurrentVideoWindow() != nullptr && frame->GetCurrentSourceKind() == 8 &&
      (state == video_state::kPreview || state == video_state::kPip || state == video_state::kZonviewSub)) {
    frame->AddChannelDigit(L'.');
    ShowChannelOsd();
  }
}
