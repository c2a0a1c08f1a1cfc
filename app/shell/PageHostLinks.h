// PageHostLinks.h: CFramePageHost, the main frame as the pages see it: one adapter per page
// host role over the frame's own operations, and the PageHost aggregate of them.
#pragma once

#include <memory>

#include "ui/pages/framework/PageHost.h"

class CMainFrame;

// CFramePageHost: owned by the frame (made in its constructor, gone with it), which outlives
// the page linker and every page it hands the aggregate to. UI thread only; see each role's
// header for the calls other threads make.
class CFramePageHost {
 public:
  explicit CFramePageHost(CMainFrame& frame);
  ~CFramePageHost();
  CFramePageHost(const CFramePageHost&) = delete;
  CFramePageHost& operator=(const CFramePageHost&) = delete;

  const PageHost& Get() const { return *m_pHost; }

 private:
  struct Links;
  std::unique_ptr<Links> m_pLinks;
  std::unique_ptr<PageHost> m_pHost;
};
