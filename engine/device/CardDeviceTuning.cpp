// CardDeviceTuning.cpp: the analog tuner and video decoder of the tuner device classes: tuning
// by channel or frequency (kHz), country, tuner mode, tuner input types, TV formats, and the
// tuner's and decoder's ranges and capabilities.
#include "engine/device/CardDevice.h"

#include <cstdarg>

#include "engine/core/InfoTracker.h"
#include "engine/core/device/EngineLookup.h"
#include "engine/device/TuningTraits.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;

// --- TuningTraits ---

namespace {

// Links a class to its row through the address of its traits object, not through the contents.
struct TuningRow {
  const DeviceTraits* device;
  TuningTraits tuning;
};

// tuner, logs, decoder, tuner-format short cut, country, logs country, FM range, analog scan,
// logs AllFreqScan, satellite scans, signal, quality, DiSEqC, send trace, DVB-C blind scan.
// The DVB-S hybrid answers the satellite scans as the DVB-S card does: its engine has them, and
// the blind scan waits for the engine's end event, which a refused start never brings.
constexpr TuningRow kTuningRows[] = {
    {&kAnalogTVTraits,
     {true, false, DecoderRule::kShortCut, false, SideRule::kAnalog, false, true, true, false, false,
      SideRule::kAnalog, QualityRule::kNone, false, nullptr, false}},
    {&kATSCTraits,
     {false, false, DecoderRule::kSilent, false, SideRule::kKept, false, false, false, false, false, SideRule::kKept,
      QualityRule::kSignalSetting, false, nullptr, false}},
    {&kATSCHybridTraits,
     {true, true, DecoderRule::kSilent, true, SideRule::kAnalogOrKept, false, true, true, false, false,
      SideRule::kAnalogOrKept, QualityRule::kSignalSetting, false, nullptr, false}},
    {&kDigitalTVTraits,
     {false, false, DecoderRule::kNone, false, SideRule::kTerrestrial, false, false, false, false, false,
      SideRule::kTerrestrial, QualityRule::kTerrestrial, false, nullptr, true}},
    {&kDVBSTraits,
     {false, false, DecoderRule::kSilent, false, SideRule::kKept, false, false, false, false, true, SideRule::kKept,
      QualityRule::kSignalSetting, true, L"CDVBSTV", false}},
    {&kDVBSHybridTraits,
     {true, true, DecoderRule::kSilent, true, SideRule::kAnalogOrKept, false, false, true, false, true,
      SideRule::kAnalogOrKept, QualityRule::kSignalSetting, true, nullptr, false}},
    {&kHybridTVTraits,
     {true, true, DecoderRule::kLogged, true, SideRule::kHybrid, true, true, true, true, false, SideRule::kHybrid,
      QualityRule::kTerrestrial, false, nullptr, true}},
};

// A class of its own traits (tests) answers none of these families.
constexpr TuningTraits kNoTuning = {false, false, DecoderRule::kNone, false, SideRule::kAnalog, false, false,
                                    false, false, false, SideRule::kAnalog, QualityRule::kNone, false, nullptr,
                                    false};

}  // namespace

// Searches the table by address, so a copy of a class's traits would not match even with equal
// contents. The result refers to a constant with static lifetime, so callers may keep the
// reference.
const TuningTraits& TuningTraitsOf(const DeviceTraits& traits) {
  for (const TuningRow& row : kTuningRows)
    if (row.device == &traits) return row.tuning;
  // Unknown traits get the row that refuses everything, so callers need no null check.
  return kNoTuning;
}

// --- CardDevice: analog tuner and decoder ---

void CardDevice::LogDevice(LPCWSTR format, ...) {
  // Returns before any formatting when the class has no logger. The arguments are variadic, so
  // each must match its conversion exactly: callers cast to long for %ld and to int for %d.
  if (!m_pClassLogger) return;
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  // The finished text goes in as an argument and not as a format, so a percent sign in it is not
  // read again. "SetCountry 49(1)" on card 0 becomes "Device Card A(0) SetCountry 49(1)".
  Logger::Debug(m_pClassLogger, L"Device %s(%d) %s", LogName(), LogNumber(), static_cast<LPCWSTR>(text));
}

// Tells what the class has, not whether the analog graph exists at the moment.
bool CardDevice::HasAnalogTuner() const { return TuningTraitsOf(m_Traits).tuner; }

// Runs the call on the analog graph's tuner interface and returns 1 for any success code, S_FALSE
// included. It returns 0 without a decoder rule, a graph or the interface. The tuner flag is not
// consulted, so the ATSC and DVB-S classes, which have no tuner, can still reach a decoder.
template <typename Call>
BOOL CardDevice::OnDecoder(Call call) {
  if (TuningTraitsOf(m_Traits).decoder == DecoderRule::kNone || !m_pAnalogGraph) return 0;
  // The smart pointer holds the interface until the call is over and then releases it.
  CComPtr<IAnalogTVSetting> tv = Lookup<IAnalogTVSetting>(*m_pAnalogGraph.p);
  return tv && SUCCEEDED(call(tv.p)) ? 1 : 0;
}

