// BlankPage.cpp: full-video pages hide the bars without fading.
#include "ui/pages/framework/BlankPage.h"

#include "app/shell/MainFrame.h"
#include "app/shell/VideoWnd.h"

CBlankPage::CBlankPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}
CBlankPage::~CBlankPage() = default;

BOOL CBlankPage::Activated() {
  CMorlPage::Activated();
  CMainFrame* frame = GetFrame();
  if (frame == nullptr) return TRUE;
  if (frame->GetCurrentDeviceState() > video_state::kBlank) GetFrameClientRect(m_rcVideo);
  m_bSavedFadeBars = frame->m_bFadeBars;
  m_bFadeSaved = true;
  frame->m_bFadeBars = 0;
  return TRUE;
}

void CBlankPage::Deactivated() {
  CMainFrame* frame = GetFrame();
  if (frame != nullptr && m_bFadeSaved) frame->m_bFadeBars = m_bSavedFadeBars;
  m_bFadeSaved = false;
  CMorlPage::Deactivated();
}
