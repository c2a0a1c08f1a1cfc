// SettingAtvProgInfoPage.cpp: the analog channel properties page over the control layer, the
// current source's channel list and the page's skinned fields.
#include "ui/pages/channels/SettingAtvProgInfoPage.h"

#include <stdexcept>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/channels/ChannelRecord.h"
#include "ui/pages/channels/ProgInfoFields.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
using namespace zanti::channels;

namespace {
constexpr int kTitleText = 106, kNumberCaption = 156, kValueCaption = 180;
// Wait after each trial step of the automatic fine tuning, before the signal level is read.
constexpr DWORD kAutoTuneSettleMs = 100;
// These are the high words of WM_COMMAND: 0x200 is EN_KILLFOCUS from an edit field and 1 is
// CBN_SELCHANGE from a combo box.
constexpr UINT kEditLostFocus = 0x200, kComboChoice = 1;
using Page = CSettingAtvProgInfoPage;
// Filled by position, so the order must match the fields of ProgInfoControls. The colour ids are
// the first of consecutive runs: picture value 2 has field 3491, up arrow 3497 and down arrow
// 3503.
constexpr ProgInfoControls kControls{Page::kNumberField,   Page::kNameField,  Page::kOverscanCheck,
                                     Page::kOverscanField, Page::kOverscanUp, Page::kOverscanDown,
                                     Page::kColorField,    Page::kColorUp,    Page::kColorDown};
}  // namespace

CSettingAtvProgInfoPage::CSettingAtvProgInfoPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

// Looked up afresh at each use, since the current source and its list can change while the page
// object lives on.
ProgramInfos* CSettingAtvProgInfoPage::CurrentList() { return CurrentSourceList(Host(), GetConfigure()); }

// The order matters: the device and its colour ranges come before the channel, whose loading uses
// both, and the combo boxes come after it, since they select their rows from m_Edit. Without a
// host or control layer the page still opens, but with nothing loaded.
BOOL CSettingAtvProgInfoPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  ShowBkgTitle(TRUE, kTitleText);
  ShowBkgSubtitle(TRUE, kTitleText);
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr) return TRUE;
  m_nDevice = host->views.GetCurrentDeviceId();
  ReadColorRanges(*control, m_nDevice, m_Ranges, m_bRangeKnown);
  if (IsCurrentRecord(*host, CurrentList(), m_pRecord, m_nRecordUid)) {
    ShowValues();  // shown again for the same channel: the unsaved edits stay
    ApplyNoiseReduction();
  } else {
    LoadChannel();
  }
  FillStandards();
  FillAudioModes();

  // Activation runs at every showing of the page, so the old rows are dropped before they are
  // added again. A row lists its main control first, then the caption and buttons that belong to
  // it.
  ClearScrollRows();
  AddScrollRow(kNumberField, {3476});
  AddScrollRow(kNameField, {3478});
  AddScrollRow(kStandardCombo, {3480});
  AddScrollRow(kOverscanCheck, {3482, kOverscanField, kOverscanUp, kOverscanDown});
  AddScrollRow(kAudioCombo, {3724});
  for (UINT i = 0; i < kColorControls; ++i) AddScrollRow(kColorField + i, {3483 + i, kColorUp + i, kColorDown + i});
  AddScrollRow(kFineTuneField, {3506, kFineTuneUp, kFineTuneDown, kAutoFineTune});
  AddScrollRow(kNoiseCheck, {});
  EndScrollAreaAt(*this, kScrollUpButton);

  CMorlConfigure* config = GetConfigure();
  if (auto key = config != nullptr ? config->OpenDeviceKey(host->views.GetCurrentDeviceName()) : nullptr) {
    DWORD overscan = 0, color = 0;
    // A setting that cannot be read counts as not global, which leaves the channel's own control
    // usable. Any non-zero value counts as global.
    const bool globalOverscan = config->GetGlobalAnalogOverscan(key, &overscan) == ERROR_SUCCESS && overscan != 0;
    const bool globalColor = config->GetGlobalAnalogColor(key, &color) == ERROR_SUCCESS && color != 0;
    DisableFixedControls(*this, kControls, globalOverscan, globalColor, m_bRangeKnown);
  }
  return TRUE;
}

