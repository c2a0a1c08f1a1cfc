// CardDeviceAudio.cpp: the TV audio modes of the analog tuner and the audio tracks of the
// digital programme, per class. Mute, volume, balance and channel are the device base's.
#include "engine/device/CardDevice.h"

#include <cstring>

#include "engine/core/DebugTrace.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/device/EngineLookup.h"
#include "engine/device/CardKinds.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "platform/sys/CodePage.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;

namespace {

constexpr LONG kNextMode = -1;
constexpr int kSourceDvbc = 7;
// The engine writes a language into 10 bytes; the caller's buffer holds three letters and the
// terminator.
constexpr int kEngineLanguageBytes = 10;
constexpr int kLanguageChars = 4;

LONG ValueOf(const LONG* p) { return p ? *p : 0; }


bool IsKeptAtsc(CardKind k) { return k == CardKind::kAtsc || k == CardKind::kAtscHybrid; }
bool IsKeptDvbs(CardKind k) { return k == CardKind::kDvbs || k == CardKind::kDvbsHybrid; }
bool IsHybridWithKept(CardKind k) { return k == CardKind::kAtscHybrid || k == CardKind::kDvbsHybrid; }

// The engine's bytes, cut inside their field, as at most three wide characters and a terminator.
void CopyLanguage(char (&engine)[kEngineLanguageBytes], LPWSTR out) {
  engine[kEngineLanguageBytes - 1] = 0;
  WCHAR wide[kEngineLanguageBytes] = {};
  if (MultiByteToWideChar(CP_ACP, 0, engine, -1, wide, kEngineLanguageBytes) == 0) wide[0] = 0;
  int n = 0;
  for (; n < kLanguageChars - 1 && wide[n]; ++n) out[n] = wide[n];
  out[n] = 0;
}

}  // namespace

// --- TV audio modes ---

namespace {

// The analog tuner of the graph, by the class's lookup rule for audio modes: the ATSC and
// DVB-S hybrids count only exactly S_OK.
CComPtr<IAnalogTVSetting> AudioModeTuner(IAnalogGraph* graph, CardKind kind) {
  if (!graph) return nullptr;
  return IsHybridWithKept(kind) ? LookupExact<IAnalogTVSetting>(*graph) : Lookup<IAnalogTVSetting>(*graph);
}

}  // namespace

BOOL CardDevice::GetTVAudioMode(LONG* mode) {
  const CardKind kind = KindOf(m_Traits);
  if (kind != CardKind::kAnalog && kind != CardKind::kHybrid) return 0;
  CComPtr<IAnalogTVSetting> tv = AudioModeTuner(m_pAnalogGraph, kind);
  const BOOL ok = tv && SUCCEEDED(tv->GetTVAudioMode(mode)) ? 1 : 0;
  if (kind == CardKind::kHybrid)
    Logger::Debug(m_pClassLogger, L"Device %s(%d) GetTVAudioMode %ld(%d)", LogName(), LogNumber(), ValueOf(mode), ok);
  return ok;
}

BOOL CardDevice::SetTVAudioMode(LONG mode) {
  const CardKind kind = KindOf(m_Traits);
  static constexpr LPCWSTR kTag = L"ZANTITV::DEVICE::HybridTV::SetTVAudioMode";
  switch (kind) {
    case CardKind::kAnalog: {
      CComPtr<IAnalogTVSetting> tv = AudioModeTuner(m_pAnalogGraph, kind);
      if (!tv) return 0;
      LONG current = 0;
      if (SUCCEEDED(tv->GetTVAudioMode(&current)) && current == mode) return 1;
      return SUCCEEDED(tv->SetTVAudioMode(mode)) ? 1 : 0;
    }
    case CardKind::kHybrid: {
      DebugTrace(L"[Debug][%s] %s %d\n", kTag, L"lAudioMode", static_cast<int>(mode));
      CComPtr<IAnalogTVSetting> tv = AudioModeTuner(m_pAnalogGraph, kind);
      const BOOL ok = tv && SUCCEEDED(tv->SetTVAudioMode(mode)) ? 1 : 0;
      Logger::Debug(m_pClassLogger, L"Device %s(%d) SetTVAudioMode %ld(%d)", LogName(), LogNumber(), mode, ok);
      DebugTrace(L"[Debug][%s] %s %d\n", kTag, L"bRetval", ok);
      return ok;
    }
    case CardKind::kAtscHybrid:
    case CardKind::kDvbsHybrid: {
      CComPtr<IAnalogTVSetting> tv = AudioModeTuner(m_pAnalogGraph, kind);
      return tv && SUCCEEDED(tv->SetTVAudioMode(mode)) ? 1 : 0;
    }
    default: return 0;
  }
}

