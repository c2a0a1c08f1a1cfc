// TvEpgSearchResultPage.cpp: the guide search result page.
#include "ui/pages/tv/TvEpgSearchResultPage.h"
#include "ui/pages/tv/PageMirror.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/tv/GuideSource.h"
#include "ui/pages/tv/TvEpgEntryInfoPage.h"

using zanti::tv::GuideResult;

namespace {

constexpr DWORD kArabic = 1025;
constexpr int kFrameImage = 2120, kLogo = 2010, kTitle = 113;

struct Rows {
  int top, bottom, frameTop;
};
// The row area is 462 design units high in each entry (791 - 329, 677 - 215, 725 - 263), and the
// frame picture starts 11 above it. InitLayout indexes this with PageAspectIndex, which therefore
// has to stay within 0 to 3.
constexpr Rows kRowsByAspect[4] = {{329, 791, 318}, {329, 791, 318}, {215, 677, 204}, {263, 725, 252}};

// Item data is the address FillResultList stored for the row, so it must be non-null and the
// GuideResult must still be in m_vecResults whenever the list sorts.
const GuideResult& ResultOf(DWORD_PTR data) { return *reinterpret_cast<const GuideResult*>(data); }
int ByChannel(DWORD_PTR a, DWORD_PTR b) { return zanti::tv::ResultChannelBefore(ResultOf(a), ResultOf(b)); }
int ByTitle(DWORD_PTR a, DWORD_PTR b) { return zanti::tv::ResultTitleBefore(ResultOf(a), ResultOf(b)); }
int ByTime(DWORD_PTR a, DWORD_PTR b) { return zanti::tv::ResultTimeBefore(ResultOf(a), ResultOf(b)); }

}  // namespace

CTvEpgSearchResultPage::CTvEpgSearchResultPage(CPageLinker* linker) : CMorlPage(kPageId, linker) {}

CTvEpgSearchResultPage::~CTvEpgSearchResultPage() {
  if (m_pResultList && m_pResultList->GetSafeHwnd() != nullptr) m_pResultList->DestroyWindow();
}

void CTvEpgSearchResultPage::InitLayout() {
  CMorlPage::InitLayout();
  const Rows& rows = kRowsByAspect[zanti::pages::PageAspectIndex(*this)];
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  m_rcList.SetRect(rtl ? 54 : 444, rows.top, rtl ? 849 : 1239, rows.bottom);
  m_ptFrame = CPoint(rtl ? 42 : 432, rows.frameTop);
}

BOOL CTvEpgSearchResultPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  // Right to left the skin's buttons stand mirrored, like the page's own parts.
  zanti::pages::tv::MirrorSkinControls(*this);
  m_pRowLabel = dynamic_cast<CLabel*>(GetCtrl(kRowLabel));
  if (CDC* dc = GetFrameDC()) {
    m_pFrameBitmap = LoadBitmapById(dc, kFrameImage);
    ReleaseFrameDC(dc);
  }
  // CreatePointFont takes tenths of a point, so 200 is 20 points. The old handle is freed first
  // because the page can be activated many times.
  m_Font.DeleteObject();
  m_Font.CreatePointFont(200, L"MS Shell Dlg");
  if (m_pResultList && m_pResultList->GetSafeHwnd() != nullptr) m_pResultList->DestroyWindow();
  // The list keeps the picture beneath it for its slides: the page before must be gone from it.
  if (CWnd* frame = GetFrameWnd()) {
    frame->Invalidate(FALSE);
    frame->UpdateWindow();
  }
  m_pResultList = std::make_unique<CFadeList>();
  CFadeList& list = *m_pResultList;
  if (zanti::pages::PageLanguage(*this) == kArabic) {
    list.m_bRightToLeft = TRUE;
    list.m_nTextFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  }
  list.SetControlFont(&m_Font);
  // The control is told its size in design units, 795 by 462, while the window created below gets
  // the scaled rectangle. OnSize can therefore resize by moving the window alone.
  list.SetControlSize(m_rcList.Width(), m_rcList.Height());
  list.ShowHeader(FALSE);
  list.SetBackgroundColor(0x313131);
  list.SetHeaderTextColor(0xFFFFFF);
  list.SetTextColor(0x000000);
  list.SetBkColor(1, 0xC8C8C8);
  list.SetBkColor(2, 0xEEEEEE);
  list.SetBkColor(3, 0x0048DB);
  list.SetColumnCount(3);
  list.SetColumn(0, L"Channel Name", 200);
  list.SetColumn(1, L"Program Name", 200);
  list.SetColumn(2, L"Time", 400);
  CRect window;
  ScaleRect(m_rcList, window);
  if (!list.Create(nullptr, L"List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kList)) {
    // Only the base activation is undone here. The page's own Deactivated would also write the
    // sort order to the configuration and hide a backdrop that hasn't been shown yet.
    m_pResultList.reset();
    CMorlPage::Deactivated();
    return FALSE;
  }
  UpdateRowIndicator();
  // Results survive Deactivated, so returning from the entry page fills the new list from the
  // copies already held.
  if (!m_vecResults.empty()) FillResultList();
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kTitle);
  return TRUE;
}

