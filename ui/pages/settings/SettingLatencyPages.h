// SettingLatencyPages.h: the latency page (114), which tunes the current device's latency timer
// live (0 to 255, kept by the device, nothing stored), and the time-shift quality page (120),
// the per-user "TimeshiftQuality". Owned by the page linker; UI thread only.
#pragma once

#include "ui/pages/settings/SettingsPage.h"

// CSettingAtvLatencyTimePage: field 3866 (applied when it loses the focus or sees Enter), minus
// 3867 and plus 3868 step it; restore 3862 and cancel 3864 put back the value the device had at
// entry; OK 3863 leaves the device as it is. A value outside 0 to 255 is refused with a box.
// Stores nothing, so Home never asks.
class CSettingAtvLatencyTimePage : public CSettingsPage {
 public:
  static constexpr int kPageId = 114;
  static constexpr UINT kRestore = 3862, kOk = 3863, kCancel = 3864, kField = 3866, kMinus = 3867, kPlus = 3868,
                        kNote = 3869;
  CSettingAtvLatencyTimePage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void ReadControls() override {}
  void SaveSettings() override {}
  bool StoredDiffers() override { return false; }

  // An accepted value goes to the device at once and the field shows it; a refused one brings
  // the box and the field shows the current latency again.
  void ApplyLatency(int value);
  int GetEntryLatency() const { return m_nEntryLatency; }
  int GetCurrentLatency() const { return m_nCurrentLatency; }

 private:
  void ShowLatency(int value);
  int m_nEntryLatency = 0;
  int m_nCurrentLatency = 0;
};

// CSettingCfgTimeshiftPage: normal (3905, 0) or high (3906, 1) quality; defaults 3901 propose
// high on a machine of several processors. A device that records fewer than two MPEG-2 sizes
// has only high quality.
class CSettingCfgTimeshiftPage : public CSettingsPage {
 public:
  static constexpr int kPageId = 120;
  static constexpr UINT kDefaults = 3901, kOk = 3902, kCancel = 3903, kNormal = 3905, kHigh = 3906;
  CSettingCfgTimeshiftPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  void ReadControls() override {}
  void SaveSettings() override;
  bool StoredDiffers() override;
  void SetDefaults() override;

  int GetQuality() const { return m_nQuality; }

 private:
  void InitQualityButtons();
  void Check(UINT id);
  int m_nQuality = 0;
};
