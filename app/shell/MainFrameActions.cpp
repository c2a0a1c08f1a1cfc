// MainFrameActions.cpp: the frame's device actions: preview, recording, time shift, playback,
// DVD playback and stop, the playing position and DVD rate, and the main volume.
#include <algorithm>
#include <cstring>
#include <memory>

#include "app/config/CommandIds.h"
#include "app/config/RecordFormatProfile.h"
#include "app/shell/FrameActionSupport.h"
#include "app/shell/LoadingWindow.h"
#include "app/shell/MainFrame.h"
#include "app/shell/RecordingFolder.h"
#include "engine/core/CpuTopology.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramInfos.h"
#include "platform/media/DvdInterfaces.h"
#include "platform/sys/CTime.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Environment.h"
#include "platform/sys/FileApi.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

using zanti::config::RecordFormatProfile;
using zanti::shell::actions::DeviceKey;
using zanti::shell::actions::ValueOr;
namespace frame_ids = zanti::shell::frame;
namespace vs = video_state;

namespace {

// These ids reach ShowStatusPicture, which loads the bitmap through m_pResHolder. Recording and
// time shift pass theirs by way of FinishStart, while playback calls ShowStatusPicture directly.
constexpr int kStatusRecord = 2439, kStatusTimeShift = 2440, kStatusPlayback = 2441;
// Milliseconds between ticks of the frame's recording timer, which StartRecord sets and StopRecord
// kills.
constexpr UINT kRecordTimerPeriod = 800;

// The kind alone does not make a service audio: both callers also require service type 7 before
// they treat it as such.
bool IsRadioOrDigitalAudio(int kind) { return kind == 5 || kind == 6 || kind == 7 || kind == 10; }

// Both pointers are COM references owned by the view. They are nulled after the release, so
// calling this again does nothing, and GetInterface can later write into them without losing a
// reference.
void ReleaseDvd(CVideoWnd* view) {
  if (view->m_pDvdControl) view->m_pDvdControl->Release();
  if (view->m_pDvdInfo) view->m_pDvdInfo->Release();
  view->m_pDvdControl = nullptr;
  view->m_pDvdInfo = nullptr;
}

}  // namespace

namespace zanti::shell::actions {

// The recorded-programme record held by a device's control state; null when it holds none or
// something else.
CRecProgInfo* HeldRecord(CMorlControl& control, int device) {
  // The pointer is only borrowed here. The record stays with the device until StopRecord or
  // FreeHeldRecord takes it over, so other callers must not delete it.
  auto* object = static_cast<CObject*>(control.GetRecParam(device));
  if (!object || !object->IsKindOf(RUNTIME_CLASS(CRecProgInfo))) return nullptr;
  return static_cast<CRecProgInfo*>(object);
}

// The profile name a recording of kind uses for the format name asked for.
CString RecordProfileName(const CString& format, int kind, bool audioOnly, int serviceType) {
  // Component, HDMI and D-Sub inputs map to HD profiles: "MPEG2" becomes "MPEG2_HD". The
  // comparison is exact, and this branch returns before the audio rule below, so audio-only "WMA"
  // becomes "WMA_HD" here.
  if (kind == SOURCE_COMPONENT || kind == SOURCE_HDMI || kind == SOURCE_DSUB) {
    static const struct {
      const wchar_t* from;
      const wchar_t* to;
    } kHd[] = {{L"MPEG2", L"MPEG2_HD"}, {L"H.264_HD", L"H.264_HD"}, {L"AVI", L"AVI_HD"},
               {L"WMV", L"WMV_HD"},     {L"WMA", L"WMA_HD"}};
    for (const auto& row : kHd)
      if (format == row.from) return row.to;
    // A name outside the table passes through unchanged, so an HD input asked for "H.264_ATV" gets
    // exactly that.
    return format;
  }
  // All three conditions are needed: "WMA" asked for kind 5 with service type 7 gives "AUDIOONLY",
  // but with any other service type it stays "WMA".
  if (audioOnly && IsRadioOrDigitalAudio(kind) && serviceType == 7) return L"AUDIOONLY";
  return format;
}

// Meant for the name as it was asked for. After the HD mapping "WMA" has become "WMA_HD", which
// would no longer match, so ChooseRecordProfile calls this before RecordProfileName.
bool IsAudioOnlyFormat(const CString& format) { return format == L"WMA" || format == L"AUDIOONLY"; }

// The time-shift quality of kind: HD inputs by their own value or the processors, others by
// "TimeshiftQuality".
int TimeShiftQuality(CMorlConfigure* configure, int kind) {
  if (kind == SOURCE_COMPONENT || kind == SOURCE_HDMI || kind == SOURCE_DSUB) {
    DWORD value = 0;
    // A return of 0 means the value was read, and a stored value then wins over the processor
    // count, even when it is 0.
    if (configure && configure->GetHdmiTimeshiftQuality(&value) == 0) return static_cast<int>(value);
    int perPackage = 1, processors = 1;
    // Here 0 means failure, the reverse of the configuration calls, and an unknown processor count
    // gives the lowest quality.
    if (ProbeCpuTopology(&perPackage, &processors) == 0) return 0;
    // Four or more processors give 2, one to three give 1, and a count below one gives 0.
    if (processors > 3) return 2;
    return processors >= 1 ? 1 : 0;
  }
  return configure ? static_cast<int>(ValueOr([&](DWORD* v) { return configure->GetTimeshiftQuality(v); }, 0)) : 0;
}

}  // namespace zanti::shell::actions

using zanti::shell::actions::HeldRecord;

// --- shared steps ---

