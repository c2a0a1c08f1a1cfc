// GstRecording_test.cpp: every record format from a two-second non-live source, checked with
// ffprobe (container, codecs, picture size, duration, streams) and played back through the
// playback graph's back-end to its end; splitting, pausing and names that never overwrite.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "outside/engine/media/LavWriter.h"
#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/media/RecordProfile.h"
#include "outside/engine/testing/MediaProbe.h"
#include "outside/testing/TempFolder.h"
#include "platform/base/Guid.h"

namespace zoutside::engine {
namespace {

namespace fs = std::filesystem;

// `offset` counts from the start of the whole block, on the same scale as the numbers given to
// SetParamAt, so kParamOffset comes off before indexing `params`. A name field holds 128 UTF-16
// units, or 256 bytes, which is why the two AVI names sit at 568 and 824.
void PutName(RecordParams* p, size_t offset, const std::string& name) {
  le::PutText16(p->params.data() + (offset - RecordParams::kParamOffset), 128, testing::Utf16(name));
}

// The profiles' own defaults for each format.
RecordParams Mpeg(int id, int width, int height, int video, int rate, int audio) {
  RecordParams p;
  p.formatId = id;
  // Bit rates go in as kilobits: audio 224 is expected back from the probe as 224000. Zeros are
  // stored as they are; the first TS row passes nothing but zeros and still expects 720x576 and
  // 48000 Hz, so those figures come from the profile and not from the block.
  const int32_t fields[][2] = {{524, width}, {528, height}, {532, 3}, {540, video}, {552, 1},
                               {556, 15},    {560, 3},      {564, rate}, {568, audio}};
  for (const auto& f : fields) p.SetParamAt(f[0], f[1]);
  return p;
}

RecordParams Avi(const std::string& video, const std::string& audio) {
  RecordParams p;
  p.formatId = 5;
  // The last number is the sound's bytes per second and must agree with the three before it: 44100
  // * 16 / 8 * 2 = 176400.
  const int32_t fields[][2] = {{524, 320}, {528, 240}, {532, 3}, {536, 44100}, {540, 128}, {544, 2},
                               {548, 80},  {552, 44100}, {556, 16}, {560, 2}, {564, 176400}};
  for (const auto& f : fields) p.SetParamAt(f[0], f[1]);
  PutName(&p, 568, video);
  PutName(&p, 824, audio);
  return p;
}

RecordParams Wav(const std::string& compressor, int rate, int bits, int channels) {
  RecordParams p;
  p.formatId = 7;
  // The fields at 524 to 532 stay at 44100, 16 and 2 whatever is asked; the wanted format starts
  // at 536. An A-law row with 8000 Hz, 8 bits and one channel stores 8000 * 8 / 8 * 1 = 8000 bytes
  // per second at 548 and expects an 8000 Hz file.
  const int32_t fields[][2] = {{524, 44100}, {528, 16},      {532, 2},
                               {536, rate},  {540, bits},    {544, channels},
                               {548, rate * bits / 8 * channels}};
  for (const auto& f : fields) p.SetParamAt(f[0], f[1]);
  PutName(&p, 552, compressor);
  return p;
}

RecordParams WindowsMedia(const GUID& id) {
  RecordParams p;
  p.formatId = 8;
  // The profile's GUID, copied in its memory layout to the very start of `params`, is the whole
  // choice. Size, rates and channels are not set, so the WMV and WMA rows leave their size and
  // sample rate unchecked.
  std::memcpy(p.params.data(), &id, sizeof id);
  return p;
}

// `level` is the block's own code, not the H.264 number: 8 is expected to come out as level 31,
// that is 3.1.
RecordParams H264(int width, int height, int level) {
  RecordParams p;
  p.formatId = 9;
  const int32_t fields[][2] = {{524, width}, {528, height}, {532, 2}, {536, level}, {544, 1},  {548, 1000},
                               {552, 5000},  {560, 3},      {568, 1}, {572, 9},  {576, 1},  {584, 9},
                               {588, 1},     {592, 22},     {600, 1}, {604, 2}};
  for (const auto& f : fields) p.SetParamAt(f[0], f[1]);
  return p;
}

RecordSource TwoSeconds() {
  RecordSource source;
  source.look = LookOfCarrier("One", 1);
  // A source that is not live ends by itself after `seconds`, which is what lets the tests wait
  // for the recording to finish instead of stopping it.
  source.live = false;
  source.seconds = 2;
  return source;
}

// What playing a file to its end showed: frames, and the times the player answered.
struct Played {
  bool ended = false;
  uint64_t frames = 0;
  double durationAtOpen = -1;  // -1: no answer
  double positionAtOpen = -1;
  double positionAtEnd = -1;
  double pixelAspect = 0;  // of the last picture shown
};

// Plays the file through the back-end of the playback graph to its end.
Played PlayToEnd(const std::string& path) {
  // The callback below holds references to these locals. The player is declared after them, so on
  // an early return it is destroyed first and cannot call into a dead mutex.
  Played played;
  auto slot = std::make_shared<FrameSlot>();
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
  FileEvents events;
  events.ended = [&] {
    std::lock_guard lock(mutex);
    done = true;
    cv.notify_all();
  };
  HRESULT hr = E_FAIL;
  auto player = CurrentMediaBackend().OpenFile(path, slot, events, &hr);
  if (!player) return played;
  // Both are asked before Run, so they show what the player knows from opening alone.
  player->Duration(&played.durationAtOpen);
  player->Position(&played.positionAtOpen);
  if (player->Run() != S_OK) return played;
  std::unique_lock lock(mutex);
  // A player that never reports its end gives `ended` = false after 20 seconds instead of hanging
  // the test. The predicate also covers an end that came before the wait began.
  played.ended = cv.wait_for(lock, std::chrono::seconds(20), [&] { return done; });
  // Released before the player is called or destroyed, so that a late `ended` callback can still
  // take the mutex.
  lock.unlock();
  player->Position(&played.positionAtEnd);
  player.reset();
  // Counted once the player is gone, so the number no longer moves.
  played.frames = slot->Stored();
  FrameSlot::Frame last;
  if (slot->Newest(&last)) played.pixelAspect = double(last.pixelNum) / last.pixelDen;
  return played;
}

struct FormatCase {
  // Also the source of the test's name, which keeps just the letters and digits. Two rows must not
  // differ in punctuation or spaces alone.
  const char* name;
  RecordParams params;
  const char* extension;
  // This names the demuxer and not the codec, so the AUDIOONLY row expects "mp3" here although its
  // sound is mp2.
  const char* container;  // ffprobe's format name
  const char* video;      // codec, or "" for none
  // A width of 0 skips the size check, and a sample rate of 0 skips the rate check.
  int width, height;
  const char* audio;
  int sampleRate;
  int streams;
  // What a player reads of the picture's shape: pixel and display aspect (0: no video).
  double pixelAspect = 0;
  double displayAspect = 0;
  int audioKbit = 0;  // as the audio header says; 0 where it carries none
  int level = 0;      // H.264 level times ten; 0 where it has none
  bool wide = false;  // recorded from a 16:9 source
};

// gtest finds this by argument-dependent lookup, so it has to stay in FormatCase's namespace.
// Without it a failing case is printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// Wraps a row so that it can set `wide`, the last field, without spelling out the defaulted ones
// before it.
FormatCase Wide(FormatCase c) {
  c.wide = true;
  return c;
}

std::vector<FormatCase> Formats() {
  const GUID wmv = {0xAA980124, 0xBF10, 0x4E4F, {0x9A, 0xFD, 0x43, 0x29, 0xA7, 0x39, 0x5C, 0xFF}};
  const GUID wma = {0x407B9450, 0x8BDC, 0x4EE5, {0x88, 0xB8, 0x6F, 0x52, 0x7B, 0xD9, 0x41, 0xF2}};
  // Pixel aspect is display aspect * height / width. For 720x576 at 4:3 that is 4/3 * 576/720 =
  // 16/15, and from a 16:9 source 64/45; 480x480 at 4:3 gives 4/3. A new row has to keep the two
  // figures consistent in this way.
  constexpr double k43 = 4.0 / 3, k169 = 16.0 / 9;
  return {
      {"MPEG2", Mpeg(1, 720, 480, 8000, 48000, 224), ".mpg", "mpeg", "mpeg2video", 720, 480, "mp2", 48000, 2,
       8.0 / 9, k43, 224},
      {"WAV", Wav("PCM", 44100, 16, 2), ".wav", "wav", "", 0, 0, "pcm_s16le", 44100, 1},
      {"WAV A-law", Wav("CCITT A-Law", 8000, 8, 1), ".wav", "wav", "", 0, 0, "pcm_alaw", 8000, 1},
      {"WAV u-law", Wav("CCITT u-Law", 8000, 8, 1), ".wav", "wav", "", 0, 0, "pcm_mulaw", 8000, 1},
      {"MPEG1", Mpeg(0, 320, 240, 1152, 44100, 224), ".mpg", "mpeg", "mpeg1video", 320, 240, "mp2", 44100, 2, 1.0,
       k43, 224},
      // MPEG-1 carries the pixel shape from a table: the nearest entry to 10:11.
      {"VCD", Mpeg(2, 352, 240, 1152, 44100, 224), ".mpg", "mpeg", "mpeg1video", 352, 240, "mp2", 44100, 2,
       10.0 / 11, k43, 224},
      {"SVCD", Mpeg(3, 480, 480, 2200, 44100, 224), ".mpg", "mpeg", "mpeg2video", 480, 480, "mp2", 44100, 2, k43,
       k43, 224},
      {"DVD", Mpeg(4, 720, 576, 8000, 48000, 224), ".mpg", "mpeg", "mpeg2video", 720, 576, "mp2", 48000, 3,
       16.0 / 15, k43, 224},
      Wide({"DVD wide", Mpeg(4, 720, 576, 8000, 48000, 224), ".mpg", "mpeg", "mpeg2video", 720, 576, "mp2", 48000, 3,
            64.0 / 45, k169, 224}),
      {"AUDIOONLY", Mpeg(6, 720, 480, 8000, 48000, 224), ".mpa", "mp3", "", 0, 0, "mp2", 48000, 1, 0, 0, 224},
      {"AVI raw", Avi("NONE", "PCM"), ".avi", "avi", "rawvideo", 320, 240, "pcm_s16le", 44100, 2, 1.0, k43},
      {"AVI MPEG-4", Avi("MPEG-4", "MP3"), ".avi", "avi", "mpeg4", 320, 240, "mp3", 44100, 2, 1.0, k43},
      {"AVI MJPEG", Avi("MJPEG", "PCM"), ".avi", "avi", "mjpeg", 320, 240, "pcm_s16le", 44100, 2, 1.0, k43},
      {"AVI H.264", Avi("H.264", "PCM"), ".avi", "avi", "h264", 320, 240, "pcm_s16le", 44100, 2, 1.0, k43},
      Wide({"AVI raw wide", Avi("NONE", "PCM"), ".avi", "avi", "rawvideo", 320, 240, "pcm_s16le", 44100, 2, 4.0 / 3,
            k169}),
      {"WMV", WindowsMedia(wmv), ".wmv", "asf", "wmv2", 0, 0, "wmav2", 0, 2, 1.0, k43},
      {"WMA", WindowsMedia(wma), ".wma", "asf", "", 0, 0, "wmav2", 0, 1},
      {"H.264", H264(320, 240, 8), ".mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", 320, 240, "aac", 48000, 2, 1.0, k43, 0,
       31},
      Wide({"H.264 wide", H264(720, 576, 15), ".mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", 720, 576, "aac", 48000, 2,
            64.0 / 45, k169}),
      {"TS", Mpeg(11, 0, 0, 0, 0, 0), ".ts", "mpegts", "mpeg2video", 720, 576, "mp2", 48000, 2, 16.0 / 15, k43, 192},
      {"TS at the block's audio rate", Mpeg(11, 0, 0, 0, 48000, 384), ".ts", "mpegts", "mpeg2video", 720, 576, "mp2",
       48000, 2, 16.0 / 15, k43, 384},
  };
}

class GstRecordFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(GstRecordFormat, RecordsTwoSecondsThatProbeAndPlayBack) {
  ZOUTSIDE_SKIP_WITHOUT_MEDIA(true);
  testing::GstMediaForTesting gst;
  zoutside::testing::TempFolder tmp;
  {
    FormatCase c = GetParam();
    // The stem holds dots, and for some rows spaces, on purpose: the MPEG2 row writes
    // "rec.mpg.MPEG2.mpg". The FileName check below then shows that the name is used unchanged.
    const std::string path = tmp.File(std::string("rec") + c.extension + "." + c.name + c.extension);
    c.params.fileName = testing::Utf16(path);
    HRESULT hr = E_FAIL;
    RecordSource source = TwoSeconds();
    source.look.wide = c.wide;
    auto recording = CurrentMediaBackend().StartRecording(source, c.params, 0, nullptr, {}, &hr);
    ASSERT_EQ(hr, S_OK);
    ASSERT_TRUE(recording);
    ASSERT_TRUE(recording->WaitFinished(30000));
    EXPECT_EQ(recording->FileName(), path);
    // Dropped before the probe and the playback, so both look at a file that nothing is still
    // writing.
    recording.reset();

    const auto probe = testing::Probe(path);
    EXPECT_EQ(probe.at("format.format_name"), c.container);
    // The leading "0" keeps stod from throwing on an empty or "N/A" answer: "02.02" still reads as
    // 2.02, while "0N/A" reads as 0 and fails the range.
    EXPECT_NEAR(std::stod("0" + probe.at("format.duration")), 2.0, 0.25);
    EXPECT_EQ(probe.at("streams"), std::to_string(c.streams));
    // For a sound-only row nothing in this block runs; that the file has no picture follows from
    // the stream count above, which is 1 for WAV.
    if (*c.video) {
      EXPECT_EQ(probe.count("video.codec_name") ? probe.at("video.codec_name") : "", c.video);
      if (c.width) {
        EXPECT_EQ(probe.at("video.width"), std::to_string(c.width));
        EXPECT_EQ(probe.at("video.height"), std::to_string(c.height));
      }
    }
    // A missing key compares as an empty string and fails with a readable message, where at()
    // alone would throw.
    EXPECT_EQ(probe.count("audio.codec_name") ? probe.at("audio.codec_name") : "", c.audio);
    if (c.sampleRate) {
      EXPECT_EQ(probe.at("audio.sample_rate"), std::to_string(c.sampleRate));
    }
    auto value = [&](const char* key) { return probe.count(key) ? probe.at(key) : ""; };
    if (c.displayAspect > 0) {
      EXPECT_NEAR(testing::Ratio(value("video.sample_aspect_ratio")), c.pixelAspect, c.pixelAspect * 0.015)
          << value("video.sample_aspect_ratio");
      EXPECT_NEAR(testing::Ratio(value("video.display_aspect_ratio")), c.displayAspect, c.displayAspect * 0.015)
          << value("video.display_aspect_ratio");
    }
    if (c.audioKbit) {
      EXPECT_EQ(value("audio.bit_rate"), std::to_string(c.audioKbit * 1000));
    }
    if (c.level) {
      EXPECT_EQ(value("video.level"), std::to_string(c.level));
    }

    // The player knows the length at once and counts from the first picture to the end.
    const Played played = PlayToEnd(path);
    EXPECT_TRUE(played.ended);
    EXPECT_NEAR(played.durationAtOpen, 2.0, 0.25);
    EXPECT_NEAR(played.positionAtOpen, 0.0, 0.05);
    // Compared with the length the player itself gave, not with 2.0, so a container that rounds
    // its duration is not counted against the position.
    EXPECT_NEAR(played.positionAtEnd, played.durationAtOpen, 0.1);
    if (*c.video) {
      // A floor and not an exact count: 40 pictures in two seconds is 20 a second, which a player
      // that stalls after the first picture cannot reach.
      EXPECT_GE(played.frames, 40u);
      // (Decoders read MPEG-1's pixel-shape table to slightly different ratios: 8:9 or 10:11.)
      EXPECT_NEAR(played.pixelAspect, c.pixelAspect, c.pixelAspect * 0.03) << "the shape the screen gets";
    }
  }
}

// A picture an encoder finds hard, as broadcasts are: a texture moving every frame, and noise.
struct BusyPictures {
  // One buffer holds planar 4:2:0: width * height bytes of luma, then two chroma planes of a
  // quarter of that each, hence the 3/2.
  explicit BusyPictures(int width, int height) : w(width), h(height), planes(size_t(width) * height * 3 / 2) {
    // One full sine period in 256 steps, so an index masked with 255 wraps without a jump.
    for (int i = 0; i < 256; ++i) wave[i] = static_cast<int>(50 * std::sin(i * 2 * 3.14159265 / 256));
  }
  void Make(int frame, bool flat) {
    uint8_t* y = planes.data();
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x) {
        // The seed runs on from picture to picture, so the noise differs in each, yet it starts at
        // 1 and so gives the same sequence on every run. Unsigned overflow is meant to wrap here.
        seed = seed * 1664525u + 1013904223u;
        // The top three bits give 0 to 7, so the noise lies between -4 and 3.
        const int noise = static_cast<int>(seed >> 29) - 4;
        // The waves add at most 50 and 25, so values stay between 128 - 75 - 4 = 49 and 128 + 75 +
        // 3 = 206. Each picture shifts the texture by 7/5 of a pixel across and 2/3 of a row,
        // which leaves an encoder little to copy unchanged.
        const int v = 128 + wave[(x * 5 + frame * 7) & 255] + wave[(row * 3 + frame * 2) & 255] / 2 + noise;
        *y++ = flat ? 128 : static_cast<uint8_t>(std::clamp(v, 16, 235));
      }
    // Both chroma planes are filled in one run, starting right after the luma.
    for (size_t i = size_t(w) * h; i < planes.size(); ++i)
      planes[i] = flat ? 128 : static_cast<uint8_t>(128 + wave[(i + size_t(frame) * 9) & 255] / 2);
  }
  int w, h;
  std::vector<uint8_t> planes;
  int wave[256];
  uint32_t seed = 1;
};

// The video rate the profile asks for is what the file carries on a busy picture, and, where
// the format is constant-rate, on a still flat one too.
TEST(LavWriter, WritesTheProfilesVideoRate) {
  ZOUTSIDE_SKIP_WITHOUT_MEDIA(true);
  const GUID wmv = {0xAA980124, 0xBF10, 0x4E4F, {0x9A, 0xFD, 0x43, 0x29, 0xA7, 0x39, 0x5C, 0xFF}};
  struct Case {
    const char* name;
    RecordParams params;
    const char* extension;
    // Whether the rate must also hold on a flat picture. Where it is false the flat pass is
    // skipped, since a variable-rate encoder may spend far less there.
    bool constant;
  };
  const Case cases[] = {
      {"MPEG-1", Mpeg(0, 352, 288, 1152, 44100, 224), ".mpg", false},
      {"MPEG-2", Mpeg(1, 720, 576, 6000, 48000, 224), ".mpg", false},
      {"VCD", Mpeg(2, 352, 288, 1152, 44100, 224), ".mpg", true},
      {"SVCD", Mpeg(3, 480, 576, 2200, 44100, 224), ".mpg", false},
      {"DVD", Mpeg(4, 720, 576, 5000, 48000, 224), ".mpg", false},
      {"AVI MPEG-4", Avi("MPEG-4", "PCM"), ".avi", false},
      {"WMV", WindowsMedia(wmv), ".wmv", false},
      {"H.264", H264(640, 480, 15), ".mp4", false},
      {"TS", Mpeg(11, 0, 0, 4000, 48000, 224), ".ts", false},
  };
  zoutside::testing::TempFolder tmp;
  for (const Case& c : cases) {
    // The block is turned into a profile and the writer is fed by hand, with no capture source or
    // player, so the measured rate depends on the encoder alone.
    RecordProfile profile;
    std::string why;
    ASSERT_TRUE(ProfileOfParams(c.params, &profile, &why)) << why;
    for (bool flat : {false, true}) {
      if (flat && !c.constant) continue;
      SCOPED_TRACE(std::string(c.name) + (flat ? " flat" : " busy"));
      const std::string path = tmp.File(std::string(c.name) + (flat ? "-flat" : "-busy") + c.extension);
      auto writer = LavWriter::Create(profile, path, {}, &why);
      ASSERT_TRUE(writer) << why;
      BusyPictures pictures(profile.width, profile.height);
      // Whole pictures only: 25/1 gives 50, while 30000/1001 gives 59 and not 59.94. `seconds`
      // below is worked out from this count, so the rounding does not skew the rate.
      const int frames = 2 * profile.fpsNum / profile.fpsDen;
      // Sample frames per picture, rounded down: 48000 at 25 pictures a second gives 1920. The
      // buffer is larger by the channel count because the samples are interleaved.
      const size_t soundPerFrame = size_t(profile.sampleRate) * profile.fpsDen / profile.fpsNum;
      const std::vector<int16_t> silence(soundPerFrame * profile.channels);
      for (int f = 0; f < frames; ++f) {
        pictures.Make(f, flat);
        // The second chroma plane starts after the luma and one quarter-size plane, at 5/4 of the
        // luma size. For 352x288 the planes begin at 0, 101376 and 126720.
        const uint8_t* planes[3] = {pictures.planes.data(), pictures.planes.data() + profile.width * profile.height,
                                    pictures.planes.data() + profile.width * profile.height * 5 / 4};
        const int strides[3] = {profile.width, profile.width / 2, profile.width / 2};
        // Time in nanoseconds, widened to 64 bits before the multiplication, as the fourth picture
        // would already overflow 32. Multiplying before dividing keeps rounding errors from adding
        // up; at 25 pictures a second, picture 1 is at 40000000.
        ASSERT_TRUE(writer->AddPicture(planes, strides, int64_t(f) * 1000000000 * profile.fpsDen / profile.fpsNum));
        ASSERT_TRUE(writer->AddSound(silence.data(), soundPerFrame));
      }
      ASSERT_TRUE(writer->Finish());
      const double seconds = double(frames) * profile.fpsDen / profile.fpsNum;
      // Just the video packets are counted, so neither the sound nor the container's own bytes
      // enter the rate. A profile of 4000000 bits per second passes from 3400000 to 4600000.
      const double rate = testing::VideoPackets(path).bytes * 8 / seconds;
      EXPECT_NEAR(rate, double(profile.videoBitRate), profile.videoBitRate * 0.15);
    }
  }
}

// A recording moves on to "<stem>_<n>" at the split size, each part a file that plays from a
// keyframe; a name some other file has is skipped and that file kept.
TEST(GstRecording, SplitsAtTheSizeIntoPartsThatNeverOverwriteAnotherFile) {
  ZOUTSIDE_SKIP_WITHOUT_MEDIA(true);
  testing::GstMediaForTesting gst;
  struct Case {
    const char* name;
    RecordParams params;
    const char* extension;
    const char* codec;
    uint64_t split;
  };
  // The WAV case writes 44100 * 4 * 2 = 352800 bytes in two seconds, about 3.4 times its split
  // size, so enough parts follow to step past the taken name.
  const Case cases[] = {{"MPEG-2", Mpeg(1, 720, 480, 8000, 48000, 224), ".mpg", "mpeg2video", 32 * 1024},
                        {"WAV", Wav("PCM", 44100, 16, 2), ".wav", "pcm_s16le", 100 * 1024}};
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    zoutside::testing::TempFolder tmp;
    const std::string path = tmp.File(std::string("split") + c.extension);
    const std::string taken = PartFileName(path, 3);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // recording looks for free names.
    std::ofstream(taken) << "another recording";
    c.params.fileName = testing::Utf16(path);
    std::mutex mutex;
    std::vector<std::string> notices;
    RecordingEvents events;
    events.partStarted = [&](const std::string& name) {
      // Notices may come from another thread than the test's, so the list is shared under the
      // mutex.
      std::lock_guard lock(mutex);
      notices.push_back(name);
    };
    HRESULT hr = E_FAIL;
    auto recording = CurrentMediaBackend().StartRecording(TwoSeconds(), c.params, c.split, nullptr, events, &hr);
    ASSERT_TRUE(recording);
    ASSERT_TRUE(recording->WaitFinished(30000));
    // Ended before the lock is taken: a notice still on its way needs the same mutex.
    recording.reset();
    std::lock_guard lock(mutex);
    // Fatal, because the next two checks index the list.
    ASSERT_GE(notices.size(), 2u);
    EXPECT_EQ(notices[0], PartFileName(path, 2));
    EXPECT_EQ(notices[1], PartFileName(path, 4)) << "the taken name is skipped";
    std::ifstream kept(taken);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "another recording");
    // Notices name the parts after the first, so the first file is added by hand.
    std::vector<std::string> parts = {path};
    parts.insert(parts.end(), notices.begin(), notices.end());
    double total = 0;
    for (const std::string& part : parts) {
      SCOPED_TRACE(part);
      const auto probe = testing::Probe(part);
      ASSERT_FALSE(probe.empty());
      // Sound codecs in this table begin with 'p' (pcm_s16le) and the video one does not. A new
      // case whose codec breaks that pattern needs another test here.
      const char* key = *c.codec == 'p' ? "audio.codec_name" : "video.codec_name";
      EXPECT_EQ(probe.count(key) ? probe.at(key) : "", c.codec) << fs::file_size(part);
      total += std::stod("0" + probe.at("format.duration"));
      // All but the last part stop at the first picture past the size (the next part starts
      // with a keyframe), so they end within a picture or two of it; on a busy machine the
      // encoder's pictures grow, hence the bound of twice the size.
      if (part != parts.back()) {
        EXPECT_GE(fs::file_size(part), c.split);
        EXPECT_LT(fs::file_size(part), c.split * 2);
      }
    }
    // The parts together must still cover the two seconds, so a gap at a split shows up here.
    EXPECT_NEAR(total, 2.0, 0.5);
  }
}

