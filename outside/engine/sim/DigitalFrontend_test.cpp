// DigitalFrontend_test.cpp: the sim's digital front ends through the digital graph: tuning by
// frequency and service, parse polls, programme counts and records, audio tracks, the ATSC
// modulation, the systems each entry offers, the mutes, and tuning kept by the entry.
#include <gtest/gtest.h>

#include <cstring>

#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

using testing::DvbtAt;
using testing::Get;
using testing::Harness;

// Every test reaches the front end as a client would: it builds a graph over a numbered entry,
// takes a setting interface from it, tunes with a programme record and reads the result back.
// Parsing advances only through IsParsingDone, so a test that needs programme records must poll
// first. The four entries sit on separate cards but share one reception, so what tells them apart
// is their capabilities. Expected values come straight from this description. Tuning stays with
// the entry, which is why one test can drop its graph and find the tuning again through a second
// one.
constexpr const char* kAir = R"({"cards": [
  {"id": "t", "reception": "r", "entries": [
    {"names": ["T", "T1", "T2"], "caps": ["dvbt", "dvbc"], "signal": {"strength": 70, "quality": 60}}]},
  {"id": "a", "reception": "r", "entries": [{"names": ["A", "A1", "A2"], "caps": ["atsc", "atsc_qam"]}]},
  {"id": "s", "reception": "r", "entries": [{"names": ["S", "S1", "S2"], "caps": ["dvbs"]}]},
  {"id": "d", "reception": "r", "entries": [{"names": ["D", "D1", "D2"], "caps": ["dmbth"]}]}],
 "receptions": {"r": {
  "dvbt": [{"freq": 474000, "onid": 8916, "tsid": 1, "signal": {"parse_polls": 3}, "services": [
     {"sid": 101, "name": "News", "provider": "Net", "vpid": 256, "pcr": 256, "pmt": 100,
      "audio": [{"pid": 257, "lang": "english", "second": 3}, {"pid": 258, "lang": "fra"}]},
     {"sid": 102, "name": "Sport", "vpid": 512, "ca_system": 2816, "scrambled": true, "audio": [{"pid": 513, "lang": "deu"}]}]}],
  "dvbc": [{"freq": 346000, "symbol_rate": 6900000, "modulation": 3, "services": [{"sid": 301, "name": "Cable"}]}],
  "atsc": [{"channel": 30, "freq": 569000, "modulation": 23, "services": [{"sid": 3, "name": "WZQV", "major": 30, "minor": 1}]},
           {"channel": 2, "freq": 57000, "modulation": 11, "services": [{"sid": 4, "name": "QAMV", "major": 2, "minor": 4}]}],
  "dvbs": [{"freq": 11494000, "symbol_rate": 22000, "polarisation": 2, "services": [{"sid": 201, "name": "Sat"}]}],
  "dmbth": [{"freq": 666000, "services": [{"sid": 501, "name": "Dmb"}]}]}}})";

class FrontendTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Whatever the entries hold has to be released before the harness checks for leaks.
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  // Entries are numbered from 1 in the order of the cards: T, A, S, D.
  CComPtr<IDigitalGraph> Graph(LONG n) { return entries_.Built<IDigitalGraph>(n); }

  Harness h_{kAir};
  testing::Entries entries_;
};

