// SettingPicPage.h: CSettingPicPage, the picture slide show's settings: order, seconds per
// picture, transition effect, folder, sub-folders and hiding the video ("Ui" Pic* values).
#pragma once

#include "ui/pages/settings/SettingsPage.h"

// Page 57. The effect combo lists "None", "Random" and the effects of the installed transition
// plug-ins; a stored effect whose plug-in is gone selects nothing and stays stored. The time
// and folder fields reach the page's values only through their checks (on leaving the field
// or Enter). OK stores all six, Cancel and Back nothing, Home asks when a value differs. A trip
// to the folder page keeps the edits. Owned by the page linker; UI thread only.
class CSettingPicPage : public CSettingsPage {
 public:
  static constexpr int kPageId = 57;
  static constexpr UINT kDefaults = 3277, kOk = 3278, kCancel = 3279, kModeCombo = 3281, kTimeField = 3283,
                        kEffectCombo = 3288, kPathField = 3290, kChoose = 3291, kSubFolderCheck = 3292,
                        kHideVideoCheck = 3716;
  static constexpr DWORD kMinSeconds = 1, kMaxSeconds = 120, kDefaultTime = 3000;

  CSettingPicPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  void SetDefaults() override;

  // The field's whole seconds from 1 to 120 become the display time; anything else shows the
  // time again with the bounds' message. FALSE when refused.
  BOOL ValidateDisplayTime();
  // The field's text becomes the folder when it names an existing folder or drive; FALSE (with
  // the box) when not. The field then shows the folder.
  BOOL ValidatePath();

  struct Values {
    DWORD displayMode = 0;  // 0 in order, 1 random
    DWORD displayTime = kDefaultTime;  // milliseconds
    CString effect;
    CString folder;
    bool subFolder = false;
    bool hideVideo = false;
    bool operator==(const Values&) const = default;
  };
  const Values& GetValues() const { return m_Values; }

 private:
  void FillEffects();
  void ShowTime();
  void ShowFolder();
  // The stored values into values; a missing one leaves its field.
  void ReadStored(Values* values) const;
  // The stored values; a missing one as the defaults (the folder as the page's).
  Values Stored() const;

  Values m_Values;
};
