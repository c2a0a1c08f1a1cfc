// SatelliteListPage.h: CSettingDvbsSatelliteListPage (page 71), the satellites of the user's
// satellite folder by orbital position: open one for editing, create, import or delete one.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "engine/program/SatelliteInfo.h"
#include "ui/pages/satellite/SatelliteListFrame.h"

// CSettingDvbsSatelliteListPage: owned by the page linker; UI thread only. Reads the folder
// afresh at every activation and holds its copy only while active. An opener activates the
// page, sets the requested row and calls ShowSatelliteRow.
class CSettingDvbsSatelliteListPage : public CMorlPage {
 public:
  static constexpr int kPageId = 71;
  static constexpr UINT kImport = 3625, kNew = 3626, kDelete = 3627;
  static constexpr int kDeleteQuestion = 1440;

  CSettingDvbsSatelliteListPage(int pageId, CPageLinker* linker);
  ~CSettingDvbsSatelliteListPage() override;

  // Row 0 when -1.
  void SetRequestedRow(int row) { m_nRequestedRow = row; }
  // Scrolls the requested row into view and refreshes the row label.
  void ShowSatelliteRow();
  void UpdateRowLabel();
  // Page 72 for the selected satellite; nothing without a selection.
  virtual void OpenSelectedSatellite();
  // Asks, then deletes the selected satellite's file and clears the device's inputs that named
  // it; nothing without a selection or when the user declines.
  void DeleteSelectedSatellite();

  void InitLayout() override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  CFadeList* GetList() const { return m_Frame.List(); }
  const CSatelliteList* GetSatellites() const { return m_pSatellites.get(); }

 private:
  bool ReadFolder(CString* folder);
  void Reload();

  int m_nRequestedRow = -1;
  std::unique_ptr<CSatelliteList> m_pSatellites;
  zanti::satellite::CSatelliteListFrame m_Frame;
};
