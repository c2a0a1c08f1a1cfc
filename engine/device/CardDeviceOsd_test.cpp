// CardDeviceOsd_test.cpp: the renderer's on-screen items through the device classes against the
// simulated engine (which graph, arguments by address, the preset design size; the lookup and
// result rules are CardDeviceRender_test's), and the item record and design-size scaling of OsdItemLayout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/device/CardDevice.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/OsdItemLayout.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/CardDevicePeer.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/testing/Harness.h"
#include "outside/engine/testing/OsdBitmap.h"
#include "platform/gdi/Gdi.h"

namespace ZANTITV::DEVICE {
namespace {

using zoutside::engine::OsdItemBytes;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;
using zoutside::engine::testing::SolidDibSection;
using zanti::device::testing::CardOf;
using zanti::device::testing::GraphsOf;
using zanti::device::testing::Make;
using zanti::device::testing::Ready;
using zanti::device::testing::OneEntryAir;

// One set of abilities serves all device tests here: it has analog and digital inputs, so the
// analog, digital and hybrid classes can each be built on the same card.
const char kCaps[] = R"("analog", "composite", "dvbt", "atsc", "dvbs")";

// Appends an item of a fresh bitmap, deleted when the call returns as the pages do; its id or -1.
LONG Append(CardDevice& device, const RECT& rect) {
  HBITMAP bitmap = SolidDibSection(8, 4, 0xff0000);
  // The record carries the bitmap's handle, not its pixels, so the bitmap has to exist until
  // AppendOsdItem has returned.
  const OsdItemBytes item = MakeOsdItem(bitmap, rect);
  LONG id = -1;
  // A failed call may still have written an id, so -1 is set again.
  if (!device.AppendOsdItem(&item, &id)) id = -1;
  DeleteObject(bitmap);
  return id;
}

// The device looks up the OSD of the current input on every call and remembers no items. Switching
// the mode therefore switches to another set of items, and each renderer counts its ids from 1.
TEST(CardDeviceOsd, ItemsLiveWithTheRendererOfTheGraphTheyWereGivenTo) {
  Harness h(OneEntryAir(kCaps));
  auto device = Ready(Make<HybridTV>());
  // The steps below rely on HybridTV starting in analog mode; otherwise the first item would go to
  // the wrong graph.
  ASSERT_EQ(device->IsAnalogMode(), 1);
  const LONG analogItem = Append(*device, {0, 0, 8, 4});
  EXPECT_EQ(analogItem, 1) << "ids count from 1";
  CardDeviceTestPeer::SetAnalogMode(*device, 0);
  LONG count = -1;
  ASSERT_EQ(device->GetOsdItemCount(&count), 1);
  EXPECT_EQ(count, 0) << "the digital graph's renderer has none";
  EXPECT_EQ(Append(*device, {0, 0, 8, 4}), 1);
  // Both renderers now have an item 1. Only the digital one may go, and clearing it again is
  // refused because it no longer exists.
  EXPECT_EQ(device->ClearOsdItem(1), 1);
  EXPECT_EQ(device->ClearOsdItem(1), 0);
  CardDeviceTestPeer::SetAnalogMode(*device, 1);
  ASSERT_EQ(device->GetOsdItemCount(&count), 1);
  EXPECT_EQ(count, 1);
  // One letter for each call, in order: the appends went to the analog and then the digital graph.
  // Both clears went to the digital one, the refused clear included.
  EXPECT_EQ(GraphsOf(h, "AppendOsdItem"), "AD");
  EXPECT_EQ(GraphsOf(h, "ClearOsdItem"), "DD");
  // The device has to let go of its graphs before leaks are counted.
  device.reset();
  h.ExpectNoLeaks();
}

TEST(CardDeviceOsd, IdsAndSizesThatTheEngineTakesByAddressArriveAsValues) {
  Harness h(OneEntryAir(kCaps));
  auto device = Ready(Make<AnalogTV>());
  const LONG first = Append(*device, {0, 0, 8, 4});
  const LONG second = Append(*device, {10, 10, 18, 14});
  ASSERT_EQ(second, 2);
  HBITMAP bitmap = SolidDibSection(4, 4, 0x00ff00);
  const RECT moved{100, 100, 104, 104};
  EXPECT_EQ(device->UpdateOsdItem(second, bitmap, &moved), 1);
  // Only ids 1 and 2 exist at this point, and the engine's refusal comes back as 0.
  EXPECT_EQ(device->UpdateOsdItem(7, bitmap, &moved), 0) << "no item 7";
  HBITMAP next = SolidDibSection(4, 4, 0x0000ff);
  const OsdItemBytes item = MakeOsdItem(next, moved);
  LONG inserted = -1;
  // Position 0 puts the new item in front of the two earlier ones; GetOsdItemPos below reads that
  // place back through the new id.
  EXPECT_EQ(device->InsertOsdItem(item, 0, &inserted), 1);
  DeleteObject(next);
  DeleteObject(bitmap);
  LONG position = -1;
  ASSERT_EQ(device->GetOsdItemPos(inserted, &position), 1);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(device->ShowOsdItem(first, 0), 1);

  ASSERT_EQ(device->SetOsdDesignSize(800, 600), 1);
  // The presets differ from 800 and 600, so the values read back can only have come from the
  // engine.
  LONG width = kOsdDesignWidth, height = kOsdDesignHeight;
  ASSERT_EQ(device->GetOsdDesignSize(&width, &height), 1);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  EXPECT_EQ(device->SetOsdDesignSize(0, 600), 0) << "the engine refuses an empty space";
  const auto texts = h.Texts();
  // The arrow in the journal marks a value read through a pointer. The design size and the id of
  // UpdateOsdItem show it, while ShowOsdItem takes its id directly and shows a bare 1.
  EXPECT_THAT(texts, ::testing::Contains(::testing::HasSubstr("SetOsdDesignSize(->800, ->600) = S_OK")));
  EXPECT_THAT(texts, ::testing::Contains(::testing::HasSubstr("UpdateOsdItem(->2, ")));
  EXPECT_THAT(texts, ::testing::Contains(::testing::HasSubstr("ShowOsdItem(1, 0) = S_OK")));
  // Removes all three items, including the first one, which was only hidden by ShowOsdItem.
  EXPECT_EQ(device->ClearAllOsdItem(), 1);
  LONG count = -1;
  ASSERT_EQ(device->GetOsdItemCount(&count), 1);
  EXPECT_EQ(count, 0);
}

TEST(CardDeviceOsd, DesignSizeThatCannotBeReadKeepsThePreset) {
  Harness h(OneEntryAir(kCaps));
  auto device = Ready(Make<DigitalTV>());
  // The engine's size must differ from the preset of 1280 x 1024, or an overwritten preset could
  // not be told from a kept one.
  ASSERT_EQ(device->SetOsdDesignSize(800, 600), 1);
  for (const HRESULT answer : {E_FAIL, E_UNEXPECTED}) {
    // The engine writes its size and still reports failure: the caller's preset stands.
    h.Script(AnyObject(), IID_IOsdSetting, 12).Override(answer).Once();
    LONG width = kOsdDesignWidth, height = kOsdDesignHeight;
    EXPECT_EQ(device->GetOsdDesignSize(&width, &height), 0);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 1024);
  }
  // Null pointers are refused before the current values are read through them.
  EXPECT_EQ(device->GetOsdDesignSize(nullptr, nullptr), 0);
}

// The return value says whether the engine answered, and the output holds the answer. With the
// overlay mixer chosen the call still returns 1, but available becomes 0.
TEST(CardDeviceOsd, AvailableUnlessTheOverlayMixerIsChosen) {
  Harness h(OneEntryAir(kCaps));
  auto device = Ready(Make<DigitalTV>());
  LONG available = -1;
  ASSERT_EQ(device->IsOSDAvailable(&available), 1);
  EXPECT_EQ(available, 1);
  ASSERT_EQ(device->SetVideoRender(1), 1);
  ASSERT_EQ(device->IsOSDAvailable(&available), 1);
  EXPECT_EQ(available, 0);
}

TEST(CardDeviceOsd, NoGraphOfTheCurrentInputMeansNoEngineCall) {
  Harness h(OneEntryAir(kCaps));
  // Set up by hand instead of through Ready, so that only the digital graph exists when analog
  // mode is switched on.
  CATSCHybridTV device(CardOf());
  ASSERT_EQ(device.DeviceCreate(), 1);
  ASSERT_EQ(CardDeviceTestPeer::BuildDigitalGraph(device), 1);
  CardDeviceTestPeer::SetAnalogMode(device, 1);
  const size_t calls = h.Journal().size();
  // An arbitrary mark: if it survives, the output was never written.
  LONG available = 0x5A;
  EXPECT_EQ(device.IsOSDAvailable(&available), 0);
  EXPECT_EQ(available, 0x5A);
  EXPECT_EQ(h.Journal().size(), calls);
}

// --- the item record and the scaling ---

TEST(OsdItemLayout, RecordBytes) {
  // The handle is just a number here and is never used as a bitmap. Its four bytes differ, so
  // their order in the record can be seen.
  const OsdItemBytes item = MakeOsdItem(static_cast<HBITMAP>(ULongToHandle(0x01020304)), {1, -2, 0x100, 0x7fffffff});
  // The fields are little-endian: the handle fills bytes 0 to 3 and the rectangle bytes 4 to 19,
  // so -2 appears as fe ff ff ff and 0x100 as 00 01 00 00.
  const BYTE expected[36] = {0x04, 0x03, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00, 0xfe, 0xff, 0xff, 0xff,
                             0x00, 0x01, 0x00, 0x00, 0xff, 0xff, 0xff, 0x7f, 0x10, 0x10, 0x10, 0x00,
                             0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), item.bytes));
}

