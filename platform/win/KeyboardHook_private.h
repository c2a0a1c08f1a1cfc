// KeyboardHook_private.h: the window layer's entry into the low-level keyboard hooks.
#pragma once

#include "platform/win/ScreenBackend.h"

namespace zplatform::win::detail {

// Runs the hook chain for a KeyDown or KeyUp event, without any window-layer lock held; true
// when a hook swallowed the key, which then reaches no window and no key state.
bool KeyboardHooksSwallow(const InputEvent& e);

}  // namespace zplatform::win::detail
