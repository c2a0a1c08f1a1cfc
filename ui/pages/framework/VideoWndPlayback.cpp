// VideoWndPlayback.cpp: the playback side of the device video window: the files a running
// recording adds to its record, and the played-back record written back into its store file.
#include "ui/pages/framework/VideoWnd.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/DebuggerOutput.h"
#include "engine/core/SourceKind.h"
#include "engine/program/RecProgInfo.h"
#include "platform/base/Exception.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/FileReplace.h"
#include "ui/controls/ConfigBox.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"

namespace ids = zanti::ids;

namespace {
constexpr int kPlayingMarkImage = 2441;
// Sits just above the 16 bits that carry the play index in the lParam of kRecordedFileOpened, so
// both travel in one value: index 3 with the bit set is 0x10003.
constexpr LPARAM kFaultyFileBit = 1 << 16;
constexpr LONG kPlaybackComplete = 1, kVideoSizeChanged = 10;
// The cast gives the value the signed type of the event code; as a LONG it is negative,
// -268435455, and compares equal only in that form.
constexpr LONG kStereoFallback = static_cast<LONG>(0xF0000001u);
constexpr int kVideoPlaybackPage = 22, kPlaybackEndPage = 25;

// The display modes of the stored 3D settings under which the bars come back.
bool BarsShowIn3DDisplayMode(int mode) { return mode == 1 || mode == 2 || mode == 4 || mode == 8 || mode == 256; }
}  // namespace

LRESULT CVideoWnd::OnGraphEvent() {
  LONG code = 0, first = 0, second = 0;
  // Runs until the call fails or hands back code 0, so one message can drain several queued
  // events. An end event met outside the playback state is taken off the queue and ignored.
  while (m_pControl->GetDirectShowEvent(m_nDeviceId, &code, &first, &second) && code != 0) {
    if (code == kPlaybackComplete && m_nState == video_state::kPlayback) OnPlaybackComplete();
    else if (code == kVideoSizeChanged) ApplyOverscan();
    else if (code == kStereoFallback) m_pHost->tuning.FallBackTo2D();
  }
  return 0;
}

// Runs before PlayNextFile, so m_nPlayIndex still names the file that has just ended. The window
// and renderer go back to 2D every time; the 3D mode itself is switched off only after the last
// file.
void CVideoWnd::LeaveFullScreen3D() {
  ZANTITV::BASE::WriteDebuggerOutput(L"3D back to 2D");
  m_pHost->window.PostMessage(zanti::msg::kBackTo2D, 0, 0);
  // The flag was set by StartPlayListEntry when it un-maximized the frame for 3D. Clearing it here
  // keeps a later exit from maximizing a frame that was not maximized before.
  if (m_pHost->bars.IsMaximizedBefore3D()) {
    m_pHost->window.ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    m_pHost->window.ShowWindow(SW_MAXIMIZE);
    m_pHost->bars.SetMaximizedBefore3D(FALSE);
  }
  const int current = m_pHost->views.GetCurrentDeviceId();
  // True for the last entry: with 3 files and index 2, 3 >= 3. With files still to come the 3D
  // full-screen flag stays set, and StartPlayListEntry reads it to enter 3D again for the next
  // one.
  if (m_nPlayIndex + 1 >= static_cast<int>(m_PlayList.size())) {
    m_pControl->Set3DMode(0);
    if (auto* layer = m_pControl->Layer()) {
      layer->Enable2dTo3d(current, FALSE);
      layer->Set2dTo3d(current, 0);
    }
    m_pHost->bars.Set3DFullScreen(FALSE);
    const CString single = m_pHost->tuning.Get3DSingleFile();
    if (!single.IsEmpty()) {
      // The played file stands ready again in 2D, stopped.
      const std::vector<CString> one{single};
      // A copy, so the rectangle passed by pointer stays the same even if m_rcVideo changes during
      // the call.
      const CRect rect = m_rcVideo;
      m_pHost->tuning.StartPlayback(&rect, one, &one, 0, nullptr, CString(), FALSE, FALSE, nullptr);
      m_pControl->ChangeAction(m_nDeviceId, 0);
    }
  }
  const Stereo3DSettings* settings = m_pHost->tuning.Get3DSettings();
  // Undoes the hiding done in StartPlayListEntry: both bars and the frame window. In other display
  // modes, or without settings, this step leaves them as they are.
  if (settings && BarsShowIn3DDisplayMode(settings->nDisplayMode)) {
    if (CWnd* bar = m_pHost->bars.GetFunctionBar()) bar->ShowWindow(SW_SHOW);
    if (CWnd* bar = m_pHost->bars.GetTitleBar()) bar->ShowWindow(SW_SHOW);
    m_pHost->window.ShowWindow(SW_SHOW);
  }
  m_pControl->EvrSetFullScreen(current, 0);
  HWND video = nullptr;
  CVideoWnd* view = m_pHost->views.GetCurrentVideoWindow();
  if (view && view->m_hWnd && m_pControl->GetVideoWindow(current, &video) && video) {
    // Back from the full-screen popup to a clipped child of the current view.
    const LONG style = ::GetWindowLongW(video, GWL_STYLE);
    ::SetWindowLongW(video, GWL_STYLE, (style & ~static_cast<LONG>(WS_POPUP)) | WS_CHILD | WS_CLIPSIBLINGS);
    ::SetParent(video, view->m_hWnd);
    m_pControl->ResizeVideoWindow(current, m_rcVideo);
  }
}

