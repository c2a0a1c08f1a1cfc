// DigitalFreqScanPage.h: CDigitalFreqScanPage, what the digital scan pages share over the scan
// base: the scan port on the device and the page, the companion list (the device's other list
// of the same source kind, radio beside TV or TV beside radio), the channel plan taken before
// any list is touched, and playing and ticking found services.
#pragma once

#include <memory>
#include <vector>

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/FreqScanPage.h"
#include "ui/pages/channels/DtvScan.h"

namespace ZANTITV::LOG {
class Logger;
}  // namespace ZANTITV::LOG
namespace ZANTITV::PROGRAM {
class ProgramCollector;
}  // namespace ZANTITV::PROGRAM

// Threads as the base's: the scan bodies run on the worker and use only the port; the rest
// runs on the user-interface thread. A final page's destructor calls EndScan.
class CDigitalFreqScanPage : public CFreqScanPage {
 public:
  static constexpr int kPropertiesPage = 61;

  CDigitalFreqScanPage(int pageId, CPageLinker* linker, int sourceKind, bool radio, LPCWSTR loggerName);
  ~CDigitalFreqScanPage() override;

  // The plan first, then the companion list; FALSE (the stop cleared, no list touched) for a
  // country without plan data.
  BOOL PrepareScan(bool allFrequencies) override;
  void PlayFoundProgram(int row) override;
  void OnFoundProgramIndex(int index) override;
  void ToggleFoundProgram(int row) override;
  BOOL CreateProgramInfos(const CString& fileName) override;
  // The rows again from the list: the scan's end sorted and renumbered it.
  void OnScanFinished() override;

  ZANTITV::PROGRAM::ProgramInfos* GetCompanionList() const { return m_pCompanion; }

 protected:
  // The subtype of the main list this page makes, and of a companion list a scan makes.
  virtual CString MainSubtype() const = 0;
  virtual CString CompanionSubtype() const = 0;
  // The plan of a scan; throws std::invalid_argument for a country without plan data.
  virtual std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> LoadPlan(bool allFrequencies) = 0;
  // FALSE: the page's play column does nothing.
  virtual bool CanPlay() const { return !m_bRadio; }
  // FALSE: the page has no companion list.
  virtual bool HasCompanion() const { return true; }
  // A record of the main list that the scan about to run leaves in it (default none).
  virtual bool KeepsThroughScan(const ZANTITV::PROGRAM::BaseProgramInfo&) const { return false; }

  zanti::channels::DtvScanPort& Port();
  zanti::channels::DtvScanSetup Setup() const;
  // The collector's channel plan for the page's country; throws for a country without data.
  std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> CountryPlan(int planKind, int subKind) const;
  ZANTITV::PROGRAM::ProgramCollector* Collector() const;

  ZANTITV::LOG::Logger* m_pLogger = nullptr;
  std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> m_Plan;  // the scan's, taken by PrepareScan

 private:
  class ScanPort;
  // Finds or makes the device's other list of the source kind; null when it cannot be had.
  ZANTITV::PROGRAM::ProgramInfos* FindOrMakeCompanion();
  std::unique_ptr<ScanPort> m_pPort;
  ZANTITV::PROGRAM::ProgramInfos* m_pCompanion = nullptr;  // the collector's
};
