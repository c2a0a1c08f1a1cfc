// RadioAir_test.cpp: the radio pages on the whole frame over the simulated engine's default air
// (the hybrid card's FM tuner, its stations sending RDS): the radio page lists the card's radio
// inputs and switches to FM, a station is typed, stepped and sought on the edit page and stored,
// the page shows its RDS name and text and clears them on a channel change, stations go in at
// the chosen place, and deleting the playing station moves the device to the next one.
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"
#include "platform/base/testing/ScopedEnv.h"
#include "platform/com/CoInit.h"
#include "platform/sys/Clock.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/FadeList.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/RadioAddProgPage.h"
#include "ui/pages/media/RadioFmRdsPage.h"
#include "ui/pages/media/RadioMainPage.h"
#include "ui/pages/media/RadioProgInfoPage.h"
#include "ui/pages/media/RadioRules.h"

namespace {

using ZANTITV::PROGRAM::ProgramInfos;
using zanti::shell::testing::ShellHarness;

class RadioOnAir : public ::testing::Test {
 protected:
  RadioOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~RadioOnAir() override { CoUninitialize(); }
  void SetUp() override {
    harness_.SetSkinnedBoxAnswer(IDNO);  // the first start's set-up question, and scans of empty lists: not now
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    frame_ = harness_.Frame();
    ASSERT_GT(frame_->GetVideoWindowCount(), 0);
  }
  CPageLinker* Linker() { return frame_->GetPageLinker(); }
  template <typename Page>
  Page* Active() {
    return dynamic_cast<Page*>(Linker()->GetActivePage());
  }
  CRadioMainPage* OpenRadio() {
    harness_.DriveClockAndEngineWhile([&] { Linker()->ActivatePage(CRadioMainPage::kPageId, 0); });
    harness_.PumpUntilIdle();
    return Active<CRadioMainPage>();
  }
  // The user picks the combo item of that text; false when there is none.
  bool Choose(CRadioMainPage* radio, const wchar_t* text) {
    const int item = radio->GetCombo()->FindStringExact(-1, text);
    if (item < 0) return false;
    radio->GetCombo()->SetCurSel(item);
    harness_.DriveClockAndEngineWhile(
        [&] { frame_->SendMessage(WM_COMMAND, MAKEWPARAM(CRadioMainPage::kSourceCombo, CBN_SELCHANGE), 0); });
    harness_.PumpUntilIdle();
    return true;
  }
  // The radio page on the FM input.
  CRadioMainPage* OpenFm() {
    CRadioMainPage* radio = OpenRadio();
    if (radio == nullptr || !Choose(radio, L"FM radio")) return nullptr;
    return radio;
  }
  void Press(CMorlPage* page, UINT button) {
    harness_.DriveClockAndEngineWhile([&] { page->OnBtnClicked(button); });
    harness_.PumpUntilIdle();
  }
  CString Text(UINT id) {
    CString text;
    if (CWnd* wnd = Linker()->GetActivePage()->GetCtrl(id)) wnd->GetWindowText(text);
    return text;
  }
  // Types into the station edit page's field and ends the edit as leaving the field does.
  void Type(const std::wstring& text) {
    CWnd* field = Linker()->GetActivePage()->GetCtrl(CRadioAddProgPage::kFrequency);
    ASSERT_NE(field, nullptr);
    field->SetWindowText(text.c_str());
    frame_->SendMessage(WM_COMMAND, MAKEWPARAM(CRadioAddProgPage::kFrequency, 0x200),
                        reinterpret_cast<LPARAM>(field->GetSafeHwnd()));
  }
  // Pumps under the driven clock, the engine keeping pace, until done() or about ms of test time.
  bool RunUntil(const std::function<bool()>& done, int ms) {
    bool reached = false;
    harness_.DriveClockAndEngineWhile([&] {
      for (int waited = 0; waited <= ms && !(reached = done()); waited += 10) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
      }
    });
    return reached;
  }
  // Adds a station at frequency on a fresh edit page, opened by the radio page with row selected.
  void AddStation(CRadioMainPage* radio, int row, const wchar_t* typed) {
    radio->GetList()->SetCurSel(row);
    Press(radio, CRadioMainPage::kAddStation);
    auto* edit = Active<CRadioAddProgPage>();
    ASSERT_NE(edit, nullptr);
    Type(typed);
    Press(edit, CRadioAddProgPage::kSave);
    ASSERT_EQ(Active<CRadioMainPage>(), radio);
  }
  // kHz as typed MHz ("%d.%03d").
  static std::wstring Mhz(int kHz) {
    wchar_t text[32];
    swprintf(text, 32, L"%d.%03d", kHz / 1000, kHz % 1000);
    return text;
  }
  std::wstring Row(CRadioMainPage* radio, int row) { return radio->GetList()->GetItemText(row, 0).GetString(); }

  zplatform::base::testing::ScopedEnv allCategories_{"LC_ALL", nullptr};
  zplatform::base::testing::ScopedEnv region_{"LC_NUMERIC", "de_DE.UTF-8"};
  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
};

