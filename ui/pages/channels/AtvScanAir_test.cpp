// AtvScanAir_test.cpp: the analog channel scan on the whole frame over the simulated engine's
// default air: a fresh machine's empty channel list is offered a scan, Yes opens the scan page
// and runs the programme scan to its end, the air's channels are kept and the device shows the
// first of them; the all-frequency sweep stops on its button and keeps what it found.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/testing/AirChannels.h"
#include "app/shell/testing/FrameFixture.h"
#include "app/shell/testing/ShellHarness.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"
#include "outside/engine/core/Engine.h"
#include "outside/engine/media/MediaBackend.h"
#include "platform/base/testing/ScopedEnv.h"
#include "platform/com/CoInit.h"
#include "platform/gdi/Gdi.h"
#include "platform/registry/RegKey.h"
#include "platform/win/Screen.h"
#include "platform/win/testing/ScreenCapture.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/channels/SettingAtvFreqScanPage.h"
#include "ui/pages/channels/SettingAtvProgInfoPage.h"
#include "ui/pages/channels/SettingAtvSignalPage.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
using zanti::shell::testing::ShellHarness;

constexpr int kScanPage = CSettingAtvFreqScanPage::kPageId;

COLORREF AsColorRef(uint32_t rgb) { return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }

bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// The first channel the scan kept; -1 without one.
int FirstKeptRow(const ProgramInfos* found) {
  for (int i = 0; i < found->GetCount(); ++i)
    if (found->GetAt(i)->GetEnable() == 1) return i;
  return -1;
}

