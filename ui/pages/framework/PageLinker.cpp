// PageLinker.cpp: the page stack, its activation order and the memento store.
#include "ui/pages/framework/PageLinker.h"

#include <algorithm>
#include <cwchar>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/Logger.h"
#include "platform/win/Wnd.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/VideoWnd.h"

using ZANTITV::LOG::Logger;

// --- CZantiMemento ---

BOOL CZantiMemento::Add(LPCWSTR pageName, LPCWSTR mementoName, std::unique_ptr<CObject> object) {
  // Both names must fit with their terminator, since wcscpy below checks no length. On refusal the
  // object is destroyed with the parameter, so the caller does not get it back.
  if (pageName == nullptr || mementoName == nullptr) return FALSE;
  if (wcslen(pageName) >= kNameChars || wcslen(mementoName) >= kNameChars) return FALSE;
  MementoEntry& entry = m_Entries.emplace_back();
  wcscpy(entry.szPageName, pageName);
  wcscpy(entry.szMementoName, mementoName);
  entry.pObject = std::move(object);
  return TRUE;
}

// Gives the oldest entry of the page, one per call: Add keeps duplicates, so two mementos stored
// for a page come back in the order they were stored. Without a match both outputs stay untouched.
BOOL CZantiMemento::Take(LPCWSTR pageName, WCHAR (&mementoName)[kNameChars], std::unique_ptr<CObject>& object) {
  if (pageName == nullptr) return FALSE;
  for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
    if (wcscmp(it->szPageName, pageName) != 0) continue;
    wcscpy(mementoName, it->szMementoName);
    object = std::move(it->pObject);
    m_Entries.erase(it);
    return TRUE;
  }
  return FALSE;
}

// --- WizardStep ---

WizardStep::WizardStep(int pageId) : nPageId(pageId) {}
WizardStep::~WizardStep() = default;

// --- CPageLinker ---

CPageLinker::CPageLinker(const PageHost* host, PageMaker builtPages)
    : m_pHost(host),
      m_pMemento(std::make_unique<CZantiMemento>()),
      m_pLogger(ZANTITV::LOG::GetLogger(L"CPageLinker")),
      m_BuiltPages(std::move(builtPages)),
      m_PageMaker(m_BuiltPages) {}

// Pages go first, while the memento store and the logger still exist for their destructors; the
// logger is released last.
CPageLinker::~CPageLinker() {
  RemoveAllPages();
  m_WizardLists.clear();
  m_pMemento.reset();
  if (m_pLogger != nullptr) ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

// A stand-in given by a test stands in front of the frame's own.
CWnd* CPageLinker::GetFrameWnd() const {
  return m_pHostWnd != nullptr ? m_pHostWnd : m_pHost != nullptr ? &m_pHost->window : nullptr;
}
CResHolder* CPageLinker::GetResHolder() const {
  return m_pHostRes != nullptr ? m_pHostRes : m_pHost != nullptr ? m_pHost->config.GetResHolder() : nullptr;
}
CMorlConfigure* CPageLinker::GetConfigure() const {
  return m_pHostConfig != nullptr ? m_pHostConfig : m_pHost != nullptr ? m_pHost->config.GetConfigure() : nullptr;
}
CMorlControl* CPageLinker::GetControl() const {
  return m_pHostControl != nullptr ? m_pHostControl : m_pHost != nullptr ? m_pHost->config.GetMorlControl() : nullptr;
}
int CPageLinker::GetAspectClass() const {
  // Without a host the answer is 0, which is also the class of a 5:4 screen, so callers cannot
  // tell the two apart.
  return m_pHost != nullptr ? m_pHost->views.GetAspectRatioType() : 0;
}
// The device the user chose as active becomes current again once the wizard is left.
void CPageLinker::SelectActiveDevice() {
  if (m_pHost != nullptr) m_pHost->views.SelectActiveDevice();
}

void CPageLinker::InvalidateFrame() const {
  CWnd* wnd = GetFrameWnd();
  if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) wnd->Invalidate(TRUE);
}

