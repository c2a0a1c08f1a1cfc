// VideoWndPlayback.cpp: the playback side of the device video window: the files a running
// recording adds to its record, and the played-back record written back into its store file.
#include "app/shell/VideoWnd.h"

#include "engine/control/MorlControl.h"
#include "engine/program/RecProgInfo.h"
#include "platform/base/Exception.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/FileReplace.h"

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
