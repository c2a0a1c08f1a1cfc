// PulseStream.h: a playback stream of this process on a test's PulseAudio server, so that the
// program's session (its own sink inputs) has a stream to act on. Closed when the object goes.
#pragma once

#include <string>

struct pa_simple;

namespace zanti::audio::testing {

class PulseStream {
 public:
  // Opens a stereo stream named for the program on the server's default sink, with a little
  // silence queued; Open() says whether the server took it.
  explicit PulseStream(const std::string& server);
  ~PulseStream();
  PulseStream(const PulseStream&) = delete;
  PulseStream& operator=(const PulseStream&) = delete;
  bool Open() const { return stream_ != nullptr; }

 private:
  pa_simple* stream_ = nullptr;
};

}  // namespace zanti::audio::testing
