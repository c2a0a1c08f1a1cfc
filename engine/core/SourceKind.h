// SourceKind.h: the source-kind codes that name a device's or programme's input, and their groups.
#pragma once

#include "platform/base/WinTypes.h"

// The input kinds; 0 and 14 or more name no input.
enum SourceKind : int {
  SOURCE_NONE = 0,
  SOURCE_ANALOG_TV = 1,
  SOURCE_COMPOSITE = 2,
  SOURCE_SVIDEO = 3,
  SOURCE_FM_RADIO = 4,
  SOURCE_DVBT = 5,
  SOURCE_DVBS = 6,
  SOURCE_DVBC = 7,
  SOURCE_ATSC = 8,
  SOURCE_ATSC_QAM = 9,
  SOURCE_DMBTH = 10,
  SOURCE_COMPONENT = 11,
  SOURCE_HDMI = 12,
  SOURCE_DSUB = 13,
};

// Group tests, 1 or 0. D-Sub (13) is external video but neither analog nor digital.
BOOL IsAnalogSource(int kind);          // 1, 2, 3, 4, 11, 12
BOOL IsDigitalSource(int kind);         // 5 to 10
BOOL IsExternalVideoSource(int kind);   // 2, 3, 11, 12, 13
BOOL IsAnalogTvSource(int kind);        // 1
BOOL IsFmRadioSource(int kind);         // 4
BOOL IsHDInputSource(int kind);         // 11, 12
BOOL IsDSubSource(int kind);            // 13

// The same tests on a kind held by the caller; a null pointer answers 0.
BOOL IsAnalogSource(const int* kind);
BOOL IsDigitalSource(const int* kind);
BOOL IsExternalVideoSource(const int* kind);
BOOL IsAnalogTvSource(const int* kind);
BOOL IsFmRadioSource(const int* kind);
BOOL IsHDInputSource(const int* kind);
BOOL IsDSubSource(const int* kind);

// The display name the device layer gives a kind ("Analog TV" ... "D-Sub"), "Unknow" for any
// other code. The text is constant and lives as long as the program.
LPCWSTR GetSourceKindDisplayName(int kind);
