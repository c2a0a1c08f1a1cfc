// SettingDtvRadioFreqScanPage.h: CSettingDtvRadioFreqScanPage, the DVB-T and DMB-TH radio scan
// (page 54 for source kind 5; page 116 is the same page for kind 10): the radio twin of the TV
// scan, with the radio list shown and the TV list filled beside it.
#pragma once

#include "ui/pages/channels/DigitalFreqScanPage.h"

class CSettingDtvRadioFreqScanPage : public CDigitalFreqScanPage {
 public:
  static constexpr int kPageId = 54, kDmbthPageId = 116;
  static constexpr int kDigitalPlan = 5;

  CSettingDtvRadioFreqScanPage(int pageId, CPageLinker* linker, int sourceKind);
  ~CSettingDtvRadioFreqScanPage() override;

  BOOL HasChannelPlan() override;
  void OnScan() override;
  void OnAllFreqScan() override;

 protected:
  CString MainSubtype() const override { return L"dvbt"; }
  CString CompanionSubtype() const override;
  std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> LoadPlan(bool allFrequencies) override;
};
