// SatelliteBlindScan.h: the sim's satellite blind scan of one pass behind a DVB-S entry's digital
// graph: the transponders of the dish's band that the dish brings in as it is set, with the
// pass's polarisation and an IF (distance from the oscillator of the band record tuned before,
// kHz) in the range, reported in IF order as BlindScanPass.h gives it, 4 and 5 with the IF and
// 6 with the found service as a scan record (IF at 0, the pass's input). Any thread.
#pragma once

#include "outside/engine/boundary/ScanInterfaces.h"
#include "outside/engine/sim/BlindScanPass.h"
#include "outside/engine/sim/DigitalFrontend.h"

namespace zoutside::engine {

class SatelliteBlindScan {
 public:
  // frontend: the graph's own, which outlives this.
  explicit SatelliteBlindScan(const DigitalFrontend* frontend) : frontend_(frontend) {}

  HRESULT IDvbsScanSetting_SatelliteScan ZE_SATELLITE_SCAN_PARAMS { return Scan ZE_SATELLITE_SCAN_ARGS; }
  HRESULT IDvbsScanSetting2_SatelliteScanW ZE_SATELLITE_SCAN_PARAMS { return Scan ZE_SATELLITE_SCAN_ARGS; }
  HRESULT IDvbsScanSetting3_SatelliteScanWEx ZE_SATELLITE_SCAN_PARAMS { return Scan ZE_SATELLITE_SCAN_ARGS; }

 private:
  HRESULT Scan ZE_SATELLITE_SCAN_PARAMS;

  const DigitalFrontend* frontend_;
  BlindScanPass pass_;
};

}  // namespace zoutside::engine
