// AtvProgEdit.h: the rules of editing one analog channel: the stepping and limits of its picture,
// overscan and fine-tuning values, the tests of typed values, the audio modes a country offers,
// and writing the edit into the channel list (with the exchange of two channels' numbers and
// the return of every channel to its first-assigned number).
#pragma once

#include <vector>

#include "engine/program/BaseProgramInfo.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::PROGRAM {
class ProgramInfos;
}  // namespace ZANTITV::PROGRAM

namespace zanti::channels {

constexpr int kFineTuneKhz = 200;
constexpr int kFineTuneMin = -10, kFineTuneMax = 10;
constexpr int kOverscanMin = 1, kOverscanMax = 20, kOverscanDefault = 10;
constexpr int kChannelNumberMin = 1, kChannelNumberMax = 158;
constexpr int kColorControls = 5;

// A colour control's range as the device reports it.
struct ColorRange {
  LONG minimum = 0, maximum = 0, step = 0, byDefault = 0, flags = 0;
};

int StepColor(int value, const ColorRange& range, bool up);
// Up at 20 and down at 1 stay.
int StepOverscan(int overscan, bool up);
int StepFineTune(int step, bool up);
int TunedFrequency(int baseKhz, int step);

// A typed number: decimal digits (an optional minus) filling the whole text, within [low, high],
// and no longer than maxChars characters when that is given.
bool ParseRangedNumber(const CString& text, int low, int high, int maxChars, int* value);

// The audio mode list of a country's audio standard: text id and item value per row.
struct AudioModeItem {
  int textId;
  int value;
};
std::vector<AudioModeItem> AudioModeItems(int audioStandard);

// Colour value i of the device settings (0 brightness .. 4 sharpness).
int& ColorValue(ZANTITV::PROGRAM::DeviceVideoSettings& settings, int i);

// What the page holds for the channel being edited.
struct AtvChannelEdit {
  CString number;
  CString name;
  int videoStandard = 0;
  int audioMode = 0;
  int overscan = 0;
  int fineTune = 0;
  ZANTITV::PROGRAM::DeviceVideoSettings video;
};

// The two channels whose numbers are exchanged: first holds the number typed, second the
// number the edited channel had. -1 where none.
struct NumberSwap {
  int first = -1;
  int second = -1;
  CString previous;
  bool Complete() const { return first >= 0 && second >= 0; }
};
NumberSwap FindNumberSwap(ZANTITV::PROGRAM::ProgramInfos& list, const CString& typed, const CString& previous);

// Writes the edit into its record, then exchanges the numbers and returns every channel to its
// first-assigned number when asked.
void ApplyChannelEdit(ZANTITV::PROGRAM::BaseProgramInfo& record, const AtvChannelEdit& edit, int overlay);
void ExchangeNumbers(ZANTITV::PROGRAM::ProgramInfos& list, const NumberSwap& swap, const CString& typed);
void ResetChannelNumbers(ZANTITV::PROGRAM::ProgramInfos& list);

}  // namespace zanti::channels
