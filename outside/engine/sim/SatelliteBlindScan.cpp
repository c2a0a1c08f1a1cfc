// SatelliteBlindScan.cpp: the sim's satellite blind scan.
#include "outside/engine/sim/SatelliteBlindScan.h"

#include <algorithm>
#include <cstdlib>

namespace zoutside::engine {

// Picks the carriers a scan would find, then leaves the timed reporting to pass_. A zero start
// stops the pass before the other arguments are looked at, so a stop may carry a null procedure.
// Without a tuned band the found list stays empty and the pass is started all the same.
HRESULT SatelliteBlindScan::Scan(SatelliteScanProc proc, LONG start, LONG ifLowKhz, LONG ifHighKhz, LONG rateLow,
                                 LONG rateHigh, LONG input, LONG polarisation, void* context) {
  if (start == 0) return pass_.Stop();
  if (!proc) return E_POINTER;
  if (ifLowKhz > ifHighKhz) return E_INVALIDARG;
  std::shared_ptr<const Air> air;
  const std::vector<AirCarrier>* band = nullptr;
  LONG loKhz = 0;
  std::vector<BlindScanPass::Found> found;
  if (frontend_->SatelliteBand(&air, &band, &loKhz))
    for (const AirCarrier& c : *band) {
      // The oscillator may lie above or below the carrier, so only the distance counts: 11720000 -
      // 9750000 gives 1970000 kHz.
      const LONG ifKhz = std::labs(static_cast<long>(c.freq - loKhz));
      if (c.polarisation == polarisation && ifKhz >= ifLowKhz && ifKhz <= ifHighKhz && c.symbolRate >= rateLow &&
          c.symbolRate <= rateHigh && frontend_->DishSeesCarrier(c))
        found.push_back({ifKhz, &c});
    }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.khz < b.khz; });
  auto deliver = [proc, context, input](LONG code, LONG value, const BlindScanPass::Found* f, const AirService* s) {
    // Stays zeroed for reports that carry no service.
    SatelliteScanRecordBytes record{};
    if (s) {
      DvbsProgram p = DigitalFrontend::AsProgram(*f->carrier, *s, static_cast<DvbsProgram*>(nullptr));
      p.frequency = f->khz;
      p.input = input;
      p.Write(&record);
    }
    proc(code, value, record, context);
  };
  // found points into the band's carriers, so air goes along to keep them alive.
  return pass_.Start(std::move(found), std::move(air), std::move(deliver));
}

}  // namespace zoutside::engine
