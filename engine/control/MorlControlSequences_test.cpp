// MorlControlSequences_test.cpp: the call sequences of playback and DVD playback, the next
// audio mode and the analog audio mode kept on the device, and the country of a combo card,
// over the simulated engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/control/MorlControl.h"
#include "engine/control/testing/DefaultAirDevices.h"
#include "engine/control/testing/EntryLines.h"
#include "engine/control/testing/MorlControlOver.h"
#include "engine/device/testing/LogCapture.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"

namespace {

using zanti::control::testing::EntryCalls;
using zoutside::engine::testing::Harness;

// The real layer; the audio answers of the decoder can be set by a test (-1: the engine's).
class AudioLayer : public ZANTITV::CONTROL::Controllayer {
 public:
  using Controllayer::Controllayer;
  using Controllayer::GetAudioPID;
  LONG available = -1, current = -1, next = -1, pid = -1;
  BOOL GetAvailableTVAudioModes(int index, LONG* modes) override {
    return Given(available, modes, Controllayer::GetAvailableTVAudioModes(index, modes));
  }
  BOOL GetAudioCurrentIndex(int index, LONG* value) override {
    return Given(current, value, Controllayer::GetAudioCurrentIndex(index, value));
  }
  BOOL GetAudioPID(int index, LONG* value) override {
    return Given(pid, value, Controllayer::GetAudioPID(index, value));
  }
  bool refuseFiles = false;
  BOOL SetPlaybackParams(int index, const std::vector<CString>& files) override {
    // A refusal does not reach the real layer, so no SetPlaybackParams entry is logged.
    return refuseFiles ? 0 : Controllayer::SetPlaybackParams(index, files);
  }
  BOOL SetNextAudioMode(int index) override {
    // The real layer is called first in any case, and only its answer is replaced. A next of 0
    // therefore plays a refusal.
    const BOOL result = Controllayer::SetNextAudioMode(index);
    return next < 0 ? result : next;
  }

 private:
  // The engine's answer is an argument, so the real call has already run and left its entry in the
  // log before it is replaced. A negative given keeps both the engine's value and its result; 0 is
  // a real value, used for no modes offered.
  static BOOL Given(LONG given, LONG* out, BOOL engine) {
    if (given < 0) return engine;
    *out = given;
    return 1;
  }
};

using Control = zanti::control::testing::MorlControlOver<AudioLayer>;

// The test clock drives the decoder's settle time; set before anything measures time.
struct TestClock {
  TestClock() { UseTestClockForTesting(FILETIME{0x1000, 0x01D9}); }
  // Puts the real clock back, so later tests in the same process are not left with a stopped one.
  ~TestClock() { UseRealClockForTesting(); }
};

// The clock is set first, before the air and the control object.
class Sequences : public TestClock, public zanti::control::testing::DefaultAirTest<Control> {
 protected:
  // Selects the device's input of kind (its first).
  void Select(int index, int kind) {
    // Takes the input's own number from the device's list instead of assuming one. The failure
    // macros here return from this helper only; they mark the test failed but do not stop its
    // body.
    for (const auto& source : control_.GetInSources(index, FALSE)) {
      if (source.m_SourceKind != kind) continue;
      InSourceBlock block;
      ASSERT_EQ(control_.SetInSource(index, kind, &block, source.m_Number), 1);
      return;
    }
    FAIL() << "no input of kind " << kind;
  }
  std::vector<CString> File(const char* name) {
    const auto path = folder_.path() / name;
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before its path is handed to the playback.
    std::ofstream(path) << "media";
    return {CString(path.wstring().c_str())};
  }
};

// The first start builds the playback state. The second finds state 5 and only hands over the new
// list, so ChangeState2, SetCommParams and CreateStateMode are missing from its calls.
TEST_F(Sequences, PlaybackIsBuiltOnceAndARunningPlaybackTakesTheNextListWithoutANewState) {
  CommParams params;
  params.m_DeviceAudio = 1;
  control_.SetCommParams(plain_, params);
  log_.Take();
  ASSERT_EQ(control_.StartPlayback(plain_, nullptr, File("a.ts"), TRUE, FALSE), 1);
  EXPECT_EQ(EntryCalls(log_),
            (std::vector<std::wstring>{L"GetMute", L"GetCurrentStateID", L"ChangeState2", L"EnableAC3Support",
                                       L"SetCommParams", L"SetPlaybackParams", L"CreateStateMode", L"GetMainMute",
                                       L"PlayNext", L"SetEventWindow", L"SetVideoWindow"}))
      << "the blank state's mute cannot be read, so none is written back";
  ASSERT_EQ(control_.Layer()->GetCurrentStateID(plain_), 5);
  // Kept to compare later: an unchanged pointer shows that the running state was reused and not
  // built again.
  const auto* playing = control_.Layer()->GetCurrentState(plain_);

  log_.Take();
  EXPECT_EQ(control_.StartPlayback(plain_, nullptr, File("b.ts"), TRUE, FALSE), 1);
  EXPECT_EQ(EntryCalls(log_), (std::vector<std::wstring>{L"GetMute", L"GetCurrentStateID", L"SetPlaybackParams",
                                                         L"PlayNext", L"SetEventWindow", L"SetVideoWindow"}));
  EXPECT_EQ(control_.Layer()->GetCurrentState(plain_), playing) << "the same playback state";

  // A list the running playback refuses is answered at once; the playback stays.
  control_.layer->refuseFiles = true;
  log_.Take();
  EXPECT_EQ(control_.StartPlayback(plain_, nullptr, File("d.ts"), TRUE, FALSE), 0);
  EXPECT_EQ(EntryCalls(log_), (std::vector<std::wstring>{L"GetMute", L"GetCurrentStateID"}))
      << "the refusal (the test's, without an entry line) ends it: no PlayNext, no windows";
  EXPECT_EQ(control_.Layer()->GetCurrentState(plain_), playing);
  control_.layer->refuseFiles = false;

  // The 3D mode makes the video full screen after the start, whatever the playback answered.
  control_.Set3DMode(1);
  // Emptied after Set3DMode, so the count below covers only what the start itself calls.
  log_.Take();
  // The answer is ignored on purpose, since full screen must follow either way.
  control_.StartPlayback(plain_, nullptr, File("c.ts"), TRUE, FALSE);
  const std::vector<std::wstring> calls = EntryCalls(log_);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), L"EvrSetFullScreen"), 1);
  // Returns the 3D mode to 0, the value that does not force full screen.
  control_.Set3DMode(0);
}

