// BlankState.cpp: the graphless state.
#include "engine/core/device/BlankState.h"

namespace ZANTITV::DEVICE {

BOOL BlankState::SetMute(BOOL mute) {
  m_SavedMute = mute;
  return 1;
}

BOOL BlankState::GetSavedMute(BOOL* mute) {
  if (mute) *mute = m_SavedMute;
  return 1;
}

}  // namespace ZANTITV::DEVICE
