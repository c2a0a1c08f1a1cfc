// FormatRules.h: the rules of the recording-format pages that need no window: the entries of a
// choice list with their format bits, which entries have details and which page shows them, and
// which devices share a choice.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "ui/pages/record/TimerRules.h"

namespace zanti::record {

// Format codes the format pages exchange: the single bits of the card's format mask.
enum FormatBit : int {
  kBitMpeg1 = 1, kBitMpeg2 = 2, kBitMpeg4 = 4, kBitAvi = 8, kBitVcd = 16, kBitSvcd = 32, kBitDvd = 64, kBitWav = 128,
  kBitWm = 256, kBitH264 = 512,
};

// One entry of a format choice list: its item and the bit it stands for.
struct FormatEntry {
  FormatItem item;
  int bit = 0;
};

// The format bit of a format name ("MPEG1" 1 ... the H.264 family and the device presets 512);
// 0 for a name of no bit.
int FormatBitOf(const CString& name);
// The name of a single-bit format code; "Unknow" for any other code.
CString FormatNameOf(int code);
// The analog choice list of a card's format mask: the timer editor's entries that name a format.
std::vector<FormatEntry> AnalogChoiceEntries(LONG mask);
// The entry the name selects exactly; 0 (the first) when none does, -1 for an empty list.
int ChoiceIndexOf(const std::vector<FormatEntry>& entries, const CString& name);
// The device presets and the formats whose details the card fixes: no details page.
bool HasFormatDetails(const CString& name);
// The page that shows the details of an entry (43 MPEG, 44 AVI and WAV, 107 Windows Media,
// 86 H.264 of the analog source); 0 for none.
int DetailsPageOf(int bit, const CString& name);

// The part of a display name that devices of one card share: up to, not including, its second
// '#'; empty when the name holds fewer than two.
CString SharedDevicePart(const CString& displayName);
// Another device of the same card: a non-empty shared part of the current name that the other
// name holds, and not the current device itself.
bool IsRelatedDevice(const CString& current, const CString& other);

}  // namespace zanti::record
