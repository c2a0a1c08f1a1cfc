// FreqScanPageAir_test.cpp: the channel-scan page base on the whole frame over the simulated
// engine's default air: an analog sweep through the control layer runs to its end (progress,
// result rows, the tuned programme, the group file), is stopped from the page, and ends when the
// scanned device is removed; the page never leaves its worker running.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/ClockDriver.h"
#include "app/shell/testing/ShellHarness.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramGroup.h"
#include "engine/program/ProgramInfos.h"
#include "platform/com/CoInit.h"
#include "platform/win/DeviceNotify.h"
#include "ui/controls/EffectProgress.h"
#include "ui/controls/MessageBox.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/FreqScanPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
using zanti::shell::testing::ShellHarness;

constexpr int kScanPage = 41;
constexpr LONG kFound = 1003, kProgress = 1002;

// An analog TV kind page: its scan is the tuner's sweep through the control layer; each carrier
// becomes a programme named by its frequency, numbered in the order found.
class CAnalogSweepPage : public CFreqScanPage {
 public:
  // plan: whether the page's country has a channel plan for it (the question box when not).
  explicit CAnalogSweepPage(CPageLinker* linker, bool radio = false, bool plan = true)
      : CFreqScanPage(kScanPage, linker, radio ? SOURCE_FM_RADIO : SOURCE_ANALOG_TV, radio), plan_(plan) {}

  BOOL HasChannelPlan() override { return plan_ ? TRUE : FALSE; }
  BOOL CreateProgramInfos(const CString& fileName) override {
    auto* list = new ProgramInfos(fileName);
    Host()->tuning.GetProgramCollector()->AddProgramInfos(list);
    m_pFoundList = list;
    return TRUE;
  }
  void OnScan() override {
    GetControl()->GetMute(m_nDeviceId, &deviceMutedInScan);
    GetControl()->GetMainMute(&mainMutedInScan);
    PostMessage(m_hFrameWnd, zanti::msg::kScanRange, 0, 100);
    GetControl()->AutoScan(m_nDeviceId, &OnSweep, 1, this);
  }
  void OnAllFreqScan() override { OnScan(); }
  void PlayFoundProgram(int) override {}
  void OnFoundProgramIndex(int) override {}
  void ToggleFoundProgram(int) override {}
  void OnScanFinished() override { ++finished; }

  std::vector<std::wstring> Rows() const {
    std::vector<std::wstring> rows;
    for (int i = 0; i < GetResultList()->GetItemCount(); ++i) rows.emplace_back(GetResultList()->GetItemText(i, 0).GetString());
    return rows;
  }
  int ScanDevice() const { return m_nDeviceId; }
  int finished = 0;
  BOOL deviceMutedInScan = -1, mainMutedInScan = -1;  // read by the scan body

  // The sweep's report of the found-th carrier waits until Release(), so a test acts on a scan
  // at a known point whatever the engine's thread would have done meanwhile.
  void HoldAfter(int found) { holdAfter_ = found; }
  void Release() {
    std::lock_guard<std::mutex> lock(holdMutex_);
    released_ = true;
    holdChanged_.notify_all();
  }
  ~CAnalogSweepPage() override { Release(); }

 private:
  void WaitIfHeld(int found) {
    if (found != holdAfter_) return;
    std::unique_lock<std::mutex> lock(holdMutex_);
    holdChanged_.wait(lock, [this] { return released_; });
  }

  bool plan_;
  int holdAfter_ = 0;
  std::mutex holdMutex_;
  std::condition_variable holdChanged_;
  bool released_ = false;
  // On the engine's thread: a stop asked by the page ends the sweep from inside its report.
  static void OnSweep(LONG event, LONG value, LONG, void* context) {
    auto* page = static_cast<CAnalogSweepPage*>(context);
    if (page->IsStopRequested()) {
      page->GetControl()->AutoScan(page->m_nDeviceId, nullptr, 0, nullptr);
      return;
    }
    if (event == kFound) {
      auto* program = new BaseProgramInfo;
      {
        CSingleLock lock(&page->m_FoundLock, TRUE);
        const int number = page->m_pFoundList->GetCount() + 1;
        program->SetUid(number);
        program->ch.Format(L"%d", number);
        CString name;
        name.Format(L"%d kHz", static_cast<int>(value));
        program->SetProgramName(name);
        program->SetEnable(1);
        page->m_pFoundList->AddProgram(program);
      }
      PostMessage(page->m_hFrameWnd, zanti::msg::kScanFound, 0, 0);
      page->WaitIfHeld(page->m_pFoundList->GetCount());
    } else if (event == kProgress) {
      PostMessage(page->m_hFrameWnd, zanti::msg::kScanStep, 0, 0);
    }
  }
};

