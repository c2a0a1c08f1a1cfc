// DeviceEnum_test.cpp: the enumeration while entries are plugged in and pulled out at run
// time: what it numbers, the device-interface notices the windows are sent, and the filters of
// an entry that went.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/core/Engine.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"
#include "outside/engine/testing/OwnerWindow.h"
#include "platform/win/DeviceNotify.h"

namespace zoutside::engine {
namespace {

using testing::Device;
using testing::Enumerate;
using testing::Harness;
using testing::Make;

// Each case changes an entry with Engine::PlugEntry, runs the harness until idle and then looks at
// the result from two sides: the numbering read through IVideoDeviceEnum and the notices a real
// window received. The window lives on its own thread, where RecordNotices appends to g_notices;
// the test thread reads that list only as a copy made by Notices, both under g_mutex. Notices pile
// up over a whole test, so the expected sizes are running totals. PlugEntry counts entries from 0,
// plugged or not, while the enumeration counts only plugged ones from 1.
constexpr const char* kAir = R"({"cards": [
  {"id": "a", "entries": [{"names": ["Analog", "A1", "A2"], "caps": ["analog"]}]},
  {"id": "u", "entries": [{"names": ["Stick", "S1", "S2"], "caps": ["dvbt"], "plugged": false}]},
  {"id": "c", "entries": [{"names": ["Capture", "C1", "C2"], "caps": ["composite"]}]}]})";

struct Notice {
  WPARAM event;
  GUID classGuid;
  std::wstring name;
};
std::mutex g_mutex;
std::vector<Notice> g_notices;  // guarded by g_mutex

// The destructor posts this message because PostQuitMessage ends the loop of the thread that calls
// it, so it has to run inside the window procedure.
constexpr UINT kQuit = WM_USER + 1;

LRESULT CALLBACK RecordNotices(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kQuit) {
    PostQuitMessage(0);
    return 0;
  }
  if (msg != WM_DEVICECHANGE) return DefWindowProcW(wnd, msg, wp, lp);
  // The structure is valid only while the message is being handled, so the class GUID and the name
  // are copied into the Notice.
  const auto* d = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(lp);
  std::lock_guard lock(g_mutex);
  g_notices.push_back({wp, d->dbcc_classguid, d->dbcc_name});
  return TRUE;
}

std::vector<Notice> Notices() {
  std::lock_guard lock(g_mutex);
  return g_notices;
}

// A window registered for every device-interface class, on a thread of its own that pumps its
// messages, as the program's main window is: the engine's scheduler sends it the notices.
class NoticeWindow {
 public:
  // The list is cleared before the window exists, so notices of an earlier test are not counted.
  // The constructor then waits on the future until the thread has registered the window or failed
  // to, so no plug can come before the registration.
  NoticeWindow() {
    {
      std::lock_guard lock(g_mutex);
      g_notices.clear();
    }
    std::promise<HWND> made;
    auto window = made.get_future();
    thread_ = std::thread([&made] {
      testing::OwnerWindow owner(L"HotPlugTestWindow", 10, 10, &RecordNotices);
      DEV_BROADCAST_DEVICEINTERFACE_W filter{};
      filter.dbcc_size = sizeof filter;
      filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
      HDEVNOTIFY notify = owner.get() ? RegisterDeviceNotificationW(
                                            owner.get(), &filter,
                                            DEVICE_NOTIFY_WINDOW_HANDLE | DEVICE_NOTIFY_ALL_INTERFACE_CLASSES)
                                      : nullptr;
      // A failed window or registration hands back null: ok() turns false, the thread ends by
      // itself, and the destructor posts nothing and just joins.
      made.set_value(notify ? owner.get() : nullptr);
      if (!notify) return;
      // GetMessageW also delivers messages sent from other threads while it waits, which is how
      // the notices reach RecordNotices.
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
      UnregisterDeviceNotification(notify);
    });
    wnd_ = window.get();
  }
  ~NoticeWindow() {
    if (wnd_) PostMessageW(wnd_, kQuit, 0, 0);
    thread_.join();
  }
  bool ok() const { return wnd_ != nullptr; }

 private:
  std::thread thread_;
  HWND wnd_ = nullptr;
};

