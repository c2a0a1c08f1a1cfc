// AtvProgEdit.cpp: the analog channel edit's value rules and its writing into the channel list.
#include "ui/pages/channels/AtvProgEdit.h"

#include <algorithm>
#include <cwctype>

#include "engine/program/ProgramInfos.h"

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::DeviceVideoSettings;
using ZANTITV::PROGRAM::ProgramInfos;

namespace zanti::channels {

int StepColor(int value, const ColorRange& range, bool up) {
  // Widened: a device range near the int limits must not overflow the step.
  const long long next = static_cast<long long>(value) + (up ? range.step : -static_cast<long long>(range.step));
  if (up) return static_cast<int>(std::min<long long>(next, range.maximum));
  return static_cast<int>(std::max<long long>(next, range.minimum));
}

int StepOverscan(int overscan, bool up) {
  return up ? std::min(overscan + 1, kOverscanMax) : std::max(overscan - 1, kOverscanMin);
}

int StepFineTune(int step, bool up) { return up ? std::min(step + 1, kFineTuneMax) : std::max(step - 1, kFineTuneMin); }

int TunedFrequency(int baseKhz, int step) { return baseKhz + step * kFineTuneKhz; }

bool ParseRangedNumber(const CString& text, int low, int high, int maxChars, int* value) {
  const int length = text.GetLength();
  if (length == 0 || (maxChars > 0 && length > maxChars)) return false;
  int i = text[0] == L'-' ? 1 : 0;
  if (i == length) return false;
  long long number = 0;
  for (; i < length; ++i) {
    if (!std::iswdigit(static_cast<wint_t>(text[i]))) return false;
    number = number * 10 + (text[i] - L'0');
    if (number > 1'000'000'000LL) return false;  // far outside every range used here
  }
  if (text[0] == L'-') number = -number;
  if (number < low || number > high) return false;
  *value = static_cast<int>(number);
  return true;
}

std::vector<AudioModeItem> AudioModeItems(int audioStandard) {
  std::vector<AudioModeItem> items{{306, 0}};
  switch (audioStandard) {
    case 0: items.insert(items.end(), {{238, 1}, {239, 2}, {297, 32}}); break;
    case 1: items.insert(items.end(), {{238, 1}, {300, 16}, {301, 32}}); break;
    case 2: items.insert(items.end(), {{238, 1}, {239, 2}, {298, 16}, {299, 32}}); break;
    case 3: items.insert(items.end(), {{238, 1}, {239, 2}, {298, 16}, {299, 32}, {303, 64}}); break;
    default: break;
  }
  return items;
}

int& ColorValue(DeviceVideoSettings& settings, int i) {
  switch (i) {
    case 0: return settings.brightness;
    case 1: return settings.contrast;
    case 2: return settings.hue;
    case 3: return settings.saturation;
    default: return settings.sharpness;
  }
}

NumberSwap FindNumberSwap(ProgramInfos& list, const CString& typed, const CString& previous) {
  NumberSwap swap;
  swap.previous = previous;
  for (int i = 0; i < list.GetCount(); ++i) {
    const CString number = list.GetAt(i)->GetChNo();
    if (number == typed) {
      swap.first = i;
    } else if (number == previous) {
      swap.second = i;
    }
  }
  // Typing the channel's own number again exchanges nothing.
  if (typed == previous) swap.first = swap.second = -1;
  return swap;
}

void ApplyChannelEdit(BaseProgramInfo& record, const AtvChannelEdit& edit, int overlay) {
  record.SetChannel(edit.number);
  record.SetUserName(edit.name);
  record.SetTVFormat(edit.videoStandard);
  record.SetOverscan(edit.overscan);
  record.SetDeviceVideoSettings(overlay, edit.video);
  record.SetFrequencyOffset(edit.fineTune * kFineTuneKhz);
  record.SetAudioMode(edit.audioMode);
}

void ExchangeNumbers(ProgramInfos& list, const NumberSwap& swap, const CString& typed) {
  // The list may have changed since the search: indices outside it exchange nothing.
  if (!swap.Complete() || swap.first >= list.GetCount() || swap.second >= list.GetCount()) return;
  list.GetAt(swap.first)->SetChannel(swap.previous);
  list.GetAt(swap.second)->SetChannel(typed);
}

void ResetChannelNumbers(ProgramInfos& list) {
  for (int i = 0; i < list.GetCount(); ++i) {
    BaseProgramInfo* record = list.GetAt(i);
    if (record->GetChNo() != record->GetOrgChNo()) record->SetChannel(record->GetOrgChNo());
  }
}

}  // namespace zanti::channels
