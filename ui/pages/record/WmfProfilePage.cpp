// WmfProfilePage.cpp: the custom Windows Media profile editor.
#include "ui/pages/record/WmfProfilePage.h"

#include <cwchar>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/DebugTrace.h"
#include "engine/core/FileUtil.h"
#include "engine/core/TextUtil.h"
#include "engine/program/WmfProfileManager.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditControl.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/WmfRecordPage.h"

using ZANTITV::PROGRAM::WmvAudioSettings;
using ZANTITV::PROGRAM::WmvVideoSettings;

namespace {

// Runs the editor for one custom Windows Media profile. Activated opens the profile library and
// fills the lists, and EditProfile, which must come after it, loads defaults or stored settings
// into m_Video and m_Audio. From then on combo, radio and check handlers copy choices straight
// into those two structs, while typed numbers wait for ApplyAndSave. OK builds a profile from the
// structs, writes its file, gives it to the profile manager and then stores the settings. An empty
// m_Video or m_Audio means nothing was loaded, and saving is refused, except that an audio-only
// page has no m_Video by design.
struct SizeEntry {
  LONG bit;
  int width, height;
};
// The bit travels as combo item data and is saved in pageValue64, so stored profiles depend on
// these pairs. The table runs by rising width, not by bit: 0x400 (800 x 600) stands before 0x80
// (1280 x 720), and the size list shows the same order.
constexpr SizeEntry kSizes[] = {{0x1, 160, 120},     {0x2, 320, 240},     {0x4, 352, 240},      {0x8, 352, 480},
                                {0x10, 480, 480},    {0x20, 640, 480},    {0x40, 720, 480},     {0x400, 800, 600},
                                {0x800, 1024, 768},  {0x80, 1280, 720},   {0x1000, 1280, 768},  {0x2000, 1280, 800},
                                {0x4000, 1280, 1024}, {0x8000, 1360, 768}, {0x10000, 1366, 768}, {0x20000, 1440, 900},
                                {0x100, 1440, 1080}, {0x40000, 1600, 1200}, {0x80000, 1680, 1050}, {0x200, 1920, 1080}};
struct RateEntry {
  const wchar_t* text;
  int rate;
};
// The position in this table is what pageValue68 stores, so inserting or reordering entries
// changes the meaning of saved profiles. 29.97 and 30 both write the rate 30, and only the
// position (4 or 5) tells them apart when a profile is opened again.
constexpr RateEntry kFrameRates[] = {{L"10", 10}, {L"15", 15}, {L"20", 20}, {L"25", 25},
                                     {L"29.97", 30}, {L"30", 30}, {L"50", 50}, {L"60", 60}};
constexpr int kHdInput = 12;

// The braces zero the rest, so raw, vbr and vbrMode start at 0: compressed video at a constant bit
// rate.
WmvVideoSettings DefaultVideo() {
  WmvVideoSettings v{};
  v.width = 640;
  v.height = 480;
  v.frameRate = 30;
  v.language = 1033;
  v.bufferWindowOrRawIndex = 10000;
  v.codecIndex = 4;
  v.bitRate = 2048000;
  v.quality = 100;
  v.keyFrameSpacing = 5;
  // These two must agree with the fields above, because UpdateControls selects by them: 0x20 is
  // the 640 x 480 entry of kSizes, and 4 is the 29.97 entry of kFrameRates, whose rate is 30.
  v.pageValue64 = 0x20;
  v.pageValue68 = 4;
  return v;
}

WmvAudioSettings DefaultAudio() {
  WmvAudioSettings a{};
  a.bufferWindow = 3000;
  return a;
}

// A compressed format the editor offers: constant bit rate, or quality-based variable bit rate,
// with at most two channels.
bool OffersAudioFormat(const CString& description) {
  // The test reads the codec's own description text, so it depends on that exact wording.
  if (description.Find(L"5.1 channel") >= 0 || description.Find(L"7.1 channel") >= 0) return false;
  // A description without "VBR" passes as constant bit rate. One with "VBR" passes only if
  // "Quality" is in it too, which leaves out the other variable modes.
  return description.Find(L"VBR") < 0 || description.Find(L"Quality") >= 0;
}

void Trace(LPCWSTR tag, LPCWSTR text) { DebugTrace(L"[Debug][%s] %s \n", tag, text); }

}  // namespace

