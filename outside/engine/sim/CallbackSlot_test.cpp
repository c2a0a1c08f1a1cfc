// CallbackSlot_test.cpp: the registration rule that every callback family of the engine keeps
// through CallbackSlot: a removal or a new registration on another thread returns only after a
// running call of the old one has returned, and no call of it starts afterwards; from inside
// the call a removal only marks it removed.
#include "outside/engine/sim/CallbackSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace zoutside::engine {
namespace {

using Proc = void (*)(void* context);

struct Calls {
  std::atomic<int> count{0};
  std::promise<void> entered;
  std::shared_future<void> release;
  std::atomic<bool> returned{false};
};

void Blocking(void* context) {
  auto* c = static_cast<Calls*>(context);
  ++c->count;
  c->entered.set_value();
  c->release.wait();
  c->returned = true;
}

void Counting(void* context) { ++static_cast<Calls*>(context)->count; }

template <typename Slot>
bool CallOnce(Slot& slot) {
  return slot.Call([](Proc proc, void* context, LONG) { proc(context); });
}

// Each way a registration ends, tried while its callback runs on another thread.
TEST(CallbackSlot, AnEndingOnAnotherThreadWaitsForTheRunningCallAndNoneStartsAfter) {
  struct Row {
    const char* what;
    Proc replacement;
  } rows[] = {{"null registration", nullptr}, {"new registration", &Counting}};
  for (const Row& row : rows) {
    CallbackSlot<Proc> slot;
    Calls old, fresh;
    std::promise<void> release;
    old.release = release.get_future().share();
    slot.Set(&Blocking, &old, 0);
    std::thread engine([&] { CallOnce(slot); });
    old.entered.get_future().wait();

    std::atomic<bool> ended{false};
    bool returnedFirst = false;
    std::thread caller([&] {
      slot.Set(row.replacement, &fresh, 0);
      returnedFirst = old.returned;
      ended = true;
    });
    // The caller cannot end the registration while the call runs; let the call go.
    EXPECT_FALSE(ended) << row.what;
    release.set_value();
    caller.join();
    engine.join();
    EXPECT_TRUE(returnedFirst) << row.what << ": the ending returned before the running call";
    CallOnce(slot);
    EXPECT_EQ(old.count, 1) << row.what << ": no call of the old registration after its end";
    EXPECT_EQ(fresh.count, row.replacement ? 1 : 0) << row.what;
  }
}

TEST(CallbackSlot, ARemovalFromInsideTheCallMarksItAndReturnsAtOnce) {
  CallbackSlot<Proc> slot;
  struct Inside {
    CallbackSlot<Proc>* slot;
    int calls = 0;
  } inside{&slot};
  slot.Set(
      [](void* context) {
        auto* in = static_cast<Inside*>(context);
        ++in->calls;
        in->slot->Set(nullptr, nullptr, 0);  // would deadlock if it waited for itself
      },
      &inside, 0);
  EXPECT_FALSE(CallOnce(slot)) << "the call reports the registration gone";
  EXPECT_FALSE(slot.Registered());
  EXPECT_FALSE(CallOnce(slot));
  EXPECT_EQ(inside.calls, 1);
}

}  // namespace
}  // namespace zoutside::engine
