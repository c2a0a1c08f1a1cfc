// DvbsScanModel_test.cpp: the DVB-S scan models over a scripted device: transponder filter and
// programme scan, the lists kept when nothing is to scan, input codes per switch type, port and
// band, switch and positioner commands, travel times, blind-scan passes per LNB and the
// frequencies of what they find, and a pass whose engine never ends it.
#include "ui/pages/satellite/DvbsScanModel.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/core/AppMessages.h"
#include "engine/program/ProgramInfos.h"

namespace {

using namespace zanti::satellite;
using namespace zanti::msg;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::DiseqcCommandRecord;
using ZANTITV::PROGRAM::ProgramInfos;

// The two scans read the type number differently: the programme scan files 2 and 7 as TV and 4 as
// radio, while the blind scan files 1 and 22 as TV and 2 as radio. Pick it for the path under
// test.
struct Service {
  int type;
  const wchar_t* name;
};

// Start and end are intermediate frequencies in kHz. The recorder and the expected tables both
// fill this by position, so the field order must stay as it is.
struct BlindPassCall {
  LONG start, end, input, polarisation;
};

// A device whose air is a table of carriers by frequency, and a page that records posts.
class ScriptedPort : public DvbsScanPort {
 public:
  // --- the script ---
  std::map<std::pair<int, bool>, CSatelliteInfo> satellites;
  // Keyed like satellites by number and motor flag. A missing entry yields a default record, which
  // is enough for a programme scan but gives no blind-scan pass, because its stored flag is not
  // set.
  std::map<std::pair<int, bool>, LnbInfo> lnbs;
  // The presence of a key is the signal: a frequency that is absent can be tuned but reports no
  // signal. An entry with an empty vector would be a signal without services.
  std::map<int, std::vector<Service>> carriers;  // kHz -> services
  bool sender = true, switchFails = false, wizard = false, withholdStop = false;
  std::vector<std::vector<std::pair<int, Service>>> blindFinds;  // per pass: IF kHz, service
  // Counted from 1, because the counter is raised before the comparison; -1 never matches. A test
  // that sets it must also set model.
  int stopInsideProgram = -1;                                   // StopScan from the n-th GetCurrentProgram
  CDvbsBaseScan* model = nullptr;

  // --- what happened ---
  ProgramInfos tv, radio;
  CCriticalSection lock;
  std::map<CString, ProgramInfos*> others;
  // The last element is the current tuning: the signal, parsing and programme queries answer for
  // its frequency, so they need a SetProgram call first.
  std::vector<BaseProgramInfo> tunes;
  std::vector<int> commands, switchPorts, gotos;
  std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> posts;
  std::vector<BlindPassCall> passes;
  int blindStops = 0, radioSaves = 0, currentCalls = 0;
  DWORD paused = 0;

