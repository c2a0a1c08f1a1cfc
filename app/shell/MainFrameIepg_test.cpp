// MainFrameIepg_test.cpp: a programme file handed to the iEPG handler ends in the frame on the
// simulated engine: a record request through the private request folder and message 1574 becomes
// an entry of the schedule service, which fires it into a recording that the record timer ends
// on the test clock; a watch request through message 1573 tunes the channel.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/PageFactory.h"
#include "app/shell/testing/ActionFrame.h"
#include "app/shell/testing/FrameFixture.h"
#include "app/shell/testing/FreeSpace.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/RecProgInfo.h"
#include "engine/program/ScheduleMonitor.h"
#include "iepg/IepgSettings.h"
#include "iepg/ZantiIEPGApp.h"
#include "iepg/testing/IepgFixture.h"
#include "outside/services/schedule/ServiceRecord.h"
#include "outside/services/schedule/testing/FakeScheduleService.h"
#include "platform/base/testing/TempDir.h"
#include "platform/com/CoInit.h"
#include "platform/registry/Registry.h"
#include "platform/sys/CTime.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/WinHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

using zanti::shell::testing::ActionFrameTest;
using zplatform::base::testing::WriteFileBytes;
namespace vs = video_state;
namespace zs = zoutside::schedule;

// Unlike the channel number, so a test that finds this uid knows the programme was looked up and
// not just its number passed on.
constexpr int kUid = 4;
constexpr int kRfChannel = 21;  // "Eins" of the default air's analog band
// The handler runs from the program folder its own tests lay out.
const std::wstring kHandlerProgram = L"" IEPG_TEST_DIR L"/ZantiIEPG";

using zanti::iepg::testing::TestIepgApp;

// Joins the handler's reports into one text for the failure messages.
std::string Reports(const TestIepgApp& handler) {
  std::string all;
  for (const std::string& r : handler.reports) all += r + "\n";
  return all;
}

