// IepgAir_test.cpp: iEPG record requests on the whole frame over the simulated engine's default
// air, as the handler leaves them (a file in the private request folder and message 1574): a
// request for each kind of card records on that card, and hostile requests (the other kind of
// card, a card without lists, damaged or missing files) while a recording runs leave the program
// running and the recording to end at its time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "app/shell/testing/TuneWaits.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "engine/program/RecProgInfo.h"
#include "outside/services/schedule/ServiceRecord.h"
#include "outside/services/schedule/testing/FakeScheduleService.h"
#include "platform/base/testing/TempDir.h"
#include "platform/com/CoInit.h"
#include "platform/sys/CTime.h"
#include "platform/sys/Clock.h"
#include "platform/sys/RuntimeFolder.h"
#include "platform/sys/testing/TestClock.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

namespace fs = std::filesystem;
namespace vs = video_state;
namespace zs = zoutside::schedule;
using zanti::shell::testing::ShellHarness;

enum class Card { kAnalog, kAtsc, kSatellite, kOther };

// "<tag>" + text + "</tag>".
std::string El(const char* tag, const std::string& text) { return std::string("<") + tag + ">" + text + "</" + tag + ">"; }

// A request the handler writes, for a UTC start.
std::string RequestText(const std::string& mode, int rf, int major, int minor, int64_t start, int minutes) {
  const std::time_t t = static_cast<std::time_t>(start);
  std::tm utc{};
  gmtime_r(&t, &utc);
  std::string record = El("RFChannel", std::to_string(rf)) + El("Mode", mode);
  if (mode == "digital") record += El("MajorChannel", std::to_string(major)) + El("MinorChannel", std::to_string(minor));
  record += El("Duration", std::to_string(minutes)) +
            El("StartTime", El("Year", std::to_string(utc.tm_year + 1900)) + El("Month", std::to_string(utc.tm_mon + 1)) +
                                El("Day", std::to_string(utc.tm_mday)) + El("Hour", std::to_string(utc.tm_hour)) +
                                El("Minutes", std::to_string(utc.tm_min))) +
            El("Title", "Late Film");
  return "<?xml version=\"1.0\"?>" + El("ZantiIEPG", El("Record", record));
}

class IepgOnAir : public ::testing::Test {
 protected:
  IepgOnAir() { coInit_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)); }
  ~IepgOnAir() override {
    if (coInit_) CoUninitialize();
  }
  void SetUp() override {
    DWORD error = 0;
    requests_ = fs::path(zplatform::sys::RuntimeFolder(&error)) / "iepg";
    fs::create_directories(requests_);
    ::chmod(requests_.c_str(), 0700);
    harness_.SetSkinnedBoxAnswer(IDNO);  // the first start's set-up question: not now
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    frame_ = harness_.Frame();
    harness_.SetSkinnedBoxAnswer(0);
    for (int i = 0; i < frame_->GetVideoWindowCount(); ++i) {
      const int device = frame_->GetDeviceIdAt(i);
      views_.push_back({i, device, frame_->GetMorlControl()->GetDeviceDisplayName(device), KindOf(device)});
    }
  }
  void TearDown() override { harness_.EndFrame(); }

  struct View {
    int index;
    int device;
    CString name;
    Card card;
  };
  Card KindOf(int device) {
    CardInfo card;
    if (!frame_->GetMorlControl()->GetCardInfo(device, &card, TRUE)) return Card::kOther;
    if (card.HasATSC()) return Card::kAtsc;
    if (card.HasDVBS()) return Card::kSatellite;
    if (card.HasAnalogVideoSource()) return Card::kAnalog;
    return Card::kOther;
  }
  const View* Find(Card card) const {
    for (const View& v : views_)
      if (v.card == card) return &v;
    return nullptr;
  }
  std::string Views() const {
    std::string out;
    for (const View& v : views_) out += std::string(CW2A(v.name.GetString())) + "; ";
    return out;
  }
  // The device's list of the source kind, with one programme of channel text `channel`.
  void GiveList(const View& view, int kind, const CString& channel, int frequency) {
    CMorlConfigure* config = frame_->GetConfigure();
    auto key = config->OpenDeviceKey(view.name);
    ASSERT_NE(key, nullptr);
    config->SetCountryCode(key, 49);
    CString path;
    config->GetProgramInfoFileName(key, kind, path, 0);
    key.reset();
    auto list = std::make_unique<ZANTITV::PROGRAM::ProgramInfos>(path);
    auto* program = new ZANTITV::PROGRAM::BaseProgramInfo;
    program->SetUid(1);
    program->SetChannel(channel);
    program->SetFrequency(frequency);
    program->SetEnable(1);
    program->SetServiceType(1);
    list->AddProgram(program);
    ASSERT_EQ(list->Save(), 1);
    frame_->GetProgramCollector()->AddProgramInfos(list.release());
  }
  // The request as the handler leaves it, then its message; pumped until the frame is idle.
  void Send(int number, const std::string& text) {
    std::ofstream(requests_ / (std::to_string(number) + ".iepg"), std::ios::binary) << text;
    ::PostMessage(frame_->m_hWnd, WM_IEPG_RECORD, 0, number);
    harness_.PumpUntilIdle();
  }
  bool RequestWaits(int number) const { return fs::exists(requests_ / (std::to_string(number) + ".iepg")); }
  // The next whole minute but one, as a UTC time.
  static int64_t SoonStart() { return (CTime::GetCurrentTime().GetTime() / 60 + 2) * 60; }
  // Moves the test clock to the entry's start and lets the service fire it.
  void FireAt(int64_t start, const std::string& record) {
    const int64_t now = CTime::GetCurrentTime().GetTime();
    if (start > now) AdvanceTestClockForTesting(static_cast<DWORD>((start - now) * 1000));
    ASSERT_EQ(service_->Fire(6, record), 1);
    Settle();
  }
  // Until the frame, its tunes and the engine have done what is due.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      harness_.DriveClockAndEngineWhile([&] {
        harness_.PumpUntilIdle();
        zanti::shell::testing::WaitForTunes(frame_->GetTuneWorker());
        harness_.PumpUntilIdle();
      });
    }
  }
  CVideoWnd* ViewOf(const View& v) const { return frame_->GetVideoWindowAt(v.index); }

  zs::testing::ScopedFakeScheduleService service_;  // before the frame: its monitor finds it
  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
  std::vector<View> views_;
  fs::path requests_;
  bool coInit_ = false;
};

