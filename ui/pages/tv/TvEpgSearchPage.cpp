// TvEpgSearchPage.cpp: the guide search page.
#include "ui/pages/tv/TvEpgSearchPage.h"
#include "ui/pages/tv/PageMirror.h"

#include "app/config/CommandIds.h"
#include "app/skin/UiCtrlList.h"
#include "platform/win/WinUser.h"
#include "ui/controls/EditControl.h"
#include "ui/pages/framework/OsdFormats.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/media/ChangeTitlePage.h"
#include "ui/pages/tv/GuideSource.h"
#include "ui/pages/tv/TvEpgSearchResultPage.h"

using zanti::tv::GuideResult;
using zanti::tv::GuideResults;

namespace {

// Language value that turns the page right to left: the boxes' left edge moves from 432 to 358 and
// text is aligned right.
constexpr DWORD kArabic = 1025;
constexpr int kLogo = 2010, kTitle = 113;
constexpr int kAnyText = 332, kAgeFormat = 333, kNoKeywordText = 1026, kNothingFoundText = 1027, kCaption = 326;
constexpr int kGenreTexts[12] = {332, 264, 265, 266, 267, 268, 104, 270, 271, 272, 273, 274};
constexpr int kBoxWidth = 490, kBoxHeight = 55;
// Layout units moved per timer tick, before scaling to the window. The distance need not be a
// multiple of 50, because OnTimer snaps the rows to their targets on the last tick.
constexpr int kScrollStepUnits = 50;
constexpr UINT kScrollElapse = 30;
// The shared box pictures by slot.
constexpr int kBoxImages[11] = {2362, 2363, 2364, 2139, 2141, 2142, 2140, 2143, 2145, 2146, 2144};
// Only the face: the default skin's step-button pictures are as wide as a list column and
// would leave the box no room for its text; the box steps through its drop list instead.
constexpr size_t kShownImages = 3;
// Box tops by aspect class: from-date, to-date, from-hour, to-hour, genre, age.
constexpr std::array<int, 6> kTopsByAspect[4] = {
    {445, 617, 505, 677, 789, 901}, {426, 598, 486, 658, 770, 882}, {356, 528, 416, 588, 700, 812},
    {379, 551, 439, 611, 746, 858}};
// The order the box windows are made in (their tab order).
constexpr size_t kCreateOrder[6] = {0, 2, 1, 3, 4, 5};

// A deep copy: a result holds its event through a unique_ptr, so the list can't be copied by
// assignment. Every event must be non-null here.
GuideResults CopyResults(const GuideResults& results) {
  GuideResults copies;
  for (const GuideResult& r : results) copies.push_back({std::make_unique<CEpgEntry>(*r.event), r.frequency, r.serviceId});
  return copies;
}

}  // namespace

// The order of m_Boxes is a contract: the same index picks the top in kTopsByAspect, the entry in
// kCreateOrder and the box's place at the end of m_vecScrollRows.
CTvEpgSearchPage::CTvEpgSearchPage(CPageLinker* linker)
    : CMorlPage(kPageId, linker), m_Boxes{{{kFromDay, nullptr}, {kToDay, nullptr}, {kFromHour, nullptr},
                                           {kToHour, nullptr}, {kGenre, nullptr}, {kAge, nullptr}}} {}

// Destroys windows that still exist before the unique_ptr members free the combo objects behind
// them.
CTvEpgSearchPage::~CTvEpgSearchPage() {
  for (Box& box : m_Boxes) {
    if (box.combo && box.combo->GetSafeHwnd() != nullptr) box.combo->DestroyWindow();
  }
}

void CTvEpgSearchPage::InitLayout() {
  CMorlPage::InitLayout();
  // PageAspectIndex must give 0 to 3, since the table has four rows and the index isn't checked.
  // Index 2, for example, puts the from-date box at 356 and the to-date box at 528.
  m_nBoxTop = kTopsByAspect[zanti::pages::PageAspectIndex(*this)];
  m_nBoxLeft = zanti::pages::PageLanguage(*this) == kArabic ? 358 : 432;
}

