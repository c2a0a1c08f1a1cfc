// OsdFormats.cpp: the format and audio-mode texts of the page's displays.
#include "ui/pages/framework/OsdFormats.h"

#include <cstdlib>

namespace zanti::pages {

namespace {

constexpr int kSizeSlack = 16;
constexpr LONG kHighestModeBit = 0x40;
constexpr LONG kLanguageBits = kAudioLangA | kAudioLangB | kAudioLangC;

bool About(int value, int size) { return std::abs(value - size) <= kSizeSlack; }

// The 480- or 576-line rule: enhanced only for a progressive picture at 50 or more.
VideoClassTexts StandardLines(bool progressive, int64_t rate, LPCWSTR progressiveScan, LPCWSTR interlacedScan) {
  if (progressive && rate >= 50) return {L"EDTV", progressiveScan};
  return {L"SDTV", progressive ? progressiveScan : interlacedScan};
}

// A language text by the mode's A, B or C bit; keep when the mode has none of them.
int LanguageText(LONG mode, int a, int b, int c, int keep) {
  if (mode & kAudioLangA) return a;
  if (mode & kAudioLangB) return b;
  if (mode & kAudioLangC) return c;
  return keep;
}

int MonoStereoText(LONG mode) {
  if (mode & kAudioMono) return 238;
  if (mode & kAudioStereo) return 239;
  return 0;
}

}  // namespace

VideoClassTexts ClassifyVideo(int width, int height, bool progressive, int64_t rate) {
  if ((About(width, 1920) || About(width, 1440) || About(width, 1280)) && About(height, 1080)) {
    return {L"HDTV", progressive ? L"1080p" : L"1080i"};
  }
  if (About(width, 1280) && About(height, 720) && progressive) return {L"HDTV", L"720p"};
  if (About(width, 720) && About(height, 576)) return StandardLines(progressive, rate, L"576p", L"576i");
  if (About(width, 720) && About(height, 480)) return StandardLines(progressive, rate, L"480p", L"480i");
  if (About(height, 480)) return {L"SDTV", progressive ? L"480p" : L"480i"};
  return {};
}

LONG NextAnalogAudioMode(LONG current, LONG offered, bool offeredKnown) {
  if (!offeredKnown || current <= 0) return 0;
  // One full cycle through the seven bits at most: a current value of several bits never
  // comes round again, and must not keep the search going.
  LONG mode = current << 1;
  for (int step = 0; step < 8; ++step) {
    if (mode > kHighestModeBit) mode = 1;
    if (mode == current) return 0;
    if (mode & offered) return mode;
    mode <<= 1;
  }
  return 0;
}

AudioModeTextIds AnalogAudioModeTexts(LONG current, LONG next, int standard) {
  AudioModeTextIds ids{MonoStereoText(current), MonoStereoText(next)};
  switch (standard) {
    case 0:
      if (current & kAudioLangB) ids.current = 297;
      if (next & kAudioLangB) ids.next = 297;
      break;
    case 1:
      if (current & kLanguageBits) ids.current = LanguageText(current, 300, 301, 302, ids.current);
      ids.next = LanguageText(next, 300, 301, 302, ids.next);
      break;
    case 2:
      ids.current = LanguageText(current & (kAudioLangA | kAudioLangB), 298, 299, 0, ids.current);
      ids.next = LanguageText(next & (kAudioLangA | kAudioLangB), 298, 299, 0, ids.next);
      break;
    case 3:
      if (current & kLanguageBits) ids.current = LanguageText(current, 298, 299, 303, ids.current);
      ids.next = LanguageText(next, 298, 299, 303, ids.next);
      break;
    default:
      break;
  }
  return ids;
}

CString FormatSkinNumber(const CString& pattern, int n) {
  CString number;
  number.Format(L"%d", n);
  const int at = pattern.Find(L"%d");
  if (at < 0) return pattern + L" " + number;
  return pattern.Left(at) + number + pattern.Mid(at + 2);
}

}  // namespace zanti::pages
