// DvdControls.h: the rules of the live page's DVD slider and panel as plain functions: time
// codes and seconds, the slider's place by aspect class, the panel's rows and choices.
#pragma once

#include "platform/base/CString.h"
#include "platform/media/DvdInterfaces.h"

namespace zanti::pages::tv::dvd {

// Whole seconds of a time code (frames dropped).
int Seconds(const DVD_HMSF_TIMECODE& time);
// The time code of a position in seconds, frames 0; negative counts as 0 and the hours stop at
// 255 (the field's limit), so no position wraps.
DVD_HMSF_TIMECODE TimeCode(int seconds);

// The slider's design top by aspect class (0 5:4, 1 4:3, 2 16:9, 3 16:10; others as 0); it is
// 89 high, from 280 to 999.
int SliderTop(int aspect);
inline constexpr int kSliderLeft = 280, kSliderRight = 999, kSliderWidth = 719, kSliderHeight = 89;

// The panel's rows.
enum PanelRow { kMenuRow = 0, kAudioRow = 1, kSubpictureRow = 2, kAngleRow = 3 };
// Text ids of the menu row's choices: Title, Root, Subpicture, Audio, Angle, Chapter.
inline constexpr int kMenuTexts[6] = {443, 444, 436, 304, 435, 434};
// The navigator's menu of a menu-row choice; false outside the six.
bool MenuOfChoice(int choice, DVD_MENU_ID* menu);
// Angles count from 1 on the navigator: the choice is the angle less one, both ways.
inline ULONG AngleOfChoice(int choice) { return static_cast<ULONG>(choice) + 1; }
inline int ChoiceOfAngle(ULONG angle) { return angle > 0 ? static_cast<int>(angle) - 1 : 0; }
// A stream's row text: the language's own name, else the stream's number from 1.
CString StreamText(LCID language, ULONG stream);

}  // namespace zanti::pages::tv::dvd
