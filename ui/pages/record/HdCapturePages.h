// HdCapturePages.h: the settings pages of the high-definition capture inputs: the menu, the
// recording format and the time-shift quality.
#pragma once

#include <vector>

#include "ui/pages/framework/MenuBase.h"
#include "ui/pages/record/TimerRules.h"
#include "ui/pages/settings/SettingsPage.h"

namespace zanti::record {
// The HD time-shift quality a processor probe suggests: 0 when the probe failed (status 0),
// else 2 for more than three processors, 1 for fewer.
int HdQualityFromProbe(int status, int processors);
}  // namespace zanti::record

// CSettingHDPage (page 124): the menu of the HD capture settings. Owned by the page linker.
class CSettingHDPage : public CMenuBase {
 public:
  static constexpr int kPageId = 124;
  static constexpr UINT kFormat = 4101, kTimeshift = 4102, kColour = 4103, kAudio = 4114;
  CSettingHDPage(int pageId, CPageLinker* linker) : CMenuBase(pageId, linker) {}
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
};

// CSettingHDCfgRecordPage (page 125): the recording format of the HD inputs ("HDMIRecord") and
// its details. OK stores, Cancel and Back drop, Home asks. Owned by the page linker; UI thread.
class CSettingHDCfgRecordPage : public CSettingsPage {
 public:
  static constexpr int kPageId = 125;
  static constexpr UINT kOk = 4104, kCancel = 4105, kFormatCombo = 4107, kDetails = 4108;
  static constexpr int kHdInput = 12;

  CSettingHDCfgRecordPage(int pageId, CPageLinker* linker);
  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The name "HDMIRecord" takes for the selection; empty when it writes nothing.
  CString SelectedName() const;
  int FindFormatName(const CString& name) const;
  void SaveFormat();
  void OpenFormatDetails();
  const std::vector<zanti::record::FormatItem>& GetEntries() const { return m_Entries; }

 private:
  void UpdateDetails();

  std::vector<zanti::record::FormatItem> m_Entries;
  CString m_DeviceName;
  int m_Kept = -1;
};

// CSettingHdCfgTimeshiftPage (page 126): the HD time-shift quality 0 to 2, within what the
// device can shift. OK stores, Cancel and Back drop, Home asks. Owned by the page linker.
class CSettingHdCfgTimeshiftPage : public CSettingsPage {
 public:
  static constexpr int kPageId = 126;
  static constexpr UINT kAuto = 3951, kOk = 3952, kCancel = 3953, kLow = 3955, kMiddle = 3956, kHigh = 3957;

  CSettingHdCfgTimeshiftPage(int pageId, CPageLinker* linker);
  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override {}
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  int GetQuality() const { return m_Quality; }

 private:
  void ShowQuality();
  int ProbeQuality() const;

  int m_Quality = 0;
};
