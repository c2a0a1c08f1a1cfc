// RecordedPages.cpp: the recorded programmes list and the recorded programme page.
#include "ui/pages/record/RecordedPages.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "engine/program/ScheduleMonitor.h"
#include "platform/sys/CTime.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/FileListLabel.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/NewSchedulePage.h"
#include "ui/pages/record/RecordedRules.h"
#include "ui/pages/record/ScheduleList.h"
#include "ui/pages/record/TimerRules.h"

using ZANTITV::SCHEDULE::ScheduleProgram;
using ZANTITV::SCHEDULE::ScheduleTime;
namespace rules = zanti::record;

namespace {

// Lists the recordings of the TV or the radio family and shows one of them in detail, to be
// played, deleted or scheduled again. The list page loads the record file into m_Records on
// activation, and its rows carry raw pointers to those objects, so rows have to go before the
// records do. Opening a row hands copies to the record page, which from then on works on its own
// m_Record and follows what the current video window plays. Both pages pass the folders from
// RecordFolders to the delete rules. The radio flag given at construction picks the record file,
// the look and the stored sort.
constexpr DWORD kArabic = 1025;
constexpr int kListImage = 2120, kDeleteText = 1002, kDeleteCaption = 289, kFailedText = 1033, kPlayCaption = 111,
              kRecordedText = 112, kLengthFormat = 288;
constexpr int kRecording = 3;  // the device state of a view that records
constexpr int kPlayback = 5;

// Valid for a row filled by AddRow, which stores the record's address as the item value. The
// result is borrowed: it dies with the entry in m_Records.
CRecProgInfo* RecordOf(const CEffectList& list, int row) { return reinterpret_cast<CRecProgInfo*>(list.GetItem(row)); }

CString StartText(const CRecProgInfo& r) { return CTime(r.m_tStart).Format(L"%c"); }

// The frame's record of the recording running on the current device; null without one.
const CRecProgInfo* RunningRecord(CMorlPage& page) {
  const PageHost* host = page.Host();
  CMorlControl* control = page.GetControl();
  if (host == nullptr || control == nullptr) return nullptr;
  return static_cast<const CRecProgInfo*>(control->GetRecParam(host->views.GetCurrentDeviceId()));
}

}  // namespace

namespace zanti::record {

// Timer entries may save outside the configured folder, so their paths are added too; a recording
// in such a folder would otherwise lie outside the list given to the delete rules. Duplicates are
// kept, and a configured path that cannot be read is left out.
std::vector<CString> RecordFolders(CMorlPage& page) {
  std::vector<CString> folders;
  CString saved;
  if (CMorlConfigure* config = page.GetConfigure(); config != nullptr && config->GetSavedPath(saved) == ERROR_SUCCESS)
    folders.push_back(saved);
  const PageHost* host = page.Host();
  if (ZANTITV::PROGRAM::ScheduleMonitor* monitor = host != nullptr ? host->config.GetScheduleMonitor() : nullptr)
    for (const ScheduleProgram* entry : monitor->GetSchedules()) folders.push_back(entry->GetSavePath());
  return folders;
}

}  // namespace zanti::record

// --- the list ---

CRecordPage::CRecordPage(int pageId, CPageLinker* linker, bool radio, int recordPage)
    : CMorlPage(pageId, linker), m_IsRadio(radio), m_RecordPage(recordPage) {}

// Deactivated hides the list window without destroying it, so a page that is destroyed after being
// left still has that window to take down here.
CRecordPage::~CRecordPage() {
  if (m_pRetiredList && m_pRetiredList->GetSafeHwnd() != nullptr) m_pRetiredList->DestroyWindow();
}

void CRecordPage::InitLayout() {
  CMorlPage::InitLayout();
  zanti::record::PlaceFamilyList(*this, m_ListRect, m_ImagePos);
}

void CRecordPage::Dress(BOOL on) { zanti::record::DressFamilyPage(*this, on, m_IsRadio); }

