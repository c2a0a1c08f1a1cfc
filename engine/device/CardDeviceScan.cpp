// CardDeviceScan.cpp: country, scans, signal status and the DiSEqC controller of the tuner
// device classes. The scans run inside the engine; callbacks and message procedures come on
// the engine's threads and the device keeps no scan state.
#include "engine/device/CardDevice.h"

#include "engine/core/DebugTrace.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/device/EngineLookup.h"
#include "engine/device/TuningTraits.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/ScanInterfaces.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;
using zoutside::engine::DiseqcCommand;

// --- helpers ---

template <typename Call>
HRESULT CardDevice::OnKept(Call call) {
  // The callable must compile for both interfaces, which is why callers pass a lambda with an auto
  // parameter. The raw HRESULT is returned so that each caller applies its own rule: SetCountry
  // wants exactly S_OK, GetSignalPresent accepts any success. A class without a kept interface
  // gets E_NOINTERFACE.
  if (m_Traits.kept == KeptSet::kAtsc) {
    // The cast neither queries nor adjusts the pointer, so the IID asked for and the type cast to
    // must stay a matching pair.
    if (IUnknown* p = GetKeptInterface(IID_IAtscSetting)) return call(reinterpret_cast<IAtscSetting*>(p));
  } else if (m_Traits.kept == KeptSet::kDvbs) {
    if (IUnknown* p = GetKeptInterface(IID_IDvbsSetting)) return call(reinterpret_cast<IDvbsSetting*>(p));
  }
  return E_NOINTERFACE;
}

// The satellite scans pass their nine values on unchanged.
template <typename I, typename Method, typename... Values>
BOOL CardDevice::OnSatelliteScan(Method method, Values... values) {
  if (!TuningTraitsOf(m_Traits).satelliteScans || !m_pDigitalGraph) return 0;
  CComPtr<I> s = Lookup<I>(*m_pDigitalGraph.p);
  return s && SUCCEEDED((s.p->*method)(values...)) ? 1 : 0;
}

// Runs one controller call behind the common checks. The entry is logged after the class check but
// before the graph check, so a class without DiSEqC logs nothing, while one whose digital graph is
// not built logs the entry and then returns 0.
template <typename Call>
BOOL CardDevice::OnDiseqc(LPCWSTR entry, Call call) {
  if (!TuningTraitsOf(m_Traits).diseqc) return 0;
  Logger::Debug(m_pClassLogger, L"[ENTRY]%s", entry);
  if (!m_pDigitalGraph) return 0;
  CComPtr<IDiSEqCSetting> d = Lookup<IDiSEqCSetting>(*m_pDigitalGraph.p);
  return d && SUCCEEDED(call(d.p)) ? 1 : 0;
}

// --- country ---

BOOL CardDevice::SetCountry(LONG country) {
  const TuningTraits& tuning = TuningTraitsOf(m_Traits);
  auto analog = [&] { return OnTuner([&](IAnalogTVSetting* tv) { return tv->SetCountry(country); }); };
  // The kept interfaces count only an exact S_OK.
  auto kept = [&]() -> BOOL { return OnKept([&](auto* s) { return s->SetCountry(country); }) == S_OK ? 1 : 0; };
  // Unlike the kept side, any success counts here: S_FALSE gives 1 on this path and 0 on the kept
  // one.
  auto terrestrial = [&] { return OnTerrestrial([&](auto* s) { return SUCCEEDED(s->SetCountry(country)); }); };
  BOOL r = 0;
  switch (tuning.country) {
    case SideRule::kAnalog: r = analog(); break;
    case SideRule::kKept: r = kept(); break;
    case SideRule::kAnalogOrKept: r = m_AnalogMode ? analog() : kept(); break;
    case SideRule::kTerrestrial: r = terrestrial(); break;
    // The hybrid rule needs both the graph and the mode, so analog mode without an analog graph
    // falls back to the terrestrial side. kAnalogOrKept goes by the mode alone and has no such
    // fallback.
    case SideRule::kHybrid: r = m_pAnalogGraph && m_AnalogMode ? analog() : terrestrial(); break;
  }
  if (tuning.logsCountry) LogDevice(L"SetCountry %d(%d)", static_cast<int>(country), r);
  return r;
}