TEST_F(FrontendTest, DvbtTunesWithinToleranceAndParsesAfterTheMultiplexsPolls) {
  auto graph = Graph(1);
  auto dvbt = Get<IDvbtSetting3>(graph.p);
  // 200 kHz off the multiplex, within the tolerance.
  ASSERT_EQ(dvbt->SetProgram(DvbtAt(474200, 102)), S_OK);
  LONG done = -1, count = -1;
  // The multiplex asks for three polls. Two leave one to go, and the third, after the loop,
  // reports done. The count calls in between are not polls and do not shorten the wait.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(dvbt->IsParsingDone(&done), S_OK);
    EXPECT_EQ(done, 0) << i;
    ASSERT_EQ(dvbt->GetProgramCount(&count), S_OK);
    EXPECT_EQ(count, 0) << "no programmes before the tables are parsed";
  }
  ASSERT_EQ(dvbt->IsParsingDone(&done), S_OK);
  EXPECT_EQ(done, 1);
  ASSERT_EQ(dvbt->GetProgramCount2(&count), S_OK);
  EXPECT_EQ(count, 2);

  DvbtProgramRecord3Bytes current;
  ASSERT_EQ(dvbt->GetCurrentProgram3(&current), S_OK);
  const DvbtProgram p = DvbtProgram::Read(current);
  EXPECT_EQ(p.serviceId, 102);
  // The record is filled from the carrier, so it gives 474000 and not the 474200 asked for.
  EXPECT_EQ(p.frequency, 474000) << "the multiplex's own frequency";
  EXPECT_EQ(p.networkId, 8916);
  EXPECT_EQ(p.caSystemId, 2816);
  EXPECT_EQ(p.scrambled, 1);
  DvbtProgramRecordBytes first;
  ASSERT_EQ(dvbt->GetProgram(0, &first), S_OK);
  EXPECT_EQ(DvbtProgram::Read(first).name, u"News");
  EXPECT_EQ(DvbtProgram::Read(first).provider, u"Net");
  // The multiplex has two services, so index 2 is the first one past the end.
  EXPECT_EQ(dvbt->GetProgram(2, &first), E_INVALIDARG);

  struct Row {
    LONG khz, sid, vpid;
    LONG present, serviceAfter;  // 0: no service
  };
  const Row rows[] = {
      {474000, 9, 0, 1, 101},     // an unknown id leaves the first service
      {474000, 9, 512, 1, 102},   // the video PID finds it
      {473750, 101, 0, 1, 101},   // 250 kHz off still tunes
      {474300, 101, 0, 0, 0},     // beyond the tolerance
  };
  for (const Row& row : rows) {
    // Each row tunes anew, which sets the polls back to three; hence the three calls further down
    // before a record is read.
    ASSERT_EQ(dvbt->SetProgram(DvbtAt(row.khz, row.sid, row.vpid)), S_OK);
    LONG present = -1, second = -1, quality = -1;
    ASSERT_EQ(dvbt->GetSignalPresent(&present, &second), S_OK);
    ASSERT_EQ(dvbt->GetSignalQuality(&quality), S_OK);
    EXPECT_EQ(present, row.present) << row.khz;
    // Strength 70 and quality 60 belong to the entry, not the multiplex, and read as 0 without a
    // lock.
    EXPECT_EQ(second, row.present ? 70 : 0) << row.khz;
    EXPECT_EQ(quality, row.present ? 60 : 0) << row.khz;
    for (int i = 0; i < 3; ++i) dvbt->IsParsingDone(&done);
    if (!row.serviceAfter) {
      EXPECT_EQ(done, 0) << "without a multiplex parsing never ends";
      EXPECT_EQ(dvbt->GetCurrentProgram(&first), E_FAIL);
      continue;
    }
    ASSERT_EQ(dvbt->GetCurrentProgram(&first), S_OK);
    EXPECT_EQ(DvbtProgram::Read(first).serviceId, row.serviceAfter) << row.khz << "/" << row.sid;
  }
}

