// DvbsInputSourcePage.h: CSettingDvbsInputSourcePageEX (page 70), the satellites and LNBs of the
// current DVB-S device's inputs or positioner positions; opens pages 71, 74 and 164.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/satellite/DvbsSourceInput.h"

class CBitmapComboBox;

// CSettingDvbsInputSourcePageEX: owned by the page linker; UI thread only. Holds one state for the
// stored connect type while active; the remembered rows outlive it, so a return from the LNB,
// positioner or satellite list page shows the choice as it was.
class CSettingDvbsInputSourcePageEX : public CMorlPage {
 public:
  static constexpr int kPageId = 70;
  static constexpr UINT kOk = 3614, kCancel = 3615, kPortCaption = 3616, kSatellites = 3620, kSatellitePage = 3621,
                        kLnbLine = 3623, kLnbPage = 3624, kApply = 3728, kPositionerPage = 4153, kPorts = 5011;

  CSettingDvbsInputSourcePageEX(int pageId, CPageLinker* linker);
  ~CSettingDvbsInputSourcePageEX() override;

  // --- list operations of the states (3620 or 5011; any other id does nothing or answers -1) ---
  void ShowCtrl(UINT id, bool show);
  void InsertItem(UINT list, int row, const CString& text);
  void SelectRow(UINT list, int row);
  int GetSelectedRow(UINT list) const;
  int GetItemCount(UINT list) const;
  // False when the list has no such row; else the row's text replaced (an empty text deletes it).
  bool ReplaceComboItem(UINT list, int row, const CString& text);
  void SetLnbLine(const CString& text);
  int GetRememberedRow(UINT list) const { return list == kPorts ? m_nPortRow : m_nSatelliteRow; }
  void SetRememberedRows(int portRow, int satelliteRow) {
    m_nPortRow = portRow;
    m_nSatelliteRow = satelliteRow;
  }
  // Moves every control below the port row down by one row.
  void LayoutForPortList();

  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  zanti::satellite::CBaseDvbsSourceInputState* GetState() const { return m_pState.get(); }
  int GetConnectType() const { return m_nConnectType; }

 private:
  CBitmapComboBox* List(UINT id) const;

  int m_nConnectType = 0;
  std::unique_ptr<zanti::satellite::CBaseDvbsSourceInputState> m_pState;
  int m_nPortRow = -1;
  int m_nSatelliteRow = -1;
};
