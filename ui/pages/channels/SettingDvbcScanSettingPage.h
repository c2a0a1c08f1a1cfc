// SettingDvbcScanSettingPage.h: CSettingDVBCFreqScanSettingPage, the DVB-C scan settings (page
// 171): one frequency and symbol rate, or ranges of both, a frequency step and a QAM order for
// the DVB-C scan page's next all-frequency scan. OK writes the scan page's record, goes back
// and starts that scan there; Cancel goes back with the record not valid.
#pragma once

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/channels/DvbcScan.h"

class CSettingDVBCFreqScanSettingPage : public CMorlPage {
 public:
  static constexpr int kPageId = 171;
  static constexpr UINT kStartFrequency = 3657, kEndFrequency = 3658, kStartRate = 4172, kEndRate = 4173;
  static constexpr UINT kStep = 4174, kQamCombo = 4175, kSingleCheck = 4170, kRangeCheck = 4171;
  static constexpr UINT kCancelButton = 3012, kOkButton = 3013, kStartButton = 3165;
  static constexpr UINT kFrequencySeparator = 6281, kRateSeparator = 6282;

  CSettingDVBCFreqScanSettingPage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;

  // The scan page's record, shown at once; the page keeps the pointer, the scan page owns it.
  int SetDvbcInfo(zanti::channels::DvbcScanInfo* info);
  int OnDvbcDataChange();
  // Writes the fields into the record; FALSE (with the refusal's box, the record untouched)
  // for values no scan can use.
  BOOL ReadDvbcInfo();
  void OnScanModeClicked(UINT id);

 private:
  bool IsTicked(UINT id);
  void SetTick(UINT id, bool on);
  int FieldValue(UINT id);
  zanti::channels::DvbcScanInfo* m_pDvbcInfo = nullptr;
};
