// RemoteInput_test.cpp: lircd's lines becoming one down and one up per press (with explicit
// times), and the injection requests.
#include "outside/services/remote/RemoteInput.h"

#include <gtest/gtest.h>

using zoutside::remote::KeyEvent;
using zoutside::remote::KeyMap;
using zoutside::remote::LircDecoder;

namespace {

KeyMap Map() {
  KeyMap m;
  m.buttons = {{"KEY_UP", 15}, {"KEY_DOWN", 16}};
  return m;
}

std::string Line(const char* button, int repeat) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "0000000000001234 %02x %s tv-remote\n", repeat, button);
  return buf;
}

}  // namespace

TEST(LircDecoder, PressWithRepeatsIsOneDownAndOneUp) {
  LircDecoder d;
  const KeyMap map = Map();
  std::vector<KeyEvent> out;
  d.Feed(Line("KEY_UP", 0), map, 1000, &out);
  d.Feed(Line("KEY_UP", 1), map, 1110, &out);
  d.Feed(Line("KEY_UP", 2), map, 1220, &out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{{15, true}}));
  EXPECT_EQ(d.MillisecondsToDeadline(1300), 120);
  d.Expire(1419, &out);
  EXPECT_EQ(out.size(), 1u);
  d.Expire(1420, &out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{{15, true}, {15, false}}));
  EXPECT_EQ(d.MillisecondsToDeadline(1500), -1);
}

TEST(LircDecoder, AnotherButtonOrAFreshPressReleasesTheHeldOne) {
  LircDecoder d;
  const KeyMap map = Map();
  std::vector<KeyEvent> out;
  d.Feed(Line("KEY_UP", 0) + Line("KEY_DOWN", 0) + Line("KEY_DOWN", 0), map, 0, &out);
  EXPECT_EQ(out, (std::vector<KeyEvent>{{15, true}, {15, false}, {16, true}, {16, false}, {16, true}}));
  out.clear();
  d.Feed(Line("KEY_MENU", 0), map, 10, &out);  // not in the map: releases, starts nothing
  d.Feed(Line("KEY_UP", 3), map, 20, &out);    // a repeat without its first line
  EXPECT_EQ(out, (std::vector<KeyEvent>{{16, false}}));
}

TEST(LircDecoder, LinesArriveSplitAndRepliesAndDamageAreIgnored) {
  LircDecoder d;
  const KeyMap map = Map();
  std::vector<KeyEvent> out;
  const std::string line = Line("KEY_UP", 0);
  d.Feed(line.substr(0, 7), map, 0, &out);
  EXPECT_TRUE(out.empty());
  d.Feed(line.substr(7), map, 0, &out);
  EXPECT_EQ(out.size(), 1u);
  d.ReleaseHeld(&out);
  out.clear();
  d.Feed("BEGIN\nSEND_ONCE tv KEY_UP\n" + Line("KEY_UP", 0) + "SUCCESS\nEND\n", map, 0, &out);
  EXPECT_TRUE(out.empty());
  const char* bad[] = {"zz 00 KEY_UP r\n", "1234 00 KEY_UP\n", "1234 00 KEY_UP r extra\n", "1234 0x0 KEY_UP r\n"};
  for (const char* b : bad) d.Feed(b, map, 0, &out);
  d.Feed(std::string(300, 'x'), map, 0, &out);
  d.Feed(std::string(300, 'x') + "\n", map, 0, &out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(d.badLines(), 5);
  d.Feed(Line("KEY_DOWN", 0), map, 0, &out);  // the stream goes on after damage
  EXPECT_EQ(out, (std::vector<KeyEvent>{{16, true}}));
}

TEST(ParseInjectionRequest, RowsOfRequests) {
  struct Row {
    const char* request;
    std::vector<KeyEvent> want;  // empty: refused
  } rows[] = {
      {"press 15", {{15, true}, {15, false}}},
      {"down 1", {{1, true}}},
      {"up 117\n", {{117, false}}},
      {"press 0", {}},
      {"press 118", {}},
      {"press -1", {}},
      {"press", {}},
      {"press 5 6", {}},
      {"jump 5", {}},
      {"PRESS 5", {}},
      {"", {}},
  };
  for (const Row& r : rows) {
    std::vector<KeyEvent> out;
    EXPECT_EQ(zoutside::remote::ParseInjectionRequest(r.request, &out), !r.want.empty()) << r.request;
    EXPECT_EQ(out, r.want) << r.request;
  }
  std::vector<KeyEvent> out;
  EXPECT_FALSE(zoutside::remote::ParseInjectionRequest("press " + std::string(60, '0') + "5", &out));
}