// Stops the device first, then lets PlayNextFile start something. The action read afterwards
// therefore tells whether a new file is running or the list has ended.
void CVideoWnd::OnPlaybackComplete() {
  m_pControl->ChangeAction(m_nDeviceId, 0);
  if (m_pHost->bars.Is3DFullScreen()) LeaveFullScreen3D();
  PlayNextFile();
  CPageLinker* linker = m_pHost->session.GetPageLinker();
  const int page = linker ? linker->GetActivePageId() : -1;
  // One-based in these messages: device 0 is sent as 1.
  const WPARAM device = static_cast<WPARAM>(m_nDeviceId) + 1;
  if (page == kPlaybackEndPage) {
    m_pHost->window.PostMessage(zanti::msg::kViewRefresh, device, 0);
  } else {
    // Starts at -1 so that a query that leaves it unset is not taken for the stopped action 0.
    int action = -1;
    m_pControl->GetCurrentAction(m_nDeviceId, &action);
    if (action == 0) m_pHost->window.PostMessage(zanti::msg::kViewRefresh, device, 0);
    if (page == kVideoPlaybackPage) m_pHost->window.PostMessage(zanti::msg::kPlaybackEnded, device, 0);
  }
  if (page == kVideoPlaybackPage) {
    // Called directly, while the messages above are only queued, so the page gets its back command
    // without waiting for them.
    if (CMorlPage* active = linker ? linker->GetActivePage() : nullptr) active->OnCommand(ids::kCmdBack);
  }
}

void CVideoWnd::ApplyOverscan() {
  const int kind = m_pHost->views.GetCurrentSourceKind();
  // Analog is tested first below, so a kind that matched both groups would use the analog
  // settings.
  const bool analog = IsAnalogTvSource(kind) || IsExternalVideoSource(kind);
  const bool digital = IsDigitalSource(kind) != FALSE;
  CMorlConfigure* config = m_pHost->config.GetConfigure();
  if ((!analog && !digital) || !config) return;
  const int current = m_pHost->views.GetCurrentDeviceId();
  auto key = config->OpenDeviceKey(m_pHost->views.GetCurrentDeviceName());
  if (key) {
    DWORD global = 0;
    const LONG read =
        analog ? config->GetGlobalAnalogOverscan(key, &global) : config->GetGlobalDigitalOverscan(key, &global);
    // If the switch cannot be read, the overscan in force stays untouched. If it reads 1 the
    // device-wide size applies, otherwise the size of the current programme, or 0 when there is
    // none.
    if (read == ERROR_SUCCESS) {
      DWORD size = 0;
      if (global == 1) {
        if (analog) config->GetAnalogTvOverscan(key, &size);
        else config->GetDigitalTvOverscan(key, &size);
      } else if (const ZANTITV::PROGRAM::BaseProgramInfo* program = m_pControl->GetProgramInfo(current)) {
        size = static_cast<DWORD>(program->GetOverScanSize());
      }
      m_pControl->SetOverScanSize(current, static_cast<LONG>(size));
    }
    key.reset();
  }
  LONG available = 0;
  // Only a logo window that already exists is shown again; a size change does not bring up a logo
  // that was not there.
  if (digital && m_pLogoWnd && m_pControl->IsOSDAvailable(m_nDeviceId, &available) && available == 1) ShowLogo(TRUE);
}

// The record must not be the object m_pRecProgInfo points to, since that one is deleted before the
// copy is made. Callers also make sure it has files, because StartPlayListEntry then indexes entry
// 0 unchecked.
void CVideoWnd::TakeRecord(const CRecProgInfo& record) {
  delete m_pRecProgInfo;
  m_pRecProgInfo = new CRecProgInfo(record);
  m_nPlayIndex = 0;
  m_PlayList.clear();
  for (const CRecFileState& f : record.m_Files) m_PlayList.push_back(f.m_strPath);
}

