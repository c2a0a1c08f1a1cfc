// AudioBackend.cpp: change reports shared by the back-ends, and the choice of back-end.
#include "platform/coreaudio/AudioBackend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/coreaudio/CoreAudioTrace_private.h"
#include "platform/coreaudio/PulseBackend.h"
#include "platform/coreaudio/SimulatedBackend.h"
#include "platform/sys/ThreadSafety.h"

namespace zplatform::coreaudio {

// Keeps the borrowed listeners that back-ends report to, and picks and holds the back-end in use.
// ReportControl and ReportSession walk a copy of the list with the listener lock held, so a
// RemoveListener call on another thread waits until the report has ended. CurrentBackend runs
// Choose when no back-end is set and keeps the answer until UseBackend replaces it.
void Backend::AddListener(BackendListener* listener) {
  std::lock_guard lock(listenersMutex_);
  listeners_.push_back(listener);
}

void Backend::RemoveListener(BackendListener* listener) {
  std::lock_guard lock(listenersMutex_);
  std::erase(listeners_, listener);
}

// The mutex is recursive, so a listener can add or remove listeners from inside its report. If A
// removes B while being called, B is still in the snapshot, but the search in listeners_ fails and
// B is skipped.
void Backend::ReportControl(ControlId control) {
  std::lock_guard lock(listenersMutex_);
  const auto snapshot = listeners_;
  for (BackendListener* l : snapshot) {
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->OnControlChanged(control);
  }
}

void Backend::ReportSession(const std::wstring& endpointId, const SessionState& state) {
  std::lock_guard lock(listenersMutex_);
  const auto snapshot = listeners_;
  for (BackendListener* l : snapshot) {
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->OnSessionChanged(endpointId, state);
  }
}

namespace {

zplatform::sys::Mutex g_currentMutex;
std::shared_ptr<Backend> g_current GUARDED_BY(g_currentMutex);

std::shared_ptr<Backend> SimulatedFromEnvironment() {
  // An empty variable counts as unset.
  if (const char* path = std::getenv("ZANTI_AUDIO_DESCRIPTION"); path && *path) {
    if (auto b = SimulatedBackend::FromFile(path)) return b;
    detail::WarnOnce("ZANTI_AUDIO_DESCRIPTION cannot be read; the built-in endpoints stand in");
  }
  return SimulatedBackend::FromText(SimulatedBackend::BuiltInDescription());
}

std::shared_ptr<Backend> Choose() {
  const char* kind = std::getenv("ZANTI_AUDIO_BACKEND");
  COREAUDIO_TRACE("choosing the audio back-end (ZANTI_AUDIO_BACKEND=%s)", kind ? kind : "");
  if (kind && std::strcmp(kind, "simulated") == 0) return SimulatedFromEnvironment();
  if (kind && std::strcmp(kind, "pulse") == 0) {
    if (auto p = PulseBackend::Connect()) return p;
    detail::WarnOnce("ZANTI_AUDIO_BACKEND=pulse: no sound server answers; the simulated endpoints stand in");
    return SimulatedFromEnvironment();
  }
  // Reached when the kind is unset or is neither known word. Here a missing server falls back
  // without a warning.
  if (std::getenv("ZANTI_TESTING") == nullptr) {
    if (auto p = PulseBackend::Connect()) return p;
  }
  return SimulatedFromEnvironment();
}

}  // namespace

std::shared_ptr<Backend> CurrentBackend() {
  zplatform::sys::MutexLock lock(g_currentMutex);
  // Choosing happens under the lock, so two first callers cannot end up with different back-ends.
  if (!g_current) g_current = Choose();
  return g_current;
}

void UseBackend(std::shared_ptr<Backend> backend) {
  zplatform::sys::MutexLock lock(g_currentMutex);
  g_current = std::move(backend);
}

}  // namespace zplatform::coreaudio