// --- scans ---

BOOL CardDevice::SetFMScanRange(const LONG* lowerKhz, const LONG* upperKhz) {
  // Both limits are read through the pointers below, so a missing one is refused here.
  if (!TuningTraitsOf(m_Traits).fmScanRange || !lowerKhz || !upperKhz) return 0;
  return OnTuner<IAnalogTVSettingEx>(
      [&](IAnalogTVSettingEx* tv) { return tv->SetFMScanRange(*lowerKhz, *upperKhz); });
}

BOOL CardDevice::AutoScan(AnalogScanProc callback, LONG start, void* context) {
  if (!TuningTraitsOf(m_Traits).analogScan) return 0;
  // The callback and its context are passed straight on and not stored here, so the caller must
  // keep what the context points to alive for as long as the engine may call back.
  return OnTuner([&](IAnalogTVSetting* tv) { return tv->Scan(callback, start, context); });
}

BOOL CardDevice::AllFreqScan(AnalogScanProc callback, LONG start, void* context) {
  // The same scan as AutoScan with an optional log line, which is also written, with 0, when the
  // scan was refused.
  const BOOL r = AutoScan(callback, start, context);
  if (TuningTraitsOf(m_Traits).logsAllFreqScan) LogDevice(L"AllFreqScan (%d)", r);
  return r;
}

BOOL CardDevice::SatelliteAutoScan(SatelliteScanProc proc, LONG start, LONG ifLowKhz, LONG ifHighKhz, LONG rateLow,
                                   LONG rateHigh, LONG lnb, LONG polarisation, void* context) {
  // The three satellite forms take the same values in the same order and differ only in the
  // interface they ask for. There is no fallback between them: if the graph lacks the interface of
  // one form, that form answers 0.
  return OnSatelliteScan<IDvbsScanSetting>(&IDvbsScanSetting::SatelliteScan, proc, start, ifLowKhz, ifHighKhz,
                                           rateLow, rateHigh, lnb, polarisation, context);
}

BOOL CardDevice::SatelliteAutoScanW(SatelliteScanProc proc, LONG start, LONG ifLowKhz, LONG ifHighKhz, LONG rateLow,
                                    LONG rateHigh, LONG lnb, LONG polarisation, void* context) {
  return OnSatelliteScan<IDvbsScanSetting2>(&IDvbsScanSetting2::SatelliteScanW, proc, start, ifLowKhz, ifHighKhz,
                                            rateLow, rateHigh, lnb, polarisation, context);
}

BOOL CardDevice::SatelliteAutoScanWEx(SatelliteScanProc proc, LONG start, LONG ifLowKhz, LONG ifHighKhz,
                                      LONG rateLow, LONG rateHigh, LONG lnb, LONG polarisation, void* context) {
  return OnSatelliteScan<IDvbsScanSetting3>(&IDvbsScanSetting3::SatelliteScanWEx, proc, start, ifLowKhz, ifHighKhz,
                                            rateLow, rateHigh, lnb, polarisation, context);
}

// The nine values through the caller's pointers, each needed: a missing one is refused rather
// than read. Both forms take them in one order.
template <typename I, typename Method>
BOOL CardDevice::OnDvbcScan(Method method, DvbcBlindScanProc proc, const LONG* const (&values)[8],
                            void* const* context) {
  // The pointer to the context must be there, but the context it points to may be null and is
  // passed on as it is.
  if (!TuningTraitsOf(m_Traits).dvbcBlindScan || !m_pDigitalGraph || !context) return 0;
  for (const LONG* v : values)
    if (!v) return 0;
  CComPtr<I> s = Lookup<I>(*m_pDigitalGraph.p);
  // The values are read here, at the moment of the call, and their meaning rests on position
  // alone.
  return s && SUCCEEDED((s.p->*method)(proc, *values[0], *values[1], *values[2], *values[3], *values[4], *values[5],
                                       *values[6], *values[7], *context))
             ? 1
             : 0;
}

