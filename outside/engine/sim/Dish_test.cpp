// Dish_test.cpp: the DiSEqC messages of the command table decoded into the dish's state, and
// the DiSEqC interface of a DVB-S entry's graph.
#include "outside/engine/sim/Dish.h"

#include <gtest/gtest.h>

#include "outside/engine/air/AirJson.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/ScanInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

// The default sequence is nonzero; tests that look at replies pass their own number to recognise
// the answer.
DiseqcCommand Command(std::initializer_list<BYTE> bytes, int sequence = 1) {
  DiseqcCommand c;
  c.sequence = sequence;
  c.length = static_cast<int32_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), c.message.begin());
  return c;
}

// The rows run in order on one DishState, so each expectation includes what earlier rows left
// behind. Reordering them, or adding one in the middle, changes the values expected further down.
TEST(DecodeDiseqc, CommittedUncommittedAndControlMessages) {
  struct Row {
    std::initializer_list<BYTE> bytes;
    int band, horizontal, positionB, optionB, input;
  };
  const Row rows[] = {
      {{0xE2, 0x10, 0x24}, 1, 0, 0, 0, 1},        // high band
      {{0xE2, 0x10, 0x25}, 1, 1, 0, 0, 1},        // horizontal
      {{0xE2, 0x10, 0x26}, 1, 1, 1, 0, 1},        // position B
      {{0xE2, 0x10, 0x38, 0xC8}, 1, 1, 0, 1, 1},  // option B, position A; band and polarisation kept
      {{0xE2, 0x10, 0x38, 0x74}, 0, 0, 1, 1, 1},  // position B, vertical, low band; option kept
      {{0xE0, 0x10, 0x38, 0xF0}, 0, 0, 0, 0, 1},  // all four
      {{0xE2, 0x18, 0x39, 0xF5}, 0, 0, 0, 0, 6},  // uncommitted input 6
  };
  DishState d;
  for (const Row& row : rows) {
    ASSERT_EQ(DecodeDiseqc(Command(row.bytes), &d), S_OK);
    EXPECT_EQ(d.highBand, row.band);
    EXPECT_EQ(d.horizontal, row.horizontal);
    EXPECT_EQ(d.positionB, row.positionB);
    EXPECT_EQ(d.optionB, row.optionB);
    EXPECT_EQ(d.uncommittedInput, row.input);
  }
  ASSERT_EQ(DecodeDiseqc(Command({0x30, 0x00, 0x00, 0x01}), &d), S_OK);
  EXPECT_EQ(d.groups[0x30], 1);
  // In turn: a message below the minimum of three bytes, an unknown framing byte, a command that
  // the LNB address does not take, and a control group state above 1.
  for (auto bad : {Command({0xE2, 0x10}), Command({0x99, 0x10, 0x20}), Command({0xE2, 0x10, 0x50}),
                   Command({0x10, 0x00, 0x00, 0x02})})
    EXPECT_EQ(DecodeDiseqc(bad, &d), E_INVALIDARG);
}

// DecodeDiseqc has no clock, so the drive west changes only the direction and not the step count.
// Turning over time is tested through the graph in the DishPointing tests.
TEST(DecodeDiseqc, PositionerStepsStoresAndGoesToPositions) {
  DishState d;
  ASSERT_EQ(DecodeDiseqc(Command({0xE0, 0x31, 0x68, 0xFF}), &d), S_OK);
  ASSERT_EQ(DecodeDiseqc(Command({0xE0, 0x31, 0x68, 0xFF}), &d), S_OK);
  EXPECT_EQ(d.steps, 2);
  ASSERT_EQ(DecodeDiseqc(Command({0xE0, 0x31, 0x6A, 0x03}), &d), S_OK);
  // Two single steps east of the reference were made before the store, so position 3 holds 2.
  EXPECT_EQ(d.stored[3], 2);
  ASSERT_EQ(DecodeDiseqc(Command({0xE0, 0x31, 0x69}), &d), S_OK);
  EXPECT_EQ(d.driving, -1);
  ASSERT_EQ(DecodeDiseqc(Command({0xE0, 0x31, 0x60}), &d), S_OK);
  EXPECT_EQ(d.driving, 0);
  ASSERT_EQ(DecodeDiseqc(Command({0xE0, 0x31, 0x6B, 0x03}), &d), S_OK);
  EXPECT_EQ(d.positioner, 3);
  EXPECT_EQ(DecodeDiseqc(Command({0xE0, 0x31, 0x6B, 0x09}), &d), E_INVALIDARG) << "never stored";
  ASSERT_EQ(DecodeDiseqc(Command({0xE0, 0x31, 0x66}), &d), S_OK);
  EXPECT_TRUE(d.limitsOn);
  ASSERT_EQ(DecodeDiseqc(Command({0xE0, 0x31, 0x63}), &d), S_OK);
  EXPECT_FALSE(d.limitsOn);
}

