// DeviceChoice.h: the rules of the device choice: which devices are listed, the text shown for
// each, the names marked as used and the capability description.
#pragma once

#include <vector>

#include "engine/core/CardInfo.h"
#include "platform/base/CString.h"

namespace zanti::settings {

// The display name without its last two characters (the entry suffix of one card), unless it
// ends with "#": then the whole name.
CString DeviceBaseName(const CString& displayName);
// The device name, two characters shorter for one of a pair and two more for the pair flag.
CString DeviceShownText(const CardInfo& card);
// One of a pair by either test (paired device bit or pair flag).
bool IsPairedCard(const CardInfo& card);
// Merged into another entry: the entry another one stands for.
bool IsMergedAway(const CardInfo& card);

// The indexes (into merged, the descriptions with merging in device order) of the devices the
// page lists: one entry per card unless the card is a multi-entry one that is not paired; a
// card with the pair flag hides the next index, its other half.
std::vector<int> ListedDevices(const std::vector<CardInfo>& merged);

// The display names marked used for the main device (-1 none) and the ticked devices in row
// order, from the descriptions without merging: a paired device brings every other entry of
// its base name; the main device's own name is not among them.
std::vector<CString> UsedDeviceNames(int main, const std::vector<int>& ticked, const std::vector<CardInfo>& unmerged);

// The capability texts in their order: analog TV, DVB-T, DVB-S, DVB-C, ATSC, DMB-TH, composite,
// S-Video, component, HDMI, FM radio, ATSC QAM, D-Sub.
inline constexpr int kCapabilityCount = 13;
struct CapabilityTexts {
  CString header;
  CString names[kCapabilityCount];
};
// The header, a line break, then each capability the card has with a line break after it.
CString CapabilityText(const CardInfo& card, const CapabilityTexts& texts);

}  // namespace zanti::settings