class AtvScanOnAir : public ::testing::Test {
 protected:
  explicit AtvScanOnAir(const char* region = "de_DE.UTF-8") : region_{"LC_CTYPE", region} {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  }
  ~AtvScanOnAir() override { CoUninitialize(); }
  void SetUp() override {
    harness_.SetSkinnedBoxAnswer(IDNO);  // the first start's set-up question: not now
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    frame_ = harness_.Frame();
    ASSERT_GT(frame_->GetVideoWindowCount(), 0) << ::testing::PrintToString(harness_.ErrorLines());
    harness_.SetSkinnedBoxAnswer(0);
  }
  void TearDown() override {
    if (CSettingAtvFreqScanPage* page = Page()) {
      EXPECT_FALSE(page->IsScanning()) << "a test left its scan running";
    }
  }
  CSettingAtvFreqScanPage* Page() {
    return dynamic_cast<CSettingAtvFreqScanPage*>(frame_->GetPageLinker()->GetActivePage());
  }
  // Live TV on the analog tuner with the offer of a scan, the question answered as given; the
  // frame's page request then handled.
  void OpenLiveTv(UINT answer) {
    const size_t before = harness_.BoxCaptions().size();
    harness_.SetSkinnedBoxAnswer(answer);
    CRect video(0, 0, 640, 360);
    harness_.DriveClockWhile([&] { frame_->ChangeSource(&video, SOURCE_ANALOG_TV, 1, FALSE, TRUE); });
    asked_ = static_cast<int>(harness_.BoxCaptions().size() - before);
    harness_.DriveClockWhile([&] { harness_.PumpUntilIdle(); });
    harness_.SetSkinnedBoxAnswer(0);
  }
  // Pumps the frame (which hands the page its messages) under the driven clock until the scan
  // ended or done() holds.
  void DriveScan(const std::function<bool()>& done = [] { return false; }) {
    CSettingAtvFreqScanPage* page = Page();
    ASSERT_NE(page, nullptr);
    harness_.DriveClockWhile([&] {
      for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (done() || !page->IsScanning()) break;
        page->WaitForScanEnd(20);
      }
    });
    harness_.PumpUntilIdle();
  }
  // The video window's picture: one colour over all its samples, waited for (the picture is
  // real media, not on the test clock) within a bound.
  bool PictureIsAChannel(COLORREF* colour) {
    std::set<COLORREF> channels;
    for (int i = 0; i < 8; ++i) channels.insert(AsColorRef(zoutside::engine::LookOfCarrier("", i).colour));
    CVideoWnd* view = frame_->GetCurrentVideoWindow();
    if (view == nullptr || view->m_hWnd == nullptr) return false;
    for (int attempt = 0; attempt < 200; ++attempt) {
      harness_.PumpUntilIdle();
      RECT client{};
      ::GetClientRect(view->m_hWnd, &client);
      POINT origin{0, 0};
      ::ClientToScreen(view->m_hWnd, &origin);
      const CRect area(origin.x, origin.y, origin.x + client.right, origin.y + client.bottom);
      if (HBITMAP shot = zplatform::win::testing::CaptureScreenRect(area)) {
        *colour = zplatform::win::testing::PixelOf(shot, area.Width() / 2, area.Height() / 2);
        bool uniform = true;
        for (int k = 1; k <= 3 && uniform; ++k)
          uniform = Near(zplatform::win::testing::PixelOf(shot, area.Width() * k / 4, area.Height() / 3), *colour);
        ::DeleteObject(shot);
        if (uniform)
          for (COLORREF c : channels)
            if (Near(c, *colour)) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  // The air is a German household's unless a test says otherwise: the user's regional format
  // is Germany's, whatever the machine running the test has.
  zplatform::base::testing::ScopedEnv allCategories_{"LC_ALL", nullptr};
  zplatform::base::testing::ScopedEnv region_;
  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
  int asked_ = 0;
};

TEST_F(AtvScanOnAir, YesToTheEmptyListsQuestionScansAndShowsTheFirstChannelKept) {
  OpenLiveTv(IDYES);
  EXPECT_EQ(asked_, 1) << "the empty list's question";
  CSettingAtvFreqScanPage* page = Page();
  ASSERT_NE(page, nullptr) << "page " << frame_->GetPageLinker()->GetActivePageId() << " is open";
  DriveScan();  // the programme scan started on the page's opening (it may be over already)
  ASSERT_FALSE(page->IsScanning());
  EXPECT_FALSE(page->IsStopRequested());

  ProgramInfos* found = page->GetFoundList();
  ASSERT_NE(found, nullptr);
  std::vector<int> kept;
  int firstKept = 0;
  for (int i = 0; i < found->GetCount(); ++i) {
    const BaseProgramInfo* program = found->GetAt(i);
    if (program->GetEnable() != 1) continue;
    kept.push_back(program->GetFrequency(1));
    if (firstKept == 0) firstKept = program->GetUid();
    CString name;
    name.Format(L"<CH %d>", program->GetUid());
    EXPECT_EQ(program->GetProgramName(), name);
  }
  for (const auto& channel : zanti::shell::testing::kAirChannels) {
    SCOPED_TRACE(channel.frequency);
    EXPECT_NE(std::find(kept.begin(), kept.end(), channel.frequency), kept.end()) << "the air's channel was kept";
  }
  ASSERT_NE(firstKept, 0);
  EXPECT_EQ(frame_->GetCurrentProgramId(), firstKept) << "the device is on the first kept channel";
  EXPECT_EQ(frame_->GetCurrentDeviceState(), video_state::kPreview);
  EXPECT_EQ(page->GetResultList()->GetItemCount(), found->GetCount()) << "a row per record";

  // The first kept channel is the device's last analog channel.
  CMorlConfigure* config = frame_->GetConfigure();
  auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
  ASSERT_NE(key, nullptr);
  DWORD last = 0;
  EXPECT_EQ(config->GetSourceCh(key, SOURCE_ANALOG_TV, &last, FALSE), ERROR_SUCCESS);
  key.reset();
  EXPECT_EQ(static_cast<int>(last), firstKept);

  // The rows' black text stands on light rows.
  harness_.PumpUntilIdle();
  CRect list;
  page->GetResultList()->GetWindowRect(&list);
  if (HBITMAP shot = zplatform::win::testing::CaptureScreenRect(list)) {
    const COLORREF row = zplatform::win::testing::PixelOf(shot, list.Width() * 3 / 4, 20);
    ::DeleteObject(shot);
    EXPECT_GT(GetRValue(row) + GetGValue(row) + GetBValue(row), 3 * 160) << std::hex << row;
  } else {
    ADD_FAILURE() << "no screen capture of the list";
  }

  COLORREF colour = 0;
  EXPECT_TRUE(PictureIsAChannel(&colour)) << std::hex << colour << ": a channel's picture, not snow";
}

// A fresh machine without a regional format counts as a US household: its scan walks the US
// cable plan, which meets four of the air's stations.
class AtvScanWithoutRegion : public AtvScanOnAir {
 protected:
  AtvScanWithoutRegion() : AtvScanOnAir("C.UTF-8") {}
};

TEST_F(AtvScanWithoutRegion, TheScanFindsTheAirsStationsOnTheCablePlanAndShowsTheFirst) {
  OpenLiveTv(IDYES);
  CSettingAtvFreqScanPage* page = Page();
  ASSERT_NE(page, nullptr);
  DriveScan();
  ProgramInfos* found = page->GetFoundList();
  ASSERT_NE(found, nullptr);
  std::vector<int> kept;
  for (int i = 0; i < found->GetCount(); ++i)
    if (found->GetAt(i)->GetEnable() == 1) kept.push_back(found->GetAt(i)->GetFrequency(1));
  EXPECT_EQ(kept, (std::vector<int>{175250, 217250, 583250, 631250}));
  COLORREF colour = 0;
  EXPECT_TRUE(PictureIsAChannel(&colour)) << std::hex << colour << ": a channel's picture, not snow";
}

TEST_F(AtvScanOnAir, AFoundChannelIsTickedAndPlayedIntoItsPropertiesPage) {
  OpenLiveTv(IDYES);
  DriveScan();
  CSettingAtvFreqScanPage* page = Page();
  ASSERT_NE(page, nullptr);
  ProgramInfos* found = page->GetFoundList();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->type, CString(L"analog"));
  EXPECT_EQ(found->subtype, CString(L"air"));
  int unkept = -1, first = -1, second = -1;
  for (int i = 0, kept = 0; i < found->GetCount(); ++i) {
    if (found->GetAt(i)->GetEnable() == 0 && unkept < 0) unkept = i;
    if (found->GetAt(i)->GetEnable() == 1 && ++kept <= 2) (kept == 1 ? first : second) = i;
  }
  ASSERT_GE(unkept, 0);
  ASSERT_GE(second, 0);
  const int before = frame_->GetCurrentProgramId();

  harness_.DriveClockWhile([&] { page->PlayFoundProgram(unkept); });
  EXPECT_EQ(frame_->GetCurrentProgramId(), before) << "an unkept channel is not played";
  page->ToggleFoundProgram(unkept);
  EXPECT_EQ(found->GetAt(unkept)->GetEnable(), 1);
  page->ToggleFoundProgram(unkept);
  EXPECT_EQ(found->GetAt(unkept)->GetEnable(), 0) << "a second tick takes it back";

  const int uid = found->GetAt(second)->GetUid();
  harness_.DriveClockWhile([&] { page->PlayFoundProgram(second); });
  harness_.PumpUntilIdle();
  EXPECT_EQ(frame_->GetCurrentProgramId(), uid) << "tuned, and made the view's programme";
  EXPECT_EQ(frame_->GetPageLinker()->GetActivePageId(), CSettingAtvProgInfoPage::kPageId) << "its properties";
  ASSERT_TRUE(frame_->GetPageLinker()->ActivatePreviousPage());
  ASSERT_EQ(Page(), page);
  LONG khz = 0;
  EXPECT_TRUE(frame_->GetMorlControl()->GetCurrentFrequency(frame_->GetCurrentDeviceId(), &khz));
  EXPECT_EQ(khz, found->GetAt(second)->GetFrequency(1));

  // While the device time-shifts, playing is refused with a box and tunes nothing.
  CRect video(0, 0, 640, 360);
  int started = 0;
  harness_.DriveClockWhile([&] { started = frame_->StartTimeShift(&video); });
  ASSERT_EQ(started, 1);
  ASSERT_EQ(frame_->GetCurrentDeviceState(), video_state::kTimeShift);
  const size_t boxes = harness_.BoxCaptions().size();
  harness_.DriveClockWhile([&] { page->PlayFoundProgram(first); });
  EXPECT_EQ(harness_.BoxCaptions().size(), boxes + 1) << "the refusal's box";
  EXPECT_EQ(frame_->GetCurrentProgramId(), uid);
  EXPECT_EQ(frame_->GetCurrentDeviceState(), video_state::kTimeShift);
  harness_.DriveClockWhile([&] { frame_->StartPreview(&video); });
}

TEST_F(AtvScanOnAir, APlayedChannelsPropertiesAreShownAndKeptOnOk) {
  OpenLiveTv(IDYES);
  DriveScan();
  CSettingAtvFreqScanPage* scan = Page();
  ASSERT_NE(scan, nullptr);
  ProgramInfos* found = scan->GetFoundList();
  ASSERT_NE(found, nullptr);
  const int row = FirstKeptRow(found);
  ASSERT_GE(row, 0);
  BaseProgramInfo* record = found->GetAt(row);
  const int base = record->GetBaseFrequency();
  harness_.DriveClockWhile([&] { scan->PlayFoundProgram(row); });
  harness_.PumpUntilIdle();
  auto* page = dynamic_cast<CSettingAtvProgInfoPage*>(frame_->GetPageLinker()->GetActivePage());
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->GetRecord(), record);
  auto text = [&](UINT id) {
    CString t;
    if (CWnd* wnd = page->GetCtrl(id)) wnd->GetWindowText(t);
    return t;
  };
  EXPECT_EQ(text(CSettingAtvProgInfoPage::kNumberField), record->GetChNo());
  EXPECT_EQ(text(CSettingAtvProgInfoPage::kNameField), record->GetDisplayName());

  // Live changes: the overscan ticked and raised, the fine tuning two steps up.
  auto* check = dynamic_cast<CCheckBox*>(page->GetCtrl(CSettingAtvProgInfoPage::kOverscanCheck));
  ASSERT_NE(check, nullptr);
  check->SetCheck(1);
  harness_.DriveClockWhile([&] {
    page->OnBtnClicked(CSettingAtvProgInfoPage::kOverscanCheck);
    page->OnBtnClicked(CSettingAtvProgInfoPage::kOverscanUp);
    page->OnBtnClicked(CSettingAtvProgInfoPage::kFineTuneUp);
    page->OnBtnClicked(CSettingAtvProgInfoPage::kFineTuneUp);
  });
  LONG khz = 0;
  EXPECT_TRUE(frame_->GetMorlControl()->GetCurrentFrequency(frame_->GetCurrentDeviceId(), &khz));
  EXPECT_EQ(khz, base + 400) << "the picture is tuned at once";
  EXPECT_EQ(record->GetFrequencyOffset(), 0) << "the record waits for OK";

  // A name typed, then a refused number (out of range): the record keeps its number.
  const CString number = record->GetChNo();
  page->GetCtrl(CSettingAtvProgInfoPage::kNameField)->SetWindowText(L"Home");
  LRESULT result = 0;
  page->PreWindowProc(WM_COMMAND, MAKEWPARAM(CSettingAtvProgInfoPage::kNameField, 0x200), 0, &result);
  const size_t boxes = harness_.BoxCaptions().size();
  page->GetCtrl(CSettingAtvProgInfoPage::kNumberField)->SetWindowText(L"159");
  page->PreWindowProc(WM_COMMAND, MAKEWPARAM(CSettingAtvProgInfoPage::kNumberField, 0x200), 0, &result);
  EXPECT_EQ(harness_.BoxCaptions().size(), boxes + 1) << "the refusal's box";
  EXPECT_EQ(text(CSettingAtvProgInfoPage::kNumberField), number);

  harness_.DriveClockWhile([&] { page->OnBtnClicked(CSettingAtvProgInfoPage::kOkButton); });
  EXPECT_EQ(frame_->GetPageLinker()->GetActivePageId(), kScanPage) << "OK goes back";
  EXPECT_EQ(record->GetDisplayName(), CString(L"Home"));
  EXPECT_EQ(record->overscan, 11);
  EXPECT_EQ(record->GetFrequencyOffset(), 400);
  EXPECT_EQ(record->GetBaseFrequency(), base);
  EXPECT_EQ(record->GetChNo(), number);

  // Default then cancel: the picture takes the defaults, the record keeps what OK stored.
  harness_.DriveClockWhile([&] { scan->PlayFoundProgram(row); });
  harness_.PumpUntilIdle();
  // The linker makes the page anew for each showing.
  page = dynamic_cast<CSettingAtvProgInfoPage*>(frame_->GetPageLinker()->GetActivePage());
  ASSERT_NE(page, nullptr) << frame_->GetPageLinker()->GetActivePageId();
  EXPECT_EQ(text(CSettingAtvProgInfoPage::kNameField), CString(L"Home"));
  harness_.DriveClockWhile([&] { page->OnBtnClicked(CSettingAtvProgInfoPage::kDefaultButton); });
  EXPECT_EQ(page->GetEdit().overscan, 10);
  // Going back drops the page: it is not used after cancel.
  harness_.DriveClockWhile([&] { page->OnBtnClicked(CSettingAtvProgInfoPage::kCancelButton); });
  page = nullptr;
  EXPECT_TRUE(frame_->GetMorlControl()->GetCurrentFrequency(frame_->GetCurrentDeviceId(), &khz));
  EXPECT_EQ(khz, base) << "no fine tuning on the picture";
  EXPECT_EQ(record->GetDisplayName(), CString(L"Home"));
  EXPECT_EQ(record->overscan, 11);
  EXPECT_EQ(record->GetFrequencyOffset(), 400);
}

