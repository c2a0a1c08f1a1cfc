// MainFrameEntry.cpp: the frame's key and focus routing and the play actions the pages call on
// the current view: typed channel numbers, recall, previous and next title, the programme name
// for the on-screen display, snapshots.
#include "app/shell/MainFrame.h"
#include "app/shell/ProgramLookup.h"

#include <cstring>
#include <cwchar>

#include "engine/core/SourceKind.h"
#include "platform/media/DvdInterfaces.h"
#include "platform/sys/Clock.h"
#include "ui/pages/framework/MorlPage.h"

namespace vs = video_state;
using zanti::shell::FindOrNull;
using ZANTITV::PROGRAM::BaseProgramInfo;

namespace {

// In this state a typed number is a position in the view's Zonview table. In the other states it
// is looked up in the programme list. Entry choice, tuning and naming below compare with this one
// value, so they switch together.
constexpr int kZonviewState = vs::kZonviewSub;

// Backspace, Enter, Escape, Space and the four arrows (37 to 40). Digits are not among them, so
// they still go to the page while the box is showing.
bool IsBoxKey(UINT key) { return key == 8 || key == 13 || key == 27 || key == 32 || (key >= 37 && key <= 40); }

// The entry that fits the view, or null for a kind that takes no digits.
std::unique_ptr<CChInfo> NewChannelEntry(const CVideoWnd& view, int state) {
  // Tested before the source kind, so a view in this state gets this entry even on a source that
  // has an entry of its own, such as ATSC.
  if (state == kZonviewState) return std::make_unique<CZonviewChInfo>();
  switch (view.m_nSourceKind) {
    case SOURCE_ANALOG_TV:
    case SOURCE_FM_RADIO: return std::make_unique<CAnalogChInfo>();
    case SOURCE_DVBT:
    case SOURCE_DVBS:
    case SOURCE_DVBC:
    case SOURCE_DMBTH: return std::make_unique<CDVBChInfo>();
    case SOURCE_ATSC: return std::make_unique<CATSCChInfo>();
    default: return nullptr;
  }
}

}  // namespace

// --- keys and focus ---

void CMainFrame::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // A box that exists but is hidden leaves the keys to the page. The return keeps one key press
  // from acting on both the box and the page behind it.
  if (m_pCicaBox && m_pCicaBox->GetSafeHwnd() && m_pCicaBox->IsWindowVisible() && IsBoxKey(nChar)) {
    m_pCicaBox->OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  if (CMorlPage* page = GetActivePage()) page->OnKeyDown(nChar, nRepCnt, nFlags);
  CBarWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMainFrame::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The high bit of GetKeyState means the key is down. Windows+Down on a maximized frame restores
  // it, and the page does not see that release.
  const bool windowsKey = (GetKeyState(VK_LWIN) & 0x8000) || (GetKeyState(VK_RWIN) & 0x8000);
  if (nChar == VK_DOWN && windowsKey && IsZoomed()) {
    ShowWindow(SW_SHOWNORMAL);
    return;
  }
  if (CMorlPage* page = GetActivePage()) page->OnKeyUp(nChar, nRepCnt, nFlags);
  CBarWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

// Alt+F4 posts the close instead of sending it, so this handler has returned before the frame
// starts to go. Other Alt keys reach the page through its plain key handler, and the base class is
// not called for them.
void CMainFrame::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_F4) {
    PostMessage(WM_CLOSE, 0, 0);
    return;
  }
  if (CMorlPage* page = GetActivePage()) page->OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMainFrame::OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (CMorlPage* page = GetActivePage()) page->OnKeyUp(nChar, nRepCnt, nFlags);
}

// The message box comes before the other box. A child remembered by OnActivateApp is focused last
// and so ends up with the focus. Its id is cleared even if the child is gone, which makes it good
// for one return.
void CMainFrame::OnSetFocus(CWnd* pOldWnd) {
  CBarWnd::OnSetFocus(pOldWnd);
  if (m_pMessageBox && m_pMessageBox->GetSafeHwnd()) {
    m_pMessageBox->SetFocus();
  } else if (m_pCicaBox && m_pCicaBox->GetSafeHwnd()) {
    m_pCicaBox->SetFocus();
  }
  if (m_nFocusedChild) {
    if (CWnd* child = GetDlgItem(static_cast<int>(m_nFocusedChild))) child->SetFocus();
    m_nFocusedChild = 0;
  }
}

