// H264FormatPage.cpp: the H.264 format details.
#include "ui/pages/record/H264FormatPage.h"

#include <cwchar>
#include <utility>
#include <vector>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageCtrls.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/H264Rules.h"
#include "ui/pages/record/SettingsKeys.h"
#include "ui/pages/record/SizeRows.h"
#include "ui/pages/record/TimerRules.h"

namespace rules = zanti::record;

namespace {

// Offsets into the stored RecordFormatProfile, read with Int and written with SetInt. The tests
// repeat them as plain numbers, so an offset changed here must change there too.
constexpr size_t kWidth = 524, kHeight = 528, kProfileCode = 532, kLevelCode = 536, kRate = 548, kPeak = 552,
                 kChannels = 556, kSampleRate = 572, kAudioBitrate = 584, kDigitalSizeMode = 604;
// kHdInput goes only to the Ex queries of the HD page; kRangeText is the skin text that
// CheckVideoBitrate fills with the minimum and maximum.
constexpr int kHdInput = 12, kRangeText = 1008;

// Zero is a real item value (profile 0, level 0), so `has`, not the result, tells whether anything
// is selected. A null combo counts as no selection.
int SelectedValue(CBitmapComboBox* combo, bool* has) {
  const int at = combo != nullptr ? combo->GetCurSel() : -1;
  *has = at >= 0;
  return at >= 0 ? static_cast<int>(combo->GetItemData(at)) : 0;
}

// The entry of value selected; false when there is none.
bool SelectValue(CBitmapComboBox* combo, int value) {
  // A value that is not found leaves the present selection alone; callers rely on this and test
  // GetCurSel themselves before falling back to the first row.
  if (combo == nullptr) return false;
  for (int i = 0; i < combo->GetCount(); ++i)
    if (static_cast<int>(combo->GetItemData(i)) == value) {
      combo->SetCurSel(i);
      return true;
    }
  return false;
}

}  // namespace

// One class serves three pages: `hd` chooses the Ex queries with the input argument, `digital`
// sets the analog argument to 0 and lets UpdateProfile write the digital size mode.
CSettingAtvCfgH264RecordPage::CSettingAtvCfgH264RecordPage(int pageId, CPageLinker* linker, BOOL digital, BOOL hd)
    : CSettingsPage(pageId, linker, Buttons{kOk, kCancel, 0}), m_bDigital(digital), m_bHd(hd) {}

CBitmapComboBox* CSettingAtvCfgH264RecordPage::Combo(UINT id) const { return Ctrl<CBitmapComboBox>(id); }

// The steps depend on each other: the TV system is an argument of the support query, whose masks
// fill the profile and level lists, and the selections in those lists drive everything ShowFormat
// does.
BOOL CSettingAtvCfgH264RecordPage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  rules::DressSettingsPage(*this, TRUE, m_bHd ? 573 : m_bDigital ? 309 : 115);
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (config == nullptr || control == nullptr || host == nullptr) return FALSE;
  {
    const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    if (key.get() == nullptr) return FALSE;
    DWORD ntsc = 0;
    config->GetIsNTSC(key, &ntsc);
    // ntsc starts at 0, so a value that is not read gives system 2 (PAL); only exactly 1 gives
    // system 1.
    m_nTvSystem = ntsc == 1 ? 1 : 2;
  }
  LONG profiles = 0, levels = 0, further = 0;
  const int device = host->views.GetCurrentDeviceId();
  const int analog = m_bDigital ? 0 : 1;
  const BOOL ok = m_bHd ? control->GetH264SupportParamEx(device, analog, kHdInput, m_nTvSystem, &profiles, &levels, &further)
                        : control->GetH264SupportProfile(device, analog, m_nTvSystem, &profiles, &levels, &further);
  if (!ok) return FALSE;
  FillProfileList(profiles);
  FillLevelList(levels);
  // Activation may come before OpenFormat has handed over a name; then the lists wait for its
  // ShowFormat. On a later activation the copy kept in m_Profile is shown again.
  if (m_bLoaded) ShowFormat();
  // A layout without the scroll button gets no scroll rows. The rows are cleared first because
  // this runs at each activation, and the button's y marks the bottom of the scroll area.
  if (CUiCtrlList* list = GetCtrlList(); list != nullptr && list->FindCtrlIndex(kScrollUp) >= 0) {
    ClearScrollRows();
    AddScrollRow(3732, {kProfileCombo});
    AddScrollRow(3734, {kLevelCombo});
    AddScrollRow(3736, {kSizeCombo});
    AddScrollRow(3743, {kChannelCombo});
    AddScrollRow(3738, {kBitrateEdit, 3740});
    AddScrollRow(3741, {kSampleRateCombo});
    AddScrollRow(3745, {kAudioBitrateCombo, 3886});
    SetScrollAreaBottom(list->GetAt(list->FindCtrlIndex(kScrollUp))->y);
  }
  return TRUE;
}

