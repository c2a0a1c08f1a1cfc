// RadioProgInfoPage.cpp: the station information page.
#include "ui/pages/media/RadioProgInfoPage.h"

#include <stdexcept>

#include "app/config/CommandIds.h"
#include "engine/control/MorlControl.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"
#include "ui/controls/CommonControl.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/media/RadioRules.h"

using namespace zanti::pages;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
namespace ids = zanti::ids;

namespace {

// Shows one station of the current programme list and tunes, time-shifts or deletes it, holding
// only its uid between calls. Activation, channel up or down and the next-input command go through
// ShowStation, which fills the labels and records the uid; the button handlers turn that uid back
// into a record through Station(). Listen and TimeShift first bring the station's input up, then
// start the device's mode, and tune last. The earlier steps may replace the list, so a record
// fetched before them must not be used after them.
constexpr int kLogo = 2011, kTitle = 102, kScrambledText = 160, kFreeText = 161;
constexpr int kAskText = 1031, kRecordText = 150, kTimeShiftText = 110;
constexpr int kRadioService = 4, kTvMenuPage = 2;
constexpr UINT kNextInput = 32815;
constexpr COLORREF kGrey = RGB(150, 150, 150);
constexpr UINT kGreyLabels[] = {CRadioProgInfoPage::kCaption, CRadioProgInfoPage::kNumberCaption,
                                CRadioProgInfoPage::kNameCaption, CRadioProgInfoPage::kProviderCaption,
                                CRadioProgInfoPage::kScrambledCaption};

// Compares window handles, not CWnd objects: CWnd::GetFocus may return a temporary wrapper, so one
// window can turn up under two addresses. A null argument matches nothing, not even another null.
bool Is(const CWnd* a, const CWnd* b) { return a != nullptr && b != nullptr && a->GetSafeHwnd() == b->GetSafeHwnd(); }

}  // namespace

CRadioProgInfoPage::CRadioProgInfoPage(CPageLinker* linker) : CMorlPage(kPageId, linker) {}

CRadioProgInfoPage::~CRadioProgInfoPage() = default;

// Searches the list in use at this moment. The pointer holds only until that list changes, so
// callers fetch it again after switching input or starting a mode.
BaseProgramInfo* CRadioProgInfoPage::Station() const {
  const PageHost* host = Host();
  ProgramInfos* list = host != nullptr ? host->tuning.GetCurrentProgramList() : nullptr;
  if (list == nullptr || m_nStationUid < 0) return nullptr;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetAt(i)->GetUid() == m_nStationUid) return list->GetAt(i);
  return nullptr;
}

// --- lifecycle ---

BOOL CRadioProgInfoPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  // CreatePointFont needs an object with no font attached, hence the DeleteObject before it. Sizes
  // are in tenths of a point: 400 is 40 points, 280 is 28.
  m_TitleFont.DeleteObject();
  m_TitleFont.CreatePointFont(400, L"MS Shell Dlg");
  m_TextFont.DeleteObject();
  m_TextFont.CreatePointFont(280, L"MS Shell Dlg");
  m_strScrambled = SkinText(GetResHolder(), kScrambledText);
  m_strFree = SkinText(GetResHolder(), kFreeText);
  // Relies on the label ids running without a gap from 3197 to 3205; a new control numbered in
  // between would get a font here too.
  for (UINT id = kCaption; id <= kScrambled; ++id)
    if (auto* label = dynamic_cast<CCommonControl*>(GetCtrl(id)))
      label->SetControlFont(id == kCaption ? &m_TitleFont : &m_TextFont);
  ShowBackdrop(*this, kLogo, kTitle, kTitle);
  // Fetched again: the list may have changed since the page was last shown.
  BaseProgramInfo* station = Station();
  if (station != nullptr) ShowStation(station);
  else m_nStationUid = -1;
  UpdateTuneButtons();
  return TRUE;
}

void CRadioProgInfoPage::Deactivated() {
  HideBackdrop(*this);
  m_TitleFont.DeleteObject();
  m_TextFont.DeleteObject();
  CMorlPage::Deactivated();
}

// A null station only clears the uid; the labels keep their last text.
void CRadioProgInfoPage::ShowStation(const BaseProgramInfo* station) {
  if (station == nullptr) {
    m_nStationUid = -1;
    return;
  }
  // Provider and scrambling are shown for service type 4 alone. For another type, such as the 3 of
  // an FM station, captions and values are hidden and the value texts are not refreshed.
  const bool digital = station->GetServiceType() == kRadioService;
  ShowCtrl(kProviderCaption, digital ? SW_SHOW : SW_HIDE);
  ShowCtrl(kScrambledCaption, digital ? SW_SHOW : SW_HIDE);
  ShowCtrl(kProvider, digital ? SW_SHOW : SW_HIDE);
  ShowCtrl(kScrambled, digital ? SW_SHOW : SW_HIDE);
  if (digital) {
    if (CWnd* provider = GetCtrl(kProvider)) provider->SetWindowText(station->GetProvider());
    if (CWnd* scrambled = GetCtrl(kScrambled)) scrambled->SetWindowText(station->IsNotScrambled() ? m_strFree : m_strScrambled);
  }
  if (CWnd* number = GetCtrl(kNumber)) number->SetWindowText(station->GetChNo());
  if (CWnd* name = GetCtrl(kName)) name->SetWindowText(station->GetDisplayName());
  m_nStationUid = station->GetUid();
}

