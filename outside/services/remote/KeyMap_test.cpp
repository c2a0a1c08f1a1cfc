// KeyMap_test.cpp: the key-map format: good entries, each kind of bad line skipped and counted,
// the caps, and the default map beside the program.
#include "outside/services/remote/KeyMap.h"

#include <gtest/gtest.h>

using zoutside::remote::KeyMap;
using zoutside::remote::ParseKeyMap;

TEST(ParseKeyMap, EntriesOfEachKind) {
  KeyMap m;
  ASSERT_TRUE(ParseKeyMap("# c\nZANTIREMOTE KEYMAP 1\nkey VK_MEDIA_PLAY_PAUSE 8\nkey 0x41 117\nkey 66 1\n"
                          "lirc KEY_OK 19\nlircd /run/lirc/lircd\n",
                          &m));
  EXPECT_EQ(m.keys, (std::map<unsigned, int>{{0xB3, 8}, {0x41, 117}, {66, 1}}));
  EXPECT_EQ(m.buttons, (std::map<std::string, int>{{"KEY_OK", 19}}));
  EXPECT_EQ(m.lircdSocket, "/run/lirc/lircd");
  EXPECT_EQ(m.skippedLines, 0);
}

TEST(ParseKeyMap, EachBadLineIsSkippedAndCounted) {
  const char* bad[] = {
      "key VK_MEDIA_PLAY_PAUSE 0",   "key VK_MEDIA_PLAY_PAUSE 118", "key VK_NOPE 8",
      "key 255 8",                   "key 0 8",                     "key 65",
      "key 65 8 9",                  "lirc KEY OK 19",              "lirc KEY/OK 19",
      "lirc AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA 19",
      "lircd relative/path",         "lircd /",                     "macro 1 2",
      "KEY 65 8",
  };
  for (const char* line : bad) {
    KeyMap m;
    ASSERT_TRUE(ParseKeyMap(std::string("ZANTIREMOTE KEYMAP 1\nkey 65 5\n") + line + "\nkey 67 7\n", &m)) << line;
    EXPECT_EQ(m.skippedLines, 1) << line;
    EXPECT_EQ(m.keys.size(), 2u) << line;
    EXPECT_TRUE(m.lircdSocket.empty() || std::string(line).rfind("lircd", 0) != 0) << line;
  }
  KeyMap m;
  ASSERT_TRUE(ParseKeyMap("ZANTIREMOTE KEYMAP 1\nlircd /" + std::string(120, 's') + "\n", &m));
  EXPECT_EQ(m.lircdSocket, "");  // longer than a socket address holds
}

TEST(ParseKeyMap, CapsAndTheFirstLine) {
  std::string text = "ZANTIREMOTE KEYMAP 1\n";
  for (int i = 0; i < 600; ++i) text += "lirc B" + std::to_string(i) + " 5\n";
  text += "key 65 " + std::string(300, ' ') + "5\n";
  KeyMap m;
  ASSERT_TRUE(ParseKeyMap(text, &m));
  EXPECT_EQ(m.buttons.size(), zoutside::remote::kMaxKeyMapEntries);
  EXPECT_EQ(m.skippedLines, 600 - static_cast<int>(zoutside::remote::kMaxKeyMapEntries) + 1);
  for (const char* notAMap : {"", "key 65 5\n", "ZANTIREMOTE KEYMAP 2\nkey 65 5\n"}) {
    KeyMap untouched;
    untouched.skippedLines = 9;
    EXPECT_FALSE(ParseKeyMap(notAMap, &untouched)) << notAMap;
    EXPECT_EQ(untouched.skippedLines, 9);
  }
}

TEST(LoadKeyMap, TheDefaultMapBesideTheProgramLoadsCleanly) {
  KeyMap m;
  ASSERT_TRUE(zoutside::remote::LoadKeyMap(ZANTI_TEST_BIN_DIR "/remote/default.keymap", &m));
  EXPECT_EQ(m.skippedLines, 0);
  EXPECT_EQ(m.keys.at(0xB3), 8);
  EXPECT_EQ(m.buttons.at("KEY_OK"), 19);
  // The sound and transport keys reach the program's codes for them: 26 mute, 27 and 28 volume
  // up and down, 5 stop, 6 rewind, 7 fast forward.
  const struct {
    unsigned vk;
    const char* button;
    int code;
  } sound[] = {{0xAD, "KEY_MUTE", 26}, {0xAF, "KEY_VOLUMEUP", 27}, {0xAE, "KEY_VOLUMEDOWN", 28}, {0xB2, "KEY_STOP", 5},
               {0, "KEY_REWIND", 6},   {0, "KEY_FASTFORWARD", 7}};
  for (const auto& row : sound) {
    if (row.vk != 0) {
      EXPECT_EQ(m.keys.at(row.vk), row.code) << row.button;
    }
    EXPECT_EQ(m.buttons.at(row.button), row.code) << row.button;
  }
  EXPECT_FALSE(zoutside::remote::LoadKeyMap(ZANTI_TEST_BIN_DIR "/remote/missing.keymap", &m));
}