// The resting place in layout units, ignoring any scrolling; callers pass it through ScaleRect to
// get window coordinates. With the default members, index 0 gives 432, 445, 922, 500.
CRect CTvEpgSearchPage::BoxRect(size_t index) const {
  return CRect(m_nBoxLeft, m_nBoxTop[index], m_nBoxLeft + kBoxWidth, m_nBoxTop[index] + kBoxHeight);
}

// Returns null for an unknown id, and also for a known one while the page is inactive, because
// Deactivated resets the combos.
CMorlComboBox* CTvEpgSearchPage::GetBox(UINT id) const {
  for (const Box& box : m_Boxes) {
    if (box.id == id) return box.combo.get();
  }
  return nullptr;
}

// Works in a fixed order: the combos are filled first, then their windows are created, then the
// scroll rows are built from them, and last the kept criteria are put back.
BOOL CTvEpgSearchPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  // Right to left the skin's buttons stand mirrored, like the page's own parts.
  zanti::pages::tv::MirrorSkinControls(*this);
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kTitle);
  // Entry 0 of the age box means any age, so entry n stands for element n - 1: entry 2 is 15.
  // RestoreCriteria and PreWindowProc both rely on this shift.
  m_vecAgeValues = {18, 15, 12, 9};
  // Not owned, and null when the skin has no such edit, so its users test it first.
  m_pKeywordEdit = dynamic_cast<CEditControl*>(GetCtrl(kKeywordEdit));
  if (m_pKeywordEdit != nullptr) m_pKeywordEdit->SetFocus();
  CDC* dc = GetFrameDC();
  for (size_t i = 0; i < kShownImages; ++i) m_arrImages[i] = LoadBitmapById(dc, kBoxImages[i]);
  ReleaseFrameDC(dc);
  // The font may be left from an earlier activation and has to be released before a new one is
  // created in the same object. The size is in tenths of a point, so 200 is 20 points.
  m_Font.DeleteObject();
  m_Font.CreatePointFont(200, L"MS Shell Dlg");
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;

  // Kept in a member so that Criteria() counts days from the same moment the date entries were
  // built from, even if midnight passes while the page is open.
  m_tmBase = CTime::GetCurrentTime().GetTime();
  const int64_t midnight = zanti::tv::LocalMidnight(m_tmBase);
  CResHolder* res = GetResHolder();
  for (Box& box : m_Boxes) {
    if (box.combo && box.combo->GetSafeHwnd() != nullptr) box.combo->DestroyWindow();
    box.combo = std::make_unique<CMorlComboBox>();
    CMorlComboBox& combo = *box.combo;
    combo.SetControlSize(kBoxWidth, kBoxHeight);
    combo.m_bOwnImages = FALSE;  // the six boxes share the page's pictures
    for (size_t i = 0; i < kShownImages; ++i) combo.SetImage(static_cast<int>(i), m_arrImages[i].get());
    if (rtl) {
      combo.m_bRightToLeft = TRUE;
      combo.m_nTextFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
    }
    if (box.id == kFromDay || box.id == kToDay) {
      for (const CString& date : zanti::tv::GuideDateEntries(CTime(m_tmBase))) combo.AddString(date);
    } else if (box.id == kFromHour || box.id == kToHour) {
      // Entry positions equal the hour, 0 to 23, so the selection index is stored directly as the
      // hour.
      for (int hour = 0; hour < 24; ++hour) combo.AddString(CTime(midnight + hour * 3600).Format(L"%H: %M"));
    } else if (box.id == kGenre) {
      // PreWindowProc reads the genre back from the item data, while RestoreCriteria uses it as a
      // position. The entries must therefore stay in this order, with data equal to position.
      for (int i = 0; i < 12; ++i) combo.SetItemData(combo.AddString(zanti::pages::SkinText(res, kGenreTexts[i])), i);
    } else {
      combo.AddString(zanti::pages::SkinText(res, kAnyText));
      for (int age : m_vecAgeValues) {
        combo.AddString(zanti::pages::FormatSkinNumber(zanti::pages::SkinText(res, kAgeFormat), age));
      }
    }
    // Matches the initial values of m_nFromDay and m_nToDay, a window of one day; RestoreCriteria
    // replaces it below with the kept choices.
    combo.SetCurSel(box.id == kToDay ? 1 : 0);
  }
  if (rtl && m_pKeywordEdit != nullptr) {
    m_pKeywordEdit->m_bRightToLeft = TRUE;
    m_pKeywordEdit->m_nTextFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  }
  for (size_t index : kCreateOrder) {
    CMorlComboBox& combo = *m_Boxes[index].combo;
    CRect window;
    ScaleRect(BoxRect(index), window);
    if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), m_Boxes[index].id)) {
      // Undoes a half-finished activation. Deactivated copes with combos that have no window yet.
      Deactivated();
      return FALSE;
    }
    combo.EnableWindow(TRUE);
    combo.ShowWindow(SW_SHOW);
    combo.SetControlFont(&m_Font);
  }
  if (auto* button = dynamic_cast<CCommonControl*>(GetCtrl(kKeywordButton))) button->m_nTextFormat |= DT_CENTER;
  BuildScrollRows();
  RestoreCriteria();
  return TRUE;
}

