// BlankPage.cpp: full-video pages hide the bars without fading.
#include "ui/pages/framework/BlankPage.h"

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/VideoWnd.h"

// Activation stores the frame's fade flag before clearing it, and deactivation writes it back if
// that store took place, so the two calls work as a pair.
CBlankPage::CBlankPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}
CBlankPage::~CBlankPage() = default;

BOOL CBlankPage::Activated() {
  CMorlPage::Activated();
  const PageHost* host = Host();
  if (host == nullptr) return TRUE;
  // At kBlank or below, m_rcVideo keeps the rectangle it had after the base's activation.
  if (host->views.GetCurrentDeviceState() > video_state::kBlank) GetFrameClientRect(m_rcVideo);
  m_bSavedFadeBars = host->bars.GetFadeBars();
  m_bFadeSaved = true;
  host->bars.SetFadeBars(FALSE);
  return TRUE;
}

void CBlankPage::Deactivated() {
  const PageHost* host = Host();
  if (host != nullptr && m_bFadeSaved) host->bars.SetFadeBars(m_bSavedFadeBars);
  m_bFadeSaved = false;
  CMorlPage::Deactivated();
}
