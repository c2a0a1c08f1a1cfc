// DvbsScanAir_test.cpp: the DVB-S scan page on the whole frame over the simulated engine's
// default air (two satellites on a four-port switch, a positioner): a switch scan files both
// satellites' channels with their switch commands; a positioner scan counts down, animates and
// finds its satellites; leaving mid-scan (the test clock holding the scan there) stops and joins
// the worker before the model goes; a device without a satellite file keeps its channels.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>

#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/testing/ClockDriver.h"
#include "app/shell/testing/ShellHarness.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "engine/program/SatelliteInfo.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/core/Engine.h"
#include "platform/com/CoInit.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/Screen.h"
#include "ui/controls/EffectProgress.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/satellite/DvbsAntenna.h"
#include "ui/pages/satellite/DvbsFreqScanPage.h"

namespace {

using ZANTITV::PROGRAM::ProgramInfos;
using zanti::shell::testing::ShellHarness;
using namespace zanti::satellite;

class DvbsScanOnAir : public ::testing::Test {
 protected:
  DvbsScanOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~DvbsScanOnAir() override { CoUninitialize(); }
  // The default air's dish with only one way to reach its satellites: the default puts Aurora
  // behind switch port 1 on the motorised dish and Zephyr behind port 2 on a fixed one.
  enum class Dish { kDefault, kSwitchOnly, kPositionerOnly };
  virtual Dish DishKind() const { return Dish::kDefault; }
  void SetUp() override {
    if (DishKind() != Dish::kDefault) {
      std::ifstream file(std::string(ZANTI_SOURCE_DIR) + "/data/air/default.json");
      const std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      zoutside::engine::Air air;
      std::vector<std::string> errors;
      ASSERT_TRUE(zoutside::engine::ParseAir(json, &air, &errors));
      zoutside::engine::AirReception& dish = air.receptions.at("dish");
      if (DishKind() == Dish::kSwitchOnly) dish.positioner.reset();
      if (DishKind() == Dish::kPositionerOnly)
        for (auto& satellite : dish.satellites) satellite.port = 0;
      zoutside::engine::Engine::Get().SetAir(std::move(air));
    }
    // The first start's set-up question, also when it comes late: not now.
    harness_.SetSkinnedBoxAnswer(IDNO);
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    frame_ = harness_.Frame();
    for (int i = 0; i < frame_->GetVideoWindowCount(); ++i) {
      frame_->SetCurrentIndex(i);
      if (frame_->GetCurrentDeviceName().Find(L"Sat") >= 0) break;
    }
    ASSERT_GE(frame_->GetCurrentDeviceName().Find(L"Sat"), 0);
    // As the frame brings a view's device up when it switches to it.
    frame_->GetMorlControl()->CreateDevice(frame_->GetCurrentDeviceId());
    config_ = frame_->GetConfigure();
    ASSERT_NE(config_, nullptr);
    ASSERT_EQ(config_->GetSatelliteNativePath(folder_), ERROR_SUCCESS);
  }
  void TearDown() override {
    if (CSettingDvbsFreqScanPage* page = Page()) {
      EXPECT_FALSE(page->IsScanning()) << "a test left its scan running";
    }
  }
  // The dish: connect type, then satellites by input (or position) with a stored universal LNB.
  void Configure(int connectType, std::initializer_list<std::pair<int, const wchar_t*>> inputs) {
    auto key = config_->CreateDeviceKey(frame_->GetCurrentDeviceName());
    ASSERT_TRUE(key);
    config_->SetConnectType(key, static_cast<DWORD>(connectType));
    LnbInfo lnb;
    lnb.stored = 1;
    const bool motor = connectType == kConnectMotor;
    for (auto [n, name] : inputs) {
      config_->SetSatName(key, n, SatelliteFilePath(folder_, name), motor ? 1 : 0);
      WriteLnbInfo(*config_, key, n, motor, lnb);
    }
  }
  CSettingDvbsFreqScanPage* Page() {
    return dynamic_cast<CSettingDvbsFreqScanPage*>(frame_->GetPageLinker()->GetActivePage());
  }
  CSettingDvbsFreqScanPage* Open() {
    harness_.DriveClockWhile([&] { frame_->GetPageLinker()->ActivatePage(CSettingDvbsFreqScanPage::kPageId, 0); });
    harness_.PumpUntilIdle();
    return Page();
  }
  // Pumps the frame under the driven clock and engine until the scan ended or stop() holds.
  void DriveScan(const std::function<bool()>& stop = [] { return false; }) {
    CSettingDvbsFreqScanPage* page = Page();
    ASSERT_NE(page, nullptr);
    harness_.DriveClockAndEngineWhile([&] {
      for (;;) {
        MSG msg;
        bool stopped = false;
        while (!stopped && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
          DispatchMessageW(&msg);
          stopped = stop();
        }
        if (stopped || stop() || !page->IsScanning()) break;
        page->WaitForScanEnd(20);
      }
    });
    harness_.PumpUntilIdle();
  }
  // Moves the test clock 10 ms at a time, the engine running what is due before each step as
  // under the driven clock, and pumps the frame between steps until shown() holds. A pause of
  // the scan takes steps of its own, so the worker cannot run far ahead of what the frame shows.
  // False when the scan ended first.
  bool StepClockUntil(const std::function<bool()>& shown) {
    CSettingDvbsFreqScanPage* page = Page();
    if (page == nullptr) return false;
    for (;;) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      if (shown()) return true;
      if (!page->IsScanning()) return false;
      auto ran = std::make_shared<std::promise<void>>();
      std::future<void> done = ran->get_future();
      zoutside::engine::Engine::Get().scheduler().Post(0, [ran] { ran->set_value(); });
      done.wait_for(std::chrono::milliseconds(50));
      AdvanceTestClockForTesting(10);
    }
  }
  ProgramInfos* DeviceList(int sub) {
    auto key = config_->OpenDeviceKey(frame_->GetCurrentDeviceName());
    CString path;
    config_->GetProgramInfoFileName(key, 6, path, sub);
    try {
      return frame_->GetProgramCollector()->FindProgramInfos(path);
    } catch (const std::invalid_argument&) {
      return nullptr;
    }
  }
  int CountOf(const ProgramInfos* list, const wchar_t* satellite) {
    int n = 0;
    for (int i = 0; list != nullptr && i < list->GetCount(); ++i) n += list->GetAt(i)->GetSatelliteName() == satellite;
    return n;
  }

  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
  CMorlConfigure* config_ = nullptr;
  CString folder_;
};

