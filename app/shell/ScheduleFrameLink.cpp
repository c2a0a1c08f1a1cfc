// ScheduleFrameLink.cpp: the timer recording's adapter over the main frame.
#include "app/shell/ScheduleFrameLink.h"

#include "app/shell/MainFrame.h"
#include "app/shell/FrameActionSupport.h"
#include "app/shell/RecordingFolder.h"
#include "engine/core/AppMessages.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

// Carries out a timer recording's requests on the main frame, by calling its operations or by
// reading and setting its fields. The adapter keeps no state besides the frame pointer: views are
// looked up by index on every call, so a view that has gone away yields default facts or no
// change. Operations that need a place on screen get the view's rectangle in client coordinates,
// or null when that rectangle is empty. Set-top box commands go through the frame's m_pInformer
// and do nothing while there is none.
constexpr const wchar_t* kAppName = L"ZantiQuorvane";

// The view's rectangle in the frame's client coordinates; empty without a window.
CRect FrameRectOf(CWnd* frame, CVideoWnd* view) {
  CRect rc;
  // The default CRect is empty, and the callers below turn an empty rectangle into a null pointer.
  if (!view || !view->GetSafeHwnd()) return rc;
  view->GetWindowRect(&rc);
  frame->ScreenToClient(&rc);
  return rc;
}

}  // namespace

int CScheduleFrameLink::ViewCount() { return m_pFrame->GetVideoWindowCount(); }
int CScheduleFrameLink::CurrentView() { return m_pFrame->m_nCurrentIndex; }
// Stores the index and nothing more: no source or preview is changed by it.
void CScheduleFrameLink::SetCurrentView(int view) { m_pFrame->m_nCurrentIndex = view; }

zanti::control::ScheduleViewFacts CScheduleFrameLink::View(int index) {
  zanti::control::ScheduleViewFacts facts;
  CVideoWnd* view = m_pFrame->GetVideoWindowAt(index);
  // An index without a view returns the facts as constructed, so the caller gets no error to test
  // for.
  if (!view) return facts;
  facts.device = view->m_nDeviceId;
  facts.state = view->m_nState;
  facts.sourceKind = view->m_nSourceKind;
  facts.inputIndex = view->m_nInputIndex;
  facts.radio = view->m_bNoVideo != 0;
  // A view object can exist before its window does or outlive it, so the two are reported
  // separately.
  facts.hasWindow = view->GetSafeHwnd() != nullptr;
  facts.hasPip = view->m_pPipWnd != nullptr;
  facts.programList = view->m_pProgramList;
  return facts;
}

void CScheduleFrameLink::SetParentalSkip(int index, bool skip) {
  if (CVideoWnd* view = m_pFrame->GetVideoWindowAt(index)) view->m_bParentalSkip = skip ? 1 : 0;
}

void CScheduleFrameLink::KeepProgrammeAudio(int index, int mode) {
  if (CVideoWnd* view = m_pFrame->GetVideoWindowAt(index)) {
    // The flag and the mode are set together; a mode stored without the flag would not be marked
    // for restoring.
    view->m_bRestoreAudioMode = 1;
    view->m_nProgramAudioMode = mode;
  }
}

void CScheduleFrameLink::SetCurrentProgramme(int uid) { m_pFrame->SetCurrentProgramId(uid); }
int CScheduleFrameLink::LookupMode() { return m_pFrame->m_nLookupMode; }
bool CScheduleFrameLink::MultiProgrammeView() { return m_pFrame->m_bZonviewMode != 0; }
BOOL CScheduleFrameLink::MainMute() { return m_pFrame->m_bMainMute; }
void CScheduleFrameLink::SetMainMute(BOOL mute) { m_pFrame->m_bMainMute = mute; }

void CScheduleFrameLink::LeaveStereo() { m_pFrame->LeaveStereoMode(); }
void CScheduleFrameLink::SetParentalTimer(bool on) { m_pFrame->SetParentalTimer(on ? TRUE : FALSE); }
void CScheduleFrameLink::StopRecord() { m_pFrame->StopRecord(); }
void CScheduleFrameLink::StopDevice() { m_pFrame->StopDevice(); }
void CScheduleFrameLink::ClosePip(int view) { m_pFrame->ClosePip(view); }

void CScheduleFrameLink::StartPreview(int index) {
  // A negative index asks for a preview without a view: the lookup is skipped and the frame gets
  // null.
  const CRect rc = index < 0 ? CRect() : FrameRectOf(m_pFrame, m_pFrame->GetVideoWindowAt(index));
  // The pointer refers to a local rectangle, so it is valid only during the call.
  m_pFrame->StartPreview(rc.IsRectEmpty() ? nullptr : &rc);
}