bool CMainFrame::HasFreeSpace(const CString& strPath) {
  ULONGLONG available = 0;
  // A query that fails counts as no space, so no recording or time shift starts on a path that
  // cannot be measured.
  if (!zanti::shell::QueryFreeBytes(strPath, &available)) return false;
  // The shift turns bytes into whole MiB, rounded down, and the limit itself fails: 300 MiB is
  // refused, while 301 MiB (315,621,376 bytes) is enough.
  return (available >> 20) > 300;
}

// StartPlayback hands this 0 or 1 to the engine. The lookup uses the country in the device's
// state, and a missing collector or a null pointer gives 0.
int CMainFrame::HasNativeCountryName(int* pnDevice) {
  if (!m_pProgramCollector || !pnDevice) return 0;
  return m_pProgramCollector->GetCountryName(m_MorlControl.GetStateCountry(*pnDevice)) != nullptr ? 1 : 0;
}

// Null-tolerant form of HasCableChannelPlans, with the result as 0 or 1.
int CMainFrame::HasNativeCountryData(int* pnDevice) { return pnDevice && HasCableChannelPlans(*pnDevice) ? 1 : 0; }

bool CMainFrame::HasCableChannelPlans(int nDevice) const {
  return m_pProgramCollector && m_pProgramCollector->GetCountryCableChannelPlans(m_MorlControl.GetStateCountry(nDevice)) != 0;
}

// The steps every successful start ends with; statusPicture 0 shows none.
void CMainFrame::FinishStart(CVideoWnd* view, int state, int statusPicture) {
  // Callers get here only after the engine accepted the start, so a failed start leaves the view's
  // former state in place. The flag and m_nState are set together and must agree, because later
  // steps test m_nState.
  view->SetStateFlag(state, TRUE);
  view->m_nState = state;
  view->m_strDvdPath.Empty();
  // The view may have been playing a DVD before, and the interfaces of that playback must not
  // outlive it.
  if (state != vs::kDvd) ReleaseDvd(view);
  // Mute and aspect mode are kept by the frame, not by the stream, so each start puts them on the
  // view again.
  view->SetMute(m_bMainMute);
  view->ApplyAspectMode(m_nAspectRatioMode);
  // Invalidate needs a real window, and GetSafeHwnd gives null when the view has none at the
  // moment.
  if (view->GetSafeHwnd()) view->Invalidate();
  if (statusPicture != 0) ShowStatusPicture(view, statusPicture);
  // Without a configuration the lambda returns 1, a non-zero code like that of a failed read, so
  // that ValueOr falls back to 0 and the logo stays off.
  if (ValueOr([&](DWORD* v) { return m_pConfigure ? m_pConfigure->GetZantiLogoEnable(v) : 1L; }, 0) != 0)
    view->ShowLogo(TRUE);
}

void CMainFrame::ShowStatusPicture(CVideoWnd* view, int picture) {
  if (!m_pConfigure || !m_pResHolder) return;
  // The fallback is 1, so the picture is shown unless the configuration holds another value.
  if (ValueOr([&](DWORD* v) { return m_pConfigure->GetShowStatusOsd(v); }, 1) != 1) return;
  HBITMAP bitmap = m_pResHolder->LoadImageById(picture);
  if (!bitmap) return;
  // ShowMark hands back the bitmap it replaced, and the frame has to delete it, or each change of
  // picture would leak a GDI handle. StopDevice does the same when it removes the mark.
  if (HBITMAP before = view->ShowMark(TRUE, bitmap, TRUE)) DeleteObject(before);
}

// Up to five tries, 200 ms apart, of the tuner's signal; external inputs and FM need none.
bool CMainFrame::CheckSignalForStart(CVideoWnd* view) {
  const int state = view->m_nState;
  // The test applies to a view that already runs on its source. From any other state, such as
  // blank or playback, the start goes on without it.
  if (state != vs::kPreview && state != vs::kRecord && state != vs::kTimeShift) return true;
  if (IsExternalVideoSource(view->m_nSourceKind) || IsFmRadioSource(view->m_nSourceKind)) return true;
  for (int attempt = 0; attempt < 5; ++attempt) {
    // The first try runs at once, so five failed tries cost four waits, 800 ms plus the calls
    // themselves. The wait blocks the calling thread.
    if (attempt > 0) Sleep(200);
    LONG present = 0;
    // The call must succeed and also report a signal; a failed call counts as one more try without
    // signal.
    if (m_MorlControl.GetSignalPresent(view->m_nDeviceId, &present, nullptr, nullptr) == 1 && present == 1)
      return true;
  }
  const CString text = SkinText(1013, L"No signal");
  const CString title = SkinText(IsOnlyCaptureDevice() ? 641 : 101, nullptr);
  ShowMessageBox(text, title, MB_OK, nullptr, FALSE);
  return false;
}

// Reports the refusal to the user itself, so callers just return 0. StartRecord passes the folder,
// StartTimeShift the full file name.
bool CMainFrame::CheckFreeSpaceForStart(const CString& strPath) {
  if (HasFreeSpace(strPath)) return true;
  // The place is the mount point that holds the folder: the free space is that file system's.
  const CString text = zanti::shell::actions::FormatWithPlace(SkinText(1012, L"Not enough free space on %c"),
                                                             zanti::shell::MountPointOf(strPath));
  ShowMessageBox(text, SkinText(150, L"Record"), MB_OK, nullptr, FALSE);
  return false;
}