// The frame on the default air with COM on this thread, as the program has it; the scan page is
// the frame's active page, so the frame hands it the worker's messages.
class FreqScanPageOnAir : public ::testing::Test {
 protected:
  FreqScanPageOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~FreqScanPageOnAir() override { CoUninitialize(); }
  void SetUp() override {
    harness_.SetSkinnedBoxAnswer(IDNO);  // the first start's set-up question: not now
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    harness_.SetSkinnedBoxAnswer(0);
    frame_ = harness_.Frame();
    CPageLinker* linker = frame_->GetPageLinker();
    ASSERT_NE(linker, nullptr);
    CPageLinkerTestPeer::SetPageMaker(*linker, [](const PageClassSpec& spec, CPageLinker* owner) -> std::unique_ptr<CMorlPage> {
      if (spec.nPageId != kScanPage) return nullptr;
      return std::make_unique<CAnalogSweepPage>(owner);
    });
    ASSERT_TRUE(linker->ActivatePage(kScanPage, 0));
    page_ = dynamic_cast<CAnalogSweepPage*>(linker->GetActivePage());
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    if (page_ != nullptr) {
      EXPECT_FALSE(page_->IsScanning()) << "a test left its scan running";
    }
  }
  // Pumps the frame (which hands the page its messages) under the driven clock until done()
  // holds or the scan ended.
  void DriveUntil(const std::function<bool()>& done) {
    harness_.DriveClockWhile([&] {
      for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (done() || !page_->IsScanning()) break;
        page_->WaitForScanEnd(20);
      }
    });
    harness_.PumpUntilIdle();
  }
  void DriveToEnd() { DriveUntil([] { return false; }); }
  // A click under the driven clock; a box the frame shows meanwhile is answered No and counted.
  BOOL Click(UINT id) {
    BOOL result = FALSE;
    Answering(IDNO, [&] { result = page_->OnBtnClicked(id); });
    return result;
  }
  // Runs body under the driven clock, answering each box of the frame with the command.
  void Answering(UINT answer, const std::function<void()>& body) {
    const size_t before = harness_.BoxCaptions().size();
    harness_.SetSkinnedBoxAnswer(answer);
    zanti::shell::testing::DriveTestClockWhile(body);
    harness_.SetSkinnedBoxAnswer(0);
    boxes_ += static_cast<int>(harness_.BoxCaptions().size() - before);
  }
  int boxes_ = 0;
  CString Text(UINT id) {
    CString text;
    if (CWnd* wnd = page_->GetCtrl(id)) wnd->GetWindowText(text);
    return text;
  }

  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
  CAnalogSweepPage* page_ = nullptr;  // owned by the frame's linker
};

