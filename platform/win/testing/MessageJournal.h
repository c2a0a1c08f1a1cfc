// MessageJournal.h: a record of every message that reaches a window procedure, for tests that
// compare message sequences against tables of expected entries.
// Threads: recording is process-wide and guarded inside; start and stop from one test thread.
#pragma once

#include <vector>

#include "platform/win/WinUser.h"

struct MessageJournalEntry {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool posted;  // reached the procedure through DispatchMessage rather than a send
};

// Starts a fresh journal; messages of windows not in `only` (when given) are left out.
void StartMessageJournalForTesting(std::vector<HWND> only = {});
std::vector<MessageJournalEntry> StopMessageJournalForTesting();
