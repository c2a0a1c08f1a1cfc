// RecordBench.cpp: recording and time shift on the GStreamer back-end, in the same run:
// - record: processor seconds per second recorded of a live SD MPEG-2 recording of the
//   channel's source (goal at most 0.25, a quarter of one core);
// - seek: from a time-shift seek to the first picture the player hands the renderer, in
//   keyframe intervals of the buffer (goal at most 2);
// - live picture: pictures per second reaching the renderer from a recording's preview against
//   a plain preview of the same channel (goal at least 0.95).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "outside/engine/boundary/Records.h"
#include "outside/engine/media/MediaBackend.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace zoutside::engine;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::string BenchFile(const char* name) {
  const char* tmp = std::getenv("TMPDIR");
  return (std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
          ("record_bench_" + std::to_string(getpid()) + "_" + name))
      .string();
}

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The MPEG-2 profile at PAL size: 720 x 576, 8000 kbit/s, 48 kHz MPEG audio at 224 kbit/s.
RecordParams SdMpeg2(const std::string& path) {
  RecordParams p;
  p.formatId = 1;
  const int32_t fields[][2] = {{524, 720}, {528, 576}, {532, 3},     {540, 8000}, {552, 1},
                               {556, 15},  {560, 3},   {564, 48000}, {568, 224}};
  for (const auto& f : fields) p.SetParamAt(f[0], f[1]);
  p.fileName = U16(path);
  return p;
}

ChannelLook Channel() {
  ChannelLook look = LookOfCarrier("Eins", 0);
  look.width = 720;
  look.height = 576;
  return look;
}

void BM_RecordSdMpeg2CpuPerSecond(benchmark::State& state) {
  SelectMediaBackend(MediaKind::kGst);
  constexpr int kSeconds = 5;
  double perSecond = 0;
  for (auto _ : state) {
    const std::string path = BenchFile("sd.mpg");
    RecordSource source;
    source.look = Channel();
    HRESULT hr = E_FAIL;
    const double start = CpuSeconds();
    auto recording = CurrentMediaBackend().StartRecording(source, SdMpeg2(path), 0, nullptr, {}, &hr);
    if (!recording) {
      state.SkipWithError("the recording does not start");
      return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    const double recorded = recording->Seconds();
    recording.reset();
    perSecond = (CpuSeconds() - start) / (recorded > 0 ? recorded : kSeconds);
    std::filesystem::remove(path);
  }
  state.counters["cpu_s_per_recorded_s"] = perSecond;
  state.counters["goal_at_most"] = 0.25;
}
BENCHMARK(BM_RecordSdMpeg2CpuPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

// Waits for the slot to receive a picture after `seen`; seconds it took, or -1.
double NextPicture(const FrameSlot& slot, uint64_t seen, Clock::time_point from) {
  const auto giveUp = from + std::chrono::seconds(10);
  while (slot.Stored() <= seen) {
    if (Clock::now() > giveUp) return -1;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return std::chrono::duration<double>(Clock::now() - from).count();
}

void BM_TimeShiftSeekToFirstPicture(benchmark::State& state) {
  SelectMediaBackend(MediaKind::kGst);
  // The buffer's keyframe interval: 12 pictures at 25 per second.
  constexpr double kKeyframeInterval = 12.0 / 25.0;
  auto slot = std::make_shared<FrameSlot>();
  const std::string path = BenchFile("shift.ts");
  HRESULT hr = E_FAIL;
  auto shift = CurrentMediaBackend().StartTimeShift(Channel(), {}, path, false, slot, &hr);
  if (!shift) {
    state.SkipWithError("the time shift does not start");
    return;
  }
  while (shift->Duration() < 6) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const double targets[] = {1.0, 4.0, 2.5, 0.0, 5.0};
  double total = 0, worst = 0;
  int seeks = 0;
  for (auto _ : state) {
    const double target = targets[seeks % 5];
    const uint64_t seen = slot->Stored();
    const auto start = Clock::now();
    shift->Seek(target);
    const double took = NextPicture(*slot, seen, start);
    if (took < 0) {
      state.SkipWithError("no picture after the seek");
      break;
    }
    total += took;
    worst = std::max(worst, took);
    ++seeks;
  }
  shift.reset();
  state.counters["keyframe_intervals"] = seeks ? total / seeks / kKeyframeInterval : 0;
  state.counters["worst_keyframe_intervals"] = worst / kKeyframeInterval;
  state.counters["goal_at_most"] = 2;
}
BENCHMARK(BM_TimeShiftSeekToFirstPicture)->Iterations(10)->Unit(benchmark::kMillisecond);

// Pictures per second reaching the slot over `seconds`, after a second to settle.
double PicturesPerSecond(const FrameSlot& slot, int seconds) {
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const uint64_t before = slot.Stored();
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  return static_cast<double>(slot.Stored() - before) / std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_LivePictureWhileRecording(benchmark::State& state) {
  SelectMediaBackend(MediaKind::kGst);
  constexpr int kSeconds = 4;
  double plain = 0, recording = 0;
  for (auto _ : state) {
    {
      auto slot = std::make_shared<FrameSlot>();
      auto preview = CurrentMediaBackend().StartPreview(Channel(), slot);
      if (!preview) {
        state.SkipWithError("the preview does not start");
        return;
      }
      plain = PicturesPerSecond(*slot, kSeconds);
    }
    {
      auto slot = std::make_shared<FrameSlot>();
      const std::string path = BenchFile("live.mpg");
      RecordSource source;
      source.look = Channel();
      HRESULT hr = E_FAIL;
      auto rec = CurrentMediaBackend().StartRecording(source, SdMpeg2(path), 0, slot, {}, &hr);
      if (!rec) {
        state.SkipWithError("the recording does not start");
        return;
      }
      recording = PicturesPerSecond(*slot, kSeconds);
      rec.reset();
      std::filesystem::remove(path);
    }
  }
  state.counters["preview_fps"] = plain;
  state.counters["recording_fps"] = recording;
  state.counters["ratio"] = plain > 0 ? recording / plain : 0;
  state.counters["goal_at_least"] = 0.95;
}
BENCHMARK(BM_LivePictureWhileRecording)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
