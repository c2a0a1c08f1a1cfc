// AboutText.cpp: the about page's text rules.
#include "ui/pages/settings/AboutText.h"

#include <algorithm>
#include <cwctype>

namespace zanti::settings {

// Prepares the about page's texts and line positions as plain data, with text sizes coming from a
// callback instead of a window. MakerDrivers filters the driver list and adds version texts;
// BuildAboutLines wraps long descriptions and stacks the lines downwards; ScrollAboutLines then
// shifts those rectangles one step at a time, using the wrap limit worked out during the build.
// IsWebLink is independent of the layout and judges a link by its text alone.
std::wstring DriverVersionText(ULONGLONG version) {
  const auto part = [version](int shift) { return std::to_wstring((version >> shift) & 0xFFFF); };
  return part(48) + L"." + part(32) + L"." + part(16) + L"." + part(0);
}

// The search is case-sensitive, so a description with "zantivo" in lower case does not match.
bool IsMakerDriver(const std::wstring& description) {
  return description.find(L"Zantivo") != std::wstring::npos || description.find(L"ZantiTV") != std::wstring::npos;
}

std::vector<AboutDriver> MakerDrivers(const std::vector<MediaDriverInfo>& drivers, const std::wstring& prefix) {
  std::vector<AboutDriver> out;
  for (const MediaDriverInfo& d : drivers) {
    if (IsMakerDriver(d.description)) out.push_back({d.description, prefix + L" " + DriverVersionText(d.version)});
  }
  return out;
}

std::vector<std::wstring> WrapText(const std::wstring& text, int limit, const MeasureText& measure) {
  std::vector<std::wstring> pieces;
  std::wstring current;
  size_t pos = 0;
  // The bound is inclusive so that an empty text still runs once; after the last word pos becomes
  // size + 1 and ends the loop.
  while (pos <= text.size()) {
    size_t space = text.find(L' ', pos);
    if (space == std::wstring::npos) space = text.size();
    const std::wstring word = text.substr(pos, space - pos);
    const std::wstring joined = current.empty() ? word : current + L" " + word;
    // The first word of a piece is taken without measuring, which is why an overlong word stays
    // whole instead of looping or leaving an empty piece.
    if (!current.empty() && measure(joined).cx > limit) {
      pieces.push_back(current);
      current = word;
    } else {
      current = joined;
    }
    pos = space + 1;
  }
  if (!current.empty() || pieces.empty()) pieces.push_back(current);
  return pieces;
}

AboutLines BuildAboutLines(const std::vector<AboutDriver>& drivers, const std::wstring& link1,
                           const std::wstring& link2, const AboutLayout& layout, const MeasureText& measure) {
  AboutLines out;
  int y = layout.textY;
  const auto add = [&](const std::wstring& text, int gap) {
    const SIZE size = measure(text);
    out.lines.push_back({text, RECT{layout.textX, y, layout.textX + size.cx + 50, y + size.cy}});
    y += size.cy + gap;
  };
  for (const AboutDriver& d : drivers) {
    if (layout.textX + measure(d.description).cx + 50 > layout.rightLimit) {
      for (const std::wstring& piece : WrapText(d.description, layout.rightLimit - layout.textX, measure)) add(piece, 5);
    } else {
      add(d.description, 5);
    }
    add(d.version, 24);
  }
  add(L" ", 24);
  add(link1, 5);
  add(link2, 24);
  // y already includes the gap of 24 after the last link, so scrolling can begin slightly before
  // the text itself passes the window's bottom.
  out.scrolling = layout.windowBottom < y;
  // With nameY 30, reentryBase 0, pictureHeight 600 and y at 373 the limit is 30 + 580 - 373 - 100
  // = 137; a long list would go negative and is held at 0.
  out.wrapLimit = std::max(0, layout.nameY + (layout.reentryBase + layout.pictureHeight - 20) - y - 100);
  return out;
}

void ScrollAboutLines(std::vector<AboutLine>& lines, int wrapLimit, int reentryTop) {
  for (AboutLine& line : lines) {
    line.rect.top -= 1;
    line.rect.bottom -= 1;
    // A top equal to the limit stays. The height is taken before top is overwritten, or the line
    // would change size on re-entry.
    if (line.rect.top < wrapLimit) {
      const LONG height = line.rect.bottom - line.rect.top;
      line.rect.top = reentryTop;
      line.rect.bottom = reentryTop + height;
    }
  }
}

bool IsWebLink(const std::wstring& link) {
  std::wstring lower(link.size(), L' ');
  // Only the copy is lowered, for the scheme comparison; it has the same length, so the host
  // offset found in it also fits link.
  std::transform(link.begin(), link.end(), lower.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  size_t host = 0;
  if (lower.rfind(L"https://", 0) == 0) host = 8;
  else if (lower.rfind(L"http://", 0) == 0) host = 7;
  else return false;
  if (link.size() <= host || link[host] == L'/') return false;
  return std::none_of(link.begin(), link.end(), [](wchar_t c) { return c <= L' ' || c == 0x7F; });
}

}  // namespace zanti::settings