TEST_F(AtvScanOnAir, TheDevicesGlobalPictureSettingsLockTheirControls) {
  OpenLiveTv(IDYES);
  DriveScan();
  CSettingAtvFreqScanPage* scan = Page();
  ASSERT_NE(scan, nullptr);
  ASSERT_NE(scan->GetFoundList(), nullptr);
  const int row = FirstKeptRow(scan->GetFoundList());
  ASSERT_GE(row, 0);
  harness_.DriveClockWhile([&] { scan->PlayFoundProgram(row); });
  CPageLinker* linker = frame_->GetPageLinker();
  CMorlConfigure* config = frame_->GetConfigure();
  struct Case {
    DWORD overscan, color;
  } cases[] = {{1, 0}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overscan);
    auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
    ASSERT_NE(key, nullptr);
    config->SetGlobalAnalogOverscan(key, c.overscan);
    config->SetGlobalAnalogColor(key, c.color);
    key.reset();
    ASSERT_TRUE(linker->ActivatePage(1, 0));
    ASSERT_TRUE(linker->ActivatePage(CSettingAtvProgInfoPage::kPageId, 0));
    auto* page = dynamic_cast<CSettingAtvProgInfoPage*>(linker->GetActivePage());
    ASSERT_NE(page, nullptr);
    auto enabled = [&](UINT id) { return page->GetCtrl(id) != nullptr && page->GetCtrl(id)->IsWindowEnabled(); };
    EXPECT_EQ(enabled(CSettingAtvProgInfoPage::kOverscanCheck), c.overscan == 0);
    EXPECT_EQ(enabled(CSettingAtvProgInfoPage::kColorUp + 2), c.color == 0 && page->GetColorRange(2).maximum != 0);
    EXPECT_TRUE(enabled(CSettingAtvProgInfoPage::kNameField));
  }
}

