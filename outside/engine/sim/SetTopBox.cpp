// SetTopBox.cpp: the boxes' state, kept per box id for the air it was made from.
#include "outside/engine/sim/SetTopBox.h"

#include <map>
#include <memory>
#include <mutex>

#include "outside/engine/core/Engine.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {
namespace {

// Runs the boxes as small state machines shared by the whole process. A key press looks the box up
// in the current air, changes its BoxState under one mutex and, once that is released, calls the
// watchers under a second one; digits wait for OK, SEP, a fourth digit or a timeout posted to the
// engine's scheduler. SetTopBoxOn reads the same states to tell what an input shows.
constexpr size_t kMostDigits = 4;  // the longest channel number a box takes

struct BoxState {
  bool on = false;
  int channel = 0;
  std::string digits;
  unsigned generation = 0;  // of the digits: a later key makes a pending timeout stale
};

struct Boxes {
  zplatform::sys::Mutex mutex;
  std::weak_ptr<const Air> air GUARDED_BY(mutex);  // the air the states belong to
  std::map<std::string, BoxState> states GUARDED_BY(mutex);

  zplatform::sys::Mutex watchMutex;  // held while the watchers run, so Unwatch waits for them
  std::map<int, std::function<void()>> watchers GUARDED_BY(watchMutex);
  int nextToken GUARDED_BY(watchMutex) = 1;
};

Boxes& TheBoxes() {
  static Boxes* boxes = new Boxes;  // outlives the engine thread's last task
  return *boxes;
}

const AirSetTopBox* FindBox(const Air& air, const std::string& id) {
  for (const AirSetTopBox& b : air.setTopBoxes)
    if (b.id == id) return &b;
  return nullptr;
}

int IndexOf(const AirSetTopBox& box, int number) {
  for (size_t i = 0; i < box.channels.size(); ++i)
    if (box.channels[i].number == number) return static_cast<int>(i);
  return -1;
}

// The state of box in air, made afresh for a new air. Boxes::mutex held.
BoxState& StateOf(Boxes& boxes, const std::shared_ptr<const Air>& air, const AirSetTopBox& box) REQUIRES(boxes.mutex) {
  // Compared by identity: a reloaded air with the same contents still resets its boxes. The weak
  // pointer does not keep an old air alive.
  if (boxes.air.lock() != air) {
    boxes.states.clear();
    boxes.air = air;
  }
  auto [it, made] = boxes.states.try_emplace(box.id);
  if (made) {
    it->second.on = box.on;
    // A start channel missing from the list falls back to the first one, so the state's channel is
    // in the list from the outset.
    it->second.channel = IndexOf(box, box.channel) >= 0 ? box.channel : box.channels.front().number;
  }
  return it->second;
}

// Takes the typed number if the box has it; the digits are gone either way.
bool TakeDigits(const AirSetTopBox& box, BoxState& s) {
  if (s.digits.empty()) return false;
  // At most kMostDigits digits get here, so the number fits an int; 0101 reads as 101.
  const int number = std::stoi(s.digits);
  s.digits.clear();
  ++s.generation;
  if (IndexOf(box, number) < 0 || number == s.channel) return false;
  s.channel = number;
  return true;
}

void NotifyWatchers() {
  Boxes& boxes = TheBoxes();
  zplatform::sys::MutexLock lock(boxes.watchMutex);
  for (auto& [token, changed] : boxes.watchers) changed();
}

}  // namespace

bool PressSetTopBoxKey(const std::string& id, const std::string& key) {
  const std::shared_ptr<const Air> air = Engine::Get().CurrentAir();
  const AirSetTopBox* box = air ? FindBox(*air, id) : nullptr;
  if (!box) return false;
  Boxes& boxes = TheBoxes();
  bool changed = false;
  {
    zplatform::sys::MutexLock lock(boxes.mutex);
    BoxState& s = StateOf(boxes, air, *box);
    if (key == "POWER") {
      s.on = !s.on;
      s.digits.clear();
      ++s.generation;
      changed = true;
    } else if (!s.on) {
      // An unpowered box hears nothing but its power key.
    } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
      s.digits += key;
      // With 1 typed at 0 ms and 2 at 1500 ms, the timeout at 2000 ms finds a newer generation and
      // leaves the digits; the one at 3500 ms takes 12.
      const unsigned generation = ++s.generation;
      if (s.digits.size() >= kMostDigits) {
        changed = TakeDigits(*box, s);
      } else {
        // The task holds the air, so FindBox finds the same box again and b is not null.
        Engine::Get().scheduler().Post(kSetTopBoxDigitTimeoutMs, [air, id, generation] {
          const AirSetTopBox* b = FindBox(*air, id);
          Boxes& all = TheBoxes();
          bool taken = false;
          {
            zplatform::sys::MutexLock l(all.mutex);
            // Another air has taken over the states; calling StateOf with the old one would reset
            // them.
            if (all.air.lock() != air) return;
            BoxState& st = StateOf(all, air, *b);
            if (st.generation == generation) taken = TakeDigits(*b, st);
          }
          if (taken) NotifyWatchers();
        });
      }
    } else if (key == "OK" || key == "SEP") {
      changed = TakeDigits(*box, s);
    } else if (key == "CHUP" || key == "CHDOWN") {
      s.digits.clear();
      ++s.generation;
      const int n = static_cast<int>(box->channels.size());
      const int at = IndexOf(*box, s.channel);
      // Adding n - 1 steps back without going negative: with four channels, CHDOWN from index 0
      // gives (0 + 3) % 4 = 3.
      const int next = (at + (key == "CHUP" ? 1 : n - 1)) % n;
      changed = box->channels[next].number != s.channel;
      s.channel = box->channels[next].number;
    }
  }
  // The state mutex is free by now, so a watcher may call SetTopBoxOn, which takes it.
  if (changed) NotifyWatchers();
  return true;
}

std::optional<SetTopBoxPicture> SetTopBoxOn(const std::shared_ptr<const Air>& air, const AirEntry* entry, LONG code,
                                            LONG number) {
  if (!air) return std::nullopt;
  for (const AirSetTopBox& box : air->setTopBoxes) {
    if (box.input != code || box.number != number) continue;
    bool here = false;
    // The entry is matched by address, so it must come from this same air.
    for (const AirCard& card : air->cards)
      if (card.id == box.card && box.entry < static_cast<int>(card.entries.size()) && &card.entries[box.entry] == entry)
        here = true;
    if (!here) continue;
    Boxes& boxes = TheBoxes();
    zplatform::sys::MutexLock lock(boxes.mutex);
    const BoxState& s = StateOf(boxes, air, box);
    SetTopBoxPicture picture;
    picture.on = s.on;
    picture.channel = s.channel;
    // Not -1: every channel put into the state came from this box's list.
    picture.index = IndexOf(box, s.channel);
    picture.name = box.channels[picture.index].name;
    return picture;
  }
  return std::nullopt;
}

int WatchSetTopBoxes(std::function<void()> changed) {
  Boxes& boxes = TheBoxes();
  zplatform::sys::MutexLock lock(boxes.watchMutex);
  // Tokens start at 1, which leaves 0 for SetTopBoxWatch to mean not watching.
  const int token = boxes.nextToken++;
  boxes.watchers.emplace(token, std::move(changed));
  return token;
}

void UnwatchSetTopBoxes(int token) {
  Boxes& boxes = TheBoxes();
  zplatform::sys::MutexLock lock(boxes.watchMutex);
  boxes.watchers.erase(token);
}

}  // namespace zoutside::engine
