// ChannelPlan.cpp: the sim's analog channel plans.
#include "outside/engine/sim/ChannelPlan.h"

#include <iterator>

namespace zoutside::engine {

namespace {
// One band of a plan: channels first..last from firstKhz, spacingKhz apart.
struct Band {
  LONG first, last, firstKhz, spacingKhz;
};
struct Plan {
  LONG country;  // 0: every country not listed
  Band bands[4];
};
constexpr Plan kPlans[] = {
    {0, {{2, 4, 48250, 7000}, {5, 12, 175250, 7000}, {21, 69, 471250, 8000}, {}}},                   // CCIR
    {1, {{2, 4, 55250, 6000}, {5, 6, 77250, 6000}, {7, 13, 175250, 6000}, {14, 69, 471250, 6000}}},   // North America
    {81, {{1, 3, 91250, 6000}, {4, 7, 171250, 6000}, {8, 12, 193250, 6000}, {13, 62, 471250, 6000}}}, // Japan
};

const Plan& PlanOf(LONG country) {
  for (const Plan& p : kPlans)
    if (p.country == country) return p;
  return kPlans[0];
}
}  // namespace

LONG PlanCarrierKhz(LONG country, LONG channel) {
  for (const Band& b : PlanOf(country).bands)
    if (b.spacingKhz && channel >= b.first && channel <= b.last) return b.firstKhz + (channel - b.first) * b.spacingKhz;
  return 0;
}

void PlanChannelRange(LONG country, LONG* first, LONG* last) {
  const Plan& p = PlanOf(country);
  *first = p.bands[0].first;
  *last = p.bands[0].last;
  for (const Band& b : p.bands)
    if (b.spacingKhz) *last = b.last;
}

}  // namespace zoutside::engine
