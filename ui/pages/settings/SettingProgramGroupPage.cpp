// SettingProgramGroupPage.cpp: the channel group page.
#include "ui/pages/settings/SettingProgramGroupPage.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <stdexcept>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/core/AppMessages.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramGroup.h"
#include "engine/program/ProgramInfos.h"
#include "platform/base/Utf.h"
#include "platform/registry/RegKey.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/CheckItemList.h"
#include "ui/pages/framework/MenuBase.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/media/CallerBinding.h"
#include "ui/pages/media/ChangeTitlePage.h"
#include "ui/pages/settings/GroupNames.h"
#include "ui/pages/settings/SettingProgramGroupNamePage.h"

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
namespace settings = zanti::settings;

namespace {

// The Windows language id compared with the page language; it mirrors the frame to the left side
// and turns the grid right to left.
constexpr DWORD kArabic = 1025;
constexpr int kLogo = 2015, kTitle = 106, kSubtitle = 440, kFrameImage = 2165;
constexpr int kFirstGroupName = 178, kOtherGroupName = 440, kNoKeyName = 410;
constexpr int kNoListCaption = 155, kNoListText = 1007;
constexpr int kResetCaption = 418, kResetText = 1032;
constexpr int kSearchCaption = 327, kEmptySearchText = 1026, kNoMatchText = 460, kNoMoreText = 461;
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// BuildList writes this text into a cell for a member, and ToggleMembership takes any text in a
// group cell as membership. Other text in those columns would therefore read as a mark.
const wchar_t* const kMark = L" V";

// The frame's top by aspect class (index of PageAspectIndex: 5:4, 4:3, 16:9, 16:10).
constexpr int kFrameTop[4] = {300, 281, 204, 234};
// Added to the top chosen from kFrameTop: for 16:9 the frame runs from 204 to 711.
constexpr int kFrameHeight = 507;

// The buttons from which Up and Down may walk the tab order in OnKeyDown; the row and column arrow
// buttons are left out.
constexpr UINT kTabButtons[] = {CSettingProgramGroupPage::kNamesButton, CSettingProgramGroupPage::kResetButton,
                                CSettingProgramGroupPage::kSearchButton, CSettingProgramGroupPage::kProviderButton,
                                CSettingProgramGroupPage::kSatelliteButton};

bool Contains(const UINT* first, const UINT* last, UINT id) { return std::find(first, last, id) != last; }

}  // namespace

CSettingProgramGroupPage::CSettingProgramGroupPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

// Releases the grid only. Edits are written by Deactivated, not here.
CSettingProgramGroupPage::~CSettingProgramGroupPage() { DestroyList(); }

// Both rectangles are in page coordinates, and the list is inset in the frame by 12 at the sides,
// 13 above and 44 below. For 16:9 left to right, the frame is 432, 204, 1248, 711 and the list
// 444, 217, 1236, 667.
void CSettingProgramGroupPage::InitLayout() {
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  const int top = kFrameTop[zanti::pages::PageAspectIndex(*this)];
  m_rcFrame.SetRect(rtl ? 32 : 432, top, rtl ? 848 : 1248, top + kFrameHeight);
  m_rcList.SetRect(m_rcFrame.left + 12, m_rcFrame.top + 13, m_rcFrame.right - 12, m_rcFrame.bottom - 44);
  CMorlPage::InitLayout();
}

// Without a host the result is 0, which is neither IDYES nor IDOK, so callers treat the question
// as declined and change nothing.
int CSettingProgramGroupPage::ShowBox(int text, int caption, UINT type) {
  const PageHost* host = Host();
  if (host == nullptr) return 0;
  CResHolder* res = GetResHolder();
  return host->boxes.ShowMessageBox(zanti::pages::SkinText(res, text), zanti::pages::SkinText(res, caption), type,
                                    nullptr, FALSE);
}

