// RecordProfile_test.cpp: what each record block asks the writer for, read from its layout.
#include "outside/engine/media/RecordProfile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "outside/testing/TempFolder.h"

namespace zoutside::engine {
namespace {

// Builds a block with only the listed fields set, at offsets counted from the block's start as
// ParamAt reads them. Fields left out keep what RecordParams starts with, which is how rows reach
// the default values.
RecordParams Block(int32_t formatId, std::initializer_list<std::pair<size_t, int32_t>> fields) {
  RecordParams p;
  p.formatId = formatId;
  for (const auto& [offset, value] : fields) p.SetParamAt(offset, value);
  return p;
}

// Standard definition is shown at 4:3 (16:9 when the source is wide) whatever its pixel count;
// high definition and square-pixel sizes keep square pixels.
TEST(PixelAspectOf, GivesEachPictureItsDisplayShape) {
  struct Case {
    int width, height;
    bool wide;
    Aspect display, pixel;
  };
  // Expected pixel shapes follow display * height / width: 352x240 at 4:3 is 960 / 1056, or 10:11
  // after dividing by 96. The 720x576 size appears twice to show that the wide flag alone changes
  // both shapes.
  const Case cases[] = {
      {720, 576, false, {4, 3}, {16, 15}}, {720, 480, false, {4, 3}, {8, 9}},  {352, 240, false, {4, 3}, {10, 11}},
      {352, 288, false, {4, 3}, {12, 11}}, {480, 576, false, {4, 3}, {8, 5}},  {720, 576, true, {16, 9}, {64, 45}},
      {320, 240, false, {4, 3}, {1, 1}},   {1920, 1080, false, {16, 9}, {1, 1}}, {1280, 720, true, {16, 9}, {1, 1}},
  };
  for (const Case& c : cases) {
    // The expectations do not stop the loop, so the trace tells which size a failure belongs to.
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.wide ? " wide" : ""));
    const Aspect display = DisplayAspectOf(c.width, c.height, c.wide);
    EXPECT_EQ(display.num, c.display.num);
    EXPECT_EQ(display.den, c.display.den);
    // Takes the computed display shape, not the expected one, so the two functions are tested
    // chained together.
    const Aspect pixel = PixelAspectOf(c.width, c.height, display);
    EXPECT_EQ(pixel.num, c.pixel.num);
    EXPECT_EQ(pixel.den, c.pixel.den);
  }
}

