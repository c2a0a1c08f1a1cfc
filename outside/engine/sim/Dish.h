// Dish.h: what a DVB-S entry's dish has been told over DiSEqC: the committed switches (band,
// polarisation, position, option), the uncommitted input (1-16), the positioner's stored and
// current positions and limits, and the engine's control groups (messages of groups 0x10, 0x20
// and 0x30). Decode takes one command record of the table the system sends; messages the dish
// cannot read are refused. SendToDish also turns a motorised dish on the engine clock: a drive
// turns it at the positioner's speed until halted, a go-to takes the time its distance needs.
// Plain value; its owner guards it.
#pragma once

#include <map>

#include "outside/engine/boundary/Export.h"
#include "outside/engine/boundary/Records.h"
#include "platform/base/WinError.h"

namespace zoutside::engine {

struct DishState {
  int highBand = 0;           // committed bit 0
  int horizontal = 0;         // bit 1: horizontal or left-circular
  int positionB = 0;          // bit 2
  int optionB = 0;            // bit 3
  int uncommittedInput = 1;   // 1-16
  int positioner = 0;         // the stored position last driven to (0 the reference)
  int steps = 0;              // single steps east (+) or west (-) from it
  int driving = 0;            // 1 east, -1 west, 0 halted
  bool limitsOn = false;
  std::map<int, int> stored;  // position number -> steps from the reference
  std::map<int, int> groups;  // control group (0x10, 0x20, 0x30) -> state 0/1
  int toneBurst = 0;
  int repeats = 0;
  // The last command that asked for a reply, for the next receive (sequence; 0 none).
  int replyPending = 0;
  // Motion: the engine time the drive was last banked to, when the last go-to ends, and the
  // steps that go-to has to turn (left by DecodeDiseqc for SendToDish).
  ULONGLONG movedAt = 0;
  ULONGLONG arriveAt = 0;
  int travel = 0;
};

// S_OK when the command was read and applied, E_INVALIDARG when it is not one the dish knows.
// Exported for the dish's own tests.
ZOUTSIDE_API HRESULT DecodeDiseqc(const DiseqcCommand& command, DishState* dish);

// Decodes a command arriving at engine time now on a dish turning speed steps a second: the
// dish is brought to now first, and a go-to keeps it moving for its distance.
ZOUTSIDE_API HRESULT SendToDish(const DiseqcCommand& command, DishState* dish, ULONGLONG now, int speed);
// Where the dish points at now, in steps east of its reference.
ZOUTSIDE_API int DishStepsAt(const DishState& dish, ULONGLONG now, int speed);
// True while a drive runs or a go-to has not arrived.
ZOUTSIDE_API bool DishMoving(const DishState& dish, ULONGLONG now);

}  // namespace zoutside::engine
