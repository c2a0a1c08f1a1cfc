// AboutText_test.cpp: driver texts, wrap, the scrolling lines and the link rule.
#include "ui/pages/settings/AboutText.h"

#include <gtest/gtest.h>

namespace zanti::settings {
namespace {

// 10 design pixels per character, 40 high.
SIZE Fixed(const std::wstring& text) { return SIZE{static_cast<LONG>(text.size() * 10), 40}; }

// The second value fills only the top part, showing that it prints as unsigned 65535 and does not
// spill into the others.
TEST(AboutText, DriverVersionTakesFourSixteenBitParts) {
  EXPECT_EQ(DriverVersionText(0x0001000200030004ULL), L"1.2.3.4");
  EXPECT_EQ(DriverVersionText(0xFFFF000000000000ULL), L"65535.0.0.0");
}

// "zantivo lower" is left out because the match is case-sensitive, so two of the four drivers
// remain, in their original order.
TEST(AboutText, OnlyTheMakersDriversAreShown) {
  const std::vector<MediaDriverInfo> drivers = {
      {L"Zantivo Hybrid", 0x0001000000000002ULL}, {L"Other Audio", 1}, {L"zantivo lower", 1}, {L"ZantiTV Stick", 0}};
  const std::vector<AboutDriver> shown = MakerDrivers(drivers, L"Driver version");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].version, L"Driver version 1.0.0.2");
  EXPECT_EQ(shown[1].description, L"ZantiTV Stick");
}

// At 10 pixels per character "aaaa bbbb" is 90 wide and exactly fits a limit of 90. The 21-letter
// word is 210 wide and still stays whole at 50, and an empty text gives one empty piece rather
// than none.
TEST(AboutText, WrapBreaksAtSpaces) {
  struct Case {
    std::wstring text;
    int limit;
    std::vector<std::wstring> pieces;
  } cases[] = {
      {L"short", 100, {L"short"}},
      {L"aaaa bbbb cccc", 90, {L"aaaa bbbb", L"cccc"}},
      {L"aaaa bbbb cccc", 40, {L"aaaa", L"bbbb", L"cccc"}},
      {L"averyveryverylongword tail", 50, {L"averyveryverylongword", L"tail"}},
      {L"", 10, {L""}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.limit, Fixed), c.pieces) << c.limit;
}

// Text starts at 100 and the right limit is 400, which leaves 300 pixels, or 30 characters, for a
// wrapped piece.
AboutLayout Layout(int windowBottom) {
  AboutLayout l;
  l.textX = 100;
  l.textY = 200;
  l.rightLimit = 400;
  l.windowBottom = windowBottom;
  l.nameY = 30;
  l.reentryBase = 0;
  l.pictureHeight = 600;
  return l;
}

TEST(AboutText, LinesOfNoneFewAndManyDrivers) {
  const std::vector<AboutDriver> few = {{L"Zantivo A", L"v 1.0.0.0"}};
  std::vector<AboutDriver> many(12, AboutDriver{L"Zantivo Hybrid with a long name", L"v 2.0.0.0"});

  // Without drivers the blank line and the two links remain. They take 64 + 45 + 64 from 200,
  // ending at 373, above the window's bottom at 600.
  const AboutLines none = BuildAboutLines({}, L"Product", L"Support", Layout(600), Fixed);
  ASSERT_EQ(none.lines.size(), 3u);
  EXPECT_EQ(none.lines[1].text, L"Product");
  EXPECT_EQ(none.lines[1].rect.top, 200 + 40 + 24);
  EXPECT_FALSE(none.scrolling);

  // The driver adds a description line of 45 and a version line of 64, so y ends at 482 and still
  // fits.
  const AboutLines one = BuildAboutLines(few, L"Product", L"Support", Layout(600), Fixed);
  EXPECT_EQ(one.lines.size(), 5u);
  EXPECT_FALSE(one.scrolling);

  const AboutLines lots = BuildAboutLines(many, L"Product", L"Support", Layout(600), Fixed);
  // Each description is wider than the limit: two pieces and the version line per driver.
  EXPECT_EQ(lots.lines.size(), 12u * 3 + 3);
  // The full name has 31 characters, 310 pixels, and must break; without its last word it is 260
  // wide and fits in 300.
  EXPECT_EQ(lots.lines[0].text, L"Zantivo Hybrid with a long");
  EXPECT_EQ(lots.lines[1].text, L"name");
  // Each driver takes 45 + 45 + 64 = 154, so twelve of them and the links end at 2221, far below
  // 600.
  EXPECT_TRUE(lots.scrolling);
  EXPECT_GE(lots.wrapLimit, 0);
}

TEST(AboutText, ScrollMovesUpAndReentersBelow) {
  // After the step the first line's top is 100, equal to the limit, so it stays; the second
  // reaches 99 and re-enters at 500 with its height of 30 kept.
  std::vector<AboutLine> lines = {{L"a", RECT{0, 101, 10, 141}}, {L"b", RECT{0, 100, 10, 130}}};
  ScrollAboutLines(lines, 100, 500);
  EXPECT_EQ(lines[0].rect.top, 100);
  EXPECT_EQ(lines[1].rect.top, 500);
  EXPECT_EQ(lines[1].rect.bottom, 530);
}

// The rejected links cover other schemes, a missing host, a space, a line break and a scheme that
// is not at the very start; the upper-case scheme must pass.
TEST(AboutText, OnlyWebAddressesOpen) {
  struct Case {
    std::wstring link;
    bool ok;
  } cases[] = {
      {L"http://www.example.test/product", true}, {L"HTTPS://support.example.test", true},
      {L"file:///etc/passwd", false},             {L"javascript:alert(1)", false},
      {L"https://", false},                       {L"https:///x", false},
      {L"http://a.test/ --flag", false},          {L"-http://a.test", false},
      {L"", false},                               {L"http://a.test/\nx", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebLink(c.link), c.ok) << std::string(c.link.begin(), c.link.end());
}

TEST(DriverList, SourceGivesTheDriversAndCanBeRemoved) {
  // The source is shared by the whole process, so the previous one is kept and put back at the end
  // for later tests.
  MediaDriverSource previous = SetMediaDriverSource([] { return std::vector<MediaDriverInfo>{{L"Zantivo X", 1}}; });
  EXPECT_EQ(EnumeratePresentMediaDrivers().size(), 1u);
  SetMediaDriverSource({});
  EXPECT_TRUE(EnumeratePresentMediaDrivers().empty());
  SetMediaDriverSource(std::move(previous));
}

}  // namespace
}  // namespace zanti::settings