TEST_F(RadioOnAir, AStationIsTypedStoredAndNamedByItsRds) {
  CRadioMainPage* radio = OpenRadio();
  ASSERT_NE(radio, nullptr) << "page " << Linker()->GetActivePageId();
  CBitmapComboBox* combo = radio->GetCombo();
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->GetCount(), 2) << "FM and the DVB-T half's radio, no television input";
  CString first;
  combo->GetLBText(0, first);
  EXPECT_EQ(first.Left(15), CString(L"Digital radio (")) << first.GetString();
  EXPECT_EQ(combo->GetCurSel(), 0) << "no input was configured: the first one plays";
  EXPECT_EQ(frame_->GetCurrentSourceKind(), SOURCE_DVBT);
  EXPECT_TRUE(frame_->IsRadioMode());
  EXPECT_FALSE(radio->GetCtrl(CRadioMainPage::kAddStation)->IsWindowVisible()) << "stations are added to FM only";
  ASSERT_TRUE(Choose(radio, L"FM radio"));
  EXPECT_EQ(frame_->GetCurrentSourceKind(), SOURCE_FM_RADIO);
  EXPECT_TRUE(frame_->IsRadioMode());
  EXPECT_TRUE(radio->GetCtrl(CRadioMainPage::kAddStation)->IsWindowVisible());
  EXPECT_EQ(Text(CRadioMainPage::kPositionLabel), CString(L"0 / 0"));
  SaveScreenshotToDirW(L"radio-page-empty");

  Press(radio, CRadioMainPage::kAddStation);
  auto* edit = Active<CRadioAddProgPage>();
  ASSERT_NE(edit, nullptr);
  const int low = edit->GetBandMinimum(), high = edit->GetBandMaximum();
  ASSERT_LT(low, 88100);
  ASSERT_GT(high, 104200);
  Type(L"88.1");
  EXPECT_EQ(edit->GetFrequency(), 88100) << "read with a point under a decimal-comma locale";
  EXPECT_EQ(Text(CRadioAddProgPage::kFrequency), CString(L" 88.10"));
  SaveScreenshotToDirW(L"radio-station-edit");
  Press(edit, CRadioAddProgPage::kSave);
  ASSERT_EQ(Active<CRadioMainPage>(), radio);
  ProgramInfos* list = frame_->GetCurrentProgramList();
  ASSERT_NE(list, nullptr) << "the add made the FM list";
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->GetAt(0)->GetFrequency(0), 88100);
  EXPECT_EQ(Row(radio, 0), L"1  88.10");

  EXPECT_TRUE(RunUntil([&] { return Text(CRadioMainPage::kRdsName) == L"ASH FM"; }, 3000))
      << Text(CRadioMainPage::kRdsName).GetString() << " " << radio->Rds().Parser();
  EXPECT_TRUE(RunUntil([&] { return Text(CRadioMainPage::kRdsText) == L"Now on Radio Ash"; }, 10000))
      << Text(CRadioMainPage::kRdsText).GetString();
  SaveScreenshotToDirW(L"radio-page-rds");
  radio->OnCommand(32812);
  EXPECT_EQ(Text(CRadioMainPage::kRdsName), CString(L"")) << "a channel change clears the name at once";
  EXPECT_EQ(Text(CRadioMainPage::kRdsText), CString(L""));
}

TEST_F(RadioOnAir, TypedEdgesAreRefusedStepsClampAndSeeksStopOnASignalOrTheEdge) {
  CRadioMainPage* radio = OpenFm();
  ASSERT_NE(radio, nullptr);
  Press(radio, CRadioMainPage::kAddStation);
  auto* edit = Active<CRadioAddProgPage>();
  ASSERT_NE(edit, nullptr);
  const int low = edit->GetBandMinimum(), high = edit->GetBandMaximum();
  Type(L"98.5");
  ASSERT_EQ(edit->GetFrequency(), 98500);
  for (int edge : {low, high}) {
    Type(Mhz(edge));
    EXPECT_EQ(edit->GetFrequency(), 98500) << "a band edge is refused";
    EXPECT_EQ(Text(CRadioAddProgPage::kFrequency), CString(L" 98.50"));
  }
  Type(Mhz(high - 5));
  ASSERT_EQ(edit->GetFrequency(), high - 5);
  Press(edit, CRadioAddProgPage::kStepUp);
  EXPECT_EQ(edit->GetFrequency(), high) << "clamped to the band";
  LONG tuned = 0;
  frame_->GetMorlControl()->GetCurrentFrequency(frame_->GetCurrentDeviceId(), &tuned);
  EXPECT_EQ(tuned, high);

  // 106 MHz is more than a megahertz from every station: the seek jumps, then steps.
  Type(L"106");
  Press(edit, CRadioAddProgPage::kSeekDown);
  ASSERT_TRUE(edit->IsSeeking());
  EXPECT_TRUE(RunUntil([&] { return !edit->IsSeeking(); }, 20000));
  EXPECT_EQ(edit->GetFrequency(), 105190) << "the first frequency within reach of the 104.2 MHz station";
  Type(L"106");
  Press(edit, CRadioAddProgPage::kSeekUp);
  EXPECT_TRUE(RunUntil([&] { return !edit->IsSeeking(); }, 20000));
  EXPECT_EQ(edit->GetFrequency(), high) << "no signal up to the edge";
  EXPECT_EQ(Text(CRadioAddProgPage::kFrequency), zanti::pages::FormatFmFrequency(high)) << "shown, not tuned";

  // Cancel goes back to the station the device played before (none here: nothing tuned).
  Press(edit, CRadioAddProgPage::kCancel);
  EXPECT_EQ(Active<CRadioMainPage>(), radio);
}