CCfgWMVRecordPage::CCfgWMVRecordPage(int pageId, CPageLinker* linker, BOOL audioOnly)
    : CMorlTabbedPage(&pageId, linker), m_bAudioOnly(audioOnly) {}

// The library has to exist before Init, which fills the codec and format lists from it. No profile
// is loaded here; the page waits for EditProfile.
BOOL CCfgWMVRecordPage::Activated() {
  if (!CMorlTabbedPage::Activated()) return FALSE;
  zanti::record::DressSettingsPage(*this, TRUE, m_bAudioOnly ? 498 : 497);
  if (!m_pLib) {
    m_pLib = std::make_unique<ZANTITV::PROGRAM::CMsProfileLib>();
    if (FAILED(m_pLib->Initialize())) {
      // Dropping a library that failed to start lets the other methods test m_pLib alone. The page
      // still opens, with empty codec lists, and SaveToFile then refuses to build a profile.
      m_pLib.reset();
      Trace(L"CCfgWMVRecordPage::Activated", L"fail to initial profile");
    }
  }
  // OnCheck greys these controls while a raw box is ticked. The raw boxes are left out so they can
  // be unticked again, and kAudioFormat is left out because raw audio still needs a PCM format
  // chosen.
  m_VideoCtrls.clear();
  if (!m_bAudioOnly) m_VideoCtrls = {kBitrate, kVideoCodec, kSize, kFrameRate, kConstant, kVariable, kQuality, kVbrMode, kVbrValue};
  m_AudioCtrls = {kAudioCodec};
  Init();
  return TRUE;
}

// Clearing the two settings matters for the next visit: LoadDefaults fills them only when empty,
// and a failed LoadFromRegistry has to find them empty for ApplyAndSave to refuse.
void CCfgWMVRecordPage::Deactivated() {
  CMorlTabbedPage::Deactivated();
  zanti::record::DressSettingsPage(*this, FALSE, m_bAudioOnly ? 498 : 497);
  m_pLib.reset();
  m_Video.reset();
  m_Audio.reset();
  if (m_bHideTimer) KillTimer(kHideTimer);
  m_bHideTimer = false;
}

// Call it on an activated page, since loading needs the library and the filled lists. The id and
// the mode are set first because LoadProfile reads both.
void CCfgWMVRecordPage::EditProfile(const GUID& id, BOOL existing, int sourceKind) {
  m_Id = id;
  SetEditMode(existing ? 1 : 0);
  LoadProfile(sourceKind);
}

// Audio formats come last because their list depends on the codec that InitAudioCodecs has just
// selected.
void CCfgWMVRecordPage::Init() {
  if (!m_bAudioOnly) {
    InitVideoCodecs();
    InitResolutions();
    InitFrameRates();
    if (auto* modes = Ctrl<CBitmapComboBox>(kVbrMode)) {
      modes->ResetContent();
      // The entry at position 0 stands for vbrMode 0, where the value box holds a quality.
      modes->AddString(zanti::pages::SkinText(GetResHolder(), 515));
      modes->SetCurSel(0);
    }
  }
  InitAudioCodecs();
  InitAudioFormats(true);
}

// The list position is what OnChoice later stores as codecIndex, so names have to stay in the
// library's order.
void CCfgWMVRecordPage::InitVideoCodecs() {
  auto* combo = Ctrl<CBitmapComboBox>(kVideoCodec);
  if (combo == nullptr) return;
  combo->ResetContent();
  DWORD count = 0;
  if (!m_pLib) {
    Trace(L"CCfgWMVRecordPage::InitVideoCodec", L"ProfileManaer is null");
    return;
  }
  m_pLib->GetVideoCodecCount(&count);
  for (DWORD i = 0; i < count; ++i) {
    DWORD length = 0;
    // A first call with a null buffer asks for the length, and a second one fetches the name. The
    // extra zeroed element keeps the text terminated even if the reported length leaves out the
    // terminator.
    if (FAILED(m_pLib->GetVideoCodecName(i, nullptr, &length))) break;
    std::vector<WCHAR> name(length + 1, L'\0');
    if (SUCCEEDED(m_pLib->GetVideoCodecName(i, name.data(), &length))) combo->AddString(name.data());
  }
  combo->SetCurSel(0);
}

