// SchedulePage.cpp: the timer list.
#include "ui/pages/record/SchedulePage.h"

#include "engine/core/AppMessages.h"

#include <stdexcept>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/DebuggerOutput.h"
#include "engine/program/ProgramCollector.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/ScheduleEditor.h"
#include "ui/pages/record/ScheduleList.h"

using ZANTITV::SCHEDULE::ScheduleProgram;

namespace {

constexpr DWORD kArabic = 1025;
constexpr int kListImage = 2120;

const ScheduleProgram* EntryOf(const CEffectList& list, int row) {
  return reinterpret_cast<const ScheduleProgram*>(list.GetItem(row));
}

}  // namespace

CSchedulePage::CSchedulePage(int pageId, CPageLinker* linker, bool radio) : CMorlPage(pageId, linker), m_IsRadio(radio) {}

CSchedulePage::~CSchedulePage() { DropRetiredList(); }

void CSchedulePage::DropRetiredList() {
  if (m_pRetiredList && m_pRetiredList->GetSafeHwnd() != nullptr) m_pRetiredList->DestroyWindow();
  m_pRetiredList.reset();
}

void CSchedulePage::InitLayout() {
  CMorlPage::InitLayout();
  zanti::record::PlaceFamilyList(*this, m_ListRect, m_ImagePos);
}

void CSchedulePage::Dress(BOOL on) { zanti::record::DressFamilyPage(*this, on, m_IsRadio); }

BOOL CSchedulePage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  m_pCounter = dynamic_cast<CLabel*>(GetCtrl(kCounter));
  CDC* dc = GetFrameDC();
  m_pImage = LoadBitmapById(dc, kListImage);
  ReleaseFrameDC(dc);
  m_ListFont.DeleteObject();
  m_ListFont.CreatePointFont(200, L"Arial");
  DropRetiredList();

  m_pList = std::make_unique<CFadeList>();
  CFadeList& list = *m_pList;
  zanti::record::StyleFamilyList(list, &m_ListFont, m_ListRect.Size(), zanti::pages::PageLanguage(*this) == kArabic);
  list.SetColumnCount(3);
  list.SetColumn(0, L"Name", 500);
  list.SetColumn(1, L"Channel", 100);
  list.SetColumn(2, L"Starting Time", 200);
  FillList();
  CRect window;
  ScaleRect(m_ListRect, window);
  if (!list.Create(nullptr, L"List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kList)) {
    m_pList.reset();
    CMorlPage::Deactivated();
    return FALSE;
  }
  EnableCtrl(kDeleteAll, list.GetItemCount() > 0);
  if (m_pCounter != nullptr) m_pCounter->ShowWindow(SW_SHOW);

  if (m_SortType == -1) {
    m_SortToggle = TRUE;
    DWORD stored = 0;
    if (CMorlConfigure* config = GetConfigure()) config->GetScheduleSortType(&stored);
    m_SortType = static_cast<int>(stored);
  } else {
    m_SortToggle = !m_SortToggle;  // the press below gives back the order the page had
  }
  if (m_SortType == 0 || m_SortType == 1) {
    const UINT button = m_SortType == 0 ? kSortTime : kSortName;
    if (CWnd* frame = GetFrameWnd()) frame->CheckRadioButton(kSortTime, kSortName, button);
    CSchedulePage::OnBtnClicked(button);
  }
  UpdateCounter();
  Dress(TRUE);
  return TRUE;
}

void CSchedulePage::Deactivated() {
  // Leaving may come from inside the list's own click: the window goes at the next activation.
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) m_pList->ShowWindow(SW_HIDE);
  m_pRetiredList = std::move(m_pList);
  m_pImage.reset();
  m_pCounter = nullptr;
  Dress(FALSE);
  if (CMorlConfigure* config = GetConfigure(); config != nullptr && m_SortType >= 0) {
    config->SetScheduleSortType(static_cast<DWORD>(m_SortType));
  }
  m_ListFont.DeleteObject();
  CMorlPage::Deactivated();
}

void CSchedulePage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  zanti::record::DrawKeyedImage(dc, m_pImage.get(), m_ImagePos, rect);
}

