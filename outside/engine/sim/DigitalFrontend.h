// DigitalFrontend.h: the sim's digital front ends behind a digital graph: DVB-T (and DMB-TH),
// DVB-C, ATSC and DVB-S tuning by frequency within 250 kHz and then by service id (an unknown
// id, such as the scans' 9, leaves the multiplex's first service), the parse flag after the
// multiplex's parse polls (never without a multiplex), programme counts and records in every
// form, the audio tracks of the tuned service, the digital signal, the ATSC modulation and the
// stream mutes. The tuning is the entry's (DigitalTunerState) and survives the graph.
// Any thread; the tuning is guarded by the state's mutex.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/ScanInterfaces.h"
#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/sim/Dish.h"
#include "outside/engine/sim/EntryBinding.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

struct DigitalTunerState {
  zplatform::sys::Mutex mutex;
  std::string kind GUARDED_BY(mutex);      // the band tuned ("dvbt", "dvbc", ...), empty before
  int carrier GUARDED_BY(mutex) = -1;      // index in the band, -1 when nothing is there
  int service GUARDED_BY(mutex) = 0;       // index in the carrier's services
  int pollsLeft GUARDED_BY(mutex) = 0;     // parse polls before the tables are read
  int audio GUARDED_BY(mutex) = 0;         // index of the current track
  LONG frequency GUARDED_BY(mutex) = 0;    // kHz asked
  LONG modulation GUARDED_BY(mutex) = 23;  // ATSC modulation asked (8VSB)
  LONG streamMute GUARDED_BY(mutex) = 0;
  std::map<LONG, LONG> subStreamMutes GUARDED_BY(mutex);
  DishState dish GUARDED_BY(mutex);  // DVB-S entries
};

class DigitalFrontend {
 public:
  void BindFrontend(std::shared_ptr<const Air> air, int entry);
  // Which families the entry has: "dvbt" (also DMB-TH), "dvbc", "atsc", "dvbs".
  bool HasFamily(const char* family) const;

  // --- shared by every family (methods 4-13) ---
  HRESULT IsParsingDone(const char* family, LONG* done);
  HRESULT SignalPresent(LONG* present, LONG* second);
  HRESULT SignalQuality(LONG* quality);
  HRESULT SetCountry(LONG country);
  HRESULT SetAudioPid(LONG pid);
  HRESULT AudioTrack(LONG index, LONG* pid, LONG* second, char* language);
  HRESULT CurrentAudioPid(LONG* pid);
  HRESULT NextAudio();
  HRESULT CurrentAudioIndex(LONG* index);
  HRESULT AudioCount(LONG* count);

  // --- programmes, one template per family and form ---
  template <typename Program, typename Bytes>
  HRESULT SetProgramAs(const char* family, const Bytes& record);
  template <typename Program, typename Bytes>
  HRESULT CurrentProgramAs(const char* family, Bytes* record);
  HRESULT ProgramCount(const char* family, LONG* count);
  template <typename Program, typename Bytes>
  HRESULT ProgramAs(const char* family, LONG index, Bytes* record);

  // --- ATSC modulation and the mutes ---
  HRESULT SetModulation(LONG modulation);
  HRESULT GetModulation(LONG* modulation);
  HRESULT SetStreamMute(LONG mute);
  HRESULT GetStreamMute(LONG* mute);
  HRESULT SetSubStreamMute(LONG index, LONG mute);
  HRESULT GetSubStreamMute(LONG index, LONG* mute);

  // The tuned multiplex (kept alive by *air) and the tuned service's index once its tables are
  // parsed; false when nothing is tuned there.
  bool TunedServices(std::shared_ptr<const Air>* air, const AirCarrier** carrier, int* service) const;
  // The service tuned now, whether or not its tables are parsed (kept alive by *air).
  bool TunedService(std::shared_ptr<const Air>* air, const AirService** service) const;

  // The DVB-S band (kept alive by *air) and the oscillator of the band record tuned last
  // (kHz); false on an entry without DVB-S.
  bool SatelliteBand(std::shared_ptr<const Air>* air, const std::vector<AirCarrier>** band, LONG* loKhz) const;
  // True when the dish, as set now, brings the DVB-S transponder c of the entry's band in.
  bool DishSeesCarrier(const AirCarrier& c) const;
  // The DVB-C band (kept alive by *air); false on an entry without DVB-C.
  bool CableBand(std::shared_ptr<const Air>* air, const std::vector<AirCarrier>** band) const;

  // --- DiSEqC (DVB-S) ---
  HRESULT IDiSEqCSetting_SetToneBurst(LONG burst);
  HRESULT IDiSEqCSetting_SetRepeats(LONG repeats);
  HRESULT IDiSEqCSetting_SendCommand(DiseqcCommandBytes command);
  // The reply (E4: done) to the last command that asked for one; E_FAIL when none is waiting.
  HRESULT IDiSEqCSetting_ReceiveCommand(DiseqcCommandBytes* reply);

  // What the tuned service shows: its own colour and name, sound only for a radio service, no
  // signal off a multiplex.
  ChannelLook TunedLook() const;

