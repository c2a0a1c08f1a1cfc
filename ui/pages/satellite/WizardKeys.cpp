// WizardKeys.cpp: the DVB-S wizard pages' arrow keys.
#include "ui/pages/satellite/WizardKeys.h"

#include "app/config/CommandIds.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/VideoWnd.h"

namespace zanti::satellite {

namespace {
constexpr int kBlankState = 1;
}  // namespace

bool IsArrowKey(UINT key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }

bool IsWizardVideoShown(const CMorlPage& page) {
  const PageHost* host = page.Host();
  return host != nullptr && host->views.GetCurrentDeviceState() != kBlankState && !host->views.IsRadioMode();
}

bool IsRadioChecked(const CMorlPage& page, UINT id) {
  CWnd* wnd = page.GetCtrl(id);
  return wnd != nullptr && wnd->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckRadio(CMorlPage& page, std::initializer_list<UINT> group, UINT chosen) {
  for (UINT id : group)
    if (CWnd* wnd = page.GetCtrl(id)) wnd->SendMessage(BM_SETCHECK, id == chosen ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool WizardArrowKey(CMorlPage& page, UINT key, const WizardKeyRow& row) {
  if (!IsArrowKey(key)) return false;
  CWnd* focus = CWnd::GetFocus();
  if (focus == nullptr) return true;
  const PageHost* host = page.Host();
  CWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  const HWND f = focus->GetSafeHwnd();
  auto is = [&](UINT id) {
    CWnd* c = page.GetCtrl(id);
    return c != nullptr && c->GetSafeHwnd() == f;
  };
  auto focusOn = [&](UINT id) {
    if (CWnd* c = page.GetCtrl(id)) c->SetFocus();
  };
  auto videoOr = [&](UINT id) {
    if (IsWizardVideoShown(page) && video != nullptr) video->SetFocus();
    else focusOn(id);
  };
  const UINT back = ids::kWizardBack, next = ids::kWizardNext, cancel = ids::kWizardSlot;
  const bool onVideo = video != nullptr && video->GetSafeHwnd() == f;
  switch (key) {
    case VK_UP:
      if (is(row.a) && row.a != row.b) focusOn(row.b);
      else if (is(back)) videoOr(cancel);
      else if (onVideo) focusOn(cancel);
      else return false;
      return true;
    case VK_DOWN:
      if (is(row.b) && row.a != row.b) focusOn(row.a);
      else if (is(cancel)) videoOr(back);
      else if (onVideo) focusOn(back);
      else page.FocusNextControl(FALSE);
      return true;
    default:
      if (onVideo) focusOn(row.videoTarget);
      else if (is(back) || is(next) || is(cancel)) focusOn(row.a);
      else focusOn(back);
      return true;
  }
}

}  // namespace zanti::satellite