bool CentreNear(const FrameSlot::Frame& f, uint32_t rgb) {
  // An empty frame has no pixels to read.
  if (f.width == 0) return false;
  // Rows are packed at four bytes a pixel. In a 320x240 picture the centre is at (120 * 320 + 160)
  // * 4 = 154240.
  const BYTE* px = f.bgrx.data() + (static_cast<size_t>(f.height / 2) * f.width + f.width / 2) * 4;
  // `rgb` is 0xRRGGBB while the pixel bytes run blue, green, red, so the lowest byte comes first.
  // The fourth byte is ignored.
  const int want[3] = {int(rgb & 255), int(rgb >> 8 & 255), int(rgb >> 16 & 255)};
  for (int i = 0; i < 3; ++i)
    if (std::abs(px[i] - want[i]) > 24) return false;
  return true;
}

// A zap while recording: the file shows the first channel, then the second.
TEST(GstRecording, AZapChangesWhatIsRecorded) {
  ZOUTSIDE_SKIP_WITHOUT_MEDIA(false);
  testing::GstMediaForTesting gst;
  zoutside::testing::TempFolder tmp;
  RecordParams params = Mpeg(0, 320, 240, 1152, 44100, 224);
  const std::string path = tmp.File("zap.mpg");
  params.fileName = testing::Utf16(path);
  // Left at its defaults, unlike TwoSeconds, so the test itself ends the recording with reset().
  RecordSource source;
  source.look = LookOfCarrier("One", 0);
  const ChannelLook second = LookOfCarrier("Two", 1);
  HRESULT hr = E_FAIL;
  auto recording = CurrentMediaBackend().StartRecording(source, params, 0, nullptr, {}, &hr);
  ASSERT_TRUE(recording);
  // Both waits look at recorded time and not at the clock, so each channel gets about a second in
  // the file even on a slow machine.
  ASSERT_TRUE(testing::WaitForMedia([&] { return recording->Seconds() >= 1; }));
  recording->Tune(second);
  ASSERT_TRUE(testing::WaitForMedia([&] { return recording->Seconds() >= 2; }));
  recording.reset();

  auto slot = std::make_shared<FrameSlot>();
  std::atomic<bool> ended{false};
  FileEvents events;
  events.ended = [&] { ended = true; };
  auto player = CurrentMediaBackend().OpenFile(path, slot, events, &hr);
  ASSERT_TRUE(player);
  FrameSlot::Frame first, last;
  // Taken before Run, when the slot can hold just the picture shown on opening; once playing,
  // later pictures replace it.
  ASSERT_TRUE(slot->Newest(&first));
  EXPECT_TRUE(CentreNear(first, source.look.colour));
  ASSERT_EQ(player->Run(), S_OK);
  ASSERT_TRUE(testing::WaitForMedia([&] { return ended.load(); }));
  ASSERT_TRUE(slot->Newest(&last));
  EXPECT_TRUE(CentreNear(last, second.colour));
}

