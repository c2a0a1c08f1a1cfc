// MpegFormatPage.cpp: the MPEG family's format details.
#include "ui/pages/record/MpegFormatPage.h"

#include <algorithm>
#include <cwchar>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/record/AudioRates.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/FormatRules.h"
#include "ui/pages/record/SettingsKeys.h"
#include "ui/pages/record/TimerRules.h"

namespace rules = zanti::record;

namespace {

// The positions of the profile's fields for Int and SetInt. LoadFormat reads and ChoicesInto
// writes through the same constants, so both sides stay in step.
constexpr size_t kWidth = 524, kHeight = 528, kVideoRate = 540, kAudioRate = 564, kAudioBitrate = 568;
// kHdInput is the input number the HD page uses twice: to read the stored source record and to ask
// for the MPEG-2 range. The other two are skin texts for the range message.
constexpr int kHdInput = 12, kRangeText = 1008, kRangeCaption = 244;

// Empty when the combo is missing or has no selection; ChoicesInto takes that as a sign to leave
// the stored value alone.
CString SelectedText(CBitmapComboBox* combo) {
  CString text;
  if (combo != nullptr && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
  return text;
}

// Reads the leading number and ignores what follows it; text without a number, or an empty field,
// gives 0.
int IntOf(const CString& text) { return static_cast<int>(std::wcstol(text, nullptr, 10)); }

// The rows into the list, the one of value selected, else the first.
void FillRates(CBitmapComboBox* combo, const std::vector<rules::RateRow>& rows, int value) {
  if (combo == nullptr) return;
  combo->ResetContent();
  int chosen = 0;
  for (const rules::RateRow& row : rows) {
    CString text;
    text.Format(L"%d", row.value);
    const int at = combo->AddString(text);
    if (row.value == value) chosen = at;
  }
  // An empty list gets no selection, so SelectedText returns nothing and saving keeps the
  // profile's value.
  combo->SetCurSel(rows.empty() ? -1 : chosen);
}

}  // namespace

CSettingAtvCfgRecordPageIIs::CSettingAtvCfgRecordPageIIs(int pageId, CPageLinker* linker, BOOL hd)
    : CSettingsPage(pageId, linker, Buttons{kOk, kCancel, 0}), m_bHd(hd) {}

BOOL CSettingAtvCfgRecordPageIIs::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  rules::DressSettingsPage(*this, TRUE, m_bHd ? 573 : rules::AnalogSettingsSubtitle(*this));
  // A code of 0 means no format has been opened yet, so the device's stored format is shown.
  // Otherwise the format already set is loaded with the device's full lists. A FALSE from the load
  // is passed on as the result of the activation.
  return LoadFormat(m_nFormatCode == 0);
}

void CSettingAtvCfgRecordPageIIs::Deactivated() {
  CSettingsPage::Deactivated();
  rules::DressSettingsPage(*this, FALSE, 115);
}

// Loads at once, so it also works on a page that is already active. The code stays set, and a
// later activation therefore loads this format instead of the device's.
void CSettingAtvCfgRecordPageIIs::OpenFormat(const Request& request) {
  m_nFormatCode = static_cast<UINT>(request.code);
  LoadFormat(FALSE);
}

// The HD page keeps its settings under a name of its own, whatever the format code, so they stay
// apart from the profile of the analog MPEG-2 format.
CString CSettingAtvCfgRecordPageIIs::ProfileName() const {
  return m_bHd ? CString(L"MPEG2_HD") : rules::FormatNameOf(static_cast<int>(m_nFormatCode));
}