// "2026-01-01T00:00:00Z" for a time.
std::string UtcText(int64_t seconds) {
  // gmtime_r gives UTC, as the closing Z says, whatever the machine's time zone. The text has 20
  // characters, so 32 leave room for the terminating null.
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Runs the handler and the frame in one process. They meet through the registry values, the
// request folder and a posted message, so nothing reaches the frame until a test calls Pump().
class IepgHandOff : public ActionFrameTest {
 protected:
  void AddMachineValues() override {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, zanti::iepg::kIepgKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    // The trailing slash is part of the stored folder. The sizes below are in bytes and count the
    // terminating null, as REG_SZ data requires.
    const std::wstring path = requests_.wstring() + L"/", window = L"ZantiQuorvane";
    RegSetValueExW(key, L"Data Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                   static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    RegSetValueExW(key, L"Class Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(window.c_str()),
                   static_cast<DWORD>((window.size() + 1) * sizeof(wchar_t)));
    zanti::iepg::testing::WriteFakeLibraryKey(key);
    // The handler takes its message numbers from these values, so they must be the ones the frame
    // answers to.
    for (const auto& [name, number] : {std::pair{L"MessageID Record", DWORD{1574}}, std::pair{L"MessageID Watch", DWORD{1573}}})
      RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(key);
  }
  void SetUp() override {
    // Created before the base SetUp, so the folder named in the registry exists when the frame
    // starts. The chmod sets owner-only access whatever the umask left.
    std::filesystem::create_directories(requests_);
    chmod(requests_.c_str(), 0700);
    ActionFrameTest::SetUp();
    if (HasFatalFailure()) return;
    // Remembered because CoUninitialize may be called just for an initialization that succeeded.
    coInit_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    // Start-up is over: requests are taken as they come.
    frame_.m_bRecordRequestReady = TRUE;
    frame_.m_bWatchRequestReady = TRUE;
    // The monitor gets the frame's window for its notices. The fake service is a member of the
    // fixture, so it is already in place when the connection is made.
    frame_.m_pScheduleMonitor = std::make_unique<ZANTITV::PROGRAM::ScheduleMonitor>(frame_.m_hWnd);
    ASSERT_TRUE(frame_.m_pScheduleMonitor->InitScheduleServ());
    // The list has to be in the collector before the analog input is chosen, so that the view can
    // find it.
    GiveAnalogList();
    ASSERT_EQ(frame_.SetInputSource(1, 1, FALSE, FALSE), 1);
  }
  // The order matters: the views let go of their lists before the collector is destroyed, and the
  // linker pointer is nulled after the delete so that the frame keeps no dangling one. Without
  // pages the linker is null, which delete accepts.
  void TearDown() override {
    frame_.m_pScheduleMonitor.reset();
    for (CVideoWnd* view : frame_.m_VideoWnds) view->m_pProgramList = nullptr;
    delete frame_.m_pPageLinker;
    frame_.m_pPageLinker = nullptr;
    frame_.m_pProgramCollector.reset();
    if (coInit_) CoUninitialize();
    ActionFrameTest::TearDown();
  }
  // The device's analog list, with the one channel the requests name.
  void GiveAnalogList() {
    auto key = DeviceKey();
    ASSERT_NE(key, nullptr);
    frame_.m_pConfigure->SetCountryCode(key, 49);
    CString path;
    // AddIepgEntry asks for the path in the same way, with kind 1 and the device's key, and finds
    // the list by it. A list under another path would make the request be dropped and its file
    // kept.
    ASSERT_EQ(frame_.m_pConfigure->GetProgramInfoFileName(key, 1, path, 0), 0);
    key.reset();
    auto list = std::make_unique<ZANTITV::PROGRAM::ProgramInfos>(path);
    auto* program = new ZANTITV::PROGRAM::BaseProgramInfo;
    program->SetUid(kUid);
    program->SetChNo(kRfChannel);
    program->SetFrequency(471250);
    program->SetEnable(1);
    program->servicetype = 1;
    list->AddProgram(program);
    list->ClearModified();
    frame_.m_pProgramCollector =
        std::make_unique<ZANTITV::PROGRAM::ProgramCollector>(folder_.Wide("user"), folder_.Wide("user/"));
    // release() gives the list up to the collector, so the fixture must not delete it.
    frame_.m_pProgramCollector->AddProgramInfos(list.release());
  }
  // Pages 2 and 3 (live TV) for the watch request.
  void GivePages() {
    // Called by the watch test alone; TearDown deletes the linker.
    frame_.m_pPageLinker = new CPageLinker(frame_.GetPageHost(), &MakeBuiltPage);
    CPageLinkerTestPeer::SetHost(*frame_.m_pPageLinker, &frame_, nullptr, nullptr, nullptr);
    // The real pages are replaced by recording ones that keep the construct id, so navigation can
    // be checked without building the user interface.
    CPageLinkerTestPeer::SetPageMaker(*frame_.m_pPageLinker, [](const PageClassSpec& spec, CPageLinker* linker) {
      return std::make_unique<zanti::shell::testing::RecordingPage>(spec.nConstructId, linker);
    });
  }
  // A programme file of the listings service in the scratch folder.
  std::wstring ProgrammeFile(const char* name, const char* root, const std::string& start) {
    // The root element and file extension separate the two requests: tvProgramInfo in a .tvpi file
    // records, tvProgramWatchInfo in a .tvvi file watches. The duration is in minutes.
    const std::filesystem::path path = folder_.path() / name;
    const std::string text = std::string("<?xml version=\"1.0\"?>\n<") + root + "><program><station mode=\"analog\" rf=\"" +
                             std::to_string(kRfChannel) + "\"/><title>Late Film</title><start>" + start +
                             "</start><duration>30</duration></program></" + root + ">";
    EXPECT_TRUE(WriteFileBytes(path, text));
    return path.wstring();
  }
  size_t RequestFiles() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(requests_),
                                             std::filesystem::directory_iterator()));
  }

  // Must stay ahead of requests_, whose initial value is built from its path; members are
  // initialized in the order they are declared.
  zplatform::base::testing::TempDir scratch_{"iepg-hand-off"};
  std::filesystem::path requests_ = scratch_.path() / "requests";
  zs::testing::ScopedFakeScheduleService service_;
  zanti::shell::testing::ScopedFreeSpace space_{100000};
  bool coInit_ = false;
};