void CCfgWMVRecordPage::InitAudioCodecs() {
  auto* combo = Ctrl<CBitmapComboBox>(kAudioCodec);
  if (combo == nullptr) return;
  combo->ResetContent();
  DWORD count = 0;
  if (!m_pLib) {
    Trace(L"CCfgWMVRecordPage::InitAudioCodec", L"ProfileManager is null");
    return;
  }
  m_pLib->GetAudioCodecCount(&count);
  for (DWORD i = 0; i < count; ++i) {
    DWORD length = 0;
    if (FAILED(m_pLib->GetAudioCodecName(i, nullptr, &length))) continue;
    std::vector<WCHAR> name(length + 1, L'\0');
    if (SUCCEEDED(m_pLib->GetAudioCodecName(i, name.data(), &length))) combo->AddString(name.data());
  }
  combo->SetCurSel(0);
}

// Lists the sizes the current capture device reports. A mask of 0x22, for instance, gives 320 x
// 240 and 640 x 480, in table order.
void CCfgWMVRecordPage::InitResolutions() {
  auto* combo = Ctrl<CBitmapComboBox>(kSize);
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (combo == nullptr || control == nullptr || host == nullptr) return;
  combo->ResetContent();
  const int device = host->views.GetCurrentDeviceId();
  LONG mask = 0, further = 0;
  // The kHdInput query goes first and the plain one is tried only when it fails. If both fail the
  // mask is cleared, so nothing left by a failed call can put sizes in the list.
  if (!control->GetCapturePinSupportFormatEx(device, kHdInput, 0, &mask, &further) &&
      !control->GetCapturePinSupportFormat(device, 0, &mask, &further))
    mask = 0;
  m_SizeMask = mask;
  for (const SizeEntry& size : kSizes) {
    if ((mask & size.bit) == 0) continue;
    CString text;
    text.Format(L"%d x %d", size.width, size.height);
    // The bit goes along as item data because positions shift with the mask: the same size can be
    // first on one device and third on another.
    combo->SetItemData(combo->AddString(text), static_cast<DWORD_PTR>(size.bit));
  }
  if (combo->GetCount() > 0) combo->SetCurSel(0);
}

void CCfgWMVRecordPage::InitFrameRates() {
  auto* combo = Ctrl<CBitmapComboBox>(kFrameRate);
  if (combo == nullptr) return;
  combo->ResetContent();
  for (int i = 0; i < static_cast<int>(std::size(kFrameRates)); ++i)
    combo->SetItemData(combo->AddString(kFrameRates[i].text), static_cast<DWORD_PTR>(i));
  combo->SetCurSel(0);
}

// One combo serves two kinds of list: the library's PCM formats for raw audio, or the selected
// codec's formats. It selects the first entry but leaves m_Audio->formatIndex alone.
void CCfgWMVRecordPage::InitAudioFormats(bool compressed) {
  auto* combo = Ctrl<CBitmapComboBox>(kAudioFormat);
  if (combo == nullptr) return;
  if (!m_pLib) {
    Trace(compressed ? L"CCfgWMVRecordPage::InitAudioCompressedFormat" : L"CCfgWMVRecordPage::InitAudioUncompressedFormat",
          L"profile manager is null");
    return;
  }
  combo->ResetContent();
  if (!compressed) {
    for (DWORD i = 0; i < m_pLib->GetPcmFormatCount(); ++i) {
      ZANTITV::PROGRAM::PcmFormat f{};
      m_pLib->GetPcmFormat(i, &f);
      CString text;
      if (f.channels == 1) text.Format(L"%d Hz, %d Bits, Mono", static_cast<int>(f.samplesPerSec), f.bitsPerSample);
      else if (f.channels == 2) text.Format(L"%d Hz, %d Bits, Stereo", static_cast<int>(f.samplesPerSec), f.bitsPerSample);
      else text.Format(L"%d Hz, %d Bits, %d Channels", static_cast<int>(f.samplesPerSec), f.bitsPerSample, f.channels);
      combo->SetItemData(combo->AddString(text), i);
    }
  } else {
    auto* codecs = Ctrl<CBitmapComboBox>(kAudioCodec);
    const int codec = codecs != nullptr ? codecs->GetCurSel() : -1;
    // With no codec selected the count is 0, so the list ends up empty with selection -1.
    const DWORD count = codec >= 0 ? m_pLib->GetAudioFormatCount(static_cast<DWORD>(codec)) : 0;
    for (DWORD i = 0; i < count; ++i) {
      DWORD length = 0;
      if (FAILED(m_pLib->GetAudioFormatDescription(static_cast<DWORD>(codec), i, nullptr, &length))) continue;
      std::vector<WCHAR> text(length + 1, L'\0');
      if (FAILED(m_pLib->GetAudioFormatDescription(static_cast<DWORD>(codec), i, text.data(), &length))) continue;
      // Filtered formats leave gaps, so the library's index is kept as item data. If format 0 is
      // turned down and format 1 accepted, position 0 carries 1.
      if (OffersAudioFormat(text.data())) combo->SetItemData(combo->AddString(text.data()), i);
    }
  }
  combo->SetCurSel(combo->GetCount() > 0 ? 0 : -1);
}