// The calls up to SetMute are common to the three rows; the tail holds what running adds. A run
// flag of 2 adds nothing, so the flag is compared with 1 and not just tested for being nonzero.
TEST_F(Sequences, DvdPlaybackAlwaysCarriesTheMuteAndRunsOnlyForARunFlagOfOne) {
  const struct {
    const char* what;
    BOOL run;
    std::vector<std::wstring> tail;
  } rows[] = {
      {"no run flag", FALSE, {}},
      {"run flag 1",
       1,
       {L"GetCurrentAction", L"ChangeAction2", L"SetOverScanSize", L"IsOverlay", L"GetDeviceDisplayName"}},
      {"run flag 2", 2, {}},
  };
  for (const auto& row : rows) {
    // Each row starts from the blank state again, otherwise the DVD state left by the row before
    // would change the sequence.
    ASSERT_EQ(control_.EnterBlankState(plain_), 1);
    log_.Take();
    EXPECT_EQ(control_.StartDvdPlayback(plain_, nullptr, row.run), 1) << row.what;
    std::vector<std::wstring> expected = {L"GetMute",     L"ChangeState2",   L"SetCommParams",  L"CreateStateMode",
                                          L"GetMainMute", L"SetEventWindow", L"SetVideoWindow", L"SetMute"};
    expected.insert(expected.end(), row.tail.begin(), row.tail.end());
    EXPECT_EQ(EntryCalls(log_), expected) << row.what << ": loopback sound, still asked and set";
    EXPECT_EQ(control_.Layer()->GetCurrentStateID(plain_), 8) << row.what;
  }
}

TEST_F(Sequences, TheNextAudioModeIsRememberedInTheProgrammesByKindOfSource) {
  const struct {
    const char* what;
    int kind;
    LONG next;
    int answer, mode, pid;
    DWORD waited;
  } rows[] = {
      {"analog TV: the decoder's mode after it settled", 1, 1, 1, 2, 0x44, 100},
      {"DVB-T: the stream's PID and number", 5, 1, 1, 3, 0x101, 0},
      {"ATSC QAM keeps the programmes", 9, 1, 1, 7, 0x44, 0},
      {"no source", 0, 1, 1, 7, 0x44, 0},
      {"the layer refused", 5, 0, 0, 7, 0x44, 0},
  };
  // Position 2 is stored as mode 2 for analog TV, which takes it as it is, and as 3 for DVB-T,
  // which counts from 1. The PID 0x101 is used only by DVB-T.
  control_.layer->current = 2, control_.layer->pid = 0x101;
  for (const auto& row : rows) {
    control_.layer->next = row.next;
    CDeviceStateInfo* record = control_.Record(analog_);
    // The kind is written straight into the record, so one device can play the different sources
    // without selecting an input.
    record->m_nSourceKind = row.kind;
    // 7 and 0x44 differ from what the layer reports, so a programme that was left alone can be
    // told from one that was updated.
    record->m_pProgram->SetAudioMode(7);
    record->m_pProgram->SetSelectAudio(0x44);
    ZANTITV::PROGRAM::BaseProgramInfo given;
    given.SetAudioMode(7);
    given.SetSelectAudio(0x44);
    const DWORD before = GetTickCount();
    EXPECT_EQ(control_.SetNextAudioMode(analog_, &given), row.answer) << row.what;
    // Under the test clock only the control's own Sleep passes time, so the wait can be checked
    // exactly: 100 ms for analog TV and none for the others.
    EXPECT_EQ(GetTickCount() - before, row.waited) << row.what;
    for (const ZANTITV::PROGRAM::BaseProgramInfo* p : {&given, record->m_pProgram.get()}) {
      EXPECT_EQ(p->GetAudioMode(), row.mode) << row.what;
      EXPECT_EQ(p->selectaudio, row.pid) << row.what;
    }
  }
}

