// AboutText.h: the about page's texts without a window: driver version texts, word wrap, the
// scrolling lines and which addresses the links may open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/sys/DriverList.h"

namespace zanti::settings {

// Width and height of a text in design pixels, as the page's font gives them.
using MeasureText = std::function<SIZE(const std::wstring&)>;

struct AboutDriver {
  std::wstring description;
  std::wstring version;  // "Driver version 1.2.3.4"
};

struct AboutLine {
  std::wstring text;
  RECT rect;
};

// "a.b.c.d" of the four 16-bit parts, the most significant first.
std::wstring DriverVersionText(ULONGLONG version);
// Only the maker's drivers are shown (their descriptions name the card family).
bool IsMakerDriver(const std::wstring& description);
// The maker's drivers of the list, each with prefix + its version text.
std::vector<AboutDriver> MakerDrivers(const std::vector<MediaDriverInfo>& drivers, const std::wstring& prefix);

// The text broken at spaces into pieces no wider than limit; a word wider than limit stays one
// piece; the spaces at the breaks are dropped.
std::vector<std::wstring> WrapText(const std::wstring& text, int limit, const MeasureText& measure);

struct AboutLayout {
  int textX = 551;
  int textY = 0;      // top of the first driver line
  int rightLimit = 0; // texts reaching past it are wrapped
  int windowBottom = 0;
  int nameY = 0;
  int reentryBase = 0;
  int pictureHeight = 0;
};

struct AboutLines {
  std::vector<AboutLine> lines;
  bool scrolling = false;  // the lines reach below the window
  int wrapLimit = 0;       // a line whose top goes above it re-enters at the bottom
};

// The driver lines (descriptions wrapped), each followed by its version line, then a blank line
// and the two link captions.
AboutLines BuildAboutLines(const std::vector<AboutDriver>& drivers, const std::wstring& link1,
                           const std::wstring& link2, const AboutLayout& layout, const MeasureText& measure);
// One scroll step: every line up by 1; a line above the wrap limit re-enters with its top at
// reentryTop.
void ScrollAboutLines(std::vector<AboutLine>& lines, int wrapLimit, int reentryTop);

// Only plain http and https addresses may go to the desktop's URL opener: no other scheme, no
// spaces or control characters, a host after the scheme.
bool IsWebLink(const std::wstring& link);

}  // namespace zanti::settings
