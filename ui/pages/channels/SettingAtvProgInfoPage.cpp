// SettingAtvProgInfoPage.cpp: the analog channel properties page over the control layer, the
// current source's channel list and the page's skinned fields.
#include "ui/pages/channels/SettingAtvProgInfoPage.h"

#include <stdexcept>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
using namespace zanti::channels;

namespace {
constexpr int kTitleText = 106, kRangeText = 1008, kNumberCaption = 156, kValueCaption = 180;
constexpr DWORD kAutoTuneSettleMs = 100;
constexpr UINT kEditLostFocus = 0x200, kComboChoice = 1;

// The list's record of `uid`, null when the list has none (or it is off): the search throws.
BaseProgramInfo* RecordOf(ProgramInfos* list, int uid, int lookupMode) {
  if (list == nullptr) return nullptr;
  try {
    return list->Find(uid, lookupMode);
  } catch (const std::invalid_argument&) {
    return nullptr;
  }
}
}  // namespace

CSettingAtvProgInfoPage::CSettingAtvProgInfoPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

ProgramInfos* CSettingAtvProgInfoPage::CurrentList() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  ZANTITV::PROGRAM::ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (collector == nullptr || config == nullptr) return nullptr;
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key == nullptr) return nullptr;
  CString fileName;
  config->GetProgramInfoFileName(key, host->views.GetCurrentSourceKind(), fileName, 0);
  key.reset();
  try {
    return collector->FindProgramInfos(fileName);
  } catch (const std::invalid_argument&) {
    return nullptr;  // no list stored for this device and source
  }
}

BOOL CSettingAtvProgInfoPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  ShowBkgTitle(TRUE, kTitleText);
  ShowBkgSubtitle(TRUE, kTitleText);
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr) return TRUE;
  m_nDevice = host->views.GetCurrentDeviceId();
  for (int i = 0; i < kColorControls; ++i) {
    ColorRange& r = m_Ranges[i];
    r = ColorRange{};
    m_bRangeKnown[i] =
        control->GetColorControlRange(m_nDevice, i, &r.minimum, &r.maximum, &r.step, &r.byDefault, &r.flags) != FALSE;
  }
  // The record is looked up again: a new scan may have replaced the list that held it.
  ProgramInfos* list = CurrentList();
  const BaseProgramInfo* current =
      RecordOf(list, host->tuning.GetCurrentProgramId(), host->tuning.GetProgramLookupMode());
  if (m_pRecord != nullptr && current == m_pRecord && host->tuning.GetCurrentProgramId() == m_nRecordUid) {
    ShowValues();  // shown again for the same channel: the unsaved edits stay
    ApplyNoiseReduction();
  } else {
    LoadChannel();
  }
  FillStandards();
  FillAudioModes();

  ClearScrollRows();
  AddScrollRow(kNumberField, {3476});
  AddScrollRow(kNameField, {3478});
  AddScrollRow(kStandardCombo, {3480});
  AddScrollRow(kOverscanCheck, {3482, kOverscanField, kOverscanUp, kOverscanDown});
  AddScrollRow(kAudioCombo, {3724});
  for (UINT i = 0; i < kColorControls; ++i) AddScrollRow(kColorField + i, {3483 + i, kColorUp + i, kColorDown + i});
  AddScrollRow(kFineTuneField, {3506, kFineTuneUp, kFineTuneDown, kAutoFineTune});
  AddScrollRow(kNoiseCheck, {});
  if (CUiCtrlList* list = GetCtrlList()) {
    const int index = list->FindCtrlIndex(kScrollUpButton);
    if (index >= 0) SetScrollAreaBottom(list->GetAt(index)->y);
  }

  CMorlConfigure* config = GetConfigure();
  if (auto key = config != nullptr ? config->OpenDeviceKey(host->views.GetCurrentDeviceName()) : nullptr) {
    DWORD overscan = 0, color = 0;
    if (config->GetGlobalAnalogOverscan(key, &overscan) == ERROR_SUCCESS && overscan != 0)
      for (UINT id : {kOverscanCheck, kOverscanField, kOverscanUp, kOverscanDown}) EnableCtrl(id, FALSE);
    const bool globalColor = config->GetGlobalAnalogColor(key, &color) == ERROR_SUCCESS && color != 0;
    for (UINT i = 0; i < kColorControls; ++i)
      if (globalColor || !m_bRangeKnown[i])
        for (UINT id : {kColorField + i, kColorUp + i, kColorDown + i}) EnableCtrl(id, FALSE);
  }
  return TRUE;
}

