// VideoWnd.cpp: the device video window: states, stand-in pictures, selection frame, aspect
// rectangles, snapshots and input forwarding.
#include "app/shell/VideoWnd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/com/TaskMem.h"

// --- ZonviewProgramTable ---

void ZonviewProgramTable::Free() {
  if (m_pEntries) CoTaskMemFree(m_pEntries);
  m_pEntries = nullptr;
  m_nCount = 0;
}

int32_t ZonviewProgramTable::EntryId(const BYTE* entry) {
  int32_t v = 0;
  std::memcpy(&v, entry, sizeof v);
  return v;
}

int32_t ZonviewProgramTable::EntryServiceId(const BYTE* entry) {
  int32_t v = 0;
  std::memcpy(&v, entry + 2 * sizeof(int32_t), sizeof v);
  return v;
}

int ZonviewProgramTable::FindIndex(int32_t id) const {
  for (int i = 0; i < m_nCount; ++i) {
    if (EntryId(GetAt(i)) == id) return i;
  }
  return -1;
}