BOOL CSettingAtvCfgRecordPageIIs::LoadFormat(BOOL fromDevice) {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return FALSE;
  if (fromDevice) {
    {
      // The inner block ends the key's life before the profile is read.
      const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
      if (key.get() == nullptr) return FALSE;
      config->GetSourceRecord(key, m_bHd ? kHdInput : 1, m_FormatName, FALSE);
    }
    const int bit = rules::FormatBitOf(m_FormatName);
    // A stored format outside the MPEG family becomes 0, with which SaveFormat and StoredDiffers
    // do nothing.
    m_nFormatCode = bit == rules::kBitMpeg1 || bit == rules::kBitMpeg2 || bit == rules::kBitVcd || bit == rules::kBitSvcd ||
                            bit == rules::kBitDvd
                        ? static_cast<UINT>(bit)
                        : 0;
  } else {
    m_FormatName = rules::FormatNameOf(static_cast<int>(m_nFormatCode));
  }
  config->GetRecordFormat(ProfileName(), m_Profile);  // a missing profile leaves the copy
  // The members are set before the lists are filled, because the fill functions use them to pick
  // the selected rows and to test the bit rate against the range.
  m_Width = m_Profile.Int(kWidth);
  m_Height = m_Profile.Int(kHeight);
  m_AudioRate = m_Profile.Int(kAudioRate);
  m_AudioBitrate = m_Profile.Int(kAudioBitrate);
  m_CurBitrate = m_Profile.Int(kVideoRate);
  if (fromDevice) {
    // Each mask is built from a single stored value, so each list shows just that value. The
    // device is not asked for its range on this path.
    FillResolutionList(rules::SizeMaskOf(m_Width, m_Height));
    FillAudioRateList(rules::SampleRateMaskOf(m_AudioRate));
    FillAudioBitrateList(rules::AudioBitrateMaskOf(m_AudioBitrate));
    SetVideoBitrateText(m_CurBitrate);
  } else {
    FillFormatLists();
  }
  return TRUE;
}

// Asks the device what it supports for the current format and video standard, then sets the lists,
// the bit rate range and the enabled controls from the answer. Without a configuration, control,
// host or device key the page stays as it was.
void CSettingAtvCfgRecordPageIIs::FillFormatLists() {
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (config == nullptr || control == nullptr || host == nullptr) return;
  DWORD ntsc = 0;
  {
    const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    if (key.get() == nullptr) return;
    config->GetIsNTSC(key, &ntsc);
  }
  m_bNtsc = ntsc == 1;
  const int device = host->views.GetCurrentDeviceId();
  const LONG standard = static_cast<LONG>(ntsc);
  // The w values are there because the calls demand them; nothing below reads them. audioRates
  // receives the audio bit rates and sampleRates the sampling rates.
  LONG sizes = 0, low = 0, high = 0, w[5] = {}, audioRates = 0, sampleRates = 0, w6 = 0, w7 = 0;
  bool fixedVideo = false;
  BOOL ok = FALSE;
  switch (m_nFormatCode) {
    case rules::kBitMpeg1:
      ok = control->GetMPEG1SupportFormat(device, standard, &sizes, &low, &high, &w[0], &w[1], &w[2], &w[3], &w[4],
                                          &audioRates, &sampleRates, &w6, &w7);
      break;
    case rules::kBitMpeg2:
      ok = m_bHd ? control->GetMPEG2SupportFormatEx(device, kHdInput, standard, &sizes, &low, &high, &w[0], &w[1], &w[2],
                                                    &w[3], &w[4], &audioRates, &sampleRates, &w6, &w7)
                 : control->GetMPEG2SupportFormat(device, standard, &sizes, &low, &high, &w[0], &w[1], &w[2], &w[3],
                                                  &w[4], &audioRates, &sampleRates, &w6, &w7);
      break;
    case rules::kBitVcd:
      ok = control->GetVCDSupportFormat(device, standard, &w[0], &audioRates, &sampleRates, &w6, &w7);
      // The VCD call reports neither size nor video rate, so they are set here. Equal bounds leave
      // one possible rate: a stored 2000 is out of range and is shown as 1152.
      sizes = 0x4;
      low = high = 1152;
      fixedVideo = true;
      break;
    case rules::kBitSvcd:
      ok = control->GetSVCDSupportFormat(device, standard, &low, &high, &audioRates, &w6, &w7);
      // For SVCD the device gives the rate bounds, while the size and the sample rate are fixed
      // here.
      sizes = 0x10;
      sampleRates = 2;
      fixedVideo = true;
      break;
    case rules::kBitDvd:
      ok = control->GetDVDSupportFormat(device, standard, &sizes, &low, &high, &w[0], &w[1], &w[2], &w[3], &w[4],
                                        &audioRates, &sampleRates, &w6, &w7);
      break;
    // With no known format there is nothing to ask, and lists and range keep their contents.
    default: return;
  }
  // A failed query gives empty lists and a range of 0 to 0, which HasRange reports as no range.
  // VCD and SVCD keep the values fixed above.
  if (!ok && !fixedVideo) sizes = low = high = audioRates = sampleRates = 0;
  // Sets both states, so controls disabled for VCD or SVCD come back when another format is opened
  // on the same page.
  for (UINT id : {kSizeCombo, kBitrateEdit, kUp, kDown, kAudioRateCombo, kAudioBitrateCombo}) EnableCtrl(id, !fixedVideo);
  // Has to follow the loop, which would otherwise enable the combo again for DVD.
  if (m_nFormatCode == rules::kBitDvd) EnableCtrl(kAudioRateCombo, FALSE);
  m_MaxBitrate = static_cast<int>(high);
  m_MinBitrate = static_cast<int>(low);
  FillResolutionList(sizes);
  const bool inRange = m_MinBitrate <= m_CurBitrate && m_CurBitrate <= m_MaxBitrate;
  // A stored rate outside the range gives way to a default. With 2000 to 8000 and a stored 9000,
  // the HD page shows 8000 and the analog page the middle, 5000.
  SetVideoBitrateText(inRange ? m_CurBitrate : m_bHd ? m_MaxBitrate : (m_MinBitrate + m_MaxBitrate) / 2);
  FillAudioRateList(sampleRates);
  FillAudioBitrateList(audioRates);
}

