// ServiceRecord.cpp: explicit little-endian reads and writes of the record fields.
#include "outside/services/schedule/ServiceRecord.h"

#include "outside/engine/boundary/Records.h"

namespace zoutside::schedule {

// Reads and writes record fields in place at fixed byte offsets and converts between the two
// record sizes. The field functions take the offset as given, so the caller must pass a record
// that holds the whole field; ToExtended is where a size is checked, and the other functions that
// take a whole record expect its result.
int32_t ReadI32(std::string_view rec, size_t offset) {
  return zoutside::engine::le::GetI32(reinterpret_cast<const BYTE*>(rec.data()) + offset);
}

void WriteI32(std::string* rec, size_t offset, int32_t value) {
  zoutside::engine::le::PutI32(reinterpret_cast<BYTE*>(rec->data()) + offset, value);
}

std::u16string ReadText(std::string_view rec, size_t offset) {
  return zoutside::engine::le::GetText16(reinterpret_cast<const BYTE*>(rec.data()) + offset, kRecordTextUnits);
}

// Overwrites 512 bytes in place and never grows the string, so *rec must already have its full
// size.
void WriteText(std::string* rec, size_t offset, std::u16string_view text) {
  zoutside::engine::le::PutText16(reinterpret_cast<BYTE*>(rec->data()) + offset, kRecordTextUnits, text);
}

std::optional<std::string> ToExtended(std::string_view record) {
  if (record.size() == kExtendedRecordSize) return std::string(record);
  if (record.size() != kBasicRecordSize) return std::nullopt;
  // For a 5304-byte record: 2092 bytes, 1024 zeros, then the remaining 3212 make 6328.
  std::string out(record.substr(0, ext::kChannelText));
  out.append(kChannelTextsSize, '\0');
  out.append(record.substr(ext::kChannelText));
  return out;
}

std::string ToBasic(std::string_view extended) {
  std::string out(extended.substr(0, ext::kChannelText));
  // Resumes at 3116, past both channel texts; a shorter input than that makes substr throw.
  out.append(extended.substr(ext::kChannelText + kChannelTextsSize));
  return out;
}

RecordFacts ReadFacts(std::string_view r) {
  RecordFacts f;
  f.id = ReadText(r, ext::kRecordId);
  f.kind = ReadI32(r, ext::kKind);
  f.deviceName = ReadText(r, ext::kDeviceName);
  f.deviceNumber = ReadI32(r, ext::kDeviceNumber);
  f.sourceKind = ReadI32(r, ext::kSourceKind);
  f.programmeValue2 = ReadI32(r, ext::kProgrammeValue2);
  f.repeatMode = ReadI32(r, ext::kRepeatMode);
  // The last flag, i = 6, is at 3652 + 24 = 3676 and ends where kStart begins.
  for (size_t i = 0; i < 7; ++i) f.dayFlags[i] = ReadI32(r, ext::kDayFlags + 4 * i);
  for (size_t i = 0; i < 6; ++i) f.start[i] = ReadI32(r, ext::kStart + 4 * i);
  f.durationMinutes = ReadI32(r, ext::kDuration);
  f.applicationName = ReadText(r, ext::kApplicationName);
  // A record widened from the basic form has zeros here, so both texts read as empty and the flag
  // is false.
  f.hasChannelTexts = !ReadText(r, ext::kChannelText).empty() || !ReadText(r, ext::kSubChannelText).empty();
  return f;
}

// Leaves kStart and kDuration as they are; the end is taken from the caller, not computed here.
void WriteOccurrence(std::string* r, const CalendarFields& start, const CalendarFields& end) {
  for (size_t i = 0; i < 6; ++i) {
    WriteI32(r, ext::kOccurrenceStart + 4 * i, start[i]);
    WriteI32(r, ext::kEnd + 4 * i, end[i]);
  }
}

}  // namespace zoutside::schedule
