// Hardware.cpp: the hardware-information object and the latency timer of the sim.
#include "outside/engine/sim/Hardware.h"

#include <cstring>

#include "outside/engine/sim/Filter.h"
#include "platform/base/Utf.h"

namespace zoutside::engine {

// --- Hardware ---

Hardware::~Hardware() {
  // Both notes can be made in one release. Close leaves started_ set and Stop no longer works
  // after it, so start, close, release is noted at the close and again here.
  zplatform::sys::MutexLock lock(mutex_);
  if (started_) Slip("last release while started (stop first)");
  if (entry_ && !closed_) Slip("last release before close");
}

// Only writes to the journal. The caller still chooses its own result, so a slip does not always
// mean a failed call.
void Hardware::Slip(const std::string& text) {
  Engine::Get().journal().Note(JournalEntry::kViolation, tag_, text);
}

// The gate for each call that needs a chosen entry. It writes *hr only on failure, so callers
// start it at S_OK. The returned pointer points into air_ and is to be used under the lock.
const AirEntry* Hardware::Ready(HRESULT* hr, const char* what) {
  if (entry_ && !closed_) return entry_;
  *hr = E_UNEXPECTED;
  // After a failed HWInitEx the device layer still reads: that is expected, not a slip.
  if (!triedInit_) Slip(std::string(what) + " before HWInitEx");
  // entry_ and triedInit_ both stay set after a close, so a late call is noted as "after close"
  // and not as "before HWInitEx".
  if (closed_) Slip(std::string(what) + " after close");
  return nullptr;
}

// Chooses the entry, which the two names and the filter slots must agree on. A failure leaves
// entry_ null, so the call may be repeated; after a success it is refused for good, even once
// closed.
HRESULT Hardware::IZantiApi_HWInitEx(const char* nameA, const char* nameB, const DWORD* filterSlots) {
  if (!nameA || !nameB || !filterSlots) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  // Set before any check that can fail, so that reads after a failed attempt are not journalled. A
  // null argument returns earlier and does not count as an attempt.
  triedInit_ = true;
  if (entry_) return E_UNEXPECTED;
  auto air = Engine::Get().CurrentAir();
  // strnlen stops at 128 characters, so a name without a terminator is not read beyond that.
  const auto ref = air->FindByNames(std::string(nameA, strnlen(nameA, 128)), std::string(nameB, strnlen(nameB, 128)));
  if (!ref) return E_INVALIDARG;
  const int slotsEntry = Filter::EntryOfSlots(filterSlots);
  const auto entries = air->Entries();
  // The negative test has to come first, since it guards the index. Entries are compared by
  // address, which works because both sides come from the same air.
  if (slotsEntry < 0 || entries[slotsEntry].entry != ref->entry) {
    Slip("HWInitEx without the entry's filters (enumerate first)");
    return E_INVALIDARG;
  }
  if (ref->entry->hwInitFails) return E_FAIL;
  tag_.entry = slotsEntry;
  // Holding the air keeps entry_ valid. If the engine later takes a new air, this object goes on
  // answering from the one it chose from.
  air_ = std::move(air);
  entry_ = ref->entry;
  return S_OK;
}

HRESULT Hardware::IZantiApi_Close() {
  zplatform::sys::MutexLock lock(mutex_);
  // Closing twice, or without a chosen entry, fails but is not journalled.
  if (!entry_ || closed_) return E_UNEXPECTED;
  if (started_) Slip("close while started (stop first)");
  // entry_ is kept on purpose: Ready needs it and this flag to tell a closed object from one not
  // yet initialised.
  closed_ = true;
  return S_OK;
}

HRESULT Hardware::IZantiApi_GetHardwareInfo(HardwareRecordBytes* record) {
  if (!record) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  HRESULT hr = S_OK;
  const AirEntry* e = Ready(&hr, "hardware information");
  if (!e) return hr;
  HardwareRecord h;
  h.values = e->HardwareRecord();
  *record = h.Serialize();
  return S_OK;
}

HRESULT Hardware::IZantiApi_GetSubInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  {
    // The lock covers only the state check and is released before Lookup runs.
    zplatform::sys::MutexLock lock(mutex_);
    HRESULT hr = S_OK;
    if (!Ready(&hr, "sub-interface")) return hr;
  }
  // Other interfaces of this class, such as the extended information, are refused here. Before
  // HWInitEx even an unknown iid gets E_UNEXPECTED, because the state is checked first.
  if (!IsEqualIID(iid, IID_IZantiApiStart) && !IsEqualIID(iid, IID_IZantiApiSignal)) return E_NOINTERFACE;
  return Lookup(iid, out);
}

HRESULT Hardware::IZantiApiStart_Start() {
  zplatform::sys::MutexLock lock(mutex_);
  HRESULT hr = S_OK;
  if (!Ready(&hr, "start")) return hr;
  started_ = true;
  return S_OK;
}

HRESULT Hardware::IZantiApiStart_Stop() {
  zplatform::sys::MutexLock lock(mutex_);
  HRESULT hr = S_OK;
  if (!Ready(&hr, "stop")) return hr;
  // Journalled only: a stop without a start still returns S_OK.
  if (!started_) Slip("stop without start");
  started_ = false;
  return S_OK;
}