// What a live recording has on disk while it runs is what a program killed then leaves: the
// streamable formats hold all but about the last second, readable as they stand.
TEST(GstRecording, ARunningRecordingIsOnDiskUpToItsLastSecond) {
  ZOUTSIDE_SKIP_WITHOUT_MEDIA(true);
  testing::GstMediaForTesting gst;
  struct Case {
    const char* name;
    RecordParams params;
    const char* extension;
  };
  const Case cases[] = {
      {"MPEG-2 program stream", Mpeg(1, 352, 288, 2000, 48000, 224), ".mpg"},
      {"transport stream", Mpeg(11, 0, 0, 2000, 48000, 224), ".ts"},
      {"WAV", Wav("PCM", 44100, 16, 2), ".wav"},
      {"raw AVI", Avi("NONE", "PCM"), ".avi"},
  };
  zoutside::testing::TempFolder tmp;
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = tmp.File(std::string("live") + c.extension);
    c.params.fileName = testing::Utf16(path);
    RecordSource source;
    source.look = LookOfCarrier("One", 0);
    HRESULT hr = E_FAIL;
    auto recording = CurrentMediaBackend().StartRecording(source, c.params, 0, nullptr, {}, &hr);
    ASSERT_TRUE(recording);
    ASSERT_TRUE(testing::WaitForMedia([&] { return recording->Seconds() >= 3; }));
    const std::string left = tmp.File(std::string("left") + c.extension);
    // Copied while the recording still runs, so the copy lacks whatever ending would add to the
    // file.
    fs::copy_file(path, left, fs::copy_options::overwrite_existing);
    // Read after the copy, so time spent copying counts against the file: with 3.2 seconds
    // recorded by now, at least 2.2 must be readable in it.
    const double recorded = recording->Seconds();
    recording.reset();
    EXPECT_GE(testing::ReadableSeconds(left), recorded - 1.0) << fs::file_size(left) << " bytes";
  }
}