// The old records go first, so a missing configuration or user path leaves an empty list rather
// than stale entries. Rows hold addresses of the records, which is why they are stored as separate
// heap objects: the vector may grow later without moving them.
void CRecordPage::ReadRecords() {
  m_Records.clear();
  CMorlConfigure* config = GetConfigure();
  CString user;
  if (config == nullptr || config->GetUserPath(user) != ERROR_SUCCESS) return;
  m_RecordFile = rules::RecordFileOf(user, m_IsRadio);
  std::vector<CRecProgInfo> records;
  // A damaged tail is skipped: the records before it are listed and the file stays as it is.
  ZANTITV::PROGRAM::ReadRecordFile(m_RecordFile, &records);
  for (CRecProgInfo& r : records) m_Records.push_back(std::make_unique<CRecProgInfo>(std::move(r)));
}

// The row keeps the bare pointer, so the caller must keep the record alive as long as the row
// exists. When the insert fails no row refers to the record; AddRunningRecord notices this by the
// unchanged item count.
void CRecordPage::AddRow(CRecProgInfo* record) {
  const int at = m_pList->InsertItem(m_pList->GetItemCount(), StartText(*record));
  if (at < 0) return;
  m_pList->SetItemText(at, 1, record->m_strTitle);
  m_pList->SetItemText(at, 2, zanti::pages::SkinText(GetResHolder(), rules::StatusTextId(record->m_nStatus)));
  m_pList->SetItem(at, reinterpret_cast<DWORD_PTR>(record));
}

// Rows are added before the list window is created, and sorting comes after it. Dress runs last,
// so the early return on a failed creation has no dress to undo.
BOOL CRecordPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  m_pCounter = dynamic_cast<CLabel*>(GetCtrl(kCounter));
  CDC* dc = GetFrameDC();
  m_pImage = LoadBitmapById(dc, kListImage);
  ReleaseFrameDC(dc);
  // The font object outlives an activation and must be empty before a new font is attached to it.
  // The size is in tenths of a point: 200 gives 20 points.
  m_ListFont.DeleteObject();
  m_ListFont.CreatePointFont(200, L"Arial");
  // The list left over from the last visit goes now, before a new one is created under the same
  // control id kList.
  if (m_pRetiredList && m_pRetiredList->GetSafeHwnd() != nullptr) m_pRetiredList->DestroyWindow();
  m_pRetiredList.reset();
  // Stays 0, the date sort, when there is no configuration to read.
  DWORD stored = 0;
  if (CMorlConfigure* config = GetConfigure())
    (m_IsRadio ? config->GetRadioRecSortType(&stored) : config->GetTvRecSortType(&stored));
  m_SortType = static_cast<int>(stored);
  ReadRecords();

  m_pList = std::make_unique<CFadeList>();
  CFadeList& list = *m_pList;
  zanti::record::StyleFamilyList(list, &m_ListFont, m_ListRect.Size(), zanti::pages::PageLanguage(*this) == kArabic);
  // The widths add up to 320 + 300 + 175 = 795, which is the initial width of m_ListRect, 1239 -
  // 444. Widening one column means narrowing another.
  list.SetColumnCount(3);
  // The three columns share the list's width, so the status stays in view.
  list.SetColumn(0, L"Date", 320);
  list.SetColumn(1, L"Title", 300);
  list.SetColumn(2, L"Status", 175);
  for (const auto& record : m_Records) AddRow(record.get());
  // m_ListRect stays in layout coordinates and the scaled copy goes to the window, so OnSize can
  // work out the position again from the same source.
  CRect window;
  ScaleRect(m_ListRect, window);
  if (!list.Create(nullptr, L"List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kList)) {
    m_pList.reset();
    // Undoes the base class's activation alone. This class's own Deactivated would also store the
    // sort and take off a dress that was never put on.
    CMorlPage::Deactivated();
    return FALSE;
  }
  if (list.GetItemCount() > 0) {
    list.SetCurSel(0);
    list.SetFocus();
  }
  EnableCtrl(kDeleteAll, list.GetItemCount() > 0);
  if (m_pCounter != nullptr) m_pCounter->ShowWindow(SW_SHOW);
  // The stored value comes from outside and is checked before it becomes a button id: 0, 1 and 2
  // give 3157, 3158 and 3159. With another value no sort button is checked and the rows stay in
  // the order of the file.
  if (m_SortType >= 0 && m_SortType <= 2) {
    const UINT button = kSortDate + static_cast<UINT>(m_SortType);
    if (CWnd* frame = GetFrameWnd()) frame->CheckRadioButton(kSortDate, kSortStatus, button);
    SortBy(button);
  }
  UpdateCounter();
  Dress(TRUE);
  return TRUE;
}