void CCfgWMVRecordPage::LoadProfile(int sourceKind) {
  if (m_nEditMode == 1) LoadFromRegistry();
  else LoadDefaults();
  m_SourceKind = sourceKind;
}

void CCfgWMVRecordPage::LoadDefaults() {
  m_Name.Empty();
  m_Description.Empty();
  // Existing values are kept, so fresh defaults depend on Deactivated having emptied both
  // settings.
  if (!m_bAudioOnly && !m_Video) m_Video = DefaultVideo();
  if (!m_Audio) m_Audio = DefaultAudio();
  UpdateControls();
}

// Each early return skips UpdateControls and leaves at least one needed setting empty on a freshly
// activated page, so ApplyAndSave refuses instead of overwriting the stored profile with defaults.
void CCfgWMVRecordPage::LoadFromRegistry() {
  CMorlConfigure* config = GetConfigure();
  if (!m_pLib || config == nullptr) return;
  const CString id = GuidToString(m_Id);
  if (config->GetCustomProfileName(id, m_Name) != ERROR_SUCCESS ||
      config->GetCustomProfileDescription(id, m_Description) != ERROR_SUCCESS)
    return;
  if (!m_bAudioOnly) {
    // Reading into a local first means a failed read cannot leave half-filled settings in m_Video.
    // The struct is stored as plain bytes, so changing its layout changes the stored format.
    WmvVideoSettings video{};
    if (config->GetCustomProfileValue(id, L"video", sizeof video, reinterpret_cast<BYTE*>(&video)) != ERROR_SUCCESS) return;
    m_Video = video;
  }
  WmvAudioSettings audio{};
  if (config->GetCustomProfileValue(id, L"audio", sizeof audio, reinterpret_cast<BYTE*>(&audio)) != ERROR_SUCCESS) return;
  m_Audio = audio;
  UpdateControls();
}

// Finds a list position by item data. The result -1 means the value is not offered here, for
// example a size this device does not report.
int CCfgWMVRecordPage::FindItem(UINT id, int value) const {
  auto* combo = Ctrl<CBitmapComboBox>(id);
  if (combo == nullptr) return -1;
  for (int i = 0; i < combo->GetCount(); ++i)
    if (static_cast<int>(combo->GetItemData(i)) == value) return i;
  return -1;
}

