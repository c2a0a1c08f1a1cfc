// DigitalFrontend.cpp: the sim's digital front ends.
#include "outside/engine/sim/DigitalFrontend.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/Utf.h"
#include "platform/sys/Clock.h"

namespace zoutside::engine {

namespace {
// Tuning stores indices, not pointers: Tune finds the carrier and service in the entry's band and
// writes them to the entry's DigitalTunerState, and nearly every later query resolves them again
// through Tuned. A query can therefore lose the signal when the dish changes, without a new
// tuning. Calls take a Binding first and then the state's mutex, and fail when no state is bound.
// IsParsingDone counts the parse polls down, and programme counts and records wait for it to reach
// zero. Methods that hand out pointers into the Air also hand out the shared_ptr that keeps them
// valid.
constexpr LONG kToleranceKhz = 250;
constexpr DWORD kCapDvbt = 1u << 4, kCapDvbs = 1u << 5, kCapDvbc = 1u << 6, kCapAtsc = 1u << 7, kCapDmbth = 1u << 24;

std::u16string Utf16(const std::string& s) {
  namespace t = zplatform::base;
  return t::WideToUtf16(t::Utf8ToWide(s));
}

// Serves the DVB programme types, which share these field names; AtscProgram names its fields
// differently and is filled by hand. The audio PID is that of the service's first track, not the
// track chosen now, and 0 for a service without audio.
template <typename P>
void FillCommon(P& p, const AirCarrier& c, const AirService& s) {
  p.frequency = c.freq;
  p.networkId = c.onid;
  p.transportStreamId = c.tsid;
  p.serviceId = s.sid;
  p.channel = c.channel;
  p.videoPid = s.vpid;
  p.audioPid = s.audio.empty() ? 0 : s.audio.front().pid;
  p.pmtPid = s.pmt;
  p.pcrPid = s.pcr;
  p.serviceType = s.type;
  p.scrambled = s.scrambled ? 1 : 0;
  p.provider = Utf16(s.provider);
  p.name = Utf16(s.name);
}
}  // namespace

// The state and binding of one call; E_UNEXPECTED before a build.
#define LOCK_FRONTEND                \
  const Binding b = binding_.Get();  \
  if (!b.state) return E_UNEXPECTED; \
  DigitalTunerState& t = *b.state;   \
  zplatform::sys::MutexLock lock(t.mutex)

void DigitalFrontend::BindFrontend(std::shared_ptr<const Air> air, int entry) {
  // Points into the Air, so it is looked up before air is moved into the binding. It stays null
  // for an entry out of range, a card without a known reception or a reception without a
  // positioner, and then no positions are stored. With a reference of 10, a stored position of 25
  // becomes 15 steps.
  const AirReception::Positioner* positioner = nullptr;
  const auto entries = air->Entries();
  if (entry >= 0 && entry < static_cast<int>(entries.size())) {
    auto r = air->receptions.find(entries[entry].card->reception);
    if (r != air->receptions.end() && r->second.positioner) positioner = &*r->second.positioner;
  }
  // A dish fresh from installation knows its stored positions, in steps from its reference.
  binding_.Bind(std::move(air), entry, &EntryState::digitalTuner,
                [positioner](DigitalTunerState& t, const AirEntry&)
                    NO_THREAD_SAFETY_ANALYSIS {  // a fresh state, not shared yet
                      if (!positioner) return;
                      for (const auto& [number, position] : positioner->stored)
                        t.dish.stored[number] = position - positioner->reference;
                    });
}

// An entry with DMB-TH alone also answers to "dvbt". Before a bind, or for an unknown family name,
// the answer is false.
bool DigitalFrontend::HasFamily(const char* family) const {
  const Binding b = binding_.Get();
  if (!b.entry) return false;
  const DWORD a = b.entry->capA;
  const std::string f = family;
  if (f == "dvbt") return (a & (kCapDvbt | kCapDmbth)) != 0;
  if (f == "dvbc") return (a & kCapDvbc) != 0;
  if (f == "dvbs") return (a & kCapDvbs) != 0;
  if (f == "atsc") return (a & kCapAtsc) != 0;
  return false;
}

// Only an entry with DMB-TH and no DVB-T is renamed here. One with both keeps "dvbt", and Tune
// falls back when that band is absent or empty.
std::string DigitalFrontend::BandOf(const Binding& b, const char* family) {
  std::string f = family;
  if (f == "dvbt" && !(b.entry->capA & kCapDvbt) && (b.entry->capA & kCapDmbth)) return "dmbth";
  return f;
}

namespace {

// Null when the card's reception is not in the Air; DishSees then lets the carrier through and
// DishSpeed gives 0.
const AirReception* ReceptionOf(const DigitalFrontend::Binding& b) {
  auto it = b.air->receptions.find(b.card->reception);
  return it == b.air->receptions.end() ? nullptr : &it->second;
}

int DishSpeed(const AirReception* r) { return r && r->positioner ? r->positioner->speed : 0; }

// A transponder of a named satellite reaches the tuner only over that satellite's switch port,
// input and tone burst, and, on a motorised dish, only while the dish stands pointed at it (a
// satellite on a fixed dish beside it needs its port alone).
bool DishSees(const AirReception* r, const AirCarrier& c, const DishState& d) {
  // A carrier that names no satellite does not depend on the dish settings.
  if (c.satellite.empty() || !r) return true;
  for (const AirReception::Satellite& s : r->satellites) {
    if (s.name != c.satellite) continue;
    // A port of 0 in the reception means that it does not matter, as for the input and the burst
    // below. Otherwise positionB 1 with optionB 0 selects port 2, and both at 1 select 1 + 1 + 2 =
    // port 4.
    if (s.port && s.port != 1 + d.positionB + 2 * d.optionB) return false;
    if (s.input && s.input != d.uncommittedInput) return false;
    if (s.burst && s.burst != d.toneBurst) return false;
    if (!r->positioner || s.fixed) return true;
    // One reading of the clock serves both calls, so the moving test and the position speak of the
    // same instant.
    const ULONGLONG now = GetTickCount64();
    return !DishMoving(d, now) && r->positioner->reference + DishStepsAt(d, now, r->positioner->speed) == s.position;
  }
  // A satellite that the reception does not list is not received at all.
  return false;
}

}  // namespace

// Works out afresh on each call whether the stored tuning still gives a signal. The indices are
// checked against the band of the current binding, and a DVB-S carrier counts only while the dish
// sees it; turning the dish away gives null but leaves t.carrier alone, so the signal returns with
// the dish.
const AirCarrier* DigitalFrontend::Tuned(const Binding& b, const DigitalTunerState& t) {
  if (t.carrier < 0 || t.kind.empty()) return nullptr;
  const auto* band = b.Band(t.kind.c_str());
  if (!band || t.carrier >= static_cast<int>(band->size())) return nullptr;
  const AirCarrier& c = (*band)[t.carrier];
  if (t.kind == "dvbs" && !DishSees(ReceptionOf(b), c, t.dish)) return nullptr;
  return t.service < static_cast<int>(c.services.size()) ? &c : nullptr;
}

HRESULT DigitalFrontend::Tune(const char* family, LONG khz, LONG serviceId, LONG videoPid, LONG modulation) {
  LOCK_FRONTEND;
  std::string kind = BandOf(b, family);
  const auto* band = b.Band(kind.c_str());
  // DVB-T entries with both systems find a DMB-TH multiplex too.
  if (kind == "dvbt" && (b.entry->capA & kCapDmbth) && (!band || band->empty())) {
    kind = "dmbth";
    band = b.Band(kind.c_str());
  }
  // The old tuning is overwritten before the search, so a frequency with nothing on it drops the
  // previous carrier. The call still returns S_OK, and the miss shows only as null from Tuned.
  t.kind = kind;
  t.frequency = khz;
  t.carrier = -1;
  t.service = 0;
  t.audio = 0;
  // Zero or less keeps the modulation asked before, so a record without one is tuned with the
  // value given to SetModulation.
  if (modulation > 0) t.modulation = modulation;
  if (!band) return S_OK;  // tuned, and nothing there: no signal, no tables
  for (size_t i = 0; i < band->size(); ++i) {
    const AirCarrier& c = (*band)[i];
    // The limit is inclusive: for a carrier at 474000, 473750 is accepted and 474300 is not. The
    // first carrier that fits wins, not the nearest. Carriers without services are passed over, so
    // service 0 exists on any carrier chosen here.
    if (std::labs(static_cast<long>(c.freq - khz)) > kToleranceKhz || c.services.empty()) continue;
    // A modulation rejects a carrier only when both sides state one, and the search then goes on
    // to the next carrier.
    if (kind == "atsc" && c.modulation > 0 && t.modulation > 0 && c.modulation != t.modulation) continue;
    // The dish is not asked here. A satellite carrier is remembered even while the dish points
    // elsewhere, and Tuned decides at each query.
    t.carrier = static_cast<int>(i);
    for (size_t s = 0; s < c.services.size(); ++s)
      if (c.services[s].sid == serviceId) t.service = static_cast<int>(s);
    // t.service is still 0 when no id matched, so this comparison tells whether the id was found.
    // Id 9 with video PID 512 picks the service whose vpid is 512; if that fails too, the first
    // service stays.
    if (c.services[t.service].sid != serviceId)  // by video PID when the id is unknown
      for (size_t s = 0; s < c.services.size(); ++s)
        if (videoPid > 0 && c.services[s].vpid == videoPid) t.service = static_cast<int>(s);
    // Parsing starts over with each tuning, even to the same multiplex.
    t.pollsLeft = c.parsePolls;
    break;
  }
  return S_OK;
}

bool DigitalFrontend::TunedServices(std::shared_ptr<const Air>* air, const AirCarrier** carrier, int* service) const {
  const Binding b = binding_.Get();
  if (!b.state) return false;
  zplatform::sys::MutexLock lock(b.state->mutex);
  const AirCarrier* c = Tuned(b, *b.state);
  // The outputs are written only on success. The carrier points into the Air, so the caller must
  // hold *air for as long as it uses it after the lock is gone.
  if (!c || b.state->pollsLeft > 0) return false;
  *air = b.air;
  *carrier = c;
  *service = b.state->service;
  return true;
}

ChannelLook DigitalFrontend::TunedLook() const {
  ChannelLook look;
  look.signal = false;
  const Binding b = binding_.Get();
  if (!b.state) return look;
  zplatform::sys::MutexLock lock(b.state->mutex);
  const AirCarrier* c = Tuned(b, *b.state);
  if (!c) return look;
  const AirService& s = c->services[b.state->service];
  // Replaces the whole look, including the signal flag cleared above, so the service's own fields
  // have to be set after it.
  look = LookOfCarrier(s.name, s.sid);
  look.soundOnly = s.vpid == 0;
  look.wide = s.wide;
  return look;
}

bool DigitalFrontend::TunedService(std::shared_ptr<const Air>* air, const AirService** service) const {
  const Binding b = binding_.Get();
  if (!b.state) return false;
  zplatform::sys::MutexLock lock(b.state->mutex);
  const AirCarrier* c = Tuned(b, *b.state);
  if (!c || b.state->service < 0 || b.state->service >= static_cast<int>(c->services.size())) return false;
  *air = b.air;
  *service = &c->services[b.state->service];
  return true;
}

HRESULT DigitalFrontend::IsParsingDone(const char*, LONG* done) {
  if (!done) return E_POINTER;
  LOCK_FRONTEND;
  const AirCarrier* c = Tuned(b, t);
  // The poll itself moves the parsing on, and the count drops before it is tested: with three
  // polls the answers are 0, 0, 1. Polls made without a carrier do not count.
  if (c && t.pollsLeft > 0) --t.pollsLeft;
  *done = c && t.pollsLeft == 0 ? 1 : 0;
  return S_OK;
}

HRESULT DigitalFrontend::SignalPresent(LONG* present, LONG* second) {
  if (!present || !second) return E_POINTER;
  LOCK_FRONTEND;
  const bool locked = Tuned(b, t) != nullptr;
  *present = locked ? 1 : 0;
  *second = locked ? b.entry->strength : 0;
  return S_OK;
}

HRESULT DigitalFrontend::SignalQuality(LONG* quality) {
  if (!quality) return E_POINTER;
  LOCK_FRONTEND;
  *quality = Tuned(b, t) ? b.entry->quality : 0;
  return S_OK;
}

HRESULT DigitalFrontend::SetCountry(LONG) {
  LOCK_FRONTEND;
  return S_OK;
}

// Null output pointers are checked before this macro, so E_POINTER comes ahead of the tuning
// errors. It does not look at pollsLeft, so audio tracks can be read before the tables are parsed.
// The service reference points into the Air that b holds.
#define LOCK_SERVICE                                      \
  LOCK_FRONTEND;                                          \
  const AirCarrier* c = Tuned(b, t);                      \
  if (!c) return E_FAIL;                                  \
  const AirService& service = c->services[t.service]

HRESULT DigitalFrontend::SetAudioPid(LONG pid) {
  LOCK_SERVICE;
  for (size_t i = 0; i < service.audio.size(); ++i)
    if (service.audio[i].pid == pid) return t.audio = static_cast<int>(i), S_OK;
  // An unknown PID leaves the current track as it was.
  return E_INVALIDARG;
}

HRESULT DigitalFrontend::AudioTrack(LONG index, LONG* pid, LONG* second, char* language) {
  // The second value and the language may be null.
  if (!pid) return E_POINTER;
  LOCK_SERVICE;
  if (index < 0 || index >= static_cast<LONG>(service.audio.size())) return E_INVALIDARG;
  const AirTrack& track = service.audio[index];
  *pid = track.pid;
  if (second) *second = track.second;
  // Three characters and the terminator, whatever the air holds.
  if (language) {
    // The caller's buffer must hold four bytes. "english" is cut to "eng", and a two-letter code
    // is followed by two zeros.
    std::memset(language, 0, 4);
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the memset above leaves the terminator
    std::memcpy(language, track.lang.data(), std::min<size_t>(track.lang.size(), 3));
  }
  return S_OK;
}

HRESULT DigitalFrontend::CurrentAudioPid(LONG* pid) {
  if (!pid) return E_POINTER;
  LOCK_SERVICE;
  // Tune resets the track index to 0, which names no track when the service has no audio, hence
  // the check before indexing.
  if (service.audio.empty()) return E_FAIL;
  *pid = service.audio[t.audio].pid;
  return S_OK;
}

HRESULT DigitalFrontend::NextAudio() {
  LOCK_SERVICE;
  if (service.audio.empty()) return E_FAIL;
  // Wraps to the first track: with two tracks, index 1 goes to 0.
  t.audio = (t.audio + 1) % static_cast<int>(service.audio.size());
  return S_OK;
}

HRESULT DigitalFrontend::CurrentAudioIndex(LONG* index) {
  if (!index) return E_POINTER;
  LOCK_SERVICE;
  if (service.audio.empty()) return E_FAIL;
  *index = t.audio;
  return S_OK;
}

HRESULT DigitalFrontend::AudioCount(LONG* count) {
  if (!count) return E_POINTER;
  LOCK_SERVICE;
  *count = static_cast<LONG>(service.audio.size());
  return S_OK;
}

HRESULT DigitalFrontend::ProgramCount(const char*, LONG* count) {
  if (!count) return E_POINTER;
  LOCK_FRONTEND;
  // Without a carrier, or before parsing ends, the count is 0 with S_OK, not an error. Asking for
  // it does not advance the parsing.
  const AirCarrier* c = Tuned(b, t);
  *count = c && t.pollsLeft == 0 ? static_cast<LONG>(c->services.size()) : 0;
  return S_OK;
}

HRESULT DigitalFrontend::SetModulation(LONG modulation) {
  LOCK_FRONTEND;
  if (modulation <= 0) return E_INVALIDARG;
  // Only stored; the carrier already tuned stays, and the value takes part in the search at the
  // next Tune.
  t.modulation = modulation;
  return S_OK;
}

HRESULT DigitalFrontend::GetModulation(LONG* modulation) {
  if (!modulation) return E_POINTER;
  LOCK_FRONTEND;
  // The tuned carrier's own modulation comes first; the one asked is reported only when nothing is
  // tuned or the carrier states none.
  const AirCarrier* c = Tuned(b, t);
  *modulation = c && c->modulation > 0 ? c->modulation : t.modulation;
  return S_OK;
}

HRESULT DigitalFrontend::SetStreamMute(LONG mute) {
  LOCK_FRONTEND;
  t.streamMute = mute ? 1 : 0;
  return S_OK;
}

HRESULT DigitalFrontend::GetStreamMute(LONG* mute) {
  if (!mute) return E_POINTER;
  LOCK_FRONTEND;
  *mute = t.streamMute;
  return S_OK;
}

HRESULT DigitalFrontend::SetSubStreamMute(LONG index, LONG mute) {
  if (index < 0) return E_INVALIDARG;
  LOCK_FRONTEND;
  // The index is not compared with the tuned service, so a mute can be set before tuning and
  // outlasts it.
  t.subStreamMutes[index] = mute ? 1 : 0;
  return S_OK;
}

HRESULT DigitalFrontend::GetSubStreamMute(LONG index, LONG* mute) {
  if (!mute) return E_POINTER;
  if (index < 0) return E_INVALIDARG;
  LOCK_FRONTEND;
  // Looks up without inserting, so a stream never set reads as 0 and adds no entry to the map.
  auto it = t.subStreamMutes.find(index);
  *mute = it == t.subStreamMutes.end() ? 0 : it->second;
  return S_OK;
}

bool DigitalFrontend::SatelliteBand(std::shared_ptr<const Air>* air, const std::vector<AirCarrier>** band,
                                    LONG* loKhz) const {
  const Binding b = binding_.Get();
  if (!b.state || !(b.entry->capA & kCapDvbs)) return false;
  // The lock covers kind and frequency. The stored frequency is returned as loKhz only if the last
  // tuning was DVB-S; after another kind it is 0.
  zplatform::sys::MutexLock lock(b.state->mutex);
  *band = b.Band("dvbs");
  if (!*band) return false;
  *air = b.air;
  *loKhz = b.state->kind == "dvbs" ? b.state->frequency : 0;
  return true;
}

bool DigitalFrontend::DishSeesCarrier(const AirCarrier& c) const {
  const Binding b = binding_.Get();
  if (!b.state) return false;
  zplatform::sys::MutexLock lock(b.state->mutex);
  return DishSees(ReceptionOf(b), c, b.state->dish);
}

bool DigitalFrontend::CableBand(std::shared_ptr<const Air>* air, const std::vector<AirCarrier>** band) const {
  const Binding b = binding_.Get();
  // No lock is taken, since only the binding and the Air are read, not the tuning.
  if (!b.state || !(b.entry->capA & kCapDvbc)) return false;
  *band = b.Band("dvbc");
  if (!*band) return false;
  *air = b.air;
  return true;
}

// --- DiSEqC ---

HRESULT DigitalFrontend::IDiSEqCSetting_SetToneBurst(LONG burst) {
  if (burst < 0 || burst > 2) return E_INVALIDARG;
  LOCK_FRONTEND;
  t.dish.toneBurst = burst;
  return S_OK;
}

HRESULT DigitalFrontend::IDiSEqCSetting_SetRepeats(LONG repeats) {
  if (repeats < 0 || repeats > 3) return E_INVALIDARG;
  LOCK_FRONTEND;
  t.dish.repeats = repeats;
  return S_OK;
}

HRESULT DigitalFrontend::IDiSEqCSetting_SendCommand(DiseqcCommandBytes command) {
  LOCK_FRONTEND;
  return SendToDish(DiseqcCommand::Parse(command), &t.dish, GetTickCount64(), DishSpeed(ReceptionOf(b)));
}

HRESULT DigitalFrontend::IDiSEqCSetting_ReceiveCommand(DiseqcCommandBytes* reply) {
  if (!reply) return E_POINTER;
  LOCK_FRONTEND;
  // Any nonzero value means that a reply waits. A positive one is returned as the reply's
  // sequence, a negative one gives sequence 0. It is cleared below, so a second read fails with
  // E_FAIL.
  if (!t.dish.replyPending) return E_FAIL;
  DiseqcCommand r;
  r.sequence = t.dish.replyPending > 0 ? t.dish.replyPending : 0;
  r.length = 1;
  r.message[0] = 0xE4;
  *reply = r.Serialize();
  t.dish.replyPending = 0;
  return S_OK;
}

// --- services as programme values ---

DvbtProgram DigitalFrontend::AsProgram(const AirCarrier& c, const AirService& s, DvbtProgram*) {
  // The unnamed pointer parameter only selects the overload; WriteProgram passes a null of the
  // wanted programme type.
  DvbtProgram p;
  FillCommon(p, c, s);
  p.bandwidth = c.bandwidth;
  p.caSystemId = s.caSystem;
  return p;
}

DvbcProgram DigitalFrontend::AsProgram(const AirCarrier& c, const AirService& s, DvbcProgram*) {
  DvbcProgram p;
  FillCommon(p, c, s);
  p.symbolRate = c.symbolRate;
  p.modulation = c.modulation;
  p.caSystemId = s.caSystem;
  return p;
}

DvbsProgram DigitalFrontend::AsProgram(const AirCarrier& c, const AirService& s, DvbsProgram*) {
  DvbsProgram p;
  FillCommon(p, c, s);
  p.symbolRate = c.symbolRate;
  p.polarisation = c.polarisation;
  return p;
}

// The provider's name goes out as longName, and the carrier's channel as rfChannel beside the
// service's major and minor numbers.
AtscProgram DigitalFrontend::AsProgram(const AirCarrier& c, const AirService& s, AtscProgram*) {
  AtscProgram p;
  p.frequency = c.freq;
  p.rfChannel = c.channel;
  p.majorChannel = s.major;
  p.minorChannel = s.minor;
  p.modulation = c.modulation;
  p.videoPid = s.vpid;
  p.audioPid = s.audio.empty() ? 0 : s.audio.front().pid;
  p.serviceId = s.sid;
  p.transportStreamId = c.tsid;
  p.pmtPid = s.pmt;
  p.pcrPid = s.pcr;
  p.serviceType = s.type;
  p.scrambled = s.scrambled ? 1 : 0;
  p.shortName = Utf16(s.name);
  p.longName = Utf16(s.provider);
  return p;
}

}  // namespace zoutside::engine
