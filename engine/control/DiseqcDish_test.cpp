// DiseqcDish_test.cpp: the command table through the layer's DiSEqC operations to real device
// classes on the simulated engine: a switch port brings the other satellite's transponder in,
// a positioner go-to turns the dish on the test clock, the reply comes back, and a device
// that is not a satellite one, or an index the layer refuses, answers failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/control/ControllayerDiseqc.h"
#include "engine/control/DiseqcCommands.h"
#include "engine/device/CardDevice.h"
#include "engine/device/TVDeviceFactory.h"
#include "engine/core/InfoTracker.h"
#include "engine/device/testing/LogCapture.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::CONTROL {
namespace {

using zoutside::engine::testing::Harness;

// A satellite card whose dish sees two satellites behind a switch, and a terrestrial card. The
// motorised dish turns on a positioner that starts at the eastern satellite; the fixed one has
// an LNB for each satellite.
std::string DishAir(const std::string& positioner) {
  // The positioner text goes between two members of the JSON object, so it must bring its own
  // trailing comma, as kMotorised does. The frequencies and service ids must stay equal to the
  // ones East() and West() tune to.
  return R"({"cards": [
  {"id": "s", "reception": "d", "boardtag": {"card_id": 7, "model": 0}, "entries": [
    {"names": ["Sat A", "Sat", "Sat TV"], "caps": ["dvbs"]}]},
  {"id": "t", "boardtag": {"card_id": 8, "model": 0}, "entries": [
    {"names": ["Ter A", "Ter", "Ter TV"], "caps": ["dvbt"]}]}],
  "receptions": {"d": {
    "satellites": [{"name": "East", "position": 192, "port": 1}, {"name": "West", "position": 130, "port": 2}],)" +
         positioner + R"(
    "dvbs": [
      {"freq": 11494000, "symbol_rate": 22000, "polarisation": 1, "satellite": "East", "services": [{"sid": 201, "name": "A"}]},
      {"freq": 11720000, "symbol_rate": 27500, "polarisation": 2, "satellite": "West", "services": [{"sid": 301, "name": "B"}]}]}}})";
}
// The reference of 192 is East's position. West is at 130, so the dish has 62 steps to go, which
// takes 6.2 seconds at speed 10.
const char kMotorised[] = R"("positioner": {"reference": 192, "speed": 10},)";

// The layer's side: the loaded devices and the DiSEqC operations over them.
class Layer : public ControllayerDiseqc, public LayerDevices {
 public:
  // The factory lives only for the constructor; the devices it made stay in devices_. Each is
  // created and then initialised here, so the tests meet devices that are ready for use.
  Layer() : logger_(LOG::GetLogger(L"Controllayer")) {
    DEVICE::TVDeviceFactory factory;
    devices_ = factory.CreateDevices(L"Boardtag.dll", nullptr);
    for (auto& device : devices_) {
      EXPECT_EQ(device->DeviceCreate(), 1);
      EXPECT_EQ(device->DeviceInitial(0), 1);
    }
  }
  // Devices are first shut down, then destroyed, and the logger goes last, so it outlives the
  // devices.
  ~Layer() {
    for (auto& device : devices_) device->DeviceUninitial();
    devices_.clear();
    if (logger_) LOG::ReleaseLogger(logger_);
  }
  // The range is tested before the cast, since -1 as a size_t would be a huge index. The layer
  // keeps ownership, so the pointer is good until the layer is destroyed.
  DEVICE::TVDevice* CheckedDevice(int index) const override {
    return index >= 0 && index < DeviceCount() ? devices_[static_cast<size_t>(index)].get() : nullptr;
  }
  int DeviceCount() const override { return static_cast<int>(devices_.size()); }
  LOG::Logger* LayerLogger() const override { return logger_; }
  // The satellite card's index.
  int Satellite() const {
    // The card is found by what it can receive, so the tests do not depend on the order in which
    // the factory lists the devices.
    for (int i = 0; i < DeviceCount(); ++i) {
      CardInfo card;
      if (devices_[static_cast<size_t>(i)]->GetCardInfo(&card) && card.HasDVBS()) return i;
    }
    return -1;
  }

 protected:
  // This object is both the operations and their source of devices, so it hands out itself.
  const LayerDevices& Devices() const override { return *this; }

 private:
  LOG::Logger* logger_;
  std::vector<std::unique_ptr<DEVICE::TVDevice>> devices_;
};

// What the control object does with the layer's DiSEqC operations: forwards them.
class Forward : public DiseqcDeviceControl {
 public:
  // Holds a reference without owning it, so the layer must outlive this object.
  explicit Forward(Layer& layer) : layer_(layer) {}
  int GetDeviceCount() override { return layer_.DeviceCount(); }
  BOOL SetDiSEqCToneburst(int index, LONG value) override { return layer_.SetDiSEqCToneburst(index, value); }
  BOOL SetDiSEqCRepeats(int index, LONG count) override { return layer_.SetDiSEqCRepeats(index, count); }
  BOOL SendDiSEqCCommand(int index, const DiseqcCommandRecord* command) override {
    return layer_.SendDiSEqCCommand(index, command);
  }
  // The non-const pointer selects the layer's reply overload, as the const one above selects the
  // sending overload.
  BOOL SendDiSEqCCommand(int index, DiseqcCommandRecord* reply) override {
    return layer_.SendDiSEqCCommand(index, reply);
  }
  BOOL IsSupportDiSEqC(int index) override { return layer_.IsSupportDiSEqC(index); }