HRESULT Hardware::IZantiApiSignal_GetStrength(LONG* strength) {
  if (!strength) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  HRESULT hr = S_OK;
  const AirEntry* e = Ready(&hr, "signal strength");
  if (!e) return hr;
  *strength = e->strength;
  return S_OK;
}

HRESULT Hardware::IZantiApiSignal_GetQuality(LONG* quality) {
  if (!quality) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  HRESULT hr = S_OK;
  const AirEntry* e = Ready(&hr, "signal quality");
  if (!e) return hr;
  *quality = e->quality;
  return S_OK;
}

// Strength and quality are read straight from the chosen entry, so there is nothing to update and
// only the state is checked. Reset works the same way.
HRESULT Hardware::IZantiApiSignal_Refresh() {
  zplatform::sys::MutexLock lock(mutex_);
  HRESULT hr = S_OK;
  return Ready(&hr, "signal refresh") ? S_OK : hr;
}

HRESULT Hardware::IZantiApiSignal_Reset() {
  zplatform::sys::MutexLock lock(mutex_);
  HRESULT hr = S_OK;
  return Ready(&hr, "signal reset") ? S_OK : hr;
}

HRESULT Hardware::IHardwareInfoEx_GetHardwareInfoEx(HardwareRecordBytes* record, DWORD* capabilityB,
                                                    DWORD* capabilityC) {
  if (!record || !capabilityB || !capabilityC) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  HRESULT hr = S_OK;
  const AirEntry* e = Ready(&hr, "extended hardware information");
  if (!e) return hr;
  HardwareRecord h;
  h.values = e->HardwareRecord();
  *record = h.Serialize();
  *capabilityB = e->capB;
  *capabilityC = e->capC;
  return S_OK;
}

// --- LatencyTimer ---

LatencyTimer::~LatencyTimer() {
  zplatform::sys::MutexLock lock(mutex_);
  if (entry_ >= 0) Engine::Get().journal().Note(JournalEntry::kViolation, tag_, "last release while open (close first)");
}

HRESULT LatencyTimer::ILatencyTimer_Open(const char16_t* displayName) {
  if (!displayName) return E_POINTER;
  // Counts at most 260 UTF-16 units, so the scan ends even without a terminator.
  size_t n = 0;
  while (n < 260 && displayName[n]) ++n;
  namespace t = zplatform::base;
  const std::string name = t::WideToUtf8(t::Utf16ToWide(std::u16string_view(displayName, n)));
  zplatform::sys::MutexLock lock(mutex_);
  if (entry_ >= 0) return E_UNEXPECTED;
  auto air = Engine::Get().CurrentAir();
  const auto entries = air->Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    // Only the second name counts: a card with the names T, T1, T2 opens as "T1". If two cards
    // share it, the first one wins.
    if (entries[i].entry->names[1] != name) continue;
    entry_ = static_cast<int>(i);
    tag_.entry = entry_;
    air_ = std::move(air);
    return S_OK;
  }
  return E_INVALIDARG;
}

HRESULT LatencyTimer::ILatencyTimer_Close() {
  zplatform::sys::MutexLock lock(mutex_);
  if (entry_ < 0) return E_UNEXPECTED;
  // Back to -1, so the same object can be opened again, unlike Hardware after its close.
  entry_ = -1;
  air_.reset();
  return S_OK;
}

// Separates the two failures: E_UNEXPECTED when nothing is open, E_FAIL when the open card has no
// supported latency timer. The result points into air_, so it must not be used after a close.
const AirLatency* LatencyTimer::Opened(HRESULT* hr) {
  if (entry_ < 0) {
    *hr = E_UNEXPECTED;
    return nullptr;
  }
  const AirEntry& e = *air_->Entries()[entry_].entry;
  if (!e.latency || !e.latency->supported) {
    *hr = E_FAIL;
    return nullptr;
  }
  return &*e.latency;
}

HRESULT LatencyTimer::ILatencyTimer_IsSupportLatencyTimer() {
  zplatform::sys::MutexLock lock(mutex_);
  HRESULT hr = S_OK;
  return Opened(&hr) ? S_OK : hr;
}

HRESULT LatencyTimer::ILatencyTimer_GetLatencyTimer(LONG* value) {
  if (!value) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  HRESULT hr = S_OK;
  const AirLatency* latency = Opened(&hr);
  if (!latency) return hr;
  // -1 stands for "never set". Since Set accepts only 0 to 255, a stored 0 is returned as 0 and
  // does not fall back to the air's value.
  int stored = -1;
  Engine::Get().WithEntryState(entry_, [&](EntryState& s) { stored = s.latency; });
  *value = stored >= 0 ? stored : latency->value;
  return S_OK;
}

HRESULT LatencyTimer::ILatencyTimer_SetLatencyTimer(LONG value) {
  zplatform::sys::MutexLock lock(mutex_);
  HRESULT hr = S_OK;
  if (!Opened(&hr)) return hr;
  // Checked after the open state, so 256 gives E_INVALIDARG on a supported open card but
  // E_UNEXPECTED on a closed timer. A refused value leaves the stored one alone.
  if (value < 0 || value > 255) return E_INVALIDARG;
  // Stored in the engine's state for the entry and not in this object, so closing the timer does
  // not clear it.
  Engine::Get().WithEntryState(entry_, [&](EntryState& s) { s.latency = value; });
  return S_OK;
}

}  // namespace zoutside::engine
