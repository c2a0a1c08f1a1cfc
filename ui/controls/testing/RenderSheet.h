// RenderSheet.h: test helpers for the entry controls: a sheet of one control's renders in
// several states, and the journal's entries of some messages.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/win/testing/MessageJournal.h"
#include "platform/win/Wnd.h"

namespace zanti::controls::testing {

// `count` renders of the control (WM_PRINTCLIENT, its client size) stacked top to bottom in
// one 32-bit bitmap (owned by the caller); prepare(i) puts the control in its i-th state.
HBITMAP RenderSheet(CWnd& control, int count, const std::function<void(int)>& prepare);

// Stops the message journal and keeps the entries of the given messages, in order.
std::vector<MessageJournalEntry> StopJournalKeeping(std::initializer_list<UINT> messages);

}  // namespace zanti::controls::testing
