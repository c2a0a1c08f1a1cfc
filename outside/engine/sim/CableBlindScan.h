// CableBlindScan.h: the sim's DVB-C blind scan behind a DVB-C entry's digital graph: the
// multiplexes of the entry's cable band within the frequency range (kHz), the symbol-rate range
// (symbols per second) and the modulation mask (one bit per QAM order, 2 for 16-QAM to 128 for
// 1024-QAM; 0 or -1 any), reported in frequency order as BlindScanPass.h gives it. Each report is
// one message: its code, the percent with 3, the multiplex (frequency in Hz, symbol rate,
// modulation, network id) with 4 to 6 and the context's slot, which is dropped after STOP.
// Any thread.
#pragma once

#include "outside/engine/boundary/ScanInterfaces.h"
#include "outside/engine/sim/BlindScanPass.h"
#include "outside/engine/sim/DigitalFrontend.h"

namespace zoutside::engine {

class CableBlindScan {
 public:
  // frontend: the graph's own, which outlives this.
  explicit CableBlindScan(const DigitalFrontend* frontend) : frontend_(frontend) {}

  HRESULT IDvbcBlindScanSetting_DvbcBlindScan ZE_DVBC_SCAN_PARAMS { return Scan ZE_DVBC_SCAN_ARGS; }
  HRESULT IDvbcBlindScanSetting2_DvbcBlindScanW ZE_DVBC_SCAN_PARAMS { return Scan ZE_DVBC_SCAN_ARGS; }

 private:
  HRESULT Scan ZE_DVBC_SCAN_PARAMS;

  const DigitalFrontend* frontend_;
  BlindScanPass pass_;
};

}  // namespace zoutside::engine