  using Binding = EntryBinding<DigitalTunerState>::Bound;
  // A service of the air as a family's programme value.
  static DvbtProgram AsProgram(const AirCarrier& c, const AirService& s, DvbtProgram*);
  static DvbcProgram AsProgram(const AirCarrier& c, const AirService& s, DvbcProgram*);
  static DvbsProgram AsProgram(const AirCarrier& c, const AirService& s, DvbsProgram*);
  static AtscProgram AsProgram(const AirCarrier& c, const AirService& s, AtscProgram*);

 protected:
  // After each successful tuning, outside the tuning lock.
  virtual void OnTuned() {}

 private:
  // Tunes the family's band: the multiplex within tolerance, then the service.
  HRESULT Tune(const char* family, LONG khz, LONG serviceId, LONG videoPid, LONG modulation);
  // The tuned multiplex and service, or null; caller holds the state's mutex.
  static const AirCarrier* Tuned(const Binding& b, const DigitalTunerState& t) REQUIRES(t.mutex);
  // The tuned service (current) or the multiplex's service index as a record.
  template <typename Program, typename Bytes>
  HRESULT WriteProgram(bool current, LONG index, Bytes* record);
  // The band of a family the entry receives (DVB-T falls back to DMB-TH).
  static std::string BandOf(const Binding& b, const char* family);

  EntryBinding<DigitalTunerState> binding_;
};

// --- templates ---

template <typename Program, typename Bytes>
HRESULT DigitalFrontend::SetProgramAs(const char* family, const Bytes& record) {
  const Program p = Program::Read(record);
  LONG modulation = -1;
  if constexpr (std::is_same_v<Program, AtscProgram>)
    modulation = Bytes::kSize == AtscProgramRecordBytes::kSize ? -1 : p.modulation;
  const HRESULT hr = Tune(family, p.frequency, p.serviceId, p.videoPid, modulation);
  if (SUCCEEDED(hr)) OnTuned();
  return hr;
}

template <typename Program, typename Bytes>
HRESULT DigitalFrontend::CurrentProgramAs(const char*, Bytes* record) {
  return WriteProgram<Program>(true, 0, record);
}

template <typename Program, typename Bytes>
HRESULT DigitalFrontend::ProgramAs(const char*, LONG index, Bytes* record) {
  return WriteProgram<Program>(false, index, record);
}

template <typename Program, typename Bytes>
HRESULT DigitalFrontend::WriteProgram(bool current, LONG index, Bytes* record) {
  if (!record) return E_POINTER;
  const Binding b = binding_.Get();
  if (!b.state) return E_UNEXPECTED;
  zplatform::sys::MutexLock lock(b.state->mutex);
  const AirCarrier* c = Tuned(b, *b.state);
  if (!c || b.state->pollsLeft > 0) return E_FAIL;
  if (current) index = b.state->service;
  if (index < 0 || index >= static_cast<LONG>(c->services.size())) return E_INVALIDARG;
  AsProgram(*c, c->services[index], static_cast<Program*>(nullptr)).Write(record);
  return S_OK;
}

}  // namespace zoutside::engine

// The gate implementations of one family's rows 4-13 and of one record form's four rows, for
// the graph that answers them (family: "dvbt", "dvbc", "atsc", "dvbs").
#define ZE_FRONTEND_COMMON_ROWS(Iface, family)                                                     \
  HRESULT Iface##_IsParsingDone(LONG* done) { return DigitalFrontend::IsParsingDone(family, done); }                \
  HRESULT Iface##_GetSignalPresent(LONG* present, LONG* second) { return DigitalFrontend::SignalPresent(present, second); } \
  HRESULT Iface##_GetSignalQuality(LONG* quality) { return DigitalFrontend::SignalQuality(quality); }               \
  HRESULT Iface##_SetCountry(LONG country) { return DigitalFrontend::SetCountry(country); }                         \
  HRESULT Iface##_SetAudioPid(LONG pid) { return DigitalFrontend::SetAudioPid(pid); }                               \
  HRESULT Iface##_GetAudioTrack(LONG index, LONG* pid, LONG* second, char* language) {             \
    return DigitalFrontend::AudioTrack(index, pid, second, language);                                               \
  }                                                                                                \
  HRESULT Iface##_GetCurrentAudioPid(LONG* pid) { return DigitalFrontend::CurrentAudioPid(pid); }                   \
  HRESULT Iface##_SetNextAudio() { return DigitalFrontend::NextAudio(); }                                           \
  HRESULT Iface##_GetCurrentAudioIndex(LONG* index) { return DigitalFrontend::CurrentAudioIndex(index); }           \
  HRESULT Iface##_GetAudioCount(LONG* count) { return DigitalFrontend::AudioCount(count); }

#define ZE_FRONTEND_PROGRAM_ROWS(Iface, suffix, family, Program, Bytes)                            \
  HRESULT Iface##_SetProgram##suffix(Bytes record) { return DigitalFrontend::SetProgramAs<Program>(family, record); } \
  HRESULT Iface##_GetCurrentProgram##suffix(Bytes* record) { return DigitalFrontend::CurrentProgramAs<Program>(family, record); } \
  HRESULT Iface##_GetProgramCount##suffix(LONG* count) { return DigitalFrontend::ProgramCount(family, count); }     \
  HRESULT Iface##_GetProgram##suffix(LONG index, Bytes* record) { return DigitalFrontend::ProgramAs<Program>(family, index, record); }
