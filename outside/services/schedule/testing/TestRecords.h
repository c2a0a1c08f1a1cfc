// TestRecords.h: timer-recording records for the service's tests, built field by field with the
// service's own writers, so each test names only what it varies.
#pragma once

#include <ctime>
#include <string>

#include "outside/services/schedule/ScheduleRules.h"
#include "outside/services/schedule/ServiceRecord.h"

namespace zoutside::schedule::testing {

struct EntrySpec {
  std::u16string id = u"SI_1";
  std::u16string device = u"Card";
  int32_t repeat = 0;
  int64_t start = 0;  // a time; 0: an hour from now
  int32_t duration = 30;
  int32_t dayFlags[7] = {};
  std::u16string channel;  // non-empty: an extended entry with channel texts
  std::u16string application = u"ZantiQuorvane";

  // Chained setters, so a test names only what it varies.
  EntrySpec Id(std::u16string v) const { return With([&](EntrySpec& e) { e.id = v; }); }
  EntrySpec Device(std::u16string v) const { return With([&](EntrySpec& e) { e.device = v; }); }
  EntrySpec Repeat(int32_t v) const { return With([&](EntrySpec& e) { e.repeat = v; }); }
  EntrySpec Start(int64_t v) const { return With([&](EntrySpec& e) { e.start = v; }); }
  EntrySpec Duration(int32_t v) const { return With([&](EntrySpec& e) { e.duration = v; }); }
  EntrySpec Day(int index) const { return With([&](EntrySpec& e) { e.dayFlags[index] = 1; }); }
  EntrySpec Channel(std::u16string v) const { return With([&](EntrySpec& e) { e.channel = v; }); }

 private:
  template <class F>
  EntrySpec With(F f) const {
    EntrySpec e = *this;
    f(e);
    return e;
  }
};
inline EntrySpec Spec() { return {}; }

inline std::string MakeExtended(const EntrySpec& s) {
  std::string r(kExtendedRecordSize, '\0');
  WriteText(&r, ext::kRecordId, s.id);
  WriteText(&r, ext::kDeviceName, s.device);
  WriteI32(&r, ext::kProgrammeValue2, 1);
  WriteText(&r, ext::kChannelText, s.channel);
  WriteI32(&r, ext::kRepeatMode, s.repeat);
  for (size_t i = 0; i < 7; ++i) WriteI32(&r, ext::kDayFlags + 4 * i, s.dayFlags[i]);
  const CalendarFields f = FieldsOfTime(s.start ? s.start : static_cast<int64_t>(::time(nullptr)) + 3600);
  for (size_t i = 0; i < 6; ++i) WriteI32(&r, ext::kStart + 4 * i, f[i]);
  WriteI32(&r, ext::kDuration, s.duration);
  WriteText(&r, ext::kApplicationName, s.application);
  return r;
}

inline std::string MakeBasic(const EntrySpec& s) { return ToBasic(MakeExtended(s)); }

}  // namespace zoutside::schedule::testing