// One scaling case: the aspect gives the page height, and the page rectangle must come out as
// expected in the design size.
struct ScaleRow {
  ScreenAspect aspect;
  LONG designWidth, designHeight;
  RECT page;
  RECT expected;
};

// Pages are 1280 wide, with a height set by the aspect. For 16:10 the height is 800, so in 1920 x
// 1080 a right edge of 641 becomes 961.5 and is cut to 961, and a left edge of -3 becomes -4.5 and
// is cut to -4, not rounded down to -5.
TEST(OsdItemLayout, PageRectanglesScaleIntoTheDesignSizeCuttingTowardsZero) {
  const ScaleRow rows[] = {
      {ScreenAspect::k5x4, 1280, 1024, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {ScreenAspect::k16x9, 1280, 1024, {0, 360, 1280, 720}, {0, 512, 1280, 1024}},
      {ScreenAspect::k4x3, 800, 600, {1, 1, 1279, 959}, {0, 0, 799, 599}},
      {ScreenAspect::k16x10, 1920, 1080, {-3, -3, 641, 401}, {-4, -4, 961, 541}},
      {ScreenAspect::k16x9, 1920, 1080, {-1, -1, 3, 3}, {-1, -1, 4, 4}},
  };
  for (const ScaleRow& row : rows) {
    const RECT r = ScaleToOsdDesign(row.page, OsdPageHeight(row.aspect), row.designWidth, row.designHeight);
    EXPECT_EQ(r.left, row.expected.left) << row.page.left;
    EXPECT_EQ(r.top, row.expected.top) << row.page.top;
    EXPECT_EQ(r.right, row.expected.right) << row.page.right;
    EXPECT_EQ(r.bottom, row.expected.bottom) << row.page.bottom;
  }
  // With a page height of 0 there is no vertical ratio to work out, so the bottom edge has to come
  // back as the 4 it was.
  const RECT kept = ScaleToOsdDesign({1, 2, 3, 4}, 0, 1280, 1024);
  EXPECT_EQ(kept.bottom, 4) << "no page height: nothing to scale by";
}

}  // namespace
}  // namespace ZANTITV::DEVICE