void CSettingAtvCfgRecordPageIIs::FillResolutionList(LONG mask) {
  auto* sizes = Ctrl<CBitmapComboBox>(kSizeCombo);
  if (sizes == nullptr) return;
  // Kept in the same order as the combo's entries, because SetDefaultBitrate uses the combo's
  // selection as an index into these rows.
  m_SizeRows = rules::SizeRowsOf(mask, true, rules::SizeOrder::kMpeg);
  sizes->ResetContent();
  for (const rules::SizeRow& row : m_SizeRows) sizes->AddString(row.text);
  sizes->SetCurSel(rules::SizeRowSelection(m_SizeRows, m_Width, m_Height, false, 0));
}

void CSettingAtvCfgRecordPageIIs::FillAudioRateList(LONG mask) {
  FillRates(Ctrl<CBitmapComboBox>(kAudioRateCombo), rules::SampleRateRowsOf(mask), m_AudioRate);
}

void CSettingAtvCfgRecordPageIIs::FillAudioBitrateList(LONG mask) {
  FillRates(Ctrl<CBitmapComboBox>(kAudioBitrateCombo), rules::AudioBitrateRowsOf(mask), m_AudioBitrate);
}

void CSettingAtvCfgRecordPageIIs::SetVideoBitrateText(int kbps) {
  CString text;
  text.Format(L"%d", kbps);
  if (CWnd* edit = GetCtrl(kBitrateEdit)) edit->SetWindowText(text);
}

// Shows the permitted range and changes nothing; the callers put the field and the value right
// afterwards.
void CSettingAtvCfgRecordPageIIs::Refuse() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  CResHolder* res = GetResHolder();
  host->boxes.ShowMessageBox(
      rules::FormatSkinInts(zanti::pages::SkinText(res, kRangeText), {m_MinBitrate, m_MaxBitrate}),
      zanti::pages::SkinText(res, kRangeCaption), MB_OK, nullptr, FALSE);
}