bool CScheduleFrameLink::StartRecord(int index, const CString& format, const CString& folder, int splitMb) {
  const CRect rc = FrameRectOf(m_pFrame, m_pFrame->GetVideoWindowAt(index));
  // A view that is missing or has no window does not stop the recording here; the frame is still
  // asked, with a null rectangle, and its result decides.
  return m_pFrame->StartRecord(rc.IsRectEmpty() ? nullptr : &rc, format, folder, splitMb) != 0;
}

void CScheduleFrameLink::ChangeSource(int index, int kind, int input, bool radio) {
  const CRect rc = FrameRectOf(m_pFrame, m_pFrame->GetVideoWindowAt(index));
  // The final TRUE is fixed here, where SetInputSource below passes FALSE and no rectangle.
  m_pFrame->ChangeSource(rc.IsRectEmpty() ? nullptr : &rc, kind, input, radio ? TRUE : FALSE, TRUE);
}

void CScheduleFrameLink::SetInputSource(int kind, int input, bool radio) {
  m_pFrame->SetInputSource(kind, input, radio ? TRUE : FALSE, FALSE);
}

void CScheduleFrameLink::RestartCica() {
  // The flag is set first, so that it is already in place when the two calls below run.
  m_pFrame->m_bStartCicaAfterSource = 1;
  m_pFrame->CheckCamStandard(TRUE);
  m_pFrame->StartInitCICAEx();
}

bool CScheduleFrameLink::TvChannelListPath(int kind, CString* path) {
  CMorlConfigure* config = m_pFrame->GetConfigure();
  // Without a configuration or a device key the result is false and *path keeps its old value.
  if (!config) return false;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(m_pFrame->GetCurrentDeviceName());
  if (!key) return false;
  // The current device's key selects the settings and kind the list; true means that the name was
  // asked for, not that such a file exists.
  config->GetProgramInfoFileName(key, kind, *path, 0);
  return true;
}

void CScheduleFrameLink::MarkRecordingStarted() { m_pFrame->m_bScheduleRecording = 1; }
// The refresh is posted, so it is handled from the message queue after the caller has returned,
// not in the middle of its work.
void CScheduleFrameLink::PostViewRefresh() { m_pFrame->PostMessage(zanti::msg::kViewRefresh, 0, 0); }

// Counts afresh on each call, so it must be called again after a view window opens or closes.
// Three views of which two have windows give 2 > 1, true; a single window gives false.
void CScheduleFrameLink::UpdateSeveralRunning() {
  int withWindow = 0;
  for (int i = 0; i < m_pFrame->GetVideoWindowCount(); ++i) {
    CVideoWnd* view = m_pFrame->GetVideoWindowAt(i);
    if (view && view->GetSafeHwnd()) ++withWindow;
  }
  m_pFrame->m_bSeveralRunning = withWindow > 1;
}

void CScheduleFrameLink::RunAfterAction(int action) { m_pFrame->RunAfterRecording(action); }
bool CScheduleFrameLink::Suspended() { return m_pFrame->m_bSuspended != 0; }

CString CScheduleFrameLink::Text(UINT id, const wchar_t* fallback) {
  return m_pFrame->SkinText(static_cast<int>(id), fallback);
}

// The file need not exist yet, because MountPointOf climbs to the nearest folder that does. For a
// recording on a volume mounted at "/media/disk", that mount point is the place named.
CString CScheduleFrameLink::LowSpaceText(const CString& file) {
  // The skin's text is no format of its own: its "%c" names the recording's mount point.
  return zanti::shell::actions::FormatWithPlace(m_pFrame->SkinText(1012, L"Not enough space on %c."),
                                                zanti::shell::MountPointOf(file));
}

void CScheduleFrameLink::ShowNotice(const CString& text, const CString& title) {
  m_pFrame->ShowMessageBox(text, title, MB_OK, nullptr, FALSE);
}

// With no callback the ticks arrive as WM_TIMER messages at the frame. The value returned is the
// one to pass to KillTimer, and 0 means that no timer was set.
UINT_PTR CScheduleFrameLink::ArmTimer(UINT id, UINT ms) { return m_pFrame->SetTimer(id, ms, nullptr); }
void CScheduleFrameLink::KillTimer(UINT_PTR timer) { m_pFrame->KillTimer(timer); }

bool CScheduleFrameLink::HasRemote() { return m_pFrame->m_pInformer != nullptr; }

int CScheduleFrameLink::StbInputSource(const CString& device) {
  // Without a remote the answer is 0; HasRemote tells whether there was one to ask.
  return m_pFrame->m_pInformer ? m_pFrame->m_pInformer->GetIrInputSource(device) : 0;
}

void CScheduleFrameLink::StbPower(const CString& device) {
  if (m_pFrame->m_pInformer) m_pFrame->m_pInformer->IrSendPower(kAppName, device);
}

void CScheduleFrameLink::StbSendKey(const CString& device, const CString& text, const CString& second) {
  // Without a remote the key is dropped and the caller gets no sign of it.
  if (m_pFrame->m_pInformer) m_pFrame->m_pInformer->IrSendKey(kAppName, device, text, second);
}
