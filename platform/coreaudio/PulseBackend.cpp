// PulseBackend.cpp: sinks and sources of a PulseAudio server as endpoints, through libpulse's
// threaded mainloop. Callers' calls lock the mainloop, start an operation and wait for it;
// the server's change events are compared with what was last reported and reported anew.
#include "platform/coreaudio/PulseBackend.h"

#if defined(ZANTI_HAVE_PULSE)

#include <pulse/pulseaudio.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "platform/base/Utf.h"

namespace zplatform::coreaudio {

namespace {

// Levels raises anything lower to this value and SetLevels writes PA_VOLUME_MUTED for it, so a
// silent channel reads as -96 and setting it back keeps it silent.
constexpr float kFloorDb = -96.0f;  // the bottom of every range; the server's silence sits here
// An endpoint id is one of these prefixes followed by the server's own name for the device.
// State::Endpoint tells sinks from sources by the prefix, and the session methods turn away ids
// without the sink one.
const std::wstring kSinkPrefix = L"pulse:sink:";
const std::wstring kSourcePrefix = L"pulse:source:";

// Control ids: the device index shifted up, the low bits saying which control.
enum Kind : uint32_t { kSinkVolume = 1, kSinkMute = 2, kSourceVolume = 5, kSourceMute = 6 };
// Sink 5's mute switch is (5 << 3) | 2 = 42; IndexOf gives 42 >> 3 = 5 and KindOf gives 42 & 7 =
// 2. The kinds must fit in three bits, and the index must stay below 2^29 to survive the shift.
ControlId MakeId(uint32_t index, Kind kind) { return (index << 3) | kind; }
uint32_t IndexOf(ControlId id) { return id >> 3; }
uint32_t KindOf(ControlId id) { return id & 7u; }
bool IsSinkKind(uint32_t k) { return k == kSinkVolume || k == kSinkMute; }

// A copy of what the server said about one device. libpulse's own info structures are valid only
// during the callback, so the strings and volumes are copied out before it returns.
struct DeviceInfo {
  bool sink = true;
  uint32_t index = 0;
  std::string name;
  std::wstring description;
  // The active port's description, or the device's own where it has no active port or the port has
  // no description.
  std::wstring partName;
  pa_cvolume volume{};
  pa_channel_map map{};
  bool mute = false;
};

// The program's own streams: sink inputs whose client runs in this process.
bool IsOurs(const pa_sink_input_info* i) {
  // A stream without a property list or without a process id property counts as someone else's.
  const char* pid = i && i->proplist ? pa_proplist_gets(i->proplist, PA_PROP_APPLICATION_PROCESS_ID) : nullptr;
  return pid && std::to_string(getpid()) == pid;
}

// The loudest channel stands for the whole stream, with PA_VOLUME_NORM as 1.0. Channels at 32768
// and 49152 give 49152 / 65536 = 0.75, and a stream amplified above the norm is capped at 1.0.
SessionState SessionOfInput(const pa_sink_input_info* i) {
  SessionState s;
  s.level = std::min(1.0f, static_cast<float>(pa_cvolume_max(&i->volume)) / static_cast<float>(PA_VOLUME_NORM));
  s.mute = i->mute != 0;
  return s;
}

// The tolerance absorbs the rounding to the server's integer volumes: 0.3 is sent as 19661 and
// comes back as about 0.300003. Without it, the echo of our own change could pass for somebody
// else's.
bool SameSession(const SessionState& a, const SessionState& b) {
  return a.mute == b.mute && std::fabs(a.level - b.level) < 0.002f;
}

std::wstring Wide(const char* s) { return s ? zplatform::base::Utf8ToWide(s) : std::wstring(); }

// pa_sink_info and pa_source_info are separate types but name the fields used here alike, so one
// template reads both. The pointer must not be null, which is why callbacks look at eol first.
template <class Info>
DeviceInfo FromInfo(const Info* i, bool sink) {
  DeviceInfo d;
  d.sink = sink;
  d.index = i->index;
  d.name = i->name ? i->name : "";
  d.description = Wide(i->description);
  d.partName = i->active_port && i->active_port->description ? Wide(i->active_port->description) : d.description;
  d.volume = i->volume;
  d.map = i->channel_map;
  d.mute = i->mute != 0;
  return d;
}

}  // namespace

// Shared by callers' threads and the mainloop thread. libpulse holds the mainloop lock while it
// dispatches callbacks, so the callbacks below touch these members without locking, while callers
// must lock first.
struct PulseBackend::State {
  // Callbacks that report check this first, as they can still run after the back-end has let go of
  // the state.
  PulseBackend* owner = nullptr;                  // null once the back-end is gone
  pa_threaded_mainloop* loop = nullptr;
  pa_context* context = nullptr;
  bool timedOut = false;                        // under the mainloop lock
  std::map<uint32_t, DeviceInfo> reportedSinks;    // mainloop thread: what was last reported
  std::map<uint32_t, DeviceInfo> reportedSources;  // mainloop thread
  // The program's session per sink (by index), under the mainloop lock: the level and mute
  // its streams get. Absent: full level, not muted, as a new session starts.
  std::map<uint32_t, SessionState> sessions;
  std::map<uint32_t, std::string> sinkNames;  // under the mainloop lock: for session reports
  std::set<uint32_t> knownInputs;             // mainloop thread: our streams already seen