void CRecordPage::Deactivated() {
  // Leaving may come from inside the list's own click: the window goes at the next activation.
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) m_pList->ShowWindow(SW_HIDE);
  // The move empties m_pList, and the other methods take that as "no list" and return early. The
  // retired object keeps the window alive until the next Activated or the destructor.
  m_pRetiredList = std::move(m_pList);
  m_pImage.reset();
  m_pCounter = nullptr;
  Dress(FALSE);
  if (CMorlConfigure* config = GetConfigure()) {
    // The sort is written back under the same family it was read from, so TV and radio keep
    // separate choices.
    const DWORD sort = static_cast<DWORD>(m_SortType);
    (m_IsRadio ? config->SetRadioRecSortType(sort) : config->SetTvRecSortType(sort));
  }
  m_ListFont.DeleteObject();
  // The retired list still carries pointers to the records, so its rows are removed before
  // m_Records frees them.
  if (m_pRetiredList) m_pRetiredList->DeleteAllItems();
  m_Records.clear();
  CMorlPage::Deactivated();
}

void CRecordPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  zanti::record::DrawKeyedImage(dc, m_pImage.get(), m_ImagePos, rect);
}

void CRecordPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  // A size change can arrive while the page has no list, before activation or after leaving.
  if (!m_pList || m_pList->GetSafeHwnd() == nullptr) return;
  CRect window;
  ScaleRect(m_ListRect, window);
  m_pList->MoveWindow(&window, TRUE);
}

// An id other than date or title is taken as the status sort, so callers must pass one of the
// three sort buttons. The three SetColumnOrder calls of a branch form one full permutation, for
// example 1, 2, 0 for the title, and belong together.
void CRecordPage::SortBy(UINT button) {
  if (!m_pList) return;
  const int previous = m_SortType;
  if (button == kSortDate) {
    for (int i = 0; i < 3; ++i) m_pList->SetColumnOrder(i, i);
    m_pList->SortItems(&rules::RecordStartLater, -1);
    m_SortType = 0;
  } else if (button == kSortTitle) {
    m_pList->SetColumnOrder(0, 1);
    m_pList->SetColumnOrder(1, 2);
    m_pList->SetColumnOrder(2, 0);
    // The value handed to the comparison depends on the sort before: 1 after the date sort, 0 when
    // the title sort was already set, -1 after the status sort. Hence previous is saved before
    // m_SortType changes. Restoring a stored title sort in Activated passes 0, since m_SortType is
    // already 1 there.
    m_pList->SortItems(&rules::RecordTitleLess, 1 - previous);
    m_SortType = 1;
  } else {
    m_pList->SetColumnOrder(0, 2);
    m_pList->SetColumnOrder(1, 0);
    m_pList->SetColumnOrder(2, 1);
    m_pList->SortItems(&rules::RecordStatusLess, 1);
    m_SortType = 2;
  }
  UpdateCounter();
}

void CRecordPage::DeleteAll() {
  const PageHost* host = Host();
  if (host == nullptr || !m_pList) return;
  CResHolder* res = GetResHolder();
  const int answer = host->boxes.ShowMessageBox(zanti::pages::SkinText(res, kDeleteText),
                                                zanti::pages::SkinText(res, kDeleteCaption), MB_YESNO, nullptr, FALSE);
  if (answer != IDYES) return;
  // The delete rule takes a vector of plain records, while the page holds owning pointers, so the
  // values are copied out.
  std::vector<CRecProgInfo> records;
  for (const auto& r : m_Records) records.push_back(*r);
  rules::DeleteAllRecordings(m_RecordFile, records, zanti::record::RecordFolders(*this));
  // Rows first, then the records they point to; the other order would leave rows with dangling
  // pointers.
  m_pList->DeleteAllItems();
  m_Records.clear();
  EnableCtrl(kDeleteAll, FALSE);
  UpdateCounter();
}

// Works on a copy, because the running record belongs to the frame and can vanish when the
// recording ends. Both callers therefore run it before they pass the event to the base class.
void CRecordPage::AddRunningRecord() {
  const CRecProgInfo* running = RunningRecord(*this);
  if (running == nullptr || !m_pList) return;
  auto copy = std::make_unique<CRecProgInfo>(*running);
  // The frame's end time may be a planned limit or not set at all, so the copy gets the current
  // time as its real end.
  copy->m_tEnd = CTime::GetCurrentTime().GetTime();
  const int before = m_pList->GetItemCount();
  AddRow(copy.get());
  // An unchanged count means that AddRow failed; the copy is then freed on return, and no row
  // points to it. On success, moving the pointer into m_Records leaves the record's address as the
  // row knows it.
  if (m_pList->GetItemCount() == before) return;
  EnableCtrl(kDeleteAll, TRUE);
  m_Records.push_back(std::move(copy));
  UpdateCounter();
}

