// MainFrameSchedule.cpp: the frame's side of timer recordings: a due entry picks its view,
// switches input and programme and records (at once, after the wait of an external input, or
// through a set-top box); the record timer ends recordings by low disk space or by time and runs
// the entry's after-recording action.
#include "app/shell/MainFrame.h"
#include "app/shell/FrameActionSupport.h"
#include "app/shell/ProgramLookup.h"
#include "app/shell/RecordingFolder.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/core/SourceKind.h"
#include "platform/sys/CTime.h"
#include "platform/sys/Clock.h"
#include "platform/win/ExitWindows.h"
#include "ui/pages/framework/MorlPage.h"

namespace fr = zanti::shell::frame;
using zanti::shell::FindOrNull;
namespace vs = video_state;
using ZANTITV::LOG::Logger;
using ZANTITV::SCHEDULE::ScheduleProgram;

namespace {

constexpr const wchar_t* kAppName = L"ZantiQuorvane";
constexpr UINT kViewRefresh = 1560;
constexpr int kLowSpaceMb = 300;
constexpr int kStbMaxPowerTries = 3;
constexpr UINT kStbWaitMs = 60000;

bool IsExternalInput(int kind) {
  return kind == SOURCE_COMPOSITE || kind == SOURCE_SVIDEO || kind == SOURCE_COMPONENT || kind == SOURCE_HDMI ||
         kind == SOURCE_DSUB;
}
bool IsWaitedInput(int kind) { return kind == SOURCE_COMPONENT || kind == SOURCE_HDMI || kind == SOURCE_DSUB; }
bool IsDigitalKind(int kind) { return kind >= SOURCE_DVBT && kind <= SOURCE_DMBTH; }
bool UnlocksParental(int kind) { return kind == SOURCE_ATSC || kind == SOURCE_DVBT; }

// The view's rectangle in the frame's client coordinates; empty without a window.
CRect FrameRectOf(CWnd* frame, CVideoWnd* view) {
  CRect rc;
  if (!view || !view->GetSafeHwnd()) return rc;
  view->GetWindowRect(&rc);
  frame->ScreenToClient(&rc);
  return rc;
}

}  // namespace

ZANTITV::SCHEDULE::ScheduleProgram* CMainFrame::GetScheduleOwner(int nDevice) const {
  for (const auto& [device, entry] : m_ScheduleOwners)
    if (device == nDevice) return entry;
  return nullptr;
}

void CMainFrame::CompleteScheduledRecord(CVideoWnd* pView, ScheduleProgram* pEntry) {
  auto* record = static_cast<CRecProgInfo*>(m_MorlControl.GetRecParam(pView->m_nDeviceId));
  if (!record || !pEntry) return;
  record->m_strTitle = pEntry->GetRecordName();
  // The kind holds the schedule type (1 once, 2 repeating); the unstored value the repeat kind.
  const int repeat = pEntry->GetRepeatMode();
  record->m_nKind = repeat == ZANTITV::SCHEDULE::kRepeatOnce ? 1 : 2;
  record->m_nSpare = repeat == ZANTITV::SCHEDULE::kRepeatWeekly ? 1 : repeat == ZANTITV::SCHEDULE::kRepeatDaily ? 2 : 0;
  record->m_tEnd = record->m_tStart + static_cast<int64_t>(pEntry->GetDuration()) * 60;
  std::erase_if(m_ScheduleOwners, [&](const auto& owner) { return owner.first == pView->m_nDeviceId; });
  m_ScheduleOwners.emplace_back(pView->m_nDeviceId, pEntry);
}

bool CMainFrame::FindScheduleView(ScheduleProgram* pEntry, int* pnIndex) {
  for (int i = 0; i < GetVideoWindowCount(); ++i) {
    CVideoWnd* view = m_VideoWnds[static_cast<size_t>(i)];
    if (!view || m_MorlControl.GetDeviceDisplayName(view->m_nDeviceId) != pEntry->GetDeviceName()) continue;
    if (view->m_nState == vs::kRecord && m_MorlControl.GetRecParam(view->m_nDeviceId)) {
      const int current = m_nCurrentIndex;
      m_nCurrentIndex = i;
      StopRecord();
      m_nCurrentIndex = current;
    }
    *pnIndex = i;
    return true;
  }
  return false;
}

