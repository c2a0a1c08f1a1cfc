// FmScanAir_test.cpp: the FM band scan on the whole frame over the simulated engine's default
// air: the band of the device's country goes to the card, every station of the air lands in
// the device's FM list in frequency order, named by its MHz and with its audio mode; a station
// opens the audio mode page, whose choice the list keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"
#include "platform/com/CoInit.h"
#include "platform/win/Screen.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/settings/SettingFmFreqScanPage.h"
#include "ui/pages/settings/SettingRadioPages.h"

namespace {

using ZANTITV::PROGRAM::BaseProgramInfo;
using zanti::shell::testing::ShellHarness;

class FmScanOnAir : public ::testing::Test {
 protected:
  FmScanOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~FmScanOnAir() override { CoUninitialize(); }
  void SetUp() override {
    harness_.SetSkinnedBoxAnswer(IDNO);  // the first start's set-up question: not now
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    harness_.SetSkinnedBoxAnswer(0);
    frame_ = harness_.Frame();
    ASSERT_GT(frame_->GetVideoWindowCount(), 0);
    ASSERT_TRUE(frame_->GetPageLinker()->ActivatePage(CSettingFmFreqScanPage::kPageId, 0));
    page_ = dynamic_cast<CSettingFmFreqScanPage*>(frame_->GetPageLinker()->GetActivePage());
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    if (page_ != nullptr) {
      EXPECT_FALSE(page_->IsScanning()) << "a test left its scan running";
    }
  }
  void DriveToEnd() {
    harness_.DriveClockWhile([&] {
      for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (!page_->IsScanning()) break;
        page_->WaitForScanEnd(20);
      }
    });
    harness_.PumpUntilIdle();
  }

  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
  CSettingFmFreqScanPage* page_ = nullptr;  // owned by the frame's linker
};

TEST_F(FmScanOnAir, TheBandScanFillsTheFmListWithTheAirsStations) {
  harness_.DriveClockWhile([&] { ASSERT_TRUE(page_->OnBtnClicked(CFreqScanPage::kAllFreqScanButton)); });
  DriveToEnd();
  ASSERT_FALSE(page_->IsScanning());
  EXPECT_GT(page_->GetLastBandLow(), 0);
  EXPECT_GT(page_->GetLastBandHigh(), page_->GetLastBandLow());
  ZANTITV::PROGRAM::ProgramInfos* found = page_->GetFoundList();
  ASSERT_NE(found, nullptr);
  ASSERT_GE(found->GetCount(), 8);
  int at985 = -1;
  for (int i = 0; i < found->GetCount(); ++i) {
    const BaseProgramInfo* station = found->GetAt(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(station->GetUid(), i + 1);
    if (i > 0) {
      EXPECT_GT(station->GetFrequency(0), found->GetAt(i - 1)->GetFrequency(0));
    }
    if (station->GetFrequency(0) == 98500) at985 = i;
  }
  ASSERT_GE(at985, 0) << "the air's station at 98.5 MHz";
  EXPECT_EQ(found->GetAt(at985)->username, CString(L"98.50"));
  EXPECT_EQ(page_->GetResultList()->GetItemCount(), found->GetCount());
  harness_.PumpUntilIdle();
  SaveScreenshotToDirW(L"fm-scan");  // for a look, when ZANTI_SCREENSHOT_DIR is set

  // A station's row opens its audio mode page; stereo there is kept in the list.
  page_->PlayFoundProgram(at985);
  auto* mode = dynamic_cast<CSettingFmAuModePage*>(frame_->GetPageLinker()->GetActivePage());
  if (mode == nullptr) GTEST_SKIP() << "the card does not offer mono and stereo";
  frame_->CheckRadioButton(CSettingFmAuModePage::kMono, CSettingFmAuModePage::kStereo, CSettingFmAuModePage::kMono);
  EXPECT_TRUE(mode->OnBtnClicked(CSettingFmAuModePage::kOk));
  EXPECT_EQ(found->GetAt(at985)->GetAudioMode(), 1);
  EXPECT_EQ(frame_->GetPageLinker()->GetActivePageId(), CSettingFmFreqScanPage::kPageId);
  page_ = dynamic_cast<CSettingFmFreqScanPage*>(frame_->GetPageLinker()->GetActivePage());
}

}  // namespace
