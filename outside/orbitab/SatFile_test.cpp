// SatFile_test.cpp: the channel-file parser: what a good line gives, and that each kind of bad
// line is skipped and counted while the rest of the file is kept.
#include "outside/orbitab/SatFile.h"

#include <gtest/gtest.h>

using zoutside::orbitab::ParseSatFile;
using zoutside::orbitab::SatFile;

namespace {

// Feeds whole files as text to the parser and checks both what is kept and how many lines are
// skipped. kSat is the shortest start that lets a CH line count, and the tests append their lines
// to it. The cases go from a full good line through bad lines and caps to files refused as a
// whole.
const std::string kSat = "ORBITAB 1\nSAT 192 Nordsat\n";

// Uses EXPECT_TRUE because ASSERT_TRUE cannot return from a function with a result; after a
// failure the caller goes on with whatever f holds.
SatFile Parse(const std::string& text) {
  SatFile f;
  EXPECT_TRUE(ParseSatFile(text, &f));
  return f;
}

}  // namespace

TEST(ParseSatFile, GoodChannelFillsEveryField) {
  // The header need not be the first bytes: a byte order mark, a comment and an empty line come
  // before it, and the lines end in CR LF.
  SatFile f = Parse(
      "\xEF\xBB\xBF# comment\n\nORBITAB 1\r\nSAT 192 Nordsat 19.2E\r\n"
      "CH kind=1 kind2=10 freq=11836000 pol=v sr=27500 fec=3 vpid=101 apid=102 pcr=103 sid=28106 nid=1 tsid=1101 "
      "scr=1 name=  Channel One  \r\n");
  ASSERT_EQ(f.satellites.size(), 1u);
  EXPECT_EQ(f.satellites[0].name, "Nordsat 19.2E");
  EXPECT_EQ(f.satellites[0].position, 192);
  ASSERT_EQ(f.satellites[0].channels.size(), 1u);
  const auto& c = f.satellites[0].channels[0];
  // The blanks on both sides of the name are gone, while the one inside it stays.
  EXPECT_EQ(c.name, "Channel One");
  const OrbitabEntry& e = c.entry;
  EXPECT_EQ(e.kind, 1);
  EXPECT_EQ(e.kind2, 10);
  EXPECT_EQ(e.frequency, 11836000);
  // The line says "v" in lower case, which gives the same 2 as "V" would.
  EXPECT_EQ(e.polarisation, 2);
  // No key of a CH line sets nameRef, so the parser leaves it at 0.
  EXPECT_EQ(e.nameRef, 0u);
  EXPECT_EQ(e.symbolRate, 27500);
  EXPECT_EQ(e.fec, 3);
  EXPECT_EQ(e.videoPid, 101);
  EXPECT_EQ(e.audioPid, 102);
  EXPECT_EQ(e.pcrPid, 103);
  EXPECT_EQ(e.serviceId, 28106);
  EXPECT_EQ(e.networkId, 1);
  EXPECT_EQ(e.transportStreamId, 1101);
  EXPECT_EQ(e.scrambled, 1);
  EXPECT_EQ(f.skippedLines, 0);
}

TEST(ParseSatFile, EachBadLineIsSkippedAndCounted) {
  const std::string good = "CH freq=11836000 pol=H sr=27500 name=Good\n";
  const char* bad[] = {
      "CH freq=11836000 pol=H sr=27500\n",                    // no name
      "CH freq=11836000 pol=H name=No rate\n",                // a required field missing
      "CH freq=949999 pol=H sr=27500 name=Low\n",             // frequency below range
      "CH freq=30000001 pol=H sr=27500 name=High\n",          // above
      "CH freq=-11836000 pol=H sr=27500 name=Sign\n",         // signed
      "CH freq=1183600000000 pol=H sr=27500 name=Long\n",     // too many digits
      "CH freq=11836000 pol=5 sr=27500 name=Pol\n",           // polarisation out of range
      "CH freq=11836000 pol=X sr=27500 name=Pol\n",           // unknown letter
      "CH freq=11836000 pol=H sr=27500 vpid=8192 name=Pid\n", // PID out of range
      "CH freq=11836000 pol=H sr=27500 sid=65536 name=Sid\n",
      "CH freq=11836000 pol=H sr=27500 scr=2 name=Scr\n",
      "CH freq=11836000 pol=H sr=27500 fec=11 name=Fec\n",
      "CH freq=11836000 freq=11836000 pol=H sr=27500 name=Twice\n",
      "CH freq=11836000 pol=H sr=27500 colour=red name=Unknown key\n",
      "CH freq=11836000 pol=H sr=27500 loose name=Token without value\n",
      "CH freq=11836000 pol=H sr=27500 name=\x01\n",          // control character
      "CH freq=11836000 pol=H sr=27500 name=\xC3\n",          // broken UTF-8
      "CH freq=11836000 pol=H sr=27500 name=\n",              // empty name
      "TP 11836000 H 27500\n",                                // unknown line
  };
  for (const char* line : bad) {
    // The bad line stands between two good ones, so two channels and one skip show that parsing
    // goes on after it and under the same satellite.
    SatFile f = Parse(kSat + good + line + good);
    EXPECT_EQ(f.skippedLines, 1) << line;
    ASSERT_EQ(f.satellites.size(), 1u) << line;
    EXPECT_EQ(f.satellites[0].channels.size(), 2u) << line;
  }
}