void CSettingAtvProgInfoPage::Deactivated() {
  CMorlPage::Deactivated();
  ShowBkgTitle(FALSE, kTitleText);
  ShowBkgSubtitle(FALSE, kTitleText);
}

void CSettingAtvProgInfoPage::LoadChannel() {
  m_pRecord = nullptr;
  m_Swap = NumberSwap{};
  const PageHost* host = Host();
  ProgramInfos* list = CurrentList();
  if (host == nullptr || list == nullptr) return;
  m_nRecordUid = host->tuning.GetCurrentProgramId();
  m_nDevice = host->views.GetCurrentDeviceId();
  m_pRecord = RecordOf(list, m_nRecordUid, host->tuning.GetProgramLookupMode());
  if (m_pRecord == nullptr) return;  // no current channel in the list: the fields stay empty
  const int overlay = host->views.GetVideoRender() == 1 ? 1 : 0;
  const CString device = host->views.GetCurrentDeviceName();
  if (!m_pRecord->FindVideoSettings(overlay, device, &m_Edit.video)) {
    m_Edit.video = ZANTITV::PROGRAM::DeviceVideoSettings{};
    m_Edit.video.devicename = device;
    for (int i = 0; i < kColorControls; ++i) ColorValue(m_Edit.video, i) = m_Ranges[i].byDefault;
    m_pRecord->SetDeviceVideoSettings(overlay, m_Edit.video);
  }
  m_Edit.number = m_pRecord->GetChNo();
  m_Edit.name = m_pRecord->GetDisplayName();
  m_Edit.videoStandard = m_pRecord->GetTVFormat();
  m_Edit.overscan = m_pRecord->overscan;
  m_Edit.audioMode = m_pRecord->GetAudioMode();
  m_nBaseFrequency = m_pRecord->GetBaseFrequency();
  m_Edit.fineTune = m_pRecord->GetFrequencyOffset() / kFineTuneKhz;
  ShowValues();
  ApplyNoiseReduction();
}

void CSettingAtvProgInfoPage::ShowNumber(UINT id, int value) {
  CString text;
  text.Format(L"%d", value);
  if (CWnd* wnd = GetCtrl(id)) wnd->SetWindowText(text);
}

void CSettingAtvProgInfoPage::ShowValues() {
  if (CWnd* wnd = GetCtrl(kNumberField)) wnd->SetWindowText(m_Edit.number);
  if (CWnd* wnd = GetCtrl(kNameField)) wnd->SetWindowText(m_Edit.name);
  ShowNumber(kOverscanField, m_Edit.overscan);
  EnableOverscanCtrls(m_Edit.overscan != 0);
  for (UINT i = 0; i < kColorControls; ++i) ShowNumber(kColorField + i, ColorValue(m_Edit.video, static_cast<int>(i)));
  ShowNumber(kFineTuneField, m_Edit.fineTune);
}

void CSettingAtvProgInfoPage::EnableOverscanCtrls(bool on) {
  if (auto* check = dynamic_cast<CCheckBox*>(GetCtrl(kOverscanCheck))) check->SetCheck(on ? 1 : 0);
  for (UINT id : {kOverscanField, kOverscanUp, kOverscanDown}) EnableCtrl(id, on ? TRUE : FALSE);
}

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
    combo->SetItemData(row, VideoStandardFromName(name));
    if (static_cast<int>(VideoStandardFromName(name)) == m_Edit.videoStandard) combo->SetCurSel(row);
  }
}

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

