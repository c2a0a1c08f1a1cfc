// EngineBench.cpp: the GStreamer back-end, headless on the shipped air, in one run:
// - zap: from the tuning call to the first frame of the new channel painted into the renderer
//   window, in frame periods of the source (goal at most 2); each zap alternates
//   between the two analog channels and waits, pumping the window's messages, for the
//   window's centre to show the new channel;
// - memory: the PSS a running preview adds to the idle process (goal at most 40 MB);
// - file: processor time per second of an H.264 file with sound played into a 1280x720
//   renderer window, against playbin decoding the same file into null sinks (goal at most 1.3
//   times), at standard definition, 720p and 1080; the pictures have texture, motion and grain,
//   so decoding costs what a broadcast's does.
#include <benchmark/benchmark.h>

#include <gst/gst.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/PointerSlot.h"
#include "outside/engine/boundary/Records.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/testing/OwnerWindow.h"
#include "platform/com/ComPtr.h"
#include "platform/com/CoInit.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

namespace {

using Clock = std::chrono::steady_clock;
// The live source's frame period.
const double kFramePeriodMs = 1000.0 / zoutside::engine::ChannelLook{}.framesPerSecond;
constexpr int kZaps = 20;

bool Near(COLORREF c, uint32_t rgb) {
  return std::abs(static_cast<int>(GetRValue(c)) - static_cast<int>(rgb >> 16 & 255)) < 24 &&
         std::abs(static_cast<int>(GetGValue(c)) - static_cast<int>(rgb >> 8 & 255)) < 24 &&
         std::abs(static_cast<int>(GetBValue(c)) - static_cast<int>(rgb & 255)) < 24;
}

// Pumps messages for `ms`.
void PumpFor(double ms) {
  const auto until = Clock::now() + std::chrono::microseconds(static_cast<int64_t>(1000 * ms));
  while (Clock::now() < until) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Pumps messages until the window's centre shows rgb; false after 10 s.
bool WaitForColour(HWND wnd, uint32_t rgb) {
  const auto giveUp = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < giveUp) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    HDC dc = GetDC(wnd);
    const COLORREF c = GetPixel(dc, 160, 120);
    ReleaseDC(wnd, dc);
    if (Near(c, rgb)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The process's proportional set size, in MB.
double PssMb() {
  std::ifstream in("/proc/self/smaps_rollup");
  std::string key;
  long kb = 0;
  while (in >> key) {
    if (key == "Pss:") {
      in >> kb;
      break;
    }
    std::getline(in, key);
  }
  return static_cast<double>(kb) / 1024.0;
}

void BM_ZapToFirstPaintedFrame(benchmark::State& state) {
  using namespace zoutside::engine;
  SelectMediaBackend(MediaKind::kGst);
  zoutside::engine::testing::OwnerWindow window(L"EngineBenchOwner", 640, 480);
  HWND owner = window.get();
  CComPtr<IVideoDeviceEnum> devices;
  IUnknown* filters[5] = {};
  char nameA[128] = {}, nameB[128] = {};
  if (CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices)) != S_OK ||
      devices->GetVideoDeviceFilters(1, filters, nameA, 128, nameB, 128, 0, 0) != S_OK) {
    state.SkipWithError("no analog entry on the shipped air");
    return;
  }
  CaptureBlock block;
  for (int i = 0; i < 5; ++i) block.filterSlots[i] = PutPointerSlot32(filters[i]);
  const CaptureBlockBytes bytes = block.Serialize();
  CComPtr<IAnalogGraph> graph;
  CComPtr<IGraphControl> control;
  CComPtr<IAnalogTVSetting> tuner;
  CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph));
  graph->BuildGraph(&bytes);
  graph->GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control));
  graph->GetGraphInterface(IID_IAnalogTVSetting, reinterpret_cast<void**>(&tuner));
  tuner->TuneChannel(21);
  graph->BuildPreview(1, 0, 0, 1);
  control->SetWindowRect(0, 0, 320, 240);
  control->SetOwner(owner, -1, 0x42000000);
  HWND video = nullptr;
  control->GetChildWindow(&video);
  const double idlePss = PssMb();
  control->Run();
  const uint32_t colours[2] = {LookOfCarrier("Eins", 0).colour, LookOfCarrier("Zwei", 1).colour};
  const LONG channels[2] = {21, 24};
  if (!WaitForColour(video, colours[0])) {
    state.SkipWithError("the preview shows no picture");
    return;
  }
  state.counters["preview_pss_mb"] = PssMb() - idlePss;
  double totalFrames = 0;
  int zaps = 0;
  for (auto _ : state) {
    const int to = (zaps + 1) % 2;
    // Each zap at another point of the source's frame period: right after the last new picture
    // the next frame is always a whole period away, whatever the path after the source costs.
    state.PauseTiming();
    PumpFor(kFramePeriodMs * (zaps % kZaps) / kZaps);
    state.ResumeTiming();
    const auto start = Clock::now();
    tuner->TuneChannel(channels[to]);
    if (!WaitForColour(video, colours[to])) {
      state.SkipWithError("the zap shows no new picture");
      break;
    }
    totalFrames += std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFramePeriodMs;
    ++zaps;
  }
  state.counters["frame_periods"] = zaps ? totalFrames / zaps : 0;
  state.counters["goal_at_most"] = 2;
  control->Stop();
  graph->DestroyGraph();
  control.Release();
  tuner.Release();
  graph.Release();
  for (IUnknown* f : filters) f->Release();
  devices.Release();
}
BENCHMARK(BM_ZapToFirstPaintedFrame)->Iterations(kZaps)->Unit(benchmark::kMillisecond);

