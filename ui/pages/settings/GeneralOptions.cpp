// GeneralOptions.cpp: the general options rules.
#include "ui/pages/settings/GeneralOptions.h"

namespace zanti::settings {

// These rules keep no state: each function maps its arguments to an answer and has a fallback for
// values outside its table. SleepRadioOf and SleepKindOf are inverses for kinds 0, 1, 3 and 4, so
// a new kind needs a case in both.
UINT SleepRadioOf(int kind) {
  switch (kind) {
    case 1: return 3316;
    case 3: return 3317;
    case 4: return 3314;
    default: return 3315;
  }
}

int SleepKindOf(UINT radio) {
  switch (radio) {
    case 3314: return 4;
    case 3316: return 1;
    case 3317: return 3;
    // 3315 has no case of its own because its kind, 0, is also the fallback.
    default: return 0;
  }
}

std::vector<RendererItem> RendererItems(bool legacyOffered) {
  std::vector<RendererItem> items{{306, 0}};
  if (legacyOffered) items.push_back({517, 1});
  items.push_back({518, 3});
  items.push_back({523, 4});
  return items;
}

bool LegacyRendererOffered(DWORD major, DWORD minor) { return major < 6 || (major == 6 && minor <= 1); }

RendererAnswer RendererChange(int next, int previous, int machine) {
  const bool modern = [](int code) { return code == 3 || code == 4; }(next);
  const bool fromModern = previous == 3 || previous == 4;
  // The machine value counts only when one of the two codes is 0. Going from 1 to 0 on machine 1
  // keeps the same renderer and asks nothing; on machine 3 it asks for a restart.
  if (next == 0 && previous == 1) return machine != 1 ? RendererAnswer::kRestart : RendererAnswer::kNothing;
  if (next == 0 && fromModern) return machine == 1 ? RendererAnswer::kNotice : RendererAnswer::kNothing;
  if (modern && previous == 1) return RendererAnswer::kRestart;
  if (modern && previous == 0) return machine == 1 ? RendererAnswer::kRestart : RendererAnswer::kNothing;
  if (next == 1 && fromModern) return RendererAnswer::kNotice;
  if (next == 1 && previous == 0) return machine != 1 ? RendererAnswer::kNotice : RendererAnswer::kNothing;
  // Reached when the code stays the same or moves between 3 and 4.
  return RendererAnswer::kNothing;
}

int StatusMarkImage(int state, int action) {
  constexpr int kRecord = 3, kTimeShift = 4, kPlayback = 5, kPaused = 1, kRunning = 2;
  // Recording is settled before the action is looked at, so its mark also shows for action 0 or 1.
  if (state == kRecord) return 2439;
  if (state != kTimeShift && state != kPlayback) return 0;
  if (action == kPaused) return 2442;
  if (action == kRunning) return state == kTimeShift ? 2440 : 2441;
  return 0;
}

}  // namespace zanti::settings