  // Runs one operation and waits for its callback; false when the server is gone or when
  // called from the mainloop thread itself (a report's receiver must not call back).
  template <class Start>
  bool Run(Start start) {
    // The reply is dispatched by the mainloop thread, so waiting for it on that same thread would
    // never end.
    if (pa_threaded_mainloop_in_thread(loop)) return false;
    pa_threaded_mainloop_lock(loop);
    bool ok = false;
    if (pa_context_get_state(context) == PA_CONTEXT_READY) {
      // Null when the operation could not be started; ok then stays false. The wait gives up the
      // lock while it sleeps and can be woken by a signal meant for something else, hence the loop
      // around it.
      if (pa_operation* op = start()) {
        while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(loop);
        // When the connection is lost, OnContextState signals and the pending operation is
        // cancelled rather than done, so the caller gets false instead of hanging.
        ok = pa_operation_get_state(op) == PA_OPERATION_DONE;
        // Still under the lock, since libpulse objects may not be used from two threads at once.
        pa_operation_unref(op);
      }
    }
    pa_threaded_mainloop_unlock(loop);
    return ok;
  }

  // These result structures live on the caller's stack and are filled by the callbacks. That works
  // because Run does not return while the operation is still running.
  struct ListResult {
    State* state;
    std::vector<DeviceInfo> devices;
  };
  struct OneResult {
    State* state;
    // Stays false when the server has no such device: the callback then gets only the closing
    // call, although the operation itself counts as done.
    bool found = false;
    DeviceInfo device;
  };
  struct SuccessResult {
    State* state;
    bool success = false;
  };

  // Called once per sink with eol 0 and then once more with eol nonzero, at the end or on an
  // error. There is no sink to read in that last call; it only wakes the waiting Run.
  static void OnSinkList(pa_context*, const pa_sink_info* i, int eol, void* u) {
    auto* r = static_cast<ListResult*>(u);
    if (eol) pa_threaded_mainloop_signal(r->state->loop, 0);
    else r->devices.push_back(FromInfo(i, true));
  }
  // Sources that monitor a sink are left out: they carry that sink's output, not a recording
  // device's input.
  static void OnSourceList(pa_context*, const pa_source_info* i, int eol, void* u) {
    auto* r = static_cast<ListResult*>(u);
    if (eol) pa_threaded_mainloop_signal(r->state->loop, 0);
    else if (i->monitor_of_sink == PA_INVALID_INDEX) r->devices.push_back(FromInfo(i, false));
  }
  static void OnSinkOne(pa_context*, const pa_sink_info* i, int eol, void* u) {
    auto* r = static_cast<OneResult*>(u);
    if (eol) {
      pa_threaded_mainloop_signal(r->state->loop, 0);
    } else {
      r->found = true;
      r->device = FromInfo(i, true);
    }
  }
  static void OnSourceOne(pa_context*, const pa_source_info* i, int eol, void* u) {
    auto* r = static_cast<OneResult*>(u);
    if (eol) {
      pa_threaded_mainloop_signal(r->state->loop, 0);
    } else {
      r->found = true;
      r->device = FromInfo(i, false);
    }
  }
  // An operation can be done and still have been refused by the server, so the answer is kept
  // apart from Run's own result.
  static void OnSuccess(pa_context*, int success, void* u) {
    auto* r = static_cast<SuccessResult*>(u);
    r->success = success != 0;
    pa_threaded_mainloop_signal(r->state->loop, 0);
  }

