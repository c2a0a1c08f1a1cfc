// RatingBlockAir_test.cpp: parental control end to end on the whole frame over the simulated
// engine's default air: the user sets a password and an Australian rating level on the pages;
// the check of this session opens the lock for the rest of the run, and in the next run the
// frame's check blocks the tuned programme rated above the level and lets a milder one through.
#include <gtest/gtest.h>

#include <memory>

#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "app/shell/testing/TuneWaits.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/com/CoInit.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditControl.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/settings/SettingParentalControlPage.h"
#include "ui/pages/settings/SettingParentalPwPage.h"

namespace {

using zanti::shell::testing::ShellHarness;

constexpr DWORD kAustralia = 61;
// Two services of the default air's first DVB-T multiplex: Meridian's rota shows "Feature Film"
// rated 16 for 90 minutes of every 120, Eins HD's holds nothing rated above 6.
constexpr int kFrequency = 474000;
constexpr int kDvbtInput = 1;
constexpr struct {
  int uid, serviceId;
  const wchar_t* name;
  LONG rating;  // the highest rating of its rota
} kPrograms[] = {{1, 103, L"Meridian", 16}, {2, 101, L"Eins HD", 6}};
// The Australian scale's level at which programmes rated 12 and above are blocked.
constexpr int kLevel = 4;

class RatingBlockOnAir : public ::testing::Test {
 protected:
  RatingBlockOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~RatingBlockOnAir() override { CoUninitialize(); }
  void TearDown() override { harness_.EndFrame(); }

  void Start() {
    harness_.SetSkinnedBoxAnswer(IDNO);  // the first start's set-up question: not now
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    harness_.SetSkinnedBoxAnswer(0);
    frame_ = harness_.Frame();
    view_ = -1;
    CMorlControl* control = frame_->GetMorlControl();
    for (int i = 0; i < frame_->GetVideoWindowCount() && view_ < 0; ++i) {
      const int device = frame_->GetDeviceIdAt(i);
      if (OffersDvbt(device)) {
        view_ = i;
      } else if (control->IsComboDevice(device) && OffersDvbt(control->GetComboPartner(device))) {
        // The hybrid card's halves as one view, as when its card is merged: the frame moves the
        // view to the DVB-T half when that source is chosen.
        frame_->GetVideoWindowAt(i)->m_bPaired = 1;
        view_ = i;
      }
    }
    ASSERT_GE(view_, 0) << "the default air's hybrid card has a DVB-T tuner";
  }
  bool OffersDvbt(int device) {
    for (const auto& entry : frame_->GetMorlControl()->GetInSources(device, FALSE))
      if (entry.m_SourceKind == SOURCE_DVBT) return true;
    return false;
  }
  // The device with the DVB-T tuner (the view's own or its partner).
  int DvbtDevice() {
    const int device = frame_->GetDeviceIdAt(view_);
    return OffersDvbt(device) ? device : frame_->GetMorlControl()->GetComboPartner(device);
  }
  CString DeviceName() { return frame_->GetMorlControl()->GetDeviceDisplayName(DvbtDevice()); }
  // The DVB-T device's list with the two services, saved, and Australia as its country.
  void GiveList() {
    CMorlConfigure* config = frame_->GetConfigure();
    auto key = config->OpenDeviceKey(DeviceName());
    ASSERT_NE(key, nullptr);
    config->SetCountryCode(key, kAustralia);
    config->SetSourceCh(key, SOURCE_DVBT, 1, FALSE);
    CString path;
    config->GetProgramInfoFileName(key, SOURCE_DVBT, path, 0);
    key.reset();
    auto list = std::make_unique<ZANTITV::PROGRAM::ProgramInfos>(path);
    for (const auto& p : kPrograms) {
      auto* program = new ZANTITV::PROGRAM::BaseProgramInfo;
      program->SetUid(p.uid);
      program->SetChNo(p.uid);
      program->SetProgramName(p.name);
      program->SetFrequency(kFrequency);
      program->SetServiceId(p.serviceId);
      program->SetEnable(1);
      program->SetServiceType(1);
      list->AddProgram(program);
    }
    ASSERT_EQ(list->Save(), 1);
    frame_->GetProgramCollector()->AddProgramInfos(list.release());
  }
  // Until the frame, its tunes and the engine have done what is due.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      harness_.DriveClockAndEngineWhile([&] {
        harness_.PumpUntilIdle();
        zanti::shell::testing::WaitForTunes(frame_->GetTuneWorker());
      });
    }
    harness_.PumpUntilIdle();
  }
  // The DVB-T view current, previewing the stored programme.
  void WatchDvbt() {
    frame_->SetCurrentIndex(view_);
    harness_.DriveClockAndEngineWhile([&] { ASSERT_EQ(frame_->ChangeSource(nullptr, SOURCE_DVBT, kDvbtInput, FALSE, FALSE), 1); });
    Settle();
    ASSERT_EQ(frame_->GetCurrentVideoWindow()->m_nSourceKind, SOURCE_DVBT);
  }
  CVideoWnd* View() { return frame_->GetVideoWindowAt(view_); }
  // The engine's rating of the tuned service's present event; -1 without one.
  LONG TunedRating() {
    LONG rating = -1;
    return frame_->GetMorlControl()->GetCurDVBEPGRating(DvbtDevice(), &rating) ? rating : -1;
  }
  // The air's rota goes on with the clock: ten minutes at a time until the tuned service shows
  // an event rated `wanted` (at most two hours, one whole round of the rota).
  void WaitForRating(LONG wanted) {
    for (int i = 0; i < 13 && TunedRating() != wanted; ++i) {
      AdvanceTestClockForTesting(10 * 60 * 1000);
      Settle();
    }
  }
  bool Blocked() {
    frame_->CheckParentalControlAll();
    harness_.PumpUntilIdle();
    return View()->m_bStatusText != 0;
  }
  bool StreamMuted() {
    LONG muted = 0;
    return frame_->GetMorlControl()->DTVGetStreamMute(DvbtDevice(), &muted) && muted != 0;
  }
  template <class P>
  P* Active() {
    return dynamic_cast<P*>(frame_->GetPageLinker()->GetActivePage());
  }
  // The password page sets the first password; the rating page stores the level with the
  // control on. Both as the user goes through them.
  void SetPasswordAndLevel() {
    CPageLinker* linker = frame_->GetPageLinker();
    ASSERT_FALSE(linker->ActivatePage(CSettingParentalControlPage::kPageId, 0)) << "no rating page before the check";
    ASSERT_TRUE(linker->ActivatePage(CSettingParentalPwPage::kPageId, 0));
    auto* password = Active<CSettingParentalPwPage>();
    ASSERT_NE(password, nullptr);
    ASSERT_TRUE(password->IsSetMode());
    for (UINT field : {CSettingParentalPwPage::kEntry, CSettingParentalPwPage::kConfirm})
      dynamic_cast<CEditControl*>(password->GetCtrl(field))->SetText(L"2468");
    password->OnBtnClicked(CSettingParentalPwPage::kOk);
    ASSERT_EQ(linker->GetActivePageId(), CSettingParentalPwPage::kItemsPage);
    ASSERT_TRUE(linker->ActivatePage(CSettingParentalControlPage::kPageId, 0));
    auto* rating = Active<CSettingParentalControlPage>();
    ASSERT_NE(rating, nullptr);
    rating->Ctrl<CCheckBox>(CSettingParentalControlPage::kControlOn)->SetCheck(BST_CHECKED);
    LRESULT result = 1;
    rating->Ctrl<CBitmapComboBox>(CSettingParentalControlPage::kLevelList)->SetCurSel(kLevel);
    rating->PreWindowProc(WM_COMMAND, MAKEWPARAM(CSettingParentalControlPage::kLevelList, CBN_SELCHANGE), 0, &result);
    harness_.PumpUntilIdle();
    SaveScreenshotToDirW(L"rating-australia");  // for a look, when ZANTI_SCREENSHOT_DIR is set
    rating->OnBtnClicked(CSettingParentalControlPage::kOk);
    harness_.PumpUntilIdle();
  }

  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
  int view_ = -1;
};