// The timer goes first so that no tick meets cleared rows, and the boxes go before the font and
// pictures they use. Criteria, keyword and results are left alone for the next activation.
void CTvEpgSearchPage::Deactivated() {
  if (m_nScrollTimer != 0) KillTimer(m_nScrollTimer);
  m_nScrollTimer = 0;
  for (Box& box : m_Boxes) {
    if (box.combo && box.combo->GetSafeHwnd() != nullptr) box.combo->DestroyWindow();
    box.combo.reset();
  }
  m_vecScrollRows.clear();
  m_pKeywordEdit = nullptr;
  m_Font.DeleteObject();
  for (auto& image : m_arrImages) image.reset();
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// Needs all six combos to exist, as the GetBox results are used without a test.
void CTvEpgSearchPage::RestoreCriteria() {
  if (m_pKeywordEdit != nullptr) m_pKeywordEdit->SetText(m_strKeyword);
  GetBox(kFromDay)->SetCurSel(m_nFromDay);
  GetBox(kToDay)->SetCurSel(m_nToDay);
  GetBox(kFromHour)->SetCurSel(m_nFromHour);
  GetBox(kToHour)->SetCurSel(m_nToHour);
  // Turns the stored limit back into a position: 12 is element 2, so entry 3 is selected. A limit
  // of 0, or one not in the list, selects entry 0.
  int age = 0;
  for (size_t i = 0; i < m_vecAgeValues.size(); ++i) {
    if (static_cast<unsigned>(m_vecAgeValues[i]) == m_nAgeLimit) {
      age = static_cast<int>(i) + 1;
      break;
    }
  }
  GetBox(kAge)->SetCurSel(age);
  GetBox(kGenre)->SetCurSel(m_nGenre);
}

void CTvEpgSearchPage::ReadKeyword() {
  if (m_pKeywordEdit != nullptr) m_pKeywordEdit->GetWindowText(m_strKeyword);
}

// Built from the members, not from the controls, so it also works while the boxes don't exist.
zanti::tv::GuideCriteria CTvEpgSearchPage::Criteria() const {
  zanti::tv::GuideCriteria c;
  c.base = m_tmBase;
  c.fromDay = m_nFromDay;
  c.toDay = m_nToDay;
  c.fromHour = m_nFromHour;
  c.toHour = m_nToHour;
  c.genre = m_nGenre;
  c.ageLimit = m_nAgeLimit;
  c.keyword = m_strKeyword;
  return c;
}

// An empty keyword is refused whatever the other criteria are, and the previous results stay. A
// search without hits replaces them with an empty list and remains on this page.
void CTvEpgSearchPage::RunSearch() {
  const PageHost* host = Host();
  CResHolder* res = GetResHolder();
  auto tell = [&](int text) {
    if (host != nullptr) {
      host->boxes.ShowMessageBox(zanti::pages::SkinText(res, text), zanti::pages::SkinText(res, kCaption), MB_OK,
                                 nullptr, FALSE);
    }
  };
  if (m_strKeyword.IsEmpty()) {
    tell(kNoKeywordText);
    return;
  }
  m_vecResults = zanti::tv::SearchGuide(Criteria(), zanti::tv::CurrentGuideProgramList(*this), zanti::tv::PageGuideLists(*this));
  if (m_vecResults.empty()) {
    tell(kNothingFoundText);
    return;
  }
  CPageLinker* linker = GetLinker();
  // The result page has to be active before GetActivePage can return it. It receives its own
  // copies, so m_vecResults here stays complete for GetResults.
  if (!linker->ActivatePage(kResultPage, 0)) return;
  if (auto* page = dynamic_cast<CTvEpgSearchResultPage*>(linker->GetActivePage())) page->SetResults(CopyResults(m_vecResults));
}

// --- scrolling the criteria on small layouts ---

void CTvEpgSearchPage::BuildScrollRows() {
  // An empty list also means that this layout doesn't scroll; the scroll, Draw and OnSize code
  // tests for that.
  m_vecScrollRows.clear();
  CUiCtrlList* list = GetCtrlList();
  if (list == nullptr || list->FindCtrlIndex(kScrollDown) < 0 || list->FindCtrlIndex(kScrollUp) < 0) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    const UiCtrlDesc* desc = list->GetAt(i);
    // Takes ids 3574 and 3577 to 3594. The gap leaves out the search and back buttons, 3575 and
    // 3576, which must stay in place while the criteria move.
    const bool member = desc->id == static_cast<int>(kKeywordButton) ||
                        (desc->id >= static_cast<int>(kKeywordButton) + 3 && desc->id <= static_cast<int>(kAge));
    if (!member) continue;
    const CRect r(desc->x, desc->y, desc->x + desc->width, desc->y + desc->height);
    m_vecScrollRows.push_back({GetCtrl(static_cast<UINT>(desc->id)), r, r, i});
  }
  // The visible band runs from the top of the search button to the top of the scroll-up button.
  m_nBandTop = list->GetAt(list->FindCtrlIndex(kSearch)) != nullptr ? list->GetAt(list->FindCtrlIndex(kSearch))->y : 0;
  m_nBandBottom = list->GetAt(list->FindCtrlIndex(kScrollUp))->y;
  // The boxes must come last and in m_Boxes order, because Draw and OnSize count back from the
  // end: with 14 rows, box 0 is row 14 - 6 + 0 = 8.
  for (size_t i = 0; i < m_Boxes.size(); ++i) {
    m_vecScrollRows.push_back({m_Boxes[i].combo.get(), BoxRect(i), BoxRect(i), -1});
  }
  for (const CriteriaScrollRow& row : m_vecScrollRows) {
    if (row.window != nullptr && row.current.bottom > m_nBandBottom) row.window->ShowWindow(SW_HIDE);
  }
}