void CTvEpgSearchResultPage::Deactivated() {
  if (m_pResultList && m_pResultList->GetSafeHwnd() != nullptr) m_pResultList->DestroyWindow();
  m_pResultList.reset();
  // Freed after the list, which was given this font's address in SetControlFont.
  m_Font.DeleteObject();
  m_pRowLabel = nullptr;
  m_pFrameBitmap.reset();
  // The order is written on leaving, not on each click; FillResultList reads it back the next time
  // rows are filled.
  if (CMorlConfigure* config = GetConfigure()) config->SetEpgSearchSortTpte(static_cast<DWORD>(m_nSortType));
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

void CTvEpgSearchResultPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  if (!m_pFrameBitmap || m_pFrameBitmap->GetSafeHandle() == nullptr) return;
  if (rect.right <= m_ptFrame.x || rect.bottom <= m_ptFrame.y) return;
  BITMAP bm{};
  m_pFrameBitmap->GetObject(sizeof bm, &bm);
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* old = src.SelectObject(m_pFrameBitmap.get());
  dc->TransparentBlt(m_ptFrame.x, m_ptFrame.y, bm.bmWidth, bm.bmHeight, &src, 0, 0, bm.bmWidth, bm.bmHeight, 0xFF00FF);
  src.SelectObject(old);
}

void CTvEpgSearchResultPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  if (!m_pResultList || m_pResultList->GetSafeHwnd() == nullptr) return;
  CRect window;
  ScaleRect(m_rcList, window);
  m_pResultList->MoveWindow(&window, TRUE);
}

// --- results ---

void CTvEpgSearchResultPage::SetResults(zanti::tv::GuideResults results) {
  // A new search replaces the rows of the one before.
  m_vecResults.clear();
  if (m_pResultList) m_pResultList->DeleteAllItems();
  // Each result gets its own heap allocation, so its address stays fixed when the vector grows;
  // the rows keep those addresses as item data.
  for (GuideResult& result : results) m_vecResults.push_back(std::make_unique<GuideResult>(std::move(result)));
  if (m_pResultList) FillResultList();
}

void CTvEpgSearchResultPage::ClearResults() {
  // Rows go first, since their item data points into m_vecResults.
  if (m_pResultList) m_pResultList->DeleteAllItems();
  m_vecResults.clear();
}

const GuideResult* CTvEpgSearchResultPage::ResultAt(int row) const {
  // GetCurSel's -1 for no selection ends here as nullptr, so callers can pass it straight in.
  if (!m_pResultList || row < 0 || row >= m_pResultList->GetItemCount()) return nullptr;
  return reinterpret_cast<const GuideResult*>(m_pResultList->GetItem(row));
}

CString CTvEpgSearchResultPage::LookupChannelName(const GuideResult& result) const {
  const ZANTITV::PROGRAM::ProgramInfos* list = zanti::tv::CurrentGuideProgramList(*this);
  for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
    const ZANTITV::PROGRAM::BaseProgramInfo* program = list->GetAt(i);
    // A service id alone can repeat on another frequency, so both must match. The first match
    // wins; a missing list or no match gives the fallback name.
    if (program->GetChannelNumber(0) == result.frequency && program->GetServiceId() == result.serviceId) {
      return program->GetDisplayName();
    }
  }
  return L"Unknown Channel";
}

void CTvEpgSearchResultPage::FillResultList() {
  if (!m_pResultList) return;
  m_pResultList->DeleteAllItems();
  int row = 0;
  for (const auto& result : m_vecResults) {
    const int at = m_pResultList->InsertItem(row, LookupChannelName(*result));
    // A refused row is left out and the counter isn't advanced, so the next result takes the same
    // position and no gap appears.
    if (at < 0) continue;
    m_pResultList->SetItem(at, reinterpret_cast<DWORD_PTR>(result.get()));
    m_pResultList->SetItemText(at, 1, result->event->m_strTitle);
    m_pResultList->SetItemText(at, 2, zanti::tv::EventTimeText(result->event->m_tStart, result->event->m_tEnd));
    ++row;
  }
  DWORD stored = 0;
  if (CMorlConfigure* config = GetConfigure(); config != nullptr && config->GetEpgSearchSortTpte(&stored) == ERROR_SUCCESS) {
    m_nSortType = static_cast<int>(stored);
  }
  // Values outside 0 to 2 would index past kOrders in SortBy, so with those the rows stay in
  // search order and the buttons are left alone.
  if (m_nSortType >= 0 && m_nSortType <= 2) {
    // The three button ids must stay consecutive and in sort-type order: 3596 + 2 gives 3598,
    // kByTime. OnBtnClicked reverses this by subtracting.
    const UINT button = kByChannel + static_cast<UINT>(m_nSortType);
    if (CWnd* frame = GetFrameWnd()) frame->CheckRadioButton(kByChannel, kByTime, button);
    SortBy(m_nSortType);
  }
  UpdateRowIndicator();
}

