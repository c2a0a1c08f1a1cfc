// RecordableFormat.cpp: a stored profile asked of the device's encoder.
#include "ui/pages/record/RecordableFormat.h"

#include <cstring>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"

namespace zanti::record {

// Reads the profile stored under name, copies its bytes unchanged into the engine's parameter
// block and asks the device's encoder about it; a profile that cannot be read counts as not
// recordable.
bool IsRecordableFormat(CMorlConfigure& config, CMorlControl& control, int device, bool ntsc, LPCWSTR name, bool hdInput) {
  zanti::config::RecordFormatProfile profile;
  if (config.GetRecordFormat(name, profile) != ERROR_SUCCESS) return false;
  zoutside::engine::RecordParamsBytes block;
  std::memcpy(block.bytes, profile.data(), zanti::config::RecordFormatProfile::kSize);
  // Just the answer 1 means supported; another nonzero value gives false.
  return (hdInput ? control.IsRecordFormatSupportedEx(device, ntsc, block, TRUE)
                  : control.IsRecordFormatSupported(device, ntsc, block, FALSE)) == 1;
}

}  // namespace zanti::record