void CSettingAtvProgInfoPage::ApplyOverscan() {
  ShowNumber(kOverscanField, m_Edit.overscan);
  if (CMorlControl* control = GetControl()) control->SetOverScanSize(m_nDevice, m_Edit.overscan);
}

void CSettingAtvProgInfoPage::ApplyColor(int i) {
  const int value = ColorValue(m_Edit.video, i);
  ShowNumber(kColorField + static_cast<UINT>(i), value);
  if (CMorlControl* control = GetControl()) control->SetColorControlValues(m_nDevice, i, value, 2);
}

void CSettingAtvProgInfoPage::TuneFineStep(int step) {
  ShowNumber(kFineTuneField, step);
  if (CMorlControl* control = GetControl())
    control->SetInChannel(m_nDevice, static_cast<DWORD>(TunedFrequency(m_nBaseFrequency, step)));
}

void CSettingAtvProgInfoPage::AutoFineTune() {
  CMorlControl* control = GetControl();
  if (control == nullptr) return;
  LONG best = 0;
  int bestStep = 0;
  for (int step = kFineTuneMin; step <= kFineTuneMax; ++step) {
    TuneFineStep(step);
    if (CWnd* wnd = GetCtrl(kFineTuneField)) wnd->UpdateWindow();
    Sleep(kAutoTuneSettleMs);
    LONG present = 0, level = 0, lock = 0;
    if (control->GetSignalPresent(m_nDevice, &present, &level, &lock) && level > best) {
      best = level;
      bestStep = step;
    }
  }
  m_Edit.fineTune = bestStep;
  TuneFineStep(bestStep);
}