// --- factory ---

bool CPageLinker::IsPageBuilt(int pageId) {
  const PageClassSpec* spec = FindPageClass(pageId);
  // The answer comes from really making a page, which is destroyed again at the end of the
  // expression. It asks m_BuiltPages, not the m_PageMaker that CreatePage uses.
  return spec != nullptr && m_BuiltPages && m_BuiltPages(*spec, this) != nullptr;
}

std::unique_ptr<CMorlPage> CPageLinker::CreatePage(int pageId, int param) {
  const PageClassSpec* spec = FindPageClass(pageId);
  if (spec == nullptr) return nullptr;
  std::unique_ptr<CMorlPage> page;
  // Only a lack of memory becomes a null page; any other exception passes on to the caller.
  try {
    if (m_PageMaker) page = m_PageMaker(*spec, this);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!page) return nullptr;
  // The parameter is set before LoadSettings so that the page can already use it there.
  // ActivatePage keeps the same order for a page it takes from the stack.
  page->SetActivateParam(param);
  page->LoadSettings();
  return page;
}

// --- the active page ---

CMorlPage* CPageLinker::GetActivePage() const {
  if (m_bWizardRunning) {
    WizardStep* step = CurrentStep();
    return step != nullptr ? step->pPage.get() : nullptr;
  }
  return GetPageAt(m_nCurrent);
}

int CPageLinker::GetActivePageId() const {
  // The id is read from the step, not from its page, so it is known even while GetActivePage
  // answers null because the step has no page.
  if (m_bWizardRunning) {
    WizardStep* step = CurrentStep();
    return step != nullptr ? step->nPageId : 0;
  }
  CMorlPage* page = GetPageAt(m_nCurrent);
  return page != nullptr ? page->GetPageId() : 0;
}

// --- stack ---

CMorlPage* CPageLinker::GetPageAt(int index) const {
  // An empty stack has m_nCurrent at -1, which ends here as null; callers therefore pass
  // m_nCurrent without testing it.
  if (index < 0 || index >= static_cast<int>(m_Pages.size())) return nullptr;
  return m_Pages[static_cast<size_t>(index)];
}

int CPageLinker::CountPageEntries(int pageId) const {
  int count = 0;
  for (CMorlPage* page : m_Pages) {
    if (page->GetPageId() == pageId) ++count;
  }
  return count;
}

int CPageLinker::FindPageEntry(int pageId, int n) const {
  for (size_t i = 0; i < m_Pages.size(); ++i) {
    // n counts from 0 and goes down only on a match: with ids 10, 20, 10 and n = 1, the first 10
    // uses up the count and index 2 is returned.
    if (m_Pages[i]->GetPageId() == pageId && n-- == 0) return static_cast<int>(i);
  }
  return -1;
}

// Erases the entry, deleting its page when no other entry holds that page and it is not keep.
// Entries are counted by page, not by id: an alias id makes a new page with its target's id.
void CPageLinker::DropEntry(int index, const CMorlPage* keep) {
  // The index must be valid, and m_nCurrent is left as it was: every caller sets it right itself.
  CMorlPage* page = m_Pages[static_cast<size_t>(index)];
  m_Pages.erase(m_Pages.begin() + index);
  const bool last = std::find(m_Pages.begin(), m_Pages.end(), page) == m_Pages.end();
  if (last && page != keep) delete page;
}

BOOL CPageLinker::AppendPage(CMorlPage* page) {
  // At the limit the oldest page above home goes. With limit 4 and H, A, B, C, A is dropped,
  // m_nCurrent becomes 2 (still C), and the new page lands at index 3.
  if (static_cast<int>(m_Pages.size()) >= m_nDepthLimit && m_Pages.size() > 1) {
    // The page being opened may itself be entry 1; without keep it would be deleted here and then
    // pushed as a dangling pointer.
    DropEntry(1, page);
    m_nCurrent = static_cast<int>(m_Pages.size()) - 1;
  }
  m_Pages.push_back(page);
  return TRUE;
}

