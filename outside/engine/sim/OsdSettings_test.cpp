// OsdSettings_test.cpp: the renderer choice and OSD items of the capture graphs: ids, order,
// bitmaps read during the call, design size, and availability by renderer.
#include <gtest/gtest.h>

#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/testing/Harness.h"
#include "outside/engine/testing/OsdBitmap.h"
#include "outside/engine/testing/OwnerWindow.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

namespace zoutside::engine {
namespace {

using testing::Get;
using testing::Harness;
using testing::SolidDibSection;

// Drives the OSD and renderer settings through the graph interfaces, as a caller would. The
// fixture supplies a harness with one card of an analog and a dvbt entry, and each test builds its
// graph from those entries. The first two tests check return codes and values read back, while the
// last one paints a real window and samples pixels to show that a change reaches the screen.
// Bitmaps are deleted right after the call that takes them, so a late read of their pixels would
// show up.
constexpr const char* kAir = R"({"cards": [{"id": "h", "entries": [
    {"names": ["H", "H1", "H2"], "caps": ["analog"]}, {"names": ["D", "D1", "D2"], "caps": ["dvbt"]}]}]})";

// The colour key is left at its default. The record stores the handle as a 32-bit value, hence the
// narrowing.
OsdItemBytes Item(HBITMAP bitmap, RECT rect) {
  OsdItem item;
  item.bitmap = HandleToULong(bitmap);
  item.rect = rect;
  return item.Serialize();
}

class OsdTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The entries must let go of their objects before the leak check, or those would be counted.
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  // Declared before entries_, so it is built first and destroyed last.
  Harness h_{kAir};
  testing::Entries entries_;
};

TEST_F(OsdTest, ItemsGetIdsFromOneInDrawingOrderAndTheirBitmapIsReadDuringTheCall) {
  auto graph = entries_.Built<IAnalogGraph>(1);
  auto osd = Get<IOsdSetting>(graph.p);
  LONG width = 0, height = 0;
  ASSERT_EQ(osd->GetOsdDesignSize(&width, &height), S_OK);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 1024);

  LONG first = 0, second = 0, third = 0, count = 0, pos = -1;
  HBITMAP a = SolidDibSection(64, 32, 0xff0000);
  const OsdItemBytes ia = Item(a, {0, 0, 64, 32});
  ASSERT_EQ(osd->AppendOsdItem(&ia, &first), S_OK);
  DeleteObject(a);  // as the caller does when the call returns
  HBITMAP b = SolidDibSection(8, 8, 0x00ff00);
  const OsdItemBytes ib = Item(b, {10, 10, 18, 18});
  ASSERT_EQ(osd->AppendOsdItem(&ib, &second), S_OK);
  // Drawing order is now 3, 1, 2 by id, which the position checks below rely on.
  ASSERT_EQ(osd->InsertOsdItem(&ib, 0, &third), S_OK);
  DeleteObject(b);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(third, 3);
  ASSERT_EQ(osd->GetOsdItemCount(&count), S_OK);
  EXPECT_EQ(count, 3);
  ASSERT_EQ(osd->GetOsdItemPos(third, &pos), S_OK);
  EXPECT_EQ(pos, 0) << "inserted first in drawing order";
  ASSERT_EQ(osd->GetOsdItemPos(first, &pos), S_OK);
  EXPECT_EQ(pos, 1);

  LONG id = 99;
  // The record still carries the old handle value, but the bitmap behind it was deleted above.
  const OsdItemBytes stale = Item(a, {0, 0, 1, 1});
  EXPECT_EQ(osd->AppendOsdItem(&stale, &id), E_INVALIDARG) << "a deleted bitmap has no pixels to copy";
  // The output id must stay untouched when the call fails.
  EXPECT_EQ(id, 99);
  HBITMAP c = SolidDibSection(4, 4, 0x0000ff);
  const RECT moved{100, 100, 104, 104};
  ASSERT_EQ(osd->UpdateOsdItem(&second, c, &moved), S_OK);
  DeleteObject(c);
  EXPECT_EQ(osd->ShowOsdItem(second, 0), S_OK);
  ASSERT_EQ(osd->ClearOsdItem(first), S_OK);
  // The id is gone after the first clear, so a repeat is refused and not silently accepted.
  EXPECT_EQ(osd->ClearOsdItem(first), E_INVALIDARG);
  ASSERT_EQ(osd->ClearAllOsdItem(), S_OK);
  ASSERT_EQ(osd->GetOsdItemCount(&count), S_OK);
  EXPECT_EQ(count, 0);

  width = 1920;
  height = 1080;
  ASSERT_EQ(osd->SetOsdDesignSize(&width, &height), S_OK);
  // Reset so that the values read back must come from the settings and not from the earlier
  // assignment.
  width = height = 0;
  ASSERT_EQ(osd->GetOsdDesignSize(&width, &height), S_OK);
  EXPECT_EQ(width, 1920);
  LONG zero = 0;
  // The height is a valid 1080 here, so the zero width alone causes the refusal.
  EXPECT_EQ(osd->SetOsdDesignSize(&zero, &height), E_INVALIDARG);
}

