// RadioProgInfoPage.h: CRadioProgInfoPage, the station information page (page 14): one
// station of the current list (number, name; provider and scrambling for a digital service)
// with listen, time-shift and delete.
#pragma once

#include "platform/base/CString.h"
#include "ui/pages/framework/MorlPage.h"

namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
}

// Owned by the page linker; UI thread only. The page keeps the station by its uid and fetches
// it from the current list for every use, so a list that changed while the page was kept (a
// rescan, a deletion) never leaves it holding a record that is gone.
class CRadioProgInfoPage : public CMorlPage {
 public:
  static constexpr int kPageId = 14;
  static constexpr UINT kListen = 3195, kTimeShift = 3196, kCaption = 3197, kNumberCaption = 3198, kNumber = 3199,
                        kNameCaption = 3200, kName = 3201, kProviderCaption = 3202, kProvider = 3203,
                        kScrambledCaption = 3204, kScrambled = 3205, kDelete = 3206, kAboveVideo = 3839;

  explicit CRadioProgInfoPage(CPageLinker* linker);
  ~CRadioProgInfoPage() override;

  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;
  void UpdateButtonStates() override;

  void SetStationKind(int kind) { m_nStationKind = kind; }
  int GetStationKind() const { return m_nStationKind; }
  // Shows station and keeps its uid; null forgets the station.
  void ShowStation(const ZANTITV::PROGRAM::BaseProgramInfo* station);
  void UpdateTuneButtons();
  // The kept station as the current list holds it now; null when it is gone.
  ZANTITV::PROGRAM::BaseProgramInfo* Station() const;

 private:
  // Switches the device to the station's input when it plays another one; true when it did.
  bool BringInputUp();
  void Listen();
  void TimeShift();
  void Delete();
  // The station to the device, when it is not the current programme already.
  void TuneStation(ZANTITV::PROGRAM::BaseProgramInfo& station, bool showOsd);

  int m_nStationKind = 0;
  int m_nStationUid = -1;  // -1: no station
  CFont m_TitleFont;
  CFont m_TextFont;
  CString m_strScrambled;
  CString m_strFree;
};