BOOL CPageLinker::InsertPage(CMorlPage* page, int index, BOOL trim) {
  const int size = static_cast<int>(m_Pages.size());
  // Index 0 is refused so that home stays at the bottom. After FALSE the stack has not taken the
  // page, and the caller must still delete it if it made it.
  if (index >= size || index >= m_nDepthLimit || index == 0) return FALSE;
  if (m_nCurrent >= index) {
    m_Pages.insert(m_Pages.begin() + index, page);
    ++m_nCurrent;
    if (trim && static_cast<int>(m_Pages.size()) > m_nDepthLimit) ActivatePreviousPage();
    return TRUE;
  }
  m_Pages.insert(m_Pages.begin() + index, page);
  if (trim) {
    while (static_cast<int>(m_Pages.size()) > m_nDepthLimit) {
      DropEntry(static_cast<int>(m_Pages.size()) - 1, page);
    }
  }
  return TRUE;
}

BOOL CPageLinker::RemovePageAt(int index) {
  if (index < 0 || index >= static_cast<int>(m_Pages.size())) return FALSE;
  DropEntry(index, nullptr);
  // The last entry becomes current whichever one was removed, and -1 when none is left. No page is
  // activated or deactivated here, so that is up to the caller.
  m_nCurrent = static_cast<int>(m_Pages.size()) - 1;
  return TRUE;
}

void CPageLinker::RemoveAllPages() {
  for (int i = static_cast<int>(m_Pages.size()) - 1; i >= 0; --i) RemovePageAt(i);
  m_Pages.clear();
  m_nCurrent = -1;
}

// --- navigation ---

BOOL CPageLinker::ActivatePage(int pageId, int param) { return ActivatePage(pageId, nullptr, param); }

BOOL CPageLinker::ActivatePage(int& pageId, const CPageRecord* data, int param) {
  CMorlPage* page = nullptr;
  if (CountPageEntries(pageId) > 0) {
    // A page already on the stack is not made again: the same object gets a second entry, which is
    // why DropEntry looks for other holders before deleting.
    page = GetPageAt(FindPageEntry(pageId, 0));
    if (page == nullptr) return FALSE;
    page->SetActivateParam(param);
    page->LoadSettings();
  } else {
    page = CreatePage(pageId, param).release();
    if (page == nullptr) return FALSE;
  }
  AppendPage(page);
  // Read after AppendPage, because dropping an entry at the limit moves the current page down by
  // one.
  const int previous = m_nCurrent;
  if (CMorlPage* old = GetPageAt(previous)) old->Deactivated();
  m_nCurrent = static_cast<int>(m_Pages.size()) - 1;
  CMorlPage* current = GetPageAt(m_nCurrent);
  if (data != nullptr) current->SetActivateData(*data);
  if (current->Activated()) {
    InvalidateFrame();
    return TRUE;
  }
  Logger::Warn(m_pLogger, L"ActivatePage() fail. (Page ID = %d)", pageId);
  if (previous < 1) Logger::Warn(m_pLogger, L"Load first page(Main Page) fail.");
  // The refused page leaves the stack in every case, so that no page without its controls stays
  // current: the previous page (the home page too) comes back, and a refused first page leaves
  // the stack empty.
  RemovePageAt(m_nCurrent);
  if (previous < 0) return FALSE;
  m_nCurrent = previous;
  if (CMorlPage* back = GetPageAt(m_nCurrent)) {
    if (data != nullptr) back->SetActivateData(*data);
    back->Activated();
  }
  return FALSE;
}

