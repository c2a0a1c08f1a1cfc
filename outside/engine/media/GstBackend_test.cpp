// GstBackend_test.cpp: the GStreamer back-end through the engine's boundary on the shipped air:
// the tuned channel's picture in the renderer window's pixels, a zap that changes it and
// snapshots of it; each multi-programme view window with its own programme; a file that plays
// to its end with event 1; one whose picture changes size with event 10; a damaged file
// refused; the DVD fixture's pictures, title time and menu in the DVD graph's window.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "outside/engine/boundary/CaInterfaces.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/PointerSlot.h"
#include "outside/engine/boundary/Records.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/boundary/ZonviewInterfaces.h"
#include "platform/media/DvdInterfaces.h"
#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/sim/SetTopBox.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"
#include "outside/engine/testing/OwnerWindow.h"
#include "outside/engine/testing/WindowPixels.h"
#include "platform/com/ComPtr.h"
#include "platform/com/TaskMem.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

namespace zoutside::engine {
namespace {

// Reads the whole file at the path the build gives as ZOUTSIDE_DEFAULT_AIR. If the file cannot be
// opened the result is an empty string, not an error here, so a wrong path shows up later, in the
// harness or in the first check that needs a channel.
std::string ShippedAir() {
  std::ifstream in(ZOUTSIDE_DEFAULT_AIR);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The GStreamer back-end for one test; the harness goes back to the sim.
struct GstMedia {
  // The selection is global, so the choice is tied to this object's lifetime: a test that returns
  // early at a failed ASSERT still puts the sim back through the destructor.
  GstMedia() { SelectMediaBackend(MediaKind::kGst); }
  ~GstMedia() { SelectMediaBackend(MediaKind::kSim); }
};

// The shipped air, the GStreamer back-end and a window to own the renderers, per test.
class GstMediaTest : public ::testing::Test {
 protected:
  // Declaration order matters. Members are destroyed in reverse, so the owner window goes first,
  // then GstMedia puts the sim back, and the harness goes last, outliving both.
  testing::Harness h{ShippedAir()};
  GstMedia gst;
  testing::OwnerWindow window{L"GstMediaTestOwner", 640, 480};

  // A graph's renderer window, 320 x 240 in the owner, with the graph running; null on failure.
  HWND RunInWindow(IGraphControl* control) {
    // The calls are chained by ||, so the first one that fails stops the rest and the caller gets
    // null. The graph runs only once the renderer has its place, its owner and a window handle.
    HWND video = nullptr;
    if (control->SetWindowRect(0, 0, 320, 240) != S_OK || control->SetOwner(window.get(), -1, 0x42000000) != S_OK ||
        control->GetChildWindow(&video) != S_OK || control->Run() != S_OK)
      return nullptr;
    return video;
  }
};

using testing::CentreBecomes;
using testing::CentreFits;
using testing::CentreShowsAPicture;
using testing::Near;

// The colour at the centre of a packed 24-bit bottom-up bitmap, as 0xRRGGBB.
uint32_t DibCentre(const BYTE* dib) {
  // Width and height are read as little-endian 32-bit values at offsets 18 and 22 of the bitmap
  // file. The caller must pass a complete bitmap whose height is positive, as bottom-up ones have;
  // a negative height would give a huge row offset.
  const int32_t width = static_cast<int32_t>(dib[18] | dib[19] << 8 | dib[20] << 16 | dib[21] << 24);
  const int32_t height = static_cast<int32_t>(dib[22] | dib[23] << 8 | dib[24] << 16 | dib[25] << 24);
  // Bitmap rows are padded to a multiple of four bytes. A width of 720 gives 2160, already a
  // multiple; a width of 5 gives 15 bytes, rounded up to 16.
  const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
  // The pixels follow 54 bytes of headers, with no palette in a 24-bit bitmap. For 720 x 576 the
  // centre lies at 54 + 2160 * 288 + 3 * 360 = 623214.
  const BYTE* px = dib + 54 + row * static_cast<size_t>(height / 2) + 3 * static_cast<size_t>(width / 2);
  // A pixel is stored blue, green, red, so the bytes are put together in reverse to give 0xRRGGBB,
  // the order of the looks' colours.
  return static_cast<uint32_t>(px[2]) << 16 | static_cast<uint32_t>(px[1]) << 8 | px[0];
}

// Follows one running graph through a channel change, a snapshot in memory, a snapshot on disk and
// a colour control. The same window handle is used throughout, so a zap must keep the renderer's
// window.
TEST_F(GstMediaTest, RendererWindowShowsTheTunedChannelAZapChangesItAndSnapshotsHoldIt) {
  ASSERT_TRUE(window.get());
  {
    // The inner block ends the life of the COM pointers and the entries before the leak check
    // after it; in the same scope they would still hold their references when the check runs.
    testing::Entries entries;
    CComPtr<IAnalogGraph> graph = entries.Built<IAnalogGraph>(1);
    ASSERT_TRUE(graph);
    CComPtr<IGraphControl> control;
    CComPtr<IAnalogTVSetting> tuner;
    ASSERT_EQ(graph->GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control)), S_OK);
    ASSERT_EQ(graph->GetGraphInterface(IID_IAnalogTVSetting, reinterpret_cast<void**>(&tuner)), S_OK);
    ASSERT_EQ(tuner->TuneChannel(21), S_OK);
    ASSERT_EQ(graph->BuildPreview(1, 0, 0, 1), S_OK);
    HWND video = RunInWindow(control);
    ASSERT_TRUE(video);

    COLORREF seen = 0;
    // The centre is sampled because StationOverlays puts the name at the bottom and the clock at
    // the top right, leaving the middle plain. On failure the hex value is a COLORREF, with red in
    // the lowest byte: a look of 0x204080 would print as 804020.
    EXPECT_TRUE(CentreBecomes(video, LookOfCarrier("Eins", 0).colour, &seen)) << std::hex << seen;
    ASSERT_EQ(tuner->TuneChannel(24), S_OK);
    // Kept in a variable because the window, the snapshot in memory and the snapshot file are all
    // compared with it.
    const uint32_t zwei = LookOfCarrier("Zwei", 1).colour;
    EXPECT_TRUE(CentreBecomes(video, zwei, &seen)) << std::hex << seen;

    CComPtr<IVideoRenderSetting> renderer;
    ASSERT_EQ(graph->GetGraphInterface(IID_IVideoRenderSetting, reinterpret_cast<void**>(&renderer)), S_OK);
    // The snapshot is handed over as task memory, which the test owns and gives back with
    // CoTaskMemFree once it has read the pixels.
    BYTE* dib = nullptr;
    ASSERT_EQ(renderer->CaptureImage(&dib), S_OK);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib[0], 'B');
    EXPECT_EQ(le::GetI32(dib + 18), 720) << "the frame's own size, not the window's";
    EXPECT_EQ(le::GetI32(dib + 22), 576);
    // DibCentre gives 0xRRGGBB while RGB() builds a COLORREF, so the parts are passed one by one.
    // Near is used instead of equality because the picture goes through 8-bit I420: 0x204080 is
    // painted as Y 69, Cb 161, Cr 109, and converts back with a red of about 31 instead of 32.
    EXPECT_TRUE(Near(RGB(DibCentre(dib) >> 16, DibCentre(dib) >> 8 & 255, DibCentre(dib) & 255), zwei));
    const std::string shot = (h.Folder() / "shot.bmp").string();
    // The length passed counts the terminating null, hence the + 1.
    ASSERT_EQ(renderer->CaptureImageToFile(shot.c_str(), static_cast<LONG>(shot.size() + 1)), S_OK);
    std::ifstream file(shot, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Stops the test on a missing or empty file, before DibCentre reads the size fields out of the
    // header.
    ASSERT_GE(written.size(), 54u);
    const uint32_t fileCentre = DibCentre(reinterpret_cast<const BYTE*>(written.data()));
    EXPECT_TRUE(Near(RGB(fileCentre >> 16, fileCentre >> 8 & 255, fileCentre & 255), zwei));
    CoTaskMemFree(dib);
    // Colour controls act on the running picture: no saturation leaves grey.
    ASSERT_EQ(renderer->SetColor(3, 0, 2), S_OK);
    EXPECT_TRUE(CentreFits(
        video,
        [](COLORREF c) {
          // The level of grey depends on the channel's colour, so only the spread between the
          // components is tested. Neighbouring ones may differ by at most 11: 0x404840 passes with
          // 8, 0x204080 fails with 32.
          return std::abs(GetRValue(c) - GetGValue(c)) < 12 && std::abs(GetGValue(c) - GetBValue(c)) < 12;
        },
        &seen))
        << std::hex << seen;
    renderer.Release();

    EXPECT_EQ(control->Stop(), S_OK);
    EXPECT_EQ(graph->DestroyGraph(), S_OK);
  }
  h.ExpectNoLeaks();
}

// Checks that a running preview follows both a change of input and a change made at the box
// itself, again in one unchanged window.
TEST_F(GstMediaTest, TheSetTopBoxsChannelShowsOnItsInputAndItsKeysChangeIt) {
  ASSERT_TRUE(window.get());
  {
    testing::Entries entries;
    CComPtr<IAnalogGraph> graph = entries.Built<IAnalogGraph>(1);
    ASSERT_TRUE(graph);
    CComPtr<IGraphControl> control;
    CComPtr<IAnalogTVSetting> tuner;
    ASSERT_EQ(graph->GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control)), S_OK);
    ASSERT_EQ(graph->GetGraphInterface(IID_IAnalogTVSetting, reinterpret_cast<void**>(&tuner)), S_OK);
    ASSERT_EQ(tuner->TuneChannel(21), S_OK);
    ASSERT_EQ(graph->BuildPreview(1, 0, 0, 1), S_OK);
    HWND video = RunInWindow(control);
    ASSERT_TRUE(video);
    COLORREF seen = 0;
    // An ASSERT, since the next check means something only if the window showed the tuner's
    // channel before the input was switched.
    ASSERT_TRUE(CentreBecomes(video, LookOfCarrier("Eins", 0).colour, &seen)) << std::hex << seen;

