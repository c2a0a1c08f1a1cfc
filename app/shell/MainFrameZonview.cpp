// MainFrameZonview.cpp: the multi-programme view: one digital device shows its programme in the
// main view and further programmes of the same multiplex in sub-views, from the engine's table.
#include "app/shell/MainFrame.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"
#include "engine/core/DebuggerOutput.h"
#include "platform/sys/Clock.h"

namespace {

constexpr int kSubViewFlag = 7;
constexpr int kRunning = 2, kStopped = 0;
constexpr int kOverlayRenderer = 4, kWindowedRenderer = 3;
constexpr int kLookupAll = 1;
constexpr DWORD kDefaultSubViews = 2;
// The engine needs a moment after the restart before it delivers the multiplex's table.
constexpr DWORD kTableSettle = 1500;

// A missing list or one shorter than the number of sub-views gives an empty rectangle instead of a
// read past the end.
CRect ZonviewRectAt(const std::vector<CRect>* rects, size_t i) {
  return rects && i < rects->size() ? (*rects)[i] : CRect();
}

}  // namespace

// Suits leaving the view, where both arguments are ignored; entering this way makes no sub-views.
void CMainFrame::ToggleZonview() { ToggleZonview(0, nullptr); }

void CMainFrame::ToggleZonview(int nCount, const std::vector<CRect>* pRects) {
  // Both flags flip before the work starts, because PlaceVideoWindow reads m_bMultiView while the
  // views are being placed.
  m_bZonviewMode = !m_bZonviewMode;
  m_bMultiView = !m_bMultiView;
  if (m_bZonviewMode)
    EnterZonview(nCount, pRects);
  else
    LeaveZonview();
  DWORD logo = 0;
  if (m_pConfigure && m_pConfigure->GetZantiLogoEnable(&logo) == ERROR_SUCCESS && logo) {
    // Runs after the views have been made or removed, so new sub-views get the logo too.
    for (CVideoWnd* view : m_VideoWnds)
      if (view->GetSafeHwnd()) view->ShowLogo(TRUE);
  }
  CheckParentalControlAll();
  if (CVideoWnd* view = GetCurrentVideoWindow()) view->UpdateVideoPosition();
}

// The window's screen rectangle is converted to the frame's client coordinates, in which child
// windows are placed. A view without a window gives an empty rectangle.
CRect CMainFrame::ViewRectInFrame(CVideoWnd* pView) {
  CRect rect;
  if (pView->GetSafeHwnd()) {
    pView->GetWindowRect(&rect);
    ScreenToClient(&rect);
  }
  return rect;
}

void CMainFrame::EnterZonview(int nCount, const std::vector<CRect>* pRects) {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return;
  const int device = view->m_nDeviceId;
  const CRect rect = ViewRectInFrame(view);
  m_MorlControl.SetOSDMode(device, 0);
  // The tuned programme is copied before EnterBlankState, because it is needed again afterwards.
  // From then on the engine's pointer is only tested for null.
  ZANTITV::PROGRAM::BaseProgramInfo program;
  const ZANTITV::PROGRAM::BaseProgramInfo* tuned = m_MorlControl.GetProgramInfo(device);
  if (tuned) program = *tuned;
  m_MorlControl.EnterBlankState(device);

  const int main = m_nCurrentIndex;
  // The main view's window is kept and handed to the engine again, now that the device is blank.
  CreateVideoWindow(&rect);
  PlaceVideoWindow(main, &rect);
  if (tuned) m_MorlControl.SetProgram(device, program, TRUE, view->m_nState);
  // Renderer 4 is kept and any other becomes 3. The engine and the frame are both told, since
  // LeaveZonview later decides by the frame's value.
  const int render = m_nVideoRender == kOverlayRenderer ? kOverlayRenderer : kWindowedRenderer;
  m_MorlControl.SetVideoRender(device, render);
  SetVideoRender(render);
  m_MorlControl.StartPreview(device, &view->m_rcVideo, FALSE);

  // The device stays stopped while the engine's sub-views are set up and their windows attached;
  // it runs again after the loop.
  m_MorlControl.ChangeAction(device, kStopped);
  m_MorlControl.InitZonview(device, nCount);
  for (int j = 0; j < nCount; ++j) {
    // A failure ends the loop but not the mode: the sub-views made so far stay in use.
    if (!CreateZonviewSubView(ZonviewRectAt(pRects, static_cast<size_t>(j)), main, j)) {
      ZANTITV::BASE::WriteDebuggerOutput(L"The multi-programme view cannot make its sub-views.");
      break;
    }
  }
  view->SetMute(m_bMainMute);
  m_MorlControl.ChangeAction(device, kRunning);
  // Each new sub-view made itself current. RefreshZonviewPrograms takes the current view as the
  // main one, so the main view must be selected again first.
  SetCurrentIndex(main);
  RefreshZonviewPrograms();
  // Works on a copy: the engine draws inside the inset while m_rcVideo keeps its full size.
  CRect inner = view->m_rcVideo;
  inner.DeflateRect(CVideoWnd::kMultiViewInset, CVideoWnd::kMultiViewInset);
  m_MorlControl.ResizeVideoWindow(device, inner);
  view->Highlight(1);
}