TEST_F(OsdTest, OsdIsAvailableUnlessTheOverlayRendererIsChosen) {
  auto graph = entries_.Built<IDigitalGraph>(2);
  auto osd = Get<IOsdSetting>(graph.p);
  auto render = Get<IRenderSettingEx>(graph.p);
  LONG available = -1;
  ASSERT_EQ(osd->IsOsdAvailable(&available), S_OK);
  EXPECT_EQ(available, 1);
  ASSERT_EQ(render->SetVideoRenderer(1), S_OK);
  ASSERT_EQ(osd->IsOsdAvailable(&available), S_OK);
  EXPECT_EQ(available, 0);
  // A code other than 1 brings the OSD back, so availability follows the latest choice.
  ASSERT_EQ(render->SetVideoRenderer(3), S_OK);
  ASSERT_EQ(osd->IsOsdAvailable(&available), S_OK);
  EXPECT_EQ(available, 1);
  EXPECT_EQ(render->SetVideoDecoder(0, u"Decoder"), S_OK);
  // A null name is refused before anything is stored.
  EXPECT_EQ(render->SetAudioDecoder(0, nullptr), E_POINTER);
  EXPECT_EQ(render->SetOsdMode(2), S_OK);
  void* out = nullptr;
  EXPECT_EQ(graph->GetGraphInterface(IID_IAudioRenderSetting, &out), E_NOINTERFACE) << "the analog graph's only";
  auto analog = entries_.Built<IAnalogGraph>(1);
  EXPECT_EQ(Get<IAudioRenderSetting>(analog.p)->SetAudioRendererMode(1), S_OK);
}

// The colour at (x, y) of a window's client area after its pending paints ran on this thread.
COLORREF PixelAfterPaint(HWND wnd, int x, int y) {
  // PeekMessageW yields WM_PAINT once no other messages wait, so draining the queue makes the
  // window draw before its pixel is read. The null window handle covers all windows of this
  // thread.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  HDC dc = GetDC(wnd);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(wnd, dc);
  return c;
}

TEST_F(OsdTest, ShownItemsAreDrawnInTheRendererWindow) {
  testing::OwnerWindow owner(L"OsdTestOwner", 640, 512);
  ASSERT_NE(owner.get(), nullptr);
  auto graph = entries_.Built<IAnalogGraph>(1);
  auto control = Get<IGraphControl>(graph.p);
  auto osd = Get<IOsdSetting>(graph.p);
  // Half the default 1280 x 1024 design size, so design coordinates are halved on screen.
  ASSERT_EQ(control->SetWindowRect(0, 0, 640, 512), S_OK);
  ASSERT_EQ(control->SetOwner(owner.get(), -1, 0x42000000), S_OK);
  HWND video = nullptr;
  ASSERT_EQ(control->GetChildWindow(&video), S_OK);
  // Baseline: black here means that a later blue comes from the item.
  EXPECT_EQ(PixelAfterPaint(video, 320, 256), RGB(0, 0, 0)) << "no picture, no items";

  HBITMAP bitmap = SolidDibSection(16, 16, 0x0000ff);  // blue, in the design space's right half
  // Columns 640 to 1280 land on 320 to 640 in the window, so x = 480 lies inside the item and x =
  // 160 outside. The 16 x 16 bitmap is stretched over that area.
  const OsdItemBytes item = Item(bitmap, {640, 0, 1280, 1024});
  LONG id = 0;
  ASSERT_EQ(osd->AppendOsdItem(&item, &id), S_OK);
  DeleteObject(bitmap);
  EXPECT_EQ(PixelAfterPaint(video, 480, 256), RGB(0, 0, 255));
  EXPECT_EQ(PixelAfterPaint(video, 160, 256), RGB(0, 0, 0));
  ASSERT_EQ(osd->ShowOsdItem(id, 0), S_OK);
  EXPECT_EQ(PixelAfterPaint(video, 480, 256), RGB(0, 0, 0)) << "a hidden item is not drawn";
  // Shown again first, so the final black pixel is due to the clearing and not to the hiding.
  ASSERT_EQ(osd->ShowOsdItem(id, 1), S_OK);
  ASSERT_EQ(osd->ClearAllOsdItem(), S_OK);
  EXPECT_EQ(PixelAfterPaint(video, 480, 256), RGB(0, 0, 0));
}

}  // namespace
}  // namespace zoutside::engine