// Walks the reply slot through its states: empty at first, still empty after an E0 command, filled
// by an E2 command, and empty again once read.
TEST(DiSEqCSetting, RepliesOnlyToCommandsThatAskForOne) {
  testing::Harness h(R"({"cards": [{"id": "s", "entries": [{"names": ["S", "S1", "S2"], "caps": ["dvbs"]}]}]})");
  {
    testing::Entries entries;
    auto graph = entries.Built<IDigitalGraph>(1);
    auto diseqc = testing::Get<IDiSEqCSetting>(graph.p);
    EXPECT_EQ(diseqc->SetToneBurst(1), S_OK);
    EXPECT_EQ(diseqc->SetRepeats(4), E_INVALIDARG);
    DiseqcCommandBytes reply;
    EXPECT_EQ(diseqc->ReceiveCommand(&reply), E_FAIL) << "nothing sent";
    ASSERT_EQ(diseqc->SendCommand(Command({0xE0, 0x10, 0x38, 0xF3}, 4).Serialize()), S_OK);
    EXPECT_EQ(diseqc->ReceiveCommand(&reply), E_FAIL) << "E0 asks for no reply";
    ASSERT_EQ(diseqc->SendCommand(Command({0xE2, 0x10, 0x21}, 5).Serialize()), S_OK);
    ASSERT_EQ(diseqc->ReceiveCommand(&reply), S_OK);
    const DiseqcCommand r = DiseqcCommand::Parse(reply);
    // The reply carries the sequence of the command that asked for it, 5, and not that of the
    // earlier E0 command, 4.
    EXPECT_EQ(r.sequence, 5);
    EXPECT_EQ(r.length, 1);
    EXPECT_EQ(r.message[0], 0xE4);
    EXPECT_EQ(diseqc->ReceiveCommand(&reply), E_FAIL) << "one reply per command";
    // The dish's refusal of an unknown command comes back through SendCommand itself.
    EXPECT_EQ(diseqc->SendCommand(Command({0xE2, 0x10, 0x77}).Serialize()), E_INVALIDARG);
    // The interfaces are let go before the leak check that follows this block; one still held
    // would count against it.
    diseqc.Release();
    graph.Release();
    entries.Release();
  }
  h.ExpectNoLeaks();
}

void TuneDvbs(IDvbsSetting* tuner, LONG khz, LONG sid) {
  DvbsProgram p;
  p.frequency = khz;
  p.serviceId = sid;
  DvbsProgramRecordBytes b;
  p.Write(&b);
  ASSERT_EQ(tuner->SetProgram(b), S_OK);
}

// Two satellites behind a two-port switch and a positioner that points at the eastern one.
constexpr const char* kDishAir = R"({"cards": [{"id": "s", "reception": "d", "entries": [
    {"names": ["S", "S1", "S2"], "caps": ["dvbs"]}]}],
  "receptions": {"d": {
    "satellites": [{"name": "East", "position": 192, "port": 1}, {"name": "West", "position": 130, "port": 2}],
    "positioner": {"reference": 192, "speed": 10},
    "dvbs": [
      {"freq": 11494000, "symbol_rate": 22000, "polarisation": 1, "satellite": "East", "services": [{"sid": 201, "name": "A"}]},
      {"freq": 11720000, "symbol_rate": 27500, "polarisation": 2, "satellite": "West", "services": [{"sid": 301, "name": "B"}]}]}}})";

