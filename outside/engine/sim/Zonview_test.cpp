// Zonview_test.cpp: the sim's multi-programme view through the digital graph: the service list
// of the tuned multiplex, services per window, rectangles, mutes and tracks, and what it refuses.
#include <gtest/gtest.h>

#include <cstring>

#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/ZonviewInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/testing/Harness.h"
#include "outside/engine/testing/OwnerWindow.h"
#include "platform/com/TaskMem.h"
#include "platform/win/WinUser.h"

namespace zoutside::engine {
namespace {

using testing::Get;
using testing::Harness;

// The two multiplexes differ in what the tests lean on: transport stream 7 has two services, the
// first with two audio tracks and the second with one, while transport stream 8 has a single
// service, so a record can be valid on one and refused on the other. "portugues" is nine
// characters long, which with its terminator exactly fills a 10-byte language buffer.
constexpr const char* kAir = R"({"cards": [{"id": "t", "reception": "r", "entries": [
    {"names": ["T", "T1", "T2"], "caps": ["dvbt"]}]}],
  "receptions": {"r": {"dvbt": [
    {"freq": 474000, "tsid": 7, "services": [
      {"sid": 101, "name": "One", "vpid": 256, "audio": [{"pid": 257, "lang": "eng"}, {"pid": 258, "lang": "portugues"}]},
      {"sid": 102, "name": "Two", "vpid": 512, "audio": [{"pid": 513, "lang": "deu"}]}]},
    {"freq": 498000, "tsid": 8, "services": [{"sid": 201, "name": "Other", "vpid": 600}]}]}}})";

// The fixture's members are built in declaration order: the harness must come first because it
// initialises COM and loads the air, and the enumerator inside entries_ is created through COM
// straight afterwards.
class ZonviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graph_ = entries_.Built<IDigitalGraph>(1);
    view_ = Get<IZonviewSetting>(graph_.p);
    Tune(474000, 101);
  }
  // The pointers are let go by hand because the members outlive TearDown; without these releases
  // the leak check would count the graph, the view and the filters as still alive.
  void TearDown() override {
    view_.Release();
    graph_.Release();
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  // An ASSERT here leaves only this helper, so a failed tune marks the test as failed but the
  // caller carries on. The answer in done is not checked.
  void Tune(LONG khz, LONG sid) {
    auto dvbt = Get<IDvbtSetting>(graph_.p);
    ASSERT_EQ(dvbt->SetProgram(testing::DvbtAt(khz, sid)), S_OK);
    LONG done = 0;
    dvbt->IsParsingDone(&done);
  }
  std::vector<ZonviewServiceInfoBytes> Services() {
    LONG count = 0;
    BYTE* list = nullptr;
    EXPECT_EQ(view_->GetServices(&count, &list), S_OK);
    // If GetServices fails without writing, count is still 0 and the result is an empty vector,
    // which is why callers assert the size before indexing. Records lie back to back, so record 1
    // starts kSize bytes into the array.
    std::vector<ZonviewServiceInfoBytes> out(count);
    for (LONG i = 0; i < count; ++i) std::memcpy(out[i].bytes, list + i * ZonviewServiceInfo::kSize, ZonviewServiceInfo::kSize);
    // The array is the caller's task memory; keeping it would show up as an unfreed block in
    // ExpectNoLeaks.
    if (list) CoTaskMemFree(list);
    return out;
  }

  Harness h_{kAir};
  testing::Entries entries_;
  CComPtr<IDigitalGraph> graph_;
  CComPtr<IZonviewSetting> view_;
};

