// SettingAtscSignalPage.h: CSettingAtscSignalPage, the ATSC signal source (page 84): air, cable
// QAM with its frequency plan or the 8-VSB cable, and the digital overscan as on the digital
// signal page; in the set-up wizard the choice keeps or drops the digital radio steps.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/channels/SettingDtvSignalPage.h"

// User-interface thread only.
class CSettingAtscSignalPage : public CSettingDtvSignalPage {
 public:
  static constexpr int kAtscPageId = 84;
  static constexpr UINT kOk = 3706, kCancel = 3707, kSourceList = 3709, kCustom = 3710, kSize = 3711,
                        kSizeMinus = 3712, kSizePlus = 3713, kShared = 3714;

  CSettingAtscSignalPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  void Deactivated() override;

  int GetSourceType() const { return m_nSourceType; }

 protected:
  // The source list by card, country and cable plans, the stored type selected.
  void ShowSourceRow() override;
  void SaveSettings(CRegKey* key) override;
  bool StoredDiffers(CRegKey* key) override;
  zanti::channels::ArrowMove ArrowMoveFor(UINT key, const zanti::channels::ArrowFocus& at,
                                          const zanti::channels::ArrowPage& page) override;

 private:
  // The selected entry's type, or entry 0's.
  int ChosenType() const;
  void WriteValues(CRegKey* key, DWORD removeRadio);

  int m_nSourceType = 0;
  int m_nCountry = 0;
};