// Shows the settings by setting the controls and then running the same handlers a user's choice
// would, so enabling and derived fields have one source. Those handlers also write back into the
// settings, which makes the order below matter.
void CCfgWMVRecordPage::UpdateControls() {
  const auto setText = [this](UINT id, const CString& text) {
    if (CWnd* w = GetCtrl(id)) w->SetWindowText(text);
  };
  const auto setNumber = [&](UINT id, int value) {
    CString text;
    text.Format(L"%d", value);
    setText(id, text);
  };
  const auto select = [this](UINT id, int at) {
    if (auto* combo = Ctrl<CBitmapComboBox>(id)) combo->SetCurSel(at);
  };
  const auto check = [this](UINT id, bool on) {
    if (auto* box = Ctrl<CCheckBox>(id)) box->SetCheck(on ? 1 : 0);
  };
  setText(kName, m_Name);
  setText(kDescription, m_Description);
  if (auto* edit = Ctrl<CEditControl>(kName)) edit->SetHintText(zanti::pages::SkinText(GetResHolder(), 1070));
  if (auto* edit = Ctrl<CEditControl>(kDescription))
    edit->SetHintText(zanti::pages::SkinText(GetResHolder(), 1071));
  if (m_Video) {
    // The stored variable-bit-rate value outlives the mode handler's default.
    const int vbrQuality = m_Video->vbrQuality, peak = m_Video->peakBitRate;
    // Rates are held in bit/s and shown in kbit/s: 2048000 appears as 2048, and ApplyAndSave
    // multiplies it back.
    setNumber(kBitrate, m_Video->bitRate / 1000);
    setNumber(kQuality, m_Video->quality);
    select(kVideoCodec, m_Video->codecIndex);
    // A stored size that is not offered gives -1 here; OnChoice(kSize) below then moves to the
    // first size listed and writes that into the settings.
    select(kSize, FindItem(kSize, m_Video->pageValue64));
    select(kFrameRate, FindItem(kFrameRate, m_Video->pageValue68));
    select(kVbrMode, m_Video->vbrMode);
    check(kRawVideo, m_Video->raw == 1);
    check(kConstant, m_Video->vbr == 0);
    check(kVariable, m_Video->vbr != 0);
    // This goes before the radio handlers because for compressed video it enables the whole group,
    // and OnRadio then greys the fields of the mode not in use. The other way round, both modes
    // would stay enabled.
    OnCheck(kRawVideo);
    for (UINT id : {kVideoCodec, kSize, kFrameRate}) OnChoice(id);
    OnRadio(kConstant);
    OnRadio(kVariable);
    // OnRadio(kVariable) has just run OnChoice(kVbrMode), which put in the default. A stored
    // quality of 77 became 100 there and is put back here; a stored 0 counts as not set and keeps
    // the default.
    if (m_Video->vbr != 0 && m_Video->vbrMode == 0 && vbrQuality != 0) {
      m_Video->vbrQuality = vbrQuality;
      setNumber(kVbrValue, vbrQuality);
    } else if (m_Video->vbr != 0 && m_Video->vbrMode == 1 && peak != 0) {
      m_Video->peakBitRate = peak;
      setNumber(kVbrValue, peak / 1000);
    }
  }
  if (m_Audio) {
    check(kRawAudio, m_Audio->raw == 1);
    OnCheck(kRawAudio);
    select(kAudioCodec, m_Audio->codecIndex);
    // The codec has to be handled before the format, because this refills the format list and a
    // format selected earlier would be lost.
    OnChoice(kAudioCodec);
    select(kAudioFormat, FindItem(kAudioFormat, m_Audio->formatIndex));
    OnChoice(kAudioFormat);
  }
}

void CCfgWMVRecordPage::OnCtrlChanged(UINT& id) { OnChoice(id); }

// Copies one combo's selection into the settings. UpdateControls calls it as well as the window
// messages, so it must cope with a missing combo and with no selection.
void CCfgWMVRecordPage::OnChoice(UINT id) {
  auto* combo = Ctrl<CBitmapComboBox>(id);
  const int at = combo != nullptr ? combo->GetCurSel() : -1;
  switch (id) {
    case kVideoCodec:
      if (m_Video && at >= 0) m_Video->codecIndex = at;
      break;
    case kSize:
      if (!m_Video || combo == nullptr || combo->GetCount() == 0) break;
      // With nothing selected the first size is taken, so bit, width and height come from an
      // offered entry and agree with each other.
      if (at < 0) combo->SetCurSel(0);
      for (const SizeEntry& size : kSizes)
        if (size.bit == static_cast<LONG>(combo->GetItemData(combo->GetCurSel()))) {
          m_Video->pageValue64 = size.bit;
          m_Video->width = size.width;
          m_Video->height = size.height;
        }
      break;
    case kFrameRate:
      if (!m_Video || at < 0) break;  // no choice keeps the stored rate
      m_Video->pageValue68 = static_cast<int32_t>(combo->GetItemData(at));
      // The index picks the whole-number rate: 4 (29.97) gives 30. An index past the table's end
      // gives 0.
      m_Video->frameRate = m_Video->pageValue68 < static_cast<int>(std::size(kFrameRates)) ? kFrameRates[m_Video->pageValue68].rate : 0;
      break;
    case kAudioCodec:
      if (m_Audio && at >= 0) m_Audio->codecIndex = at;
      InitAudioFormats(true);
      break;
    case kAudioFormat:
      if (m_Audio && at >= 0) m_Audio->formatIndex = static_cast<int32_t>(combo->GetItemData(at));
      break;
    // Choosing a mode resets its value to a default, 100 for quality or 4096 kbit/s (4096000
    // bit/s) for a peak rate, so a number typed before the change is replaced.
    case kVbrMode: {
      if (!m_Video) break;
      m_Video->vbrMode = at < 0 ? 0 : at;
      CString text;
      if (m_Video->vbrMode == 0) {
        m_Video->vbrQuality = 100;
        text = L"100";
      } else if (m_Video->vbrMode == 1) {
        m_Video->peakBitRate = 4096000;
        text = L"4096";
      }
      if (CWnd* edit = GetCtrl(kVbrValue)) {
        // For other modes the value box keeps its text but is disabled.
        if (m_Video->vbrMode <= 1) edit->SetWindowText(text);
        edit->EnableWindow(m_Video->vbrMode <= 1);
      }
      break;
    }
    default: break;
  }
}

