// MainFrameViews.cpp: the main frame's device views: the view vector and its accessors, the
// aspect mode and renderer choice that apply to every view, the layered-OSD rule, and the
// creation and placement of the video windows.
#include "app/shell/MainFrame.h"

#include <cstdio>
#include <cstdlib>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramInfos.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/VideoWnd.h"

// --- the view vector ---

int CMainFrame::GetCurrentDeviceId() {
  // Only a negative index answers -1. An index past the end goes on to CurrentView, which aborts.
  if (m_nCurrentIndex < 0) return -1;
  return CurrentView()->m_nDeviceId;
}

// A missing view answers 0, which is also the number of a real device; a caller that must tell
// them apart asks GetVideoWindowAt first.
int CMainFrame::GetDeviceIdAt(int index) const {
  const CVideoWnd* view = GetVideoWindowAt(index);
  return view ? view->m_nDeviceId : 0;
}

int CMainFrame::GetDeviceStateAt(int index) const {
  const CVideoWnd* view = GetVideoWindowAt(index);
  return view ? view->m_nState : 0;
}

// Unlike the accessors built on CurrentView, this one may be called with no current view.
int CMainFrame::GetCurrentDeviceState() {
  const CVideoWnd* view = GetCurrentVideoWindow();
  return view ? view->m_nState : video_state::kBlank;
}

int CMainFrame::GetCurrentSourceKind() const { return CurrentView()->m_nSourceKind; }

// The index must be valid: at() throws std::out_of_range otherwise, and a negative index turns
// into a huge size_t and throws too.
int CMainFrame::GetSourceKindAt(int index) const { return m_VideoWnds.at(static_cast<size_t>(index))->m_nSourceKind; }

CString CMainFrame::GetCurrentDeviceName() { return m_MorlControl.GetDeviceDisplayName(GetCurrentDeviceId()); }

int CMainFrame::GetCurrentProgramId() const { return CurrentView()->m_nProgramUid; }

// One step of history is kept. Starting from 0, setting 7 and then 9 leaves 9 current and 7
// previous; setting 9 again would make both 9.
void CMainFrame::SetCurrentProgramId(int uid) {
  CVideoWnd* view = CurrentView();
  view->m_nPrevProgramUid = view->m_nProgramUid;
  view->m_nProgramUid = uid;
}

ZANTITV::PROGRAM::ProgramInfos* CMainFrame::GetCurrentProgramList() const { return CurrentView()->m_pProgramList; }

BOOL CMainFrame::HasMultiplePrograms() const {
  const ZANTITV::PROGRAM::ProgramInfos* list = CurrentView()->m_pProgramList;
  return list && list->GetCount() > 1;
}

BOOL CMainFrame::IsRadioMode() const { return CurrentView()->m_bNoVideo ? TRUE : FALSE; }

// --- the play list of the current view ---

std::vector<CString> CMainFrame::GetPlaybackList() const { return CurrentView()->m_PlayList; }

void CMainFrame::SetPlaybackList(const std::vector<CString>* list) {
  CVideoWnd* view = CurrentView();
  // A given list is copied and the play index stays as it was. Null is the way to clear: it
  // empties the list and puts the index back to 0.
  if (list) {
    view->m_PlayList = *list;
    return;
  }
  view->m_nPlayIndex = 0;
  view->m_PlayList.clear();
}

int CMainFrame::GetPlaybackIndex() const { return CurrentView()->m_nPlayIndex; }

void CMainFrame::RemovePlaybackItem(int index) {
  CVideoWnd* view = CurrentView();
  // The cast folds two checks into one: -1 becomes 4294967295, so negative indexes fail the same
  // test as those past the end.
  if (static_cast<unsigned>(index) >= view->m_PlayList.size()) return;
  view->m_PlayList.erase(view->m_PlayList.begin() + index);
  // The play order holds positions in the list, and the removal shifts the later ones down, so the
  // old order would point past the end. m_nPlayIndex is not adjusted here.
  view->RebuildPlayOrder();
}

// --- recorded programmes being played ---

namespace {
// The index of the first entry equal to rec, or -1.
int FindRecProg(const std::vector<std::unique_ptr<CRecProgInfo>>& list, const CRecProgInfo& rec) {
  // Empty entries are stepped over, and of several equal entries the first one counts.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->IsSame(rec)) return static_cast<int>(i);
  return -1;
}
}  // namespace

