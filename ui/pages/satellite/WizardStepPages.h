// WizardStepPages.h: three small wizard steps: the device page (95) that takes the next device
// to set up, the DVB-S user-option page (98), a two-way branch at a satellite position, and the
// continue page (165) that asks for another port or position or the channel scan.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"

#include "platform/gdi/AfxGdi.h"
#include "ui/pages/satellite/DvbsWizard.h"

// Owned by the page linker; UI thread only. Keeps its device for the page's life, so coming back
// does not take another one.
class CSettingWizardDevicePage : public CMorlPage {
 public:
  static constexpr int kPageId = 95;
  static constexpr UINT kText = 3826, kName = 3827;
  static constexpr UINT kWaiting[] = {3828, 3829, 3830, 3831, 5018};

  CSettingWizardDevicePage(int pageId, CPageLinker* linker);
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  // The view index the page sets up; -1 when none was left.
  int GetDevice() const { return m_nDevice; }

 private:
  CString NameOfView(int view) const;

  int m_nDevice = -1;
  bool m_bTaken = false;
};

// Owned by the page linker; UI thread only. Receives {position, mode}: mode 1 offers a new
// satellite or an import, other modes the LNB or the satellite's details.
class CSettingWizardDvbsUserOptionPage : public CMorlPage {
 public:
  static constexpr int kPageId = 98;
  static constexpr UINT kFirst = 3636, kSecond = 3637;

  CSettingWizardDvbsUserOptionPage(int pageId, CPageLinker* linker);
  void SetActivateData(const CPageRecord& data) override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  const zanti::satellite::DvbsWizardPort& GetOutgoing() const { return m_Out; }

 private:
  zanti::satellite::DvbsWizardPort m_In;
  zanti::satellite::DvbsWizardPort m_Out;
  int m_nChoice = 0;
};

// Owned by the page linker; UI thread only. Receives {position, connect type}.
class CSettingWizardContinueNextPage : public CMorlPage {
 public:
  static constexpr int kPageId = 165;
  static constexpr UINT kQuestion = 3825, kAnother = 4155, kScan = 4156, kAnotherNow = 4151, kScanNow = 4152;

  CSettingWizardContinueNextPage(int pageId, CPageLinker* linker, int sourceKind);
  void SetActivateData(const CPageRecord& data) override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  const zanti::satellite::DvbsWizardPort& GetOutgoing() const { return m_Out; }

 private:
  // Another port or position (true), or on to the scan; fromScanButton: the direct button 4152.
  void GoOn(bool another, bool fromScanButton);

  int m_nSourceKind;
  zanti::satellite::DvbsWizardPort m_In;
  zanti::satellite::DvbsWizardPort m_Out;
  CFont m_Font;
};
