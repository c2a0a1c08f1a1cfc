// AviFormatPage.cpp: the AVI and WAV format details.
#include "ui/pages/record/AviFormatPage.h"

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/FormatRules.h"
#include "ui/pages/record/SettingsKeys.h"

namespace rules = zanti::record;

namespace {

// Profile offsets.
constexpr size_t kWidth = 524, kHeight = 528, kAviAudio = 552, kWavAudio = 536;
constexpr size_t kAviVideoCodec = zanti::config::RecordFormatProfile::kAviVideoCompressorOffset;
constexpr size_t kAviAudioCodec = zanti::config::RecordFormatProfile::kAviAudioCompressorOffset;
constexpr size_t kWavAudioCodec = zanti::config::RecordFormatProfile::kWavAudioCompressorOffset;
constexpr size_t kCodecUnits = zanti::config::RecordFormatProfile::kCompressorUnits;
constexpr int kHdInput = 12;

// The text is also how a stored format is found again among a codec's formats, so both sides must
// be built here: 44100, 16, 2 and 176400 give "44100 Hz  16 bit   2 Ch  176400 bps".
CString AudioFormatText(int rate, int bits, int channels, int bytesPerSecond) {
  CString text;
  text.Format(L"%5d Hz  %2d bit  %2d Ch  %5d bps", rate, bits, channels, bytesPerSecond);
  return text;
}

// The selected entry's text; empty without a selection.
CString SelectedText(CBitmapComboBox* combo) {
  CString text;
  if (combo != nullptr && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
  return text;
}

// The names into the list, the one equal to wanted selected, else the first.
void FillNames(CBitmapComboBox* combo, const CStringList& names, const CString& wanted) {
  if (combo == nullptr) return;
  combo->ResetContent();
  int chosen = 0;
  for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
    const CString& name = names.GetNext(pos);
    const int at = combo->AddString(name);
    if (name == wanted) chosen = at;
  }
  // An empty list gets no selection; otherwise chosen is still 0 when no name matched.
  combo->SetCurSel(combo->GetCount() > 0 ? chosen : -1);
}

}  // namespace

// One class serves the HD and the SD page; hd decides the AVI profile's name and how the capture
// sizes are asked for.
CSettingAtvCfgRecordPageIIm::CSettingAtvCfgRecordPageIIm(int pageId, CPageLinker* linker, BOOL hd)
    : CSettingsPage(pageId, linker, Buttons{kOk, kCancel, 0}), m_bHd(hd) {}

BOOL CSettingAtvCfgRecordPageIIm::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  rules::DressSettingsPage(*this, TRUE, rules::AnalogSettingsSubtitle(*this));
  // Code 0 means that no format has been opened yet, so the page comes up without loading one.
  // With a code, each return to the page reads the stored profile again.
  if (m_nFormatCode != 0) return LoadFormat(FALSE);
  return TRUE;
}

void CSettingAtvCfgRecordPageIIm::Deactivated() {
  CSettingsPage::Deactivated();
  rules::DressSettingsPage(*this, FALSE, 115);
}

// The code is set before the load because the profile's name and the choice between AVI and WAV
// follow from it. FALSE keeps this code; TRUE would replace it with the device's own format.
void CSettingAtvCfgRecordPageIIm::OpenFormat(const Request& request) {
  m_nFormatCode = static_cast<UINT>(request.code);
  LoadFormat(FALSE);
}

// HD AVI has a profile of its own, so its sizes and codecs do not overwrite the SD ones; WAV uses
// the same name on both pages.
CString CSettingAtvCfgRecordPageIIm::ProfileName() const {
  return IsAvi() && m_bHd ? CString(L"AVI_HD") : rules::FormatNameOf(static_cast<int>(m_nFormatCode));
}

