// Filter.h: a capture filter of an entry (five per entry, pins 0-4), handed out by the
// enumeration. Its 32-bit slot lives as long as the filter; builds resolve slots to filters.
#pragma once

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/core/EngineObject.h"

namespace zoutside::engine {

class Filter : public EngineObject<Filter, IZantiCaptureFilterGate<Filter>> {
 public:
  Filter(int entry, int pin);
  ~Filter() override;
  DWORD Slot() const { return slot_; }
  int Pin() const { return pin_; }
  using EngineObject::Unknown;

  HRESULT IZantiCaptureFilter_GetEntryIndex(LONG* entry, LONG* pin);

  // Five new filters of entry into out[0..4] (the caller owns one reference of each).
  static void MakeFive(int entry, IUnknown** out);
  // The filter behind a slot, or null (no reference added).
  static Filter* FromSlot(DWORD slot);
  // The entry that five slots name together, or -1 when one is empty, stale or of another entry.
  static int EntryOfSlots(const DWORD* slots);

 private:
  int pin_;
  DWORD slot_;
};

}  // namespace zoutside::engine