BOOL CardDevice::DvbcBlindScan(DvbcBlindScanProc proc, const LONG* start, const LONG* firstKhz, const LONG* lastKhz,
                               const LONG* stepKhz, const LONG* firstRate, const LONG* lastRate, const LONG* rateStep,
                               const LONG* modulationMask, void* const* context) {
  // The order of this list has to match the engine method: start is values[0], rateStep values[6]
  // and modulationMask values[7]. All but proc and the context are LONG, so a swap would still
  // compile.
  return OnDvbcScan<IDvbcBlindScanSetting>(&IDvbcBlindScanSetting::DvbcBlindScan, proc,
                                           {start, firstKhz, lastKhz, stepKhz, firstRate, lastRate, rateStep,
                                            modulationMask},
                                           context);
}

BOOL CardDevice::DvbcBlindScanW(DvbcBlindScanProc proc, const LONG* start, const LONG* firstKhz, const LONG* lastKhz,
                                const LONG* stepKhz, const LONG* firstRate, const LONG* lastRate, const LONG* rateStep,
                                const LONG* modulationMask, void* const* context) {
  return OnDvbcScan<IDvbcBlindScanSetting2>(&IDvbcBlindScanSetting2::DvbcBlindScanW, proc,
                                            {start, firstKhz, lastKhz, stepKhz, firstRate, lastRate, rateStep,
                                             modulationMask},
                                            context);
}

// --- signal ---

void CardDevice::ReadDecoderLock(LONG* lock) {
  // A null pointer means the caller does not want the lock, so callers may pass theirs on
  // unchecked.
  if (!lock) return;
  *lock = 0;  // when the decoder cannot say
  GetDecoderHLocked(lock);
}

// The lock first, then the presence; only the presence decides
// the result, so a caller never reads a presence the engine did not give.
BOOL CardDevice::AnalogPresence(LONG* present, LONG* second, LONG* lock) {
  // Without an analog graph none of the outputs is written, the lock included.
  if (!m_pAnalogGraph) return 0;
  ReadDecoderLock(lock);
  LONG local = 0;
  const BOOL r = OnTuner([&](IAnalogTVSetting* tv) { return tv->GetSignalPresent(present, &local); });
  // The engine writes to a local, so the caller may leave this pointer out. When it is given, it
  // is written even if the call failed, and then holds 0 unless the engine set something.
  if (second) *second = local;
  return r;
}

BOOL CardDevice::GetSignalPresent(LONG* present, LONG* second, LONG* lock) {
  if (!present) return 0;
  LONG spare = 0;
  // The kept and terrestrial calls hand this address directly to the engine, so a spare stands in
  // when the caller gave none. The analog path gets the caller's own pointer, as AnalogPresence
  // deals with null itself.
  LONG* secondOut = second ? second : &spare;
  auto kept = [&]() -> BOOL {
    return SUCCEEDED(OnKept([&](auto* s) { return s->GetSignalPresent(present, secondOut); })) ? 1 : 0;
  };
  auto terrestrial = [&] { return OnTerrestrial([&](auto* s) { return SUCCEEDED(s->GetSignalPresent(present, secondOut)); }); };
  switch (TuningTraitsOf(m_Traits).signal) {
    case SideRule::kAnalog: return AnalogPresence(present, second, lock);
    // The kept and terrestrial paths do not write the lock, so a caller that reads it afterwards
    // should set it beforehand.
    case SideRule::kKept: return kept();
    case SideRule::kAnalogOrKept: return m_AnalogMode ? AnalogPresence(present, second, lock) : kept();
    case SideRule::kTerrestrial: return terrestrial();
    case SideRule::kHybrid: break;
  }
  if (!m_AnalogMode) return terrestrial();
  // The lock comes first whatever the input: on D-Sub it is the only sign of a picture.
  if (m_pAnalogGraph) ReadDecoderLock(lock);
  else if (lock) *lock = 0;
  int kind = 0, number = 0;
  // If the current input cannot be told, the call fails, although the lock has already been
  // written by then.
  if (!GetCurrentInSource(&kind, &number)) return 0;
  switch (kind) {
    // The lock is passed as null because it was read just above; passing it again would ask the
    // decoder twice.
    case 1: case 2: case 3: case 4: case 11: case 12: return AnalogPresence(present, second, nullptr);
    default:
      // An input whose signal the tuner cannot see (D-Sub) reports none.
      *present = 0;
      if (second) *second = 0;
      // This is a successful answer that says no signal, unlike the 0 returned when the question
      // could not be put.
      return 1;
  }
}