// StopRecord works on the current window, so view must be the current one. It files the programme
// but leaves m_nState at kRecord; the step that follows sets the new state.
void CMainFrame::EndRecordingFirst(CVideoWnd* view) {
  if (view->m_nState == vs::kRecord && HeldRecord(m_MorlControl, view->m_nDeviceId)) StopRecord();
}

// Runs after the engine has started, since the subtitle switch addresses the running device.
void CMainFrame::ApplyCaptionsAfterStart(CVideoWnd* view) {
  if (!view->m_bCaption) return;
  m_MorlControl.SwitchSubtitle(view->m_nDeviceId, -1);
  CMorlPage* page = GetActivePage();
  if (!page) return;
  const int kind = view->m_nSourceKind;
  // ATSC sources use caption mode 1 and analog ones mode 0. For any other kind the page's mode is
  // left as it is.
  if (kind == SOURCE_ATSC || kind == SOURCE_ATSC_QAM) page->ApplyCaptionMode(1);
  else if (IsAnalogSource(kind)) page->ApplyCaptionMode(0);
}

// --- preview ---

int CMainFrame::StartPreview(const RECT* pRect) {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return 0;
  LoadingGuard loading(this);
  // Kept because FinishStart overwrites m_nState, and the audio mode is given back only when the
  // view comes from a recording.
  const int before = view->m_nState;
  EndRecordingFirst(view);
  CreateVideoWindow(pRect);
  PlaceVideoWindow(m_nCurrentIndex, pRect);
  // The schedule flag counts for one start only: it is cleared here together with the parental
  // skip that belongs to it.
  if (m_bScheduleRecording) {
    m_bScheduleRecording = 0;
    view->m_bParentalSkip = 0;
  }
  // Both watches stop before the device is started anew and begin again once the view is in its
  // new state. If the engine refuses, they stay stopped.
  StopAudioModeTimer();
  StopHdFormatWatch();
  const int device = view->m_nDeviceId;
  if (m_MorlControl.StartPreview(device, &view->m_rcVideo, 1) == 0) return 0;
  TellRemoteInputOfDevice(view);
  if (view->m_bCaption) m_MorlControl.SwitchSubtitle(device, -1);
  FinishStart(view, vs::kPreview, 0);
  UpdateTrayTip();
  // Called after FinishStart on purpose: SetProgram receives view->m_nState, which must already be
  // kPreview.
  if (before == vs::kRecord && view->m_bRestoreAudioMode) RestoreProgramAudioMode(view);
  StartAudioModeTimer();
  StartHdFormatWatch(1000);
  SetParentalTimer(TRUE);
  return 1;
}

// The remote-control input learns the device; a set-top box feeding its input is switched on
// when the device sees no lock yet.
void CMainFrame::TellRemoteInputOfDevice(CVideoWnd* view) {
  if (!m_pInformer) return;
  const CString device = m_MorlControl.GetDeviceDisplayName(view->m_nDeviceId);
  m_pInformer->SetActiveDeviceName(zanti::shell::frame::StbPowerDeviceName(device));
  // The blaster and its settings take the whole name: they drop the instance tail themselves.
  if (m_pInformer->GetIrInputSource(device) != view->m_nSourceKind) return;
  // lock starts at 1, so power is sent only when the call succeeds and itself reports 0. Sending
  // it without that proof could switch a running box off, as many remotes use one toggle code.
  LONG present = 0, lock = 1;
  if (m_MorlControl.GetSignalPresent(view->m_nDeviceId, &present, nullptr, &lock) == 1 && lock == 0)
    m_pInformer->IrSendPower(L"ZantiQuorvane", device);
}

// A timer recording tuned with an audio mode of its own; the programme gets its mode back.
void CMainFrame::RestoreProgramAudioMode(CVideoWnd* view) {
  if (view->m_pProgramList) {
    try {
      ZANTITV::PROGRAM::BaseProgramInfo* program = view->m_pProgramList->Find(view->m_nProgramUid, m_nLookupMode);
      program->SetAudioMode(view->m_nProgramAudioMode);
      m_MorlControl.SetProgram(view->m_nDeviceId, *program, 1, view->m_nState);
    } catch (const std::exception&) {
      // the programme left the list meanwhile: nothing to give back
    }
  }
  // Cleared even when the programme was not found, so the next preview does not try to restore the
  // same mode again.
  view->m_bRestoreAudioMode = 0;
  view->m_nProgramAudioMode = 0;
  m_MorlControl.ResetAudioModeFlags(view->m_nDeviceId);
}

// --- recording ---

bool CMainFrame::ChooseRecordProfile(CVideoWnd* view, LPCWSTR pszFormat, int serviceType,
                                     zanti::config::RecordFormatProfile* profile, bool* audioOnly) {
  using zanti::shell::actions::IsAudioOnlyFormat;
  using zanti::shell::actions::RecordProfileName;
  const int kind = view->m_nSourceKind;
  CString asked;
  // A format named by the caller wins; otherwise the one stored for this device and source kind is
  // used, with m_bNoVideo selecting between the stored values.
  if (pszFormat) {
    asked = pszFormat;
  } else {
    DeviceKey key(m_pConfigure.get(), GetCurrentDeviceName());
    if (key && m_pConfigure) m_pConfigure->GetSourceRecord(key.get(), kind, asked, view->m_bNoVideo);
  }
  *audioOnly = IsAudioOnlyFormat(asked);
  // audioOnly was decided from the asked name above, because the mapped name may no longer show
  // it.
  const CString name = RecordProfileName(asked, kind, *audioOnly, serviceType);
  // GetRecordFormat returns 0 on success. An unknown profile name therefore ends the start before
  // any file name is made.
  if (!m_pConfigure || m_pConfigure->GetRecordFormat(name, *profile) != 0) return false;
  if (profile->FormatId() == zanti::config::RECORD_FORMAT_H264 && IsAnalogSource(kind)) {
    // The stored H.264 profiles carry 2 here; analog TV's own profile keeps it and any other
    // profile records an analog source with 0, whether the caller or the settings named it.
    if (asked != L"H.264_ATV") profile->SetInt(604, 0);
  }
  // A Windows Media profile stays named by its 16-byte id, which the engine looks up: a
  // reference to the loaded profile would not fit the block's 4 bytes on this system.
  return true;
}