// Steps 12 to 15 of a due entry: the input and the programme; false when the entry ends here.
bool CMainFrame::TuneScheduleProgram(CVideoWnd* pView, ScheduleProgram* pEntry) {
  const int kind = pEntry->GetSourceKind();
  if (IsExternalInput(kind)) return true;
  ZANTITV::PROGRAM::ProgramInfos* list = pView->m_pProgramList;
  if (!list) {
    ShowMessageBox(SkinText(1006, nullptr), SkinText(261, nullptr), MB_OK, nullptr, FALSE);
    return false;
  }
  ZANTITV::PROGRAM::BaseProgramInfo* program = FindOrNull(list, pEntry->GetProgramUid(), m_nLookupMode);
  if (!program) {
    ShowMessageBox(SkinText(1005, nullptr), SkinText(261, nullptr), MB_OK, nullptr, FALSE);
    return false;
  }
  if (pEntry->GetScheduleKind() == 0 || pEntry->GetScheduleKind() == 1) {
    pView->m_bRestoreAudioMode = 1;
    pView->m_nProgramAudioMode = program->GetAudioMode();
  }
  program->SetAudioMode(pEntry->GetAudioMode());
  if (m_MorlControl.SetProgram(pView->m_nDeviceId, *program, TRUE, pView->m_nState)) SetCurrentProgramId(program->GetUid());
  PostMessage(kViewRefresh, 0, 0);
  if (program->GetServiceType() == 7) {
    const CRect rc = FrameRectOf(this, pView);
    StartPreview(rc.IsRectEmpty() ? nullptr : &rc);
  }
  return true;
}

BOOL CMainFrame::OnActiveSchedule(LPARAM lData, LPARAM* pReplacement) {
  auto* entry = reinterpret_cast<ScheduleProgram*>(lData);
  Logger::Debug(m_pLogger, L"[Debug][%s] %s \n", L"CMainFrame::OnActiveSchedule", L"Entry");
  if (!entry) {
    Logger::Debug(m_pLogger, L"[Debug][%s] %s \n", L"CMainFrame::OnActiveSchedule", L"Schedule is NULL");
    return FALSE;
  }
  Logger::Debug(m_pLogger, L"[Debug][%s] %s %s\n", L"CMainFrame::OnActiveSchedule", L"RecourdID",
                entry->GetRecordId().GetString());
  Logger::Debug(m_pLogger, L"[Debug][%s] %s %s\n", L"CMainFrame::OnActiveSchedule", L"DeviceName = ",
                entry->GetDeviceName().GetString());
  LeaveStereoMode();
  SetParentalTimer(FALSE);
  m_ScheduleCache.emplace_back(entry);
  *pReplacement = -1;

  int target = -1;
  if (!FindScheduleView(entry, &target)) {
    ShowMessageBox(SkinText(1004, nullptr), SkinText(261, nullptr), MB_OK, nullptr, FALSE);
    SetParentalTimer(TRUE);
    return FALSE;
  }
  CVideoWnd* view = m_VideoWnds[static_cast<size_t>(target)];
  const bool wasBlank = GetCurrentDeviceState() == vs::kBlank;
  if (m_bZonviewMode || view->m_pPipWnd) StopDevice();

  const int previous = m_nCurrentIndex;
  m_nCurrentIndex = target;
  const BOOL savedMute = m_bMainMute;
  BOOL restoreMute = savedMute;
  const int kind = entry->GetScheduleKind();
  if (kind == 0) {
    m_bMainMute = 1;
    if (target == previous || wasBlank) restoreMute = 1;
  } else if (target != previous) {
    m_bMainMute = 1;
  }
  BOOL result = view->GetSafeHwnd() ? FALSE : TRUE;
  if (view->m_nState == vs::kPlayback && view->m_pPipWnd) {
    ClosePip(target);
    result = TRUE;
  }

  // Radio entries are told by their channel list: it is not the device's TV list.
  const int source = entry->GetSourceKind();
  BOOL radio = source == SOURCE_FM_RADIO;
  if (IsDigitalKind(source)) {
    CRegKey* key = m_pConfigure ? m_pConfigure->OpenDeviceKey(GetCurrentDeviceName()) : nullptr;
    if (!key) {
      m_bMainMute = savedMute;
      m_nCurrentIndex = previous;
      SetParentalTimer(TRUE);
      return FALSE;
    }
    CString tvPath;
    m_pConfigure->GetProgramInfoFileName(key, source, tvPath, 0);
    m_pConfigure->CloseDeviceKey(key);
    radio = entry->GetChannelListPath().CompareNoCase(tvPath) != 0 && !entry->GetChannelListPath().IsEmpty();
  }
  ZANTITV::DEVICE::InSourceEntry input{};
  const bool haveInput = m_MorlControl.GetCurrentInSource(&input, view->m_nDeviceId);
  if (view->m_nSourceKind != source || !haveInput || view->m_nInputIndex != entry->GetInputNumber() ||
      (view->m_bNoVideo != 0) != (radio != 0)) {
    result = TRUE;
    const CRect rc = FrameRectOf(this, view);
    if (source == SOURCE_COMPONENT || source == SOURCE_HDMI)
      ChangeSource(rc.IsRectEmpty() ? nullptr : &rc, source, entry->GetInputNumber(), radio, TRUE);
    else
      SetInputSource(source, entry->GetInputNumber(), radio, FALSE);
    m_bStartCicaAfterSource = 1;
    CheckCamStandard(TRUE);
    StartInitCICAEx();
  }
  if (UnlocksParental(source)) view->m_bParentalSkip = entry->IsParentalConfirmed() ? 1 : 0;
  if (!TuneScheduleProgram(view, entry)) {
    m_nCurrentIndex = previous;
    m_bMainMute = savedMute;
    SetParentalTimer(TRUE);
    return result;
  }

  const CRect rc = FrameRectOf(this, view);
  const RECT* where = rc.IsRectEmpty() ? nullptr : &rc;
  const int stbKind = m_pInformer ? m_pInformer->GetIrInputSource(entry->GetDeviceName()) : 0;
  if (kind == 0 || kind == 1) {
    m_bScheduleRecording = 1;
    if (m_pInformer && stbKind == view->m_nSourceKind && stbKind != 0) {
      StartStbSchedule(target, entry, restoreMute, true);
      *pReplacement = target;
      return TRUE;
    }
    if (IsWaitedInput(view->m_nSourceKind)) {
      m_pPendingSchedule = entry;
      m_nPendingScheduleView = target;
      Sleep(1000);
      Sleep(1000);
      StartScheduledRecord();
      m_MorlControl.SetMainMute(restoreMute);
      *pReplacement = target;
      return TRUE;
    }
    if (StartRecord(where, entry->GetRecordFormat(), entry->GetSavePath(), entry->GetSaveValue()))
      CompleteScheduledRecord(view, entry);
  } else if (kind == ZANTITV::SCHEDULE::kScheduleKindWatch) {
    StartPreview(where);
    if (m_pInformer && stbKind == view->m_nSourceKind && stbKind != 0) {
      StartStbSchedule(target, entry, restoreMute, false);
      *pReplacement = target;
      return TRUE;
    }
  }

  m_bMainMute = restoreMute;
  m_MorlControl.SetMainMute(m_bMainMute);
  m_nCurrentIndex = previous;
  if (m_nCurrentIndex == target) PostMessage(kViewRefresh, 0, 0);
  int withWindow = 0;
  for (CVideoWnd* v : m_VideoWnds)
    if (v && v->GetSafeHwnd()) ++withWindow;
  m_bSeveralRunning = withWindow > 1;
  SetParentalTimer(TRUE);
  *pReplacement = target;
  return result;
}