BOOL CardDevice::GetDtvSignalQuality(LONG* quality) {
  switch (TuningTraitsOf(m_Traits).quality) {
    case QualityRule::kNone: return 0;
    // The braces give s its own scope; without them the jump to the next case label would cross
    // its initialisation and not compile.
    case QualityRule::kSignalSetting: {
      if (!m_pDigitalGraph) return 0;
      CComPtr<IDtvSignalSetting> s = Lookup<IDtvSignalSetting>(*m_pDigitalGraph.p);
      return s && SUCCEEDED(s->GetSignalQuality(quality)) ? 1 : 0;
    }
    case QualityRule::kTerrestrial: break;
  }
  return OnTerrestrial([&](auto* s) { return SUCCEEDED(s->GetSignalQuality(quality)); });
}

// --- DiSEqC ---

BOOL CardDevice::SetDiseqCToneBurst(const LONG* burst) {
  // The null check sits inside the call, so the entry is logged and the interface looked up first.
  // E_POINTER then turns into the same 0 as any other failure.
  return OnDiseqc(L"SetDiseqCToneBurst",
                  [&](IDiSEqCSetting* d) { return burst ? d->SetToneBurst(*burst) : E_POINTER; });
}

BOOL CardDevice::SetDiSEqCRepeats(const LONG* repeats) {
  return OnDiseqc(L"SetDiSEqCRepeats",
                  [&](IDiSEqCSetting* d) { return repeats ? d->SetRepeats(*repeats) : E_POINTER; });
}

BOOL CardDevice::SendDiSEqCCommand(const DiseqcCommand* command) {
  const BOOL r = OnDiseqc(L"SendDiSEqCCommand", [&](IDiSEqCSetting* d) {
    return command ? d->SendCommand(command->Serialize()) : E_POINTER;
  });
  // A class without a tag traces nothing. With a tag, the failure text covers every way of getting
  // 0, from a missing graph to a refused command.
  if (LPCWSTR tag = TuningTraitsOf(m_Traits).diseqcSendTrace) {
    if (r) DebugTrace(L"[%s::SendDiSEqCCommand] s_ok\n", tag);
    else DebugTrace(L"[%s::SendDiseqCCommand] e_fail\n", tag);
  }
  return r;
}

BOOL CardDevice::ReceiveDiSEqCCommand(DiseqcCommand* reply) {
  return OnDiseqc(L"ReceiveDiSEqCCommand", [&](IDiSEqCSetting* d) -> HRESULT {
    if (!reply) return E_POINTER;
    // The buffer starts with what the caller's reply already holds, not with blanks. The reply is
    // replaced only on success, so after a failure it keeps its old content.
    zoutside::engine::DiseqcCommandBytes bytes = reply->Serialize();
    const HRESULT hr = d->ReceiveCommand(&bytes);
    if (SUCCEEDED(hr)) *reply = DiseqcCommand::Parse(bytes);
    return hr;
  });
}

BOOL CardDevice::IsSupportDiSEqC() {
  // Nothing is asked of the controller itself. The answer is 1 when the class has DiSEqC, the
  // digital graph exists and the interface is found, so it is 0 before that graph is built.
  return OnDiseqc(L"IsSupportDiSEqC", [](IDiSEqCSetting*) { return S_OK; });
}

}  // namespace ZANTITV::DEVICE