// Called after changes of selection, sort or content. It does nothing while the page is inactive,
// when the list or the label is absent.
void CRecordPage::UpdateCounter() {
  if (m_pCounter == nullptr || !m_pList) return;
  m_pCounter->SetWindowText(rules::CounterText(m_pList->GetCurSel(), m_pList->GetItemCount()));
  m_pCounter->Invalidate(FALSE);
}

void CRecordPage::OpenSelectedRecord() {
  if (!m_pList) return;
  const int row = m_pList->GetCurSel();
  if (row < 0 || row >= m_pList->GetItemCount()) return;
  // The copies are taken in row order, so the list handed on follows the sort on screen and not
  // the order of the file.
  std::vector<std::unique_ptr<CRecProgInfo>> shown;
  for (int i = 0; i < m_pList->GetItemCount(); ++i) shown.push_back(std::make_unique<CRecProgInfo>(*RecordOf(*m_pList, i)));
  // Copied before the page switch: Deactivated clears m_Records, which would free the record
  // behind the selected row.
  const CRecProgInfo chosen(*RecordOf(*m_pList, row));
  if (const PageHost* host = Host()) host->tuning.SetRecProgList(&shown);
  CPageLinker* linker = GetLinker();
  if (!linker->ActivatePage(m_RecordPage, 0)) return;
  if (auto* page = dynamic_cast<CRecProgPage*>(linker->GetActivePage())) {
    // The record is set after activation, so the page's own Activated has already shown whatever
    // it held before; ShowRecord then replaces that with the chosen one.
    page->m_Record.Copy(chosen);
    page->ShowRecord();
  }
  if (const PageHost* host = Host()) host->window.Invalidate(FALSE);
}

BOOL CRecordPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kSortDate:
    case kSortTitle:
    case kSortStatus: SortBy(id); return TRUE;
    case kScrollUp:
    case kScrollDown:
      if (m_pList) m_pList->Scroll(id == kScrollUp ? -1 : 1);
      return TRUE;
    case kDeleteAll: DeleteAll(); return TRUE;
    case kStop: {
      const PageHost* host = Host();
      // The running record has to be copied while the frame still has it, so this comes before the
      // base class acts on the stop button. In another device state there is no recording to add.
      if (host != nullptr && host->views.GetCurrentDeviceState() == kRecording) AddRunningRecord();
      return CMorlPage::OnBtnClicked(id);
    }
    default: return CMorlPage::OnBtnClicked(id);
  }
}

void CRecordPage::OnTimer(UINT_PTR id) {
  if (id == kRecordTimer) {
    // An end later than the start marks a time limit. With start 1000 and end 4600, a tick at 4600
    // adds nothing and one at 4601 adds the record; an end of 0 or 1000 counts as no limit. The
    // base class gets the timer afterwards.
    const CRecProgInfo* running = RunningRecord(*this);
    const int64_t now = CTime::GetCurrentTime().GetTime();
    // A recording with a time limit that has just passed it: the frame ends it on this tick.
    if (running != nullptr && running->m_tEnd > running->m_tStart && running->m_tEnd < now) AddRunningRecord();
  }
  CMorlPage::OnTimer(id);
}

