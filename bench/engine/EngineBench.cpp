// EngineBench.cpp: the zap time of a live preview on the GStreamer back-end, in frame periods
// of the source (25 fps; goal at most 2), from the tuning call to the first frame of the new
// channel painted into the renderer window. Runs headless on the shipped air; each zap
// alternates between the two analog channels and waits, pumping the window's messages, for
// the window's centre to show the new channel.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/PointerSlot.h"
#include "outside/engine/boundary/Records.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/media/MediaBackend.h"
#include "platform/com/ComPtr.h"
#include "platform/com/CoInit.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFramePeriodMs = 40.0;

bool Near(COLORREF c, uint32_t rgb) {
  return std::abs(static_cast<int>(GetRValue(c)) - static_cast<int>(rgb >> 16 & 255)) < 24 &&
         std::abs(static_cast<int>(GetGValue(c)) - static_cast<int>(rgb >> 8 & 255)) < 24 &&
         std::abs(static_cast<int>(GetBValue(c)) - static_cast<int>(rgb & 255)) < 24;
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

LRESULT CALLBACK OwnerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

void BM_ZapToFirstPaintedFrame(benchmark::State& state) {
  using namespace zoutside::engine;
  SelectMediaBackendForTesting(MediaKind::kGst);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = L"EngineBenchOwner";
  RegisterClassExW(&wc);
  HWND owner = CreateWindowExW(0, L"EngineBenchOwner", L"", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                               nullptr, nullptr);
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
  control->Run();
  const uint32_t colours[2] = {LookOfCarrier("Eins", 0).colour, LookOfCarrier("Zwei", 1).colour};
  const LONG channels[2] = {21, 24};
  if (!WaitForColour(video, colours[0])) {
    state.SkipWithError("the preview shows no picture");
    return;
  }
  double totalFrames = 0;
  int zaps = 0;
  for (auto _ : state) {
    const int to = (zaps + 1) % 2;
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
  DestroyWindow(owner);
}
BENCHMARK(BM_ZapToFirstPaintedFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZANTI_SCREEN", "headless", 0);
  setenv("ZANTI_ENGINE_AUDIO", "fake", 0);
  setenv("ZANTI_ENGINE_AIR", ZOUTSIDE_DEFAULT_AIR, 0);
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CoUninitialize();
  return 0;
}
