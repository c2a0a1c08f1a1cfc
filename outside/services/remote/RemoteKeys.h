// RemoteKeys.h: the message numbers the remote-control service raises with a key code, and the
// key codes that carry meaning; the program posts these numbers to its frame as they come.
#pragma once

#include "platform/base/WinTypes.h"

namespace zoutside::remote {

// The only message numbers the service ever raises.
inline constexpr LONG kRemoteKeyDown = 1225;
inline constexpr LONG kRemoteKeyUp = 1226;
// Remote key codes that carry meaning.
inline constexpr int kFirstRemoteKey = 1;
inline constexpr int kLastRemoteKey = 117;

}  // namespace zoutside::remote