void CMainFrame::OnActivateApp(BOOL bActive, DWORD dwThreadId) {
  CBarWnd::OnActivateApp(bActive, dwThreadId);
  if (bActive) return;
  CWnd* focus = CWnd::GetFocus();
  // Just a direct child is remembered, because OnSetFocus finds it again with GetDlgItem, which
  // searches direct children.
  if (focus && focus->GetParent() == this) m_nFocusedChild = static_cast<UINT>(focus->GetDlgCtrlID());
}

// --- typed channel numbers ---

void CMainFrame::AddChannelDigit(wchar_t chDigit) {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view || !view->m_pProgramList) return;
  const int state = GetCurrentDeviceState();
  // The first digit creates the entry and fixes its width; later digits extend the same entry. It
  // becomes the member after the width is known, so an early return leaves nothing pending.
  if (!m_pChannelEntry) {
    std::unique_ptr<CChInfo> entry = NewChannelEntry(*view, state);
    if (!entry) return;
    ZANTITV::PROGRAM::ProgramInfos* list = view->m_pProgramList;
    if (view->m_nSourceKind == SOURCE_ATSC) {
      entry->SetMaxDigits(3);
    } else {
      // As many digits as the list's last channel text has; an empty list takes none.
      if (list->GetCount() == 0) return;
      // A list ending in channel "125" gives 3: "1" and "2" wait, and the next digit tunes.
      entry->SetMaxDigits(list->GetAt(list->GetCount() - 1)->GetChNo().GetLength());
    }
    m_pChannelEntry = std::move(entry);
  }
  // On false the entry stays pending, for another digit or for ApplyChannelNumber.
  if (!m_pChannelEntry->AddDigit(chDigit)) return;
  // The entry must outlive this call, which reads its text. It is dropped afterwards even when the
  // change was refused.
  ApplyTypedNumber(view, true);
  m_pChannelEntry.reset();
}

// Tunes the typed number on the view; false when the check before the change refused it.
bool CMainFrame::ApplyTypedNumber(CVideoWnd* pView, bool bShowOsd) {
  // Needs a pending entry; both callers check for one first.
  const CString text = m_pChannelEntry->GetChannelText();
  if (GetCurrentDeviceState() == kZonviewState) {
    // The user counts from 1 and the table from 0: "3" gives index 2. "0" gives -1 and is ignored,
    // which still counts as not refused.
    const int index = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)) - 1;
    ZonviewProgramTable& table = pView->GetZonviewTable();
    if (index < 0 || index >= table.GetCount()) return true;
    pView->m_nZonviewIndex = index;
    zoutside::engine::ZonviewServiceInfoBytes entry;
    // Copies as many bytes as the engine's structure holds, so a table entry must be at least that
    // long.
    std::memcpy(entry.bytes, table.GetAt(index), sizeof entry.bytes);
    if (ZANTITV::CONTROL::Controllayer* layer = m_MorlControl.Layer())
      layer->SetZonviewService(pView->m_nDeviceId, pView->m_nPartner, entry);
    return true;
  }
  // The entry is still pending here, so GetCurrentProgramName answers with the typed text while
  // the display comes up.
  if (bShowOsd) {
    if (CMorlPage* page = GetActivePage()) page->ShowChannelOsd();
    Sleep(100);
  }
  ZANTITV::PROGRAM::ProgramInfos* list = pView->m_pProgramList;
  // Read before tuning, because SetCurrentProgramId below changes the current programme. With
  // none, -1 stands for the old channel.
  const BaseProgramInfo* current = FindOrNull(list, pView->m_nProgramUid, m_nLookupMode);
  const int oldChannel = current ? current->GetChannelNumber(1) : -1;
  BaseProgramInfo* program = FindOrNull(list, text, 0, m_nLookupMode);
  // A number that is not in the list changes nothing and returns true, so true does not mean that
  // a channel was tuned.
  if (!program) return true;
  if (!ConfirmStopForChannelChange(program)) return false;
  if (m_MorlControl.SetProgram(pView->m_nDeviceId, *program, 1, pView->m_nState)) {
    if (!bShowOsd && pView->m_nSourceKind != SOURCE_FM_RADIO) pView->ApplyAspectMode(m_nAspectRatioMode);
    SetCurrentProgramId(program->GetUid());
    // Moving between two programmes with the same channel number keeps the present Zonview
    // programmes.
    if (m_bZonviewMode && program->GetChannelNumber(1) != oldChannel) RefreshZonviewPrograms();
    PostMessage(zanti::msg::kViewRefresh, 0, 0);
  }
  return true;
}

