// ScheduleProtocolFuzz.cpp: any bytes as a request packet and as an event; a record of either
// size goes through the facts, the checks, the occurrences and the conflict rule the service
// uses. Every step must end, never crash, and keep to what the service relies on.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "outside/services/schedule/ScheduleProtocol.h"
#include "outside/services/schedule/ScheduleRules.h"
#include "outside/services/schedule/ServiceRecord.h"

namespace zs = zoutside::schedule;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zs::Packet packet;
  if (zs::DecodePacket(bytes, &packet) && zs::EncodePacket(packet) != bytes) std::abort();
  uint32_t dispid = 0;
  std::string payload;
  zs::DecodeEvent(bytes, &dispid, &payload);
  const std::string_view record = bytes.size() > zs::kHeaderSize ? bytes.substr(zs::kHeaderSize) : bytes;
  const auto extended = zs::ToExtended(record);
  if (!extended) return 0;
  if (extended->size() != zs::kExtendedRecordSize) std::abort();
  const zs::RecordFacts facts = zs::ReadFacts(*extended);
  const int64_t now = 1767225600;  // a fixed "now": runs repeat
  zs::CheckEntry(facts, now);
  const auto next = zs::OccurrenceAtOrAfter(facts, now);
  const zs::EntrySpan span = zs::SpanOf(facts);
  if (next && span.to > span.from && (*next < span.from || *next >= span.to)) std::abort();
  if (zs::EntriesConflict(facts, facts, now) && !span.Meets(span)) std::abort();
  return 0;
}