int CMainFrame::StartRecord(const RECT* pRect, LPCWSTR pszFormat, LPCWSTR pszFolder, int nSplitMb) {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return 0;
  LoadingGuard loading(this);
  OutputDebugStringW(L"StartRecord Entry\n");
  // Checked first, so that without a signal nothing of the view or the device has been changed
  // yet.
  if (!CheckSignalForStart(view)) return 0;
  const int device = view->m_nDeviceId;
  const int kind = view->m_nSourceKind;
  const ZANTITV::PROGRAM::BaseProgramInfo* current = m_MorlControl.GetProgramInfo(device);
  // A copy, so the steps below, up to the stored record, describe the programme as it was on entry
  // even if the device's own information changes. With no programme a default one stands in.
  const ZANTITV::PROGRAM::BaseProgramInfo program = current ? *current : ZANTITV::PROGRAM::BaseProgramInfo();
  CreateVideoWindow(pRect);

  RecordFormatProfile profile;
  bool audioOnly = false;
  if (!ChooseRecordProfile(view, pszFormat, program.GetServiceType(), &profile, &audioOnly)) return 0;
  // Set after the profile was chosen, so it affects the file name but not the profile: an FM
  // recording keeps the profile the settings name.
  if (view->m_bNoVideo || kind == SOURCE_FM_RADIO) audioOnly = true;

  CString folder = pszFolder ? CString(pszFolder) : CString();
  // The configured path is used only when the caller gave none or an empty one.
  if (folder.IsEmpty() && m_pConfigure) m_pConfigure->GetSavedPath(folder);
  const bool audioService = IsRadioOrDigitalAudio(kind) && program.GetServiceType() == 7;
  // For an audio service the name is built as for H.264, whatever the profile's format. The stored
  // record still gets the profile's own format id.
  const DWORD nameFormat = audioService ? zanti::config::RECORD_FORMAT_H264 : profile.FormatId();
  CString fileName;
  if (m_pConfigure) m_pConfigure->GetRecordFileName(fileName, nameFormat, audioOnly, folder);
  CString path = folder;
  if (!path.IsEmpty() && path[path.GetLength() - 1] != L'/') path += L'/';
  path += fileName;
  // A cut path would record somewhere else than asked.
  if (fileName.IsEmpty() || path.GetLength() >= static_cast<int>(RecordFormatProfile::kFileNameUnits)) return 0;
  // The check above leaves path at most kFileNameUnits - 1 units long, so a terminating null still
  // fits in the profile's field.
  profile.SetOutputFileName(path);
  if (!CheckFreeSpaceForStart(folder)) return 0;

  int split = nSplitMb;
  // Only -1 asks for the configured split size. Any other value, 0 included, goes to the engine as
  // given.
  if (split == -1)
    split = static_cast<int>(ValueOr([&](DWORD* v) { return m_pConfigure ? m_pConfigure->GetSplitFileSize(v) : 1L; }, 0));
  PlaceVideoWindow(m_nCurrentIndex, pRect);
  CheckParentalControl(m_nCurrentIndex);
  // Tested right after the parental check: with m_bStatusText set nothing is recorded. The audio
  // and HD watches have not been stopped yet, so they run on.
  if (view->m_bStatusText) return 0;
  StopAudioModeTimer();
  StopHdFormatWatch();
  zoutside::engine::RecordParamsBytes block;
  // The engine takes the raw parameter bytes, so the copy has to come after the last change to the
  // profile, here the output file name. Later changes would not reach the recording.
  std::memcpy(block.bytes, profile.data(), sizeof block.bytes);
  if (m_MorlControl.StartRecord(device, &view->m_rcVideo, &block, split, 1) == 0) return 0;
  ApplyCaptionsAfterStart(view);
  // release() passes ownership to the device's state. StopRecord recognises a running recording by
  // this record, and without it would return without doing anything.
  m_MorlControl.SetRecParam(device, NewRecordedProgramme(view, program, profile.FormatId(), path).release());
  FinishStart(view, vs::kRecord, kStatusRecord);
  // One timer with a fixed id serves all recording views. Starting a second recording sets the
  // same timer again instead of adding another.
  m_nRecordTimer = SetTimer(frame_ids::kRecordTimer, kRecordTimerPeriod, nullptr);
  if (!m_bTrayIconShown) ShowTrayIcon(TRUE);
  UpdateTrayTip();
  StartAudioModeTimer();
  StartHdFormatWatch(1000);
  return 1;
}