void CSchedulePage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  if (!m_pList || m_pList->GetSafeHwnd() == nullptr) return;
  CRect window;
  ScaleRect(m_ListRect, window);
  m_pList->MoveWindow(&window, TRUE);
}

// --- rows ---

void CSchedulePage::FillList() {
  const PageHost* host = Host();
  ZANTITV::PROGRAM::ScheduleMonitor* monitor = host != nullptr ? host->config.GetScheduleMonitor() : nullptr;
  if (monitor == nullptr) {
    ZANTITV::BASE::WriteDebuggerOutput(L"[JError] NULL ScheduleMonitor");
    return;
  }
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  int row = 0;
  for (ScheduleProgram* entry : monitor->GetSchedules()) {
    zanti::record::ListingFacts facts;
    const zanti::config::DeviceKey key = config != nullptr ? config->OpenDeviceKey(entry->GetDeviceName()) : nullptr;
    facts.keyOpened = key.get() != nullptr;
    CString tvList;
    if (key.get() != nullptr) {
      config->GetProgramInfoFileName(key, entry->GetSourceKind(), tvList, 0);
      DWORD pip = 0;
      facts.pipDevice = config->GetIsPipDevice(key, &pip) == ERROR_SUCCESS && pip != 0;
    }
    for (int i = 0; control != nullptr && i < control->GetDeviceCount() && !facts.deviceLoaded; ++i) {
      facts.deviceLoaded = control->GetDeviceDisplayName(i) == entry->GetDeviceName();
    }
    const bool tv = zanti::record::IsTvEntry(entry->GetSourceKind(), tvList, entry->GetChannelListPath());
    if (!zanti::record::IsListed(tv, m_IsRadio, facts)) continue;
    const int at = m_pList->InsertItem(row, entry->GetRecordName());
    if (at < 0) continue;
    m_pList->SetItemText(at, 1, ChannelText(*entry));
    m_pList->SetItemText(at, 2, zanti::record::StartText(*entry));
    m_pList->SetItem(at, reinterpret_cast<DWORD_PTR>(entry));
    ++row;
  }
}

CString CSchedulePage::ChannelText(const ScheduleProgram& entry) const {
  const PageHost* host = Host();
  ZANTITV::PROGRAM::ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (collector == nullptr) return CString();
  try {
    ZANTITV::PROGRAM::ProgramInfos* list = collector->FindProgramInfos(entry.GetChannelListPath());
    return list->Find(entry.GetProgramUid(), host->tuning.GetProgramLookupMode())->GetChNo();
  } catch (const std::exception&) {
    return CString();  // a programme gone or disabled: the row stays without its number
  }
}

void CSchedulePage::RefreshList() {
  if (!m_pList) return;
  m_pList->DeleteAllItems();
  FillList();
  EnableCtrl(kDeleteAll, m_pList->GetItemCount() > 0);
  UpdateCounter();
}

void CSchedulePage::UpdateCounter() {
  if (m_pCounter == nullptr || !m_pList) return;
  m_pCounter->SetWindowText(zanti::record::CounterText(m_pList->GetCurSel(), m_pList->GetItemCount()));
  m_pCounter->Invalidate(FALSE);
}

void CSchedulePage::SortBy(int type) {
  if (!m_pList) return;
  if (type == 0) {
    m_pList->SetColumnOrder(0, 2);
    m_pList->SetColumnOrder(1, 0);
    m_pList->SetColumnOrder(2, 1);
  } else {
    for (int i = 0; i < 3; ++i) m_pList->SetColumnOrder(i, i);
  }
  if (m_SortType != type) {
    m_SortType = type;
    m_SortToggle = TRUE;
  }
  m_SortToggle = !m_SortToggle;
  if (type == 0) {
    m_pList->SortItems(m_SortToggle ? &zanti::record::RunTimeLess : &zanti::record::RunTimeGreater, -1);
  } else {
    m_pList->SortItems(m_SortToggle ? &zanti::record::NameGreater : &zanti::record::NameLess, 1);
  }
  UpdateCounter();
}