// Past this check the shuffle branches can rely on at least two entries, so n - 1 is a slot above
// 0.
bool CVideoWnd::CanStepPlayList() {
  if (m_PlayList.empty()) return false;
  // One entry has nowhere to go while shuffling: it stays selected and nothing starts.
  if (m_PlayList.size() == 1 && m_pHost->tuning.GetShuffle()) {
    m_nPlayIndex = 0;
    return false;
  }
  return true;
}

// Each path either leaves a valid m_nPlayIndex and starts it, or restores the index and returns
// with nothing started. Shuffle stays within the current list; only the ordered path moves on to
// another recorded programme.
void CVideoWnd::PlayNextFile() {
  if (!CanStepPlayList()) return;
  const int n = static_cast<int>(m_PlayList.size());
  if (m_pHost->tuning.GetShuffle()) {
    ++m_nShufflePos;
    // A differing length means the order belongs to another list; its indexes could lie outside
    // m_PlayList. The rebuild also overrides the increment above.
    if (static_cast<int>(m_ShuffleOrder.size()) != n) {
      BuildShuffleOrder();
      m_nShufflePos = 0;
    }
    if (m_nShufflePos >= n) {
      if (!m_pHost->tuning.GetRepeat()) {
        // Steps back onto the last slot: with 3 entries, position 2 became 3 and returns to 2, so
        // a repeated call ends here again instead of running further past the end.
        --m_nShufflePos;
        m_nPlayIndex = m_ShuffleOrder[static_cast<size_t>(m_nShufflePos)];
        return;
      }
      BuildShuffleOrder();
      m_nShufflePos = 0;
    }
    m_nPlayIndex = m_ShuffleOrder[static_cast<size_t>(m_nShufflePos)];
  } else if (++m_nPlayIndex >= n) {
    // With more than one recorded programme in the list, the next programme takes precedence and
    // the repeat switch is not consulted.
    if (m_pRecProgInfo && m_pHost->tuning.GetRecProgList().size() > 1) {
      const CRecProgInfo* next = m_pHost->tuning.GetNextRecProg(*m_pRecProgInfo);
      if (!next || next->m_Files.empty()) {
        // Takes back the increment made in the condition, so the index keeps naming the last file.
        --m_nPlayIndex;
        return;
      }
      TakeRecord(*next);
    } else if (!m_pHost->tuning.GetRepeat()) {
      --m_nPlayIndex;
      return;
    } else {
      // Without shuffle this also restarts a one-entry list: index 0 becomes 1, reaches n and
      // wraps to 0.
      m_nPlayIndex = 0;
    }
  }
  StartPlayListEntry(true);
}

void CVideoWnd::PlayPreviousFile() {
  if (!CanStepPlayList()) return;
  const int n = static_cast<int>(m_PlayList.size());
  if (m_pHost->tuning.GetShuffle()) {
    if (static_cast<int>(m_ShuffleOrder.size()) != n) {
      BuildShuffleOrder();
      // The step back below still applies, so a fresh order of 4 entries starts at slot 2, not 3.
      m_nShufflePos = n - 1;
    }
    if (m_nShufflePos > 0) {
      --m_nShufflePos;
    } else if (!m_pHost->tuning.GetRepeat()) {
      // At the front of the order without repeat, the first shuffled entry is selected but not
      // started.
      m_nPlayIndex = m_ShuffleOrder[0];
      return;
    } else {
      BuildShuffleOrder();
      m_nShufflePos = n - 1;
    }
    m_nPlayIndex = m_ShuffleOrder[static_cast<size_t>(m_nShufflePos)];
  } else if (m_nPlayIndex <= 0) {
    if (m_pRecProgInfo && m_pHost->tuning.GetRecProgList().size() > 1) {
      const CRecProgInfo* previous = m_pHost->tuning.GetPrevRecProg(*m_pRecProgInfo);
      // Unlike the forward step there is no change to undo, since the index has not been
      // decremented on this path.
      if (!previous || previous->m_Files.empty()) return;
      TakeRecord(*previous);  // its first file, not its last
    } else if (!m_pHost->tuning.GetRepeat()) {
      return;
    } else {
      m_nPlayIndex = n - 1;
    }
  } else {
    --m_nPlayIndex;
  }
  StartPlayListEntry(false);
}

