// SatelliteFrequencyPage.h: CSettingDvbsSatelliteFrequencyPage (page 73), adds transponders to a
// satellite file or edits one of them.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "engine/program/SatelliteInfo.h"

class CBitmapComboBox;

// CSettingDvbsSatelliteFrequencyPage: owned by the page linker; UI thread only. Holds its own copy
// of one satellite file from LoadTransponder to the deactivation and writes the whole file after
// every stored transponder.
class CSettingDvbsSatelliteFrequencyPage : public CMorlPage {
 public:
  static constexpr int kPageId = 73;
  static constexpr UINT kStore = 3640, kBack = 3641, kFrequency = 3643, kSymbolRate = 3645, kFec = 3647,
                        kPolarisation = 3649;
  static constexpr int kInvalidText = 1034, kFrequencyText = 404, kSymbolRateText = 383, kDuplicateText = 1042;

  CSettingDvbsSatelliteFrequencyPage(int pageId, CPageLinker* linker);
  ~CSettingDvbsSatelliteFrequencyPage() override;

  void SetFilePath(const CString& path) { m_strFilePath = path; }
  // n: the transponder to edit; -1 (or a transponder the file lacks) adds one.
  void LoadTransponder(int n);
  // The store button: checks, writes, then stays (adding) or goes back (editing).
  void SaveTransponder();

  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  bool IsEditing() const { return m_bEditing; }
  const CSatelliteInfo* GetSatellite() const { return m_pSatellite.get(); }

 private:
  CBitmapComboBox* Combo(UINT id) const;
  void ResetFields();
  void SetButtonTexts();
  void Refuse(int textId, LPCWSTR caption);

  CString m_strFilePath;
  std::unique_ptr<CSatelliteInfo> m_pSatellite;
  int m_nIndex = 0;
  bool m_bEditing = false;
};
