// SettingProgramGroupNamePage.cpp: the group names page.
#include "ui/pages/settings/SettingProgramGroupNamePage.h"

#include <algorithm>
#include <filesystem>

#include "app/config/MorlConfigure.h"
#include "engine/core/SourceKind.h"
#include "platform/base/Utf.h"
#include "platform/registry/RegKey.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/MenuBase.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/media/ChangeTitlePage.h"

namespace {

// Lets the user rename, add, reorder and delete program groups, with m_Groups as the model and
// m_pList as a row-for-row view of it. Both exist only while the page is active: activation loads
// the model from the group file and builds the list, deactivation drops them. Names are typed on a
// separate text-entry page, so a rename or an addition is saved as a pending flag plus m_strEdit
// and applied to the reloaded model on return. For that reason SaveGroupNames has to run before
// each trip there, or earlier moves and deletions would be lost.
constexpr DWORD kArabic = 1025;
constexpr int kLogo = 2015, kTitle = 106, kSubtitle = 440;

// One bitmap for the list control: the slot it fills, its resource id, and whether it is loaded
// through the alpha loader.
struct ListImage {
  int slot, id;
  bool alpha;
};
constexpr ListImage kListImages[] = {
    {9, 2151, true},   {10, 2205, true},  {11, 2139, false}, {12, 2141, false}, {13, 2142, false},
    {14, 2140, false}, {15, 2143, false}, {16, 2145, false}, {17, 2146, false}, {18, 2144, false},
    {19, 2147, false}, {20, 2149, false}, {21, 2150, false}, {22, 2148, false},
};

// The list's bottom by aspect class (index of PageAspectIndex: 5:4, 4:3, 16:9, 16:10).
constexpr int kListBottom[4] = {675, 656, 586, 609};
// The top edge is derived from the bottom: for 4:3 it is 656 - 375 = 281.
constexpr int kListHeight = 375;

// Besides the video window, these are the only places from which Up and Down move the focus.
constexpr UINT kKeyFocusButtons[] = {CSettingProgramGroupNamePage::kNewButton, CSettingProgramGroupNamePage::kOkButton,
                                     CSettingProgramGroupNamePage::kBackButton};

}  // namespace

CSettingProgramGroupNamePage::CSettingProgramGroupNamePage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

// Destroys the list window too when the page goes away without having been deactivated.
CSettingProgramGroupNamePage::~CSettingProgramGroupNamePage() { DestroyList(); }

void CSettingProgramGroupNamePage::InitLayout() {
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  const int bottom = kListBottom[zanti::pages::PageAspectIndex(*this)];
  // Right-to-left pages shift the list left but keep its width: 847 - 185 and 1095 - 433 are both
  // 662.
  m_rcList.SetRect(rtl ? 185 : 433, bottom - kListHeight, rtl ? 847 : 1095, bottom);
  CMorlPage::InitLayout();
}

BOOL CSettingProgramGroupNamePage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  LoadGroupNames();
  return TRUE;
}

void CSettingProgramGroupNamePage::Deactivated() {
  // Nothing is written here: OK and the start of a rename or a new group write. A pending entry
  // keeps its text, so the text-entry page shows the name being renamed.
  if (!m_bAddPending && !m_bRenamePending) m_strEdit.Empty();
  // The model is not kept for the next visit; LoadGroupNames reads the file again.
  m_Groups.Reset(nullptr);
  DestroyList();
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// The list paints over a captured piece of the page, so the base class must have drawn that piece
// first. Areas that miss the list skip the capture.
void CSettingProgramGroupNamePage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  CRect meet;
  if (!m_pList || m_pList->GetSafeHwnd() == nullptr || !meet.IntersectRect(&rect, &m_rcList)) return;
  const CPoint at(m_rcList.left, m_rcList.top);
  m_pList->CaptureBackground(dc, &at);
  m_pList->Invalidate(FALSE);
}

void CSettingProgramGroupNamePage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  if (!m_pList || m_pList->GetSafeHwnd() == nullptr) return;
  CRect window;
  // m_rcList stays in layout units and is scaled for each new window size, so rounding does not
  // build up.
  ScaleRect(m_rcList, window);
  m_pList->MoveWindow(&window, TRUE);
}

// Worked out afresh on each call from the configuration, the host and the source kind. Callers
// treat an empty path as no file.
CString CSettingProgramGroupNamePage::GroupFile() {
  return zanti::settings::CurrentGroupFile(GetConfigure(), Host(), m_nSourceKind);
}