class DvbsScanOnSwitch : public DvbsScanOnAir {
  Dish DishKind() const override { return Dish::kSwitchOnly; }
};
class DvbsScanOnPositioner : public DvbsScanOnAir {
  Dish DishKind() const override { return Dish::kPositionerOnly; }
};

TEST_F(DvbsScanOnSwitch, ScanFilesBothSatellitesWithTheirSwitchCommands) {
  Configure(7, {{1, L"Aurora"}, {2, L"Zephyr"}});
  CSettingDvbsFreqScanPage* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->GetModel()->IsSwitch());
  harness_.DriveClockWhile([&] { page->OnBtnClicked(CFreqScanPage::kProgramScanButton); });
  DriveScan();
  ProgramInfos* tv = DeviceList(0);
  ProgramInfos* radio = DeviceList(1);
  ASSERT_NE(tv, nullptr);
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(CountOf(tv, L"Aurora"), 10);
  EXPECT_EQ(CountOf(tv, L"Zephyr"), 10);
  EXPECT_EQ(CountOf(radio, L"Aurora") + CountOf(radio, L"Zephyr"), 4);
  EXPECT_EQ(page->GetResultList()->GetItemCount(), tv->GetCount());
  // A Zephyr channel tunes again with its port's stored command and input code.
  const ZANTITV::PROGRAM::BaseProgramInfo* last = tv->GetAt(tv->GetCount() - 1);
  EXPECT_EQ(last->GetSwitchInput(), 1);
  EXPECT_EQ(static_cast<unsigned>(last->Input) & 0xFFFFFFFCu, 0xE01038F4u);
  EXPECT_EQ(last->SwitchCmdLen, 4);
}

