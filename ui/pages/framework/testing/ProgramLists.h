// ProgramLists.h: programme lists for the page tests that step, recall or type channels.
#pragma once

#include "engine/program/ProgramInfos.h"

namespace zanti::pages::testing {

// Appends enabled television programmes of uids first to last, each numbered by its uid; the
// list owns them and counts as unmodified, so it writes no file.
void AddPrograms(ZANTITV::PROGRAM::ProgramInfos& list, int first, int last);

}  // namespace zanti::pages::testing