  // Hands out a new object per call and writes the path only when the satellite exists. The wizard
  // test builds its list paths from the file name in that path, such as East.xml.
  std::unique_ptr<CSatelliteInfo> LoadSatellite(int n, bool motor, CString* path) override {
    auto it = satellites.find({n, motor});
    if (it == satellites.end()) return nullptr;
    *path = L"/sat/" + it->second.m_strName + L".xml";
    return std::make_unique<CSatelliteInfo>(it->second);
  }
  LnbInfo ReadLnb(int n, bool motor) override {
    auto it = lnbs.find({n, motor});
    return it == lnbs.end() ? LnbInfo() : it->second;
  }
  ProgramInfos* DeviceList(int sub) override { return sub == 0 ? &tv : &radio; }
  ProgramInfos* FindList(const CString& path) override {
    auto it = others.find(path);
    return it == others.end() ? nullptr : it->second;
  }
  CString UserPath() override { return L"/user"; }
  // Counts saves of the radio list alone; saving another list leaves no trace here.
  void SaveList(ProgramInfos* list) override { radioSaves += list == &radio; }
  CCriticalSection& ListLock() override { return lock; }
  bool HasDiseqcSender() override { return sender; }
  // The sequence repeats the requested id, so a test can tell from a stored SwitchCmdRID which
  // command was fetched. The last byte is 0, hence the 3 that the positioner test finds there must
  // come from the model.
  bool GetCommandData(int id, DiseqcCommandRecord* record) override {
    commands.push_back(id);
    record->sequence = id;
    record->length = 4;
    record->message = {0xE0, 0x31, 0x6B, 0x00};
    return true;
  }
  bool SendRawCommand(const DiseqcCommandRecord&) override { return true; }
  // Sequences are 100 plus the port, which keeps them apart from the ids fetched through
  // GetCommandData in the switch test (0, 2, 300, 301). With switchFails the call is still
  // recorded and the record filled; only the result differs.
  bool SendSwitchPort(int port, int, DiseqcCommandRecord* stored) override {
    switchPorts.push_back(port);
    stored->sequence = 100 + port;
    stored->length = 4;
    return !switchFails;
  }
  // Records the position before judging it, so an empty gotos proves that no drive was even
  // requested.
  bool GotoPosition(int position) override {
    gotos.push_back(position);
    return position >= 1 && position <= 59;
  }
  bool SetProgram(const BaseProgramInfo& program) override {
    tunes.push_back(program);
    return true;
  }
  bool GetSignalPresent(LONG* present) override {
    *present = carriers.count(tunes.back().frequency.frequency) ? 1 : 0;
    return true;
  }
  bool CheckProgramParsingOK(LONG* done, LONG* count) override {
    *done = 1;
    *count = static_cast<LONG>(carriers[tunes.back().frequency.frequency].size());
    return true;
  }
  // Reset wipes the tuning fields the model had set, which lets the tests prove that the model
  // puts them back. A scripted stop arrives before this service is handed over.
  bool GetCurrentProgram(LONG index, BaseProgramInfo* program) override {
    if (++currentCalls == stopInsideProgram) model->StopScan();
    const Service& s = carriers[tunes.back().frequency.frequency][static_cast<size_t>(index)];
    program->Reset();
    program->servicetype = s.type;
    program->programname = s.name;
    program->ch = L"77";
    return true;
  }
  // Action 0 only counts a stop. Any other action plays a whole pass before returning: code 1 at
  // the start, code 6 for each find, code 3 with 100 for progress and code 2 for the end. The
  // callbacks therefore run inside the call, before the model gets its result.
  bool SatelliteAutoScanW(SatelliteScanProc proc, LONG action, LONG start, LONG end, LONG input, LONG polarisation,
                          void* context) override {
    if (action == 0) {
      ++blindStops;
      return true;
    }
    // Taken before the push, so it is the zero-based index of this pass and selects the matching
    // row of blindFinds; passes past the last row find nothing.
    const size_t pass = passes.size();
    passes.push_back({start, end, input, polarisation});
    SatelliteScanRecordBytes empty{};
    proc(1, 0, empty, context);
    if (pass < blindFinds.size())
      for (const auto& [ifKhz, service] : blindFinds[pass]) {
        zoutside::engine::DvbsProgram p;
        p.frequency = ifKhz;
        p.serviceType = service.type;
        p.input = input;
        p.name = u"found";
        SatelliteScanRecordBytes record{};
        p.Write(&record);
        proc(6, 0, record, context);
      }
    proc(3, 100, empty, context);
    if (!withholdStop) proc(2, 0, empty, context);
    return true;
  }
  bool IsInWizard() override { return wizard; }
  void Post(UINT message, WPARAM wParam, LPARAM lParam) override { posts.push_back({message, {wParam, lParam}}); }
  // Adds the time up instead of sleeping, so waits in the model cost nothing and their sum can be
  // checked.
  void Pause(DWORD ms) override { paused += ms; }
  void Trace(const CString&) override {}