BOOL CSettingAtvProgInfoPage::OnBtnClicked(UINT id) {
  const bool colorUp = id >= kColorUp && id < kColorUp + kColorControls;
  if (colorUp || (id >= kColorDown && id < kColorDown + kColorControls)) {
    const int i = static_cast<int>(id - (colorUp ? kColorUp : kColorDown));
    if (!m_bRangeKnown[i]) return TRUE;
    ColorValue(m_Edit.video, i) = StepColor(ColorValue(m_Edit.video, i), m_Ranges[i], colorUp);
    ApplyColor(i);
    return TRUE;
  }
  switch (id) {
    case ids::kBtnChannelDown:
    case ids::kBtnChannelUp: {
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
    case kOverscanCheck: {
      auto* check = dynamic_cast<CCheckBox*>(GetCtrl(kOverscanCheck));
      const bool on = check != nullptr && check->GetCheck() != 0;
      m_Edit.overscan = on ? kOverscanDefault : 0;
      EnableOverscanCtrls(on);
      ApplyOverscan();
      return TRUE;
    }
    case kScrollDownButton: ScrollDown(TRUE); return TRUE;
    case kScrollUpButton: ScrollUp(TRUE); return TRUE;
    case kDefaultButton:
      ApplyChannelSettings(kApplyDefaults);
      m_bResetNumbers = true;
      return TRUE;
    case kOkButton:
    case kCancelButton:
      ApplyChannelSettings(id == kOkButton ? kApplyToRecord : kApplyNothing);
      m_bResetNumbers = false;
      m_Swap = NumberSwap{};  // an exchange found on this visit never reaches a later OK
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

void CSettingAtvProgInfoPage::ApplyChannelSettings(int mode) {
  if (mode == kApplyDefaults) {
    for (int i = 0; i < kColorControls; ++i) {
      if (!m_bRangeKnown[i]) continue;
      ColorValue(m_Edit.video, i) = m_Ranges[i].byDefault;
      ApplyColor(i);
    }
    m_Edit.fineTune = 0;
    TuneFineStep(0);
    m_Edit.overscan = kOverscanDefault;
    EnableOverscanCtrls(true);
    ApplyOverscan();
    m_Edit.video.NREnabled = 0;
    if (auto* check = dynamic_cast<CCheckBox*>(GetCtrl(kNoiseCheck))) check->SetCheck(0);
    if (m_pRecord != nullptr) {
      m_Edit.number = m_pRecord->GetOrgChNo();
      m_Edit.name = m_pRecord->GetProgramName();
    }
    if (CWnd* wnd = GetCtrl(kNumberField)) wnd->SetWindowText(m_Edit.number);
    if (CWnd* wnd = GetCtrl(kNameField)) wnd->SetWindowText(m_Edit.name);
    return;
  }
  if (mode != kApplyToRecord || m_pRecord == nullptr) return;
  const PageHost* host = Host();
  ApplyChannelEdit(*m_pRecord, m_Edit, host != nullptr && host->views.GetVideoRender() == 1 ? 1 : 0);
  ProgramInfos* list = CurrentList();
  if (list == nullptr) return;
  ExchangeNumbers(*list, m_Swap, m_Edit.number);
  if (m_bResetNumbers) ResetChannelNumbers(*list);
}

void CSettingAtvProgInfoPage::RefuseValue(UINT id, int low, int high, int captionId, int previous) {
  CString format, text, caption;
  if (CResHolder* res = GetResHolder()) {
    res->LoadStrById(kRangeText, &format);
    res->LoadStrById(captionId, &caption);
  }
  text.Format(format.GetString(), low, high);
  if (const PageHost* host = Host()) host->boxes.ShowMessageBox(text, caption, MB_OK, nullptr, FALSE);
  if (id != kNumberField) ShowNumber(id, previous);
  if (CWnd* wnd = GetCtrl(id)) wnd->SetFocus();
}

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
      RefuseValue(id, kChannelNumberMin, kChannelNumberMax, kNumberCaption, 0);
    }
    CString previous, name;
    const PageHost* host = Host();
    ProgramInfos* list = CurrentList();
    if (host != nullptr && list != nullptr && host->tuning.GetCurrentProgramName(&previous, &name))
      m_Swap = FindNumberSwap(*list, m_Edit.number, previous);
    wnd->SetWindowText(m_Edit.number);
  } else if (id == kNameField) {
    m_Edit.name = text;
  } else if (id == kOverscanField) {
    if (!ParseRangedNumber(text, kOverscanMin, kOverscanMax, 0, &value))
      return RefuseValue(id, kOverscanMin, kOverscanMax, kValueCaption, m_Edit.overscan);
    m_Edit.overscan = value;
    ApplyOverscan();
  } else if (id >= kColorField && id < kColorField + kColorControls) {
    const int i = static_cast<int>(id - kColorField);
    if (!m_bRangeKnown[i]) return ShowNumber(id, ColorValue(m_Edit.video, i));
    const ColorRange& r = m_Ranges[i];
    if (!ParseRangedNumber(text, r.minimum, r.maximum, 0, &value))
      return RefuseValue(id, r.minimum, r.maximum, kValueCaption, ColorValue(m_Edit.video, i));
    ColorValue(m_Edit.video, i) = value;
    ApplyColor(i);
  } else if (id == kFineTuneField) {
    if (!ParseRangedNumber(text, kFineTuneMin, kFineTuneMax, 0, &value))
      return RefuseValue(id, kFineTuneMin, kFineTuneMax, kValueCaption, m_Edit.fineTune);
    m_Edit.fineTune = value;
    TuneFineStep(value);
  }
}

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
    if (code == kEditLostFocus &&
        (id == kNumberField || id == kNameField || id == kOverscanField || id == kFineTuneField ||
         (id >= kColorField && id < kColorField + kColorControls))) {
      CommitField(id);
      return TRUE;
    }
    if (code == kComboChoice && (id == kStandardCombo || id == kAudioCombo)) OnComboChoice(id);
  }
  if (message == WM_SETCURSOR) {
    CString text;
    if (GetScrollPosText(reinterpret_cast<HWND>(wParam), text))
      if (CWnd* label = GetCtrl(kRowLabel)) label->SetWindowText(text);
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingAtvProgInfoPage::OnCommand(UINT id) { return id == ids::kCmdNextSource ? TRUE : CMorlPage::OnCommand(id); }