// An H.264 and AAC file of `seconds` at that size, made once per run below TMPDIR: a moving
// zone plate (fine texture in motion) under grain, at a broadcaster's rate for the size.
std::string MakeFile(int width, int height, int seconds) {
  const char* tmp = std::getenv("TMPDIR");
  const std::filesystem::path path = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                                     ("engine_bench_" + std::to_string(getpid()) + "_" + std::to_string(height) + ".mp4");
  const std::string caps = "video/x-raw,format=I420,width=" + std::to_string(width) +
                           ",height=" + std::to_string(height) + ",framerate=25/1";
  const std::string frames = " num-buffers=" + std::to_string(seconds * 25);
  const std::string kbit = std::to_string(height >= 1080 ? 8000 : height >= 720 ? 4000 : 2000);
  const std::string launch =
      "compositor name=m sink_1::alpha=0.25 ! " + caps + " ! x264enc speed-preset=veryfast bitrate=" + kbit +
      " ! h264parse ! mp4mux name=mux ! filesink location=" + path.string() + " videotestsrc" + frames +
      " pattern=zone-plate kx2=20 ky2=20 kt=1 ! " + caps + " ! m. videotestsrc" + frames + " pattern=snow ! " + caps +
      " ! m. audiotestsrc num-buffers=" + std::to_string(seconds * 48000 / 1024 + 1) +
      " ! audio/x-raw,rate=48000,channels=2 ! avenc_aac ! mux.";
  GError* error = nullptr;
  GstElement* p = gst_parse_launch(launch.c_str(), &error);
  if (error) g_error_free(error);
  if (!p) return "";
  gst_element_set_state(p, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(p);
  if (GstMessage* m = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE,
                                                 static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)))
    gst_message_unref(m);
  gst_object_unref(bus);
  gst_element_set_state(p, GST_STATE_NULL);
  gst_object_unref(p);
  return path.string();
}

// Processor seconds of playbin decoding the file into null sinks at real-time pace.
double PlaybinCpu(const std::string& path) {
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
  GstElement* video = gst_element_factory_make("fakesink", nullptr);
  GstElement* audio = gst_element_factory_make("fakesink", nullptr);
  g_object_set(video, "sync", TRUE, nullptr);
  g_object_set(audio, "sync", TRUE, nullptr);
  g_object_set(playbin, "uri", uri, "video-sink", video, "audio-sink", audio, nullptr);
  g_free(uri);
  const double start = CpuSeconds();
  gst_element_set_state(playbin, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(playbin);
  if (GstMessage* m = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE,
                                                 static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)))
    gst_message_unref(m);
  const double used = CpuSeconds() - start;
  gst_object_unref(bus);
  gst_element_set_state(playbin, GST_STATE_NULL);
  gst_object_unref(playbin);
  return used;
}

// Processor seconds of the playback graph playing the file into a renderer window to its end.
double RendererCpu(const std::string& path, HWND owner) {
  CComPtr<IPlaybackGraph> graph;
  CComPtr<IGraphControl> control;
  if (CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)) != S_OK ||
      graph->OpenFile(nullptr, path.c_str()) != S_OK)
    return -1;
  graph->GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control));
  control->SetWindowRect(0, 0, 1280, 720);
  control->SetOwner(owner, -1, 0x42000000);
  double duration = 0;
  control->GetDuration(&duration);
  const double start = CpuSeconds();
  control->Run();
  // The end is seen from the position: outside a harness nothing pumps the engine's events here.
  // Messages are pumped every quarter of a frame period, so paints are prompt; the position (a
  // query that walks the whole pipeline) is read every tenth of a second, so the loop itself
  // costs little of what is being measured.
  double at = 0;
  const auto giveUp = Clock::now() + std::chrono::seconds(static_cast<int>(duration) + 20);
  for (int turn = 0; at < duration - 0.05 && Clock::now() < giveUp; ++turn) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    if (turn % 10 == 0) control->GetPosition(&at);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const double used = CpuSeconds() - start;
  graph->CloseFile();
  return used;
}

void BM_FilePlaybackCpuAgainstPlaybin(benchmark::State& state) {
  using namespace zoutside::engine;
  SelectMediaBackend(MediaKind::kGst);
  constexpr int kSeconds = 4;
  const std::string path = MakeFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), kSeconds);
  if (path.empty() || !std::filesystem::exists(path)) {
    state.SkipWithError("no file could be made");
    return;
  }
  zoutside::engine::testing::OwnerWindow window(L"EngineBenchFileOwner", 1280, 720);
  HWND owner = window.get();
  double ours = 0, baseline = 0;
  for (auto _ : state) {
    baseline = PlaybinCpu(path);
    ours = RendererCpu(path, owner);
  }
  std::filesystem::remove(path);
  if (ours < 0) {
    state.SkipWithError("the playback graph does not open the file");
    return;
  }
  state.counters["renderer_cpu_per_s"] = ours / kSeconds;
  state.counters["playbin_cpu_per_s"] = baseline / kSeconds;
  state.counters["ratio"] = baseline > 0 ? ours / baseline : 0;
  state.counters["goal_at_most"] = 1.3;
}
BENCHMARK(BM_FilePlaybackCpuAgainstPlaybin)
    ->Args({720, 576})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZANTI_SCREEN", "headless", 0);
  setenv("ZANTI_ENGINE_AUDIO", "fake", 0);
  setenv("ZANTI_ENGINE_AIR", ZOUTSIDE_DEFAULT_AIR, 0);
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  gst_init(nullptr, nullptr);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CoUninitialize();
  return 0;
}