TEST_F(DvbsScanOnPositioner, ScanCountsDownAndFindsItsSatellites) {
  Configure(2, {{1, L"Aurora"}, {2, L"Zephyr"}});
  CSettingDvbsFreqScanPage* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->GetModel()->IsMotor());
  harness_.DriveClockWhile([&] { page->OnBtnClicked(CFreqScanPage::kProgramScanButton); });
  bool animated = false, counted = false;
  DriveScan([&] {
    if (page->GetAnimation() != nullptr && page->GetAnimation()->IsRunning()) animated = true;
    CWnd* countdown = page->GetCtrl(CSettingDvbsFreqScanPage::kCountdownText);
    if (countdown != nullptr && countdown->IsWindowVisible()) counted = true;
    return false;
  });
  EXPECT_TRUE(animated);
  EXPECT_TRUE(counted);
  ASSERT_NE(page->GetAnimation(), nullptr);
  EXPECT_FALSE(page->GetAnimation()->IsRunning());
  ProgramInfos* tv = DeviceList(0);
  ASSERT_NE(tv, nullptr);
  EXPECT_EQ(CountOf(tv, L"Aurora"), 10);
  EXPECT_EQ(CountOf(tv, L"Zephyr"), 10);
  ASSERT_GT(tv->GetCount(), 0);
  EXPECT_EQ(tv->GetAt(0)->MotorCmdRID & 0x10000000, 0x10000000);
  EXPECT_EQ(tv->GetAt(0)->MotorCmd[3], 1);
}

TEST_F(DvbsScanOnAir, LeavingMidScanStopsAndJoinsBeforeTheModelGoes) {
  // Three hundred empty transponders: a scan of about 300 s on the driven clock, which a loaded
  // machine cannot run through before the first look.
  CSatelliteInfo many;
  many.m_strName = L"Many";
  many.m_nPosition = 100;
  for (int i = 0; i < 300; ++i) {
    auto t = std::make_unique<CSatelliteProgram>();
    t->m_nFrequency = 10800000 + i * 5000;
    t->m_nPolarization = 1;
    t->m_nSymbolRate = 27500;
    many.m_Programs.push_back(std::move(t));
  }
  ASSERT_EQ(SaveSatelliteFile(SatelliteFilePath(folder_, L"Many"), many), S_OK);
  Configure(1, {{0, L"Many"}});
  CSettingDvbsFreqScanPage* page = Open();
  ASSERT_NE(page, nullptr);
  // The clock stops as soon as the worker exists: whatever the machine's load, the scan then
  // moves only as StepClockUntil moves the clock.
  zanti::shell::testing::DriveTestClockWhile([&] { page->OnBtnClicked(CFreqScanPage::kProgramScanButton); },
                                             [&] { return page->IsScanning(); });
  // The first transponder's step shown: the worker is inside the model's scan.
  const bool shown =
      StepClockUntil([&] { return page->GetProgressBar() != nullptr && page->GetProgressBar()->GetPos() > 0; });
  // The frame's progress messages can still lag so far behind the worker on a loaded machine that
  // the scan is over when the first one is read; then there is nothing to leave mid-way.
  if (!page->IsScanning() && page->GetProgressBar() != nullptr &&
      page->GetProgressBar()->GetPos() >= static_cast<int>(many.m_Programs.size()))
    GTEST_SKIP() << "the scan ran to its end before the page could be left";
  ASSERT_TRUE(shown);
  ASSERT_TRUE(page->IsScanning());
  BOOL left = FALSE;
  harness_.DriveClockAndEngineWhile([&] { left = frame_->GetPageLinker()->ActivatePage(1, 0); });
  harness_.PumpUntilIdle();
  EXPECT_TRUE(left);
  EXPECT_FALSE(page->IsScanning());
  EXPECT_EQ(page->GetModel(), nullptr);
}

TEST_F(DvbsScanOnAir, NoSatelliteKeepsTheDeviceChannels) {
  Configure(1, {});
  CSettingDvbsFreqScanPage* page = Open();
  ASSERT_NE(page, nullptr);
  SaveScreenshotToDirW(L"dvbs_scan_page");  // with ZANTI_SCREENSHOT_DIR set
  ProgramInfos* tv = DeviceList(0);
  ASSERT_NE(tv, nullptr);
  tv->AddProgram(new ZANTITV::PROGRAM::BaseProgramInfo());
  harness_.DriveClockWhile([&] { page->OnBtnClicked(CFreqScanPage::kProgramScanButton); });
  DriveScan();
  EXPECT_EQ(tv->GetCount(), 1);
}

}  // namespace
