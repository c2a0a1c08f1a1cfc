// MainFrameCicaBox.cpp: the CI menu box, one at a time like the frame's other boxes, run in the
// frame's modal loop on the thread that asks for it.
#include "app/shell/CicaModel.h"
#include "app/shell/MainFrame.h"
#include "platform/win/WinUser.h"

namespace fr = zanti::shell::frame;

namespace {

void InvalidateChildren(CWnd* frame) {
  for (CWnd* child = frame->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
    child->Invalidate(TRUE);
}

}  // namespace

int CMainFrame::RunCicaBox(CCICABox* pBox, const BYTE* pMmiBlock, DWORD dwAnimationMs) {
  if (m_pCicaBox) return 0;
  pBox->SetControlSize(640, 512);
  pBox->m_bRightToLeft = IsRightToLeftUi();
  const HWND focusBefore = ::GetFocus();
  if (!pBox->Create(pMmiBlock, WS_POPUP | WS_VISIBLE, BoxRect(), this, fr::kCicaBoxId)) return -1;
  m_pCicaBox = pBox;
  pBox->ShowWindow(SW_HIDE);
  AnimateWindow(pBox->GetSafeHwnd(), dwAnimationMs, AW_ACTIVATE | AW_CENTER);
  Invalidate(TRUE);
  UpdateWindow();
  pBox->SetFocus();
  InvalidateChildren(this);
  m_nCiInitTimer = SetTimer(fr::kCiInitTimer, 1000, nullptr);
  const int result = RunModalLoop();
  KillTimer(fr::kCiInitTimer);
  m_nCiInitTimer = 0;
  pBox->DestroyWindow();
  m_pCicaBox = nullptr;
  InvalidateChildren(this);
  Invalidate(TRUE);
  UpdateWindow();
  ::SetFocus(focusBefore && ::IsWindow(focusBefore) ? focusBefore : m_hWnd);
  return result;
}

int CMainFrame::ShowCicaBox(void* pSlotContext, int* pnSlot, const BYTE* pMmiBlock) {
  if (m_pCicaBox || !pSlotContext) return 0;
  const auto* context = static_cast<const CiSlotContext*>(pSlotContext);
  const BYTE slot = static_cast<BYTE>(pnSlot ? *pnSlot : context->m_nSlot);
  CCICABox box(m_pResHolder.get(), context->m_nDeviceIndex, slot, this);
  return RunCicaBox(&box, pMmiBlock, 100);
}

int CMainFrame::ShowCicaBoxEx(const BYTE* pMmiData) {
  if (m_pCicaBox) return 0;
  CCICABox box(m_pResHolder.get());
  return RunCicaBox(&box, pMmiData, 200);
}