void CSettingAtvCfgH264RecordPage::Deactivated() {
  CSettingsPage::Deactivated();  // ReadControls keeps the shown values in the copy
  rules::DressSettingsPage(*this, FALSE, 115);
}

// Loading comes first because ShowFormat reads only m_Profile, never the configuration.
void CSettingAtvCfgH264RecordPage::OpenFormat(const Request& request) {
  LoadFormat(request.name);
  ShowFormat();
}

void CSettingAtvCfgH264RecordPage::LoadFormat(const CString& name) {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  if (config->GetRecordFormat(name, m_Profile) == ERROR_SUCCESS) {
    m_FormatName = name;
    // The copy is stored at once, not on OK, so Cancel on the HD page does not remove the new
    // "H.264_HD". From here on the page edits that name, whatever name was asked for.
    m_bLoaded = true;
  } else if (m_bHd && config->GetRecordFormat(L"H.264_ATV", m_Profile) == ERROR_SUCCESS) {
    config->SetRecordFormat(L"H.264_HD", m_Profile);
    m_FormatName = L"H.264_HD";
    m_bLoaded = true;
  }
}

// Each entry's value is kept as item data, so code looks rows up by value and never by position,
// which shifts with the device's mask. The reset drops the selection; ShowFormat must choose
// again.
void CSettingAtvCfgH264RecordPage::FillProfileList(LONG mask) {
  CBitmapComboBox* combo = Combo(kProfileCombo);
  if (combo == nullptr) return;
  combo->ResetContent();
  CResHolder* res = GetResHolder();
  for (const rules::H264Entry& e : rules::H264ProfileEntries(mask))
    combo->SetItemData(combo->AddString(zanti::pages::SkinText(res, e.textId)), static_cast<DWORD_PTR>(e.value));
}

void CSettingAtvCfgH264RecordPage::FillLevelList(LONG mask) {
  CBitmapComboBox* combo = Combo(kLevelCombo);
  if (combo == nullptr) return;
  combo->ResetContent();
  CResHolder* res = GetResHolder();
  for (const rules::H264Entry& e : rules::H264LevelEntries(mask)) {
    const CString text = e.literal.IsEmpty() ? zanti::pages::SkinText(res, e.textId)
                                             : rules::FormatSkinString(zanti::pages::SkinText(res, e.textId), e.literal);
    combo->SetItemData(combo->AddString(text), static_cast<DWORD_PTR>(e.value));
  }
}

// Profile and level must be selected first: FillFormatLists asks the device about that pair, and
// SelectFormatValues can only pick from the lists and bit rate range it leaves behind.
void CSettingAtvCfgH264RecordPage::ShowFormat() {
  // A stored profile or level the device lacks shows the first one offered, so the lists fill.
  for (const auto& [id, offset] : {std::pair{kProfileCombo, kProfileCode}, std::pair{kLevelCombo, kLevelCode}}) {
    CBitmapComboBox* combo = Combo(id);
    if (!SelectValue(combo, m_Profile.Int(offset)) && combo != nullptr && combo->GetCurSel() < 0 && combo->GetCount() > 0)
      combo->SetCurSel(0);
  }
  FillFormatLists();
  SelectFormatValues();
}