TEST(ProfileOfParams, EachFormatReadsItsLayout) {
  struct Case {
    const char* name;
    RecordParams params;
    const char* muxer;
    const char* video;
    int width, height, fpsNum;
    int64_t videoRate;
    const char* audio;
    int sampleRate;
    int64_t audioRate;
  };
  // Several rows ask for values the format overrides: the VCD row's 720x576 at 8000 kbit/s must
  // come out as 352x288 at 1,150,000, and the DVD row's width of 704 as 720 with 12,000 kbit/s cut
  // to 9,000,000. Rows that leave out the audio fields check the defaults or the fixed rates.
  const Case cases[] = {
      {"MPEG-2 at 480 lines", Block(1, {{524, 720}, {528, 480}, {540, 5000}, {564, 48000}, {568, 224}}), "vob",
       "mpeg2video", 720, 480, 30000, 5'000'000, "mp2", 48000, 224'000},
      {"MPEG-1 at 288 lines", Block(0, {{524, 352}, {528, 288}, {540, 1152}, {564, 44100}, {568, 192}}), "mpeg",
       "mpeg1video", 352, 288, 25, 1'152'000, "mp2", 44100, 192'000},
      {"VCD keeps the disc's size and rates", Block(2, {{524, 720}, {528, 576}, {540, 8000}, {564, 48000}}), "vcd",
       "mpeg1video", 352, 288, 25, 1'150'000, "mp2", 44100, 224'000},
      {"SVCD", Block(3, {{524, 480}, {528, 480}, {540, 2200}, {564, 44100}, {568, 224}}), "svcd", "mpeg2video", 480,
       480, 30000, 2'200'000, "mp2", 44100, 224'000},
      {"DVD caps the video rate", Block(4, {{524, 704}, {528, 576}, {540, 12000}}), "dvd", "mpeg2video", 720, 576,
       25, 9'000'000, "mp2", 48000, 224'000},
      {"audio only", Block(6, {{524, 720}, {528, 480}, {564, 44100}, {568, 128}}), "mp2", "", 0, 0, 25, 0, "mp2",
       44100, 128'000},
      {"H.264 with its rate codes", Block(9, {{524, 640}, {528, 480}, {548, 2500}, {572, 8}, {584, 7}}), "mp4",
       "libx264", 640, 480, 30000, 2'500'000, "aac", 44100, 128'000},
      {"an id above 10: the transport stream", Block(11, {}), "mpegts", "mpeg2video", 720, 576, 25, 8'000'000, "mp2",
       48000, 192'000},
      {"a negative id counts as above 10", Block(-1, {}), "mpegts", "mpeg2video", 720, 576, 25, 8'000'000, "mp2",
       48000, 192'000},
      {"a custom Windows Media profile the manager lacks", Block(10, {}), "asf", "wmv2", 320, 240, 25, 500'000,
       "wmav2", 44100, 64'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordProfile p;
    std::string why;
    // Stops the test on a refusal, because the profile would still hold its defaults and the
    // checks below would report misleading differences.
    ASSERT_TRUE(ProfileOfParams(c.params, &p, &why)) << why;
    EXPECT_EQ(p.muxer, c.muxer);
    EXPECT_EQ(p.videoCodec, c.video);
    // Size, frame rate and video rate are compared only where the row names a video encoder.
    if (*c.video) {
      EXPECT_EQ(p.width, c.width);
      EXPECT_EQ(p.height, c.height);
      EXPECT_EQ(p.fpsNum, c.fpsNum);
      EXPECT_EQ(p.videoBitRate, c.videoRate);
    }
    EXPECT_EQ(p.audioCodec, c.audio);
    EXPECT_EQ(p.sampleRate, c.sampleRate);
    EXPECT_EQ(p.audioBitRate, c.audioRate);
  }
}

TEST(ProfileOfParams, RefusalsNameTheField) {
  struct Case {
    RecordParams params;
    const char* reason;
  };
  // Each block has one bad field, so the reason can only come from that field. The second row
  // leaves the size out: it falls back to 720x480, passes the size check and so reaches the audio
  // check.
  const Case cases[] = {
      {Block(1, {{524, 100000}, {528, 480}}), "picture size"},
      {Block(1, {{564, 200000}}), "audio"},
      {Block(7, {{536, 44100}, {540, 12}, {544, 2}}), "12-bit PCM"},
  };
  for (const Case& c : cases) {
    RecordProfile p;
    // A marker that shows whether a refused block wrote to the caller's profile.
    p.muxer = "untouched";
    std::string why;
    EXPECT_FALSE(ProfileOfParams(c.params, &p, &why));
    // Looks for a part of the text, since ProfileOfParams puts the format id in front of the
    // reason.
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(p.muxer, "untouched");
  }
}

TEST(RecordFileNames, PartsAndFreeNames) {
  EXPECT_EQ(PartFileName("/r/show.mpg", 1), "/r/show.mpg");
  EXPECT_EQ(PartFileName("/r/show.mpg", 2), "/r/show_2.mpg");
  // A name without an extension gets the number at its end.
  EXPECT_EQ(PartFileName("/r/show", 12), "/r/show_12");
  testing::TempFolder tmp;
  const std::string path = tmp.File("a.ts");
  // Asked before any file exists, so the path comes back unchanged.
  EXPECT_EQ(FreeFileName(path), path);
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // next call looks for it. With "a.ts" and "a_2.ts" both taken, the search must go on to 3.
  std::ofstream(path) << "x";
  std::ofstream(tmp.File("a_2.ts")) << "x";
  EXPECT_EQ(FreeFileName(path), tmp.File("a_3.ts"));
}

}  // namespace
}  // namespace zoutside::engine
