// CaptureGraphMedia_test.cpp: the capture graphs on the GStreamer back-end, through the
// engine's boundary on the shipped air: a recording that pauses, splits with the change notice
// and never overwrites another file; a time shift paused, sought and resumed through the seek
// interface, its buffer gone at tear-down.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/PointerSlot.h"
#include "outside/engine/boundary/Records.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/Harness.h"
#include "outside/engine/testing/MediaProbe.h"
#include "platform/com/ComPtr.h"

namespace zoutside::engine {
namespace {

namespace fs = std::filesystem;

// Runs capture graphs on the GStreamer back-end through their COM interfaces alone and checks both
// the reported state and the files on disk. The fixture builds and tunes one graph; a test then
// builds a recording or time shift through wide_, starts it through control_, and watches it
// through interfaces looked up on the graph. Media runs on its own threads, so progress is awaited
// with WaitForMedia rather than assumed. Each test stops the graph, releases its looked-up
// interfaces and calls DestroyMode before the fixture destroys the graph itself.
std::string ShippedAir() {
  std::ifstream in(ZOUTSIDE_DEFAULT_AIR);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped air's first card built as an analog graph, tuned, on the GStreamer back-end.
class GstCaptureTest : public ::testing::Test {
 protected:
  // A fatal failure or skip here passes over the test body, but googletest still calls TearDown,
  // which must therefore cope with a graph or filters that were never created.
  void SetUp() override {
    ZOUTSIDE_SKIP_WITHOUT_MEDIA(true);
    CComPtr<IVideoDeviceEnum> devices;
    ASSERT_EQ(CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices)), S_OK);
    char nameA[128] = {}, nameB[128] = {};
    ASSERT_EQ(devices->GetVideoDeviceFilters(1, filters_, nameA, 128, nameB, 128, 0, 0), S_OK);
    CaptureBlock block;
    for (int i = 0; i < 5; ++i) block.filterSlots[i] = PutPointerSlot32(filters_[i]);
    const CaptureBlockBytes bytes = block.Serialize();
    ASSERT_EQ(CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph_)), S_OK);
    ASSERT_EQ(graph_->BuildGraph(&bytes), S_OK);
    CComPtr<IAnalogTVSetting> tuner;
    ASSERT_EQ(graph_->GetGraphInterface(IID_IAnalogTVSetting, reinterpret_cast<void**>(&tuner)), S_OK);
    ASSERT_EQ(tuner->TuneChannel(21), S_OK);
    ASSERT_EQ(graph_->GetGraphInterface(IID_IWideCaptureAnalog, reinterpret_cast<void**>(&wide_)), S_OK);
  }

  // Order matters: interfaces obtained from the graph go first, then the graph, then the filters
  // it was built from. filters_ holds raw pointers, so they are released by hand, and the leak
  // check comes last so that it sees every release.
  void TearDown() override {
    control_.Release();
    wide_.Release();
    if (graph_) {
      EXPECT_EQ(graph_->DestroyGraph(), S_OK);
    }
    graph_.Release();
    for (IUnknown* f : filters_)
      if (f) f->Release();
    h.ExpectNoLeaks();
  }

  template <typename I>
  CComPtr<I> Lookup(REFIID iid) {
    CComPtr<I> out;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value; a failed lookup yields an empty pointer.
    EXPECT_EQ(graph_->GetGraphInterface(iid, reinterpret_cast<void**>(&out)), S_OK);
    return out;
  }

  // Declared first so that it is destroyed last: members go in reverse order, and the media
  // back-end and the COM pointers below are gone before the harness.
  testing::Harness h{ShippedAir()};
  testing::GstMediaForTesting gst;
  IUnknown* filters_[5] = {};
  CComPtr<IAnalogGraph> graph_;
  CComPtr<IWideCaptureAnalog> wide_;
  CComPtr<IGraphControl> control_;
};