// A transport stream whose program map calls its AAC MPEG audio opens and plays to its end, as
// libavformat reads it.
TEST(GstFilePlayer, PlaysAacThatTheProgramMapCallsMpegAudio) {
  ZOUTSIDE_SKIP_WITHOUT_MEDIA(false);
  testing::GstMediaForTesting gst;
  // Joined by the compiler, so ZOUTSIDE_MEDIA_DIR has to be a string literal.
  const Played played = PlayToEnd(ZOUTSIDE_MEDIA_DIR "/aac-as-mpeg-audio.ts");
  EXPECT_TRUE(played.ended);
  EXPECT_NEAR(played.durationAtOpen, 1.0, 0.1);
  EXPECT_GE(played.frames, 20u);
}

// A block the writer cannot make is refused with a clear code and leaves no file.
TEST(GstRecording, UnusableBlocksAreRefusedWithoutAFile) {
  ZOUTSIDE_SKIP_WITHOUT_MEDIA(false);
  testing::GstMediaForTesting gst;
  zoutside::testing::TempFolder tmp;
  const GUID unknown = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
  struct Case {
    const char* name;
    RecordParams params;
  };
  // Each block differs from a usable one in one respect. The odd width of 721 fails because 4:2:0
  // chroma has half the width of the luma.
  const Case cases[] = {{"unknown video compressor", Avi("Cinepak", "PCM")},
                        {"unknown audio compressor", Wav("GSM 6.10", 8000, 8, 1)},
                        {"24-bit PCM", Wav("PCM", 44100, 24, 2)},
                        {"odd picture size", Mpeg(1, 721, 480, 8000, 48000, 224)},
                        {"unknown Windows Media profile", WindowsMedia(unknown)},
                        {"three audio channels", Wav("PCM", 44100, 16, 3)}};
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = tmp.File("refused.bin");
    c.params.fileName = testing::Utf16(path);
    // Starts as success, so the check below passes only if the call really sets the code.
    HRESULT hr = S_OK;
    EXPECT_FALSE(CurrentMediaBackend().StartRecording(TwoSeconds(), c.params, 0, nullptr, {}, &hr));
    EXPECT_EQ(hr, E_INVALIDARG);
    EXPECT_FALSE(fs::exists(path));
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, GstRecordFormat, ::testing::ValuesIn(Formats()),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                           std::string name;
                           // gtest accepts just letters, digits and underscores in these names,
                           // and they must be unique: "WAV A-law" becomes "WAVAlaw".
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace zoutside::engine
