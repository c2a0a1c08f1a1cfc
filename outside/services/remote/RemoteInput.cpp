// RemoteInput.cpp: lircd's lines and the injection requests, checked word by word.
#include "outside/services/remote/RemoteInput.h"

#include "outside/common/TextLines.h"
#include "outside/services/remote/RemoteInterfaces.h"

namespace zoutside::remote {
namespace {

using zoutside::common::NextWord;
using zoutside::common::ParseNumber;

bool IsHex(std::string_view s, size_t maxDigits) {
  if (s.empty() || s.size() > maxDigits) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

bool IsName(std::string_view s) {
  if (s.empty() || s.size() > kMaxLircName) return false;
  for (char c : s) {
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  }
  return true;
}

}  // namespace

void LircDecoder::Feed(std::string_view bytes, const KeyMap& map, uint64_t nowMs, std::vector<KeyEvent>* out) {
  while (!bytes.empty()) {
    const size_t nl = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, nl);
    bytes = nl == std::string_view::npos ? std::string_view() : bytes.substr(nl + 1);
    if (!overlong_ && partial_.size() + piece.size() <= kMaxLine) partial_.append(piece);
    else if (!overlong_) {
      overlong_ = true;
      partial_.clear();
    }
    if (nl == std::string_view::npos) return;  // the rest of the line comes later
    if (overlong_) ++badLines_;
    else Line(partial_, map, nowMs, out);
    partial_.clear();
    overlong_ = false;
  }
}

void LircDecoder::Line(std::string_view line, const KeyMap& map, uint64_t nowMs, std::vector<KeyEvent>* out) {
  line = zoutside::common::TrimBlanks(line);
  if (line == "BEGIN") {
    inReply_ = true;
    return;
  }
  if (inReply_) {
    inReply_ = line != "END";
    return;
  }
  std::string_view rest = line;
  const std::string_view code = NextWord(&rest), repeat = NextWord(&rest), button = NextWord(&rest),
                         remote = NextWord(&rest);
  if (!IsHex(code, 16) || !IsHex(repeat, 8) || !IsName(button) || !IsName(remote) ||
      !zoutside::common::TrimBlanks(rest).empty()) {
    ++badLines_;
    return;
  }
  const bool first = repeat.find_first_not_of('0') == std::string_view::npos;
  if (!first && heldCode_ && button == heldButton_) {
    lastSeenMs_ = nowMs;
    return;
  }
  ReleaseHeld(out);
  // A repeat without its first line (the connection came mid-press) starts nothing.
  if (!first) return;
  const auto it = map.buttons.find(std::string(button));
  if (it == map.buttons.end()) return;
  heldButton_ = std::string(button);
  heldCode_ = it->second;
  lastSeenMs_ = nowMs;
  out->push_back({heldCode_, true});
}

void LircDecoder::Expire(uint64_t nowMs, std::vector<KeyEvent>* out) {
  if (heldCode_ && nowMs - lastSeenMs_ >= kReleaseMs) ReleaseHeld(out);
}

void LircDecoder::ReleaseHeld(std::vector<KeyEvent>* out) {
  if (!heldCode_) return;
  out->push_back({heldCode_, false});
  heldCode_ = 0;
  heldButton_.clear();
}

int64_t LircDecoder::MillisecondsToDeadline(uint64_t nowMs) const {
  if (!heldCode_) return -1;
  const uint64_t due = lastSeenMs_ + kReleaseMs;
  return due > nowMs ? static_cast<int64_t>(due - nowMs) : 0;
}

bool ParseInjectionRequest(std::string_view request, std::vector<KeyEvent>* out) {
  if (request.size() > kMaxInjectionRequest) return false;
  if (!request.empty() && request.back() == '\n') request.remove_suffix(1);
  std::string_view rest = request;
  const std::string_view verb = NextWord(&rest);
  const auto code = ParseNumber(NextWord(&rest), kFirstRemoteKey, kLastRemoteKey);
  if (!code || !zoutside::common::TrimBlanks(rest).empty()) return false;
  const int c = static_cast<int>(*code);
  if (verb == "down") out->push_back({c, true});
  else if (verb == "up") out->push_back({c, false});
  else if (verb == "press") {
    out->push_back({c, true});
    out->push_back({c, false});
  } else {
    return false;
  }
  return true;
}

}  // namespace zoutside::remote