  // Asks the server afresh rather than using the reported maps. On failure out is left as it was.
  bool Device(bool sink, uint32_t index, DeviceInfo* out) {
    OneResult r{this, false, {}};
    const bool ok = Run([&] {
      return sink ? pa_context_get_sink_info_by_index(context, index, OnSinkOne, &r)
                  : pa_context_get_source_info_by_index(context, index, OnSourceOne, &r);
    });
    if (!ok || !r.found) return false;
    *out = r.device;
    return true;
  }
  bool DeviceByName(bool sink, const std::string& name, DeviceInfo* out) {
    OneResult r{this, false, {}};
    const bool ok = Run([&] {
      return sink ? pa_context_get_sink_info_by_name(context, name.c_str(), OnSinkOne, &r)
                  : pa_context_get_source_info_by_name(context, name.c_str(), OnSourceOne, &r);
    });
    if (!ok || !r.found) return false;
    *out = r.device;
    return true;
  }
  // The device behind a control id of the wanted kind (a volume, or a mute switch).
  bool DeviceOf(ControlId id, bool mute, DeviceInfo* out) {
    const uint32_t k = KindOf(id);
    // Rejects an id of the wrong kind before the server is asked: 42 (sink 5, mute) is accepted
    // with mute true and refused with mute false.
    const bool known = mute ? (k == kSinkMute || k == kSourceMute) : (k == kSinkVolume || k == kSourceVolume);
    return known && Device(IsSinkKind(k), IndexOf(id), out);
  }
  // The device an endpoint id names.
  bool Endpoint(const std::wstring& id, DeviceInfo* out) {
    // "pulse:source:mic" becomes a lookup of the source "mic"; an id with neither prefix fails
    // without a server call.
    const bool sink = id.starts_with(kSinkPrefix);
    if (!sink && !id.starts_with(kSourcePrefix)) return false;
    const std::wstring name = id.substr(sink ? kSinkPrefix.size() : kSourcePrefix.size());
    return DeviceByName(sink, zplatform::base::WideToUtf8(name), out);
  }
  // True only when the server both answered and accepted. The caller must not hold the mainloop
  // lock, because Run takes it and waits on it.
  bool SetVolume(bool sink, uint32_t index, const pa_cvolume& v) {
    SuccessResult r{this};
    const bool ok = Run([&] {
      return sink ? pa_context_set_sink_volume_by_index(context, index, &v, OnSuccess, &r)
                  : pa_context_set_source_volume_by_index(context, index, &v, OnSuccess, &r);
    });
    return ok && r.success;
  }
  bool SetMute(bool sink, uint32_t index, bool mute) {
    SuccessResult r{this};
    const bool ok = Run([&] {
      return sink ? pa_context_set_sink_mute_by_index(context, index, mute, OnSuccess, &r)
                  : pa_context_set_source_mute_by_index(context, index, mute, OnSuccess, &r);
    });
    return ok && r.success;
  }