// Up and Down walk a fixed chain: Delete all, the video window, the date button. Up goes from the
// date button towards Delete all, Down the other way. Radio leaves out the video step, and so does
// TV without a video window. Left and Right switch between the list and the buttons.
BOOL CRecordPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd* focus = CWnd::GetFocus();
  const bool onList = m_pList && focus == m_pList.get();
  const PageHost* host = Host();
  CWnd* video = host != nullptr ? reinterpret_cast<CWnd*>(host->views.GetCurrentVideoWindow()) : nullptr;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
      if (!m_pList) break;
      zanti::record::SwitchFamilyListFocus(*this, *m_pList, onList, kSortDate);
      UpdateCounter();
      return TRUE;
    case VK_UP:
      // With the focus on the list or nowhere, the key is reported as handled, so the base class
      // never gets to use it for moving the focus.
      if (focus == nullptr || onList) return TRUE;
      if (video != nullptr && focus == video) {
        if (CWnd* button = GetCtrl(kDeleteAll)) button->SetFocus();
        return TRUE;
      }
      if (focus == GetCtrl(kSortDate)) {
        CWnd* next = !m_IsRadio && video != nullptr ? video : GetCtrl(kDeleteAll);
        // The key counts as used even when there is no control to go to.
        if (next != nullptr) next->SetFocus();
        return TRUE;
      }
      break;
    case VK_DOWN:
      if (focus == nullptr || onList) return TRUE;
      if (video != nullptr && focus == video) {
        if (CWnd* button = GetCtrl(kSortDate)) button->SetFocus();
        return TRUE;
      }
      if (focus == GetCtrl(kDeleteAll)) {
        CWnd* next = !m_IsRadio && video != nullptr ? video : GetCtrl(kSortDate);
        if (next != nullptr) next->SetFocus();
        return TRUE;
      }
      break;
    default: break;
  }
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

// Notifications are dealt with here completely and do not reach the base class; those from other
// controls are reported as not handled.
BOOL CRecordPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kList) return FALSE;
    if (header->code == static_cast<UINT>(NM_CLICK)) {
      // This runs inside the list's own click notification, and the page switch may retire that
      // list meanwhile. Its window must still exist when the call returns, which is why
      // Deactivated does not destroy it.
      OpenSelectedRecord();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
    if (header->code == static_cast<UINT>(LVN_ITEMCHANGED)) UpdateCounter();
    return FALSE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

// --- one record ---

CRecProgPage::CRecProgPage(int pageId, CPageLinker* linker, bool radio, int editorPage)
    : CMorlPage(pageId, linker), m_IsRadio(radio), m_EditorPage(editorPage) {}

CRecProgPage::~CRecProgPage() = default;

void CRecProgPage::Dress(BOOL on) { zanti::record::DressFamilyPage(*this, on, m_IsRadio); }

CString CRecProgPage::RecordFile() {
  CString user;
  if (CMorlConfigure* config = GetConfigure()) config->GetUserPath(user);
  return rules::RecordFileOf(user, m_IsRadio);
}

BOOL CRecProgPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  Dress(TRUE);
  if (auto* files = dynamic_cast<CCommonControl*>(GetCtrl(kFiles))) files->m_nTextFormat = 0;
  ClearScrollRows();
  // Captions have even ids and the value beside each has the next odd one: 3432 goes with 3433
  // (kStatus), and so on up to 3444 with 3445 (kFiles), seven rows in all. A new row in this
  // scheme has to extend the range.
  for (UINT caption = 3432; caption < 3446; caption += 2) AddScrollRow(caption, {caption + 1});
  // The rows may scroll down to the top edge of the kRowsUp button. Its position is taken from the
  // skin's control list, and without that button the bottom is not set here.
  if (CUiCtrlList* list = GetCtrlList()) {
    const int index = list->FindCtrlIndex(kRowsUp);
    if (index >= 0) SetScrollAreaBottom(list->GetAt(index)->y);
  }
  // A page kept while its recording plays follows the file the frame plays.
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (view != nullptr && view->m_nState == kPlayback && view->m_pRecProgInfo != nullptr &&
      !view->m_pRecProgInfo->IsSame(m_Record))
    m_Record.Copy(*view->m_pRecProgInfo);
  ShowRecord();
  return TRUE;
}

void CRecProgPage::Deactivated() {
  Dress(FALSE);
  ClearScrollRows();
  CMorlPage::Deactivated();
}

