// SimulatedBackend.cpp: the in-memory audio system and its description reader.
#include "platform/coreaudio/SimulatedBackend.h"

#include <fstream>
#include <sstream>

#include "platform/base/Utf.h"

namespace zplatform::coreaudio {

namespace {

std::wstring Wide(const std::string& s) { return zplatform::base::Utf8ToWide(s); }

// Gives what is left after the tokens already read, so names may hold spaces. Leading blanks are
// cut, and so is a trailing carriage return, which keeps names the same in files with CRLF line
// ends. Nothing left gives an empty string.
std::string RestOfLine(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  const size_t start = rest.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  const size_t end = rest.find_last_not_of(" \t\r");
  return rest.substr(start, end - start + 1);
}

// True when part `to` lies downstream of part `from`.
bool Reaches(const TopologyRecord& t, int from, int to) {
  std::vector<int> stack = {from};
  std::vector<bool> seen(t.parts.size(), false);
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    if (at == to) return true;
    if (seen[static_cast<size_t>(at)]) continue;
    seen[static_cast<size_t>(at)] = true;
    for (int next : t.parts[static_cast<size_t>(at)].outgoing) stack.push_back(next);
  }
  return false;
}

}  // namespace

// The thread starts here, and it can start safely only because reporter_ and thread_ are declared
// last: the mutex, the maps and the queue it shares are already built.
SimulatedBackend::SimulatedBackend() : reporter_(std::make_shared<Reporter>()), thread_(Run, reporter_) {}

// From another thread, the join lets Run deliver every queued report while the members still
// exist, because the reports hold a bare pointer to this object. When a report releases the last
// reference, the destructor runs on the reporting thread itself. A thread cannot join itself, so
// it is detached and ends on its own after that report returns.
SimulatedBackend::~SimulatedBackend() {
  const bool fromReport = std::this_thread::get_id() == thread_.get_id();
  {
    zplatform::sys::MutexLock lock(reporter_->mutex);
    reporter_->stopping = true;
    // Let go from inside a report: what is still queued refers to this object and is dropped.
    reporter_->abandoned = fromReport;
  }
  reporter_->changed.notify_all();
  if (fromReport) thread_.detach();
  else thread_.join();
}

// A back-end that fails to parse is dropped whole, so callers never get a half-read description.
// The error string is written only on failure.
std::shared_ptr<SimulatedBackend> SimulatedBackend::FromText(const std::string& text, std::string* error) {
  auto backend = std::make_shared<SimulatedBackend>();
  if (!backend->Parse(text, error)) return nullptr;
  return backend;
}

std::shared_ptr<SimulatedBackend> SimulatedBackend::FromFile(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  return FromText(text.str(), error);
}

// Both endpoints number their parts from 1, which works because local ids are looked up per
// endpoint. Control ids run on across endpoints: the speakers' volumes and mutes take 1 to 5 and
// the line-in's take 6 to 8. Each master line comes after the volume and mute lines of its part,
// as Parse requires.
std::string SimulatedBackend::BuiltInDescription() {
  return R"(endpoint render sim-speakers default Speakers
part 1 Speaker Jack
connector 1 out
part 2 Master Volume
volume 2 -64 0 0.5 -12 -12
mute 2 0
part 3 Sum
part 4 Wave
volume 4 -64 0 0.5 0 0
part 5 Line In
volume 5 -34.5 12 1.5 0 0
mute 5 0
link 4 3
link 5 3
link 3 2
link 2 1
master 2
session 1 0
endpoint capture sim-linein default Line In
part 1 Line In Jack
connector 1 in
part 2 Line Volume
volume 2 -34.5 12 1.5 0 0
mute 2 0
part 3 Sum
part 4 Capture Volume
volume 4 -34.5 12 1.5 0 0
part 5 Recording Multiplexer
selector 5
link 1 2
link 2 3
link 3 4
link 4 5
master 4
)";
}

