// GstRecording_test.cpp: every record format from a two-second non-live source, checked with
// ffprobe (container, codecs, picture size, duration, streams) and played back through the
// playback graph's back-end to its end; splitting, pausing and names that never overwrite.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/media/RecordProfile.h"
#include "outside/engine/testing/MediaProbe.h"
#include "outside/testing/TempFolder.h"
#include "platform/base/CString.h"
#include "platform/base/Guid.h"

namespace zoutside::engine {
namespace {

namespace fs = std::filesystem;

void PutName(RecordParams* p, size_t offset, const std::string& name) {
  le::PutText16(p->params.data() + (offset - RecordParams::kParamOffset), 128, testing::Utf16(name));
}

// The profiles' own defaults for each format.
RecordParams Mpeg(int id, int width, int height, int video, int rate, int audio) {
  RecordParams p;
  p.formatId = id;
  const int32_t fields[][2] = {{524, width}, {528, height}, {532, 3}, {540, video}, {552, 1},
                               {556, 15},    {560, 3},      {564, rate}, {568, audio}};
  for (const auto& f : fields) p.SetParamAt(f[0], f[1]);
  return p;
}

RecordParams Avi(const std::string& video, const std::string& audio) {
  RecordParams p;
  p.formatId = 5;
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
  std::memcpy(p.params.data(), &id, sizeof id);
  return p;
}

RecordParams H264(int width, int height) {
  RecordParams p;
  p.formatId = 9;
  const int32_t fields[][2] = {{524, width}, {528, height}, {532, 2}, {536, 15}, {544, 1},  {548, 1000},
                               {552, 5000},  {560, 3},      {568, 1}, {572, 9},  {576, 1},  {584, 9},
                               {588, 1},     {592, 22},     {600, 1}, {604, 2}};
  for (const auto& f : fields) p.SetParamAt(f[0], f[1]);
  return p;
}

RecordSource TwoSeconds() {
  RecordSource source;
  source.look = LookOfCarrier("One", 1);
  source.live = false;
  source.seconds = 2;
  return source;
}

// Plays the file through the back-end of the playback graph to its end; the frames it showed.
uint64_t PlayToEnd(const std::string& path, bool* ended) {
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
  if (!player || player->Run() != S_OK) return 0;
  std::unique_lock lock(mutex);
  *ended = cv.wait_for(lock, std::chrono::seconds(20), [&] { return done; });
  lock.unlock();
  player.reset();
  return slot->Stored();
}

struct FormatCase {
  const char* name;
  RecordParams params;
  const char* extension;
  const char* container;  // ffprobe's format name
  const char* video;      // codec, or "" for none
  int width, height;
  const char* audio;
  int sampleRate;
  int streams;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

std::vector<FormatCase> Formats() {
  const GUID wmv = {0xAA980124, 0xBF10, 0x4E4F, {0x9A, 0xFD, 0x43, 0x29, 0xA7, 0x39, 0x5C, 0xFF}};
  const GUID wma = {0x407B9450, 0x8BDC, 0x4EE5, {0x88, 0xB8, 0x6F, 0x52, 0x7B, 0xD9, 0x41, 0xF2}};
  return {
      {"MPEG2", Mpeg(1, 720, 480, 8000, 48000, 224), ".mpg", "mpeg", "mpeg2video", 720, 480, "mp2", 48000, 2},
      {"WAV", Wav("PCM", 44100, 16, 2), ".wav", "wav", "", 0, 0, "pcm_s16le", 44100, 1},
      {"WAV A-law", Wav("CCITT A-Law", 8000, 8, 1), ".wav", "wav", "", 0, 0, "pcm_alaw", 8000, 1},
      {"WAV u-law", Wav("CCITT u-Law", 8000, 8, 1), ".wav", "wav", "", 0, 0, "pcm_mulaw", 8000, 1},
      {"MPEG1", Mpeg(0, 320, 240, 1152, 44100, 224), ".mpg", "mpeg", "mpeg1video", 320, 240, "mp2", 44100, 2},
      {"VCD", Mpeg(2, 352, 240, 1152, 44100, 224), ".mpg", "mpeg", "mpeg1video", 352, 240, "mp2", 44100, 2},
      {"SVCD", Mpeg(3, 480, 480, 2200, 44100, 224), ".mpg", "mpeg", "mpeg2video", 480, 480, "mp2", 44100, 2},
      {"DVD", Mpeg(4, 720, 576, 8000, 48000, 224), ".mpg", "mpeg", "mpeg2video", 720, 576, "mp2", 48000, 3},
      {"AUDIOONLY", Mpeg(6, 720, 480, 8000, 48000, 224), ".mpa", "mp3", "", 0, 0, "mp2", 48000, 1},
      {"AVI raw", Avi("NONE", "PCM"), ".avi", "avi", "rawvideo", 320, 240, "pcm_s16le", 44100, 2},
      {"AVI MPEG-4", Avi("MPEG-4", "MP3"), ".avi", "avi", "mpeg4", 320, 240, "mp3", 44100, 2},
      {"AVI MJPEG", Avi("MJPEG", "PCM"), ".avi", "avi", "mjpeg", 320, 240, "pcm_s16le", 44100, 2},
      {"AVI H.264", Avi("H.264", "PCM"), ".avi", "avi", "h264", 320, 240, "pcm_s16le", 44100, 2},
      {"WMV", WindowsMedia(wmv), ".wmv", "asf", "wmv2", 0, 0, "wmav2", 0, 2},
      {"WMA", WindowsMedia(wma), ".wma", "asf", "", 0, 0, "wmav2", 0, 1},
      {"H.264", H264(320, 240), ".mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", 320, 240, "aac", 48000, 2},
      {"TS", Mpeg(11, 0, 0, 0, 0, 0), ".ts", "mpegts", "mpeg2video", 720, 576, "mp2", 48000, 2},
  };
}

class GstRecordFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(GstRecordFormat, RecordsTwoSecondsThatProbeAndPlayBack) {
  ZOUTSIDE_SKIP_WITHOUT_MEDIA(true);
  testing::GstMediaForTesting gst;
  zoutside::testing::TempFolder tmp;
  {
    FormatCase c = GetParam();
    const std::string path = tmp.File(std::string("rec") + c.extension + "." + c.name + c.extension);
    c.params.fileName = testing::Utf16(path);
    HRESULT hr = E_FAIL;
    auto recording = CurrentMediaBackend().StartRecording(TwoSeconds(), c.params, 0, nullptr, {}, &hr);
    ASSERT_EQ(hr, S_OK);
    ASSERT_TRUE(recording);
    ASSERT_TRUE(recording->WaitFinished(30000));
    EXPECT_EQ(recording->FileName(), path);
    recording.reset();

    const auto probe = testing::Probe(path);
    EXPECT_EQ(probe.at("format.format_name"), c.container);
    EXPECT_NEAR(std::stod("0" + probe.at("format.duration")), 2.0, 0.25);
    EXPECT_EQ(probe.at("streams"), std::to_string(c.streams));
    if (*c.video) {
      EXPECT_EQ(probe.count("video.codec_name") ? probe.at("video.codec_name") : "", c.video);
      if (c.width) {
        EXPECT_EQ(probe.at("video.width"), std::to_string(c.width));
        EXPECT_EQ(probe.at("video.height"), std::to_string(c.height));
      }
    }
    EXPECT_EQ(probe.count("audio.codec_name") ? probe.at("audio.codec_name") : "", c.audio);
    if (c.sampleRate) {
      EXPECT_EQ(probe.at("audio.sample_rate"), std::to_string(c.sampleRate));
    }

    bool ended = false;
    const uint64_t frames = PlayToEnd(path, &ended);
    EXPECT_TRUE(ended);
    if (*c.video) {
      EXPECT_GE(frames, 40u);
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
  const Case cases[] = {{"MPEG-2", Mpeg(1, 720, 480, 8000, 48000, 224), ".mpg", "mpeg2video", 32 * 1024},
                        {"WAV", Wav("PCM", 44100, 16, 2), ".wav", "pcm_s16le", 100 * 1024}};
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    zoutside::testing::TempFolder tmp;
    const std::string path = tmp.File(std::string("split") + c.extension);
    const std::string taken = PartFileName(path, 3);
    std::ofstream(taken) << "another recording";
    c.params.fileName = testing::Utf16(path);
    std::mutex mutex;
    std::vector<std::string> notices;
    RecordingEvents events;
    events.partStarted = [&](const std::string& name) {
      std::lock_guard lock(mutex);
      notices.push_back(name);
    };
    HRESULT hr = E_FAIL;
    auto recording = CurrentMediaBackend().StartRecording(TwoSeconds(), c.params, c.split, nullptr, events, &hr);
    ASSERT_TRUE(recording);
    ASSERT_TRUE(recording->WaitFinished(30000));
    recording.reset();
    std::lock_guard lock(mutex);
    ASSERT_GE(notices.size(), 2u);
    EXPECT_EQ(notices[0], PartFileName(path, 2));
    EXPECT_EQ(notices[1], PartFileName(path, 4)) << "the taken name is skipped";
    std::ifstream kept(taken);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "another recording");
    std::vector<std::string> parts = {path};
    parts.insert(parts.end(), notices.begin(), notices.end());
    double total = 0;
    for (const std::string& part : parts) {
      SCOPED_TRACE(part);
      const auto probe = testing::Probe(part);
      ASSERT_FALSE(probe.empty());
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
    EXPECT_NEAR(total, 2.0, 0.5);
  }
}

bool CentreNear(const FrameSlot::Frame& f, uint32_t rgb) {
  if (f.width == 0) return false;
  const BYTE* px = f.bgrx.data() + (static_cast<size_t>(f.height / 2) * f.width + f.width / 2) * 4;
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
  RecordSource source;
  source.look = LookOfCarrier("One", 0);
  const ChannelLook second = LookOfCarrier("Two", 1);
  HRESULT hr = E_FAIL;
  auto recording = CurrentMediaBackend().StartRecording(source, params, 0, nullptr, {}, &hr);
  ASSERT_TRUE(recording);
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
  ASSERT_TRUE(slot->Newest(&first));
  EXPECT_TRUE(CentreNear(first, source.look.colour));
  ASSERT_EQ(player->Run(), S_OK);
  ASSERT_TRUE(testing::WaitForMedia([&] { return ended.load(); }));
  ASSERT_TRUE(slot->Newest(&last));
  EXPECT_TRUE(CentreNear(last, second.colour));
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
    HRESULT hr = S_OK;
    EXPECT_FALSE(CurrentMediaBackend().StartRecording(TwoSeconds(), c.params, 0, nullptr, {}, &hr));
    EXPECT_EQ(hr, E_INVALIDARG);
    EXPECT_FALSE(fs::exists(path));
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, GstRecordFormat, ::testing::ValuesIn(Formats()),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace zoutside::engine
