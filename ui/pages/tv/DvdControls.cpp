// DvdControls.cpp: the live page's DVD rules.
#include "ui/pages/tv/DvdControls.h"

#include <algorithm>

#include "platform/sys/Locale.h"

namespace zanti::pages::tv::dvd {

// Converts slider seconds to time codes and back, places the slider, and maps panel choices and
// streams to menus and texts; the functions share no state.
int Seconds(const DVD_HMSF_TIMECODE& time) { return time.bHours * 3600 + time.bMinutes * 60 + time.bSeconds; }

DVD_HMSF_TIMECODE TimeCode(int seconds) {
  constexpr int kLast = 255 * 3600 + 59 * 60 + 59;
  // Without the clamp 999999 s would be 277 hours and wrap to 21 in the BYTE; it becomes
  // 255:59:59.
  const int p = std::clamp(seconds, 0, kLast);
  return DVD_HMSF_TIMECODE{static_cast<BYTE>(p / 3600), static_cast<BYTE>((p / 60) % 60), static_cast<BYTE>(p % 60), 0};
}

int SliderTop(int aspect) {
  constexpr int kTops[4] = {788, 788, 590, 670};
  return kTops[aspect >= 0 && aspect < 4 ? aspect : 0];
}

bool MenuOfChoice(int choice, DVD_MENU_ID* menu) {
  // The choice is added to DVD_MENU_Title, so rows must keep the enum's order; on false *menu
  // stays untouched.
  if (choice < 0 || choice > 5) return false;
  *menu = static_cast<DVD_MENU_ID>(choice + DVD_MENU_Title);
  return true;
}

CString StreamText(LCID language, ULONG stream) {
  wchar_t name[128] = {};
  if (language != 0 && ::GetLocaleInfoW(language, LOCALE_SNATIVELANGNAME, name, 128) > 0 && name[0] != 0)
    return CString(name);
  CString text;
  text.Format(L"%lu", static_cast<unsigned long>(stream) + 1);
  return text;
}

}  // namespace zanti::pages::tv::dvd