TEST(ParseSatFile, CapsOnNamesLinesSatellitesAndEntries) {
  const std::string ch = "CH freq=11836000 pol=H sr=27500 name=";
  // The third name would be just "x" once trimmed; its line is refused for its length alone, since
  // 1100 blanks pass the 1024-byte bound.
  SatFile f = Parse(kSat + ch + std::string(64, 'n') + "\n" + ch + std::string(65, 'n') + "\n" +
                    ch + "x" + std::string(1100, ' ') + "\n");
  EXPECT_EQ(f.satellites[0].channels.size(), 1u);  // 64 characters fit; 65 and an overlong line do not
  EXPECT_EQ(f.skippedLines, 2);

  std::string many = "ORBITAB 1\n";
  // The "<=" makes 257 satellites, one more than the cap of 256, each with one channel.
  for (size_t i = 0; i <= zoutside::orbitab::kMaxSatellites; ++i) many += "SAT 10 S\nCH freq=11836000 pol=H sr=27500 name=c\n";
  f = Parse(many);
  EXPECT_EQ(f.satellites.size(), zoutside::orbitab::kMaxSatellites);
  EXPECT_EQ(f.skippedLines, 2);  // the satellite over the cap and its channel

  std::string full = kSat;
  // Again one more than fits: 8193 channels under a single satellite, of which the last is
  // skipped.
  for (size_t i = 0; i <= zoutside::orbitab::kMaxEntriesPerSatellite; ++i) full += ch + "c\n";
  f = Parse(full);
  EXPECT_EQ(f.satellites[0].channels.size(), zoutside::orbitab::kMaxEntriesPerSatellite);
  EXPECT_EQ(f.skippedLines, 1);
}

TEST(ParseSatFile, ChannelsBeforeAnySatelliteOrUnderABadOneAreSkipped) {
  // The three skipped lines are the orphan channel, the satellite at 3600, one past the highest
  // position, and the channel under it. The good satellite at 0 then ends the skipping, and its
  // channel is kept.
  SatFile f = Parse("ORBITAB 1\nCH freq=11836000 pol=H sr=27500 name=Orphan\nSAT 3600 Too far\n"
                    "CH freq=11836000 pol=H sr=27500 name=Under bad\nSAT 0 Zero\n"
                    "CH freq=11836000 pol=H sr=27500 name=Kept\n");
  ASSERT_EQ(f.satellites.size(), 1u);
  EXPECT_EQ(f.satellites[0].position, 0);
  EXPECT_EQ(f.satellites[0].channels.size(), 1u);
  EXPECT_EQ(f.skippedLines, 3);
}

TEST(ParseSatFile, NotAChannelFileWithoutTheFirstLine) {
  // The fourth text has the right header line, but only after a SAT line, and is refused as well.
  for (const char* text : {"", "# only a comment\n", "ORBITAB 2\nSAT 1 A\n", "SAT 192 Nordsat\nORBITAB 1\n",
                           "\x00\x01\x02"}) {
    SatFile f;
    // A marker value: it must survive, because a refused file leaves the caller's object
    // untouched.
    f.skippedLines = 77;
    EXPECT_FALSE(ParseSatFile(text, &f)) << text;
    EXPECT_EQ(f.skippedLines, 77);
  }
}
