// CamModule.cpp: the CAM module choices.
#include "ui/pages/settings/CamModule.h"

namespace zanti::settings {

namespace {
// Decides which standards each CAM module list offers and what is stored for the two slots. The
// count from CamModuleCount drives the lists and the rules for the second module.
// ApplyModule1Choice has to run before CamRecordsToSave, because only the former clears an
// unusable second record; the latter leaves it as it is.
constexpr CamEntry kNone{L"N/A", kCamNone}, kDvbs{L"DVB-S", kCamDvbs}, kDvbt{L"DVB-T", kCamDvbt},
    kDvbc{L"DVB-C", kCamDvbc};
}  // namespace

std::vector<CamEntry> CamModule1Entries(int modules, bool dualCam) {
  if (dualCam && modules == 1) return {kNone, kDvbs, kDvbt, kDvbc};
  return {kNone, kDvbs};
}

std::vector<CamEntry> CamModule2Entries(int modules, bool dualCam) {
  if (dualCam && modules == 2) return {kNone, kDvbt, kDvbc};
  return {kNone};
}

int CamModuleCount(LONG slot1, LONG slot2) {
  if (slot1 != 0 && slot2 != 0) return 2;
  return slot1 != 0 || slot2 != 0 ? 1 : 0;
}

bool CamModule2Usable(int modules, DWORD module1Standard) { return modules == 2 && module1Standard == kCamDvbs; }

void ApplyModule1Choice(CamRecord records[2], int modules, DWORD module1Standard) {
  // With fewer than two modules, record 1 keeps its stored values whatever module 1 is set to.
  if (modules != 2) return;
  if (CamModule2Usable(modules, module1Standard)) {
    records[1].inUse = 1;
  } else {
    records[1].inUse = 0;
    records[1].standard = kCamNone;
  }
}

void CamRecordsToSave(CamRecord records[2], int modules, DWORD module1Standard, DWORD module2Standard) {
  records[0] = CamRecord{1, 0, module1Standard};
  if (CamModule2Usable(modules, module1Standard)) records[1] = CamRecord{1, 1, module2Standard};
}

bool CamDualMode(DWORD module1Standard) { return module1Standard == kCamDvbt || module1Standard == kCamDvbc; }

}  // namespace zanti::settings
