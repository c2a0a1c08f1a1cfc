// PointerSlot_test.cpp: slots stay put for a pointer, and a dropped slot names nothing again.
#include "outside/engine/boundary/PointerSlot.h"

#include <gtest/gtest.h>

namespace {

TEST(PointerSlot, APointerKeepsItsSlotUntilItIsDropped) {
  int a = 0, b = 0;
  EXPECT_EQ(PutPointerSlot32(nullptr), 0u);
  EXPECT_EQ(GetPointerSlot32(0), nullptr);
  const DWORD slotA = PutPointerSlot32(&a);
  const DWORD slotB = PutPointerSlot32(&b);
  ASSERT_NE(slotA, 0u);
  EXPECT_NE(slotA, slotB);
  // Puts are not counted: the second one finds the pointer already in the table and returns its
  // slot, so a single drop ends it.
  EXPECT_EQ(PutPointerSlot32(&a), slotA);
  EXPECT_EQ(GetPointerSlot32(slotA), &a);
  DropPointerSlot32(slotA);
  DropPointerSlot32(slotA);  // a second drop changes nothing
  EXPECT_EQ(GetPointerSlot32(slotA), nullptr);
  EXPECT_EQ(GetPointerSlot32(slotB), &b);
  // The drop also forgot the pointer, so this put makes a new slot, and a holder of the old value
  // can't reach the new entry.
  const DWORD again = PutPointerSlot32(&a);
  EXPECT_NE(again, slotA);
  EXPECT_EQ(GetPointerSlot32(again), &a);
  DropPointerSlot32(again);
  DropPointerSlot32(slotB);
}

TEST(PointerSlot, ADroppedValueDoesNotComeBackForThousandsOfDrops) {
  int first = 0, later = 0;
  const DWORD dropped = PutPointerSlot32(&first);
  DropPointerSlot32(dropped);
  // Dropping inside the loop forces a fresh insertion each round; otherwise the put would just
  // find the existing slot.
  for (int i = 0; i < 5000; ++i) {
    const DWORD slot = PutPointerSlot32(&later);
    ASSERT_NE(slot, dropped) << "after " << i << " drops";
    DropPointerSlot32(slot);
  }
  EXPECT_EQ(GetPointerSlot32(dropped), nullptr);
}

}  // namespace