// Each test gets its own harness and graph, with the dish at its reference and the switch on port
// 1. The air is a constructor argument so that a derived fixture can run the same steps on another
// dish layout.
class DishPointing : public ::testing::Test {
 protected:
  explicit DishPointing(const std::string& air = kDishAir) : h_(air) {}
  void SetUp() override {
    graph_ = entries_.Built<IDigitalGraph>(1);
    diseqc_ = testing::Get<IDiSEqCSetting>(graph_.p);
    tuner_ = testing::Get<IDvbsSetting>(graph_.p);
  }
  void TearDown() override {
    diseqc_.Release();
    tuner_.Release();
    graph_.Release();
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  void Tune(LONG khz, LONG sid) { TuneDvbs(tuner_, khz, sid); }
  LONG Present() {
    // Starting from -1 keeps a value that was never written apart from a real 0 or 1.
    LONG present = -1, second = -1;
    EXPECT_EQ(tuner_->GetSignalPresent(&present, &second), S_OK);
    return present;
  }
  // A failed ASSERT here leaves only this helper; the calling test records the failure and runs
  // on.
  void Send(std::initializer_list<BYTE> bytes) { ASSERT_EQ(diseqc_->SendCommand(Command(bytes).Serialize()), S_OK); }

  // Declared first, so the harness is built before the entries and interfaces and destroyed after
  // them.
  testing::Harness h_;
  testing::Entries entries_;
  CComPtr<IDigitalGraph> graph_;
  CComPtr<IDiSEqCSetting> diseqc_;
  CComPtr<IDvbsSetting> tuner_;
};

// East is at 192, which is also the reference, and West at 130, so the dish must turn 62 steps
// west. At speed 10 that takes 6200 ms, run here as 3000 and 3200 with a check between. The switch
// is set first, to show that the right port alone is not enough.
TEST_F(DishPointing, ATransponderLocksOnlyOverItsPortWithTheDishOnItsSatellite) {
  Tune(11494000, 201);
  EXPECT_EQ(Present(), 1) << "port 1 and the reference point at the eastern satellite";
  Tune(11720000, 301);
  EXPECT_EQ(Present(), 0) << "another port and another position";
  Send({0xE0, 0x10, 0x38, 0xF4});  // position B: port 2
  EXPECT_EQ(Present(), 0) << "the dish still points east";
  Send({0xE0, 0x31, 0x69});  // drive west
  h_.RunFor(3000);
  EXPECT_EQ(Present(), 0) << "moving";
  h_.RunFor(3200);
  // The halt must come exactly here: a longer drive would carry the dish past West, a shorter one
  // leave it short.
  Send({0xE0, 0x31, 0x60});  // halt after 62 steps
  EXPECT_EQ(Present(), 1);
  Send({0xE0, 0x31, 0x6A, 0x01});  // store it as position 1
  Tune(11494000, 201);
  EXPECT_EQ(Present(), 0) << "the eastern satellite needs port 1";
}

// Position 1 is first stored at 62 steps west by driving there. Both go-tos then cover 62 steps
// and need 6200 ms, one back to the reference and one out again.
TEST_F(DishPointing, AGoToTakesTheTimeOfItsDistance) {
  Send({0xE0, 0x31, 0x69});
  h_.RunFor(6200);
  Send({0xE0, 0x31, 0x60});
  Send({0xE0, 0x31, 0x6A, 0x01});
  Send({0xE0, 0x31, 0x6B, 0x00});  // back to the reference: 62 steps
  Tune(11494000, 201);
  EXPECT_EQ(Present(), 0) << "on the way";
  h_.RunFor(6200);
  EXPECT_EQ(Present(), 1) << "arrived";
  Send({0xE0, 0x10, 0x38, 0xF4});
  Send({0xE0, 0x31, 0x6B, 0x01});
  Tune(11720000, 301);
  h_.RunFor(3000);
  EXPECT_EQ(Present(), 0);
  // This brings the total to exactly 6200 ms. DishMoving compares with a strict less-than, so the
  // dish counts as arrived at that very moment.
  h_.RunFor(3200);
  EXPECT_EQ(Present(), 1);
}

// Kept at file level because the scan takes a plain function as its callback, which cannot capture
// a local.
std::vector<LONG> g_found;  // the services of the last pass
void OnScanReport(LONG code, LONG, SatelliteScanRecordBytes record, void*) {
  // Reports with other codes are skipped without reading their record.
  if (code == 6) g_found.push_back(DvbsProgram::Read(record).serviceId);
}

TEST_F(DishPointing, ABlindScanFindsWhatTheDishBringsIn) {
  Tune(9750000, 9);  // the low band's oscillator
  auto scan = testing::Get<IDvbsScanSetting2>(graph_.p);
  // Clearing first keeps the passes apart; otherwise the second result would include services from
  // the first.
  auto pass = [&] {
    g_found.clear();
    EXPECT_EQ(scan->SatelliteScanW(&OnScanReport, 1, 950000, 2150000, 1000, 45000, 0, 2, nullptr), S_OK);
    h_.RunFor(1500);
    return g_found;
  };
  EXPECT_TRUE(pass().empty()) << "the vertical transponder is the western satellite's";
  // Port 2 and 62 steps west are both needed before the scan can bring in service 301.
  Send({0xE0, 0x10, 0x38, 0xF4});
  Send({0xE0, 0x31, 0x69});
  h_.RunFor(6200);
  Send({0xE0, 0x31, 0x60});
  EXPECT_EQ(pass(), std::vector<LONG>{301});
  scan.Release();
}

// The satellite asks for input 3 and burst 2, while a fresh dish has input 1 and burst 0. Setting
// one at a time shows that both must match. Data 0xF2 selects input 3, since the low nibble counts
// from 0.
TEST(DishSwitches, UncommittedInputAndToneBurstSelectTheSatellite) {
  testing::Harness h(R"({"cards": [{"id": "s", "reception": "d", "entries": [
      {"names": ["S", "S1", "S2"], "caps": ["dvbs"]}]}],
    "receptions": {"d": {
      "satellites": [{"name": "A", "position": 192, "input": 3, "burst": 2}],
      "dvbs": [{"freq": 11494000, "symbol_rate": 22000, "polarisation": 1, "satellite": "A",
                "services": [{"sid": 201, "name": "A"}]}]}}})");
  {
    testing::Entries entries;
    auto graph = entries.Built<IDigitalGraph>(1);
    auto diseqc = testing::Get<IDiSEqCSetting>(graph.p);
    auto tuner = testing::Get<IDvbsSetting>(graph.p);
    TuneDvbs(tuner, 11494000, 201);
    auto present = [&] {
      LONG v = -1, second = -1;
      EXPECT_EQ(tuner->GetSignalPresent(&v, &second), S_OK);
      return v;
    };
    EXPECT_EQ(present(), 0);
    ASSERT_EQ(diseqc->SendCommand(Command({0xE0, 0x18, 0x39, 0xF2}).Serialize()), S_OK);  // input 3
    EXPECT_EQ(present(), 0) << "the burst is still off";
    ASSERT_EQ(diseqc->SetToneBurst(2), S_OK);
    EXPECT_EQ(present(), 1);
    tuner.Release();
    diseqc.Release();
    graph.Release();
    entries.Release();
  }
  h.ExpectNoLeaks();
}

