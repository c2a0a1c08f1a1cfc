// Filter.cpp: the entries' capture filters.
#include "outside/engine/sim/Filter.h"

#include <mutex>
#include <set>

#include "outside/engine/boundary/PointerSlot.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

namespace {
// The filters alive, so a slot that names something else is never taken for a filter.
zplatform::sys::Mutex g_mutex;
std::set<const Filter*>& Alive() REQUIRES(g_mutex) {
  static auto* alive GUARDED_BY(g_mutex) = new std::set<const Filter*>;
  return *alive;
}
}  // namespace

// The slot is that of the pointer handed out, which is what the device layer holds.
Filter::Filter(int entry, int pin) : EngineObject(ObjectKind::kFilter, entry), pin_(pin) {
  slot_ = PutPointerSlot32(Unknown());
  zplatform::sys::MutexLock lock(g_mutex);
  Alive().insert(this);
}

Filter::~Filter() {
  {
    zplatform::sys::MutexLock lock(g_mutex);
    Alive().erase(this);
  }
  DropPointerSlot32(slot_);
}

HRESULT Filter::IZantiCaptureFilter_GetEntryIndex(LONG* entry, LONG* pin) {
  if (!entry || !pin) return E_POINTER;
  *entry = Tag().entry;
  *pin = pin_;
  return S_OK;
}

void Filter::MakeFive(int entry, IUnknown** out) {
  for (int pin = 0; pin < 5; ++pin) out[pin] = (new Filter(entry, pin))->Unknown();
}

Filter* Filter::FromSlot(DWORD slot) {
  void* p = GetPointerSlot32(slot);
  zplatform::sys::MutexLock lock(g_mutex);
  for (const Filter* f : Alive())
    if (const_cast<Filter*>(f)->Unknown() == p) return const_cast<Filter*>(f);
  return nullptr;
}

int Filter::EntryOfSlots(const DWORD* slots) {
  if (!slots) return -1;
  int entry = -1;
  for (int i = 0; i < 5; ++i) {
    const Filter* f = FromSlot(slots[i]);
    if (!f || f->Pin() != i || (entry >= 0 && f->Tag().entry != entry)) return -1;
    entry = f->Tag().entry;
  }
  return entry;
}

}  // namespace zoutside::engine