// The edits are not stored or cleared here. They stay in m_Edit, which is what lets Activated show
// them again for the same channel.
void CSettingAtvProgInfoPage::Deactivated() {
  CMorlPage::Deactivated();
  ShowBkgTitle(FALSE, kTitleText);
  ShowBkgSubtitle(FALSE, kTitleText);
}

// Replaces everything held for the previous channel, unsaved edits included. The number exchange
// is cleared first because it refers to the number typed for the old channel.
void CSettingAtvProgInfoPage::LoadChannel() {
  m_Swap = NumberSwap{};
  m_pRecord = LoadCurrentRecord(Host(), CurrentList(), m_Ranges, m_nRecordUid, m_nDevice, m_Edit);
  if (m_pRecord == nullptr) return;  // no current channel in the list: the fields stay empty
  m_Edit.videoStandard = m_pRecord->GetTVFormat();
  m_nBaseFrequency = m_pRecord->GetBaseFrequency();
  // The record holds the offset as a frequency while the page works in steps: an offset of three
  // times kFineTuneKhz shows as 3. The base frequency is kept apart, so that later steps start
  // from it.
  m_Edit.fineTune = m_pRecord->GetFrequencyOffset() / kFineTuneKhz;
  ShowValues();
  ApplyNoiseReduction();
}

void CSettingAtvProgInfoPage::ShowValues() {
  ShowEditValues(*this, kControls, m_Edit);
  // Fine tuning is written separately because kControls carries no id for it.
  ShowNumber(*this, kFineTuneField, m_Edit.fineTune);
}

// Brings the check box and the device in line with m_Edit. Without a control layer, supported
// stays 0 and the early return is taken, which is why control can be used unchecked at the end.
void CSettingAtvProgInfoPage::ApplyNoiseReduction() {
  CMorlControl* control = GetControl();
  LONG supported = 0;
  if (control != nullptr) control->IsNoiseReductionSupported(m_nDevice, &supported);
  m_bNoiseSupported = supported != 0 ? 1 : 0;
  auto* check = dynamic_cast<CCheckBox*>(GetCtrl(kNoiseCheck));
  if (!m_bNoiseSupported) {
    EnableCtrl(kNoiseCheck, FALSE);
    return;
  }
  if (check != nullptr) check->SetCheck(m_Edit.video.NREnabled);
  control->EnableNoiseReduction(m_nDevice, m_Edit.video.NREnabled);
}

// Offers the standards of the country stored for the device. If none equals the edited standard,
// no row is selected here.
void CSettingAtvProgInfoPage::FillStandards() {
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kStandardCombo));
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (combo == nullptr || host == nullptr || config == nullptr || host->tuning.GetProgramCollector() == nullptr) return;
  DWORD country = 0;
  if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
    config->GetCountryCode(key, &country);
  }
  combo->ResetContent();
  for (const CString& name : host->tuning.GetProgramCollector()->GetCountryTvOuts(static_cast<int>(country))) {
    const int row = combo->AddString(name);
    // The row carries the standard's numeric value, so OnComboChoice can pass it to the tuner
    // without translating the name back.
    combo->SetItemData(row, VideoStandardFromName(name));
    if (static_cast<int>(VideoStandardFromName(name)) == m_Edit.videoStandard) combo->SetCurSel(row);
  }
}

// Uses the country the device reports, whereas FillStandards reads the stored one. The list of
// modes follows from that country's audio standard.
void CSettingAtvProgInfoPage::FillAudioModes() {
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kAudioCombo));
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (combo == nullptr || host == nullptr || control == nullptr || host->tuning.GetProgramCollector() == nullptr)
    return;
  const int standard = host->tuning.GetProgramCollector()->GetCountryAudioStandard(control->GetStateCountry(m_nDevice));
  combo->ResetContent();
  CResHolder* res = GetResHolder();
  for (const AudioModeItem& item : AudioModeItems(standard)) {
    CString text;
    if (res != nullptr) res->LoadStrById(item.textId, &text);
    const int row = combo->AddString(text);
    combo->SetItemData(row, static_cast<DWORD_PTR>(item.value));
    if (item.value == m_Edit.audioMode) combo->SetCurSel(row);
  }
}

// The qualified name is needed: inside the class, a plain ApplyOverscan would find this member and
// hide the free function.
void CSettingAtvProgInfoPage::ApplyOverscan() {
  zanti::channels::ApplyOverscan(*this, kControls, m_nDevice, m_Edit.overscan);
}

