// AudioInputRules.cpp: the capture-audio and loopback rules.
#include "ui/pages/record/AudioInputRules.h"

#include <cwchar>

namespace zanti::record {

// Holds the audio input rules as functions without state, so each result depends on the arguments
// alone. Typed text goes through ParseVolume, which refuses with an empty optional, while
// StepVolume takes a number already known and leaves it as it is at either end.
std::vector<CString> CaptureAudioChoices(const std::vector<CString>& waveInNames) {
  std::vector<CString> choices{CString(kDefaultAudioInput)};
  for (const CString& name : waveInNames)
    if (std::wcsstr(static_cast<LPCWSTR>(name), L"Zantivo") == nullptr) choices.push_back(name);
  return choices;
}

bool IsCaptureAudioSource(bool hd, int sourceKind) {
  return hd ? sourceKind == 11 || sourceKind == 12 || sourceKind == 13 : sourceKind == 2 || sourceKind == 3;
}

std::optional<int> ParseVolume(const CString& text) {
  int at = 0, sign = 1;
  if (text.GetLength() > 0 && (text[0] == L'-' || text[0] == L'+')) {
    sign = text[0] == L'-' ? -1 : 1;
    at = 1;
  }
  // Nine digits at most keep the value below 1000000000, so the int cannot overflow; leading zeros
  // count too, and a sign alone is refused.
  if (at == text.GetLength() || text.GetLength() - at > 9) return std::nullopt;
  int value = 0;
  for (; at < text.GetLength(); ++at) {
    if (text[at] < L'0' || text[at] > L'9') return std::nullopt;
    value = value * 10 + (text[at] - L'0');
  }
  value *= sign;
  if (value < 0 || value > 100) return std::nullopt;
  return value;
}

int StepVolume(int volume, bool up) {
  if (up) return volume <= 99 ? volume + 1 : volume;
  return volume > 0 ? volume - 1 : volume;
}

}  // namespace zanti::record