TEST_F(RatingBlockOnAir, ALevelSetOnThePagesBlocksTheRatedProgrammeInTheNextRun) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(GiveList());
  ASSERT_NO_FATAL_FAILURE(WatchDvbt());
  EXPECT_FALSE(Blocked()) << "no level set yet";
  ASSERT_NO_FATAL_FAILURE(SetPasswordAndLevel());
  DWORD value = 0;
  ASSERT_EQ(frame_->GetConfigure()->GetVChipTVBlocking(&value), ERROR_SUCCESS);
  EXPECT_EQ(value, 1u);
  ASSERT_EQ(frame_->GetConfigure()->GetVChipRating(&value), ERROR_SUCCESS);
  EXPECT_EQ(value, static_cast<DWORD>(kLevel));
  EXPECT_TRUE(frame_->IsParentalUnlocked());
  WaitForRating(kPrograms[0].rating);
  ASSERT_EQ(TunedRating(), kPrograms[0].rating);
  EXPECT_FALSE(Blocked()) << "this run's password check keeps the lock open";

  // The next run: the stored level applies to what the air shows.
  harness_.EndFrame();
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_FALSE(frame_->IsParentalUnlocked());
  ASSERT_NO_FATAL_FAILURE(WatchDvbt());
  ASSERT_EQ(View()->m_nProgramUid, kPrograms[0].uid);
  WaitForRating(kPrograms[0].rating);
  ASSERT_EQ(TunedRating(), kPrograms[0].rating);
  EXPECT_TRUE(Blocked()) << "the feature film, rated 16";
  EXPECT_TRUE(StreamMuted());

  // The next programme, as the TV page steps: the uid moves, then the frame tunes it.
  frame_->SetCurrentProgramId(kPrograms[1].uid);
  harness_.DriveClockAndEngineWhile([&] { EXPECT_EQ(frame_->ChannelUp(), 1); });
  Settle();
  ASSERT_EQ(View()->m_nProgramUid, kPrograms[1].uid);
  for (int i = 0; i < 20 && TunedRating() < 0; ++i) Settle();  // its guide comes in
  const LONG milder = TunedRating();
  ASSERT_GE(milder, 0);
  ASSERT_LE(milder, kPrograms[1].rating) << "none of its events is rated higher";
  EXPECT_FALSE(Blocked()) << "rated " << milder;
  EXPECT_FALSE(StreamMuted());
}

}  // namespace
