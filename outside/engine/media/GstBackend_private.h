// GstBackend_private.h: the GStreamer back-end's entry points, for MediaBackend.cpp only.
#pragma once

#include <gst/gst.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/media/RecordProfile.h"

namespace zoutside::engine::detail {

// Initialises GStreamer once; false (and *missing names them) when a needed element is absent.
bool InitGstreamer(std::string* missing);
// The elements of `names` this installation lacks (initialising GStreamer first).
std::vector<std::string> MissingElements(const std::vector<const char*>& names);
// What every pipeline needs, and what only discs need (their absence leaves the rest playing).
const std::vector<const char*>& NeededElements();
const std::vector<const char*>& DiscElements();
std::unique_ptr<LivePreview> StartGstPreview(const ChannelLook& look, std::shared_ptr<FrameSlot> slot);
std::unique_ptr<FilePlayer> OpenGstFile(const std::string& path, std::shared_ptr<FrameSlot> slot, FileEvents events,
                                        HRESULT* error);
std::unique_ptr<FilePlayer> OpenGstDisc(const std::string& folder, std::shared_ptr<FrameSlot> slot, FileEvents events,
                                        HRESULT* error);

std::unique_ptr<Recording> StartGstRecording(const RecordSource& source, const RecordParams& params,
                                             uint64_t splitBytes, std::shared_ptr<FrameSlot> preview,
                                             RecordingEvents events, HRESULT* error);
std::unique_ptr<TimeShift> StartGstTimeShift(const ChannelLook& look, TimeShiftRates rates, const std::string& path,
                                             bool keepFile, std::shared_ptr<FrameSlot> slot, HRESULT* error);

// The audio sink of every pipeline (see GstBackend.cpp); a new floating element, or null.
GstElement* MakeAudioSink();
// A pipeline from a launch line; null (the parser's reason logged with `what`) when it does
// not parse.
GstElement* ParsePipeline(const std::string& launch, const char* what);
// How much a sink may hold: the server's default, or little enough that a live pipeline's
// pictures need not wait for their sound.
enum class SinkLatency { kDefault, kLive };
// Adds that sink to `pipeline` after its element `from`; false (logged with `what`) when the
// sink cannot be made or linked.
bool LinkAudioSink(GstElement* pipeline, const char* from, const char* what,
                   SinkLatency latency = SinkLatency::kDefault);
// Feeds an appsink's BGRA or I420 samples into `slot`; `sizeChanged` (may be empty) hears each
// new size.
void FeedSlotFromAppSink(GstElement* appsink, std::shared_ptr<FrameSlot> slot,
                         std::function<void(int, int)> sizeChanged);
// Logs an error message of a pipeline's bus, prefixed by what the pipeline does.
void LogBusError(GstMessage* msg, const char* what);
// The station's name and the clock overlaid on a virtual channel's picture of that size, inside
// the title-safe area so that a tuner's overscan does not cut them; a launch-line fragment
// ending where the next element follows.
std::string StationOverlays(int width, int height);
// Raw-video caps of that format and size, with the pixel shape that shows it at its display
// aspect (DisplayAspectOf), as a broadcast's pictures carry it.
std::string PictureCaps(const char* format, int width, int height, bool wide);
// volume/panorama elements from the engine's units.
void ApplyAudio(GstElement* volume, GstElement* panorama, LONG volume100thDb, LONG balance, LONG channel);

}  // namespace zoutside::engine::detail
