// MainFrameIepg.cpp: the iEPG handler's record requests: read from the private request folder,
// matched to a device and programme, and handed to the schedule service as a one-time entry.
#include "app/shell/MainFrame.h"
#include "app/shell/ProgramLookup.h"

#include <memory>
#include <string>

#include "app/shell/FrameActionSupport.h"
#include "app/shell/IepgRequest.h"
#include "engine/core/Logger.h"
#include "engine/core/SourceKind.h"
#include "outside/services/irblaster/IrBlasterInterfaces.h"

namespace fr = zanti::shell::frame;
using zanti::shell::FindListOrNull;
using zanti::shell::FindOrNull;
using zanti::shell::IepgRecordRequest;
using zanti::shell::IepgRequestPlace;

namespace {

constexpr const wchar_t* kAppName = L"ZantiQuorvane";

// The part of a display name before its second "#"; empty with fewer than two, and then it
// names no card: the walk below takes no other device for it.
CString CardPart(const CString& displayName) {
  const int first = displayName.Find(L'#');
  const int second = first < 0 ? -1 : displayName.Find(L'#', first + 1);
  return second < 0 ? CString() : displayName.Left(second);
}

DWORD CountryOf(CMorlConfigure* configure, const CString& displayName) {
  zanti::shell::actions::DeviceKey key(configure, displayName);
  DWORD country = 0;
  if (!key || configure->GetCountryCode(key.get(), &country) != ERROR_SUCCESS) return 0;
  return country;
}

int RefusalText(int result) {
  return result >= 3 && result <= 9 ? 1012 + result : 0;  // 3 -> 1015 ... 9 -> 1021
}

}  // namespace

// Asks for the device when a view's device drives a set-top box; false when the user declined.
bool CMainFrame::ChooseIepgDevice(int* pnMode, DeviceChoice* pChoice, bool* pbChosen) {
  *pbChosen = false;
  for (int i = 0; i < GetVideoWindowCount(); ++i) {
    const CString trimmed = fr::StbPowerDeviceName(m_MorlControl.GetDeviceDisplayName(GetDeviceIdAt(i)));
    CRegKey blaster;
    if (trimmed.IsEmpty() || blaster.Open(HKEY_CURRENT_USER, CString(zoutside::irblaster::kDeviceKey) + L"\\" + trimmed,
                                          KEY_READ) != ERROR_SUCCESS)
      continue;
    if (ShowDeviceDlg(L"Zantivo Center", 1, pnMode, pChoice) != 1) return false;
    *pbChosen = true;
    return true;
  }
  return true;
}

void CMainFrame::AddIepgSchedule(const CString& strFile) {
  if (!m_pConfigure) return;
  // The handler's own rule: the user's "Data Path" when it holds one, else the machine's, so
  // both look in the same folder.
  CString dataPath;
  if (m_pConfigure->GetUserIEPGDataPath(dataPath) != ERROR_SUCCESS || dataPath.IsEmpty()) {
    dataPath.Empty();
    if (m_pConfigure->GetIEPGDataPath(dataPath) != ERROR_SUCCESS || dataPath.IsEmpty()) return;
  }
  IepgRequestPlace place;
  // Only a plain name inside the request folder is ever read or deleted.
  if (!zanti::shell::LocateIepgRequest(dataPath, strFile, &place)) {
    ZANTITV::LOG::Logger::Error(m_pLogger, L"iEPG request %s is not in the request folder", strFile.GetString());
    return;
  }
  std::string text, why;
  IepgRecordRequest request;
  if (!zanti::shell::ReadIepgRequestFile(place, &text, &why)) {
    ZANTITV::LOG::Logger::Error(m_pLogger, L"iEPG request not read: %s", CString(why.c_str()).GetString());
    return;
  }
  if (zanti::shell::ParseIepgRequestText(text, &request) != S_OK) {
    ZANTITV::LOG::Logger::Error(m_pLogger, L"iEPG request %s is damaged; deleted", strFile.GetString());
    zanti::shell::DeleteIepgRequestFile(place);
    return;
  }
  if (!GetCurrentVideoWindow()) return;
  if (request.mode != 1 && request.mode != 2) {
    zanti::shell::DeleteIepgRequestFile(place);
    return;
  }
  int mode = request.mode;
  DeviceChoice choice;
  bool chosen = false;
  if (!ChooseIepgDevice(&mode, &choice, &chosen)) return;
  const bool stb = chosen && m_pInformer &&
                   m_pInformer->GetIrInputSource(choice.strDisplayName) == choice.nSourceKind;
  if (AddIepgEntry(request, chosen ? &choice : nullptr, stb)) zanti::shell::DeleteIepgRequestFile(place);
}