 private:
  Layer& layer_;
};

class DishTest : public ::testing::Test {
 protected:
  explicit DishTest(const std::string& air) : h_(air) {}
  // The search for the card sits here because a fatal gtest assertion cannot be used in a
  // constructor.
  void SetUp() override {
    satellite_ = layer_.Satellite();
    ASSERT_GE(satellite_, 0);
    table_.SetDevice(satellite_);
  }
  // Tunes the satellite card to a service and answers whether its transponder is present.
  LONG Present(LONG khz, LONG sid) {
    auto* card = dynamic_cast<DEVICE::CardDevice*>(layer_.CheckedDevice(satellite_));
    // The cast is unchecked, so the interface id asked for and the pointer type must name the same
    // interface.
    auto* tuner = card ? reinterpret_cast<IDvbsSetting*>(card->GetKeptInterface(IID_IDvbsSetting)) : nullptr;
    if (!tuner) {
      ADD_FAILURE() << "no tuner";
      // -1 is neither the 0 nor the 1 that the tests compare with, so a missing tuner cannot pass
      // for an absent signal.
      return -1;
    }
    zoutside::engine::DvbsProgram program;
    program.frequency = khz;
    program.serviceId = sid;
    DvbsProgramRecordBytes record;
    program.Write(&record);
    // Each call tunes afresh, so the answer reflects the switch and the dish as they are at that
    // moment.
    EXPECT_EQ(tuner->SetProgram(record), S_OK);
    LONG present = -1;
    EXPECT_EQ(card->GetSignalPresent(&present, nullptr, nullptr), 1);
    return present;
  }
  LONG East() { return Present(11494000, 201); }
  LONG West() { return Present(11720000, 301); }

  // The order of the members matters: the harness must hold the simulated cards before the layer's
  // constructor loads the devices, and the forwarder and the table each refer to the member before
  // them. Destruction runs the other way.
  Harness h_;
  zanti::device::testing::LogCapture log_;
  Layer layer_;
  Forward forward_{layer_};
  DiSEqCCommandTable table_{&forward_};
  int satellite_ = -1;
};

class DiseqcDish : public DishTest {
 protected:
  DiseqcDish() : DishTest(DishAir(kMotorised)) {}
};

class DiseqcFixedDish : public DishTest {
 protected:
  DiseqcFixedDish() : DishTest(DishAir("")) {}
};

TEST_F(DiseqcFixedDish, ASwitchPortBringsInTheSatelliteBehindIt) {
  struct Row {
    int port;
    int type;
    LONG east, west;
  };
  // The rows alternate between West and East, so each one has to undo the one before and a send
  // without effect would show. Port 5 of type 9 is id 104, since ports count from 1 at id 100.
  const Row rows[] = {
      {2, 6, 0, 1}, {1, 6, 1, 0}, {2, 7, 0, 1}, {1, 7, 1, 0}, {5, 9, 0, 1}, {1, 9, 1, 0},
  };
  EXPECT_EQ(East(), 1);
  EXPECT_EQ(West(), 0);
  for (const Row& row : rows) {
    ASSERT_EQ(table_.SendSwitchPort(row.port, row.type, nullptr), S_OK);
    EXPECT_EQ(East(), row.east) << "type " << row.type << " port " << row.port;
    EXPECT_EQ(West(), row.west) << "type " << row.type << " port " << row.port;
  }
}

TEST_F(DiseqcDish, ASwitchPortAloneDoesNotTurnTheDish) {
  ASSERT_EQ(table_.SendSwitchPort(2, 7, nullptr), S_OK);
  EXPECT_EQ(West(), 0) << "the dish still points east";
  ASSERT_EQ(table_.SendSwitchPort(1, 7, nullptr), S_OK);
  EXPECT_EQ(East(), 1);
}

TEST_F(DiseqcDish, AGoToTurnsTheDishOnTheClock) {
  ASSERT_EQ(table_.SendSwitchPort(2, 7, nullptr), S_OK);
  ASSERT_EQ(table_.DriveMotor(1, 1), S_OK);
  h_.RunFor(6200);  // 62 steps west at ten a second: the western satellite
  ASSERT_EQ(table_.HaltMotor(), S_OK);
  EXPECT_EQ(West(), 1);
  ASSERT_EQ(table_.StorePosition(7), S_OK);
  ASSERT_EQ(table_.GotoReference(), S_OK);
  // After 3 seconds the dish has made 30 of its 62 steps and stands at 160. The switch is still on
  // port 2, so the lost signal is due to the dish alone. The further 3200 ms complete the 6200.
  h_.RunFor(3000);
  EXPECT_EQ(West(), 0) << "on the way back";
  h_.RunFor(3200);
  ASSERT_EQ(table_.SendSwitchPort(1, 7, nullptr), S_OK);
  EXPECT_EQ(East(), 1) << "at the reference";

  // The switch is set back to the western port first; otherwise West() would stay 0 even with the
  // dish in place.
  ASSERT_EQ(table_.SendSwitchPort(2, 7, nullptr), S_OK);
  ASSERT_EQ(table_.GotoPosition(7), S_OK);
  h_.RunFor(3000);
  EXPECT_EQ(West(), 0) << "on the way to position 7";
  h_.RunFor(3200);
  EXPECT_EQ(West(), 1);
}