void CTvEpgSearchResultPage::SortBy(int type) {
  if (!m_pResultList) return;
  // Display columns by order: channel, title, time; title, time, channel; time, channel, title.
  for (int column = 0; column < 3; ++column) m_pResultList->SetColumnOrder(column, (column + type) % 3);
  // The rows are the page's copies: the collection thread goes on merging meanwhile.
  static constexpr CEffectList::CompareFn kOrders[3] = {&ByChannel, &ByTitle, &ByTime};
  // Title sits between the other two orders, so its value depends on where the sort comes from:
  // from channel it is 1 - 0 = 1, from time 1 - 2 = -1, and sorting by title again gives 0.
  const int param = type == 0 ? -1 : type == 1 ? 1 - m_nSortType : 1;
  m_pResultList->SortItems(kOrders[type], param);
  m_nLastSortParam = param;
  // Updated only now because the parameter above is computed from the previous type.
  m_nSortType = type;
  UpdateRowIndicator();
}

void CTvEpgSearchResultPage::UpdateRowIndicator() {
  if (m_pRowLabel == nullptr) return;
  CString text;
  // The selection counts from 0 and is -1 for none, so the third of 12 rows reads "3 / 12" and no
  // selection reads "0 / 12".
  const int selected = m_pResultList ? m_pResultList->GetCurSel() : -1;
  text.Format(L"%d / %d", selected + 1, m_pResultList ? m_pResultList->GetItemCount() : 0);
  m_pRowLabel->SetWindowText(text);
  m_pRowLabel->Invalidate(FALSE);
}

void CTvEpgSearchResultPage::OpenSelectedEvent() {
  const GuideResult* result = m_pResultList ? ResultAt(m_pResultList->GetCurSel()) : nullptr;
  if (result == nullptr) return;
  // The entry page copies what it shows; this copy outlives a result page the step leaves.
  const CEpgEntry event(*result->event);
  CPageLinker* linker = GetLinker();
  if (!linker->ActivatePage(kEntryPage, 0)) return;
  if (auto* entry = dynamic_cast<CTvEpgEntryInfoPage*>(linker->GetActivePage())) entry->SetEpgEntry(&event);
}

// --- input ---

BOOL CTvEpgSearchResultPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kByChannel:
    case kByTitle:
    case kByTime: SortBy(static_cast<int>(id - kByChannel)); return TRUE;
    case kScrollUp:
    case kScrollDown:
      if (m_pResultList) m_pResultList->Scroll(id == kScrollUp ? -1 : 1);
      return TRUE;
    case zanti::ids::kBtnHome:
    // Home and Back drop the results; opening an entry keeps them, as it does not come through
    // here.
    case zanti::ids::kBtnBack: ClearResults(); return CMorlPage::OnBtnClicked(id);
    default: return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CTvEpgSearchResultPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd* focus = CWnd::GetFocus();
  const bool onList = m_pResultList && focus == m_pResultList.get();
  const PageHost* host = Host();
  CWnd* video = host != nullptr ? reinterpret_cast<CWnd*>(host->views.GetCurrentVideoWindow()) : nullptr;
  auto focusOn = [this](UINT id) {
    if (CWnd* ctrl = GetCtrl(id)) ctrl->SetFocus();
    return TRUE;
  };
  switch (key) {
    case VK_LEFT: return onList ? focusOn(kByChannel) : TRUE;
    case VK_RIGHT:
      if (!onList && m_pResultList) m_pResultList->SetFocus();
      return TRUE;
    case VK_UP:
    case VK_DOWN: {
      if (onList) return TRUE;
      // Up and Down form a ring with the video window: Up on the channel button goes to the video,
      // and Up again lands on the time button. Down runs the other way, and the title button in
      // between leaves the key to the base class.
      const UINT near = key == VK_UP ? kByChannel : kByTime, far = key == VK_UP ? kByTime : kByChannel;
      if (focus != nullptr && focus == GetCtrl(near) && video != nullptr) {
        video->SetFocus();
        return TRUE;
      }
      if (focus != nullptr && focus == video) return focusOn(far);
      break;
    }
    default: break;
  }
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

BOOL CTvEpgSearchResultPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kList) return FALSE;
    if (header->code == static_cast<UINT>(NM_CLICK)) {
      // The row opened is the list's current selection, not one looked up from the click position.
      OpenSelectedEvent();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
    if (header->code == static_cast<UINT>(LVN_ITEMCHANGED)) UpdateRowIndicator();
    return FALSE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}