// Loads the saved groups, applies the one pending entry, clears the pending state so that the next
// activation does not repeat it, and builds the list last so it shows the result. The applied
// entry is in memory only until the next save.
void CSettingProgramGroupNamePage::LoadGroupNames() {
  if (m_nSourceKind == 0) return;
  if (m_strEdit.IsEmpty()) {
    // A cancelled or empty entry on the text-entry page is dropped.
    m_bAddPending = m_bRenamePending = false;
    m_nRenameIndex = -1;
  }
  DestroyList();
  m_Groups.Reset(nullptr);
  const CString path = GroupFile();
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing, and the model
  // then stays empty.
  if (!path.IsEmpty() && std::filesystem::exists(zplatform::base::WideToUtf8(path.GetString()), ec))
    m_Groups.Reset(LoadProgramGroups(path));
  // m_nRenameIndex is one-based: RenameGroup stores row 2 as 3, and this turns it back into 2.
  if (m_bRenamePending) m_Groups.Rename(m_nRenameIndex - 1, m_strEdit);
  if (m_bAddPending) m_Groups.Add(m_strEdit);
  m_bRenamePending = m_bAddPending = false;
  m_nRenameIndex = -1;
  m_strEdit.Empty();
  CreateList();
}

bool CSettingProgramGroupNamePage::CreateList() {
  // A font object must let go of its old handle before it can create another.
  m_ListFont.DeleteObject();
  // The size is in tenths of a point, so 200 means 20 points.
  m_ListFont.CreatePointFont(200, L"MS Shell Dlg");
  m_pList = std::make_unique<CProgList>(FALSE);
  CProgList& list = *m_pList;
  if (zanti::pages::PageLanguage(*this) == kArabic) {
    list.m_bRightToLeft = TRUE;
    list.m_nTextFormat |= DT_RIGHT | DT_SINGLELINE;
  }
  CDC* dc = GetFrameDC();
  for (const ListImage& image : kListImages) {
    std::unique_ptr<CBitmap> bitmap = image.alpha ? LoadAlphaBitmapById(dc, image.id) : LoadBitmapById(dc, image.id);
    // release() hands the new bitmap to the list, and the pointer SetImage returns is deleted
    // here. A bitmap that fails to load leaves its slot alone.
    if (bitmap) delete list.SetImage(image.slot, bitmap.release());
  }
  ReleaseFrameDC(dc);
  list.SetControlFont(&m_ListFont);
  list.SetControlSize(m_rcList.Width(), m_rcList.Height());
  list.SetTextColor(0);
  list.SetSelectedTextColor(0x005AFF);
  list.SetColumnCount(1);
  list.SetColumn(0, L"Group Name", 300);
  // List row and model row share one index from here on; the move and delete methods must change
  // both.
  for (int row = 0; row < m_Groups.RowCount(); ++row) list.InsertItemEx(row, m_Groups.RowName(row), 0);
  CRect window;
  ScaleRect(m_rcList, window);
  if (!list.Create(nullptr, L"List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kList)) {
    // A list without a window is dropped at once, so other methods can take a null m_pList as
    // having no list.
    m_pList.reset();
    return false;
  }
  UpdatePositionLabel();
  return true;
}

// The window goes before its object, and the font last, because the list was given a pointer to
// it.
void CSettingProgramGroupNamePage::DestroyList() {
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) m_pList->DestroyWindow();
  m_pList.reset();
  m_ListFont.DeleteObject();
}

void CSettingProgramGroupNamePage::UpdatePositionLabel() {
  CWnd* label = GetCtrl(kPositionLabel);
  if (label == nullptr) return;
  const int rows = m_pList ? m_pList->GetItemCount() : 0;
  const int focus = m_pList ? m_pList->GetFocusItem() : -1;
  CString text;
  // Focus counts from 0, with -1 standing in when there is no list: row 2 of 5 reads "3 / 5", and
  // no list reads "0 / 0".
  text.Format(L"%d / %d", focus + 1, rows);
  label->SetWindowText(text);
  label->Invalidate(FALSE);
}

void CSettingProgramGroupNamePage::SaveGroupNames() {
  const CString path = GroupFile();
  if (!path.IsEmpty()) m_Groups.Save(path);
}

// Activating the entry page deactivates this one, so the pending flag, and for a rename the text,
// must be set before the call. The entry page receives the address of m_strEdit, the string
// LoadGroupNames reads on return.
void CSettingProgramGroupNamePage::OpenTextEntry() {
  CPageLinker* linker = GetLinker();
  if (linker->ActivatePage(kTextEntryPage, 0) != 1) return;
  if (auto* entry = dynamic_cast<CChangeTitlePage*>(linker->GetActivePage())) entry->SetEditText(&m_strEdit, nullptr);
}

void CSettingProgramGroupNamePage::RenameGroup(int row) {
  if (row < 0 || row >= m_Groups.RowCount()) return;
  // Copied now because deactivation empties m_Groups.
  m_strEdit = m_Groups.RowName(row);
  m_nRenameIndex = row + 1;
  m_bRenamePending = true;
  OpenTextEntry();
}

// The model moves first, then the list follows by inserting a copy and deleting the original. With
// A B C and row 0, the model becomes B A C; A is inserted at 2, giving A B A C, and deleting row 0
// leaves B A C with the focus on row 1.
void CSettingProgramGroupNamePage::MoveGroupDown(int row) {
  if (!m_pList || !m_Groups.MoveDown(row)) return;
  m_pList->InsertItemEx(row + 2, m_Groups.RowName(row + 1), 0);
  m_pList->DeleteItem(row);
  m_pList->SetFocusItem(row + 1);
  if (m_pList->GetSafeHwnd() != nullptr) m_pList->Invalidate(FALSE);
  UpdatePositionLabel();
}

