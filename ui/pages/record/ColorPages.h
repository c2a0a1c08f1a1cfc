// ColorPages.h: the colour adjustment pages of the analog, HD-input and digital sources.
#pragma once

#include "app/config/DeviceKey.h"
#include "ui/pages/framework/CfgColorPage.h"

// CColorAdjustPage: the five picture controls of the current device's renderer, applied live,
// stored per device and renderer family with a global flag (when cleared, each programme's own
// colour applies and the value controls are disabled). Save stores, back drops and puts the
// stored values back on the device, Home asks. Owned by the page linker; UI thread.
class CColorAdjustPage : public CCfgColorPage {
 public:
  enum class Sources { kAnalog, kHdInput, kDigital };
  static constexpr UINT kDefaults = 3318, kSave = 3319, kBack = 3320, kAnalogGlobal = 3567, kDigitalGlobal = 3568;

  CColorAdjustPage(int pageId, CPageLinker* linker, Sources sources);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ConfirmSaveSettings() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;

  // The page's control of that id and type; null when missing or of another type.
  template <class T>
  T* Ctrl(UINT id) const {
    return dynamic_cast<T*>(GetCtrl(id));
  }
  // 0 defaults (applied, the flag set, the value controls enabled), 1 stores.
  void ResetOrSave(int save);
  UINT GlobalCheckId() const { return m_Sources == Sources::kDigital ? kDigitalGlobal : kAnalogGlobal; }
  int GetValue(int n) const { return m_nCurValue[n]; }
  const ColorPageRange& GetRange(int n) const { return m_Range[n]; }
  int GetSupportedMask() const { return m_nSupported; }

 private:
  bool ReadStored(const zanti::config::DeviceKey& key, int values[kColorControlCount]);
  bool WriteStored(const zanti::config::DeviceKey& key);
  bool CheckSource();
  void EnableValueControls(int mask);
  void Apply(int n);
  void Show(int n, int value);
  void Step(int n, bool up);
  void Commit(int n);
  void RangeMessage(int n);

  Sources m_Sources;
  int m_nGlobal = 0;
  int m_nSupported = 0;
  int m_nFirstSupported = 0;
  int m_bStoredLoaded = 0;
};

// Pages 45 (analog TV, composite, S-Video) and 127 (component, HDMI).
class CSettingAtvCfgColorPage : public CColorAdjustPage {
 public:
  static constexpr int kPageId = 45, kHdPageId = 127;
  CSettingAtvCfgColorPage(int pageId, CPageLinker* linker, BOOL hdInputs)
      : CColorAdjustPage(pageId, linker, hdInputs ? Sources::kHdInput : Sources::kAnalog) {}
};

// Page 55, the digital sources.
class CSettingDtvCfgColorPage : public CColorAdjustPage {
 public:
  static constexpr int kPageId = 55;
  CSettingDtvCfgColorPage(int pageId, CPageLinker* linker) : CColorAdjustPage(pageId, linker, Sources::kDigital) {}
};