// Fills the controls from m_Record and can be called again whenever the record changes. Controls
// that the page lacks are skipped. A kind of 1 shows text 220, 2 shows 221, and other values show
// 219. The scroll rows are updated last, when the texts and files are in place.
void CRecProgPage::ShowRecord() {
  CResHolder* res = GetResHolder();
  const auto set = [this](UINT id, const CString& text) {
    if (CWnd* ctrl = GetCtrl(id)) ctrl->SetWindowText(text);
  };
  set(kStatus, zanti::pages::SkinText(res, m_Record.m_nStatus == 1 ? kRecordedText : 284));
  // The frame files the title (the timer's name or the programme's) first and the channel number second.
  set(kName, m_Record.m_strTitle);
  set(kRepeat, zanti::pages::SkinText(res, m_Record.m_nKind == 1 ? 220 : m_Record.m_nKind == 2 ? 221 : 219));
  set(kStart, CTime(m_Record.m_tStart).Format(L"%c"));
  // The skin's span format goes through the time span's own conversions only.
  set(kLength, CTimeSpan(m_Record.m_tEnd - m_Record.m_tStart).Format(zanti::pages::SkinText(res, kLengthFormat)));
  set(kChannel, m_Record.m_strText2);
  FillFiles();
  UpdateScrollRows();
}

// A file marked as failed is passed with a pointer into m_Record.m_Files, a good one with null.
// Replacing m_Record can invalidate those pointers, so a Copy into it must be followed by
// FillFiles or ShowRecord.
void CRecProgPage::FillFiles() {
  auto* files = dynamic_cast<CFileListLabel*>(GetCtrl(kFiles));
  if (files == nullptr) return;
  files->RemoveAllItems();
  for (CRecFileState& file : m_Record.m_Files) files->AddItem(file.m_strPath, file.m_bState ? nullptr : &file);
  files->Invalidate(FALSE);
}

// Tries the files from the first on until one starts, handing over the whole path list and the
// index with each attempt. Say the first of three is already marked failed and the second fails
// now: the first is passed over silently, the second brings a message and gets its mark, the third
// starts and ends the loop.
void CRecProgPage::Play() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  std::vector<CString> paths;
  for (const CRecFileState& file : m_Record.m_Files) paths.push_back(file.m_strPath);
  const CString store = RecordFile();
  CResHolder* res = GetResHolder();
  for (size_t i = 0; i < paths.size(); ++i) {
    // Reset for each file, so an answer from an earlier attempt cannot end the loop.
    int answer = 1;
    const std::vector<CString> one{paths[i]};
    if (host->tuning.StartPlayback(&m_rcVideo, one, &paths, static_cast<int>(i), &m_Record, store, FALSE, FALSE,
                                   &answer) == 1) {
      // A file that failed earlier loses its mark once it starts.
      m_Record.m_Files[i].m_bState = TRUE;
      break;
    }
    if (answer == 2) break;  // the user keeps the running recording or time shift
    if (!m_Record.m_Files[i].m_bState) continue;  // known to fail: skipped without a question
    // Either answer only marks the file: a file that does not play now is never deleted here.
    host->boxes.ShowMessageBox(rules::FormatSkinString(zanti::pages::SkinText(res, kFailedText), paths[i]),
                               zanti::pages::SkinText(res, kPlayCaption), MB_YESNO | MB_ICONHAND, nullptr, FALSE);
    m_Record.m_Files[i].m_bState = FALSE;
  }
  // Reached on each way out of the loop, so changed marks show even if nothing started.
  FillFiles();
  UpdateVideoArea();
  UpdateButtonStates();
}

void CRecProgPage::Delete() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  CResHolder* res = GetResHolder();
  const int answer = host->boxes.ShowMessageBox(zanti::pages::SkinText(res, kDeleteText),
                                                zanti::pages::SkinText(res, kDeleteCaption), MB_YESNO, nullptr, FALSE);
  if (answer != IDYES) return;
  // Playback ends before the files are removed, so that no playback is using them. A device in
  // another state, such as recording, is left running.
  if (host->views.GetCurrentDeviceState() == kPlayback) host->tuning.StopDevice();
  rules::DeleteRecordAndFiles(RecordFile(), m_Record, zanti::record::RecordFolders(*this));
  // The record shown no longer exists in the file, so the page does not stay on it.
  GetLinker()->ActivatePreviousPage();
}

