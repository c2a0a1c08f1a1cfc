// SatelliteFiles.cpp: keeping the inputs' satellite names in step with the satellite folder.
#include "ui/pages/satellite/SatelliteFiles.h"

#include "app/config/MorlConfigure.h"
#include "ui/pages/satellite/DvbsAntenna.h"

namespace zanti::satellite {

namespace {
constexpr int kMaxInputs = 16;
}

int RenameSatelliteReferences(CMorlConfigure& configure, CRegKey* key, const CString& oldPath, const CString& newPath) {
  if (key == nullptr || oldPath.IsEmpty()) return 0;
  int changed = 0;
  auto visit = [&](int n, int motor) {
    CString name;
    if (configure.GetSatName(key, n, name, motor) != ERROR_SUCCESS || name != oldPath) return;
    if (configure.SetSatName(key, n, newPath, motor) == ERROR_SUCCESS) ++changed;
  };
  for (int input = 1; input <= kMaxInputs; ++input) visit(input, 0);
  for (int position = kFirstPosition; position <= kLastPosition; ++position) visit(position, 1);
  return changed;
}

}  // namespace zanti::satellite