BOOL CardDevice::GetAvailableTVAudioModes(LONG* modes) {
  const CardKind kind = KindOf(m_Traits);
  if (kind != CardKind::kAnalog && kind != CardKind::kHybrid && !IsHybridWithKept(kind)) return 0;
  CComPtr<IAnalogTVSetting> tv = AudioModeTuner(m_pAnalogGraph, kind);
  const BOOL ok = tv && SUCCEEDED(tv->GetAvailableTVAudioModes(modes)) ? 1 : 0;
  if (kind != CardKind::kAnalog)
    Logger::Debug(m_pClassLogger, L"Device %s(%d) GetAvailableTVAudioModes %ld(%d)", LogName(), LogNumber(),
                  ValueOf(modes), ok);
  return ok;
}

BOOL CardDevice::GetHardwareSupportedTVAudioModes(LONG* modes) {
  const CardKind kind = KindOf(m_Traits);
  if (kind != CardKind::kAnalog && kind != CardKind::kHybrid && !IsHybridWithKept(kind)) return 0;
  CComPtr<IAnalogTVSetting> tv = AudioModeTuner(m_pAnalogGraph, kind);
  const BOOL ok = tv && SUCCEEDED(tv->GetHardwareTVAudioModes(modes)) ? 1 : 0;
  if (kind == CardKind::kHybrid)
    Logger::Debug(m_pClassLogger, L"Device %s(%d) GetHardwareSupportedTVAudioModes %ld(%d)", LogName(), LogNumber(),
                  ValueOf(modes), ok);
  return ok;
}

// --- next audio and current index ---

template <typename Call>
BOOL CardDevice::OnTracks(Call call) {
  const CardKind kind = KindOf(m_Traits);
  if (IsKeptAtsc(kind)) {
    IAtscSetting* atsc = Kept<IAtscSetting>();
    return atsc && SUCCEEDED(call(atsc)) ? 1 : 0;
  }
  if (IsKeptDvbs(kind)) {
    IDvbsSetting* dvbs = Kept<IDvbsSetting>();
    return dvbs && SUCCEEDED(call(dvbs)) ? 1 : 0;
  }
  if (!m_pDigitalGraph) return 0;
  // The current input decides; when it cannot be read, the terrestrial interface is used.
  int source = 0, number = 0;
  if (GetCurrentInSource(&source, &number) && source == kSourceDvbc) {
    CComPtr<IDvbcSetting> cable = Lookup<IDvbcSetting>(*m_pDigitalGraph.p);
    return cable && SUCCEEDED(call(cable.p)) ? 1 : 0;
  }
  CComPtr<IDvbtSetting> terrestrial = Lookup<IDvbtSetting>(*m_pDigitalGraph.p);
  return terrestrial && SUCCEEDED(call(terrestrial.p)) ? 1 : 0;
}

BOOL CardDevice::SetNextDigitalAudio() {
  const CardKind kind = KindOf(m_Traits);
  if (kind != CardKind::kDigital && kind != CardKind::kHybrid) return 0;
  const BOOL ok = OnTracks([](auto* p) { return p->SetNextAudio(); });
  if (kind == CardKind::kHybrid) Logger::Debug(m_pClassLogger, L"Device %s(%d) SetNextAudio (%d)", LogName(), LogNumber(), ok);
  return ok;
}

BOOL CardDevice::SetNextAudio() {
  const CardKind kind = KindOf(m_Traits);
  auto nextMode = [&] {
    CComPtr<IAnalogTVSetting> tv = AudioModeTuner(m_pAnalogGraph, kind);
    return tv && SUCCEEDED(tv->SetTVAudioMode(kNextMode)) ? 1 : 0;
  };
  auto nextTrack = [&] { return OnTracks([](auto* p) { return p->SetNextAudio(); }); };
  BOOL ok = 0;
  switch (kind) {
    case CardKind::kAnalog: return nextMode();
    case CardKind::kHybrid:
      if (m_AnalogMode) return m_pAnalogGraph ? nextMode() : 0;
      return m_pDigitalGraph ? SetNextDigitalAudio() : 0;
    case CardKind::kDigital: return m_pDigitalGraph ? SetNextDigitalAudio() : 0;
    case CardKind::kAtsc: return nextTrack();
    case CardKind::kDvbs: ok = nextTrack(); break;
    case CardKind::kAtscHybrid:
    case CardKind::kDvbsHybrid: ok = m_AnalogMode ? nextMode() : nextTrack(); break;
  }
  Logger::Debug(m_pClassLogger, L"Device %s(%d) SetNextAudio (%d)", LogName(), LogNumber(), ok);
  return ok;
}

