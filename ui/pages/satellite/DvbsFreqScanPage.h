// DvbsFreqScanPage.h: the DVB-S channel scan pages (68 TV and radio together, 79 radio only):
// the scan base with a DVB-S scan model, the positioner's countdown and animation, playing or
// ticking found programmes, and, as a wizard step with a positioner, one position scanned into
// its per-satellite lists.
#pragma once

#include <memory>

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/FreqScanPage.h"
#include "ui/pages/satellite/DvbsScanModel.h"
#include "ui/pages/satellite/DvbsWizard.h"
#include "ui/pages/satellite/MotorAnimateWnd.h"

namespace ZANTITV::CONTROL {
class DiSEqCCommandTable;
}  // namespace ZANTITV::CONTROL

// CSettingDvbsFreqScanPage: owned by the page linker. The model runs on the base's scan worker
// and reaches the device, the lists and the page only through the page's scan port (taken on
// the UI thread at activation); it posts 1554 to 1558 and 1588, handled here on the UI thread.
// The worker is stopped and joined before the model goes.
class CSettingDvbsFreqScanPage : public CFreqScanPage {
 public:
  static constexpr int kPageId = 68;
  static constexpr UINT kImportButton = 3681, kPositionText = 5100, kCountdownText = 5101;

  CSettingDvbsFreqScanPage(int pageId, CPageLinker* linker);
  ~CSettingDvbsFreqScanPage() override;

  // The wizard's DvbsWizardPort (copied); null leaves the last one.
  void SetActivateData(const CPageRecord& data) override;
  BOOL Activated() override;
  void Deactivated() override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  void OnScanFinished() override;
  BOOL HasChannelPlan() override { return TRUE; }
  bool OffersImport() const override { return true; }
  void OnScan() override;
  void OnAllFreqScan() override;
  void OnStopAllFreqScan() override;
  void PlayFoundProgram(int row) override;
  void OnFoundProgramIndex(int) override {}
  void ToggleFoundProgram(int row) override;
  BOOL CreateProgramInfos(const CString& fileName) override;
  // The model empties the lists once it knows there is something to scan.
  BOOL EmptyFoundListAtScanStart() override { return FALSE; }

  // Positioner pages choose what is scanned; false without a model.
  bool AddScanEntry(int position);
  bool SetMotorPositions(zanti::satellite::ScanEntries& entries);

  zanti::satellite::CDvbsBaseScan* GetModel() const { return m_pModel.get(); }
  CMotorAnimateWnd* GetAnimation() const { return m_pAnimate.get(); }

 protected:
  // radio: page 79's form (radio list only, no wizard, no repair of the connect type).
  CSettingDvbsFreqScanPage(int pageId, CPageLinker* linker, bool radio);

 private:
  class ScanPort;
  std::unique_ptr<zanti::satellite::CDvbsBaseScan> CreateScanModel();
  bool InitAnimateWindow();
  void StartMotorAnimation();
  void StopMotorAnimation();
  void OnPositionerTravel(WPARAM wParam, LPARAM lParam);
  // The wizard's positioner step: the position's per-satellite lists become the result list.
  bool OpenWizardLists();
  ZANTITV::PROGRAM::ProgramInfos* CreateList(const CString& path, bool radio);
  void AskForConnection(int text);
  void LeaveWizardStep(bool forward);

  bool m_bRadioPage;
  std::unique_ptr<CMotorAnimateWnd> m_pAnimate;
  std::unique_ptr<zanti::satellite::CDvbsBaseScan> m_pModel;
  std::unique_ptr<ScanPort> m_pPort;
  CRect m_rcAnimate;
  int m_nSavedMin = 0, m_nSavedMax = 100, m_nSavedPos = 0;
  bool m_bTravelling = false;
  zanti::satellite::DvbsWizardPort m_Wizard, m_WizardOut;
};

class CSettingDvbsRadioFreqScanPage : public CSettingDvbsFreqScanPage {
 public:
  static constexpr int kPageId = 79;
  CSettingDvbsRadioFreqScanPage(int pageId, CPageLinker* linker) : CSettingDvbsFreqScanPage(pageId, linker, true) {}
};