    // The shipped box sits on the hybrid card's composite input.
    ASSERT_EQ(tuner->SelectInput(2, 1), S_OK);
    EXPECT_TRUE(CentreBecomes(video, LookOfCarrier("Box One", 0).colour, &seen)) << std::hex << seen;
    // The key press names the box and not the graph, so nothing tells the graph directly: the
    // preview has to pick up the box's new channel while it runs.
    ASSERT_TRUE(PressSetTopBoxKey("stb1", "CHUP"));
    const uint32_t news = LookOfCarrier("Box News", 1).colour;
    EXPECT_TRUE(CentreBecomes(video, news, &seen)) << std::hex << seen;
    ASSERT_TRUE(PressSetTopBoxKey("stb1", "POWER"));
    // Without a signal Tune turns the painter off and sets the source to snow, which has no fixed
    // colour to wait for. The check is therefore only that the last channel's colour has gone.
    EXPECT_TRUE(CentreFits(video, [news](COLORREF c) { return !Near(c, news); }, &seen)) << "no signal while off";

    EXPECT_EQ(control->Stop(), S_OK);
    EXPECT_EQ(graph->DestroyGraph(), S_OK);
  }
  h.ExpectNoLeaks();
}

TEST_F(GstMediaTest, ADigitalServiceShowsItsOwnPictureAndTuningAnotherChangesIt) {
  ASSERT_TRUE(window.get());
  {
    // The shipped hybrid card's second entry receives DVB-T.
    testing::Entries entries;
    CComPtr<IDigitalGraph> graph = entries.Built<IDigitalGraph>(2);
    ASSERT_TRUE(graph);
    CComPtr<IGraphControl> control;
    CComPtr<IDvbtSetting> dvbt;
    ASSERT_EQ(graph->GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control)), S_OK);
    ASSERT_EQ(graph->GetGraphInterface(IID_IDvbtSetting, reinterpret_cast<void**>(&dvbt)), S_OK);
    // The service number tuned here, 101, is also the number given to LookOfCarrier below,
    // together with the service's name; the two must be changed together.
    ASSERT_EQ(dvbt->SetProgram(testing::DvbtAt(474000, 101)), S_OK);
    ASSERT_EQ(graph->BuildPreview(), S_OK);
    HWND video = RunInWindow(control);
    ASSERT_TRUE(video);
    COLORREF seen = 0;
    EXPECT_TRUE(CentreBecomes(video, LookOfCarrier("Eins HD", 101).colour, &seen)) << std::hex << seen;
    // The second service of the same multiplex.
    ASSERT_EQ(dvbt->SetProgram(testing::DvbtAt(474000, 102)), S_OK);
    EXPECT_TRUE(CentreBecomes(video, LookOfCarrier("Zwei HD", 102).colour, &seen)) << std::hex << seen;

    EXPECT_EQ(control->Stop(), S_OK);
    EXPECT_EQ(graph->DestroyGraph(), S_OK);
  }
  h.ExpectNoLeaks();
}

