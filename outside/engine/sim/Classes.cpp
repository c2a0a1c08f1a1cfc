// Classes.cpp: the engine's COM classes, registered when the library loads.
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/sim/CaptureGraph.h"
#include "outside/engine/sim/DeviceEnum.h"
#include "outside/engine/sim/Hardware.h"
#include "outside/engine/sim/PlaybackGraph.h"
#include "outside/engine/sim/SetTopBox.h"
#include "outside/services/irblaster/IrBlaster.h"
#include "outside/services/irblaster/SetTopBoxEmitter.h"
#include "outside/services/remote/RemoteService.h"
#include "platform/com/ClassTable.h"

namespace zoutside::engine {

namespace {

// Hands the new object's one reference to *ppv as riid, or releases it.
HRESULT HandOut(IUnknown* object, REFIID riid, void** ppv) {
  const HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}

// GraphMaster makes one new object per call, of the kind the IID asks for.
HRESULT CreateGraphMaster(REFIID riid, void** ppv) {
  *ppv = nullptr;
  if (const HRESULT hr = Engine::Get().script().CreationResult(CLSID_ZantivoGraphMaster); FAILED(hr)) return hr;
  if (IsEqualIID(riid, IID_IVideoDeviceEnum)) return HandOut(static_cast<IVideoDeviceEnum*>(new DeviceEnum), riid, ppv);
  if (IsEqualIID(riid, IID_IAnalogGraph)) return HandOut(static_cast<IAnalogGraph*>(new AnalogGraph), riid, ppv);
  if (IsEqualIID(riid, IID_IDigitalGraph)) return HandOut(static_cast<IDigitalGraph*>(new DigitalGraph), riid, ppv);
  if (IsEqualIID(riid, IID_IPlaybackGraph)) return HandOut(static_cast<IPlaybackGraph*>(new PlaybackGraph), riid, ppv);
  if (IsEqualIID(riid, IID_IDvdGraph)) return HandOut(static_cast<IDvdGraph*>(new DvdGraph), riid, ppv);
  return E_NOINTERFACE;
}

HRESULT CreateZantiApi(REFIID riid, void** ppv) {
  *ppv = nullptr;
  if (const HRESULT hr = Engine::Get().script().CreationResult(CLSID_ZantiAPI); FAILED(hr)) return hr;
  return HandOut(static_cast<IZantiApi*>(new Hardware), riid, ppv);
}

HRESULT CreateLatencyTimer(REFIID riid, void** ppv) {
  *ppv = nullptr;
  if (const HRESULT hr = Engine::Get().script().CreationResult(CLSID_LatencyTimer); FAILED(hr)) return hr;
  return HandOut(static_cast<ILatencyTimer*>(new LatencyTimer), riid, ppv);
}

const zplatform::com::ClassEntry kClasses[] = {
    {&CLSID_ZantivoGraphMaster, CLSCTX_INPROC_SERVER, &CreateGraphMaster},
    {&CLSID_ZantiAPI, CLSCTX_INPROC_SERVER, &CreateZantiApi},
    {&CLSID_LatencyTimer, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, &CreateLatencyTimer},
    zoutside::remote::kRemoteServiceClass,
    zoutside::irblaster::kIrBlasterClass,
};

const bool g_registered = [] {
  // The blaster's virtual-box emitter reaches the air's boxes while this engine is loaded.
  zoutside::irblaster::SetVirtualBoxPress(&PressSetTopBoxKey);
  return SUCCEEDED(zplatform::com::RegisterClassTable(kClasses, std::size(kClasses), nullptr));
}();

}  // namespace
}  // namespace zoutside::engine
