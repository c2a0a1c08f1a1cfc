// AudioInputRules_test.cpp: the capture-audio choice, the affected sources, typed volumes and
// the volume buttons.
#include "ui/pages/record/AudioInputRules.h"

#include <gtest/gtest.h>

namespace {

using namespace zanti::record;

// Checks the audio input rules against small tables, with no page or device involved. The device
// names here show that the program's own name is matched anywhere in the text, as in "My Zantivo",
// but only in its exact case, and that an empty device list still offers "Default".
TEST(AudioInputRules, TheChoiceIsDefaultThenEveryDeviceButTheProgramsOwn) {
  const std::vector<CString> names{L"USB Audio", L"Zantivo Virtual In", L"Line In", L"zantivo lower case", L"My Zantivo"};
  const std::vector<CString> expected{L"Default", L"USB Audio", L"Line In", L"zantivo lower case"};
  EXPECT_EQ(CaptureAudioChoices(names), expected);
  EXPECT_EQ(CaptureAudioChoices({}), std::vector<CString>{L"Default"});
}

TEST(AudioInputRules, EachTwinAffectsItsOwnSources) {
  // Runs past both groups on either side, so a kind wrongly accepted next to them would show up.
  for (int kind = 0; kind <= 14; ++kind) {
    EXPECT_EQ(IsCaptureAudioSource(true, kind), kind == 11 || kind == 12 || kind == 13) << kind;
    EXPECT_EQ(IsCaptureAudioSource(false, kind), kind == 2 || kind == 3) << kind;
  }
}

TEST(AudioInputRules, TypedVolumes) {
  struct Case {
    const wchar_t* text;
    int volume;  // -1: refused
  } const cases[] = {{L"0", 0},   {L"100", 100}, {L"55", 55}, {L"+7", 7},  {L"101", -1},      {L"150", -1},
                     {L"-1", -1}, {L"", -1},     {L"-", -1},  {L"5x", -1}, {L" 5", -1}, {L"99999999999", -1}};
  for (const Case& c : cases) {
    const std::optional<int> got = ParseVolume(c.text);
    // -1 can stand for a refusal because ParseVolume returns nothing below 0; the text "-1" is
    // itself refused.
    EXPECT_EQ(got.value_or(-1), c.volume) << CStringA(c.text).GetString();
  }
}

TEST(AudioInputRules, VolumeButtonsStayOnTheScale) {
  struct Case {
    int volume;
    bool up;
    int after;
  } const cases[] = {{100, true, 100}, {99, true, 100}, {0, false, 0}, {1, false, 0}, {50, true, 51}, {50, false, 49}};
  for (const Case& c : cases) EXPECT_EQ(StepVolume(c.volume, c.up), c.after) << c.volume << " " << c.up;
}

}  // namespace