BOOL CSettingAtvCfgRecordPageIIm::LoadFormat(BOOL fromDevice) {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return FALSE;
  {
    // The key lives only in this block, and FillResolutionList opens the device key again for
    // itself later on.
    const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    if (key.get() == nullptr) return FALSE;
    if (fromDevice) {
      config->GetSourceRecord(key, 1, m_FormatName, FALSE);
      const int bit = rules::FormatBitOf(m_FormatName);
      // A device set to any format but AVI or WAV gives code 0, for which ShowFormat fills
      // nothing.
      m_nFormatCode = bit == rules::kBitAvi || bit == rules::kBitWav ? static_cast<UINT>(bit) : 0;
    } else {
      DWORD ntsc = 0;
      config->GetIsNTSC(key, &ntsc);
      m_bNtsc = ntsc == 1;
    }
  }
  m_FormatName = rules::FormatNameOf(static_cast<int>(m_nFormatCode));
  config->GetRecordFormat(ProfileName(), m_Profile);  // a missing profile leaves the copy
  ShowFormat();
  return TRUE;
}

void CSettingAtvCfgRecordPageIIm::ShowFormat() {
  // Start of four 4-byte numbers: rate, bits, channels and bytes per second. For AVI they lie at
  // 552, 556, 560 and 564, for WAV at 536 to 548.
  const size_t audio = IsAvi() ? kAviAudio : kWavAudio;
  if (IsAvi()) {
    m_AudioCodec = m_Profile.Text(kAviAudioCodec, kCodecUnits);
    m_VideoCodec = m_Profile.Text(kAviVideoCodec, kCodecUnits);
    m_Width = m_Profile.Int(kWidth);
    m_Height = m_Profile.Int(kHeight);
    // Showing a WAV format disables these two boxes, so a change back to AVI has to enable them
    // again.
    EnableCtrl(kVideoCodecCombo, TRUE);
    EnableCtrl(kSizeCombo, TRUE);
    FillVideoCodecList();
    FillResolutionList();
  } else if (IsWav()) {
    // WAV has no picture: the size rows go, and both video boxes show a lone "None" that cannot be
    // changed.
    m_SizeRows.clear();
    for (UINT id : {kVideoCodecCombo, kSizeCombo}) {
      if (auto* combo = Ctrl<CBitmapComboBox>(id)) {
        combo->ResetContent();
        combo->AddString(L"None");
        combo->SetCurSel(0);
      }
      EnableCtrl(id, FALSE);
    }
    m_AudioCodec = m_Profile.Text(kWavAudioCodec, kCodecUnits);
  } else {
    return;
  }
  // Set before the lists are filled, because FillAudioFormatList looks for this text to pick the
  // entry.
  m_AudioFormatText = AudioFormatText(m_Profile.Int(audio), m_Profile.Int(audio + 4), m_Profile.Int(audio + 8),
                                      m_Profile.Int(audio + 12));
  // The codec list comes first, since the formats are asked for by the codec selected in it.
  FillAudioCodecList();
  FillAudioFormatList();
}

// Without a control or a host the name list stays empty, and the box is left with no entry and no
// selection.
void CSettingAtvCfgRecordPageIIm::FillVideoCodecList() {
  CStringList names;
  CMorlControl* control = GetControl();
  if (control != nullptr && Host() != nullptr) control->GetAviSupportVideoCodec(Host()->views.GetCurrentDeviceId(), &names);
  FillNames(Ctrl<CBitmapComboBox>(kVideoCodecCombo), names, m_VideoCodec);
}

void CSettingAtvCfgRecordPageIIm::FillAudioCodecList() {
  CStringList names;
  CMorlControl* control = GetControl();
  if (control != nullptr && Host() != nullptr) control->GetAviSupportAudioCodec(Host()->views.GetCurrentDeviceId(), &names);
  FillNames(Ctrl<CBitmapComboBox>(kAudioCodecCombo), names, m_AudioCodec);
}

