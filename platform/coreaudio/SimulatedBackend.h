// SimulatedBackend.h: an audio system held in memory, read from a small description file.
// The default in tests and on machines without sound. Changes (ours and those made
// "elsewhere" through the *Elsewhere calls) are reported on the back-end's own thread, as a
// real audio system does; Settle() waits until every report has been delivered.
//
// Description, one statement a line, '#' starts a comment; parts belong to the endpoint above:
//   endpoint <render|capture> <id> <flags|-> <friendly name...>
//       flags, comma-separated: default, disabled, noname, notopology, nosession
//   part <localId> <name...>
//   connector <localId> <in|out> [<connected localId>]
//   link <from localId> <to localId>          (from is upstream of to)
//   volume <localId> <min dB> <max dB> <step dB> [<level dB>...]   (one level per channel)
//   mute <localId> <0|1>
//   selector <localId>
//   master <localId>                          (the endpoint volume is that part's controls)
//   session <level 0..1> <mute 0|1>
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "platform/coreaudio/AudioBackend.h"
#include "platform/sys/ThreadSafety.h"

namespace zplatform::coreaudio {

class SimulatedBackend final : public Backend {
 public:
  // Null, with a message naming the line in *error (when given), for a malformed text.
  static std::shared_ptr<SimulatedBackend> FromText(const std::string& text, std::string* error = nullptr);
  static std::shared_ptr<SimulatedBackend> FromFile(const std::string& path, std::string* error = nullptr);
  // A speaker endpoint whose output mixes wave and line sources, and a line-in capture
  // endpoint whose path passes a mixing point on its way to the recording multiplexer.
  static std::string BuiltInDescription();

  SimulatedBackend();
  ~SimulatedBackend() override;

  std::vector<EndpointRecord> Endpoints() override;
  std::optional<std::wstring> DefaultEndpoint(Flow flow) override;
  bool Topology(const std::wstring& endpointId, TopologyRecord* out) override;
  bool ChannelRanges(ControlId volume, std::vector<ChannelRange>* out) override;
  bool Levels(ControlId volume, std::vector<float>* dbOut) override;
  bool SetLevels(ControlId volume, const std::vector<float>& db) override;
  bool Mute(ControlId mute, bool* out) override;
  bool SetMute(ControlId mute, bool value) override;
  bool Session(const std::wstring& endpointId, SessionState* out) override;
  bool SetSessionLevel(const std::wstring& endpointId, float level) override;
  bool SetSessionMute(const std::wstring& endpointId, bool mute) override;

  // --- for tests: the system's mixer and other programs ---
  // The control of a part of an endpoint (0 when there is none).
  ControlId VolumeOf(const std::wstring& endpointId, unsigned localId);
  ControlId MuteOf(const std::wstring& endpointId, unsigned localId);
  bool SetLevelsElsewhere(ControlId volume, const std::vector<float>& db) { return SetLevels(volume, db); }
  bool SetMuteElsewhere(ControlId mute, bool value) { return SetMute(mute, value); }
  bool SetSessionElsewhere(const std::wstring& endpointId, const SessionState& state);
  // Makes every later call about this control fail, as when the system refuses it.
  void Break(ControlId control);
  // Waits until every change so far has been reported.
  void Settle();

 private:
  struct Endpoint {
    EndpointRecord record;
    bool isDefault = false;
    TopologyRecord topology;
    SessionState session;
  };
  struct Control {
    bool isMute = false;
    std::vector<ChannelRange> ranges;
    std::vector<float> levels;
    bool muted = false;
    bool broken = false;
  };

  bool Parse(const std::string& text, std::string* error);
  // The report queue; shared with the reporting thread so that the back-end may even be let
  // go from inside one of its own reports.
  struct Reporter {
    zplatform::sys::Mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> queue GUARDED_BY(mutex);
    bool busy GUARDED_BY(mutex) = false;
    bool stopping GUARDED_BY(mutex) = false;
    bool abandoned GUARDED_BY(mutex) = false;  // the back-end is gone
  };
  void Queue(std::function<void()> report);
  static void Run(std::shared_ptr<Reporter> reporter);
  Endpoint* Find(const std::wstring& id) REQUIRES(mutex_);

  zplatform::sys::Mutex mutex_;
  std::vector<Endpoint> endpoints_ GUARDED_BY(mutex_);
  std::map<ControlId, Control> controls_ GUARDED_BY(mutex_);

  std::shared_ptr<Reporter> reporter_;
  std::thread thread_;
};

}  // namespace zplatform::coreaudio
