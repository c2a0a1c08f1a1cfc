// PageLinkerWizard.cpp: the set-up wizard's step lists of CPageLinker. While a wizard runs the
// page stack stays untouched; each step owns its page.
#include "ui/pages/framework/PageLinker.h"

#include <algorithm>
#include <new>

#include "platform/win/Wnd.h"
#include "ui/pages/framework/MorlPage.h"

// Both indices are checked, so null means there is no step at the position, which is also the
// state before any list is set (index 0 of no lists). The step stays owned by its list, so the
// pointer dies when that list is cleared or the step is erased.
WizardStep* CPageLinker::CurrentStep() const {
  if (m_nWizardList < 0 || m_nWizardList >= static_cast<int>(m_WizardLists.size())) return nullptr;
  const WizardStepList& list = m_WizardLists[static_cast<size_t>(m_nWizardList)];
  if (m_nWizardStep < 0 || m_nWizardStep >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(m_nWizardStep)].get();
}

std::vector<int> CPageLinker::GetWizardListPageIds(int i) const {
  std::vector<int> ids;
  if (i < 0 || i >= static_cast<int>(m_WizardLists.size())) return ids;
  for (const auto& step : m_WizardLists[static_cast<size_t>(i)]) ids.push_back(step->nPageId);
  return ids;
}

// LeaveStep sets the flag when a step is left, so the step being shown normally still reads false.
bool CPageLinker::IsWizardStepVisited(int list, int step) const {
  if (list < 0 || list >= static_cast<int>(m_WizardLists.size())) return false;
  const WizardStepList& steps = m_WizardLists[static_cast<size_t>(list)];
  return step >= 0 && step < static_cast<int>(steps.size()) && steps[static_cast<size_t>(step)]->bVisited;
}

namespace {
// Only the ids are stored here. A step's page is made when the step is first entered, so long
// lists cost no pages up front.
WizardStepList MakeStepList(const std::vector<int>& ids) {
  WizardStepList list;
  list.reserve(ids.size());
  for (int id : ids) list.push_back(std::make_unique<WizardStep>(id));
  return list;
}

// The first id acts as the name of a list: skipping, returning, the done check and block removal
// all match on it and ignore the later steps.
int FirstPageId(const WizardStepList& list) { return list.empty() ? 0 : list.front()->nPageId; }
}  // namespace

// --- building the lists ---