// Runs when the edit field loses the focus. A number within the range becomes the current rate;
// anything else brings the message and the focus back to the field.
void CSettingAtvCfgRecordPageIIs::CheckVideoBitrate() {
  CString text;
  if (CWnd* edit = GetCtrl(kBitrateEdit)) edit->GetWindowText(text);
  const int v = IntOf(text);
  if (v > m_MaxBitrate || v < m_MinBitrate) {
    Refuse();
    if (CWnd* edit = GetCtrl(kBitrateEdit)) edit->SetFocus();
  } else {
    m_CurBitrate = v;
  }
  // Serves both outcomes: a refused entry is replaced by the previous rate, and an accepted one is
  // rewritten as a plain number, so 0500 becomes 500.
  SetVideoBitrateText(m_CurBitrate);
}

void CSettingAtvCfgRecordPageIIs::SetDefaultBitrate() {
  auto* sizes = Ctrl<CBitmapComboBox>(kSizeCombo);
  const int at = sizes != nullptr ? sizes->GetCurSel() : -1;
  // Covers a missing combo and an empty selection, both of which give -1, as well as an index
  // beyond the rows.
  if (at < 0 || at >= static_cast<int>(m_SizeRows.size())) return;
  int kbps = rules::DefaultMpegBitrate(m_SizeRows[static_cast<size_t>(at)].bit, m_nFormatCode == rules::kBitMpeg1);
  // The proposal stays within what the device records.
  if (HasRange()) kbps = std::clamp(kbps, m_MinBitrate, m_MaxBitrate);
  // The proposal goes into the edit field, which is where ChoicesInto takes the rate from when the
  // page is saved.
  SetVideoBitrateText(kbps);
}

// Moves the rate by kStep and stops at the bounds. With 1000 to 8000, Up takes 7900 to 7950 and
// 7980 to 8000; a further Up is refused with the message. Down mirrors this, taking 1020 to 1000.
void CSettingAtvCfgRecordPageIIs::Step(bool up) {
  int& c = m_CurBitrate;
  const int M = m_MaxBitrate, m = m_MinBitrate;
  bool refused = false;
  if (up) {
    if (c + kStep < M) c += kStep;
    else if (c < M) c = M;
    else refused = true;
    // Also pulls a rate that lies above the range back to its top.
    if (refused) c = M;
  } else {
    if (m < c - kStep) c -= kStep;
    else if (m < c) c = m;
    else refused = true;
    if (refused) c = m;
  }
  if (refused) {
    Refuse();
    if (CWnd* edit = GetCtrl(kBitrateEdit)) edit->SetFocus();
  }
  SetVideoBitrateText(c);
}

void CSettingAtvCfgRecordPageIIs::ChoicesInto(zanti::config::RecordFormatProfile& profile) {
  // A code that names no known format leaves the profile untouched.
  if (rules::FormatBitOf(rules::FormatNameOf(static_cast<int>(m_nFormatCode))) == 0) return;
  int width = 0, height = 0;
  // The row's text is turned back into width and height with the help of the video standard. If
  // that fails, the stored size remains.
  if (rules::ReadSizeRow(SelectedText(Ctrl<CBitmapComboBox>(kSizeCombo)), m_bNtsc != FALSE, &width, &height)) {
    profile.SetInt(kWidth, width);
    profile.SetInt(kHeight, height);
  }
  CString text;
  if (CWnd* edit = GetCtrl(kBitrateEdit)) edit->GetWindowText(text);
  int kbps = IntOf(text);
  if (HasRange()) kbps = std::clamp(kbps, m_MinBitrate, m_MaxBitrate);  // never above what the device records
  profile.SetInt(kVideoRate, kbps);
  // DVD's disabled combo is read like the others; an empty selection keeps the stored sample rate.
  if (const CString rate = SelectedText(Ctrl<CBitmapComboBox>(kAudioRateCombo)); !rate.IsEmpty())
    profile.SetInt(kAudioRate, IntOf(rate));
  if (const CString rate = SelectedText(Ctrl<CBitmapComboBox>(kAudioBitrateCombo)); !rate.IsEmpty())
    profile.SetInt(kAudioBitrate, IntOf(rate));
}