TEST_F(IepgHandOff, ARecordRequestBecomesATimerRecordingThatRecordsAndEndsOnTheTestClock) {
  // Rounds down to the whole minute and adds two, so the start is 61 to 120 seconds ahead: at 40
  // seconds past the minute it is 80 seconds away. It is never already past when the request
  // arrives.
  const int64_t start = (CTime::GetCurrentTime().GetTime() / 60 + 2) * 60;
  TestIepgApp handler(kHandlerProgram);
  ASSERT_EQ(handler.RunWith(ProgrammeFile("film.tvpi", "tvProgramInfo", UtcText(start))), kIepgPosted)
      << Reports(handler);
  // The handler has posted its message but the frame has not run yet, so the file must still be
  // there.
  EXPECT_EQ(RequestFiles(), 1u) << "the request waits in the folder for the main program";

  zplatform::win::testing::Pump();  // 1574 reaches the frame
  EXPECT_EQ(RequestFiles(), 0u) << "the request taken is deleted";
  const std::vector<std::string> records = service_->Records();
  ASSERT_EQ(records.size(), 1u);
  const zs::RecordFacts facts = zs::ReadFacts(records[0]);
  EXPECT_EQ(facts.durationMinutes, 30);
  // AddIepgEntry shows a message box when the service refuses an entry, so none here means it was
  // accepted.
  EXPECT_EQ(frame_.GetMessageBox(), nullptr);
  EXPECT_NE(View()->m_nState, vs::kRecord);

  // The service fires the entry at its start; the frame records the channel.
  AdvanceTestClockForTesting(static_cast<DWORD>((start - CTime::GetCurrentTime().GetTime()) * 1000));
  ASSERT_EQ(service_->Fire(6, records[0]), 1);
  // The service's notice also comes through the message queue, so the recording starts in this
  // pump.
  zplatform::win::testing::Pump();
  ASSERT_EQ(View()->m_nState, vs::kRecord);
  // The cast is valid while the view is recording, which the check above has made sure of.
  auto* record = static_cast<CRecProgInfo*>(frame_.m_MorlControl.GetRecParam(View()->m_nDeviceId));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_strTitle, L"Late Film");
  // The times are in seconds: 30 minutes are 1800.
  EXPECT_EQ(record->m_tEnd - record->m_tStart, 30 * 60);
  EXPECT_EQ(frame_.m_MorlControl.GetProgramInfo(View()->m_nDeviceId)->GetUid(), kUid);

  // The record timer ends it once its end has passed.
  AdvanceTestClockForTesting(29 * 60 * 1000);
  // At 29 of the 30 minutes the recording must still run. The next step brings the total to 31,
  // past the end, and the view falls back to preview.
  zplatform::win::testing::Pump();
  EXPECT_EQ(View()->m_nState, vs::kRecord);
  AdvanceTestClockForTesting(2 * 60 * 1000);
  zplatform::win::testing::Pump();
  EXPECT_EQ(View()->m_nState, vs::kPreview);
}

// The user's own "Data Path" names another folder: the handler writes there and the frame
// reads there, by the same rule.
class IepgHandOffUserFolder : public IepgHandOff {
 protected:
  // The machine's values are already set by the base, so both folders are on offer. Adding the
  // user's value after the frame has started is early enough, because AddIepgSchedule reads the
  // path anew for each request.
  void SetUp() override {
    IepgHandOff::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(userRequests_);
    chmod(userRequests_.c_str(), 0700);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, zanti::iepg::kIepgKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const std::wstring path = userRequests_.wstring() + L"/";
    RegSetValueExW(key, L"Data Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                   static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  std::filesystem::path userRequests_ = scratch_.path() / "mine";
};

TEST_F(IepgHandOffUserFolder, TheUsersRequestFolderIsReadWhereTheHandlerWroteIt) {
  const int64_t start = (CTime::GetCurrentTime().GetTime() / 60 + 2) * 60;
  TestIepgApp handler(kHandlerProgram);
  ASSERT_EQ(handler.RunWith(ProgrammeFile("film.tvpi", "tvProgramInfo", UtcText(start))), kIepgPosted)
      << Reports(handler);
  // Checked before the pump on purpose: the frame deletes a request it has taken, so an empty
  // folder afterwards would not show where the handler had written.
  EXPECT_EQ(RequestFiles(), 0u) << "nothing in the machine's folder";
  zplatform::win::testing::Pump();
  EXPECT_TRUE(std::filesystem::is_empty(userRequests_)) << "the request taken is deleted";
  EXPECT_EQ(service_->Records().size(), 1u);
}

// The start in the file does not hold a watch request back: the channel is tuned as soon as the
// message is handled, and no schedule entry is made.
TEST_F(IepgHandOff, AWatchRequestTunesTheChannelOnLiveTv) {
  GivePages();
  TestIepgApp handler(kHandlerProgram);
  ASSERT_EQ(handler.RunWith(ProgrammeFile("film.tvvi", "tvProgramWatchInfo", "2027-01-05T18:30:00Z")),
            kIepgPosted)
      << Reports(handler);
  EXPECT_EQ(RequestFiles(), 0u) << "the handler read the channel itself";
  zplatform::win::testing::Pump();  // 1573 reaches the frame
  // The message alone must bring up the live TV page and put the view on the analog input with the
  // listed programme.
  EXPECT_EQ(frame_.m_pPageLinker->GetActivePageId(), 3);
  EXPECT_EQ(View()->m_nSourceKind, 1);
  EXPECT_EQ(View()->m_nProgramUid, kUid);
  EXPECT_TRUE(service_->Records().empty());
}

}  // namespace