std::unique_ptr<CRecProgInfo> CMainFrame::NewRecordedProgramme(CVideoWnd* view,
                                                               const ZANTITV::PROGRAM::BaseProgramInfo& program,
                                                               DWORD formatId, const CString& path) {
  // Builds the record that StopRecord later appends to the store. The caller owns it until it is
  // handed to the device.
  auto record = std::make_unique<CRecProgInfo>();
  const int kind = view->m_nSourceKind;
  static const struct {
    int kind, text;
    const wchar_t* fallback;
  } kInputTitles[] = {{SOURCE_COMPOSITE, 116, L"Composite"},
                      {SOURCE_SVIDEO, 117, L"S-Video"},
                      {SOURCE_COMPONENT, 520, L"Component"},
                      {SOURCE_HDMI, 571, L"HDMI"},
                      {SOURCE_DSUB, 740, L"D-Sub"}};
  bool external = false;
  // External inputs have no programme, so the input's name becomes the title, and channel number
  // and programme uid stay at their defaults.
  for (const auto& row : kInputTitles) {
    if (row.kind != kind) continue;
    record->m_strTitle = SkinText(row.text, row.fallback);
    external = true;
  }
  if (!external) {
    // A programme without a name is listed under its channel number, which is also kept in
    // m_strText2 in either case.
    record->m_strTitle = program.GetProgramName().IsEmpty() ? program.GetChNo() : program.GetProgramName();
    record->m_strText2 = program.GetChNo();
    record->m_nProgramValue = program.GetUid();
  }
  record->m_tStart = CTime::GetCurrentTime().GetTime();
  const DWORD minutes = ValueOr([&](DWORD* v) { return m_pConfigure ? m_pConfigure->GetRecordTime(v) : 1L; }, 0);
  // Zero minutes put the end 600 s before the start; a set length is added in seconds. With a
  // start of 1,000,000 that gives 999,400 for 0 minutes and 1,005,400 for 90. The cast comes
  // before the multiplication, which therefore runs in 64 bits.
  record->m_tEnd = minutes == 0 ? record->m_tStart - 600 : record->m_tStart + static_cast<int64_t>(minutes) * 60;
  record->m_nSourceKind = kind;
  record->m_nFormat = static_cast<int32_t>(formatId);
  record->m_nStatus = 0;
  record->m_nKind = 0;
  record->m_Files.emplace_back(path, TRUE);
  return record;
}

// A recording's record stays with its device until the recording stops; one still held when the
// device's state goes (the frame closes while recording, the device is removed) is freed here.
void CMainFrame::FreeHeldRecord(int device) {
  // An object of another type yields null and is left where it is. Otherwise the device's pointer
  // is cleared first, and the record is deleted when held goes out of scope.
  std::unique_ptr<CRecProgInfo> held(HeldRecord(m_MorlControl, device));
  if (held) m_MorlControl.SetRecParam(device, nullptr);
}

void CMainFrame::StopRecord() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return;
  const int device = view->m_nDeviceId;
  CRecProgInfo* held = HeldRecord(m_MorlControl, device);
  // Nothing held means nothing to file, so a second call for the same recording has no effect.
  if (!held) return;
  // This view still counts as recording, since m_nState has not changed yet. A count of 1 is thus
  // the last recording and ends the timer; with 2 it goes on for the other view.
  if (m_nRecordTimer && zanti::shell::actions::CountViewsInState(*this, vs::kRecord) < 2) {
    KillTimer(m_nRecordTimer);
    m_nRecordTimer = 0;
  }
  std::unique_ptr<CRecProgInfo> record(held);
  // Cleared at once, so the device does not keep a pointer to a record that is deleted at the end
  // of this method.
  m_MorlControl.SetRecParam(device, nullptr);
  CString folder;
  if (m_pConfigure) m_pConfigure->GetUserPath(folder);
  const int kind = view->m_nSourceKind;
  // FM and digital services without video go to the audio store, everything else to the video
  // store, including an analog source with m_bNoVideo set.
  const bool audio = kind == SOURCE_FM_RADIO || (IsDigitalSource(kind) && view->m_bNoVideo);
  CString store = folder;
  if (!store.IsEmpty() && store[store.GetLength() - 1] != L'/') store += L'/';
  store += audio ? L"RecAudio.dat" : L"RecVideo.dat";
  // Appended as one archive; a failed write leaves the records stored before as they were.
  if (!ZANTITV::PROGRAM::AppendRecord(store, *record, CTime::GetCurrentTime().GetTime()))
    OutputDebugStringW(L"StopRecord: the recorded programme could not be stored\n");
}

// --- time shift ---

int CMainFrame::StartTimeShift(const RECT* pRect) {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return 0;
  LoadingGuard loading(this);
  EndRecordingFirst(view);
  if (!CheckSignalForStart(view)) return 0;
  CreateVideoWindow(pRect);
  // Without a configuration or a stored value the time-shift file is not kept.
  const BOOL keep = ValueOr([&](DWORD* v) { return m_pConfigure ? m_pConfigure->GetSaveTimeshiftFile(v) : 1L; }, 0)
                        ? TRUE
                        : FALSE;
  CString folder, stamp;
  if (m_pConfigure) {
    m_pConfigure->GetSavedPath(folder);
    m_pConfigure->GetTimeStampName(stamp);
  }
  CString file = folder;
  if (!file.IsEmpty() && file[file.GetLength() - 1] != L'/') file += L'/';
  file += stamp + L".mpg";
  // Old time-shift files go before the free-space check below, so the room they took counts for
  // the new one. The returned names are only logged.
  for (const CString& name : zanti::shell::DeleteTimeShiftLeftovers(folder)) {
    OutputDebugStringW(name);
    OutputDebugStringW(L"\n");
  }
  if (!CheckFreeSpaceForStart(file)) return 0;
  PlaceVideoWindow(m_nCurrentIndex, pRect);
  StopAudioModeTimer();
  StopHdFormatWatch();
  // Depends on the source kind: HD inputs may be rated by processor count, others by the stored
  // setting.
  const int quality = zanti::shell::actions::TimeShiftQuality(m_pConfigure.get(), view->m_nSourceKind);
  if (m_MorlControl.StartTimeShift(view->m_nDeviceId, &view->m_rcVideo, keep, quality, file, 1,
                                   view->m_nSourceKind) == 0)
    return 0;
  ApplyCaptionsAfterStart(view);
  FinishStart(view, vs::kTimeShift, kStatusTimeShift);
  StartAudioModeTimer();
  StartHdFormatWatch(1000);
  return 1;
}

