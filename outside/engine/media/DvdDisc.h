// DvdDisc.h: the structure of an unencrypted DVD folder (VIDEO_TS), read from its information
// files: titles with their chapters, angles, audio and sub-picture streams (languages) and
// running time, and the title menu with its buttons. What the DVD graph's information answers
// rest on. Any thread; no state.
#pragma once

#include <string>
#include <vector>

#include "outside/engine/boundary/Export.h"

namespace zoutside::engine {

struct DvdTitle {
  int chapters = 0;
  int angles = 1;
  double seconds = 0;                  // the first programme chain's playing time
  std::vector<std::string> audio;      // a language code per audio stream ("" when unset)
  std::vector<std::string> subpictures;
};

// A menu button: the buttons (from 1) the four directions move to, the title it plays (0 for a
// command that plays no title), and where it lies in the menu picture (pixels, ends included).
struct DvdButton {
  int up = 0, down = 0, left = 0, right = 0;
  int title = 0;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

struct DvdDisc {
  std::vector<DvdTitle> titles;      // title n is titles[n - 1]
  bool titleMenu = false;            // the disc has a title menu
  std::vector<DvdButton> menuButtons;  // its buttons, button n is menuButtons[n - 1]
  int menuWidth = 720, menuHeight = 576;  // the menu picture's size, in which the buttons lie
};

// Reads the folder holding VIDEO_TS (or VIDEO_TS itself). False, with the reason, for a
// folder without a readable VIDEO_TS.IFO or with damaged information files.
ZOUTSIDE_API bool ReadDvdFolder(const std::string& folder, DvdDisc* out, std::string* reason);

}  // namespace zoutside::engine