BOOL CSettingProgramGroupPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  CDC* dc = GetFrameDC();
  m_pFrameImage = LoadBitmapById(dc, kFrameImage);
  ReleaseFrameDC(dc);
  ShowCtrl(zanti::ids::kScanGroupsButton, SW_HIDE);  // the scan pages' button has no role here
  // Must come before the pending search, which reads the channel list and the grid's selection
  // built here.
  LoadGroupList();
  // Still set when the text-entry page was left without cancelling. It is cleared before the
  // search so that a later activation does not repeat it.
  if (m_nSearchPending != 0) {
    m_nSearchPending = 0;
    FindNextChannel();
  }
  const CMorlPage* below = zanti::pages::PageBelow(*this);
  const int belowId = below != nullptr ? below->GetPageId() : 0;
  // Grouping by satellite is offered only above a satellite scan page. With no page below, the id
  // is 0, which is not in the list, so the button is hidden as well.
  if (std::find(std::begin(kSatelliteScanPages), std::end(kSatelliteScanPages), belowId) == std::end(kSatelliteScanPages)) {
    ShowCtrl(kSatelliteButton, SW_HIDE);
    EnableCtrl(kSatelliteButton, FALSE);
  }
  return TRUE;
}

// Clearing the loaded kind lets LoadSourceLists load again next time. The group set is saved
// before it is dropped; the channel list belongs to the collection, so only the pointer is
// cleared.
void CSettingProgramGroupPage::Deactivated() {
  m_strSearch.Empty();
  m_nLoadedKind = 0;
  SaveGroups();
  m_pGroups.reset();
  DestroyList();
  m_pPrograms = nullptr;
  m_pFrameImage.reset();
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

void CSettingProgramGroupPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  CRect meet;
  // Skips the blit when the image is missing or the area being painted does not touch the frame.
  if (!m_pFrameImage || m_pFrameImage->GetSafeHandle() == nullptr || !meet.IntersectRect(&rect, &m_rcFrame)) return;
  BITMAP bm{};
  m_pFrameImage->GetBitmap(&bm);
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* old = src.SelectObject(m_pFrameImage.get());
  // Stretches the whole bitmap over the frame and leaves out its magenta pixels, so the page shows
  // through there.
  dc->TransparentBlt(m_rcFrame.left, m_rcFrame.top, m_rcFrame.Width(), m_rcFrame.Height(), &src, 0, 0, bm.bmWidth,
                     bm.bmHeight, kMagenta);
  // The bitmap has to be selected out before src goes away, because GDI won't delete a bitmap that
  // is still selected into a device context.
  src.SelectObject(old);
}

void CSettingProgramGroupPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  if (!m_pList || m_pList->GetSafeHwnd() == nullptr) return;
  CRect window;
  // BuildList scales the same page rectangle when it creates the window, so a resized grid ends up
  // where a newly built one would be.
  ScaleRect(m_rcList, window);
  m_pList->MoveWindow(&window, TRUE);
}

// --- loading and saving ---

bool CSettingProgramGroupPage::WriteDefaults(const CString& path) {
  CProgramGroup defaults;
  CResHolder* res = GetResHolder();
  defaults.SetDefaultNames(zanti::pages::SkinText(res, kFirstGroupName), zanti::pages::SkinText(res, kOtherGroupName));
  if (FAILED(defaults.SaveDefault(path))) return false;
  m_pGroups = LoadProgramGroups(path);
  return m_pGroups != nullptr;
}