BOOL CPageLinker::ReplaceActivatedPage(int pageId) {
  if (m_nCurrent < 1 || m_Pages.size() == 1) return FALSE;
  CMorlPage* page = GetPageAt(FindPageEntry(pageId, 0));
  const bool fromStack = page != nullptr;
  if (!fromStack) page = CreatePage(pageId, 0).release();
  if (page == nullptr) return FALSE;
  // The new page goes under the current one, then stepping back removes the old. With H, A and new
  // page B: H, B, A with A current, then B is activated and A dropped, leaving H, B. No trimming
  // is asked for, as the extra entry is gone after the step.
  if (!InsertPage(page, m_nCurrent, FALSE)) {
    if (fromStack) {
      Logger::Warn(m_pLogger, L"ReplaceActivatedPage() gets page reference and inserting failed!!");
    } else {
      Logger::Warn(m_pLogger, L"ReplaceActivatedPage() creates page and inserting failed!!");
      // Only a page made here is deleted; one found on the stack still belongs to its entry.
      delete page;
    }
    return FALSE;
  }
  ActivatePreviousPage();
  return TRUE;
}

BOOL CPageLinker::ActivatePreviousPage() {
  if (m_bWizardRunning) return ActivatePreviousWizardPage();
  if (m_Pages.size() == 1) return FALSE;
  // Goes down until a page accepts. With H, A, B and A refusing, B is dropped, then A is
  // deactivated and dropped as well once H has been tried. If home refuses too, it stays as the
  // only entry and the result is FALSE.
  while (m_nCurrent > 0) {
    if (CMorlPage* page = GetPageAt(m_nCurrent)) page->Deactivated();
    --m_nCurrent;
    CMorlPage* page = GetPageAt(m_nCurrent);
    const BOOL ok = page != nullptr && page->Activated();
    DropEntry(m_nCurrent + 1, nullptr);
    if (ok) {
      InvalidateFrame();
      return TRUE;
    }
    Logger::Warn(m_pLogger, L"ActivatePreviousPage() activated page failed!! (Page ID = %d)",
                 page != nullptr ? page->GetPageId() : 0);
  }
  return FALSE;
}

void CPageLinker::ActivateMainPage() {
  if (m_bWizardRunning) {
    // The step's page must be told before the lists are cleared, since clearing them destroys the
    // steps. The running flag falls before the two calls below, so that GetActivePage answers from
    // the stack again during them.
    if (WizardStep* step = CurrentStep(); step != nullptr && step->pPage) step->pPage->Deactivated();
    m_WizardLists.clear();
    m_nWizardList = 0;
    m_nWizardStep = 0;
    m_bWizardRunning = 0;
    SelectActiveDevice();
    WizardEnded();
  } else if (CMorlPage* page = GetPageAt(m_nCurrent)) {
    page->Deactivated();
  }
  CMorlPage* home = GetPageAt(0);
  // Nothing has been removed yet, so when home refuses, the page that was current is activated
  // again and the stack stays whole.
  if (home == nullptr || !home->Activated()) {
    if (CMorlPage* page = GetPageAt(m_nCurrent)) page->Activated();
    return;
  }
  // Runs from the top down so that the remaining indexes stay valid; the last removal leaves home
  // alone and m_nCurrent at 0.
  for (int i = static_cast<int>(m_Pages.size()) - 1; i >= 1; --i) RemovePageAt(i);
}

// --- mementos ---

BOOL CPageLinker::SetMemento(LPCWSTR pageName, LPCWSTR mementoName, std::unique_ptr<CObject> object) {
  if (!m_pMemento) return FALSE;
  return m_pMemento->Add(pageName, mementoName, std::move(object));
}

// Reading uses the memento up: Take removes the entry, so a page that wants the same state a
// second time must store it again.
BOOL CPageLinker::GetMemento(LPCWSTR pageName, WCHAR (&mementoName)[CZantiMemento::kNameChars],
                             std::unique_ptr<CObject>& object) {
  if (!m_pMemento) return FALSE;
  return m_pMemento->Take(pageName, mementoName, object);
}
