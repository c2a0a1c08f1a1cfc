// RadioMainPage.h: CRadioMainPage, the radio screen (page 13): the device's radio inputs (FM
// and the digital tuners' radio) in a combo box, the stations of the chosen input's list, and
// the RDS station name and radio text of an FM station.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/device/InSourceEntry.h"
#include "platform/base/Object.h"
#include "platform/gdi/Geometry.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/media/RadioRds.h"

class CBitmapComboBox;
class CFadeList;

// The station row the page had selected when it was left (-1 for none).
class RadioPageMemo : public CObject {
 public:
  explicit RadioPageMemo(int row) : m_nRow(row) {}
  int m_nRow;
};

// Owned by the page linker; UI thread only. Each activation builds the list, the combo's
// entries and the RDS reception anew; each deactivation (and a failed activation) frees them.
class CRadioMainPage : public CMorlPage {
 public:
  static constexpr int kPageId = 13;
  static constexpr UINT kRecordings = 3190, kAddStation = 3191, kSourceCombo = 3192, kScrollDown = 3193,
                        kScrollUp = 3194, kPositionLabel = 3540, kTimers = 3569, kRdsDetails = 3781,
                        kRdsName = 3787, kRdsText = 3801, kList = 10007;

  explicit CRadioMainPage(CPageLinker* linker);
  ~CRadioMainPage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;
  void SaveMemento() override;
  void RestoreMemento() override;
  int OnPopupMenuCommand(UINT id) override;
  void UpdateButtonStates() override;

  void ApplySelectedSource();
  void FillStationList();
  void UpdateRadioButtons();
  void OpenStationInfo();
  void RefreshRdsLabels();
  BOOL SelectRadioVideoWindow();

  // --- state, for the tests ---
  CFadeList* GetList() const { return m_pList.get(); }
  CBitmapComboBox* GetCombo() const { return m_pCombo; }
  const zanti::pages::RadioRds& Rds() const { return m_Rds; }
  const CRect& GetListRect() const { return m_rcList; }

 private:
  // Frees what an activation built (list, image, font, RDS); the page's controls stay.
  void ReleaseBuilt();
  void StartRds();
  void ClearRdsTexts();
  void UpdatePositionLabel();
  // The selected source entry, or null.
  const ZANTITV::DEVICE::InSourceEntry* SelectedEntry() const;
  // Switches the device to entry in radio mode; the frame's answer.
  int SwitchTo(const ZANTITV::DEVICE::InSourceEntry& entry);
  // The combo item of the device's current input; -1 when it has none.
  int ItemOfCurrentInput() const;
  void SelectListRow(int row);

  CRect m_rcList{444, 400, 1239, 862};
  CString m_strDevice;
  std::unique_ptr<CFadeList> m_pList;
  std::unique_ptr<CBitmap> m_pImage;
  CFont m_ListFont;
  CBitmapComboBox* m_pCombo = nullptr;  // a control of the page's table while current
  std::vector<ZANTITV::DEVICE::InSourceEntry> m_Sources;
  int m_nImageTop = 389;
  int m_nImageHeight = 515;
  int m_nSelectedSource = -1;
  CWnd* m_pPositionLabel = nullptr;
  CWnd* m_pNameLabel = nullptr;
  CWnd* m_pTextLabel = nullptr;
  zanti::pages::RadioRds m_Rds;
  bool m_bSelectionChanged = false;
};
