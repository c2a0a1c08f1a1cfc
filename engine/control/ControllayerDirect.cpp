// ControllayerDirect.cpp: the direct operations' table rows and those written by hand.
#include "engine/control/ControllayerDirect.h"

#include "engine/core/device/EngineLookup.h"
#include "engine/core/device/PreviewState.h"
#include "outside/engine/boundary/GraphInterfaces.h"

namespace ZANTITV::CONTROL {

using DEVICE::TVDevice;
using DEVICE::TVDeviceState;
using LOG::Logger;

// Accepts null, so the result of CheckedDevice can be passed straight in: a refused index and a
// device without a state both come out as null.
DEVICE::TVDeviceState* ControllayerDirect::CurrentStateOf(TVDevice* device) {
  return device ? device->GetCurrentState() : nullptr;
}

// dynamic_cast answers null for a null pointer as well as for a state of another class, so one
// test by the caller covers no device, no state and no preview.
DEVICE::PreviewState* ControllayerDirect::CurrentPreviewOf(TVDevice* device) {
  return dynamic_cast<DEVICE::PreviewState*>(CurrentStateOf(device));
}

// The line is written before the index is tested, so a refused call leaves its trace in the log
// too.
TVDeviceState* ControllayerDirect::EnterState(LPCWSTR name, int index) const {
  Logger::Debug(Devices().LayerLogger(), L"[ENTRY]%s", name);
  return CurrentStateOf(Devices().CheckedDevice(index));
}

// --- the table's rows ---
#define ZC_DIRECT_ENTRY(tag, Name, log) Logger::Debug(Devices().LayerLogger(), L"[" #tag "]" #Name ZC_UNPAREN log)
// R() is the zero answer for BOOL rows and also compiles for void ones, where returning a void
// expression is allowed. The device is looked up on every call and not kept.
#define ZC_DIRECT_DEFINE_F(R, Name, Target, tag, types, log) \
  R ControllayerDirect::Name(ZC_PARAMS types) {              \
    ZC_DIRECT_ENTRY(tag, Name, log);                         \
    TVDevice* d = Devices().CheckedDevice(index);            \
    if (!d) return R();                                      \
    return d->Target(ZC_ARGS types);                         \
  }
// Takes the state afresh on each call, since a device's current state can change between calls. A
// refused index and a missing state share the one null test.
#define ZC_DIRECT_DEFINE_S(R, Name, Target, tag, types, log)           \
  R ControllayerDirect::Name(ZC_PARAMS types) {                        \
    ZC_DIRECT_ENTRY(tag, Name, log);                                   \
    TVDeviceState* s = CurrentStateOf(Devices().CheckedDevice(index)); \
    if (!s) return R();                                                \
    return s->Target(ZC_ARGS types);                                   \
  }
// The expression is pasted in after the null test, so it may use d freely and name the arguments
// a1, a2 and so on. It has to test the state itself, as only the device is known to exist here.
#define ZC_DIRECT_DEFINE_C(R, Name, tag, types, log, expr) \
  R ControllayerDirect::Name(ZC_PARAMS types) {            \
    ZC_DIRECT_ENTRY(tag, Name, log);                       \
    TVDevice* d = Devices().CheckedDevice(index);          \
    if (!d) return R();                                    \
    return expr;                                           \
  }
// The order of the three macros must match the table's F, S and C parameters.
ZANTI_DIRECT_OPERATIONS(ZC_DIRECT_DEFINE_F, ZC_DIRECT_DEFINE_S, ZC_DIRECT_DEFINE_C)
#undef ZC_DIRECT_DEFINE_F
#undef ZC_DIRECT_DEFINE_S
#undef ZC_DIRECT_DEFINE_C
#undef ZC_DIRECT_ENTRY

// --- the 3D settings ---
void ControllayerDirect::Set3DMode(int mode) {
  Logger::Debug(Devices().LayerLogger(), L"[ENTRY]Set3DMode");
  m_3DMode = mode;
}

void ControllayerDirect::Set3DInputFormat(int format) {
  Logger::Debug(Devices().LayerLogger(), L"[ENTRY]Set3DInputFormat");
  m_3DInputFormat = format;
}

void ControllayerDirect::Set3DOutputMode(int mode) {
  Logger::Debug(Devices().LayerLogger(), L"[ENTRY]Set3DOutputMode");
  m_3DOutputMode = mode;
}

// The slot order is what a new state receives: Set3DVideoMode(9, 3, 1, 2, 4) stores 9, 3, 1, 2, 4.
// The output and input modes here are kept apart from m_3DOutputMode and m_3DInputFormat, which
// this call leaves as they were.
void ControllayerDirect::Set3DVideoMode(int outputMode, int inputMode, int displayMode, int depthField,
                                        int depthPosition) {
  Logger::Debug(Devices().LayerLogger(), L"[ENTRY]Set3DVideoMode");
  m_3DVideoMode[0] = outputMode;
  m_3DVideoMode[1] = inputMode;
  m_3DVideoMode[2] = displayMode;
  m_3DVideoMode[3] = depthField;
  m_3DVideoMode[4] = depthPosition;
}

BOOL ControllayerDirect::Set3dParam(int index, BOOL apply, int inputFormat, int outputMode) {
  TVDeviceState* state = EnterState(L"Set3dParam", index);
  if (!state) return 0;
  // The stored settings go to the state before the preview is asked, so a state that is no preview
  // keeps them although the answer is 0. The inputFormat and outputMode arguments reach only the
  // preview and do not replace the stored values.
  state->SetStereoParam(m_3DMode);
  state->Set3DInputFormat(m_3DInputFormat);
  state->Set3DOutputMode(m_3DOutputMode);
  auto* preview = dynamic_cast<DEVICE::PreviewState*>(state);
  return preview ? preview->Set3dParam(apply, inputFormat, outputMode) : 0;
}

// --- the engine interface and the power setting ---
HRESULT ControllayerDirect::GetInterface(int index, REFIID iid, void** out) {
  TVDeviceState* state = EnterState(L"GetInterface", index);
  return state ? state->GetGraphInterface(iid, out) : E_FAIL;
}

BOOL ControllayerDirect::Power(int index, bool resume) {
  TVDeviceState* state = EnterState(resume ? L"ResumeDevice" : L"SuspendDevice", index);
  if (!state) return 0;
  // The smart pointer gives its reference back on every way out, including when the method fails.
  CComPtr<IDevicePowerSetting> power = DEVICE::LookupExact<IDevicePowerSetting>(*state);
  if (!power) return 0;
  // SUCCEEDED counts S_FALSE as accepted, so only a failure code from the method turns into 0.
  return SUCCEEDED(resume ? power->Resume() : power->Suspend()) ? 1 : 0;
}

BOOL ControllayerDirect::ResumeDevice(int index) { return Power(index, true); }
BOOL ControllayerDirect::SuspendDevice(int index) { return Power(index, false); }

// --- the main mute ---
BOOL ControllayerDirect::GetMainMute(BOOL* mute) {
  Logger::Debug(Devices().LayerLogger(), L"[ENTRY]GetMainMute");
  AudioEndpoint* output = MainOutput();
  // A null mute is refused here, before the endpoint is asked; without an output the caller's
  // value stays as it was.
  return output && mute ? GetAudioMute(output, mute) : 0;
}

BOOL ControllayerDirect::SetMainMute(BOOL mute) {
  Logger::Debug(Devices().LayerLogger(), L"[ENTRY]SetMainMute");
  AudioEndpoint* output = MainOutput();
  return output ? SetAudioMute(output, mute) : 0;
}

}  // namespace ZANTITV::CONTROL
