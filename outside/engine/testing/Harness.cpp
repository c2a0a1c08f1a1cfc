// Harness.cpp: the engine test harness.
#include "outside/engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <utility>
#include <vector>

#include "outside/engine/air/AirJson.h"
#include "outside/engine/core/Engine.h"
#include "outside/engine/media/MediaBackend.h"
#include "platform/base/testing/LeakCounts.h"
#include "platform/com/CoInit.h"
#include "platform/com/TaskMem.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ThreadSafety.h"
#include "platform/sys/testing/TestClock.h"

namespace zoutside::engine::testing {

namespace {

// The engine's posts while a harness lives, which no window takes.
struct PostCapture {
  // Guards posts, since the engine may post from a thread other than the one that reads them.
  zplatform::sys::Mutex mutex;
  std::vector<PostedMessage> posts GUARDED_BY(mutex);
};

PostCapture& Captured() {
  static auto* capture = new PostCapture;  // never destroyed: the engine may post during exit
  return *capture;
}

void ClearCaptured() {
  PostCapture& c = Captured();
  zplatform::sys::MutexLock lock(c.mutex);
  c.posts.clear();
}
// 2026-01-05 09:00:00 UTC, a Monday.
constexpr ULONGLONG kStartTime = 134120772000000000ULL;
}  // namespace

// --- Dev ---

Dev::Dev(const std::string& cardId) {
  // Names are resolved against the air current at this moment and stored as entry indices. If the
  // card's entries stand at 2 and 3, the selector holds {2, 3}, and it keeps those numbers even
  // when SetAir later replaces the air, so make a new Dev after such a change.
  const auto air = Engine::Get().CurrentAir();
  const auto entries = air->Entries();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].card->id == cardId) s_.entries.push_back(static_cast<int>(i));
  if (s_.entries.empty()) {
    ADD_FAILURE() << "no card \"" << cardId << "\" in the air";
    // ADD_FAILURE does not stop the test, and an empty list would not narrow the selector at all,
    // as AnyObject's default one shows; a rule meant for one card would then reach others.
    s_.entries.push_back(-2);  // matches nothing
  }
}

// --- ScriptLine ---

ScriptLine::ScriptLine(engine::Script& script, Selector selector, const IID& iid, int position) : script_(script) {
  rule_.selector = selector;
  rule_.iid = iid;
  rule_.position = position;
}

// The rule is entered here, after the whole chain has filled it in. A ScriptLine kept in a named
// variable would take effect only when its scope ends, too late for the calls before that.
ScriptLine::~ScriptLine() { script_.Add(rule_); }

ScriptLine& ScriptLine::Fail(HRESULT code) {
  // Mode and codes are replaced together, so the last of Fail, Override and Sequence in a chain
  // decides. The count set by Once or Times is left untouched and may come before or after.
  rule_.mode = ScriptRule::kFail;
  rule_.codes = {code};
  return *this;
}

ScriptLine& ScriptLine::Override(HRESULT code) {
  rule_.mode = ScriptRule::kOverride;
  rule_.codes = {code};
  return *this;
}

ScriptLine& ScriptLine::Sequence(std::initializer_list<HRESULT> codes) {
  // The sign of each code picks the treatment of its call: with {E_FAIL, S_OK} the first call
  // skips the implementation, the second runs it and answers S_OK, and the third gives the
  // implementation's own answer.
  rule_.mode = ScriptRule::kBySign;
  rule_.codes = codes;
  return *this;
}

// --- Harness ---

Harness::Harness(const std::string& airJson) {
  Air air;
  std::vector<std::string> errors;
  if (!ParseAir(airJson, &air, &errors))
    for (const std::string& e : errors) ADD_FAILURE() << "air: " << e;
  // Runs even after a parse error, because a constructor cannot end the test and the destructor
  // expects the state set up here.
  Begin(std::move(air));
}

Harness::Harness(Air air) { Begin(std::move(air)); }