// Here the neighbour above is reinserted below the moved row. With A B C and row 2, the model
// becomes A C B; B goes in at 3, giving A B C B, and deleting row 1 leaves A C B with the focus on
// row 1.
void CSettingProgramGroupNamePage::MoveGroupUp(int row) {
  if (!m_pList || !m_Groups.MoveUp(row)) return;
  m_pList->InsertItemEx(row + 1, m_Groups.RowName(row), 0);
  m_pList->DeleteItem(row - 1);
  m_pList->SetFocusItem(row - 1);
  if (m_pList->GetSafeHwnd() != nullptr) m_pList->Invalidate(FALSE);
  UpdatePositionLabel();
}

void CSettingProgramGroupNamePage::DeleteGroup(int row) {
  if (!m_pList || !m_Groups.Delete(row)) return;
  m_pList->DeleteItem(row);
  if (m_pList->GetSafeHwnd() != nullptr) m_pList->Invalidate(FALSE);
  UpdatePositionLabel();
}

BOOL CSettingProgramGroupNamePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY && m_pList) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kList) {
      // Both click notices are consumed, but only the single click acts, so a double click does
      // not trigger a second action through its own notice.
      if (header->code == static_cast<UINT>(NM_CLICK) || header->code == static_cast<UINT>(NM_DBLCLK)) {
        if (header->code == static_cast<UINT>(NM_CLICK)) {
          const int row = m_pList->GetFocusItem();
          switch (m_pList->GetFocusPart()) {
            // Saving comes first because the rename leaves the page, and the list is rebuilt from
            // the file on return.
            case 0: SaveGroupNames(); RenameGroup(row); break;
            case 1: MoveGroupDown(row); break;
            case 2: MoveGroupUp(row); break;
            case 3: DeleteGroup(row); break;
            default: break;
          }
        }
        if (result != nullptr) *result = 0;
        return TRUE;
      }
      // Only refreshes the label; the notice still goes on to the base class.
      if (header->code == static_cast<UINT>(LVN_ITEMCHANGED)) UpdatePositionLabel();
    }
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingProgramGroupNamePage::OnBtnClicked(UINT id) {
  switch (id) {
    case kNewButton:
      SaveGroupNames();
      // Set before the page changes, since Deactivated checks it to decide whether to keep
      // m_strEdit.
      m_bAddPending = true;
      OpenTextEntry();
      return TRUE;
    case kOkButton:
      // Must come before leaving, because deactivation empties the model.
      SaveGroupNames();
      GetLinker()->ActivatePreviousPage();
      return TRUE;
    // Leaves without saving, so moves and deletions made since the last save are dropped.
    case kBackButton: GetLinker()->ActivatePreviousPage(); return TRUE;
    case kDownButton:
    case kUpButton:
      if (m_pList) m_pList->Scroll(id == kUpButton ? -1 : 1);
      return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CSettingProgramGroupNamePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // The four arrow codes are consecutive, from VK_LEFT to VK_DOWN, so a range test covers them.
  const bool arrow = key >= VK_LEFT && key <= VK_DOWN;
  if (!arrow) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  CWnd* list = m_pList && m_pList->GetSafeHwnd() != nullptr ? m_pList.get() : nullptr;
  const bool inList = focus != nullptr && list != nullptr && focus->GetSafeHwnd() == list->GetSafeHwnd();
  if (key == VK_UP || key == VK_DOWN) {
    // Inside the list the answer is FALSE, so Up and Down are not reported as handled here; with
    // no focus at all the key is swallowed.
    if (inList || focus == nullptr) return inList ? FALSE : TRUE;
    const PageHost* host = Host();
    CVideoWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
    const bool onVideo = video != nullptr && video->GetSafeHwnd() == focus->GetSafeHwnd();
    const UINT id = static_cast<UINT>(focus->GetDlgCtrlID());
    const bool known = onVideo || std::find(std::begin(kKeyFocusButtons), std::end(kKeyFocusButtons), id) != std::end(kKeyFocusButtons);
    if (!known) return TRUE;
    // Walks the tab order, backwards for Up, and passes over the list, which is entered with Left
    // or Right instead.
    if (CWnd* target = zanti::pages::NextTabItemSkipping(GetFrameWnd(), focus, list, key == VK_UP)) target->SetFocus();
    return TRUE;
  }
  if (inList) {
    if (CWnd* button = GetCtrl(kNewButton)) button->SetFocus();
  } else if (list != nullptr) {
    // Right enters the list at part 0, the rename part. Left enters at part 4, which has no action
    // in the click switch.
    m_pList->SetFocusPart(key == VK_RIGHT ? 0 : 4);
    list->SetFocus();
  }
  return TRUE;
}
