// DvbsAntenna.cpp: connect types, the LNB record, polarisation codes and satellite names.
#include "ui/pages/satellite/DvbsAntenna.h"

#include <cmath>

#include "app/config/MorlConfigure.h"

namespace zanti::satellite {

namespace {

// Converts antenna settings between the forms in which they are stored, chosen and shown: the LNB
// record as little-endian bytes, switch ports as command ids, polarisation filters as engine
// codes, positions as degrees. The functions keep no state, and only ReadLnbInfo and WriteLnbInfo
// reach the configuration, through a key the caller provides. Positions count tenths of a degree
// eastwards, so 19.2 east is 192.
void PutInt(BYTE* at, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(u >> (8 * i));
}

int32_t GetInt(const BYTE* at) {
  uint32_t u = 0;
  // Each byte is widened to unsigned before the shift; as an int, a top byte of 0x80 or more
  // shifted by 24 would not fit. The hex bytes 10 27 00 00 read as 10000.
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

int LastSeparator(const CString& path) {
  const int slash = path.ReverseFind(L'/');
  const int back = path.ReverseFind(L'\\');
  return slash > back ? slash : back;
}

}  // namespace

bool IsSwitchConnectType(int connectType) { return connectType >= kFirstSwitchType && connectType <= kLastSwitchType; }

bool IsUsableConnectType(int connectType) { return connectType >= kConnectDirect && connectType <= kLastSwitchType; }

int SwitchInputCount(int connectType) {
  switch (connectType) {
    case 3: case 4: case 6: return 2;
    case 5: case 7: return 4;
    case 8: return 8;
    case 9: case 10: return 16;
    default: return 0;
  }
}

// Ports count from 1, and a type without inputs fails the range check for every port. Type 8, port
// 3 gives 59 + 3 = 62. Callers must test for -1 and not for 0, which is the id of type 4, port 1.
int SwitchPortCommandId(int connectType, int port) {
  if (port < 1 || port > SwitchInputCount(connectType)) return -1;
  switch (connectType) {
    case 3: return port == 1 ? 300 : 301;
    case 4: return port == 1 ? 0 : 2;
    case 5: return port <= 2 ? 300 : 301;
    case 6: return 29 + port;
    case 7: return 39 + port;
    case 8: return 59 + port;
    case 9: return 99 + port;
    case 10: return 149 + port;
    default: return -1;
  }
}

bool IsStorablePosition(int position) { return position >= kFirstPosition && position <= kLastPosition; }

// --- LnbInfo ---

LnbInfo::Bytes LnbInfo::ToBytes() const {
  // Zeroed first, since no field fills bytes 2 and 3. The offsets must match those in FromBytes.
  Bytes b{};
  b[0] = stored;
  b[1] = dualLo;
  PutInt(&b[4], polarisation);
  PutInt(&b[8], switchMhz);
  PutInt(&b[12], highLoMhz);
  PutInt(&b[16], lowLoMhz);
  PutInt(&b[20], upperMhz);
  PutInt(&b[24], lowerMhz);
  PutInt(&b[28], band);
  return b;
}

LnbInfo LnbInfo::FromBytes(const BYTE* b) {
  LnbInfo lnb;
  lnb.stored = b[0];
  lnb.dualLo = b[1];
  lnb.polarisation = GetInt(b + 4);
  lnb.switchMhz = GetInt(b + 8);
  lnb.highLoMhz = GetInt(b + 12);
  lnb.lowLoMhz = GetInt(b + 16);
  lnb.upperMhz = GetInt(b + 20);
  lnb.lowerMhz = GetInt(b + 24);
  lnb.band = GetInt(b + 28);
  return lnb;
}

// A null key or a failed read yields a default record, so the caller sees no error.
LnbInfo ReadLnbInfo(CMorlConfigure& configure, CRegKey* key, int n, bool motor) {
  LnbInfo::Bytes bytes = LnbInfo().ToBytes();
  if (key == nullptr || configure.GetLnbInfo(key, n, bytes.data(), motor ? 1 : 0) != ERROR_SUCCESS) return LnbInfo();
  return LnbInfo::FromBytes(bytes.data());
}

LONG WriteLnbInfo(CMorlConfigure& configure, CRegKey* key, int n, bool motor, const LnbInfo& lnb) {
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  const LnbInfo::Bytes bytes = lnb.ToBytes();
  return configure.SetLnbInfo(key, n, bytes.data(), motor ? 1 : 0);
}

// --- polarisation ---

int EnginePolarisation(int transponderCode) {
  switch (transponderCode) {
    case kPolHorizontal: case kPolLeft: return 1;
    case kPolVertical: case kPolRight: return 2;
    default: return -1;
  }
}

// Filter numbers are not engine codes: filter 1 is vertical, which the engine takes as 2, and
// filter 2 is horizontal, taken as 1.
int TransponderCodeOfFilter(int filter) {
  switch (filter) {
    case 1: return kPolVertical;
    case 2: return kPolHorizontal;
    case 3: return kPolLeft;
    case 4: return kPolRight;
    default: return 0;
  }
}

bool FilterKeeps(int filter, int transponderCode) { return filter == 0 || TransponderCodeOfFilter(filter) == transponderCode; }

int EnginePolarisationOfFilter(int filter) { return EnginePolarisation(TransponderCodeOfFilter(filter)); }

// --- satellites ---

CString SatelliteFilePath(const CString& folder, const CString& name) { return folder + name + L".xml"; }

CString SatelliteFileOfPath(const CString& path) { return path.Mid(LastSeparator(path) + 1); }

CString SatelliteNameOfPath(const CString& path) {
  CString file = SatelliteFileOfPath(path);
  const int dot = file.GetLength() - 4;
  if (dot >= 0 && file.Mid(dot).CompareNoCase(L".xml") == 0) file.Truncate(dot);
  return file;
}

CString PerSatelliteListPath(const CString& userPath, int sub, const CString& satelliteFile) {
  CString path;
  path.Format(L"%s/PI_%d_%s", userPath.GetString(), sub, satelliteFile.GetString());
  return path;
}

bool LongitudeToPosition(double degrees, bool west, int* position) {
  // Written as a negation so that NaN, which fails both comparisons, is refused too; position is
  // then left untouched.
  if (!(degrees >= 0.0 && degrees < 360.0)) return false;
  long tenths = std::lround(degrees * 10.0);
  // 30 west is 3600 - 300 = 3300. 0 west gives 3600 and 359.96 east rounds to 3600; the modulo
  // below brings both to 0.
  if (west) tenths = 3600 - tenths;
  *position = static_cast<int>(((tenths % 3600) + 3600) % 3600);
  return true;
}

double PositionToLongitude(int position, bool* west) {
  *west = position > 1799;
  return (*west ? 3600 - position : position) / 10.0;
}

// --- display lines ---

CString SatelliteLine(int position, const CString& name) {
  CString line;
  // The position is written as east even beyond 180 degrees, so 3300 shows as 330.0E.
  line.Format(L"[%03.1fE] %s", position / 10.0, name.GetString());
  return line;
}

CString LnbLine(const LnbInfo& lnb, const CString& kuText, const CString& cText) {
  CString line;
  line.Format(L"%s - %d", (lnb.band == 1 ? kuText : cText).GetString(), lnb.lowLoMhz);
  return line;
}

}  // namespace zanti::satellite
