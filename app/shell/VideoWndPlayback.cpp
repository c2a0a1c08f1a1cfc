// VideoWndPlayback.cpp: the playback side of the device video window: the files a running
// recording adds to its record, and the played-back record written back into its store file.
#include "app/shell/VideoWnd.h"

#include "app/shell/MainFrame.h"
#include "engine/control/MorlControl.h"
#include "engine/program/RecProgInfo.h"
#include "platform/base/Exception.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/FileReplace.h"

namespace {
constexpr int kPlayingMarkImage = 2441;
constexpr LPARAM kFaultyFileBit = 1 << 16;
}  // namespace

void CVideoWnd::TakeRecord(const CRecProgInfo& record) {
  delete m_pRecProgInfo;
  m_pRecProgInfo = new CRecProgInfo(record);
  m_nPlayIndex = 0;
  m_PlayList.clear();
  for (const CRecFileState& f : record.m_Files) m_PlayList.push_back(f.m_strPath);
}

void CVideoWnd::PlayNextFile() {
  const int n = static_cast<int>(m_PlayList.size());
  if (n == 0) return;
  if (m_pFrame->GetShuffle()) {
    // One entry has nowhere to go: it stays selected and nothing starts.
    if (n == 1) {
      m_nPlayIndex = 0;
      return;
    }
    ++m_nShufflePos;
    if (static_cast<int>(m_ShuffleOrder.size()) != n) {
      BuildShuffleOrder();
      m_nShufflePos = 0;
    }
    if (m_nShufflePos >= n) {
      if (!m_pFrame->GetRepeat()) {
        --m_nShufflePos;
        m_nPlayIndex = m_ShuffleOrder[static_cast<size_t>(m_nShufflePos)];
        return;
      }
      BuildShuffleOrder();
      m_nShufflePos = 0;
    }
    m_nPlayIndex = m_ShuffleOrder[static_cast<size_t>(m_nShufflePos)];
  } else if (++m_nPlayIndex >= n) {
    if (m_pRecProgInfo && m_pFrame->GetRecProgList().size() > 1) {
      const CRecProgInfo* next = m_pFrame->GetNextRecProg(*m_pRecProgInfo);
      if (!next || next->m_Files.empty()) {
        --m_nPlayIndex;
        return;
      }
      TakeRecord(*next);
    } else if (!m_pFrame->GetRepeat()) {
      --m_nPlayIndex;
      return;
    } else {
      m_nPlayIndex = 0;
    }
  }
  StartPlayListEntry(true);
}

void CVideoWnd::PlayPreviousFile() {
  const int n = static_cast<int>(m_PlayList.size());
  if (n == 0) return;
  if (m_pFrame->GetShuffle()) {
    if (n == 1) {
      m_nPlayIndex = 0;
      return;
    }
    if (static_cast<int>(m_ShuffleOrder.size()) != n) {
      BuildShuffleOrder();
      m_nShufflePos = n - 1;
    }
    if (m_nShufflePos > 0) {
      --m_nShufflePos;
    } else if (!m_pFrame->GetRepeat()) {
      m_nPlayIndex = m_ShuffleOrder[0];
      return;
    } else {
      BuildShuffleOrder();
      m_nShufflePos = n - 1;
    }
    m_nPlayIndex = m_ShuffleOrder[static_cast<size_t>(m_nShufflePos)];
  } else if (m_nPlayIndex <= 0) {
    if (m_pRecProgInfo && m_pFrame->GetRecProgList().size() > 1) {
      const CRecProgInfo* previous = m_pFrame->GetPrevRecProg(*m_pRecProgInfo);
      if (!previous || previous->m_Files.empty()) return;
      TakeRecord(*previous);  // its first file, not its last
    } else if (!m_pFrame->GetRepeat()) {
      return;
    } else {
      m_nPlayIndex = n - 1;
    }
  } else {
    --m_nPlayIndex;
  }
  StartPlayListEntry(false);
}

void CVideoWnd::StartPlayListEntry(bool next) {
  if (HBITMAP old = ShowMark(FALSE, nullptr, FALSE)) ::DeleteObject(old);
  const bool threeD = next && m_pFrame->m_b3DFullScreen;
  if (threeD && m_pFrame->IsMaximized()) {
    m_pFrame->SetMaximizedBefore3D(TRUE);
    m_pFrame->ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED);
    m_pFrame->ShowWindow(SW_RESTORE);
  }
  int device = m_nDeviceId;
  const BOOL nativeCountry = m_pFrame->HasNativeCountryName(&device) ? TRUE : FALSE;
  const std::vector<CString> entry{m_PlayList[static_cast<size_t>(m_nPlayIndex)]};
  const bool recordedFile = m_pRecProgInfo && m_nPlayIndex != 0;
  const WPARAM self = reinterpret_cast<WPARAM>(this);
  if (!m_pControl->StartPlayback(m_nDeviceId, &m_rcVideo, entry, nativeCountry, TRUE)) {
    m_pFrame->PostMessage(recordedFile ? kRecordedFileMessage : kPlainFileFailed, self, m_nPlayIndex & 0xFFFF);
    return;
  }
  if (threeD) {
    if (CWnd* bar = m_pFrame->GetFunctionBar()) bar->ShowWindow(SW_HIDE);
    if (CWnd* bar = m_pFrame->GetTitleBar()) bar->ShowWindow(SW_HIDE);
    m_pFrame->ShowWindow(SW_HIDE);
  }
  m_pFrame->SetFocus();
  HWND video = nullptr;
  if (next && !m_pControl->GetVideoWindow(m_nDeviceId, &video))
    m_bNoVideo = 1;
  else
    UpdateVideoPosition();
  if (recordedFile) {
    const auto& files = m_pRecProgInfo->m_Files;
    const bool faulty = static_cast<size_t>(m_nPlayIndex) < files.size() && !files[static_cast<size_t>(m_nPlayIndex)].m_bState;
    m_pFrame->PostMessage(kRecordedFileMessage, self, (m_nPlayIndex & 0xFFFF) | (faulty ? kFaultyFileBit : 0));
  }
  if (HBITMAP old = ShowMark(TRUE, SkinImage(kPlayingMarkImage), TRUE)) ::DeleteObject(old);
  if (next && !m_pRecProgInfo) m_pFrame->PostMessage(kPlayListStep, 0, 0);
}

void CVideoWnd::AddRecordedFile() {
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
  for (CRecProgInfo& r : records) {
    if (!r.IsSame(*m_pRecProgInfo)) continue;
    r.Copy(*m_pRecProgInfo);
    break;
  }
  std::string bytes;
  try {
    bytes = ZANTITV::PROGRAM::StoreRecords(records);
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  // Written beside and renamed over, so a failed write keeps the old store.
  return zplatform::sys::ReplaceFileContents(m_strRecStore, bytes) != FALSE;
}
