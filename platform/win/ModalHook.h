// ModalHook.h: one observer of every modal loop of the window layer (MessageBox and the class
// library's RunModalLoop, which every box of the interface runs), whatever pump runs it: an
// automation, a recorder, a test answering the boxes.
// Ours: no Windows counterpart (a CBT hook comes nearest).
#pragma once

#include <functional>

#include "platform/win/WinUser.h"

namespace zplatform::win {

// Runs on the loop's thread as the loop starts, before it waits for its first message, with the
// window that runs it (the box itself for MessageBox, the owner for RunModalLoop); what it posts
// the loop pumps. It must not run a modal loop itself.
using ModalLoopHook = std::function<void(HWND loopWindow)>;
// Process-wide; null removes it.
void SetModalLoopHook(ModalLoopHook hook);

namespace detail {
// Called by the window layer's modal loops.
void NotifyModalLoopStart(HWND loopWindow);
}  // namespace detail

}  // namespace zplatform::win
