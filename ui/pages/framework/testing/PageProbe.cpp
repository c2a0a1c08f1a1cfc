// PageProbe.cpp: focus and message probes for page tests.
#include "ui/pages/framework/testing/PageProbe.h"

namespace zanti::pages::testing {

UINT FocusedId(const CWnd* video) {
  CWnd* focus = CWnd::GetFocus();
  if (focus == nullptr) return 9999;
  if (video != nullptr && focus->GetSafeHwnd() == video->GetSafeHwnd()) return kVideoId;
  return static_cast<UINT>(focus->GetDlgCtrlID());
}

CWnd* WindowById(const CMorlPage& page, CWnd* video, UINT id) { return id == kVideoId ? video : page.GetCtrl(id); }

void PumpToPage(CMorlPage& page, UINT first, UINT last) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    LRESULT result = 0;
    if (msg.message >= first && msg.message <= last && page.PreWindowProc(msg.message, msg.wParam, msg.lParam, &result))
      continue;
    DispatchMessageW(&msg);
  }
}

}  // namespace zanti::pages::testing