// Returns 0 when nothing was pending or the user's check refused the change, else 1, even for a
// number missing from the list. A pending entry is dropped in each case.
int CMainFrame::ApplyChannelNumber() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!m_pChannelEntry) return 0;
  const bool applied = !view || !view->m_pProgramList || ApplyTypedNumber(view, false);
  m_pChannelEntry.reset();
  return applied ? 1 : 0;
}

int CMainFrame::RecallProgram() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view || view->m_nPrevProgramUid <= 0) return 0;
  // A half-typed number would otherwise hide the recalled programme's name and could still be
  // applied later.
  m_pChannelEntry.reset();
  BaseProgramInfo* program = FindOrNull(view->m_pProgramList, view->m_nPrevProgramUid, m_nLookupMode);
  if (!program) {
    // Forgetting the uid makes the next recall stop at the first check.
    view->m_nPrevProgramUid = 0;
    return 0;
  }
  if (!ConfirmStopForChannelChange(program)) return 0;
  const int tuned = m_MorlControl.SetProgram(view->m_nDeviceId, *program, 1, view->m_nState);
  if (view->m_nSourceKind != SOURCE_FM_RADIO) view->ApplyAspectMode(m_nAspectRatioMode);
  SetCurrentProgramId(program->GetUid());
  if (CMorlPage* page = GetActivePage()) page->ShowChannelOsd();
  PostMessage(zanti::msg::kViewRefresh, 0, 0);
  return tuned;
}

// True does not promise that both strings were filled: a pending entry sets the channel alone, and
// a missing list or empty table sets neither. Callers should pass strings with usable contents.
bool CMainFrame::GetCurrentProgramName(CString* pChannel, CString* pName) {
  if (m_pChannelEntry) {
    *pChannel = m_pChannelEntry->GetChannelText();
    return true;
  }
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return false;
  ZANTITV::PROGRAM::ProgramInfos* list = view->m_pProgramList;
  if (GetCurrentDeviceState() != kZonviewState) {
    const BaseProgramInfo* program = FindOrNull(list, view->m_nProgramUid, m_nLookupMode);
    if (!program) return false;
    *pChannel = program->GetChNo();
    *pName = program->GetDisplayName();
    return true;
  }
  if (!list) return true;
  // The base programme supplies the channel number, and the table entry at the current index
  // supplies the service id. Together they find the programme whose name is shown.
  const BaseProgramInfo* base = FindOrNull(list, view->m_nProgramUid, 1);
  ZonviewProgramTable& table = view->GetZonviewTable();
  if (table.IsEmpty()) return true;
  const BaseProgramInfo* program = nullptr;
  if (base && view->m_nZonviewIndex >= 0 && view->m_nZonviewIndex < table.GetCount())
    program = FindOrNull(list, base->GetChannelNumber(1),
                         static_cast<int>(ZonviewProgramTable::EntryServiceId(table.GetAt(view->m_nZonviewIndex))), 1);
  if (!program) {
    // Falls back to the position as the user would type it: index 2 shows "3". The name is left
    // alone.
    pChannel->Format(L"%d", view->m_nZonviewIndex + 1);
    return false;
  }
  *pChannel = program->GetChNo();
  *pName = program->GetDisplayName();
  return true;
}

// --- play actions ---

namespace {

// The previous or next title: a DVD chapter, else a file of the play list (true: the frame
// tells the pages).
bool StepTitle(CVideoWnd* view, bool next) {
  if (view->m_nState == vs::kDvd) {
    if (view->m_pDvdControl) {
      if (next) view->m_pDvdControl->PlayNextChapter(0, nullptr);
      else view->m_pDvdControl->PlayPrevChapter(0, nullptr);
    }
    // The view's direction and rate go back to normal forward play, so values from an earlier fast
    // or backward run do not outlast the step.
    view->m_bDvdForward = 1;
    view->m_dDvdRate = 1.0;
    return false;
  }
  if (next) view->PlayNextFile();
  else view->PlayPreviousFile();
  return true;
}

}  // namespace

void CMainFrame::PlayPrevious() {
  CVideoWnd* view = GetCurrentVideoWindow();
  // The message is posted for a play list step alone; a DVD chapter step returns false.
  if (view && StepTitle(view, false)) PostMessage(zanti::msg::kPlayListStep, 0, 0);
}

void CMainFrame::PlayNext() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (view && StepTitle(view, true)) PostMessage(zanti::msg::kPlayListStep, 0, 0);
}

// 1 means there was a view to ask, not that a picture was saved.
int CMainFrame::StartSnapshot() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return 0;
  view->StartSnapshots();
  return 1;
}
