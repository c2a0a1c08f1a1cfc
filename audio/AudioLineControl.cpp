// AudioLineControl.cpp: line controls, the topology walks and the level mapping.
#include "audio/AudioLineControl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include "audio/NoThrow.h"
#include "platform/coreaudio/CoreAudioTypes.h"

namespace {
// Levels read back may differ from those set by the audio system's own rounding.
constexpr float kSameLevelDb = 0.05f;

// What the destructor puts back; may throw std::bad_alloc from the audio system.
void PutBack(AudioLineControl& control) {
  // The old levels go back only while each channel still reads within kSameLevelDb of the level
  // last set here. One channel moved elsewhere, or a changed channel count, leaves the line alone
  // so that a later choice by the user or another program is not overwritten.
  if (control.m_pVolume && control.m_levelsBefore) {
    UINT channels = 0;
    bool untouched =
        SUCCEEDED(control.m_pVolume->GetChannelCount(&channels)) && channels == control.m_levelsBefore->size();
    for (UINT c = 0; untouched && c < channels; ++c) {
      float v = 0;
      untouched = SUCCEEDED(control.m_pVolume->GetLevel(c, &v)) && std::fabs(v - control.m_levelSet) <= kSameLevelDb;
    }
    if (untouched) control.m_pVolume->SetLevelAllChannels(control.m_levelsBefore->data(), channels, nullptr);
  }
  if (control.m_pMute && control.m_muteBefore) {
    BOOL now = FALSE;
    // Both sides are reduced to true or false first, because any nonzero BOOL means muted.
    if (SUCCEEDED(control.m_pMute->GetMute(&now)) && (now != FALSE) == (control.m_muteSet != FALSE))
      control.m_pMute->SetMute(*control.m_muteBefore, nullptr);
  }
}

}  // namespace

namespace zanti::audio {

namespace {

// a(x) = 10^(x/20), with x/20 and the result in single precision.
float Amplitude(float db) {
  // For example, -20 dB gives an exponent of -1 and an amplitude of 0.1.
  const float exponent = db / 20.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(exponent)));
}

std::wstring NameOf(IPart* part) {
  LPWSTR raw = nullptr;
  if (FAILED(part->GetName(&raw)) || !raw) return {};
  const std::unique_ptr<WCHAR, void (*)(void*)> name(raw, CoTaskMemFree);  // also when copying throws
  return name.get();
}

template <class I>
CComPtr<I> ActivateOn(IPart* part, REFIID iid) {
  CComPtr<I> out;
  // A null result is how the walks learn that a part has no such control.
  if (FAILED(part->Activate(CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(&out)))) out.Release();
  return out;
}

// Every part of a list, in order; an item that cannot be had is skipped.
std::vector<CComPtr<IPart>> PartsOf(IPartsList* list) {
  std::vector<CComPtr<IPart>> out;
  UINT count = 0;
  if (FAILED(list->GetCount(&count))) return out;
  for (UINT i = 0; i < count; ++i) {
    CComPtr<IPart> p;
    if (SUCCEEDED(list->GetPart(i, &p)) && p) out.push_back(p);
  }
  return out;
}

// Downstream from the line input towards the recording multiplexer.
void CaptureWalk(IPart* part, AudioLineControl* control) {
  // The first volume on the way becomes the control's own; each later one gets a nested control of
  // its own. Mutes are not nested: a later one replaces the one before it.
  if (auto level = ActivateOn<IAudioVolumeLevel>(part, IID_IAudioVolumeLevel)) {
    if (!control->m_pVolume) {
      control->TakeVolume(part, level.p, NameOf(part));
    } else {
      auto extra = std::make_unique<AudioLineControl>();
      extra->TakeVolume(part, level.p, NameOf(part));
      control->m_nested.push_back(std::move(extra));
    }
  }
  if (auto mute = ActivateOn<IAudioMute>(part, IID_IAudioMute)) control->TakeMute(part, mute.p);
  // The walk ends at the selector, after this part's own level and mute have been taken.
  if (ActivateOn<IAudioInputSelector>(part, IID_IAudioInputSelector)) return;
  CComPtr<IPartsList> outgoing;
  if (FAILED(part->EnumPartsOutgoing(&outgoing)) || !outgoing) return;
  for (auto& next : PartsOf(outgoing.p)) CaptureWalk(next.p, control);
}

