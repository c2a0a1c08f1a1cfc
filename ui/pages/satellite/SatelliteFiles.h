// SatelliteFiles.h: what follows a satellite file when the user renames or deletes it: the
// inputs and positioner positions of a device that name it.
#pragma once

#include "platform/base/CString.h"

class CMorlConfigure;
class CRegKey;

namespace zanti::satellite {

// Every input (1 to 16) and stored position (1 to 59) of the device key whose "SatName" (the
// satellite file's path) is oldPath gets newPath; an empty newPath clears it. Answers how many
// changed.
int RenameSatelliteReferences(CMorlConfigure& configure, CRegKey* key, const CString& oldPath, const CString& newPath);

}  // namespace zanti::satellite