void CSettingAtvCfgRecordPageIIm::FillAudioFormatList() {
  auto* formats = Ctrl<CBitmapComboBox>(kAudioFormatCombo);
  if (formats == nullptr) return;
  const CString codec = SelectedText(Ctrl<CBitmapComboBox>(kAudioCodecCombo));
  // A refill keeps the entry shown before when the new codec offers the same.
  if (const CString shown = SelectedText(formats); !shown.IsEmpty()) m_AudioFormatText = shown;
  formats->ResetContent();
  m_AudioFormats.clear();
  CMorlControl* control = GetControl();
  // A failed query may already have added formats, so the list is emptied again and the box stays
  // empty too.
  if (control == nullptr || Host() == nullptr || codec.IsEmpty() ||
      !control->GetAviAudioCodecAttribute(Host()->views.GetCurrentDeviceId(), codec, &m_AudioFormats))
    m_AudioFormats.clear();
  int chosen = 0;
  // Entries are added in the order of m_AudioFormats, because ChoicesInto uses the selected
  // position as an index into it.
  for (const WAVEFORMATEX& f : m_AudioFormats) {
    const CString text = AudioFormatText(static_cast<int>(f.nSamplesPerSec), f.wBitsPerSample, f.nChannels,
                                         static_cast<int>(f.nAvgBytesPerSec));
    const int at = formats->AddString(text);
    if (text == m_AudioFormatText) chosen = at;
  }
  formats->SetCurSel(m_AudioFormats.empty() ? -1 : chosen);
}

void CSettingAtvCfgRecordPageIIm::FillResolutionList() {
  auto* sizes = Ctrl<CBitmapComboBox>(kSizeCombo);
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (sizes == nullptr || config == nullptr || control == nullptr || host == nullptr) return;
  DWORD ntsc = 0;
  {
    const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    if (key.get() == nullptr) return;
    config->GetIsNTSC(key, &ntsc);
  }
  LONG mask = 0, further = 0;
  const int device = host->views.GetCurrentDeviceId();
  // The HD query names the input as well; the SD query goes by device and video standard alone.
  const BOOL ok = m_bHd ? control->GetCapturePinSupportFormatEx(device, kHdInput, static_cast<LONG>(ntsc), &mask, &further)
                        : control->GetCapturePinSupportFormat(device, static_cast<LONG>(ntsc), &mask, &further);
  // A failed query counts as mask 0, so no size is offered from bits that were not reported.
  m_SizeRows = rules::SizeRowsOf(ok ? mask : 0, m_bHd != FALSE, rules::SizeOrder::kAvi);
  sizes->ResetContent();
  int fallback = -1;
  for (size_t i = 0; i < m_SizeRows.size(); ++i) {
    sizes->AddString(m_SizeRows[i].text);
    // Remembers the first row whose bit is neither 0x1 nor 0x2, for a stored size that is not
    // offered. With rows 0x1, 0x2 and 0x4 that is row 2; with just the first two, row 0 is used.
    if (fallback < 0 && m_SizeRows[i].bit != 0x1 && m_SizeRows[i].bit != 0x2) fallback = static_cast<int>(i);
  }
  sizes->SetCurSel(rules::SizeRowSelection(m_SizeRows, m_Width, m_Height, true, fallback < 0 ? 0 : fallback));
}

// Lays the page's choices over any profile it is given, so saving and comparing follow the same
// rules. Bytes the page has no control for are not touched.
void CSettingAtvCfgRecordPageIIm::ChoicesInto(zanti::config::RecordFormatProfile& profile) {
  if (!IsAvi() && !IsWav()) return;
  const size_t audio = IsAvi() ? kAviAudio : kWavAudio;
  profile.SetText(IsAvi() ? kAviAudioCodec : kWavAudioCodec, kCodecUnits,
                  SelectedText(Ctrl<CBitmapComboBox>(kAudioCodecCombo)));
  if (IsAvi()) {
    profile.SetText(kAviVideoCodec, kCodecUnits, SelectedText(Ctrl<CBitmapComboBox>(kVideoCodecCombo)));
    int width = 0, height = 0;
    // The size is read back from the row's text with the video standard from m_bNtsc; text that
    // gives no size leaves the profile's width and height as they were.
    if (rules::ReadSizeRow(SelectedText(Ctrl<CBitmapComboBox>(kSizeCombo)), m_bNtsc != FALSE, &width, &height)) {
      profile.SetInt(kWidth, width);
      profile.SetInt(kHeight, height);
    }
  }
  auto* formats = Ctrl<CBitmapComboBox>(kAudioFormatCombo);
  const int at = formats != nullptr ? formats->GetCurSel() : -1;
  // The range check covers both "no selection" (-1) and a position beyond the formats, and then
  // the profile keeps its audio numbers.
  if (at >= 0 && at < static_cast<int>(m_AudioFormats.size())) {
    const WAVEFORMATEX& f = m_AudioFormats[static_cast<size_t>(at)];
    profile.SetInt(audio, static_cast<int32_t>(f.nSamplesPerSec));
    profile.SetInt(audio + 4, f.wBitsPerSample);
    profile.SetInt(audio + 8, f.nChannels);
    profile.SetInt(audio + 12, static_cast<int32_t>(f.nAvgBytesPerSec));
  }
}