TEST_F(FreqScanPageOnAir, AnAnalogSweepRunsToItsEndThroughTheControlLayer) {
  // The card's sound through its own renderer, whose mute the device reports.
  CMorlConfigure* configure = frame_->GetConfigure();
  auto key = configure->OpenDeviceKey(frame_->GetCurrentDeviceName());
  ASSERT_NE(key, nullptr);
  configure->SetIsLoopbackDevice(key, 0);
  key.reset();
  ASSERT_TRUE(Click(CFreqScanPage::kProgramScanButton));
  EXPECT_EQ(frame_->GetCurrentSourceKind(), SOURCE_ANALOG_TV) << "the device was put on the page's source";
  EXPECT_EQ(frame_->GetCurrentDeviceState(), video_state::kPreview);
  EXPECT_EQ(boxes_, 0) << "the page about to scan is not offered a scan of the empty list";
  DriveToEnd();
  EXPECT_FALSE(page_->IsScanning());
  EXPECT_FALSE(page_->IsStopRequested());
  EXPECT_EQ(page_->finished, 1);
  // The home reception's ten carriers, in frequency order.
  EXPECT_EQ(page_->Rows(), (std::vector<std::wstring>{L"1  175250 kHz", L"2  189250 kHz", L"3  203250 kHz",
                                                      L"4  217250 kHz", L"5  471250 kHz", L"6  495250 kHz",
                                                      L"7  519250 kHz", L"8  551250 kHz", L"9  583250 kHz",
                                                      L"10  631250 kHz"}));
  EXPECT_EQ(Text(CFreqScanPage::kPercentLabel), CString(L"100 %"));
  EXPECT_EQ(frame_->GetCurrentProgramId(), 1) << "the first enabled programme is tuned";
  EXPECT_EQ(frame_->GetCurrentVideoWindow()->m_bHasPrograms, 1);
  EXPECT_EQ(page_->ScanDevice(), frame_->GetCurrentDeviceId());
  EXPECT_EQ(page_->deviceMutedInScan, TRUE) << "the scanned device is silent while it scans";
  EXPECT_EQ(page_->mainMutedInScan, FALSE) << "the output stays on for the other devices";
  BOOL muted = TRUE;
  EXPECT_TRUE(frame_->GetMorlControl()->GetMute(page_->ScanDevice(), &muted));
  EXPECT_FALSE(muted) << "the scan unmutes what it muted";
  // The default groups beside the user data, the first holding every enabled programme.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(harness_.UserFolder()))
    if (entry.path().filename().string().rfind("PG_", 0) == 0) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  // PG_<country>_<source kind>_<analog source type>.xml
  const std::string name = files[0].filename().string();
  EXPECT_EQ(name.substr(name.find('_', 3)), "_1_1.xml") << name;
  auto groups = LoadProgramGroups(CString(files[0].c_str()));
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->m_Groups.size(), 4u);
  EXPECT_EQ(groups->m_Groups[0]->m_Channels.size(), 10u);
}

TEST_F(FreqScanPageOnAir, TheStopButtonEndsTheSweepEarly) {
  page_->HoldAfter(2);
  ASSERT_TRUE(Click(CFreqScanPage::kProgramScanButton));
  DriveUntil([this] { return page_->GetFoundList() != nullptr && page_->GetFoundList()->GetCount() >= 2; });
  ASSERT_TRUE(page_->IsScanning());
  LRESULT result = -1;
  EXPECT_TRUE(page_->PreWindowProc(WM_CLOSE, 0, 0, &result)) << "the frame may not close meanwhile";
  // The stop only asks, so it needs no driven clock; the sweep waits at its second carrier.
  page_->OnBtnClicked(CFreqScanPage::kProgramScanButton);
  EXPECT_TRUE(page_->IsStopRequested());
  page_->Release();
  DriveToEnd();
  EXPECT_FALSE(page_->IsScanning());
  EXPECT_FALSE(page_->IsStopRequested());
  const size_t rows = page_->Rows().size();
  EXPECT_GE(rows, 2u);
  EXPECT_LT(rows, 10u) << "the sweep did not go on to its end";
  EXPECT_EQ(page_->finished, 1);
}

// A removal record of the kind the system broadcasts, with the device's path after it.
struct RemovalRecord {
  explicit RemovalRecord(const std::wstring& path) : bytes(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) + path.size() * sizeof(WCHAR)) {
    auto* record = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(bytes.data());
    record->dbcc_size = static_cast<DWORD>(bytes.size());
    record->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    record->dbcc_classguid = KSCATEGORY_CAPTURE;
    std::copy(path.begin(), path.end(), record->dbcc_name);
  }
  LPARAM lParam() { return reinterpret_cast<LPARAM>(bytes.data()); }
  std::vector<BYTE> bytes;
};

