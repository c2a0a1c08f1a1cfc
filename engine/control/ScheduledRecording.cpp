// ScheduledRecording.cpp: the steps of a due timer recording, the set-top-box chain and the end
// of a recording by time or by disk space.
#include "engine/control/ScheduledRecording.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/control/MorlControl.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/Logger.h"
#include "engine/core/SourceKind.h"
#include "engine/core/schedule/ScheduleProgram.h"
#include "engine/program/ProgramInfos.h"
#include "engine/program/RecProgInfo.h"
#include "platform/sys/CTime.h"
#include "platform/sys/Clock.h"

using ZANTITV::LOG::Logger;
using ZANTITV::SCHEDULE::ScheduleProgram;

namespace zanti::control {

namespace {

constexpr int kLowSpaceMb = 300;
constexpr int kStbMaxPowerTries = 3;
// Arming the first wait in StartStb already counts as 1, so the expiries find 1, 2 and 3, and only
// the third exceeds 2 and gives up.
constexpr int kStbMaxTries = 2;  // three expiries in all
constexpr UINT kStbWaitMs = 60000;
// The values ScheduleViewFacts::state is compared with.
constexpr int kBlank = 1, kPreview = 2, kRecord = 3, kTimeShift = 4, kPlayback = 5, kPip = 6, kZonviewSub = 7;

// These inputs carry no programme list entry to look up, so TuneProgramme lets them through
// untouched.
bool IsExternalInput(int kind) {
  return kind == SOURCE_COMPOSITE || kind == SOURCE_SVIDEO || kind == SOURCE_COMPONENT || kind == SOURCE_HDMI ||
         kind == SOURCE_DSUB;
}
// Narrower than IsExternalInput: composite and S-Video are left out and record without the wait.
bool IsWaitedInput(int kind) { return kind == SOURCE_COMPONENT || kind == SOURCE_HDMI || kind == SOURCE_DSUB; }
// A range check, so it depends on the order of the source constants between these two.
bool IsDigitalKind(int kind) { return kind >= SOURCE_DVBT && kind <= SOURCE_DMBTH; }
bool UnlocksParental(int kind) { return kind == SOURCE_ATSC || kind == SOURCE_DVBT; }

// Turns the exception for an unknown uid into null, which the caller answers with a notice; other
// exceptions still pass through.
ZANTITV::PROGRAM::BaseProgramInfo* FindProgramme(ZANTITV::PROGRAM::ProgramInfos* list, int uid, int mode) {
  try {
    return list->Find(uid, mode);
  } catch (const std::invalid_argument&) {
    return nullptr;
  }
}


}  // namespace

// The trace lines go to the frame's logger, as the frame's own entry point writes them.
ScheduledRecording::ScheduledRecording(ScheduledRecordingOwner* owner, CMorlControl* control)
    : owner_(owner), control_(control), logger_(ZANTITV::LOG::GetLogger(L"CMainFrame")) {}

ScheduledRecording::~ScheduledRecording() {
  if (logger_) ZANTITV::LOG::ReleaseLogger(logger_);
}

// The record is kept by device, not by view, so the view index is translated first. Callers must
// expect null.
CRecProgInfo* ScheduledRecording::RecordOf(int view) {
  return static_cast<CRecProgInfo*>(control_->GetRecParam(owner_->View(view).device));
}

ScheduleProgram* ScheduledRecording::Owner(int device) const {
  for (const auto& [owned, entry] : owners_)
    if (owned == device) return entry;
  return nullptr;
}

// owners_, pending_ and stbEntry_ point into received_, so they are dropped before the entries
// themselves are destroyed. The timers go first, as their handlers use those pointers.
void ScheduledRecording::Clear() {
  for (UINT_PTR* timer : {&stbRecordTimer_, &stbWatchTimer_, &endTimer_}) {
    if (*timer) owner_->KillTimer(*timer);
    *timer = 0;
  }
  owners_.clear();
  pending_ = stbEntry_ = nullptr;
  received_.clear();
}

// Called after StartRecord has succeeded. It writes the entry's title, repeat kind and end time
// into the device's record and makes the entry the owner of that device.
void ScheduledRecording::Complete(int view, ScheduleProgram* entry) {
  const int device = owner_->View(view).device;
  auto* record = static_cast<CRecProgInfo*>(control_->GetRecParam(device));
  if (!record || !entry) return;
  record->m_strTitle = entry->GetRecordName();
  // The kind holds the schedule type (1 once, 2 repeating); the unstored value the repeat kind.
  const int repeat = entry->GetRepeatMode();
  record->m_nKind = repeat == ZANTITV::SCHEDULE::kRepeatOnce ? 1 : 2;
  record->m_nSpare = repeat == ZANTITV::SCHEDULE::kRepeatWeekly ? 1 : repeat == ZANTITV::SCHEDULE::kRepeatDaily ? 2 : 0;
  // The duration is in minutes: 90 gives an end 5400 seconds after the start. The cast widens
  // before the multiplication, so a long duration cannot overflow an int.
  record->m_tEnd = record->m_tStart + static_cast<int64_t>(entry->GetDuration()) * 60;
  // A device has one owner at most; the old pair is removed first, otherwise Owner would go on
  // finding it.
  std::erase_if(owners_, [&](const auto& owner) { return owner.first == device; });
  owners_.emplace_back(device, entry);
  ArmEnd();
}

// A single timer serves all the views, so it is killed and worked out anew whenever a recording
// starts or the timer fires.
void ScheduledRecording::ArmEnd() {
  if (endTimer_) owner_->KillTimer(endTimer_);
  endTimer_ = 0;
  const int64_t now = CTime::GetCurrentTime().GetTime();
  int64_t soonest = std::numeric_limits<int64_t>::max();
  for (int i = 0; i < owner_->ViewCount(); ++i) {
    if (owner_->View(i).state != kRecord) continue;
    const CRecProgInfo* record = RecordOf(i);
    // An end that is not after the start means the recording has no timed end, and it arms
    // nothing.
    if (record && record->m_tEnd > record->m_tStart) soonest = std::min(soonest, record->m_tEnd);
  }
  if (soonest == std::numeric_limits<int64_t>::max()) return;
  // One second past the end, as the end counts once it lies before now.
  const int64_t seconds = std::clamp<int64_t>(soonest - now + 1, 1, 24 * 3600);
  endTimer_ = owner_->ArmTimer(kEndTimer, static_cast<UINT>(seconds * 1000));
}

// Takes the first view whose device bears the entry's display name. A recording already running
// there is stopped to make room for the new one. *index stays untouched when nothing matches.
bool ScheduledRecording::FindView(ScheduleProgram* entry, int* index) {
  for (int i = 0; i < owner_->ViewCount(); ++i) {
    const ScheduleViewFacts view = owner_->View(i);
    if (view.device < 0 || control_->GetDeviceDisplayName(view.device) != entry->GetDeviceName()) continue;
    if (view.state == kRecord && control_->GetRecParam(view.device)) {
      // StopRecord works on the current view, so the index is moved to the match for the call and
      // then put back.
      const int current = owner_->CurrentView();
      owner_->SetCurrentView(i);
      owner_->StopRecord();
      owner_->SetCurrentView(current);
    }
    *index = i;
    return true;
  }
  return false;
}

// The programme of the entry on the view; false when the entry ends here.
bool ScheduledRecording::TuneProgramme(int index, ScheduleProgram* entry) {
  const int kind = entry->GetSourceKind();
  if (IsExternalInput(kind)) return true;
  const ScheduleViewFacts view = owner_->View(index);
  if (!view.programList) {
    owner_->ShowNotice(owner_->Text(1006, nullptr), owner_->Text(261, nullptr));
    return false;
  }
  ZANTITV::PROGRAM::BaseProgramInfo* program =
      FindProgramme(view.programList, entry->GetProgramUid(), owner_->LookupMode());
  if (!program) {
    owner_->ShowNotice(owner_->Text(1005, nullptr), owner_->Text(261, nullptr));
    return false;
  }
  // Kinds 0 and 1 are the ones that record. The programme's own audio mode has to be kept before
  // the next statement overwrites it with the entry's.
  if (entry->GetScheduleKind() == 0 || entry->GetScheduleKind() == 1)
    owner_->KeepProgrammeAudio(index, program->GetAudioMode());
  program->SetAudioMode(entry->GetAudioMode());
  if (control_->SetProgram(view.device, *program, TRUE, view.state)) owner_->SetCurrentProgramme(program->GetUid());
  owner_->PostViewRefresh();
  if (program->GetServiceType() == 7) owner_->StartPreview(index);
  return true;
}

// Finds the view by device name, sets input and programme, then records or previews by schedule
// kind. Set-top-box and waited inputs return early and leave the target as the current view; the
// plain path goes back to the previous one.
BOOL ScheduledRecording::OnDue(std::unique_ptr<ScheduleProgram> owned, LPARAM* replacement) {
  ZANTITV::LOG::Logger* logger = logger_;
  Logger::Debug(logger, L"[Debug][%s] %s \n", L"CMainFrame::OnActiveSchedule", L"Entry");
  if (!owned) {
    Logger::Debug(logger, L"[Debug][%s] %s \n", L"CMainFrame::OnActiveSchedule", L"Schedule is NULL");
    return FALSE;
  }
  ScheduleProgram* entry = owned.get();
  Logger::Debug(logger, L"[Debug][%s] %s %s\n", L"CMainFrame::OnActiveSchedule", L"RecourdID",
                entry->GetRecordId().GetString());
  Logger::Debug(logger, L"[Debug][%s] %s %s\n", L"CMainFrame::OnActiveSchedule", L"DeviceName = ",
                entry->GetDeviceName().GetString());
  owner_->LeaveStereo();
  owner_->SetParentalTimer(false);
  // entry stays valid after the move: the programme object does not change its address, even when
  // the vector grows.
  received_.push_back(std::move(owned));
  *replacement = -1;

  int target = -1;
  if (!FindView(entry, &target)) {
    owner_->ShowNotice(owner_->Text(1004, nullptr), owner_->Text(261, nullptr));
    owner_->SetParentalTimer(true);
    return FALSE;
  }
  // Read before the target becomes current, since it asks about the view that was showing until
  // now.
  const bool wasBlank = owner_->View(owner_->CurrentView()).state == kBlank;
  if (owner_->MultiProgrammeView() || owner_->View(target).hasPip) owner_->StopDevice();

  const int previous = owner_->CurrentView();
  owner_->SetCurrentView(target);
  // Two values are kept: savedMute goes back when the entry fails, restoreMute when it succeeds.
  // For kind 0 on the view already current, an unmuted output gives savedMute 0 but restoreMute 1,
  // so the sound stays off.
  const BOOL savedMute = owner_->MainMute();
  BOOL restoreMute = savedMute;
  const int kind = entry->GetScheduleKind();
  if (kind == 0) {
    owner_->SetMainMute(1);
    if (target == previous || wasBlank) restoreMute = 1;
  } else if (target != previous) {
    owner_->SetMainMute(1);
  }
  // Fetched again because View returns a snapshot, and the StopDevice above may have changed the
  // view.
  ScheduleViewFacts view = owner_->View(target);
  BOOL result = view.hasWindow ? FALSE : TRUE;
  if (view.state == kPlayback && view.hasPip) {
    owner_->ClosePip(target);
    result = TRUE;
  }

  // Radio entries are told by their channel list: it is not the device's TV list.
  const int source = entry->GetSourceKind();
  bool radio = source == SOURCE_FM_RADIO;
  if (IsDigitalKind(source)) {
    CString tvPath;
    if (!owner_->TvChannelListPath(source, &tvPath)) {
      owner_->SetMainMute(savedMute);
      owner_->SetCurrentView(previous);
      owner_->SetParentalTimer(true);
      return FALSE;
    }
    // An entry without a list path counts as TV; paths that differ only in case count as the same
    // list.
    radio = entry->GetChannelListPath().CompareNoCase(tvPath) != 0 && !entry->GetChannelListPath().IsEmpty();
  }
  view = owner_->View(target);
  ZANTITV::DEVICE::InSourceEntry input{};
  const bool haveInput = control_->GetCurrentInSource(&input, view.device);
  // Only the success of GetCurrentInSource matters here; the kind, index and radio flag compared
  // are the view's. One difference is enough to switch the input.
  if (view.sourceKind != source || !haveInput || view.inputIndex != entry->GetInputNumber() || view.radio != radio) {
    result = TRUE;
    // The other kinds, D-Sub included, go through SetInputSource, which takes no view and so
    // relies on the target having been made current above.
    if (source == SOURCE_COMPONENT || source == SOURCE_HDMI)
      owner_->ChangeSource(target, source, entry->GetInputNumber(), radio);
    else
      owner_->SetInputSource(source, entry->GetInputNumber(), radio);
    owner_->RestartCica();
  }
  if (UnlocksParental(source)) owner_->SetParentalSkip(target, entry->IsParentalConfirmed() != 0);
  if (!TuneProgramme(target, entry)) {
    owner_->SetCurrentView(previous);
    owner_->SetMainMute(savedMute);
    owner_->SetParentalTimer(true);
    return result;
  }

  // The switch above may have changed the source kind, which both the box check and the
  // waited-input check read.
  view = owner_->View(target);
  const int stbKind = owner_->HasRemote() ? owner_->StbInputSource(entry->GetDeviceName()) : 0;
  // 0 means there is no box, so it must not count as a match with a view whose kind is also 0.
  const bool viaBox = owner_->HasRemote() && stbKind == view.sourceKind && stbKind != 0;
  if (kind == 0 || kind == 1) {
    owner_->MarkRecordingStarted();
    if (viaBox) {
      StartStb(target, entry, restoreMute, true);
      *replacement = target;
      return TRUE;
    }
    if (IsWaitedInput(view.sourceKind)) {
      // StartScheduledRecord takes no arguments and reads these two, so they are set before it
      // runs. The two sleeps block the calling thread for two seconds in all.
      pending_ = entry;
      pendingView_ = target;
      Sleep(1000);
      Sleep(1000);
      StartScheduledRecord();
      control_->SetMainMute(restoreMute);
      *replacement = target;
      return TRUE;
    }
    // Complete runs only for a recording that really started, so a failed start gets neither an
    // owner nor an end timer.
    if (owner_->StartRecord(target, entry->GetRecordFormat(), entry->GetSavePath(), entry->GetSaveValue()))
      Complete(target, entry);
  } else if (kind == ZANTITV::SCHEDULE::kScheduleKindWatch) {
    owner_->StartPreview(target);
    if (viaBox) {
      StartStb(target, entry, restoreMute, false);
      *replacement = target;
      return TRUE;
    }
  }

  owner_->SetMainMute(restoreMute);
  control_->SetMainMute(restoreMute);
  owner_->SetCurrentView(previous);
  // The view is refreshed here only when the target was already the current one before the entry
  // came due.
  if (owner_->CurrentView() == target) owner_->PostViewRefresh();
  owner_->UpdateSeveralRunning();
  owner_->SetParentalTimer(true);
  *replacement = target;
  return result;
}

// The set-top-box chain of a due entry: power the box until it shows a picture, send the
// channel, then record (or only watch).
void ScheduledRecording::StartStb(int index, ScheduleProgram* entry, BOOL restoreMute, bool record) {
  // Kept in members because a timer expiry brings only its handle; OnStbTimer and
  // StartPendingRecord continue from these.
  stbView_ = index;
  stbEntry_ = entry;
  stbSavedMute_ = restoreMute;
  stbDevice_ = entry->GetDeviceName();
  // The whole display name: the blaster drops the instance tail itself, and dropping it twice
  // would name another box.
  const CString device = entry->GetDeviceName();
  const ScheduleViewFacts view = owner_->View(index);
  const int state = view.state;
  // A recording chain needs a running view before the signal is asked for, so a preview is started
  // unless one of these states already holds. The -1 selects the frame's default rectangle.
  if (record && state != kPreview && state != kRecord && state != kTimeShift && state != kPip && state != kZonviewSub)
    owner_->StartPreview(-1);
  // Starting from zero, an unanswered query reads as no picture.
  LONG present = 0, strength = 0, quality = 0;
  control_->GetSignalPresent(view.device, &present, &strength, &quality);
  const CString second = entry->GetSubChannelText();
  if (!record) {
    if (present) {
      Sleep(1000);
      owner_->StbSendKey(device, entry->GetChannelText(), second.IsEmpty() ? CString(L"STBRec") : second);
    } else {
      stbWatchTimer_ = owner_->ArmTimer(kStbTimer, kStbWaitMs);
      ++stbWatchTries_;
    }
    return;
  }
  // For a first entry without a picture, stbTries_ goes from 0 to 1, the power key is sent and the
  // chain goes on in OnStbTimer after 60 seconds.
  if (!present && stbTries_ < kStbMaxPowerTries) {
    owner_->StbPower(device);
    stbRecordTimer_ = owner_->ArmTimer(kStbTimer, kStbWaitMs);
    ++stbTries_;
    return;
  }
  if (stbTries_ > 0) {
    owner_->StbSendKey(device, entry->GetChannelText(), second);
    Sleep(500);
  } else if (!entry->GetChannelText().IsEmpty()) {
    // The entry offers no send-channel flag: a box that already shows a picture gets the
    // channel when the entry names one.
    Sleep(1000);
    owner_->StbSendKey(device, entry->GetChannelText(), second);
  }
  stbTries_ = 0;
  StartPendingRecord();
}

ScheduledRecording::TimerAnswer ScheduledRecording::OnTimer(UINT_PTR timer) {
  // Has to come first: idle timer members hold 0, so a zero handle would otherwise match one of
  // them.
  if (timer == 0) return TimerAnswer::kNotOurs;
  if (timer == stbRecordTimer_ || timer == stbWatchTimer_)
    return OnStbTimer(timer == stbRecordTimer_) ? TimerAnswer::kGoOn : TimerAnswer::kStop;
  if (timer != endTimer_) return TimerAnswer::kNotOurs;
  // A window timer repeats until it is killed; ArmEnd below sets a new one if a recording still
  // has an end ahead.
  owner_->KillTimer(endTimer_);
  endTimer_ = 0;
  // While suspended the tick is skipped but the timer is armed again; an end already past then
  // gives the one-second minimum, so the check repeats every second until the resume.
  if (!owner_->Suspended()) OnRecordTick();
  ArmEnd();
  return TimerAnswer::kStop;
}

// One expiry of a set-top-box chain; false when the handler ends here.
bool ScheduledRecording::OnStbTimer(bool recordChain) {
  // References let one body serve both chains, each with its own timer and counter.
  UINT_PTR& timer = recordChain ? stbRecordTimer_ : stbWatchTimer_;
  int& tries = recordChain ? stbTries_ : stbWatchTries_;
  owner_->KillTimer(timer);
  timer = 0;
  LONG present = 0, strength = 0, quality = 0;
  // If the view is gone or the signal cannot be read, the chain ends here, as no new timer is
  // armed.
  if (stbView_ < 0 || stbView_ >= owner_->ViewCount() ||
      !control_->GetSignalPresent(owner_->View(stbView_).device, &present, &strength, &quality))
    return true;
  if (present || tries > kStbMaxTries) {
    if (!present) {
      // Given up after three waits: the next entry powers the box again instead of recording
      // a box that shows nothing.
      tries = 0;
      return false;
    }
    if (owner_->HasRemote() && stbEntry_) {
      // The box the power key went to gets the entry's channel; the whole device name, as the
      // blaster drops the instance tail itself.
      const CString second = stbEntry_->GetSubChannelText();
      owner_->StbSendKey(stbDevice_, stbEntry_->GetChannelText(), second.IsEmpty() ? CString(L"STBRec") : second);
    }
    // StartPendingRecord sets the record counter back itself; the watch chain has nothing to start
    // and resets its own here.
    if (recordChain)
      StartPendingRecord();
    else
      tries = 0;
    return true;
  }
  // Still no picture: the power key is sent again before each further wait.
  if (owner_->HasRemote()) owner_->StbPower(stbDevice_);
  ++tries;
  timer = owner_->ArmTimer(kStbTimer, kStbWaitMs);
  return true;
}

int ScheduledRecording::StartScheduledRecord() {
  if (!pending_) return 0;
  // The view list may have become shorter since the index was stored.
  if (pendingView_ < 0 || pendingView_ >= owner_->ViewCount()) return 0;
  owner_->SetCurrentView(pendingView_);
  if (owner_->StartRecord(pendingView_, pending_->GetRecordFormat(), pending_->GetSavePath(), pending_->GetSaveValue()))
    Complete(pendingView_, pending_);
  owner_->PostViewRefresh();
  owner_->UpdateSeveralRunning();
  return 0;
}

void ScheduledRecording::StartPendingRecord() {
  if (!stbEntry_) return;
  if (stbView_ < 0 || stbView_ >= owner_->ViewCount()) return;
  owner_->SetCurrentView(stbView_);
  stbTries_ = 0;
  if (owner_->StartRecord(stbView_, stbEntry_->GetRecordFormat(), stbEntry_->GetSavePath(), stbEntry_->GetSaveValue()))
    Complete(stbView_, stbEntry_);
  // Restores the mute StartStb was given, whether or not the recording started.
  control_->SetMainMute(stbSavedMute_);
  owner_->PostViewRefresh();
}

// Ends the recording of the view by a preview, muted for the switch when it is not the view
// the tick began on.
void ScheduledRecording::StopRecordingView(int index, int firstView) {
  owner_->SetCurrentView(index);
  // Mutes only when the sound was on, so the unmute afterwards cannot lift a mute that was already
  // set.
  const bool muteForSwitch = index != firstView && !owner_->MainMute();
  if (muteForSwitch) owner_->SetMainMute(1);
  owner_->StartPreview(index);
  if (muteForSwitch) owner_->SetMainMute(0);
  const int device = owner_->View(index).device;
  // From here on Owner answers null for this device, so a caller that needs the entry must look it
  // up before the stop.
  std::erase_if(owners_, [&](const auto& owner) { return owner.first == device; });
  owner_->PostViewRefresh();
}

void ScheduledRecording::OnRecordTick() {
  const int first = owner_->CurrentView();
  const int64_t now = CTime::GetCurrentTime().GetTime();
  for (int i = 0; i < owner_->ViewCount(); ++i) {
    const ScheduleViewFacts view = owner_->View(i);
    if (view.state != kRecord) continue;
    CRecProgInfo* record = RecordOf(i);
    if (!record) continue;
    // Low space is checked before the end time, and continue skips the rest, so a recording ended
    // this way runs no after-action.
    if (!control_->CheckSpace(view.device, kLowSpaceMb)) {
      // The path is copied before the stop, which ends the recording this record describes.
      const CString firstFile = record->m_Files.empty() ? CString() : record->m_Files.front().m_strPath;
      StopRecordingView(i, first);
      if (i == first) owner_->ShowNotice(owner_->LowSpaceText(firstFile), owner_->Text(150, nullptr));
      continue;
    }
    // Strictly before now: an end at 1000 is not yet due at 1000 but is at 1001, which matches the
    // extra second in ArmEnd.
    if (record->m_tEnd > record->m_tStart && record->m_tEnd < now) {
      ScheduleProgram* entry = Owner(view.device);
      owner_->LeaveStereo();
      StopRecordingView(i, first);
      if (entry) owner_->RunAfterAction(entry->GetAfterAction());
    }
  }
  // The stops moved the current index. The minimum keeps it inside the list if there are fewer
  // views now than when the tick began.
  owner_->SetCurrentView(std::min(first, owner_->ViewCount() - 1));
}

}  // namespace zanti::control