TEST_F(GstMediaTest, AScrambledServiceShowsOnlyWhileAReadyModuleSitsInASlot) {
  ASSERT_TRUE(window.get());
  {
    // The hybrid card's DVB-T entry, with a module of the service's CA system in its slot.
    testing::Entries entries;
    CComPtr<IDigitalGraph> graph = entries.Built<IDigitalGraph>(2);
    CComPtr<IGraphControl> control;
    CComPtr<IDvbtSetting> tuner;
    CComPtr<IZantiCaSetting> ca;
    ASSERT_EQ(graph->GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control)), S_OK);
    ASSERT_EQ(graph->GetGraphInterface(IID_IDvbtSetting, reinterpret_cast<void**>(&tuner)), S_OK);
    ASSERT_EQ(graph->GetGraphInterface(IID_IZantiCaSetting, reinterpret_cast<void**>(&ca)), S_OK);
    ASSERT_EQ(tuner->SetProgram(testing::DvbtAt(474000, 105)), S_OK);
    ASSERT_EQ(graph->BuildPreview(), S_OK);
    HWND video = RunInWindow(control);
    ASSERT_TRUE(video);

    // The module becomes ready on the engine clock: the picture comes; a close takes it away.
    ASSERT_EQ(ca->Init(), S_OK);
    h.RunFor(2000);
    COLORREF seen = 0;
    EXPECT_TRUE(CentreBecomes(video, LookOfCarrier("Orchard", 105).colour, &seen)) << std::hex << seen;
    ASSERT_EQ(ca->Close(), S_OK);
    // Black is no channel's colour here but the empty window: for a scrambled look Tune closes
    // both gates and clears the frame slot, so no old picture is left to draw.
    EXPECT_TRUE(CentreBecomes(video, 0x000000, &seen)) << std::hex << seen;

    // The pointers are released by hand to fix the order: the module and tuner interfaces before
    // the stop, the control once it has stopped the graph, the graph after its DestroyGraph, the
    // entries last. Release also nulls a CComPtr, so the closing brace releases nothing twice.
    ca.Release();
    tuner.Release();
    EXPECT_EQ(control->Stop(), S_OK);
    control.Release();
    EXPECT_EQ(graph->DestroyGraph(), S_OK);
    graph.Release();
    entries.Release();
  }
  h.ExpectNoLeaks();
}

