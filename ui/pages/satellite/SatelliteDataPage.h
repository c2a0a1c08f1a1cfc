// SatelliteDataPage.h: CSettingDvbsSatelliteDataPage (page 72), one satellite's name, orbital
// position and transponders: creates a satellite, renames or moves one, opens its transponders.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "engine/program/SatelliteInfo.h"
#include "ui/pages/satellite/SatelliteListFrame.h"

// CSettingDvbsSatelliteDataPage: owned by the page linker; UI thread only. Works on a fresh copy
// of the satellite folder at every activation. An opener activates it, sets the index and name
// (an empty name: a new satellite) and calls LoadSatellite.
// A new satellite never replaces the file of another, and a rename renames the satellite's file
// and the inputs that name it.
class CSettingDvbsSatelliteDataPage : public CMorlPage {
 public:
  static constexpr int kPageId = 72;
  static constexpr UINT kAddTransponder = 3630, kStore = 3631, kBack = 3632, kName = 3634, kEast = 3636,
                        kWest = 3637, kLongitude = 3682;
  static constexpr int kInvalidText = 1034, kNameText = 377, kLongitudeText = 388, kNewSatelliteText = 376,
                       kNameTakenText = 1441;

  CSettingDvbsSatelliteDataPage(int pageId, CPageLinker* linker);
  ~CSettingDvbsSatelliteDataPage() override;

  void SetSatelliteIndex(int index) { m_nSatIndex = index; }
  void SetSatelliteName(const CString& name) { m_strSatName = name; }
  // The named satellite shown; an empty name starts a new satellite.
  void LoadSatellite();
  // The store button: checks, writes, then stays (a new satellite, to add transponders) or goes back.
  void SaveSatellite();
  void UpdateRowLabel();
  // Page 73 for the selected transponder.
  virtual void EditSelectedTransponder();

  void InitLayout() override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  bool IsExistingSatellite() const { return m_bExisting; }
  const CString& GetFilePath() const { return m_strFilePath; }
  CFadeList* GetList() const { return m_Frame.List(); }

 private:
  bool ReadFolder(CString* folder);
  void ShowInvalid(int what);
  void SetCheck(UINT id, bool checked);
  bool IsChecked(UINT id) const;
  CString CtrlText(UINT id) const;
  void OpenTransponderPage(int transponder);
  // Writes a new satellite; false after a message.
  bool StoreNew(const CString& folder, const CString& name, int position);
  bool StoreExisting(const CString& folder, const CString& name, int position);

  int m_nSatIndex = -1;
  bool m_bExisting = false;
  CString m_strSatName;
  CString m_strFilePath;
  std::unique_ptr<CSatelliteList> m_pSatellites;
  zanti::satellite::CSatelliteListFrame m_Frame;
};
