// Journal.cpp: the engine's call journal.
#include "outside/engine/core/Journal.h"

#include <cstdio>
#include <functional>
#include <thread>

#include "platform/sys/Clock.h"

namespace zoutside::engine {

namespace {
const char* KindName(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::kDeviceEnum: return "DeviceEnum";
    case ObjectKind::kAnalogGraph: return "AnalogGraph";
    case ObjectKind::kDigitalGraph: return "DigitalGraph";
    case ObjectKind::kPlaybackGraph: return "PlaybackGraph";
    case ObjectKind::kDvdGraph: return "DvdGraph";
    case ObjectKind::kFilter: return "Filter";
    case ObjectKind::kHardware: return "ZantiAPI";
    case ObjectKind::kLatencyTimer: return "LatencyTimer";
    // kNone, like a value outside the enum, gets the generic name below.
    case ObjectKind::kNone: break;
  }
  return "Object";
}
}  // namespace

std::string ResultText(HRESULT hr) {
  switch (hr) {
    case S_OK: return "S_OK";
    case S_FALSE: return "S_FALSE";
    case E_FAIL: return "E_FAIL";
    case E_NOTIMPL: return "E_NOTIMPL";
    case E_NOINTERFACE: return "E_NOINTERFACE";
    case E_POINTER: return "E_POINTER";
    case E_ABORT: return "E_ABORT";
    case E_UNEXPECTED: return "E_UNEXPECTED";
    case E_INVALIDARG: return "E_INVALIDARG";
    default: break;
  }
  char buf[16];
  // The cast gives %08x the unsigned value it expects; ten characters and the terminator fit in
  // buf.
  std::snprintf(buf, sizeof buf, "0x%08x", static_cast<unsigned>(hr));
  return buf;
}

// Leaves out skipped, so a call the script failed reads like one that ran and returned the same
// result.
std::string JournalEntry::Text() const {
  switch (type) {
    case kCall: return iface + "." + std::to_string(position) + " " + method + "(" + args + ") = " + ResultText(result);
    case kLife: return "life: " + args;
    case kViolation: return "violation: " + args;
  }
  return {};
}

void Journal::SetEnabled(bool on) {
  zplatform::sys::MutexLock lock(mutex_);
  enabled_ = on;
}

// The answer can be out of date once the lock is released; callers use it to avoid building text,
// and Add checks again.
bool Journal::Enabled() const {
  zplatform::sys::MutexLock lock(mutex_);
  return enabled_;
}

void Journal::Add(JournalEntry entry) {
  // Time and thread are taken before the lock, so with several threads the times may run slightly
  // out of step with the sequence.
  entry.time = GetTickCount64();
  entry.thread = std::hash<std::thread::id>()(std::this_thread::get_id());
  zplatform::sys::MutexLock lock(mutex_);
  if (!enabled_) return;
  // Numbered under the same lock as the append, so entries stand in sequence order; a dropped
  // entry uses no number.
  entry.sequence = next_++;
  entries_.push_back(std::move(entry));
}

void Journal::Note(JournalEntry::Type type, const GateTag& tag, std::string text) {
  JournalEntry e;
  e.type = type;
  e.tag = tag;
  // For kLife the caller passes only the sign: "+" for filter 7 with entry -1 becomes "+Filter#7".
  // Other types keep their text as given.
  if (type == JournalEntry::kLife)
    text = text + KindName(tag.kind) + "#" + std::to_string(tag.object) +
           (tag.entry >= 0 ? " entry " + std::to_string(tag.entry) : "");
  e.args = std::move(text);
  Add(std::move(e));
}

// Returns a copy, which the caller can walk while other threads go on adding.
std::vector<JournalEntry> Journal::Entries() const {
  zplatform::sys::MutexLock lock(mutex_);
  return entries_;
}

// next_ runs on, so numbers are not reused after a clear.
void Journal::Clear() {
  zplatform::sys::MutexLock lock(mutex_);
  entries_.clear();
}

}  // namespace zoutside::engine
