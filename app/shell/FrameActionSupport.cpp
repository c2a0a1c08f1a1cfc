// FrameActionSupport.cpp: the pieces shared by the frame's device actions.
#include "app/shell/FrameActionSupport.h"

#include "app/shell/MainFrame.h"
#include "ui/pages/framework/VideoWnd.h"

namespace zanti::shell::actions {

CString FormatWithPlace(const CString& text, const CString& place) {
  CString out;
  const int n = text.GetLength();
  for (int i = 0; i < n; ++i) {
    const wchar_t ch = text[i];
    if (ch == L'%' && i + 1 < n && text[i + 1] == L'c') {
      out += place;
      ++i;
    } else if (ch == L'%' && i + 1 < n && text[i + 1] == L'%') {
      out += L'%';
      ++i;
    } else {
      out += ch;
    }
  }
  return out;
}

int CountViewsInState(const CMainFrame& frame, int state) {
  int count = 0;
  for (int i = 0; i < frame.GetVideoWindowCount(); ++i)
    if (const CVideoWnd* view = frame.GetVideoWindowAt(i); view && view->m_nState == state) ++count;
  return count;
}

bool AnyViewRunning(const CMainFrame& frame) {
  for (int i = 0; i < frame.GetVideoWindowCount(); ++i)
    if (const CVideoWnd* view = frame.GetVideoWindowAt(i); view && view->m_nState != video_state::kBlank) return true;
  return false;
}

BYTE MoreThanOneWindow(const CMainFrame& frame) {
  int windows = 0;
  for (int i = 0; i < frame.GetVideoWindowCount(); ++i)
    if (const CVideoWnd* view = frame.GetVideoWindowAt(i); view && view->GetSafeHwnd()) ++windows;
  return windows > 1 ? 1 : 0;
}

}  // namespace zanti::shell::actions