bool SimulatedBackend::Parse(const std::string& text, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  // Starts at 1 so that 0 stays free to mean "no control".
  ControlId nextControl = 1;
  // Returns false so that a statement can report and leave in one step. The number counts blank
  // and comment lines too, so it matches what an editor shows.
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  zplatform::sys::MutexLock lock(mutex_);
  std::map<unsigned, int> partIndex;  // local id -> index, for the current endpoint
  // The pointer goes into the parts vector of the newest endpoint, so it holds only until another
  // part is added. The statements that use it add none.
  auto part = [&](unsigned localId) REQUIRES(mutex_) -> PartRecord* {
    auto it = partIndex.find(localId);
    if (endpoints_.empty() || it == partIndex.end()) return nullptr;
    return &endpoints_.back().topology.parts[static_cast<size_t>(it->second)];
  };
  while (std::getline(lines, line)) {
    ++number;
    // The cut comes before any word is read, so a name cannot contain '#'.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) continue;
    if (word == "endpoint") {
      std::string flow, id, flags;
      // The flags word is required, with "-" for none; otherwise the first word of the name would
      // be taken as flags.
      if (!(in >> flow >> id >> flags) || (flow != "render" && flow != "capture")) return fail("endpoint <render|capture> <id> <flags> <name>");
      Endpoint e;
      e.record.id = Wide(id);
      e.record.flow = flow == "render" ? Flow::Render : Flow::Capture;
      e.record.name = Wide(RestOfLine(in));
      std::istringstream flagList(flags);
      for (std::string flag; std::getline(flagList, flag, ',');) {
        if (flag == "default") e.isDefault = true;
        else if (flag == "disabled") e.record.state = 2;
        else if (flag == "noname") e.record.nameReadable = false;
        else if (flag == "notopology") e.record.hasTopology = false;
        else if (flag == "nosession") e.record.hasSession = false;
        else if (flag != "-") return fail("unknown flag " + flag);
      }
      // Capture endpoints have no session whatever their flags say.
      if (e.record.flow == Flow::Capture) e.record.hasSession = false;
      endpoints_.push_back(std::move(e));
      // Local ids start afresh, so a later link or volume can only name parts of the new endpoint.
      partIndex.clear();
      continue;
    }
    if (endpoints_.empty()) return fail(word + " before any endpoint");
    Endpoint& e = endpoints_.back();
    unsigned localId = 0;
    if (word == "session") {
      int mute = 0;
      // A level the audio system could never report would reach the notices as a wild percent.
      if (!(in >> e.session.level >> mute) || !(e.session.level >= 0.0f && e.session.level <= 1.0f)) {
        return fail("session <level 0..1> <mute>");
      }
      e.session.mute = mute != 0;
      continue;
    }
    if (!(in >> localId)) return fail(word + " needs a part id");
    if (word == "part") {
      if (partIndex.count(localId)) return fail("part " + std::to_string(localId) + " twice");
      PartRecord p;
      p.localId = localId;
      p.name = Wide(RestOfLine(in));
      // The index is taken before the push, so it is the place the new part is about to fill.
      partIndex[localId] = static_cast<int>(e.topology.parts.size());
      e.topology.parts.push_back(std::move(p));
      continue;
    }
    PartRecord* p = part(localId);
    if (!p) return fail("no part " + std::to_string(localId));
    if (word == "connector") {
      std::string flow;
      if (!(in >> flow) || (flow != "in" && flow != "out")) return fail("connector <id> <in|out> [<connected id>]");
      p->isConnector = true;
      p->flowOut = flow == "out";
      e.topology.connectors.push_back(partIndex[localId]);
      unsigned to = 0;
      // The connected part is optional: when no number follows, connectedTo keeps its default. A
      // part that is named must already be declared.
      if (in >> to) {
        if (!part(to)) return fail("no part " + std::to_string(to));
        p->connectedTo = partIndex[to];
      }
    } else if (word == "link") {
      unsigned to = 0;
      if (!(in >> to) || !part(to)) return fail("link <from> <to> with known parts");
      // The walks follow links to their end, so a loop would never end.
      if (to == localId || Reaches(e.topology, partIndex[to], partIndex[localId])) return fail("link makes a loop");
      // Each link is stored at both ends, so a walk can go upstream or downstream. Keep the two
      // lists in step.
      p->outgoing.push_back(partIndex[to]);
      part(to)->incoming.push_back(partIndex[localId]);
    } else if (word == "volume") {
      ChannelRange range;
      if (!(in >> range.minDb >> range.maxDb >> range.stepDb) || range.minDb >= range.maxDb) return fail("volume <id> <min> <max> <step> [<levels>]");
      Control c;
      // Every channel gets its own copy of the one range. "volume 2 -64 0 0.5 -12 -12" gives two
      // levels of -12 and two equal ranges; with no levels the control has no channels.
      for (float level; in >> level;) {
        c.levels.push_back(level);
        c.ranges.push_back(range);
      }
      p->volume = nextControl++;
      controls_[p->volume] = std::move(c);
    } else if (word == "mute") {
      int muted = 0;
      if (!(in >> muted)) return fail("mute <id> <0|1>");
      Control c;
      c.isMute = true;
      c.muted = muted != 0;
      p->mute = nextControl++;
      controls_[p->mute] = std::move(c);
    } else if (word == "selector") {
      p->inputSelector = true;
    } else if (word == "master") {
      // Copies the ids as they stand now, so volume or mute lines for this part that come later
      // would not be picked up.
      e.record.masterVolume = p->volume;
      e.record.masterMute = p->mute;
    } else {
      return fail("unknown statement " + word);
    }
  }
  return true;
}

