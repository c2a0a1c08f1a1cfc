// HandleTable_test.cpp: values, staleness, generation wrap, exhaustion and concurrent use.
#include "platform/base/HandleTable.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using zplatform::base::HandleLayout;
using zplatform::base::HandleOfValue;
using zplatform::base::HandleTable;
using zplatform::base::HandleValue;

namespace {

// The id tells the tests which object a value resolved to.
struct Thing {
  explicit Thing(int v) : id(v) {}
  int id;
};

std::shared_ptr<Thing> Make(int id) { return std::make_shared<Thing>(id); }

}  // namespace

TEST(HandleTable, ValuesStayClearOfTheReservedOnes) {
  // Both limits of indexBits are covered. With 14 the first value is 1 << 16 = 0x10000, exactly
  // the lower bound; with 27 only two generation bits remain.
  const HandleLayout layouts[] = {{14, 0}, {16, 1024}, {20, 1024}, {27, 0}};
  for (const HandleLayout& layout : layouts) {
    SCOPED_TRACE(layout.indexBits);
    HandleTable<Thing> table(layout);
    std::set<uint32_t> seen;
    for (int i = 0; i < 3000; ++i) {
      const uint32_t v = table.Insert(Make(i));
      EXPECT_EQ(v % 4, 0u);            // as Windows' kernel handles
      EXPECT_GE(v, 0x10000u);          // above atoms, HWND_BROADCAST and friends
      EXPECT_LT(v, 0x80000000u);       // below the registry roots; same read back signed
      // With a delay of 0, the insert after a removal takes the freed slot in its second
      // generation and keeps it, so even the 27-bit layout with its three generations repeats no
      // value.
      EXPECT_TRUE(seen.insert(v).second);
      if (i % 3 == 0) table.Remove(v);  // churn, so generations move
    }
  }
}

TEST(HandleTable, ClosedValueNeverReachesTheObjectThatTakesItsSlot) {
  // Both values use slot 0: a is 1 << 18 = 0x40000 and b is 2 << 18 = 0x80000.
  HandleTable<Thing> table(HandleLayout{16, 0});  // the slot is reused at once
  const uint32_t a = table.Insert(Make(1));
  ASSERT_NE(table.Remove(a), nullptr);
  const uint32_t b = table.Insert(Make(2));
  EXPECT_NE(a, b);
  EXPECT_EQ(table.Find(a), nullptr);
  EXPECT_EQ(table.Remove(a), nullptr);  // a second close fails and leaves b alone
  ASSERT_NE(table.Find(b), nullptr);
  EXPECT_EQ(table.Find(b)->id, 2);
  EXPECT_EQ(table.Size(), 1u);
}

TEST(HandleTable, ForeignValuesResolveToNothing) {
  HandleTable<Thing> table;
  const uint32_t v = table.Insert(Make(1));
  // v is 0x40000. 0 names the live slot 0 but with generation 0, which no slot has; v + 4 names
  // slot 1, which does not exist yet. The others have bit 31 or one of the two low bits set.
  for (uint32_t bad : {0u, v + 1, v + 2, v | 0x80000000u, v + 4, 0xFFFFFFFFu, 0x80000001u}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(table.Find(bad), nullptr);
    EXPECT_EQ(table.Remove(bad), nullptr);
  }
  EXPECT_EQ(table.Find(v)->id, 1);
}

TEST(HandleTable, GenerationWrapsPastZeroAfterItsLastValue) {
  // 27 index bits leave 2 generation bits: generations 1, 2, 3, then 1 again, never 0.
  HandleTable<Thing> table(HandleLayout{27, 0});
  // The generation starts at bit 29, and with no delay every round reuses slot 0, so the value is
  // the generation alone.
  std::vector<uint32_t> values;
  for (int i = 0; i < 7; ++i) {
    values.push_back(table.Insert(Make(i)));
    table.Remove(values.back());
  }
  const std::vector<uint32_t> expected = {1u << 29, 2u << 29, 3u << 29, 1u << 29, 2u << 29, 3u << 29, 1u << 29};
  EXPECT_EQ(values, expected);
}

