// PageLinker.h: CPageLinker, the owner of every page: the page factory, the navigation stack,
// the set-up wizard's step lists and the page mementos.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"

class CMorlConfigure;
class CMorlControl;
class CResHolder;
class CMorlPage;
class CPageLinker;
class CPageRecord;
class CWnd;
struct PageHost;
namespace ZANTITV::LOG {
class Logger;
}

// The layout values every page shares, rewritten by each page's InitLayout.
struct PageLayoutMetrics {
  int nDesignWidth = 1280;
  int nDesignHeight = 1024;
  int nBandHeight = 215;
  int nStripHeight = 36;
  float fLogoScale = 1.0f;
  int nDefaultLogoTop = 42;
  int nVideoFrameTop = 762;
  int nBottomBandTop = 790;
};

// A page class of the factory's table: the class, the id it is constructed with and its extra
// constructor arguments (a source kind and variant flags).
struct PageClassSpec {
  int nPageId = 0;          // the id asked for
  const wchar_t* pszClass = nullptr;
  int nConstructId = 0;     // the id the page answers (GetPageId)
  int nArgCount = 0;        // extra arguments used, 0 to 2
  int nArg1 = 0;
  int nArg2 = 0;
};

// The factory's table entry for an id; null for ids without a class (11, 20, 23, 26, 30, 64,
// 111 and anything outside 1 to 180).
const PageClassSpec* FindPageClass(int pageId);

// Makes the page of a class; null when that class is not part of this build or its
// construction fails.
using PageMaker = std::function<std::unique_ptr<CMorlPage>(const PageClassSpec&, CPageLinker*)>;
// One page family's maker (each page folder has one): the page of spec when the family has its
// class, else null. The program lists its families in one table (app/shell/PageFactory.cpp).
using PageFamilyMaker = std::unique_ptr<CMorlPage> (*)(const PageClassSpec& spec, CPageLinker* linker);

// CZantiMemento: named page states in insertion order. Owns each stored object until it is
// taken back; names compare exactly, the first match wins.
class CZantiMemento {
 public:
  static constexpr int kNameChars = 260;
  CZantiMemento() = default;
  virtual ~CZantiMemento() = default;
  // FALSE when a name does not fit in kNameChars - 1 characters (nothing is stored).
  BOOL Add(LPCWSTR pageName, LPCWSTR mementoName, std::unique_ptr<CObject> object);
  // FALSE when no entry has pageName; the outputs then stay untouched.
  BOOL Take(LPCWSTR pageName, WCHAR (&mementoName)[kNameChars], std::unique_ptr<CObject>& object);
  int GetCount() const { return static_cast<int>(m_Entries.size()); }

 private:
  struct MementoEntry {
    WCHAR szPageName[kNameChars] = {};
    WCHAR szMementoName[kNameChars] = {};
    std::unique_ptr<CObject> pObject;
  };
  std::vector<MementoEntry> m_Entries;
};

// One step of the set-up wizard; owns the page made for it on its first visit.
struct WizardStep {
  explicit WizardStep(int pageId);
  ~WizardStep();
  int nPageId;
  std::unique_ptr<CMorlPage> pPage;
  int bVisited = 0;
};
using WizardStepList = std::vector<std::unique_ptr<WizardStep>>;
using WizardPageIdLists = std::vector<std::vector<int>>;

// CPageLinker: owned by the main frame, created once the resource holder exists; UI thread only
// (workers post to the frame instead). Owns the pages of its stack (several entries may share
// one page; a page goes with the last entry of its id) and the wizard steps, which own theirs.
// Deletes every page when destroyed.
class CPageLinker {
 public:
  static constexpr int kDepthLimit = 12;

  // host: the frame's roles (PageHost.h), not owned; outlives the linker. May be null in tests
  // that give a host window instead. builtPages: the page classes of the program (its family
  // table); without it no id has a built class.
  explicit CPageLinker(const PageHost* host, PageMaker builtPages = {});
  virtual ~CPageLinker();
  CPageLinker(const CPageLinker&) = delete;
  CPageLinker& operator=(const CPageLinker&) = delete;

  // --- navigation (virtual, in their fixed order) ---
  // Reuses the first page of the id on the stack or makes one; the old page is deactivated,
  // the new one activated. FALSE (and the previous page back) when it cannot be made or
  // refuses activation.
  virtual BOOL ActivatePage(int pageId, int param);
  // As above; data (when not null) reaches the page through SetActivateData before Activated.
  virtual BOOL ActivatePage(int& pageId, const CPageRecord* data, int param);
  // The page of the id takes the place of the current one; FALSE on the home page.
  virtual BOOL ReplaceActivatedPage(int pageId);
  // Back one entry (one wizard step while a wizard runs); FALSE with the home page alone.
  virtual BOOL ActivatePreviousPage();
  // Back to the home page alone (ends a running wizard).
  void ActivateMainPage();

  // --- the active page ---
  // The current wizard step's page while a wizard runs, else the current entry's; null when none.
  CMorlPage* GetActivePage() const;
  int GetActivePageId() const;