// Rebuilds everything for the current source kind: group set first, then channel list, then grid.
// An early return leaves the page without a grid, and the old one is already gone by then.
void CSettingProgramGroupPage::LoadGroupList() {
  if (m_nSourceKind == 0) return;
  // Recorded before any step that can fail, so a load that stops early, for example on a No to the
  // missing-list question, is not started again by LoadSourceLists.
  m_nLoadedKind = m_nSourceKind;
  m_pGroups.reset();
  DestroyList();
  m_pPrograms = nullptr;
  if (::IsAnalogTvSource(m_nSourceKind)) {
    ShowCtrl(kProviderButton, SW_HIDE);
    EnableCtrl(kProviderButton, FALSE);
  }
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  const CString path = settings::CurrentGroupFile(config, host, m_nSourceKind);
  if (path.IsEmpty()) return;
  bool newDefault = false;
  std::error_code ec;
  if (std::filesystem::exists(zplatform::base::WideToUtf8(path.GetString()), ec)) {
    // A damaged file leaves the page without group columns and is never written over.
    m_pGroups = LoadProgramGroups(path);
  } else {
    if (!WriteDefaults(path)) return;
    newDefault = true;
  }
  // Puts members in uid order before BuildList looks them up or adds to them.
  if (m_pGroups) settings::SortMembers(*m_pGroups);

  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  CString listPath;
  if (key != nullptr) config->GetProgramInfoFileName(key, m_nSourceKind, listPath, 0);
  key.reset();
  ZANTITV::PROGRAM::ProgramCollector* collector = host->tuning.GetProgramCollector();
  try {
    if (collector != nullptr) m_pPrograms = collector->FindProgramInfos(listPath);
  } catch (const std::invalid_argument&) {
    m_pPrograms = nullptr;  // no list stored for this device and source
  }
  if (m_pPrograms == nullptr) {
    // Dropping the set on No turns the save in Deactivated into a no-op. On Yes the request for
    // page 50 is posted, not called, so this load finishes first, building a grid that has headers
    // but no rows.
    if (ShowBox(kNoListText, kNoListCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      // The page stays, without a grid, until the user leaves it; the file is as it was read.
      m_pGroups.reset();
      return;
    }
    host->window.PostMessage(zanti::msg::kShowPage, kChannelPlanPage, 0);
  }
  BuildList(newDefault);
}

// Needs m_pGroups and m_pPrograms in place, though either may be null: no set means only the two
// fixed columns, no list means no rows. With the four default groups there are 2 + 4 = 6 columns,
// and group g sits in column 2 + g.
void CSettingProgramGroupPage::BuildList(bool newDefault) {
  DestroyList();
  const int groups = m_pGroups ? static_cast<int>(m_pGroups->m_Groups.size()) : 0;
  const int columns = kFixedColumns + groups;
  const int rows = m_pPrograms != nullptr ? m_pPrograms->GetCount() : 0;
  m_pList = std::make_unique<CCheckItemList>();
  CCheckItemList& list = *m_pList;
  if (zanti::pages::PageLanguage(*this) == kArabic) {
    list.m_bRightToLeft = TRUE;
    list.m_nTextFormat |= DT_RIGHT | DT_SINGLELINE;
  }
  m_ListFont.DeleteObject();
  // The size is in tenths of a point, so 200 means 20 points. The font is a member because the
  // grid uses it for as long as its window lives.
  m_ListFont.CreatePointFont(200, L"MS Shell Dlg");
  list.SetControlFont(&m_ListFont);
  list.ShowHeader(TRUE);
  list.SetControlSize(m_rcList.Width(), m_rcList.Height());
  list.SetBackgroundColor(0x888888);
  list.SetHeaderTextColor(0xFFFFFF);
  list.SetTextColor(0x000000);
  list.SetBkColor(0, 0x2E2E31);
  list.SetBkColor(1, 0xC8C8C8);
  list.SetBkColor(2, 0xEEEEEE);
  list.SetBkColor(3, 0x0048DB);
  list.SetColumnCount(columns);
  list.SetColumn(0, L"", 100);
  list.SetColumn(1, L"", 300);
  for (int g = 0; g < groups; ++g) list.SetColumn(kFixedColumns + g, m_pGroups->m_Groups[static_cast<size_t>(g)]->m_strName, 200);
  list.SetGridRect(m_rcList.left, m_rcList.top, m_rcList.right, m_rcList.bottom);
  list.SetHeaderLayout(kFirstHeaderRows, kFixedColumns);
  list.SetGridSize(rows, columns);
  CRect window;
  ScaleRect(m_rcList, window);
  if (!list.Create(nullptr, L"List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kList)) {
    m_pList.reset();
    return;
  }
  for (int i = 0; i < rows; ++i) {
    const BaseProgramInfo* program = m_pPrograms->GetAt(i);
    // Rows are appended in list order, so the row number doubles as the index into m_pPrograms.
    // ToggleMembership and ChannelNames depend on that; sorting or filtering rows here would
    // attach edits to the wrong channels.
    const int row = list.InsertItem(list.GetItemCount(), program->GetChNo());
    if (row < 0) continue;
    list.SetItemText(row, 1, program->GetDisplayName());
    // Also guards the front() call below, which needs at least one group.
    if (groups == 0) continue;
    // Joins group 0 before the marks are drawn, so the new member shows at once in the same pass.
    // The addition is only in memory until SaveGroups runs.
    if (newDefault && program->GetEnable() != 0) settings::AddMember(*m_pGroups->m_Groups.front(), program->GetUid());
    for (int g = 0; g < groups; ++g) {
      if (settings::IsMember(*m_pGroups->m_Groups[static_cast<size_t>(g)], program->GetUid()))
        list.SetItemText(row, kFixedColumns + g, kMark);
    }
  }
}

// The window goes before the font it draws with. May be called when there is no grid.
void CSettingProgramGroupPage::DestroyList() {
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) m_pList->DestroyWindow();
  m_pList.reset();
  m_ListFont.DeleteObject();
}

// Writes the set and then gives it up, even when there is no path to write to. A second call does
// nothing, and a caller that stays on the page has to load or build a new set, as ApplyGrouping
// does.
void CSettingProgramGroupPage::SaveGroups() {
  if (!m_pGroups) return;
  const CString path = settings::CurrentGroupFile(GetConfigure(), Host(), m_nSourceKind);
  if (!path.IsEmpty()) SaveProgramGroups(m_pGroups.get(), path);
  m_pGroups.reset();
}

// --- editing ---

void CSettingProgramGroupPage::ToggleMembership() {
  if (!m_pList || m_pPrograms == nullptr || m_pPrograms->GetCount() == 0) return;
  const int row = m_pList->GetCurSel(), column = m_pList->GetCurrentColumn();
  if (row < 0 || column < kFixedColumns || row >= m_pList->GetItemCount() || column >= m_pList->GetColumnCount()) return;
  const bool marked = !m_pList->GetItemText(row, column).IsEmpty();
  m_pList->SetItemText(row, column, marked ? L"" : kMark);
  if (m_pList->GetSafeHwnd() != nullptr) m_pList->Invalidate(FALSE);
  const size_t group = static_cast<size_t>(column - kFixedColumns);
  if (!m_pGroups || group >= m_pGroups->m_Groups.size() || row >= m_pPrograms->GetCount()) return;
  settings::ToggleMember(*m_pGroups->m_Groups[group], m_pPrograms->GetAt(row)->GetUid());
}

bool CSettingProgramGroupPage::AskReset() { return ShowBox(kResetText, kResetCaption, MB_OKCANCEL) == IDOK; }

void CSettingProgramGroupPage::ResetGroups() {
  if (!AskReset() || m_nSourceKind == 0) return;
  const CString path = settings::CurrentGroupFile(GetConfigure(), Host(), m_nSourceKind);
  if (path.IsEmpty()) return;
  // Unsaved edits are discarded here. The default file is written at once, while the enabled
  // channels that BuildList(true) puts in group 0 are saved when the page is left.
  m_pGroups.reset();
  if (!WriteDefaults(path)) {
    DestroyList();
    return;
  }
  BuildList(true);
}

// Replaces the whole group set with one built from each channel's satellite or provider name.
// SaveGroups writes it and drops the pointer, so both branches read the file back. By satellite
// goes through the full LoadGroupList, where the file now exists, so enabled channels are not
// added to group 0.
void CSettingProgramGroupPage::ApplyGrouping(bool bySatellite) {
  if (!AskReset() || m_pPrograms == nullptr) return;
  std::vector<settings::KeyedProgram> programs;
  programs.reserve(static_cast<size_t>(m_pPrograms->GetCount()));
  for (int i = 0; i < m_pPrograms->GetCount(); ++i) {
    const BaseProgramInfo* program = m_pPrograms->GetAt(i);
    programs.push_back({program->GetUid(), bySatellite ? program->GetSatelliteName() : program->GetProvider()});
  }
  CResHolder* res = GetResHolder();
  m_pGroups = settings::GroupByKey(programs, zanti::pages::SkinText(res, kFirstGroupName),
                                   zanti::pages::SkinText(res, kNoKeyName), bySatellite);
  SaveGroups();
  if (bySatellite) {
    LoadGroupList();
    return;
  }
  // By provider, group 0 holds the enabled channels.
  const CString path = settings::CurrentGroupFile(GetConfigure(), Host(), m_nSourceKind);
  if (!path.IsEmpty()) m_pGroups = LoadProgramGroups(path);
  if (m_pGroups) settings::SortMembers(*m_pGroups);
  BuildList(true);
}

void CSettingProgramGroupPage::GroupBySatellite() { ApplyGrouping(true); }

void CSettingProgramGroupPage::GroupByProvider() {
  // Other source kinds are ignored before the question is asked.
  if (::IsDigitalSource(m_nSourceKind)) ApplyGrouping(false);
}

// --- search ---

std::vector<CString> CSettingProgramGroupPage::ChannelNames() const {
  std::vector<CString> names;
  if (m_pPrograms == nullptr || !m_pList) return names;
  // The smaller count keeps every index valid in both the channel list and the grid, so a found
  // position can be used as a grid row.
  const int rows = std::min(m_pPrograms->GetCount(), m_pList->GetItemCount());
  for (int i = 0; i < rows; ++i) names.push_back(m_pPrograms->GetAt(i)->GetDisplayName());
  return names;
}

// Shared by F3, the command key and the return from text entry. The search starts from the grid's
// selection, or -1 without a grid, and m_Search keeps its progress between calls until the search
// button restarts it.
void CSettingProgramGroupPage::FindNextChannel() {
  const std::vector<CString> names = ChannelNames();
  const int selection = m_pList ? m_pList->GetCurSel() : -1;
  const settings::ChannelSearch::Result found = m_Search.Next(m_strSearch, names, selection);
  using Outcome = settings::ChannelSearch::Outcome;
  if (found.outcome == Outcome::kEmptyText) {
    ShowBox(kEmptySearchText, kSearchCaption, MB_OK);
    return;
  }
  if (found.outcome == Outcome::kNoProgrammes) return;
  // A row is selected even when the outcome is no match or no further match; the box then appears
  // over the updated grid.
  m_pList->EnsureVisible(found.row);
  m_pList->SetCurSel(found.row);
  if (m_pList->GetSafeHwnd() != nullptr) m_pList->Invalidate(FALSE);
  if (found.outcome == Outcome::kFound) return;
  ShowBox(found.outcome == Outcome::kNoMatch ? kNoMatchText : kNoMoreText, kSearchCaption, MB_OK);
  // Gives the focus back after the box. The grid is tested again because messages handled while a
  // box is open could have removed it.
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) m_pList->SetFocus();
}