TEST_F(ZonviewTest, ServicesOfTheMultiplexShownPerWindowWithTheirTracks) {
  const auto services = Services();
  ASSERT_EQ(services.size(), 2u);
  EXPECT_EQ(ZonviewServiceInfo::Parse(services[1]).videoPid, 512);
  EXPECT_EQ(ZonviewServiceInfo::Parse(services[1]).serviceId, 102);
  EXPECT_EQ(view_->ShowService(0, services[0]), E_UNEXPECTED) << "before the view starts";
  ASSERT_EQ(view_->StartZonview(2), S_OK);
  LONG n = 0;
  ASSERT_EQ(view_->GetZonviewNumber(&n), S_OK);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(view_->ShowService(0, services[0]), S_OK);
  ASSERT_EQ(view_->ShowService(1, services[1]), S_OK);
  // A view started with 2 has windows 0 and 1, so 2 is the first index out of range.
  EXPECT_EQ(view_->ShowService(2, services[1]), E_INVALIDARG) << "two windows";

  LONG count = 0, track = -1, pid = 0, second = 0;
  char lang[10];
  // With the buffer full of '?', the string comparison below can succeed only if the call writes
  // the terminator itself, here into the tenth and last byte.
  std::memset(lang, '?', sizeof lang);
  ASSERT_EQ(view_->GetAudioCount(0, &count), S_OK);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(view_->GetAudioTrack(0, 1, &pid, &second, lang), S_OK);
  EXPECT_EQ(pid, 258);
  EXPECT_STREQ(lang, "portugues");
  // A window starts on track 0, so one step lands on track 1, the last of this service's two.
  ASSERT_EQ(view_->SetNextAudio(0), S_OK);
  ASSERT_EQ(view_->GetCurrentAudio(0, &track), S_OK);
  EXPECT_EQ(track, 1);
  ASSERT_EQ(view_->GetAudioCount(1, &count), S_OK);
  EXPECT_EQ(count, 1);

  ASSERT_EQ(view_->SetMute(1, 1), S_OK);
  LONG mute = 0;
  ASSERT_EQ(view_->GetMute(1, &mute), S_OK);
  EXPECT_EQ(mute, 1);
  // Window 0 is read back to show that muting window 1 left it alone.
  ASSERT_EQ(view_->GetMute(0, &mute), S_OK);
  EXPECT_EQ(mute, 0);
  ASSERT_EQ(view_->SetVideoRect(1, RECT{10, 20, 330, 260}), S_OK);
  RECT rect{};
  ASSERT_EQ(view_->GetVideoRect(1, &rect), S_OK);
  EXPECT_EQ(rect.right, 330);
  // Right and bottom of 0 lie before left 10 and top 20, which makes the width -10 and the height
  // -20.
  EXPECT_EQ(view_->SetVideoRect(1, RECT{10, 20, 0, 0}), E_INVALIDARG);
  EXPECT_EQ(Get<IZonviewSettingEx>(graph_.p)->SetVideoDestination(0, RECT{0, 0, 100, 100}), S_OK);

  ASSERT_EQ(view_->EndZonview(), S_OK);
  EXPECT_EQ(view_->GetMute(1, &mute), E_UNEXPECTED);
  EXPECT_EQ(view_->EndZonview(), E_UNEXPECTED);
}

TEST_F(ZonviewTest, ARecordOfAnotherMultiplexOrAChangedOneIsRefused) {
  const auto here = Services();
  ASSERT_EQ(view_->StartZonview(1), S_OK);
  // The view is started before the retune and stays started across it, so the answers below
  // concern the records and not a missing view.
  Tune(498000, 201);
  const auto there = Services();
  ASSERT_EQ(there.size(), 1u);
  EXPECT_EQ(view_->ShowService(0, here[0]), E_INVALIDARG) << "a record of the multiplex no longer tuned";
  ASSERT_EQ(view_->ShowService(0, there[0]), S_OK);
  ZonviewServiceInfoBytes changed = there[0];
  // The transport stream id at byte 4 is left as it was, so the record still names the tuned
  // multiplex and the refusal can come only from the place.
  le::PutI32(changed.bytes + 12, 5);  // a place the multiplex does not have
  EXPECT_EQ(view_->ShowService(0, changed), E_INVALIDARG);
  // 0 and 17 sit just outside the accepted range of 1 to 16. Both are tried while a one-window
  // view is running.
  EXPECT_EQ(view_->StartZonview(0), E_INVALIDARG);
  EXPECT_EQ(view_->StartZonview(17), E_INVALIDARG);
}

