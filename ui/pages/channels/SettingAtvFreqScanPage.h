// SettingAtvFreqScanPage.h: CSettingAtvFreqScanPage, the analog TV channel scan (page 41): the
// programme scan over the country's analog plan for the device's signal type, the engine's
// all-frequency sweep, and playing and ticking the channels found.
#pragma once

#include <memory>

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/FreqScanPage.h"
#include "ui/pages/channels/AtvScan.h"

namespace ZANTITV::LOG {
class Logger;
}  // namespace ZANTITV::LOG

// Threads as the base's: the scans and the sweep's callback run off the user-interface thread
// and reach the page through the scan port (found list under the base's lock, posted messages,
// the stop flag); everything else runs on the user-interface thread.
class CSettingAtvFreqScanPage : public CFreqScanPage {
 public:
  static constexpr int kPageId = 41;
  static constexpr int kPropertiesPage = 60;

  CSettingAtvFreqScanPage(int pageId, CPageLinker* linker);
  // Ends a scan still running first: the scan uses the port and the logger.
  ~CSettingAtvFreqScanPage() override;

  // Reads the device's analog source type, then activates the base.
  BOOL Activated() override;
  BOOL HasChannelPlan() override;
  void OnScan() override;
  void OnAllFreqScan() override;
  // The stop flag, then the engine's sweep is told to stop.
  void OnStopAllFreqScan() override;
  void PlayFoundProgram(int row) override;
  void OnFoundProgramIndex(int index) override;
  void ToggleFoundProgram(int row) override;
  BOOL CreateProgramInfos(const CString& fileName) override;

  // The engine's sweep reports, with the page as context.
  static void AllFreqScanCallback(LONG event, LONG value, LONG unused, void* context);

  int GetAnalogSourceType() const { return m_nAnalogSourceType; }

 private:
  class ScanPort;
  ZANTITV::LOG::Logger* m_pLogger = nullptr;
  int m_nAnalogSourceType = 0;
  zanti::channels::AtvSweep m_Sweep;
  std::unique_ptr<ScanPort> m_pPort;
};
