// SettingDtvSignalPage.h: CSettingDtvSignalPage, the digital signal page (page 47): whether all
// digital channels of the device share one overscan, and whether that is the default or a
// custom size. Sizes show on the picture at once; the device key changes only on OK, the
// wizard's Next or the confirmation, and leaving puts the stored choice back on the picture.
#pragma once

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/channels/SignalKeys.h"

class CRegKey;

// User-interface thread only.
class CSettingDtvSignalPage : public CMorlPage {
 public:
  static constexpr int kPageId = 47;
  enum ButtonId : UINT {
    kOkButton = 3260, kCancelButton = 3261, kCustomCheck = 3262, kSizeField = 3263, kSizeUp = 3264,
    kSizeDown = 3265, kSharedCheck = 3565, kSourceLabel = 3884, kSourceCombo = 3885,
  };

  CSettingDtvSignalPage(int pageId, CPageLinker* linker);
  // The overscan controls of a page laid out like this one under other ids.
  struct Controls {
    UINT ok, cancel, custom, field, up, down, shared;
  };
  CSettingDtvSignalPage(int pageId, CPageLinker* linker, const Controls& controls);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ConfirmSaveSettings() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  // Arrow keys move the focus by the page's table; other keys and unlisted cases go to the base.
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  int GetDigitalOverscan() const { return m_nOverscan; }
  int GetSharedOverscan() const { return m_nShared; }

  // The size leaving applies: the stored shared size (0 meaning the default overscan), or the
  // programme's own when the device does not share one.
  static int OverscanToRestore(bool shared, int storedSize, int programSize, int defaultSize);

 protected:
  // The row above the overscan: hidden here (no source-type choice), the rows below moved up.
  virtual void ShowSourceRow();
  // The device values of the page into the key of the device the page was loaded for.
  virtual void SaveSettings(CRegKey* key);
  // A value of the key differs from the page's (a missing one counts as changed).
  virtual bool StoredDiffers(CRegKey* key);
  // Where an arrow key moves the focus: the digital signal page's table.
  virtual zanti::channels::ArrowMove ArrowMoveFor(UINT key, const zanti::channels::ArrowFocus& at,
                                                  const zanti::channels::ArrowPage& page);

 private:
  void ApplySharedCheck();
  void OnCustomClicked();
  void ShowSize();
  void PreviewOverscan();
  void ValidateSize();
  void SaveSettings();
  bool ShowsDigital();
  int DefaultOverscan();

 protected:
  const Controls m_Ids;
  CString m_strDevice;
  int m_nSubtitleText = 309;
  int m_nOverscan = 0;
  int m_nShared = 1;
};