// --- input ---

BOOL CSettingProgramGroupPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Notifications end here: a click on the grid is consumed with result 0, and the others return
  // FALSE without reaching the base class.
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kList && header->code == static_cast<UINT>(NM_CLICK)) {
      ToggleMembership();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
    return FALSE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingProgramGroupPage::OnBtnClicked(UINT id) {
  CPageLinker* linker = GetLinker();
  switch (id) {
    case kNamesButton: {
      const int kind = m_nSourceKind;
      if (linker->ActivatePage(kNamesPage, 0) != 1) return TRUE;
      if (auto* names = dynamic_cast<CSettingProgramGroupNamePage*>(linker->GetActivePage())) {
        // The kind has to be set before the load, because it decides which group file the names
        // page opens.
        names->SetSourceKind(kind);
        names->LoadGroupNames();
      }
      return TRUE;
    }
    case kResetButton: ResetGroups(); return TRUE;
    case kSearchButton:
      m_Search.Restart();
      // The text-entry page is given this flag and the search string by address, and the result is
      // picked up in Activated. If the page can't be opened, the flag is cleared so that no search
      // runs later.
      m_nSearchPending = 1;
      if (linker->ActivatePage(kTextEntryPage, 0) == 1) {
        // Cleared before the string is bound, so the entry starts without the previous search
        // text.
        m_strSearch.Empty();
        if (auto* entry = dynamic_cast<CChangeTitlePage*>(linker->GetActivePage()))
          entry->SetEditText(&m_strSearch, &m_nSearchPending);
      } else {
        m_nSearchPending = 0;
      }
      return TRUE;
    case kProviderButton: GroupByProvider(); return TRUE;
    case kSatelliteButton: GroupBySatellite(); return TRUE;
    // The grid takes the focus before it scrolls, so the keyboard carries on from there. Without a
    // grid the click is still consumed.
    case kRowUpButton:
    case kRowDownButton:
      if (m_pList && m_pList->GetSafeHwnd() != nullptr) {
        m_pList->SetFocus();
        m_pList->Scroll(id == kRowUpButton ? -1 : 1);
      }
      return TRUE;
    case kColumnLeftButton:
    case kColumnRightButton:
      if (m_pList && m_pList->GetSafeHwnd() != nullptr) {
        m_pList->SetFocus();
        m_pList->MoveSelection(FALSE, id == kColumnLeftButton ? -1 : 1);
      }
      return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CSettingProgramGroupPage::OnCommand(UINT id) {
  if (id == static_cast<UINT>(zanti::ids::kCmdMoveView)) {  // Alt+P: the next match here
    FindNextChannel();
    return TRUE;
  }
  return CMorlPage::OnCommand(id);
}

BOOL CSettingProgramGroupPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_F3) {
    FindNextChannel();
    return TRUE;
  }
  // The virtual key codes for left, up, right and down are consecutive, so one range test covers
  // all four.
  const bool arrow = key >= VK_LEFT && key <= VK_DOWN;
  if (!arrow) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  CWnd* list = m_pList && m_pList->GetSafeHwnd() != nullptr ? m_pList.get() : nullptr;
  const bool inList = focus != nullptr && list != nullptr && focus->GetSafeHwnd() == list->GetSafeHwnd();
  if (key == VK_LEFT || key == VK_RIGHT) {
    // Left and Right switch between the grid and the buttons. Leaving the grid goes to the names
    // button; entering by Right lands on the first visible column, by Left on the last. The end
    // column is exclusive, so an end of 6 means column 5.
    if (inList) {
      if (CWnd* button = GetCtrl(kNamesButton)) button->SetFocus();
    } else if (list != nullptr) {
      list->SetFocus();
      m_pList->SetCurrentColumn(key == VK_RIGHT ? m_pList->GetFirstVisibleColumn() : m_pList->GetEndVisibleColumn() - 1);
    }
    return TRUE;
  }
  // Inside the grid, Up and Down are reported as unhandled so that they can still move its
  // selection. With no focused window they are swallowed.
  if (inList || focus == nullptr) return inList ? FALSE : TRUE;
  const PageHost* host = Host();
  CVideoWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  const bool onVideo = video != nullptr && video->GetSafeHwnd() == focus->GetSafeHwnd();
  const UINT id = static_cast<UINT>(focus->GetDlgCtrlID());
  // Up and Down walk the tab order only from the video window or one of the tab buttons; from any
  // other control the key is consumed without moving the focus.
  if (!onVideo && !Contains(std::begin(kTabButtons), std::end(kTabButtons), id)) return TRUE;
  // The grid is passed as the window to skip, so this walk does not enter it; Left and Right are
  // the way in.
  if (CWnd* target = zanti::pages::NextTabItemSkipping(GetFrameWnd(), focus, list, key == VK_UP)) target->SetFocus();
  return TRUE;
}