// Upstream from the speaker output towards the sources; a mixing point splits the walk.
void RenderWalk(IPart* part, AudioLineControl* control) {
  // A part that offers both interfaces gives only its volume here. Along an unsplit path a later
  // volume replaces an earlier one, so the one nearest the source remains.
  if (auto level = ActivateOn<IAudioVolumeLevel>(part, IID_IAudioVolumeLevel)) {
    control->TakeVolume(part, level.p, NameOf(part));
  } else if (auto mute = ActivateOn<IAudioMute>(part, IID_IAudioMute)) {
    control->TakeMute(part, mute.p);
  }
  CComPtr<IPartsList> incoming;
  if (FAILED(part->EnumPartsIncoming(&incoming)) || !incoming) return;
  auto parts = PartsOf(incoming.p);
  // A single source continues the same line, so its parts still belong to this control.
  if (parts.size() < 2) {
    for (auto& next : parts) RenderWalk(next.p, control);
    return;
  }
  for (auto& next : parts) {
    // The notifiers are given the control's address, so each branch lives on the heap, where it
    // stays put while m_nested grows.
    auto branch = std::make_unique<AudioLineControl>();
    RenderWalk(next.p, branch.get());
    // A branch without anything to control is dropped and gets no entry.
    if (branch->HasAnything()) control->m_nested.push_back(std::move(branch));
  }
}

}  // namespace

// All connectors feed the same control. One that cannot be read, or whose needed peer is missing,
// is skipped and the rest are still walked.
void WalkEndpoint(IDeviceTopology* topology, bool render, AudioLineControl* control) {
  UINT count = 0;
  if (FAILED(topology->GetConnectorCount(&count))) return;
  for (UINT i = 0; i < count; ++i) {
    CComPtr<IConnector> connector;
    DataFlow flow = In;
    if (FAILED(topology->GetConnector(i, &connector)) || !connector || FAILED(connector->GetDataFlow(&flow))) continue;
    // Render: an In connector is entered from the part it is connected to; capture: an Out one.
    const bool fromPeer = render ? flow == In : flow == Out;
    CComPtr<IConnector> start = connector;
    if (fromPeer) {
      CComPtr<IConnector> peer;
      if (FAILED(connector->GetConnectedTo(&peer)) || !peer) continue;
      start = peer;
    }
    CComPtr<IPart> part;
    if (FAILED(start->QueryInterface(IID_IPart, reinterpret_cast<void**>(&part))) || !part) continue;
    if (render) RenderWalk(part.p, control);
    else CaptureWalk(part.p, control);
  }
}

int PercentOfLevel(float minDb, float maxDb, float levelDb) {
  const double lo = Amplitude(minDb), hi = Amplitude(maxDb), at = Amplitude(levelDb);
  // A level outside the range (another program may set one) reads as its nearer end.
  return static_cast<int>(std::trunc(std::clamp(100.0 * (at - lo) / (hi - lo), 0.0, 100.0)));
}

// The inverse mapping: in a range of -40 to 0 dB, 50 percent is amplitude 0.505, or about -5.9 dB.
float LevelOfPercent(float minDb, float maxDb, UINT percent) {
  const double lo = Amplitude(minDb), hi = Amplitude(maxDb);
  const auto linear = static_cast<float>(lo + (hi - lo) * static_cast<double>(percent) / 100.0);
  return static_cast<float>(20.0 * std::log10(static_cast<double>(linear)));
}

}  // namespace zanti::audio

// --- AudioLineControl ---

void AudioLineControl::TakeVolume(IPart* part, IAudioVolumeLevel* level, std::wstring partName) {
  // The old notifier was made for the previous part, so it is shut down before its replacement
  // takes over.
  if (m_pVolumeNotify) m_pVolumeNotify->Shutdown();
  m_pVolume = level;
  m_name = std::move(partName);
  m_pVolumeNotify.Attach(new CMixorelNotify(this, part, level, false));
}

void AudioLineControl::TakeMute(IPart* part, IAudioMute* muteControl) {
  if (m_pMuteNotify) m_pMuteNotify->Shutdown();
  m_pMute = muteControl;
  m_pMuteNotify.Attach(new CMixorelNotify(this, part, muteControl, true));
}

// Reaches only this control's own notifiers; unlike Silence, it does not go down into the nested
// controls.
void AudioLineControl::Arm(HWND window, UINT message) {
  if (m_pVolumeNotify) m_pVolumeNotify->Arm(window, message);
  if (m_pMuteNotify) m_pMuteNotify->Arm(window, message);
}

