// MorlControlSurface.cpp: the operations that add a check, a value mapping or a stored value
// to the layer operation of the same name.
#include "engine/control/MorlControl.h"

int CMorlControl::LayerSetMainMute(BOOL mute) { return m_pControllayer ? m_pControllayer->SetMainMute(mute) : 0; }
int CMorlControl::LayerGetMainMute(BOOL* mute) { return m_pControllayer ? m_pControllayer->GetMainMute(mute) : 0; }

int CMorlControl::GetCurrentAction(int index, int* action) {
  const int value = m_pControllayer->GetCurrentAction(index);
  if (action) *action = value;
  return 1;
}

int CMorlControl::GetPIPAction(int index, int* action) {
  const int value = m_pControllayer->GetPIPAction(index);
  if (action) *action = value;
  return 1;
}

int CMorlControl::GetVideoWindow(int index, HWND* window) {
  if (!Record(index)) return 0;
  return m_pControllayer->GetVideoWindow(index, window);
}

int CMorlControl::ResizeVideoWindow(int index, const RECT& rect) {
  if (!Record(index)) return 0;
  return m_pControllayer->ResizeVideoWindow(index, rect.left, rect.top, rect.right, rect.bottom);
}

int CMorlControl::GetVideoWindowPos(int index, RECT* rect) {
  if (!Record(index)) return 0;
  return m_pControllayer->GetVideoWindowPos(index, rect);
}

int CMorlControl::SetMainMute(BOOL mute) { return m_pControllayer ? LayerSetMainMute(mute) : 0; }

int CMorlControl::GetMainMute(BOOL* mute) { return m_pControllayer ? LayerGetMainMute(mute) : 0; }

int CMorlControl::SetCamStandard(int index, LONG standard, LONG slot, LONG mode, LONG /*ignored*/) {
  LONG out = 0;
  m_pControllayer->SetCamStandard(index, &standard, &slot, &mode, &out);
  if (IsComboDevice(index)) {
    LONG partnerOut = 0;
    m_pControllayer->SetCamStandard(GetComboPartner(index), &standard, &slot, &mode, &partnerOut);
  }
  // Both halves are asked; the callers go on whatever the cards answered.
  return 1;
}

int CMorlControl::LayerSet3DMode(int mode) {
  if (!m_pControllayer) return 0;
  m_pControllayer->Set3DMode(mode);
  return 1;
}
int CMorlControl::LayerSet3DVideoMode(const int* values) {
  if (!m_pControllayer || !values) return 0;
  m_pControllayer->Set3DVideoMode(values[0], values[1], values[2], values[3], values[4]);
  return 1;
}

int CMorlControl::Set3DMode(int mode) {
  m_n3DMode = mode;
  return LayerSet3DMode(mode);
}

int CMorlControl::Set3DVideoMode(const int values[5]) {
  for (int i = 0; i < 5; ++i) m_n3DVideoMode[i] = values[i];
  return LayerSet3DVideoMode(values);
}

void CMorlControl::PauseEPGThread(BOOL pause) {
  if (!m_pControllayer) return;
  if (pause)
    m_pControllayer->SuspendEPGThread();
  else
    m_pControllayer->ResumeEPGThread();
}