// Moves the targets a whole band at once and lets OnTimer bring the current places after them. A
// band from 300 to 800 is 500 units, so ten ticks at 30 ms. The button stays disabled until the
// rows arrive.
void CTvEpgSearchPage::StartScroll(int step, UINT button) {
  const int band = m_nBandBottom - m_nBandTop;
  for (CriteriaScrollRow& row : m_vecScrollRows) row.target.OffsetRect(0, step < 0 ? -band : band);
  m_nScrollStep = step;
  m_nScrollButton = button;
  m_nScrollTimer = SetTimer(kScrollTimerId, kScrollElapse);
  EnableCtrl(button, FALSE);
}

void CTvEpgSearchPage::ScrollCriteriaDown() {
  // A nonzero timer means a scroll is under way, and a second one would shift the targets again.
  // The last row is the age box; once it lies inside the band there is nothing further down.
  if (m_vecScrollRows.empty() || m_nScrollTimer != 0 || InsideBand(m_vecScrollRows.back().current)) return;
  StartScroll(-kScrollStepUnits, kScrollDown);
}

void CTvEpgSearchPage::ScrollCriteriaUp() {
  // The first row decides here: when it is inside the band, the criteria are already at the top.
  if (m_vecScrollRows.empty() || m_nScrollTimer != 0 || InsideBand(m_vecScrollRows.front().current)) return;
  StartScroll(kScrollStepUnits, kScrollUp);
}