// Refills the size, channel and audio lists and the bit rate range for the selected profile and
// level. Any early return leaves the earlier lists and range in place.
void CSettingAtvCfgH264RecordPage::FillFormatLists() {
  bool hasProfile = false, hasLevel = false;
  const int profile = SelectedValue(Combo(kProfileCombo), &hasProfile);
  const int level = SelectedValue(Combo(kLevelCombo), &hasLevel);
  // Keeps the shifts below within the expected bits: level 8, for example, becomes 1 << 8 = 256,
  // and profile 1 becomes 2.
  if (!hasProfile || !hasLevel || profile < 0 || profile > 2 || level < 0 || level > 15) return;
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (control == nullptr || host == nullptr) return;
  const LONG profileBit = 1L << profile, levelBit = 1L << level;
  LONG channels = 0, sizes = 0, x1 = 0, low = 0, high = 0, x2 = 0, sampleRates = 0, audioRates = 0, x3 = 0;
  const int device = host->views.GetCurrentDeviceId();
  const int analog = m_bDigital ? 0 : 1;
  // x1, x2 and x3 only satisfy the signature; their results are not used.
  const BOOL ok = m_bHd ? control->GetH264SupportFormatEx(device, analog, kHdInput, m_nTvSystem, profileBit, levelBit,
                                                          &channels, &sizes, &x1, &low, &high, &x2, &sampleRates,
                                                          &audioRates, &x3)
                        : control->GetH264SupportFormat(device, analog, m_nTvSystem, profileBit, levelBit, &channels,
                                                        &sizes, &x1, &low, &high, &x2, &sampleRates, &audioRates, &x3);
  if (!ok) return;
  // This range is what SelectFormatValues, UpdateProfile and CheckVideoBitrate hold the rate to,
  // so it must be set before any of them runs for the new pair.
  m_MinBitrate = static_cast<int>(low);
  m_MaxBitrate = static_cast<int>(high);
  CResHolder* res = GetResHolder();
  if (CBitmapComboBox* combo = Combo(kSizeCombo)) {
    combo->ResetContent();
    // The row's bit is the item data, used for the default bit rate and the digital size mode;
    // width and height are later read back from the row's text.
    for (const rules::SizeRow& row : rules::SizeRowsOf(sizes, true, rules::SizeOrder::kMpeg))
      combo->SetItemData(combo->AddString(row.text), static_cast<DWORD_PTR>(row.bit));
  }
  // The suffix is added only to entries with a literal; an entry with a text id shows its skin
  // text unchanged. Only the audio bit rates pass a non-empty constructor's suffix, skin text 454.
  const auto fill = [&](UINT id, const std::vector<rules::H264Entry>& entries, const CString& suffix) {
    CBitmapComboBox* combo = Combo(id);
    if (combo == nullptr) return;
    combo->ResetContent();
    for (const rules::H264Entry& e : entries) {
      const CString text = e.textId != 0 ? zanti::pages::SkinText(res, e.textId) : e.literal + suffix;
      combo->SetItemData(combo->AddString(text), static_cast<DWORD_PTR>(e.value));
    }
  };
  fill(kChannelCombo, rules::H264ChannelEntries(channels), CString());
  fill(kSampleRateCombo, rules::H264SampleRateEntries(sampleRates), CString());
  fill(kAudioBitrateCombo, rules::H264AudioBitrateEntries(audioRates), zanti::pages::SkinText(res, 454));
}

// Moves m_Profile into the freshly filled controls. The bit rate part can also change m_Profile,
// so a stored rate outside the range counts as a change in StoredDiffers.
void CSettingAtvCfgH264RecordPage::SelectFormatValues() {
  const auto selectOrFirst = [](CBitmapComboBox* combo, int value) {
    if (combo == nullptr) return;
    if (!SelectValue(combo, value) && combo->GetCurSel() < 0 && combo->GetCount() > 0) combo->SetCurSel(0);
  };
  selectOrFirst(Combo(kSizeCombo), static_cast<int>(rules::H264SizeRowOf(m_Profile.Int(kWidth), m_Profile.Int(kHeight))));
  selectOrFirst(Combo(kChannelCombo), m_Profile.Int(kChannels));
  selectOrFirst(Combo(kSampleRateCombo), m_Profile.Int(kSampleRate));
  selectOrFirst(Combo(kAudioBitrateCombo), m_Profile.Int(kAudioBitrate));
  int rate = m_Profile.Int(kRate);
  // With a maximum of 20000, a stored rate of 25000 is replaced by the middle of the range, 10250
  // in the test, and the peak becomes 20000. A rate within the range keeps its value, and only a
  // peak above the maximum is lowered.
  if (rate < m_MinBitrate || rate > m_MaxBitrate) {
    rate = rules::MiddleOf(m_MinBitrate, m_MaxBitrate);
    m_Profile.SetInt(kRate, rate);
    m_Profile.SetInt(kPeak, m_MaxBitrate);
  } else if (m_Profile.Int(kPeak) > m_MaxBitrate) {
    m_Profile.SetInt(kPeak, m_MaxBitrate);
  }
  CString text;
  text.Format(L"%d", rate);
  if (CWnd* edit = GetCtrl(kBitrateEdit)) edit->SetWindowText(text);
}