// The western satellite on a fixed dish of its own beside the motorised one.
std::string FixedWestAir() {
  std::string text = kDishAir;
  // The count 10 is the length of the text searched for, closing brace included. If kDishAir is
  // reworded so that find fails, replace throws std::out_of_range; keep the two in step.
  text.replace(text.find(R"("port": 2})"), 10, R"("port": 2, "fixed": true})");
  return text;
}

class FixedDishPointing : public DishPointing {
 protected:
  FixedDishPointing() : DishPointing(FixedWestAir()) {}
};

// Checks both sides of the fixed flag: West locks on port 2 whether the motor rests or turns,
// while East still depends on port and motor.
TEST_F(FixedDishPointing, ASatelliteOnAFixedDishNeedsItsPortAloneWhereverTheMotorPoints) {
  Tune(11720000, 301);
  EXPECT_EQ(Present(), 0) << "port 1";
  Send({0xE0, 0x10, 0x38, 0xF4});  // position B: port 2
  EXPECT_EQ(Present(), 1) << "the motor points east";
  Send({0xE0, 0x31, 0x69});  // drive west
  h_.RunFor(3000);
  EXPECT_EQ(Present(), 1) << "while the motor turns";
  Send({0xE0, 0x31, 0x60});
  // By now the switch is on port 2 and the motor has gone 30 steps west, so East fails on both
  // counts.
  Tune(11494000, 201);
  EXPECT_EQ(Present(), 0) << "the eastern satellite still needs port 1 and the motor on it";
}

TEST(DishAir, ATransponderNamesAListedSatellite) {
  std::string text = kDishAir;
  // Only the transponder's reference changes, 19 characters of it; the satellite list still holds
  // West, so the name Nowhere matches nothing.
  text.replace(text.find(R"("satellite": "West")"), 19, R"("satellite": "Nowhere")");
  Air air;
  std::vector<std::string> errors;
  EXPECT_FALSE(ParseAir(text, &air, &errors));
  ASSERT_EQ(errors.size(), 1u);
  // The path counts from 0, so dvbs.1 is the second transponder, the one edited above.
  EXPECT_NE(errors[0].find("receptions.d.dvbs.1.satellite"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace zoutside::engine
