// MainFrameCica.cpp: the frame starts and stops the conditional-access model of the two-slot
// CAM combo device.
#include "app/shell/MainFrame.h"

#include "app/shell/CicaModel.h"
#include "engine/core/SourceKind.h"

void CMainFrame::StartInitCICAEx() {
  if (m_bCicaStarted || !IsOnMainPage()) return;
  if (!IsComboCaDevice()) {
    StartCaModule();
    return;
  }
  CardInfo card;
  if (!IsDigitalSource(GetCurrentSourceKind()) || !m_MorlControl.GetCardInfo(GetCurrentDeviceId(), &card, TRUE) ||
      !card.HasCISupport())
    return;
  if (!m_pCicaModel) m_pCicaModel = new CCicaModel(&m_CicaLink, GetCurrentDeviceId());
  if (!m_pCicaModel->InitialZantiCica()) return;
  int present = 0, contexts = 0;
  m_pCicaModel->GetCamSlotsState(&present, &contexts);
  // Otherwise the next start request adds the slots still missing.
  if (present == contexts) m_bCicaStarted = TRUE;
  const BOOL active = TRUE;
  SetCicaActive(&active);
}

void CMainFrame::StopCica() {
  if (!m_bCicaActive && !m_pCicaModel) return;
  m_bCicaStarted = 0;
  m_bCicaActive = 0;
  // A module that was ready must be started again on the next source.
  m_bCaReady = 0;
  m_bCaInitFailed = 0;
  if (!m_pCicaModel) return;
  // The modules are closed before the model, whose slot contexts the callbacks hold, goes.
  m_pCicaModel->UninitialZanticica();
  delete m_pCicaModel;
  m_pCicaModel = nullptr;
}
