// Dish_test.cpp: the DiSEqC messages of the command table decoded into the dish's state, and
// the DiSEqC interface of a DVB-S entry's graph.
#include "outside/engine/sim/Dish.h"

#include <gtest/gtest.h>

#include "outside/engine/boundary/ScanInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

DiseqcCommand Command(std::initializer_list<BYTE> bytes, int sequence = 1) {
  DiseqcCommand c;
  c.sequence = sequence;
  c.length = static_cast<int32_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), c.message.begin());
  return c;
}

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
  for (auto bad : {Command({0xE2, 0x10}), Command({0x99, 0x10, 0x20}), Command({0xE2, 0x10, 0x50}),
                   Command({0x10, 0x00, 0x00, 0x02})})
    EXPECT_EQ(DecodeDiseqc(bad, &d), E_INVALIDARG);
}

TEST(DecodeDiseqc, PositionerStepsStoresAndGoesToPositions) {
  DishState d;
  ASSERT_EQ(DecodeDiseqc(Command({0xE0, 0x31, 0x68, 0xFF}), &d), S_OK);
  ASSERT_EQ(DecodeDiseqc(Command({0xE0, 0x31, 0x68, 0xFF}), &d), S_OK);
  EXPECT_EQ(d.steps, 2);
  ASSERT_EQ(DecodeDiseqc(Command({0xE0, 0x31, 0x6A, 0x03}), &d), S_OK);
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
    EXPECT_EQ(r.sequence, 5);
    EXPECT_EQ(r.length, 1);
    EXPECT_EQ(r.message[0], 0xE4);
    EXPECT_EQ(diseqc->ReceiveCommand(&reply), E_FAIL) << "one reply per command";
    EXPECT_EQ(diseqc->SendCommand(Command({0xE2, 0x10, 0x77}).Serialize()), E_INVALIDARG);
    diseqc.Release();
    graph.Release();
    entries.Release();
  }
  h.ExpectNoLeaks();
}

}  // namespace
}  // namespace zoutside::engine
