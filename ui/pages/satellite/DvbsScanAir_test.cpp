// DvbsScanAir_test.cpp: the DVB-S scan page on the whole frame over the simulated engine's
// default air: leaving mid-scan stops and joins the worker before the model goes, and a
// device without a satellite file keeps its channels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/com/CoInit.h"
#include "platform/registry/RegKey.h"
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
  void SetUp() override {
    harness_.SetSkinnedBoxAnswer(IDNO);
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    frame_ = harness_.Frame();
    harness_.SetSkinnedBoxAnswer(0);
    for (int i = 0; i < frame_->GetVideoWindowCount(); ++i) {
      frame_->SetCurrentIndex(i);
      if (frame_->GetCurrentDeviceName().Find(L"Sat") >= 0) break;
    }
    ASSERT_GE(frame_->GetCurrentDeviceName().Find(L"Sat"), 0);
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
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (stop() || !page->IsScanning()) break;
        page->WaitForScanForTesting(20);
      }
    });
    harness_.PumpUntilIdle();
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

TEST_F(DvbsScanOnAir, LeavingMidScanStopsAndJoinsBeforeTheModelGoes) {
  Configure(1, {{0, L"Aurora"}});
  CSettingDvbsFreqScanPage* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->GetModelForTesting()->IsDirect());
  harness_.DriveClockWhile([&] { page->OnBtnClicked(CFreqScanPage::kProgramScanButton); });
  // The first transponder's step shown: the worker is inside the model's scan.
  DriveScan([&] { return page->GetProgressBar() != nullptr && page->GetProgressBar()->GetPos() > 0; });
  ASSERT_TRUE(page->IsScanning());
  BOOL left = FALSE;
  harness_.DriveClockAndEngineWhile([&] { left = frame_->GetPageLinker()->ActivatePage(1, 0); });
  EXPECT_TRUE(left);
  harness_.PumpUntilIdle();
  EXPECT_FALSE(page->IsScanning());
  EXPECT_EQ(page->GetModelForTesting(), nullptr);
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
