// DeviceTraits.h: what tells one tuner device class from another: names and log texts, the
// engine objects it builds and keeps, the graph it runs a state on, and how it counts an
// engine lookup. The classes are one implementation (CardDevice) read through these tables.
#pragma once

#include "platform/base/WinTypes.h"

namespace ZANTITV::DEVICE {

// Which graphs DeviceInitial builds, in order. T and S also take the kept ATSC or DVB-S
// interfaces from the digital graph; their digital graph may be missing.
enum class InitSteps { kAnalog, kDigital, kAnalogThenDigital, kAtscThenAnalog, kDvbsThenAnalog };

// When the analog step of the ATSC and DVB-S classes runs.
enum class AnalogStep { kAlways, kWhenAnalogCapable };

// Which graph's presence means "already initialised".
enum class InitGuard { kAnalog, kDigital, kEither };

// What the first initialisation reads through the analog tuner interface.
enum class FormatRead { kDecoderTunerAndModes, kDecoderOnly };

// When the input counts are read: the analog video test, the external-input test, always.
enum class InputCountRule { kAnalogVideoSource, kExternalInput, kAlways };

// The analog-capable flag of the ATSC and DVB-S classes.
enum class AnalogCapableRule { kNone, kAnyAnalogSource, kExternalInput };

// The capture graph a preview, record or time-shift state runs on.
enum class GraphChoice { kAnalog, kDigital, kAnalogByMode, kAnalogByCapableAndMode };

// The kept interfaces of the digital graph.
enum class KeptSet { kNone, kAtsc, kDvbs };

// Teardown order: one graph torn down around the hardware release, or every graph first.
enum class Teardown { kHardwareBetween, kHardwareLast };

// How an engine lookup of the later families counts: below 0 fails, or only S_OK succeeds.
enum class LookupRule { kBelowZeroFails, kExactSOk };

// How a class lists, selects and reports its inputs.
enum class InputRules {
  kAnalog,          // analog graph only
  kHybrid,          // analog graph, or the card's terrestrial/cable kind while not in analog mode
  kAnalogHybrid,    // analog graph, or the class's digital kind
  kDigitalKindOnly, // the class's digital kind only
  kTerrestrial,     // the card's terrestrial or cable kind
};

// Which colour-range tables InitColorControlRange fills: by the caller's analog flag (the
// combined classes); analog only or digital only (flag of the other family: nothing to do);
// analog while analog-capable and in analog mode, or analog-capable with the flag set.
enum class ColorRangePath { kByFlag, kAnalogOnly, kDigitalOnly, kByCapableAndMode, kByCapableAndFlag };

struct DeviceTraits {
  LPCWSTR className;      // GetClassName
  LPCWSTR loggerName;     // the class's own logger
  LPCWSTR initialLine;    // first debug line of DeviceInitial, or null
  LPCWSTR guardLine;      // error line of a second DeviceInitial
  LPCWSTR destroyLine;    // debug line of the destructor, or null
  bool destroyLineNamed;  // the destructor line has the "Device %s(%d) " form
  InitGuard guard;
  bool hardwareRequired;  // a missing hardware-API object fails DeviceInitial
  InitSteps steps;
  AnalogStep analogStep;
  FormatRead formats;
  bool logsFormatReads;
  InputCountRule inputCounts;
  AnalogCapableRule analogCapable;
  BYTE analogModeAtStart;
  GraphChoice graph;
  KeptSet kept;
  Teardown teardown;
  bool logsChangeState2;
  LookupRule lookups;
  InputRules inputs;
  int digitalKind;  // the source kind of the digital side (ATSC 8, DVB-S 6), else 0
  bool hdInput;     // the HD-input information operations are answered
  // --- picture and renderer ---
  ColorRangePath colorRanges = ColorRangePath::kByFlag;
  bool analogNeedsGraph = false;  // analog mode reaches the analog graph only when it exists
  bool logsVideoRender = false;   // SetVideoRender writes its debug line
};

// --- the seven classes ---
inline constexpr DeviceTraits kAnalogTVTraits = {
    L"AnalogTV", L"AnalogTV", nullptr, L"Analog Device had already initialized", nullptr, false,
    InitGuard::kAnalog, false, InitSteps::kAnalog, AnalogStep::kAlways, FormatRead::kDecoderTunerAndModes, false,
    InputCountRule::kAnalogVideoSource, AnalogCapableRule::kNone, 0, GraphChoice::kAnalog, KeptSet::kNone,
    Teardown::kHardwareBetween, false, LookupRule::kBelowZeroFails, InputRules::kAnalog, 0, true, ColorRangePath::kAnalogOnly};

inline constexpr DeviceTraits kDigitalTVTraits = {
    L"DigitalTV", L"DigitalTV", L"DeviceInitial", L"Digital Device had already initialized", L"~DigitalTV", false,
    InitGuard::kDigital, false, InitSteps::kDigital, AnalogStep::kAlways, FormatRead::kDecoderOnly, false,
    InputCountRule::kAlways, AnalogCapableRule::kNone, 0, GraphChoice::kDigital, KeptSet::kNone,
    Teardown::kHardwareBetween, false, LookupRule::kExactSOk, InputRules::kTerrestrial, 0, false, ColorRangePath::kDigitalOnly};

inline constexpr DeviceTraits kHybridTVTraits = {
    L"HybridTV", L"HybridTV", nullptr, L"Hybrid Device had already initialized", L"~HybridTV", true,
    InitGuard::kEither, false, InitSteps::kAnalogThenDigital, AnalogStep::kAlways,
    FormatRead::kDecoderTunerAndModes, true, InputCountRule::kExternalInput, AnalogCapableRule::kNone, 1,
    GraphChoice::kAnalogByMode, KeptSet::kNone, Teardown::kHardwareLast, true, LookupRule::kExactSOk, InputRules::kHybrid, 0, true, ColorRangePath::kByFlag, true, true};

inline constexpr DeviceTraits kATSCTraits = {
    L"ATSCDevice", L"ATSCDevice", nullptr, L"ATSC Device had already initialized", nullptr, false,
    InitGuard::kEither, true, InitSteps::kAtscThenAnalog, AnalogStep::kWhenAnalogCapable, FormatRead::kDecoderOnly,
    false, InputCountRule::kAlways, AnalogCapableRule::kAnyAnalogSource, 0, GraphChoice::kAnalogByCapableAndMode,
    KeptSet::kAtsc, Teardown::kHardwareLast, false, LookupRule::kExactSOk, InputRules::kDigitalKindOnly, 8, false,
    ColorRangePath::kByCapableAndMode};

inline constexpr DeviceTraits kATSCHybridTraits = {
    L"ATSCHybirdDevice", L"ATSCHybirdDevice", L"ATSCHybrid Device Initial",
    L"ATSCHybrid Device had already initialized", nullptr, false, InitGuard::kEither, true,
    InitSteps::kAtscThenAnalog, AnalogStep::kAlways, FormatRead::kDecoderOnly, false, InputCountRule::kAlways,
    AnalogCapableRule::kNone, 0, GraphChoice::kAnalogByMode, KeptSet::kAtsc, Teardown::kHardwareLast, true,
    LookupRule::kExactSOk, InputRules::kAnalogHybrid, 8, true};

inline constexpr DeviceTraits kDVBSTraits = {
    L"DVBSDevice", L"DVBSDevice", L"DVBS Device Initial", L"DVBS Device had already initialized", L"~CDVBSTV",
    false, InitGuard::kEither, true, InitSteps::kDvbsThenAnalog, AnalogStep::kWhenAnalogCapable,
    FormatRead::kDecoderOnly, false, InputCountRule::kAlways, AnalogCapableRule::kExternalInput, 0,
    GraphChoice::kAnalogByCapableAndMode, KeptSet::kDvbs, Teardown::kHardwareLast, true, LookupRule::kExactSOk, InputRules::kDigitalKindOnly, 6, false,
    ColorRangePath::kByCapableAndFlag};

inline constexpr DeviceTraits kDVBSHybridTraits = {
    L"DVBSHybirdDevice", L"DVBSHybirdDevice", L"DVBS Device Initial", L"DVBSHybrid Device had already initialized",
    L"~CDVBSHybridTV", false, InitGuard::kEither, true, InitSteps::kDvbsThenAnalog, AnalogStep::kAlways,
    FormatRead::kDecoderOnly, false, InputCountRule::kAlways, AnalogCapableRule::kNone, 0, GraphChoice::kAnalogByMode,
    KeptSet::kDvbs, Teardown::kHardwareLast, true, LookupRule::kExactSOk, InputRules::kAnalogHybrid, 6, true};

}  // namespace ZANTITV::DEVICE
