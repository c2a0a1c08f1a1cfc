// TestPage.h: a page that notes what the linker does to it, so the stack and wizard tests see
// activation order and deletion without any page class of the product.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"

namespace zanti::pages::testing {

// What happened to the test pages, in order: "+43" activated, "-43" deactivated, "x43" deleted,
// "d43" data handed over, "s43" settings loaded (the id the page answers).
struct PageJournal {
  std::vector<std::string> events;
  std::vector<int> refuse;  // page ids whose activation fails
  int made = 0;
  std::string Take();  // the events joined by spaces; empties the list
};

class CTestPage : public CMorlPage {
 public:
  // withBase: activation and deactivation also run the base's (controls from the skin).
  CTestPage(const PageClassSpec& spec, CPageLinker* linker, PageJournal* journal, bool withBase);
  ~CTestPage() override;
  BOOL Activated() override;
  void Deactivated() override;
  void LoadSettings() override;
  void SetActivateData(const CPageRecord& data) override;
  const PageClassSpec& Spec() const { return spec_; }
  CPageRecord data_;  // the last record received

 private:
  void Note(char what);
  PageClassSpec spec_;
  PageJournal* journal_;
  bool withBase_;
};

// A maker of CTestPage for every id of the factory's table.
PageMaker TestPageMaker(PageJournal* journal, bool withBase = false);

}  // namespace zanti::pages::testing