// --- buttons ---

void CRadioProgInfoPage::UpdateTuneButtons() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  bool enable = true;
  // The buttons are locked only while the device is busy on the station's own kind of input. A
  // recording there disables both; when the device is on another kind they stay enabled, as
  // pressing one switches the input first.
  if (host->views.GetCurrentSourceKind() == m_nStationKind) {
    const int state = host->views.GetCurrentDeviceState();
    enable = state == video_state::kBlank || state == video_state::kPreview;
  }
  EnableCtrl(kTimeShift, enable);
  EnableCtrl(kDelete, enable);
}

void CRadioProgInfoPage::UpdateButtonStates() {
  CMorlPage::UpdateButtonStates();
  UpdateTuneButtons();
}

bool CRadioProgInfoPage::BringInputUp() {
  const PageHost* host = Host();
  if (host == nullptr) return false;
  // A matching kind is not enough: the same kind of tuner can be showing television, so radio mode
  // is required as well.
  if (host->views.GetCurrentSourceKind() == m_nStationKind && host->views.IsRadioMode()) return false;
  ShowVideoFrame(FALSE);
  m_rcVideo.SetRectEmpty();
  host->tuning.ChangeSource(&m_rcVideo, m_nStationKind, 1, TRUE, TRUE);
  return true;
}

// Skips a station that is already the current programme, so a repeated press neither retunes nor
// shows the OSD again. The current id is updated right after the device, because the next call
// compares against it.
void CRadioProgInfoPage::TuneStation(BaseProgramInfo& station, bool showOsd) {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr || station.GetUid() == host->tuning.GetCurrentProgramId()) return;
  const int device = host->views.GetCurrentDeviceId();
  control->SetProgram(device, station, TRUE, morl_codes::kPreview);
  host->tuning.SetCurrentProgramId(station.GetUid());
  if (showOsd) ShowChannelOsd();
}

void CRadioProgInfoPage::Listen() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  // The host is known to exist here, so false means the device is already on the right input. Only
  // then is the user asked about a running recording or time shift, and cancelling leaves it
  // running.
  if (!BringInputUp()) {
    const int state = host->views.GetCurrentDeviceState();
    if (state == video_state::kRecord || state == video_state::kTimeShift) {
      CResHolder* res = GetResHolder();
      const CString caption = SkinText(res, kRecordText) + L"/" + SkinText(res, kTimeShiftText);
      if (host->boxes.ShowMessageBox(SkinText(res, kAskText), caption, MB_OKCANCEL, nullptr, FALSE) == IDCANCEL) return;
    }
  }
  BaseProgramInfo* station = Station();
  if (station == nullptr) return;
  // A device already in preview goes straight to tuning. For StartPreview only 1 is success; any
  // other result leaves the station untuned.
  if (host->views.GetCurrentDeviceState() != video_state::kPreview && host->tuning.StartPreview(&m_rcVideo) != 1) return;
  UpdateButtonStates();
  // The preview start may have reloaded the list: fetch the station again.
  if ((station = Station()) != nullptr) TuneStation(*station, true);
}

void CRadioProgInfoPage::TimeShift() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  // The result is not needed: time shift goes on whether or not the input had to change. The
  // station is looked up after this call because the list may be a different one by then.
  BringInputUp();
  if (Station() == nullptr || host->tuning.StartTimeShift(&m_rcVideo) != 1) return;
  UpdateButtonStates();
  if (BaseProgramInfo* station = Station()) TuneStation(*station, false);
}

void CRadioProgInfoPage::Delete() {
  const PageHost* host = Host();
  BaseProgramInfo* station = Station();
  ProgramInfos* list = host != nullptr ? host->tuning.GetCurrentProgramList() : nullptr;
  if (station == nullptr || list == nullptr) return;
  CMorlControl* control = GetControl();
  const int device = host->views.GetCurrentDeviceId();
  const BaseProgramInfo* current = control != nullptr ? control->GetProgramInfo(device) : nullptr;
  // Either sign is enough: the programme id kept by tuning, or the programme the device itself
  // reports.
  const bool playing = station->GetUid() == host->tuning.GetCurrentProgramId() ||
                       (current != nullptr && current->GetUid() == station->GetUid());
  if (playing && control != nullptr) {
    // The device moves to another station before this one goes.
    if (BaseProgramInfo* next = StationAfter(*list, station->GetUid(), host->tuning.GetProgramLookupMode())) {
      control->SetProgram(device, *next, TRUE, morl_codes::kPreview);
      host->tuning.SetCurrentProgramId(next->GetUid());
    }
  }
  // The successor had to be found before this, as StationAfter searches from the uid being
  // deleted. From here on the station pointer is not used.
  list->DeleteProgram(station);
  m_nStationUid = -1;
  GetLinker()->ActivatePreviousPage();
}

