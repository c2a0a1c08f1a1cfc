// CableBlindScan.cpp: the sim's DVB-C blind scan.
#include "outside/engine/sim/CableBlindScan.h"

#include <algorithm>

#include "outside/engine/boundary/PointerSlot.h"

namespace zoutside::engine {

namespace {

// The mask bit of a QAM modulation code (16- to 1024-QAM), 0 for another code.
LONG MaskBitOf(int modulation) {
  switch (modulation) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 8;
    case 7: return 16;
    case 11: return 32;
    case 15: return 64;
    case 19: return 128;
    default: return 0;
  }
}

// The range ends are included. A modulation without a mask bit passes only when any is allowed:
// mask 24 takes codes 3 and 7, while a code such as 0 needs mask 0 or -1.
bool Wanted(const AirCarrier& c, LONG firstKhz, LONG lastKhz, LONG firstRate, LONG lastRate, LONG mask) {
  const bool anyModulation = mask == 0 || mask == -1;
  return c.freq >= firstKhz && c.freq <= lastKhz && c.symbolRate >= firstRate && c.symbolRate <= lastRate &&
         (anyModulation || (MaskBitOf(c.modulation) & mask) != 0);
}

}  // namespace

HRESULT CableBlindScan::Scan(DvbcBlindScanProc proc, LONG start, LONG firstKhz, LONG lastKhz, LONG, LONG firstRate,
                            LONG lastRate, LONG, LONG modulationMask, void* context) {
  // Comes before the checks, so a stop needs neither a callback nor valid ranges.
  if (start == 0) return pass_.Stop();
  if (!proc) return E_POINTER;
  if (firstKhz > lastKhz || firstRate > lastRate) return E_INVALIDARG;
  std::shared_ptr<const Air> air;
  const std::vector<AirCarrier>* band = nullptr;
  std::vector<BlindScanPass::Found> found;
  if (frontend_->CableBand(&air, &band))
    for (const AirCarrier& c : *band)
      if (Wanted(c, firstKhz, lastKhz, firstRate, lastRate, modulationMask)) found.push_back({c.freq, &c});
  // The pass reports in the order given, so the frequency order is made here.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.khz < b.khz; });
  // A second pass would share the running pass's context slot.
  if (pass_.Running()) return E_UNEXPECTED;
  // Taken only after the refusals above, since the slot is dropped at STOP and those returns have
  // none.
  const DWORD slot = PutPointerSlot32(context);
  auto deliver = [proc, slot](LONG code, LONG value, const BlindScanPass::Found* f, const AirService*) {
    DvbcBlindScanMessage m;
    m.code = code;
    m.progress = code == BlindScanPass::kProgress ? value : 0;
    if (f) {
      m.frequencyHz = f->carrier->freq * 1000;
      m.symbolRate = f->carrier->symbolRate;
      m.modulation = f->carrier->modulation;
      m.networkId = f->carrier->onid;
    }
    m.context = slot;
    proc(m.Serialize());
    // The STOP message still carries the slot, so it is dropped only once proc has returned.
    if (code == BlindScanPass::kStop) DropPointerSlot32(slot);
  };
  // The found entries point into the band that air keeps alive, so air goes along with them.
  return pass_.Start(std::move(found), std::move(air), std::move(deliver));
}

}  // namespace zoutside::engine