// The set-top-box chain of a due entry: power the box until it shows a picture, send the
// channel, then record (or only watch).
void CMainFrame::StartStbSchedule(int nView, ScheduleProgram* pEntry, BOOL bRestoreMute, bool bRecord) {
  m_nStbViewIndex = nView;
  m_pStbSchedule = pEntry;
  m_bStbSavedMute = bRestoreMute;
  m_strStbDevice = pEntry->GetDeviceName();
  CVideoWnd* view = m_VideoWnds[static_cast<size_t>(nView)];
  // The whole display name: the blaster drops the instance tail itself, and dropping it twice
  // would name another box.
  const CString device = pEntry->GetDeviceName();
  const int state = view->m_nState;
  if (bRecord && state != vs::kPreview && state != vs::kRecord && state != vs::kTimeShift && state != vs::kPip &&
      state != vs::kZonviewSub)
    StartPreview(nullptr);
  LONG present = 0, strength = 0, quality = 0;
  m_MorlControl.GetSignalPresent(view->m_nDeviceId, &present, &strength, &quality);
  const CString second = pEntry->GetSubChannelText();
  if (!bRecord) {
    if (present) {
      Sleep(1000);
      m_pInformer->IrSendKey(kAppName, device, pEntry->GetChannelText(), second.IsEmpty() ? CString(L"STBRec") : second);
    } else {
      m_nStbStopTimer = SetTimer(fr::kStbTimer, kStbWaitMs, nullptr);
      ++m_nStbStopTries;
    }
    return;
  }
  if (!present && m_nStbTries < kStbMaxPowerTries) {
    m_pInformer->IrSendPower(kAppName, device);
    m_nStbRecordTimer = SetTimer(fr::kStbTimer, kStbWaitMs, nullptr);
    ++m_nStbTries;
    return;
  }
  if (m_nStbTries > 0) {
    m_pInformer->IrSendKey(kAppName, device, pEntry->GetChannelText(), second);
    Sleep(500);
  } else if (!pEntry->GetChannelText().IsEmpty()) {
    // The entry offers no send-channel flag: a box that already shows a picture gets the
    // channel when the entry names one.
    Sleep(1000);
    m_pInformer->IrSendKey(kAppName, device, pEntry->GetChannelText(), second);
  }
  m_nStbTries = 0;
  StartPendingRecord();
}