void Harness::Begin(Air air) {
  static std::atomic<int> serial{0};
  const char* base = std::getenv("TMPDIR");
  // The process id separates test processes running side by side and the serial separates
  // harnesses within one: process 4321 gets zoutside_4321_0, then zoutside_4321_1. An unset or
  // empty TMPDIR falls back to /tmp.
  folder_ = std::filesystem::path(base && *base ? base : "/tmp") /
            ("zoutside_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
  // Process ids are reused, so a folder of the same name may remain from a process that ended
  // before its cleanup.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  // S_FALSE, for a thread already initialised in this mode, counts as success and needs its own
  // CoUninitialize too; a failure must not be balanced by one.
  comInitialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  SelectMediaBackend(MediaKind::kSim);
  FILETIME start;
  start.dwLowDateTime = static_cast<DWORD>(kStartTime);
  start.dwHighDateTime = static_cast<DWORD>(kStartTime >> 32);
  UseTestClockForTesting(start);
  Engine& engine = Engine::Get();
  // Manual mode comes before the drop, so that work queued afterwards waits for the test to run
  // it.
  engine.scheduler().SetManual(true);
  engine.scheduler().DropAll();
  engine.script().Clear();
  engine.journal().Clear();
  engine.journal().SetEnabled(true);
  ClearCaptured();
  engine.poster().SetSink([](const PostedMessage& posted) {
    PostCapture& c = Captured();
    zplatform::sys::MutexLock lock(c.mutex);
    c.posts.push_back(posted);
  });
  // The air is loaded once the journal and the sink are in place, so whatever loading it records
  // or posts is captured.
  engine.SetAir(std::move(air));
  // Taken last, so task memory allocated during the setup is not charged to the test.
  taskBlocks_ = TaskMemLiveBlocksForTesting();
}

Harness::~Harness() {
  Engine& engine = Engine::Get();
  // Leftover work is dropped while the scheduler is still manual; the other way round, it could
  // run by itself during the teardown.
  engine.scheduler().DropAll();
  engine.scheduler().SetManual(false);
  engine.script().Clear();
  engine.journal().SetEnabled(false);
  engine.journal().Clear();
  // The sink goes before the captured posts are cleared, or a late post could leave a message for
  // the next harness.
  engine.poster().SetSink(nullptr);
  ClearCaptured();
  engine.SetAir(Air());
  UseRealClockForTesting();
  if (comInitialised_) CoUninitialize();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing, which in a destructor would end
  // the process.
  std::filesystem::remove_all(folder_, ec);
}

ScriptLine Harness::Script(Selector selector, const IID& iid, int position) {
  // ScriptLine cannot be copied; it is built directly in the caller's expression, so its
  // destructor runs once and enters one rule.
  return ScriptLine(Engine::Get().script(), selector, iid, position);
}

void Harness::NotOffered(Selector selector, const IID& iid) { Engine::Get().script().Withhold(selector, iid); }

void Harness::CreateFails(const CLSID& clsid, HRESULT code) { Engine::Get().script().FailCreation(clsid, code); }

void Harness::SetAir(Air air) { Engine::Get().SetAir(std::move(air)); }

std::vector<JournalEntry> Harness::Journal() const { return Engine::Get().journal().Entries(); }

std::vector<std::string> Harness::Texts() const {
  std::vector<std::string> out;
  for (const JournalEntry& e : Journal()) out.push_back(e.Text());
  return out;
}

std::vector<std::string> Harness::Calls(const IID& iid, int position) const {
  std::vector<std::string> out;
  for (const JournalEntry& e : Journal())
    if (e.type == JournalEntry::kCall && e.position == position && (IsEqualIID(e.iid, iid) || IsEqualIID(e.declared, iid)))
      out.push_back(e.Text());
  return out;
}

std::vector<std::string> Harness::Violations() const {
  std::vector<std::string> out;
  for (const JournalEntry& e : Journal())
    if (e.type == JournalEntry::kViolation) out.push_back(e.args);
  return out;
}

void Harness::ExpectNoLeaks() const {
  for (const LiveInfo& live : Engine::Get().LiveObjects())
    ADD_FAILURE() << "engine object #" << live.tag.object << " (kind " << static_cast<int>(live.tag.kind)
                  << ", entry " << live.tag.entry << ") still alive with " << live.refs << " reference(s)";
  // With 3 blocks at the start and 5 now, 2 are reported. A negative difference fails as well: it
  // means a block older than the harness was freed.
  const long blocks = TaskMemLiveBlocksForTesting() - taskBlocks_;
  if (blocks != 0) ADD_FAILURE() << blocks << " task-memory block(s) not freed";
}

bool Harness::RunNext() { return Engine::Get().scheduler().RunNext(); }

size_t Harness::RunUntilIdle(size_t limit) { return Engine::Get().scheduler().RunUntilIdle(limit); }

void Harness::RunFor(DWORD ms) { Engine::Get().scheduler().RunFor(ms); }

size_t Harness::Pending() const { return Engine::Get().scheduler().Pending(); }

size_t Harness::QueueEvent(Selector selector, LONG code, LONG param1, LONG param2) {
  return Engine::Get().QueueGraphEvent(selector, code, param1, param2);
}

std::vector<PostedMessage> Harness::TakePosts() {
  PostCapture& c = Captured();
  zplatform::sys::MutexLock lock(c.mutex);
  // Taking the list and emptying it happen under one lock, so a post arriving meanwhile is neither
  // lost nor handed out twice.
  return std::exchange(c.posts, {});
}

}  // namespace zoutside::engine::testing
