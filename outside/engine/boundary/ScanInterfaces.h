// ScanInterfaces.h: the satellite blind scan in its three forms, the DVB-C blind scan in its
// two, and the DiSEqC controller, as the digital graph answers them.
// Scans report on an engine thread: 1 START, 3 PROGRESS, 4 and 5 per carrier, 6 per service,
// and always 2 STOP at the end. A stop call (start 0) returns only after STOP; no report of that
// scan follows it. Called from inside the procedure, a stop only marks the scan ended.
#pragma once

#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/ProgramRecords.h"
#include "outside/engine/boundary/XMacro.h"

using zoutside::engine::DiseqcCommandBytes;
using zoutside::engine::DvbcBlindScanMessageBytes;
using zoutside::engine::SatelliteScanRecordBytes;

// (code 1-6, value: percent of this pass with PROGRESS, the found service with PROGRAM, context).
typedef void (*SatelliteScanProc)(LONG code, LONG value, SatelliteScanRecordBytes record, void* context);
// The message carries the code, the progress, the found service and the context's 32-bit slot.
typedef void (*DvbcBlindScanProc)(DvbcBlindScanMessageBytes message);

// IF range in kHz, then 1000 and 45000 (symbol-rate bounds), the LNB or input value, the
// polarisation (1 or 2; -1 with a stop) and the caller's context.
#define ZE_SATELLITE_SCAN_PARAMS                                                                   \
  (SatelliteScanProc proc, LONG start, LONG ifLowKhz, LONG ifHighKhz, LONG rateLow, LONG rateHigh, \
   LONG input, LONG polarisation, void* context)
#define ZE_SATELLITE_SCAN_ARGS (proc, start, ifLowKhz, ifHighKhz, rateLow, rateHigh, input, polarisation, context)

#define ZE_IDVBSSCANSETTING(M, I) M(I, 3, SatelliteScan, ZE_SATELLITE_SCAN_PARAMS, ZE_SATELLITE_SCAN_ARGS)
ZE_INTERFACE(IDvbsScanSetting, IUnknown, ZE_IDVBSSCANSETTING)

#define ZE_IDVBSSCANSETTING2(M, I) M(I, 4, SatelliteScanW, ZE_SATELLITE_SCAN_PARAMS, ZE_SATELLITE_SCAN_ARGS)
ZE_INTERFACE(IDvbsScanSetting2, IDvbsScanSetting, ZE_IDVBSSCANSETTING2)

#define ZE_IDVBSSCANSETTING3(M, I) M(I, 5, SatelliteScanWEx, ZE_SATELLITE_SCAN_PARAMS, ZE_SATELLITE_SCAN_ARGS)
ZE_INTERFACE(IDvbsScanSetting3, IDvbsScanSetting2, ZE_IDVBSSCANSETTING3)

// Frequencies in kHz, symbol rates in symbols per second, one mask bit per QAM order; the
// context is slotted (PointerSlot.h) into each message at 1640 and dropped after STOP.
#define ZE_DVBC_SCAN_PARAMS                                                                        \
  (DvbcBlindScanProc proc, LONG start, LONG firstKhz, LONG lastKhz, LONG stepKhz, LONG firstRate,  \
   LONG lastRate, LONG rateStep, LONG modulationMask, void* context)
#define ZE_DVBC_SCAN_ARGS \
  (proc, start, firstKhz, lastKhz, stepKhz, firstRate, lastRate, rateStep, modulationMask, context)

#define ZE_IDVBCBLINDSCANSETTING(M, I) M(I, 3, DvbcBlindScan, ZE_DVBC_SCAN_PARAMS, ZE_DVBC_SCAN_ARGS)
ZE_INTERFACE(IDvbcBlindScanSetting, IUnknown, ZE_IDVBCBLINDSCANSETTING)

#define ZE_IDVBCBLINDSCANSETTING2(M, I) M(I, 4, DvbcBlindScanW, ZE_DVBC_SCAN_PARAMS, ZE_DVBC_SCAN_ARGS)
ZE_INTERFACE(IDvbcBlindScanSetting2, IDvbcBlindScanSetting, ZE_IDVBCBLINDSCANSETTING2)

// A command travels as its 16-byte record (sequence, length, up to 8 bytes); receive fills one.
#define ZE_IDISEQCSETTING(M, I)                                                                    \
  M(I, 3, SetToneBurst, (LONG burst), (burst))                                                     \
  M(I, 4, SetRepeats, (LONG repeats), (repeats))                                                   \
  M(I, 5, SendCommand, (DiseqcCommandBytes command), (command))                                    \
  M(I, 6, ReceiveCommand, (DiseqcCommandBytes * reply), (reply))
ZE_INTERFACE(IDiSEqCSetting, IUnknown, ZE_IDISEQCSETTING)
