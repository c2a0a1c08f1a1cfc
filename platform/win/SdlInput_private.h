// SdlInput_private.h: SDL2's events as the input events of the window layer, in the form
// Windows gives them: virtual keys that follow the layout for letters and digits, set-1 scan
// codes with the extended bit, characters from the desktop's text, AltGr as Ctrl+Alt, the X
// buttons and both wheels. A pure function of the events, so it is tested without a display.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/win/ScreenBackend.h"

namespace zplatform::win {

struct SdlInputContext {
  // The window's size and the screen's, to map mouse positions (the screen is scaled to fit
  // the window, centred, keeping its shape).
  int windowWidth = 0;
  int windowHeight = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  // The desktop's layout makes the right Alt key AltGr (third level), as most European
  // layouts do.
  bool rightAltIsAltGr = false;
};

// Translates one batch of events, in order: a key's text follows its key event within a batch,
// and a focus gain that comes with a click is told as activation by that click.
void TranslateSdlEvents(const SDL_Event* events, size_t count, const SdlInputContext& context,
                        std::vector<InputEvent>& out);

}  // namespace zplatform::win