TEST_F(RadioOnAir, StationsGoInAtTheChosenPlaceAndDeletingThePlayingOneMovesOn) {
  CRadioMainPage* radio = OpenFm();
  ASSERT_NE(radio, nullptr);
  for (const wchar_t* typed : {L"88.1", L"90.4", L"92.7", L"94.6", L"96.3"}) AddStation(radio, -1, typed);
  ASSERT_EQ(radio->GetList()->GetItemCount(), 5);
  AddStation(radio, 2, L"98.5");  // after the third row
  ASSERT_EQ(radio->GetList()->GetItemCount(), 6);
  EXPECT_EQ(Row(radio, 3), L"4  98.50");
  EXPECT_EQ(Row(radio, 4), L"5  94.60");
  EXPECT_EQ(Row(radio, 5), L"6  96.30");
  EXPECT_EQ(frame_->GetCurrentProgramId(), 4) << "the new station is current";

  // Listen to the first station, then delete it while it plays.
  radio->GetList()->SetCurSel(0);
  harness_.DriveClockAndEngineWhile([&] { radio->OpenStationInfo(); });
  harness_.PumpUntilIdle();
  auto* info = Active<CRadioProgInfoPage>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetStationKind(), SOURCE_FM_RADIO);
  EXPECT_EQ(Text(CRadioProgInfoPage::kNumber), CString(L"1"));
  EXPECT_EQ(Text(CRadioProgInfoPage::kName), CString(L"88.10"));
  SaveScreenshotToDirW(L"radio-station-info");
  Press(info, CRadioProgInfoPage::kListen);
  const ZANTITV::PROGRAM::BaseProgramInfo* playing = frame_->GetMorlControl()->GetProgramInfo(frame_->GetCurrentDeviceId());
  ASSERT_NE(playing, nullptr);
  EXPECT_EQ(playing->GetFrequency(0), 88100);
  EXPECT_EQ(frame_->GetCurrentProgramId(), 1);
  Press(info, CRadioProgInfoPage::kDelete);
  ASSERT_EQ(Active<CRadioMainPage>(), radio);
  EXPECT_EQ(radio->GetList()->GetItemCount(), 5);
  playing = frame_->GetMorlControl()->GetProgramInfo(frame_->GetCurrentDeviceId());
  ASSERT_NE(playing, nullptr);
  EXPECT_EQ(playing->GetFrequency(0), 90400) << "the device plays the next station";
  EXPECT_EQ(frame_->GetCurrentProgramId(), 2);
}

TEST_F(RadioOnAir, TheRdsPageShowsWhatTheStationSendsWithItsOwnDecoder) {
  CRadioMainPage* radio = OpenFm();
  ASSERT_NE(radio, nullptr);
  AddStation(radio, -1, L"88.1");
  ASSERT_NE(radio->Rds().Parser(), nullptr);
  EXPECT_TRUE(radio->GetCtrl(CRadioMainPage::kRdsDetails)->IsWindowVisible()) << "offered while RDS runs";
  Press(radio, CRadioMainPage::kRdsDetails);
  auto* rds = Active<CRadioFmRdsPage>();
  ASSERT_NE(rds, nullptr);
  EXPECT_EQ(radio->Rds().Parser(), nullptr) << "the radio page's decoder went with the page";
  ASSERT_NE(rds->Rds().Parser(), nullptr);
  auto value = [&](int n) { return Text(CRadioFmRdsPage::kValue(n)); };
  EXPECT_TRUE(RunUntil([&] { return value(7) == L"Now on Radio Ash" && value(2) == L"HITS"; }, 10000))
      << value(7).GetString();
  EXPECT_EQ(value(0), CString(L"ASH FM"));
  EXPECT_EQ(value(4), CString(L"Internationl")) << "PI 0xD100: area code 1";
  EXPECT_EQ(value(5), CString(L"Yes")) << "the station is a traffic programme";
  EXPECT_FALSE(value(1).IsEmpty());
  SaveScreenshotToDirW(L"radio-rds-page");
  rds->OnCommand(32811);
  EXPECT_EQ(value(0), CString(L""));
  EXPECT_EQ(value(7), CString(L""));
  EXPECT_EQ(value(2), CString(L"HITS")) << "the rest stays until new groups come";
  Press(rds, CRadioFmRdsPage::kBack);
  EXPECT_EQ(Active<CRadioMainPage>(), radio);  // the RDS page is gone with its decoder
  EXPECT_NE(radio->Rds().Parser(), nullptr) << "the radio page decodes again";
}

}  // namespace