void CMainFrame::LeaveZonview() {
  int first = -1;
  // The main view is the first one with a window, because sub-views are appended behind it.
  for (size_t i = 0; i < m_VideoWnds.size() && first < 0; ++i)
    if (m_VideoWnds[i]->GetSafeHwnd()) first = static_cast<int>(i);
  if (first < 0) {
    RemoveZonviewViews();
    return;
  }
  SetCurrentIndex(first);
  CVideoWnd* view = m_VideoWnds[static_cast<size_t>(first)];
  const int device = view->m_nDeviceId;
  const bool restart = m_nVideoRender != kOverlayRenderer;
  // Measured before the teardown, since the restarted preview needs the place the main view has
  // now.
  const CRect rect = restart ? ViewRectInFrame(view) : CRect();
  m_MorlControl.ChangeAction(device, kStopped);
  // The engine lets go of its sub-views before their windows are destroyed. The main view's table
  // is freed last, after the sub-views sharing its buffer are gone.
  m_MorlControl.FreeZonview(device);
  RemoveZonviewViews();
  view->GetZonviewTable().Free();
  // With renderer 4 the device simply runs on; with the others the preview is started anew.
  if (restart)
    StartPreview(&rect);
  else
    m_MorlControl.ChangeAction(device, kRunning);
  if (!m_bMainMute) m_MorlControl.SetMute(device, FALSE);
}

BOOL CMainFrame::CreateZonviewSubView(const CRect& rect, int nMain, int nSub) {
  CVideoWnd* main = GetVideoWindowAt(nMain);
  if (!main) return FALSE;
  auto* view = new (std::nothrow) CVideoWnd(main->m_nDeviceId, &m_MorlControl, GetPageHost(), nSub);
  if (!view) return FALSE;
  m_VideoWnds.push_back(view);
  const int index = static_cast<int>(m_VideoWnds.size()) - 1;
  // CreateVideoWindow works on the current view and numbers the window by its index, so the new
  // view has to be selected first.
  SetCurrentIndex(index);
  view->m_bNoVideo = 0;
  view->m_nSourceKind = main->m_nSourceKind;
  view->m_nProgramUid = main->m_nProgramUid;
  view->m_nPrevProgramUid = main->m_nPrevProgramUid;
  // The programme list is shared by pointer with the main view, not copied.
  view->m_pProgramList = main->m_pProgramList;
  // Must precede CreateVideoWindow, which would otherwise hand this window to the engine as the
  // device's main one.
  view->m_nState = video_state::kZonviewSub;
  view->SetStateFlag(kSubViewFlag, TRUE);
  CreateVideoWindow(&rect);
  PlaceVideoWindow(index, &rect);
  // Read after the placing, so the engine gets the view's own video rectangle and not the one
  // passed in.
  const CRect& video = view->m_rcVideo;
  m_MorlControl.SetZonviewVideoRect(view->m_nDeviceId, nSub, video.left, video.top, video.right, video.bottom);
  return TRUE;
}

void CMainFrame::RemoveZonviewViews() {
  if (CVideoWnd* current = GetCurrentVideoWindow()) m_MorlControl.SetOSDMode(current->m_nDeviceId, IsOsdModeOn());
  // Running backwards keeps the erasing simple: removing index 2 shifts only entries already
  // visited, and index 1 is still in place.
  for (size_t i = m_VideoWnds.size(); i-- > 0;) {
    CVideoWnd* view = m_VideoWnds[i];
    if (view->m_nState != video_state::kZonviewSub) continue;
    // The view leaves the vector before its window is destroyed, so code that walks the vector
    // meanwhile does not meet it.
    m_VideoWnds.erase(m_VideoWnds.begin() + static_cast<std::ptrdiff_t>(i));
    // The sub-view's table is the main view's buffer: the main view frees it.
    view->GetZonviewTable() = ZonviewProgramTable{};
    if (view->GetSafeHwnd()) view->DestroyWindow();
    delete view;
  }
  // If the current view was among those removed from the end, the selection falls back to view 0,
  // or to -1 when none is left.
  if (m_nCurrentIndex >= static_cast<int>(m_VideoWnds.size())) m_nCurrentIndex = m_VideoWnds.empty() ? -1 : 0;
}

