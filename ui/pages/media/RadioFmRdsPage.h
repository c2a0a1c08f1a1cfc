// RadioFmRdsPage.h: CRadioFmRdsPage, the FM RDS page (page 88): everything the RDS decoder has
// learned of the station the device plays (name, programme type and its sent name, country,
// coverage area, traffic flags, radio text).
#pragma once

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/media/RadioRds.h"

// Owned by the page linker; UI thread only. Runs its own decoder while shown (the radio page
// stops its own when left, so one decoder is registered at a time).
class CRadioFmRdsPage : public CMorlPage {
 public:
  static constexpr int kPageId = 88;
  static constexpr UINT kBack = 3783, kFirstValue = 3787, kValueCount = 8;
  // The value labels in order: name, type, sent type name, country, coverage, TP, TA, text.
  static constexpr UINT kValue(int n) { return kFirstValue + 2 * static_cast<UINT>(n); }

  explicit CRadioFmRdsPage(CPageLinker* linker);
  ~CRadioFmRdsPage() override;

  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;

  void RefreshRdsLabels();
  static bool FormatCoverageArea(const CRDSParser& parser, CString* text) { return parser.GetCoverageArea(text); }

  const zanti::pages::RadioRds& Rds() const { return m_Rds; }

 private:
  void SetValue(int n, const CString& text);
  void ResetDecoder();

  zanti::pages::RadioRds m_Rds;
  CString m_strYes;
  CString m_strNo;
};