void CTvEpgSearchPage::OnTimer(UINT_PTR id) {
  if (id != kScrollTimerId || m_nScrollTimer == 0) {
    CMorlPage::OnTimer(id);
    return;
  }
  // All rows move by the same amount, so the first one's distance tells when the whole set has
  // arrived.
  CriteriaScrollRow& first = m_vecScrollRows.front();
  const bool down = m_nScrollStep < 0;
  const int next = first.current.bottom + m_nScrollStep;
  // Example: from bottom 500 to target 80 in steps of -50, the rows stand at 100 after eight
  // ticks; the next would be 50, past the target, so they are set to 80 exactly.
  const bool arrives = down ? next <= first.target.bottom : next >= first.target.bottom;
  CUiCtrlList* list = GetCtrlList();
  for (CriteriaScrollRow& row : m_vecScrollRows) {
    if (arrives) {
      row.current = row.target;
    } else {
      row.current.OffsetRect(0, m_nScrollStep);
    }
    // Skin controls carry their place in the description too, so it must follow the window.
    // Criteria boxes have index -1 and skip this.
    if (UiCtrlDesc* desc = row.descIndex >= 0 && list != nullptr ? list->GetAt(row.descIndex) : nullptr) desc->y = row.current.top;
    if (row.window == nullptr || row.window->GetSafeHwnd() == nullptr) continue;
    // A row shows only when it lies wholly inside the band, so a partly covered one is hidden
    // during the movement.
    row.window->ShowWindow(InsideBand(row.current) ? SW_SHOW : SW_HIDE);
    CRect window;
    ScaleRect(row.current, window);
    row.window->MoveWindow(&window, TRUE);
  }
  if (CWnd* frame = GetFrameWnd()) frame->Invalidate(FALSE);
  if (arrives) {
    KillTimer(m_nScrollTimer);
    m_nScrollTimer = 0;
    EnableCtrl(m_nScrollButton, TRUE);
  }
}

// --- painting ---

void CTvEpgSearchPage::Draw(CDC* dc, const CRect& rect) {
  // The page is painted first, because the boxes then capture what lies behind them from the same
  // dc.
  CMorlPage::Draw(dc, rect);
  for (size_t i = 0; i < m_Boxes.size(); ++i) {
    CMorlComboBox* combo = m_Boxes[i].combo.get();
    if (combo == nullptr || combo->GetSafeHwnd() == nullptr) continue;
    CRect box = BoxRect(i);
    // Uses the scrolled place when there are scroll rows; BoxRect would give the background of the
    // resting place.
    if (!m_vecScrollRows.empty()) box = m_vecScrollRows[m_vecScrollRows.size() - m_Boxes.size() + i].current;
    if (rect.right <= box.left || box.top >= rect.bottom) continue;
    const POINT at{box.left, box.top};
    combo->CaptureBackground(dc, &at);
    combo->Invalidate(FALSE);
  }
}

void CTvEpgSearchPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  for (size_t i = 0; i < m_Boxes.size(); ++i) {
    CMorlComboBox* combo = m_Boxes[i].combo.get();
    if (combo == nullptr || combo->GetSafeHwnd() == nullptr) continue;
    CRect box = BoxRect(i);
    // Keeps a resize from throwing scrolled boxes back to their resting places.
    if (!m_vecScrollRows.empty()) box = m_vecScrollRows[m_vecScrollRows.size() - m_Boxes.size() + i].current;
    CRect window;
    ScaleRect(box, window);
    combo->MoveWindow(&window, TRUE);
  }
}

// --- input ---