TEST_F(GstCaptureTest, ARecordingPausesSplitsWithTheNoticeAndSkipsTakenNames) {
  // Uncompressed pictures fill a 1 MB part within a second.
  RecordParams params;
  params.formatId = 5;
  // Pairs of record offset and value. The last follows from the three before it: 44100 samples of
  // 16 bits in 2 channels make 44100 * 2 * 2 = 176400 bytes a second.
  const int32_t fields[][2] = {{524, 320}, {528, 240}, {552, 44100}, {556, 16}, {560, 2}, {564, 176400}};
  for (const auto& f : fields) params.SetParamAt(f[0], f[1]);
  // 568 and 824 count from the start of the whole record, while params starts at kParamOffset,
  // hence the subtraction. They lie 256 bytes apart, exactly 128 UTF-16 units, so the first text
  // ends where the second begins.
  le::PutText16(params.params.data() + (568 - RecordParams::kParamOffset), 128, u"NONE");
  le::PutText16(params.params.data() + (824 - RecordParams::kParamOffset), 128, u"PCM");
  const std::string path = (h.Folder() / "news.avi").string();
  // Occupies the name the second part would take, so the split has to move on to news_3.avi.
  const std::string taken = (h.Folder() / "news_2.avi").string();
  std::ofstream(taken) << "an older recording";
  params.fileName = testing::Utf16(path);
  ASSERT_EQ(wide_->BuildRecordW(0, 1, 0, 1, 1, params.Serialize(), 0), S_OK);
  // Building already creates the file, yet the recording starts paused: status reads 0 until Run
  // and 1 after it.
  EXPECT_TRUE(fs::exists(path));
  control_ = Lookup<IGraphControl>(IID_IGraphControl);
  auto file = Lookup<IRecordFileW>(IID_IRecordFileW);
  const HWND notify = reinterpret_cast<HWND>(0x4711);
  // Registered before Run, since a split that finds no window registered posts nothing.
  ASSERT_EQ(file->SetChangeNotify(notify, 1561), S_OK);
  LONG status = -1;
  ASSERT_EQ(file->GetStatus(&status), S_OK);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(control_->Run(), S_OK);
  ASSERT_EQ(file->GetStatus(&status), S_OK);
  EXPECT_EQ(status, 1);

  // A new part: the taken name is skipped, the notice is posted from the engine thread.
  char16_t name[260] = {};
  const std::u16string third = testing::Utf16((h.Folder() / "news_3.avi").string());
  ASSERT_TRUE(testing::WaitForMedia([&] { return file->GetFileNameW(name, 260) == S_OK && std::u16string(name) == third; }));
  // The split is seen on a streaming thread, which only queues the notice; the engine's queue has
  // to run before the post can be collected.
  h.RunUntilIdle();
  bool noticed = false;
  // More than one split may have happened by now, so any matching post will do.
  for (const PostedMessage& m : h.TakePosts()) noticed = noticed || (m.wnd == notify && m.msg == 1561);
  EXPECT_TRUE(noticed);

  // Paused: the part stops growing.
  ASSERT_EQ(file->Pause(), S_OK);
  ASSERT_EQ(file->GetStatus(&status), S_OK);
  EXPECT_EQ(status, 0);
  // Lets data already under way reach the file before the first size is taken; the second size,
  // 400 ms later, must then be equal.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  LONGLONG pausedSize = 0, laterSize = 0;
  ASSERT_EQ(file->GetFileSize(&pausedSize), S_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  ASSERT_EQ(file->GetFileSize(&laterSize), S_OK);
  EXPECT_EQ(laterSize, pausedSize);
  ASSERT_EQ(file->Resume(), S_OK);
  ASSERT_TRUE(testing::WaitForMedia([&] {
    LONGLONG size = 0;
    return file->GetFileSize(&size) == S_OK && size > laterSize;
  }));
  LONGLONG freeBytes = 0;
  EXPECT_EQ(file->GetFreeBytes(&freeBytes), S_OK);
  EXPECT_GT(freeBytes, 0);

  EXPECT_EQ(control_->Stop(), S_OK);
  file.Release();
  EXPECT_EQ(graph_->DestroyMode(), S_OK);
  // The first line still being there shows that the split did not write over the file.
  std::ifstream older(taken);
  std::string text;
  std::getline(older, text);
  EXPECT_EQ(text, "an older recording");
  for (const char* part : {"news.avi", "news_3.avi"}) {
    const auto probe = testing::Probe((h.Folder() / part).string());
    ASSERT_FALSE(probe.empty()) << part;
    EXPECT_EQ(probe.at("video.codec_name"), "rawvideo") << part;
    EXPECT_EQ(probe.at("audio.codec_name"), "pcm_s16le") << part;
  }
}

// The process may write files of 2 MB at most (a full disk, as a recording sees it).
struct FileSizeLimit {
  // By default SIGXFSZ ends the process when a write passes the limit; ignored, the write fails
  // with an error the recording can notice. Only the soft limit is lowered, so the destructor can
  // raise it again without privileges.
  FileSizeLimit() {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 2 * 1024 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
  rlimit old{};
};

TEST_F(GstCaptureTest, ARecordingThatCannotBeWrittenOnReportsItIsNotRecording) {
  RecordParams params;
  params.formatId = 5;
  const int32_t fields[][2] = {{524, 320}, {528, 240}, {552, 44100}, {556, 16}, {560, 2}};
  for (const auto& f : fields) params.SetParamAt(f[0], f[1]);
  le::PutText16(params.params.data() + (568 - RecordParams::kParamOffset), 128, u"NONE");
  const std::string path = (h.Folder() / "full.avi").string();
  params.fileName = testing::Utf16(path);
  // Set before the build so it covers every write, and kept until the test body ends, so Stop and
  // DestroyMode also run with the file at its limit.
  FileSizeLimit limit;
  ASSERT_EQ(wide_->BuildRecordW(0, 1, 0, 1, 0, params.Serialize(), 0), S_OK);
  control_ = Lookup<IGraphControl>(IID_IGraphControl);
  auto file = Lookup<IRecordFileW>(IID_IRecordFileW);
  ASSERT_EQ(control_->Run(), S_OK);
  LONG status = -1;
  // Nothing here calls Pause, so a status of 0 after Run has to come from the failed write.
  ASSERT_TRUE(testing::WaitForMedia([&] { return file->GetStatus(&status) == S_OK && status == 0; }));
  EXPECT_LE(fs::file_size(path), 2u * 1024 * 1024);
  EXPECT_EQ(control_->Stop(), S_OK);
  file.Release();
  EXPECT_EQ(graph_->DestroyMode(), S_OK);
}

TEST_F(GstCaptureTest, ATimeShiftPausesSeeksAndResumesThroughTheSeekInterface) {
  // The quality's small size, as the block names it.
  RecordParams params;
  params.formatId = 1;
  params.SetParamAt(524, 352);
  params.SetParamAt(528, 240);
  // With this format, offset 568 holds a number, not the text the recording tests put there: the
  // audio rate in kbit/s, which the probe below reports as 384000.
  params.SetParamAt(568, 384);
  const std::string path = (h.Folder() / "shift.mpg").string();
  params.fileName = testing::Utf16(path);
  TimeShiftBlock block;
  ASSERT_EQ(wide_->BuildTimeShiftW(0, 1, 0, 1, params.Serialize(), block.Serialize()), S_OK);
  control_ = Lookup<IGraphControl>(IID_IGraphControl);
  auto seek = Lookup<ITimeShiftSeek>(IID_ITimeShiftSeek);
  ASSERT_EQ(control_->Run(), S_OK);
  DWORD duration = 0, position = 0;
  // Three seconds of buffer leave room for the seeks to 2 and 1 below.
  ASSERT_TRUE(testing::WaitForMedia([&] { return seek->GetDuration(&duration) == S_OK && duration >= 3; }));

  ASSERT_EQ(seek->Pause(), S_OK);
  ASSERT_EQ(seek->GetPosition(&position), S_OK);
  const DWORD pausedAt = position;
  ASSERT_TRUE(testing::WaitForMedia([&] { return seek->GetDuration(&duration) == S_OK && duration >= pausedAt + 2; }));
  ASSERT_EQ(seek->GetPosition(&position), S_OK);
  // Positions are whole seconds, so one second of rounding is allowed while the buffer has grown
  // by at least two.
  EXPECT_LE(position, pausedAt + 1) << "the picture stood while the buffer grew";

  ASSERT_EQ(seek->SetPosition(2), S_OK);
  ASSERT_EQ(seek->GetPosition(&position), S_OK);
  EXPECT_EQ(position, 2u) << "the keyframe reached, to the nearest second";
  // Starting from 1 and waiting for 2 proves that playback moves on from the sought place after
  // Resume.
  ASSERT_EQ(seek->SetPosition(1), S_OK);
  ASSERT_EQ(seek->Resume(), S_OK);
  ASSERT_TRUE(testing::WaitForMedia([&] { return seek->GetPosition(&position) == S_OK && position >= 2; }));
  // Read after the position, so any growth between the two calls only widens the gap.
  ASSERT_EQ(seek->GetDuration(&duration), S_OK);
  EXPECT_LT(position, duration) << "behind live";

  auto file = Lookup<IRecordFile>(IID_IRecordFile);
  LONGLONG size = 0;
  ASSERT_EQ(file->GetFileSize(&size), S_OK);
  EXPECT_GT(size, 0);
  // Probed while the graph still runs, because DestroyMode removes the buffer file.
  const auto probe = testing::Probe(path);
  ASSERT_FALSE(probe.empty());
  EXPECT_EQ(probe.at("format.format_name"), "mpegts");
  EXPECT_EQ(probe.at("video.width"), "352");
  EXPECT_EQ(probe.at("video.height"), "240");
  EXPECT_EQ(probe.at("audio.bit_rate"), "384000") << "the block's audio rate";

  EXPECT_EQ(control_->Stop(), S_OK);
  seek.Release();
  file.Release();
  EXPECT_EQ(graph_->DestroyMode(), S_OK);
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace zoutside::engine