// Both boxes mirror the single flag m_Video->vbr. The state of the box named by id decides it;
// this method does not tick or untick either box, so they must already show the new choice.
void CCfgWMVRecordPage::OnRadio(UINT id) {
  if (!m_Video) return;
  auto* constant = Ctrl<CCheckBox>(kConstant);
  auto* variable = Ctrl<CCheckBox>(kVariable);
  if (id == kConstant && constant != nullptr) {
    const bool on = constant->GetCheck() == 1;
    m_Video->vbr = on ? 0 : 1;
    EnableCtrl(kQuality, on);
    EnableCtrl(kVbrMode, !on);
    EnableCtrl(kVbrValue, !on);
  } else if (id == kVariable && variable != nullptr) {
    const bool on = variable->GetCheck() == 1;
    m_Video->vbr = on ? 1 : 0;
    if (on) m_Video->peakBufferWindow = 10000;
    EnableCtrl(kVbrMode, on);
    EnableCtrl(kVbrValue, on);
    // This puts the mode's default into the value box and enables the box for modes 0 and 1,
    // whether or not variable rate is on. The last line of this branch greys it again when it is
    // off.
    OnChoice(kVbrMode);
    EnableCtrl(kQuality, !on);
    if (!on) EnableCtrl(kVbrValue, FALSE);
  }
}

// A box that is missing counts as unticked, which means compressed.
void CCfgWMVRecordPage::OnCheck(UINT id) {
  auto* box = Ctrl<CCheckBox>(id);
  const bool on = box != nullptr && box->GetCheck() == 1;
  if (id == kRawVideo && m_Video) {
    m_Video->raw = on ? 1 : 0;
    if (on) m_Video->bufferWindowOrRawIndex = 0;
    for (UINT ctrl : m_VideoCtrls) EnableCtrl(ctrl, !on);
  } else if (id == kRawAudio && m_Audio) {
    m_Audio->raw = on ? 1 : 0;
    // Raw audio picks from the PCM formats and compressed audio from the codec's, so the list is
    // swapped whenever the box is handled.
    InitAudioFormats(!on);
    for (UINT ctrl : m_AudioCtrls) EnableCtrl(ctrl, !on);
  }
}

// Reads the leading digits: "1500k" gives 1500. Empty text, plain words or a missing control give
// 0.
int CCfgWMVRecordPage::Number(UINT id) const {
  CString text;
  if (CWnd* w = GetCtrl(id)) w->GetWindowText(text);
  return static_cast<int>(std::wcstol(text, nullptr, 10));
}

void CCfgWMVRecordPage::Refuse(const CString& text, const CString& caption) {
  if (const PageHost* host = Host()) host->boxes.ShowMessageBox(text, caption, MB_OK, nullptr, FALSE);
}