TEST_F(FreqScanPageOnAir, RemovingTheScannedDeviceEndsTheScanFirst) {
  page_->HoldAfter(1);
  ASSERT_TRUE(Click(CFreqScanPage::kProgramScanButton));
  DriveUntil([this] { return page_->GetFoundList() != nullptr && page_->GetFoundList()->GetCount() >= 1; });
  ASSERT_TRUE(page_->IsScanning());
  const std::wstring name = frame_->GetCurrentDeviceName().GetString();
  ASSERT_FALSE(name.empty());
  RemovalRecord other(L"\\\\?\\zanti#some other card#1");
  LRESULT result = 0;
  EXPECT_FALSE(page_->PreWindowProc(WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, other.lParam(), &result))
      << "handed on to the frame";
  EXPECT_TRUE(page_->IsScanning()) << "another device's removal leaves the scan alone";
  page_->Release();  // the removal waits for the worker, so the sweep must be free to see the stop
  RemovalRecord scanned(L"\\\\?\\zanti#" + name + L"#1");
  harness_.DriveClockWhile([&] {
    EXPECT_FALSE(page_->PreWindowProc(WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, scanned.lParam(), &result));
  });
  EXPECT_FALSE(page_->IsScanning()) << "the worker ended before the frame goes on with the removal";
  DriveToEnd();
  EXPECT_FALSE(page_->IsStopRequested());
}

TEST_F(FreqScanPageOnAir, LeavingThePageDuringAScanEndsTheScan) {
  page_->HoldAfter(1);
  ASSERT_TRUE(Click(CFreqScanPage::kProgramScanButton));
  DriveUntil([this] { return page_->GetFoundList() != nullptr && page_->GetFoundList()->GetCount() >= 1; });
  ASSERT_TRUE(page_->IsScanning());
  // The sweep waits at its first carrier while the page goes (its wait for the worker ends
  // without it), then goes on and meets the stop.
  harness_.DriveClockWhile([&] { page_->Deactivated(); });
  page_->Release();
  EXPECT_EQ(page_->GetResultList(), nullptr);
  // Whether or not the worker ended within the page's wait, the scan does not run on to its end
  // behind the next page.
  DriveToEnd();
  EXPECT_FALSE(page_->IsScanning());
  EXPECT_LT(page_->GetFoundList()->GetCount(), 10);
  // Back again, the page shows what the stopped scan found and may scan anew.
  ASSERT_TRUE(page_->Activated());
  EXPECT_FALSE(page_->IsStopRequested());
  EXPECT_EQ(page_->Rows().size(), static_cast<size_t>(page_->GetFoundList()->GetCount()));
}

TEST_F(FreqScanPageOnAir, InTheWizardTheCheckBoxTakesThePlaceOfTheWizardButton) {
  auto placed = [this](UINT id) {
    CRect rect;
    if (CWnd* wnd = page_->GetCtrl(id)) wnd->GetWindowRect(&rect);
    return rect.TopLeft();
  };
  const CPoint plain = placed(CFreqScanPage::kShowEncryptedCheck);
  EXPECT_EQ(page_->GetCtrl(3839), nullptr) << "a wizard button only in the wizard";
  page_->Deactivated();
  page_->SetWizardStep();
  ASSERT_TRUE(page_->Activated());
  CWnd* slot = page_->GetCtrl(3839);
  ASSERT_NE(slot, nullptr);
  EXPECT_FALSE(slot->IsWindowVisible());
  EXPECT_EQ(placed(CFreqScanPage::kShowEncryptedCheck), placed(3839));
  EXPECT_NE(placed(CFreqScanPage::kShowEncryptedCheck), plain);
}

TEST_F(FreqScanPageOnAir, WithoutStoredProgrammesOrAChannelPlanThePageAsks) {
  page_->Deactivated();
  struct Case {
    UINT answer;
    BOOL activated;
  } cases[] = {{IDNO, FALSE}, {IDYES, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CAnalogSweepPage radio(frame_->GetPageLinker(), true, false);
    const int asked = boxes_;
    BOOL activated = -1;
    Answering(c.answer, [&] { activated = radio.Activated(); });
    EXPECT_EQ(boxes_, asked + 1);
    EXPECT_EQ(activated, c.activated);
    MSG msg;
    const bool requested = PeekMessageW(&msg, frame_->GetSafeHwnd(), 1562, 1562, PM_REMOVE) != FALSE;
    EXPECT_EQ(requested, c.answer == IDYES) << "Yes asks for the channel-plan page";
    if (requested) {
      EXPECT_EQ(msg.wParam, 50u);
    }
    if (activated) {
      EXPECT_EQ(radio.GetFoundList(), nullptr);
      radio.Deactivated();
    }
  }
  ASSERT_TRUE(page_->Activated());
}

}  // namespace