TEST_F(AtvScanOnAir, EachActivationReadsTheSignalTypeAndScansItsOwnList) {
  CMorlConfigure* config = frame_->GetConfigure();
  CPageLinker* linker = frame_->GetPageLinker();
  struct Case {
    DWORD type;
    const wchar_t* subtype;
    int planSize;  // the country's air or cable plan
  } cases[] = {{0, L"air", 60}, {1, L"cable", 101}};
  std::set<ProgramInfos*> lists;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
    ASSERT_NE(key, nullptr);
    config->SetAnalogSourceType(key, c.type);
    key.reset();
    ASSERT_TRUE(linker->ActivatePage(kScanPage, 0));
    CSettingAtvFreqScanPage* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetAnalogSourceType(), static_cast<int>(c.type));
    ASSERT_NE(page->GetFoundList(), nullptr);
    EXPECT_EQ(page->GetFoundList()->subtype, CString(c.subtype));
    lists.insert(page->GetFoundList());
    harness_.DriveClockWhile([&] { page->OnBtnClicked(CFreqScanPage::kProgramScanButton); });
    DriveScan();
    EXPECT_EQ(page->GetFoundList()->GetCount(), c.planSize) << "a record per plan entry";
    ASSERT_TRUE(linker->ActivatePage(1, 0));  // the home menu in between
  }
  EXPECT_EQ(lists.size(), 2u) << "each signal type has its own list";
}