// Looks for the timer behind the recording by its name and its local start hour and minute. The
// date is ignored, so a repeating timer at 20:15 matches a recording from any day that began at
// 20:15. The first match wins; without one the editor is filled from the recording itself.
void CRecProgPage::ScheduleAgain() {
  const PageHost* host = Host();
  ZANTITV::PROGRAM::ScheduleMonitor* monitor = host != nullptr ? host->config.GetScheduleMonitor() : nullptr;
  std::unique_ptr<ScheduleProgram> copy;
  const CTime start(m_Record.m_tStart);
  if (monitor != nullptr) {
    for (const ScheduleProgram* entry : monitor->GetSchedules()) {
      std::tm local{};
      if (entry->GetRecordName() != m_Record.m_strTitle || !entry->GetStartTime().GetLocalFields(local)) continue;
      if (local.tm_hour != start.GetHour() || local.tm_min != start.GetMinute()) continue;
      // Copied before the page switch, so the editor receives an entry of its own and the
      // monitor's entry is not the one being edited.
      copy = rules::CopyForEdit(*entry);
      break;
    }
  }
  CPageLinker* linker = GetLinker();
  if (!linker->ActivatePage(m_EditorPage, 0)) return;
  auto* editor = dynamic_cast<CNewSchedulePage*>(linker->GetActivePage());
  if (editor == nullptr) return;
  if (copy) {
    editor->EditSchedule(std::move(copy));
    return;
  }
  CNewSchedulePage::RecordingAgain again;
  again.name = m_Record.m_strTitle;
  again.start = ScheduleTime(m_Record.m_tStart);
  // Whole minutes, with the rest cut off: 5430 seconds become 90.
  again.minutes = (m_Record.m_tEnd - m_Record.m_tStart) / 60;
  again.sourceKind = m_Record.m_nSourceKind;
  again.programUid = m_Record.m_nProgramValue;
  // Just the low byte is the repeat choice: 0x102 would give 2.
  again.repeatChoice = m_Record.m_nKind & 0xFF;
  again.format = rules::FormatNameOfCode(m_Record.m_nFormat, m_Record.m_nSourceKind, m_IsRadio);
  editor->EditRecordingAgain(again);
}

BOOL CRecProgPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kPlay: Play(); return TRUE;
    case kDelete: Delete(); return TRUE;
    case kScheduleAgain: ScheduleAgain(); return TRUE;
    case kRowsDown: ScrollDown(TRUE); return TRUE;
    case kRowsUp: ScrollUp(TRUE); return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CRecProgPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == zanti::msg::kRecordedFileOpened) {
    // The base class goes first, and the record is read from the view after that. The IsSame check
    // keeps a file opened for another recording from replacing the one on show; for the same
    // recording, the copy brings in the view's current file marks.
    const BOOL handled = CMorlPage::PreWindowProc(message, wParam, lParam, result);
    auto* view = reinterpret_cast<CVideoWnd*>(wParam);
    if (view != nullptr && view->m_pRecProgInfo != nullptr && view->m_pRecProgInfo->IsSame(m_Record)) {
      m_Record.Copy(*view->m_pRecProgInfo);
      FillFiles();
    }
    return handled;
  }
  // Fully handled here, without the base class. When the playlist has moved on to another
  // recording the page changes to it; the video area is refreshed even if the recording stayed the
  // same.
  if (message == zanti::msg::kPlayListStep) {
    const PageHost* host = Host();
    CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
    if (view == nullptr || view->m_pRecProgInfo == nullptr) return TRUE;
    if (view->m_nState == kPlayback && !view->m_pRecProgInfo->IsSame(m_Record)) {
      m_Record.Copy(*view->m_pRecProgInfo);
      ShowRecord();
    }
    UpdateVideoArea();
    return TRUE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

namespace zanti::record {

// Radio pages call this before their own button handling. True means that the id belongs to the
// family, not that a page was opened: a failed activation also returns true, so the button is not
// handled a second time.
bool OpenRadioFamilyPage(CMorlPage& page, UINT id) {
  constexpr UINT kRecordings = 3190, kTimers = 3569, kNewTimer = 3341;
  CPageLinker* linker = page.GetLinker();
  if (id == kRecordings) {
    // Page 17 goes back to its list; the list itself stays.
    if (page.GetPageId() != CRadioRecordPage::kPageId) linker->ActivatePage(CRadioRecordPage::kPageId, 0);
    return true;
  }
  if (id == kTimers) {
    linker->ActivatePage(18, 0);
    return true;
  }
  if (id != kNewTimer) return false;
  // The editor is told to start a new entry after it has become the active page, and not at all if
  // the activation failed.
  if (linker->ActivatePage(CRadioNewSchedulePage::kPageId, 0))
    if (auto* editor = dynamic_cast<IScheduleEditor*>(linker->GetActivePage())) editor->EditNewSchedule();
  return true;
}

}  // namespace zanti::record
