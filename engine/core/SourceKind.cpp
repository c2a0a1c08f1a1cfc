// SourceKind.cpp: the source-kind groups and display names.
#include "engine/core/SourceKind.h"

BOOL IsAnalogSource(int kind) {
  return (kind >= SOURCE_ANALOG_TV && kind <= SOURCE_FM_RADIO) || kind == SOURCE_COMPONENT ||
         kind == SOURCE_HDMI;
}
BOOL IsDigitalSource(int kind) { return kind >= SOURCE_DVBT && kind <= SOURCE_DMBTH; }
BOOL IsExternalVideoSource(int kind) {
  return kind == SOURCE_COMPOSITE || kind == SOURCE_SVIDEO || (kind >= SOURCE_COMPONENT && kind <= SOURCE_DSUB);
}
BOOL IsAnalogTvSource(int kind) { return kind == SOURCE_ANALOG_TV; }
BOOL IsFmRadioSource(int kind) { return kind == SOURCE_FM_RADIO; }
BOOL IsHDInputSource(int kind) { return kind == SOURCE_COMPONENT || kind == SOURCE_HDMI; }
BOOL IsDSubSource(int kind) { return kind == SOURCE_DSUB; }

BOOL IsAnalogSource(const int* kind) { return kind && IsAnalogSource(*kind); }
BOOL IsDigitalSource(const int* kind) { return kind && IsDigitalSource(*kind); }
BOOL IsExternalVideoSource(const int* kind) { return kind && IsExternalVideoSource(*kind); }
BOOL IsAnalogTvSource(const int* kind) { return kind && IsAnalogTvSource(*kind); }
BOOL IsFmRadioSource(const int* kind) { return kind && IsFmRadioSource(*kind); }
BOOL IsHDInputSource(const int* kind) { return kind && IsHDInputSource(*kind); }
BOOL IsDSubSource(const int* kind) { return kind && IsDSubSource(*kind); }

LPCWSTR GetSourceKindDisplayName(int kind) {
  static const LPCWSTR kNames[] = {
      L"Unknow",   L"Analog TV", L"Composite", L"S-Video", L"FM Radio",  L"DVB-T", L"DVB-S",
      L"DVB-C",    L"ATSC",      L"ATSC QAM",  L"DMBTH",   L"Component", L"HDMI",  L"D-Sub",
  };
  if (kind < 0 || kind >= static_cast<int>(_countof(kNames))) return kNames[0];
  return kNames[kind];
}