// In the classes that log, a failed read is logged too, with the result in brackets. A null
// pointer is shown as 0.
BOOL CardDevice::GetTunerChannel(LONG* channel, LONG* second) {
  const BOOL r = OnTuner([&](IAnalogTVSetting* tv) { return tv->GetChannel(channel, second); });
  if (TuningTraitsOf(m_Traits).logsTuner)
    LogDevice(L"GetTunerChannel %ld.%ld(%d)", static_cast<long>(channel ? *channel : 0),
              static_cast<long>(second ? *second : 0), r);
  return r;
}

// Skips the engine when the tuner is already there: on channel 21, asking for 21 returns 1 without
// tuning and without a SetAnalogChannel line, though the read itself may log. If the channel
// cannot be read, it tunes anyway.
BOOL CardDevice::SetAnalogChannel(LONG channel) {
  if (!TuningTraitsOf(m_Traits).tuner) return 0;
  LONG current = 0, second = 0;
  if (GetTunerChannel(&current, &second) && current == channel) return 1;
  const BOOL r = OnTuner([&](IAnalogTVSetting* tv) { return tv->TuneChannel(channel); });
  if (TuningTraitsOf(m_Traits).logsTuner) LogDevice(L"SetAnalogChannel(int) %d(%d)", static_cast<int>(channel), r);
  return r;
}

// Unlike SetAnalogChannel, this has no short cut: each call goes on to the tuner, even for the
// current frequency.
BOOL CardDevice::SetFrequency(LONG khz) {
  const BOOL r = OnTuner([&](IAnalogTVSetting* tv) { return tv->TuneFrequency(khz); });
  if (TuningTraitsOf(m_Traits).logsTuner) LogDevice(L"SetFrequency %ld(%d)", static_cast<long>(khz), r);
  return r;
}

BOOL CardDevice::GetCurrentChannel(LONG* channel) {
  // The null check has to be here, because GetTunerChannel hands its pointers on to the engine as
  // they are.
  if (!TuningTraitsOf(m_Traits).tuner || !channel) return 0;
  LONG second = 0;
  return GetTunerChannel(channel, &second);
}

BOOL CardDevice::GetFrequency(LONG* khz) {
  const BOOL r = OnTuner([&](IAnalogTVSetting* tv) { return tv->GetFrequency(khz); });
  if (TuningTraitsOf(m_Traits).logsTuner) LogDevice(L"GetFrequency %ld(%d)", static_cast<long>(khz ? *khz : 0), r);
  return r;
}

// The same read under a second name, so the log line says GetTunerCountryCode.
BOOL CardDevice::GetCountry(LONG* country) { return GetTunerCountryCode(country); }

BOOL CardDevice::SetTunerMode(LONG mode) {
  const BOOL r = OnTuner([&](IAnalogTVSetting* tv) { return tv->SetTunerMode(mode); });
  if (TuningTraitsOf(m_Traits).logsTuner) LogDevice(L"SetTunerMode %d(%d)", static_cast<int>(mode), r);
  return r;
}

BOOL CardDevice::SetTunerInputType(LONG input, LONG type) {
  // Callers count inputs from 1 and the engine from 0. The log shows the engine's number: input 2
  // with type 1 is written as "SetTunerInputType 1.1(1)" on success.
  const LONG engineInput = input - 1;
  const BOOL r = OnTuner([&](IAnalogTVSetting* tv) { return tv->SetTunerInputType(engineInput, type); });
  if (TuningTraitsOf(m_Traits).logsTuner)
    LogDevice(L"SetTunerInputType %ld.%ld(%d)", static_cast<long>(engineInput), static_cast<long>(type), r);
  return r;
}

// Makes the same shift from 1-based to 0-based, but writes no log line in any class.
BOOL CardDevice::GetTunerInputType(LONG input, LONG* type) {
  return OnTuner([&](IAnalogTVSetting* tv) { return tv->GetTunerInputType(input - 1, type); });
}

// Works through the extended interface and accepts only S_OK, so S_FALSE counts as a failure here
// although OnDecoder would let it pass.
BOOL CardDevice::GetDetectTVFormat(LONG* format) {
  if (!TuningTraitsOf(m_Traits).tuner || !m_pAnalogGraph) return 0;
  CComPtr<IAnalogTVSettingEx> tv = Lookup<IAnalogTVSettingEx>(*m_pAnalogGraph.p);
  return tv && tv->GetDetectedTVFormat(format) == S_OK ? 1 : 0;
}

BOOL CardDevice::GetDecoderTVFormat(LONG* format) {
  const BOOL r = OnDecoder([&](IAnalogTVSetting* tv) { return tv->GetDecoderTVFormat(format); });
  if (TuningTraitsOf(m_Traits).decoder == DecoderRule::kLogged)
    LogDevice(L"GetDecoderTVFormat %d(%d)", static_cast<int>(format ? *format : 0), r);
  return r;
}