// --- playback ---

// Leaving a tuner or input for playback: the last channel is kept, a running recording ends
// (after asking); without a source the stored input's capture parameters are handed over.
// 0 when the start must not go on.
int CMainFrame::PrepareLeavingSource(CVideoWnd* view, bool askBeforeLeaving, int* pnResult) {
  // StopDevice sets the kind to 0, so this is the path from a blank view. Without a device key the
  // stored input cannot be read, and the start ends here.
  if (view->m_nSourceKind == 0) {
    DeviceKey key(m_pConfigure.get(), GetCurrentDeviceName());
    if (!key) return 0;
    DWORD kind = 0;
    m_pConfigure->GetInputSource(key.get(), &kind);
    CommParams params;
    BuildInputSourceSettings(static_cast<int>(kind), &params);
    m_MorlControl.SetCommParams(view->m_nDeviceId, params);
    return 1;
  }
  const int state = view->m_nState;
  if (state == vs::kRecord || state == vs::kTimeShift) {
    if (askBeforeLeaving) {
      const CString caption = SkinText(150, nullptr) + L"/" + SkinText(110, nullptr);
      if (ShowMessageBox(SkinText(1031, nullptr), caption, MB_OKCANCEL, nullptr, FALSE) == IDCANCEL) {
        // 2 tells the caller that the user cancelled, as opposed to the 1 that StartPlayback sets
        // at its beginning for a start that failed.
        if (pnResult) *pnResult = 2;
        return 0;
      }
    }
    // Does nothing for a time shift, because it acts only in state kRecord.
    EndRecordingFirst(view);
    DeviceKey key(m_pConfigure.get(), GetCurrentDeviceName());
    // Here a missing key just skips saving the channel, whereas leaving a preview without one
    // stops the start.
    if (key)
      m_pConfigure->SetSourceCh(key.get(), view->m_nSourceKind, static_cast<DWORD>(view->m_nProgramUid),
                                view->m_bNoVideo);
    return 1;
  }
  if (state == vs::kPreview) {
    DeviceKey key(m_pConfigure.get(), GetCurrentDeviceName());
    if (!key) return 0;
    m_pConfigure->SetSourceCh(key.get(), view->m_nSourceKind, static_cast<DWORD>(view->m_nProgramUid),
                              view->m_bNoVideo);
  }
  // Other states, such as playback, have no channel to keep.
  return 1;
}

int CMainFrame::StartPlayback(const RECT* pRect, const std::vector<CString>& files,
                              const std::vector<CString>* pPlayList, int nPlayIndex, const CRecProgInfo* pRecord,
                              const CString& strRecordPath, BOOL bShuffle, BOOL bRepeat, int* pnResult) {
  // Assume failure first: every early return then reports 1, unless PrepareLeavingSource replaced
  // it with 2. Only the end of the method sets 0.
  if (pnResult) *pnResult = 1;
  if (!GetCurrentVideoWindow()) return 0;
  LoadingGuard loading(this);
  const CRect rect = pRect ? CRect(*pRect) : CRect();
  // Both branches may make another view current, which is why the view is fetched again below
  // instead of being taken once at the top.
  if (m_bZonviewMode) {
    ToggleZonview();
  } else if (m_bMultiView && GetCurrentVideoWindow()->m_nState != vs::kPlayback) {
    ActivateOwnerOfFirstPip();
  }
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return 0;
  if (!PrepareLeavingSource(view, true, pnResult)) return 0;
  CreateVideoWindow(&rect);
  PlaceVideoWindow(m_nCurrentIndex, &rect);
  StopAudioModeTimer();
  StopHdFormatWatch();
  const int device = view->m_nDeviceId;
  int deviceCopy = device;
  if (m_MorlControl.StartPlayback(device, &view->m_rcVideo, files, HasNativeCountryName(&deviceCopy), 1) == 0) {
    // The source has already been left at this point, so the view is brought to the blank state
    // rather than kept half changed.
    StopDevice();
    return 0;
  }
  HWND videoWindow = nullptr;
  // Files without a picture have no video window, and the view is then marked as having no video.
  view->m_bNoVideo = m_MorlControl.GetVideoWindow(device, &videoWindow) == 1 ? 0 : 1;
  view->SetStateFlag(vs::kPlayback, TRUE);
  view->m_nState = vs::kPlayback;
  view->m_strDvdPath.Empty();
  if (!m_b3DFullScreen) {
    // Placed a second time because the view is now in the playback state with m_bNoVideo known;
    // the first placement ran before either was set.
    CreateVideoWindow(&rect);
    PlaceVideoWindow(m_nCurrentIndex, &rect);
  }
  ReleaseDvd(view);
  view->SetMute(m_bMainMute);
  view->ApplyAspectMode(m_nAspectRatioMode);
  if (view->GetSafeHwnd()) view->Invalidate();
  // The view keeps its own copy of the list. Without a list it is emptied and the index goes back
  // to 0, so entries of an earlier playback do not remain.
  view->m_PlayList = pPlayList ? *pPlayList : std::vector<CString>();
  view->m_nPlayIndex = pPlayList ? nPlayIndex : 0;
  delete view->m_pRecProgInfo;
  // The view owns this copy and StopDevice deletes it, so the caller keeps its own record.
  view->m_pRecProgInfo = pRecord ? new CRecProgInfo(*pRecord) : nullptr;
  view->m_strRecStore = strRecordPath;
  if (m_bMultiView && !view->m_pPipWnd) {
    const int starter = m_nCurrentIndex;
    OpenPip(&rect);
    // Opening the picture-in-picture view can change the current view, so the one that started
    // playback is activated again by its remembered index.
    if (CVideoWnd* back = GetVideoWindowAt(starter)) back->Activate();
  }
  m_bShuffle = bShuffle;
  m_bRepeat = bRepeat ? 1 : 0;
  ShowStatusPicture(view, kStatusPlayback);
  if (ValueOr([&](DWORD* v) { return m_pConfigure ? m_pConfigure->GetZantiLogoEnable(v) : 1L; }, 0) != 0)
    view->ShowLogo(TRUE);
  if (pnResult) *pnResult = 0;
  UpdateTrayTip();
  return 1;
}