// An empty result means no user folder is known, and SaveToFile then goes on without a file. The
// part added after the base uses forward slashes, and SaveToFile relies on that when it cuts the
// folder off at the last one.
CString CCfgWMVRecordPage::ProfileFilePath() const {
  CMorlConfigure* config = GetConfigure();
  CString base;
  if (config == nullptr || config->GetUserPath(base) != ERROR_SUCCESS || base.IsEmpty()) return CString();
  if (base.Right(1) != L"/" && base.Right(1) != L"\\") base += L"/";
  return base + L"record/" + GuidToString(m_Id) + L".prx";
}

BOOL CCfgWMVRecordPage::ApplyAndSave() {
  // A page whose settings could not be loaded has nothing to build a profile from.
  if (!m_Audio || (!m_bAudioOnly && !m_Video)) {
    Refuse(L"Can't Create Profile", L"Warnning");
    return FALSE;
  }
  // Combo, radio and check choices are already in the settings, so only the typed numbers are read
  // here. Raw video has no use for them. A typed 1500 becomes 1500000.
  if (m_Video && m_Video->raw == 0) {
    m_Video->bitRate = Number(kBitrate) * 1000;
    m_Video->quality = Number(kQuality);
    // The same box means a quality in mode 0 and a peak rate in kbit/s in mode 1.
    if (m_Video->vbrMode == 0) m_Video->vbrQuality = Number(kVbrValue);
    if (m_Video->vbrMode == 1) m_Video->peakBitRate = Number(kVbrValue) * 1000;
  }
  // Settings are stored only after the profile has been built and handed over, so a failed attempt
  // leaves the stored settings as they were.
  if (!SaveToFile()) return FALSE;
  SaveSettings();
  return TRUE;
}

// Builds the profile, names it, writes the file and registers it, in that order, so the manager is
// not given a profile that failed an earlier step. Once the profile exists, the failure exits
// release it.
BOOL CCfgWMVRecordPage::SaveToFile() {
  constexpr LPCWSTR kTag = L"CCfgWMVRecordPage::SaveToFile";
  CString name, description;
  if (CWnd* w = GetCtrl(kName)) w->GetWindowText(name);
  if (CWnd* w = GetCtrl(kDescription)) w->GetWindowText(description);
  IWMProfile* profile = nullptr;
  HRESULT hr = E_FAIL;
  if (m_pLib && m_Video && m_Audio) hr = m_pLib->CreateVideoProfile(*m_Video, *m_Audio, name, description, &profile);
  else if (m_pLib && m_Audio) hr = m_pLib->CreateAudioProfile(*m_Audio, name, description, &profile);
  if (FAILED(hr) || profile == nullptr) {
    Trace(kTag, m_Video ? L"Create Wmv profile failed" : L"Create Wma profile failed");
    Refuse(L"Can't Create Profile", L"Warnning");
    return FALSE;
  }
  if (FAILED(profile->SetName(name))) {
    Trace(kTag, L"set profile name");
    profile->Release();
    return FALSE;
  }
  if (FAILED(profile->SetDescription(description))) {
    Trace(kTag, L"set desc fail");
    profile->Release();
    return FALSE;
  }
  // Cutting after the last slash turns ".../record/x.prx" into ".../record/". Without a path or a
  // folder the file is skipped and the profile is still registered; a failed write, in contrast,
  // ends the save.
  if (const CString path = ProfileFilePath(); !path.IsEmpty() && CreateFolderPath(path.Left(path.ReverseFind(L'/') + 1))) {
    if (FAILED(m_pLib->SaveProfile(path, profile))) {
      Trace(kTag, L"Write file fail");
      profile->Release();
      return FALSE;
    }
  }
  const PageHost* host = Host();
  ZANTITV::PROGRAM::CWmfProfileManager* manager = host != nullptr ? host->config.GetWmfProfileManager() : nullptr;
  if (manager == nullptr) {
    profile->Release();
    return FALSE;
  }
  // An edited profile that the manager no longer holds is added again under the same id.
  if (m_nEditMode == 1 && manager->HasCustomProfile(m_Id)) manager->ReplaceCustomProfile(m_Id, profile);
  else manager->AddCustomProfile(m_Id, profile);
  return TRUE;
}