TEST(HandleTable, ValueComesBackOnlyAfterTheDelayTimesEveryGeneration) {
  struct Case {
    HandleLayout layout;
    int period;  // (reuseDelay + 1) slots in turn, each through every generation
  };
  // One slot with 3 generations gives 3; 3 + 1 = 4 slots with 3 generations give 12; 5 + 1 = 6
  // slots with 7 generations give 42.
  const Case cases[] = {{{27, 0}, 3}, {{27, 3}, 12}, {{26, 5}, 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    HandleTable<Thing> table(c.layout);
    const uint32_t first = table.Insert(Make(0));
    table.Remove(first);
    int cycles = 1;
    // 0 is never a table value, so the loop always starts. The insert above counts as the first
    // cycle, so the value returns in cycle period + 1; the limit of 1000 ends the loop if it never
    // does.
    for (uint32_t v = 0; v != first && cycles < 1000; ++cycles) {
      v = table.Insert(Make(cycles));
      table.Remove(v);
    }
    EXPECT_EQ(cycles, c.period + 1);
  }
}

TEST(HandleTable, DefaultLayoutKeepsAClosedValueAwayForMillionsOfCloses) {
  HandleTable<Thing> table;
  const uint32_t first = table.Insert(Make(0));
  table.Remove(first);
  // The default layout takes 1025 slots in turn through 8191 generations, so a value returns after
  // 8,395,775 closes. These 200,000 rounds take each slot through about 195 generations.
  for (int i = 0; i < 200000; ++i) {
    const uint32_t v = table.Insert(Make(i));
    ASSERT_NE(v, first) << "after " << i << " closes";
    table.Remove(v);
  }
}

TEST(HandleTable, FullTableRefusesThenReusesAFreedSlotAtOnce) {
  HandleTable<Thing> table(HandleLayout{14, 1024});
  std::vector<uint32_t> values;
  // Fills all 16,384 slots, leaving neither a fresh slot nor a freed one for the next insert.
  for (int i = 0; i < (1 << 14); ++i) {
    values.push_back(table.Insert(Make(i)));
    ASSERT_NE(values.back(), 0u);
  }
  EXPECT_EQ(table.Insert(Make(-1)), 0u);
  EXPECT_EQ(table.Size(), size_t{1} << 14);
  // One freed slot is enough when no fresh one is left, whatever the delay.
  table.Remove(values[5]);
  const uint32_t again = table.Insert(Make(-2));
  EXPECT_NE(again, 0u);
  // The slot is the same but its generation has moved on: 0x10014 becomes 0x20014.
  EXPECT_NE(again, values[5]);
  EXPECT_EQ(table.Find(values[5]), nullptr);
  EXPECT_EQ(table.Find(again)->id, -2);
  EXPECT_EQ(table.Find(values[6])->id, 6);
}

TEST(HandleTable, RemoveAllClosesEveryValueForGood) {
  HandleTable<Thing> table(HandleLayout{16, 0});
  const uint32_t a = table.Insert(Make(1));
  const uint32_t b = table.Insert(Make(2));
  // Slots 0 and 1 are freed in that order, and with no delay the next two inserts take them again
  // in generation 2. The old values must still find nothing.
  const auto gone = table.RemoveAll();
  EXPECT_EQ(gone.size(), 2u);
  EXPECT_EQ(table.Size(), 0u);
  const uint32_t c = table.Insert(Make(3));
  const uint32_t d = table.Insert(Make(4));
  for (uint32_t old : {a, b}) {
    EXPECT_NE(old, c);
    EXPECT_NE(old, d);
    EXPECT_EQ(table.Find(old), nullptr);
  }
}

TEST(HandleTable, EntriesListTheLiveValuesWithTheirObjects) {
  HandleTable<Thing> table;
  const uint32_t a = table.Insert(Make(1));
  const uint32_t b = table.Insert(Make(2));
  const uint32_t c = table.Insert(Make(3));
  // Removing the middle one leaves a free slot between two live ones, which Entries has to skip
  // while keeping slot order.
  table.Remove(b);
  const auto entries = table.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].first, a);
  EXPECT_EQ(entries[0].second->id, 1);
  EXPECT_EQ(entries[1].first, c);
  EXPECT_EQ(entries[1].second->id, 3);
}

TEST(HandleTable, RemoveHandsTheObjectBackToTheCaller) {
  HandleTable<Thing> table;
  auto thing = Make(7);
  // A weak_ptr does not keep the object alive. As thing is moved into the table, the test holds no
  // owner of its own until Remove returns one.
  std::weak_ptr<Thing> watch = thing;
  const uint32_t v = table.Insert(std::move(thing));
  auto back = table.Remove(v);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->id, 7);
  // Drops the last owner; expired() would be false if the table had kept a reference.
  back.reset();
  EXPECT_TRUE(watch.expired());
}

TEST(HandleTable, ConcurrentUseNeverMixesUpObjects) {
  // The short delay makes freed slots come round soon, so threads keep taking slots that others
  // have just closed.
  HandleTable<Thing> table(HandleLayout{16, 16});
  constexpr int kThreads = 8, kRounds = 20000;
  // Sized before the threads start, and each thread writes only its own element, so the counts
  // need no lock. They are read after the joins.
  std::vector<int> faults(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is copied because the loop changes it while threads run; the rest is captured by reference
    // and outlives them, as they are joined below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        // Ids do not overlap between threads: thread 2 in round 5 uses 40005. A foreign object
        // would therefore show up as a wrong id.
        const int id = t * kRounds + i;
        const uint32_t v = table.Insert(Make(id));
        auto found = table.Find(v);
        if (!found || found->id != id) ++faults[t];
        if (table.Remove(v) == nullptr) ++faults[t];
        if (table.Find(v) != nullptr) ++faults[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(faults[t], 0) << "thread " << t;
  EXPECT_EQ(table.Size(), 0u);
}

TEST(HandleValue, WiderThan32BitsIsNoValueAndTableValuesRoundTrip) {
  EXPECT_EQ(HandleValue(nullptr), 0u);
  // 0x40004 is slot 1 in generation 1 of the default layout.
  EXPECT_EQ(HandleValue(HandleOfValue<void*>(0x40004u)), 0x40004u);
  // The wide value needs more than 32 bits, so it can be formed only where pointers are larger
  // than 4 bytes.
  if (sizeof(void*) > 4) {
    const auto wide = reinterpret_cast<void*>(static_cast<uintptr_t>(0x100040004ull));
    EXPECT_EQ(HandleValue(wide), 0u);  // not cut down to 0x40004
  }
}