  // --- the program's session: its own sink inputs ---
  struct InputList {
    State* state;
    uint32_t sink;
    // The channel count is kept because a volume sent to a stream has to cover that stream's
    // channels.
    std::vector<std::pair<uint32_t, uint8_t>> inputs;  // index, channels
  };
  static void OnInputList(pa_context*, const pa_sink_input_info* i, int eol, void* u) {
    auto* r = static_cast<InputList*>(u);
    if (eol) pa_threaded_mainloop_signal(r->state->loop, 0);
    else if (i->sink == r->sink && IsOurs(i)) r->inputs.emplace_back(i->index, i->volume.channels);
  }
  // Puts the stored session of a sink on each of our streams there.
  bool ApplySession(uint32_t sink) {
    InputList list{this, sink, {}};
    // Without the list nothing is applied. An empty list is a success: the stored session then
    // waits for the streams to come.
    if (!Run([&] { return pa_context_get_sink_input_info_list(context, OnInputList, &list); })) return false;
    pa_threaded_mainloop_lock(loop);
    // Copied under the lock, since OnInputEvent may change the entry on the mainloop thread while
    // the streams are being set.
    const SessionState session = sessions[sink];
    // Released before the calls below, as each Run takes the lock itself and waits for the
    // mainloop thread.
    pa_threaded_mainloop_unlock(loop);
    bool ok = true;
    for (const auto& input : list.inputs) {
      const auto index = input.first;  // a plain copy: older compilers cannot capture bindings
      const auto channels = input.second;
      pa_cvolume v;
      // Every channel gets the same volume, so 0.5 becomes 32768 on each and any balance between
      // them is lost.
      pa_cvolume_set(&v, channels, static_cast<pa_volume_t>(std::lround(std::clamp(session.level, 0.0f, 1.0f) * PA_VOLUME_NORM)));
      SuccessResult volume{this}, mute{this};
      // The &= does not short-circuit, so a stream that fails, perhaps because it has just ended,
      // makes the result false but does not keep the others from being set.
      ok &= Run([&] { return pa_context_set_sink_input_volume(context, index, &v, OnSuccess, &volume); }) && volume.success;
      ok &= Run([&] { return pa_context_set_sink_input_mute(context, index, session.mute, OnSuccess, &mute); }) &&
            mute.success;
    }
    return ok;
  }
  // A session report from the mainloop thread, as the server's own changes come.
  struct SessionReport {
    State* state;
    std::wstring endpoint;
    SessionState session;
  };
  // Call with the mainloop lock held. The endpoint id and session are copied now, while the report
  // is made in a later turn of the mainloop, after the caller has let go of the lock.
  void ReportLater(uint32_t sink) {
    auto* r = new SessionReport{this, kSinkPrefix + Wide(sinkNames[sink].c_str()), sessions[sink]};
    pa_mainloop_api_once(
        pa_threaded_mainloop_get_api(loop),
        [](pa_mainloop_api*, void* u) {
          // Frees the report whether or not there is still an owner to tell.
          std::unique_ptr<SessionReport> report(static_cast<SessionReport*>(u));
          if (report->state->owner) report->state->owner->ReportSession(report->endpoint, report->session);
        },
        r);
  }
  // Handles one new or changed stream. With no session stored, a new stream is ignored while a
  // known one's values start the session. With one stored, equal values end the matter, a new
  // stream is given the session's values, and a known stream's differing values replace the
  // session. Only the cases that store new values go on to the report at the end.
  static void OnInputEvent(pa_context* c, const pa_sink_input_info* i, int eol, void* u) {
    if (eol || !i || !IsOurs(i)) return;
    auto* s = static_cast<State*>(u);
    // True the first time this stream index is seen, until OnEvent drops the index when the stream
    // is removed.
    const bool fresh = s->knownInputs.insert(i->index).second;
    auto it = s->sessions.find(i->sink);
    const SessionState now = SessionOfInput(i);
    if (it == s->sessions.end()) {
      if (fresh) return;  // a stream of a session nobody set yet
      s->sessions[i->sink] = now;
    } else if (SameSession(it->second, now)) {
      // This also ends the echo of ApplySession: the session was stored before the streams were
      // set, so the resulting event matches it and is not reported twice.
      return;
    } else if (fresh) {
      // A new stream takes the session's level and mute.
      pa_cvolume v;
      pa_cvolume_set(&v, i->volume.channels, static_cast<pa_volume_t>(std::lround(it->second.level * PA_VOLUME_NORM)));
      // Run cannot be used on this thread, so the request is sent without waiting. Releasing the
      // operation does not cancel it.
      if (pa_operation* op = pa_context_set_sink_input_volume(c, i->index, &v, nullptr, nullptr)) pa_operation_unref(op);
      if (pa_operation* op = pa_context_set_sink_input_mute(c, i->index, it->second.mute, nullptr, nullptr))
        pa_operation_unref(op);
      return;
    } else {
      it->second = now;  // another program changed our stream
    }
    if (s->owner) s->owner->ReportSession(kSinkPrefix + Wide(s->sinkNames[i->sink].c_str()), now);
  }

