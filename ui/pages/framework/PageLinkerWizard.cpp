// PageLinkerWizard.cpp: the set-up wizard's step lists of CPageLinker.
#include "ui/pages/framework/PageLinker.h"

#include "ui/pages/framework/MorlPage.h"

WizardStep* CPageLinker::CurrentStep() const {
  if (m_nWizardList < 0 || m_nWizardList >= static_cast<int>(m_WizardLists.size())) return nullptr;
  const WizardStepList& list = m_WizardLists[static_cast<size_t>(m_nWizardList)];
  if (m_nWizardStep < 0 || m_nWizardStep >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(m_nWizardStep)].get();
}

BOOL CPageLinker::SetWizardLists(const WizardPageIdLists&) { return FALSE; }
BOOL CPageLinker::AddWizardLists(const WizardPageIdLists&) { return FALSE; }
BOOL CPageLinker::StartWizard() { return FALSE; }
BOOL CPageLinker::ActivateNextWizardPage(void*) { return FALSE; }
BOOL CPageLinker::ActivateNextWizardList(void*) { return FALSE; }
BOOL CPageLinker::SkipToWizardList(int, void*) { return FALSE; }
BOOL CPageLinker::ActivatePreviousWizardPage() { return FALSE; }
BOOL CPageLinker::ActivatePreviousWizardPageWithData(void*) { return FALSE; }
BOOL CPageLinker::ReturnToWizardList(int) { return FALSE; }
void CPageLinker::LeaveWizard() {}
BOOL CPageLinker::IsFirstWizardPage() const { return m_nWizardList == 0 && m_nWizardStep == 0; }
BOOL CPageLinker::IsLastWizardPage() const { return FALSE; }
BOOL CPageLinker::IsLastWizardList() const { return FALSE; }
BOOL CPageLinker::IsWizardListDone(int) const { return FALSE; }
int CPageLinker::GetNextWizardPageId() const { return 0; }
BOOL CPageLinker::HasWizardPage(int) const { return FALSE; }
BOOL CPageLinker::InsertWizardPage(int) { return FALSE; }
BOOL CPageLinker::InsertWizardList(const std::vector<int>&) { return FALSE; }
BOOL CPageLinker::RemoveNextWizardPage() { return FALSE; }
BOOL CPageLinker::RemoveNextWizardList() { return FALSE; }
BOOL CPageLinker::RemoveWizardListBlock(int, int) { return FALSE; }
std::vector<int> CPageLinker::GetWizardListPageIds(int) const { return {}; }
BOOL CPageLinker::EnterStep(WizardStep*, void*) { return FALSE; }
void CPageLinker::LeaveStep() {}
BOOL CPageLinker::AppendWizardLists(const WizardPageIdLists&) { return FALSE; }
BOOL CPageLinker::StepBack(void*) { return FALSE; }
void CPageLinker::WizardEnded() {}
