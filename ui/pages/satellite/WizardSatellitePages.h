// WizardSatellitePages.h: the wizard's satellite steps: choosing the satellite (and the switch
// port) of the port or position being set up (97), naming a new satellite or correcting one
// (99), and editing its transponders (100).
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"

#include <memory>

#include "engine/program/SatelliteInfo.h"
#include "ui/pages/satellite/DvbsWizard.h"

class CBitmapComboBox;

// Owned by the page linker; UI thread only. Receives DvbsWizardPort; hands DvbsWizardPort to the
// LNB step or DvbsWizardSatellite {position, 1, type, 0} to the information step.
class CSettingWizardDvbsSelectSatellitePage : public CMorlPage {
 public:
  static constexpr int kPageId = 97;
  static constexpr UINT kText = 3825, kSatellites = 3620, kPortLabel = 3616, kPorts = 5011, kLabel = 3619, kButton = 3627;

  CSettingWizardDvbsSelectSatellitePage(int pageId, CPageLinker* linker);
  void SetActivateData(const CPageRecord& data) override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  int GetPosition() const { return m_nPosition; }
  const CSatelliteInfo* GetChosen() const { return m_pChosen; }
  const zanti::satellite::DvbsWizardPort& GetOutgoing() const { return m_Out; }
  // Stores the choice and builds the record Next hands on.
  void Save();
  void OnSelectionChanged();
  void OnPortChanged();

 private:
  CBitmapComboBox* Combo(UINT id) const;
  bool IsMotor() const;

  zanti::satellite::DvbsWizardPort m_In;
  int m_nPosition = 0;
  int m_nConnectType = 0;
  bool m_bPortRow = true;
  std::unique_ptr<CSatelliteList> m_pList;
  const CSatelliteInfo* m_pChosen = nullptr;
  zanti::satellite::DvbsWizardPort m_Out;
  bool m_bLeftForward = false;
};

// Owned by the page linker; UI thread only.
class CSettingWizardDvbsSatelliteInfoPage : public CMorlPage {
 public:
  static constexpr int kPageId = 99;
  static constexpr UINT kName = 3634, kPosition = 3682, kEast = 3636, kWest = 3637;

  CSettingWizardDvbsSatelliteInfoPage(int pageId, CPageLinker* linker);
  void SetActivateData(const CPageRecord& data) override;
  void SetConnectType(int connectType) { m_nConnectType = connectType; }
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  // Checks and stores the satellite; false (with a box) leaves the page as it is.
  bool Save();

 private:
  zanti::satellite::DvbsWizardSatellite m_In;
  int m_nConnectType = 0;
  bool m_bWest = false;
  std::unique_ptr<CSatelliteList> m_pList;
};

// Owned by the page linker; UI thread only.
class CSettingWizardDvbsSatelliteDataPage : public CMorlPage {
 public:
  static constexpr int kPageId = 100;
  static constexpr UINT kList = 3620, kFrequency = 3643, kSymbolRate = 3645, kFec = 3647, kPolarisation = 3649;
  static constexpr UINT kChange = 3625, kAdd = 3626, kDelete = 3627;

  CSettingWizardDvbsSatelliteDataPage(int pageId, CPageLinker* linker);
  void SetActivateData(const CPageRecord& data) override;
  void SetConnectType(int connectType) { m_nConnectType = connectType; }
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  const CSatelliteInfo* GetSatellite() const { return m_pSatellite.get(); }

 private:
  CBitmapComboBox* Combo(UINT id) const;
  CString LineOf(const CSatelliteProgram& transponder) const;
  void ShowTransponder(int index);
  // Add (change false) or change the selected transponder from the fields.
  void Apply(bool change);
  void Delete();
  void EnableList(bool on);
  bool StoredPath(CString& path) const;

  zanti::satellite::DvbsWizardSatellite m_In;
  int m_nConnectType = 0;
  std::unique_ptr<CSatelliteInfo> m_pSatellite;
};
