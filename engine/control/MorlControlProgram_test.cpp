// MorlControlProgram_test.cpp: switching a device to a programme on the built-in air: the
// programme kept for a stopped device, the silence around the tuning, and the value mappings
// of the per-device settings.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/control/MorlControl.h"
#include "engine/control/testing/MorlControlOver.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/LogCapture.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"

namespace {

using zoutside::engine::testing::Harness;

// A layer whose programme tuning can be made to fail.
class FailingTuneLayer : public ZANTITV::CONTROL::Controllayer {
 public:
  using Controllayer::Controllayer;
  // Read at each tuning, so a test can tune normally first and make only a later tuning fail. It
  // affects the programme overload alone; tuning by frequency still reaches the real layer.
  bool failTune = false;
  BOOL SetInChannel(int index, const ZANTITV::PROGRAM::BaseProgramInfo& program, BOOL startGuide) override {
    if (failTune) return 0;
    return Controllayer::SetInChannel(index, program, startGuide);
  }
  using Controllayer::SetInChannel;
};

using Control = zanti::control::testing::MorlControlOver<FailingTuneLayer>;

class Programmes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(control_.Init(nullptr, folder_.path().wstring().c_str(), 1572, L"ZantiQuorvane", nullptr, L""), 1);
    // Takes the first device with DVB-T, whatever its place in the air, and stops once dvbt_ is
    // set.
    for (int i = 0; i < control_.RecordCount() && dvbt_ < 0; ++i) {
      CardInfo info;
      control_.Layer()->GetCardInfo(i, &info);
      if (info.HasDVBT()) dvbt_ = i;
    }
    ASSERT_GE(dvbt_, 0);
    InSourceBlock block;
    block.params.m_DeviceAudio = 1;
    // Selects the DVB-T input, so the device counts as a digital source in the tuning code under
    // test.
    ASSERT_EQ(control_.SetInSource(dvbt_, 5, &block, 1), 1);
  }
  // The entry lines of these operations, with their arguments, in order.
  std::vector<std::wstring> Entries(const std::vector<std::wstring>& names) {
    std::vector<std::wstring> out;
    for (const std::wstring& line : log_.Take()) {
      const size_t at = line.find(L"[ENTRY]");
      if (at == std::wstring::npos) continue;
      // Skips the seven characters of the tag, so the operation's name stands at the start of the
      // entry.
      std::wstring entry = line.substr(at + 7);
      while (!entry.empty() && (entry.back() == L'\n' || entry.back() == L'\r')) entry.pop_back();
      // The name must end the entry or be followed by a space, so asking for SetMute finds
      // "SetMute bMute=1" but not an operation whose name merely begins that way.
      for (const std::wstring& name : names)
        if (entry.compare(0, name.size(), name) == 0 &&
            (entry.size() == name.size() || entry[name.size()] == L' '))
          out.push_back(entry);
    }
    return out;
  }

  // The air comes first and the control later, so on the way down the control goes while the
  // engine and the log still exist.
  Harness h_{zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR)};
  zanti::device::testing::LogCapture log_;
  zplatform::base::testing::TempDir folder_{"programmes"};
  Control control_;
  int dvbt_ = -1;
  // A television service, whose tuning selects its guide list and starts the collection.
  const ZANTITV::PROGRAM::BaseProgramInfo eins_ = [] {
    ZANTITV::PROGRAM::BaseProgramInfo p = zanti::device::testing::Tuning(474000, 101);
    p.SetServiceType(1);
    return p;
  }();
};

// The preview is built without running, so SetProgram takes the path that only stores the
// programme and answers 1. The missing SetInChannel entry proves that no tuning took place, and
// the service id that the programme was kept.
TEST_F(Programmes, AStoppedDigitalDeviceKeepsTheProgrammeUntilItRuns) {
  ASSERT_EQ(control_.StartPreview(dvbt_, nullptr, FALSE), 1);
  log_.Take();
  EXPECT_EQ(control_.SetProgram(dvbt_, eins_, TRUE, 2), 1);
  EXPECT_TRUE(Entries({L"SetInChannel"}).empty());
  EXPECT_EQ(control_.GetProgramInfo(dvbt_)->GetServiceId(), 101);
  // Action 2 runs the device, and that is when the stored programme is tuned; action 0 further
  // down stops it.
  EXPECT_EQ(control_.ChangeAction(dvbt_, 2), 1);
  EXPECT_EQ(Entries({L"SetInChannel"}).size(), 1u) << "the run tunes the stored programme";

  ASSERT_EQ(control_.ChangeAction(dvbt_, 0), 1);
  log_.Take();
  EXPECT_EQ(control_.ChangeAction(dvbt_, 2), 1);
  EXPECT_EQ(Entries({L"SetInChannel"}).size(), 1u) << "a start after a stop tunes again";
}

