// RecordableFormat.h: whether a device records a stored format profile.
#pragma once

#include "platform/base/WinTypes.h"

class CMorlConfigure;
class CMorlControl;

namespace zanti::record {

// The profile stored under name exists and the device's encoder accepts it (hdInput: asked for
// the HD inputs, else for the source the analog flag 0 picks).
bool IsRecordableFormat(CMorlConfigure& config, CMorlControl& control, int device, bool ntsc, LPCWSTR name, bool hdInput);

}  // namespace zanti::record