// The caller holds mutex_ and uses the result under that same lock. If two endpoints share an id,
// the first one described is found.
SimulatedBackend::Endpoint* SimulatedBackend::Find(const std::wstring& id) {
  for (Endpoint& e : endpoints_) {
    if (e.record.id == id) return &e;
  }
  return nullptr;
}

std::vector<EndpointRecord> SimulatedBackend::Endpoints() {
  zplatform::sys::MutexLock lock(mutex_);
  std::vector<EndpointRecord> out;
  for (const Endpoint& e : endpoints_) out.push_back(e.record);
  return out;
}

std::optional<std::wstring> SimulatedBackend::DefaultEndpoint(Flow flow) {
  zplatform::sys::MutexLock lock(mutex_);
  for (const Endpoint& e : endpoints_) {
    if (e.isDefault && e.record.flow == flow) return e.record.id;
  }
  return std::nullopt;
}

bool SimulatedBackend::Topology(const std::wstring& endpointId, TopologyRecord* out) {
  zplatform::sys::MutexLock lock(mutex_);
  Endpoint* e = Find(endpointId);
  if (!e || !e->record.hasTopology) return false;
  *out = e->topology;
  return true;
}

bool SimulatedBackend::ChannelRanges(ControlId volume, std::vector<ChannelRange>* out) {
  zplatform::sys::MutexLock lock(mutex_);
  auto it = controls_.find(volume);
  // Volumes and mutes share one id space, so the kind is checked as well as the id. On failure
  // *out is left as it was.
  if (it == controls_.end() || it->second.isMute || it->second.broken) return false;
  *out = it->second.ranges;
  return true;
}

bool SimulatedBackend::Levels(ControlId volume, std::vector<float>* dbOut) {
  zplatform::sys::MutexLock lock(mutex_);
  auto it = controls_.find(volume);
  if (it == controls_.end() || it->second.isMute || it->second.broken) return false;
  *dbOut = it->second.levels;
  return true;
}

// The number of levels must equal the number of channels, or nothing changes and nothing is
// reported. Setting the values already in place still queues a report.
bool SimulatedBackend::SetLevels(ControlId volume, const std::vector<float>& db) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    auto it = controls_.find(volume);
    if (it == controls_.end() || it->second.isMute || it->second.broken || db.size() != it->second.levels.size()) return false;
    it->second.levels = db;
  }
  // Queued after mutex_ is released, so the two locks are never held together. The report carries
  // only the id, not the levels.
  Queue([this, volume] { ReportControl(volume); });
  return true;
}

bool SimulatedBackend::Mute(ControlId mute, bool* out) {
  zplatform::sys::MutexLock lock(mutex_);
  auto it = controls_.find(mute);
  if (it == controls_.end() || !it->second.isMute || it->second.broken) return false;
  *out = it->second.muted;
  return true;
}

bool SimulatedBackend::SetMute(ControlId mute, bool value) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    auto it = controls_.find(mute);
    if (it == controls_.end() || !it->second.isMute || it->second.broken) return false;
    it->second.muted = value;
  }
  Queue([this, mute] { ReportControl(mute); });
  return true;
}

