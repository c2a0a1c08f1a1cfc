// CamModule.h: the CAM module choices of a device's CI slots: which standards each module list
// offers, the per-slot records and what OK stores; plain functions for the tables.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

namespace zanti::settings {

// "CAM <n>": set by the page (when read: the slot holds a module), the slot n, the standard.
struct CamRecord {
  DWORD inUse = 0;
  DWORD slot = 0;
  DWORD standard = 0;
};

constexpr DWORD kCamNone = 0, kCamDvbt = 1, kCamDvbs = 3, kCamDvbc = 4;

struct CamEntry {
  const wchar_t* text;
  DWORD standard;
};

// The entries of module 1's list (5153) and module 2's (5154) by the modules present; without
// dual-CAM support both are the no-module lists.
std::vector<CamEntry> CamModule1Entries(int modules, bool dualCam);
std::vector<CamEntry> CamModule2Entries(int modules, bool dualCam);

// Both slots holding a module make two, either one.
int CamModuleCount(LONG slot1, LONG slot2);

// With two modules the second serves only while the first is a DVB-S module; an unusable second
// module's record is cleared.
bool CamModule2Usable(int modules, DWORD module1Standard);
void ApplyModule1Choice(CamRecord records[2], int modules, DWORD module1Standard);

// OK: record 0 is set to module 1's standard; record 1 to module 2's only while it is usable,
// else it keeps what it holds.
void CamRecordsToSave(CamRecord records[2], int modules, DWORD module1Standard, DWORD module2Standard);

// The two-slot card's dual mode follows a first module of DVB-T or DVB-C.
bool CamDualMode(DWORD module1Standard);

}  // namespace zanti::settings
