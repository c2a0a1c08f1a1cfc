// ScheduledRecording_test.cpp: the steps a due entry plans on a frame that journals them: which
// view, which input change, when the recording starts (at once, or two seconds later for the
// inputs that need to settle), a watch-only entry, and an entry for a device no view shows.
#include "engine/control/ScheduledRecording.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/core/schedule/ScheduleProgram.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"

namespace {

using zanti::control::ScheduledRecording;
using zanti::control::ScheduleViewFacts;
using ZANTITV::SCHEDULE::ScheduleProgram;

// The frame's side as a journal of the frame operations asked for, with the test clock's
// milliseconds at each start.
class JournalOwner : public zanti::control::ScheduledRecordingOwner {
 public:
  std::vector<ScheduleViewFacts> views;
  std::vector<std::string> journal;
  int current = 0;
  BOOL mute = 0;
  // Members are initialised before the fixture's constructor body installs the test clock, so this
  // first value is not a usable zero point. A test that reads At() must set it again, as the table
  // test does for each row.
  DWORD since = GetTickCount();

  std::string At() { return "@" + std::to_string(GetTickCount() - since); }
  int ViewCount() override { return static_cast<int>(views.size()); }
  int CurrentView() override { return current; }
  void SetCurrentView(int view) override { current = view; }
  // An index outside the list, such as -1, yields value-initialised facts instead of reading past
  // the vector.
  ScheduleViewFacts View(int view) override { return view >= 0 && view < ViewCount() ? views[view] : ScheduleViewFacts{}; }
  void SetParentalSkip(int, bool) override {}
  void KeepProgrammeAudio(int, int) override {}
  void SetCurrentProgramme(int) override {}
  int LookupMode() override { return 1; }
  bool MultiProgrammeView() override { return false; }
  BOOL MainMute() override { return mute; }
  void SetMainMute(BOOL value) override { mute = value; }
  void LeaveStereo() override { journal.push_back("leave 3D"); }
  void SetParentalTimer(bool) override {}
  void StopRecord() override { journal.push_back("stop record"); }
  void StopDevice() override { journal.push_back("stop device"); }
  void ClosePip(int) override { journal.push_back("close pip"); }
  void StartPreview(int view) override {
    journal.push_back("preview " + std::to_string(view));
    // A negative view is journalled but changes no state. The other operations that index views
    // have no such guard and need a valid index.
    if (view >= 0) views[view].state = 2;
  }
  bool StartRecord(int view, const CString&, const CString&, int) override {
    // Only a recording start carries the time, so "record 0@2000" means view 0 started 2000 ms
    // after since.
    journal.push_back("record " + std::to_string(view) + At());
    views[view].state = 3;
    return true;
  }
  void ChangeSource(int view, int kind, int, bool) override {
    journal.push_back("change source " + std::to_string(view) + " to " + std::to_string(kind));
    // Written back so that a later View() reports the new input.
    views[view].sourceKind = kind;
  }
  void SetInputSource(int kind, int, bool) override {
    journal.push_back("input " + std::to_string(kind));
    // This operation is given no view, so it acts on the current one and its journal line names
    // only the input.
    views[current].sourceKind = kind;
  }
  void RestartCica() override {}
  bool TvChannelListPath(int, CString*) override { return false; }
  void MarkRecordingStarted() override {}
  void PostViewRefresh() override {}
  void UpdateSeveralRunning() override {}
  void RunAfterAction(int action) override { journal.push_back("after " + std::to_string(action)); }
  bool Suspended() override { return false; }
  CString Text(UINT id, const wchar_t*) override {
    CString text;
    // The text is its own id in decimal, which lets a test expect "notice 1004" without depending
    // on the wording.
    text.Format(L"%u", id);
    return text;
  }
  CString LowSpaceText(const CString& file) override { return CString(L"low space ") + file; }
  void ShowNotice(const CString& text, const CString&) override {
    journal.push_back("notice " + zplatform::base::WideToUtf8(text.GetString()));
  }
  // Hands back the id as the timer's handle, but nothing here ever fires it.
  UINT_PTR ArmTimer(UINT id, UINT) override { return id; }
  void KillTimer(UINT_PTR) override {}
  bool HasRemote() override { return false; }
  int StbInputSource(const CString&) override { return 0; }
  void StbPower(const CString&) override {}
  void StbSendKey(const CString&, const CString&, const CString&) override {}
};

class DueEntries : public ::testing::Test {
 protected:
  DueEntries() { UseTestClockForTesting(FILETIME{0x1000, 0x01D9}); }
  // Puts the real clock back so that later tests in the same process do not run on the test clock.
  ~DueEntries() override { UseRealClockForTesting(); }
  // An entry for the device no device is loaded for: its display name is empty.
  static std::unique_ptr<ScheduleProgram> Entry(int kind, int source, const CString& device = CString()) {
    CString id;
    auto entry = std::make_unique<ScheduleProgram>(id);
    entry->SetScheduleKind(kind);
    entry->SetDevice(device, 0, source, 1, 0, 1, 0);
    entry->SetSaveOptions(L"saved", CString(), 0, L"MPEG2");
    return entry;
  }
  // 1561 is zanti::msg::kRecordFileChanged. This member and owner_ stand before recording_, which
  // holds their addresses and is therefore destroyed first.
  CMorlControl control_{1561};  // no devices: the entry's device is the view's empty display name
  JournalOwner owner_;
  ScheduledRecording recording_{&owner_, &control_};
};

// The journal is compared as soon as OnDue returns and the owner fires no timers, so the HDMI
// row's 2000 ms must pass on the test clock inside OnDue.
TEST_F(DueEntries, EachKindAndInputPlansItsSteps) {
  const struct {
    const char* what;
    int kind, source;
    std::vector<std::string> journal;
  } rows[] = {
      {"composite records at once", 0, SOURCE_COMPOSITE, {"leave 3D", "input 2", "record 0@0"}},
      {"HDMI records once its input settled", 0, SOURCE_HDMI, {"leave 3D", "change source 0 to 12", "record 0@2000"}},
      {"watch only previews", 2, SOURCE_COMPOSITE, {"leave 3D", "input 2", "preview 0"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The rows share one owner, and each run changes the view's state and input. A fresh analog TV
    // view gives every row an input to change.
    owner_.views = {ScheduleViewFacts{0, 2, SOURCE_ANALOG_TV, 0, false, true, false, nullptr}};
    owner_.journal.clear();
    owner_.since = GetTickCount();
    // Starts at a value no view has, so the 0 expected below proves that OnDue wrote it.
    LPARAM view = 7;
    EXPECT_TRUE(recording_.OnDue(Entry(row.kind, row.source), &view));
    EXPECT_EQ(view, 0);
    EXPECT_EQ(owner_.journal, row.journal);
  }
}

TEST_F(DueEntries, AnEntryForADeviceNoViewShowsSaysSoAndDoesNothingElse) {
  // The view is already on the entry's input, so the refusal cannot come from a differing source.
  owner_.views = {ScheduleViewFacts{0, 2, SOURCE_COMPOSITE, 1, false, true, false, nullptr}};
  LPARAM view = 7;
  EXPECT_FALSE(recording_.OnDue(Entry(0, SOURCE_COMPOSITE, L"No such tuner #9"), &view));
  EXPECT_EQ(view, -1);
  // 3D is left before the device is found missing, and no stop, input or record step follows. The
  // outer parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(owner_.journal, (std::vector<std::string>{"leave 3D", "notice 1004"}));
  // A null entry is refused too.
  EXPECT_FALSE(recording_.OnDue(nullptr, &view));
}

}  // namespace
