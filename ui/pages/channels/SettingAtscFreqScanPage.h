// SettingAtscFreqScanPage.h: CSettingAtscFreqScanPage, the ATSC channel scan (page 62): the
// programme scan over the air (8-VSB) or clear cable (64- and 256-QAM on the standard, HRC or
// IRC plan, or the automatic choice; 8-VSB cable in country 82), by the device's
// "AtscSourceType". Air and cable programmes share the device's ATSC list: a scan replaces the
// programmes of its own kind (8-VSB or QAM) and keeps the others.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/channels/DigitalFreqScanPage.h"
#include "ui/pages/channels/AtscScan.h"

class CSettingAtscFreqScanPage : public CDigitalFreqScanPage {
 public:
  static constexpr int kPageId = 62;
  static constexpr int kDigitalPlan = 5;

  CSettingAtscFreqScanPage(int pageId, CPageLinker* linker);
  ~CSettingAtscFreqScanPage() override;

  // Reads "AtscSourceType" (0 when missing) after the base's activation.
  BOOL Activated() override;
  // The country's ATSC air plan has entries.
  BOOL HasChannelPlan() override;
  // The all-frequency scan has no ATSC form: it starts nothing and erases nothing.
  BOOL PrepareScan(bool allFrequencies) override;
  void OnScan() override;
  void OnAllFreqScan() override;

  int GetAtscSourceType() const { return m_dwType; }

 protected:
  // The radio twin's: the radio list shown, radio services kept.
  CSettingAtscFreqScanPage(int pageId, CPageLinker* linker, bool radio, LPCWSTR loggerName);
  CString MainSubtype() const override { return L"atsc"; }
  CString CompanionSubtype() const override { return L"atsc"; }
  bool HasCompanion() const override { return false; }
  bool KeepsThroughScan(const ZANTITV::PROGRAM::BaseProgramInfo& program) const override;
  std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> LoadPlan(bool allFrequencies) override;

 private:
  int m_dwType = 0;
  zanti::channels::AtscScanChoice m_Choice{L"Signal Type:Air", 8, {23}, 0};  // the scan's, worker
};

// CSettingAtscRadioFreqScanPage, the ATSC radio scan (page 63): the ATSC scan keeping radio
// services in the device's ATSC radio list; its play column does nothing.
class CSettingAtscRadioFreqScanPage : public CSettingAtscFreqScanPage {
 public:
  static constexpr int kRadioPageId = 63;
  CSettingAtscRadioFreqScanPage(int pageId, CPageLinker* linker);
  ~CSettingAtscRadioFreqScanPage() override;
};
