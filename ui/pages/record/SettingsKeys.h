// SettingsKeys.h: the arrow-key moves that the recording settings pages share.
#pragma once

#include "ui/pages/settings/SettingsPage.h"

namespace zanti::record {

// Up: from the video to Cancel, from OK to the video when it is shown, else Cancel. Down: from
// the video to OK, from Cancel to the video when it is shown, else OK. Null for any other key or
// focus.
inline CWnd* SharedKeyTarget(const CSettingsPage& page, const CSettingsPage::KeyFocus& at, UINT key, UINT ok,
                             UINT cancel) {
  if (key == VK_UP) {
    if (at.onVideo) return page.GetCtrl(cancel);
    if (at.id == ok) return at.videoShown ? at.video : page.GetCtrl(cancel);
  } else if (key == VK_DOWN) {
    if (at.onVideo) return page.GetCtrl(ok);
    if (at.id == cancel) return at.videoShown ? at.video : page.GetCtrl(ok);
  }
  return nullptr;
}

// Whether key is an arrow key.
inline bool IsArrowKey(UINT key) { return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT; }

}  // namespace zanti::record
