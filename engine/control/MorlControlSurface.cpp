// MorlControlSurface.cpp: the operations that add a check, a value mapping or a stored value
// to the layer operation of the same name.
#include "engine/control/MorlControl.h"
#include "engine/core/DebuggerOutput.h"

int CMorlControl::LayerSetMainMute(BOOL mute) { return m_pControllayer ? m_pControllayer->SetMainMute(mute) : 0; }
int CMorlControl::LayerGetMainMute(BOOL* mute) { return m_pControllayer ? m_pControllayer->GetMainMute(mute) : 0; }

// The return value says only whether there is a layer; the action itself goes to *action, which
// may be null. GetPIPAction works the same way.
int CMorlControl::GetCurrentAction(int index, int* action) {
  if (!m_pControllayer) return 0;
  const int value = m_pControllayer->GetCurrentAction(index);
  if (action) *action = value;
  return 1;
}

int CMorlControl::GetPIPAction(int index, int* action) {
  if (!m_pControllayer) return 0;
  const int value = m_pControllayer->GetPIPAction(index);
  if (action) *action = value;
  return 1;
}

int CMorlControl::GetVideoWindow(int index, HWND* window) {
  // Checks the device's record, not just the layer, so an unknown index gives 0 and *window is not
  // written.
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

// For a combo device the same standard, slot and mode go to the partner too, so both halves are
// set alike. What the layer writes to the out values is dropped.
int CMorlControl::SetCamStandard(int index, LONG standard, LONG slot, LONG mode, LONG /*ignored*/) {
  if (!m_pControllayer) return 0;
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
// values must hold five entries, which the layer takes as separate arguments.
int CMorlControl::LayerSet3DVideoMode(const int* values) {
  if (!m_pControllayer || !values) return 0;
  m_pControllayer->Set3DVideoMode(values[0], values[1], values[2], values[3], values[4]);
  return 1;
}

int CMorlControl::Set3DMode(int mode) {
  // Stored even when there is no layer and 0 is returned. StartPlayback reads it later: any
  // non-zero mode puts the playback window in full screen.
  m_n3DMode = mode;
  return LayerSet3DMode(mode);
}

int CMorlControl::Set3DVideoMode(const int values[5]) {
  // values must point to five readable ints; they are stored before the layer is called, so the
  // stored mode does not depend on its presence.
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

BOOL CMorlControl::SetOSDMode(int index, int /*mode*/) {
  if (!m_pControllayer) return 0;
  // The renderer's own on-screen mode is the only one the engine draws with.
  return m_pControllayer->SetOSDMode(index, 0);
}

BOOL CMorlControl::Set3dVideoCtrl(int index, int value1, int value2) {
  // Logged before the layer check, so a call without a layer leaves a trace as well.
  ZANTITV::BASE::WriteDebuggerOutput(L"[CMorlControl][Set3dVideoCtrl][ENTRY]");
  if (!m_pControllayer) return 0;
  return m_pControllayer->Set3dVideoCtrl(index, value1, value2);
}

HRESULT CMorlControl::GetInterface(int index, REFIID iid, void** out) {
  // The one answer here that is an HRESULT: 0 would be S_OK and read as success, so a missing
  // layer has to give E_FAIL. *out is not written then.
  if (!m_pControllayer) return E_FAIL;
  return m_pControllayer->GetInterface(index, iid, out);
}

// --- the callers' forms ---
LONG CMorlControl::GetAudioInputCount(int index) {
  // A failed query and a real count of zero both give 0; a caller that must tell them apart needs
  // the form with the pointer. GetRRTCount below does the same.
  LONG count = 0;
  return GetAudioInputCount(index, &count) ? count : 0;
}

// Answers whether a window is set, not which one: a successful query that yields a null window
// still gives 0.
int CMorlControl::GetVideoWindow(int index) {
  HWND window = nullptr;
  return GetVideoWindow(index, &window) && window ? 1 : 0;
}

LONG CMorlControl::GetRRTCount(int index) {
  LONG count = 0;
  return GetRRTCount(index, &count) ? count : 0;
}

int CMorlControl::ResizeVideoWindow(int index, LONG left, LONG top, LONG right, LONG bottom) {
  return ResizeVideoWindow(index, RECT{left, top, right, bottom});
}

// The conversion runs the other way from ResizeVideoWindow above: the rectangle is taken apart for
// the form with four edges.
BOOL CMorlControl::ResizePIPVideoWindow(int index, const RECT& rect) {
  return ResizePIPVideoWindow(index, rect.left, rect.top, rect.right, rect.bottom);
}

BOOL CMorlControl::SetZonviewVideoRect(int index, LONG view, LONG left, LONG top, LONG right, LONG bottom) {
  return SetZonviewVideoRect(index, view, RECT{left, top, right, bottom});
}

// The return value tells whether the query was made. On 0 the caller's vector keeps its old
// content; on 1 it is replaced, possibly by an empty list.
BOOL CMorlControl::GetInSources(int index, std::vector<ZANTITV::DEVICE::InSourceEntry>* sources, BOOL merge) {
  if (!sources || !Record(index)) return 0;
  *sources = GetInSources(index, merge);
  return 1;
}

BOOL CMorlControl::GetCurrentInSource(ZANTITV::DEVICE::InSourceEntry* source, int index) {
  if (!source || !Record(index)) return 0;
  *source = GetCurrentInSource(index);
  return 1;
}

BOOL CMorlControl::IsInSourceSupported(int index, int kind, BOOL* supported, BOOL merge) {
  // Cleared before the record check, so an unknown device reads as unsupported. The return value
  // is 1 even when the input is not supported; the answer itself is in *supported.
  if (supported) *supported = 0;
  if (!supported || !Record(index)) return 0;
  *supported = IsInSourceSupported(index, kind, merge);
  return 1;
}

// The pointer forms treat a null index as a refusal and return 0 without asking any device.
BOOL CMorlControl::IsSupportDualCAM(const int* index) { return index ? IsSupportDualCAM(*index) : 0; }

BOOL CMorlControl::GetCamSlotsExistence(const int* index, LONG* slot1, LONG* slot2) {
  return index ? GetCamSlotsExistence(*index, slot1, slot2) : 0;
}

int CMorlControl::SetCamStandard(const int* index, const LONG* standard, const LONG* slot, const LONG* mode,
                                 const LONG* ignored) {
  // The four values that are used must be present; the fifth may be null, since the form by value
  // does not use it.
  if (!index || !standard || !slot || !mode || !m_pControllayer) return 0;
  return SetCamStandard(*index, *standard, *slot, *mode, ignored ? *ignored : 0);
}

int CMorlControl::SetInSource(int index, int kind, const CommParams& params, int number) {
  const CDeviceStateInfo* r = Record(index);
  if (!r) return 0;
  // Carries the stored wave-input flag over, because the SetInSource called below writes the
  // block's flag back into the record and would otherwise change it. The block can be a local:
  // what is kept from it is copied before that call returns.
  const InSourceBlock block{params, r->m_bWaveIn};
  return SetInSource(index, kind, &block, number);
}
