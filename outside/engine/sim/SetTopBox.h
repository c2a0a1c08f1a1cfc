// SetTopBox.h: the air's set-top boxes as they run: power, channel and the digits being typed.
// The IR blaster presses their keys; the analog tuner asks what the input a box sits on shows.
// A new air starts every box afresh. Safe on any thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/Export.h"
#include "platform/base/WinTypes.h"

namespace zoutside::engine {

struct SetTopBoxPicture {
  bool on = false;
  int channel = 0;   // the channel number shown
  int index = 0;     // its place in the box's list (gives the picture its colour)
  std::string name;  // the channel's name, drawn into the picture
};

// Digits not followed by OK are taken this long after the last one, as a real box does.
constexpr DWORD kSetTopBoxDigitTimeoutMs = 2000;

// Presses one key of the blaster's profile ("POWER", "0".."9", "OK", "SEP", "CHUP", "CHDOWN";
// a box ignores others). False when the current air has no box of that id.
ZOUTSIDE_API bool PressSetTopBoxKey(const std::string& box, const std::string& key);

// What the box on input (code, number) of entry shows, or nothing when no box sits there.
ZOUTSIDE_API std::optional<SetTopBoxPicture> SetTopBoxOn(const std::shared_ptr<const Air>& air, const AirEntry* entry,
                                                         LONG code, LONG number);

// changed runs after any box's picture changed (on the presser's thread or the engine's).
// Unwatch waits for a call in flight; it must not be called from inside changed.
ZOUTSIDE_API int WatchSetTopBoxes(std::function<void()> changed);
ZOUTSIDE_API void UnwatchSetTopBoxes(int token);

// Watches for its lifetime.
class SetTopBoxWatch {
 public:
  SetTopBoxWatch() = default;
  ~SetTopBoxWatch() { Reset(); }
  SetTopBoxWatch(const SetTopBoxWatch&) = delete;
  SetTopBoxWatch& operator=(const SetTopBoxWatch&) = delete;
  void Start(std::function<void()> changed) {
    Reset();
    token_ = WatchSetTopBoxes(std::move(changed));
  }
  void Reset() {
    if (token_) UnwatchSetTopBoxes(token_);
    token_ = 0;
  }

 private:
  int token_ = 0;
};

}  // namespace zoutside::engine