  // --- change events (mainloop thread) ---
  static void OnContextState(pa_context*, void* u) { pa_threaded_mainloop_signal(static_cast<State*>(u)->loop, 0); }
  // Wakes the wait in Connect; the flag tells it that the time ran out rather than that the
  // context changed state.
  static void OnTimeout(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* u) {
    auto* s = static_cast<State*>(u);
    s->timedOut = true;
    pa_threaded_mainloop_signal(s->loop, 0);
  }
  // An event carries only a kind and an index, so the current values are fetched with a second
  // request and handled in its callback. New and changed objects take the same way.
  static void OnEvent(pa_context* c, pa_subscription_event_type_t t, uint32_t index, void* u) {
    const auto facility = t & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const auto type = t & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    if (type == PA_SUBSCRIPTION_EVENT_REMOVE) {
      // Forgotten so that a later stream given the same index counts as new and receives the
      // session's values.
      if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT) static_cast<State*>(u)->knownInputs.erase(index);
      return;
    }
    if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT) {
      if (pa_operation* op = pa_context_get_sink_input_info(c, index, OnInputEvent, u)) pa_operation_unref(op);
    } else if (facility == PA_SUBSCRIPTION_EVENT_SINK) {
      if (pa_operation* op = pa_context_get_sink_info_by_index(c, index, OnSinkEvent, u)) pa_operation_unref(op);
    } else if (facility == PA_SUBSCRIPTION_EVENT_SOURCE) {
      if (pa_operation* op = pa_context_get_source_info_by_index(c, index, OnSourceEvent, u)) pa_operation_unref(op);
    }
  }
  static void OnSinkEvent(pa_context*, const pa_sink_info* i, int eol, void* u) {
    if (!eol && i) static_cast<State*>(u)->Compare(FromInfo(i, true));
  }
  static void OnSourceEvent(pa_context*, const pa_source_info* i, int eol, void* u) {
    if (!eol && i && i->monitor_of_sink == PA_INVALID_INDEX) static_cast<State*>(u)->Compare(FromInfo(i, false));
  }
  // Finds out which control changed, since the server's event says only that the device did. If
  // sink 5 is muted and its volume stays the same, the one report is for control 42.
  void Compare(const DeviceInfo& now) {
    auto& reported = now.sink ? reportedSinks : reportedSources;
    auto it = reported.find(now.index);
    const bool known = it != reported.end();
    const bool volumeChanged = !known || !pa_cvolume_equal(&it->second.volume, &now.volume);
    const bool muteChanged = !known || it->second.mute != now.mute;
    // Both comparisons must come before this line, as it overwrites the entry they read.
    reported[now.index] = now;
    // Kept up to date because session reports build the endpoint id from this name.
    if (now.sink) sinkNames[now.index] = now.name;
    if (!known || !owner) return;  // a new device: nothing was reported about it yet
    if (volumeChanged) owner->ReportControl(MakeId(now.index, now.sink ? kSinkVolume : kSourceVolume));
    if (muteChanged) owner->ReportControl(MakeId(now.index, now.sink ? kSinkMute : kSourceMute));
  }
};

PulseBackend::PulseBackend() : state_(std::make_unique<State>()) { state_->owner = this; }

PulseBackend::~PulseBackend() {
  State& s = *state_;
  // A report's receiver may drop the last reference to the back-end, which brings the destructor
  // onto the mainloop thread.
  if (s.loop && pa_threaded_mainloop_in_thread(s.loop)) {
    // Let go from inside one of its own reports: the loop cannot stop itself here, so the
    // connection is left to the process's end rather than torn down under the running loop.
    pa_context_set_subscribe_callback(s.context, nullptr, nullptr);
    pa_context_set_state_callback(s.context, nullptr, nullptr);
    // Requests already under way still hold a pointer to the state, so it is released below, not
    // deleted, and a null owner keeps them from reporting.
    s.owner = nullptr;
    (void)state_.release();
    return;
  }
  if (s.loop) {
    // Called without the lock, since stopping waits for the thread to finish and the thread needs
    // the lock for that. Afterwards no callback can run, so the rest needs no locking.
    pa_threaded_mainloop_stop(s.loop);
    // Null when Connect gave up before it had a context.
    if (s.context) {
      pa_context_disconnect(s.context);
      pa_context_unref(s.context);
    }
    // Last, because the context was built on this loop's interface.
    pa_threaded_mainloop_free(s.loop);
  }
}

