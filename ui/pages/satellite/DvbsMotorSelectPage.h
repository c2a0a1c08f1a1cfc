// DvbsMotorSelectPage.h: CSettingDvbsMotorSelectSatellitePage (pages 167 and 170), the stored
// positioner positions with a readable satellite, ticked for the DVB-S TV (68) or radio (79) scan.
#pragma once

#include <memory>
#include <vector>

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "engine/program/SatelliteInfo.h"

class CCheckList;

// CSettingDvbsMotorSelectSatellitePage: owned by the page linker; UI thread only. The list and its
// entries are rebuilt at every activation, so ticks do not outlive the page.
class CSettingDvbsMotorSelectSatellitePage : public CMorlPage {
 public:
  static constexpr int kTvPageId = 167, kRadioPageId = 170;
  static constexpr UINT kList = 10001, kCounter = 3535, kTitleLabel = 5102, kUp = 3166, kDown = 3167, kBack = 3208,
                        kScan = 4157;

  CSettingDvbsMotorSelectSatellitePage(int pageId, CPageLinker* linker, bool radio);
  ~CSettingDvbsMotorSelectSatellitePage() override;

  // The positions of the ticked rows, in list order.
  std::vector<int> TickedPositions() const;

  BOOL Activated() override;
  void Deactivated() override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  CCheckList* GetList() const { return m_pList.get(); }
  const CRect& GetListRect() const { return m_rcList; }

 private:
  struct Entry {
    int position = 0;
    std::unique_ptr<CSatelliteInfo> satellite;
  };
  void CreateList();
  void LoadPositions();
  void UpdateCounter(int row);
  int ScanPageId() const { return m_bRadio ? 79 : 68; }

  std::unique_ptr<CCheckList> m_pList;
  CRect m_rcList{435, 380, 1000, 860};
  bool m_bRadio;
  std::vector<Entry> m_Entries;
  CFont m_ListFont, m_LabelFont;
};
