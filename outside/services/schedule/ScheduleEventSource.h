// ScheduleEventSource.h: the outgoing side of the schedule service's objects (the proxy and the
// tests' fake): the connection point of the event interface, and the events built from a
// record's bytes as a VT_ARRAY | VT_UI1 variant. Owned by its object; Fire may run on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "outside/services/schedule/ScheduleInterfaces.h"
#include "platform/com/ComPtr.h"

namespace zoutside::schedule {

class CScheduleEventSource {
 public:
  // container: the owning object, which outlives this and answers FindConnectionPoint with Find.
  explicit CScheduleEventSource(IConnectionPointContainer* container);
  HRESULT Find(REFIID riid, IConnectionPoint** ppCP);
  // Calls the sinks' method dispid: with the record as its one argument, or none when the record
  // is empty. Answers how many sinks were called.
  int Fire(uint32_t dispid, std::string_view record);

 private:
  CComPtr<IConnectionPoint> point_;  // a zplatform::com::CConnectionPoint
};

// The record's bytes out of an event's variant, when it is a byte array of exactly size bytes.
bool RecordFromVariant(const VARIANT& v, size_t size, std::string* record);

}  // namespace zoutside::schedule