// Also refreshes m_Name from the edit box, and OnBtnClicked passes that to BackToProfiles to
// select the saved profile in the list.
void CCfgWMVRecordPage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  if (CWnd* w = GetCtrl(kName)) w->GetWindowText(m_Name);
  if (CWnd* w = GetCtrl(kDescription)) w->GetWindowText(m_Description);
  const CString id = GuidToString(m_Id);
  config->SetCustomProfileName(id, m_Name);
  config->SetCustomProfileDescription(id, m_Description);
  // An audio-only profile has no m_Video, so no "video" value is written for it.
  if (m_Video) config->SetCustomProfileValue(id, L"video", sizeof(WmvVideoSettings), reinterpret_cast<const BYTE*>(&*m_Video));
  if (m_Audio) config->SetCustomProfileValue(id, L"audio", sizeof(WmvAudioSettings), reinterpret_cast<const BYTE*>(&*m_Audio));
}

void CCfgWMVRecordPage::BackToProfiles(bool saved, const CString& name) {
  // The linker may drop this page on the way back: only copies are used after it.
  CPageLinker* linker = GetLinker();
  const int sourceKind = m_SourceKind;
  const CString chosen = name;  // NOLINT(performance-unnecessary-copy-initialization): as above
  if (linker == nullptr || !linker->ActivatePreviousPage()) return;
  if (auto* profiles = dynamic_cast<CSettingRecordWmfPage*>(linker->GetActivePage())) {
    // The list has to be rebuilt before the selection, or a newly made profile would not be in it
    // to be found.
    profiles->ShowProfiles(sourceKind, 0);
    if (saved) profiles->SelectProfileByName(chosen);
  }
}

BOOL CCfgWMVRecordPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kOk:
      // A refused or failed save leaves the page open with what the user entered.
      if (ApplyAndSave()) BackToProfiles(true, m_Name);
      return TRUE;
    case kCancel:
    case zanti::ids::kBtnBack: BackToProfiles(false, CString()); return TRUE;
    case kScrollUp:
    case kScrollDown:
      // The flag keeps repeated scroll clicks from starting the timer again. If SetTimer fails the
      // flag stays false, so the next click tries again; Deactivated stops the timer.
      if (!m_bHideTimer) m_bHideTimer = SetTimer(kHideTimer, 100) != 0;
      return CMorlTabbedPage::OnBtnClicked(id);
    case kRawVideo:
    case kRawAudio: OnCheck(id); return TRUE;
    case kConstant:
    case kVariable: OnRadio(id); return TRUE;
    default: return CMorlTabbedPage::OnBtnClicked(id);
  }
}

BOOL CCfgWMVRecordPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_MOUSEWHEEL) {
    // The wheel distance is signed but HIWORD yields it unsigned: one notch towards the user,
    // -120, arrives as 65416 and would look like scrolling up without the cast.
    if (static_cast<short>(HIWORD(wParam)) < 0) ScrollDown(TRUE);
    else ScrollUp(TRUE);
  }
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) OnChoice(LOWORD(wParam));
  return CMorlTabbedPage::PreWindowProc(message, wParam, lParam, result);
}

void CCfgWMVRecordPage::OnTimer(UINT_PTR id) {
  // The raw video box belongs to a scroll row, so scrolling can show it again; the timer started
  // by the scroll buttons hides it.
  if (id == kHideTimer) ShowCtrl(kRawVideo, SW_HIDE);
  CMorlTabbedPage::OnTimer(id);
}

void CCfgWMVRecordPage::SelectTab(int index) {
  CMorlTabbedPage::SelectTab(index);
  // This comes after the base call, which may show the tab's controls, the raw boxes among them.
  if (!m_bAudioOnly) ShowCtrl(kRawVideo, SW_HIDE);
  ShowCtrl(kRawAudio, SW_HIDE);
}

void CCfgWMVRecordPage::OnTabSelected(int tabId) {
  if (tabId != 100) return;
  // Rows are added, not replaced, so the old ones are cleared first or selecting the tab twice
  // would list them twice.
  ClearScrollRows();
  AddTabScrollRow(6302, {kBitrate, 6303, kRawVideo, 6304, kVideoCodec, 6305, kSize, 6306, kFrameRate}, tabId);
  AddTabScrollRow(6310, {kConstant, 6311, kQuality, kVariable, kVbrMode, kVbrValue}, tabId);
  SetScrollAreaBottom(890);
}
