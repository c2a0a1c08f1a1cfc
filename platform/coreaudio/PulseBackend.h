// PulseBackend.h: the audio back-end over a PulseAudio (or compatible) server.
// Sinks are render endpoints and sources capture endpoints (monitor sources are left out);
// each has a line volume part named after its active port (else its description) and a mute
// (a sink's in a part of its own next to the jack). Levels run from -96 dB (silence) to 0 dB.
// The program's session on a sink is its own streams there (the sink inputs of clients in this
// process), as a Windows audio session is the program's streams: a level (scalar over the
// server's normal volume, at most 1) and a mute that every stream of ours takes, new ones too;
// the sink's own volume is left alone. Changes seen by the server, from any program, are
// reported on libpulse's mainloop thread. No libpulse type appears here.
#pragma once

#include <memory>
#include <string>

#include "platform/coreaudio/AudioBackend.h"

namespace zplatform::coreaudio {

class PulseBackend final : public Backend {
 public:
  // Connects to the server (null: libpulse's default, which honours PULSE_SERVER) without
  // spawning one; null when none answers within the timeout.
  static std::shared_ptr<PulseBackend> Connect(const char* server = nullptr, int timeoutMs = 2000);
  ~PulseBackend() override;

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

  struct State;  // libpulse objects and caches, in PulseBackend.cpp

 private:
  PulseBackend();
  std::unique_ptr<State> state_;
};

}  // namespace zplatform::coreaudio