BOOL CRadioProgInfoPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kListen: Listen(); return TRUE;
    case kTimeShift: TimeShift(); return TRUE;
    case kDelete: Delete(); return TRUE;
    case ids::kBtnChannelDown:
    case ids::kBtnChannelUp: {
      // The base class changes the channel, so the current programme id must be read after this
      // call, not before.
      const BOOL handled = CMorlPage::OnBtnClicked(id);
      const PageHost* host = Host();
      ProgramInfos* list = host != nullptr ? host->tuning.GetCurrentProgramList() : nullptr;
      if (list != nullptr) {
        try {
          ShowStation(list->Find(host->tuning.GetCurrentProgramId(), host->tuning.GetProgramLookupMode()));
        } catch (const std::invalid_argument&) {
          // No such programme: the old station stays shown.
        }
      }
      return handled;
    }
    default: return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CRadioProgInfoPage::OnCommand(UINT id) {
  const PageHost* host = Host();
  // The command is handled here only with a source present, in preview and outside zonview mode;
  // otherwise the base class gets it.
  if (id != kNextInput || host == nullptr || host->views.GetCurrentSourceKind() == 0 ||
      host->views.GetCurrentDeviceState() != video_state::kPreview || host->views.IsZonviewMode())
    return CMorlPage::OnCommand(id);
  SwitchToNextSource();
  // The new input is not a radio one, so this page gives way to the TV menu page, except in multi
  // view, where it stays. Nothing of the page is touched after the replacement.
  if (!host->views.IsRadioMode()) {
    if (!host->views.IsMultiView()) GetLinker()->ReplaceActivatedPage(kTvMenuPage);
    return TRUE;
  }
  if (CMorlControl* control = GetControl()) {
    const int device = host->views.GetCurrentDeviceId();
    ZANTITV::DEVICE::InSourceEntry input;
    // The kind follows the new input, since BringInputUp and UpdateTuneButtons compare the device
    // against it. A failed read keeps the old kind.
    if (control->GetCurrentInSource(&input, device)) m_nStationKind = input.m_SourceKind;
    if (const BaseProgramInfo* current = control->GetProgramInfo(device)) ShowStation(current);
  }
  ShowCtrl(kProvider, SW_HIDE);
  ShowCtrl(kScrambled, SW_HIDE);
  UpdateButtonStates();
  return TRUE;
}

// --- keys and colours ---

BOOL CRadioProgInfoPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  const PageHost* host = Host();
  // Left and right are consumed without moving the focus.
  if (focus == nullptr || host == nullptr || key == VK_LEFT || key == VK_RIGHT) return TRUE;
  CWnd* video = host->views.GetCurrentVideoWindow();
  // With a blank device or in radio mode the video window is left out of the round: up from listen
  // goes to delete and down from delete goes to listen. Otherwise both lead to the video window.
  const bool toButtons = host->views.GetCurrentDeviceState() == video_state::kBlank || host->views.IsRadioMode();
  auto focusOn = [](CWnd* wnd) {
    if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) wnd->SetFocus();
  };
  if (key == VK_UP) {
    if (Is(focus, video)) focusOn(GetCtrl(kAboveVideo));
    else if (Is(focus, GetCtrl(kListen))) focusOn(toButtons ? GetCtrl(kDelete) : video);
    else return CMorlPage::OnKeyDown(key, repeat, flags);
    return TRUE;
  }
  if (Is(focus, video)) focusOn(GetCtrl(kListen));
  else if (Is(focus, GetCtrl(kDelete))) focusOn(toButtons ? GetCtrl(kListen) : video);
  else if (CWnd* frame = GetFrameWnd()) focusOn(frame->GetNextDlgTabItem(focus, FALSE));
  return TRUE;
}

HBRUSH CRadioProgInfoPage::OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) {
  if (control != nullptr)
    for (UINT id : kGreyLabels)
      if (control->GetDlgCtrlID() == static_cast<int>(id)) {
        dc->SetTextColor(kGrey);
        dc->SetBkMode(TRANSPARENT);
        return nullptr;
      }
  return CMorlPage::OnCtlColor(dc, control, ctlType);
}