void CSchedulePage::DeleteAllSchedules() {
  const PageHost* host = Host();
  if (host == nullptr || !m_pList) return;
  CResHolder* res = GetResHolder();
  const int answer = host->boxes.ShowMessageBox(zanti::pages::SkinText(res, kDeleteText),
                                                zanti::pages::SkinText(res, kDeleteCaption), MB_OKCANCEL, nullptr, FALSE);
  // 0: another box was open and none was shown; that is no answer to delete on.
  if (answer == IDCANCEL || answer <= 0) return;
  if (ZANTITV::PROGRAM::ScheduleMonitor* monitor = host->config.GetScheduleMonitor()) {
    for (int row = 0; row < m_pList->GetItemCount(); ++row) monitor->RemoveSchedule(EntryOf(*m_pList, row)->GetRecordId());
  }
  m_pList->DeleteAllItems();
  m_pList->SortItems(&zanti::record::RunTimeGreater, -1);
  EnableCtrl(kDeleteAll, FALSE);
  if (CWnd* button = GetCtrl(kNew)) button->SetFocus();
  UpdateCounter();
}

// --- editor hand-over ---

const ScheduleProgram* CSchedulePage::SelectedEntry() const {
  if (!m_pList) return nullptr;
  const int row = m_pList->GetCurSel();
  return row >= 0 && row < m_pList->GetItemCount() ? EntryOf(*m_pList, row) : nullptr;
}

bool CSchedulePage::OpenEditor(int editorPage, bool isNew) {
  std::unique_ptr<ScheduleProgram> copy;
  if (!isNew) {
    const ScheduleProgram* selected = SelectedEntry();
    if (selected == nullptr) return false;
    copy = zanti::record::CopyForEdit(*selected);  // before the list goes with this page
  }
  CPageLinker* linker = GetLinker();
  if (!linker->ActivatePage(editorPage, 0)) return false;
  auto* editor = dynamic_cast<IScheduleEditor*>(linker->GetActivePage());
  if (editor == nullptr) return false;
  if (isNew) {
    editor->EditNewSchedule();
  } else {
    editor->EditSchedule(std::move(copy));
  }
  return true;
}

void CTvSchedulePage::EditSelectedSchedule() { OpenEditor(kEditorPage, false); }

void CTvSchedulePage::NewSchedule() { OpenEditor(kEditorPage, true); }

// --- input ---

BOOL CSchedulePage::OnBtnClicked(UINT id) {
  switch (id) {
    case kSortTime: SortBy(0); return TRUE;
    case kSortName: SortBy(1); return TRUE;
    case kScrollUp:
    case kScrollDown:
      if (m_pList) m_pList->Scroll(id == kScrollUp ? -1 : 1);
      return TRUE;
    case kNew: NewSchedule(); return TRUE;
    case kDeleteAll: DeleteAllSchedules(); return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CSchedulePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd* focus = CWnd::GetFocus();
  const bool onList = m_pList && focus == m_pList.get();
  const PageHost* host = Host();
  CWnd* video = host != nullptr ? reinterpret_cast<CWnd*>(host->views.GetCurrentVideoWindow()) : nullptr;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
      if (!m_pList) break;
      zanti::record::SwitchFamilyListFocus(*this, *m_pList, onList, kNew);
      UpdateCounter();
      return TRUE;
    case VK_UP:
    case VK_DOWN:
      if (focus == nullptr || onList) return TRUE;
      if (key == VK_UP && focus == GetCtrl(kNew) && !m_IsRadio && video != nullptr) {
        video->SetFocus();
        return TRUE;
      }
      if (key == VK_UP && focus != video && focus != GetCtrl(kNew)) break;
      FocusNextControl(key == VK_UP);
      return TRUE;
    default: break;
  }
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

BOOL CSchedulePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kList) return CMorlPage::PreWindowProc(message, wParam, lParam, result);
    if (header->code == static_cast<UINT>(NM_CLICK)) {
      EditSelectedSchedule();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
    if (header->code == static_cast<UINT>(LVN_ITEMCHANGED)) UpdateCounter();
    return FALSE;
  }
  if (message == WM_IEPG_RECORD) RefreshList();  // the frame hands on an iEPG timer it added
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}