// Returns a back-end only once the server is ready and the starting state has been read. On the
// early returns the destructor cleans up, which is why it copes with a missing loop or context.
std::shared_ptr<PulseBackend> PulseBackend::Connect(const char* server, int timeoutMs) {
  std::shared_ptr<PulseBackend> b(new PulseBackend());
  State& s = *b->state_;
  s.loop = pa_threaded_mainloop_new();
  if (!s.loop) return nullptr;
  s.context = pa_context_new(pa_threaded_mainloop_get_api(s.loop), "ZantiQuorvane audio");
  if (!s.context) return nullptr;
  pa_context_set_state_callback(s.context, State::OnContextState, &s);
  pa_context_set_subscribe_callback(s.context, State::OnEvent, &s);
  // Locked before the thread starts, so no state change can slip in between reading the state and
  // waiting for the next one.
  pa_threaded_mainloop_lock(s.loop);
  bool ready = false;
  if (pa_context_connect(s.context, server, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 && pa_threaded_mainloop_start(s.loop) >= 0) {
    // The timer counts in microseconds: a timeout of 2000 ms is 2,000,000.
    pa_time_event* timer = pa_context_rttime_new(s.context, pa_rtclock_now() + static_cast<pa_usec_t>(timeoutMs) * 1000, State::OnTimeout, &s);
    for (;;) {
      const pa_context_state_t st = pa_context_get_state(s.context);
      if (st == PA_CONTEXT_READY) {
        ready = true;
        break;
      }
      // A failed or terminated context will not become ready, so there is no point in waiting out
      // the timer.
      if (!PA_CONTEXT_IS_GOOD(st) || s.timedOut) break;
      pa_threaded_mainloop_wait(s.loop);
    }
    // Freed under the lock, so it cannot fire once the wait is over.
    if (timer) pa_threaded_mainloop_get_api(s.loop)->time_free(timer);
  }
  if (ready) {
    const auto mask = static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                                                          PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SINK_INPUT);
    if (pa_operation* op = pa_context_subscribe(s.context, mask, nullptr, nullptr)) pa_operation_unref(op);
  }
  // Endpoints and Endpoint below go through Run, which must be able to take the lock and wait.
  pa_threaded_mainloop_unlock(s.loop);
  if (!ready) return nullptr;
  // What the events are compared with; taken on the mainloop thread's side of the lock.
  for (const EndpointRecord& e : b->Endpoints()) {
    DeviceInfo d;
    // Looked up again because an endpoint record has no volume or mute state to compare with. A
    // device that has gone in the meantime is skipped.
    if (!s.Endpoint(e.id, &d)) continue;
    // The mainloop thread is already running and may be handling events that use the same maps.
    pa_threaded_mainloop_lock(s.loop);
    (d.sink ? s.reportedSinks : s.reportedSources)[d.index] = d;
    if (d.sink) s.sinkNames[d.index] = d.name;
    pa_threaded_mainloop_unlock(s.loop);
  }
  return b;
}

// Sinks come first, then sources. Each query stands alone: if one fails, its devices are absent
// and the other's are still listed.
std::vector<EndpointRecord> PulseBackend::Endpoints() {
  State& s = *state_;
  State::ListResult sinks{&s, {}}, sources{&s, {}};
  s.Run([&] { return pa_context_get_sink_info_list(s.context, State::OnSinkList, &sinks); });
  s.Run([&] { return pa_context_get_source_info_list(s.context, State::OnSourceList, &sources); });
  std::vector<EndpointRecord> out;
  for (const auto* list : {&sinks.devices, &sources.devices}) {
    for (const DeviceInfo& d : *list) {
      EndpointRecord r;
      // The id holds the device's name while the control ids hold its index, so every use of an
      // endpoint id goes through a lookup by name.
      r.id = (d.sink ? kSinkPrefix : kSourcePrefix) + Wide(d.name.c_str());
      r.flow = d.sink ? Flow::Render : Flow::Capture;
      r.name = d.description;
      // A session is made of the program's sink inputs, so a source has none.
      r.hasSession = d.sink;
      r.masterVolume = MakeId(d.index, d.sink ? kSinkVolume : kSourceVolume);
      r.masterMute = MakeId(d.index, d.sink ? kSinkMute : kSourceMute);
      out.push_back(std::move(r));
    }
  }
  return out;
}