void AudioLineControl::Silence() {
  for (CMixorelNotify* n : {m_pVolumeNotify.p, m_pMuteNotify.p}) {
    if (n) n->Shutdown();
  }
  for (auto& child : m_nested) child->Silence();
}

// Notices stop first, while the controls they refer to still exist. Dropping the saved values
// leaves this control's destructor nothing to put back, but the nested controls are destroyed here
// and do put back their own.
void AudioLineControl::Clear() {
  Silence();
  m_pVolumeNotify.Release();
  m_pMuteNotify.Release();
  m_nested.clear();
  m_pVolume.Release();
  m_pMute.Release();
  m_name.clear();
  m_levelsBefore.reset();
  m_muteBefore.reset();
}

// The loudest channel counts: channels at 30 and 70 percent read as 70. Channels that cannot be
// read are skipped, and if none can be read the answer is 0 with success.
bool AudioLineControl::GetPercent(int* percent) {
  if (!m_pVolume || !percent) return false;
  UINT channels = 0;
  if (FAILED(m_pVolume->GetChannelCount(&channels))) channels = 0;
  int best = 0;
  for (UINT c = 0; c < channels; ++c) {
    float lo = 0, hi = 0, step = 0, level = 0;
    if (FAILED(m_pVolume->GetLevelRange(c, &lo, &hi, &step)) || FAILED(m_pVolume->GetLevel(c, &level))) continue;
    best = std::max(best, zanti::audio::PercentOfLevel(lo, hi, level));
  }
  *percent = best;
  return true;
}

bool AudioLineControl::SetPercent(UINT percent) {
  if (!m_pVolume) return false;
  float lo = 0, hi = 0, step = 0;
  // The range of channel 0 stands for the whole line, since one level is set on all channels.
  if (FAILED(m_pVolume->GetLevelRange(0, &lo, &hi, &step))) return false;
  const float level = zanti::audio::LevelOfPercent(lo, hi, percent);
  std::vector<float> before;
  UINT channels = 0;
  // The levels must be read before the set below, and only until a first reading has been kept;
  // otherwise the library's own setting would pass for the original.
  if (!m_levelsBefore && SUCCEEDED(m_pVolume->GetChannelCount(&channels))) {
    for (UINT c = 0; c < channels; ++c) {
      float v = 0;
      if (FAILED(m_pVolume->GetLevel(c, &v))) break;
      before.push_back(v);
    }
  }
  if (FAILED(m_pVolume->SetLevelUniform(level, nullptr))) return false;
  // Kept only once the set has succeeded and every channel was read. With two channels and a
  // failure on the second, one level is not enough and nothing is stored.
  if (!m_levelsBefore && before.size() == channels) m_levelsBefore = std::move(before);
  // PutBack compares the channels with this latest level, while m_levelsBefore keeps the first one
  // found.
  m_levelSet = level;
  return true;
}

bool AudioLineControl::GetMuted(BOOL* muted) {
  if (!m_pMute || !muted) return false;
  return SUCCEEDED(m_pMute->GetMute(muted));
}

bool AudioLineControl::SetMuted(BOOL muted) {
  if (!m_pMute) return false;
  BOOL before = FALSE;
  const bool hadBefore = m_muteBefore.has_value() || SUCCEEDED(m_pMute->GetMute(&before));
  if (FAILED(m_pMute->SetMute(muted, nullptr))) return false;
  // Only the first known state is stored, so muting and unmuting several times still leads back to
  // the state found at the start.
  if (!m_muteBefore && hadBefore) m_muteBefore = before;
  m_muteSet = muted ? TRUE : FALSE;
  return true;
}

AudioLineControl::~AudioLineControl() {
  // Shutdown comes before Release because releasing drops just this reference; a notifier still
  // held elsewhere must not go on using this control.
  for (CMixorelNotify* n : {m_pVolumeNotify.p, m_pMuteNotify.p}) {
    if (n) n->Shutdown();
  }
  m_pVolumeNotify.Release();
  m_pMuteNotify.Release();
  // Nested controls go first and put back their own lines before this one does.
  m_nested.clear();
  // Putting back is a courtesy: out of memory, the control stays as the library left it.
  zanti::audio::NoThrow(0, [this] {
    PutBack(*this);
    return 0;
  });
}