TEST_F(GstMediaTest, AFilePlaysIntoTheRendererWindowToItsEndWithEventOne) {
  CComPtr<IPlaybackGraph> graph;
  ASSERT_EQ(CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)), S_OK);
  const std::string damaged = (h.Folder() / "damaged.mp4").string();
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before OpenFile reads it.
  std::ofstream(damaged) << "not a media file";
  EXPECT_EQ(graph->OpenFile(nullptr, damaged.c_str()), E_FAIL);
  // Opened on the same graph that has just refused the damaged file, so a failed open must leave
  // the graph usable.
  ASSERT_EQ(graph->OpenFile(nullptr, ZOUTSIDE_MEDIA_DIR "/clip-1s.mp4"), S_OK);
  CComPtr<IGraphControl> control;
  ASSERT_EQ(graph->GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control)), S_OK);
  double seconds = 0;
  ASSERT_EQ(control->GetDuration(&seconds), S_OK);
  EXPECT_NEAR(seconds, 1.0, 0.1);
  // Set before Run, so the one-second clip needs only about half a second to reach its end.
  ASSERT_EQ(control->SetRate(2.0), S_OK);
  ASSERT_EQ(control->Run(), S_OK);
  LONG code = 0, p1 = 0, p2 = 0;
  // Playback runs in real time on other threads, so the wait is bounded by the wall clock: a clip
  // that never ends fails the check after 20 seconds instead of hanging the test.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (code != 1 && std::chrono::steady_clock::now() < giveUp) {
    h.RunUntilIdle();
    // Empties the event queue but stops at code 1, since one more GetEvent could overwrite the
    // code that the check after the loop looks at.
    while (code != 1 && control->GetEvent(&code, &p1, &p2) == S_OK) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(code, 1) << "end of file";
  ASSERT_EQ(control->GetPosition(&seconds), S_OK);
  // The position is in the clip's own time, so it ends near 1.0 although playing at double rate
  // took about half as long.
  EXPECT_NEAR(seconds, 1.0, 0.1);
  ASSERT_EQ(control->SetPosition(0.5), S_OK);
  EXPECT_EQ(graph->CloseFile(), S_OK);
  // The control interface outlives the file: after CloseFile it can still be called but has
  // nothing to run.
  EXPECT_EQ(control->Run(), E_UNEXPECTED) << "no file";
  // There is no inner block in this test, so the pointers are released by hand before the leak
  // check.
  control.Release();
  graph.Release();
  h.ExpectNoLeaks();
}