TEST_F(AtvScanOnAir, TheSignalPageChoosesTheSourceTheScanThenScans) {
  CMorlConfigure* config = frame_->GetConfigure();
  CPageLinker* linker = frame_->GetPageLinker();
  auto stored = [&](LONG (CMorlConfigure::*get)(CRegKey*, DWORD*)) {
    auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
    DWORD value = 99;
    if (key != nullptr) (config->*get)(key, &value);
    return value;
  };
  {
    auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
    ASSERT_NE(key, nullptr);
    config->SetAnalogSourceType(key, 4);  // the scan's automatic choice, never offered here
    config->SetAnalogTvOverscan(key, 6);
    config->SetGlobalAnalogOverscan(key, 1);
  }
  ASSERT_TRUE(linker->ActivatePage(CSettingAtvSignalPage::kPageId, 0));
  auto* page = dynamic_cast<CSettingAtvSignalPage*>(linker->GetActivePage());
  ASSERT_NE(page, nullptr);
  auto* combo = dynamic_cast<CBitmapComboBox*>(page->GetCtrl(CSettingAtvSignalPage::kSignalCombo));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(page->GetAnalogSourceType(), 0) << "a type not offered falls back to air";
  EXPECT_EQ(combo->GetCurSel(), 0);
  ASSERT_GE(combo->GetCount(), 2);
  EXPECT_EQ(page->GetOverscanSize(), 6);
  EXPECT_EQ(page->GetGlobalOverscan(), 1);
  harness_.PumpUntilIdle();
  SaveScreenshotToDirW(L"atv-signal-page");  // for a look, when ZANTI_SCREENSHOT_DIR is set

  // A size out of range is refused and the previous one shown again.
  CWnd* field = page->GetCtrl(CSettingAtvSignalPage::kOverscanField);
  ASSERT_NE(field, nullptr);
  const size_t boxes = harness_.BoxCaptions().size();
  field->SetWindowText(L"25");
  LRESULT result = 0;
  page->PreWindowProc(WM_COMMAND, MAKEWPARAM(CSettingAtvSignalPage::kOverscanField, 0x200), 0, &result);
  EXPECT_EQ(harness_.BoxCaptions().size(), boxes + 1);
  CString text;
  field->GetWindowText(text);
  EXPECT_EQ(text, CString(L"6"));
  field->SetWindowText(L"15");
  page->PreWindowProc(WM_COMMAND, MAKEWPARAM(CSettingAtvSignalPage::kOverscanField, 0x200), 0, &result);
  EXPECT_EQ(page->GetOverscanSize(), 15);

  // Cancel keeps the key as it was.
  combo->SetCurSel(1);
  page->OnBtnClicked(CSettingAtvSignalPage::kCancelButton);
  EXPECT_EQ(stored(&CMorlConfigure::GetAnalogSourceType), 4u);
  EXPECT_EQ(stored(&CMorlConfigure::GetAnalogTvOverscan), 6u);

  // Cable and overscan off, stored on OK; the scan page then scans cable.
  ASSERT_TRUE(linker->ActivatePage(CSettingAtvSignalPage::kPageId, 0));
  page = dynamic_cast<CSettingAtvSignalPage*>(linker->GetActivePage());
  ASSERT_NE(page, nullptr);
  combo = dynamic_cast<CBitmapComboBox*>(page->GetCtrl(CSettingAtvSignalPage::kSignalCombo));
  combo->SetCurSel(1);
  auto* overscan = dynamic_cast<CCheckBox*>(page->GetCtrl(CSettingAtvSignalPage::kOverscanCheck));
  ASSERT_NE(overscan, nullptr);
  overscan->SetCheck(0);
  page->OnBtnClicked(CSettingAtvSignalPage::kOverscanCheck);
  page->OnBtnClicked(CSettingAtvSignalPage::kOkButton);
  EXPECT_EQ(stored(&CMorlConfigure::GetAnalogSourceType), 1u);
  EXPECT_EQ(stored(&CMorlConfigure::GetAnalogTvOverscan), 0u);
  EXPECT_EQ(stored(&CMorlConfigure::GetGlobalAnalogOverscan), 1u);

  ASSERT_TRUE(linker->ActivatePage(kScanPage, 0));
  CSettingAtvFreqScanPage* scan = Page();
  ASSERT_NE(scan, nullptr);
  EXPECT_EQ(scan->GetAnalogSourceType(), 1);
  ASSERT_NE(scan->GetFoundList(), nullptr);
  EXPECT_EQ(scan->GetFoundList()->subtype, CString(L"cable"));
  harness_.DriveClockWhile([&] { scan->OnBtnClicked(CFreqScanPage::kProgramScanButton); });
  DriveScan();
  EXPECT_EQ(scan->GetFoundList()->GetCount(), 101) << "the country's cable plan";
}