// Copies the pointer and the count, not the entries; the main view stays the owner of the buffer.
void CMainFrame::ShareZonviewTable(const ZonviewProgramTable& table) {
  for (CVideoWnd* view : m_VideoWnds)
    if (view->m_nState == video_state::kZonviewSub) view->GetZonviewTable() = table;
}

BOOL CMainFrame::RefreshZonviewPrograms() {
  CVideoWnd* main = GetCurrentVideoWindow();
  if (!main) return FALSE;
  const int device = main->m_nDeviceId;
  ZonviewProgramTable& table = main->GetZonviewTable();
  // The old buffer goes first, and the emptied table is passed on at once. If the engine then
  // gives no new table, no view is left with a freed pointer.
  table.Free();
  // The sub-views held the buffer just freed.
  ShareZonviewTable(table);
  LONG count = 0;
  BYTE* entries = nullptr;
  if (!m_MorlControl.GetZonviewServiceInfo(device, &count, &entries)) return FALSE;
  // The main view's table takes over the buffer, and its next Free releases it.
  table.m_pEntries = entries;
  table.m_nCount = static_cast<int>(count);

  // TRUE means that the engine answered, not that the sub-views have programmes: an empty table
  // marks them all as having none.
  if (table.IsEmpty()) {
    for (CVideoWnd* view : m_VideoWnds) {
      if (view->m_nState != video_state::kZonviewSub) continue;
      view->m_bNoProgram = 1;
      view->m_bScrambled = 0;
      view->UpdateVideoPosition();
      if (view->GetSafeHwnd()) view->Invalidate();
    }
    return TRUE;
  }
  const ZANTITV::PROGRAM::BaseProgramInfo* program = m_MorlControl.GetProgramInfo(device);
  // If the tuned programme is not in the table, there is no starting point and the sub-views keep
  // their empty tables.
  const int at = program ? table.FindIndex(program->selectvideo) : -1;
  if (at < 0) return TRUE;
  main->m_nZonviewIndex = at;
  const int n = table.GetCount();
  // Sub-views take the entries after the main one and wrap round. With four entries and the main
  // view at 2, three sub-views get 3, 0 and 1. With more sub-views than other entries, programmes
  // repeat, the main one included.
  int next = (at + 1) % n;
  for (CVideoWnd* view : m_VideoWnds) {
    if (view->m_nState != video_state::kZonviewSub) continue;
    view->GetZonviewTable() = table;
    view->m_nZonviewIndex = next;
    if (m_MorlControl.Layer()) m_MorlControl.Layer()->SetZonviewMute(device, view->m_nPartner, 1);
    zoutside::engine::ZonviewServiceInfoBytes entry;
    // The engine call takes the entry by itself, so its bytes are copied out of the shared table.
    std::memcpy(entry.bytes, table.GetAt(next), sizeof entry.bytes);
    m_MorlControl.SetZonviewService(device, view->m_nPartner, entry);
    // Each sub-view's mark follows its own programme.
    view->m_bScrambled = IsZonviewEntryScrambled(main, next) ? 1 : 0;
    view->m_bNoProgram = 0;
    view->UpdateVideoPosition();
    if (view->GetSafeHwnd()) view->Invalidate();
    next = (next + 1) % n;
  }
  return TRUE;
}

BOOL CMainFrame::IsZonviewServiceScrambled() {
  CVideoWnd* view = GetCurrentVideoWindow();
  return view && IsZonviewEntryScrambled(view, view->m_nZonviewIndex);
}