BOOL CPageLinker::AppendWizardLists(const WizardPageIdLists& lists) {
  // The new lists are built aside and the room for them is reserved before m_WizardLists changes,
  // so running out of memory leaves the existing lists as they were.
  try {
    std::vector<WizardStepList> made;
    made.reserve(lists.size());
    // Empty lists would leave a position without a step.
    for (const auto& ids : lists) {
      if (!ids.empty()) made.push_back(MakeStepList(ids));
    }
    // With the capacity in place the moves below cannot allocate, so the lists are taken all
    // together or not at all.
    m_WizardLists.reserve(m_WizardLists.size() + made.size());
    for (auto& list : made) m_WizardLists.push_back(std::move(list));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  return TRUE;
}

// Lists already present are kept and the new ones go behind them, while the position goes back to
// the very first step. On failure LeaveWizard drops the old lists as well.
BOOL CPageLinker::SetWizardLists(const WizardPageIdLists& lists) {
  if (!AppendWizardLists(lists)) {
    if (CWnd* wnd = GetFrameWnd(); wnd != nullptr && wnd->GetSafeHwnd() != nullptr) {
      wnd->MessageBox(L"Out of memory.", nullptr, MB_OK | MB_ICONSTOP);
    }
    LeaveWizard();
    return FALSE;
  }
  m_nWizardList = 0;
  m_nWizardStep = 0;
  return TRUE;
}

BOOL CPageLinker::AddWizardLists(const WizardPageIdLists& lists) { return AppendWizardLists(lists); }

BOOL CPageLinker::InsertWizardPage(int pageId) {
  if (m_nWizardList < 0 || m_nWizardList >= static_cast<int>(m_WizardLists.size())) return FALSE;
  try {
    WizardStepList& list = m_WizardLists[static_cast<size_t>(m_nWizardList)];
    // The new step goes directly behind the current one, so the position still names the same
    // step. At step 0 of {90, 40, 41}, inserting 87 gives {90, 87, 40, 41}.
    list.insert(list.begin() + m_nWizardStep + 1, std::make_unique<WizardStep>(pageId));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CPageLinker::InsertWizardList(const std::vector<int>& pageIds) {
  // An empty list is refused because each position must have a step; SkipToWizardList, for one,
  // takes front() of the list it finds.
  if (pageIds.empty() || m_nWizardList < 0 || m_nWizardList >= static_cast<int>(m_WizardLists.size())) {
    return FALSE;
  }
  try {
    m_WizardLists.insert(m_WizardLists.begin() + m_nWizardList + 1, MakeStepList(pageIds));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CPageLinker::RemoveNextWizardPage() {
  if (m_nWizardList < 0 || m_nWizardList >= static_cast<int>(m_WizardLists.size())) return FALSE;
  WizardStepList& list = m_WizardLists[static_cast<size_t>(m_nWizardList)];
  if (m_nWizardStep + 1 >= static_cast<int>(list.size())) return FALSE;
  // Erasing the step deletes its page too, if it has one. The current step lies before it and
  // keeps its index.
  list.erase(list.begin() + m_nWizardStep + 1);
  return TRUE;
}

BOOL CPageLinker::RemoveNextWizardList() {
  if (m_nWizardList + 1 >= static_cast<int>(m_WizardLists.size())) return FALSE;
  m_WizardLists.erase(m_WizardLists.begin() + m_nWizardList + 1);
  return TRUE;
}

// --- position ---

BOOL CPageLinker::IsFirstWizardPage() const { return m_nWizardList == 0 && m_nWizardStep == 0; }

BOOL CPageLinker::IsLastWizardList() const {
  return !m_WizardLists.empty() && m_nWizardList == static_cast<int>(m_WizardLists.size()) - 1;
}

BOOL CPageLinker::IsLastWizardPage() const {
  // The list check comes first because it also proves that m_nWizardList is a valid index for the
  // size lookup.
  return IsLastWizardList() &&
         m_nWizardStep == static_cast<int>(m_WizardLists[static_cast<size_t>(m_nWizardList)].size()) - 1;
}

BOOL CPageLinker::IsWizardListDone(int pageId) const {
  if (m_nWizardList <= 0) return FALSE;
  // The search runs backwards from the list before the current one, so with repeated first ids the
  // nearest earlier list decides. The current list does not count, even when all its steps were
  // visited.
  for (int i = m_nWizardList - 1; i >= 0; --i) {
    const WizardStepList& list = m_WizardLists[static_cast<size_t>(i)];
    if (FirstPageId(list) != pageId) continue;
    for (const auto& step : list) {
      if (!step->bVisited) return FALSE;
    }
    return TRUE;
  }
  return FALSE;
}

// Looks ahead in the order ActivateNextWizardPage walks, without moving or making a page. In {90,
// 40, 41}, {89} step 0 gives 40 and step 2 gives 89. A step that would refuse activation is still
// reported.
int CPageLinker::GetNextWizardPageId() const {
  if (m_nWizardList < 0 || m_nWizardList >= static_cast<int>(m_WizardLists.size())) return 0;
  const WizardStepList& list = m_WizardLists[static_cast<size_t>(m_nWizardList)];
  if (m_nWizardStep + 1 < static_cast<int>(list.size())) return list[static_cast<size_t>(m_nWizardStep) + 1]->nPageId;
  if (m_nWizardList + 1 < static_cast<int>(m_WizardLists.size())) {
    return FirstPageId(m_WizardLists[static_cast<size_t>(m_nWizardList) + 1]);
  }
  return 0;
}

BOOL CPageLinker::HasWizardPage(int pageId) const {
  // The search covers the whole current list, including steps already passed, and the lists after
  // it. Earlier lists are left out.
  for (size_t i = static_cast<size_t>(std::max(m_nWizardList, 0)); i < m_WizardLists.size(); ++i) {
    for (const auto& step : m_WizardLists[i]) {
      if (step->nPageId == pageId) return TRUE;
    }
  }
  return FALSE;
}

// --- entering and leaving steps ---

void CPageLinker::LeaveStep() {
  // Works on the current position, so callers run it before they change the indices. The flag is
  // set even when the step has no page.
  WizardStep* step = CurrentStep();
  if (step == nullptr) return;
  if (step->pPage) step->pPage->Deactivated();
  step->bVisited = 1;
}

// kEnterNoPage when the step's page cannot be made, kEnterRefused when it refuses activation.
CPageLinker::EnterResult CPageLinker::EnterStep(WizardStep* step, const CPageRecord* data) {
  // A page made on an earlier visit is used again, with the state it kept.
  if (!step->pPage) step->pPage = CreatePage(step->nPageId, 0);
  if (!step->pPage) return kEnterNoPage;
  step->pPage->SetWizardStep();
  // The data has to be in the page before Activated runs, since that is where the page can use it.
  if (data != nullptr) step->pPage->SetActivateData(*data);
  if (!step->pPage->Activated()) return kEnterRefused;
  InvalidateFrame();
  return kEnterOk;
}

// The left step's page comes back when the step ahead has no page, so that a page stays active.
void CPageLinker::RestorePosition(int list, int step) {
  // The indices go back first because CurrentStep reads them. Clearing the flag and activating the
  // page then undo what LeaveStep did.
  m_nWizardList = list;
  m_nWizardStep = step;
  if (WizardStep* current = CurrentStep(); current != nullptr && current->pPage) {
    current->bVisited = 0;
    current->pPage->Activated();
    InvalidateFrame();
  }
}

BOOL CPageLinker::StartWizard() {
  if (m_WizardLists.empty() || m_bWizardRunning) return FALSE;
  m_nWizardList = 0;
  m_nWizardStep = 0;
  WizardStep* step = CurrentStep();
  // The page is made before the stack page is deactivated, so when it cannot be made the stack
  // page simply stays active.
  if (!step->pPage) step->pPage = CreatePage(step->nPageId, 0);
  if (!step->pPage) return FALSE;
  CMorlPage* stackPage = GetPageAt(m_nCurrent);
  if (stackPage != nullptr) stackPage->Deactivated();
  step->pPage->SetWizardStep();
  if (step->pPage->Activated()) {
    // The wizard counts as running only after its first page has accepted activation; until then
    // the stack entry is still the active page.
    m_bWizardRunning = 1;
    InvalidateFrame();
    return TRUE;
  }
  if (stackPage != nullptr) stackPage->Activated();
  // The refused page is dropped but the lists stay, so a later StartWizard tries again with a new
  // page.
  step->pPage.reset();
  return FALSE;
}

BOOL CPageLinker::ActivateNextWizardPage(const CPageRecord* data) {
  if (CurrentStep() == nullptr) return FALSE;
  const WizardStepList& list = m_WizardLists[static_cast<size_t>(m_nWizardList)];
  // At the end of a list the data is dropped: it is meant for the next step of the same list.
  if (m_nWizardStep + 1 >= static_cast<int>(list.size())) return ActivateNextWizardList(nullptr);
  const int leftList = m_nWizardList;
  const int leftStep = m_nWizardStep;
  LeaveStep();
  ++m_nWizardStep;
  switch (EnterStep(CurrentStep(), data)) {
    case kEnterOk:
      return TRUE;
    case kEnterNoPage:
      RestorePosition(leftList, leftStep);
      return FALSE;
    case kEnterRefused:
      break;
  }
  // The refusing step is now the current one, so the nested call leaves it, marks it visited and
  // tries the one after it. Each call moves forward, which ends the recursion. The data is not
  // passed on to the later steps.
  if (m_nWizardStep + 1 < static_cast<int>(list.size())) return ActivateNextWizardPage(nullptr);
  return ActivateNextWizardList(nullptr);
}

BOOL CPageLinker::ActivateNextWizardList(const CPageRecord* data) {
  if (CurrentStep() == nullptr || IsLastWizardList()) return FALSE;
  const int leftList = m_nWizardList;
  const int leftStep = m_nWizardStep;
  LeaveStep();
  ++m_nWizardList;
  m_nWizardStep = 0;
  const EnterResult result = EnterStep(CurrentStep(), data);
  // Only a missing page moves the position back. After a refusal the position is already on the
  // new list and the result is FALSE.
  if (result == kEnterNoPage) RestorePosition(leftList, leftStep);
  return result == kEnterOk;
}

BOOL CPageLinker::SkipToWizardList(int pageId, const CPageRecord* data) {
  if (CurrentStep() == nullptr) return FALSE;
  int found = -1;
  // The search starts behind the current list, so it cannot go back, and a current list with the
  // same first id is not a match.
  for (int i = m_nWizardList + 1; i < static_cast<int>(m_WizardLists.size()); ++i) {
    if (FirstPageId(m_WizardLists[static_cast<size_t>(i)]) == pageId) {
      found = i;
      break;
    }
  }
  if (found < 0) return FALSE;
  WizardStep* target = m_WizardLists[static_cast<size_t>(found)].front().get();
  // Making the target's page before LeaveStep means a failure returns with the current step still
  // active and unmarked, so no position has to be restored.
  if (!target->pPage) target->pPage = CreatePage(target->nPageId, 0);
  if (!target->pPage) return FALSE;
  LeaveStep();
  m_nWizardList = found;
  m_nWizardStep = 0;
  return EnterStep(target, data) == kEnterOk;
}

// Steps back once: to the previous step of the list or the last step of the previous list.
// FALSE at the first step of the first list.
BOOL CPageLinker::StepBack() {
  if (m_nWizardStep > 0) {
    --m_nWizardStep;
    return TRUE;
  }
  if (m_nWizardList <= 0) return FALSE;
  --m_nWizardList;
  m_nWizardStep = static_cast<int>(m_WizardLists[static_cast<size_t>(m_nWizardList)].size()) - 1;
  return TRUE;
}

BOOL CPageLinker::ActivatePreviousWizardPage() { return ActivatePreviousWizardPageWithData(nullptr); }

BOOL CPageLinker::ActivatePreviousWizardPageWithData(const CPageRecord* data) {
  if (CurrentStep() == nullptr) return FALSE;
  // This case comes before the deactivation below because LeaveWizard deactivates the current page
  // itself.
  if (IsFirstWizardPage()) {
    LeaveWizard();
    return TRUE;
  }
  if (WizardStep* step = CurrentStep(); step->pPage) step->pPage->Deactivated();
  while (StepBack()) {
    WizardStep* step = CurrentStep();
    // A step without a page was never entered, for example in a list that SkipToWizardList jumped
    // over, so going back passes it by.
    if (!step->pPage) continue;
    if (data != nullptr) step->pPage->SetActivateData(*data);
    if (step->pPage->Activated()) {
      // The step is current again and counts as not yet left. Steps passed over on the way keep
      // their flags.
      step->bVisited = 0;
      InvalidateFrame();
      return TRUE;
    }
  }
  // No earlier step takes the focus: the wizard ends so that the page it left comes back.
  LeaveWizard();
  return FALSE;
}

BOOL CPageLinker::ReturnToWizardList(int pageId) {
  if (CurrentStep() == nullptr || IsFirstWizardPage()) return FALSE;
  if (WizardStep* step = CurrentStep(); step->pPage) step->pPage->Deactivated();
  m_nWizardStep = 0;
  // Clears the flags of each list it leaves and stops at the nearest earlier list that starts with
  // the id. The current list is not compared, and without a match the walk ends at list 0.
  for (;;) {
    for (auto& step : m_WizardLists[static_cast<size_t>(m_nWizardList)]) step->bVisited = 0;
    if (m_nWizardList == 0) break;
    --m_nWizardList;
    if (FirstPageId(m_WizardLists[static_cast<size_t>(m_nWizardList)]) == pageId) break;
  }
  WizardStep* first = CurrentStep();
  if (!first->pPage) first->pPage = CreatePage(first->nPageId, 0);
  if (first->pPage) {
    first->pPage->SetWizardStep();
    first->pPage->Activated();
  }
  first->bVisited = 0;
  InvalidateFrame();
  return TRUE;
}

// --- ending ---

void CPageLinker::WizardEnded() {
  // Without a frame window nothing is sent. The message is posted, so the frame handles it from
  // its message loop after the caller has returned.
  if (CWnd* wnd = GetFrameWnd(); wnd != nullptr && wnd->GetSafeHwnd() != nullptr) {
    ::PostMessage(wnd->GetSafeHwnd(), zanti::msg::kFirstRunWizard, 0, 1);
  }
}

void CPageLinker::LeaveWizard() {
  bool deactivated = false;
  // Remembers whether a step page was there to deactivate. Lists that were set but never entered
  // are dropped without activating the stack page a second time.
  if (WizardStep* step = CurrentStep(); step != nullptr && step->pPage) {
    step->pPage->Deactivated();
    deactivated = true;
  }
  // Clearing the lists deletes the steps and their pages, so Deactivated has to come before it.
  // The running flag is reset before the stack page is activated, so that page already counts as
  // the active one.
  m_WizardLists.clear();
  m_nWizardList = 0;
  m_nWizardStep = 0;
  m_bWizardRunning = 0;
  if (deactivated) {
    SelectActiveDevice();
    if (CMorlPage* page = GetPageAt(m_nCurrent)) page->Activated();
    InvalidateFrame();
  }
  WizardEnded();
}

// A block runs from a list that starts with pageId up to the next list that starts with it. n
// counts blocks from the one holding the position: 0 is the current block, 1 the next.
BOOL CPageLinker::RemoveWizardListBlock(int pageId, int n) {
  const int count = static_cast<int>(m_WizardLists.size());
  if (count == 0) return FALSE;
  // The index is clamped into the lists and then walked back to the start of the current block. In
  // {95}, {50}, {89}, {95}, {50}, {89}, {95} at list 1 it reaches 0; with n = 1 the block found is
  // lists 3 to 5.
  int start = std::min(std::max(m_nWizardList, 0), count - 1);
  while (start > 0 && FirstPageId(m_WizardLists[static_cast<size_t>(start)]) != pageId) --start;
  int i = -1;
  int skip = n;
  for (int k = start; k < count; ++k) {
    if (FirstPageId(m_WizardLists[static_cast<size_t>(k)]) != pageId) continue;
    if (skip-- == 0) {
      i = k;
      break;
    }
  }
  if (i < 0) return FALSE;
  int j = -1;
  for (int k = i + 1; k < count; ++k) {
    if (FirstPageId(m_WizardLists[static_cast<size_t>(k)]) == pageId) {
      j = k;
      break;
    }
  }
  // The last block has no following list to end it; it is left in place and the call still returns
  // TRUE.
  if (j < 0) return TRUE;
  if (m_nWizardList < i || m_nWizardList >= j) {
    m_WizardLists.erase(m_WizardLists.begin() + i, m_WizardLists.begin() + j);
    if (m_nWizardList >= j) m_nWizardList -= j - i;
    return TRUE;
  }
  // The current step lies inside the block, so its page is deactivated before the erase deletes
  // it.
  if (WizardStep* step = CurrentStep(); step != nullptr && step->pPage) step->pPage->Deactivated();
  m_WizardLists.erase(m_WizardLists.begin() + i, m_WizardLists.begin() + j);
  // The list that followed the block has moved down to index i. With i = 0 and j = 3, the old list
  // 3 is now list 0.
  m_nWizardList = i;
  m_nWizardStep = 0;
  if (i >= static_cast<int>(m_WizardLists.size())) {
    LeaveWizard();
    return TRUE;
  }
  WizardStep* first = CurrentStep();
  // A new page is made even when the step already holds one from an earlier visit.
  first->pPage = CreatePage(first->nPageId, 0);
  if (!first->pPage) return FALSE;
  first->pPage->SetWizardStep();
  first->pPage->Activated();
  return TRUE;
}