BOOL CardDevice::GetAudioCurrentIndex(LONG* index) {
  const CardKind kind = KindOf(m_Traits);
  auto mode = [&] {
    CComPtr<IAnalogTVSetting> tv = AudioModeTuner(m_pAnalogGraph, kind);
    return tv && SUCCEEDED(tv->GetTVAudioMode(index)) ? 1 : 0;
  };
  auto track = [&] { return OnTracks([&](auto* p) { return p->GetCurrentAudioIndex(index); }); };
  BOOL ok = 0;
  switch (kind) {
    case CardKind::kAnalog: return GetTVAudioMode(index);
    case CardKind::kDigital: return track();
    case CardKind::kHybrid:
      if (m_AnalogMode) ok = m_pAnalogGraph ? GetTVAudioMode(index) : 0;
      else ok = m_pDigitalGraph ? track() : 0;
      break;
    case CardKind::kAtscHybrid:
    case CardKind::kDvbsHybrid: ok = m_AnalogMode ? mode() : track(); break;
    case CardKind::kAtsc:
    case CardKind::kDvbs:
      ok = m_AnalogCapable && m_AnalogMode ? mode() : track();
      if (kind == CardKind::kAtsc) return ok;
      break;
  }
  Logger::Debug(m_pClassLogger, L"Device %s(%d) GetAudioCurrentIndex %ld(%d)", LogName(), LogNumber(), ValueOf(index),
                ok);
  return ok;
}

// --- audio tracks ---

BOOL CardDevice::GetAudioPID(LONG index, LONG* pid, LONG* second, LPWSTR* language) {
  const CardKind kind = KindOf(m_Traits);
  if (kind == CardKind::kAnalog) return 0;
  char engine[kEngineLanguageBytes] = {};
  auto describe = [&](auto* p) { return p->GetAudioTrack(index, pid, second, engine); };
  BOOL ok = 0;
  if (kind == CardKind::kDigital || kind == CardKind::kHybrid) {
    if (!m_pDigitalGraph || (kind == CardKind::kHybrid && m_AnalogMode)) return 0;
    // The cable interface first, then the terrestrial one: either may carry the programme.
    CComPtr<IDvbcSetting> cable = Lookup<IDvbcSetting>(*m_pDigitalGraph.p);
    ok = cable && SUCCEEDED(describe(cable.p)) ? 1 : 0;
    if (!ok) {
      std::memset(engine, 0, sizeof engine);
      CComPtr<IDvbtSetting> terrestrial = Lookup<IDvbtSetting>(*m_pDigitalGraph.p);
      ok = terrestrial && SUCCEEDED(describe(terrestrial.p)) ? 1 : 0;
    }
  } else {
    if (m_AnalogMode) return 0;
    ok = OnTracks(describe);
  }
  if (ok && language && *language) CopyLanguage(engine, *language);
  return ok;
}

BOOL CardDevice::GetAudioPID(LONG* pid) {
  const CardKind kind = KindOf(m_Traits);
  if (kind == CardKind::kAnalog) return 0;
  if ((kind == CardKind::kDigital || kind == CardKind::kHybrid) && !m_pDigitalGraph) return 0;
  if (kind != CardKind::kDigital && kind != CardKind::kHybrid && m_AnalogMode) return 0;
  const BOOL ok = OnTracks([&](auto* p) { return p->GetCurrentAudioPid(pid); });
  if (kind == CardKind::kHybrid)
    Logger::Debug(m_pClassLogger, L"Device %s(%d) GetAudioPID %ld(%d)", LogName(), LogNumber(), ValueOf(pid), ok);
  return ok;
}

BOOL CardDevice::SetAudioPID(LONG pid) {
  const CardKind kind = KindOf(m_Traits);
  BOOL ok = 0;
  switch (kind) {
    case CardKind::kAnalog: return 0;
    case CardKind::kDigital:
    case CardKind::kHybrid: {
      if (m_pDigitalGraph) {
        // Already current: no engine call and no line.
        LONG current = 0;
        if (GetAudioPID(&current) && current == pid) return 1;
        ok = OnTracks([&](auto* p) { return p->SetAudioPid(pid); });
      }
      if (kind == CardKind::kDigital) return ok;
      break;
    }
    case CardKind::kDvbs:
      // The satellite interface the class keeps: a terrestrial lookup on a satellite graph
      // would fail wherever the engine offers only the satellite front end.
      if (!m_pDigitalGraph) return 0;
      ok = OnTracks([&](auto* p) { return p->SetAudioPid(pid); });
      break;
    default:
      if (m_AnalogMode) return 0;
      return OnTracks([&](auto* p) { return p->SetAudioPid(pid); });
  }
  Logger::Debug(m_pClassLogger, L"Device %s(%d) SetAudioPID %ld(%d)", LogName(), LogNumber(), pid, ok);
  return ok;
}

BOOL CardDevice::GetDigitalAudioCount(LONG* count) {
  const CardKind kind = KindOf(m_Traits);
  if (kind == CardKind::kAnalog) return 0;
  if (kind == CardKind::kDigital || kind == CardKind::kHybrid) {
    if (!m_pDigitalGraph || (kind == CardKind::kHybrid && m_AnalogMode)) return 0;
  } else if (m_AnalogMode) {
    return 0;
  }
  return OnTracks([&](auto* p) { return p->GetAudioCount(count); });
}

}  // namespace ZANTITV::DEVICE
