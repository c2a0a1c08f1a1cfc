// GeneralOptions.h: the rules of the general options page: sleep kinds and their radio buttons,
// the renderer list and what a change of renderer asks, the status marks on the video windows.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

namespace zanti::settings {

// Radio buttons of the sleep kinds: 3315 = 0, 3316 = 1, 3317 = 3, 3314 = 4.
inline constexpr UINT kSleepRadios[] = {3314, 3315, 3316, 3317};
// The button of a stored kind; 2 and unknown kinds select 3315.
UINT SleepRadioOf(int kind);
// The kind of a selected button; 0 for none or an unknown one.
int SleepKindOf(UINT radio);

struct RendererItem {
  int textId;
  int code;
};
// The renderer list in its order; code 1 only where the system offers it.
std::vector<RendererItem> RendererItems(bool legacyOffered);
// The system offers code 1 up to version 6.1.
bool LegacyRendererOffered(DWORD major, DWORD minor);

enum class RendererAnswer { kNothing, kRestart, kNotice };
// What choosing code next over code previous asks; machine: the installation's renderer (3
// when missing), what code 0 stands for.
RendererAnswer RendererChange(int next, int previous, int machine);

// The status mark of a video window: recording 2439; time-shift 2440 and playback 2441 while
// the device runs (action 2), 2442 while it is paused (action 1); 0, no mark, otherwise.
int StatusMarkImage(int state, int action);

}  // namespace zanti::settings
