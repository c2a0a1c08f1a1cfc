// Dish.cpp: the DiSEqC messages of the command table, decoded into the dish's state.
#include "outside/engine/sim/Dish.h"

#include <cstdlib>

namespace zoutside::engine {

namespace {
constexpr BYTE kNoReply = 0xE0;
constexpr BYTE kReply = 0xE2;
constexpr BYTE kAnyLnb = 0x10;
constexpr BYTE kSwitcher = 0x18;
constexpr BYTE kPositioner = 0x31;

// Committed switches: the data byte's high nibble says which of the four low bits apply.
void ApplyCommitted(BYTE data, DishState* d) {
  // Bit i+4 of data is the mask for value bit i. 0xC8 has mask 1100 and value 1000, so positionB
  // becomes 0, optionB becomes 1, and band and polarisation keep what they had.
  int* bits[4] = {&d->highBand, &d->horizontal, &d->positionB, &d->optionB};
  for (int i = 0; i < 4; ++i)
    if (data & (0x10 << i)) *bits[i] = (data >> i) & 1;
}

// Steps east of the reference, as banked.
int StepsOf(const DishState& d) {
  auto it = d.stored.find(d.positioner);
  return (d.positioner && it != d.stored.end() ? it->second : 0) + d.steps;
}

// The whole steps a running drive has turned since it was last banked.
int DriveSteps(const DishState& d, ULONGLONG now, int speed) {
  // The test on now also keeps the unsigned subtraction below from wrapping round.
  if (!d.driving || now <= d.movedAt || speed <= 0) return 0;
  return static_cast<int>((now - d.movedAt) * static_cast<ULONGLONG>(speed) / 1000);
}

HRESULT Positioner(const DiseqcCommand& c, DishState* d) {
  const BYTE cmd = c.message[2];
  const bool hasData = c.length >= 4;
  const BYTE data = c.message[3];
  switch (cmd) {
    case 0x60: d->driving = 0; return S_OK;
    case 0x68:
    case 0x69: {
      const int dir = cmd == 0x68 ? 1 : -1;
      // Only 0xFF makes a single step. No data, or another byte, starts a drive that runs until a
      // later command ends it.
      if (hasData && data == 0xFF) d->steps += dir, d->driving = 0;  // one step
      else d->driving = dir;
      return S_OK;
    }
    case 0x6A:
      if (!hasData) return E_INVALIDARG;
      d->stored[data] = StepsOf(*d);
      return S_OK;
    case 0x6B: {
      if (!hasData) return E_INVALIDARG;
      // Position 0 is the reference and needs no entry. Looking up with count adds nothing to the
      // map, and a refused go-to leaves the state unchanged.
      if (data != 0 && !d->stored.count(data)) return E_INVALIDARG;
      const int from = StepsOf(*d);
      d->positioner = data;
      d->steps = 0;
      d->driving = 0;
      // StepsOf now reads the new position: from -62 steps back to the reference gives 62.
      d->travel = std::abs(StepsOf(*d) - from);
      return S_OK;
    }
    case 0x66:
    case 0x67: d->limitsOn = true; return S_OK;
    case 0x63: d->limitsOn = false; return S_OK;
    default: return E_INVALIDARG;
  }
}
}  // namespace

HRESULT DecodeDiseqc(const DiseqcCommand& c, DishState* d) {
  if (c.length < 3 || c.length > 8) return E_INVALIDARG;
  const BYTE framing = c.message[0], address = c.message[1], cmd = c.message[2];
  // The engine's own control messages: group, 0, 0, state.
  if ((framing == 0x10 || framing == 0x20 || framing == 0x30) && c.length == 4 && address == 0 && cmd == 0) {
    if (c.message[3] > 1) return E_INVALIDARG;
    d->groups[framing] = c.message[3];
    return S_OK;
  }
  if (framing != kNoReply && framing != kReply) return E_INVALIDARG;
  HRESULT hr = E_INVALIDARG;
  if (address == kPositioner) {
    hr = Positioner(c, d);
  } else if (address == kAnyLnb && cmd >= 0x20 && cmd <= 0x27 && c.length == 3) {
    // The low two bits pick the switch and the third its value: 0x25 gives bit 1 and value 1,
    // hence data 0x22, which sets horizontal alone.
    const int bit = (cmd - 0x20) & 3, value = (cmd - 0x20) >> 2;
    ApplyCommitted(static_cast<BYTE>((0x10 << bit) | (value << bit)), d);
    hr = S_OK;
  } else if (address == kAnyLnb && cmd == 0x38 && c.length == 4) {
    ApplyCommitted(c.message[3], d);
    hr = S_OK;
  } else if ((address == kSwitcher || address == kAnyLnb) && cmd == 0x39 && c.length == 4 && (c.message[3] & 0xF0) == 0xF0) {
    d->uncommittedInput = (c.message[3] & 0x0F) + 1;
    hr = S_OK;
  }
  // Sequence 0 is kept as -1, since 0 in replyPending means that nothing waits.
  if (SUCCEEDED(hr) && framing == kReply) d->replyPending = c.sequence ? c.sequence : -1;
  return hr;
}

// During a go-to this already gives the target, because decoding moves the position at once;
// DishMoving tells whether the dish has arrived.
int DishStepsAt(const DishState& d, ULONGLONG now, int speed) { return StepsOf(d) + d.driving * DriveSteps(d, now, speed); }

bool DishMoving(const DishState& d, ULONGLONG now) { return d.driving != 0 || now < d.arriveAt; }

HRESULT SendToDish(const DiseqcCommand& c, DishState* d, ULONGLONG now, int speed) {
  // Bank the turned steps before decoding, which may stop or reverse the drive and so lose its old
  // direction.
  const int turned = DriveSteps(*d, now, speed);
  d->steps += d->driving * turned;
  // Advance by the time of whole steps only, so a fraction carries over: 250 ms at speed 10 banks
  // 2 steps and 200 ms, leaving 50 ms.
  if (d->driving && speed > 0) d->movedAt += static_cast<ULONGLONG>(turned) * 1000 / static_cast<ULONGLONG>(speed);
  // A halted dish restarts the count here, so a drive begun by this command does not include idle
  // time.
  if (!d->driving) d->movedAt = now;
  const HRESULT hr = DecodeDiseqc(c, d);
  if (d->travel && speed > 0) d->arriveAt = now + static_cast<ULONGLONG>(d->travel) * 1000 / static_cast<ULONGLONG>(speed);
  d->travel = 0;
  return hr;
}

}  // namespace zoutside::engine