// Shows and tunes a step without storing it in m_Edit, which lets AutoFineTune try steps freely.
// The frequency is worked out from the base each time, so step 3 followed by step 4 gives base
// plus 4 steps, not plus 7.
void CSettingAtvProgInfoPage::TuneFineStep(int step) {
  ShowNumber(*this, kFineTuneField, step);
  if (CMorlControl* control = GetControl())
    control->SetInChannel(m_nDevice, static_cast<DWORD>(TunedFrequency(m_nBaseFrequency, step)));
}

// Tries all steps from kFineTuneMin to kFineTuneMax and keeps the one with the highest signal
// level. It runs on the user-interface thread and sleeps at each step, so the window does not
// respond until it is done.
void CSettingAtvProgInfoPage::AutoFineTune() {
  CMorlControl* control = GetControl();
  if (control == nullptr) return;
  LONG best = 0;
  int bestStep = 0;
  for (int step = kFineTuneMin; step <= kFineTuneMax; ++step) {
    TuneFineStep(step);
    // The loop does not return to the message loop, so without this immediate repaint the field
    // would not show the step being tried.
    if (CWnd* wnd = GetCtrl(kFineTuneField)) wnd->UpdateWindow();
    Sleep(kAutoTuneSettleMs);
    LONG present = 0, level = 0, lock = 0;
    // The comparison is strict, so the earlier step wins a tie: levels 40, 55, 55 pick the second
    // step. If no level is above 0, best stays 0 and the result is step 0, the base frequency.
    if (control->GetSignalPresent(m_nDevice, &present, &level, &lock) && level > best) {
      best = level;
      bestStep = step;
    }
  }
  m_Edit.fineTune = bestStep;
  // The loop leaves the tuner on its last step, so the chosen one has to be tuned again.
  TuneFineStep(bestStep);
}