// Zero and negative formats are refused before the engine is asked. Only the kShortCut rule reads
// the current format first and returns 1 when it already matches, and only kLogged writes a line.
BOOL CardDevice::SetDecoderTVFormat(LONG format) {
  const DecoderRule rule = TuningTraitsOf(m_Traits).decoder;
  if (rule == DecoderRule::kNone || format <= 0) return 0;
  LONG current = 0;
  // The order of the conditions matters: the format is read only under the short-cut rule, so the
  // other classes make no extra engine call.
  if (rule == DecoderRule::kShortCut && GetDecoderTVFormat(&current) && current == format) return 1;
  const BOOL r = OnDecoder([&](IAnalogTVSetting* tv) { return tv->SetDecoderTVFormat(format); });
  if (rule == DecoderRule::kLogged) LogDevice(L"SetDecoderTVFormat %d(%d)", static_cast<int>(format), r);
  return r;
}

BOOL CardDevice::GetTunerTVFormat(LONG* format) {
  const BOOL r = OnTuner([&](IAnalogTVSetting* tv) { return tv->GetTunerTVFormat(format); });
  if (TuningTraitsOf(m_Traits).logsTuner)
    LogDevice(L"GetTunerTVFormat %d(%d)", static_cast<int>(format ? *format : 0), r);
  return r;
}

// The short cut compares with the tuner's own TV format: the tuner type is a different value
// and would skip a change it only happens to equal.
BOOL CardDevice::SetTunerTVFormat(LONG format) {
  const TuningTraits& tuning = TuningTraitsOf(m_Traits);
  if (!tuning.tuner) return 0;
  LONG current = 0;
  // The hybrids use this short cut. AnalogTV has a tuner but not the flag, so it sets the format
  // each time. A failed read falls through to the set.
  if (tuning.tunerFormatShortCut && GetTunerTVFormat(&current) && current == format) return 1;
  const BOOL r = OnTuner([&](IAnalogTVSetting* tv) { return tv->SetTunerTVFormat(format); });
  if (tuning.logsTuner) LogDevice(L"SetTunerTVFormat %ld(%d)", static_cast<long>(format), r);
  return r;
}

namespace {
// Lets the log lines be built when the caller passed a null pointer.
LONG ValueOr0(const LONG* p) { return p ? *p : 0; }
}  // namespace

// The members that read one or two values, each with its log line in the logging classes.
#define ZANTI_TUNER_READ(Member, Method, Text)                                                     \
  BOOL CardDevice::Member(LONG* value) {                                                           \
    const BOOL r = OnTuner([&](IAnalogTVSetting* tv) { return tv->Method(value); });               \
    if (TuningTraitsOf(m_Traits).logsTuner) LogDevice(Text, static_cast<int>(ValueOr0(value)), r); \
    return r;                                                                                      \
  }
// The two-value form casts to long, so its text needs two %ld and then %d for the result. The
// one-value form casts to int and needs %d twice.
#define ZANTI_TUNER_READ2(Member, Method, Text)                                                    \
  BOOL CardDevice::Member(LONG* first, LONG* second) {                                             \
    const BOOL r = OnTuner([&](IAnalogTVSetting* tv) { return tv->Method(first, second); });       \
    if (TuningTraitsOf(m_Traits).logsTuner)                                                        \
      LogDevice(Text, static_cast<long>(ValueOr0(first)), static_cast<long>(ValueOr0(second)), r); \
    return r;                                                                                      \
  }

// Each line names the member, the engine method and the log text. The two decoder reads at the end
// also go through OnTuner, so they follow the tuner's rules and not the decoder rule.
ZANTI_TUNER_READ2(GetTunerChannelMinMax, GetChannelRange, L"GetTunerChannelMinMax %ld.%ld(%d)")
ZANTI_TUNER_READ2(GetTunerFrequencyMinMax, GetFrequencyRange, L"GetTunerFrequencyMinMax %ld.%ld(%d)")
ZANTI_TUNER_READ(GetTunerCountryCode, GetCountry, L"GetTunerCountryCode %d(%d)")
ZANTI_TUNER_READ(GetTunerMode, GetTunerMode, L"GetTunerMode %d(%d)")
ZANTI_TUNER_READ(GetTunerAvailableModes, GetTunerModeMask, L"GetTunerAvailableModes %d(%d)")
ZANTI_TUNER_READ(GetTunerAvailableTVFormats, GetTunerFormatMask, L"GetTunerAvailableTVFormats %d(%d)")
ZANTI_TUNER_READ(GetDecoderAvailableTVFormats, GetDecoderFormatMask, L"GetDecoderAvailableTVFormats %d(%d)")
ZANTI_TUNER_READ(GetDecoderHLocked, GetHorizontalLock, L"GetDecoderHLocked %d(%d)")

#undef ZANTI_TUNER_READ
#undef ZANTI_TUNER_READ2

BOOL CardDevice::GetTunerType(LONG* type) {
  // Written out in full because its text uses %ld, which does not fit the int cast in the
  // one-value macro.
  const BOOL r = OnTuner([&](IAnalogTVSetting* tv) { return tv->GetTunerType(type); });
  if (TuningTraitsOf(m_Traits).logsTuner) LogDevice(L"GetTunerType %ld(%d)", static_cast<long>(ValueOr0(type)), r);
  return r;
}

}  // namespace ZANTITV::DEVICE