// The first picture-in-picture view's owner, among the views before it, becomes current.
void CMainFrame::ActivateOwnerOfFirstPip() {
  for (int i = 0; i < GetVideoWindowCount(); ++i) {
    CVideoWnd* pip = GetVideoWindowAt(i);
    if (!pip || pip->m_nState != vs::kPip) continue;
    // Searches backwards from the view found, so the nearest earlier view that points to it is
    // activated. Later picture-in-picture views are not looked at.
    for (int j = i - 1; j >= 0; --j) {
      CVideoWnd* owner = GetVideoWindowAt(j);
      if (owner && owner->m_pPipWnd == pip) {
        owner->Activate();
        break;
      }
    }
    return;
  }
}

// --- DVD ---

int CMainFrame::StartDvdPlayback(const RECT* pRect, const CString& strDiscPath) {
  if (!GetCurrentVideoWindow()) return 0;
  LoadingGuard loading(this);
  const CRect rect = pRect ? CRect(*pRect) : CRect();
  if (m_bZonviewMode) ToggleZonview();
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return 0;
  CreateVideoWindow(&rect);
  // With false the user is not asked: a running recording is ended and filed straight away.
  if (!PrepareLeavingSource(view, false, nullptr)) return 0;
  PlaceVideoWindow(m_nCurrentIndex, &rect);
  StopAudioModeTimer();
  StopHdFormatWatch();
  const int device = view->m_nDeviceId;
  if (m_MorlControl.StartDvdPlayback(device, &view->m_rcVideo, 0) == 0) return 0;
  ZANTITV::CONTROL::Controllayer* layer = m_MorlControl.Layer();
  IDvdControl2* control = nullptr;
  if (layer && layer->GetInterface(device, IID_IDvdControl2, reinterpret_cast<void**>(&control)) == S_OK && control) {
    // The disc path is set before the device is told to run, so that navigation opens this disc.
    // The reference used here is temporary and released on both ways out.
    const HRESULT set = control->SetDVDDirectory(strDiscPath);
    if (set != S_OK) {
      control->Release();
      return 0;
    }
    m_MorlControl.ChangeAction(device, morl_codes::kRun);
    control->Release();
  }
  // References from an earlier disc go first, as the calls below write new ones into the same two
  // members.
  ReleaseDvd(view);
  if (!layer || layer->GetInterface(device, IID_IDvdControl2, reinterpret_cast<void**>(&view->m_pDvdControl)) != S_OK ||
      layer->GetInterface(device, IID_IDvdInfo2, reinterpret_cast<void**>(&view->m_pDvdInfo)) != S_OK)
    return 0;
  // The state is set here rather than through FinishStart, which would empty m_strDvdPath just
  // when the DVD needs it.
  view->SetStateFlag(vs::kDvd, TRUE);
  view->m_nState = vs::kDvd;
  view->m_bNoVideo = 0;
  view->m_strDvdPath = strDiscPath;
  view->ApplyAspectMode(m_nAspectRatioMode);
  if (view->GetSafeHwnd()) view->Invalidate();
  return 1;
}

// --- stop ---