// Copies the controls into m_Profile without storing anything. A list with no selection leaves its
// field as it was, so values survive when a list is empty.
void CSettingAtvCfgH264RecordPage::UpdateProfile() {
  bool has = false;
  int value = SelectedValue(Combo(kProfileCombo), &has);
  if (has) m_Profile.SetInt(kProfileCode, value);
  value = SelectedValue(Combo(kLevelCombo), &has);
  if (has) m_Profile.SetInt(kLevelCode, value);
  CBitmapComboBox* sizes = Combo(kSizeCombo);
  const LONG row = SelectedValue(sizes, &has);
  if (has) {
    CString text;
    // The size comes from the row's text: "320x240 / 384x288" gives 320x240 for system 1 and
    // 384x288 otherwise. Text that cannot be read leaves width and height unchanged.
    sizes->GetLBText(sizes->GetCurSel(), text);
    int width = 0, height = 0;
    // A PAL device records the PAL half of a two-size row.
    if (rules::ReadSizeRow(text, m_nTvSystem == 1, &width, &height)) {
      m_Profile.SetInt(kWidth, width);
      m_Profile.SetInt(kHeight, height);
    }
    if (m_bDigital) m_Profile.SetInt(kDigitalSizeMode, rules::DigitalSizeMode(row, m_Profile.Int(kDigitalSizeMode)));
  }
  value = SelectedValue(Combo(kChannelCombo), &has);
  if (has) m_Profile.SetInt(kChannels, value);
  CString text;
  if (CWnd* edit = GetCtrl(kBitrateEdit)) {
    edit->GetWindowText(text);
    // wcstol gives 0 for empty or non-numeric text, which, like any other number outside the
    // range, is replaced by the middle without a message.
    int rate = static_cast<int>(std::wcstol(text, nullptr, 10));
    if (rate < m_MinBitrate || rate > m_MaxBitrate) rate = rules::MiddleOf(m_MinBitrate, m_MaxBitrate);
    m_Profile.SetInt(kRate, rate);
    // The peak must not lie below the rate. A rate of 3000 over a lower peak raises it to 6000; at
    // 12000 with a maximum of 20000 it stops at 20000. A peak already high enough stays.
    if (m_Profile.Int(kPeak) < rate) m_Profile.SetInt(kPeak, std::min(2 * rate, m_MaxBitrate));
  }
  value = SelectedValue(Combo(kSampleRateCombo), &has);
  if (has) m_Profile.SetInt(kSampleRate, value);
  value = SelectedValue(Combo(kAudioBitrateCombo), &has);
  if (has) m_Profile.SetInt(kAudioBitrate, value);
}

void CSettingAtvCfgH264RecordPage::ReadControls() { UpdateProfile(); }

// Writes m_Profile as it stands, so ReadControls must have run for edits to be included. Nothing
// is written before a format has been loaded.
void CSettingAtvCfgH264RecordPage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config != nullptr && m_bLoaded) config->SetRecordFormat(m_FormatName, m_Profile);
}

// Compares m_Profile, not the controls, with a fresh read of the configuration. The peak and the
// digital size mode are not compared, and a format that is not loaded or cannot be read counts as
// unchanged.
bool CSettingAtvCfgH264RecordPage::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  zanti::config::RecordFormatProfile stored;
  if (config == nullptr || !m_bLoaded || config->GetRecordFormat(m_FormatName, stored) != ERROR_SUCCESS) return false;
  for (size_t offset : {kProfileCode, kLevelCode, kWidth, kHeight, kChannels, kRate, kSampleRate, kAudioBitrate})
    if (stored.Int(offset) != m_Profile.Int(offset)) return true;
  return false;
}

