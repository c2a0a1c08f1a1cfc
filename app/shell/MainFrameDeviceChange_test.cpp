// MainFrameDeviceChange_test.cpp: device arrival and removal against the engine's hot plug, the
// device-path match and the device switches of the settings pages.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "outside/engine/core/Engine.h"
#include "platform/sys/Clock.h"
#include "platform/win/testing/MessageJournal.h"
#include "platform/com/CoInit.h"
#include "platform/win/DeviceNotify.h"

namespace {

namespace fr = zanti::shell::frame;
using zanti::shell::testing::ShellHarness;
using zoutside::engine::Engine;

TEST(DeviceMatchesPath, TheNameCutBeforeItsLastDollarOccursInThePathWhateverTheCase) {
  struct Case {
    const wchar_t* name;
    const wchar_t* path;
    bool matches;
  } cases[] = {
      {L"Zantivo Sat", L"\\\\?\\zanti#ZANTIVO SAT#2", true},
      {L"Zantivo Sat$1", L"\\\\?\\zanti#zantivo sat#2", true},
      {L"Zantivo Sat$a$b", L"\\\\?\\zanti#zantivo sat$a#2", true},
      {L"Zantivo Sat$a$b", L"\\\\?\\zanti#zantivo sat#2", false},
      {L"Zantivo ATSC", L"\\\\?\\zanti#zantivo sat#2", false},
      {L"", L"\\\\?\\zanti#zantivo sat#2", false},
      {L"$x", L"\\\\?\\zanti#zantivo sat#2", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fr::DeviceMatchesPath(c.name, c.path), c.matches) << c.name << " " << c.path;
}

// The frame on the default air (devices: Hybrid twice, Sat, ATSC; views for Hybrid, ATSC and
// Sat in that order), with COM on this thread as the program has it on its interface thread.
class HotPlugOnAir : public ::testing::Test {
 protected:
  HotPlugOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~HotPlugOnAir() override { CoUninitialize(); }
  void Start() {
    ASSERT_TRUE(harness.StartFrame());
    harness.WaitForDevices();
    frame = harness.Frame();
    storedActive_ = Active();
  }
  // The registry is the test program's: later tests start on the device this one found active.
  void TearDown() override {
    if (frame) frame->GetConfigure()->SetActiveDevicePnpID(storedActive_.c_str());
  }
  // Runs the frame's messages, the engine's announcements among them, until `expected`
  // notices 1570 came (at most 10 s on a loaded machine) and a while after; the notices.
  std::vector<std::pair<WPARAM, LPARAM>> PumpNotices(size_t expected = 0) {
    // The frame's own handling may run a nested loop that takes the notice first: the journal
    // sees each one that reaches the frame, whoever dispatched it.
    std::vector<std::pair<WPARAM, LPARAM>> seen;
    const HWND window = frame->GetSafeHwnd();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int after = 0; after < 100;) {
      StartMessageJournalForTesting({window});
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      for (const MessageJournalEntry& e : StopMessageJournalForTesting())
        if (e.message == 1570 && e.posted) seen.emplace_back(e.wParam, e.lParam);
      if (seen.size() >= expected || std::chrono::steady_clock::now() > deadline) ++after;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return seen;
  }
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names;
    for (int d = 0; d < frame->GetMorlControl()->GetDeviceCount(); ++d)
      names.push_back(frame->GetMorlControl()->GetDeviceDisplayName(d).GetString());
    return names;
  }
  std::vector<int> ViewDevices() const {
    std::vector<int> ids;
    for (int i = 0; i < frame->GetVideoWindowCount(); ++i) ids.push_back(frame->GetVideoWindowAt(i)->m_nDeviceId);
    return ids;
  }
  std::wstring Active() const {
    CString active;
    frame->GetConfigure()->GetActiveDevicePnpID(active);
    return active.GetString();
  }
  using Notices = std::vector<std::pair<WPARAM, LPARAM>>;
  ShellHarness harness;
  CMainFrame* frame = nullptr;

 private:
  std::wstring storedActive_;
};

TEST_F(HotPlugOnAir, RemovingAnotherDeviceTakesItsViewAndShiftsTheLaterDeviceIndexes) {
  Start();
  ASSERT_EQ(ViewDevices(), (std::vector<int>{0, 3, 2}));
  const int current = frame->GetCurrentIndex();  // the stored active device's, before the Sat view
  ASSERT_LT(current, 2);
  ASSERT_TRUE(Engine::Get().PlugEntry(2, false));  // the Sat card
  EXPECT_EQ(PumpNotices(1), (Notices{{0, 2}}));
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Zantivo Hybrid", L"Zantivo Hybrid", L"Zantivo ATSC"}));
  EXPECT_EQ(ViewDevices(), (std::vector<int>{0, 2}));
  EXPECT_EQ(frame->GetCurrentIndex(), current);
}

TEST_F(HotPlugOnAir, RemovingTheCurrentCardMakesTheFirstRemainingViewCurrentAndActive) {
  Start();
  ASSERT_TRUE(Engine::Get().PlugEntry(0, false));  // one half names the whole Hybrid card
  EXPECT_EQ(PumpNotices(1), (Notices{{0, 0}}));
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Zantivo Sat", L"Zantivo ATSC"}));
  EXPECT_EQ(ViewDevices(), (std::vector<int>{1, 0}));
  EXPECT_EQ(frame->GetCurrentIndex(), 0);
  EXPECT_EQ(Active(), L"Zantivo ATSC");
}

TEST_F(HotPlugOnAir, ANewDeviceGetsItsViewAfterTheLastMainViewAndA1570WithItsIndex) {
  ASSERT_TRUE(Engine::Get().PlugEntry(2, false));  // out before the program starts
  Start();
  ASSERT_EQ(ViewDevices(), (std::vector<int>{0, 2}));
  const int current = frame->GetCurrentIndex();
  ASSERT_TRUE(Engine::Get().PlugEntry(2, true));
  EXPECT_EQ(PumpNotices(1), (Notices{{1, 2}}));
  EXPECT_EQ(Names().size(), 4u);
  EXPECT_EQ(Names().back(), L"Zantivo Sat");
  EXPECT_EQ(ViewDevices(), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(frame->GetCurrentIndex(), current);
}

TEST_F(HotPlugOnAir, AnArrivalOfALoadedDeviceOrOfAnotherClassChangesNothing) {
  Start();
  const GUID usbStorage = {0x53f56307, 0xb6bf, 0x11d0, {0x94, 0xf2, 0x00, 0xa0, 0xc9, 0x1e, 0xfb, 0x8b}};
  struct Case {
    const GUID* cls;
    const wchar_t* name;
  } cases[] = {{&KSCATEGORY_CAPTURE, L"\\\\?\\zanti#zantivo sat#2"}, {&usbStorage, L"\\\\?\\usbstor#disk#7"}};
  for (const Case& c : cases) {
    // The record as Windows lays it out, the name running past its end.
    const std::wstring name = c.name;
    std::vector<DWORD> buffer((sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) + sizeof(WCHAR) * name.size()) / 4 + 1);
    auto* record = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(buffer.data());
    record->dbcc_size = static_cast<DWORD>(buffer.size() * 4);
    record->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    record->dbcc_classguid = *c.cls;
    std::copy(name.begin(), name.end(), record->dbcc_name);
    frame->SendMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(record));
    EXPECT_TRUE(PumpNotices().empty()) << c.name;
    EXPECT_EQ(Names().size(), 4u);
    EXPECT_EQ(ViewDevices(), (std::vector<int>{0, 3, 2}));
  }
}

}  // namespace