// One reply names both defaults, and the flow picks between them. Nothing is returned when the
// request fails or the server names no default.
std::optional<std::wstring> PulseBackend::DefaultEndpoint(Flow flow) {
  State& s = *state_;
  struct Result {
    State* state;
    std::string sink, source;
  } r{&s, {}, {}};
  const bool ok = s.Run([&] {
    return pa_context_get_server_info(
        s.context,
        [](pa_context*, const pa_server_info* i, void* u) {
          auto* res = static_cast<Result*>(u);
          if (i && i->default_sink_name) res->sink = i->default_sink_name;
          if (i && i->default_source_name) res->source = i->default_source_name;
          // This callback has no closing call, so it signals at once, even when i is null after an
          // error; otherwise Run would go on waiting.
          pa_threaded_mainloop_signal(res->state->loop, 0);
        },
        &r);
  });
  const std::string& name = flow == Flow::Render ? r.sink : r.source;
  if (!ok || name.empty()) return std::nullopt;
  return (flow == Flow::Render ? kSinkPrefix : kSourcePrefix) + Wide(name.c_str());
}

bool PulseBackend::Topology(const std::wstring& endpointId, TopologyRecord* out) {
  DeviceInfo d;
  if (!state_->Endpoint(endpointId, &d)) return false;
  TopologyRecord t;
  PartRecord jack, line;
  jack.localId = 1;
  jack.name = d.description;
  jack.isConnector = true;
  line.localId = 2;
  line.name = d.partName;
  line.volume = MakeId(d.index, d.sink ? kSinkVolume : kSourceVolume);
  if (d.sink) {
    // Render: the line volume feeds a mute switch that feeds the jack where sound leaves.
    // Separate parts, since a render walk takes only the volume of a part that has both.
    PartRecord mute;
    mute.localId = 3;
    mute.name = d.partName;
    mute.mute = MakeId(d.index, kSinkMute);
    jack.flowOut = true;
    // Position 2 is the mute part, whose own input is position 1, the line: sound runs line, mute,
    // jack.
    jack.incoming = {2};
    mute.outgoing = {0};
    mute.incoming = {1};
    line.outgoing = {2};
    t.parts = {jack, line, mute};
  } else {
    // Capture: sound enters at the jack and passes the line part with its volume and mute.
    line.mute = MakeId(d.index, kSourceMute);
    jack.flowOut = false;
    // The other way round from render: the jack feeds position 1, the line, which ends the path.
    jack.outgoing = {1};
    line.incoming = {0};
    t.parts = {jack, line};
  }
  // Position 0, the jack, is the only connector in both layouts.
  t.connectors = {0};
  *out = std::move(t);
  return true;
}

bool PulseBackend::ChannelRanges(ControlId volume, std::vector<ChannelRange>* out) {
  DeviceInfo d;
  if (!state_->DeviceOf(volume, false, &d)) return false;
  // The same range for each channel; the device is read only to check the id and learn its channel
  // count.
  out->assign(d.volume.channels, ChannelRange{kFloorDb, 0.0f, 0.0f});
  return true;
}

bool PulseBackend::Levels(ControlId volume, std::vector<float>* dbOut) {
  DeviceInfo d;
  if (!state_->DeviceOf(volume, false, &d)) return false;
  dbOut->clear();
  for (uint8_t c = 0; c < d.volume.channels; ++c) {
    // libpulse's decibel value for a muted channel lies far below the floor and is raised to it,
    // while PA_VOLUME_NORM reads as 0 dB.
    dbOut->push_back(std::max(kFloorDb, static_cast<float>(pa_sw_volume_to_dB(d.volume.values[c]))));
  }
  return true;
}

bool PulseBackend::SetLevels(ControlId volume, const std::vector<float>& db) {
  DeviceInfo d;
  // Needs exactly one level per channel; a list of any other length changes nothing.
  if (!state_->DeviceOf(volume, false, &d) || db.size() != d.volume.channels) return false;
  pa_cvolume v = d.volume;
  // -96 or lower is sent as true silence instead of a very small volume, and 0 dB becomes
  // PA_VOLUME_NORM.
  for (uint8_t c = 0; c < v.channels; ++c) v.values[c] = db[c] <= kFloorDb ? PA_VOLUME_MUTED : pa_sw_volume_from_dB(db[c]);
  return state_->SetVolume(d.sink, d.index, v);
}

bool PulseBackend::Mute(ControlId mute, bool* out) {
  DeviceInfo d;
  if (!state_->DeviceOf(mute, true, &d)) return false;
  *out = d.mute;
  return true;
}

