// CfgColorPage.cpp: the picture-colour page base.
#include "ui/pages/framework/CfgColorPage.h"

#include <algorithm>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

namespace {

// Routes arrow keys, button ids and one command for pages of colour controls, and clamps values to
// the range of their control. The key handler works out a target window from the focused control's
// id, the two edge ids held as members and the state of the video, then sets the focus in one
// place at its end. Ids meant for derived pages are answered with TRUE before the base can act on
// them.
constexpr UINT kLeft = 37, kUp = 38, kDown = 40;
constexpr int kColorLogo = 2015, kColorTitle = 106;

}  // namespace

CCfgColorPage::CCfgColorPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}
CCfgColorPage::~CCfgColorPage() = default;

int CCfgColorPage::ClampToRange(int index, int value) const {
  if (index < 0 || index >= kColorControlCount) return value;
  const ColorPageRange& r = m_Range[index];
  // std::clamp is undefined when the low bound is above the high one, so such a range is passed
  // by. A range left at its zeros isn't: it clamps 7 to 0.
  if (r.nMax < r.nMin) return value;
  return std::clamp(value, r.nMin, r.nMax);
}

BOOL CCfgColorPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kColorLogo, kColorTitle, 0);
  return TRUE;
}

void CCfgColorPage::Deactivated() {
  CMorlPage::Deactivated();
  zanti::pages::HideBackdrop(*this);
}

void CCfgColorPage::OnSize(UINT type, int cx, int cy) { CMorlPage::OnSize(type, cx, cy); }

BOOL CCfgColorPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CCfgColorPage::OnBtnClicked(UINT id) {
  // The two step blocks touch, 3331 to 3335 and 3336 to 3340, so one interval covers both.
  if ((id >= kColorRowFirst && id <= kColorRowLast) ||
      (id >= kColorStepUpFirst && id < kColorStepDownFirst + kColorControlCount))
    return TRUE;
  return CMorlPage::OnBtnClicked(id);
}

BOOL CCfgColorPage::OnCommand(UINT id) {
  if (id == ids::kCmdNextSource) return TRUE;
  return CMorlPage::OnCommand(id);
}

bool CCfgColorPage::VideoHasPicture() const {
  const PageHost* host = Host();
  return host != nullptr && host->views.GetCurrentDeviceState() != video_state::kBlank && !host->views.IsRadioMode();
}

BOOL CCfgColorPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key < kLeft || key > kDown) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  if (focus == nullptr) return TRUE;
  const PageHost* host = Host();
  CVideoWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  const bool onVideo = video != nullptr && video->GetSafeHwnd() != nullptr && focus->GetSafeHwnd() == video->GetSafeHwnd();
  // With -1 for the video, its own control id can't match a row or edge id below.
  const int id = onVideo ? -1 : focus->GetDlgCtrlID();
  CWnd* target = nullptr;
  auto ctrl = [this](int ctrlId) { return GetCtrl(static_cast<UINT>(ctrlId)); };
  if (key == kUp || key == kDown) {
    // Up and Down share one path with the ends swapped: for Up, from is 3318 and wrapTo is 3320.
    const UINT from = key == kUp ? kColorRowFirst : kColorRowLast;
    const UINT wrapTo = key == kUp ? kColorRowLast : kColorRowFirst;
    const int edge = key == kUp ? m_nTopCtrlId : m_nBottomCtrlId;
    const int other = key == kUp ? m_nBottomCtrlId : m_nTopCtrlId;
    if (onVideo) {
      target = ctrl(static_cast<int>(wrapTo));
    } else if (id == static_cast<int>(from)) {
      target = VideoHasPicture() && video != nullptr && video->GetSafeHwnd() != nullptr ? video : ctrl(static_cast<int>(wrapTo));
    } else if (id == edge && edge != 0) {
      target = ctrl(other);
    } else {
      return CMorlPage::OnKeyDown(key, repeat, flags);
    }
  } else if (!onVideo && id >= static_cast<int>(kColorRowFirst) && id <= static_cast<int>(kColorRowLast)) {
    // Left and Right do the same here: from the row to the top control, from elsewhere to the
    // row's first button.
    target = ctrl(m_nTopCtrlId);
  } else {
    target = ctrl(static_cast<int>(kColorRowFirst));
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