// Null means that rec is either unknown or the last entry. The pointer stays owned by
// m_RecProgList and is good only while that entry exists.
const CRecProgInfo* CMainFrame::GetNextRecProg(const CRecProgInfo& rec) const {
  const int at = FindRecProg(m_RecProgList, rec);
  if (at < 0 || at + 1 >= static_cast<int>(m_RecProgList.size())) return nullptr;
  return m_RecProgList[static_cast<size_t>(at) + 1].get();
}

const CRecProgInfo* CMainFrame::GetPrevRecProg(const CRecProgInfo& rec) const {
  const int at = FindRecProg(m_RecProgList, rec);
  // Covers both -1 for an unknown entry and 0 for the first one, which has nothing before it.
  if (at <= 0) return nullptr;
  return m_RecProgList[static_cast<size_t>(at - 1)].get();
}

// --- settings of every view ---

int CMainFrame::SetAspectRatioMode(int mode) {
  // Modes 0 to 3 are stored; any other value steps to the next mode and wraps. With 3 stored, -1
  // gives (3 + 1) % 4 = 0; with 1 stored, 4 gives 2.
  m_nAspectRatioMode = mode >= 0 && mode <= 3 ? mode : (m_nAspectRatioMode + 1) % 4;
  for (CVideoWnd* view : m_VideoWnds) {
    if (view && view->m_nState > video_state::kBlank) view->ApplyAspectMode(m_nAspectRatioMode);
  }
  return m_nAspectRatioMode;
}

void CMainFrame::SetVideoRender(int code) {
  // Codes 1 to 4 are stored and 0 takes the configured value, with 3 standing when there is no
  // configuration. Any other code leaves the renderer as it is.
  if (code >= 1 && code <= 4) {
    m_nVideoRender = code;
  } else if (code == 0) {
    DWORD value = 3;
    if (m_pConfigure) m_pConfigure->GetSystemVideoRender(&value);
    m_nVideoRender = static_cast<int>(value);
  }
}

// Answers from the frame's own flag, while GetMainMute puts the question to the engine.
BOOL CMainFrame::GetMute(BOOL* mute) const {
  *mute = m_bMainMute;
  return 1;
}

int CMainFrame::GetMainMute(BOOL* mute) { return m_MorlControl.GetMainMute(mute); }

int CMainFrame::GetAudioChannel(LONG* channel) {
  CVideoWnd* view = CurrentView();
  // During playback the engine is not asked: the channel is reported as -2 with a successful
  // result.
  if (view->m_nState == video_state::kPlayback) {
    *channel = -2;
    return 1;
  }
  return m_MorlControl.GetAudioChannel(view->m_nDeviceId, channel);
}

// --- selection ---

void CMainFrame::SetCurrentIndex(int index) {
  // The index is stored unchecked, so -1 or one past the end is accepted and leaves no current
  // view. The channel entry is dropped even when the index stays the same.
  m_nCurrentIndex = index;
  m_pChannelEntry.reset();
}

void CMainFrame::SelectVideoWindow(CVideoWnd* view) {
  for (size_t i = 0; i < m_VideoWnds.size(); ++i) {
    // Views are matched by pointer because several can share one device number. With no match, the
    // selection and the pending channel entry both stay.
    if (m_VideoWnds[i] == view) {
      SetCurrentIndex(static_cast<int>(i));
      return;
    }
  }
}

// --- on-screen displays ---

BOOL CMainFrame::IsOsdUnavailable(int index) {
  const CVideoWnd* view = GetVideoWindowAt(index);
  // Both cases are settled without asking the engine: a missing view, and renderer 1 for any view.
  if (!view || m_nVideoRender == 1) return FALSE;
  int device = view->m_nDeviceId;
  // On a combo device the question must go to the half that has the view's kind of source. If the
  // view shows a digital source and this half's card reports none of the digital kinds, the
  // partner is asked instead.
  if (m_MorlControl.IsComboDevice(device)) {
    CardInfo info;
    m_MorlControl.GetCardInfo(device, &info, FALSE);
    const bool digital = IsDigitalSource(view->m_nSourceKind) != FALSE;
    const bool hasKind = digital ? (info.HasDVBT() || info.HasDVBS() || info.HasDVBC() || info.HasATSC() ||
                                    info.HasDMBTH())
                                 : info.HasAnalogVideoSource() != FALSE;
    if (!hasKind) device = m_MorlControl.GetComboPartner(device);
  }
  LONG available = 0;
  // A failed question counts as unavailable.
  m_MorlControl.IsOSDAvailable(device, &available);
  return available != 1;
}

