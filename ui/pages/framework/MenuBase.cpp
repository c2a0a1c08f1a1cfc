// MenuBase.cpp: arrow keys of the settings menu pages.
#include "ui/pages/framework/MenuBase.h"

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/VideoWnd.h"

namespace zanti::pages {

// Moves the keyboard focus for arrow keys by stepping the frame's tab order around the video
// window. The key handler picks a target from the key and from whether the video has the focus,
// and this helper finds the neighbour, stepping a second time when the first step lands on the
// skipped window. Windows are compared by handle, so two wrapper objects of one window count as
// the same.
CWnd* NextTabItemSkipping(CWnd* frame, CWnd* from, CWnd* skip, BOOL previous) {
  if (frame == nullptr || from == nullptr) return nullptr;
  auto same = [](const CWnd* a, const CWnd* b) {
    return a != nullptr && b != nullptr && a->GetSafeHwnd() != nullptr && a->GetSafeHwnd() == b->GetSafeHwnd();
  };
  CWnd* next = frame->GetNextDlgTabItem(from, previous);
  if (same(next, skip)) next = frame->GetNextDlgTabItem(next, previous);
  return same(next, skip) ? nullptr : next;  // the skipped window alone in the order
}

}  // namespace zanti::pages

namespace {

constexpr UINT kLeft = 37, kUp = 38, kDown = 40;

bool SameWindow(const CWnd* a, const CWnd* b) {
  return a != nullptr && b != nullptr && a->GetSafeHwnd() != nullptr && a->GetSafeHwnd() == b->GetSafeHwnd();
}

}  // namespace

CMenuBase::CMenuBase(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}
CMenuBase::~CMenuBase() = default;

BOOL CMenuBase::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const PageHost* host = Host();
  // The four arrow codes run from 37 to 40, so this range also takes in Right (39), which shares
  // the branches of Left below.
  const bool arrow = key >= kLeft && key <= kDown;
  if (!arrow || host == nullptr || host->views.GetCurrentDeviceState() <= video_state::kBlank)
    return CMorlPage::OnKeyDown(key, repeat, flags);
  CVideoWnd* video = host->views.GetCurrentVideoWindow();
  CWnd* focus = CWnd::GetFocus();
  const bool videoFocused = SameWindow(focus, video);
  CWnd* target = nullptr;
  if (key == kUp || key == kDown) {
    if (focus == nullptr || videoFocused) return TRUE;
    target = zanti::pages::NextTabItemSkipping(&host->window, focus, video, key == kUp);
  } else if (videoFocused) {
    // Both Left and Right step forward from the video, so either one leaves it.
    target = zanti::pages::NextTabItemSkipping(&host->window, focus, video, FALSE);
  } else if (video != nullptr && video->m_bNoVideo == 0) {
    target = video;
  }
  if (target != nullptr && target->GetSafeHwnd() != nullptr) target->SetFocus();
  // The arrow is used up even when no target was found, so the base never acts on it as well.
  return TRUE;
}
