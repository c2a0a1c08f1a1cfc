// GstTimeShift.cpp: placeholder filled below.
#include "outside/engine/media/GstBackend_private.h"

namespace zoutside::engine::detail {
std::unique_ptr<TimeShift> StartGstTimeShift(const ChannelLook&, const std::string&, bool, std::shared_ptr<FrameSlot>,
                                             HRESULT* error) {
  *error = E_NOTIMPL;
  return nullptr;
}
}  // namespace zoutside::engine::detail