bool SimulatedBackend::Session(const std::wstring& endpointId, SessionState* out) {
  zplatform::sys::MutexLock lock(mutex_);
  Endpoint* e = Find(endpointId);
  if (!e || !e->record.hasSession) return false;
  *out = e->session;
  return true;
}

bool SimulatedBackend::SetSessionElsewhere(const std::wstring& endpointId, const SessionState& state) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    Endpoint* e = Find(endpointId);
    if (!e || !e->record.hasSession) return false;
    e->session = state;
  }
  // The state is copied into the report, so two quick changes are reported with their own values,
  // unlike control reports.
  Queue([this, endpointId, state] { ReportSession(endpointId, state); });
  return true;
}

// Reads the current pair first so that the mute survives a change of level; SetSessionMute does
// the same for the level. Storing through SetSessionElsewhere means our own changes are reported
// the same way as other programs' changes.
bool SimulatedBackend::SetSessionLevel(const std::wstring& endpointId, float level) {
  SessionState state;
  if (!Session(endpointId, &state)) return false;
  state.level = level;
  return SetSessionElsewhere(endpointId, state);
}

bool SimulatedBackend::SetSessionMute(const std::wstring& endpointId, bool mute) {
  SessionState state;
  if (!Session(endpointId, &state)) return false;
  state.mute = mute;
  return SetSessionElsewhere(endpointId, state);
}

// Gives 0 for an unknown endpoint or part as well as for a part without a volume.
ControlId SimulatedBackend::VolumeOf(const std::wstring& endpointId, unsigned localId) {
  zplatform::sys::MutexLock lock(mutex_);
  if (Endpoint* e = Find(endpointId)) {
    for (const PartRecord& p : e->topology.parts) {
      if (p.localId == localId) return p.volume;
    }
  }
  return 0;
}

ControlId SimulatedBackend::MuteOf(const std::wstring& endpointId, unsigned localId) {
  zplatform::sys::MutexLock lock(mutex_);
  if (Endpoint* e = Find(endpointId)) {
    for (const PartRecord& p : e->topology.parts) {
      if (p.localId == localId) return p.mute;
    }
  }
  return 0;
}

// Lasts for the life of the back-end and queues no report. The id can still be looked up, but
// reads and writes of it return false.
void SimulatedBackend::Break(ControlId control) {
  zplatform::sys::MutexLock lock(mutex_);
  if (auto it = controls_.find(control); it != controls_.end()) it->second.broken = true;
}

void SimulatedBackend::Queue(std::function<void()> report) {
  {
    zplatform::sys::MutexLock lock(reporter_->mutex);
    reporter_->queue.push_back(std::move(report));
  }
  // The reporting thread and Settle wait on the same condition, so all are woken; waking just one
  // could pick a Settle caller and leave the report undelivered.
  reporter_->changed.notify_all();
}

void SimulatedBackend::Settle() {
  zplatform::sys::MutexLock lock(reporter_->mutex);
  // An empty queue is not enough, since a report is taken off before it runs; busy covers that
  // last one. Call this from outside a report, because busy stays true until the report returns.
  reporter_->changed.wait(lock.Native(),
                          [this]() REQUIRES(reporter_->mutex) { return reporter_->queue.empty() && !reporter_->busy; });
}

// Holds its own reference to the Reporter, so the mutex and queue outlive a back-end that is
// destroyed during a report.
void SimulatedBackend::Run(std::shared_ptr<Reporter> r) {
  zplatform::sys::MutexLock lock(r->mutex);
  for (;;) {
    r->changed.wait(lock.Native(), [&]() REQUIRES(r->mutex) { return r->stopping || !r->queue.empty(); });
    // On a plain stop with two reports queued, both still run and the third pass returns. When
    // abandoned, it returns at once and leaves the rest undelivered.
    if (r->abandoned || r->queue.empty()) return;  // stopping with nothing left to report
    auto report = std::move(r->queue.front());
    r->queue.pop_front();
    r->busy = true;
    // The report runs unlocked so that it may change a control, which queues again, or release the
    // back-end, whose destructor takes this mutex.
    lock.unlock();
    report();
    lock.lock();
    r->busy = false;
    // Wakes Settle, which may be waiting for busy to clear.
    r->changed.notify_all();
  }
}

}  // namespace zplatform::coreaudio
