// SettingFmFreqScanPage.h: CSettingFmFreqScanPage, the FM band scan (page 52): the country's FM
// band handed to the device, whose scan reports each station through a callback, into the
// device's FM list; a found station's audio mode is edited on page 53.
#pragma once

#include <memory>

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/FreqScanPage.h"
#include "ui/pages/settings/FmScan.h"

namespace ZANTITV::LOG {
class Logger;
}  // namespace ZANTITV::LOG

// Threads as the base's: the band scan blocks the scan worker inside the engine, whose thread
// runs the callback; that reaches the page only through the port (found list under the base's
// lock, posted messages). The engine calls no callback after the stop returns.
class CSettingFmFreqScanPage : public CFreqScanPage {
 public:
  static constexpr int kPageId = 52;
  static constexpr int kAudioModePage = 53;

  CSettingFmFreqScanPage(int pageId, CPageLinker* linker);
  // Ends a scan still running first: the callback uses the port and the logger.
  ~CSettingFmFreqScanPage() override;

  // An empty FM list can always be scanned: the band comes from the country.
  BOOL HasChannelPlan() override { return TRUE; }
  void OnScan() override {}
  void OnAllFreqScan() override;
  // The stop flag, then the device's band scan is cancelled.
  void OnStopAllFreqScan() override;
  // Opens the audio mode page for station row when the hardware has mono and stereo.
  void PlayFoundProgram(int row) override;
  void OnFoundProgramIndex(int) override {}
  void ToggleFoundProgram(int row) override;
  BOOL CreateProgramInfos(const CString& fileName) override;

  static void ProcFmScanMsg(LONG event, LONG value, LONG audio, void* context);

  // The band last handed to the device (kHz).
  LONG GetLastBandLow() const { return m_nBandLow; }
  LONG GetLastBandHigh() const { return m_nBandHigh; }

 private:
  class ScanPort;
  ZANTITV::LOG::Logger* m_pLogger = nullptr;
  zanti::settings::FmSweep m_Sweep;
  std::unique_ptr<ScanPort> m_pPort;
  LONG m_nBandLow = 0, m_nBandHigh = 0;
};
