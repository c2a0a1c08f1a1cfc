// DvbsAntenna.h: how a DVB-S device's dish reaches its tuner: connect types and their inputs,
// the 32-byte LNB record, the polarisation codes, satellite file names and display lines.
// Plain functions and values, shared by the scan models and every satellite page.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMorlConfigure;
class CRegKey;

namespace zanti::satellite {

// --- connect types ---
inline constexpr int kConnectNone = 0, kConnectDirect = 1, kConnectMotor = 2, kConnectUnchosen = 11;
inline constexpr int kFirstSwitchType = 3, kLastSwitchType = 10;
// The positions a positioner can drive to and store; 60 is never used.
inline constexpr int kFirstPosition = 1, kLastPosition = 59;

bool IsSwitchConnectType(int connectType);
// 1 to 10: a configuration the scans and pages can use.
bool IsUsableConnectType(int connectType);
// Inputs of a switch type (2, 4, 8 or 16); 0 for the other types.
int SwitchInputCount(int connectType);
// DiSEqC table id that selects port p of a switch type: 29+p, 39+p, 59+p, 99+p, 149+p for
// types 6 to 10, the tone commands 300/301 or 0/2 for types 3 to 5; -1 for no command.
int SwitchPortCommandId(int connectType, int port);
bool IsStorablePosition(int position);

// --- the LNB record ("LnbInfo", 32 bytes little-endian, frequencies in MHz) ---
struct LnbInfo {
  uint8_t stored = 0;        // 1 once an LNB page stored it
  uint8_t dualLo = 1;        // 0: neither band usable by the scans
  int32_t polarisation = 0;  // filter: 0 all, 1 vertical, 2 horizontal, 3 left, 4 right
  int32_t switchMhz = 11700;
  int32_t highLoMhz = 10600;
  int32_t lowLoMhz = 9750;
  int32_t upperMhz = 12750;
  int32_t lowerMhz = 10700;
  int32_t band = 1;  // 1 Ku (oscillator below the band), 0 C (above)

  using Bytes = std::array<BYTE, 32>;
  Bytes ToBytes() const;
  static LnbInfo FromBytes(const BYTE* bytes);
  bool InUse() const { return stored == 1; }
  bool IsKu() const { return band != 0; }
  bool operator==(const LnbInfo&) const = default;
};

// The record of input or position n, the universal Ku-band default when none is stored or the
// key is null.
LnbInfo ReadLnbInfo(CMorlConfigure& configure, CRegKey* key, int n, bool motor);
LONG WriteLnbInfo(CMorlConfigure& configure, CRegKey* key, int n, bool motor, const LnbInfo& lnb);

// --- polarisation ---
// Transponder codes of the satellite files: 1 horizontal, 2 vertical, 3 left, 4 right. The
// engine tunes 1 (horizontal, 18 V) or 2 (vertical, 13 V); left circular shares the
// horizontal setting and right circular the vertical one, the usual LNB convention. Every scan,
// the blind scan and the positioner use this one mapping.
inline constexpr int kPolHorizontal = 1, kPolVertical = 2, kPolLeft = 3, kPolRight = 4;
// 1 or 2 for the transponder code; -1 for an unknown code.
int EnginePolarisation(int transponderCode);
// The transponder code an LNB filter keeps (1 -> 2, 2 -> 1, 3, 4); 0 for "all".
int TransponderCodeOfFilter(int filter);
bool FilterKeeps(int filter, int transponderCode);
// The engine polarisation a fixed-polarisation LNB is scanned with.
int EnginePolarisationOfFilter(int filter);

// --- satellites ---
// "<folder><name>.xml"; the folder ends with a separator.
CString SatelliteFilePath(const CString& folder, const CString& name);
// The path without its folder and without ".xml": the name lists show.
CString SatelliteNameOfPath(const CString& path);
// The path without its folder ("name.xml").
CString SatelliteFileOfPath(const CString& path);
// The per-satellite list of a wizard positioner scan: "<userPath>/PI_<sub>_<file>", sub 0 TV,
// 1 radio, file the satellite's file name with ".xml". The frame merges these lists by the
// same name.
CString PerSatelliteListPath(const CString& userPath, int sub, const CString& satelliteFile);
// Longitude in degrees (0 <= value < 360; west counts from 360) to tenths of a degree east,
// rounded to the nearest tenth; false for a value outside the range.
bool LongitudeToPosition(double degrees, bool west, int* position);
// The other way: degrees shown and whether it lies west (positions above 1799).
double PositionToLongitude(int position, bool* west);

// --- display lines ---
// "[%03.1fE] %s".
CString SatelliteLine(int position, const CString& name);
// "%s - %d": band text (393 Ku, 392 C) and the low oscillator.
CString LnbLine(const LnbInfo& lnb, const CString& kuText, const CString& cText);

}  // namespace zanti::satellite