TEST_F(FrontendTest, AudioTracksOfTheTunedService) {
  auto graph = Graph(1);
  auto dvbt = Get<IDvbtSetting>(graph.p);
  LONG count = -1, pid = -1, second = -1, index = -1;
  char lang[4] = {'?', '?', '?', '?'};
  EXPECT_EQ(dvbt->GetAudioCount(&count), E_FAIL) << "nothing tuned";
  ASSERT_EQ(dvbt->SetProgram(DvbtAt(474000, 101)), S_OK);
  // No parse poll has been made here: the audio calls need a tuned service but not parsed tables.
  ASSERT_EQ(dvbt->GetAudioCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(dvbt->GetAudioTrack(0, &pid, &second, lang), S_OK);
  EXPECT_EQ(pid, 257);
  EXPECT_EQ(second, 3);
  EXPECT_STREQ(lang, "eng") << "three characters and the terminator";
  // Set to a value no track has, so a write by the failing call would show.
  pid = -1;
  EXPECT_EQ(dvbt->GetAudioTrack(2, &pid, &second, lang), E_INVALIDARG);
  EXPECT_EQ(pid, -1) << "outputs untouched on failure";
  ASSERT_EQ(dvbt->SetAudioPid(258), S_OK);
  ASSERT_EQ(dvbt->GetCurrentAudioIndex(&index), S_OK);
  EXPECT_EQ(index, 1);
  // The refused PID leaves track 1 current, so the next step is (1 + 1) % 2 = 0, the track with
  // PID 257.
  EXPECT_EQ(dvbt->SetAudioPid(999), E_INVALIDARG);
  ASSERT_EQ(dvbt->SetNextAudio(), S_OK);
  ASSERT_EQ(dvbt->GetCurrentAudioPid(&pid), S_OK);
  EXPECT_EQ(pid, 257) << "next wraps";
}

TEST_F(FrontendTest, EachEntryOffersItsSystemsAndDvbcOnlyWhileItIsCurrent) {
  struct Row {
    LONG entry;
    const IID* iid;
    bool offered;
  };
  // Entry 1 receives both DVB-T and DVB-C, yet a newly built graph refuses IDvbcSetting. Entry 4
  // has DMB-TH alone and still offers the DVB-T interface.
  const Row rows[] = {
      {1, &IID_IDvbtSetting3, true},  {1, &IID_IDvbcSetting, false}, {1, &IID_IAtscSetting, false},
      {1, &IID_IDvbsSetting, false},  {2, &IID_IAtscSetting4, true}, {2, &IID_IDtvSignalSetting2, true},
      {2, &IID_IDvbtSetting, false},  {3, &IID_IDvbsSetting2, true}, {4, &IID_IDvbtSetting, true},
      {1, &IID_IStreamMuteSetting, true}, {1, &IID_IDtvSignalSetting, true},
  };
  for (const Row& row : rows) {
    auto graph = Graph(row.entry);
    void* out = nullptr;
    EXPECT_EQ(graph->GetGraphInterface(*row.iid, &out), row.offered ? S_OK : E_NOINTERFACE) << row.entry;
    // A successful request returns a reference that the test owns; keeping it would fail the leak
    // check.
    if (out) static_cast<IUnknown*>(out)->Release();
  }
  auto graph = Graph(1);
  // After this call the same entry gives out the DVB-C interface that the table above saw refused.
  ASSERT_EQ(Get<IDtvSystemSetting>(graph.p)->SetSystem(64), S_OK);
  auto dvbc = Get<IDvbcSetting>(graph.p);
  ASSERT_TRUE(dvbc);
  DvbcProgram p;
  p.frequency = 346000;
  p.serviceId = 301;
  DvbcProgramRecordBytes b;
  p.Write(&b);
  ASSERT_EQ(dvbc->SetProgram(b), S_OK);
  LONG done = 0;
  // This multiplex sets no parse_polls, and one poll is enough before the record can be read.
  ASSERT_EQ(dvbc->IsParsingDone(&done), S_OK);
  ASSERT_EQ(dvbc->GetCurrentProgram(&b), S_OK);
  EXPECT_EQ(DvbcProgram::Read(b).symbolRate, 6900000);
  EXPECT_EQ(DvbcProgram::Read(b).modulation, 3);
}

TEST_F(FrontendTest, AtscLocksOnlyWithTheCarriersModulation) {
  auto graph = Graph(2);
  auto atsc = Get<IAtscSetting4>(graph.p);
  auto signal = Get<IDtvSignalSetting2>(graph.p);
  AtscProgram p;
  p.frequency = 57000;
  p.serviceId = 4;
  AtscProgramRecordBytes one;
  p.Write(&one);
  struct Row {
    LONG modulation, present;
  };
  // The first record form passes no modulation to the tuning, so the value from SetModulation
  // decides. The carrier at 57000 has 11: asking for 23 skips it, and asking for 11 locks.
  for (const Row& row : {Row{23, 0}, Row{11, 1}}) {
    ASSERT_EQ(signal->SetModulation(row.modulation), S_OK);
    ASSERT_EQ(atsc->SetProgram(one), S_OK);
    LONG present = -1, second = 0;
    ASSERT_EQ(atsc->GetSignalPresent(&present, &second), S_OK);
    EXPECT_EQ(present, row.present) << row.modulation;
  }
  AtscProgramRecord2Bytes two;
  p.frequency = 569000;
  p.serviceId = 3;
  // The loop left 11 as the modulation asked. The second record form carries 23 and replaces it;
  // with 11 the carrier at 569000 would be skipped.
  p.modulation = 23;
  p.Write(&two);
  ASSERT_EQ(atsc->SetProgram2(two), S_OK) << "the later forms carry the modulation themselves";
  LONG done = 0, modulation = 0;
  ASSERT_EQ(atsc->IsParsingDone(&done), S_OK);
  AtscProgramRecord4Bytes four;
  ASSERT_EQ(atsc->GetCurrentProgram4(&four), S_OK);
  const AtscProgram back = AtscProgram::Read(four);
  EXPECT_EQ(back.majorChannel, 30);
  EXPECT_EQ(back.minorChannel, 1);
  EXPECT_EQ(back.shortName, u"WZQV");
  // Answered from the tuned carrier, which states 23 itself.
  ASSERT_EQ(signal->GetModulation(&modulation), S_OK);
  EXPECT_EQ(modulation, 23);
}

TEST_F(FrontendTest, DmbthAndSatelliteEntriesTuneTheirOwnBands) {
  auto dmb = Get<IDvbtSetting>(Graph(4).p);
  // The entry has no DVB-T, so the "dvbt" family is mapped to its DMB-TH band and 666000 is found
  // there.
  ASSERT_EQ(dmb->SetProgram(DvbtAt(666000, 501)), S_OK);
  LONG present = 0, second = 0;
  ASSERT_EQ(dmb->GetSignalPresent(&present, &second), S_OK);
  EXPECT_EQ(present, 1);

  auto sat = Get<IDvbsSetting2>(Graph(3).p);
  DvbsProgram p;
  p.frequency = 11494000;
  p.serviceId = 201;
  DvbsProgramRecordBytes one;
  p.Write(&one);
  // The transponder names no satellite, so it is received without any dish command being sent
  // first.
  ASSERT_EQ(sat->SetProgram(one), S_OK);
  LONG done = 0;
  ASSERT_EQ(sat->IsParsingDone(&done), S_OK);
  DvbsProgramRecord2Bytes two;
  ASSERT_EQ(sat->GetCurrentProgram2(&two), S_OK);
  const DvbsProgram back = DvbsProgram::Read(two);
  EXPECT_EQ(back.symbolRate, 22000);
  EXPECT_EQ(back.polarisation, 2);
  EXPECT_EQ(back.name, u"Sat");
}

TEST_F(FrontendTest, MutesAndTuningAreKeptByTheEntry) {
  auto graph = Graph(1);
  auto mute = Get<IStreamMuteSetting>(graph.p);
  ASSERT_EQ(mute->SetStreamMute(1), S_OK);
  ASSERT_EQ(mute->SetSubStreamMute(2, 1), S_OK);
  EXPECT_EQ(mute->SetSubStreamMute(-1, 1), E_INVALIDARG);
  ASSERT_EQ(Get<IDvbtSetting>(graph.p)->SetProgram(DvbtAt(474000, 102)), S_OK);
  // Both references are dropped before the entry is built again, so what the second graph reports
  // comes from the state kept by the entry.
  mute.Release();
  graph.Release();

  auto again = Graph(1);
  auto mute2 = Get<IStreamMuteSetting>(again.p);
  LONG v = -1;
  ASSERT_EQ(mute2->GetStreamMute(&v), S_OK);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(mute2->GetSubStreamMute(2, &v), S_OK);
  EXPECT_EQ(v, 1);
  // Sub-stream 3 was never set and reads as not muted, with S_OK.
  ASSERT_EQ(mute2->GetSubStreamMute(3, &v), S_OK);
  EXPECT_EQ(v, 0);
  auto dvbt = Get<IDvbtSetting>(again.p);
  LONG present = 0, second = 0;
  // No programme is set on the second graph, so a signal here can come only from the first graph's
  // tuning.
  ASSERT_EQ(dvbt->GetSignalPresent(&present, &second), S_OK);
  EXPECT_EQ(present, 1) << "still tuned after the graph was built again";
}

}  // namespace
}  // namespace zoutside::engine
