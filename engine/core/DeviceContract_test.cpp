// DeviceContract_test.cpp: filling the card record from the engine's answers.
#include "engine/core/DeviceContract.h"

#include <gtest/gtest.h>

namespace ZANTITV::DEVICE {
namespace {

TEST(StoreHardwareRecord, ValuesLandInTheirFieldsAndValueTwoIsUnused) {
  CardInfo card;
  // Distinct values make a swap visible: 30 at index 3 must arrive as hardware value 2, and 10 at
  // index 4 as hardware value 1.
  StoreHardwareRecord(&card, {0x00C00010, 7, 999, 30, 10, 40, 20});
  EXPECT_EQ(card.GetCapabilityWordA(), 0x00C00010u);
  EXPECT_EQ(card.GetHardwareValue0(), 7);
  EXPECT_EQ(card.GetHardwareValue(1), 10);
  EXPECT_EQ(card.GetHardwareValue(2), 30);
  EXPECT_EQ(card.GetHardwareValue(3), 20);
  EXPECT_EQ(card.GetHardwareValue(4), 40);
  EXPECT_EQ(card.GetCapabilityWordB(), 0u);
}

TEST(HasInputOfSlot, EachCountedTypeHasItsCapability) {
  struct Row {
    DWORD a, b;
    int slot;
  };
  // Each row sets one capability bit, in word A or word B, and names the one slot that may answer.
  const Row rows[] = {{1u << 2, 0, 0}, {1u << 3, 0, 1}, {1u << 29, 0, 2}, {0, 1u << 0, 3}, {0, 1u << 2, 4}};
  for (const Row& row : rows) {
    CardInfo card;
    card.SetCapabilityWordA(row.a);
    card.SetCapabilityWordB(row.b);
    // All five slots are asked for each row, so a bit that also switches on a wrong slot fails.
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(HasInputOfSlot(card, slot), slot == row.slot ? 1 : 0) << row.slot;
  }
  EXPECT_EQ(kCountedInputTypes[1], 2) << "composite is engine type 2";
}

TEST(RangeFromRenderer, SecondFirstThirdFourthAfterTheFlag) {
  EXPECT_EQ(RangeFromRenderer(0, 255, 1, 128), (ColorControlRange{1, 255, 0, 1, 128}));
}

TEST(HandOnCapabilityWordB, OnlyFromADeviceWithBit29) {
  CardInfo first, second;
  // Bit 28 is next to the deciding bit and must not trigger the copy.
  first.SetCapabilityWordB(1u << 28 | 1u);
  second.SetCapabilityWordB(4);
  HandOnCapabilityWordB(first, &second);
  EXPECT_EQ(second.GetCapabilityWordB(), 4u);
  first.SetCapabilityWordB(1u << 29 | 1u);
  HandOnCapabilityWordB(first, &second);
  // The old 4 is gone: the word is overwritten, not merged.
  EXPECT_EQ(second.GetCapabilityWordB(), 1u << 29 | 1u);
}

}  // namespace
}  // namespace ZANTITV::DEVICE