int CMainFrame::StopDevice() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return 0;
  if (m_bZonviewMode) {
    ToggleZonview();
  } else if (view->m_nState == vs::kRecord) {
    EndRecordingFirst(view);
  } else if (view->m_nState == vs::kPlayback) {
    delete view->m_pRecProgInfo;
    view->m_pRecProgInfo = nullptr;
    ClosePip(m_nCurrentIndex);
  } else if (view->m_nState == vs::kPip) {
    ReturnFromPip();
    // ReturnFromPip can change the current view, and everything below must act on the one that is
    // current afterwards.
    view = GetCurrentVideoWindow();
    if (!view) return 0;
  }
  const int device = view->m_nDeviceId;
  // Input and channel are saved for the next start, which reads the input back when the source
  // kind is 0. It has to happen before the kind is cleared below. Playback and external inputs
  // have no channel worth keeping, and a combo device must be ready.
  if (view->m_nState != vs::kPlayback && view->m_nSourceKind != 0 && !IsExternalVideoSource(view->m_nSourceKind) &&
      (!m_MorlControl.IsComboDevice(device) || view->m_bDeviceReady)) {
    DeviceKey key(m_pConfigure.get(), m_MorlControl.GetDeviceDisplayName(device));
    if (key) {
      m_pConfigure->SetInputSource(key.get(), static_cast<DWORD>(view->m_nSourceKind));
      if (view->m_pProgramList)
        m_pConfigure->SetSourceCh(key.get(), view->m_nSourceKind, static_cast<DWORD>(view->m_nProgramUid),
                                  view->m_bNoVideo);
    }
  }
  if (HBITMAP before = view->ShowMark(FALSE, nullptr, TRUE)) DeleteObject(before);
  if (ValueOr([&](DWORD* v) { return m_pConfigure ? m_pConfigure->GetZantiLogoEnable(v) : 1L; }, 0) != 0)
    view->ShowLogo(FALSE);
  // The result is kept for the caller, but the view is cleaned up whether or not the engine
  // succeeded.
  const int result = m_MorlControl.EnterBlankState(device);
  view->SetStateFlag(vs::kBlank, TRUE);
  view->m_nState = vs::kBlank;
  // Zero marks a view without a source, which PrepareLeavingSource tests for.
  view->m_nSourceKind = 0;
  view->m_strDvdPath.Empty();
  ReleaseDvd(view);
  view->m_bNoVideo = 0;
  // The last step on the view: nothing below uses it again.
  if (view->GetSafeHwnd()) view->DestroyWindow();
  // The timers are shared by all views, so they stop only when none is running. The test comes
  // after the state change, or this view would still count.
  if ((m_nAudioModeTimer || m_nHdFormatTimer) && !zanti::shell::actions::AnyViewRunning(*this)) {
    StopAudioModeTimer();
    StopHdFormatWatch();
  }
  m_bMultiView = zanti::shell::actions::MoreThanOneWindow(*this);
  return result;
}

// --- position, DVD rate and volume ---

int CMainFrame::StepDvdRate(CVideoWnd* view, bool forwardKey) {
  IDvdControl2* control = view->m_pDvdControl;
  if (!control) return 0;
  // The forward key steps 1, 2, 3 and back to 1, and from reverse it goes to 2 forwards. The
  // rewind key turns forward play into reverse at 1, then 2, then 3, and the next press returns to
  // normal forward play.
  const double rate = view->m_dDvdRate;
  double next = 1.0;
  bool forward = true;
  if (forwardKey) {
    next = view->m_bDvdForward ? (rate + 1 > 3 ? 1.0 : rate + 1) : 2.0;
  } else if (view->m_bDvdForward) {
    next = 1.0, forward = false;
  } else if (rate + 1 > 3) {
    next = 1.0;
  } else {
    next = rate + 1, forward = false;
  }
  const HRESULT hr = forward ? control->PlayForwards(next, 0, nullptr) : control->PlayBackwards(next, 0, nullptr);
  // Rate and direction are stored only after the DVD accepted them, so the next key press counts
  // from what is really playing.
  if (hr != S_OK) return 0;
  view->m_dDvdRate = next;
  view->m_bDvdForward = forward ? 1 : 0;
  // Reverse at 1 is not normal play, so the direction counts as well as the rate when the play and
  // pause buttons are set.
  const bool normal = next == 1.0 && forward;
  SetToolButtonState(ids::kBtnPause, normal ? 3 : 0);
  SetToolButtonState(ids::kBtnPlay, normal ? 0 : 3);
  if (CMorlPage* page = GetActivePage()) {
    CString text;
    text.Format(L"%dx%s", static_cast<int>(next), SkinText(forward ? 350 : 351, nullptr).GetString());
    page->ShowTextInfoOsd(text);
  }
  return 1;
}

int CMainFrame::StepPosition(CVideoWnd* view, bool forward) {
  const int device = view->m_nDeviceId;
  double duration = 0, position = 0;
  // The duration is needed only as the upper limit of a forward step. A rewind is limited by 0 and
  // works even when the duration is not available.
  if (forward && m_MorlControl.GetCurrentDuration(device, &duration) == 0) return 0;
  if (m_MorlControl.GetCurrentPosition(device, &position) == 0) return 0;
  // Steps of 10, held within the medium: with a duration of 100, position 95 moves forward to 100,
  // and position 4 moves back to 0.
  m_MorlControl.SetCurrentPosition(device, forward ? std::min(position + 10, duration) : std::max(position - 10, 0.0));
  int action = 0;
  if (m_nTimeshiftMode == 1 && view->m_nState == vs::kTimeShift &&
      m_MorlControl.GetCurrentAction(device, &action) && action == morl_codes::kPause) {
    // A paused time shift shows the picture of the new position only after a run.
    m_MorlControl.ChangeAction(device, morl_codes::kRun);
    m_MorlControl.ChangeAction(device, morl_codes::kPause);
  }
  return 1;
}

// On a DVD the key changes the playing rate, in any other state it moves the position. FastRewind
// follows the same rule in the other direction.
int CMainFrame::FastForward() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return 0;
  return view->m_nState == vs::kDvd ? StepDvdRate(view, true) : StepPosition(view, true);
}

int CMainFrame::FastRewind() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return 0;
  return view->m_nState == vs::kDvd ? StepDvdRate(view, false) : StepPosition(view, false);
}

int CMainFrame::VolumeUp() {
  m_MorlControl.AddAudioVolume(5);
  // Changing the volume also lifts a mute, since otherwise the new level could not be heard.
  if (m_bMainMute == 1) SetMainMute(0, FALSE);
  return m_MorlControl.GetAudioVolume();
}

int CMainFrame::VolumeDown() {
  m_MorlControl.AddAudioVolume(-5);
  if (m_bMainMute == 1) SetMainMute(0, FALSE);
  // Read back from the control rather than computed, so the caller gets the level actually in
  // force.
  return m_MorlControl.GetAudioVolume();
}
