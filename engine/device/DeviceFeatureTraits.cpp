// DeviceFeatureTraits.cpp: the feature rules of the seven tuner device classes.
#include "engine/device/DeviceFeatureTraits.h"

#include <cstdio>
#include <cstdlib>

namespace ZANTITV::DEVICE {

namespace {

using EG = EncoderGraph;

// Initialisers are positional, and the six trailing bools run from logsCheckVideo to
// logsMuteWithoutGraph. Swapping two of them still compiles, so keep them in the struct's field
// order.
constexpr DeviceFeatureTraits kAnalogTVFeatures = {
    EG::kAnalog, EG::kAnalog, EG::kAnalog, H264Sides::kAnalogOnly, true, WmfGraph::kAnalog,
    VideoCheck::kSourceDecides, false, false, false, false, false, false};

// The only row that answers the video check without a state and logs a mute when there is no
// digital graph.
constexpr DeviceFeatureTraits kDigitalTVFeatures = {
    EG::kNone, EG::kNone, EG::kNone, H264Sides::kDigitalOnly, false, WmfGraph::kDigital,
    VideoCheck::kAlwaysPictureNoState, false, true, false, true, true, true};

constexpr DeviceFeatureTraits kHybridTVFeatures = {
    EG::kAnalog, EG::kAnalog, EG::kAnalog, H264Sides::kBoth, true, WmfGraph::kAnalogByModeIfPresent,
    VideoCheck::kSourceDecidesInMode, false, true, true, true, true, false};

// On a card that is not analog-capable, cardMask falls back to the digital graph, sdFormats goes
// unanswered, and exCapturePin still names the analog graph.
constexpr DeviceFeatureTraits kATSCFeatures = {
    EG::kAnalogIfCapableElseDigital, EG::kAnalogIfCapable, EG::kAnalog, H264Sides::kBoth, true,
    WmfGraph::kAnalogByCapableAndMode, VideoCheck::kAlwaysPicture, false, false, false, true, true, false};

// Differs from kATSCFeatures only in logsCheckVideo.
constexpr DeviceFeatureTraits kDVBSFeatures = {
    EG::kAnalogIfCapableElseDigital, EG::kAnalogIfCapable, EG::kAnalog, H264Sides::kBoth, true,
    WmfGraph::kAnalogByCapableAndMode, VideoCheck::kAlwaysPicture, true, false, false, true, true, false};

// The ATSC and DVB-S classes with analog sources.
constexpr DeviceFeatureTraits kHybridSatAtscFeatures = {
    EG::kAnalog, EG::kAnalog, EG::kAnalog, H264Sides::kBoth, true, WmfGraph::kAnalogByMode,
    VideoCheck::kPresetInMode, true, false, false, true, true, false};

struct Row {
  const DeviceTraits* traits;
  const DeviceFeatureTraits* features;
};
// One row per traits table. The two hybrid satellite and ATSC classes share a feature set, and
// M31B reaches the HybridTV row through its base constructor.
constexpr Row kRows[] = {
    {&kAnalogTVTraits, &kAnalogTVFeatures},       {&kDigitalTVTraits, &kDigitalTVFeatures},
    {&kHybridTVTraits, &kHybridTVFeatures},       {&kATSCTraits, &kATSCFeatures},
    {&kATSCHybridTraits, &kHybridSatAtscFeatures}, {&kDVBSTraits, &kDVBSFeatures},
    {&kDVBSHybridTraits, &kHybridSatAtscFeatures},
};

}  // namespace

const DeviceFeatureTraits& FeatureTraitsOf(const DeviceTraits& traits) {
  // Matches by address, not by content, which works because the inline constexpr tables are single
  // objects across translation units. A copied table would match no row and reach the abort.
  for (const Row& row : kRows)
    if (row.traits == &traits) return *row.features;
  // Every class is one of the seven; another traits object is a programming error.
  std::fputs("FeatureTraitsOf: traits of no device class\n", stderr);
  std::abort();
}

}  // namespace ZANTITV::DEVICE