TEST_F(DiseqcDish, AStoredRecordSendsTheSameSwitchAgain) {
  DiseqcCommandRecord west;
  ASSERT_EQ(table_.SendSwitchPort(5, 9, &west), S_OK);  // position B
  // The dish is driven to West before the comparison, so from here on the switch alone decides
  // what West() answers.
  ASSERT_EQ(table_.DriveMotor(1, 1), S_OK);
  h_.RunFor(6200);
  ASSERT_EQ(table_.HaltMotor(), S_OK);
  ASSERT_EQ(table_.SendSwitchPort(1, 9, nullptr), S_OK);
  EXPECT_EQ(West(), 0) << "position A";
  // The record goes out as it was stored, without a new fill.
  ASSERT_EQ(table_.SendRawCommand(west), S_OK);
  EXPECT_EQ(West(), 1);
}

TEST_F(DiseqcDish, TheDeviceAnswersTheCommandThatAskedForAReply) {
  ASSERT_EQ(table_.SendCommand(4), S_OK);
  DiseqcCommandRecord reply;
  ASSERT_EQ(table_.ReceiveReply(&reply), S_OK);
  // The reply carries the number of the command it answers, and that was the first one from this
  // table.
  EXPECT_EQ(reply.sequence, 1);
  EXPECT_GE(reply.length, 1);
  EXPECT_EQ(table_.SetToneBurst(1), S_OK);
  EXPECT_EQ(table_.SetRepeats(2), S_OK);
}

TEST_F(DiseqcDish, TheLayerWritesItsEntryLineAndTheDeviceItsOwn) {
  using ::testing::ElementsAre;
  // Throws away the lines written while the devices were set up.
  log_.Take();
  ASSERT_EQ(table_.SendCommand(30), S_OK);
  DiseqcCommandRecord reply;
  ASSERT_EQ(table_.ReceiveReply(&reply), S_OK);
  EXPECT_EQ(table_.SetToneBurst(1), S_OK);
  EXPECT_EQ(table_.SetRepeats(2), S_OK);
  EXPECT_EQ(layer_.IsSupportDiSEqC(satellite_), 1);
  EXPECT_THAT(log_.Take(),
              ElementsAre(L"[Entry]SendDiSEqCCommand", L"[ENTRY]SendDiSEqCCommand", L"[CDVBSTV::SendDiSEqCCommand] s_ok",
                          L"[Entry]SendDiSEqCCommand", L"[ENTRY]ReceiveDiSEqCCommand", L"[Entry]SetDiSEqCToneburst",
                          L"[ENTRY]SetDiseqCToneBurst", L"[Entry]SetDiSEqCRepeats", L"[ENTRY]SetDiSEqCRepeats",
                          L"[Entry]IsSupportDiSEqC", L"[ENTRY]IsSupportDiSEqC"));
  table_.SetDevice(5);
  // The layer writes its line before it tests the index, so a refused call leaves that one line
  // and none from a device.
  EXPECT_EQ(layer_.SetDiSEqCToneburst(5, 1), 0);
  EXPECT_THAT(log_.Take(), ElementsAre(L"[Entry]SetDiSEqCToneburst")) << "refused by the index test";
}

TEST_F(DiseqcDish, OtherDevicesAndRefusedIndicesAnswerFailure) {
  // Counted beforehand, so the check at the end shows that no refused call got as far as the
  // device interface.
  const size_t calls = h_.Calls(IID_IDiSEqCSetting, 5).size();
  // Gives the other card's index, 0 or 1, which holds only with exactly two devices; the next line
  // checks that.
  const int other = 1 - satellite_;
  ASSERT_EQ(layer_.DeviceCount(), 2);
  EXPECT_EQ(layer_.IsSupportDiSEqC(satellite_), 1);
  EXPECT_EQ(layer_.IsSupportDiSEqC(other), 0);
  for (int index : {other, 2, -1}) {
    table_.SetDevice(index);
    EXPECT_EQ(table_.SendCommand(4), E_FAIL) << index;
    EXPECT_EQ(table_.SetToneBurst(1), E_FAIL) << index;
    DiseqcCommandRecord reply;
    EXPECT_EQ(table_.ReceiveReply(&reply), E_FAIL) << index;
  }
  EXPECT_EQ(h_.Calls(IID_IDiSEqCSetting, 5).size(), calls);
  // The cast picks the sending overload, as a bare nullptr would fit both.
  EXPECT_EQ(layer_.SendDiSEqCCommand(satellite_, static_cast<const DiseqcCommandRecord*>(nullptr)), 0);
}

}  // namespace
}  // namespace ZANTITV::CONTROL