// --- video windows ---

void CMainFrame::CreateVideoWindow(const RECT* rect) {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return;
  // An existing window is kept: its mark is taken off and the bitmap handed back is deleted here.
  // The handle is still passed to the engine again below.
  if (view->m_hWnd) {
    if (HBITMAP old = view->ShowMark(FALSE, nullptr, FALSE)) ::DeleteObject(old);
  } else {
    const RECT r = rect ? *rect : RECT{};
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
    // The control id follows the view's index, so view 1 gets 5001. If creation fails, the early
    // return keeps a null handle from reaching the engine.
    if (!view->CreateEx(0, nullptr, L"VideoWindow", style, r, this, static_cast<UINT>(5000 + m_nCurrentIndex))) return;
    ::SetWindowPos(view->m_hWnd, m_bSeveralRunning ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // The state picks the engine call that receives the window, so m_nState must be set before this
  // method runs, as CreateZonviewSubView does.
  switch (view->m_nState) {
    case video_state::kPip:
      m_MorlControl.SetPIPVideoWindow(view->m_nDeviceId, view->m_hWnd);
      break;
    case video_state::kZonviewSub:
      if (m_MorlControl.Layer())
        m_MorlControl.Layer()->SetZonviewParentWindow(view->m_nDeviceId, view->m_nPartner, view->m_hWnd, 1,
                                                    static_cast<LONG>(WS_CHILD | WS_CLIPSIBLINGS));
      break;
    default:
      m_MorlControl.SetVideoWindowHandle(view->m_nDeviceId, view->m_hWnd);
      break;
  }
}

void CMainFrame::PlaceVideoWindow(int index, const RECT* rect) {
  CVideoWnd* view = GetVideoWindowAt(index);
  if (!view) return;
  // A view with video and a rectangle is placed. An audio-only view is placed only in the
  // multi-view mode; outside it, or when no rectangle is given, the video rectangle is emptied and
  // the window stays where it is. In multi-view mode a null rectangle changes nothing.
  if ((!view->m_bNoVideo && rect) || m_bMultiView) {
    if (!rect) return;
    if (view->m_hWnd) view->MoveWindow(rect, TRUE);
    view->UpdateVideoPosition();
  } else {
    view->m_rcVideo.SetRectEmpty();
  }
}

void CMainFrame::MoveVideoWindow(const RECT& rect) { MoveVideoWindowAt(m_nCurrentIndex, rect); }

void CMainFrame::MoveVideoWindowAt(int index, const RECT& rect) {
  CVideoWnd* view = GetVideoWindowAt(index);
  if (view && view->m_hWnd) view->MoveWindow(&rect, TRUE);
}

// --- the frame moved ---

void CMainFrame::OnMove(int x, int y) {
  CBarWnd::OnMove(x, y);
  if (CMorlPage* page = GetActivePage()) page->OnMove(x, y);
  CRect client;
  GetClientRect(&client);
  // The box goes a quarter of the client area in from its corner: an 800 x 600 client at (100, 50)
  // puts it at (300, 200).
  const int boxX = x + client.Width() / 4, boxY = y + client.Height() / 4;
  constexpr UINT kKeep = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  // At most one box is moved; m_pCicaBox gets its turn only when there is no message box window.
  if (m_pMessageBox && m_pMessageBox->m_hWnd)
    ::SetWindowPos(m_pMessageBox->m_hWnd, nullptr, boxX, boxY, 0, 0, kKeep);
  else if (m_pCicaBox && m_pCicaBox->m_hWnd)
    ::SetWindowPos(m_pCicaBox->m_hWnd, nullptr, boxX, boxY, 0, 0, kKeep);
  for (size_t i = 0; i < m_VideoWnds.size(); ++i) {
    CVideoWnd* view = m_VideoWnds[i];
    if (!view || view->m_nState == video_state::kBlank) continue;
    // The layered rule is asked per view, since views can differ in device and source kind.
    view->FollowFrameMove(IsOsdUnavailable(static_cast<int>(i)) != FALSE);
  }
}

CVideoWnd* CMainFrame::CurrentView() const {
  // Callers of the current view's accessors require one; none is a programming error.
  CVideoWnd* view = GetCurrentVideoWindow();
  // Stopping here spares the callers a null check, and unlike an assert it also acts in release
  // builds.
  if (!view) {
    std::fprintf(stderr, "CMainFrame: no current view\n");
    std::abort();
  }
  return view;
}
