// SettingDtvFreqScanPage.h: CSettingDtvFreqScanPage, the DVB-T and DMB-TH channel scan (page 48
// for source kind 5; page 115 is the same page for source kind 10): the programme scan over the
// country's digital plan and the 500 kHz all-frequency scan; TV services fill the shown list,
// radio services the device's radio list of the same source kind.
#pragma once

#include "ui/pages/channels/DigitalFreqScanPage.h"

class CSettingDtvFreqScanPage : public CDigitalFreqScanPage {
 public:
  static constexpr int kPageId = 48, kDmbthPageId = 115;
  static constexpr int kDigitalPlan = 5;

  CSettingDtvFreqScanPage(int pageId, CPageLinker* linker, int sourceKind);
  ~CSettingDtvFreqScanPage() override;

  // The country's digital plan of the source kind has entries.
  BOOL HasChannelPlan() override;
  void OnScan() override;
  void OnAllFreqScan() override;

 protected:
  CString MainSubtype() const override;
  CString CompanionSubtype() const override;
  std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> LoadPlan(bool allFrequencies) override;
};
