// RemoteInput.h: the pieces that turn raw input into remote key events, apart from the service
// thread so that tests drive them with explicit times: lircd's event lines (presses with
// repeats become one down and one up) and the injection socket's requests.
// Not thread-safe: each object belongs to the service thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "outside/services/remote/KeyMap.h"

namespace zoutside::remote {

struct KeyEvent {
  int code;
  bool down;
  bool operator==(const KeyEvent&) const = default;
};

// lircd's socket speaks lines "<code> <repeat> <button> <remote>" (hexadecimal code and repeat
// count), and replies to commands in BEGIN ... END blocks, which are ignored.
class LircDecoder {
 public:
  static constexpr size_t kMaxLine = 256;
  // A held button is released when no repeat came for this long.
  static constexpr uint64_t kReleaseMs = 200;

  // Takes bytes as they arrive (split anywhere); appends the events of the complete lines.
  void Feed(std::string_view bytes, const KeyMap& map, uint64_t nowMs, std::vector<KeyEvent>* out);
  // Releases the held key once its last line is kReleaseMs old.
  void Expire(uint64_t nowMs, std::vector<KeyEvent>* out);
  // Releases the held key at once (the connection went away, the service stops).
  void ReleaseHeld(std::vector<KeyEvent>* out);
  // Milliseconds until Expire has work, or -1.
  int64_t MillisecondsToDeadline(uint64_t nowMs) const;
  int badLines() const { return badLines_; }

 private:
  void Line(std::string_view line, const KeyMap& map, uint64_t nowMs, std::vector<KeyEvent>* out);

  std::string partial_;
  bool overlong_ = false;  // dropping the rest of a line over kMaxLine
  bool inReply_ = false;
  std::string heldButton_;
  int heldCode_ = 0;
  uint64_t lastSeenMs_ = 0;
  int badLines_ = 0;
};

// One request of the injection socket: "down <code>", "up <code>" or "press <code>" (down then
// up), code 1 .. 117. False for anything else (nothing is appended).
inline constexpr size_t kMaxInjectionRequest = 64;
bool ParseInjectionRequest(std::string_view request, std::vector<KeyEvent>* out);

}  // namespace zoutside::remote