// Nothing is copied here: ChoicesInto reads the controls at the moment of saving or comparing.
void CSettingAtvCfgRecordPageIIs::ReadControls() {}

BOOL CSettingAtvCfgRecordPageIIs::SaveFormat() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr || m_nFormatCode == 0) return FALSE;
  // The choices go over the loaded profile, so fields that this page does not show are written
  // back as they were read.
  ChoicesInto(m_Profile);
  m_FormatName = rules::FormatNameOf(static_cast<int>(m_nFormatCode));
  return config->SetRecordFormat(ProfileName(), m_Profile) >= 0;
}

void CSettingAtvCfgRecordPageIIs::SaveSettings() { SaveFormat(); }

bool CSettingAtvCfgRecordPageIIs::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  zanti::config::RecordFormatProfile stored;
  if (config == nullptr || m_nFormatCode == 0 || config->GetRecordFormat(ProfileName(), stored) != ERROR_SUCCESS)
    return false;
  // Starting from a copy of the stored profile, the two can differ just in what the page's
  // controls changed. A profile that cannot be read counts as no difference.
  zanti::config::RecordFormatProfile chosen = stored;
  ChoicesInto(chosen);
  return !(chosen == stored);
}

BOOL CSettingAtvCfgRecordPageIIs::OnBtnClicked(UINT id) {
  if (id == kUp || id == kDown) {
    Step(id == kUp);
    return TRUE;
  }
  return CSettingsPage::OnBtnClicked(id);
}

BOOL CSettingAtvCfgRecordPageIIs::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    const bool lost = code == EN_KILLFOCUS;
    const bool chosen = code == CBN_SELCHANGE && (id == kSizeCombo || id == kAudioRateCombo || id == kAudioBitrateCombo);
    if (lost && id == kBitrateEdit) CheckVideoBitrate();
    if (chosen && id == kSizeCombo) SetDefaultBitrate();
    // The two notifications end here with a result of 0, and the base class does not see them;
    // other commands and messages go on to it.
    if (lost || chosen) {
      if (result != nullptr) *result = 0;
      return TRUE;
    }
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingAtvCfgRecordPageIIs::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!rules::IsArrowKey(key)) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  // Without a focus to start from, the arrow key is used up and nothing moves.
  if (!GetKeyFocus(&at)) return TRUE;
  const bool svcd = m_nFormatCode == rules::kBitSvcd;
  CWnd* target = rules::SharedKeyTarget(*this, at, key, kOk, kCancel);
  if (key == VK_LEFT || key == VK_RIGHT) {
    // For VCD the detail controls are disabled, so the focus has nowhere to go but OK.
    const UINT first = svcd ? kBitrateEdit : m_nFormatCode == rules::kBitVcd ? kOk : kSizeCombo;
    // Left and Right replace the shared target: from OK or Cancel they lead into the details, from
    // everywhere else to OK.
    target = !at.onVideo && (at.id == kOk || at.id == kCancel) ? GetCtrl(first) : GetCtrl(kOk);
  } else if (target == nullptr) {
    // Up and Down wrap around the column: Up from the size goes to the audio bit rate, and Down
    // from there returns to the size.
    if (key == VK_UP && at.id == kSizeCombo) target = GetCtrl(kAudioBitrateCombo);
    else if (key == VK_UP && at.id == kBitrateEdit && svcd) target = GetCtrl(kUp);
    else if (key == VK_DOWN && at.id == kAudioBitrateCombo) target = GetCtrl(kSizeCombo);
    else if (key == VK_DOWN && at.id == kUp && svcd) target = GetCtrl(kBitrateEdit);
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
