// GstBackend_private.h: the GStreamer back-end's entry points, for MediaBackend.cpp only.
#pragma once

#include <memory>
#include <string>

#include "outside/engine/media/MediaBackend.h"

namespace zoutside::engine::detail {

// Initialises GStreamer once; false (and *missing names them) when a needed element is absent.
bool InitGstreamer(std::string* missing);
std::unique_ptr<LivePreview> StartGstPreview(const ChannelLook& look, std::shared_ptr<FrameSlot> slot);

}  // namespace zoutside::engine::detail