  // --- factory and stack ---
  // A new page of the id with its activation parameter stored and LoadSettings called; null
  // for an id without a class, a class not in this build, or a failed construction.
  std::unique_ptr<CMorlPage> CreatePage(int pageId, int param);
  // Whether the program has a built class for the id (one is made and dropped; a test maker
  // does not count).
  bool IsPageBuilt(int pageId);
  // Takes the page; TRUE. Drops entry 1 first when the stack is full.
  BOOL AppendPage(CMorlPage* page);
  BOOL InsertPage(CMorlPage* page, int index, BOOL trim);
  BOOL RemovePageAt(int index);
  void RemoveAllPages();
  int CountPageEntries(int pageId) const;
  // Index of the n-th entry (from 0, bottom first) of the id; -1 when none.
  int FindPageEntry(int pageId, int n) const;
  // Null outside the stack.
  CMorlPage* GetPageAt(int index) const;
  int GetStackSize() const { return static_cast<int>(m_Pages.size()); }
  int GetCurrentIndex() const { return m_nCurrent; }

  // --- mementos: the store owns the object until GetMemento hands it back ---
  BOOL SetMemento(LPCWSTR pageName, LPCWSTR mementoName, std::unique_ptr<CObject> object);
  BOOL GetMemento(LPCWSTR pageName, WCHAR (&mementoName)[CZantiMemento::kNameChars],
                  std::unique_ptr<CObject>& object);

  // --- set-up wizard ---
  BOOL SetWizardLists(const WizardPageIdLists& lists);
  BOOL AddWizardLists(const WizardPageIdLists& lists);
  BOOL StartWizard();
  BOOL ActivateNextWizardPage(const CPageRecord* data);
  BOOL ActivateNextWizardList(const CPageRecord* data);
  BOOL SkipToWizardList(int pageId, const CPageRecord* data);
  BOOL ActivatePreviousWizardPage();
  BOOL ActivatePreviousWizardPageWithData(const CPageRecord* data);
  BOOL ReturnToWizardList(int pageId);
  void LeaveWizard();
  BOOL IsFirstWizardPage() const;
  BOOL IsLastWizardPage() const;
  BOOL IsLastWizardList() const;
  BOOL IsWizardListDone(int pageId) const;
  // 0 at the last step of the last list.
  int GetNextWizardPageId() const;
  BOOL HasWizardPage(int pageId) const;
  BOOL InsertWizardPage(int pageId);
  BOOL InsertWizardList(const std::vector<int>& pageIds);
  BOOL RemoveNextWizardPage();
  BOOL RemoveNextWizardList();
  BOOL RemoveWizardListBlock(int pageId, int n);
  BOOL IsInWizard() const { return m_bWizardRunning != 0; }
  int GetWizardListIndex() const { return m_nWizardList; }
  int GetWizardStepIndex() const { return m_nWizardStep; }
  int GetWizardListCount() const { return static_cast<int>(m_WizardLists.size()); }
  // The page ids of list i (empty outside the lists).
  std::vector<int> GetWizardListPageIds(int i) const;

  // --- collaborators ---
  // The frame as pages see it; null when the linker was made without one.
  const PageHost* GetHost() const { return m_pHost; }
  // The frame's window and services, or those given for tests; null before either exists.
  CWnd* GetFrameWnd() const;
  CResHolder* GetResHolder() const;
  CMorlConfigure* GetConfigure() const;
  CMorlControl* GetControl() const;
  // Repaints the whole frame window.
  void InvalidateFrame() const;
  PageLayoutMetrics& GetLayoutMetrics() { return m_Metrics; }
  // The frame's aspect class (0 5:4, 1 4:3, 2 16:9, 3 16:10).
  int GetAspectClass() const;

  // The visited flag of step `step` of list `list`; false outside the lists.
  bool IsWizardStepVisited(int list, int step) const;

 private:
  enum EnterResult { kEnterOk, kEnterNoPage, kEnterRefused };

  void DropEntry(int index, const CMorlPage* keep);
  WizardStep* CurrentStep() const;
  EnterResult EnterStep(WizardStep* step, const CPageRecord* data);
  void LeaveStep();
  void RestorePosition(int list, int step);
  // The frame makes the device of "ActiveDevicePnpID" current again.
  void SelectActiveDevice();
  BOOL AppendWizardLists(const WizardPageIdLists& lists);
  BOOL StepBack();
  void WizardEnded();

  const PageHost* m_pHost;
  int m_nCurrent = -1;
  int m_nDepthLimit = kDepthLimit;
  std::vector<CMorlPage*> m_Pages;  // owned: a page goes with the last entry of its id
  std::vector<WizardStepList> m_WizardLists;
  int m_nWizardList = 0;
  int m_nWizardStep = 0;
  int m_bWizardRunning = 0;
  std::unique_ptr<CZantiMemento> m_pMemento;
  ZANTITV::LOG::Logger* m_pLogger = nullptr;
  PageLayoutMetrics m_Metrics;
  PageMaker m_BuiltPages;  // the classes of this build: what IsPageBuilt asks
  PageMaker m_PageMaker;   // what CreatePage calls
  // Stand in front of the host's own when set (by a test peer only).
  CWnd* m_pHostWnd = nullptr;
  CResHolder* m_pHostRes = nullptr;
  CMorlConfigure* m_pHostConfig = nullptr;
  CMorlControl* m_pHostControl = nullptr;

  friend class CPageLinkerTestPeer;
};
