// IrProfile_test.cpp: the profile format, its bad lines and caps, and the profiles beside the
// program.
#include "outside/services/irblaster/IrProfile.h"

#include <gtest/gtest.h>

using zoutside::irblaster::IrProfile;
using zoutside::irblaster::ParseIrProfile;

TEST(ParseIrProfile, KeysWithAndWithoutCodes) {
  IrProfile p;
  ASSERT_TRUE(ParseIrProfile("ZANTIIR PROFILE 1\nname Box One\nremote box-1\nkey 5 KEY_5 0x20DFA857\nkey OK KEY_OK\n", &p));
  EXPECT_EQ(p.name, "Box One");
  EXPECT_EQ(p.remote, "box-1");
  ASSERT_EQ(p.keys.size(), 2u);
  EXPECT_EQ(p.keys.at("5").button, "KEY_5");
  EXPECT_EQ(p.keys.at("5").code, 0x20DFA857u);
  EXPECT_EQ(p.keys.at("OK").code, 0u);
}

TEST(ParseIrProfile, EachBadLineIsSkippedAndCounted) {
  const char* bad[] = {"key 5", "key 5 KEY five", "key 5 KEY;5", "key 5 KEY_5 0xZZ", "key 5 KEY_5 -1",
                       "key 5 KEY_5 12 13", "remote two words", "remote a\x01", "name ", "send 5"};
  for (const char* line : bad) {
    IrProfile p;
    ASSERT_TRUE(ParseIrProfile(std::string("ZANTIIR PROFILE 1\nremote r\nkey 1 KEY_1\n") + line + "\n", &p)) << line;
    EXPECT_EQ(p.skippedLines, 1) << line;
    EXPECT_EQ(p.keys.size(), 1u) << line;
    EXPECT_EQ(p.remote, "r") << line;
  }
  std::string many = "ZANTIIR PROFILE 1\nremote r\n";
  for (int i = 0; i < 200; ++i) many += "key K" + std::to_string(i) + " B\n";
  IrProfile p;
  ASSERT_TRUE(ParseIrProfile(many, &p));
  EXPECT_EQ(p.keys.size(), zoutside::irblaster::kMaxProfileKeys);
  EXPECT_EQ(p.skippedLines, 200 - static_cast<int>(zoutside::irblaster::kMaxProfileKeys));
}

TEST(ParseIrProfile, NotAProfileWithoutTheFirstLineOrARemote) {
  for (const char* text : {"", "remote r\n", "ZANTIIR PROFILE 2\nremote r\n", "ZANTIIR PROFILE 1\nkey 1 KEY_1\n"}) {
    IrProfile p;
    p.skippedLines = 5;
    EXPECT_FALSE(ParseIrProfile(text, &p)) << text;
    EXPECT_EQ(p.skippedLines, 5);
  }
}

TEST(LoadIrProfile, TheProfilesBesideTheProgramLoadCleanly) {
  IrProfile p;
  ASSERT_TRUE(zoutside::irblaster::LoadIrProfile(ZANTI_TEST_BIN_DIR "/irblaster/generic-stb.irp", &p));
  EXPECT_EQ(p.skippedLines, 0);
  for (const char* key : {"0", "9", "OK", "SEP", "100", "POWER", "CHUP", "CHDOWN", "STBRec"}) {
    EXPECT_EQ(p.keys.count(key), 1u) << key;
  }
}

// Raw codes are 32 bits: codes with the top bit set (common for many remotes' protocols) keep
// their key.
TEST(ParseIrProfile, CodesUseAllThirtyTwoBits) {
  struct Case {
    const char* code;
    uint32_t want;
  } cases[] = {{"0x7FFFFFFF", 0x7FFFFFFFu}, {"0x80000000", 0x80000000u}, {"0xE0E040BF", 0xE0E040BFu},
               {"0xFFFFFFFF", 0xFFFFFFFFu}, {"4", 4u}};
  for (const Case& c : cases) {
    IrProfile p;
    ASSERT_TRUE(ParseIrProfile(std::string("ZANTIIR PROFILE 1\nremote r\nkey POWER KEY_POWER ") + c.code + "\n", &p));
    EXPECT_EQ(p.skippedLines, 0) << c.code;
    ASSERT_EQ(p.keys.count("POWER"), 1u) << c.code;
    EXPECT_EQ(p.keys.at("POWER").code, c.want) << c.code;
  }
}
