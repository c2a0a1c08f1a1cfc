// SettingTvMorePage.h: the TV options page (50): the current device's country and the analog
// standard of each of its external inputs.
#pragma once

#include "engine/core/CardInfo.h"
#include "ui/pages/settings/SettingsPage.h"

// CSettingTvMorePage: the country (combo 3228) and the standards of S-Video, composite,
// component and HDMI (3230, 3232, 3883, 3897; a row only for an input with a stored standard),
// in scroll rows when they reach the scroll buttons. Saving writes them to the device key, and
// to the other half's key of a pair, derives the 525-line, digital radio and source-type values
// from the country and hands the country and standards to the device, restarting a preview
// they change. Owned by the page linker; UI thread only.
class CSettingTvMorePage : public CSettingsPage {
 public:
  static constexpr int kPageId = 50;
  static constexpr UINT kOk = 3225, kCancel = 3226, kCountryCombo = 3228, kScrollUp = 3892, kScrollDown = 3893,
                        kRowText = 3894;
  // The inputs in their order: S-Video, composite, component, HDMI.
  static constexpr int kInputs = 4;
  static constexpr UINT kInputLabels[kInputs] = {3229, 3231, 3882, 3896};
  static constexpr UINT kInputCombos[kInputs] = {3230, 3232, 3883, 3897};
  static constexpr int kInputKinds[kInputs] = {3, 2, 11, 12};

  CSettingTvMorePage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  void OnCtrlChanged(UINT& id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  // The country choice changed: each input's list selects the country's standard when it has it.
  void RefillFormats();

  int GetCountry() const { return m_nCountry; }
  DWORD GetFormat(int input) const { return m_Formats[input]; }

 private:
  struct Stored {
    int country = 1;
    DWORD formats[kInputs] = {};
  };
  bool ReadStored(Stored* stored);
  void FillCountries();
  void FillFormats(const CardInfo& card);
  void PlaceRows();
  // Places a row under the previous shown one, or hides it and takes no room.
  void PlaceFormatRow(UINT label, UINT list, bool shown);
  bool HasList(int input) const;
  void ApplyCountryToDevice(bool is525);
  void ApplyInputsToDevice(int kind);

  CString m_strDevice;
  int m_nCountry = 1;
  DWORD m_Formats[kInputs] = {};
  int m_nLabelTop = 0;
  int m_nListTop = 0;
};
