// ServiceRecord.h: the timer-recording records as they cross to the schedule service and as it
// stores them: the basic record (5304 bytes) and the extended record (6328 bytes), both
// little-endian, texts 256 UTF-16 units. The service keeps each entry as the extended record's
// bytes; the basic record is the extended one without its two channel texts.
// The one layout of the record: the program's ScheduleProgram writes and reads every field by
// these offsets; the service reads and writes only the fields it decides on and keeps every
// other byte as the client sent it. Pure functions; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zoutside::schedule {

inline constexpr size_t kBasicRecordSize = 5304;
inline constexpr size_t kExtendedRecordSize = 6328;
inline constexpr size_t kRecordTextUnits = 256;

// Offsets of the extended record, every field in order (texts 512 bytes, numbers 4, times six
// numbers); the basic record has the same bytes before kChannelText and drops the 1024 bytes of
// the two channel texts.
namespace ext {
inline constexpr size_t kRecordId = 0;
inline constexpr size_t kRecordName = 512;
inline constexpr size_t kServiceValue = 1024;
inline constexpr size_t kKind = 1028;
inline constexpr size_t kAfterAction = 1032;
inline constexpr size_t kReservedText = 1036;
inline constexpr size_t kDeviceName = 1548;
inline constexpr size_t kDeviceNumber = 2060;
inline constexpr size_t kSourceKind = 2064;
inline constexpr size_t kInputNumber = 2068;
inline constexpr size_t kDeviceValue4 = 2072;
inline constexpr size_t kDeviceValue5 = 2076;
inline constexpr size_t kDeviceValue6 = 2080;
inline constexpr size_t kProgrammeValue1 = 2084;
inline constexpr size_t kProgrammeValue2 = 2088;
inline constexpr size_t kChannelText = 2092;
inline constexpr size_t kSubChannelText = 2604;
inline constexpr size_t kProgrammeValue3 = 3116;  // values 3 to 6, one after another
inline constexpr size_t kChannelListPath = 3132;
inline constexpr size_t kAudioMode = 3644;
inline constexpr size_t kRepeatMode = 3648;
inline constexpr size_t kDayFlags = 3652;
inline constexpr size_t kStart = 3680;
inline constexpr size_t kOccurrenceStart = 3704;
inline constexpr size_t kEnd = 3728;
inline constexpr size_t kDuration = 3752;
inline constexpr size_t kSaveFolder = 3756;
inline constexpr size_t kSecondSaveText = 4268;
inline constexpr size_t kSaveFlag = 4780;
inline constexpr size_t kSaveValue = 4784;
inline constexpr size_t kRecordFormat = 4788;
inline constexpr size_t kApplicationPath = 5300;
inline constexpr size_t kApplicationName = 5812;
inline constexpr size_t kTrailingValue = 6324;
}  // namespace ext
inline constexpr size_t kChannelTextsSize = 1024;
static_assert(kExtendedRecordSize - kBasicRecordSize == kChannelTextsSize);
static_assert(ext::kSubChannelText + 512 == ext::kChannelText + kChannelTextsSize);
static_assert(ext::kApplicationName + 512 + 4 == kExtendedRecordSize);
static_assert(ext::kTrailingValue + 4 == kExtendedRecordSize);

// Six local calendar fields: year, month, day, hour, minute, second.
using CalendarFields = std::array<int32_t, 6>;

// The fields the service reads, taken from an extended record.
struct RecordFacts {
  std::u16string id;
  int32_t kind = 0;
  std::u16string deviceName;
  int32_t deviceNumber = 0;
  int32_t sourceKind = 0;
  int32_t programmeValue2 = 0;
  int32_t repeatMode = 0;  // 0 once, 1 daily, 2 weekly
  std::array<int32_t, 7> dayFlags{};  // Monday first
  CalendarFields start{};
  int32_t durationMinutes = 0;
  std::u16string applicationName;
  bool hasChannelTexts = false;
};

// --- little-endian fields ---
int32_t ReadI32(std::string_view rec, size_t offset);
void WriteI32(std::string* rec, size_t offset, int32_t value);
// Up to the first zero unit, at most 256 units.
std::u16string ReadText(std::string_view rec, size_t offset);
// Writes 256 units: the text (cut to 255, never inside a surrogate pair) and zeros after it.
void WriteText(std::string* rec, size_t offset, std::u16string_view text);

// --- forms ---
// The extended form of a record of either size; nullopt for any other size.
std::optional<std::string> ToExtended(std::string_view record);
std::string ToBasic(std::string_view extended);
RecordFacts ReadFacts(std::string_view extended);
// Writes the occurrence start and end (start + duration) fields.
void WriteOccurrence(std::string* extended, const CalendarFields& start, const CalendarFields& end);

}  // namespace zoutside::schedule