BOOL CSettingAtvProgInfoPage::OnBtnClicked(UINT id) {
  if (StepColorButton(*this, kControls, id, m_nDevice, m_Ranges, m_bRangeKnown, m_Edit.video)) return TRUE;
  switch (id) {
    case ids::kBtnChannelDown:
    case ids::kBtnChannelUp: {
      // The base class handles the channel button first; LoadChannel then reads whichever channel
      // is current afterwards.
      const BOOL handled = CMorlPage::OnBtnClicked(id);
      LoadChannel();
      return handled;
    }
    case kOverscanUp:
    case kOverscanDown:
      m_Edit.overscan = StepOverscan(m_Edit.overscan, id == kOverscanUp);
      ApplyOverscan();
      return TRUE;
    case kFineTuneUp:
    case kFineTuneDown:
      m_Edit.fineTune = StepFineTune(m_Edit.fineTune, id == kFineTuneUp);
      TuneFineStep(m_Edit.fineTune);
      return TRUE;
    case kAutoFineTune: AutoFineTune(); return TRUE;
    case kNoiseCheck:
      if (auto* check = dynamic_cast<CCheckBox*>(GetCtrl(kNoiseCheck))) m_Edit.video.NREnabled = check->GetCheck() ? 1 : 0;
      if (CMorlControl* control = GetControl()) control->EnableNoiseReduction(m_nDevice, m_Edit.video.NREnabled);
      return TRUE;
    case kOverscanCheck: m_Edit.overscan = ToggleOverscan(*this, kControls, m_nDevice); return TRUE;
    case kScrollDownButton: ScrollDown(TRUE); return TRUE;
    case kScrollUpButton: ScrollUp(TRUE); return TRUE;
    // Resets the page and the device but not the record. The flag remembers the reset until OK,
    // where SaveNumbers receives it.
    case kDefaultButton:
      ApplyChannelSettings(kApplyDefaults);
      m_bResetNumbers = true;
      return TRUE;
    case kOkButton:
    case kCancelButton:
      // Must run before the flag and the exchange are cleared, because storing the record reads
      // both. For Cancel the mode matches neither branch of ApplyChannelSettings, so the record is
      // left as it was.
      ApplyChannelSettings(id == kOkButton ? kApplyToRecord : kApplyNothing);
      m_bResetNumbers = false;
      m_Swap = NumberSwap{};  // an exchange found on this visit never reaches a later OK
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

// The defaults branch changes m_Edit, the fields and the device, then returns before the record is
// written. Writing needs kApplyToRecord and a loaded record; any other mode does nothing.
void CSettingAtvProgInfoPage::ApplyChannelSettings(int mode) {
  if (mode == kApplyDefaults) {
    ResetColors(*this, kControls, m_nDevice, m_Ranges, m_bRangeKnown, m_Edit.video);
    m_Edit.fineTune = 0;
    TuneFineStep(0);
    m_Edit.overscan = kOverscanDefault;
    EnableOverscanCtrls(*this, kControls, true);
    ApplyOverscan();
    m_Edit.video.NREnabled = 0;
    if (auto* check = dynamic_cast<CCheckBox*>(GetCtrl(kNoiseCheck))) check->SetCheck(0);
    ResetNumberAndName(*this, kControls, m_pRecord, m_Edit);
    return;
  }
  if (mode != kApplyToRecord || m_pRecord == nullptr) return;
  const PageHost* host = Host();
  ApplyChannelEdit(*m_pRecord, m_Edit, host != nullptr && host->views.GetVideoRender() == 1 ? 1 : 0);
  SaveNumbers(CurrentList(), m_Swap, m_Edit.number, m_bResetNumbers);
}

// Takes over the text of a field that lost the focus. A refused fine tuning value returns before
// m_Edit and the tuner are touched, so the last good step stays in force.
void CSettingAtvProgInfoPage::CommitField(UINT id) {
  CWnd* wnd = GetCtrl(id);
  if (wnd == nullptr) return;
  CString text;
  wnd->GetWindowText(text);
  int value = 0;
  if (id == kNumberField) {
    if (ParseRangedNumber(text, kChannelNumberMin, kChannelNumberMax, 3, &value)) {
      m_Edit.number = text;
    } else {
      RefuseValue(*this, kControls, id, kChannelNumberMin, kChannelNumberMax, kNumberCaption, 0);
    }
    FindTypedNumberSwap(Host(), CurrentList(), m_Edit.number, m_Swap);
    // Runs for a refused number too: m_Edit.number still holds the last accepted text, so the
    // field returns to it.
    wnd->SetWindowText(m_Edit.number);
  } else if (id == kNameField) {
    m_Edit.name = text;
  } else if (id == kFineTuneField) {
    if (!ParseRangedNumber(text, kFineTuneMin, kFineTuneMax, 0, &value))
      return RefuseValue(*this, kControls, id, kFineTuneMin, kFineTuneMax, kValueCaption, m_Edit.fineTune);
    m_Edit.fineTune = value;
    TuneFineStep(value);
  } else {
    CommitPictureField(*this, kControls, id, text, m_nDevice, m_Ranges, m_bRangeKnown, m_Edit);
  }
}

// An audio mode is just kept for OK, while a new video standard is also sent to the tuner at once.
// A selection of -1 means no row and is ignored.
void CSettingAtvProgInfoPage::OnComboChoice(UINT id) {
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(id));
  if (combo == nullptr || combo->GetCurSel() < 0) return;
  const int value = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  if (id == kAudioCombo) {
    m_Edit.audioMode = value;
  } else {
    m_Edit.videoStandard = value;
    if (CMorlControl* control = GetControl()) control->SetTunerTVFormat(m_nDevice, value);
  }
}

BOOL CSettingAtvProgInfoPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // The end of the colour range is exclusive, since its ids run from kColorField to kColorField
    // + kColorControls - 1. A committed field ends the message here; a combo choice goes on to the
    // base class.
    if (code == kEditLostFocus &&
        (id == kNumberField || id == kNameField || id == kOverscanField || id == kFineTuneField ||
         (id >= kColorField && id < kColorField + kColorControls))) {
      CommitField(id);
      return TRUE;
    }
    if (code == kComboChoice && (id == kStandardCombo || id == kAudioCombo)) OnComboChoice(id);
  }
  // For WM_SETCURSOR, wParam is the handle of the window under the cursor, which is how the row to
  // label is found.
  if (message == WM_SETCURSOR) ShowScrollRowLabel(*this, reinterpret_cast<HWND>(wParam), kRowLabel);
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

// Answers the next-source command as handled without acting on it, so this page does not pass on a
// source change while a channel of the current source is being edited.
BOOL CSettingAtvProgInfoPage::OnCommand(UINT id) { return id == ids::kCmdNextSource ? TRUE : CMorlPage::OnCommand(id); }
