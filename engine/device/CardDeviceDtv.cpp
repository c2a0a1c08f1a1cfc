// CardDeviceDtv.cpp: the digital side's small settings of the tuner device classes: the digital
// TV system of multi-system tuners, the AC-3 switch and the mute of the stream or of one of its
// sub-streams. Each looks its interface up on the digital graph for the call.
#include "engine/device/CardDevice.h"

#include "engine/core/DebugTrace.h"
#include "engine/core/DeviceContract.h"
#include "engine/core/device/EngineLookup.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;

namespace {

// 1 or 0 by the call's result; -1 when the graph refused the interface (anything but S_OK).
template <typename I, typename Call>
int OnDigital(IDigitalGraph* graph, Call call) {
  if (!graph) return 0;
  CComPtr<I> p = LookupExact<I>(*graph);
  if (!p) return -1;
  return SUCCEEDED(call(p.p)) ? 1 : 0;
}

// The entry line, the call and its closing line with the value; a refused lookup ends
// without the closing line.
template <typename Call>
BOOL DtvSystemCall(Logger* log, IDigitalGraph* graph, LPCWSTR name, const LONG* value, Call call) {
  Logger::Debug(log, L"[ENTRY]%s", name);
  const int result = OnDigital<IDtvSystemSetting>(graph, call);
  if (result < 0) return 0;
  Logger::Debug(log, L"%s %d(%d)", name, *value, result);
  return result;
}

template <typename Call>
BOOL StreamMuteCall(Logger* log, const DeviceFeatureTraits& f, IDigitalGraph* graph, LPCWSTR name, Call call) {
  if (!f.streamMute) return 0;
  Logger::Debug(log, L"[ENTRY]%s", name);
  if (!graph && !f.logsMuteWithoutGraph) return 0;
  const int result = OnDigital<IStreamMuteSetting>(graph, call);
  if (result < 0) return 0;
  Logger::Debug(log, L"%s(bResult=%d)", name, result);
  return result;
}

}  // namespace

// --- digital TV system ---

BOOL CardDevice::GetSupportDtvSystem(LONG* systems) {
  if (!systems || !FeatureTraitsOf(m_Traits).dtvSystem) return 0;
  return DtvSystemCall(m_pClassLogger, m_pDigitalGraph, L"GetSupportDtvSystem", systems,
                       [&](IDtvSystemSetting* s) { return s->GetSupportedSystems(systems); });
}

BOOL CardDevice::GetDtvSystem(LONG* system) {
  if (!system || !FeatureTraitsOf(m_Traits).dtvSystem) return 0;
  return DtvSystemCall(m_pClassLogger, m_pDigitalGraph, L"GetDtvSystem", system,
                       [&](IDtvSystemSetting* s) { return s->GetCurrentSystem(system); });
}

BOOL CardDevice::SetDtvSystem(LONG system) {
  const DeviceFeatureTraits& f = FeatureTraitsOf(m_Traits);
  if (!f.dtvSystem) return 0;
  return DtvSystemCall(m_pClassLogger, m_pDigitalGraph, L"SetDtvSystem", &system, [&](IDtvSystemSetting* s) {
    const HRESULT hr = s->SetSystem(system);
    if (f.tracesSetDtvSystem)
      DebugTrace(L"[Debug][%s] %s %d\n", L"ZANTITV::DEVICE::HybridTV::SetDtvSystem", L"System=", system);
    return hr;
  });
}

BOOL CardDevice::IsDualDtvSystem(LONG* dual) {
  if (!dual || !FeatureTraitsOf(m_Traits).dtvSystem) return 0;
  const CardInfo* c = m_pCardInfo.get();
  *dual = c && c->HasDVBT() && c->HasDMBTH() ? 1 : 0;
  return 1;
}

BOOL CardDevice::IsMultiDtvSystem(LONG* multi) {
  if (!multi || !FeatureTraitsOf(m_Traits).dtvSystem) return 0;
  const CardInfo* c = m_pCardInfo.get();
  const int systems = c ? (c->HasDVBT() ? 1 : 0) + (c->HasDVBC() ? 1 : 0) + (c->HasDMBTH() ? 1 : 0) : 0;
  *multi = systems >= 2 ? 1 : 0;
  return 1;
}

// --- AC-3 ---

BOOL CardDevice::EnableAC3Support(BOOL enable) {
  // In playback the played file's switch answers, without a line.
  if (GetCurrentStateID() == STATE_PLAYBACK) return TVDevice::EnableAC3Support(enable);
  if (!FeatureTraitsOf(m_Traits).digitalAc3) return 0;
  BOOL result = 0;
  if (m_pDigitalGraph) {
    CComPtr<IAc3Setting> ac3 = Lookup<IAc3Setting>(*m_pDigitalGraph.p);
    result = ac3 && SUCCEEDED(ac3->SetAc3Support(enable)) ? 1 : 0;
  }
  Logger::Debug(m_pClassLogger, L"Device %s(%d) EnableAC3Support %d(%d)", LogName(), LogNumber(), enable, result);
  return result;
}

// --- stream mute ---

BOOL CardDevice::DTVSetStreamMute(LONG mute) {
  return StreamMuteCall(m_pClassLogger, FeatureTraitsOf(m_Traits), m_pDigitalGraph, L"DTVSetStreamMute",
                        [&](IStreamMuteSetting* m) { return m->SetStreamMute(mute); });
}

BOOL CardDevice::DTVGetStreamMute(LONG* mute) {
  if (!mute) return 0;
  return StreamMuteCall(m_pClassLogger, FeatureTraitsOf(m_Traits), m_pDigitalGraph, L"DTVGetStreamMute",
                        [&](IStreamMuteSetting* m) { return m->GetStreamMute(mute); });
}

BOOL CardDevice::DTVSetSubStreamMute(LONG index, LONG mute) {
  return StreamMuteCall(m_pClassLogger, FeatureTraitsOf(m_Traits), m_pDigitalGraph, L"DTVSetSubStreamMute",
                        [&](IStreamMuteSetting* m) { return m->SetSubStreamMute(index, mute); });
}

BOOL CardDevice::DTVGetSubStreamMute(LONG index, LONG* mute) {
  if (!mute) return 0;
  return StreamMuteCall(m_pClassLogger, FeatureTraitsOf(m_Traits), m_pDigitalGraph, L"DTVGetSubStreamMute",
                        [&](IStreamMuteSetting* m) { return m->GetSubStreamMute(index, mute); });
}

}  // namespace ZANTITV::DEVICE