  int Count(UINT message) const {
    int n = 0;
    for (const auto& p : posts) n += p.first == message;
    return n;
  }
};

// Position is in tenths of a degree: 192 and 130 are 6.2 degrees apart, which the travel test
// counts as 6 whole ones. Transponders are pairs of kHz and polarisation code, and they share the
// symbol rate 27500.
CSatelliteInfo Satellite(const wchar_t* name, int position, std::vector<std::pair<int, int>> transponders) {
  CSatelliteInfo s;
  s.m_strName = name;
  s.m_nPosition = position;
  for (auto [khz, pol] : transponders) {
    auto t = std::make_unique<CSatelliteProgram>();
    t->m_nFrequency = khz;
    t->m_nPolarization = pol;
    t->m_nSymbolRate = 27500;
    s.m_Programs.push_back(std::move(t));
  }
  return s;
}

// A blind scan makes no pass for an LNB record whose stored flag is unset, so the blind-scan tests
// start from this one.
LnbInfo InUse(LnbInfo lnb = LnbInfo()) {
  lnb.stored = 1;
  return lnb;
}

// Connect types outside 1 to 10, here 0 and 11, fall back to the direct model, yet GetConnectType
// still returns the number that was passed in.
TEST(DvbsScanModel, FactoryMakesTheModelOfTheConnectType) {
  ScriptedPort port;
  struct Row {
    int type;
    bool direct, sw, motor;
    int ports;
  } rows[] = {{1, true, false, false, 0}, {2, false, false, true, 0}, {3, false, true, false, 2},
              {5, false, true, false, 4}, {8, false, true, false, 8}, {10, false, true, false, 16},
              {0, true, false, false, 0}, {11, true, false, false, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    auto model = DvbsScanModelFactory(r.type, kFillTv, port);
    EXPECT_EQ(model->IsDirect(), r.direct);
    EXPECT_EQ(model->IsSwitch(), r.sw);
    EXPECT_EQ(model->IsMotor(), r.motor);
    EXPECT_EQ(model->GetConnectType(), r.type);
    // The cast singles out the switch models, so the 0 in the ports column of the other rows is
    // never compared.
    if (auto* s = dynamic_cast<CSwitchScan*>(model.get())) {
      EXPECT_EQ(s->GetPortCount(), r.ports);
    }
  }
}

TEST(DvbsScanModel, ProgrammeScanFiltersTunesAndFilesInDiscoveryOrder) {
  ScriptedPort port;
  LnbInfo lnb = InUse();
  lnb.polarisation = 1;  // vertical only: transponder code 2
  port.lnbs[{0, false}] = lnb;
  // Three of the seven survive: 10700000, 12750000 and 11900000 carry code 2 and lie within the
  // limits. The last of them has no carrier, so it is tuned but brings no programme.
  port.satellites[{0, false}] = Satellite(L"Nordsat", 192, {{10700000, 2}, {11000000, 1}, {11500000, 3}, {12750000, 2},
                                                           {12750001, 2}, {11800000, 4}, {11900000, 2}});
  port.carriers[10700000] = {{2, L"One"}, {4, L"Radio"}, {1, L"Data"}};
  port.carriers[12750000] = {{7, L"Two"}};
  auto model = DvbsScanModelFactory(1, kFillTv | kFillRadio, port);
  port.model = model.get();
  model->OnScan();

  EXPECT_EQ(model->GetTotalStep(), 3);  // both limits pass, 12750001 and the other codes do not
  ASSERT_EQ(port.tunes.size(), 3u);
  EXPECT_EQ(port.tunes[0].Polarisation, 2);
  EXPECT_EQ(port.tunes[0].LnbSwitch, 11700000);
  EXPECT_EQ(port.tunes[0].LnbLow, 9750000);
  EXPECT_EQ(port.tunes[0].LnbHigh, 10600000);
  EXPECT_EQ(port.tunes[0].Input, 0);
  EXPECT_EQ(port.tunes[0].serviceid, 9);
  ASSERT_EQ(port.posts.front().first, kScanRange);
  EXPECT_EQ(port.posts.front().second.second, 3);
  EXPECT_EQ(port.Count(kScanStep), 3);
  EXPECT_EQ(port.Count(kScanFound), 3);  // a transponder without signal counts as tuned
  ASSERT_EQ(port.tv.GetCount(), 2);
  EXPECT_EQ(port.tv.GetAt(0)->programname, CString(L"One"));
  EXPECT_EQ(port.tv.GetAt(1)->programname, CString(L"Two"));
  // The TV numbers run 1, 2 although a radio service was found between One and Two: this scan
  // counts the TV list by itself. The blind scan numbers across both lists.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(port.tv.GetAt(i)->uid, i + 1);
    EXPECT_EQ(port.tv.GetAt(i)->ch, (CString)std::to_wstring(i + 1).c_str());
    EXPECT_EQ(port.tv.GetAt(i)->OrgChNo, CString(L"77"));
    EXPECT_EQ(port.tv.GetAt(i)->GetSatelliteName(), CString(L"Nordsat"));
    EXPECT_EQ(port.tv.GetAt(i)->enable, 1);
    EXPECT_EQ(port.tv.GetAt(i)->overscan, 10);
    // The engine's description replaced the record; the tuning it was found with stays.
    EXPECT_EQ(port.tv.GetAt(i)->Polarisation, 2);
    EXPECT_EQ(port.tv.GetAt(i)->LnbSwitch, 11700000);
    EXPECT_EQ(port.tv.GetAt(i)->SymbolRate, 27500);
  }
  EXPECT_EQ(port.tv.GetAt(0)->frequency.frequency, 10700000);
  EXPECT_EQ(port.tv.GetAt(1)->frequency.frequency, 12750000);
  ASSERT_EQ(port.radio.GetCount(), 1);
  EXPECT_EQ(port.radioSaves, 1);
  // A second scan keeps the loaded entries (and their filtered transponders).
  port.satellites.clear();
  model->OnScan();
  // The satellites are gone from the port, so a reload would yield nothing; three more tunes show
  // that the scan runs on the entries it already holds.
  EXPECT_EQ(port.tunes.size(), 6u);
}

// No satellite is scripted, so neither scan has an entry. Both must return before touching the
// list, where the one old programme has to survive, and before posting even a range or a finish.
TEST(DvbsScanModel, NothingToScanLeavesTheListsAndPostsNothing) {
  ScriptedPort port;
  port.tv.AddProgram(new BaseProgramInfo());
  auto model = DvbsScanModelFactory(1, kFillTv, port);
  model->OnScan();
  model->OnAllFreqScan();
  EXPECT_TRUE(port.posts.empty());
  EXPECT_EQ(port.tv.GetCount(), 1);
}

TEST(DvbsScanModel, StopDuringParsingEndsAfterThatTransponder) {
  ScriptedPort port;
  port.satellites[{0, false}] = Satellite(L"A", 100, {{11000000, 1}, {11100000, 1}});
  port.carriers[11000000] = {{2, L"X"}, {2, L"Y"}};
  port.carriers[11100000] = {{2, L"Z"}};
  auto model = DvbsScanModelFactory(1, kFillTv, port);
  port.model = model.get();
  // The stop comes with the first service, X. Y is still read because the transponder is
  // completed, giving two programmes, and 11100000 is never tuned.
  port.stopInsideProgram = 1;
  model->OnScan();
  EXPECT_EQ(port.tunes.size(), 1u);
  EXPECT_EQ(port.tv.GetCount(), 2);  // the transponder being read is finished
  EXPECT_FALSE(model->IsScanning());
}

// Types 3 and 5 carry a bare switch state without band or polarisation: type 3 at 12000000 with
// polarisation 1 still gives 0 for port 1. Type 5 shares a state between ports, so port 2 gives 0
// and port 3 gives 1.
TEST(DvbsScanModel, InputCodesPerSwitchTypePortPolarisationAndBand) {
  struct Row {
    int type, port, khz, pol;
    // In the 0xE01038F0 group the low digit adds up: 1 for the high band, 2 for polarisation 1 or
    // 3, and 4 for each port after the first. Port 4 at 12000000 with polarisation 2 gives 12 + 1
    // = 13, hence FD. Port 5 of type 8 starts again from zero under 0x10000000.
    unsigned code;
  } rows[] = {
      {6, 1, 11000000, 2, 0xE01038F0}, {6, 1, 12000000, 1, 0xE01038F3}, {6, 2, 11000000, 1, 0xE01038F6},
      {7, 4, 12000000, 2, 0xE01038FD}, {8, 2, 11000000, 2, 0xE01038F4}, {8, 5, 12000000, 1, 0x10000003},
      {8, 3, 11000000, 3, 0xE01038FA}, {8, 3, 11000000, 4, 0xE01038F8}, {3, 1, 12000000, 1, 0x10000000},
      {3, 2, 11000000, 1, 0x10000001}, {4, 1, 11000000, 2, 0x30000000}, {4, 2, 11000000, 2, 0x30000001},
      {5, 2, 11000000, 2, 0x10000000}, {5, 3, 12000000, 1, 0x10000001},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.type << " port " << r.port << " pol " << r.pol << " " << r.khz);
    ScriptedPort port;
    // With a satellite at one port only, the scan passes over the empty ports and tunes exactly
    // once.
    port.satellites[{r.port, false}] = Satellite(L"S", 192, {{r.khz, r.pol}});
    auto model = DvbsScanModelFactory(r.type, kFillTv, port);
    model->OnScan();
    ASSERT_EQ(port.tunes.size(), 1u);
    EXPECT_EQ(static_cast<unsigned>(port.tunes[0].Input), r.code);
    // The zero-based port is kept apart from the code, so it stays exact where ports share one:
    // type 5 with port 2 has state 0 but switch input 1.
    EXPECT_EQ(port.tunes[0].GetSwitchInput(), r.port - 1);
  }
}