// The 0xRRGGBB of the first pixel of a task-memory BMP (24-bit, bottom-up rows after 54 bytes).
uint32_t FirstPixel(const BYTE* bmp) {
  // Pixels are stored blue, green, red, so bytes 30 20 10 (hex) from offset 54 give 0x102030. With
  // bottom-up rows this is the bottom left pixel of the picture.
  return static_cast<uint32_t>(bmp[54 + 2]) << 16 | static_cast<uint32_t>(bmp[54 + 1]) << 8 | bmp[54];
}

TEST_F(ZonviewTest, EachViewWindowHasItsOwnRendererWindowAndPicture) {
  const auto services = Services();
  testing::OwnerWindow parent(L"ZonviewTestParent", 640, 360);
  ASSERT_NE(parent.get(), nullptr);
  ASSERT_EQ(view_->StartZonview(2), S_OK);
  HWND child = nullptr;
  EXPECT_EQ(view_->GetChildWindow(0, &child), E_UNEXPECTED) << "no parent yet";
  // The rectangle is given before the renderer window exists; the width of 320 measured below
  // shows that it is kept and applied once the parent arrives.
  ASSERT_EQ(view_->SetVideoRect(0, RECT{0, 0, 320, 180}), S_OK);
  ASSERT_EQ(view_->SetParentWindow(0, parent.get(), 1, 0x42000000), S_OK);
  ASSERT_EQ(view_->SetParentWindow(1, parent.get(), 1, 0x42000000), S_OK);
  ASSERT_EQ(view_->GetChildWindow(0, &child), S_OK);
  HWND other = nullptr;
  ASSERT_EQ(view_->GetChildWindow(1, &other), S_OK);
  EXPECT_NE(child, other);
  EXPECT_EQ(GetParent(child), parent.get());
  RECT placed{};
  GetWindowRect(child, &placed);
  // GetWindowRect answers in screen coordinates, which depend on where the parent stands, so the
  // width is compared and not the edges.
  EXPECT_EQ(placed.right - placed.left, 320);
  WCHAR name[32] = {};
  GetClassNameW(child, name, 32);
  EXPECT_STREQ(name, L"ZantiRenderer");

  LONG supported = -1;
  // Having a renderer window is not enough for a picture: the query itself succeeds and reports 0
  // until a service is shown.
  ASSERT_EQ(view_->CanCaptureImage(0, &supported), S_OK);
  EXPECT_EQ(supported, 0) << "nothing shown yet";
  BYTE* image = nullptr;
  EXPECT_EQ(view_->CaptureImage(0, &image), E_UNEXPECTED);
  ASSERT_EQ(view_->ShowService(0, services[0]), S_OK);
  ASSERT_EQ(view_->ShowService(1, services[1]), S_OK);
  ASSERT_EQ(view_->CanCaptureImage(1, &supported), S_OK);
  EXPECT_EQ(supported, 1);
  uint32_t colours[2] = {};
  for (LONG i = 0; i < 2; ++i) {
    ASSERT_EQ(view_->CaptureImage(i, &image), S_OK);
    ASSERT_EQ(image[0], 'B');
    ASSERT_EQ(image[1], 'M');
    colours[i] = FirstPixel(image);
    CoTaskMemFree(image);
  }
  // The expected colours are worked out from the service's name and id, independently of the view,
  // so swapped windows would fail here as well as identical ones.
  EXPECT_EQ(colours[0], LookOfCarrier("One", 101).colour);
  EXPECT_EQ(colours[1], LookOfCarrier("Two", 102).colour);
  EXPECT_NE(colours[0], colours[1]) << "a picture of each window's own programme";
  ASSERT_EQ(view_->EndZonview(), S_OK);
  EXPECT_EQ(view_->GetChildWindow(0, &child), E_UNEXPECTED);
  // The parent window is still alive at this point, so the child's end is the doing of EndZonview
  // and not of its parent being destroyed.
  EXPECT_FALSE(IsWindow(child)) << "the view's windows go with it";
}

}  // namespace
}  // namespace zoutside::engine
