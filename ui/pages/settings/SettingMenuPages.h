// SettingMenuPages.h: the three menus that lead into the settings: the settings menu (32), the
// general settings menu (33) and the TV settings menu (38).
#pragma once

#include <memory>

#include "ui/pages/framework/MenuBase.h"
#include "ui/pages/settings/SettingMenuRules.h"

// CSettingMainPage: the settings menu. Shows the entries of its layout (the radio entry only for
// a device that may have radio, the others moving up in its place) and a translucent highlight
// picture beside the focused entry. Stores nothing. Owned by the page linker; UI thread only.
class CSettingMainPage : public CMenuBase {
 public:
  static constexpr int kPageId = 32;
  CSettingMainPage(int pageId, CPageLinker* linker);
  ~CSettingMainPage() override;

  void InitLayout() override;
  BOOL Activated() override;
  void Deactivated() override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) override;
  void Draw(CDC* dc, const CRect& rect) override;
  BOOL OnBtnClicked(UINT id) override;

  // The highlight of entry control id (3101 to 3106); any other id clears it. TRUE when the
  // shown highlight changed.
  BOOL SelectHighlight(UINT id);
  // The entry index of the shown highlight, -1 for none.
  int GetHighlight() const { return m_nHighlight; }
  POINT GetHighlightPosition(int index) const { return m_HighlightPos[index]; }
  // Hides the radio entry; the video, picture and about entries each take the place of the one
  // before them (descriptions and windows). The highlight positions stay.
  void RemoveRadioEntry();

 private:
  void ApplyRadioRule();

  std::unique_ptr<CBitmap> m_Highlights[zanti::settings::kMainMenuEntries];
  POINT m_HighlightPos[zanti::settings::kMainMenuEntries];
  int m_nHighlight = -1;
};

// CSettingGeneralPage: the general settings menu; its last entry runs the set-up wizard again
// for every device. Owned by the page linker; UI thread only.
class CSettingGeneralPage : public CMenuBase {
 public:
  static constexpr int kPageId = 33;
  CSettingGeneralPage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  // Marks every device for its first run and starts the wizard without asking: at the device
  // choice when two or more devices are shown, else for the current device.
  void RunSetupWizard();
};

// CSettingTvPage: the TV settings menu; its entries follow the current device's capabilities,
// its country and its stored input formats, recomputed at every activation and stacked with
// no gaps for hidden ones. Owned by the page linker; UI thread only.
class CSettingTvPage : public CMenuBase {
 public:
  static constexpr int kPageId = 38;
  CSettingTvPage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL IsParentalAvailable() const { return m_bParental; }
  BOOL IsCaptionAvailable() const { return m_bCaption; }

 private:
  void ComputeAccessEntries(const CString& deviceName);
  void LayoutEntries(const CardInfo& card);

  BOOL m_bParental = FALSE;
  BOOL m_bCaption = FALSE;
};

// CSettingCapturePage: the capture settings menu, opened in place of the TV settings menu when
// every device is a capture device. Its entries (analog input settings, HD input settings,
// capture format, captions, top to bottom) follow the current device's inputs and stack with
// no gaps. Stores nothing. Owned by the page linker; UI thread only.
class CSettingCapturePage : public CMenuBase {
 public:
  static constexpr int kPageId = 173;
  static constexpr UINT kAnalogEntry = 4185, kHdEntry = 4100, kFormatEntry = 3113, kCaptionEntry = 3123;
  CSettingCapturePage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
};

namespace zanti::settings {
// Captions apply to the device of deviceName: its country's first TV output standard (NTSC_M
// when it names none) or else one of its stored input formats is a 525-line one.
bool DeviceHasCaptionStandard(CMorlPage& page, const CString& deviceName);
}  // namespace zanti::settings