BOOL CTvEpgSearchPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kKeywordButton: {
      CPageLinker* linker = GetLinker();
      if (linker->ActivatePage(kKeywordPage, 0) == 1) {
        if (auto* page = dynamic_cast<CChangeTitlePage*>(linker->GetActivePage())) page->SetEditText(&m_strKeyword, nullptr);
      }
      return TRUE;
    }
    case kSearch: RunSearch(); return TRUE;
    case kBack: GetLinker()->ActivatePreviousPage(); return TRUE;
    case kScrollDown: ScrollCriteriaDown(); return TRUE;
    case kScrollUp: ScrollCriteriaUp(); return TRUE;
    // These two drop the results before the base class handles the button; kBack above returns to
    // the previous page and keeps them.
    case zanti::ids::kBtnHome:
    case zanti::ids::kBtnBack: ClearResultLists(); return CMorlPage::OnBtnClicked(id);
    default: return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CTvEpgSearchPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    const UINT code = HIWORD(wParam), id = LOWORD(wParam);
    if (code == 1) {
      const CMorlComboBox* box = GetBox(id);
      // Ids that aren't criteria boxes give -1 and change nothing. Code 1 still goes on to the
      // base class, unlike code 0x200, which ends here.
      const int sel = box != nullptr ? box->GetCurSel() : -1;
      if (sel >= 0) {
        switch (id) {
          case kFromDay: m_nFromDay = sel; break;
          case kToDay: m_nToDay = sel; break;
          case kFromHour: m_nFromHour = sel; break;
          case kToHour: m_nToHour = sel; break;
          case kGenre: m_nGenre = static_cast<int>(box->GetItemData(sel)); break;
          case kAge:
            // Entry 0 means no limit and is stored as 0; entry 2 gives element 1, which is 15. An
            // entry past the list also gives 0.
            m_nAgeLimit = sel == 0 || static_cast<size_t>(sel) > m_vecAgeValues.size()
                              ? 0
                              : static_cast<unsigned>(m_vecAgeValues[static_cast<size_t>(sel - 1)]);
            break;
          default: break;
        }
      }
    } else if (code == 0x200) {
      // Typed text reaches m_strKeyword here, and RunSearch reads that member, not the edit.
      if (id == kKeywordEdit) ReadKeyword();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CTvEpgSearchPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd* focus = CWnd::GetFocus();
  const PageHost* host = Host();
  CWnd* video = host != nullptr ? reinterpret_cast<CWnd*>(host->views.GetCurrentVideoWindow()) : nullptr;
  CWnd* search = GetCtrl(kSearch);
  CWnd* back = GetCtrl(kBack);
  // The page is navigated as two columns: back, video and search on the left from top to bottom,
  // the criteria on the right. The null test keeps a missing focus from matching a missing
  // control.
  const bool leftColumn = focus != nullptr && (focus == search || focus == back || focus == video);
  // Reports the key as handled even when the target is missing, so focus then stays where it is.
  auto focusOn = [](CWnd* w) {
    if (w != nullptr) w->SetFocus();
    return TRUE;
  };
  const bool scrolls = GetCtrl(kScrollUp) != nullptr;
  switch (key) {
    case VK_LEFT: return leftColumn ? TRUE : focusOn(search);
    case VK_RIGHT:
      if (!leftColumn) return TRUE;
      // The edit can be scrolled out of the band and hidden; the genre box takes the focus
      // instead.
      if (m_pKeywordEdit != nullptr && m_pKeywordEdit->IsWindowVisible()) return focusOn(m_pKeywordEdit);
      return focusOn(GetBox(kGenre));
    case VK_UP:
      if (focus == nullptr) break;
      if (focus == search) return focusOn(video);
      if (focus == video) return focusOn(back);
      // To-hour and genre are the neighbours where the criteria split between the two scroll
      // positions, so crossing between them scrolls as well. The scroll call does nothing if the
      // rows are already there.
      if (focus == GetBox(kGenre) && scrolls) {
        ScrollCriteriaUp();
        return focusOn(GetBox(kToHour));
      }
      if (focus == m_pKeywordEdit) return TRUE;
      break;
    case VK_DOWN:
      if (focus == nullptr) break;
      if (focus == back) return focusOn(video);
      if (focus == video) return focusOn(search);
      if (focus == GetBox(kToHour) && scrolls) {
        ScrollCriteriaDown();
        return focusOn(GetBox(kGenre));
      }
      if (focus == GetBox(kAge)) return TRUE;
      break;
    default: break;
  }
  return CMorlPage::OnKeyDown(key, repeat, flags);
}
