// WizardKeys.cpp: the DVB-S wizard pages' arrow keys.
#include "ui/pages/satellite/WizardKeys.h"

#include "app/config/CommandIds.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/VideoWnd.h"

namespace zanti::satellite {

namespace {
// The one device state that counts as no picture, whatever the radio mode.
constexpr int kBlankState = 1;
}  // namespace

bool IsArrowKey(UINT key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }

// A page without a host counts as showing no picture, so the keys then stay on the controls.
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

// Reads the focus and video window once, so a later FocusOn does not change what Is and OnVideo
// answer. With no focus it stops early and video_ stays null; callers ask HasFocus before Is.
ArrowFocus::ArrowFocus(CMorlPage& page, std::function<bool()> videoShown)
    : page_(page), videoShown_(std::move(videoShown)), focus_(CWnd::GetFocus()) {
  if (focus_ == nullptr) return;
  const PageHost* host = page.Host();
  video_ = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
}

// Compares window handles, not CWnd pointers, because two CWnd objects can stand for one window.
bool ArrowFocus::OnVideo() const { return video_ != nullptr && video_->GetSafeHwnd() == focus_->GetSafeHwnd(); }

bool ArrowFocus::Is(UINT id) const {
  CWnd* c = page_.GetCtrl(id);
  return c != nullptr && c->GetSafeHwnd() == focus_->GetSafeHwnd();
}

void ArrowFocus::FocusOn(UINT id) const {
  if (CWnd* c = page_.GetCtrl(id)) c->SetFocus();
}

// Needs both a shown picture and a video window to focus; if either is lacking, the focus goes to
// control id.
void ArrowFocus::VideoOr(UINT id) const {
  if (videoShown_() && video_ != nullptr) video_->SetFocus();
  else FocusOn(id);
}

// Tests run from the row's pair to the wizard buttons to the picture, and the first match moves
// the focus. With the picture shown, Up goes from Back to the picture and then to kWizardSlot, and
// Down runs the same way in reverse. Left and Right share one branch.
bool WizardArrowKey(CMorlPage& page, UINT key, const WizardKeyRow& row) {
  if (!IsArrowKey(key)) return false;
  const ArrowFocus at(page, [&page] { return IsWizardVideoShown(page); });
  // True swallows the key, so the base page does not act on it either.
  if (!at.HasFocus()) return true;
  const UINT back = ids::kWizardBack, next = ids::kWizardNext, cancel = ids::kWizardSlot;
  const bool onVideo = at.OnVideo();
  switch (key) {
    case VK_UP:
      // A row with a equal to b has no partner to move to, so the key falls to the tests below.
      if (at.Is(row.a) && row.a != row.b) at.FocusOn(row.b);
      else if (at.Is(back)) at.VideoOr(cancel);
      else if (onVideo) at.FocusOn(cancel);
      else return false;
      return true;
    case VK_DOWN:
      if (at.Is(row.b) && row.a != row.b) at.FocusOn(row.a);
      else if (at.Is(cancel)) at.VideoOr(back);
      else if (onVideo) at.FocusOn(back);
      else page.FocusNextControl(FALSE);
      return true;
    default:
      if (onVideo) at.FocusOn(row.videoTarget);
      else if (at.Is(back) || at.Is(next) || at.Is(cancel)) at.FocusOn(row.a);
      else at.FocusOn(back);
      return true;
  }
}

}  // namespace zanti::satellite