bool CMainFrame::IsZonviewEntryScrambled(CVideoWnd* pView, int nEntry) {
  const ZonviewProgramTable& table = pView->GetZonviewTable();
  ZANTITV::PROGRAM::ProgramInfos* list = pView->m_pProgramList;
  // The range check must come before GetAt below, which uses nEntry directly. Without a list or
  // table the answer is "not scrambled".
  if (!list || table.IsEmpty() || nEntry < 0 || nEntry >= table.GetCount()) return false;
  const ZANTITV::PROGRAM::BaseProgramInfo* current = nullptr;
  try {
    current = list->Find(pView->m_nProgramUid, kLookupAll);
  } catch (const std::invalid_argument&) {
    return false;  // a current programme no longer in the list gives no verdict
  }
  const int32_t sid = ZonviewProgramTable::EntryServiceId(table.GetAt(nEntry));
  const ZANTITV::PROGRAM::BaseProgramInfo* sub = nullptr;
  try {
    // The entry is looked up by its service id together with the channel number of the current
    // programme, since the sub-programmes belong to the same multiplex.
    sub = list->Find(current->GetChannelNumber(TRUE), sid, kLookupAll);
  } catch (const std::invalid_argument&) {
    sub = nullptr;
  }
  if (!sub) {
    CString line;
    line.Format(L"Can't find Zonview subprogram sid = %d\n", sid);
    ZANTITV::BASE::WriteDebuggerOutput(line);
    return false;
  }
  return sub->IsNotScrambled() == 0;
}

// The graphs are rebuilt for the new display: the main view's device with the engine's
// sub-views, then every sub-view's window.
void CMainFrame::RestartZonviewAfterDisplayChange() {
  DWORD number = kDefaultSubViews;
  // Set again on failure, so a value half written by a failed read is not used.
  if (!m_pConfigure || m_pConfigure->GetZonviewNumber(&number) != ERROR_SUCCESS) number = kDefaultSubViews;
  const int previous = m_nCurrentIndex;
  int first = -1;
  for (size_t i = 0; i < m_VideoWnds.size() && first < 0; ++i)
    if (m_VideoWnds[i]->GetSafeHwnd()) first = static_cast<int>(i);
  if (first < 0) return;
  // CreateVideoWindow below works on the current view, so the main view is selected before the
  // rebuild.
  SetCurrentIndex(first);
  CVideoWnd* main = m_VideoWnds[static_cast<size_t>(first)];
  const int device = main->m_nDeviceId;
  ZANTITV::PROGRAM::BaseProgramInfo program;
  const ZANTITV::PROGRAM::BaseProgramInfo* tuned = m_MorlControl.GetProgramInfo(device);
  // Copied before the engine is torn down, to tune the same programme again afterwards.
  if (tuned) program = *tuned;
  m_MorlControl.ChangeAction(device, kStopped);
  m_MorlControl.FreeZonview(device);
  m_MorlControl.EnterBlankState(device);
  const CRect rect = ViewRectInFrame(main);
  CreateVideoWindow(&rect);
  PlaceVideoWindow(first, &rect);
  if (tuned) m_MorlControl.SetProgram(device, program, TRUE, video_state::kPreview);
  // The main view's preview must be up before InitZonview adds the engine's sub-views to it.
  m_MorlControl.StartPreview(device, &main->m_rcVideo, FALSE);
  m_MorlControl.InitZonview(device, static_cast<LONG>(number));
  for (size_t i = 0; i < m_VideoWnds.size(); ++i) {
    CVideoWnd* view = m_VideoWnds[i];
    if (view->m_nState != video_state::kZonviewSub) continue;
    // Each sub-view becomes current in turn so that CreateVideoWindow passes its existing window
    // to the engine again.
    SetCurrentIndex(static_cast<int>(i));
    const CRect sub = ViewRectInFrame(view);
    CreateVideoWindow(&sub);
    PlaceVideoWindow(static_cast<int>(i), &sub);
  }
  // The last sub-view may be current here, but it has the main view's device number, so the right
  // device starts.
  m_MorlControl.ChangeAction(GetCurrentDeviceId(), kRunning);
  for (CVideoWnd* view : m_VideoWnds) {
    if (view->m_nState <= video_state::kBlank) continue;
    // Every running view is silenced first; only the view selected at the end gets the main mute
    // setting back.
    view->SetMute(TRUE);
    view->ApplyAspectMode(m_nAspectRatioMode);
  }
  // The refresh must find the main view current, or it would load the table into a sub-view.
  SetCurrentIndex(first);
  // Blocks the calling thread for 1.5 seconds.
  Sleep(kTableSettle);
  RefreshZonviewPrograms();
  // The earlier selection returns only if that index still exists; otherwise the main view stays
  // current.
  if (previous >= 0 && previous < static_cast<int>(m_VideoWnds.size())) SetCurrentIndex(previous);
  if (CVideoWnd* current = GetCurrentVideoWindow()) current->SetMute(m_bMainMute);
}
