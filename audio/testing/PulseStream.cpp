// PulseStream.cpp: the test's own playback stream, through libpulse-simple.
#include "audio/testing/PulseStream.h"

#include <pulse/simple.h>

#include <vector>

namespace zanti::audio::testing {

// Connects and queues silence in the constructor; a failed connection leaves stream_ null, which
// Open reports and the destructor skips.
PulseStream::PulseStream(const std::string& server) {
  pa_sample_spec spec{PA_SAMPLE_S16LE, 44100, 2};
  stream_ = pa_simple_new(server.c_str(), "ZantiQuorvane", PA_STREAM_PLAYBACK, nullptr, "test stream", &spec, nullptr,
                          nullptr, nullptr);
  if (!stream_) return;
  // A tenth of a second: 4410 frames of 2 channels at 2 bytes make 17640 bytes.
  std::vector<char> silence(44100 / 10 * 4, 0);
  pa_simple_write(stream_, silence.data(), silence.size(), nullptr);
}

PulseStream::~PulseStream() {
  if (stream_) pa_simple_free(stream_);
}

}  // namespace zanti::audio::testing