void CSettingAtvCfgRecordPageIIm::ReadControls() { ChoicesInto(m_Profile); }

BOOL CSettingAtvCfgRecordPageIIm::SaveFormat() {
  CMorlConfigure* config = GetConfigure();
  // Without a format there is no profile of its own: nothing is written (no "Unknow").
  if (config == nullptr || (!IsAvi() && !IsWav())) return FALSE;
  // The choices go over the profile as it was loaded, so fields not shown on the page are written
  // back with their old values.
  ChoicesInto(m_Profile);
  m_FormatName = rules::FormatNameOf(static_cast<int>(m_nFormatCode));
  return config->SetRecordFormat(ProfileName(), m_Profile) >= 0;
}

void CSettingAtvCfgRecordPageIIm::SaveSettings() { SaveFormat(); }

// Compares the stored profile with a copy that has the choices laid over it, so a difference can
// come only from what the page shows. m_Profile stays untouched, and a profile that cannot be read
// counts as no difference.
bool CSettingAtvCfgRecordPageIIm::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  zanti::config::RecordFormatProfile stored;
  if (config == nullptr || (!IsAvi() && !IsWav()) || config->GetRecordFormat(ProfileName(), stored) != ERROR_SUCCESS)
    return false;
  zanti::config::RecordFormatProfile chosen = stored;
  ChoicesInto(chosen);
  return !(chosen == stored);
}

BOOL CSettingAtvCfgRecordPageIIm::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
    const UINT id = LOWORD(wParam);
    if (id == kAudioCodecCombo || id == kSizeCombo || id == kVideoCodecCombo || id == kAudioFormatCombo) {
      // A new codec has its own formats, so that list is built again at once; the other three
      // boxes are read when the choices are collected.
      if (id == kAudioCodecCombo) FillAudioFormatList();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

// Up and Down walk through the controls, while Left and Right jump between the buttons and the
// first usable box. Without a known focus the arrow key is used up and nothing moves.
BOOL CSettingAtvCfgRecordPageIIm::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!rules::IsArrowKey(key)) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  if (!GetKeyFocus(&at)) return TRUE;
  // For WAV the video boxes are disabled and cannot take the focus, so the walk starts at the
  // audio codec.
  const UINT first = IsWav() ? kAudioCodecCombo : kVideoCodecCombo;
  CWnd* target = rules::SharedKeyTarget(*this, at, key, kOk, kCancel);
  if (key == VK_LEFT || key == VK_RIGHT) {
    // Left and Right replace the shared target: from OK or Cancel they go to the first box, from
    // anywhere else to OK.
    target = !at.onVideo && (at.id == kOk || at.id == kCancel) ? GetCtrl(first) : GetCtrl(kOk);
  } else if (target == nullptr) {
    // Closes the ring where the shared rule has no target: Up from the first box goes to the audio
    // format, and Down from there goes back to the first. Other steps are left to the base page.
    if (key == VK_UP && at.id == first) target = GetCtrl(kAudioFormatCombo);
    else if (key == VK_DOWN && at.id == kAudioFormatCombo) target = GetCtrl(first);
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
