// SettingDvbcFreqScanPage.h: CSettingDvbcFreqScanPage, the DVB-C scan (page 162 for TV, 163
// for radio): the programme scan over the plan of the device's region and provider, and the
// all-frequency scan with the settings of page 171: a grid over frequency x symbol rate, or the
// engine's blind scan when both are ranges.
#pragma once

#include <atomic>

#include "ui/pages/channels/DigitalFreqScanPage.h"
#include "ui/pages/channels/DvbcScan.h"

class CSettingDvbcFreqScanPage : public CDigitalFreqScanPage {
 public:
  static constexpr int kTvPageId = 162, kRadioPageId = 163, kSettingsPage = 171, kSignalPage = 172;
  static constexpr int kDigitalPlan = 5;

  CSettingDvbcFreqScanPage(int pageId, CPageLinker* linker, int sourceKind, bool radio);
  ~CSettingDvbcFreqScanPage() override;

  void Deactivated() override;
  // 3164 asks for a region or provider first; 3165 without valid settings opens page 171.
  BOOL OnBtnClicked(UINT id) override;
  BOOL HasChannelPlan() override { return TRUE; }
  void OnScan() override;
  void OnAllFreqScan() override;
  // Stops the engine's blind scan too; returns once the engine has stopped.
  void OnStopAllFreqScan() override;
  // A blind scan the engine would not start is told to the user.
  void OnScanFinished() override;

  // 1 when a region or a provider is set; 0 after the question (Yes opens page 172).
  int CheckRegionAndProvider();
  zanti::channels::DvbcScanInfo& GetDvbcInfo() { return m_DvbcInfo; }
  // The engine's blind-scan messages; the context slot names the page's sink.
  static void BlindScanMsgProcW(zoutside::engine::DvbcBlindScanMessageBytes message);

 protected:
  CString MainSubtype() const override { return L"dvbc"; }
  CString CompanionSubtype() const override { return L"dvbc"; }
  // Programme scan: the plan of region and provider; all frequencies: one placeholder entry when
  // the settings are valid (none otherwise, so nothing is touched).
  std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> LoadPlan(bool allFrequencies) override;

 private:
  // What the engine's messages reach: open only while this page's blind scan runs.
  struct BlindSink {
    CSettingDvbcFreqScanPage* page = nullptr;
    std::atomic<bool> open{false};
    std::unique_ptr<zanti::channels::DvbcBlindScan> scan;
  };
  void RunBlindScan();
  BOOL StopEngineScan();
  zanti::channels::DvbcScanInfo m_DvbcInfo;
  zanti::channels::DvbcScanInfo m_RunInfo;  // the running scan's copy (worker)
  CString m_strRegion, m_strProvider;
  std::vector<zanti::channels::DvbcPlanEntry> m_DvbcPlan;
  std::atomic<bool> m_bGridScan{false};
  std::atomic<bool> m_bBlindStartFailed{false};
  BlindSink m_Sink;
};