bool PulseBackend::SetMute(ControlId mute, bool value) {
  const uint32_t k = KindOf(mute);
  // The id already holds the index, so unlike the volume setter this needs no device lookup first.
  // A device that has gone shows up as the server's refusal.
  if (k != kSinkMute && k != kSourceMute) return false;
  return state_->SetMute(IsSinkKind(k), IndexOf(mute), value);
}

bool PulseBackend::Session(const std::wstring& endpointId, SessionState* out) {
  DeviceInfo d;
  if (!endpointId.starts_with(kSinkPrefix) || !state_->Endpoint(endpointId, &d)) return false;
  State& s = *state_;
  // Taken only after the endpoint lookup, which waits for the server and so must not run under the
  // lock.
  pa_threaded_mainloop_lock(s.loop);
  auto it = s.sessions.find(d.index);
  *out = it == s.sessions.end() ? SessionState{} : it->second;
  pa_threaded_mainloop_unlock(s.loop);
  return true;
}

// The session is the program's streams on the sink (their sink inputs), never the sink itself.
bool PulseBackend::SetSessionLevel(const std::wstring& endpointId, float level) {
  DeviceInfo d;
  if (!endpointId.starts_with(kSinkPrefix) || !state_->Endpoint(endpointId, &d)) return false;
  State& s = *state_;
  pa_threaded_mainloop_lock(s.loop);
  // The value is stored and its report queued before any stream is touched, so OnInputEvent finds
  // the resulting events equal to the session. A level of 1.5 is stored and reported as 1.0. A
  // sink without an entry gets one here, with the default mute.
  s.sessions[d.index].level = std::clamp(level, 0.0f, 1.0f);
  // Must precede ReportLater, which builds the endpoint id from this name.
  s.sinkNames[d.index] = d.name;
  s.ReportLater(d.index);
  pa_threaded_mainloop_unlock(s.loop);
  // The result tells whether our streams took the values; the stored session and the queued report
  // stand either way.
  return s.ApplySession(d.index);
}

bool PulseBackend::SetSessionMute(const std::wstring& endpointId, bool mute) {
  DeviceInfo d;
  if (!endpointId.starts_with(kSinkPrefix) || !state_->Endpoint(endpointId, &d)) return false;
  State& s = *state_;
  pa_threaded_mainloop_lock(s.loop);
  // Same order of steps as for the level, which this leaves as it was.
  s.sessions[d.index].mute = mute;
  s.sinkNames[d.index] = d.name;
  s.ReportLater(d.index);
  pa_threaded_mainloop_unlock(s.loop);
  return s.ApplySession(d.index);
}

}  // namespace zplatform::coreaudio

#else  // no libpulse: never a server to talk to

namespace zplatform::coreaudio {
// The type has to be complete here, because the destructor defaulted below destroys the state held
// by unique_ptr.
struct PulseBackend::State {};
PulseBackend::PulseBackend() = default;
PulseBackend::~PulseBackend() = default;
// With no back-end ever handed out, callers see the same null as when a server cannot be reached.
// The remaining members exist so the class still links, and answer empty or false without touching
// their out parameters.
std::shared_ptr<PulseBackend> PulseBackend::Connect(const char*, int) { return nullptr; }
std::vector<EndpointRecord> PulseBackend::Endpoints() { return {}; }
std::optional<std::wstring> PulseBackend::DefaultEndpoint(Flow) { return std::nullopt; }
bool PulseBackend::Topology(const std::wstring&, TopologyRecord*) { return false; }
bool PulseBackend::ChannelRanges(ControlId, std::vector<ChannelRange>*) { return false; }
bool PulseBackend::Levels(ControlId, std::vector<float>*) { return false; }
bool PulseBackend::SetLevels(ControlId, const std::vector<float>&) { return false; }
bool PulseBackend::Mute(ControlId, bool*) { return false; }
bool PulseBackend::SetMute(ControlId, bool) { return false; }
bool PulseBackend::Session(const std::wstring&, SessionState*) { return false; }
bool PulseBackend::SetSessionLevel(const std::wstring&, float) { return false; }
bool PulseBackend::SetSessionMute(const std::wstring&, bool) { return false; }
}  // namespace zplatform::coreaudio

#endif
