// SettingParentalDownloadPage.h: the menu of the downloaded rating table's dimensions (131).
#pragma once

#include "engine/program/RatingRegionTable.h"
#include "ui/pages/framework/MenuBase.h"

// CSettingParentalControlDownloadRRTPage: one button per dimension (at most twenty), each
// opening the rating page of that dimension; past what the screen shows at once (7, 6 on 16:10,
// 5 on 16:9) the buttons scroll. Opens only after this session's password check. Owned by the
// page linker; UI thread only.
class CSettingParentalControlDownloadRRTPage : public CMenuBase {
 public:
  static constexpr int kPageId = 131;
  static constexpr UINT kFirstDimension = 4078, kScrollUp = 4098, kScrollDown = 4099;
  static constexpr int kFirstDimensionPage = 135;

  CSettingParentalControlDownloadRRTPage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  int GetShownDimensions() const { return m_nDimensions; }
  int GetVisibleButtons() const { return m_nVisible; }

 private:
  bool Scrolls() const { return m_nDimensions > m_nVisible; }

  RatingRegionTable m_Table;
  int m_nDimensions = 0;
  int m_nVisible = 7;
};
