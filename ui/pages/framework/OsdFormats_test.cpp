// OsdFormats_test.cpp: the picture classes by size and scan, the analog audio mode that comes
// next, the audio-mode texts of each audio standard and the numbered skin texts.
#include "ui/pages/framework/OsdFormats.h"

#include <gtest/gtest.h>

namespace {

using namespace zanti::pages;

TEST(ClassifyVideo, SizesWithinSixteenPixelsPickTheirClassAndScan) {
  const struct {
    int width, height;
    bool progressive;
    int64_t rate;
    const wchar_t* format;
    const wchar_t* scan;
  } cases[] = {
      {1920, 1080, false, 25, L"HDTV", L"1080i"},
      {1920, 1088, false, 25, L"HDTV", L"1080i"},
      {1440, 1080, false, 25, L"HDTV", L"1080i"},
      {1280, 1080, true, 50, L"HDTV", L"1080p"},
      {1280, 720, true, 50, L"HDTV", L"720p"},
      {1280, 720, false, 50, L"", L""},  // no rule for interlaced 720 lines
      {704, 480, true, 60, L"EDTV", L"480p"},
      {704, 480, true, 30, L"SDTV", L"480p"},
      {720, 480, false, 60, L"SDTV", L"480i"},
      {640, 480, true, 60, L"SDTV", L"480p"},  // any width with 480 lines
      {720, 576, true, 50, L"EDTV", L"576p"},
      {720, 576, true, 25, L"SDTV", L"576p"},
      {720, 576, false, 25, L"SDTV", L"576i"},
      {736, 592, false, 25, L"SDTV", L"576i"},
      {737, 576, false, 25, L"", L""},
      {352, 288, false, 25, L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.progressive ? "p" : "i") << c.rate);
    const VideoClassTexts texts = ClassifyVideo(c.width, c.height, c.progressive, c.rate);
    EXPECT_EQ(texts.format, CString(c.format));
    EXPECT_EQ(texts.scan, CString(c.scan));
  }
}

TEST(NextAnalogAudioMode, TheNextOfferedBitWrapsAtSixtyFourAndEndsAfterOneCycle) {
  const struct {
    const char* name;
    LONG current, offered;
    bool known;
    LONG next;
  } cases[] = {
      {"mono to stereo", kAudioMono, kAudioMono | kAudioStereo, true, kAudioStereo},
      {"stereo wraps to mono", kAudioStereo, kAudioMono | kAudioStereo, true, kAudioMono},
      {"skips what is not offered", kAudioMono, kAudioMono | kAudioLangB, true, kAudioLangB},
      {"language C wraps", kAudioLangC, kAudioMono | kAudioLangC, true, kAudioMono},
      {"only the current one offered", kAudioStereo, kAudioStereo, true, 0},
      {"offered modes unreadable", kAudioMono, kAudioStereo, false, 0},
      {"no current mode", 0, kAudioStereo, true, 0},
      // Several bits never come round again; the search still ends.
      {"stereo with language A", kAudioStereo | kAudioLangA, kAudioMono, true, kAudioMono},
      {"several bits, nothing offered", kAudioStereo | kAudioLangA, 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NextAnalogAudioMode(c.current, c.offered, c.known), c.next);
  }
}

TEST(AnalogAudioModeTexts, EachStandardNamesItsLanguages) {
  const struct {
    const char* name;
    LONG current, next;
    int standard;
    int currentText, nextText;
  } cases[] = {
      {"mono to stereo, no standard", kAudioMono, kAudioStereo, -1, 238, 239},
      {"standard 0, language B", kAudioStereo | kAudioLangB, kAudioMono, 0, 297, 238},
      {"standard 0, next B", kAudioMono, kAudioLangB, 0, 238, 297},
      {"standard 1, A to B", kAudioLangA, kAudioLangB, 1, 300, 301},
      {"standard 1, C to stereo", kAudioLangC, kAudioStereo, 1, 302, 239},
      {"standard 2, A to B", kAudioLangA, kAudioLangB, 2, 298, 299},
      {"standard 2, C keeps mono", kAudioMono | kAudioLangC, kAudioLangC, 2, 238, 0},
      {"standard 3, C", kAudioLangC, kAudioLangA, 3, 303, 298},
      {"no next mode", kAudioStereo, 0, 3, 239, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioModeTextIds ids = AnalogAudioModeTexts(c.current, c.next, c.standard);
    EXPECT_EQ(ids.current, c.currentText);
    EXPECT_EQ(ids.next, c.nextText);
  }
}

TEST(FormatSkinNumber, OnlyTheFirstNumberIsFilledIn) {
  const struct {
    const wchar_t* pattern;
    int n;
    const wchar_t* text;
  } cases[] = {
      {L"Audio %d", 2, L"Audio 2"},
      {L"%d. Audio", 1, L"1. Audio"},
      {L"Audio", 3, L"Audio 3"},
      {L"%s %d %d", 4, L"%s 4 %d"},  // other conversions stay text
      {L"", 5, L" 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << CString(c.pattern).GetString());
    EXPECT_EQ(FormatSkinNumber(c.pattern, c.n), CString(c.text));
  }
}

}  // namespace
