// OsdFormats.h: what the page's format and audio displays say: the picture's class and scan
// texts, the analog audio mode that comes next and the skin texts of analog audio modes.
#pragma once

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace zanti::pages {

// The class ("HDTV", "EDTV", "SDTV") and scan ("1080i" ...) of a broadcast picture; both empty
// for a size no rule knows. Sizes match within 16 pixels; rate is the engine's rate value.
struct VideoClassTexts {
  CString format;
  CString scan;
};
VideoClassTexts ClassifyVideo(int width, int height, bool progressive, int64_t rate);

// Analog audio-mode bits as the tuner reports them.
enum AnalogAudioBits : LONG {
  kAudioMono = 0x1,
  kAudioStereo = 0x2,
  kAudioLangA = 0x10,
  kAudioLangB = 0x20,
  kAudioLangC = 0x40,
};

// The next single mode bit after current (1, 2, 4 ... 64, wrapping) that offered has; 0 when
// none is offered, when offered could not be read, or for a current mode without a bit.
LONG NextAnalogAudioMode(LONG current, LONG offered, bool offeredKnown);

// The skin text ids of the current and the next analog mode under the country's audio
// standard (0: no text).
struct AudioModeTextIds {
  int current = 0;
  int next = 0;
};
AudioModeTextIds AnalogAudioModeTexts(LONG current, LONG next, int standard);

// pattern with its first "%d" replaced by n; a pattern without one gets " n" appended. Other
// conversions stay as text, so a skin text cannot make the format read arguments it lacks.
CString FormatSkinNumber(const CString& pattern, int n);

}  // namespace zanti::pages
