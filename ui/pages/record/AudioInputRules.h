// AudioInputRules.h: the rules of the capture-audio and loopback pages, as plain functions.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/CString.h"

namespace zanti::record {

// The first entry of the capture-audio choice: the card's own audio path.
inline constexpr const wchar_t* kDefaultAudioInput = L"Default";

// The capture-audio choice: "Default", then every wave-in name without "Zantivo" (the program's
// own virtual devices, matched case-sensitively), in the library's order.
std::vector<CString> CaptureAudioChoices(const std::vector<CString>& waveInNames);

// The input sources whose sound the HD (hd) or SD capture-audio page sets: 11, 12, 13 or 2, 3.
bool IsCaptureAudioSource(bool hd, int sourceKind);

// A typed volume: a whole decimal number from 0 to 100 with an optional leading sign; nothing for
// any other text (empty, out of range, trailing letters).
std::optional<int> ParseVolume(const CString& text);

// One press of a volume button: down lowers by 1 above 0, up raises by 1 up to 100.
int StepVolume(int volume, bool up);

}  // namespace zanti::record
