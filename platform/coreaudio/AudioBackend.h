// AudioBackend.h: the narrow seam under the endpoint interfaces: plain records of endpoints,
// their topologies and controls, and the small interface each audio back-end implements.
// Two back-ends: SimulatedBackend (a description file; tests and machines without sound) and
// PulseBackend (a PulseAudio or compatible server). The COM objects of MMDeviceApi.h,
// DeviceTopology.h, AudioPolicy.h and EndpointVolume.h are built once over this seam.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zplatform::coreaudio {

enum class Flow { Render, Capture };

// A control of a part: a volume (per-channel levels in dB) or a mute switch. 0 means none.
using ControlId = uint32_t;

struct EndpointRecord {
  std::wstring id;
  Flow flow = Flow::Render;
  uint32_t state = 1;          // DEVICE_STATE_* bits
  std::wstring name;           // friendly name
  bool nameReadable = true;    // false: the property store cannot give the name
  bool hasTopology = true;     // false: IDeviceTopology cannot be activated
  bool hasSession = true;      // render only; false: no session manager
  ControlId masterVolume = 0;  // the endpoint's own volume and mute (IAudioEndpointVolume)
  ControlId masterMute = 0;
};

// One part of an endpoint's topology. Links are indexes into TopologyRecord::parts.
struct PartRecord {
  unsigned localId = 0;
  std::wstring name;
  bool isConnector = false;
  bool flowOut = false;        // connectors: DataFlow Out when true, In otherwise
  int connectedTo = -1;        // connectors: the part (a connector) it is connected to
  std::vector<int> outgoing;   // downstream parts, in order
  std::vector<int> incoming;   // upstream parts, in order
  ControlId volume = 0;
  ControlId mute = 0;
  bool inputSelector = false;
};

struct TopologyRecord {
  std::vector<PartRecord> parts;
  std::vector<int> connectors;  // the endpoint's connectors, in order
};

struct ChannelRange {
  float minDb = -96.0f;
  float maxDb = 0.0f;
  float stepDb = 0.0f;
};

struct SessionState {
  float level = 1.0f;  // 0.0 to 1.0
  bool mute = false;
};

// What a back-end reports from its own thread. The receiver only dispatches to callbacks
// that post messages; it never calls back into the back-end from there.
class BackendListener {
 public:
  virtual void OnControlChanged(ControlId control) = 0;
  virtual void OnSessionChanged(const std::wstring& endpointId, const SessionState& state) = 0;

 protected:
  ~BackendListener() = default;
};

// One audio system. Every method may be called from any thread; each answers false when the
// system refuses or the thing named is gone.
class Backend {
 public:
  virtual ~Backend() = default;

  // --- endpoints ---
  virtual std::vector<EndpointRecord> Endpoints() = 0;
  virtual std::optional<std::wstring> DefaultEndpoint(Flow flow) = 0;
  virtual bool Topology(const std::wstring& endpointId, TopologyRecord* out) = 0;

  // --- controls ---
  virtual bool ChannelRanges(ControlId volume, std::vector<ChannelRange>* out) = 0;
  virtual bool Levels(ControlId volume, std::vector<float>* dbOut) = 0;
  // One level per channel; the count must match. The caller has checked the range.
  virtual bool SetLevels(ControlId volume, const std::vector<float>& db) = 0;
  virtual bool Mute(ControlId mute, bool* out) = 0;
  virtual bool SetMute(ControlId mute, bool value) = 0;

  // --- the program's session on a render endpoint ---
  virtual bool Session(const std::wstring& endpointId, SessionState* out) = 0;
  virtual bool SetSessionLevel(const std::wstring& endpointId, float level) = 0;
  virtual bool SetSessionMute(const std::wstring& endpointId, bool mute) = 0;

  // --- change reports ---
  // Borrowed listeners: each must be removed before it dies. Once RemoveListener returns the
  // listener is not called again (unless the call is made from inside its own report).
  void AddListener(BackendListener* listener);
  void RemoveListener(BackendListener* listener);

 protected:
  // For the back-ends: report to every listener (on whatever thread the change was seen).
  void ReportControl(ControlId control);
  void ReportSession(const std::wstring& endpointId, const SessionState& state);

 private:
  std::recursive_mutex listenersMutex_;
  std::vector<BackendListener*> listeners_;  // guarded by listenersMutex_
};

// The back-end the endpoint enumerator works on: the one set by UseBackend, else one chosen
// once: ZANTI_AUDIO_BACKEND=simulated or pulse forces a kind; otherwise PulseAudio when a
// server answers, else the simulated set (from the file in ZANTI_AUDIO_DESCRIPTION, or the
// built-in one: a speaker endpoint and a line-in capture endpoint). Under ZANTI_TESTING the
// simulated set is the default.
std::shared_ptr<Backend> CurrentBackend();
// Replaces the current back-end (null: choose again). Objects made earlier keep theirs.
void UseBackend(std::shared_ptr<Backend> backend);

}  // namespace zplatform::coreaudio