// In the row for stereo the programme's mode is 4 and the offered modes are 3, so 4 & 3 is 0 and
// the stereo bit of 3 decides. The row with remembered 1 and available 3 stops at the comparison,
// before any mode is chosen.
TEST_F(Sequences, TheAnalogAudioModeIsRestoredOnlyWhileTheOfferedModesStayTheSame) {
  const struct {
    const char* what;
    int kind, mode, standard;
    LONG remembered, available, current;
    int answer;
    std::vector<std::wstring> set;
  } rows[] = {
      {"not analog TV", 5, 2, 5, 3, 3, 1, 0, {}},
      {"the offered modes changed", 1, 2, 5, 1, 3, 1, 0, {}},
      {"the programme's mode again", 1, 2, 5, 3, 3, 1, 1, {L"[ENTRY]SetAnalogAudioModes lAudioMode=2"}},
      {"already in the programme's mode", 1, 2, 5, 3, 3, 2, 1, {}},
      {"a mode not offered: stereo", 1, 4, 5, 3, 3, 1, 1, {L"[ENTRY]SetAnalogAudioModes lAudioMode=2"}},
      {"no mode, mono offered", 1, 0, 5, 1, 1, 1, 1, {L"[ENTRY]SetAnalogAudioModes lAudioMode=1"}},
      {"nothing offered, standard 3", 1, 0, 3, 0, 0, 1, 1, {L"[ENTRY]SetAnalogAudioModes lAudioMode=64"}},
      {"nothing offered, another standard", 1, 0, 5, 0, 0, 1, 1, {}},
  };
  for (const auto& row : rows) {
    CDeviceStateInfo* record = control_.Record(analog_);
    record->m_nSourceKind = row.kind;
    record->m_nAudioStandard = row.standard;
    record->m_nAudioModes = row.remembered;
    record->m_pProgram->SetAudioMode(row.mode);
    control_.layer->available = row.available, control_.layer->current = row.current;
    log_.Clear();
    EXPECT_EQ(control_.RestoreAnalogAudioMode(analog_), row.answer) << row.what;
    // Compares whole entry lines, so the mode that was set is checked and not just the call.
    EXPECT_EQ(zanti::control::testing::EntryLines(log_, L"[ENTRY]SetAnalogAudioModes"), row.set) << row.what;
    EXPECT_EQ(record->m_nAudioModes, row.answer ? row.available : row.remembered) << row.what;
  }
  // After the reset the remembered modes no longer equal the offered 3, so nothing is restored
  // until a tuning remembers them anew.
  control_.ResetAudioModeFlags(analog_);
  control_.layer->available = 3;
  EXPECT_EQ(control_.RestoreAnalogAudioMode(analog_), 0) << "forgotten modes differ from any offered";
}

TEST_F(Sequences, TheCountryOfAComboHalfIsKeptForBothHalvesAndTheTunerFormatOnlyForAnalogTv) {
  // The selected input decides what SetCountry does: kind 1 adds the tuner format, while kind 5
  // stops after the country.
  Select(analog_, 1);
  Select(digital_, 5);
  const struct {
    const char* what;
    int index, country;
    std::vector<std::wstring> calls;
  } rows[] = {
      {"the analog TV half", analog_, 44, {L"SetCountry", L"SetTunerTVFormat"}},
      {"the digital half", digital_, 49, {L"SetCountry", L"GetDtvSystem"}},  // DVB-T and DVB-C: which is on
  };
  // Read before the loop as the reference for a card that is not part of the combo.
  const int plainCountry = control_.GetStateCountry(plain_);
  for (const auto& row : rows) {
    log_.Take();
    EXPECT_EQ(control_.SetCountry(row.index, row.country, 3, 0x10), 1) << row.what;
    // One SetCountry per row: the other half is updated in its record only and gets no call of its
    // own.
    EXPECT_EQ(EntryCalls(log_), row.calls) << row.what;
    for (int half : {analog_, digital_}) {
      const CDeviceStateInfo* record = control_.Record(half);
      EXPECT_EQ(record->m_nCountry, row.country) << row.what << " half " << half;
      EXPECT_EQ(record->m_nAudioStandard, 3) << row.what << " half " << half;
      EXPECT_EQ(record->m_nTunerTVFormat, 0x10) << row.what << " half " << half;
    }
    EXPECT_EQ(control_.GetStateCountry(plain_), plainCountry) << "another card keeps its country";
  }
}

}  // namespace