TEST_F(Programmes, TheDeviceIsSilencedAroundTheTuningUnlessTheUserMutedIt) {
  ASSERT_EQ(control_.StartPreview(dvbt_, nullptr, TRUE), 1);
  const struct {
    const char* what;
    BOOL userMuted;
    // The expected entries include arguments and order: mute on before the tuning, off after it.
    // For a user's own mute there is no SetMute at all, since lifting it would turn on sound the
    // user had switched off.
    std::vector<std::wstring> entries;
  } rows[] = {
      {"unmuted", FALSE, {L"GetMute", L"SetMute bMute=1", L"SetInChannel", L"SetMute bMute=0"}},
      {"muted by the user", TRUE, {L"GetMute", L"SetInChannel"}},
  };
  for (const auto& row : rows) {
    ASSERT_EQ(control_.SetMute(dvbt_, row.userMuted), 1);
    // Taken after the test's own SetMute, whose entry would otherwise appear in front of the
    // expected ones.
    log_.Take();
    EXPECT_EQ(control_.SetProgram(dvbt_, eins_, TRUE, 2), 1) << row.what;
    EXPECT_EQ(Entries({L"GetMute", L"SetMute", L"SetInChannel"}), row.entries) << row.what;
    // Starts with the opposite of the expected value, so a GetMute that writes nothing is noticed.
    BOOL muted = !row.userMuted;
    EXPECT_EQ(control_.GetMute(dvbt_, &muted), 1);
    EXPECT_EQ(muted, row.userMuted) << row.what;
  }
}

TEST_F(Programmes, AFailedTuningKeepsTheOldProgrammeAndLiftsTheSilence) {
  ASSERT_EQ(control_.StartPreview(dvbt_, nullptr, TRUE), 1);
  ASSERT_EQ(control_.SetProgram(dvbt_, eins_, TRUE, 2), 1);
  // The sound has to be on here, otherwise the failed tuning would have no silence to lift.
  ASSERT_EQ(control_.SetMute(dvbt_, FALSE), 1);
  control_.layer->failTune = true;
  log_.Take();
  EXPECT_EQ(control_.SetProgram(dvbt_, zanti::device::testing::Tuning(474000, 102), TRUE, 2), 0);
  // SetOverScanSize is the first setting applied after a successful tuning. It is in the filter so
  // that its absence from the list shows that the settings were skipped.
  EXPECT_EQ(Entries({L"SetMute", L"SetOverScanSize"}),
            (std::vector<std::wstring>{L"SetMute bMute=1", L"SetMute bMute=0"}))
      << "no setting is applied after a failed tuning";
  // 101 is the service tuned before; the refused programme had 102.
  EXPECT_EQ(control_.GetProgramInfo(dvbt_)->GetServiceId(), 101);
}

TEST_F(Programmes, ChannelStepsFromAWorkerWhileTheGuideCollects) {
  ASSERT_EQ(control_.StartPreview(dvbt_, nullptr, TRUE), 1);
  ASSERT_EQ(control_.SetProgram(dvbt_, eins_, TRUE, 2), 1);
  ASSERT_EQ(control_.IsParsingEPG(dvbt_), 1) << "the guide collects while the worker steps";
  // Written only by the worker and read after join, so it needs no lock. Four accepted steps add
  // up to 4.
  int answered = 0;
  std::thread worker([&] {
    for (int step = 0; step < 4; ++step) answered += control_.SetProgram(dvbt_, eins_, TRUE, 2);
  });
  worker.join();
  EXPECT_EQ(answered, 4);
  // Ends the collection the test started before the fixture is torn down.
  control_.Layer()->CancelEPGThread(dvbt_);
}

TEST_F(Programmes, APausedGuideCollectionRunsOnOnceResumed) {
  ASSERT_EQ(control_.StartPreview(dvbt_, nullptr, TRUE), 1);
  ASSERT_EQ(control_.SetProgram(dvbt_, eins_, TRUE, 2), 1);
  ASSERT_EQ(control_.IsParsingEPG(dvbt_), 1);
  control_.PauseEPGThread(TRUE);
  EXPECT_EQ(control_.IsParsingEPG(dvbt_), 1) << "paused, not ended";
  control_.PauseEPGThread(FALSE);
  EXPECT_EQ(control_.IsParsingEPG(dvbt_), 1);
  // The call reports how many pauses were in force before it, so 0 proves that the resume balanced
  // the pause. It sets a pause of its own, which the next line has to lift.
  EXPECT_EQ(control_.Layer()->SuspendEPGThread(), 0u) << "no pause left over";
  control_.Layer()->ResumeEPGThread();
  EXPECT_EQ(control_.CancelEPGThread(dvbt_), 1);
  EXPECT_EQ(control_.IsParsingEPG(dvbt_), 0);
}

