// Accelerators.h: the frame's keyboard accelerator table (resource 128), registered in place of
// a resource script before the frame loads it.
#pragma once

#include <vector>

#include "platform/win/WinUser.h"

namespace zanti::shell {

inline constexpr UINT kFrameAccelerators = 128;

// The rows of table 128: the page commands 32771 to 32835 and the edit commands.
const std::vector<ACCEL>& FrameAcceleratorRows();

// Registers the table under kFrameAccelerators; idempotent.
void RegisterFrameAccelerators();

}  // namespace zanti::shell