// Expects m_nPlayIndex to be inside m_PlayList; the callers see to that. A step back never enters
// the 3D handling, nor does it post kPlayListStep.
void CVideoWnd::StartPlayListEntry(bool next) {
  // ShowMark hands back the bitmap the mark held, and the caller has to delete it or the GDI
  // handle leaks. The mark returns only after a successful start.
  if (HBITMAP old = ShowMark(FALSE, nullptr, FALSE)) ::DeleteObject(old);
  const bool threeD = next && m_pHost->bars.Is3DFullScreen();
  if (threeD && m_pHost->bars.IsMaximized()) {
    m_pHost->bars.SetMaximizedBefore3D(TRUE);
    m_pHost->window.ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED);
    m_pHost->window.ShowWindow(SW_RESTORE);
  }
  // A local copy, because the call receives a pointer and could otherwise write to m_nDeviceId.
  int device = m_nDeviceId;
  const BOOL nativeCountry = m_pHost->views.HasNativeCountryName(&device) ? TRUE : FALSE;
  const std::vector<CString> entry{m_PlayList[static_cast<size_t>(m_nPlayIndex)]};
  // Index 0 counts as a plain file even with a record present, so the first file of a recording
  // posts kPlainFileFailed on failure and no kRecordedFileOpened on success.
  const bool recordedFile = m_pRecProgInfo && m_nPlayIndex != 0;
  const WPARAM self = reinterpret_cast<WPARAM>(this);
  if (!m_pControl->StartPlayback(m_nDeviceId, &m_rcVideo, entry, nativeCountry, TRUE)) {
    m_pHost->window.PostMessage(recordedFile ? zanti::msg::kRecordedFileOpened : zanti::msg::kPlainFileFailed, self, m_nPlayIndex & 0xFFFF);
    return;
  }
  if (threeD) {
    if (CWnd* bar = m_pHost->bars.GetFunctionBar()) bar->ShowWindow(SW_HIDE);
    if (CWnd* bar = m_pHost->bars.GetTitleBar()) bar->ShowWindow(SW_HIDE);
    m_pHost->window.ShowWindow(SW_HIDE);
  }
  m_pHost->window.SetFocus();
  HWND video = nullptr;
  // On a forward step, a device without a video window is treated as sound only and the view
  // paints its animation. A step back skips the query and just places the video.
  if (next && !m_pControl->GetVideoWindow(m_nDeviceId, &video)) m_bNoVideo = 1;
  else UpdateVideoPosition();
  if (recordedFile) {
    const auto& files = m_pRecProgInfo->m_Files;
    const bool faulty =
        static_cast<size_t>(m_nPlayIndex) < files.size() && !files[static_cast<size_t>(m_nPlayIndex)].m_bState;
    m_pHost->window.PostMessage(zanti::msg::kRecordedFileOpened, self, (m_nPlayIndex & 0xFFFF) | (faulty ? kFaultyFileBit : 0));
  }
  if (HBITMAP old = ShowMark(TRUE, SkinImage(kPlayingMarkImage), TRUE)) ::DeleteObject(old);
  if (next && !m_pRecProgInfo) m_pHost->window.PostMessage(zanti::msg::kPlayListStep, 0, 0);
}

void CVideoWnd::AddRecordedFile() {
  // This is the record the engine holds for the running recording, not m_pRecProgInfo, and it is
  // changed in place. The new file is entered with state TRUE, which StartPlayListEntry reads as
  // not faulty.
  auto* record = static_cast<CRecProgInfo*>(m_pControl->GetRecParam(m_nDeviceId));
  CString name;
  if (!record || !m_pControl->GetFileName(m_nDeviceId, &name)) return;
  record->m_Files.emplace_back(name, TRUE);
}

bool CVideoWnd::StoreRecProgInfo() {
  if (!m_pRecProgInfo || m_strRecStore.IsEmpty()) return false;
  // A store that is not there is not made anew.
  if (::GetFileAttributesW(m_strRecStore) == INVALID_FILE_ATTRIBUTES) return false;
  // A store that cannot be read whole is left as it is, so the records after a damaged one
  // are never dropped by the rewrite.
  std::vector<CRecProgInfo> records;
  if (!ZANTITV::PROGRAM::ReadRecordFile(m_strRecStore, &records)) return false;
  // Only the first equal record is replaced. If none is equal, the records are written back as
  // read and the result is still that of the write.
  for (CRecProgInfo& r : records) {
    if (!r.IsSame(*m_pRecProgInfo)) continue;
    r.Copy(*m_pRecProgInfo);
    break;
  }
  std::string bytes;
  try {
    bytes = ZANTITV::PROGRAM::StoreRecords(records);
  } catch (CException* e) {
    // Caught by pointer in the MFC manner, so the handler has to release the exception itself.
    // Nothing has been written yet, and the store keeps its contents.
    e->Delete();
    return false;
  }
  // Written beside and renamed over, so a failed write keeps the old store.
  return zplatform::sys::ReplaceFileContents(m_strRecStore, bytes) != FALSE;
}