TEST_F(IepgOnAir, ARequestForEachKindOfCardRecordsOnThatCard) {
  const View* analog = Find(Card::kAnalog);
  const View* atsc = Find(Card::kAtsc);
  ASSERT_TRUE(analog && atsc) << Views();
  GiveList(*analog, SOURCE_ANALOG_TV, L"21", 471250);
  GiveList(*atsc, SOURCE_ATSC, L"30.1", 569000);
  struct Row {
    const char* what;
    const View* view;
    std::string mode;
    int rf, major, minor;
  } rows[] = {
      {"analog", analog, "analog", 21, 0, 0},
      {"digital", atsc, "digital", 30, 30, 1},
  };
  int number = 100;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    frame_->ChangeDevice(row.view->index);  // the user's card: its device started
    Settle();
    const size_t before = service_->Records().size();
    const int64_t start = SoonStart();
    // Hours long: the driven clock runs on while the card's threads wait.
    Send(++number, RequestText(row.mode, row.rf, row.major, row.minor, start, 600));
    EXPECT_FALSE(RequestWaits(number)) << "taken and deleted";
    const std::vector<std::string> records = service_->Records();
    ASSERT_EQ(records.size(), before + 1) << ::testing::PrintToString(harness_.ErrorLines());
    const zs::RecordFacts facts = zs::ReadFacts(records.back());
    EXPECT_EQ(std::wstring(facts.deviceName.begin(), facts.deviceName.end()), row.view->name.GetString())
        << "stored for the card it asked for, not another one";
    FireAt(start, records.back());
    EXPECT_EQ(ViewOf(*row.view)->m_nState, vs::kRecord)
        << Views() << ::testing::PrintToString(harness_.ErrorLines()) << ::testing::PrintToString(harness_.BoxCaptions());
    for (const View& other : views_) {
      if (other.index == row.view->index) continue;
      EXPECT_NE(ViewOf(other)->m_nState, vs::kRecord) << CW2A(other.name.GetString());
    }
    // The record timer ends it once its time has passed.
    AdvanceTestClockForTesting(601 * 60 * 1000);
    Settle();
    EXPECT_NE(ViewOf(*row.view)->m_nState, vs::kRecord);
  }
}

TEST_F(IepgOnAir, HostileRequestsWhileARecordingRunsLeaveBothRunning) {
  const View* analog = Find(Card::kAnalog);
  ASSERT_TRUE(analog) << Views();
  GiveList(*analog, SOURCE_ANALOG_TV, L"21", 471250);
  frame_->SetCurrentIndex(analog->index);
  const int64_t start = SoonStart();
  Send(1, RequestText("analog", 21, 0, 0, start, 600));
  ASSERT_EQ(service_->Records().size(), 1u);
  FireAt(start, service_->Records()[0]);
  ASSERT_EQ(ViewOf(*analog)->m_nState, vs::kRecord);

  const View* satellite = Find(Card::kSatellite);
  struct Row {
    const char* what;
    const View* current;  // the view made current first
    std::string text;     // empty: no file at all
    bool kept;            // the file stays for a later try
  } rows[] = {
      {"digital on a card without a digital list", analog, RequestText("digital", 30, 30, 1, start + 86400, 30), true},
      {"analog on a card without lists", satellite, RequestText("analog", 21, 0, 0, start + 86400, 30), true},
      {"digital on a card without lists", satellite, RequestText("digital", 30, 30, 1, start + 86400, 30), true},
      {"a channel the list does not have", analog, RequestText("analog", 99, 0, 0, start + 86400, 30), true},
      {"another mode", analog, RequestText("cable", 21, 0, 0, start + 86400, 30), false},
      {"damaged", analog, "<?xml version=\"1.0\"?><ZantiIEPG><Record><Mode>analog", false},
      {"not XML", analog, std::string(5000, '\xFF'), false},
      {"no file", analog, "", false},
  };
  int number = 10;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.current) frame_->SetCurrentIndex(row.current->index);
    ++number;
    if (row.text.empty()) {
      ::PostMessage(frame_->m_hWnd, WM_IEPG_RECORD, 0, number);
      harness_.PumpUntilIdle();
    } else {
      Send(number, row.text);
    }
    EXPECT_TRUE(::IsWindow(frame_->m_hWnd)) << "the program lives";
    EXPECT_EQ(RequestWaits(number), row.kept);
    EXPECT_EQ(service_->Records().size(), 1u) << "nothing stored";
    EXPECT_EQ(ViewOf(*analog)->m_nState, vs::kRecord) << "the recording goes on";
  }
  // The recording ends at its own time.
  AdvanceTestClockForTesting(601 * 60 * 1000);
  Settle();
  EXPECT_NE(ViewOf(*analog)->m_nState, vs::kRecord);
}

}  // namespace