int CMainFrame::StartScheduledRecord() {
  if (!m_pPendingSchedule) return 0;
  CVideoWnd* view = GetVideoWindowAt(m_nPendingScheduleView);
  if (!view) return 0;
  m_nCurrentIndex = m_nPendingScheduleView;
  const CRect rc = FrameRectOf(this, view);
  if (StartRecord(rc.IsRectEmpty() ? nullptr : &rc, m_pPendingSchedule->GetRecordFormat(),
                  m_pPendingSchedule->GetSavePath(), m_pPendingSchedule->GetSaveValue()))
    CompleteScheduledRecord(view, m_pPendingSchedule);
  PostMessage(kViewRefresh, 0, 0);
  int withWindow = 0;
  for (CVideoWnd* v : m_VideoWnds)
    if (v && v->GetSafeHwnd()) ++withWindow;
  m_bSeveralRunning = withWindow > 1;
  return 0;
}

void CMainFrame::StartPendingRecord() {
  if (!m_pStbSchedule) return;
  CVideoWnd* view = GetVideoWindowAt(m_nStbViewIndex);
  if (!view) return;
  m_nCurrentIndex = m_nStbViewIndex;
  m_nStbTries = 0;
  const CRect rc = FrameRectOf(this, view);
  if (StartRecord(rc.IsRectEmpty() ? nullptr : &rc, m_pStbSchedule->GetRecordFormat(), m_pStbSchedule->GetSavePath(),
                  m_pStbSchedule->GetSaveValue()))
    CompleteScheduledRecord(view, m_pStbSchedule);
  m_MorlControl.SetMainMute(m_bStbSavedMute);
  PostMessage(kViewRefresh, 0, 0);
}

// Ends the recording of view nIndex by a preview, muted for the switch when it is not the view
// the tick began on.
void CMainFrame::StopRecordingView(int nIndex, int nFirstIndex) {
  CVideoWnd* view = m_VideoWnds[static_cast<size_t>(nIndex)];
  m_nCurrentIndex = nIndex;
  const bool muteForSwitch = nIndex != nFirstIndex && !m_bMainMute;
  if (muteForSwitch) m_bMainMute = 1;
  const CRect rc = FrameRectOf(this, view);
  StartPreview(rc.IsRectEmpty() ? nullptr : &rc);
  if (muteForSwitch) m_bMainMute = 0;
  std::erase_if(m_ScheduleOwners, [&](const auto& owner) { return owner.first == view->m_nDeviceId; });
  PostMessage(kViewRefresh, 0, 0);
}

void CMainFrame::OnRecordTimer() {
  const int first = m_nCurrentIndex;
  const int64_t now = CTime::GetCurrentTime().GetTime();
  for (int i = 0; i < GetVideoWindowCount(); ++i) {
    CVideoWnd* view = m_VideoWnds[static_cast<size_t>(i)];
    if (!view || view->m_nState != vs::kRecord) continue;
    auto* record = static_cast<CRecProgInfo*>(m_MorlControl.GetRecParam(view->m_nDeviceId));
    if (!record) continue;
    if (!m_MorlControl.CheckSpace(view->m_nDeviceId, kLowSpaceMb)) {
      const CString firstFile = record->m_Files.empty() ? CString() : record->m_Files.front().m_strPath;
      StopRecordingView(i, first);
      if (i == first) {
        // The skin's text is no format of its own: its "%c" names the recording's mount point.
        const CString text = zanti::shell::actions::FormatWithPlace(SkinText(1012, L"Not enough space on %c."),
                                                                   zanti::shell::MountPointOf(firstFile));
        ShowMessageBox(text, SkinText(150, nullptr), MB_OK, nullptr, FALSE);
      }
      continue;
    }
    if (record->m_tEnd > record->m_tStart && record->m_tEnd < now) {
      ScheduleProgram* owner = GetScheduleOwner(view->m_nDeviceId);
      LeaveStereoMode();
      StopRecordingView(i, first);
      if (owner) RunAfterRecording(owner->GetAfterAction());
    }
  }
  m_nCurrentIndex = std::min(first, GetVideoWindowCount() - 1);
}

bool CMainFrame::LogOffAfterRecording() {
  if (ExitWindowsEx(EWX_LOGOFF, SHTDN_REASON_MAJOR_APPLICATION)) return true;
  Logger::Error(m_pLogger, L"Log off after the recording was refused (%lu)", static_cast<unsigned long>(GetLastError()));
  return false;
}

void CMainFrame::RunAfterRecording(int nAction) {
  switch (nAction) {
    case 1: PostMessage(WM_CLOSE, 0, 0); break;
    case 3: LogOffAfterRecording(); break;
    case 2:
    case 4:
    case 5:
      // Standby, hibernate and power off are the session manager's; this program asks for none.
      Logger::Info(m_pLogger, L"After-recording power action %d not offered", nAction);
      break;
    default: break;
  }
}
