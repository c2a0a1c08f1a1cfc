// FrameLinks.cpp: the main frame's adapters for the remote-key client and the CA model.
#include "app/shell/FrameLinks.h"

#include "app/shell/MainFrame.h"
#include "app/skin/ResHolder.h"
#include "ui/controls/CICABox.h"
#include "ui/controls/ControlMessages.h"
#include "ui/pages/framework/MorlPage.h"

// --- CInformerFrameLink ---

CWnd* CInformerFrameLink::GetFrameWnd() { return m_pFrame; }

void CInformerFrameLink::OnPageCommand(UINT command) {
  if (CMorlPage* page = m_pFrame->GetActivePage()) page->OnCommand(command);
}

void CInformerFrameLink::OnPageButton(UINT controlId) {
  if (CMorlPage* page = m_pFrame->GetActivePage()) page->OnBtnClicked(controlId);
}

int CInformerFrameLink::GetToolButtonState(UINT command) {
  return m_pFrame->GetToolButtonState(static_cast<int>(command));
}

// --- CCicaFrameLink ---

CMorlControl* CCicaFrameLink::GetMorlControl() { return m_pFrame->GetMorlControl(); }
CMorlConfigure* CCicaFrameLink::GetMorlConfigure() { return m_pFrame->GetConfigure(); }
CString CCicaFrameLink::GetCurrentDeviceName() { return m_pFrame->GetCurrentDeviceName(); }
BOOL CCicaFrameLink::IsCurrentDeviceModel(int modelId) { return m_pFrame->IsCurrentDeviceModel(modelId); }

void CCicaFrameLink::SetCicaActive(BOOL active) { m_pFrame->SetCicaActive(&active); }

HWND CCicaFrameLink::GetSafeHwnd() { return m_pFrame->GetSafeHwnd(); }

CString CCicaFrameLink::LoadStrById(int id) {
  CString text;
  if (CResHolder* res = m_pFrame->GetResHolder()) res->LoadStrById(id, &text);
  return text;
}

BOOL CCicaFrameLink::ShowMmiInOpenCicaBox(const BYTE* block) {
  CCICABox* box = m_pFrame->GetCicaBox();
  if (!box) return FALSE;
  // A box that closed meanwhile answers nothing; the object is then dropped like any other.
  return ::SendMessageW(box->GetSafeHwnd(), WM_CICA_MMI_DATA, 0, reinterpret_cast<LPARAM>(block)) != 0;
}

int CCicaFrameLink::ShowCicaBox(CiSlotContext* context, int* slot, const BYTE* block) {
  return m_pFrame->ShowCicaBox(context, slot, block);
}

void CCicaFrameLink::ShowChannelTextOsd(const CString& text) {
  if (CMorlPage* page = m_pFrame->GetActivePage()) page->ShowChannelTextOsd(text);
}

// --- CWmfProfileSettingsLink ---

void CWmfProfileSettingsLink::DeleteCustomProfile(const CString& id) {
  if (CMorlConfigure* configure = m_pFrame->GetConfigure()) configure->DeleteCustomProfile(id);
}