// False when the request is dropped with its file kept (no list, no programme).
bool CMainFrame::AddIepgEntry(const IepgRecordRequest& request, const DeviceChoice* pChoice, bool bStb) {
  const bool analog = request.mode == 1;
  const int kind = analog ? SOURCE_ANALOG_TV : SOURCE_ATSC;
  CString channel;
  if (analog) channel.Format(L"%d", request.rfChannel);
  else channel.Format(L"%d.%d", request.majorChannel, request.minorChannel);
  const CString device = pChoice ? m_MorlControl.GetDeviceDisplayName(pChoice->nDeviceIndex) : GetCurrentDeviceName();
  zanti::shell::actions::DeviceKey key(m_pConfigure.get(), device);
  if (!key) return true;
  CString listPath;
  m_pConfigure->GetProgramInfoFileName(key.get(), kind, listPath, 0);
  // A device without a list of the request's kind drops the request as a missing channel does.
  ZANTITV::PROGRAM::ProgramInfos* list = FindListOrNull(m_pProgramCollector.get(), listPath);
  ZANTITV::PROGRAM::BaseProgramInfo* program = FindOrNull(list, channel, 0, m_nLookupMode);
  if (!program) return false;

  CString id;
  auto entry = std::make_unique<ZANTITV::SCHEDULE::ScheduleProgram>(id);
  entry->SetScheduleKind(0);
  entry->SetAfterAction(0);
  entry->SetRecordName(request.title);
  if (bStb) {
    CString first, second;
    first.Format(L"%d", analog ? request.rfChannel : request.majorChannel);
    if (!analog) second.Format(L"%d", request.minorChannel);
    entry->SetChannelList(CString(), first, second, 0, 0, 0);
  } else {
    entry->SetChannelList(listPath, program->GetUid(), program->GetChannelNumber(0), 0, 0, 0);
  }
  entry->SetStartTime(ZANTITV::SCHEDULE::kRepeatOnce, ZANTITV::SCHEDULE::ScheduleTime(zanti::shell::IepgStartSeconds(request)),
                      request.duration);
  CString saved, format;
  m_pConfigure->GetSavedPath(saved);
  DWORD split = 0;
  m_pConfigure->GetSplitFileSize(&split);
  const int formatKind = bStb && !analog ? pChoice->nSourceKind : kind;
  if (m_pConfigure->GetSourceRecord(key.get(), formatKind, format, FALSE) != ERROR_SUCCESS || format.IsEmpty())
    format = L"MPEG2";
  entry->SetSaveOptions(saved, CString(), static_cast<int>(split), format);
  if (!bStb) entry->SetAudioMode(program->GetAudioMode());
  entry->SetApplication(m_pConfigure->GetAppPath(), kAppName);
  if (pChoice) {
    entry->SetDevice(pChoice->strDisplayName, pChoice->nDeviceIndex, bStb ? pChoice->nSourceKind : kind, 1, 0, 1, 0);
  } else {
    SetIepgDevice(entry.get(), kind);
  }
  const int result = bStb ? (m_pScheduleMonitor ? m_pScheduleMonitor->AddScheduleEx(*entry) : 10)
                          : (m_pScheduleMonitor ? m_pScheduleMonitor->AddSchedule(*entry) : 10);
  if (result != 0) {
    const int text = RefusalText(result);
    ShowMessageBox(text ? SkinText(text, L"Unknown error!") : CString(L"Unknown error!"), SkinText(261, nullptr), MB_OK,
                   nullptr, FALSE);
    ZANTITV::LOG::Logger::Error(m_pLogger, L"AddSchedule %d", result);
  }
  return true;
}

// Another device of the current card and country that the service accepts, else the current one.
void CMainFrame::SetIepgDevice(ZANTITV::SCHEDULE::ScheduleProgram* pEntry, int nKind) {
  const CString current = GetCurrentDeviceName();
  const DWORD country = CountryOf(m_pConfigure.get(), current);
  const CString card = CardPart(current);
  const int count = card.IsEmpty() ? 0 : GetVideoWindowCount();
  for (int step = 1; step < count; ++step) {
    const int i = (m_nCurrentIndex + step) % count;
    const int device = GetDeviceIdAt(i);
    const CString name = m_MorlControl.GetDeviceDisplayName(device);
    if (name.Find(card) < 0 || CountryOf(m_pConfigure.get(), name) != country) continue;
    pEntry->SetDevice(name, device, nKind, 1, 0, 1, 0);
    if (m_pScheduleMonitor && m_pScheduleMonitor->CheckAddingSchedule(*pEntry) == 0) return;
  }
  pEntry->SetDevice(current, GetCurrentDeviceId(), nKind, 1, 0, 1, 0);
}
