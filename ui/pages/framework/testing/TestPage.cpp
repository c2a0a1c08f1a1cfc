// TestPage.cpp: the journaling test page.
#include "ui/pages/framework/testing/TestPage.h"

#include <algorithm>

namespace zanti::pages::testing {

// Keeps a running record of what a linker does to its test pages, so a test can compare order as
// text. Pages made by TestPageMaker share one borrowed journal, which must outlive them because
// even their destructor writes to it. Take joins the events and empties the list, so a later call
// shows only what happened since.
std::string PageJournal::Take() {
  std::string all;
  for (const auto& e : events) all += (all.empty() ? "" : " ") + e;
  events.clear();
  return all;
}

CTestPage::CTestPage(const PageClassSpec& spec, CPageLinker* linker, PageJournal* journal, bool withBase)
    : CMorlPage(spec.nConstructId, linker), spec_(spec), journal_(journal), withBase_(withBase) {
  ++journal_->made;
}

CTestPage::~CTestPage() { Note('x'); }

void CTestPage::Note(char what) { journal_->events.push_back(what + std::to_string(GetPageId())); }

BOOL CTestPage::Activated() {
  Note('+');
  const auto& refuse = journal_->refuse;
  // The '+' is noted before this check, so a refused activation still appears in the journal.
  if (std::find(refuse.begin(), refuse.end(), GetPageId()) != refuse.end()) return FALSE;
  return withBase_ ? CMorlPage::Activated() : TRUE;
}

void CTestPage::Deactivated() {
  Note('-');
  if (withBase_) CMorlPage::Deactivated();
}

void CTestPage::LoadSettings() { Note('s'); }

void CTestPage::SetActivateData(const CPageRecord& data) {
  Note('d');
  data_ = data;
}

PageMaker TestPageMaker(PageJournal* journal, bool withBase) {
  return [journal, withBase](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
    return std::make_unique<CTestPage>(spec, linker, journal, withBase);
  };
}

}  // namespace zanti::pages::testing