// Lists the first of the three names of each entry, numbers 1 to count, and checks that the number
// after the last is refused.
std::vector<std::string> Enumerated(IVideoDeviceEnum* e) {
  LONG count = -1;
  EXPECT_EQ(e->GetVideoDeviceCount(&count), S_OK);
  std::vector<std::string> names;
  for (LONG n = 1; n <= count; ++n) {
    char a[64] = {}, b[64] = {}, c[64] = {};
    EXPECT_EQ(e->GetVideoDeviceNameEx(n, a, 64, b, 64, c, 64), S_OK) << n;
    names.emplace_back(a);
  }
  char a[64], b[64], c[64];
  EXPECT_EQ(e->GetVideoDeviceNameEx(count + 1, a, 64, b, 64, c, 64), E_INVALIDARG) << "past the count";
  return names;
}

class HotPlugTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window_.ok()); }
  void TearDown() override {
    // The enumerator has to go before the leak check, since members are destroyed only after
    // TearDown.
    e_.Release();
    h_.ExpectNoLeaks();
  }
  Harness h_{kAir};
  NoticeWindow window_;
  CComPtr<IVideoDeviceEnum> e_ = Make<IVideoDeviceEnum>(CLSID_ZantivoGraphMaster);
};

TEST_F(HotPlugTest, APluggedEntryIsNumberedAndAnnouncedFromTheScheduler) {
  EXPECT_EQ(Enumerated(e_), (std::vector<std::string>{"Analog", "Capture"})) << "the stick is not plugged in";
  // Taken while Capture is number 2. After the plug, number 2 is the stick and Capture moves to 3,
  // so this device shows that its filters do not follow the number.
  Device capture;
  Enumerate(e_, 2, &capture);
  ASSERT_TRUE(Engine::Get().PlugEntry(1, true));
  EXPECT_TRUE(Notices().empty()) << "announced from the scheduler, not from inside the call";
  h_.RunUntilIdle();
  std::vector<Notice> notices = Notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].event, static_cast<WPARAM>(DBT_DEVICEARRIVAL));
  EXPECT_TRUE(IsEqualGUID(notices[0].classGuid, KSCATEGORY_BDA_RECEIVER_COMPONENT)) << "a digital entry";
  EXPECT_NE(notices[0].name.find(L"#Stick#"), std::wstring::npos);
  EXPECT_EQ(Enumerated(e_), (std::vector<std::string>{"Analog", "Stick", "Capture"}));

  // Filters handed out before the plug still name their own entry.
  auto analogGraph = testing::BuiltOver<IAnalogGraph>(capture);
  Device stick;
  Enumerate(e_, 2, &stick);
  auto digitalGraph = testing::BuiltOver<IDigitalGraph>(stick);
  EXPECT_EQ(digitalGraph->DestroyGraph(), S_OK);
  EXPECT_EQ(analogGraph->DestroyGraph(), S_OK);

  // Entries run from 0 to 2, so 3 is the first index past the end.
  const struct {
    const char* what;
    int entry;
    bool plugged;
  } refused[] = {{"already plugged", 1, true}, {"no such entry", 3, true}, {"a negative index", -1, false}};
  for (const auto& r : refused) EXPECT_FALSE(Engine::Get().PlugEntry(r.entry, r.plugged)) << r.what;
  h_.RunUntilIdle();
  EXPECT_EQ(Notices().size(), 1u) << "nothing announced for a refused change";
}

TEST_F(HotPlugTest, APulledEntryLeavesTheEnumerationAndItsFiltersBuildNothing) {
  Device analog;
  Enumerate(e_, 1, &analog);
  ASSERT_TRUE(Engine::Get().PlugEntry(0, false));
  h_.RunUntilIdle();
  std::vector<Notice> notices = Notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].event, static_cast<WPARAM>(DBT_DEVICEREMOVECOMPLETE));
  EXPECT_TRUE(IsEqualGUID(notices[0].classGuid, KSCATEGORY_CAPTURE)) << "an analog entry";
  EXPECT_EQ(Enumerated(e_), (std::vector<std::string>{"Capture"}));

  auto graph = Make<IAnalogGraph>(CLSID_ZantivoGraphMaster);
  // The block comes from the filters handed out before the pull. The same bytes are refused while
  // the entry is out and accepted after it returns.
  const CaptureBlockBytes block = analog.Block();
  EXPECT_EQ(graph->BuildGraph(&block), E_INVALIDARG) << "the device went";
  ASSERT_TRUE(Engine::Get().PlugEntry(0, true));
  h_.RunUntilIdle();
  // The removal and the new arrival together make two.
  EXPECT_EQ(Notices().size(), 2u);
  EXPECT_EQ(graph->BuildGraph(&block), S_OK) << "back again, its filters name it";
  EXPECT_EQ(graph->DestroyGraph(), S_OK);
}

}  // namespace
}  // namespace zoutside::engine