TEST_F(AtvScanOnAir, NoToTheQuestionOpensNoScan) {
  OpenLiveTv(IDNO);
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(Page(), nullptr);
}

TEST_F(AtvScanOnAir, TheAllFrequencyButtonStopsTheSweepAndKeepsWhatItFound) {
  ASSERT_TRUE(frame_->GetPageLinker()->ActivatePage(kScanPage, 0));
  CSettingAtvFreqScanPage* page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetFoundList(), nullptr) << "the page made the device's list";
  harness_.DriveClockWhile([&] { page->OnBtnClicked(CFreqScanPage::kAllFreqScanButton); });
  ASSERT_TRUE(page->IsScanning());
  // Once two are found the engine's thread is held: the driven clock may still run on before
  // the pump returns, and a loaded machine would let the sweep reach its end meanwhile.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  bool held = false;
  DriveScan([&] {
    if (page->GetFoundList()->GetCount() < 2) return false;
    if (!held) zoutside::engine::Engine::Get().scheduler().Post(0, [released] { released.wait(); });
    held = true;
    return true;
  });
  ASSERT_TRUE(held);
  ASSERT_TRUE(page->IsScanning());
  // The sweep files what it finds on the engine's thread, which is held: this is all of it so far.
  const int beforeStop = page->GetFoundList()->GetCount();
  page->OnBtnClicked(CFreqScanPage::kAllFreqScanButton);
  release.set_value();
  DriveScan();
  EXPECT_FALSE(page->IsScanning());
  const int found = page->GetFoundList()->GetCount();
  EXPECT_GE(found, 2) << "the channels reported before the stop stay";
  // Nothing comes after the stop, not even three seconds later. (On a loaded machine the driven
  // clock may let the whole sweep run before the hold; then there is nothing left to stop.)
  HANDLE never = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  harness_.DriveClockWhile([&] { ::WaitForSingleObject(never, 3000); });
  ::CloseHandle(never);
  harness_.PumpUntilIdle();
  EXPECT_EQ(found, beforeStop) << "the sweep went on after the stop";
  EXPECT_EQ(page->GetFoundList()->GetCount(), beforeStop) << "the sweep went on after the stop";
  for (int i = 0; i < found; ++i) {
    SCOPED_TRACE(i);
    const BaseProgramInfo* program = page->GetFoundList()->GetAt(i);
    EXPECT_EQ(program->GetUid(), i + 1);
    CString name;
    name.Format(L"<CH %d>", i + 1);
    EXPECT_EQ(program->GetProgramName(), name);
  }
}

}  // namespace