// A recording whose picture shrinks half way tells its graph with event 10 and the new size,
// once, and only for the change (the opened size is no change).
TEST_F(GstMediaTest, AFileWhosePictureChangesSizeQueuesEventTenWithTheNewSize) {
  CComPtr<IPlaybackGraph> graph;
  ASSERT_EQ(CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)), S_OK);
  ASSERT_EQ(graph->OpenFile(nullptr, ZOUTSIDE_MEDIA_DIR "/size-change.ts"), S_OK);
  CComPtr<IGraphControl> control;
  ASSERT_EQ(graph->GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control)), S_OK);
  ASSERT_EQ(control->Run(), S_OK);
  std::vector<std::array<LONG, 3>> events;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Ends when the newest event is the end of file. empty() is tested first because back() on an
  // empty vector is undefined. An event queued after the end would keep the loop going to its
  // deadline and then fail the last check on the order.
  while ((events.empty() || events.back()[0] != 1) && std::chrono::steady_clock::now() < giveUp) {
    h.RunUntilIdle();
    LONG code = 0, p1 = 0, p2 = 0;
    while (control->GetEvent(&code, &p1, &p2) == S_OK) events.push_back({code, p1, p2});
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::vector<std::array<LONG, 3>> sizes;
  for (const auto& e : events)
    if (e[0] == 10) sizes.push_back(e);
  // Matches Feed's rule: the first frame is not reported because the Feeder's width is still 0,
  // and a new size is stored once reported, so the frames that follow it stay silent. An ASSERT,
  // as the next lines index the entry.
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0][1], 160);
  EXPECT_EQ(sizes[0][2], 120);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()[0], 1) << "the end comes after the change";
  EXPECT_EQ(graph->CloseFile(), S_OK);
  control.Release();
  graph.Release();
  h.ExpectNoLeaks();
}

TEST_F(GstMediaTest, TheDvdFixturePlaysIntoTheDvdGraphsWindowWithItsTitleTimeAndMenu) {
  ASSERT_TRUE(window.get());
  {
    CComPtr<IDvdGraph> graph;
    ASSERT_EQ(CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)), S_OK);
    ASSERT_EQ(graph->Initialize(), S_OK);
    ASSERT_EQ(graph->Start(), S_OK);
    CComPtr<IDvdControl2> dvd;
    CComPtr<IGraphControl> control;
    ASSERT_EQ(graph->GetGraphInterface(IID_IDvdControl2, reinterpret_cast<void**>(&dvd)), S_OK);
    ASSERT_EQ(graph->GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control)), S_OK);
    const std::string fixture = ZOUTSIDE_MEDIA_DIR "/dvd";
    // Widens the path one byte at a time, which is right for ASCII paths only.
    ASSERT_EQ(dvd->SetDVDDirectory(std::wstring(fixture.begin(), fixture.end()).c_str()), S_OK);
    HWND video = RunInWindow(control);
    ASSERT_TRUE(video);
    COLORREF seen = 0;
    // The disc's colours are not known to the test, so it asks for a picture of some kind rather
    // than for one colour.
    EXPECT_TRUE(CentreShowsAPicture(video, &seen)) << "the disc's picture, not the empty window's black";
    // A chapter jump moves the playing disc, which goes on showing pictures.
    ASSERT_EQ(dvd->PlayChapter(2, 0, nullptr), S_OK);
    EXPECT_TRUE(CentreShowsAPicture(video, &seen));
    // The location's time code runs with the title.
    CComPtr<IDvdInfo2> info;
    ASSERT_EQ(graph->GetGraphInterface(IID_IDvdInfo2, reinterpret_cast<void**>(&info)), S_OK);
    DVD_PLAYBACK_LOCATION2 at{};
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Ends at two seconds, at the deadline or at the first failing call. The location starts
    // zeroed, so the check below reads a defined value even if no call succeeds.
    while (std::chrono::steady_clock::now() < giveUp && info->GetCurrentLocation(&at) == S_OK &&
           at.TimeCode.bSeconds < 2)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(at.TimeCode.bSeconds, 2) << "chapter 2 starts 2 s into the title";
    // The title menu shows its own picture; its right button plays the second title.
    constexpr uint32_t kMenu = 0x204080;
    ASSERT_EQ(dvd->ShowMenu(DVD_MENU_Title, 0, nullptr), S_OK);
    EXPECT_TRUE(CentreBecomes(video, kMenu, &seen)) << std::hex << seen;
    // Selecting only moves the highlight; the separate activation is what starts the second title.
    ASSERT_EQ(dvd->SelectRelativeButton(DVD_Relative_Right), S_OK);
    ASSERT_EQ(dvd->ActivateButton(), S_OK);
    // Black is excluded as well as the menu's colour, so an empty window during the change of
    // title does not count as the new picture.
    EXPECT_TRUE(CentreFits(video, [](COLORREF c) { return !Near(c, kMenu) && c != 0; }, &seen)) << std::hex << seen;
    // Asked once and without a loop, so it has to come after the check that the new title's
    // picture is on screen.
    ASSERT_EQ(info->GetCurrentLocation(&at), S_OK);
    EXPECT_EQ(at.TitleNum, 2u);
    info.Release();
    dvd.Release();
    control.Release();
    EXPECT_EQ(graph->BeforeClose(), S_OK);
    EXPECT_EQ(graph->Close(), S_OK);
  }
  h.ExpectNoLeaks();
}

