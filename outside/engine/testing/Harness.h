// Harness.h: the engine as tests see it. A Harness loads an air, switches to the test clock, the
// manual pump and the journal, captures the engine's posted messages, and puts everything back
// when it goes. One Harness at a time, on the test's thread (which it initialises for COM).
//   engine::testing::Harness h(R"({"cards": [...]})");
//   h.Script(Dev(0).Digital(), IID_IGraphControl, 3).Fail(E_FAIL).Once();
//   ... the system's own calls ...
//   h.RunFor(5000);
//   EXPECT_THAT(h.Texts(), Contains("IGraphControl.3 Run() = E_FAIL"));
//   h.ExpectNoLeaks();
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "outside/engine/air/Air.h"
#include "outside/engine/core/Journal.h"
#include "outside/engine/core/Poster.h"
#include "outside/engine/core/Script.h"

namespace zoutside::engine::testing {

// Which objects a script line or a query is about.
class Dev {
 public:
  explicit Dev(int entry) { s_.entry = entry; }
  // Every entry of the card with this id in the air now received; a card the air lacks fails
  // the test.
  explicit Dev(const std::string& cardId);
  Dev& Analog() { return s_.kind = ObjectKind::kAnalogGraph, *this; }
  Dev& Digital() { return s_.kind = ObjectKind::kDigitalGraph, *this; }
  Dev& Hardware() { return s_.kind = ObjectKind::kHardware, *this; }
  operator Selector() const { return s_; }

 private:
  Selector s_;
};
inline Selector AnyObject() { return {}; }
inline Selector Playback() { return {-1, ObjectKind::kPlaybackGraph, {}}; }
inline Selector Dvd() { return {-1, ObjectKind::kDvdGraph, {}}; }

// One script line, entered when the full expression ends.
class ScriptLine {
 public:
  ScriptLine(Script& script, Selector selector, const IID& iid, int position);
  ScriptLine(const ScriptLine&) = delete;
  ~ScriptLine();
  // Skips the implementation (outputs untouched) and answers code.
  ScriptLine& Fail(HRESULT code);
  // Runs the implementation and answers code instead of its result.
  ScriptLine& Override(HRESULT code);
  ScriptLine& Once() { return Times(1); }
  ScriptLine& Times(int n) { return rule_.remaining = n, *this; }
  // One code per call, then the implementation's own answers again; failures skip it.
  ScriptLine& Sequence(std::initializer_list<HRESULT> codes);

 private:
  Script& script_;
  ScriptRule rule_;
};

class Harness {
 public:
  // An air from JSON text; a schema error fails the test, naming every path.
  explicit Harness(const std::string& airJson);
  explicit Harness(Air air);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // --- script ---
  ScriptLine Script(Selector selector, const IID& iid, int position);
  void NotOffered(Selector selector, const IID& iid);
  void CreateFails(const CLSID& clsid, HRESULT code = E_FAIL);
  // Replaces the air while the test runs.
  void SetAir(Air air);

  // --- journal ---
  std::vector<JournalEntry> Journal() const;
  // Every entry as text, in order.
  std::vector<std::string> Texts() const;
  // The calls to one (IID, position) as text.
  std::vector<std::string> Calls(const IID& iid, int position) const;
  std::vector<std::string> Violations() const;
  // Fails the test for each engine object still alive (with its reference count) and for task
  // memory allocated since the harness began and not freed.
  void ExpectNoLeaks() const;

  // --- pump ---
  bool RunNext();
  size_t RunUntilIdle(size_t limit = 10000);
  void RunFor(DWORD ms);
  size_t Pending() const;
  // Queues an engine event on the live graphs selected; how many took it.
  size_t QueueEvent(Selector selector, LONG code, LONG param1, LONG param2);
  // Messages the engine posted since the last call.
  std::vector<PostedMessage> TakePosts();

  // A folder of this harness's own under TMPDIR, removed with it.
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  void Begin(Air air);

  long taskBlocks_ = 0;
  bool comInitialised_ = false;
  std::filesystem::path folder_;
};

}  // namespace zoutside::engine::testing
