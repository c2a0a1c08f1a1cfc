// SettingMenuRules.cpp: the settings menus' entry rules.
#include "ui/pages/settings/SettingMenuRules.h"

namespace zanti::settings {

// Turns registry values, card capabilities, country and aspect class into yes/no answers for menu
// entries and into a highlight image with its position. The functions keep no state and don't call
// each other, except that CaptionAvailable puts the country's standard and each stored format
// through IsLine525Standard.
bool KeepsRadioEntry(bool keyOpened, DWORD isFmRadio, DWORD removeDigitalRadio) {
  return !keyOpened || isFmRadio != 0 || removeDigitalRadio != 1;
}

bool IsLine525Standard(DWORD standard) {
  // One of the low three bits is enough, so 0x11 passes; the other two must match exactly, so
  // 0x210 fails.
  return (standard & 0x7u) != 0 || standard == 0x200u || standard == 0x800u;
}

bool ShowsAnalogEntry(const CardInfo& card) {
  return card.HasAnalogVideoSource() == 1 && (card.HasAnalogTV() || card.HasComposite() || card.HasSVideo());
}

bool ShowsDigitalEntry(const CardInfo& card) {
  return card.HasDVBT() == 1 || card.HasDVBS() == 1 || card.HasATSC() == 1 || card.HasDMBTH() == 1;
}

bool ParentalAvailable(int country, const std::vector<CardInfo>& devices) {
  // One matching card is enough; an empty list gives false.
  for (const CardInfo& card : devices) {
    if ((country == 1 || country == 2) && card.HasATSC()) return true;
    if (country == 61 && card.HasDVBT()) return true;
  }
  return false;
}

bool CaptionAvailable(DWORD countryStandard, const std::vector<std::optional<DWORD>>& inputFormats) {
  if (IsLine525Standard(countryStandard)) return true;
  for (const std::optional<DWORD>& format : inputFormats) {
    if (format && IsLine525Standard(*format)) return true;
  }
  return false;
}

bool CountsForWizard(bool combo, int mergeFlag) { return !combo || mergeFlag == 1; }

MenuHighlight MainMenuHighlight(int index, int aspect, bool onlyCapture) {
  static constexpr int kImages[kMainMenuEntries] = {2021, 2016, 2017, 2018, 2020, 2216};
  // Per entry, per aspect class (5:4, 4:3, 16:9, 16:10).
  static constexpr POINT kPositions[kMainMenuEntries][4] = {
      {{898, 554}, {908, 519}, {948, 390}, {935, 433}}, {{837, 585}, {849, 548}, {895, 411}, {880, 457}},
      {{795, 630}, {809, 591}, {864, 443}, {846, 492}}, {{751, 657}, {767, 616}, {829, 463}, {808, 513}},
      {{852, 602}, {864, 564}, {909, 423}, {894, 470}}, {{648, 567}, {667, 532}, {737, 399}, {714, 443}},
  };
  // Checked before the tables are indexed; image id 0 stands for no highlight.
  if (index < 0 || index >= kMainMenuEntries) return {0, {0, 0}};
  // Class 7, for example, takes column 0, which puts index 3 at (751, 657).
  const int column = aspect >= 0 && aspect <= 3 ? aspect : 0;
  // Only the image changes for index 1; its position is the same in both cases.
  const int image = index == 1 && onlyCapture ? 2527 : kImages[index];
  return {image, kPositions[index][column]};
}

}  // namespace zanti::settings