TEST_F(GstMediaTest, EachViewWindowShowsItsOwnProgramme) {
  ASSERT_TRUE(window.get());
  {
    testing::Entries entries;
    CComPtr<IDigitalGraph> graph = entries.Built<IDigitalGraph>(2);
    ASSERT_TRUE(graph);
    CComPtr<IDvbtSetting> dvbt;
    CComPtr<IZonviewSetting> view;
    ASSERT_EQ(graph->GetGraphInterface(IID_IDvbtSetting, reinterpret_cast<void**>(&dvbt)), S_OK);
    ASSERT_EQ(graph->GetGraphInterface(IID_IZonviewSetting, reinterpret_cast<void**>(&view)), S_OK);
    ASSERT_EQ(dvbt->SetProgram(testing::DvbtAt(474000, 101)), S_OK);
    LONG parsed = 0;
    // Stops at the first nonzero answer and after ten polls at the latest, so a parse that never
    // finishes cannot hang the test.
    for (int poll = 0; poll < 10 && !parsed; ++poll) dvbt->IsParsingDone(&parsed);
    ASSERT_EQ(view->StartZonview(2), S_OK);
    LONG count = 0;
    BYTE* list = nullptr;
    ASSERT_EQ(view->GetServices(&count, &list), S_OK);
    // Both records are read from the list below, so fewer than two must stop the test here.
    ASSERT_GE(count, 2);
    HWND child[2] = {};
    for (LONG i = 0; i < 2; ++i) {
      // The views lie side by side: view 0 covers x from 0 to 320, view 1 from 320 to 640, which
      // together fill the owner's width.
      ASSERT_EQ(view->SetVideoRect(i, RECT{i * 320, 0, i * 320 + 320, 240}), S_OK);
      ASSERT_EQ(view->SetParentWindow(i, window.get(), 1, 0x42000000), S_OK);
      ASSERT_EQ(view->GetChildWindow(i, &child[i]), S_OK);
      ZonviewServiceInfoBytes service;
      // The list is raw bytes with the records back to back, record i starting at i * kSize. Each
      // is copied into a record of its own, so the list can be freed after the loop.
      std::memcpy(service.bytes, list + i * ZonviewServiceInfo::kSize, ZonviewServiceInfo::kSize);
      ASSERT_EQ(view->ShowService(i, service), S_OK);
    }
    CoTaskMemFree(list);
    COLORREF seen = 0;
    // Relies on the list's order: the first record must be service 101 and the second 102, since
    // view i was given record i.
    EXPECT_TRUE(CentreBecomes(child[0], LookOfCarrier("Eins HD", 101).colour, &seen)) << std::hex << seen;
    EXPECT_TRUE(CentreBecomes(child[1], LookOfCarrier("Zwei HD", 102).colour, &seen)) << std::hex << seen;
    BYTE* image = nullptr;
    // Captures the second view, whose colour differs from the first's, so a snapshot taken from
    // the wrong view would be noticed.
    ASSERT_EQ(view->CaptureImage(1, &image), S_OK);
    const uint32_t centre = DibCentre(image);
    EXPECT_TRUE(Near(RGB(centre >> 16, centre >> 8 & 255, centre & 255), LookOfCarrier("Zwei HD", 102).colour));
    CoTaskMemFree(image);
    ASSERT_EQ(view->EndZonview(), S_OK);
    EXPECT_EQ(graph->DestroyGraph(), S_OK);
  }
  h.ExpectNoLeaks();
}

}  // namespace
}  // namespace zoutside::engine
