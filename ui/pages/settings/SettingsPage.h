// SettingsPage.h: CSettingsPage, the base of every settings page: when its values are read,
// kept, stored and dropped.
#pragma once

#include "app/config/DeviceKey.h"
#include "ui/pages/framework/MorlPage.h"

// CSettingsPage: a settings page keeps its values in fields of its own and implements
//   LoadSettings()   stored values into the fields; a missing value leaves its field as it was.
//                    The factory calls it after creating the page and the linker again when it
//                    reuses the page, so opening from a menu always shows what is stored.
//   Activated()      the base's controls, then filled from the fields.
//   ReadControls()   the controls into the fields; writes nothing and skips missing controls.
//   SaveSettings()   the fields into the configuration, applying what takes effect at once.
//   StoredDiffers()  reads the stored values afresh (0 for a missing one, into fields of its
//                    own) and says whether any differs from the page's fields.
//   SetDefaults()    optional: the defaults into fields and controls; nothing is written.
// This base gives every settings page the same buttons:
//   OK        ReadControls, SaveSettings, then the previous page.
//   Cancel    the previous page; nothing is stored. Back (3006) does the same (the page base).
//   Defaults  SetDefaults (only when the page names a Defaults button).
//   Home      (3005) ReadControls; when StoredDiffers, the question of text 1047 (caption 528,
//             OK and Cancel): every answer but Cancel saves; a question not shown (answer 0)
//             saves nothing. The home page opens either way.
// Deactivated runs ReadControls before the controls go, so a page shown again by
// ActivatePreviousPage (which does not load) keeps the choices not yet saved.
// Owned by the page linker; UI thread only.
class CSettingsPage : public CMorlPage {
 public:
  // The page's own button ids; 0 for a button the page does not have.
  struct Buttons {
    UINT ok = 0;
    UINT cancel = 0;
    UINT defaults = 0;
  };
  static constexpr int kConfirmText = 1047;
  static constexpr int kConfirmCaption = 528;

  CSettingsPage(int pageId, CPageLinker* linker, Buttons buttons);

  virtual void ReadControls() = 0;
  virtual void SaveSettings() = 0;
  virtual bool StoredDiffers() = 0;
  // Default nothing.
  virtual void SetDefaults();

  // ReadControls while the controls exist, then the base. An override that switches its
  // dressing off calls this last.
  void Deactivated() override;
  // The Home question above.
  void ConfirmSaveSettings() override;
  // OK, Cancel and Defaults; any other id goes to the page base.
  BOOL OnBtnClicked(UINT id) override;

  // The page's control of that id and type; null when missing or of another type.
  template <class T>
  T* Ctrl(UINT id) const {
    return dynamic_cast<T*>(GetCtrl(id));
  }
  // The current device shows a picture (not blank, not radio): arrow keys may reach the video.
  bool ShowsVideo() const;
  // The focus as the pages' arrow-key tables see it: the focused window, the current video
  // window (null without one), whether that has the focus (id 0 then, else the focused control's
  // id) and whether a key may move there (ShowsVideo). False without a focused window.
  struct KeyFocus {
    CWnd* focus = nullptr;
    CWnd* video = nullptr;
    bool onVideo = false;
    bool videoShown = false;
    UINT id = 0;
  };
  bool GetKeyFocus(KeyFocus* out) const;
  // The current device's name into *deviceName and that device's key, empty when the device has
  // none. Without a host or a configuration: an empty key, *deviceName untouched.
  zanti::config::DeviceKey OpenCurrentDeviceKey(CString* deviceName) const;

 private:
  Buttons buttons_;
};