TEST_F(Programmes, TunerInputTypesOutsideTheirTwoValuesAreRefusedWithoutACall) {
  log_.Take();
  // 1 and 2 are the only types; their neighbours 0 and 3 and a negative one must be refused before
  // the layer is reached.
  for (LONG type : {0L, 3L, -1L}) EXPECT_EQ(control_.SetTunerInputType(dvbt_, type, 0), 0) << type;
  EXPECT_TRUE(Entries({L"SetTunerInputType"}).empty());
  // The type is valid here, but the index is one past the last record. The control does not check
  // it, so the 0 is the layer's answer.
  EXPECT_EQ(control_.SetTunerInputType(control_.RecordCount(), 1, 0), 0);
}

}  // namespace

namespace {

// A layer whose subtitle and caption answers the test sets, noting the pages it is given.
class SubtitleLayer : public ZANTITV::CONTROL::Controllayer {
 public:
  using Controllayer::Controllayer;
  // By default subtitles are supported but off, with three pages numbered 0 to 2 and page 0
  // current.
  LONG supported = 1, enabled = 0, count = 3, current = 0, captions = 0;
  std::vector<LONG> pages;
  // The comma stores the value first and then returns 1, the layer's sign of success. The
  // overrides below work the same way.
  BOOL IsDVBSubtitleSupported(int, LONG* v) override { return *v = supported, 1; }
  BOOL IsDVBSubtitleEnable(int, LONG* v) override { return *v = enabled, 1; }
  BOOL GetDVBSubtitlePageCount(int, LONG* v) override { return *v = count, 1; }
  BOOL GetDVBSubtitleCurrentPage(int, LONG* v) override { return *v = current, 1; }
  BOOL EnableDVBSubtitle(int, LONG on) override { return enabled = on, 1; }
  // The page set becomes the current one, so the next request for page -1 steps on from it.
  BOOL SetDVBSubtitlePage(int, LONG page) override { return current = page, pages.push_back(page), 1; }
  BOOL IsSupportClosedCaption(int, LONG* v) override { return *v = 1, 1; }
  BOOL IsClosedCaptionEnable(int, LONG* v) override { return *v = captions, 1; }
  BOOL EnableClosedCaption(int, LONG on) override { return captions = on, 1; }
};

using SubtitleControl = zanti::control::testing::MorlControlOver<SubtitleLayer>;

// Walks SwitchSubtitle through both of its branches on record 0, first as a DVB source and then as
// an analog one. The steps build on each other through the layer's enabled, current and captions,
// so their order matters.
TEST(MorlSubtitles, TheNextPageWalksThePagesThenSwitchesOffAndCaptionsToggle) {
  Harness h(zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR));
  zplatform::base::testing::TempDir folder("subtitles");
  SubtitleControl control;
  ASSERT_EQ(control.Init(nullptr, folder.path().wstring().c_str(), 1572, L"ZantiQuorvane", nullptr, L""), 1);
  CommParams dvb;
  ASSERT_TRUE(dvb.SetSourceKind(5));
  control.SetCommParams(0, dvb);
  control.layer->enabled = 1;
  // Page 0 is current, so the answers are 1 + 2 = 3, then 2 + 2 = 4, and then page 3 of three
  // switches off and gives 1.
  EXPECT_EQ(control.SwitchSubtitle(0, -1), 3);
  EXPECT_EQ(control.SwitchSubtitle(0, -1), 4);
  EXPECT_EQ(control.SwitchSubtitle(0, -1), 1);
  EXPECT_EQ(control.layer->enabled, 0);
  // Off, the asked page is switched on and selected, whatever the count.
  EXPECT_EQ(control.SwitchSubtitle(0, 5), 7) << "off, and a page beyond the count";
  EXPECT_EQ(control.layer->enabled, 1);
  EXPECT_EQ(control.layer->pages.back(), 5);
  // Subtitles are on again with page 5 current; an explicit page ignores the current one, and page
  // 1 gives 3.
  EXPECT_EQ(control.SwitchSubtitle(0, 1), 3);
  EXPECT_EQ(control.SwitchSubtitle(0, 7), -1) << "on, and a page beyond the count";
  // Support is asked before the on or off state, so this refuses even though subtitles are still
  // on.
  control.layer->supported = 0;
  EXPECT_EQ(control.SwitchSubtitle(0, -1), -1);

  CommParams pal;
  ASSERT_TRUE(pal.SetSourceKind(1));
  control.SetCommParams(0, pal);
  ZANTITV::PROGRAM::BaseProgramInfo palB;
  // Without the 525-line flag the programme's format is consulted, and 0x10 is not the 0x200 that
  // allows captions.
  palB.videostandard = 0x10;
  *control.GetProgramInfo(0) = palB;
  EXPECT_EQ(control.SwitchSubtitle(0, -1), -2) << "no captions on a 625-line PAL-B programme";
  CommParams ntsc = pal;
  // The flag alone now leads to the captions, although the stored programme is still PAL-B.
  ntsc.m_Is525Lines = 1;
  control.SetCommParams(0, ntsc);
  EXPECT_EQ(control.SwitchSubtitle(0, -1), 0) << "captions switched on";
  EXPECT_EQ(control.SwitchSubtitle(0, -1), 1) << "and off";
}

}  // namespace