// Two ports per row, so the second programme shows whether the stored command follows the change
// of port instead of staying at the first one.
TEST(DvbsScanModel, SwitchCommandsAndTheStoredCommand) {
  struct Row {
    int type;
    std::vector<int> ports, commands, switchPorts;
  } rows[] = {{3, {1, 2}, {300, 301}, {}}, {4, {1, 2}, {0, 2}, {}}, {5, {1, 4}, {300, 301}, {}}, {8, {2, 5}, {}, {2, 5}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    ScriptedPort port;
    for (int p : r.ports) port.satellites[{p, false}] = Satellite(L"S", 192, {{11000000, 1}});
    port.carriers[11000000] = {{2, L"X"}};
    auto model = DvbsScanModelFactory(r.type, kFillTv, port);
    model->OnScan();
    EXPECT_EQ(port.commands, r.commands);
    EXPECT_EQ(port.switchPorts, r.switchPorts);
    ASSERT_EQ(port.tv.GetCount(), 2);
    // Rows without fetched commands went through SendSwitchPort: type 8 with port 5 expects 105.
    // The others expect the id of the second command, such as 301 for type 3.
    const int expected = r.commands.empty() ? 100 + r.ports[1] : r.commands[1];
    EXPECT_EQ(port.tv.GetAt(1)->SwitchCmdRID, expected);
    EXPECT_EQ(port.tv.GetAt(1)->SwitchCmdLen, 4);
  }
  // A DiSEqC switch that does not answer ends the scan; a tone switch without sender goes on.
  ScriptedPort failing;
  failing.switchFails = true;
  failing.satellites[{1, false}] = Satellite(L"S", 192, {{11000000, 1}});
  // The temporary model lives until the end of this statement, and the port declared before it
  // outlives it, as DvbsScanPort demands.
  DvbsScanModelFactory(7, kFillTv, failing)->OnScan();
  EXPECT_TRUE(failing.tunes.empty());
  ScriptedPort none;
  none.sender = false;
  none.satellites[{1, false}] = Satellite(L"S", 192, {{11000000, 1}});
  DvbsScanModelFactory(3, kFillTv, none)->OnScan();
  EXPECT_EQ(none.tunes.size(), 1u);
}

TEST(DvbsScanModel, PositionerTravelCountsDownAndStoresTheGotoCommand) {
  ScriptedPort port;
  port.satellites[{3, true}] = Satellite(L"East", 192, {{11000000, 1}});
  port.satellites[{7, true}] = Satellite(L"Mid", 130, {{11200000, 2}});
  port.carriers[11000000] = {{2, L"X"}};
  auto model = DvbsScanModelFactory(2, kFillTv, port);
  model->OnScan();
  EXPECT_EQ(port.gotos, (std::vector<int>{3, 7}));
  auto* motor = dynamic_cast<CMotorScan*>(model.get());
  ASSERT_NE(motor, nullptr);
  // The first drive has no earlier position to measure from and is given the time for a full 180
  // degrees: trunc(180 / 180 * 94 + 1) = 95.
  EXPECT_EQ(motor->TravelSeconds(0), 95);
  EXPECT_EQ(motor->TravelSeconds(1), 4);  // 6 whole degrees: trunc(6 / 180 * 94 + 1)
  // Each drive posts one message per second of travel and one more on arrival.
  EXPECT_EQ(port.Count(kPositionerTravel), 95 + 1 + 4 + 1);
  EXPECT_EQ(port.Count(kScanRange), 1);  // the travel never reads as a scan start
  // The first travel message and the arrival of the first position.
  auto first = std::find_if(port.posts.begin(), port.posts.end(), [](auto& p) { return p.first == kPositionerTravel; });
  // Both words of wParam hold 95 as the countdown begins; lParam carries the position.
  EXPECT_EQ(first->second.first, (95u << 16) | 95u);
  EXPECT_EQ(first->second.second, 3);
  // The arrival is marked by bit 16 on top of the position. Finding it by offset needs the 95
  // travel messages to be posted with nothing in between.
  EXPECT_EQ(port.posts[static_cast<size_t>(first - port.posts.begin()) + 95].second.second, 3 | 0x10000);
  ASSERT_EQ(port.tv.GetCount(), 1);
  // The id 206 comes back through the sequence that GetCommandData fills, tagged with 0x10000000.
  EXPECT_EQ(port.tv.GetAt(0)->MotorCmdRID, 206 | 0x10000000);
  EXPECT_EQ(port.tv.GetAt(0)->MotorCmd[3], 3);
}

TEST(DvbsScanModel, PositionerInTheWizardScansIntoThePerSatelliteListsWithoutWaiting) {
  ScriptedPort port;
  port.wizard = true;
  port.satellites[{5, true}] = Satellite(L"East", 192, {{11000000, 1}});
  port.carriers[11000000] = {{2, L"X"}, {4, L"R"}};
  // In the wizard the results go here rather than to port.tv and port.radio. The port holds bare
  // pointers to them, so they must live until the last scan ends.
  ProgramInfos tv, radio;
  CCriticalSection lock;
  auto model = DvbsScanModelFactory(2, kFillTv | kFillRadio, port);
  model->AddScanEntry(5);
  model->OnScan();
  EXPECT_TRUE(port.tunes.empty());  // the lists are not there: no scan
  // Added after the first scan, so the same model has to look the lists up again on its next run.
  port.others[PerSatelliteListPath(L"/user", 0, L"East.xml")] = &tv;
  port.others[PerSatelliteListPath(L"/user", 1, L"East.xml")] = &radio;
  model->OnScan();
  EXPECT_EQ(port.Count(kPositionerTravel), 0);
  EXPECT_EQ(tv.GetCount(), 1);
  EXPECT_EQ(radio.GetCount(), 1);
}

// The port would deliver a satellite for position 60, so the model has to drop it by itself. It
// must not rely on GotoPosition refusing, since even a refused request would show in gotos.
TEST(DvbsScanModel, PositionSixtyIsNeverDrivenTo) {
  ScriptedPort port;
  port.satellites[{60, true}] = Satellite(L"Last", 100, {{11000000, 1}});
  DvbsScanModelFactory(2, kFillTv, port)->OnScan();
  EXPECT_TRUE(port.gotos.empty());
  EXPECT_TRUE(port.tunes.empty());
}

// A pass range is the distance between band edge and local oscillator. Low band: 10700 - 9750 =
// 950 to 11700 - 9750 = 1950 MHz; high band: 11700 - 10600 = 1100 to 12750 - 10600 = 2150. With a
// single oscillator the whole band runs up to 12750 - 9750 = 3000.
TEST(DvbsScanModel, BlindScanPassesPerLnb) {
  // The LNB's polarisation setting is numbered apart from the transponder codes: 3 here yields one
  // pass per band with code 1, while 1 in the programme scan test admits code 2.
  LnbInfo fixed = InUse();
  fixed.polarisation = 3;
  LnbInfo cband = InUse();
  cband.band = 0;
  // This oscillator lies above the band, so the edges swap: 5150 - 4200 = 950 MHz is the start and
  // 5150 - 3400 = 1750 the end.
  cband.lowLoMhz = cband.highLoMhz = 5150;
  cband.lowerMhz = 3400;
  cband.upperMhz = 4200;
  LnbInfo single = InUse();
  single.dualLo = 0;
  struct Row {
    const char* name;
    LnbInfo lnb;
    std::vector<BlindPassCall> passes;
  } rows[] = {
      {"universal Ku, both", InUse(),
       {{950000, 1950000, 0, 2}, {950000, 1950000, 0, 1}, {1100000, 2150000, 0, 2}, {1100000, 2150000, 0, 1}}},
      {"universal Ku, left", fixed, {{950000, 1950000, 0, 1}, {1100000, 2150000, 0, 1}}},
      {"C band, both", cband, {{950000, 1750000, 0, 2}, {950000, 1750000, 0, 1}}},
      {"Ku single LO", single, {{950000, 3000000, 0, 2}, {950000, 3000000, 0, 1}}},
      {"not stored", LnbInfo(), {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScriptedPort port;
    port.lnbs[{0, false}] = r.lnb;
    // The satellite must exist for the scan to have an entry, but its transponder list may be
    // empty, since the passes are derived from the LNB.
    port.satellites[{0, false}] = Satellite(L"S", 192, {});
    auto model = DvbsScanModelFactory(1, kFillTv, port);
    model->OnAllFreqScan();
    ASSERT_EQ(port.passes.size(), r.passes.size());
    EXPECT_EQ(model->GetPassCount(), static_cast<int>(r.passes.size()));
    for (size_t i = 0; i < r.passes.size(); ++i) {
      EXPECT_EQ(port.passes[i].start, r.passes[i].start) << i;
      EXPECT_EQ(port.passes[i].end, r.passes[i].end) << i;
      EXPECT_EQ(port.passes[i].polarisation, r.passes[i].polarisation) << i;
    }
    if (!r.passes.empty()) {
      // Each pass reports 100 at its end, yet the page gets 100 steps in total, so the model has
      // to scale progress by the number of passes: 25 for each of four.
      EXPECT_EQ(port.Count(kScanStep), 100);  // progress reaches 100
    }
    // Holds for the row without passes too: an entry exists, so the finish is posted, unlike a
    // scan without a satellite, which posts nothing.
    EXPECT_EQ(port.posts.back().first, kScanFinished);
  }
}

TEST(DvbsScanModel, BlindScanFrequenciesNumbersAndTypes) {
  ScriptedPort port;
  port.lnbs[{0, false}] = InUse();
  port.satellites[{0, false}] = Satellite(L"S", 192, {});
  // Pass 0 low band (V), pass 2 high band (V).
  port.blindFinds = {{{1000000, {1, L""}}, {1010000, {25, L""}}}, {{1020000, {2, L""}}}, {{1200000, {22, L""}}}};
  auto model = DvbsScanModelFactory(1, kFillTv | kFillRadio, port);
  model->OnAllFreqScan();
  ASSERT_EQ(port.tv.GetCount(), 2);
  ASSERT_EQ(port.radio.GetCount(), 1);
  // Each find is added to the oscillator of its own pass: 9750000 + 1000000 = 10750000 in the low
  // band, 10600000 + 1200000 = 11800000 in the high one.
  EXPECT_EQ(port.tv.GetAt(0)->frequency.frequency, 9750000 + 1000000);
  EXPECT_EQ(port.tv.GetAt(1)->frequency.frequency, 10600000 + 1200000);
  // One counter runs over both lists in order of discovery: TV 1, radio 2, TV 3. The type 25
  // service found after the first one uses up no number.
  EXPECT_EQ(port.tv.GetAt(0)->uid, 1);
  EXPECT_EQ(port.radio.GetAt(0)->uid, 2);
  EXPECT_EQ(port.tv.GetAt(1)->uid, 3);
  EXPECT_EQ(port.tv.GetAt(1)->ch, CString(L"3"));
  EXPECT_EQ(port.Count(kScanFound), 3);  // type 25 is neither

  ScriptedPort cport;
  LnbInfo c = InUse();
  c.band = 0;
  c.lowLoMhz = c.highLoMhz = 5150;
  c.lowerMhz = 3400;
  c.upperMhz = 4200;
  cport.lnbs[{0, false}] = c;
  cport.satellites[{0, false}] = Satellite(L"S", 192, {});
  cport.blindFinds = {{{1000000, {1, L""}}}};
  DvbsScanModelFactory(1, kFillTv, cport)->OnAllFreqScan();
  ASSERT_EQ(cport.tv.GetCount(), 1);
  // With the oscillator above the band the found frequency is subtracted: 5150000 - 1000000.
  EXPECT_EQ(cport.tv.GetAt(0)->frequency.frequency, 4150000);
}

TEST(DvbsScanModel, BlindPassWithoutStopEndsAtItsBound) {
  ScriptedPort port;
  port.withholdStop = true;
  LnbInfo lnb = InUse();
  lnb.polarisation = 2;
  lnb.dualLo = 1;
  lnb.upperMhz = 11000;  // low band only: one pass
  port.lnbs[{0, false}] = lnb;
  port.satellites[{0, false}] = Satellite(L"S", 192, {});
  DvbsScanModelFactory(1, kFillTv, port)->OnAllFreqScan();
  EXPECT_EQ(port.passes.size(), 1u);
  // Without the end code the model waits in pauses until their sum reaches the limit, then stops
  // the engine itself, once. The sum must hit kBlindPassLimitMs exactly.
  EXPECT_EQ(port.blindStops, 1);
  EXPECT_EQ(port.paused, kBlindPassLimitMs);
  EXPECT_EQ(port.posts.back().first, kScanFinished);
}

}  // namespace
