// PageArrows.cpp: the arrow-key focus of the channel pages over the page host.
#include "ui/pages/channels/PageArrows.h"

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace zanti::channels {

// *video is written before the focus is looked at, so the caller gets the video window even when
// the early return reports no focus.
ArrowFocus ArrowFocusOf(const CMorlPage& page, CWnd** video) {
  const PageHost* host = page.Host();
  CWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  *video = view != nullptr && view->GetSafeHwnd() != nullptr ? view : nullptr;
  ArrowFocus at;
  CWnd* focus = CWnd::GetFocus();
  at.none = focus == nullptr || focus->GetSafeHwnd() == nullptr;
  if (at.none) return at;
  // The windows are compared by handle because CWnd::GetFocus may hand back a temporary CWnd
  // object for the same window. On the video at.id keeps its initial value, so onVideo has to be
  // tested before id.
  at.onVideo = *video != nullptr && focus->GetSafeHwnd() == (*video)->GetSafeHwnd();
  if (!at.onVideo) at.id = static_cast<UINT>(focus->GetDlgCtrlID());
  return at;
}

ArrowPage ArrowPageOf(const CMorlPage& page, UINT field) {
  ArrowPage state;
  // Without a host idle keeps its initial value; the other fields are still filled from the page.
  if (const PageHost* host = page.Host()) state.idle = host->views.GetCurrentDeviceState() == 1 || host->views.IsRadioMode();
  state.wizard = page.IsWizardStep();
  state.first = state.wizard && page.GetLinker() != nullptr && page.GetLinker()->IsFirstWizardPage();
  CWnd* ctrl = page.GetCtrl(field);
  state.fieldEnabled = ctrl != nullptr && ctrl->GetSafeHwnd() != nullptr && ctrl->IsWindowEnabled();
  return state;
}

// True means the key is used up, even when no focus moved because the target is missing, hidden or
// disabled. Only kBase returns false.
bool FollowArrowMove(const CMorlPage& page, const ArrowMove& move, CWnd* video) {
  CWnd* target = nullptr;
  switch (move.kind) {
    case ArrowMove::kBase: return false;
    case ArrowMove::kControl: target = page.GetCtrl(move.id); break;
    case ArrowMove::kVideo: target = video; break;
    default: break;
  }
  // A target the page does not hold (a wizard button outside the wizard) keeps the focus.
  if (target != nullptr && target->GetSafeHwnd() != nullptr && target->IsWindowVisible() && target->IsWindowEnabled())
    target->SetFocus();
  return true;
}

}  // namespace zanti::channels