// Runs when the bit rate field loses the focus. Both ends of the range are accepted; anything else
// brings the message, then the middle value, and the focus returns to the field.
void CSettingAtvCfgH264RecordPage::CheckVideoBitrate() {
  CString text;
  CWnd* edit = GetCtrl(kBitrateEdit);
  if (edit == nullptr) return;
  edit->GetWindowText(text);
  const int v = static_cast<int>(std::wcstol(text, nullptr, 10));
  if (v >= m_MinBitrate && v <= m_MaxBitrate) return;
  if (const PageHost* host = Host())
    host->boxes.ShowMessageBox(
        rules::FormatSkinInts(zanti::pages::SkinText(GetResHolder(), kRangeText), {m_MinBitrate, m_MaxBitrate}),
        m_FormatName, MB_OK, nullptr, FALSE);
  text.Format(L"%d", rules::MiddleOf(m_MinBitrate, m_MaxBitrate));
  edit->SetWindowText(text);
  edit->SetFocus();
}

// Changes only the field's text; the proposal enters m_Profile through UpdateProfile, which also
// holds it to the device's range.
void CSettingAtvCfgH264RecordPage::SetDefaultBitrate() {
  bool has = false;
  const LONG row = SelectedValue(Combo(kSizeCombo), &has);
  if (!has) return;
  CString text;
  text.Format(L"%d", rules::H264DefaultBitrate(row));
  if (CWnd* edit = GetCtrl(kBitrateEdit)) edit->SetWindowText(text);
}

// The label keeps its last text when the window is null or has no scroll row text.
void CSettingAtvCfgH264RecordPage::ShowRowOf(CWnd* wnd) {
  CString text;
  CWnd* label = GetCtrl(kRowLabel);
  if (label != nullptr && wnd != nullptr && GetScrollPosText(wnd->GetSafeHwnd(), text)) {
    label->SetWindowText(text);
    label->Invalidate();
  }
}

BOOL CSettingAtvCfgH264RecordPage::OnBtnClicked(UINT id) {
  if (id == kScrollUp) {
    ScrollUp(TRUE);
    return TRUE;
  }
  if (id == kScrollDown) {
    ScrollDown(TRUE);
    return TRUE;
  }
  return CSettingsPage::OnBtnClicked(id);
}

BOOL CSettingAtvCfgH264RecordPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && (id == kProfileCombo || id == kLevelCombo)) {
      UpdateProfile();  // the stored choices of the other lists stay chosen where offered
      // Refilling empties the lists, so the choices must already be in m_Profile;
      // SelectFormatValues then restores those the new profile and level still offer.
      FillFormatLists();
      SelectFormatValues();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
    // Unlike the two cases around it, a size change goes on to the base class after the rate is
    // proposed.
    if (code == CBN_SELCHANGE && id == kSizeCombo) SetDefaultBitrate();
    if (code == EN_KILLFOCUS && id == kBitrateEdit) {
      CheckVideoBitrate();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
  }
  // wParam is the window under the cursor, so the row label follows the mouse; the message itself
  // still goes to the base class.
  if (message == WM_SETCURSOR) ShowRowOf(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

// Up and down use the shared target if there is one, otherwise the base class moves the focus and
// the label follows it. Left and right ignore the shared target and switch between the rows and
// the buttons.
BOOL CSettingAtvCfgH264RecordPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!rules::IsArrowKey(key)) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  if (!GetKeyFocus(&at)) return TRUE;
  CWnd* target = rules::SharedKeyTarget(*this, at, key, kOk, kCancel);
  if (key == VK_LEFT || key == VK_RIGHT) {
    CWnd* frame = GetFrameWnd();
    const bool onButtons = at.onVideo || at.id == kOk || at.id == kCancel;
    // From the video or a button the focus goes to the tab stop after Cancel; from elsewhere it
    // goes to OK. With no frame or Cancel control the target is null, and the key is consumed
    // without a move.
    target = onButtons ? (frame != nullptr && GetCtrl(kCancel) != nullptr ? frame->GetNextDlgTabItem(GetCtrl(kCancel), FALSE)
                                                                          : nullptr)
                       : GetCtrl(kOk);
  } else if (target == nullptr) {
    const BOOL handled = CSettingsPage::OnKeyDown(key, repeat, flags);
    ShowRowOf(CWnd::GetFocus());
    return handled;
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
