// LoadingWindow.h: the frame's reference-counted "Loading" indicator, run on a thread of its
// own so that it animates while the user-interface thread is busy.
#pragma once

#include <functional>

#include "engine/core/AppMessages.h"
#include "platform/gdi/Geometry.h"
#include "platform/sys/CriticalSection.h"
#include "platform/win/Wnd.h"

class CLoadingWnd;
class CResHolder;
class CMainFrame;

// CLoadingIndicator: owned by the main frame, shown and hidden on the user-interface thread
// only. Each first show starts a new indicator thread that creates, runs and destroys a
// CLoadingWnd child of the frame (control id 3030, disabled, so it never takes input); the
// showing and the last hiding call wait for that thread, dispatching only the frame's system
// messages (below 1024) meanwhile. Shows and hides must pair; an extra hide makes the count
// negative and the next show brings no indicator.
class CLoadingIndicator {
 public:
  // `frame` must outlive the indicator; `resHolder` gives the skin (null: no images), asked on
  // the indicator thread while the user-interface thread waits; `designSpace` is the pages'
  // design screen size, which the indicator scales from.
  CLoadingIndicator(CWnd* frame, std::function<CResHolder*()> resHolder, CSize designSpace);
  ~CLoadingIndicator();
  CLoadingIndicator(const CLoadingIndicator&) = delete;
  CLoadingIndicator& operator=(const CLoadingIndicator&) = delete;

  // true adds a show (the first one returns once the indicator exists or failed to appear),
  // false removes one (the last returns once it is gone, then repaints the frame).
  void ShowLoading(const bool& show);
  // The indicator thread's body; 0 after an orderly end, 1 on an allocation failure.
  static DWORD WINAPI LoadingThreadProc(LPVOID indicator);

  // Shows not yet matched by a hide.
  int GetShowCount() const { return m_nLoadingRef; }
  // The indicator window while it exists, else null.
  HWND GetLoadingWindow();

 private:
  DWORD RunIndicator();
  bool CreateIndicatorWindow();
  void WaitDispatchingFrameMessages();

  CWnd* m_pFrame;
  std::function<CResHolder*()> m_resHolder;
  CSize m_DesignSpace;
  CLoadingWnd* m_pLoadingWnd = nullptr;  // owned; guarded by m_csLoading
  HANDLE m_evLoading = nullptr;          // auto-reset: window made (or failed), then gone
  CRITICAL_SECTION m_csLoading;
  int m_nLoadingRef = 0;  // user-interface thread only
};

// LoadingGuard: shows the frame's indicator for the extent of one frame operation.
class LoadingGuard {
 public:
  explicit LoadingGuard(CMainFrame* frame);
  ~LoadingGuard();
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;

 private:
  CMainFrame* m_pFrame;
};
