// SettingsPage.cpp: the buttons and the Home question every settings page shares.
#include "ui/pages/settings/SettingsPage.h"

#include "app/config/MorlConfigure.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/VideoWnd.h"

// Carries out what settings pages have in common: OK, Cancel, Defaults, the question before Home,
// and the lookups of focus and device key through the page host. The derived page supplies the
// steps between controls, fields and stored values as virtual methods. Both paths that store, OK
// and the question, call ReadControls first, because saving and comparing work on the fields.
CSettingsPage::CSettingsPage(int pageId, CPageLinker* linker, Buttons buttons)
    : CMorlPage(pageId, linker), buttons_(buttons) {}

void CSettingsPage::SetDefaults() {}

void CSettingsPage::Deactivated() {
  // An empty table means there are no controls to read; the fields then keep their values.
  if (!GetCtrlTable().empty()) ReadControls();
  CMorlPage::Deactivated();
}

void CSettingsPage::ConfirmSaveSettings() {
  // StoredDiffers compares the fields, so without this a change made just before leaving would go
  // unnoticed.
  ReadControls();
  if (!StoredDiffers()) return;
  const PageHost* host = Host();
  if (host == nullptr) return;
  CResHolder* res = GetResHolder();
  const int answer = host->boxes.ShowMessageBox(zanti::pages::SkinText(res, kConfirmText),
                                                zanti::pages::SkinText(res, kConfirmCaption), MB_OKCANCEL, nullptr, FALSE);
  // 0: another box was open and none was shown, which is no answer to store on.
  if (answer != IDCANCEL && answer > 0) SaveSettings();
}

BOOL CSettingsPage::OnBtnClicked(UINT id) {
  // 0 marks a button the page lacks, so an id of 0 would otherwise match such an entry and run its
  // action.
  if (id == 0) return CMorlPage::OnBtnClicked(id);
  if (id == buttons_.ok) {
    ReadControls();
    SaveSettings();
    GetLinker()->ActivatePreviousPage();
    return TRUE;
  }
  if (id == buttons_.cancel) {
    GetLinker()->ActivatePreviousPage();
    return TRUE;
  }
  if (id == buttons_.defaults) {
    SetDefaults();
    return TRUE;
  }
  return CMorlPage::OnBtnClicked(id);
}

bool CSettingsPage::ShowsVideo() const {
  const PageHost* host = Host();
  return host != nullptr && host->views.GetCurrentDeviceState() != video_state::kBlank && !host->views.IsRadioMode();
}

bool CSettingsPage::GetKeyFocus(KeyFocus* out) const {
  out->focus = CWnd::GetFocus();
  if (out->focus == nullptr) return false;
  const PageHost* host = Host();
  CVideoWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  // A video object without a window handle counts as no video window.
  out->video = video != nullptr && video->GetSafeHwnd() != nullptr ? video : nullptr;
  // Handles are compared, not pointers, so two CWnd objects for the same window count as equal.
  out->onVideo = out->video != nullptr && out->focus->GetSafeHwnd() == out->video->GetSafeHwnd();
  out->videoShown = out->video != nullptr && ShowsVideo();
  out->id = out->onVideo ? 0 : static_cast<UINT>(out->focus->GetDlgCtrlID());
  return true;
}

zanti::config::DeviceKey CSettingsPage::OpenCurrentDeviceKey(CString* deviceName) const {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return {};
  *deviceName = host->views.GetCurrentDeviceName();
  return config->OpenDeviceKey(*deviceName);
}
